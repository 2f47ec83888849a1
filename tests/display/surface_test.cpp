#include "display/surface.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "display/surface_application.h"
#include "platform/qt_capitales.h"

namespace korv::display {
namespace {

QRgb P(const Surface& s, int x, int y) { return s.Image().pixel(x, y) & 0xFFFFFF; }

Surface Rangee(std::initializer_list<QRgb> pixels) {
    QImage image(static_cast<int>(pixels.size()), 1, QImage::Format_RGB32);
    int x = 0;
    for (QRgb p : pixels) image.setPixel(x++, 0, 0xFF000000 | p);
    return Surface(image);
}

TEST(PixelsDepuisTwips, ArrondiAuPairSurLesMoities) {
    struct Cas {
        std::int64_t twips;
        std::int32_t tpp;
        std::int32_t attendu;
    };
    const Cas cas[] = {
        {1, 2, 0},    {3, 2, 2},     {5, 2, 2},     {7, 2, 4},     {-1, 2, 0},  {-3, 2, -2},
        {-5, 2, -2},  {0, 15, 0},    {15, 15, 1},   {22, 15, 1},   {23, 15, 2}, {-23, 15, -2},
        {112, 15, 7}, {113, 15, 8},  {9600, 15, 640}, {1000000000, 15, 66666667},
        {std::int64_t{32767} * 3, 3, 32767},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(PixelsDepuisTwips(c.twips, c.tpp), c.attendu) << c.twips << " / " << c.tpp;
    }
    EXPECT_THROW(PixelsDepuisTwips(10, 0), std::invalid_argument);
    EXPECT_THROW(PixelsDepuisTwips(std::int64_t{1} << 40, 1), std::out_of_range);
}

TEST(Surface, OperationsRasterTableDeVerite) {
    const Surface source = Rangee({0x000000, 0xFFFFFF, 0x00FF00, 0x123456});
    struct Cas {
        OperationRaster op;
        std::vector<QRgb> attendu;
    };
    const Cas cas[] = {
        {OperationRaster::SrcCopy, {0x000000, 0xFFFFFF, 0x00FF00, 0x123456}},
        {OperationRaster::SrcAnd, {0x000000, 0x000000, 0x000F00, 0x003400}},
        {OperationRaster::SrcPaint, {0xFFFFFF, 0xFFFFFF, 0x0FFF0F, 0x12FF56}},
        {OperationRaster::SrcInvert, {0xFFFFFF, 0xFFFFFF, 0x0FF00F, 0x12CB56}},
        {OperationRaster::MergePaint, {0xFFFFFF, 0x000000, 0xFF0FFF, 0xEDFFA9}},
        {OperationRaster::DstInvert, {0x000000, 0xFFFFFF, 0xF0F0F0, 0xFF00FF}},
    };
    for (const Cas& c : cas) {
        Surface cible = Rangee({0xFFFFFF, 0x000000, 0x0F0F0F, 0x00FF00});
        cible.Transferer(QPoint(0, 0), source, source.Rectangle(), c.op);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(P(cible, x, 0), c.attendu[static_cast<std::size_t>(x)])
                << std::hex << static_cast<std::uint32_t>(c.op) << " pixel " << x;
            EXPECT_EQ(qAlpha(cible.Image().pixel(x, 0)), 255);
        }
    }
    EXPECT_EQ(OperationRasterDepuisCode(0xBB0226), OperationRaster::MergePaint);
    EXPECT_EQ(OperationRasterDepuisCode(0x8800C6), OperationRaster::SrcAnd);
    EXPECT_EQ(OperationRasterDepuisCode(0x123456), std::nullopt);
}

TEST(Surface, TransfertDecaleEtHorsSource) {
    // A 2 x 2 source copied from (-1, 0) with a 3 x 2 size: the column whose
    // source lies outside the picture keeps the destination.
    QImage source(2, 2, QImage::Format_RGB32);
    source.fill(0xFF0000FF);
    Surface cible(5, 3, 0x00FF00);
    cible.Transferer(QPoint(1, 1), source, QRect(-1, 0, 3, 2), OperationRaster::SrcCopy);
    const char* attendu[] = {".....", ".gbb.", ".gbb."};  // rows 0..2
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const char c = attendu[y][x];
            const QRgb voulu = c == 'b' ? 0x0000FF : 0x00FF00;
            EXPECT_EQ(P(cible, x, y), voulu) << x << "," << y;
        }
    }
    // Copying a surface onto itself reads the pixels as they were.
    Surface s = Rangee({0x111111, 0x222222, 0x333333});
    s.Transferer(QPoint(1, 0), s, QRect(0, 0, 2, 1), OperationRaster::SrcCopy);
    EXPECT_EQ(P(s, 1, 0), 0x111111u);
    EXPECT_EQ(P(s, 2, 0), 0x222222u);
}

