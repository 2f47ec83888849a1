// Cells made invalid (greyed, counted as nought by the sums that read
// them) on the composed program: the plan saved and opened again computes
// what the plan saved computed, whatever made its cells invalid or valid
// again, and whatever page it is opened on.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

using testsupport::CliquerObjet;
using testsupport::PiloteProgramme;
namespace fs = std::filesystem;

// P1: grid G, column 1 holding a formula giving 100, then 200 and 300;
// buttons whose scripts make G (1, 1) invalid (a property, the automatic
// greying of a zone whose test cell (2, 1) is valid) or valid again. P2:
// grid S summing G's column and K's. P3: grid K holding 100, 200 and 300,
// whose page makes K (1, 1) invalid each time it is shown.
constexpr const char* kScene = R"S(
scene esc=1
page
object kind=fond name="P1" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,4000,1350
  grid cols=2 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="=100"
  cell col=1 row=2 text="200"
  cell col=1 row=3 text="300"
  attribute col=1 row=1 type=1
  attribute col=1 row=2 type=1
  attribute col=1 row=3 type=1
object kind=action name="INVALIDE" A1=11 B3=1 text="QUE PASSEVALEUR = P1.G.Invalide[1,1,1,1]"
object kind=bouton name="B_INVALIDE" rect=6000,600,2400,450 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
object kind=action name="GRISE" A1=11 B3=1 text="QUE PASSEVALEUR = ZONEGRISEAUTO('P1';'G';2;1;2;1;1;1;1;1;2)"
object kind=bouton name="B_GRISE" rect=6000,1200,2400,450 C1=1 D1=12632256
  element page=1 object=5 param=0 events=2
object kind=action name="VALIDE" A1=11 B3=1 text="QUE PASSEVALEUR = P1.G.Valide[1,1,1,1]"
object kind=bouton name="B_VALIDE" rect=6000,1800,2400,450 C1=1 D1=12632256
  element page=1 object=7 param=0 events=2
object kind=bouton name="VERS_P2" rect=6000,2400,2400,450 C1=1 D1=12632256
  element page=2 object=1 param=0 events=2
object kind=bouton name="VERS_P3" rect=6000,3000,2400,450 C1=1 D1=12632256
  element page=3 object=1 param=0 events=2
page
object kind=fond name="P2" rect=0,0,9600,7200
object kind=tableau name="S" rect=600,600,4000,900
  grid cols=1 rows=2 coloffset=1 rowoffset=1
  column 1 width=4000
  row 1 height=450
  row 2 height=450
  cell col=1 row=1 text="=P1.G.Somme[1,1,1,3]"
  cell col=1 row=2 text="=P3.K.Somme[1,1,1,3]"
  attribute col=1 row=1 type=1
  attribute col=1 row=2 type=1
object kind=bouton name="VERS_P1" rect=6000,600,2400,450 C1=1 D1=12632256
  element page=1 object=1 param=0 events=2
page
object kind=fond name="P3" rect=0,0,9600,7200
object kind=tableau name="K" rect=600,600,2000,1350
  grid cols=1 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="100"
  cell col=1 row=2 text="200"
  cell col=1 row=3 text="300"
  attribute col=1 row=1 type=1
  attribute col=1 row=2 type=1
  attribute col=1 row=3 type=1
object kind=action name="GRISE_PAGE" A1=11 text="QUE PASSEVALEUR = P3.K.Invalide[1,1,1,1]"
object kind=bouton name="VERS_P2" rect=6000,600,2400,450 C1=1 D1=12632256
  element page=2 object=1 param=0 events=2
)S";

using Sommes = std::pair<std::string, std::string>;
const Sommes kToutes{"600", "600"};

void Demarrer(PiloteProgramme& p) {
    p.Moteur().Plan().PlanAffaireInitialisations();
    p.ChargerScene(kScene);
    p.ExecuterJusquARepos();
}

plan::DocumentPlan& D(PiloteProgramme& p) { return p.Programme().Document(); }

std::string PageCourante(PiloteProgramme& p) {
    const engine::Moteur& m = p.Moteur();
    return m.scene.PageExiste(m.jeu.PageCourante) ? m.scene.Page(m.jeu.PageCourante).Objet(1).nom : "";
}

grid::TableauClasse& G(PiloteProgramme& p) { return *p.Programme().Grilles().Grille(1, 2); }

