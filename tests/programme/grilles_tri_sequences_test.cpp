// A column that sorts itself, in the composed program: whatever sequence of
// entries, Delete, pastes, fills, scripts and sorts, each label stays beside
// the figure its row computes, and the plan saved after each step and
// opened in a fresh program shows the same and goes on the same.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grilles_deplacees.h"

namespace korv::programme {
namespace {

using test::BancGrilleDeplacee;
using test::Ecran;

// The keys of column 2 in rows 1 to 3: a formula, or "" for a plain
// cell open to entry.
using Cles = std::array<std::string, 3>;

// Each row's formula reads row r of grid H: a figure of its place.
Cles Lues() { return {"=DEBUT.H.Case[1,1]", "=DEBUT.H.Case[1,2]", "=DEBUT.H.Case[1,3]"}; }
// Each row's formula is ten times its own row's input.
Cles SurLaLigne() { return {"=DEBUT.G.Case[3,1]*10", "=DEBUT.G.Case[3,2]*10", "=DEBUT.G.Case[3,3]*10"}; }
// The inputs of column 3 in rows 1 to 3.
Cles Entrees() { return {"3", "2", "1"}; }

constexpr const char* kTriDecroissant = "TRI('DEBUT';'G';1;1;3;3;2;2;0)";

// Labels a, b and c in column 1, the `entrees` in column 3, the keys in
// column 2, which sorts itself, ascending, over rows 1 to 3, set with
// arrows when `fleches`. Grid H holds 10, 20 and 30. Buttons: `tri`; a
// script giving 1 to row 3's key.
std::string Scene(const Cles& cles, std::string_view tri, const Cles& entrees = Entrees(), bool fleches = false) {
    std::string s = R"S(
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
@CLES  attribute col=1 row=1 editable=-1
  attribute col=1 row=2 editable=-1
  attribute col=1 row=3 editable=-1
  attribute col=2 row=1 editable=-1 type=1@FLECHES
  attribute col=2 row=2 editable=-1 type=1@FLECHES
  attribute col=2 row=3 editable=-1 type=1@FLECHES
  attribute col=3 row=1 editable=-1 type=1 name="LIGTRIDEB"
  attribute col=3 row=2 editable=-1 type=1
  attribute col=3 row=3 editable=-1 type=1 name="LIGTRIFIN"
object kind=tableau name="H" rect=600,4000,2000,1350
  grid cols=1 rows=3
  cell col=1 row=1 text="10"
  cell col=1 row=2 text="20"
  cell col=1 row=3 text="30"
object kind=action name="TRIE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = @TRI
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B1" rect=7000,600,1200,600 C1=1 D1=12632256
  element page=1 object=4 param=0 events=2
object kind=action name="CHANGE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = DEBUT.G.CaseChange[2.3,'1']
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B2" rect=7000,1500,1200,600 C1=1 D1=12632256
  element page=1 object=6 param=0 events=2
)S";
    std::string lignes;
    for (int r = 1; r <= 3; ++r) {
        const std::string& cle = cles[static_cast<std::size_t>(r - 1)];
        if (!cle.empty()) lignes += "  cell col=2 row=" + std::to_string(r) + " text=\"" + cle + "\"\n";
        lignes += "  cell col=3 row=" + std::to_string(r) + " text=\"" + entrees[static_cast<std::size_t>(r - 1)] + "\"\n";
    }
    s.replace(s.find("@CLES"), 5, lignes);
    for (std::size_t i = s.find("@FLECHES"); i != std::string::npos; i = s.find("@FLECHES")) {
        s.replace(i, 8, fleches ? " file=\"?\"" : "");
    }
    s.replace(s.find("@TRI"), 4, tri);
    return s;
}

// The gestures, on the key of a row. The selection is dropped first, so
// that the click selects the cell instead of opening it.
void Saisir(BancGrilleDeplacee& b, int r, std::string_view texte) {
    b.G().SelectionnerRien();
    b.Saisir(2, r, texte);
}
void Supprimer(BancGrilleDeplacee& b, int r, int reponse = 6) {
    b.G().SelectionnerRien();
    b.ClicCase(2, r);
    b.p.RepondreMessage(reponse);
    b.p.Touche(b.p.Horloge().Maintenant(), 46);
    b.Avancer();
}
void Coller(BancGrilleDeplacee& b, int r, std::string texte) {
    b.G().SelectionnerRien();
    b.Coller(2, r, std::move(texte));
}
// The key of row r filled down to row r2.
void Remplir(BancGrilleDeplacee& b, int r, int r2) {
    b.G().SelectionnerRien();
    b.Remplir(2, r, 2, r2);
}
// The left or the right arrow of a row's key.
void Fleche(BancGrilleDeplacee& b, int r, bool gauche) {
    b.G().SelectionnerRien();
    b.Clic(2600 + (gauche ? 100 : 350), BancGrilleDeplacee::Y(r));
}
void Trier(BancGrilleDeplacee& b) { b.Clic(7600, 900); }
void Script(BancGrilleDeplacee& b) { b.Clic(7600, 1800); }

struct Pas {
    const char* geste;
    void (*faire)(BancGrilleDeplacee&);
    Ecran attendu;
};

struct Sequence {
    const char* nom;
    Cles cles;
    std::vector<Pas> pas;
    std::string tri = kTriDecroissant;
    Cles entrees = Entrees();
    bool fleches = false;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.nom; }

// A fresh program on the same scene with the plan saved at `chemin` opened.
void Rouvrir(BancGrilleDeplacee& frais, const std::string& scene, const std::string& chemin) {
    frais.Charger(scene);
    frais.p.Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
    frais.Avancer();
}

const Sequence kSequences[] = {
    // The figures are their places': no row can move without its label
    // leaving its figure, so none moves, typed over or not.
    {"TypedKeysReadFromAnotherGrid",
     Lues(),
     {
         {"35 typed for a", [](BancGrilleDeplacee& b) { Saisir(b, 1, "35"); },
          {"a|35,0|3,0", "b|20,0|2,0", "c|30,0|1,0"}},
         {"5 typed for c", [](BancGrilleDeplacee& b) { Saisir(b, 3, "5"); },
          {"a|35,0|3,0", "b|20,0|2,0", "c|5,0|1,0"}},
         {"Delete on c's key, answered Non", [](BancGrilleDeplacee& b) { Supprimer(b, 3, 7); },
          {"a|35,0|3,0", "b|20,0|2,0", "c|5,0|1,0"}},
         {"Delete on c's key, answered Oui", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"a|35,0|3,0", "b|20,0|2,0", "c|30,0|1,0"}},
         {"Delete on a's key", [](BancGrilleDeplacee& b) { Supprimer(b, 1); },
          {"a|10,0|3,0", "b|20,0|2,0", "c|30,0|1,0"}},
     }},
    {"PastedFilledScriptedAndSortedKeysReadFromAnotherGrid",
     Lues(),
     {
         {"35 and 5 pasted for a and b", [](BancGrilleDeplacee& b) { Coller(b, 1, "35\r\n5\r\n"); },
          {"a|35,0|3,0", "b|5,0|2,0", "c|30,0|1,0"}},
         {"1 given to c by a script", Script, {"a|35,0|3,0", "b|5,0|2,0", "c|1,0|1,0"}},
         {"TRI", Trier, {"a|35,0|3,0", "b|5,0|2,0", "c|1,0|1,0"}},
         {"a's key filled down to b", [](BancGrilleDeplacee& b) { Remplir(b, 1, 2); },
          {"a|35,0|3,0", "b|35,0|2,0", "c|1,0|1,0"}},
         {"Delete on b's key", [](BancGrilleDeplacee& b) { Supprimer(b, 2); },
          {"a|35,0|3,0", "b|20,0|2,0", "c|1,0|1,0"}},
         {"Delete on c's key", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"a|35,0|3,0", "b|20,0|2,0", "c|30,0|1,0"}},
     }},
    // Every place computes the figure of the row that comes to it: typed
    // and computed keys sort together, and a key given back computes its
    // own row's figure wherever the row went.
    {"TypedKeysOverFormulasReadingTheirRow",
     SurLaLigne(),
     {
         {"5 typed for b", [](BancGrilleDeplacee& b) { Saisir(b, 2, "5"); },
          {"b|5,0|2,0", "c|10,0|1,0", "a|30,0|3,0"}},
         {"Delete on b's key, answered Non", [](BancGrilleDeplacee& b) { Supprimer(b, 1, 7); },
          {"b|5,0|2,0", "c|10,0|1,0", "a|30,0|3,0"}},
         {"Delete on b's key, answered Oui", [](BancGrilleDeplacee& b) { Supprimer(b, 1); },
          {"c|10,0|1,0", "b|20,0|2,0", "a|30,0|3,0"}},
         {"50 typed for c", [](BancGrilleDeplacee& b) { Saisir(b, 1, "50"); },
          {"b|20,0|2,0", "a|30,0|3,0", "c|50,0|1,0"}},
         {"c's typed key replaced by 15", [](BancGrilleDeplacee& b) { Saisir(b, 3, "15"); },
          {"c|15,0|1,0", "b|20,0|2,0", "a|30,0|3,0"}},
         {"Delete on c's key", [](BancGrilleDeplacee& b) { Supprimer(b, 1); },
          {"c|10,0|1,0", "b|20,0|2,0", "a|30,0|3,0"}},
     }},
    {"PastedScriptedSortedAndFilledKeysOverFormulasReadingTheirRow",
     SurLaLigne(),
     {
         {"25 and 5 pasted for a and b", [](BancGrilleDeplacee& b) { Coller(b, 1, "25\r\n5\r\n"); },
          {"b|5,0|2,0", "c|10,0|1,0", "a|25,0|3,0"}},
         {"1 given to a by a script", Script, {"a|1,0|3,0", "b|5,0|2,0", "c|10,0|1,0"}},
         {"TRI, descending", Trier, {"c|10,0|1,0", "b|5,0|2,0", "a|1,0|3,0"}},
         {"Delete on a's key", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"b|5,0|2,0", "c|10,0|1,0", "a|30,0|3,0"}},
         {"c's key filled down to a", [](BancGrilleDeplacee& b) { Remplir(b, 2, 3); },
          {"b|5,0|2,0", "c|10,0|1,0", "a|10,0|3,0"}},
         {"Delete on a's key again", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"b|5,0|2,0", "c|10,0|1,0", "a|30,0|3,0"}},
     }},
    // The only typed key in the block's last row, a plain cell: it cannot
    // take a place whose formula would compute a figure in its stead, nor
    // give its place to a computed figure, which a plain cell would lose.
    // The computed keys sort among themselves.
    {"OnlyTypedKeyInTheLastRowAmongKeysReadingTheirRow",
     {"=DEBUT.G.Case[3,1]*10", "=DEBUT.G.Case[3,2]*10", ""},
     {
         {"5 typed for c", [](BancGrilleDeplacee& b) { Saisir(b, 3, "5"); },
          {"b|20,0|2,0", "a|30,0|3,0", "c|5,0|1,0"}},
         {"40 typed for b", [](BancGrilleDeplacee& b) { Saisir(b, 1, "40"); },
          {"a|30,0|3,0", "b|40,0|2,0", "c|5,0|1,0"}},
         {"Delete on b's key", [](BancGrilleDeplacee& b) { Supprimer(b, 2); },
          {"b|20,0|2,0", "a|30,0|3,0", "c|5,0|1,0"}},
         {"Delete on c's key", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"b|20,0|2,0", "a|30,0|3,0", "c||1,0"}},
     }},
    // Formulas alike compute the same figure for any row: a row keyed by
    // one goes to another's place, and given back computes the same there.
    {"TypedKeyAmongAlikeFormulas",
     {"=7", "=7", "=7"},
     {
         {"9 typed for a", [](BancGrilleDeplacee& b) { Saisir(b, 1, "9"); },
          {"b|7,0|2,0", "c|7,0|1,0", "a|9,0|3,0"}},
         {"Delete on a's key", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"b|7,0|2,0", "c|7,0|1,0", "a|7,0|3,0"}},
     }},
    // The same through a zone of the row.
    {"TypedKeyOverFormulasSummingTheirRow",
     {"=DEBUT.G.Somme[3,1,3,1]*10", "=DEBUT.G.Somme[3,2,3,2]*10", "=DEBUT.G.Somme[3,3,3,3]*10"},
     {
         {"5 typed for b", [](BancGrilleDeplacee& b) { Saisir(b, 2, "5"); },
          {"b|5,0|2,0", "c|10,0|1,0", "a|30,0|3,0"}},
         {"Delete on b's key", [](BancGrilleDeplacee& b) { Supprimer(b, 1); },
          {"c|10,0|1,0", "b|20,0|2,0", "a|30,0|3,0"}},
     }},
    // a's formula reads b's input: it is b's formula written in row 1,
    // not one reading its own row, and a keeps its place.
    {"KeyReadingAnotherRowsInput",
     {"=DEBUT.G.Case[3,2]*10", "=DEBUT.G.Case[3,2]*10", "=DEBUT.G.Case[3,3]*10"},
     {
         {"5 typed for b", [](BancGrilleDeplacee& b) { Saisir(b, 2, "5"); },
          {"a|20,0|3,0", "b|5,0|2,0", "c|10,0|1,0"}},
     }},
    // A TRI that leaves the inputs' column where it is: a row moved would
    // leave its input behind, and none moves.
    {"TriLeavingTheColumnTheKeysRead",
     SurLaLigne(),
     {
         {"TRI of columns 1 and 2, ascending", Trier, {"a|30,0|3,0", "b|20,0|2,0", "c|10,0|1,0"}},
     },
     "TRI('DEBUT';'G';1;1;2;3;2;1;0)"},
    // Each key reads its row's figure in column 3, which each place
    // computes from its own row of H: a row moved would leave that figure
    // behind, so none moves, whatever sets the keys off.
    {"KeysReadingTheirRowsFigureThatEachPlaceReadsFromAnotherGrid",
     SurLaLigne(),
     {
         {"250 typed for a", [](BancGrilleDeplacee& b) { Saisir(b, 1, "250"); },
          {"a|250,0|10,0", "b|200,0|20,0", "c|300,0|30,0"}},
         {"Delete on a's key", [](BancGrilleDeplacee& b) { Supprimer(b, 1); },
          {"a|100,0|10,0", "b|200,0|20,0", "c|300,0|30,0"}},
         {"TRI, descending", Trier, {"a|100,0|10,0", "b|200,0|20,0", "c|300,0|30,0"}},
         {"1 given to c by a script", Script, {"a|100,0|10,0", "b|200,0|20,0", "c|1,0|30,0"}},
         {"350 and 5 pasted for a and b", [](BancGrilleDeplacee& b) { Coller(b, 1, "350\r\n5\r\n"); },
          {"a|350,0|10,0", "b|5,0|20,0", "c|1,0|30,0"}},
         {"a's key filled down to b", [](BancGrilleDeplacee& b) { Remplir(b, 1, 2); },
          {"a|350,0|10,0", "b|350,0|20,0", "c|1,0|30,0"}},
         {"Delete on c's key", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"a|350,0|10,0", "b|350,0|20,0", "c|300,0|30,0"}},
     },
     kTriDecroissant,
     Lues()},
    {"ArrowsOnKeysReadingTheirRowsFigureThatEachPlaceReadsFromAnotherGrid",
     SurLaLigne(),
     {
         {"left arrow on c's key", [](BancGrilleDeplacee& b) { Fleche(b, 3, true); },
          {"a|100,0|10,0", "b|200,0|20,0", "c|4,0|30,0"}},
         {"left arrow on a's key", [](BancGrilleDeplacee& b) { Fleche(b, 1, true); },
          {"a|4,0|10,0", "b|200,0|20,0", "c|4,0|30,0"}},
         // The level an arrow gave over a formula is an entry, read as the
         // next arrow's start on the screen as in the plan opened again.
         {"right arrow on c's key", [](BancGrilleDeplacee& b) { Fleche(b, 3, false); },
          {"a|4,0|10,0", "b|200,0|20,0", "c|5,0|30,0"}},
         // A computed key is no level: the right arrow leaves it computing.
         {"right arrow on b's key", [](BancGrilleDeplacee& b) { Fleche(b, 2, false); },
          {"a|4,0|10,0", "b|200,0|20,0", "c|5,0|30,0"}},
         {"left arrow on c's key", [](BancGrilleDeplacee& b) { Fleche(b, 3, true); },
          {"a|4,0|10,0", "b|200,0|20,0", "c|4,0|30,0"}},
         // Delete takes the level away: the formula computes again.
         {"Delete on c's key", [](BancGrilleDeplacee& b) { Supprimer(b, 3); },
          {"a|4,0|10,0", "b|200,0|20,0", "c|300,0|30,0"}},
     },
     kTriDecroissant,
     Lues(),
     true},
    // Typed keys beside figures that each place reads from its own row of
    // H: no row can move without parting from its figure.
    {"TypedKeysBesideFiguresThatEachPlaceReadsFromAnotherGrid",
     {"", "", ""},
     {
         {"3 typed for a", [](BancGrilleDeplacee& b) { Saisir(b, 1, "3"); }, {"a|3,0|10,0", "b||20,0", "c||30,0"}},
         {"1 typed for b", [](BancGrilleDeplacee& b) { Saisir(b, 2, "1"); },
          {"a|3,0|10,0", "b|1,0|20,0", "c||30,0"}},
         {"TRI, descending", Trier, {"a|3,0|10,0", "b|1,0|20,0", "c||30,0"}},
         {"Delete on a's key", [](BancGrilleDeplacee& b) { Supprimer(b, 1); }, {"a||10,0", "b|1,0|20,0", "c||30,0"}},
     },
     kTriDecroissant,
     Lues()},
    // Rows 1 and 2 compute alike in every column, through the constant
    // their keys read: they sort between them. Row 3's constant differs,
    // and its row keeps its place.
    {"KeysReadingTheirRowsConstantSortOnlyAmongPlacesComputingItAlike",
     SurLaLigne(),
     {
         {"250 typed for a", [](BancGrilleDeplacee& b) { Saisir(b, 1, "250"); },
          {"b|70,0|7,0", "a|250,0|7,0", "c|80,0|8,0"}},
         {"Delete on a's key", [](BancGrilleDeplacee& b) { Supprimer(b, 2); },
          {"b|70,0|7,0", "a|70,0|7,0", "c|80,0|8,0"}},
         {"5 typed for c", [](BancGrilleDeplacee& b) { Saisir(b, 3, "5"); },
          {"b|70,0|7,0", "a|70,0|7,0", "c|5,0|8,0"}},
         {"5 typed for b", [](BancGrilleDeplacee& b) { Saisir(b, 1, "5"); },
          {"b|5,0|7,0", "a|70,0|7,0", "c|5,0|8,0"}},
         {"TRI, descending", Trier, {"a|70,0|7,0", "b|5,0|7,0", "c|5,0|8,0"}},
     },
     kTriDecroissant,
     {"=7", "=7", "=8"}},
    // A TRI that moves the labels alone by the keys beside them: a label
    // moved would leave its key, and none moves.
    {"TriOfTheLabelsAloneByTheKeysBesideThem",
     {"", "", ""},
     {
         {"3 typed for a", [](BancGrilleDeplacee& b) { Saisir(b, 1, "3"); }, {"b||2,0", "c||1,0", "a|3,0|3,0"}},
         {"TRI of column 1, descending", Trier, {"b||2,0", "c||1,0", "a|3,0|3,0"}},
     },
     "TRI('DEBUT';'G';1;1;1;3;2;2;0)"},
};