TEST(Surface, PileDeClipsIntersecte) {
    test::ApplicationAffichage();
    Surface s(8, 8, kBlanc);
    s.PousserClip(QRect(0, 0, 6, 6));
    s.PousserClip(QRect(3, 3, 5, 5));  // reaches outside the first: cut to 3..5
    EXPECT_EQ(s.Clip(), QRegion(QRect(3, 3, 3, 3)));
    s.Remplir(kNoir);
    s.RetirerClip();
    EXPECT_EQ(s.Clip(), QRegion(QRect(0, 0, 6, 6)));
    s.RemplirRectangle(QRect(0, 0, 8, 1), Rgb(255, 0, 0));
    s.RetirerClip();
    s.RetirerClip();  // an empty stack stays empty
    EXPECT_EQ(s.ProfondeurClip(), 0u);
    EXPECT_EQ(s.Clip(), QRegion(QRect(0, 0, 8, 8)));
    EXPECT_EQ(P(s, 3, 3), 0x000000u);
    EXPECT_EQ(P(s, 5, 5), 0x000000u);
    EXPECT_EQ(P(s, 2, 3), 0xFFFFFFu);
    EXPECT_EQ(P(s, 6, 6), 0xFFFFFFu);
    EXPECT_EQ(P(s, 5, 0), 0xFF0000u);
    EXPECT_EQ(P(s, 6, 0), 0xFFFFFFu);

    // Every kind of drawing keeps inside the clip.
    Surface t(6, 6, kBlanc);
    t.PousserClip(QRegion(QRect(0, 0, 3, 6)));
    QImage noir(6, 6, QImage::Format_RGB32);
    noir.fill(0xFF000000);
    t.Transferer(QPoint(0, 0), noir, noir.rect(), OperationRaster::SrcCopy);
    t.TransfererEtire(QRect(0, 0, 6, 6), noir, QRect(0, 0, 2, 2), OperationRaster::SrcCopy);
    t.Inverser(QRect(0, 0, 6, 6));
    t.Ligne(QPoint(0, 5), QPoint(5, 5), kNoir, 1, true);
    t.Cadre(0, 0, 5, 5, kNoir, 3);
    const QPoint triangle[] = {{0, 0}, {5, 0}, {5, 5}};
    t.Polygone(triangle, kNoir, kNoir);
    t.Texte(QPoint(0, 0), "WWWW", Police{}, kNoir);
    for (int y = 0; y < 6; ++y) {
        for (int x = 3; x < 6; ++x) EXPECT_EQ(P(t, x, y), 0xFFFFFFu) << x << "," << y;
    }
}

TEST(Surface, BoitesEtLignesCommeLaBoiteAOutils) {
    Surface s(6, 6, kBlanc);
    s.RemplirBoite(4, 3, 1, 1, kNoir);  // corners in either order, both painted
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool dedans = x >= 1 && x <= 4 && y >= 1 && y <= 3;
            EXPECT_EQ(P(s, x, y), dedans ? 0u : 0xFFFFFFu) << x << "," << y;
        }
    }
    Surface l(6, 1, kBlanc);
    l.Ligne(QPoint(0, 0), QPoint(4, 0), kNoir);  // the end point is left out
    EXPECT_EQ(P(l, 3, 0), 0u);
    EXPECT_EQ(P(l, 4, 0), 0xFFFFFFu);
    l.Ligne(QPoint(5, 0), QPoint(5, 0), kNoir, 1, true);
    EXPECT_EQ(P(l, 5, 0), 0u);

    Surface c(7, 7, kBlanc);
    c.Cadre(1, 1, 5, 5, kNoir);
    EXPECT_EQ(P(c, 1, 1), 0u);
    EXPECT_EQ(P(c, 5, 3), 0u);
    EXPECT_EQ(P(c, 3, 5), 0u);
    EXPECT_EQ(P(c, 2, 2), 0xFFFFFFu);
    EXPECT_EQ(P(c, 0, 0), 0xFFFFFFu);
    c.Cadre(1, 1, 5, 5, Rgb(255, 0, 0), 3);  // centred: from 0 to 2 on the left
    EXPECT_EQ(P(c, 0, 3), 0xFF0000u);
    EXPECT_EQ(P(c, 2, 3), 0xFF0000u);
    EXPECT_EQ(P(c, 3, 3), 0xFFFFFFu);
}

