// Accented capitals drawn whole on the composed program: a French word
// often starts with "É", "À" or "Ç", and a grid cell or a text at the top of
// its box must show the accent (and the cedilla) as the font draws it.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "display/affichage.h"
#include "display/couleurs.h"
#include "display/surface.h"
#include "display/texte_police.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

// The first and last rows holding ink (anything but white) inside a box of
// a surface (both corners included); nothing when the box is all white.
struct Encre {
    int haut = 0;
    int bas = 0;
};

std::optional<Encre> EncreDans(const display::Surface& s, int x1, int y1, int x2, int y2) {
    std::optional<Encre> e;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (s.Pixel(x, y) == display::kBlanc) continue;
            if (!e) e = Encre{y, y};
            e->bas = y;
            break;
        }
    }
    return e;
}

// The same rows of a text drawn alone, far from any edge, in `famille` at
// `points` without antialiasing (as every page text is), at the
// resolution of `modele`: the glyphs as the font draws them.
Encre EncreSeule(const QString& texte, const QString& famille, double points, const QImage& modele) {
    QFont police(famille);
    police.setPointSizeF(points);
    police.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    QImage toile(400, 200, QImage::Format_RGB32);
    toile.setDotsPerMeterX(modele.dotsPerMeterX());
    toile.setDotsPerMeterY(modele.dotsPerMeterY());
    toile.fill(Qt::white);
    {
        QPainter p(&toile);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        p.setFont(police);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 100), texte);
    }
    display::Surface s(toile);
    const std::optional<Encre> e = EncreDans(s, 0, 0, toile.width() - 1, toile.height() - 1);
    EXPECT_TRUE(e.has_value()) << texte.toStdString();
    return e.value_or(Encre{});
}

// Each accented word in a cell of its own 20-pixel row, its plain twin in
// the row below. Cell (1, r) covers pixels y 41 + 20 (r - 1) .. +18, its
// rules included.
TEST(AccentsCapitales, AGridCellShowsTheWholeAccentAndCedilla) {
    struct Cas {
        QString accentue, simple;
    };
    const Cas cas[] = {
        {QStringLiteral("Été"), QStringLiteral("Eté")},
        {QStringLiteral("À"), QStringLiteral("A")},
        {QStringLiteral("Ç"), QStringLiteral("C")},
        {QStringLiteral("Énergie"), QStringLiteral("Energie")},
        // A line break after the word (an Enter kept in the text): two
        // lines, taller than the cell, the first one whole.
        {QStringLiteral("Été<br>"), QStringLiteral("Eté<br>")},
    };
    constexpr int kLignes = 2 * static_cast<int>(std::size(cas));
    std::string scene = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,4800,)S" +
                        std::to_string(300 * kLignes) + R"S(
  grid cols=1 rows=)S" + std::to_string(kLignes) +
                        R"S( coloffset=1 rowoffset=1
  column 1 width=4800
)S";
    for (int r = 1; r <= kLignes; ++r) {
        const Cas& c = cas[(r - 1) / 2];
        const std::string cr = "col=1 row=" + std::to_string(r);
        scene += "  row " + std::to_string(r) + " height=300\n";
        scene += "  cell " + cr + " text=\"" + (r % 2 == 1 ? c.accentue : c.simple).toStdString() + "\"\n";
        scene += "  attribute " + cr + " bg=16777215\n";
    }
    PiloteProgramme p;
    p.ChargerScene(scene);
    p.ExecuterJusqua(50);
    const display::Surface& tampon = p.Programme().Affichage().PageTampon;
    for (int k = 0; k < static_cast<int>(std::size(cas)); ++k) {
        const Cas& c = cas[k];
        SCOPED_TRACE(c.accentue.toStdString());
        const int y1 = 41 + 20 * 2 * k, y2 = y1 + 20;  // the two rows' top rules
        // Inside the rules of each cell: no rule counts as ink.
        const auto accentue = EncreDans(tampon, 45, y1 + 1, 355, y1 + 17);
        const auto simple = EncreDans(tampon, 45, y2 + 1, 355, y2 + 17);
        ASSERT_TRUE(accentue && simple) << p.JournalErreurs();
        const QString motAccentue = QString(c.accentue).remove(QStringLiteral("<br>"));
        const QString motSimple = QString(c.simple).remove(QStringLiteral("<br>"));
        const Encre seulAccentue = EncreSeule(motAccentue, QStringLiteral("Arial"), 10, tampon.Image());
        const Encre seulSimple = EncreSeule(motSimple, QStringLiteral("Arial"), 10, tampon.Image());
        EXPECT_EQ(simple->haut - y2, accentue->haut - y1 + (seulSimple.haut - seulAccentue.haut))
            << "the accent rises above the letter as far as the font draws it";
        EXPECT_EQ(accentue->bas - y1 - (simple->bas - y2), seulAccentue.bas - seulSimple.bas)
            << "the cedilla hangs under the letter as far as the font draws it";
    }
}

