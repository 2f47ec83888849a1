// "Imprimer cette page" on each page of the sample that offers it: the page
// reached as a user reaches it, the command open in the menu, pressed, and
// the print read back from the PDF file the program's own printer wrote:
// it holds the page's grids, their titles and their cells. "Exporter cette
// page au format RTF" writes the same words.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/services.h"
#include "plan/entree_page.h"
#include "programme/apercu_imprime.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

class ImprimerCettePagePdf : public testsupport::ProgrammeSurImprimanteQt {
protected:
    void SetUp() override {
        imprimante_.FichierPdf(Pdf());
        testsupport::ImprimerToutDepuisApercu(p, imprimante_, impression_);
        p.Moteur().Plan().PlanAffaireInitialisations();
        testsupport::ChargerExemple(p);
    }
    QString Pdf() const { return dossier_.filePath(QStringLiteral("page.pdf")); }

    testsupport::ImpressionApercu impression_;
};

struct PageImprimee {
    const char* page;
    const char* bouton;  // the start page's button that leads there; none: the plan tree's node
    std::vector<const char*> mots;  // printed words, UTF-8
};

TEST_F(ImprimerCettePagePdf, EachPageThatOffersItPrintsItsGrids) {
    const PageImprimee pages[] = {
        {"FINANCES", "VERS_FINANCES", {"prévues", "Investissements"}},
        {"MONNAIES", nullptr, {"Monnaie", "Loyer"}},
        {"TDBPAC", nullptr, {"commerciales"}},
        {"TABIDENT", nullptr, {"Raison", "pain"}},
        {"TABSWOT", nullptr, {"SWOT", "Facteur"}},
        {"TABRD", nullptr, {"Budget"}},
        {"TABANVAR", nullptr, {"Financement"}},
        {"TABCONC", nullptr, {"concurrents"}},
        {"TABPLANACTION", nullptr, {"Calendrier", "Travaux"}},
        {"TABUNIT", nullptr, {"revient"}},
        {"TABEFF", nullptr, {"Effectifs", "Fonction"}},
        {"TABREC01", nullptr, {"résumées", "Poste"}},
        {"TABREC0605", nullptr, {"ventes", "Produit"}},
    };
    engine::Moteur& m = p.Moteur();
    const int debut = engine::NumeroDePage(m.scene, "DEBUT");
    for (const PageImprimee& x : pages) {
        SCOPED_TRACE(x.page);
        engine::SauteALaPage(m, debut);
        p.ExecuterJusquARepos();
        if (x.bouton != nullptr) {
            testsupport::CliquerObjet(p, "DEBUT", x.bouton);
            p.ExecuterJusquARepos();
        } else {
            engine::SauteALaPage(m, engine::NumeroDePage(m.scene, x.page));
            p.ExecuterJusquARepos();
        }
        ASSERT_EQ(m.jeu.PageCourante, engine::NumeroDePage(m.scene, x.page));
        EXPECT_TRUE(p.Fenetre().actifs[engine::Menu::ImprimerPage]) << "the print command is open";
        EXPECT_TRUE(p.Fenetre().actifs[engine::Menu::ExporterPageRtf]) << "the export command is open";

        impression_ = {};
        QFile::remove(Pdf());
        p.Messages().messages.clear();
        p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ImprimerPage);
        p.ExecuterJusquARepos();
        EXPECT_TRUE(p.Messages().messages.empty()) << p.Messages().messages.front().texte;
        EXPECT_EQ(impression_.erreur, "");
        std::vector<QString> lus;
        for (const auto& page : testsupport::MotsPdf(Pdf()))
            for (const testsupport::MotPdf& mot : page) lus.push_back(mot.texte);
        for (const char* mot : x.mots) {
            EXPECT_NE(std::find(lus.begin(), lus.end(), QString::fromUtf8(mot)), lus.end()) << mot << " printed";
        }

        // The same page exported: the same words in the RTF file.
        const std::filesystem::path rtf = std::filesystem::path(dossier_.path().toStdString()) / "page.rtf";
        std::filesystem::remove(rtf);
        p.RepondreFichier(rtf.string());
        p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ExporterPageRtf);
        p.ExecuterJusquARepos();
        std::ifstream in(rtf, std::ios::binary);
        const auto l = rtf::LireRtf(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(l.document.has_value()) << l.erreur;
        const std::string texte = rtf::TexteUtf8(l.document->TexteBrut());
        for (const char* mot : x.mots) EXPECT_NE(texte.find(mot), std::string::npos) << mot << " exported";
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
