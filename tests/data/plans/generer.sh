#!/bin/sh
# Keeps the plans a version of the program writes, in tests/data/plans/<commit>/:
#   tests/data/plans/generer.sh <commit> [worktree of that commit to reuse]
# The generator and the reading are copied into a worktree of the commit
# (made and removed here unless one is given), built there, and run on the
# sample scene (exemple.*) and the session checker's scene (propre.*).
set -eu
commit=$1
racine=$(git rev-parse --show-toplevel)
court=$(git -C "$racine" rev-parse --short=7 "$commit")
if [ $# -ge 2 ]; then
    arbre=$2
else
    # Beside the repository, so that the compiler cache knows its files.
    arbre=$(mktemp -d "$(dirname "$racine")/plans-XXXXXX")/arbre
    git -C "$racine" worktree add --detach "$arbre" "$commit"
    trap 'git -C "$racine" worktree remove --force "$arbre"; rmdir "$(dirname "$arbre")"' EXIT
fi
mkdir -p "$arbre/tests/data/plans"
cp "$racine/tests/data/plans/generer_plans.cpp" "$racine/tests/data/plans/generateur.cmake" "$arbre/tests/data/plans/"
cp "$racine/tests/support/lecture_plan.h" "$arbre/tests/support/"
grep -q generateur.cmake "$arbre/tests/CMakeLists.txt" ||
    echo 'include(${CMAKE_CURRENT_SOURCE_DIR}/data/plans/generateur.cmake)' >> "$arbre/tests/CMakeLists.txt"
cmake -S "$arbre" -B "$arbre/build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$arbre/build" -j3 --target generer_plans sample_scene
sortie=$racine/tests/data/plans/$court
mkdir -p "$sortie"
"$arbre/build/tests/generer_plans" exemple "$arbre/scenes/sample/sample.scene" "$arbre/build/bin/sample" "$sortie"
"$arbre/build/tests/generer_plans" propre "$sortie"
echo "$sortie"
