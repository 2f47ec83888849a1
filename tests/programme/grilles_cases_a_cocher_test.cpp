// Check cells ticked with the mouse, on the composed program: the figures
// that count them follow at once, in their grid and in others, as the plan
// opened again shows them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "programme/pilote_programme.h"
#include "support/entree_jeu.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
namespace genre = testsupport::genre_souris;

// Boxes in column 1, rows 1 to 3 (the second ticked), counted in row 4;
// grid N on the same page reads the count.
constexpr const char* kScene = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,2400,1200
  grid cols=2 rows=4 coloffset=1 rowoffset=1
  column 1 width=1200
  column 2 width=1200
  row 1 height=300
  row 2 height=300
  row 3 height=300
  row 4 height=300
  cell col=1 row=1 text="0"
  cell col=1 row=2 text="1"
  cell col=1 row=3 text="0"
  cell col=1 row=4 text="=DEBUT.G.Somme[1,1,1,3]"
  attribute col=1 row=1 bg=-14
  attribute col=1 row=2 bg=-14
  attribute col=1 row=3 bg=-14
  attribute col=1 row=4 type=1
object kind=tableau name="N" rect=600,2400,1200,300
  grid cols=1 rows=1 coloffset=1 rowoffset=1
  column 1 width=1200
  row 1 height=300
  cell col=1 row=1 text="=DEBUT.G.Case[1,4]*10"
  attribute col=1 row=1 type=1
)S";

int Tx(int c) { return 600 + 1200 * (c - 1) + 300; }
int Ty(int r) { return 600 + 300 * (r - 1) + 150; }

struct Geste {
    const char* nom;
    // Clicks on rows of column 1 (a press and a release each); then, when
    // `jusqua` is set, the fill corner of the last row clicked dragged to it.
    std::vector<int> clics;
    int jusqua;
    const char* boites;  // rows 1 to 3 after it
    const char* compte;  // what G[1,4] shows
    const char* lu;      // what N[1,1] shows
};

void PrintTo(const Geste& g, std::ostream* os) { *os << g.nom; }

class CasesACocher : public ::testing::TestWithParam<Geste> {};

TEST_P(CasesACocher, TheFiguresThatCountTheBoxesFollowAsThePlanReopenedShowsThem) {
    const Geste& g = GetParam();
    PiloteProgramme p;
    p.ChargerScene(kScene);
    p.ExecuterJusqua(50);
    std::int64_t t = 100;
    for (const int r : g.clics) {
        p.Clic(t, Tx(1), Ty(r));
        t += 300;
        p.ExecuterJusqua(t);
    }
    if (g.jusqua > 0) {
        // The corner: the last 45 twips of the selected cell, right and bottom.
        const int r = g.clics.back();
        p.Souris(t, genre::Enfonce, 1, 0, 600 + 1200 - 45, 600 + 300 * r - 45);
        p.Souris(t + 50, genre::Deplace, 1, 0, Tx(1), Ty(g.jusqua));
        p.Souris(t + 100, genre::Relache, 1, 0, Tx(1), Ty(g.jusqua));
        t += 400;
        p.ExecuterJusqua(t);
    }
    grid::MagasinGrilles& m = p.Programme().Grilles();
    grid::TableauClasse& G = *m.Grille(1, 2);
    grid::TableauClasse& N = *m.Grille(1, 3);
    std::string boites;
    for (int r = 1; r <= 3; ++r) boites += G.Case(1, r)->Texte;
    EXPECT_EQ(boites, g.boites);
    EXPECT_EQ(G.CaseValeurAAfficher(1, 4), g.compte);
    EXPECT_EQ(N.CaseValeurAAfficher(1, 1), g.lu);

    // The same plan opened in a fresh program shows the same figures.
    const std::string chemin = p.DossierProgramme() + "/cases.tvr";
    p.Programme().Document().PlanAffaireEnregistrer(chemin, false, 0, false);
    PiloteProgramme q;
    q.ChargerScene(kScene);
    q.ExecuterJusqua(50);
    q.Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
    q.ExecuterJusqua(200);
    grid::MagasinGrilles& mq = q.Programme().Grilles();
    EXPECT_EQ(mq.Grille(1, 2)->CaseValeurAAfficher(1, 4), g.compte);
    EXPECT_EQ(mq.Grille(1, 3)->CaseValeurAAfficher(1, 1), g.lu);
}

INSTANTIATE_TEST_SUITE_P(
    Gestes, CasesACocher,
    ::testing::Values(
        // A second press on the selected box ticks it, or clears it.
        Geste{"ASecondPressTicksTheBox", {1, 1}, 0, "110", "2,0", "20,0"},
        Geste{"ASecondPressClearsTheBox", {2, 2}, 0, "000", "0,0", "0,0"},
        // The press on a selected box's fill corner toggles it; dragged down,
        // the boxes below take its new value.
        Geste{"AFillDownGivesTheBoxesBelowItsNewValue", {1}, 3, "111", "3,0", "30,0"}),
    [](const ::testing::TestParamInfo<Geste>& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace korv::programme
