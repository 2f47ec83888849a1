#include "print/qt_mesureur.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "application_impression.h"
#include "print/qt_imprimante.h"
#include "print/qt_texte_cellule.h"
#include "print/qt_texte_twips.h"
#include "rtf/lecteur.h"

namespace korv::print {
namespace {

const std::string kTexte =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain\\f0\\fs24 "
    "Premier paragraphe assez long pour occuper plusieurs lignes sur une largeur de quelques centimetres "
    "seulement, afin que la mesure le coupe.\\par Second paragraphe.\\par Troisieme.\\par}";

TEST(QtMeasurer, WholeTextInATallRectangle) {
    Application();
    QtMesureur m;
    const std::int32_t n = m.Longueur(kTexte);
    ASSERT_GT(n, 100);
    const MesureTexte r = m.Mesurer(kTexte, {0, 1000, 11000, 20000}, 0, false);
    EXPECT_EQ(r.fin, n);
    // 12-point lines at 1440 dots per inch: about 276 twips each.
    EXPECT_GT(r.bas, 1000 + 3 * 200);
    EXPECT_LT(r.bas, 1000 + 8 * 400);
}

TEST(QtMeasurer, PiecesChainAndEveryMeasureGoesOn) {
    Application();
    QtMesureur m;
    const std::int32_t n = m.Longueur(kTexte);
    std::int32_t debut = 0;
    int pieces = 0;
    while (debut < n && pieces < 100) {
        // A rectangle two lines high, narrow: several pieces.
        const MesureTexte r = m.Mesurer(kTexte, {0, 0, 3000, 600}, debut, true);
        ASSERT_GT(r.fin, debut);
        EXPECT_LE(r.bas, 600);
        debut = r.fin;
        ++pieces;
    }
    EXPECT_EQ(debut, n);
    EXPECT_GT(pieces, 2);
    // A rectangle lower than a line formats nothing, or one clipped line
    // when the text must go on.
    EXPECT_EQ(m.Mesurer(kTexte, {0, 0, 3000, 10}, 0, false).fin, 0);
    EXPECT_GT(m.Mesurer(kTexte, {0, 0, 3000, 10}, 0, true).fin, 0);
}

// Paragraph spacing and indents are twips on the page, whatever the
// resolution the text is laid out at.
std::string Mots() {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "xx ";
    return s;
}

TEST(QtMeasurer, SpacingAndIndentsAreTwips) {
    Application();
    QtMesureur m;
    // A short paragraph, then twenty short words that fit on one line of
    // 10000 twips.
    const auto bas = [&m](const std::string& premier, const std::string& second) {
        const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard" + premier +
                                "\\plain\\f0\\fs24 A\\par\\pard" + second + "\\plain\\f0\\fs24 " +
                                Mots() + "\\par}";
        return m.Mesurer(rtf, {0, 0, 11000, 20000}, 0, false).bas;
    };
    const std::int32_t sans = bas("", "");
    EXPECT_NEAR(bas("", "\\sb480") - sans, 480, 20);
    EXPECT_NEAR(bas("\\sa240", "") - sans, 240, 20);
    EXPECT_EQ(bas("", "\\li1000"), sans);
    EXPECT_GT(bas("", "\\li9000"), sans);
}

// Qt lays a document out again after each change it reports: the spacing
// and tab stops of every paragraph, scaled for the printer, go in as one
// change, not one a paragraph.
TEST(QtMeasurer, ScalingTheSpacingOfEveryParagraphIsOneChange) {
    Application();
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}";
    for (int i = 0; i < 300; ++i) rtf += "\\pard\\sa120\\tx2000\\plain\\f0\\fs20 Paragraphe\\par";
    rtf += "}";
    const auto lu = rtf::LireRtf(rtf);
    ASSERT_TRUE(lu.document);
    QTextDocument q;
    int changements = 0;
    QObject::connect(&q, &QTextDocument::contentsChange, [&changements](int, int, int) { ++changements; });
    QImage resolution;
    MettreEnPageTwips(*lu.document, q, resolution);
    EXPECT_LT(changements, 10) << "a few changes for the whole text, not one a paragraph";
    ASSERT_EQ(q.blockCount(), 300);
    const QTextBlockFormat f = q.begin().blockFormat();
    EXPECT_NEAR(f.bottomMargin() * EchelleEspacement(), 120, 1);
    ASSERT_EQ(f.tabPositions().size(), 1);
    EXPECT_NEAR(f.tabPositions().front().position * EchelleEspacement(), 2000, 1);
}

TEST(QtMeasurer, ATabStopIsTwips) {
    Application();
    QtMesureur m;
    // A contents line: its page number after a stop at 8500 twips stays on
    // the line within 9600 twips; a stop beyond the width sends it below.
    const auto bas = [&m](const std::string& tabulation) {
        const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard" + tabulation +
                                "\\plain\\f0\\fs20 1. Titre\\tab page 12\\par}";
        return m.Mesurer(rtf, {0, 0, 9600, 20000}, 0, false).bas;
    };
    const std::int32_t uneLigne = bas("\\tx2000");
    EXPECT_EQ(bas("\\tx8500"), uneLigne);
    EXPECT_GT(bas("\\tx9500"), uneLigne);
}

// Whether any pixel of rows [haut, bas) of `image` is inked.
bool Encre(const QImage& image, int haut, int bas) {
    for (int y = haut; y < bas; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Qt::white) return true;
        }
    }
    return false;
}

// A cell's text drawn by its vertical alignment; one taller than its cell
// (a row cut at a page's bottom) starts at the cell's top whatever its
// alignment, so its first line is the one printed.
TEST(QtCellText, ATextTallerThanItsCellStartsAtItsTop) {
    Application();
    struct Cas {
        const char* texte;
        int vertical;
        bool enHaut;  // ink in the first line's band
    };
    std::string longue = "Haut";
    for (int k = 0; k < 30; ++k) longue += "\r\n";
    for (const Cas& c : {Cas{longue.c_str(), 1, true}, Cas{longue.c_str(), 2, true}, Cas{longue.c_str(), 3, true},
                         Cas{"Haut", 1, true}, Cas{"Haut", 2, false}, Cas{"Haut", 3, false}}) {
        SCOPED_TRACE(std::string(c.texte).substr(0, 4) + " " + std::to_string(c.vertical));
        FormatCellule f;
        f.texte = c.texte;
        f.alignementVertical = c.vertical;
        f.retourLigne = true;
        const TexteCelluleQt t(f, 1800);
        // Ten twips a pixel: a cell of three lines of 10 points.
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(0.1, 0.1);
        t.Dessiner(p, QRectF(0, 0, 1800, 900));
        p.end();
        EXPECT_EQ(Encre(image, 0, 25), c.enHaut);
        EXPECT_TRUE(Encre(image, 0, 90));
    }
}

TEST(QtPrinter, PdfPageGivesItsDeviceValues) {
    Application();
    QTemporaryDir dossier;
    QtImprimante imprimante;
    imprimante.FichierPdf(dossier.filePath("sortie.pdf"));
    const CaracteristiquesImprimante c = imprimante.Caracteristiques();
    EXPECT_GT(c.largeurPixels, 0);
    EXPECT_GT(c.hauteurPixels, c.largeurPixels);  // portrait
    EXPECT_GT(c.largeurMm, 100);
    EXPECT_GE(c.decalageXPixels, 0);
    // The scale is the printable extent in twips.
    EXPECT_NEAR(c.echelleLargeur, c.largeurMm * 1440 / 25.4, 10);
}

}  // namespace
}  // namespace korv::print