// A tagged text, or a button's caption, whose first line stands at the top
// of its box, in the font and sizes a plan's texts use; the plain twin
// stands beside it.
TEST(AccentsCapitales, ATaggedTextShowsTheWholeAccentAtTheTopOfItsBox) {
    struct Cas {
        const char* genre;
        int taille;
    };
    const Cas cas[] = {{"texte", 9}, {"texte", 10}, {"texte", 12}, {"bouton", 9}, {"bouton", 10}, {"bouton", 12}};
    for (const Cas& c : cas) {
        const std::string genre = c.genre;
        SCOPED_TRACE(genre + " " + std::to_string(c.taille));
        // A white button without margin, its caption at the top: the
        // caption's box is the button's own.
        const bool bouton = genre == "bouton";
        const std::string balises = std::string(bouton ? "<VerticalAligne2>" : "") + "<Police Arial><Taille" +
                                    std::to_string(c.taille) + ">";
        const std::string champs = bouton ? " C2=0 D1=16777215" : "";
        PiloteProgramme p;
        p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=)S" + genre + R"S( name="A" rect=600,600,2400,900)S" + champs + R"S( text=")S" +
                       balises + "Été À Ç" + R"S("
object kind=)S" + genre + R"S( name="B" rect=4200,600,2400,900)S" + champs + R"S( text=")S" +
                       balises + "Eté A C" + R"S("
)S");
        p.ExecuterJusqua(50);
        const display::Surface& tampon = p.Programme().Affichage().PageTampon;
        // The boxes start at pixel row 40; their tops are where a clip would cut.
        const auto accentue = EncreDans(tampon, 40, 30, 199, 99);
        const auto simple = EncreDans(tampon, 280, 30, 439, 99);
        ASSERT_TRUE(accentue && simple) << p.JournalErreurs();
        const Encre seulAccentue =
            EncreSeule(QStringLiteral("Été À Ç"), QStringLiteral("Arial"), c.taille, tampon.Image());
        const Encre seulSimple =
            EncreSeule(QStringLiteral("Eté A C"), QStringLiteral("Arial"), c.taille, tampon.Image());
        // The first baseline at the box's top plus the font's ascent; the
        // accents rise over it whole, past the box's top.
        QFont police(display::FamillePolice("Arial"));
        police.setPointSizeF(c.taille);
        police.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        const int ascendante = QFontMetrics(police, &tampon.Image()).ascent();
        EXPECT_EQ(simple->haut, 40 + ascendante + seulSimple.haut - 100) << "the line where the font puts it";
        EXPECT_EQ(simple->haut - accentue->haut, seulSimple.haut - seulAccentue.haut)
            << "the accents rise above the letters as far as the font draws them";
        EXPECT_EQ(accentue->bas - simple->bas, seulAccentue.bas - seulSimple.bas) << "the cedilla whole";
    }
}

// A tagged text, or a button's caption, of several lines each starting with
// "É": the lines follow one another at the font's own pitch from the box's
// top, so that a text sized to fit its box still does; the first line's
// accent shows whole over it.
TEST(AccentsCapitales, TheLinesOfATaggedTextFollowAtTheFontsOwnPitch) {
    for (const char* genre : {"texte", "bouton"}) {
        SCOPED_TRACE(genre);
        const bool bouton = std::string(genre) == "bouton";
        const std::string champs = bouton ? " C2=0 D1=16777215" : "";
        PiloteProgramme p;
        p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=)S" + std::string(genre) + R"S( name="A" rect=600,600,2400,2400)S" + champs + R"S( text=")S" +
                       (bouton ? "<VerticalAligne2>" : "") + "<Police Arial><Taille10>É<Cr>É<Cr>É<Cr>É" + R"S("
)S");
        p.ExecuterJusqua(50);
        const display::Surface& tampon = p.Programme().Affichage().PageTampon;
        // The top row of each line's ink, down the box: an accent stands
        // one white row over its letter, lines are further apart.
        std::vector<int> hauts;
        int derniere = -10;
        for (int y = 30; y <= 199; ++y) {
            if (!EncreDans(tampon, 40, y, 199, y)) continue;
            if (y - derniere > 2) hauts.push_back(y);
            derniere = y;
        }
        ASSERT_EQ(hauts.size(), 4u) << p.JournalErreurs();
        QFont police(display::FamillePolice("Arial"));
        police.setPointSizeF(10);
        police.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        const QFontMetrics m(police, &tampon.Image());
        const Encre seul = EncreSeule(QStringLiteral("É"), QStringLiteral("Arial"), 10, tampon.Image());
        EXPECT_EQ(hauts[0], 40 + m.ascent() + seul.haut - 100) << "the first accent whole over the box's top line";
        for (std::size_t i = 1; i < hauts.size(); ++i) EXPECT_EQ(hauts[i] - hauts[i - 1], m.height()) << "line " << i + 1;
    }
}

}  // namespace
}  // namespace korv::programme
