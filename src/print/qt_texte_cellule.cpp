#include "print/qt_texte_cellule.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>

#include "platform/cp1252.h"

namespace korv::print {

namespace {

// The sheet's horizontal alignment codes: 1 general (numbers to the right,
// texts to the left), 2 left, 3 centre, 4 right, 7 centred across cells.
Qt::Alignment AlignementHorizontal(const FormatCellule& c) {
    switch (c.alignement) {
    case 3:
    case 7: return Qt::AlignHCenter;
    case 4: return Qt::AlignRight;
    case 0:
    case 1: return c.nombre ? Qt::AlignRight : Qt::AlignLeft;
    default: return Qt::AlignLeft;
    }
}

// Every line break of the cell's text (CR LF, or a lone CR or LF) as the
// separator that ends a line in a layout.
QString TexteDeLaCellule(const std::string& texte) {
    const std::u32string u = platform::Cp1252VersU32(texte);
    QString t = QString::fromUcs4(u.data(), static_cast<qsizetype>(u.size()));
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

}  // namespace

TexteCelluleQt::TexteCelluleQt(const FormatCellule& c, double largeur) : vertical_(c.alignementVertical) {
    QFont police(c.police.empty() ? QStringLiteral("Arial") : QString::fromLatin1(c.police.c_str()));
    // A point is twenty twips.
    police.setPixelSize(std::max(1, c.taille * 20));
    police.setBold(c.gras);
    police.setItalic(c.italique);
    police.setUnderline(c.souligne);
    layout_.setText(TexteDeLaCellule(c.texte));
    layout_.setFont(police);
    QTextOption option(AlignementHorizontal(c));
    option.setWrapMode(c.retourLigne ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    const double l = std::max(1.0, largeur);
    Disposer(l);
    // A figure is one token on one line: a little wider than the room
    // between the margins, it takes them; wider than its cell, its font
    // shrinks until it fits. No digit is lost or printed over a neighbour.
    if (c.chiffre && !c.retourLigne && layout_.lineCount() == 1) {
        const double cellule = l + 2 * kMargeTexteCellule;
        double naturelle = layout_.lineAt(0).naturalTextWidth();
        if (naturelle > cellule) {
            police.setPixelSize(std::max(1, static_cast<int>(police.pixelSize() * cellule / naturelle)));
            layout_.setFont(police);
            Disposer(l);
            naturelle = layout_.lineAt(0).naturalTextWidth();
        }
        if (naturelle > l) {
            Disposer(naturelle);
            decalage_ = -(naturelle - l) / 2;
        }
    }
}

void TexteCelluleQt::Disposer(double largeur) {
    hauteur_ = 0;
    layout_.beginLayout();
    for (QTextLine ligne = layout_.createLine(); ligne.isValid(); ligne = layout_.createLine()) {
        ligne.setLineWidth(largeur);
        ligne.setPosition(QPointF(0, hauteur_));
        hauteur_ += ligne.height();
    }
    layout_.endLayout();
}

void TexteCelluleQt::Dessiner(QPainter& p, const QRectF& cadre) const {
    double y = cadre.top();
    // A text taller than its cell (a row taller than a page, cut at the
    // page's bottom) prints from its first line whatever its alignment:
    // only its end is lost.
    const bool tient = hauteur_ <= cadre.height();
    if (tient && vertical_ == 3) {
        y = cadre.bottom() - hauteur_;
    } else if (tient && vertical_ != 1) {
        y = cadre.top() + (cadre.height() - hauteur_) / 2;
    }
    layout_.draw(&p, QPointF(cadre.left() + decalage_, y));
}

}  // namespace korv::print
