/*
 * Measures rich text for pagination. Charge keeps the last text laid out and reuses it while the
 * same RTF comes back, so a text measured piece after piece is laid out once. Mesurer walks the
 * laid-out lines from a plain-text start and returns where the piece that fits the rectangle's
 * height ends, and its bottom.
 */
#include "print/qt_mesureur.h"

#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

#include "print/qt_texte_cellule.h"
#include "print/qt_texte_mis_en_page.h"

namespace korv::print {

// The last text laid out: pagination measures one text piece after piece.
struct QtMesureur::Mise {
    explicit Mise(std::string_view rtf) : texte(rtf) {}
    TexteMisEnPage texte;
};

QtMesureur::QtMesureur() = default;
QtMesureur::~QtMesureur() = default;

QtMesureur::Mise& QtMesureur::Charge(std::string_view rtf) {
    if (mise_ && mise_->texte.Rtf() == rtf) return *mise_;
    // The old layout is freed before the new one is built, so two never coexist.
    mise_.reset();
    mise_ = std::make_unique<Mise>(rtf);
    return *mise_;
}

std::int32_t QtMesureur::Longueur(std::string_view rtf) {
    return static_cast<std::int32_t>(Charge(rtf).texte.Document().TexteBrut().size());
}

MesureTexte QtMesureur::Mesurer(std::string_view rtf, const Rectangle& r, std::int32_t debut, bool auMoinsUneLigne) {
    TexteMisEnPage& t = Charge(rtf).texte;
    (void)t.Largeur(r.droite - r.gauche);
    const std::int32_t depart = t.Positions().DocumentQt(debut);
    const double hauteur = r.bas - r.haut;
    MesureTexte resultat{debut, r.haut};
    double y0 = -1;
    // From the paragraph of the start on: the lines before it are not this piece's.
    for (QTextBlock b = t.Bloc(depart); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (l == nullptr) continue;
        const int n = l->lineCount();
        for (int i = 0; i < n; ++i) {
            const QTextLine ligne = l->lineAt(i);
            // A block's last line ends at the block's end, so the paragraph break belongs to it.
            const int fin = i + 1 < n ? b.position() + ligne.textStart() + ligne.textLength()
                                      : b.position() + b.length();
            // Lines ending at or before the start belong to an earlier piece.
            if (fin <= depart) continue;
            const double haut = l->position().y() + ligne.y();
            const double bas = haut + ligne.height();
            const bool premiere = y0 < 0;
            if (premiere) y0 = haut;
            // With auMoinsUneLigne, a first line taller than the rectangle is still taken, so
            // pagination always advances.
            if (bas - y0 > hauteur && !(premiere && auMoinsUneLigne)) return resultat;
            // Heights count from the first line's top: y0 = 300 and bas = 720 give r.haut + 420.
            resultat.bas = r.haut + static_cast<std::int32_t>(std::lround(bas - y0));
            resultat.fin = t.Positions().Brute(fin);
        }
    }
    return resultat;
}

std::int32_t QtMesureur::HauteurCellule(const FormatCellule& cellule, std::int32_t largeur) {
    return static_cast<std::int32_t>(std::ceil(TexteCelluleQt(cellule, largeur).Hauteur()));
}

}  // namespace korv::print
