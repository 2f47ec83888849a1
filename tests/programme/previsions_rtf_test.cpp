// The sample's monthly forecast exported to RTF by a script on its page,
// read back by our RTF reader and by LibreOffice. Its first row holds the
// headings, "Mois", "Année 1" and the months' dates: without a print title
// it is a row of the table with all its cells, in every band; with one, the
// title spans the first band and the headings follow it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QTemporaryDir>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "programme/exemple_pilote.h"
#include "programme/libreoffice.h"
#include "programme/pilote_programme.h"
#include "rtf/document.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

namespace fs = std::filesystem;
using testsupport::PiloteProgramme;

std::size_t Compte(const std::string& s, const std::string& motif) {
    std::size_t n = 0;
    for (auto k = s.find(motif); k != std::string::npos; k = s.find(motif, k + motif.size())) ++n;
    return n;
}

// The forecast exported from its page into `fichier`, after `avant`.
std::string Exporter(const fs::path& fichier, const std::string& avant) {
    PiloteProgramme p;
    testsupport::ChargerExemple(p);
    engine::Moteur& m = p.Moteur();
    engine::SauteALaPage(m, engine::NumeroDePage(m.scene, "FINANCES"));
    p.ExecuterJusquARepos();
    p.RepondreFichier(fichier.string());
    m.ScriptsDuMoteur().ProgScriptExecute("DECLARE DUMMY\r\n" + avant +
                                              "QUE DUMMY=EXPORTEDEBUT(4)\r\n"
                                              "QUE DUMMY=EXPORTEOBJET('FINANCES';'RTF_PREVISIONS')\r\n"
                                              "QUE DUMMY=EXPORTEFIN(0)",
                                          m.jeu.PageCourante, -1, "");
    EXPECT_EQ(p.JournalErreurs(), "");
    std::ifstream in(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file's text as LibreOffice reads it; empty when it is not installed.
std::string TexteLibreOffice(const QTemporaryDir& dossier, const fs::path& rtf) {
    const auto txt = testsupport::ConvertiParLibreOffice(dossier, rtf, QStringLiteral("txt:Text"));
    if (!txt) return {};
    std::ifstream in(txt->toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PrevisionsRtf, TheHeadingsRowIsWrittenWholeWithOrWithoutAPrintTitle) {
    struct Cas {
        const char* nom;
        std::string avant;  // script lines before the export
        bool titre;
    };
    const Cas cas[] = {
        {"no print title", "", false},
        {"a print title", "QUE DUMMY=IMPRIMETITRE('FINANCES';'PREVISIONS';'Pr\xE9visions mensuelles';0)\r\n", true},
    };
    const bool libreOffice = testsupport::LibreOfficePresent();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        const fs::path fichier = fs::path(dossier.path().toStdString()) / "previsions.rtf";
        const std::string rtf = Exporter(fichier, c.avant);
        ASSERT_FALSE(rtf.empty());
        const std::size_t bandes = Compte(rtf, "\\pard \\nowidctlpar\\adjustright {\\cgrid0 \\par }");
        ASSERT_GE(bandes, 2U) << "the year's months take more than one band";
        // Every band opens its headings row with "Mois"; the first band's
        // holds the year and the first month beside it.
        EXPECT_EQ(Compte(rtf, " Mois \\cell }"), bandes);
        EXPECT_EQ(Compte(rtf, " Pr\\'e9visions mensuelles \\cell }"), c.titre ? 1U : 0U);
        const auto lu = rtf::LireRtf(rtf);
        ASSERT_TRUE(lu.document.has_value()) << lu.erreur;
        const std::string texte = rtf::TexteUtf8(lu.document->TexteBrut());
        EXPECT_NE(texte.find("Mois \tAnnée 1 \t01/01/2025"), std::string::npos) << texte;

        // Once, where the headings were lost; where LibreOffice is missing,
        // our reader's reading stands alone.
        if (c.titre || !libreOffice) continue;
        const std::string lo = TexteLibreOffice(dossier, fichier);
        for (const char* mot : {"Mois", "Année 1", "01/01/2025", "01/12/2025"})
            EXPECT_NE(lo.find(mot), std::string::npos) << mot << " in\n" << lo;
        EXPECT_LT(lo.find("Mois"), lo.find("Année 1")) << lo;
        EXPECT_LT(lo.find("Année 1"), lo.find("01/01/2025")) << lo;
    }
}

}  // namespace
}  // namespace korv::programme