// P2 shown from P1, its sums read, back to P1.
Sommes SommesMontrees(PiloteProgramme& p) {
    EXPECT_EQ(PageCourante(p), "P1");
    CliquerObjet(p, "P1", "VERS_P2");
    grid::TableauClasse& s = *p.Programme().Grilles().Grille(2, 2);
    Sommes r{s.CaseResultatInterne(1, 1), s.CaseResultatInterne(1, 2)};
    CliquerObjet(p, "P2", "VERS_P1");
    return r;
}

// Saved whole, or the part of one page, then a new plan and the plan or
// the part opened. The program is on P1, whose page acts on no cell.
std::string EnregistrerEtRouvrir(PiloteProgramme& p, const std::string& nom, std::int16_t partie = 0) {
    const std::string chemin = (fs::path(p.DossierProgramme()) / nom).string();
    EXPECT_EQ(D(p).PlanAffaireEnregistrer(chemin, false, partie, false), plan::kEnregistre);
    D(p).PlanAffaireNouveau();
    p.ExecuterJusquARepos();
    EXPECT_EQ(SommesMontrees(p), kToutes) << "a new plan";
    D(p).PlanAffaireOuvrir(chemin, false, partie);
    p.ExecuterJusquARepos();
    return chemin;
}

Sommes SommesDansUnProgrammeFrais(const std::string& chemin, std::int16_t partie = 0) {
    PiloteProgramme frais;
    Demarrer(frais);
    D(frais).PlanAffaireOuvrir(chemin, false, partie);
    frais.ExecuterJusquARepos();
    return SommesMontrees(frais);
}

struct Invalidation {
    const char* nom;
    std::function<void(PiloteProgramme&)> faire;
    std::int16_t page;  // the grid's
    Sommes sommes;
};

// The cell a button's script made invalid (through the property or the
// automatic greying), or a page's script when the page was shown: the plan
// opened again, or the grid's page loaded back, the sums leave it out as
// they did when it was saved, though no script has run again since.
TEST(CasesInvalidees, APlanOpenedAgainComputesAsThePlanSavedWhateverInvalidatedItsCells) {
    const std::vector<Invalidation> cas{
        {"a button's script", [](PiloteProgramme& p) { CliquerObjet(p, "P1", "B_INVALIDE"); }, 1, {"500", "600"}},
        {"a script greying a zone", [](PiloteProgramme& p) { CliquerObjet(p, "P1", "B_GRISE"); }, 1, {"500", "600"}},
        {"the script of a page shown",
         [](PiloteProgramme& p) {
             CliquerObjet(p, "P1", "VERS_P3");
             CliquerObjet(p, "P3", "VERS_P2");
             CliquerObjet(p, "P2", "VERS_P1");
         },
         3, {"600", "500"}},
    };
    for (const Invalidation& x : cas) {
        for (const bool partie : {false, true}) {
            SCOPED_TRACE(std::string(x.nom) + (partie ? ", its page's part" : ", the whole plan"));
            const std::int16_t page = partie ? x.page : std::int16_t{0};
            PiloteProgramme p;
            Demarrer(p);
            ASSERT_EQ(SommesMontrees(p), kToutes);
            x.faire(p);
            ASSERT_EQ(SommesMontrees(p), x.sommes);
            const std::string octets = D(p).Octets(page);
            const std::string chemin = EnregistrerEtRouvrir(p, "plan.tvr", page);
            EXPECT_EQ(SommesMontrees(p), x.sommes) << "opened again";
            EXPECT_EQ(D(p).Octets(page), octets);
            EXPECT_EQ(SommesDansUnProgrammeFrais(chemin, page), x.sommes) << "opened in a fresh program";
            EXPECT_EQ(p.JournalErreurs(), "");
        }
    }
}

struct Validation {
    const char* nom;
    std::function<void(PiloteProgramme&)> faire;
};

// G (1, 1) pressed, then Delete answered "Oui".
void Supprimer(PiloteProgramme& p) {
    grid::TableauClasse& g = G(p);
    const int x = g.RectangleGauche() + (g.ColonneGauche(1) + g.ColonneDroite(1)) / 2;
    const int y = g.RectangleHaut() + (g.LigneHaut(1) + g.LigneBas(1)) / 2;
    const std::int64_t t = p.Horloge().Maintenant();
    p.Clic(t + 10, x, y);
    p.ExecuterJusqua(t + 300);
    ASSERT_TRUE(g.SelectionEstValide());
    p.RepondreMessage(6);
    p.Touche(t + 400, 46);
    p.ExecuterJusqua(t + 700);
    ASSERT_EQ(p.Messages().messages.size(), 1u) << "the question asked";
}

