// An action of the sample's project calendar typed on two lines: the screen
// shows the row one line high, and every print and export path puts its
// two lines end to end, one blank between them, as it does for any other
// cell: printed (the grid by its page's script, "Imprimer cette page" on
// its page and on the step's method page, the written plan), read back from
// the PDF file the program's own printer wrote; exported to RTF (the step's
// page, the written plan), read back by the program's RTF reader.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/entree_page.h"
#include "plan/methode/etapes_methode.h"
#include "programme/apercu_imprime.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

namespace fs = std::filesystem;

// The action's two lines are joined by CR LF; every path must show them as "Local neuf", one blank
// between the words.
constexpr const char* kAction = "Local\r\nneuf";

class PlanActionLignes : public testsupport::ProgrammeSurImprimanteQt {
protected:
    // SetUp finds the sample's programme folder two levels above the scene file and copies
    // boulertf.txt from it into the program's folder. It points the printer at the PDF file and
    // routes every preview job into it, noting the outcome in impression_. Only then does it load
    // the sample and write the action.
    void SetUp() override {
        const fs::path programme = fs::path(KORV_SAMPLE_SCE).parent_path().parent_path();
        fs::copy_file(programme / "boulertf.txt", fs::path(p.DossierProgramme()) / "boulertf.txt",
                      fs::copy_options::overwrite_existing);
        imprimante_.FichierPdf(Pdf());
        testsupport::ImprimerToutDepuisApercu(p, imprimante_, impression_);
        p.Moteur().Plan().PlanAffaireInitialisations();
        testsupport::ChargerExemple(p);
        plan::MethodeEtapes& e = p.Programme().Etapes();
        // A sample without method steps gets the default plan, so step 5 and its method page exist
        // for the paths below.
        if (e.NombreEtapes() == 0) e.MethodePlanDefautCreer();
        engine::Moteur& m = p.Moteur();
        const int page = engine::NumeroDePage(m.scene, "TABPLANACTION");
        grid::TableauClasse* g = p.Programme().Grilles().Cherche(page, engine::NumeroObjet(m.scene, page, "ACTION"));
        ASSERT_NE(g, nullptr);
        // The two-line text goes into cell (1, 2) of the ACTION grid as a user's edit would put
        // it, before any path runs.
        g->CaseUtilisateurChange(1, 2, kAction, true);
    }
    QString Pdf() const { return dossier_.filePath(QStringLiteral("action.pdf")); }

public:
    void Sauter(const char* page) {
        engine::SauteALaPage(p.Moteur(), engine::NumeroDePage(p.Moteur().scene, page));
        p.ExecuterJusquARepos();
    }
    // The step code is set before the jump, so the method page opens on step 5, the calendar's
    // step.
    void Etape5() {
        p.Programme().Etapes().EtapeCouranteCode() = "5";
        Sauter("METAUTOMET");
    }
    void Cliquer(const char* page, const char* objet) {
        Sauter(page);
        testsupport::CliquerObjet(p, page, objet);
        p.ExecuterJusquARepos();
    }
    fs::path Rtf() const { return fs::path(dossier_.path().toStdString()) / "action.rtf"; }

protected:
    testsupport::ImpressionApercu impression_;
};

struct Chemin {
    const char* nom;
    bool rtf;  // read back from the RTF file, else from the PDF file
    std::function<void(PlanActionLignes&)> suivre;
};

