/*
 * Checks the display's pixel composition: the DIB buffer size, and the additive blend, weighted
 * fade and brightness shift on single pixels. The fade is also compared with a rounded weighted
 * mean over every pair of components and many weights. Further tests cover how SystemeAffichage
 * flags switch effects off, and shadow bounds, clipping and side shadows on a Surface. Colours are
 * compared with the alpha byte masked off.
 */
#include "display/composition.h"

#include <gtest/gtest.h>

namespace korv::display {
namespace {

QRgb P(const Surface& s, int x, int y) { return s.Image().pixel(x, y) & 0xFFFFFF; }

// A 1x1 opaque RGB32 image of one colour, the smallest input the pixel routines take.
QImage Pixel(QRgb p) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, 0xFF000000 | p);
    return image;
}

TEST(Composition, TailleDesTamponsDib) {
    struct Cas {
        std::int32_t largeur, hauteur, bits;
        std::int64_t taille;
    };
    // Rows are padded to 4 bytes: 101 pixels of 24 bits are 303 bytes, padded to 304, times 10
    // rows gives 3040. 33 one-bit pixels need 5 bytes, padded to 8, times 2 gives 16. A depth of
    // 4, and a zero or negative width, give 0. The last case, 98304 bytes a row over 32767 rows,
    // passes 2^31.
    const Cas cas[] = {{101, 10, 24, 3040}, {100, 10, 24, 3000}, {33, 2, 1, 16}, {32, 2, 1, 8},
                       {8, 1, 4, 0},        {0, 5, 24, 0},       {-1, 5, 24, 0}, {32767, 32767, 24, 3221127168}};
    for (const Cas& c : cas) {
        EXPECT_EQ(WinApiTailleDib(c.largeur, c.hauteur, c.bits), c.taille) << c.largeur << "x" << c.hauteur;
    }
}

TEST(Composition, RoutinesDePixels) {
    struct Cas {
        const char* quoi;
        QRgb page, image;
        int poidsPage, poidsImage;  // both 1000: additive blend
        QRgb attendu;
    };
    // The blend adds and holds at 255 (200 + 100 stops there). A fade is the weighted mean: red
    // (30*10 + 150*5) / 15 = 70, and blue 255*25 / 100 = 63.75 rounds to 64.
    const Cas cas[] = {
        {"blend held at 255", qRgb(100, 200, 250), qRgb(100, 100, 10), 1000, 1000, qRgb(200, 255, 255)},
        {"fade 10 / 5", qRgb(30, 60, 90), qRgb(150, 0, 255), 10, 5, qRgb(70, 40, 145)},
        {"fade 25 / 75, rounded", qRgb(0, 100, 255), qRgb(100, 0, 0), 25, 75, qRgb(75, 25, 64)},
        {"fade 100 / 0", qRgb(1, 2, 3), qRgb(200, 200, 200), 100, 0, qRgb(1, 2, 3)},
        {"fade 0 / 100", qRgb(1, 2, 3), qRgb(200, 201, 202), 0, 100, qRgb(200, 201, 202)},
        {"negative weight counts as 0", qRgb(1, 2, 3), qRgb(200, 201, 202), -5, 100, qRgb(200, 201, 202)},
        {"two zero weights", qRgb(1, 2, 3), qRgb(200, 201, 202), 0, 0, qRgb(1, 2, 3)},
    };
    for (const Cas& c : cas) {
        QImage page = Pixel(c.page);
        if (c.poidsPage == 1000) {
            ADDITIONNEIMAGES(page, Pixel(c.image));
        } else {
            FONDUIMAGES(page, c.poidsPage, Pixel(c.image), c.poidsImage);
        }
        EXPECT_EQ(page.pixel(0, 0) & 0xFFFFFF, c.attendu & 0xFFFFFF) << c.quoi;
    }
    QImage ombre = Pixel(qRgb(10, 128, 250));
    // Shifts each component and holds it within 0..255: 250 + 50 stops at 255, and 60 - 90 stops
    // at 0.
    AJOUTENTIER(ombre, 50);
    EXPECT_EQ(ombre.pixel(0, 0) & 0xFFFFFF, qRgb(60, 178, 255) & 0xFFFFFF);
    AJOUTENTIER(ombre, -90);
    EXPECT_EQ(ombre.pixel(0, 0) & 0xFFFFFF, qRgb(0, 88, 165) & 0xFFFFFF);
    QImage deux(2, 1, QImage::Format_RGB32);
    // Images of different sizes are refused.
    EXPECT_THROW(ADDITIONNEIMAGES(deux, Pixel(0)), std::invalid_argument);
}