TEST(Surface, EtirementAuPlusProche) {
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, 0xFF000001);
    source.setPixel(1, 0, 0xFF000002);
    source.setPixel(0, 1, 0xFF000003);
    source.setPixel(1, 1, 0xFF000004);
    Surface s(4, 4, kBlanc);
    s.TransfererEtire(QRect(0, 0, 4, 4), source, source.rect(), OperationRaster::SrcCopy);
    const QRgb attendu[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(P(s, x, y), attendu[y][x]) << x << "," << y;
    }
    Surface r(1, 1, kBlanc);  // shrinking takes the pixel under the centre
    r.TransfererEtire(QRect(0, 0, 1, 1), source, source.rect(), OperationRaster::SrcCopy);
    EXPECT_EQ(P(r, 0, 0), 4u);

    // A source rectangle running past the picture: the target pixels whose
    // source is outside it are left as they were, on each side.
    struct Cas {
        QRect depuis;
        QRgb attendu[6];
    };
    const Cas cas[] = {
        {QRect(-1, 0, 3, 1), {0xFFFFFF, 0xFFFFFF, 1, 1, 2, 2}},
        {QRect(1, 0, 3, 1), {2, 2, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {QRect(-2, 0, 6, 1), {0xFFFFFF, 0xFFFFFF, 1, 2, 0xFFFFFF, 0xFFFFFF}},
        {QRect(5, 0, 2, 1), {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    };
    for (const auto& c : cas) {
        Surface d(8, 1, kBlanc);
        d.TransfererEtire(QRect(1, 0, 6, 1), source, c.depuis, OperationRaster::SrcCopy);
        EXPECT_EQ(P(d, 0, 0), 0xFFFFFFu);
        EXPECT_EQ(P(d, 7, 0), 0xFFFFFFu);
        for (int x = 0; x < 6; ++x) EXPECT_EQ(P(d, x + 1, 0), c.attendu[x]) << c.depuis.x() << ": " << x;
    }
}

// Pixels that differ in every bit from place to place.
QImage Melange(int largeur, int hauteur, std::uint32_t graine) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    std::uint32_t v = graine;
    for (int y = 0; y < hauteur; ++y) {
        for (int x = 0; x < largeur; ++x) {
            v = v * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (v >> 8));
        }
    }
    return image;
}

// One pixel of each operation, as the truth table above gives it.
QRgb UnPixel(OperationRaster op, QRgb s, QRgb d) {
    switch (op) {
        case OperationRaster::SrcCopy: return s & 0xFFFFFF;
        case OperationRaster::SrcAnd: return s & d & 0xFFFFFF;
        case OperationRaster::SrcPaint: return (s | d) & 0xFFFFFF;
        case OperationRaster::SrcInvert: return (s ^ d) & 0xFFFFFF;
        case OperationRaster::MergePaint: return (~s | d) & 0xFFFFFF;
        case OperationRaster::DstInvert: return ~d & 0xFFFFFF;
    }
    return d & 0xFFFFFF;
}

constexpr OperationRaster kOperations[] = {OperationRaster::SrcCopy,   OperationRaster::SrcAnd,
                                           OperationRaster::SrcPaint,  OperationRaster::SrcInvert,
                                           OperationRaster::MergePaint, OperationRaster::DstInvert};

// A clip of several rectangles: the surface less a hole, so that rows are
// cut into pieces of every length.
QRegion ClipTroue(const QRect& tout) { return QRegion(tout) - QRegion(QRect(11, 1, 3, 2)); }

// Compares each pixel of `s` with `attendu(x, y)`; counts the differences
// so that a wrong row says one line, not hundreds.
template <class F>
void ComparerPixels(const Surface& s, F attendu, const std::string& cas) {
    int differences = 0;
    QString premiere;
    for (int y = 0; y < s.Hauteur(); ++y) {
        for (int x = 0; x < s.Largeur(); ++x) {
            if (P(s, x, y) == attendu(x, y) && qAlpha(s.Image().pixel(x, y)) == 255) continue;
            if (differences++ == 0) premiere = QString("%1,%2").arg(x).arg(y);
        }
    }
    EXPECT_EQ(differences, 0) << cas << ", first at " << premiere.toStdString();
}

TEST(Surface, TransfertsSurDesRangeesDeToutesLongueurs) {
    // Rows of every length around the eight pixels written at once, at an
    // offset, through a clip with a hole: each pixel as the truth table says.
    const QImage source = Melange(26, 4, 7);
    for (const OperationRaster op : kOperations) {
        for (const int largeur : {1, 3, 7, 8, 9, 15, 16, 17, 23}) {
            const QImage avant = Melange(28, 4, 99);
            Surface s(avant);
            s.PousserClip(ClipTroue(s.Rectangle()));
            const QRect depuis(2, 0, largeur, 4);
            const QPoint vers(3, 0);
            s.Transferer(vers, source, depuis, op);
            const QRegion clip = ClipTroue(s.Rectangle());
            ComparerPixels(
                s,
                [&](int x, int y) {
                    const QRgb d = avant.pixel(x, y);
                    if (!clip.contains(QPoint(x, y)) || x < vers.x() || x >= vers.x() + largeur) return d & 0xFFFFFF;
                    return UnPixel(op, source.pixel(x - vers.x() + depuis.x(), y), d);
                },
                "op " + std::to_string(static_cast<std::uint32_t>(op)) + " width " + std::to_string(largeur));
        }
    }
    // The mask's bits read across bytes from an offset, in both bit orders.
    for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        QImage masque(21, 2, format);
        masque.setColorCount(2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 21; ++x) masque.setPixel(x, y, static_cast<uint>((x * 5 + y * 3) % 7 < 3));
        }
        const QImage avant = Melange(20, 2, 5);
        Surface s(avant);
        s.TransfererMono(QPoint(2, 0), masque, QRect(3, 0, 15, 2), OperationRaster::SrcInvert, Rgb(1, 2, 3),
                         Rgb(200, 100, 50));
        ComparerPixels(
            s,
            [&](int x, int y) {
                const QRgb d = avant.pixel(x, y);
                if (x < 2 || x >= 17) return d & 0xFFFFFF;
                const QRgb m = VersQRgb(masque.pixelIndex(x - 2 + 3, y) != 0 ? Rgb(200, 100, 50) : Rgb(1, 2, 3));
                return UnPixel(OperationRaster::SrcInvert, m, d);
            },
            "mask format " + std::to_string(format));
    }
}