class GrillesTriSequences : public ::testing::TestWithParam<Sequence> {};

// After each step: what the grid shows; the plan saved and opened in a
// fresh program shows the same, and the next step there shows what it
// shows in the program that made the plan.
TEST_P(GrillesTriSequences, EachLabelKeepsItsRowsFigureAndTheReopenedPlanShowsAndDoesTheSame) {
    const Sequence& s = GetParam();
    const std::string scene = Scene(s.cles, s.tri, s.entrees, s.fleches);
    BancGrilleDeplacee b;
    b.Charger(scene);
    for (std::size_t i = 0; i < s.pas.size(); ++i) {
        const Pas& pas = s.pas[i];
        pas.faire(b);
        ASSERT_EQ(b.Affiche(), pas.attendu) << "step " << i + 1 << ": " << pas.geste;

        const std::string chemin =
            (std::filesystem::path(b.p.DossierProgramme()) / ("pas" + std::to_string(i + 1) + ".tvr")).string();
        ASSERT_EQ(b.p.Programme().Document().PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
        BancGrilleDeplacee frais;
        Rouvrir(frais, scene, chemin);
        EXPECT_EQ(frais.Affiche(), pas.attendu) << "step " << i + 1 << ", reopened: " << pas.geste;
        if (i + 1 < s.pas.size()) {
            const Pas& suivant = s.pas[i + 1];
            suivant.faire(frais);
            EXPECT_EQ(frais.Affiche(), suivant.attendu)
                << "step " << i + 2 << ", done in the reopened plan: " << suivant.geste;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, GrillesTriSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace korv::programme
