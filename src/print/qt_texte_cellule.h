#pragma once
// A cell of a grid's sheet copy laid out in twips, once for both its uses:
// the copy's rows are sized to it and the page painter draws it, so a row
// always holds the lines it is painted with. The text takes the cell's
// font; a cell that wraps breaks its lines at the room the cell leaves
// (between words, inside a word only when the word alone is wider), and a
// line break in the text starts a new line. A figure stays whole on one
// line within its cell.

#include <QTextLayout>

#include "print/format_cellule.h"

class QPainter;
class QRectF;

namespace korv::print {

class TexteCelluleQt {
public:
    // `largeur`: the room for the text in twips, the cell's margins left out.
    TexteCelluleQt(const FormatCellule& cellule, double largeur);
    TexteCelluleQt(const TexteCelluleQt&) = delete;
    TexteCelluleQt& operator=(const TexteCelluleQt&) = delete;

    // The height of all the lines, in twips.
    double Hauteur() const { return hauteur_; }
    // The lines drawn into `cadre`, given in twips on a painter that draws
    // twips, by the cell's horizontal and vertical alignments.
    void Dessiner(QPainter& p, const QRectF& cadre) const;

private:
    void Disposer(double largeur);

    QTextLayout layout_;
    double hauteur_ = 0;
    double decalage_ = 0;  // a figure wider than its room starts left of it
    int vertical_ = 0;
};

}  // namespace korv::print
