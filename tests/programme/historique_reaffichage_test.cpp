// The page shown again after a save, an open, an export or a print keeps
// one history entry: Retour leaves it at the first click.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "plan/entree_page.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
namespace fs = std::filesystem;

// Returns the name of object 1 on the engine's current page; the test compares it with the page
// names DEBUT and TABUNIT.
std::string PageCourante(PiloteProgramme& p) {
    engine::Moteur& m = p.Moteur();
    const auto& o = m.scene.Page(m.jeu.PageCourante).Objet(1);
    return o.nom;
}

// Every way a page of the sample's method is shown again, each followed by
// a Retour: the start page comes back at once.
TEST(HistoriqueReaffichage, RetourLeavesAPageShownAgainAtTheFirstClick) {
    PiloteProgramme p;
    testsupport::ChargerExemple(p);
    p.DeclenchementReel();
    // The plan file in the program's folder: Enregistrer sous writes it, Ouvrir reads it back, and
    // the export writes the same path with ".rtf" added.
    const std::string plan = (fs::path(p.DossierProgramme()) / "plan.tvr").string();
    struct Cas {
        const char* nom;
        // Each case's lambda captures nothing, so it converts to this plain function pointer.
        void (*faire)(PiloteProgramme&, const std::string&);
    };
    const Cas cas[] = {
        {"Enregistrer sous",
         [](PiloteProgramme& q, const std::string& f) {
             // Queues the file dialog's answer before the menu command asks for it.
             q.RepondreFichier(f);
             q.Programme().Recepteur().MenuFichier(plan::CommandeFichier::EnregistrerSous);
         }},
        {"Enregistrer",
         [](PiloteProgramme& q, const std::string&) {
             // All cases share one driver and run in order, so this save follows the Enregistrer
             // sous above.
             q.Programme().Recepteur().MenuFichier(plan::CommandeFichier::Enregistrer);
         }},
        {"Ouvrir",
         [](PiloteProgramme& q, const std::string& f) {
             q.RepondreFichier(f);
             // Opens the plan file that the first case saved.
             q.Programme().Recepteur().MenuFichier(plan::CommandeFichier::Ouvrir);
         }},
        {"twice", [](PiloteProgramme& q, const std::string&) {
             // Two saves in a row must still add no history entry.
             q.Programme().Recepteur().MenuFichier(plan::CommandeFichier::Enregistrer);
             q.Programme().Recepteur().MenuFichier(plan::CommandeFichier::Enregistrer);
         }},
        {"Exporter cette page au format RTF",
         [](PiloteProgramme& q, const std::string& f) {
             q.RepondreFichier(f + ".rtf");
             q.Programme().Recepteur().MenuPlan(plan::CommandePlan::ExporterPageRtf);
         }},
    };
    engine::Moteur& m = p.Moteur();
    // Each case must start on DEBUT, so one case that leaves a stray history entry fails the
    // assertion for every case after it.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(PageCourante(p), "DEBUT");
        // The jump pushes one history entry, the one from DEBUT.
        engine::SauteALaPage(m, engine::NumeroDePage(m.scene, "TABUNIT"));
        p.ExecuterJusquARepos();
        c.faire(p, plan);
        p.ExecuterJusquARepos();
        // The command shows TABUNIT again rather than leaving it.
        ASSERT_EQ(PageCourante(p), "TABUNIT");
        // What the method pages' Retour does.
        engine::RetourPagePrecedente(m);
        p.ExecuterJusquARepos();
        // A single Retour reaches DEBUT only if showing the page again added no entry.
        EXPECT_EQ(PageCourante(p), "DEBUT");
    }
    EXPECT_TRUE(fs::exists(plan));
    EXPECT_TRUE(fs::exists(plan + ".rtf"));
}

// A page whose chart is drawn again by showing the page after its print.
TEST(HistoriqueReaffichage, APrintedPageWithAChartIsLeftAtTheFirstRetour) {
    PiloteProgramme p;
    // Page 1's button leads to page 2, where chart C is drawn from grid P and the action prints P;
    // page 3 holds the print start and end scripts.
    p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=bouton name="VERS_G" rect=0,6000,900,600 C1=1 D1=12632256 G1=2
  element page=2 object=1 param=0 events=2
page
object kind=fond name="G" rect=0,0,9600,7200
object kind=tableau name="P" rect=0,0,1200,600
  grid cols=2 rows=1
  cell col=1 row=1 text="5"
  cell col=2 row=1 text="8"
object kind=graphique name="C" rect=1500,1500,6000,3000 text="G.P"
object kind=action name="IMPRIME" A1=20 text="QUE DUMMY=IMPRIMEOBJET('G';'P';0)"
page
object kind=fond name="IMPRIMEPAGE" rect=0,0,9600,7200
object kind=action name="DEBUT" A1=11 B3=1 text="QUE PASSEVALEUR = IMPRIMEPREPAREDEBUT(1)"
object kind=action name="FIN" A1=11 B3=1 text="QUE PASSEVALEUR = IMPRIMEPREPAREFIN(1)"
)S");
    p.DeclenchementReel();
    p.ExecuterJusquARepos();
    engine::Moteur& m = p.Moteur();
    engine::SauteALaPage(m, 2);
    p.ExecuterJusquARepos();
    ASSERT_EQ(m.jeu.PageCourante, 2);
    // Printing shows page 2 again so that its chart is drawn.
    p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ImprimerPage);
    p.ExecuterJusquARepos();
    EXPECT_EQ(p.Apercu().ouvertures, 1) << "the page went to print";
    EXPECT_EQ(m.jeu.PageCourante, 2);
    engine::RetourPagePrecedente(m);
    p.ExecuterJusquARepos();
    // One Retour from the printed page reaches page 1.
    EXPECT_EQ(m.jeu.PageCourante, 1);
}

}  // namespace
}  // namespace korv::programme