TEST(Composition, FonduExactPourToutesComposantesEtTousPoids) {
    // Every pair of components (page x, picture y in red; the other way in
    // green) under weights small, large, at the edge of the products' range
    // and past it: each is the weighted mean rounded to nearest.
    QImage page(256, 256, QImage::Format_RGB32), image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            page.setPixel(x, y, qRgb(x, y, (x * 7 + y) & 255));
            image.setPixel(x, y, qRgb(y, x, (x + y * 13) & 255));
        }
    }
    struct Poids {
        int page, image;
    };
    const Poids poids[] = {{10, 5},         {30, 70},        {70, 30},         {1, 0},          {0, 1},
                           {1, 1},          {3, 7},          {1, 2},           {100, 100},      {123457, 987},
                           {1, 8405022},    {5000000, 3},    {3000001, 5405023}, {4194304, 4194303},
                           {4202512, 4202512}, {4202512, 4202513}, {2147483647, 1}, {2147483647, 2147483647},
                           // small sums, one for each power of two up to 128 and either side of it
                           {1, 2},          {2, 2},          {4, 1},           {6, 2},          {0, 9},
                           {16, 1},         {31, 1},         {30, 3},          {63, 1},         {40, 25},
                           {100, 27},       {64, 64},        {127, 1},         {0, 128},        {128, 1}};
    // Rows of a length the blend takes four pixels at a time, and of one it does not.
    for (const int largeur : {256, 253}) {
        for (const Poids& p : poids) {
            QImage fondu = page.copy(0, 0, largeur, 256);
            FONDUIMAGES(fondu, p.page, image.copy(0, 0, largeur, 256), p.image);
            // The reference is computed in 64 bits, so weights of 2147483647 cannot overflow.
            // Every pair in the table has a positive sum, which the division needs.
            const long long somme = static_cast<long long>(p.page) + p.image;
            const auto moyenne = [&](int d, int s) {
                // For d = 255, s = 0 and weights 25 / 75: (6375 + 50) / 100 = 64.
                return static_cast<int>((d * static_cast<long long>(p.page) + s * static_cast<long long>(p.image) +
                                         somme / 2) / somme);
            };
            int differences = 0;
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < largeur; ++x) {
                    const QRgb d = page.pixel(x, y), s = image.pixel(x, y);
                    const QRgb attendu = qRgb(moyenne(qRed(d), qRed(s)), moyenne(qGreen(d), qGreen(s)),
                                              moyenne(qBlue(d), qBlue(s)));
                    if (fondu.pixel(x, y) != attendu) ++differences;
                }
            }
            EXPECT_EQ(differences, 0) << p.page << " / " << p.image << ", rows of " << largeur;
        }
    }
}

