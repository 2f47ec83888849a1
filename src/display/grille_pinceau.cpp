/*
 * Draws grid cells onto a pixel surface, taking most coordinates in twips and turning them into
 * pixels with the surface's own twips per pixel. Clips pushed through the brush are counted, so
 * `ClipEnlever` and the destructor only pop clips this brush pushed. When `pointille_` is set,
 * lines and frames no thicker than one pixel are drawn one pixel on, one off. An edge can be drawn
 * so that it spares the ink of a cell's text. Pictures are loaded by file name relative to
 * `dossier_`, under a clip set for that one picture.
 */
#include "display/grille_pinceau.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/images.h"
#include "display/surface.h"
#include "display/surface_twips.h"
#include "engine/fichier_nom.h"

namespace korv::display {

namespace {
// Only the low 24 bits of the colour code reach the surface; the top byte is dropped.
Couleur VersCouleur(std::int32_t rgb) { return static_cast<Couleur>(rgb) & 0xFFFFFFu; }
}  // namespace

PinceauSurface::~PinceauSurface() {
    // A clip left by an interrupted drawing never outlives the drawing.
    while (clips_ > 0) ClipEnlever();
}

std::int32_t PinceauSurface::PixelX() const { return s_.TwipsParPixelX(); }
std::int32_t PinceauSurface::PixelY() const { return s_.TwipsParPixelY(); }
// For example, 150 twips at 15 twips per pixel give 10 pixels.
int PinceauSurface::X(std::int32_t twips) const { return PixelsDepuisTwips(twips, s_.TwipsParPixelX()); }
int PinceauSurface::Y(std::int32_t twips) const { return PixelsDepuisTwips(twips, s_.TwipsParPixelY()); }

void PinceauSurface::Clip(std::int32_t gauche, std::int32_t haut, std::int32_t droite, std::int32_t bas) {
    // A region's right and bottom edges are outside it.
    s_.PousserClip(QRect(QPoint(X(gauche), Y(haut)), QPoint(X(droite) - 1, Y(bas) - 1)));
    // This count lets the destructor pop exactly the clips this brush pushed.
    ++clips_;
}

void PinceauSurface::ClipEnlever() {
    // Because of this guard, an unbalanced call never removes a clip pushed by someone else.
    if (clips_ == 0) return;
    s_.RetirerClip();
    --clips_;
}

void PinceauSurface::Boite(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t couleur) {
    s_.RemplirBoite(X(x1), Y(y1), X(x2), Y(y2), VersCouleur(couleur));
}

void PinceauSurface::PointsPointilles(int x1, int y1, int x2, int y2, std::int32_t couleur, bool dernier) {
    // One pixel on, one off, counted from the line's start.
    const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    // The step count follows the longer axis, and `dernier` adds the end pixel. From (0,0) to
    // (4,0) with `dernier`, n is 5 and pixels 0, 2 and 4 are set; without it, n is 4 and only 0
    // and 2 are set. Points off the surface are dropped.
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + (dernier ? 1 : 0);
    const int largeur = s_.Largeur(), hauteur = s_.Hauteur();
    std::vector<QPoint> points;
    points.reserve(static_cast<std::size_t>(std::max(n, 0) / 2 + 1));
    for (int i = 0; i < n; i += 2) {
        const int x = x1 + i * dx, y = y1 + i * dy;
        if (x >= 0 && y >= 0 && x < largeur && y < hauteur) points.emplace_back(x, y);
    }
    s_.DefinirPixels(points, VersCouleur(couleur));
}

void PinceauSurface::Cadre(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t couleur,
                           int epaisseur) {
    // Each side includes both of its end pixels, so the dots meet at the corners.
    if (pointille_ && epaisseur <= 1) {
        const int a = X(x1), b = Y(y1), c = X(x2), d = Y(y2);
        PointsPointilles(a, b, c, b, couleur, true);
        PointsPointilles(a, d, c, d, couleur, true);
        PointsPointilles(a, b, a, d, couleur, true);
        PointsPointilles(c, b, c, d, couleur, true);
        return;
    }
    s_.Cadre(X(x1), Y(y1), X(x2), Y(y2), VersCouleur(couleur), epaisseur);
}

void PinceauSurface::Ligne(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t couleur,
                           int epaisseur) {
    // A dotted line leaves out its end pixel, unlike a dotted frame's sides.
    if (pointille_ && epaisseur <= 1) {
        PointsPointilles(X(x1), Y(y1), X(x2), Y(y2), couleur, false);
        return;
    }
    s_.Ligne(QPoint(X(x1), Y(y1)), QPoint(X(x2), Y(y2)), VersCouleur(couleur), epaisseur);
}

void PinceauSurface::LigneEpargnantTexte(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         std::int32_t couleur, int epaisseur, const grid::BoiteTexte& texte,
                                         std::int32_t encre) {
    // The pixels the edge may reach, one more each side for the margin
    // around the ink, as they stand before it.
    const int marge = epaisseur / 2 + 2;
    const QRect bande = QRect(QPoint(std::min(X(x1), X(x2)) - marge, std::min(Y(y1), Y(y2)) - marge),
                              QPoint(std::max(X(x1), X(x2)) + marge, std::max(Y(y1), Y(y2)) + marge))
                            .intersected(s_.Rectangle());
    // The text box is in pixels with exclusive right and bottom edges, and is cut to the band.
    // When the text box and the band do not overlap, no pixel can need sparing, so the plain line
    // is drawn.
    const QRect boite = QRect(QPoint(texte.gauche, texte.haut), QPoint(texte.droite - 1, texte.bas - 1)).intersected(bande);
    if (boite.isEmpty()) {
        Ligne(x1, y1, x2, y2, couleur, epaisseur);
        return;
    }
    const Couleur ink = VersCouleur(encre);
    std::vector<QPoint> epargnes;
    for (int y = boite.top(); y <= boite.bottom(); ++y) {
        for (int x = boite.left(); x <= boite.right(); ++x) {
            // A pixel counts as ink only when it has exactly the ink colour before the edge is
            // drawn.
            if (s_.Pixel(x, y) == ink) epargnes.emplace_back(x, y);
        }
    }
    if (epargnes.empty()) {
        Ligne(x1, y1, x2, y2, couleur, epaisseur);
        return;
    }
    // The whole band is saved row by row before the line is drawn, since the line may overwrite a
    // spared pixel's neighbours.
    std::vector<Couleur> avant;
    avant.reserve(static_cast<std::size_t>(bande.width() * bande.height()));
    for (int y = bande.top(); y <= bande.bottom(); ++y) {
        for (int x = bande.left(); x <= bande.right(); ++x) avant.push_back(s_.Pixel(x, y));
    }
    Ligne(x1, y1, x2, y2, couleur, epaisseur);
    // Each ink pixel and its eight neighbours show again what they showed.
    for (const QPoint& e : epargnes) {
        for (int y = std::max(e.y() - 1, bande.top()); y <= std::min(e.y() + 1, bande.bottom()); ++y) {
            for (int x = std::max(e.x() - 1, bande.left()); x <= std::min(e.x() + 1, bande.right()); ++x) {
                // The saved pixel's index is its row in the band times the band's width, plus its
                // column. With a band at left 10, top 20, width 30, pixel (12,21) reads entry
                // 1*30+2 = 32.
                s_.DefinirPixel(x, y, avant[static_cast<std::size_t>((y - bande.top()) * bande.width() + x - bande.left())]);
            }
        }
    }
}

void PinceauSurface::Inverser(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    s_.Inverser(RectangleDepuisCoins(X(x1), Y(y1), X(x2), Y(y2)).intersected(s_.Rectangle()));
}

namespace {
Police PoliceDeCase(const grid::PoliceCase& police) {
    Police p;
    p.nom = police.nom;
    p.taillePoints = police.taille;
    p.gras = police.gras;
    p.souligne = police.souligne;
    return p;
}
}  // namespace

// Returns the width in pixels of the text as measured in the cell's font.
int PinceauSurface::LargeurTexte(std::string_view texte, const grid::PoliceCase& police) {
    return s_.MesurerTexte(texte, PoliceDeCase(police)).width();
}

// Unlike the other drawing calls, this one takes pixel coordinates, with the right and bottom
// edges excluded. An empty or inverted rectangle draws nothing.
void PinceauSurface::Texte(int gauche, int haut, int droite, int bas, std::string_view texte,
                           const grid::PoliceCase& police, std::int32_t couleur, grid::AlignementCase alignement) {
    if (droite <= gauche || bas <= haut) return;
    Police p;
    p.nom = police.nom;
    p.taillePoints = police.taille;
    p.gras = police.gras;
    p.souligne = police.souligne;
    // Any alignment other than left or right is centred horizontally, and text always hangs from
    // the top.
    AlignementTexte h = AlignementTexte::CentreH;
    if (alignement == grid::AlignementCase::Gauche) h = AlignementTexte::Gauche;
    if (alignement == grid::AlignementCase::Droite) h = AlignementTexte::Droite;
    s_.TexteDansRectangle(QRect(QPoint(gauche, haut), QPoint(droite - 1, bas - 1)), texte, p, VersCouleur(couleur),
                          h | AlignementTexte::Haut);
}

void PinceauSurface::MarqueBulle(std::int32_t droite, std::int32_t haut) {
    // A small dark red triangle in the cell's top-right corner, drawn by us:
    // the mark only has to show that the cell has a tooltip.
    const int d = X(droite), h = Y(haut);
    const int n = grid::kLargeurMarqueBulle;
    // Row k runs from d-(n-1)+k to d, one pixel lower each time, starting just under the top edge.
    // With n = 5 the rows are 5, 4, 3 and 2 pixels wide.
    for (int k = 0; k < n - 1; ++k) {
        s_.Ligne(QPoint(d - (n - 1) + k, h + 1 + k), QPoint(d, h + 1 + k), Rgb(160, 0, 0), 1, false);
    }
}

void PinceauSurface::Image(std::string_view fichier, std::int32_t gauche, std::int32_t haut, std::int32_t droite,
                           std::int32_t bas, int dx, int dy) {
    // The picture's origin is placed, never a source point outside it: the
    // cell's clip cuts what falls outside the cell.
    Clip(gauche, haut, droite, bas);
    PlacementImage p;
    // The offset (dx, dy) is in pixels and is added after the cell's corner is converted.
    p.x = X(gauche) + dx;
    p.y = Y(haut) + dy;
    ChargeImage(images_, engine::NomFichierAbsolu(fichier, dossier_), s_, p, OperationRaster::SrcCopy);
    // The clip is removed right after the picture is drawn, so it cuts only this picture.
    ClipEnlever();
}

}  // namespace korv::display