TEST(Surface, EtirementsCommeAuPlusProche) {
    // Every pixel of a stretch is the source pixel under its centre, whatever
    // the shape: as large as the source (rows read whole), taller only (rows
    // repeated), larger and smaller by odd factors, running past the source.
    const QImage source = Melange(20, 6, 3);
    struct Cas {
        const char* quoi;
        QRect vers, depuis;
    };
    const Cas cas[] = {
        {"same size", QRect(1, 0, 20, 6), QRect(0, 0, 20, 6)},
        {"taller only", QRect(2, 0, 20, 9), QRect(0, 1, 20, 4)},
        {"twice", QRect(0, 0, 24, 9), QRect(3, 1, 12, 4)},
        {"by 19 / 7", QRect(1, 1, 19, 8), QRect(5, 0, 7, 3)},
        {"smaller", QRect(3, 2, 7, 4), QRect(0, 0, 19, 6)},
        {"past the source", QRect(0, 0, 25, 9), QRect(-4, -2, 26, 9)},
    };
    for (const Cas& c : cas) {
        for (const OperationRaster op : kOperations) {
            const QImage avant = Melange(26, 9, 11);
            Surface s(avant);
            s.PousserClip(ClipTroue(s.Rectangle()));
            s.TransfererEtire(c.vers, source, c.depuis, op);
            const QRegion clip = ClipTroue(s.Rectangle()) & QRegion(c.vers);
            ComparerPixels(
                s,
                [&](int x, int y) {
                    const QRgb d = avant.pixel(x, y);
                    if (!clip.contains(QPoint(x, y))) return d & 0xFFFFFF;
                    if (op == OperationRaster::DstInvert) return ~d & 0xFFFFFF;
                    const std::int64_t u = x - c.vers.x(), v = y - c.vers.y();
                    const int sx =
                        c.depuis.x() + static_cast<int>((2 * u + 1) * c.depuis.width() / (2 * c.vers.width()));
                    const int sy =
                        c.depuis.y() + static_cast<int>((2 * v + 1) * c.depuis.height() / (2 * c.vers.height()));
                    if (!source.rect().contains(sx, sy)) return d & 0xFFFFFF;
                    return UnPixel(op, source.pixel(sx, sy), d);
                },
                std::string(c.quoi) + ", op " + std::to_string(static_cast<std::uint32_t>(op)));
        }
    }
}

TEST(Surface, RemplissagesParBandesEtParMorceaux) {
    // Whole rows are filled as one run; pieces of rows row by row: either
    // way exactly the pixels asked.
    const QImage avant = Melange(13, 8, 21);
    struct Cas {
        const char* quoi;
        QRegion region;
    };
    const Cas cas[] = {
        {"whole rows", QRegion(QRect(0, 2, 13, 3))},
        {"pieces", QRegion(QRect(1, 1, 9, 5))},
        {"beginnings of rows", QRegion(QRect(0, 3, 10, 2))},
        {"rows and a piece", QRegion(QRect(0, 0, 13, 2)) + QRegion(QRect(4, 5, 2, 3))},
    };
    for (const Cas& c : cas) {
        Surface s(avant);
        s.RemplirRegion(c.region, Rgb(9, 8, 7));
        ComparerPixels(
            s,
            [&](int x, int y) {
                return (c.region.contains(QPoint(x, y)) ? VersQRgb(Rgb(9, 8, 7)) : avant.pixel(x, y)) & 0xFFFFFF;
            },
            c.quoi);
    }
}

