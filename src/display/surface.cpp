/*
 * Implements the surface's clip stack, fills, lines and shapes over an RGB32 QImage. A fill of the
 * whole surface may be kept as a pending colour in `fondDiffere_` and written only when a later
 * call reads the pixels or draws over part of them, so those calls start with `EcrireFond`. Fills
 * intersect their region with `Clip()` and write the resulting rectangles straight into the scan
 * lines, while pens wider than one pixel go through QPainter with the same clip. The
 * twips-per-pixel resolution is also stored in the image as dots per metre.
 */
#include "display/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace korv::display {

namespace {

constexpr double kPoucesParMetre = 39.3700787;
constexpr int kTwipsParPouce = 1440;

// Reading a scan line as QRgb is valid only because every image here is kept in Format_RGB32.
QRgb* Ligne32(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

// n pixels of value p from d on, eight per copy of a filled block: the
// compiler makes it wide stores, where the plain loop stored one pixel at a
// time (pages are filled whole at each showing).
void RemplirPixels(QRgb* d, std::size_t n, QRgb p) {
    // Example: n = 19 gives two 8-pixel block copies, then the final std::fill writes the
    // remaining 3.
    QRgb bloc[8];
    std::fill(std::begin(bloc), std::end(bloc), p);
    for (; n >= 8; n -= 8, d += 8) std::memcpy(d, bloc, sizeof bloc);
    std::fill(d, d + n, p);
}

// Writes straight into memory with no clip and no bounds check, so `r` must already lie inside the
// image.
void RemplirSansClip(QImage& image, const QRect& r, QRgb p) {
    uchar* base = image.bits();
    const qsizetype pas = image.bytesPerLine();
    const auto ligne = [&](int y) {
        return reinterpret_cast<QRgb*>(base + static_cast<std::ptrdiff_t>(y) * pas) + r.left();
    };
    // Whole rows with nothing between them are one run.
    if (r.left() == 0 && r.width() == image.width() && pas == static_cast<qsizetype>(r.width() * sizeof(QRgb))) {
        // Example: a full 800 x 600 image with no row padding is filled as one run of 480000
        // pixels.
        RemplirPixels(ligne(r.top()), static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()), p);
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) RemplirPixels(ligne(y), static_cast<std::size_t>(r.width()), p);
}

}  // namespace

// Any value other than the six listed codes falls out of the switch and gives nullopt.
std::optional<OperationRaster> OperationRasterDepuisCode(std::uint32_t code) {
    switch (static_cast<OperationRaster>(code)) {
        case OperationRaster::SrcCopy:
        case OperationRaster::SrcAnd:
        case OperationRaster::SrcPaint:
        case OperationRaster::SrcInvert:
        case OperationRaster::MergePaint:
        case OperationRaster::DstInvert:
            return static_cast<OperationRaster>(code);
    }
    return std::nullopt;
}

QRect RectangleDepuisCoins(int x1, int y1, int x2, int y2) {
    // Both corners are included, so (5, 8) and (2, 3) give left 2, top 3, width 4, height 6.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

Surface::Surface(int largeur, int hauteur, Couleur fond) { Redimensionner(largeur, hauteur, fond); }

Surface::Surface(const QImage& image)
    : image_(image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32)) {
    // Reapplies the current resolution so the copied image carries matching dots per metre.
    DefinirResolution(twipsParPixelX_, twipsParPixelY_);
}

void Surface::DefinirRemplissagesDifferes(bool actif) {
    // Writes any pending fill before deferral stops, so the image holds real pixels from then on.
    if (!actif) EcrireFond();
    differer_ = actif;
}

void Surface::EcrireFond() const {
    if (!fondDiffere_) return;
    const QRgb p = *fondDiffere_;
    // The pending colour is cleared before the fill is written. The fill ignores the clip, which
    // is correct because `DiffererFond` keeps a fill only when no clip is pushed.
    fondDiffere_.reset();
    RemplirSansClip(image_, image_.rect(), p);
}

bool Surface::DiffererFond(const QRect& r, Couleur c) {
    // The whole surface, no clip, and no painter drawing on it meanwhile.
    if (!differer_ || !clips_.empty() || image_.isNull() || !r.contains(image_.rect()) || image_.paintingActive()) {
        return false;
    }
    // A newer whole-surface fill replaces any colour still pending, and no pixel is written.
    fondDiffere_ = VersQRgb(c);
    return true;
}

