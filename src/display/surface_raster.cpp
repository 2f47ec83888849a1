// Raster operations of Surface: our own loops over the scan lines.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <QImage>

#include "display/surface.h"

namespace korv::display {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

template <OperationRaster Op>
inline QRgb Combine(QRgb s, QRgb d) {
    if constexpr (Op == OperationRaster::SrcCopy) return s | kOpaque;
    if constexpr (Op == OperationRaster::SrcAnd) return (s & d) | kOpaque;
    if constexpr (Op == OperationRaster::SrcPaint) return s | d | kOpaque;
    if constexpr (Op == OperationRaster::SrcInvert) return (s ^ d) | kOpaque;
    if constexpr (Op == OperationRaster::MergePaint) return ~s | d | kOpaque;
    if constexpr (Op == OperationRaster::DstInvert) return ~d | kOpaque;
    return d;
}

// Calls f.template operator()<Op>() with the operation as a constant, so
// that the pixel loops carry no switch.
template <class F>
void SelonOperation(OperationRaster op, F&& f) {
    switch (op) {
        case OperationRaster::SrcCopy: f.template operator()<OperationRaster::SrcCopy>(); return;
        case OperationRaster::SrcAnd: f.template operator()<OperationRaster::SrcAnd>(); return;
        case OperationRaster::SrcPaint: f.template operator()<OperationRaster::SrcPaint>(); return;
        case OperationRaster::SrcInvert: f.template operator()<OperationRaster::SrcInvert>(); return;
        case OperationRaster::MergePaint: f.template operator()<OperationRaster::MergePaint>(); return;
        case OperationRaster::DstInvert: f.template operator()<OperationRaster::DstInvert>(); return;
    }
}

QImage EnRgb32(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// The rows of a 32-bit image by address: the image is detached once, not at
// each row.
class Lignes {
public:
    explicit Lignes(QImage& image) : base_(image.bits()), pas_(image.bytesPerLine()) {}
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(base_ + static_cast<std::ptrdiff_t>(y) * pas_); }

private:
    uchar* base_;
    qsizetype pas_;
};

class LignesLues {
public:
    explicit LignesLues(const QImage& image) : base_(image.constBits()), pas_(image.bytesPerLine()) {}
    const QRgb* operator[](int y) const {
        return reinterpret_cast<const QRgb*>(base_ + static_cast<std::ptrdiff_t>(y) * pas_);
    }
    const uchar* Octets(int y) const { return base_ + static_cast<std::ptrdiff_t>(y) * pas_; }

private:
    const uchar* base_;
    qsizetype pas_;
};

// d[k] = Combine(s[k], d[k]) for n pixels, eight at a time: at -O2 the
// compiler widens only loops of a fixed count into vector loads and stores.
// The two rows never overlap: the source is another image, or a copy of the
// surface's own pixels taken before the surface was written.
template <OperationRaster Op>
void CombinerLigne(QRgb* __restrict d, const QRgb* __restrict s, int n) {
    for (; n >= 8; n -= 8, d += 8, s += 8) {
        for (int k = 0; k < 8; ++k) d[k] = Combine<Op>(s[k], d[k]);
    }
    for (int k = 0; k < n; ++k) d[k] = Combine<Op>(s[k], d[k]);
}

}  // namespace

void Surface::Transferer(QPoint vers, const QImage& source, QRect depuis, OperationRaster op) {
    if (image_.isNull() || depuis.isEmpty()) return;
    if (op == OperationRaster::DstInvert) {
        Inverser(QRect(vers, depuis.size()));
        return;
    }
    const QImage src = EnRgb32(source);  // also keeps the pixels when source is this surface
    const QRect lisible = depuis.intersected(src.rect());
    if (lisible.isEmpty()) return;
    const QPoint decalage = vers - depuis.topLeft();
    const QRegion zone = Clip().intersected(lisible.translated(decalage));
    if (zone.isEmpty()) return;
    // A copy over every pixel leaves nothing of a kept fill.
    if (op == OperationRaster::SrcCopy && zone.rectCount() == 1 && zone.boundingRect() == image_.rect()) {
        fondDiffere_.reset();
    } else {
        EcrireFond();
    }
    const Lignes cible(image_);  // parts from `src` here when they shared their pixels
    const LignesLues lues(src);
    SelonOperation(op, [&]<OperationRaster Op>() {
        for (const QRect& r : zone) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                CombinerLigne<Op>(cible[y] + r.left(), lues[y - decalage.y()] + (r.left() - decalage.x()), r.width());
            }
        }
    });
}