// A fill of the whole surface kept as its colour gives the pixels of the
// fill written at once, whatever comes after it: each drawing that reads or
// leaves some of the surface writes it first; only a copy over every pixel
// drops it.
TEST(Surface, UnRemplissageDiffereDonneLesMemesPixels) {
    const QImage avant = Melange(13, 8, 21);
    const QImage source = Melange(13, 8, 77);
    const QImage petite = Melange(7, 4, 5);
    QImage masque(13, 8, QImage::Format_Mono);
    masque.fill(0);
    for (int y = 0; y < 8; ++y) masque.setPixel(y, y, 1);
    const Couleur fond = Rgb(9, 8, 7);
    struct Cas {
        const char* quoi;
        std::function<void(Surface&)> dessiner;
    };
    const Cas cas[] = {
        {"nothing more", [](Surface&) {}},
        {"a pixel set", [](Surface& s) { s.DefinirPixel(3, 4, Rgb(1, 2, 3)); }},
        {"a box filled", [](Surface& s) { s.RemplirBoite(2, 2, 5, 6, Rgb(1, 2, 3)); }},
        {"filled again in another colour, then a box",
         [](Surface& s) {
             s.RemplirBoite(0, 0, 12, 7, Rgb(4, 5, 6));
             s.RemplirBoite(2, 2, 5, 6, Rgb(1, 2, 3));
         }},
        {"a thin line and a thick one",
         [](Surface& s) {
             s.Ligne(QPoint(0, 0), QPoint(12, 7), Rgb(1, 2, 3));
             s.Ligne(QPoint(0, 7), QPoint(12, 0), Rgb(3, 2, 1), 3);
         }},
        {"a polygon", [](Surface& s) { s.Polygone(std::vector<QPoint>{{1, 1}, {10, 2}, {5, 7}}, Rgb(1, 2, 3), kNoir); }},
        {"inverted in part", [](Surface& s) { s.Inverser(QRect(2, 1, 4, 4)); }},
        {"a mask", [&](Surface& s) { s.TransfererMono(QPoint(0, 0), masque, masque.rect(), OperationRaster::SrcAnd, kNoir, kBlanc); }},
        {"a copy over part", [&](Surface& s) { s.Transferer(QPoint(3, 2), petite, petite.rect(), OperationRaster::SrcCopy); }},
        {"a copy over all", [&](Surface& s) { s.Transferer(QPoint(0, 0), source, source.rect(), OperationRaster::SrcCopy); }},
        {"a copy over all but the first column",
         [&](Surface& s) { s.Transferer(QPoint(1, 0), source, source.rect(), OperationRaster::SrcCopy); }},
        {"ANDed over all", [&](Surface& s) { s.Transferer(QPoint(0, 0), source, source.rect(), OperationRaster::SrcAnd); }},
        {"painted over all", [&](Surface& s) { s.Transferer(QPoint(0, 0), source, source.rect(), OperationRaster::SrcPaint); }},
        {"a copy over all within a clip",
         [&](Surface& s) {
             s.PousserClip(QRect(1, 1, 8, 5));
             s.Transferer(QPoint(0, 0), source, source.rect(), OperationRaster::SrcCopy);
             s.RetirerClip();
         }},
        {"filled within a clip, then copied over part",
         [&](Surface& s) {
             s.PousserClip(QRect(1, 1, 8, 5));
             s.Remplir(Rgb(4, 5, 6));
             s.RetirerClip();
             s.Transferer(QPoint(3, 2), petite, petite.rect(), OperationRaster::SrcCopy);
         }},
        {"stretched over all",
         [&](Surface& s) { s.TransfererEtire(s.Rectangle(), petite, petite.rect(), OperationRaster::SrcCopy); }},
        {"stretched over all, ORed",
         [&](Surface& s) { s.TransfererEtire(s.Rectangle(), petite, petite.rect(), OperationRaster::SrcPaint); }},
        {"stretched from rows past the picture's last",
         [&](Surface& s) { s.TransfererEtire(s.Rectangle(), petite, QRect(0, 0, 7, 5), OperationRaster::SrcCopy); }},
        {"stretched from rows before the picture's first",
         [&](Surface& s) { s.TransfererEtire(s.Rectangle(), petite, QRect(0, -1, 7, 5), OperationRaster::SrcCopy); }},
        {"stretched from columns past the picture's last",
         [&](Surface& s) { s.TransfererEtire(s.Rectangle(), petite, QRect(0, 0, 8, 4), OperationRaster::SrcCopy); }},
        {"stretched over all but the last row",
         [&](Surface& s) { s.TransfererEtire(QRect(0, 0, 13, 7), petite, petite.rect(), OperationRaster::SrcCopy); }},
        {"its own pixels copied over part of it",
         [](Surface& s) { s.Transferer(QPoint(2, 1), s, QRect(0, 0, 5, 3), OperationRaster::SrcCopy); }},
        {"its pixels kept, filled again, then copied back over all",
         [](Surface& s) {
             const QImage garde = s.Image();
             s.Remplir(Rgb(4, 5, 6));
             s.Transferer(QPoint(0, 0), garde, garde.rect(), OperationRaster::SrcCopy);
         }},
    };
    for (const Cas& c : cas) {
        Surface attendu(avant);
        attendu.Remplir(fond);
        c.dessiner(attendu);
        Surface s(avant);
        s.DefinirRemplissagesDifferes(true);
        s.Remplir(fond);
        c.dessiner(s);
        // Read pixel by pixel first, then as an image.
        int differences = 0;
        for (int y = 0; y < s.Hauteur(); ++y) {
            for (int x = 0; x < s.Largeur(); ++x) differences += s.Pixel(x, y) != attendu.Pixel(x, y);
        }
        EXPECT_EQ(differences, 0) << c.quoi;
        ComparerPixels(s, [&](int x, int y) { return attendu.Image().pixel(x, y) & 0xFFFFFF; }, c.quoi);
        EXPECT_TRUE(s.Image() == attendu.Image()) << c.quoi;
        EXPECT_TRUE(s.Copie(QRect(2, 2, 4, 4)) == attendu.Copie(QRect(2, 2, 4, 4))) << c.quoi;
    }
}

