// A plan opened over another on the composed program: the grids keep
// nothing of the plan before, and saving writes back the bytes read; a
// page's part loaded back gives the formulas of other pages that read it
// the figures the whole plan would give them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "programme/pilote_programme.h"
#include "support/entree_jeu.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
namespace fs = std::filesystem;

std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// An action plan whose bars the user merges: row 1 holds editable
// plan-action cells of four columns of 1200 twips from (600, 600), row 2
// fixed cells, one with the scene's text and one with the scene's file
// name. A button merges the cells chosen; another has a script write
// texts into fixed cells and give two of them a file name.
constexpr const char* kScenePlanAction = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="P" rect=600,600,4800,600
  grid cols=4 rows=2 coloffset=1 rowoffset=1
  column 1 width=1200
  column 2 width=1200
  column 3 width=1200
  column 4 width=1200
  row 1 height=300
  row 2 height=300
  cell col=4 row=2 text="Total"
  attribute col=1 row=1 editable=-1 bg=-20
  attribute col=2 row=1 editable=-1 bg=-20
  attribute col=3 row=1 editable=-1 bg=-20
  attribute col=4 row=1 editable=-1 bg=-20
  attribute col=3 row=2 file="SCENE.TXT"
object kind=action name="FUSION" A1=11 B3=1 text="QUE PASSEVALEUR = ZONEFUSIONMETTRE('DEBUT';'P')"
object kind=bouton name="BF" rect=0,6000,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
object kind=action name="NOTE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = DEBUT.P.CaseChange[1.2,'Note']
QUE PASSEVALEUR = DEBUT.P.CaseChange[4.2,'Somme']
QUE PASSEVALEUR = DEBUT.P.CaseChangeFichier[2,2,A.TXT]
QUE PASSEVALEUR = DEBUT.P.CaseChangeFichier[3,2,B.TXT]
FIN
object kind=bouton name="BN" rect=1500,6000,1200,600 C1=1 D1=12632256
  element page=1 object=5 param=0 events=2
)S";

class OuverturePlanAction : public ::testing::Test {
protected:
    OuverturePlanAction() {
        p.Moteur().Plan().PlanAffaireInitialisations();
        p.ChargerScene(kScenePlanAction);
        p.ExecuterJusquARepos();
    }
    grid::TableauClasse& P() { return *p.Programme().Grilles().Grille(1, 2); }
    plan::DocumentPlan& D() { return p.Programme().Document(); }
    std::string Chemin(const char* nom) { return (fs::path(p.DossierProgramme()) / nom).string(); }
    std::vector<int> Fusions() {
        std::vector<int> v;
        for (int c = 1; c <= 4; ++c) v.push_back(P().CaseFusion(c, 1));
        return v;
    }
    // What row 2 shows: each fixed cell's text, then each one's file name.
    std::vector<std::string> Ligne2() {
        std::vector<std::string> v;
        for (int c = 1; c <= 4; ++c) v.push_back(P().Case(c, 2)->Texte);
        for (int c = 1; c <= 4; ++c) v.push_back(P().Attribut(c, 2).Fichier);
        return v;
    }
    // Cells (2, 1) to (4, 1) chosen with the mouse and merged; then the
    // script's text and file names.
    void Modifier(std::int64_t t) {
        auto Tx = [](int c) { return 600 + 1200 * (c - 1) + 300; };
        p.Souris(t, testsupport::genre_souris::Enfonce, 1, 0, Tx(2), 750);
        p.Souris(t + 50, testsupport::genre_souris::Deplace, 1, 0, Tx(4), 750);
        p.Souris(t + 100, testsupport::genre_souris::Relache, 1, 0, Tx(4), 750);
        p.Clic(t + 200, 600, 6300);
        p.ExecuterJusqua(t + 300);
        p.Clic(t + 400, 2100, 6300);
        p.ExecuterJusqua(t + 500);
    }

    PiloteProgramme p;
    const std::vector<std::string> scene_{"", "", "", "Total", "", "", "SCENE.TXT", ""};
};