void Surface::Redimensionner(int largeur, int hauteur, Couleur fond) {
    // The pending fill and the clips belong to the old image, so both are dropped. A size of 0 or
    // less leaves a null image but keeps the resolution fields.
    fondDiffere_.reset();
    clips_.clear();
    if (largeur <= 0 || hauteur <= 0) {
        image_ = QImage();
        return;
    }
    image_ = QImage(largeur, hauteur, QImage::Format_RGB32);
    image_.fill(VersQRgb(fond));
    DefinirResolution(twipsParPixelX_, twipsParPixelY_);
}

void Surface::DefinirResolution(std::int32_t twipsParPixelX, std::int32_t twipsParPixelY) {
    if (twipsParPixelX <= 0 || twipsParPixelY <= 0) {
        // Throws before changing anything, so the surface keeps its previous resolution.
        throw std::invalid_argument("Surface::DefinirResolution: twips per pixel must be positive");
    }
    twipsParPixelX_ = twipsParPixelX;
    twipsParPixelY_ = twipsParPixelY;
    if (image_.isNull()) return;
    // Example: 15 twips per pixel gives 96 pixels per inch, and 96 * 39.37 + 0.5 truncates to 3780
    // dots per metre.
    image_.setDotsPerMeterX(static_cast<int>(kTwipsParPouce / double(twipsParPixelX) * kPoucesParMetre + 0.5));
    image_.setDotsPerMeterY(static_cast<int>(kTwipsParPouce / double(twipsParPixelY) * kPoucesParMetre + 0.5));
}

// --- Clip stack ---

void Surface::PousserClip(const QRegion& region) { clips_.push_back(Clip().intersected(region)); }

void Surface::RetirerClip() {
    // `PousserClip` intersects each region with the clip below it, so the top entry alone is the
    // current clip.
    if (!clips_.empty()) clips_.pop_back();
}

void Surface::ViderClips() { clips_.clear(); }

QRegion Surface::Clip() const {
    if (clips_.empty()) return QRegion(image_.rect());
    return clips_.back();
}

// --- Pixels ---