TEST(Surface, MasqueMonochromeEtendu) {
    // Bits 1 0 1 1 0: with MERGEPAINT and 0 -> black, 1 -> white, the 1 bits
    // keep the destination and the 0 bits turn it white.
    for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        QImage masque(5, 1, format);
        masque.setColorCount(2);
        masque.setColor(0, 0xFFFFFFFF);  // a colour table that says the opposite is ignored
        masque.setColor(1, 0xFF000000);
        const int bits[] = {1, 0, 1, 1, 0};
        for (int x = 0; x < 5; ++x) masque.setPixel(x, 0, static_cast<uint>(bits[x]));
        Surface s = Rangee({0x102030, 0x102030, 0x405060, 0x000000, 0x000000});
        s.TransfererMono(QPoint(0, 0), masque, masque.rect(), OperationRaster::MergePaint, kNoir, kBlanc);
        const QRgb attendu[] = {0x102030, 0xFFFFFF, 0x405060, 0x000000, 0xFFFFFF};
        for (int x = 0; x < 5; ++x) EXPECT_EQ(P(s, x, 0), attendu[x]) << format << " pixel " << x;
    }
    Surface s(2, 2);
    EXPECT_THROW(s.TransfererMono(QPoint(), QImage(2, 2, QImage::Format_RGB32), QRect(0, 0, 2, 2),
                                  OperationRaster::SrcCopy, kNoir, kBlanc),
                 std::invalid_argument);
}

TEST(Surface, TexteSansLissage) {
    test::ApplicationAffichage();
    Surface s(120, 40, kBlanc);
    Police police;
    police.taillePoints = 14;
    police.gras = true;
    s.Texte(QPoint(2, 2), "Ex\xE9" "cut\xE9", police, Rgb(0, 0, 255));  // "Exécuté" in Windows-1252
    std::set<QRgb> couleurs;
    for (int y = 0; y < s.Hauteur(); ++y) {
        for (int x = 0; x < s.Largeur(); ++x) couleurs.insert(P(s, x, y));
    }
    EXPECT_EQ(couleurs, (std::set<QRgb>{0xFFFFFF, 0x0000FF}));
    const QSize taille = s.MesurerTexte("Ex\xE9" "cut\xE9", police);
    EXPECT_GT(taille.width(), 20);
    EXPECT_GT(taille.height(), 10);
    // Larger at a finer screen: the size is in points.
    Surface fine(1, 1);
    fine.DefinirResolution(10, 10);
    EXPECT_GT(fine.MesurerTexte("Ex", police).height(), s.MesurerTexte("Ex", police).height());
}

}  // namespace
}  // namespace korv::display

namespace korv::display {
namespace {

// The runs of inked columns of a surface's rows y0..y1 (left to right).
std::vector<std::pair<int, int>> ColonnesEncrees(const Surface& s, int y0, int y1) {
    std::vector<std::pair<int, int>> runs;
    bool dedans = false;
    for (int x = 0; x < s.Largeur(); ++x) {
        bool encre = false;
        for (int y = y0; y <= y1 && !encre; ++y) encre = P(s, x, y) != 0xFFFFFFu;
        if (encre && !dedans) runs.emplace_back(x, x);
        if (encre) runs.back().second = x;
        dedans = encre;
    }
    return runs;
}

// Without antialiasing a zero's pixels reach its advance: drawn at their
// bare advances, "000" inked one bar ("15 000,0" read as struck through).
// Each glyph keeps a blank column from the next, at every resolution and
// size, left, centred or right, and the measure agrees with the drawing.
TEST(Surface, ChiffresSepareesParUneColonneBlanche) {
    test::ApplicationAffichage();
    struct Cas {
        std::int32_t twipsParPixel;
        double points;
        bool gras;
    };
    const Cas cas[] = {{15, 10, false}, {15, 10, true}, {15, 11, false}, {12, 10, false},
                       {10, 10, false}, {8, 9, true},   {20, 10, false}, {15, 8, false}};
    for (const Cas& c : cas) {
        for (const std::uint8_t alignement :
             {static_cast<std::uint8_t>(AlignementTexte::Gauche | AlignementTexte::Haut),
              static_cast<std::uint8_t>(AlignementTexte::CentreH | AlignementTexte::Haut),
              static_cast<std::uint8_t>(AlignementTexte::Droite | AlignementTexte::Haut)}) {
            Surface s(200, 60, kBlanc);
            s.DefinirResolution(c.twipsParPixel, c.twipsParPixel);
            Police police;
            police.nom = "Arial";
            police.taillePoints = c.points;
            police.gras = c.gras;
            s.TexteDansRectangle(QRect(10, 5, 180, 50), "00000", police, kNoir, alignement);
            const auto runs = ColonnesEncrees(s, 0, 59);
            EXPECT_EQ(runs.size(), 5u) << c.twipsParPixel << " twips, " << c.points << " pt, bold " << c.gras
                                       << ", alignment " << int(alignement);
            if (runs.size() == 5u) {
                // The measure holds the ink, bearings aside.
                const int encre = runs.back().second - runs.front().first + 1;
                const int mesure = s.MesurerTexte("00000", police).width();
                EXPECT_GE(mesure, encre) << c.twipsParPixel << " twips, " << c.points << " pt";
                EXPECT_LE(mesure, encre + 4) << c.twipsParPixel << " twips, " << c.points << " pt";
            }
        }
    }
}

}  // namespace
}  // namespace korv::display