// A plan listing G (1, 1) as invalid, opened: its cell made valid again,
// by a button's script or by its user's Delete, is valid in the plan
// opened again.
TEST(CasesInvalidees, ACellOfAnOpenedPlanMadeValidAgainIsValidInThePlanOpenedAgain) {
    QTemporaryDir dossier;
    const std::string invalide = (fs::path(dossier.path().toStdString()) / "invalide.tvr").string();
    {
        PiloteProgramme auteur;
        Demarrer(auteur);
        CliquerObjet(auteur, "P1", "B_INVALIDE");
        ASSERT_EQ(D(auteur).PlanAffaireEnregistrer(invalide, false, 0, false), plan::kEnregistre);
    }
    const std::vector<Validation> cas{
        {"a button's script", [](PiloteProgramme& p) { CliquerObjet(p, "P1", "B_VALIDE"); }},
        {"Delete", Supprimer},
    };
    for (const Validation& x : cas) {
        SCOPED_TRACE(x.nom);
        PiloteProgramme p;
        Demarrer(p);
        D(p).PlanAffaireOuvrir(invalide, false, 0);
        p.ExecuterJusquARepos();
        ASSERT_EQ(SommesMontrees(p), (Sommes{"500", "600"})) << "the plan read";
        x.faire(p);
        EXPECT_EQ(G(p).CaseInvalidationCalculee(1, 1), 0);
        ASSERT_EQ(SommesMontrees(p), kToutes);
        const std::string chemin = EnregistrerEtRouvrir(p, "valide.tvr");
        EXPECT_EQ(G(p).CaseInvalidationCalculee(1, 1), 0) << "the plan opened again";
        EXPECT_EQ(SommesMontrees(p), kToutes) << "the plan opened again";
        EXPECT_EQ(SommesDansUnProgrammeFrais(chemin), kToutes) << "the plan opened in a fresh program";
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// P: grid H, column 1 a month (10), its actual figure and its forecast
// (an entry, 300), column 2 empty and valid; grid T sums the forecast.
constexpr const char* kSceneSaisie = R"S(
scene esc=1
page
object kind=fond name="P" rect=0,0,9600,7200
object kind=tableau name="H" rect=600,600,4000,1350
  grid cols=2 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="10"
  cell col=1 row=3 text="300"
  attribute col=1 row=1 type=1
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1
object kind=tableau name="T" rect=600,3000,4000,450
  grid cols=1 rows=1 coloffset=1 rowoffset=1
  column 1 width=4000
  row 1 height=450
  cell col=1 row=1 text="=P.H.Somme[1,3,1,3]"
  attribute col=1 row=1 type=1
)S";

struct Script {
    const char* nom;
    const char* avant;  // run before the entry
    const char* script;
    const char* somme;
};

// A script that makes the forecast invalid or valid just after its user
// entered it (nothing else in between): the sum reading it follows, as it
// does when the script runs alone.
TEST(CasesInvalidees, AScriptChangingACellsStateJustAfterItsEntryReachesTheSumReadingIt) {
    const std::vector<Script> cas{
        {"a zone made invalid", "", "QUE PASSEVALEUR = P.H.Invalide[1,3,1,3]", "0"},
        {"a zone greyed automatically", "", "QUE PASSEVALEUR = ZONEGRISEAUTO('P';'H';2;3;2;3;1;3;1;3;2)", "0"},
        {"its month closed", "", "QUE PASSEVALEUR = CLOTUREDATESAISIE('P';'H';1;2;1;2;20;1)", "0"},
        {"a zone made valid", "QUE PASSEVALEUR = P.H.Invalide[1,3,1,3]", "QUE PASSEVALEUR = P.H.Valide[1,3,1,3]",
         "350"},
    };
    for (const Script& x : cas) {
        SCOPED_TRACE(x.nom);
        PiloteProgramme p;
        p.Moteur().Plan().PlanAffaireInitialisations();
        p.ChargerScene(kSceneSaisie);
        p.ExecuterJusquARepos();
        grid::MagasinGrilles& grilles = p.Programme().Grilles();
        auto Executer = [&](const char* script) {
            p.Moteur().ScriptsDuMoteur().ProgScriptExecute(script, 1, -1, "");
            grilles.RecalculerPage(1);
        };
        if (*x.avant != '\0') Executer(x.avant);
        ASSERT_TRUE(grilles.FinEditionCase(1, 2, 1, 3, "350"));
        grilles.RecalculerPage(1);
        Executer(x.script);
        EXPECT_EQ(grilles.Grille(1, 3)->CaseResultatInterne(1, 1), x.somme);
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

}  // namespace
}  // namespace korv::programme
