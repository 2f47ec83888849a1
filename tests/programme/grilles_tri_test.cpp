// Sorted blocks of rows in the composed program: the formula cells of rows
// that a sort or a removal moves show their own formula's figure, and an
// operation that enters many cells of a column that sorts itself writes
// each cell it covers before the one sort.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/moteur.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "programme/pilote_programme.h"
#include "support/entree_jeu.h"
#include "grilles_deplacees.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

// Grids of three columns of 2000 twips and rows of 450 from (600, 600).
int X(int c) { return 600 + 2000 * (c - 1) + 1000; }
int Y(int r) { return 600 + 450 * (r - 1) + 225; }

class GrillesTri : public ::testing::Test {
protected:
    void Charger(const std::string& scene) {
        p.Moteur().Plan().PlanAffaireInitialisations();
        p.ChargerScene(scene);
        p.ExecuterJusquARepos();
        t_ = p.Horloge().Maintenant() + 10;
    }
    grid::TableauClasse& G(std::int16_t objet = 2) {
        auto* g = dynamic_cast<grid::TableauClasse*>(p.Moteur().Tableaux().GrilleDe(1, objet));
        EXPECT_NE(g, nullptr);
        return *g;
    }
    // What the column's cells of rows 1..n show.
    std::vector<std::string> Colonne(int c, int n, std::int16_t objet = 2) {
        std::vector<std::string> v;
        for (int r = 1; r <= n; ++r) v.push_back(G(objet).CaseValeurAAfficher(static_cast<std::uint8_t>(c),
                                                                               static_cast<std::uint8_t>(r)));
        return v;
    }
    std::vector<std::string> Entrees(int c, int n) {
        std::vector<std::string> v;
        for (int r = 1; r <= n; ++r) v.push_back(G().CaseEditeur(c, r));
        return v;
    }
    void Clic(int x, int y) {
        p.Clic(t_, x, y);
        Avancer();
    }
    void Souris(int genre, int x, int y) {
        p.Souris(t_, genre, 1, 0, x, y);
        Avancer();
    }
    void Frappe(char chiffre) {
        p.Frappe(t_, chiffre, chiffre);
        Avancer();
    }
    void Avancer() {
        t_ += 50;
        p.ExecuterJusqua(t_);
    }

    PiloteProgramme p;
    std::int64_t t_ = 0;
};

