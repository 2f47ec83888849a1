#include "display/composition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korv::display {

namespace {

QRgb* Ligne(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
const QRgb* Ligne(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

void VerifierPaire(const QImage& destination, const QImage& source, const char* routine) {
    if (destination.format() != QImage::Format_RGB32 || source.format() != QImage::Format_RGB32 ||
        destination.size() != source.size()) {
        throw std::invalid_argument(std::string(routine) + ": two RGB32 images of the same size are needed");
    }
}

int Borne(int v) { return std::clamp(v, 0, 255); }

// Applies `f(d, s)` to each component of each pixel of `destination`.
template <class F>
void ParComposante(QImage& destination, const QImage& source, F f) {
    const int largeur = destination.width(), hauteur = destination.height();
    for (int y = 0; y < hauteur; ++y) {
        QRgb* d = Ligne(destination, y);
        const QRgb* s = Ligne(source, y);
        for (int x = 0; x < largeur; ++x) {
            const QRgb dp = d[x], sp = s[x];
            d[x] = qRgb(f(qRed(dp), qRed(sp)), f(qGreen(dp), qGreen(sp)), f(qBlue(dp), qBlue(sp)));
        }
    }
}

// Division by one divisor as a product and a shift, exact for every
// numerator below 2^31: floor(n / diviseur) = (n * m) >> decalage, with m
// the divisor's reciprocal rounded up, 31 bits more than the divisor has.
// The cross-fade divides three times per pixel by the same sum of weights,
// and a division costs many times a product.
struct DivisionFixe {
    static constexpr std::uint64_t kNumerateurMax = (std::uint64_t{1} << 31) - 1;

    // 1 <= diviseur <= kNumerateurMax.
    explicit DivisionFixe(std::uint64_t diviseur) {
        int bits = 0;  // 2^(bits - 1) < diviseur <= 2^bits
        while ((std::uint64_t{1} << bits) < diviseur) ++bits;
        decalage = 31 + bits;
        m = ((std::uint64_t{1} << decalage) + diviseur - 1) / diviseur;  // at most 2^32: n * m < 2^63
    }
    std::uint64_t m = 0;
    int decalage = 0;
};

// The two work pictures of a blend: the destination's pixels under `vers`
// (as far as the surface reaches) and the source stretched over the same
// place. Source pixels that the stretch cannot reach take the destination's.
struct PaireTravail {
    QRect zone;  // part of `vers` inside the destination
    QImage page;
    QImage image;
};

PaireTravail PreparerPaire(const Surface& destination, const QRect& vers, const QImage& source, const QRect& depuis) {
    PaireTravail p;
    p.zone = vers.intersected(destination.Rectangle());
    if (p.zone.isEmpty()) return p;
    p.page = destination.Copie(p.zone);
    Surface etiree(p.page);
    etiree.TransfererEtire(vers.translated(-p.zone.topLeft()), source, depuis, OperationRaster::SrcCopy);
    p.image = etiree.Image();
    return p;
}

// The cross-fade for sums of weights from 2 to 128 (the blends' own: 10
// and 5, or a percentage). Every numerator n = d * pd + s * ps + sum / 2 is
// then below 2^15, and with b = ceil(log2 sum), k = 15 + b and m =
// ceil(2^k / sum) (below 2^16), floor(n / sum) = (n * m) >> k for all of
// them: n times m's rounding error (below sum <= 2^b) stays below 2^k. So
// each component takes 16-bit lanes: products, the high half of n * m,
// then a shift by b - 1.
void FonduPetitsPoids(QImage& destination, int pd, const QImage& source, int ps) {
    const int somme = pd + ps;
    int b = 0;
    while ((1 << b) < somme) ++b;
    const int k = 15 + b;
    const auto m = static_cast<std::uint32_t>(((std::int64_t{1} << k) + somme - 1) / somme);
    const auto moitie = static_cast<std::uint32_t>(somme / 2);
    const auto moyenne = [&](std::uint32_t d, std::uint32_t s) {
        return ((d * static_cast<std::uint32_t>(pd) + s * static_cast<std::uint32_t>(ps) + moitie) * m) >> k;
    };
    const auto pixel = [&](QRgb d, QRgb s) -> QRgb {
        return 0xFF000000u | moyenne((d >> 16) & 0xFFu, (s >> 16) & 0xFFu) << 16 |
               moyenne((d >> 8) & 0xFFu, (s >> 8) & 0xFFu) << 8 | moyenne(d & 0xFFu, s & 0xFFu);
    };
    const int largeur = destination.width(), hauteur = destination.height();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i vpd = _mm_set1_epi16(static_cast<short>(pd));
    const __m128i vps = _mm_set1_epi16(static_cast<short>(ps));
    const __m128i vmoitie = _mm_set1_epi16(static_cast<short>(moitie));
    const __m128i vm = _mm_set1_epi16(static_cast<short>(static_cast<std::uint16_t>(m)));
    const __m128i decalage = _mm_cvtsi32_si128(b - 1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Four components of two pixels, in 16-bit lanes.
    const auto moyennes = [&](__m128i d, __m128i s) {
        const __m128i n = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, vpd), _mm_mullo_epi16(s, vps)), vmoitie);
        return _mm_srl_epi16(_mm_mulhi_epu16(n, vm), decalage);
    };
#endif
    for (int y = 0; y < hauteur; ++y) {
        QRgb* d = Ligne(destination, y);
        const QRgb* s = Ligne(source, y);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= largeur; x += 4) {
            const __m128i dd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i ss = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i bas = moyennes(_mm_unpacklo_epi8(dd, zero), _mm_unpacklo_epi8(ss, zero));
            const __m128i haut = moyennes(_mm_unpackhi_epi8(dd, zero), _mm_unpackhi_epi8(ss, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_packus_epi16(bas, haut), opaque));
        }
#endif
        for (; x < largeur; ++x) d[x] = pixel(d[x], s[x]);
    }
}

}  // namespace