Couleur Surface::Pixel(int x, int y) const {
    // Coordinates outside the image return black without writing a pending fill. Reads ignore the
    // clip.
    if (!image_.rect().contains(x, y)) return kNoir;
    EcrireFond();
    return DepuisQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Surface::DefinirPixel(int x, int y, Couleur c) {
    // The clip never reaches beyond the image, so passing this test also keeps the index in range.
    if (!Clip().contains(QPoint(x, y))) return;
    EcrireFond();
    Ligne32(image_, y)[x] = VersQRgb(c);
}

void Surface::DefinirPixels(std::span<const QPoint> points, Couleur c) {
    const QRegion zone = Clip();
    const QRgb p = VersQRgb(c);
    for (const QPoint& q : points) {
        if (zone.contains(q)) Ligne32(image_, q.y())[q.x()] = p;
    }
}

// --- Fills and shapes ---

void Surface::Remplir(Couleur c) {
    // A fill of the whole surface may be deferred. Otherwise it is a clipped fill like any other.
    if (DiffererFond(image_.rect(), c)) return;
    RemplirRegion(QRegion(image_.rect()), c);
}

void Surface::RemplirRectangle(const QRect& r, Couleur c) {
    // An empty rectangle does nothing. A deferred fill requires `r` to cover the whole image.
    if (r.isEmpty() || DiffererFond(r, c)) return;
    RemplirRegion(QRegion(r), c);
}

void Surface::RemplirBoite(int x1, int y1, int x2, int y2, Couleur c) {
    RemplirRectangle(RectangleDepuisCoins(x1, y1, x2, y2), c);
}

void Surface::RemplirRegion(const QRegion& region, Couleur c) {
    if (image_.isNull()) return;
    // A pending fill is written first, so a partial fill lands on top of it rather than being
    // overwritten later.
    EcrireFond();
    const QRgb p = VersQRgb(c);
    const QRegion zone = Clip().intersected(region);
    for (const QRect& r : zone) RemplirSansClip(image_, r, p);
}

void Surface::Cadre(int x1, int y1, int x2, int y2, Couleur c, int epaisseur) {
    if (epaisseur < 1) epaisseur = 1;
    const QRect milieu = RectangleDepuisCoins(x1, y1, x2, y2);
    // The pen is centred on the edge: w / 2 pixels outside, (w - 1) / 2 inside.
    const int dehors = epaisseur / 2;
    const int dedans = (epaisseur - 1) / 2;
    const QRect exterieur = milieu.adjusted(-dehors, -dehors, dehors, dehors);
    // Example: the box (10, 10)-(20, 20) at width 3 gives exterior (9, 9)-(21, 21) and interior
    // (12, 12)-(18, 18), a ring of rows 9 to 11 on each side. At width 1 the interior is (11,
    // 11)-(19, 19), leaving only the edge pixels. A box too small for an interior is filled solid.
    const QRect interieur = milieu.adjusted(dedans + 1, dedans + 1, -dedans - 1, -dedans - 1);
    QRegion anneau(exterieur);
    if (interieur.isValid()) anneau -= QRegion(interieur);
    RemplirRegion(anneau, c);
}

void Surface::Ligne(QPoint a, QPoint b, Couleur c, int epaisseur, bool avecDernierPoint) {
    if (image_.isNull()) return;
    EcrireFond();
    if (epaisseur <= 1) {
        // Bresenham, so that a one-pixel line is the same on every platform.
        const QRegion zone = Clip();
        const QRgb p = VersQRgb(c);
        int x = a.x(), y = a.y();
        const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
        const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
        // `err` holds dx plus a negative dy. Doubling it decides whether this step moves in x, in
        // y, or in both.
        int err = dx + dy;
        for (;;) {
            // The end test comes before painting, so without `avecDernierPoint` the end pixel is
            // skipped. When a equals b, nothing is painted at all.
            const bool fin = x == b.x() && y == b.y();
            if (fin && !avecDernierPoint) break;
            if (zone.contains(QPoint(x, y))) Ligne32(image_, y)[x] = p;
            if (fin) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return;
    }
    // Round caps paint both ends of a wide line whatever `avecDernierPoint` says.
    QPainter peintre(&image_);
    peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    peintre.setClipRegion(Clip());
    peintre.setPen(QPen(QColor::fromRgb(VersQRgb(c)), epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawLine(a, b);
}

void Surface::Polyligne(std::span<const QPoint> points, Couleur c, int epaisseur) {
    if (points.empty()) return;
    if (points.size() == 1) {
        // A single point is drawn only at width 1; a wider pen draws nothing.
        if (epaisseur <= 1) DefinirPixel(points[0].x(), points[0].y(), c);
        return;
    }
    if (epaisseur <= 1) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Each segment omits its end point, which the next segment starts on, so every shared
            // vertex is painted once. Only the last segment includes its end point.
            Ligne(points[i - 1], points[i], c, 1, i + 1 == points.size());
        }
        return;
    }
    EcrireFond();
    QPainter peintre(&image_);
    peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    peintre.setClipRegion(Clip());
    peintre.setPen(QPen(QColor::fromRgb(VersQRgb(c)), epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void Surface::Polygone(std::span<const QPoint> points, std::optional<Couleur> remplissage,
                       std::optional<Couleur> contour, int epaisseur) {
    if (points.size() < 2 || image_.isNull()) return;
    EcrireFond();
    // The fill is drawn before the outline, so the outline stays on top.
    if (remplissage) {
        QPainter peintre(&image_);
        peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        peintre.setClipRegion(Clip());
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(QColor::fromRgb(VersQRgb(*remplissage)));
        peintre.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    }
    if (!contour) return;
    if (epaisseur <= 1) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The modulo adds the closing segment from the last point back to the first. Omitting
            // each end point paints every vertex exactly once.
            Ligne(points[i], points[(i + 1) % points.size()], *contour, 1, false);
        }
        return;
    }
    QPainter peintre(&image_);
    peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    peintre.setClipRegion(Clip());
    peintre.setPen(QPen(QColor::fromRgb(VersQRgb(*contour)), epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

QImage Surface::Copie(const QRect& r) const {
    EcrireFond();
    // A rectangle partly outside the surface yields a smaller image, and one entirely outside
    // yields an empty image.
    return image_.copy(r.intersected(image_.rect()));
}

}  // namespace korv::display