// The block of rows 1 to 3 sorts itself on column 2, descending: the entry
// of 25 exchanges rows 2 and 3; row 1 keeps its place beside the figure of
// its formula, which no other place computes, as the plan saved and opened
// again shows it.
TEST_F(GrillesTri, AnEntryThatSortsTheBlockLeavesEachFormulaItsOwnFigure) {
    Charger(R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000 sort=1
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=2 row=1 text="10"
  cell col=2 row=2 text="20"
  cell col=2 row=3 text="30"
  cell col=3 row=1 text="=7"
  attribute col=1 row=1 name="LIGTRIDEB"
  attribute col=1 row=3 name="LIGTRIFIN"
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 editable=-1 type=1 bg=16777215
)S");
    ASSERT_EQ(Colonne(3, 3), (std::vector<std::string>{"7", "", ""}));
    Clic(X(2), Y(2));
    Frappe('2');
    Frappe('5');
    ASSERT_TRUE(p.BoiteEdition().visible);
    p.BoiteEdition().Terminer(13);
    Avancer();
    ASSERT_EQ(Entrees(2, 3), (std::vector<std::string>{"10", "30", "25"})) << "sorted on the entry";
    EXPECT_TRUE(G().Case(3, 1)->Texte.starts_with('=')) << "the formula stays in row 1";
    EXPECT_EQ(Colonne(3, 3), (std::vector<std::string>{"7", "", ""}));

    // The plan saved and opened again shows the same.
    const std::string chemin = (std::filesystem::path(p.DossierProgramme()) / "tri.tvr").string();
    ASSERT_EQ(p.Programme().Document().PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
    p.Programme().Document().PlanAffaireNouveau();
    ASSERT_NE(Entrees(2, 3), (std::vector<std::string>{"10", "30", "25"})) << "a new plan";
    p.Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
    EXPECT_EQ(Entrees(2, 3), (std::vector<std::string>{"10", "30", "25"}));
    EXPECT_EQ(Colonne(3, 3), (std::vector<std::string>{"7", "", ""}));
}

// TRI would sort the rows by their key, but each row shows the figures of
// its places' formulas, constants and reads of another grid, which no other
// place computes: none moves. Then the first row is removed from the block
// and the rows below move up; the formulas stay in their rows and show
// their own figures.
TEST_F(GrillesTri, FormulasOfRowsMovedByASortOrARemovalShowTheirOwnFigures) {
    Charger(R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1800
  grid cols=3 rows=4 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450
  cell col=1 row=1 text="3"
  cell col=1 row=2 text="1"
  cell col=1 row=3 text="2"
  cell col=1 row=4 text="4"
  cell col=2 row=1 text="=10"
  cell col=2 row=2 text="=20"
  cell col=2 row=3 text="=30"
  cell col=2 row=4 text="=40"
  cell col=3 row=1 text="=DEBUT.T2.Case[1,1]"
  cell col=3 row=2 text="=DEBUT.T2.Case[1,2]"
  cell col=3 row=3 text="=DEBUT.T2.Case[1,3]"
  cell col=3 row=4 text="=DEBUT.T2.Case[1,4]"
  attribute col=1 row=1 editable=-1 type=1 name="HAUT"
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1
  attribute col=1 row=4 editable=-1 type=1 name="BAS"
object kind=tableau name="T2" rect=600,4000,2000,1800
  grid cols=1 rows=4
  cell col=1 row=1 text="100"
  cell col=1 row=2 text="200"
  cell col=1 row=3 text="300"
  cell col=1 row=4 text="400"
object kind=action name="TRIE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = TRI('DEBUT';'G';1;1;3;4;1;1;0)
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B1" rect=7000,600,1200,600 C1=1 D1=12632256
  element page=1 object=4 param=0 events=2
object kind=action name="CACHE" A1=11 B3=1 text="QUE PASSEVALEUR = CACHERLIGNE('DEBUT';'G';'HAUT';'BAS')"
object kind=bouton name="B2" rect=7000,1500,1200,600 C1=1 D1=12632256
  element page=1 object=6 param=0 events=2
)S");
    ASSERT_EQ(Colonne(2, 4), (std::vector<std::string>{"10", "20", "30", "40"}));
    ASSERT_EQ(Colonne(3, 4), (std::vector<std::string>{"100", "200", "300", "400"}));

    Clic(7600, 900);
    ASSERT_EQ(Entrees(1, 4), (std::vector<std::string>{"3", "1", "2", "4"})) << "kept beside their figures";
    EXPECT_EQ(Colonne(2, 4), (std::vector<std::string>{"10", "20", "30", "40"}));
    EXPECT_EQ(Colonne(3, 4), (std::vector<std::string>{"100", "200", "300", "400"}));

    Clic(X(1), Y(1));
    Clic(7600, 1800);
    ASSERT_EQ(Entrees(1, 3), (std::vector<std::string>{"1", "2", "4"})) << "row 1 removed";
    ASSERT_EQ(G().LigneEstPLiee(4), -1);
    EXPECT_EQ(Colonne(2, 3), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(Colonne(3, 3), (std::vector<std::string>{"100", "200", "300"}));
}

// Column 1 sorts itself ascending over rows 1 to 3, which hold 100, 200
// and 300.
constexpr const char* kColonneTriee = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000 sort=-1
  column 2 width=2000
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="100"
  cell col=1 row=2 text="200"
  cell col=1 row=3 text="300"
  attribute col=1 row=1 editable=-1 type=1 name="LIGTRIDEB"
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1 name="LIGTRIFIN"
object kind=action name="CONVERTIT" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = CONVUSERTAUX(18;8)
QUE PASSEVALEUR = CONVUSERTAUX(19;2)
QUE PASSEVALEUR = CONVINIT(18;19)
QUE PASSEVALEUR = CONVCHANGE('DEBUT';'T';1;1;1;3)
QUE PASSEVALEUR = CONVFIN()
FIN
object kind=bouton name="B" rect=7000,600,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
)S";

// Each figure is converted once, where it stands; the column sorts after.
TEST_F(GrillesTri, AConversionIntoASortedColumnConvertsEachFigureOnce) {
    Charger(kColonneTriee);
    Clic(7600, 900);
    EXPECT_EQ(Entrees(1, 3), (std::vector<std::string>{"400", "800", "1200"}));
}

// The pasted values replace 100 and 200; the 300 they did not cover stays.
TEST_F(GrillesTri, APasteIntoASortedColumnKeepsWhatItDoesNotCover) {
    Charger(kColonneTriee);
    Clic(X(1), Y(1));
    p.PressePapier().texte = "500\r\n50\r\n";
    p.Programme().Recepteur().MenuColler();
    EXPECT_EQ(Entrees(1, 3), (std::vector<std::string>{"50", "300", "500"}));
}

// A fill copies each row's first cell across; every kind of line break in
// the copied text becomes one blank.
TEST_F(GrillesTri, AFillTurnsEachLineBreakIntoOneBlank) {
    Charger(R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="Un\r\ntitre"
  cell col=1 row=2 text="Un\rtitre"
  cell col=1 row=3 text="Un\ntitre"
  attribute col=1 row=1 editable=-1
  attribute col=1 row=2 editable=-1
  attribute col=1 row=3 editable=-1
  attribute col=2 row=1 editable=-1
  attribute col=2 row=2 editable=-1
  attribute col=2 row=3 editable=-1
)S");
    Clic(X(1), Y(1));
    // The fill corner: the last pixels of the cell's right end and bottom.
    const int xCoin = 600 + 2000 - 15 - 30, yCoin = 600 + 450 - 15 - 30;
    Souris(testsupport::genre_souris::Enfonce, xCoin, yCoin);
    ASSERT_TRUE(G().ExtensionEnCours());
    Souris(testsupport::genre_souris::Deplace, X(2), Y(3));
    Souris(testsupport::genre_souris::Relache, X(2), Y(3));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(G().CaseEditeur(2, r), "Un titre") << r;
}


// A fill across several rows: each row's first cell is its source and
// stays as it was, a text with its line breaks, an editable formula
// computing, its end-of-edit script not run.
TEST_F(GrillesTri, AFillAcrossLeavesEachRowsSourceAsItWas) {
    Charger(R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="Un"
  cell col=1 row=2 text="Deux\r\nlignes"
  cell col=1 row=3 text="=5"
  attribute col=1 row=1 editable=-1
  attribute col=1 row=2 editable=-1
  attribute col=1 row=3 editable=-1 type=1 script="SUR FINEDITION\r\nQUE PASSEVALEUR = DEBUT.T.CaseChange[3.3,'vu']"
  attribute col=2 row=1 editable=-1
  attribute col=2 row=2 editable=-1
  attribute col=2 row=3 editable=-1 type=1
)S");
    Clic(X(1), Y(1));
    const int xCoin = 600 + 2000 - 15 - 30, yCoin = 600 + 450 - 15 - 30;
    Souris(testsupport::genre_souris::Enfonce, xCoin, yCoin);
    ASSERT_TRUE(G().ExtensionEnCours());
    Souris(testsupport::genre_souris::Deplace, X(2), Y(3));
    Souris(testsupport::genre_souris::Relache, X(2), Y(3));
    ASSERT_EQ(Colonne(2, 3), (std::vector<std::string>{"Un", "Deux lignes", "5,0"})) << "filled";
    EXPECT_EQ(G().CaseEditeur(1, 2), "Deux\r\nlignes");
    EXPECT_EQ(G().CaseResultatType(1, 3), grid::resultat::kCalcule) << "no entry over the formula";
    EXPECT_EQ(G().CaseEditeur(3, 3), "") << "its script not run";
}

// Column 2 sorts itself ascending over rows 1 to 4: 100, a formula reading
// row 2's input in column 3 (250), 300 and 400. Column 1 holds 350 and 5,
// the sources of a fill. The button converts column 2's amounts, times 4.
constexpr const char* kColonneTrieeAvecFormule = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="TRIEE" rect=600,600,6000,1800
  grid cols=3 rows=4 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000 sort=-1
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450
  cell col=1 row=1 text="350"
  cell col=1 row=2 text="5"
  cell col=2 row=1 text="100"
  cell col=2 row=2 text="=DEBUT.TRIEE.Case[3,2]"
  cell col=2 row=3 text="300"
  cell col=2 row=4 text="400"
  cell col=3 row=2 text="250"
  result col=2 row=2 type=3 value="250"
  attribute col=1 row=1 editable=-1 type=1
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1
  attribute col=1 row=4 editable=-1 type=1
  attribute col=2 row=1 editable=-1 type=1 name="LIGTRIDEB"
  attribute col=2 row=2 editable=-1 type=1
  attribute col=2 row=3 editable=-1 type=1
  attribute col=2 row=4 editable=-1 type=1 name="LIGTRIFIN"
  attribute col=3 row=1 editable=-1 type=1
  attribute col=3 row=2 editable=-1 type=1
  attribute col=3 row=3 editable=-1 type=1
  attribute col=3 row=4 editable=-1 type=1
object kind=action name="CONVERTIT" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = CONVUSERTAUX(18;8)
QUE PASSEVALEUR = CONVUSERTAUX(19;2)
QUE PASSEVALEUR = CONVINIT(18;19)
QUE PASSEVALEUR = CONVCHANGE('DEBUT';'TRIEE';2;1;2;4)
QUE PASSEVALEUR = CONVFIN()
FIN
object kind=bouton name="B" rect=7000,600,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
)S";