namespace korv::display {
namespace {

// The first and last inked rows of a surface, as offsets from `y0`.
std::pair<int, int> RangeesEncrees(const Surface& s, int y0) {
    int haut = -1000, bas = -1000;
    for (int y = 0; y < s.Hauteur(); ++y) {
        for (int x = 0; x < s.Largeur(); ++x) {
            if (P(s, x, y) == 0xFFFFFFu) continue;
            if (haut == -1000) haut = y - y0;
            bas = y - y0;
            break;
        }
    }
    return {haut, bas};
}

// Hinting lifts the accent of a capital past the font's rounded ascent. A
// rectangle with room to spare shows it whole, the text at its top, middle
// or bottom; a rectangle just the lines' height keeps their placement, as
// at the bottom of a tall one, so that no descender is lost; a block too
// tall for its rectangle shows its first line whole.
TEST(Surface, CapitaleAccentueeEntiereDansLeRectangle) {
    test::ApplicationAffichage();
    Police police;
    police.nom = "Arial";
    police.taillePoints = 10;
    const std::string texte = "\xC9p\xC7";  // "ÉpÇ" in Windows-1252
    const auto dessine = [&](int hauteur, AlignementTexte vertical, const std::string& suite = {}) {
        Surface s(120, 100, kBlanc);
        s.TexteDansRectangle(QRect(10, 20, 100, hauteur), texte + suite, police, kNoir,
                             AlignementTexte::Gauche | vertical);
        return std::pair{RangeesEncrees(s, 20), 20 + hauteur};
    };
    // Alone at the bottom of a tall rectangle: the glyphs as the font draws them.
    const auto [seul, finSeul] = dessine(70, AlignementTexte::Bas);
    const int lignes = Surface(1, 1).MesurerTexte(texte, police).height();
    const int glyphes = seul.second - seul.first;
    ASSERT_GT(glyphes, lignes - 1) << "the accent rises above the ascent";
    for (const AlignementTexte vertical : {AlignementTexte::Haut, AlignementTexte::CentreV, AlignementTexte::Bas}) {
        const auto [encre, fin] = dessine(lignes + 2, vertical);
        EXPECT_EQ(encre.second - encre.first, glyphes) << "whole, alignment " << int(vertical);
        EXPECT_GE(encre.first, 0);
        EXPECT_LT(encre.second + 20, fin);
    }
    const auto [serre, finSerre] = dessine(lignes, AlignementTexte::Haut);
    EXPECT_EQ(serre.second + 20 - finSerre, seul.second + 20 - finSeul) << "the descenders kept";
    // A line break ending the text makes a block taller than the rectangle:
    // its first line still shows whole.
    const auto [coupe, finCoupe] = dessine(lignes + 2, AlignementTexte::Haut, "\r\n");
    EXPECT_EQ(coupe.second - coupe.first, glyphes) << "whole over a cut block";
    EXPECT_GE(coupe.first, 0);
}

// A grid cell's text at the edges of its rectangle, as the grid's pen
// draws it (from the rectangle's top). With rows to spare under its lines
// the block is lowered for the accents of the first line's capitals, by no
// more than they ink over the font's ascent; without, every line keeps its
// place and its descenders, and the accents stop at the rectangle's top.
// Row by row against the same lines drawn alone, without any clip.
TEST(Surface, CaseAuxBordsDeSonRectangle) {
    test::ApplicationAffichage();
    const struct {
        const char* nom;
        const char* famille;
        int taille;
        bool gras;
    } polices[] = {
        {"Arial", "Liberation Sans", 9, false},           {"Arial", "Liberation Sans", 10, false},
        {"Arial", "Liberation Sans", 12, false},          {"Times New Roman", "Liberation Serif", 11, false},
        {"Times New Roman", "Liberation Serif", 12, false}, {"Arial", "Liberation Sans", 12, true},
        {"Times New Roman", "Liberation Serif", 11, true},
    };
    const QString lignes[] = {QStringLiteral("Égypj"), QStringLiteral("Àjgqy")};
    const std::string texte = "\xC9gypj\r\xC0jgqy";  // the same in Windows-1252
    const auto rangees = [](const Surface& s, int x1, int x2) {
        std::set<int> r;
        for (int y = 0; y < s.Hauteur(); ++y) {
            for (int x = x1; x <= x2; ++x) {
                if (P(s, x, y) != 0xFFFFFFu) {
                    r.insert(y);
                    break;
                }
            }
        }
        return r;
    };
    for (const auto& pc : polices) {
        Police police;
        police.nom = pc.nom;
        police.taillePoints = pc.taille;
        police.gras = pc.gras;
        QFont q(QString::fromLatin1(pc.nom));
        q.setPointSizeF(pc.taille);
        q.setBold(pc.gras);
        q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        ASSERT_EQ(QFontInfo(q).family(), pc.famille);
        for (const int ecart : {0, -1, -2, -3, 1, 2, 3}) {
            SCOPED_TRACE(std::string(pc.nom) + " " + std::to_string(pc.taille) + (pc.gras ? " bold" : "") + ", " +
                         std::to_string(ecart) + " px");
            Surface s(200, 120, kBlanc);
            const QFontMetrics m(q, &s.Image());
            const int h = m.height();
            const QRect rect(10, 30, 150, 2 * h + ecart);
            s.TexteDansRectangle(rect, texte, police, kNoir, AlignementTexte::Gauche | AlignementTexte::Haut);
            const int dessus = std::clamp(ecart, 0, platform::DepassementCapitales(q, &s.Image()));
            std::set<int> attendu;
            for (int i = 0; i < 2; ++i) {
                Surface seule(200, 120, kBlanc);
                {
                    QPainter peintre(&seule.Image());
                    peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
                    peintre.setFont(q);
                    peintre.setPen(Qt::black);
                    peintre.drawText(QPoint(20, 60), lignes[i]);
                }
                const int base = rect.top() + dessus + m.ascent() + i * h;
                for (int y : rangees(seule, 0, 199)) {
                    if (base + y - 60 >= rect.top() && base + y - 60 <= rect.bottom()) attendu.insert(base + y - 60);
                }
            }
            EXPECT_EQ(rangees(s, 0, 199), attendu);
        }
    }
}

// A cell one line high: a first line without descenders takes the rows
// they would use, so that its accents show whole ("Étés", row by row
// against it drawn alone, without any clip), and a second line the row
// hides shows none of its accents on the row's bottom edge.
TEST(Surface, CaseDUneLigneMontreSesAccentsEntiers) {
    test::ApplicationAffichage();
    const struct {
        const char* nom;
        int taille;
        bool gras;
    } polices[] = {{"Arial", 9, false},  {"Arial", 10, false},           {"Arial", 12, false},
                   {"Arial", 12, true},  {"Times New Roman", 11, false}, {"Times New Roman", 12, false}};
    const auto rangees = [](const QImage& image) {
        std::set<int> r;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                    r.insert(y);
                    break;
                }
            }
        }
        return r;
    };
    int coupees = 0;
    for (const auto& pc : polices) {
        Police police;
        police.nom = pc.nom;
        police.taillePoints = pc.taille;
        police.gras = pc.gras;
        QFont q(QString::fromLatin1(pc.nom));
        q.setPointSizeF(pc.taille);
        q.setBold(pc.gras);
        q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        Surface seule(200, 120, kBlanc);
        {
            QPainter peintre(&seule.Image());
            peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
            peintre.setFont(q);
            peintre.setPen(Qt::black);
            peintre.drawText(QPoint(20, 60), QStringLiteral("\u00C9t\u00E9s"));
        }
        const std::set<int> glyphes = rangees(seule.Image());
        ASSERT_FALSE(glyphes.empty());
        const int etendue = *glyphes.rbegin() - *glyphes.begin() + 1;
        const int h = QFontMetrics(q, &seule.Image()).height();
        if (platform::DepassementCapitales(q, &seule.Image()) > 0) ++coupees;  // its accent rises over the ascent
        const QRect rect(10, 30, 150, h);
        const auto dessine = [&](const std::string& texte) {
            Surface s(200, 120, kBlanc);
            s.TexteDansRectangle(rect, texte, police, kNoir, AlignementTexte::Gauche | AlignementTexte::Haut);
            return s.Image().copy();
        };
        SCOPED_TRACE(std::string(pc.nom) + " " + std::to_string(pc.taille) + (pc.gras ? " bold" : ""));
        const std::set<int> encre = rangees(dessine("\xC9t\xE9s"));
        ASSERT_FALSE(encre.empty());
        EXPECT_EQ(*encre.rbegin() - *encre.begin() + 1, etendue) << "the accent whole";
        EXPECT_GE(*encre.begin(), rect.top());
        // "Étés", then "Égypj", whose descenders keep their rows.
        for (const char* premiere : {"\xC9t\xE9s", "\xC9gypj"}) {
            EXPECT_TRUE(dessine(std::string(premiere) + "\r\xC0lan") == dessine(premiere))
                << premiere << ": nothing of the hidden line";
        }
    }
    EXPECT_GE(coupees, 2) << "fonts whose accents rise over their ascent";
}

}  // namespace
}  // namespace korv::display
