#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/moteur.h"
#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "grilles_deplacees.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

// A formula of a page's script folds and unfolds rows of a grid of the
// scene through the composed program.
TEST(GrillesPliage, AScriptFoldsAndUnfoldsRowsOfAGrid) {
    PiloteProgramme p;
    p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T1" rect=100,3000,3000,3000
  grid cols=2 rows=6
object kind=action name="PLIE" A1=11 text="QUE PASSEVALEUR = DEBUT.T1.Plier[0,3,0,5]"
object kind=action name="DEPLIE" A1=11 text="QUE PASSEVALEUR = DEBUT.T1.Deplier[0,4,0,4]"
object kind=bouton name="B" rect=600,600,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
object kind=bouton name="C" rect=3000,600,1200,600 C1=1 D1=12632256
  element page=1 object=4 param=0 events=2
)S");
    auto* grille = dynamic_cast<grid::TableauClasse*>(p.Moteur().Tableaux().GrilleDe(1, 2));
    ASSERT_NE(grille, nullptr);
    p.Clic(100, 900, 900);
    p.ExecuterJusqua(200);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(grille->LigneEstPLiee(r), r >= 3 && r <= 5 ? -1 : 0) << r;
    EXPECT_EQ(grille->LignesAfficheesNb(), 3);
    p.Clic(300, 3300, 900);
    p.ExecuterJusqua(400);
    EXPECT_EQ(grille->LigneEstPLiee(4), 0);
    EXPECT_EQ(grille->LigneEstPLiee(3), -1);
}

// In play, removing rows of a block recomputes the grids of the shown page.
TEST(GrillesPliage, HidingRowsInPlayRecomputesTheCurrentPage) {
    PiloteProgramme p;
    p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T1" rect=100,3000,3000,3000
  grid cols=2 rows=4
  cell col=1 row=1 text="1"
  cell col=1 row=2 text="2"
  cell col=1 row=3 text="3"
  cell col=1 row=4 text="4"
  attribute col=1 row=1 editable=-1 type=1
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1
  attribute col=1 row=4 editable=-1 type=1
  attribute col=2 row=1 editable=-1 type=1
)S");
    p.ExecuterJusquARepos();
    ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
    auto* grille = dynamic_cast<grid::TableauClasse*>(p.Moteur().Tableaux().GrilleDe(1, 2));
    ASSERT_NE(grille, nullptr);
    grille->CaseEditeurChange(2, 1, "=DEBUT.T1.Somme[1,1,1,4]");
    p.Moteur().Tableaux().ReferencesRecreer(p.Moteur().scene);
    grille->RecalculSansInit();
    ASSERT_EQ(grille->CaseResultatInterne(2, 1), "10");

    grille->LignesCacherConsultation(1, 4, 2, 2);
    EXPECT_EQ(grille->CaseEditeur(1, 2), "3");
    EXPECT_EQ(grille->LigneEstPLiee(4), -1);
    EXPECT_EQ(grille->CaseResultatInterne(2, 1), "8") << "1 + 3 + 4 + an empty cell read as 0";
}

// An entry typed over a formula moves up with its row and stays an entry:
// recomputing every formula keeps it, and the row it left computes again.
TEST(GrillesPliage, AnEntryOverAFormulaMovesWithItsRowAndStaysAnEntry) {
    PiloteProgramme p;
    p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T1" rect=100,3000,3000,3000
  grid cols=2 rows=4
  cell col=1 row=1 text="1"
  cell col=1 row=2 text="2"
  cell col=1 row=3 text="3"
  cell col=1 row=4 text="4"
  attribute col=2 row=1 editable=-1 type=1
  attribute col=2 row=2 editable=-1 type=1
  attribute col=2 row=3 editable=-1 type=1
  attribute col=2 row=4 editable=-1 type=1
)S");
    p.ExecuterJusquARepos();
    auto* grille = dynamic_cast<grid::TableauClasse*>(p.Moteur().Tableaux().GrilleDe(1, 2));
    ASSERT_NE(grille, nullptr);
    for (int r = 1; r <= 4; ++r) grille->CaseEditeurChange(2, r, "=DEBUT.T1.Case[1," + std::to_string(r) + "]*2");
    p.Moteur().Tableaux().ReferencesRecreer(p.Moteur().scene);
    grille->RecalculAvecInit();
    grille->CaseUtilisateurChange(2, 3, "99", true);
    ASSERT_EQ(grille->CaseResultatType(2, 3), grid::resultat::kEntreeSurFormule);

    grille->LignesCacherConsultation(1, 4, 2, 2);
    grille->RecalculAvecInit();
    EXPECT_EQ(grille->CaseResultatType(2, 2), grid::resultat::kEntreeSurFormule) << "row 3's entry, moved up";
    EXPECT_EQ(grille->CaseResultatInterne(2, 2), "99") << "kept when every formula computes again";
    EXPECT_EQ(grille->CaseResultatType(2, 3), grid::resultat::kCalcule) << "the row it left computes";
    EXPECT_EQ(grille->CaseResultatInterne(2, 3), "8");
}


using test::BancGrilleDeplacee;
using test::CasDeplacement;

void Retirer(BancGrilleDeplacee& b, int ligne) {
    b.ClicCase(1, ligne);
    b.Clic(7600, 1800);
}
void Reveler(BancGrilleDeplacee& b) { b.Clic(7600, 2700); }