// Column 2 sorts itself ascending over rows 1 to 4 and its levels are set
// with the cells' arrows: 1, a formula reading row 2's input in column 3
// (2), 3 and 4.
constexpr const char* kNiveauxTries = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="NIVEAUX" rect=600,600,6000,1800
  grid cols=3 rows=4 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000 sort=-1
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450
  cell col=2 row=1 text="1"
  cell col=2 row=2 text="=DEBUT.NIVEAUX.Case[3,2]"
  cell col=2 row=3 text="3"
  cell col=2 row=4 text="4"
  cell col=3 row=2 text="2"
  result col=2 row=2 type=3 value="2"
  attribute col=2 row=1 type=1 file="?" name="LIGTRIDEB"
  attribute col=2 row=2 type=1 file="?"
  attribute col=2 row=3 type=1 file="?"
  attribute col=2 row=4 type=1 file="?" name="LIGTRIFIN"
  attribute col=3 row=1 editable=-1 type=1
  attribute col=3 row=2 editable=-1 type=1
  attribute col=3 row=3 editable=-1 type=1
  attribute col=3 row=4 editable=-1 type=1
)S";

using test::BancGrilleDeplacee;
using test::CasDeplacement;

// Keys 3, 1 and 2 in column 1; column 2 computes ten times its row's key
// in rows 1 to 3, and its row 4 is a plain empty cell. TRI sorts rows 1 to
// 4 on column 2.
constexpr const char* kClesCalculees = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1800
  grid cols=3 rows=4 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450
  cell col=1 row=1 text="3"
  cell col=1 row=2 text="1"
  cell col=1 row=3 text="2"
  cell col=2 row=1 text="=DEBUT.G.Case[1,1]*10"
  cell col=2 row=2 text="=DEBUT.G.Case[1,2]*10"
  cell col=2 row=3 text="=DEBUT.G.Case[1,3]*10"
  attribute col=1 row=1 editable=-1 type=1
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1
  attribute col=1 row=4 editable=-1 type=1
  attribute col=2 row=1 type=1
  attribute col=2 row=2 type=1
  attribute col=2 row=3 type=1
  attribute col=2 row=4 type=1
