// Where the text after a tab stands, on screen and in print, against where
// a word processor puts it: LibreOffice's reading of the same texts, laid
// out at the same width (the positions below are its own, checked again
// here when it is installed).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "application_impression.h"
#include "print/qt_texte_mis_en_page.h"
#include "rtf/lecteur.h"
#include "rtf/qt_document.h"

namespace korv::print {
namespace {

// Letter paper with one-inch margins: a text 9360 twips wide.
constexpr std::int32_t kLargeur = 9360;
constexpr std::int32_t kMarge = 1440;

// Which of a word's x is held: its start, its middle or its end (the text
// after a left, a centred or a right stop).
enum class Bord { Debut, Milieu, Fin };

struct Mot {
    const char* mot;
    std::int32_t x;  // twips from the text's left edge
    Bord bord = Bord::Debut;
};

struct Cas {
    const char* nom;
    const char* entete;  // document settings
    const char* corps;
    std::vector<Mot> mots;
};

std::string Rtf(const Cas& c) {
    return std::string("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}") + c.entete +
           "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440 " + c.corps + "}";
}

const std::vector<Cas>& Textes() {
    static const std::vector<Cas> cas = {
        {"a list item pasted from a word processor", "", "\\pard\\fi-360\\li720\\tx720\\f0\\fs24 \\'95\\tab Un\\par",
         {{"Un", 720}}},
        {"a hanging indent is a stop of its own", "", "\\pard\\fi-360\\li720\\f0\\fs24 \\'95\\tab Un\\tab Deux\\par",
         {{"Un", 720}, {"Deux", 1440}}},
        {"the hanging indent's stop before a further one", "",
         "\\pard\\fi-360\\li720\\tx1440\\f0\\fs24 \\'95\\tab Un\\par", {{"Un", 720}}},
        {"a stop behind the first line's start", "",
         "\\pard\\fi-600\\li2000\\tx1500\\f0\\fs24 x\\tab Un\\tab Deux\\par", {{"Un", 2000}, {"Deux", 2880}}},
        {"default stops from the edge", "", "\\pard\\li300\\f0\\fs24 x\\tab Un\\tab Deux\\par",
         {{"Un", 720}, {"Deux", 1440}}},
        {"default stops off the first line's start", "",
         "\\pard\\fi-400\\li1000\\f0\\fs24 x\\tab Un\\tab Deux\\tab Trois\\par",
         {{"Un", 1000}, {"Deux", 1440}, {"Trois", 2160}}},
        {"the document's default spacing", "\\deftab1000", "\\pard\\li300\\f0\\fs24 x\\tab Un\\tab Deux\\par",
         {{"Un", 1000}, {"Deux", 2000}}},
        {"several stops, then the default ones", "",
         "\\pard\\tx1000\\tx2000\\f0\\fs24 x\\tab Un\\tab Deux\\tab Trois\\par",
         {{"Un", 1000}, {"Deux", 2000}, {"Trois", 2880}}},
        {"a positive first-line indent", "", "\\pard\\fi360\\tx720\\f0\\fs24 x\\tab Un\\par", {{"Un", 720}}},
        {"a first line starting past the stop", "", "\\pard\\fi900\\tx720\\f0\\fs24 x\\tab Un\\par",
         {{"Un", 1440}}},
        {"a right indent", "", "\\pard\\li720\\ri2000\\tx1500\\f0\\fs24 x\\tab Un\\par", {{"Un", 1500}}},
        {"a left indent past the stop", "", "\\pard\\li1440\\tx720\\f0\\fs24 x\\tab Un\\par", {{"Un", 2160}}},
        {"a further line of the paragraph", "", "\\pard\\li720\\tx1440\\f0\\fs24 x\\line Yyy\\tab Un\\par",
         {{"Un", 1440}}},
        {"a right stop near the right edge", "", "\\pard\\tqr\\tx9000\\f0\\fs24 Plan\\tab Droite\\par",
         {{"Plan", 0}, {"Droite", 9000, Bord::Fin}}},
        {"a centred stop", "", "\\pard\\tqc\\tx4000\\f0\\fs24 x\\tab Milieu\\par", {{"Milieu", 4000, Bord::Milieu}}},
        {"a word processor's header", "",
         "\\pard\\tqc\\tx4680\\tqr\\tx9360\\f0\\fs24 Gauche\\tab Centre\\tab Droite\\par",
         {{"Gauche", 0}, {"Centre", 4680, Bord::Milieu}, {"Droite", 9360, Bord::Fin}}},
        {"a right stop, then a left one", "",
         "\\pard\\li720\\tqr\\tx3000\\tx5000\\f0\\fs24 x\\tab Fin\\tab Apres\\par",
         {{"Fin", 3000, Bord::Fin}, {"Apres", 5000}}},
    };
    return cas;
}

// LibreOffice's bulleted list, its text at the list's indent (709 twips).
std::string ListeLibreOffice() {
    std::ifstream in(std::string(KORV_TEST_DATA) + "/rtf/lo_liste.rtf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
const std::vector<Mot> kListeLibreOffice = {{"Emplacement", 709}, {"Pain", 709}, {"Prix", 709}};

// The x of a word's start, middle or end in a laid-out document, in its
// layout's units.
qreal XDuMot(QTextDocument& q, const Mot& m) {
    const QTextCursor c = q.find(QString::fromUtf8(m.mot), 0,
                                 QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively);
    if (c.isNull()) return -1e9;
    const QTextBlock b = c.block();
    const int debut = c.selectionStart() - b.position();
    const int fin = c.selectionEnd() - b.position();
    const QTextLine ligne = b.layout()->lineForTextPosition(debut);
    const qreal gauche = q.documentLayout()->blockBoundingRect(b).left();
    // A word broken over two lines has no single end.
    if (b.layout()->lineForTextPosition(fin).lineNumber() != ligne.lineNumber()) return -1e9;
    const qreal x0 = ligne.cursorToX(debut);
    const qreal x1 = ligne.cursorToX(fin);
    switch (m.bord) {
    case Bord::Debut: return gauche + x0;
    case Bord::Milieu: return gauche + (x0 + x1) / 2;
    case Bord::Fin: return gauche + x1;
    }
    return -1e9;
}

void Verifier(const std::string& rtf, const std::vector<Mot>& mots) {
    const auto lu = rtf::LireRtf(rtf);
    ASSERT_TRUE(lu.document) << lu.erreur;
    {
        // On screen: the writing box's and the page's layout, 15 twips a pixel.
        SCOPED_TRACE("on screen");
        QImage ecran(1, 1, QImage::Format_RGB32);
        ecran.setDotsPerMeterX(3780);
        ecran.setDotsPerMeterY(3780);
        QTextDocument q;
        q.documentLayout()->setPaintDevice(&ecran);
        q.setTextWidth(kLargeur / 15.0);
        rtf::VersDocumentQt(*lu.document, q, 15);
        for (const Mot& m : mots) EXPECT_NEAR(XDuMot(q, m) * 15, m.x, 15) << m.mot;
    }
    {
        SCOPED_TRACE("in print");
        TexteMisEnPage imprime(rtf);
        QTextDocument& q = imprime.Largeur(kLargeur);
        for (const Mot& m : mots) EXPECT_NEAR(XDuMot(q, m), m.x, 5) << m.mot;
    }
}

// A tab's text stands where a word processor puts it, on screen and in
// print: stops count from the paragraph's left edge, as its left indent
// does, not from where its first line starts; a hanging indent is a stop;
// default stops follow a paragraph's own, every \deftab twips from the edge.
TEST(TabulationsRtf, TheTextAfterATabStandsWhereAWordProcessorPutsIt) {
    Application();
    for (const Cas& c : Textes()) {
        SCOPED_TRACE(c.nom);
        Verifier(Rtf(c), c.mots);
    }
    SCOPED_TRACE("LibreOffice's list");
    Verifier(ListeLibreOffice(), kListeLibreOffice);
}

// The positions above are LibreOffice's: each text converted to PDF, the
// x of its words (a glyph's side bearing, a few twips, after its origin).
TEST(TabulationsRtf, ThePositionsAreLibreOfficesOwn) {
    Application();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QStringList fichiers;
    const auto ecrire = [&](const QString& nom, const std::string& rtf) {
        const QString chemin = dossier.filePath(nom + QStringLiteral(".rtf"));
        std::ofstream(chemin.toStdString(), std::ios::binary) << rtf;
        fichiers << chemin;
    };
    for (std::size_t i = 0; i < Textes().size(); ++i) ecrire(QString::number(i), Rtf(Textes()[i]));
    ecrire(QStringLiteral("liste"), ListeLibreOffice());
    QProcess lo;
    const QString profil = QStringLiteral("-env:UserInstallation=file://") + dossier.filePath(QStringLiteral("profil"));
    lo.start(soffice, QStringList{profil, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                  QStringLiteral("pdf"), QStringLiteral("--outdir"), dossier.path()} +
                          fichiers);
    ASSERT_TRUE(lo.waitForFinished(100000) && lo.exitCode() == 0) << lo.readAllStandardError().toStdString();
    // The first x of each word of a PDF, in twips from the page's edge.
    const auto mots = [&](const QString& nom) {
        QProcess p;
        p.start(pdftotext,
                {QStringLiteral("-bbox"), dossier.filePath(nom + QStringLiteral(".pdf")), QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        const std::string html = p.readAllStandardOutput().toStdString();
        std::map<std::string, std::pair<double, double>> r;
        const std::regex mot(R"re(<word xMin="([0-9.]+)"[^>]*xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), mot); it != std::sregex_iterator(); ++it) {
            r.emplace((*it)[3].str(), std::pair{std::stod((*it)[1].str()) * 20, std::stod((*it)[2].str()) * 20});
        }
        return r;
    };
    const auto comparer = [&](const QString& nom, const std::vector<Mot>& attendus, double marge) {
        const auto lus = mots(nom);
        for (const Mot& m : attendus) {
            const auto it = lus.find(m.mot);
            ASSERT_NE(it, lus.end()) << m.mot;
            const auto [x0, x1] = it->second;
            const double x = m.bord == Bord::Debut ? x0 : m.bord == Bord::Fin ? x1 : (x0 + x1) / 2;
            EXPECT_NEAR(x - marge, m.x, 10) << m.mot;
        }
    };
    for (std::size_t i = 0; i < Textes().size(); ++i) {
        SCOPED_TRACE(Textes()[i].nom);
        comparer(QString::number(i), Textes()[i].mots, kMarge);
    }
    SCOPED_TRACE("LibreOffice's list");
    comparer(QStringLiteral("liste"), kListeLibreOffice, 1134);  // its own margin
}

}  // namespace
}  // namespace korv::print
