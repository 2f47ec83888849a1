// The plan rebuilt from what its user entered, held alone (no other
// invariant of the checker on) after the last step of sequences that move
// rows: removals, reveals, sorts, fold memories, ticks and arrows on every
// kind of cell a block holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "session/operation.h"
#include "session/session.h"
#include "session/verificateur.h"

namespace korv::session {
namespace {

struct Suite {
    const char* nom;
    const char* scene;  // "propre" or "exemple"
    const char* lignes;
};

void PrintTo(const Suite& r, std::ostream* os) { *os << r.nom; }
std::string NomSuite(const ::testing::TestParamInfo<Suite>& i) { return i.param.nom; }

class Reconstruction : public ::testing::TestWithParam<Suite> {};

TEST_P(Reconstruction, AFreshProgramGivenOnlyTheEntriesShowsTheSame) {
    const Suite r = GetParam();
    const SceneJouee& scene = std::string(r.scene) == "exemple" ? SceneExemple() : ScenePropre();
    const std::string dossier =
        (std::filesystem::temp_directory_path() / ("korv-reconstruit-" + std::to_string(::getpid()) + "-" + r.nom))
            .string();
    Options o;
    o.seulementReconstruction = true;
    // After the last step: what a removal, a sort or a script left stays.
    o.reconstruireChaque = 0;
    Verificateur v(scene, o, dossier);
    const auto e = v.Rejouer(LireSequence(r.lignes));
    if (e) FAIL() << "step " << e->etape + 1 << ": " << e->invariant << "\n" << e->detail;
}

INSTANTIATE_TEST_SUITE_P(
    Lignes, Reconstruction,
    ::testing::Values(
        // The freed row keeps the fixed and white texts alike on every row
        // ("kg", "K") and none of the label that differs by row.
        Suite{"ARemovalsFreedRowKeepsWhatEveryRowOfTheSceneHolds", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\nsaisir BLOCS B 9 2 \"12,5%\"\nbouton BLOCS B_ENLEVE_B \"\"\n"
              "bouton BLOCS B_AJOUTE_B \"\"\n"},
        // Ticks, arrows and entries go up with their rows; a fold memory
        // restored after the removal keeps the freed row folded.
        Suite{"TicksArrowsAndMemoriesMoveWithTheirRows", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\ncocher BLOCS B 6 1\nfleche BLOCS B 7 2\n"
              "bouton BLOCS B_MEMO_B \"\"\nbouton BLOCS B_ENLEVE_B \"\"\nbouton BLOCS B_RAPPEL_B \"\"\n"},
        // A sort moves the labels with their rows; a removal after it frees
        // a row whose label is gone.
        Suite{"ASortThenARemovalMoveTheLabelsWithTheirRows", "propre",
              "saisir DEBUT T 2 1 \"450\"\nbouton DEBUT B_TRI \"\"\nsaisir DEBUT T 2 3 \"5\"\n"
              "bouton DEBUT B_CACHE \"\"\nbouton DEBUT B_REVELE \"\"\n"},
        Suite{"ATwoLineKeyInAColumnThatSortsItself", "propre", "frapper DEBUT T 2 2 \"haut<br>bas\"\n"},
        // Scripts: a script's cells, a closing date, invalid cells.
        Suite{"WhatScriptsWriteAndSetIsTheirs", "propre",
              "bouton DEBUT B_SCRIPT \"\"\nbouton DEBUT B_INVALIDE \"\"\nsaisir DEBUT CHIFFRES 2 4 \"1/3/25\"\n"
              "bouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_INVALIDE \"\"\nbouton OUTILS B_ENLEVE \"\"\n"},
        // The entries are held to the steps played, not to what the program
        // holds: a plan saved and opened again gives back the figure typed
        // over a formula, and a new plan starts the record again.
        Suite{"APlanOpenedAgainHoldsTheEntriesTheStepsMade", "propre",
              "saisir DEBUT CHIFFRES 2 1 \"77\"\nsaisir DEBUT T 2 2 \"12\"\nenregistrer \"p\"\nnouveau\n"
              "saisir DEBUT T 2 3 \"5\"\nouvrir \"p\"\n"},
        // Merges and action-plan frames a script makes change no text shown:
        // the fresh program is not given them.
        Suite{"MergesAndFramesAScriptMakesChangeNoTextShown", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS CASES 2 2 3 3\nbouton OUTILS B_FUSION \"\"\n"
              "copier OUTILS CASES 4 1 5 3\nbouton OUTILS B_CADRE \"\"\n"}),
    NomSuite);

}  // namespace
}  // namespace korv::session