object kind=action name="TRIE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = TRI('DEBUT';'G';1;1;3;4;2;1;0)
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B1" rect=7000,600,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
)S";

// The rows of test::Rangs with the formula of row 1 fixed (its user cannot
// edit it) and 99 typed in row @'s cell of the same column.
std::string RangsFormuleFigee(int ligne99 = 2) {
    std::string s = test::Rangs(1, "  cell col=3 row=" + std::to_string(ligne99) + " text=\"99\"\n");
    const std::string editable = "attribute col=3 row=1 editable=-1 type=1";
    s.replace(s.find(editable), editable.size(), "attribute col=3 row=1 type=1");
    return s;
}

// The rows of test::Rangs with the same constant formula in column 3 of
// each row, row 1's fixed (its user cannot edit it).
std::string RangsFormulesPareillesDontUneFigee() {
    std::string s = test::Rangs(1, "  cell col=3 row=2 text=\"=7\"\n  cell col=3 row=3 text=\"=7\"\n");
    const std::string editable = "attribute col=3 row=1 editable=-1 type=1";
    s.replace(s.find(editable), editable.size(), "attribute col=3 row=1 type=1");
    return s;
}

// The same rows in a block that column 1 sorts, ascending, at each entry.
std::string RangsTriesFormulesPareillesDontUneFigee() {
    std::string s = RangsFormulesPareillesDontUneFigee();
    for (const auto& [avant, apres] : {std::pair<std::string, std::string>{"name=\"HAUT\"", "name=\"LIGTRIDEB\""},
                                       {"name=\"BAS\"", "name=\"LIGTRIFIN\""},
                                       {"column 1 width=2000", "column 1 width=2000 sort=-1"}}) {
        s.replace(s.find(avant), avant.size(), apres);
    }
    return s;
}


