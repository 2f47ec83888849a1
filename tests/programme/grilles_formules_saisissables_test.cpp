// Editable formula cells as the scene stores them, on the composed program:
// the figures the first page shows when the program starts, in both scene
// forms, and the same figures in a fresh program that opens the plan saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "engine/scene_fichier.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
namespace fs = std::filesystem;

// G: an entry (1, 1) read by editable formula cells the scene lists no
// result for, as a number (2, 1), a percentage (3, 1) and a text (4, 1); a
// formula cell (1, 2) holding the entry 7 over its formula, read by (2, 2);
// a formula cell (3, 2) stored as being computed, read by (1, 3) in the
// row after it.
constexpr const char* kScene = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1350
  grid cols=4 rows=3 coloffset=1 rowoffset=1
  column 1 width=1500
  column 2 width=1500
  column 3 width=1500
  column 4 width=1500
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="21"
  cell col=2 row=1 text="=DEBUT.G.Case[1,1]*2"
  cell col=3 row=1 text="=DEBUT.G.Case[2,1]+1"
  cell col=4 row=1 text="=DEBUT.G.Case[1,1]+1"
  cell col=1 row=2 text="=DEBUT.G.Case[1,1]*3"
  cell col=2 row=2 text="=DEBUT.G.Case[1,2]+1"
  cell col=3 row=2 text="=DEBUT.G.Case[1,1]-1"
  cell col=1 row=3 text="=DEBUT.G.Case[3,2]*10"
  result col=1 row=2 type=1 value="7"
  result col=3 row=2 type=4 value=""
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=3 row=1 editable=-1 type=2 bg=16777215
  attribute col=4 row=1 editable=-1 bg=16777215
  attribute col=1 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 type=1
  attribute col=3 row=2 editable=-1 type=1 bg=16777215
  attribute col=1 row=3 type=1
)S";

struct Montre {
    int c;
    int r;
    const char* texte;
};

const std::vector<Montre> kMontres = {
    {2, 1, "42,0"},  {3, 1, "43,0 %"}, {4, 1, "22"},    {1, 2, "7,0"},
    {2, 2, "8,0"},   {3, 2, "20,0"},   {1, 3, "200,0"},
};

grid::TableauClasse& G(PiloteProgramme& p) { return *p.Programme().Grilles().Grille(1, 2); }

// As the program starts: the method's defaults, the scene, its first page.
void Demarrer(PiloteProgramme& p, engine::FormeObjets forme) {
    p.Moteur().Plan().PlanAffaireInitialisations();
    p.ChargerScene(kScene, forme);
    p.ExecuterJusquARepos();
}

void VerifierMontres(PiloteProgramme& p, const std::string& quand) {
    for (const Montre& m : kMontres) {
        EXPECT_EQ(G(p).CaseValeurAAfficher(static_cast<std::uint8_t>(m.c), static_cast<std::uint8_t>(m.r)), m.texte)
            << quand << ", cell (" << m.c << ", " << m.r << ")";
    }
}

TEST(GrillesFormulesSaisissables, TheFirstPageShowsTheirFiguresAndAPlanReopenedShowsTheSame) {
    for (const auto forme : {engine::FormeObjets::Bloc, engine::FormeObjets::ChampParChamp}) {
        const std::string nomForme = forme == engine::FormeObjets::Bloc ? "block form" : "field-by-field form";
        PiloteProgramme p;
        Demarrer(p, forme);
        VerifierMontres(p, "at start, " + nomForme);
        EXPECT_EQ(G(p).CaseResultatType(1, 2), grid::resultat::kEntreeSurFormule) << "the scene's entry stays one";

        const std::string chemin = (fs::path(p.DossierProgramme()) / "plan.tvr").string();
        ASSERT_EQ(p.Programme().Document().PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);

        PiloteProgramme frais;
        Demarrer(frais, forme);
        frais.Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
        EXPECT_TRUE(frais.Messages().messages.empty());
        VerifierMontres(frais, "reopened, " + nomForme);
    }
}

}  // namespace
}  // namespace korv::programme