void Surface::TransfererEtire(const QRect& vers, const QImage& source, const QRect& depuis, OperationRaster op) {
    if (image_.isNull() || vers.isEmpty() || depuis.isEmpty()) return;
    if (op == OperationRaster::DstInvert) {
        Inverser(vers);
        return;
    }
    const QImage src = EnRgb32(source);
    const QRect limites = src.rect();
    const QRegion zone = Clip().intersected(vers);
    const std::int64_t lc = vers.width(), hc = vers.height();
    const std::int64_t ls = depuis.width(), hs = depuis.height();
    // Source column of each target column: the one under the pixel's centre.
    std::vector<int> colonnes(static_cast<std::size_t>(lc));
    for (std::int64_t u = 0; u < lc; ++u) {
        colonnes[static_cast<std::size_t>(u)] = depuis.left() + static_cast<int>((2 * u + 1) * ls / (2 * lc));
    }
    // The source columns never decrease: those inside the picture are one
    // run of target columns, found once instead of tested per pixel.
    const auto premiere = std::lower_bound(colonnes.begin(), colonnes.end(), limites.left());
    const auto apres = std::upper_bound(premiere, colonnes.end(), limites.right());
    if (premiere == apres || zone.isEmpty()) return;
    const int xPremier = vers.left() + static_cast<int>(premiere - colonnes.begin());
    const int xDernier = vers.left() + static_cast<int>(apres - colonnes.begin()) - 1;
    // Columns taken one after the other (nothing stretched across, as for a
    // background as large as its page) are read as a plain row.
    const bool contigues = std::adjacent_find(premiere, apres, [](int a, int b) { return b != a + 1; }) == apres;
    const auto ligneSource = [&](int y) {
        return depuis.top() + static_cast<int>((2 * std::int64_t{y - vers.top()} + 1) * hs / (2 * hc));
    };
    // A copy over every pixel (every column and row of the surface taken
    // from within the picture: the source rows never decrease either)
    // leaves nothing of a kept fill.
    const QRect tout = image_.rect();
    if (op == OperationRaster::SrcCopy && zone.rectCount() == 1 && zone.boundingRect() == tout &&
        xPremier <= tout.left() && xDernier >= tout.right() && ligneSource(tout.top()) >= limites.top() &&
        ligneSource(tout.bottom()) <= limites.bottom()) {
        fondDiffere_.reset();
    } else {
        EcrireFond();
    }
    const Lignes cible(image_);
    const LignesLues lues(src);
    SelonOperation(op, [&]<OperationRaster Op>() {
        for (const QRect& r : zone) {
            const int x1 = std::max(r.left(), xPremier);
            const int x2 = std::min(r.right(), xDernier);
            if (x1 > x2) continue;
            const int n = x2 - x1 + 1;
            const int* col = colonnes.data() + (x1 - vers.left());
            const QRgb* precedente = nullptr;  // the row just written and the source row it read
            int syPrecedent = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const int sy = ligneSource(y);
                if (sy < limites.top() || sy > limites.bottom()) continue;
                QRgb* d = cible[y] + x1;
                if constexpr (Op == OperationRaster::SrcCopy) {
                    // A copy reads the source alone: a row stretched from
                    // the same source row as the one above is that row again.
                    if (precedente != nullptr && sy == syPrecedent) {
                        std::memcpy(d, precedente, static_cast<std::size_t>(n) * sizeof(QRgb));
                        continue;
                    }
                }
                const QRgb* s = lues[sy];
                if (contigues) {
                    CombinerLigne<Op>(d, s + col[0], n);
                } else {
                    for (int k = 0; k < n; ++k) d[k] = Combine<Op>(s[col[k]], d[k]);
                }
                precedente = d;
                syPrecedent = sy;
            }
        }
    });
}

void Surface::TransfererMono(QPoint vers, const QImage& masque, QRect depuis, OperationRaster op, Couleur couleur0,
                             Couleur couleur1) {
    if (image_.isNull() || depuis.isEmpty()) return;
    if (masque.format() != QImage::Format_Mono && masque.format() != QImage::Format_MonoLSB) {
        throw std::invalid_argument("Surface::TransfererMono: the mask must be a 1-bit image");
    }
    if (op == OperationRaster::DstInvert) {
        Inverser(QRect(vers, depuis.size()));
        return;
    }
    const bool lsb = masque.format() == QImage::Format_MonoLSB;
    const QRgb c0 = VersQRgb(couleur0), c1 = VersQRgb(couleur1);
    const QRect lisible = depuis.intersected(masque.rect());
    if (lisible.isEmpty()) return;
    const QPoint decalage = vers - depuis.topLeft();
    const QRegion zone = Clip().intersected(lisible.translated(decalage));
    if (zone.isEmpty()) return;
    EcrireFond();
    const Lignes cible(image_);
    const LignesLues lues(masque);
    SelonOperation(op, [&]<OperationRaster Op>() {
        // The bit order as a constant too: no test of it per pixel.
        const auto parcourir = [&]<bool Lsb>() {
            for (const QRect& r : zone) {
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const uchar* s = lues.Octets(y - decalage.y());
                    QRgb* d = cible[y];
                    for (int x = r.left(); x <= r.right(); ++x) {
                        const int i = x - decalage.x();
                        const int decale = Lsb ? (i & 7) : 7 - (i & 7);
                        d[x] = Combine<Op>(((s[i >> 3] >> decale) & 1) != 0 ? c1 : c0, d[x]);
                    }
                }
            }
        };
        if (lsb) {
            parcourir.template operator()<true>();
        } else {
            parcourir.template operator()<false>();
        }
    });
}

void Surface::Inverser(const QRect& r) { Inverser(QRegion(r)); }

void Surface::Inverser(const QRegion& region) {
    if (image_.isNull()) return;
    EcrireFond();
    const QRegion zone = Clip().intersected(region);
    if (zone.isEmpty()) return;
    const Lignes cible(image_);
    for (const QRect& r : zone) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* d = cible[y] + r.left();
            int n = r.width();
            for (; n >= 8; n -= 8, d += 8) {
                for (int k = 0; k < 8; ++k) d[k] = Combine<OperationRaster::DstInvert>(0, d[k]);
            }
            for (int k = 0; k < n; ++k) d[k] = Combine<OperationRaster::DstInvert>(0, d[k]);
        }
    }
}

}  // namespace korv::display