std::int64_t WinApiTailleDib(std::int32_t largeur, std::int32_t hauteur, std::int32_t bitsParPixel) {
    if (largeur < 0 || hauteur < 0) return 0;
    if (bitsParPixel != 24 && bitsParPixel != 1) return 0;
    const std::int64_t octetsLigne = (std::int64_t{largeur} * bitsParPixel + 31) / 32 * 4;
    return octetsLigne * hauteur;
}

void ADDITIONNEIMAGES(QImage& destination, const QImage& source) {
    VerifierPaire(destination, source, "ADDITIONNEIMAGES");
    ParComposante(destination, source, [](int d, int s) { return std::min(d + s, 255); });
}

void FONDUIMAGES(QImage& destination, int poidsDestination, const QImage& source, int poidsSource) {
    VerifierPaire(destination, source, "FONDUIMAGES");
    const int pd = std::max(poidsDestination, 0), ps = std::max(poidsSource, 0);
    const long long somme = static_cast<long long>(pd) + ps;
    if (somme == 0) return;
    const long long moitie = somme / 2;
    if (somme >= 2 && somme <= 128) {
        FonduPetitsPoids(destination, pd, source, ps);
        return;
    }
    if (255 * somme + moitie <= static_cast<long long>(DivisionFixe::kNumerateurMax)) {
        // The product by m of d * pd + s * ps + moitie is the sum of one
        // term read by d and one read by s: two tables of 256, made once.
        const DivisionFixe parSomme(static_cast<std::uint64_t>(somme));
        std::array<std::uint64_t, 256> parD{}, parS{};
        for (std::uint64_t v = 0; v < 256; ++v) {
            parD[v] = v * static_cast<std::uint64_t>(pd) * parSomme.m;
            parS[v] = (v * static_cast<std::uint64_t>(ps) + static_cast<std::uint64_t>(moitie)) * parSomme.m;
        }
        const int decalage = parSomme.decalage;
        ParComposante(destination, source, [&](int d, int s) {
            const std::uint64_t produit = parD[static_cast<std::size_t>(d)] + parS[static_cast<std::size_t>(s)];
            return static_cast<int>(produit >> decalage);
        });
        return;
    }
    ParComposante(destination, source, [&](int d, int s) {
        return static_cast<int>((static_cast<long long>(d) * pd + static_cast<long long>(s) * ps + moitie) / somme);
    });
}

void AJOUTENTIER(QImage& image, int valeur) {
    if (image.format() != QImage::Format_RGB32) throw std::invalid_argument("AJOUTENTIER: an RGB32 image is needed");
    const int v = std::clamp(valeur, -255, 255);
    const int largeur = image.width(), hauteur = image.height();
    for (int y = 0; y < hauteur; ++y) {
        QRgb* d = Ligne(image, y);
        for (int x = 0; x < largeur; ++x) {
            const QRgb p = d[x];
            d[x] = qRgb(Borne(qRed(p) + v), Borne(qGreen(p) + v), Borne(qBlue(p) + v));
        }
    }
}

void AdditionImages(const SystemeAffichage& systeme, Surface& destination, const QRect& vers, const QImage& source,
                    const QRect& depuis) {
    if (systeme.EcranPalette || systeme.SystemeWindowsNT) return;
    PaireTravail p = PreparerPaire(destination, vers, source, depuis);
    if (p.zone.isEmpty()) return;
    // Where the stretch left the page's own pixels, adding them would double
    // the page: add black there instead.
    Surface ajout(p.zone.width(), p.zone.height(), kNoir);
    ajout.TransfererEtire(vers.translated(-p.zone.topLeft()), source, depuis, OperationRaster::SrcCopy);
    ADDITIONNEIMAGES(p.page, ajout.Image());
    destination.Transferer(p.zone.topLeft(), p.page, p.page.rect(), OperationRaster::SrcCopy);
}

void FondImages(Surface& destination, int poidsDestination, const QRect& vers, const QImage& source,
                int poidsSource, const QRect& depuis) {
    PaireTravail p = PreparerPaire(destination, vers, source, depuis);
    if (p.zone.isEmpty()) return;
    FONDUIMAGES(p.page, poidsDestination, p.image, poidsSource);
    destination.Transferer(p.zone.topLeft(), p.page, p.page.rect(), OperationRaster::SrcCopy);
}

void Ombre(const SystemeAffichage& systeme, Surface& surface, int x, int y, int largeur, int hauteur, int valeur) {
    if (systeme.EcranPalette || systeme.SystemeWindowsNT || largeur <= 0 || hauteur <= 0) return;
    const QRect zone = QRect(x, y, largeur, hauteur).intersected(surface.Rectangle());
    if (zone.isEmpty()) return;
    QImage pixels = surface.Copie(zone);
    AJOUTENTIER(pixels, valeur);
    surface.Transferer(zone.topLeft(), pixels, pixels.rect(), OperationRaster::SrcCopy);
}

void OmbreCotes(const SystemeAffichage& systeme, Surface& surface, int x, int y, int largeur, int hauteur,
                int epaisseur, int valeur) {
    if (epaisseur <= 0) return;
    Ombre(systeme, surface, x + largeur, y + epaisseur, epaisseur, hauteur, valeur);
    Ombre(systeme, surface, x + epaisseur, y + hauteur, largeur - epaisseur, epaisseur, valeur);
}

}  // namespace korv::display