// Labels a, b and c in column 1; in column 2, an editable formula reading
// row r of grid H, which holds h1, h2 and h3. Column 2 sorts itself,
// ascending, over rows 1 to 3 when `sorts`. Buttons: TRI on column 2, 35
// given to (2, 1) by a script, and (2, 1)'s figure fixed as its entry.
std::string ClesLues(int h1, int h2, int h3, bool sorts = true) {
    std::string s = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000 sort=@TRI
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="a"
  cell col=1 row=2 text="b"
  cell col=1 row=3 text="c"
  cell col=2 row=1 text="=DEBUT.H.Case[1,1]"
  cell col=2 row=2 text="=DEBUT.H.Case[1,2]"
  cell col=2 row=3 text="=DEBUT.H.Case[1,3]"
  attribute col=1 row=1 editable=-1
  attribute col=1 row=2 editable=-1
  attribute col=1 row=3 editable=-1
  attribute col=2 row=1 editable=-1 type=1
  attribute col=2 row=2 editable=-1 type=1
  attribute col=2 row=3 editable=-1 type=1
  attribute col=3 row=1 name="LIGTRIDEB"
  attribute col=3 row=3 name="LIGTRIFIN"
object kind=tableau name="H" rect=600,4000,2000,1350
  grid cols=1 rows=3
  cell col=1 row=1 text="@1"
  cell col=1 row=2 text="@2"
  cell col=1 row=3 text="@3"
object kind=action name="TRIE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = TRI('DEBUT';'G';1;1;3;3;2;1;0)
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B1" rect=7000,600,1200,600 C1=1 D1=12632256
  element page=1 object=4 param=0 events=2
object kind=action name="CHANGE" A1=11 B3=1 text="QUE PASSEVALEUR = CASECHANGEVARIABLE('DEBUT';'G';2;1;35)"
object kind=bouton name="B2" rect=7000,1500,1200,600 C1=1 D1=12632256
  element page=1 object=6 param=0 events=2
object kind=action name="FIXE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = SAISIEOUCALCULFIXE('DEBUT';'G';2;1;2;1)
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B3" rect=7000,2400,1200,600 C1=1 D1=12632256
  element page=1 object=8 param=0 events=2
)S";
    for (const auto& [marque, texte] : {std::pair<std::string, std::string>{"@TRI", sorts ? "-1" : "0"},
                                       {"@1", std::to_string(h1)},
                                       {"@2", std::to_string(h2)},
                                       {"@3", std::to_string(h3)}}) {
        s.replace(s.find(marque), marque.size(), texte);
    }
    return s;
}


// Labels a, b and c in column 1 and inputs 3, 2 and 1 in column 3; column
// 2 sorts itself, ascending, over rows 1 to 3: rows 1 and 2 compute ten
// times their row's input in editable formulas, row 3 is a plain empty
// cell open to entry.
constexpr const char* kClesCalculeesSurLeurLigne = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000 sort=-1
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="a"
  cell col=1 row=2 text="b"
  cell col=1 row=3 text="c"
  cell col=2 row=1 text="=DEBUT.G.Case[3,1]*10"
  cell col=2 row=2 text="=DEBUT.G.Case[3,2]*10"
  cell col=3 row=1 text="3"
  cell col=3 row=2 text="2"
  cell col=3 row=3 text="1"
  attribute col=1 row=1 editable=-1 name="LIGTRIDEB"
  attribute col=1 row=2 editable=-1
  attribute col=1 row=3 editable=-1 name="LIGTRIFIN"
  attribute col=2 row=1 editable=-1 type=1
  attribute col=2 row=2 editable=-1 type=1
  attribute col=2 row=3 editable=-1 type=1
  attribute col=3 row=1 editable=-1 type=1
  attribute col=3 row=2 editable=-1 type=1
  attribute col=3 row=3 editable=-1 type=1
)S";


