// The plan's modified mark after a user's gesture on a grid, in the
// composed program: a gesture that changes what a save writes marks the
// plan, whichever grid the change lands in (a cell's script may write into
// another one); a paste, a fill or a Delete that changes nothing of it
// leaves the plan unmarked.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "grilles_deplacees.h"

namespace korv::programme {
namespace {

using test::BancGrilleDeplacee;

constexpr const char* kEcritH = "QUE PASSEVALEUR = CASECHANGEVARIABLE('DEBUT';'H';1;1;'copie')";

// Grid G: column 1, figures 5, 5 and an empty cell, each of whose entries
// ends with a script writing "copie" into grid H; column 2, arrow levels
// at 1, and column 3, check boxes, each of whose presses runs that script;
// column 4, figures 7, 7 and an empty cell with no script. H: one cell.
std::string Scene() {
    std::string s = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,8000,1350
  grid cols=4 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  column 4 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="5"
  cell col=1 row=2 text="5"
  cell col=4 row=1 text="7"
  cell col=4 row=2 text="7"
)S";
    for (int r = 1; r <= 3; ++r) {
        const std::string n = std::to_string(r);
        s += "  cell col=2 row=" + n + " text=\"1\"\n  cell col=3 row=" + n + " text=\"0\"\n";
    }
    for (int r = 1; r <= 3; ++r) {
        const std::string n = std::to_string(r);
        s += "  attribute col=1 row=" + n + " editable=-1 type=1 script=\"SUR FINEDITION\\r\\n" + kEcritH + "\"\n";
        s += "  attribute col=2 row=" + n + " file=\"?\" script=\"SUR CLIC\\r\\n" + kEcritH + "\"\n";
        s += "  attribute col=3 row=" + n + " bg=-14 script=\"SUR CLIC\\r\\n" + kEcritH + "\"\n";
        s += "  attribute col=4 row=" + n + " editable=-1 type=1\n";
    }
    return s + R"S(object kind=tableau name="H" rect=600,3000,2000,450
  grid cols=1 rows=1
  attribute col=1 row=1 editable=-1
)S";
}

struct CasMarque {
    const char* nom;
    void (*geste)(BancGrilleDeplacee&);
    bool ecrit;  // H holds "copie" after it, and the plan is marked
};

void PrintTo(const CasMarque& c, std::ostream* os) { *os << c.nom; }

const CasMarque kCas[] = {
    // The same figure over a cell whose script writes H.
    {"CollerLaMemeValeur", [](BancGrilleDeplacee& b) { b.Coller(1, 1, "5"); }, true},
    {"RemplirDeLaMemeValeur", [](BancGrilleDeplacee& b) { b.Remplir(1, 1, 1, 2); }, true},
    // An empty cell given back its (empty) value.
    {"SupprimerUneCaseVide", [](BancGrilleDeplacee& b) { b.Supprimer(1, 3); }, true},
    {"SaisirLaMemeValeur", [](BancGrilleDeplacee& b) { b.Saisir(1, 1, "5"); }, true},
    // The left arrow of level 1, which stays 1.
    {"FlecheSansChangement", [](BancGrilleDeplacee& b) { b.Clic(600 + 2000 + 100, BancGrilleDeplacee::Y(1)); }, true},
    // A press selects the box, a second ticks it.
    {"Cocher",
     [](BancGrilleDeplacee& b) {
         b.ClicCase(3, 1);
         b.ClicCase(3, 1);
     },
     true},
    // Cells without a script: nothing the plan keeps changes.
    {"CollerLaMemeValeurSansScript", [](BancGrilleDeplacee& b) { b.Coller(4, 1, "7"); }, false},
    {"RemplirDeLaMemeValeurSansScript", [](BancGrilleDeplacee& b) { b.Remplir(4, 1, 4, 2); }, false},
    {"SupprimerUneCaseVideSansScript", [](BancGrilleDeplacee& b) { b.Supprimer(4, 3); }, false},
};

class MarquePlan : public ::testing::TestWithParam<CasMarque> {};

TEST_P(MarquePlan, AGestureMarksThePlanExactlyWhenWhatASaveWritesChanges) {
    const CasMarque& cas = GetParam();
    BancGrilleDeplacee b;
    b.Charger(Scene());
    plan::DocumentPlan& document = b.p.Programme().Document();
    const std::string avant = document.Octets(0);
    b.p.Programme().Plan().PlanAffaireModifieFixer(false);
    cas.geste(b);
    grid::TableauClasse* h = b.p.Programme().Grilles().Cherche(1, 3);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->CaseValeurAAfficher(1, 1), cas.ecrit ? "copie" : "");
    EXPECT_EQ(document.Octets(0) != avant, cas.ecrit) << "what a save writes";
    EXPECT_EQ(b.p.Programme().Plan().PlanAffaireModifie(), cas.ecrit) << "the modified mark";
}

INSTANTIATE_TEST_SUITE_P(, MarquePlan, ::testing::ValuesIn(kCas),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace korv::programme