TEST(Composition, EffetsSelonLeSysteme) {
    const QImage image = Pixel(qRgb(0, 0, 200));  // stretched over the rectangle
    struct Cas {
        SystemeAffichage systeme;
        QRgb addition, fondu, ombre;
    };
    const QRgb page = qRgb(100, 100, 100) & 0xFFFFFF;
    // With no flag set: addition gives (100, 100, 255) with blue held, the 50/50 fade gives (50,
    // 50, 150), and the shadow gives 100 - 40 = 60. With either flag set, addition and shadow
    // leave the page alone, but the fade, which takes no SystemeAffichage, still applies.
    const Cas cas[] = {
        {{false, false}, qRgb(100, 100, 255) & 0xFFFFFF, qRgb(50, 50, 150) & 0xFFFFFF, qRgb(60, 60, 60) & 0xFFFFFF},
        {{true, false}, page, qRgb(50, 50, 150) & 0xFFFFFF, page},
        {{false, true}, page, qRgb(50, 50, 150) & 0xFFFFFF, page},
    };
    for (const Cas& c : cas) {
        Surface a(4, 4, Rgb(100, 100, 100)), f(4, 4, Rgb(100, 100, 100)), o(4, 4, Rgb(100, 100, 100));
        // The 1x1 image is stretched over the 2x2 rectangle at (1, 1); every pixel outside it must
        // keep the page colour.
        AdditionImages(c.systeme, a, QRect(1, 1, 2, 2), image, image.rect());
        FondImages(f, 50, QRect(1, 1, 2, 2), image, 50, image.rect());
        Ombre(c.systeme, o, 1, 1, 2, 2, -40);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool dedans = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                EXPECT_EQ(P(a, x, y), dedans ? c.addition : page) << c.systeme.SystemeWindowsNT << " " << x << "," << y;
                EXPECT_EQ(P(f, x, y), dedans ? c.fondu : page) << c.systeme.SystemeWindowsNT << " " << x << "," << y;
                EXPECT_EQ(P(o, x, y), dedans ? c.ombre : page) << c.systeme.SystemeWindowsNT << " " << x << "," << y;
            }
        }
    }
}

TEST(Composition, OmbreBornesEtClip) {
    const SystemeAffichage systeme{false, false};
    Surface s(4, 4, Rgb(100, 100, 100));
    // A zero width or a negative height changes nothing.
    Ombre(systeme, s, 0, 0, 0, 4, 50);
    Ombre(systeme, s, 0, 0, 4, -1, 50);
    EXPECT_EQ(P(s, 0, 0), qRgb(100, 100, 100) & 0xFFFFFF);
    s.PousserClip(QRect(0, 0, 2, 4));
    // Cut to both the surface and the clip: only columns 0 and 1 lighten to 150, and column 2
    // stays at 100.
    Ombre(systeme, s, -3, 0, 10, 4, 50);  // reaches past the surface and the clip
    EXPECT_EQ(P(s, 1, 0), qRgb(150, 150, 150) & 0xFFFFFF);
    EXPECT_EQ(P(s, 2, 0), qRgb(100, 100, 100) & 0xFFFFFF);
}

TEST(Composition, OmbreDesCotes) {
    const SystemeAffichage systeme{false, false};
    Surface s(130, 80, Rgb(200, 200, 200));
    // Strips 5 pixels wide along the right and bottom of the 100x50 rectangle at (10, 10), moved 5
    // along: x 110..114 over y 15..64, and x 15..109 over y 60..64. They do not overlap, so each
    // pixel darkens once, 200 - 50 = 150.
    OmbreCotes(systeme, s, 10, 10, 100, 50, 5, -50);
    const QRegion attendue = QRegion(QRect(110, 15, 5, 50)) + QRegion(QRect(15, 60, 95, 5));
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 130; ++x) {
            const QRgb voulu = attendue.contains(QPoint(x, y)) ? qRgb(150, 150, 150) : qRgb(200, 200, 200);
            // Stops at the first wrong pixel rather than reporting thousands.
            ASSERT_EQ(P(s, x, y), voulu & 0xFFFFFF) << x << "," << y;
        }
    }
    Surface t(130, 80, Rgb(200, 200, 200));
    const QImage avant = t.Image().copy();
    // A width of 0 leaves the image untouched.
    OmbreCotes(systeme, t, 10, 10, 100, 50, 0, -50);
    EXPECT_EQ(t.Image(), avant);
}

}  // namespace
}  // namespace korv::display