TEST_F(OuverturePlanAction, APlanOpenedOverAnotherShowsAndSavesOnlyWhatItHolds) {
    const std::string b = Chemin("b.tvr");
    const std::string a = Chemin("a.tvr");
    ASSERT_EQ(D().PlanAffaireEnregistrer(b, false, 0, false), plan::kEnregistre);
    const std::string octetsB = Lire(b);
    ASSERT_EQ(Fusions(), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_EQ(Ligne2(), scene_);

    Modifier(100);
    ASSERT_EQ(Fusions(), (std::vector<int>{0, 1, 2, 2}));
    ASSERT_EQ(Ligne2(), (std::vector<std::string>{"Note", "", "", "Somme", "", "A.TXT", "B.TXT", ""}));
    ASSERT_EQ(D().PlanAffaireEnregistrer(a, false, 0, false), plan::kEnregistre);

    D().PlanAffaireOuvrir(b, false, 0);
    EXPECT_EQ(Fusions(), (std::vector<int>{0, 0, 0, 0})) << "a.tvr's merge is gone";
    EXPECT_EQ(Ligne2(), scene_) << "the script's texts and file names are gone, the scene's are back";
    // Compared whole, not printed: the method's texts make them long.
    EXPECT_TRUE(D().Octets(0) == octetsB) << "saved, b.tvr gets back the bytes it was read from";
    EXPECT_TRUE(p.Messages().messages.empty());

    // a.tvr opened again shows its own work, as in a fresh program.
    D().PlanAffaireOuvrir(a, false, 0);
    EXPECT_EQ(Fusions(), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(Ligne2(), (std::vector<std::string>{"Note", "", "", "Somme", "", "A.TXT", "B.TXT", ""}));
    PiloteProgramme frais;
    frais.Moteur().Plan().PlanAffaireInitialisations();
    frais.ChargerScene(kScenePlanAction);
    frais.ExecuterJusquARepos();
    frais.Programme().Document().PlanAffaireOuvrir(a, false, 0);
    EXPECT_TRUE(D().Octets(0) == frais.Programme().Document().Octets(0));
    EXPECT_TRUE(D().Octets(0) == Lire(a));
}

TEST_F(OuverturePlanAction, ANewPlanStartsEveryGridFromTheScene) {
    Modifier(100);
    ASSERT_EQ(Ligne2(), (std::vector<std::string>{"Note", "", "", "Somme", "", "A.TXT", "B.TXT", ""}));
    D().PlanAffaireNouveau();
    EXPECT_EQ(Fusions(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Ligne2(), scene_);
    EXPECT_EQ(P().CaseResultatInterne(4, 2), "Total") << "the cell shows the scene's text";
}

// A title the scene merges across three cells, the two it covers empty, over
// a row of entries; the grid's reset runs a script that marks the plan
// changed.
constexpr const char* kSceneTitre = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T" rect=600,600,3600,600
  grid cols=3 rows=2
  column 1 width=1200
  column 2 width=1200
  column 3 width=1200
  row 1 height=300
  row 2 height=300
  cell col=1 row=1 text="Titre"
  attribute col=1 row=1 merge=1 script="SUR INIT\r\nCHANGESELVO"
  attribute col=2 row=1 merge=2
  attribute col=3 row=1 merge=2
  attribute col=1 row=2 editable=-1 type=1
  attribute col=2 row=2 editable=-1 type=1
  attribute col=3 row=2 editable=-1 type=1
)S";

class PlanTitre : public ::testing::Test {
protected:
    PlanTitre() {
        p.Moteur().Plan().PlanAffaireInitialisations();
        p.ChargerScene(kSceneTitre);
        p.ExecuterJusquARepos();
    }
    grid::TableauClasse& T() { return *p.Programme().Grilles().Grille(1, 2); }
    plan::DocumentPlan& D() { return p.Programme().Document(); }
    plan::EtatPlan& Etat() { return p.Programme().Plan(); }
    std::string Chemin(const char* nom) { return (fs::path(p.DossierProgramme()) / nom).string(); }
    std::vector<int> Fusions() { return {T().CaseFusion(1, 1), T().CaseFusion(2, 1), T().CaseFusion(3, 1)}; }

    PiloteProgramme p;
    const std::vector<int> titre_{1, 2, 2};
};

TEST_F(PlanTitre, TheScenesMergeOfEmptyCellsStaysThroughANewPlanAndAnOpen) {
    ASSERT_EQ(Fusions(), titre_);
    D().PlanAffaireNouveau();
    EXPECT_EQ(Fusions(), titre_) << "a new plan";
    ASSERT_TRUE(p.Programme().Grilles().FinEditionCase(1, 2, 1, 2, "5"));
    const std::string chemin = Chemin("t.tvr");
    ASSERT_EQ(D().PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
    D().PlanAffaireNouveau();
    D().PlanAffaireOuvrir(chemin, false, 0);
    EXPECT_EQ(Fusions(), titre_) << "a plan opened";
    EXPECT_EQ(T().Case(1, 2)->Texte, "5");
}

// The grids' reset fires "SUR INIT", whose script here marks the plan
// changed: a whole plan just opened, or a new plan, is not changed; a part
// loaded into the plan is.
TEST_F(PlanTitre, APlanJustOpenedOrNewIsNotChangedWhateverTheResetsScriptDoes) {
    const std::string chemin = Chemin("t.tvr");
    ASSERT_EQ(D().PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
    const std::string partie = Chemin("p.tvr");
    ASSERT_EQ(D().PlanAffaireEnregistrer(partie, false, 1, false), plan::kEnregistre);

    Etat().PlanAffaireModifieFixer(true);
    D().PlanAffaireOuvrir(chemin, false, 0);
    EXPECT_FALSE(Etat().PlanAffaireModifie()) << "opened whole";
    EXPECT_TRUE(p.Messages().messages.empty());

    Etat().PlanAffaireModifieFixer(true);
    D().PlanAffaireNouveau();
    EXPECT_FALSE(Etat().PlanAffaireModifie()) << "a new plan";

    Etat().PlanAffaireModifieFixer(false);
    EXPECT_TRUE(D().Charger(Lire(chemin), 0).empty());
    EXPECT_FALSE(Etat().PlanAffaireModifie()) << "read whole by a tool";

    D().PlanAffaireOuvrir(partie, false, 1);
    EXPECT_TRUE(Etat().PlanAffaireModifie()) << "a part loaded";
}

// Page DEBUT's grid G reads page AUTRE's grid H, and reads what it shows;
// page TROIS, not shown, reads H too. Buttons save and load AUTRE's part.
constexpr const char* kSceneLecteurs = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,4800,450
  grid cols=2 rows=1
  column 1 width=2400
  column 2 width=2400
  row 1 height=450
  cell col=1 row=1 text="=AUTRE.H.Case[1,1]*2"
  cell col=2 row=1 text="=DEBUT.G.Case[1,1]+1"
  attribute col=1 row=1 type=1
  attribute col=2 row=1 type=1
object kind=action name="SAUVE" A1=11 B3=1 text="QUE PASSEVALEUR = PAGESAUVE('AUTRE')"
object kind=bouton name="B1" rect=0,6000,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
object kind=action name="CHARGE" A1=11 B3=1 text="QUE PASSEVALEUR = PAGECHARGE('AUTRE')"
object kind=bouton name="B2" rect=1500,6000,1200,600 C1=1 D1=12632256
  element page=1 object=5 param=0 events=2
page
object kind=fond name="AUTRE" rect=0,0,9600,7200
object kind=tableau name="H" rect=600,600,2400,450
  grid cols=1 rows=1
  column 1 width=2400
  row 1 height=450
  cell col=1 row=1 text="0"
  attribute col=1 row=1 editable=-1 type=1
page
object kind=fond name="TROIS" rect=0,0,9600,7200
object kind=tableau name="K" rect=600,600,2400,450
  grid cols=1 rows=1
  column 1 width=2400
  row 1 height=450
  cell col=1 row=1 text="=AUTRE.H.Case[1,1]+1"
  attribute col=1 row=1 type=1
)S";

TEST(ChargementPartie, FormulasOfOtherPagesThatReadALoadedPartShowItsFigures) {
    PiloteProgramme p;
    p.Moteur().Plan().PlanAffaireInitialisations();
    p.ChargerScene(kSceneLecteurs);
    p.ExecuterJusquARepos();
    grid::MagasinGrilles& grilles = p.Programme().Grilles();
    grid::TableauClasse& g = *grilles.Grille(1, 2);
    grid::TableauClasse& h = *grilles.Grille(2, 2);
    grid::TableauClasse& k = *grilles.Grille(3, 2);
    auto Saisir = [&](const char* texte) {
        ASSERT_TRUE(grilles.FinEditionCase(2, 2, 1, 1, texte));
        grilles.RecalculerPage(1);
        grilles.RecalculerPage(3);
    };
    const std::string chemin = (fs::path(p.DossierProgramme()) / "autre.tvr").string();

    Saisir("12");
    ASSERT_EQ(g.CaseResultatInterne(1, 1), "24");
    p.RepondreFichier(chemin);
    p.Clic(100, 600, 6300);  // PAGESAUVE('AUTRE')
    p.ExecuterJusqua(200);
    ASSERT_TRUE(fs::exists(chemin));

    Saisir("99");
    ASSERT_EQ(g.CaseResultatInterne(1, 1), "198");
    ASSERT_EQ(k.CaseResultatInterne(1, 1), "100");
    p.RepondreFichier(chemin);
    p.Clic(300, 2100, 6300);  // PAGECHARGE('AUTRE')
    p.ExecuterJusqua(400);
    EXPECT_EQ(h.Case(1, 1)->Texte, "12");
    EXPECT_EQ(g.CaseResultatInterne(1, 1), "24");
    EXPECT_EQ(g.CaseResultatInterne(2, 1), "25") << "and what reads the reader";
    EXPECT_EQ(k.CaseResultatInterne(1, 1), "13") << "on a page not shown";
    EXPECT_TRUE(p.Messages().messages.empty());
}

}  // namespace
}  // namespace korv::programme
