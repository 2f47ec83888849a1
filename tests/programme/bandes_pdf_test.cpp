// A grid wider than the page printed to a PDF file through the program's
// own printer and text measurer, read back with pdftotext: without a print
// title its first row is its headings, printed in every band as the RTF
// export writes them, so that no heading is lost.

#include <gtest/gtest.h>

#include <string>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "engine/moteur.h"
#include "engine/scripts_moteur.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/travail.h"
#include "programme/apercu_imprime.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
using testsupport::Poppler;

// Nine columns of 1800 twips, headings h1 to h9 in row 1, figures in row 2;
// `colonne1` gives column 1's print attributes (a label column repeated on
// every band, or not).
std::string Scene(const std::string& colonne1) {
    std::string s = R"S(
scene
page
object kind=fond name="IMPRESSION" rect=0,0,9600,7200
object kind=tableau name="G" rect=300,300,9000,900
  grid cols=9 rows=3 coloffset=1 rowoffset=1
)S";
    for (int c = 1; c <= 9; ++c)
        s += "  column " + std::to_string(c) + " width=1800 print=" + (c == 1 ? colonne1 : "0,1,0,0,0,0,0,0") + "\n";
    for (int r = 1; r <= 3; ++r) s += "  row " + std::to_string(r) + " height=300 print=0,1,0,0,0,0,0,0\n";
    for (int c = 1; c <= 9; ++c) {
        s += "  cell col=" + std::to_string(c) + " row=1 text=\"h" + std::to_string(c) + "\"\n";
        s += "  cell col=" + std::to_string(c) + " row=2 text=\"v" + std::to_string(c) + "\"\n";
    }
    return s;
}

TEST(BandesPdf, WithoutAPrintTitleEveryBandPrintsTheHeadingsOfItsColumns) {
    testsupport::ApplicationProgramme();
    struct Cas {
        const char* quoi;
        const char* colonne1;
        int bandes;
        int h1;  // how often column 1's heading prints
    };
    for (const Cas& c : {Cas{"no repeated column", "0,1,0,0,0,0,0,0", 2, 1},
                         Cas{"a repeated label column", "0,1,1,0,0,0,0,0", 2, 2}}) {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath("bandes.pdf");
        print::QtImprimante imprimante;
        imprimante.FichierPdf(pdf);
        print::QtMesureur mesureur;
        PiloteProgramme p(&imprimante, &mesureur);
        p.ChargerScene(Scene(c.colonne1));
        p.ExecuterJusquARepos();
        testsupport::ImpressionApercu impression;
        testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute(
            "QUE DUMMY=IMPRIMEPREPAREDEBUT(1)\r\nQUE DUMMY=IMPRIMEMARGES(10;15;10;15;5;5)\r\n"
            "QUE DUMMY=IMPRIMEOBJET('IMPRESSION';'G';0)\r\nQUE DUMMY=IMPRIMEPREPAREFIN(1)",
            1, -1, "");
        ASSERT_EQ(impression.erreur, "") << c.quoi;
        int bandes = 0;
        for (const auto& e : p.Programme().TravailImpression().Elements) bandes += e.ObjetTableau != 0 ? 1 : 0;
        EXPECT_EQ(bandes, c.bandes) << c.quoi;
        const QString texte = Poppler("pdftotext", {"-layout", pdf, "-"});
        const auto fois = [&texte](const QString& mot) {
            return static_cast<int>(texte.count(QRegularExpression("\\b" + mot + "\\b")));
        };
        EXPECT_EQ(fois("h1"), c.h1) << c.quoi << ":\n" << texte.toStdString();
        EXPECT_EQ(fois("v1"), c.h1) << c.quoi;
        for (int k = 2; k <= 9; ++k) {
            EXPECT_EQ(fois("h" + QString::number(k)), 1) << c.quoi << ": h" << k << "\n" << texte.toStdString();
            EXPECT_EQ(fois("v" + QString::number(k)), 1) << c.quoi << ": v" << k;
        }
        // Each band's headings stand above its figures.
        for (const QString& ligne : texte.split('\n')) {
            if (ligne.contains(QStringLiteral("v9"))) {
                EXPECT_TRUE(ligne.contains(QStringLiteral("v6"))) << ligne.toStdString();
            }
        }
        EXPECT_LT(texte.indexOf(QStringLiteral("h9")), texte.indexOf(QStringLiteral("v9"))) << c.quoi;
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

}  // namespace
}  // namespace korv::programme
