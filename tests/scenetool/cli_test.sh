#!/bin/sh
# The scene tool from the command line: build in both forms, list, and the
# exit code and message on a damaged or missing file. What the reader says
# of every cut of a scene is checked in memory (liste_test.cpp): a process
# per cut is slow in the sanitizer build.
set -u
tool="$1"; description="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" build "$description" "$dir/a.sce" || fail "build 4600"
"$tool" build "$description" "$dir/b.sce" --form 4500 || fail "build 4500"
"$tool" dump "$dir/a.sce" > "$dir/a.txt" || fail "dump 4600"
"$tool" dump "$dir/b.sce" > "$dir/b.txt" || fail "dump 4500"
cmp -s "$dir/a.txt" "$dir/b.txt" || fail "the two forms list differently"
grep -q '^page 1 "DEBUT"' "$dir/a.txt" || fail "listing lacks the first page"

head -c 40 "$dir/a.sce" > "$dir/cut.sce"
out=$("$tool" dump "$dir/cut.sce" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "damaged dump exit $rc"
echo "$out" | grep -q "Ce fichier de scène est endommagé" || fail "damaged dump message: $out"

out=$("$tool" dump "$dir/none.sce" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "missing dump exit $rc"
echo "$out" | grep -q "Fichier inexistant" || fail "missing dump message: $out"

printf 'scene width=oops\n' > "$dir/bad.txt"
"$tool" build "$dir/bad.txt" "$dir/bad.sce" 2>/dev/null && fail "bad description accepted"
[ -e "$dir/bad.sce" ] && fail "bad description left a file"
echo "1 passed, 0 failed"
