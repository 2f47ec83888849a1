// A rich text too long for one page printed to a PDF file through the
// program's own printer and text measurer, read back with poppler: each
// page's text holds exactly the lines that page shows, none of its
// neighbours' lines hidden under it, and the pages together hold the text.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "programme/exemple_pilote.h"
#include "programme/apercu_imprime.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"

namespace korv::programme {
namespace {

using testsupport::CliquerObjet;
using testsupport::PiloteProgramme;
using testsupport::Poppler;

constexpr int kParagraphes = 6;
constexpr int kMotsParParagraphe = 400;

// Numbered words "m0001", "m0002", ... in long paragraphs, so that most
// page breaks fall inside a paragraph; some words bold, underlined or red.
std::string TexteLong() {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                      "\\pard\\plain\\f0\\fs20 ";
    int n = 0;
    for (int p = 0; p < kParagraphes; ++p) {
        for (int m = 0; m < kMotsParParagraphe; ++m) {
            const std::string nombre = std::to_string(++n);
            const std::string mot = "m" + std::string(4 - nombre.size(), '0') + nombre;
            if (n % 37 == 0) rtf += "{\\b " + mot + "}";
            else if (n % 41 == 0) rtf += "{\\ul " + mot + "}";
            else if (n % 43 == 0) rtf += "{\\cf1 " + mot + "}";
            else rtf += mot;
            rtf += ' ';
        }
        rtf += "\\par ";
    }
    return rtf + "}";
}

std::string Scene() {
    return "scene\n"
           "page\n"
           "object kind=fond name=\"TEXTES\" rect=0,0,9600,7200\n"
           "object kind=rtf name=\"LONG\" rect=600,600,8400,3000 G3=2 text=<<FIN\n" +
           TexteLong() +
           "\nFIN\n"
           "object kind=action name=\"IMPRIME\" A1=11 B3=1 text=\"QUE DUMMY=IMPRIMEPREPAREDEBUT(1)\\r\\n"
           "QUE DUMMY=IMPRIMEOBJET('TEXTES';'LONG';0)\\r\\nQUE DUMMY=IMPRIMEPREPAREFIN(1)\"\n"
           "object kind=bouton name=\"IMPRIMER\" rect=600,6000,1200,600 C1=1 D1=12632256\n"
           "  element page=1 object=3 param=0 events=2\n";
}

// The numbers of the words of one PDF page, in reading order.
std::vector<int> MotsPage(const QString& pdf, int page) {
    const QString n = QString::number(page);
    std::vector<int> mots;
    const QRegularExpression mot(QStringLiteral("\\bm(\\d{4})\\b"));
    for (auto it = mot.globalMatch(Poppler("pdftotext", {"-f", n, "-l", n, pdf, "-"})); it.hasNext();)
        mots.push_back(it.next().captured(1).toInt());
    return mots;
}

TEST(TexteLongPdf, EachPageHoldsExactlyTheLinesItShows) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("long.pdf");
    print::QtImprimante imprimante;
    imprimante.FichierPdf(pdf);
    print::QtMesureur mesureur;
    PiloteProgramme p(&imprimante, &mesureur);
    p.ChargerScene(Scene());
    p.ExecuterJusquARepos();
    testsupport::ImpressionApercu impression;
    testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
    CliquerObjet(p, "TEXTES", "IMPRIMER");
    ASSERT_EQ(p.Apercu().ouvertures, 1);
    ASSERT_EQ(impression.erreur, "");
    ASSERT_GE(impression.pages, 3);

    // Page after page, the words go on from where the last page stopped:
    // none twice, none left out.
    std::map<int, int> vus;
    int suivant = 1;
    for (int page = 1; page <= impression.pages; ++page) {
        const std::vector<int> mots = MotsPage(pdf, page);
        ASSERT_FALSE(mots.empty()) << "page " << page;
        EXPECT_EQ(mots.front(), suivant) << "page " << page << " starts";
        for (std::size_t i = 1; i < mots.size(); ++i)
            EXPECT_EQ(mots[i], mots[i - 1] + 1) << "page " << page << " after m" << mots[i - 1];
        for (const int m : mots) ++vus[m];
        suivant = mots.back() + 1;
    }
    EXPECT_EQ(suivant, kParagraphes * kMotsParParagraphe + 1) << "the last word printed";
    for (const auto& [mot, fois] : vus) EXPECT_EQ(fois, 1) << "m" << mot;
    // The runs keep their formats: the bold words have a bold font.
    const QString polices = Poppler("pdffonts", {pdf});
    EXPECT_TRUE(polices.contains(QStringLiteral("Bold"))) << polices.toStdString();
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