TEST_F(PlanActionLignes, ATwoLineActionIsOneLineOfWordsOnEveryPath) {
    const auto imprimerPage = [](PlanActionLignes& t) {
        t.p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ImprimerPage);
        t.p.ExecuterJusquARepos();
    };
    const auto exporterPage = [](PlanActionLignes& t) {
        // The file answer is queued before the menu command, so the save dialog that the export
        // opens gets the RTF path.
        t.p.RepondreFichier(t.Rtf().string());
        t.p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ExporterPageRtf);
        t.p.ExecuterJusquARepos();
    };
    const Chemin chemins[] = {
        {"IMPRIMEOBJET", false,
         [](PlanActionLignes& t) {
             engine::Moteur& m = t.p.Moteur();
             // The object is printed between IMPRIMEPREPAREDEBUT and IMPRIMEPREPAREFIN, as a
             // one-object job.
             m.ScriptsDuMoteur().ProgScriptExecute(
                 "DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('TABPLANACTION';'ACTION';0)\r\n"
                 "QUE R = IMPRIMEPREPAREFIN(1)",
                 m.jeu.PageCourante, -1, "");
             t.p.ExecuterJusquARepos();
         }},
        {"Imprimer cette page, the calendar's page", false,
         [&](PlanActionLignes& t) {
             t.Sauter("TABPLANACTION");
             imprimerPage(t);
         }},
        {"Imprimer cette page, step 5's method page", false,
         [&](PlanActionLignes& t) {
             t.Etape5();
             imprimerPage(t);
         }},
        {"Imprimer le plan rédigé", false, [](PlanActionLignes& t) { t.Cliquer("IMPRESSION", "IMPRIMER_REDIGE"); }},
        {"Exporter cette page au format RTF, step 5's method page", true,
         [&](PlanActionLignes& t) {
             t.Etape5();
             exporterPage(t);
         }},
        {"Exporter le plan rédigé", true,
         [](PlanActionLignes& t) {
             // The path is answered before the click, as for the page export.
             t.p.RepondreFichier(t.Rtf().string());
             t.Cliquer("EXPORTER", "EXPORTER_REDIGE");
         }},
    };
    for (const Chemin& c : chemins) {
        SCOPED_TRACE(c.nom);
        // Each path starts with no preview outcome and no output files. A file left by an earlier
        // path could otherwise pass the checks.
        impression_ = {};
        fs::remove(Rtf());
        QFile::remove(Pdf());
        c.suivre(*this);
        if (c.rtf) {
            std::ifstream in(Rtf(), std::ios::binary);
            const auto l = rtf::LireRtf(std::string(std::istreambuf_iterator<char>(in), {}));
            ASSERT_TRUE(l.document.has_value()) << l.erreur;
            const std::string texte = rtf::TexteUtf8(l.document->TexteBrut());
            // A reader turning the line break into a paragraph would give "Local" and "neuf"
            // apart, and this find would fail.
            EXPECT_NE(texte.find("Local neuf"), std::string::npos) << "the action's words on one line";
            EXPECT_NE(texte.find("Local"), std::string::npos) << "the action exported";
        } else {
            EXPECT_EQ(impression_.erreur, "");
            const testsupport::MotPdf* local = nullptr;
            const testsupport::MotPdf* neuf = nullptr;
            const auto pages = testsupport::MotsPdf(Pdf());
            // The words are searched page by page. Resetting local at each page's end means "neuf"
            // must come after "Local" on the same page, and the first such page wins.
            for (const auto& page : pages) {
                for (const testsupport::MotPdf& mot : page) {
                    if (local == nullptr && mot.texte == QStringLiteral("Local")) local = &mot;
                    if (local != nullptr && neuf == nullptr && mot.texte == QStringLiteral("neuf")) neuf = &mot;
                }
                if (neuf != nullptr) break;
                local = nullptr;
            }
            ASSERT_NE(local, nullptr) << "the action printed";
            ASSERT_NE(neuf, nullptr) << "its second line printed on its page";
            // Baselines within one point count as one line. "neuf" must also start right of where
            // "Local" ends, for example x0 = 120 after x1 = 110.
            EXPECT_NEAR(local->y0, neuf->y0, 1.0) << "both lines' words on one line";
            EXPECT_GT(neuf->x0, local->x1) << "one after the other";
        }
    }
    // The error journal is checked once, after all six paths have run.
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