// Formulas keep their places; each row takes its entries with it, typed
// plainly or over a formula, and a formula whose place receives none
// computes its own figure. A row goes only where each of its cells shows
// the same figure, now and once its entry is given back: a row beside a
// formula, computed or typed over, keeps its place when no other place's
// formula computes its figure, and the others sort around it.
const CasDeplacement kTris[] = {
    // The 99 over row 1's formula stays there with its row: in a plain
    // place, Delete would leave its row without the 7 its formula computes.
    {"TriDUneEntreeSurUneFormule", test::Rangs(1),
     [](BancGrilleDeplacee& b) {
         b.Saisir(3, 1, "99");
         b.Clic(7600, 900);
     },
     {"3,0||99,0", "1,0||", "2,0||", "||99,0"}},
    // Fixed texts of the scene move with their rows, and the one emptied
    // stays empty in the plan opened again; the row of the formula keeps
    // its place.
    {"TriDeTextesFixes", test::Rangs(2, "  cell col=2 row=1 text=\"a\"\n"),
     [](BancGrilleDeplacee& b) { b.Clic(7600, 900); },
     {"2,0||", "1,0||7,0", "3,0|a|", "||7,0"}},
    {"SaisieDansUneColonneTriee", kColonneTrieeAvecFormule,
     [](BancGrilleDeplacee& b) { b.Saisir(2, 1, "350"); },
     {"|300,0|", "5,0|250,0|250,0", "350,0|350,0|", "|400,0|"}},
    // The 5 over row 2's formula stays with it: in a plain place, Delete
    // would leave its row without the 250 its formula computes.
    {"CollageDansUneColonneTriee", kColonneTrieeAvecFormule,
     [](BancGrilleDeplacee& b) { b.Coller(2, 1, "500\r\n5\r\n50"); },
     {"|50,0|", "5,0|5,0|250,0", "|400,0|", "350,0|500,0|"}},
    // Delete on that 5 gives its row the 250 its formula computes.
    {"CollageDansUneColonneTrieePuisSuppression", kColonneTrieeAvecFormule,
     [](BancGrilleDeplacee& b) {
         b.Coller(2, 1, "500\r\n5\r\n50");
         b.Supprimer(2, 2);
     },
     {"|50,0|", "5,0|250,0|250,0", "|400,0|", "350,0|500,0|"}},
    {"RemplissageDansUneColonneTriee", kColonneTrieeAvecFormule,
     [](BancGrilleDeplacee& b) { b.Remplir(1, 1, 2, 2); },
     {"|300,0|", "5,0|5,0|250,0", "350,0|350,0|", "|400,0|"}},
    {"RemiseAZeroDansUneColonneTriee", kColonneTrieeAvecFormule,
     [](BancGrilleDeplacee& b) { b.Supprimer(2, 3); },
     {"||", "5,0|250,0|250,0", "350,0|100,0|", "|400,0|"}},
    // Row 1's level raised twice by its right arrow.
    {"FlechesDUneColonneTriee", kNiveauxTries,
     [](BancGrilleDeplacee& b) {
         b.Clic(2600 + 400, BancGrilleDeplacee::Y(1));
         b.Clic(2600 + 400, BancGrilleDeplacee::Y(1));
     },
     {"|3,0|", "|2,0|2,0", "|3,0|", "|4,0|"}},
    {"ConversionDUneColonneTriee", kColonneTrieeAvecFormule, [](BancGrilleDeplacee& b) { b.Clic(7600, 900); },
     {"350,0|400,0|", "5,0|250,0|250,0", "|1 200,0|", "|1 600,0|"}},
    // The keys the formulas compute from their rows sort those rows among
    // the formulas' places; the row of the plain empty key keeps its own,
    // where no formula would compute a figure it never had, and no row
    // loses its figure to a plain cell.
    {"TriDeClesCalculeesEtDUneCleVide", kClesCalculees, [](BancGrilleDeplacee& b) { b.Clic(7600, 900); },
     {"1,0|10,0|", "2,0|20,0|", "3,0|30,0|", "||"}},
    // No entry goes into a cell its user cannot edit: the row keyed 1,
    // whose 99 would go over the fixed formula, keeps its place and the
    // others sort around it.
    {"TriVersUneFormuleFigee", RangsFormulesPareillesDontUneFigee(),
     [](BancGrilleDeplacee& b) {
         b.Saisir(3, 2, "99");
         b.Clic(7600, 900);
     },
     {"2,0||7,0", "1,0||99,0", "3,0||7,0", "||113,0"}},
    // The same through an entry that sorts the block: 0 typed as the key
    // of the row holding 99.
    {"SaisieTrieeVersUneFormuleFigee", RangsTriesFormulesPareillesDontUneFigee(),
     [](BancGrilleDeplacee& b) {
         b.Saisir(3, 2, "99");
         b.Saisir(1, 2, "0");
     },
     {"2,0||7,0", "0,0||99,0", "3,0||7,0", "||113,0"}},
    // Row 1 removed: the rows below go up whole, and the 99 goes over the
    // fixed formula as an entry, beside its row's key. The folded row
    // holds nothing, and the sum is what the rows show.
    {"RetraitVersUneFormuleFigee", RangsFormuleFigee(),
     [](BancGrilleDeplacee& b) {
         b.ClicCase(1, 1);
         b.Clic(7600, 1800);
     },
     {"1,0||99,0", "2,0||", "|| (pli\xe9" "e)", "||99,0"}},
    // The entry over the fixed formula is the user's still: Delete over it
    // gives the formula back its figure.
    {"RetraitVersUneFormuleFigeePuisSuppression", RangsFormuleFigee(),
     [](BancGrilleDeplacee& b) {
         b.ClicCase(1, 1);
         b.Clic(7600, 1800);
         b.Supprimer(3, 1);
     },
     {"1,0||7,0", "2,0||", "|| (pli\xe9" "e)", "||7,0"}},
    // The row the removal freed, shown again, holds nothing: the 99 is
    // counted once, where it shows.
    {"RetraitVersUneFormuleFigeePuisRevelation", RangsFormuleFigee(),
     [](BancGrilleDeplacee& b) {
         b.ClicCase(1, 1);
         b.Clic(7600, 1800);
         b.Clic(7600, 2700);
     },
     {"1,0||99,0", "2,0||", "||", "||99,0"}},
    // The rows up to the last keyed 1,5 or less removed: the row keyed 2
    // goes up whole, its 99 over the fixed formula.
    {"EcheancesVersUneFormuleFigee", RangsFormuleFigee(3), [](BancGrilleDeplacee& b) { b.Clic(7600, 3600); },
     {"2,0||99,0", "|| (pli\xe9" "e)", "|| (pli\xe9" "e)", "|1,0|99,0"}},
    // Keys that formulas read from another grid, one of them typed over:
    // the computed rows keep their places and their labels, as among plain
    // entries, whatever makes the entry.
    {"SaisieParmiDesClesLues", ClesLues(10, 20, 30), [](BancGrilleDeplacee& b) { b.Saisir(2, 1, "35"); },
     {"a|35,0|", "b|20,0|", "c|30,0|"}},
    {"CollageParmiDesClesLues", ClesLues(10, 20, 30), [](BancGrilleDeplacee& b) { b.Coller(2, 1, "35"); },
     {"a|35,0|", "b|20,0|", "c|30,0|"}},
    {"ScriptParmiDesClesLues", ClesLues(10, 20, 30), [](BancGrilleDeplacee& b) { b.Clic(7600, 1800); },
     {"a|35,0|", "b|20,0|", "c|30,0|"}},
    {"RemplissageParmiDesClesLues", ClesLues(30, 20, 10), [](BancGrilleDeplacee& b) { b.Remplir(2, 1, 2, 2); },
     {"a|30,0|", "b|30,0|", "c|10,0|"}},
    {"FigeParmiDesClesLues", ClesLues(30, 20, 10), [](BancGrilleDeplacee& b) { b.Clic(7600, 2700); },
     {"a|30,0|", "b|20,0|", "c|10,0|"}},
    {"TriParmiDesClesLues", ClesLues(10, 20, 30, false),
     [](BancGrilleDeplacee& b) {
         b.Saisir(2, 1, "35");
         b.Clic(7600, 900);
     },
     {"a|35,0|", "b|20,0|", "c|30,0|"}},
    // A key typed over a formula sorts among the places whose formulas
    // compute the same figure for their rows: b's 5 and a's computed 30
    // exchange their rows; c's plain empty key keeps its place, which
    // takes no computed figure and gives none.
    {"SaisieParmiDesClesCalculeesSurLeurLigne", kClesCalculeesSurLeurLigne,
     [](BancGrilleDeplacee& b) { b.Saisir(2, 2, "5"); },
     {"b|5,0|2,0", "a|30,0|3,0", "c||1,0"}},
    // Keys all computed, out of order: the figures stay with their places,
    // so do the rows, on the sort an emptied key sets off as on TRI.
    {"SuppressionParmiDesClesLuesEnDesordre", ClesLues(30, 20, 10),
     [](BancGrilleDeplacee& b) { b.Supprimer(2, 2); },
     {"a|30,0|", "b|20,0|", "c|10,0|"}},
    {"TriDeClesLuesEnDesordre", ClesLues(30, 20, 10, false), [](BancGrilleDeplacee& b) { b.Clic(7600, 900); },
     {"a|30,0|", "b|20,0|", "c|10,0|"}},
    // The entry given back by Delete: the row shows its own figure again.
    {"SaisieParmiDesClesLuesPuisSuppression", ClesLues(10, 20, 30),
     [](BancGrilleDeplacee& b) {
         b.Saisir(2, 1, "35");
         b.Supprimer(2, 1);
     },
     {"a|10,0|", "b|20,0|", "c|30,0|"}},
};