// The rows of test::Rangs, the formula in row 2, with column 2's cells of
// the block made by `cases` (the scene's lines), and a button that writes
// "w" into (2, 3) by a script.
std::string RangsColonne2(std::string_view cases) {
    return test::Rangs(2, cases) + R"S(object kind=action name="ECRIT" A1=11 B3=1 text="QUE PASSEVALEUR = CASECHANGEVARIABLE('DEBUT';'G';2;3;'w')"
object kind=bouton name="B5" rect=7000,4200,1200,600 C1=1 D1=12632256
  element page=1 object=11 param=0 events=2
)S";
}
constexpr std::string_view kCasesACocher =
    "  cell col=2 row=1 text=\"0\"\n  cell col=2 row=2 text=\"0\"\n  cell col=2 row=3 text=\"0\"\n"
    "  attribute col=2 row=1 bg=-14\n  attribute col=2 row=2 bg=-14\n  attribute col=2 row=3 bg=-14\n";
constexpr std::string_view kTextesBlancs =
    "  attribute col=2 row=1 bg=-15\n  attribute col=2 row=2 bg=-15\n  attribute col=2 row=3 bg=-15\n";
void Ecrire(BancGrilleDeplacee& b) { b.Clic(7600, 4500); }
// The box of row 3 ticked: the first press selects it, the second ticks it.
void Cocher(BancGrilleDeplacee& b) {
    b.ClicCase(2, 3);
    b.ClicCase(2, 3);
}

// The block is rows 1 to 3; the constant formula stands in column 3 of row
// 2. Formulas keep their places and each row takes its entries up with it:
// an entry over a formula moves as an entry, an entry that comes to a
// formula's place lies over it, and a formula whose place receives none
// computes its own figure again.
const CasDeplacement kRetraits[] = {
    {"RetraitAuDessusDUneFormule", test::Rangs(2), [](BancGrilleDeplacee& b) { Retirer(b, 1); },
     {"1,0||", "2,0||7,0", "|| (pli\xe9" "e)", "||7,0"}},
    {"RetraitDUneEntreeSurUneFormule", test::Rangs(2),
     [](BancGrilleDeplacee& b) {
         b.Saisir(3, 2, "99");
         Retirer(b, 1);
     },
     {"1,0||99,0", "2,0||7,0", "|| (pli\xe9" "e)", "||106,0"}},
    {"RetraitVersUneFormule", test::Rangs(2),
     [](BancGrilleDeplacee& b) {
         b.Saisir(3, 3, "5");
         Retirer(b, 1);
     },
     {"1,0||", "2,0||5,0", "|| (pli\xe9" "e)", "||5,0"}},
    {"RetraitDeLaLigneDUneFormule", test::Rangs(2),
     [](BancGrilleDeplacee& b) {
         b.Saisir(3, 2, "99");
         Retirer(b, 2);
     },
     {"3,0||", "2,0||7,0", "|| (pli\xe9" "e)", "||7,0"}},
    {"RetraitPuisRevelation", test::Rangs(2),
     [](BancGrilleDeplacee& b) {
         Retirer(b, 1);
         Reveler(b);
     },
     {"1,0||", "2,0||7,0", "||", "||7,0"}},
    // Rows 1 and 2 removed by the schedule's function: row 3 moves up with
    // the entry over its formula.
    {"RetraitDesEcheancesAnterieures", test::Rangs(3),
     [](BancGrilleDeplacee& b) {
         b.Saisir(3, 3, "99");
         b.Clic(7600, 3600);
     },
     {"2,0||99,0", "|| (pli\xe9" "e)", "||7,0 (pli\xe9" "e)", "|1,0|106,0"}},
    // Nothing of a moved row stays behind, whatever its cells: a box its
    // user ticked, a white text or a fixed text a script wrote go up with
    // it, and the row shown again holds none of them.
    {"RetraitDUneCaseCochee", RangsColonne2(kCasesACocher),
     [](BancGrilleDeplacee& b) {
         Cocher(b);
         Retirer(b, 1);
         Reveler(b);
     },
     {"1,0|0|", "2,0|1|7,0", "|0|", "||7,0"}},
    {"RetraitDUnTexteBlancEcrit", RangsColonne2(kTextesBlancs),
     [](BancGrilleDeplacee& b) {
         Ecrire(b);
         Retirer(b, 1);
         Reveler(b);
     },
     {"1,0||", "2,0|w|7,0", "||", "||7,0"}},
    {"RetraitDUnTexteFixeEcrit", RangsColonne2({}),
     [](BancGrilleDeplacee& b) {
         Ecrire(b);
         Retirer(b, 1);
         Reveler(b);
     },
     {"1,0||", "2,0|w|7,0", "||", "||7,0"}},
    // A fixed text the scene gave goes up with its row the same way.
    {"RetraitDeTextesFixesDeLaScene",
     RangsColonne2("  cell col=2 row=1 text=\"p\"\n  cell col=2 row=2 text=\"q\"\n  cell col=2 row=3 text=\"r\"\n"),
     [](BancGrilleDeplacee& b) {
         Retirer(b, 1);
         Reveler(b);
     },
     {"1,0|q|", "2,0|r|7,0", "||", "||7,0"}},
    // Rows 1 and 2 removed by the schedule's function: the ticked box goes
    // up with row 3, and the freed rows keep none.
    {"EcheancesDUneCaseCochee", RangsColonne2(kCasesACocher),
     [](BancGrilleDeplacee& b) {
         Cocher(b);
         b.Clic(7600, 3600);
     },
     {"2,0|1|", "|0|7,0 (pli\xe9" "e)", "|0| (pli\xe9" "e)", "|1,0|7,0"}},
};

class GrillesPliageDeplacees : public ::testing::TestWithParam<CasDeplacement> {};

TEST_P(GrillesPliageDeplacees, NoEntryNorFormulaIsLostAndTheReopenedPlanShowsTheSame) {
    test::VerifierDeplacement(GetParam());
}

INSTANTIATE_TEST_SUITE_P(, GrillesPliageDeplacees, ::testing::ValuesIn(kRetraits),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace korv::programme
