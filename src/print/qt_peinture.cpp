#include "print/qt_peinture.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "grid/feuille.h"
#include "print/format_cellule.h"
#include "print/qt_texte_cellule.h"
#include "print/qt_texte_mis_en_page.h"

namespace korv::print {
namespace {

// Screen twips per pixel: charts are drawn at this resolution.
constexpr double kTwipsParPixelEcran = 15;

QRectF EnPixels(const Rectangle& r, const VuePage& v, double dx = 0) {
    const double k = v.pixelsParTwip;
    return QRectF((r.gauche + dx) * k, r.haut * k, (r.droite - r.gauche) * k, (r.bas - r.haut) * k)
        .translated(-v.defilement);
}

// The text is laid out at 1440 dots per inch, as the measurer lays it out,
// and its lines [debut, fin) are drawn scaled into the rectangle.
void PeindreTexte(const Dessin& d, const ImpressionElement& e, QPainter& p, const VuePage& v,
                  TextesMisEnPage& textes) {
    const bool piece = e.Genre == GenreElement::Contenu;
    // A piece where not one line fitted holds none: its lines are on the
    // next page. Read as the rest of the text, they would print twice, the
    // first time below the body.
    if (piece && e.CaractereFin >= 0 && e.CaractereFin <= e.CaractereDebut) return;
    // Headers, footers and titles change with the page: laid out here.
    std::unique_ptr<TexteMisEnPage> propre;
    if (!piece) propre = std::make_unique<TexteMisEnPage>(d.Texte());
    TexteMisEnPage& t = piece ? textes.Texte(d.Texte()) : *propre;
    QTextDocument& q = t.Largeur(d.rectangle.droite - d.rectangle.gauche);
    const std::int32_t debut = piece ? t.Positions().DocumentQt(e.CaractereDebut) : 0;
    const std::int32_t fin = piece && e.CaractereFin >= 0 ? t.Positions().DocumentQt(e.CaractereFin)
                                                          : q.characterCount();
    // The lines of [debut, fin), each with the position of its paragraph.
    struct LigneTexte {
        QTextLine ligne;
        QPointF origine;
    };
    std::vector<LigneTexte> lignes;
    double y0 = -1, y1 = 0;
    for (QTextBlock b = t.Bloc(debut); b.isValid() && b.position() < fin; b = b.next()) {
        const QTextLayout* l = b.layout();
        if (l == nullptr) continue;
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine ligne = l->lineAt(i);
            const int s = b.position() + ligne.textStart();
            const int f = s + std::max(1, ligne.textLength());
            if (f <= debut || s >= fin) continue;
            const double haut = l->position().y() + ligne.y();
            if (y0 < 0) y0 = haut;
            y1 = haut + ligne.height();
            lignes.push_back({ligne, l->position()});
        }
    }
    if (lignes.empty()) return;
    const QRectF cible = EnPixels(d.rectangle, v);
    p.save();
    p.setClipRect(QRectF(cible.topLeft(), QSizeF(cible.width() + 1, (y1 - y0) * v.pixelsParTwip + 1)));
    p.translate(cible.topLeft());
    p.scale(v.pixelsParTwip, v.pixelsParTwip);
    p.translate(0, -y0);
    // Line by line, with the formats of their runs: the document's own
    // drawing takes whole paragraphs, and a PDF keeps what a clip hides,
    // so a page's text would also hold its neighbours' lines. Runs without
    // a colour of their own are black on the white page, as on the
    // screen's pages, whatever the desktop's palette.
    p.setPen(Qt::black);
    for (const LigneTexte& l : lignes) l.ligne.draw(&p, l.origine);
    p.restore();
}

QColor Couleur(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The rows and columns of one printed piece, in drawing order, with their
// edges in device pixels (one more edge than rows or columns).
struct GrilleMorceau {
    std::vector<int> lignes, colonnes;
    std::vector<double> y, x;
};

GrilleMorceau Morceau(const grid::Feuille& f, const ImpressionElement& e, const FeuilleImprimee& fi, QPointF origine,
                      double k) {
    GrilleMorceau m;
    for (int l = 1; l < e.PremLig; ++l)
        if (fi.LigneTitre(l)) m.lignes.push_back(l);
    for (int l = e.PremLig; l <= e.DernLig; ++l) m.lignes.push_back(l);
    for (int c = 1; c <= fi.ColonnesTitre() && c < e.PremCol; ++c) m.colonnes.push_back(c);
    for (int c = e.PremCol; c <= e.DernCol; ++c) m.colonnes.push_back(c);
    m.y.push_back(origine.y());
    for (int l : m.lignes) m.y.push_back(m.y.back() + f.HauteurLigne(l) * k);
    m.x.push_back(origine.x());
    for (int c : m.colonnes) m.x.push_back(m.x.back() + f.LargeurColonne(c) * k);
    return m;
}

// The index in `m.colonnes` of the last column the text of the cell at
// index j covers: the print title spans the piece, a merged run its columns.
std::size_t FinTexte(const grid::Feuille& f, const GrilleMorceau& m, int ligne, std::size_t j) {
    const int c = m.colonnes[j];
    int derniere = c;
    if (ligne == 1 && !f.titreImpression.empty()) {
        derniere = m.colonnes.back();
    } else {
        for (const grid::PlageFeuille& z : f.fusions)
            if (z.ligne1 <= ligne && ligne <= z.ligne2 && z.colonne1 == c) derniere = z.colonne2;
    }
    std::size_t fin = j;
    while (fin + 1 < m.colonnes.size() && m.colonnes[fin + 1] <= derniere && m.colonnes[fin + 1] > m.colonnes[fin])
        ++fin;
    return fin;
}

// One side of a cell: a thin line (style 1) or a double one (style 6),
// drawn inside the cell from its edge; `dedans` is one line's width towards
// the cell's middle.
void Trait(QPainter& p, int style, std::int32_t couleur, QPointF a, QPointF b, QPointF dedans, double epaisseur) {
    if (style < 0) return;
    p.setPen(QPen(Couleur(couleur), epaisseur, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a + dedans / 2, b + dedans / 2);
    if (style == 6) p.drawLine(a + 2.5 * dedans, b + 2.5 * dedans);
}

// A printed piece of a grid as its sheet copy holds it: the title rows,
// then the piece's rows; the title columns, then the band's. Fills first,
// then texts, then the cells' borders and the frame, unless the job prints
// without borders. `basCorps` is the bottom of the page's body in device
// pixels: a row taller than a page runs past it.
void PeindreGrille(const Dessin& d, const ImpressionElement& e, const FeuilleImprimee& fi, QPainter& p,
                   const VuePage& v, double basCorps) {
    const grid::Feuille* f = fi.Feuille();
    if (f == nullptr) return;
    const double k = v.pixelsParTwip;
    const GrilleMorceau m = Morceau(*f, e, fi, EnPixels(d.rectangle, v, d.decalageHorizontal).topLeft(), k);
    if (m.lignes.empty() || m.colonnes.empty()) return;
    auto cellule = [&](std::size_t i, std::size_t j, std::size_t fin) {
        return QRectF(QPointF(m.x[j], m.y[i]), QPointF(m.x[fin + 1], m.y[i + 1]));
    };
    // Each cell's format, read once for the three passes.
    std::vector<FormatCellule> formats;
    formats.reserve(m.lignes.size() * m.colonnes.size());
    for (int l : m.lignes)
        for (int c : m.colonnes) formats.push_back(FormatCelluleFeuille(*f, l, c));
    auto format = [&](std::size_t i, std::size_t j) -> const FormatCellule& {
        return formats[i * m.colonnes.size() + j];
    };
    p.save();
    p.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < m.lignes.size(); ++i) {
        for (std::size_t j = 0; j < m.colonnes.size(); ++j) {
            const FormatCellule& x = format(i, j);
            if (x.remplissage.motif != 0) p.fillRect(cellule(i, j, j), Couleur(CouleurRemplissage(x.remplissage)));
        }
    }
    // Each text laid out in twips as the copy's rows were sized to it, at
    // the room its cell leaves between the margins; a wrapping text is kept
    // to its cell (a text on one line, the print title, runs on whole).
    for (std::size_t i = 0; i < m.lignes.size(); ++i) {
        for (std::size_t j = 0; j < m.colonnes.size(); ++j) {
            const FormatCellule& x = format(i, j);
            if (x.texte.empty()) continue;
            const std::size_t fin = FinTexte(*f, m, m.lignes[i], j);
            std::int64_t largeur = 0;
            for (std::size_t c = j; c <= fin; ++c) largeur += f->LargeurColonne(m.colonnes[c]);
            const double place = static_cast<double>(largeur - 2 * kMargeTexteCellule);
            const TexteCelluleQt texte(x, place);
            const QRectF r = cellule(i, j, fin);
            // A row cut at the page's bottom aligns its texts in the part
            // that is printed: a short text centred in the whole row would
            // stand below the page.
            const double hauteur = std::min(r.bottom(), std::max(r.top(), basCorps)) - r.top();
            p.save();
            if (x.retourLigne) p.setClipRect(r);
            p.translate(r.topLeft());
            p.scale(k, k);
            p.setPen(Couleur(x.couleurTexte));
            texte.Dessiner(p, QRectF(kMargeTexteCellule, 0, place, hauteur / k));
            p.restore();
        }
    }
    if (!e.SansBords) {
        // A thin line is half a point at least one device pixel wide.
        const double epaisseur = std::max(1.0, 10 * k);
        const double w = epaisseur;
        for (std::size_t i = 0; i < m.lignes.size(); ++i) {
            for (std::size_t j = 0; j < m.colonnes.size(); ++j) {
                const grid::BordsFeuille& b = format(i, j).bords;
                const QRectF r = cellule(i, j, j);
                Trait(p, b.haut, b.couleur, r.topLeft(), r.topRight(), {0, w}, epaisseur);
                Trait(p, b.bas, b.couleur, r.bottomLeft(), r.bottomRight(), {0, -w}, epaisseur);
                Trait(p, b.gauche, b.couleur, r.topLeft(), r.bottomLeft(), {w, 0}, epaisseur);
                Trait(p, b.droite, b.couleur, r.topRight(), r.bottomRight(), {-w, 0}, epaisseur);
            }
        }
        // The frame leaves the print title's row out: the title stands
        // above it. Without a print title, row 1 is one of the grid's own
        // rows, framed with the others.
        const int premiere = fi.LigneTitreImpression() ? 2 : 1;
        std::size_t i = 0;
        while (i < m.lignes.size() && m.lignes[i] < premiere) ++i;
        if (i < m.lignes.size()) {
            p.setPen(QPen(Qt::black, epaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            const double demi = epaisseur / 2;
            const QRectF cadre(QPointF(m.x.front(), m.y[i]), QPointF(m.x.back(), m.y.back()));
            p.drawRect(cadre.adjusted(demi, demi, -demi, -demi));
        }
    }
    p.restore();
}

}  // namespace

TextesMisEnPage::TextesMisEnPage() = default;
TextesMisEnPage::~TextesMisEnPage() = default;

TexteMisEnPage& TextesMisEnPage::Texte(std::string_view rtf) {
    for (const auto& t : textes_)
        if (t->Rtf() == rtf) return *t;
    return *textes_.emplace_back(std::make_unique<TexteMisEnPage>(rtf));
}

void PeindrePage(const ImpressionTravail& t, std::int32_t page, QPainter& p, const VuePage& vue,
                 const DessinGraphique& graphique, TextesMisEnPage* textes) {
    double basCorps = std::numeric_limits<double>::infinity();
    for (const ImpressionElement& e : t.Elements)
        if (e.Page == page && e.Genre == GenreElement::Corps) basCorps = EnPixels(e.rectangle, vue).bottom();
    TextesMisEnPage dePage;
    TextesMisEnPage& mises = textes != nullptr ? *textes : dePage;
    for (const Dessin& d : PlanPage(t, page)) {
        const ImpressionElement& e = t.Elements[static_cast<std::size_t>(d.index - 1)];
        switch (d.genre) {
            case DessinGenre::Texte:
                PeindreTexte(d, e, p, vue, mises);
                break;
            case DessinGenre::Tableau:
                if (e.ObjetTableau >= 1 && static_cast<std::size_t>(e.ObjetTableau) <= t.feuilles.size())
                    PeindreGrille(d, e, *t.feuilles[static_cast<std::size_t>(e.ObjetTableau - 1)], p, vue, basCorps);
                break;
            case DessinGenre::Graphique:
                if (graphique && e.ObjetGraphique >= 1 &&
                    static_cast<std::size_t>(e.ObjetGraphique) <= t.graphiques.size()) {
                    // Drawn at the screen's resolution, as on a page, then
                    // stretched to the device: its texts keep their size
                    // against the chart on a printer too.
                    const QRect r = EnPixels(d.rectangle, vue).toRect();
                    const QSize ecran(static_cast<int>(std::lround((d.rectangle.droite - d.rectangle.gauche) / kTwipsParPixelEcran)),
                                      static_cast<int>(std::lround((d.rectangle.bas - d.rectangle.haut) / kTwipsParPixelEcran)));
                    if (r.width() > 0 && r.height() > 0 && ecran.width() > 0 && ecran.height() > 0) {
                        QImage image(ecran, QImage::Format_RGB32);
                        image.fill(Qt::white);
                        graphique(t.graphiques[static_cast<std::size_t>(e.ObjetGraphique - 1)].contenu, image,
                                  QRect(QPoint(0, 0), ecran));
                        p.save();
                        p.setRenderHint(QPainter::SmoothPixmapTransform);
                        p.drawImage(r, image);
                        p.restore();
                    }
                }
                break;
        }
    }
}

}  // namespace korv::print