class GrillesTriDeplacees : public ::testing::TestWithParam<CasDeplacement> {};

TEST_P(GrillesTriDeplacees, NoEntryNorFormulaIsLostAndTheReopenedPlanShowsTheSame) {
    test::VerifierDeplacement(GetParam());
}

INSTANTIATE_TEST_SUITE_P(, GrillesTriDeplacees, ::testing::ValuesIn(kTris),
                         [](const auto& i) { return std::string(i.param.nom); });

// An entry a removal put over a formula its user cannot edit is the plan's
// and no more the scene's: a new plan shows what a new plan of a fresh
// program shows, the fixed formula's own figure.
TEST(GrillesTriDeplaceesNouveauPlan, ANewPlanClearsTheEntryOverAFixedFormula) {
    BancGrilleDeplacee neuf;
    neuf.Charger(RangsFormuleFigee());
    neuf.p.Programme().Document().PlanAffaireNouveau();
    neuf.Avancer();
    const test::Ecran frais = neuf.Affiche();
    ASSERT_EQ(frais[0], "||7,0");

    BancGrilleDeplacee b;
    b.Charger(RangsFormuleFigee());
    b.ClicCase(1, 1);
    b.Clic(7600, 1800);
    ASSERT_EQ(b.Affiche()[0], "1,0||99,0");
    b.p.Programme().Document().PlanAffaireNouveau();
    b.Avancer();
    EXPECT_EQ(b.Affiche(), frais);
}

// A fill across the rows of a block that sorts itself on the column it
// fills: each row's first cell goes into its own row, then the block sorts
// once. Sorted at each entry, the 1 of row 1 would go down at once, the row
// of 300 would come up past the fill and never take its value.
TEST_F(GrillesTri, AFillAcrossIntoASortedColumnSortsOnceEveryRowFilled) {
    Charger(R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000 sort=1
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="1"
  cell col=1 row=2 text="300"
  cell col=1 row=3 text="200"
  cell col=2 row=1 text="50"
  cell col=2 row=2 text="40"
  cell col=2 row=3 text="30"
  attribute col=1 row=1 editable=-1 type=1 name="LIGTRIDEB"
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1 name="LIGTRIFIN"
  attribute col=2 row=1 editable=-1 type=1
  attribute col=2 row=2 editable=-1 type=1
  attribute col=2 row=3 editable=-1 type=1
)S");
    Clic(X(1), Y(1));
    const int xCoin = 600 + 2000 - 15 - 30, yCoin = 600 + 450 - 15 - 30;
    Souris(testsupport::genre_souris::Enfonce, xCoin, yCoin);
    ASSERT_TRUE(G().ExtensionEnCours());
    Souris(testsupport::genre_souris::Deplace, X(2), Y(3));
    Souris(testsupport::genre_souris::Relache, X(2), Y(3));
    EXPECT_EQ(Entrees(2, 3), (std::vector<std::string>{"300", "200", "1"}));
    EXPECT_EQ(Entrees(1, 3), (std::vector<std::string>{"300", "200", "1"})) << "each row kept together";
}

}  // namespace
}  // namespace korv::programme
