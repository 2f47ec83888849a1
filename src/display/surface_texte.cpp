// Text of Surface: QPainter with antialiasing off, so that a text drawn black
// on white can serve as a mask.

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "display/surface.h"
#include "platform/qt_capitales.h"
#include "platform/qt_cp1252.h"

namespace korv::display {

namespace {

QFont VersQFont(const Police& police) {
    QFont f(platform::VersQString(police.nom));
    f.setPointSizeF(police.taillePoints > 0 ? police.taillePoints : 1.0);
    f.setBold(police.gras);
    f.setItalic(police.italique);
    f.setUnderline(police.souligne);
    f.setStrikeOut(police.barre);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return f;
}

// The glyphs alone: underline and strike-out are drawn once under the whole
// line, not glyph by glyph.
QFont SansTraits(const Police& police) {
    QFont f = VersQFont(police);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

// A 1 x 1 image at the surface's resolution, for measuring on a null surface.
QImage Etalon(std::int32_t tppX, std::int32_t tppY) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(1440.0 / tppX * 39.3700787 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(1440.0 / tppY * 39.3700787 + 0.5));
    return image;
}

// The pixel columns a character inks when drawn alone with its pen at 0,
// at the resolution of `modele`; none for a blank.
struct Encre {
    int gauche = 0;
    int droite = 0;
};

// Each character of each font is inked once per resolution, for the whole
// process: every line of every text and cell drawn asks for its glyphs, and
// drawing one on a canvas to read its columns back costs far more than the
// line itself. Shared by the threads that draw (a lock, never contended in
// practice: one thread draws at a time).
class MesureEncre {
public:
    MesureEncre(const QFont& police, const QImage& modele) : police_(police), modele_(modele) {
        const QString cle = police.toString() + QLatin1Char('|') +
                            QString::number(static_cast<int>(police.hintingPreference())) + QLatin1Char('|') +
                            QString::number(modele.dotsPerMeterX()) + QLatin1Char('|') +
                            QString::number(modele.dotsPerMeterY());
        const std::lock_guard verrou(Verrou());
        connus_ = &Connus()[cle];
    }

    std::optional<Encre> De(QChar c) {
        {
            const std::lock_guard verrou(Verrou());
            if (const auto it = connus_->find(c.unicode()); it != connus_->end()) return it->second;
        }
        const std::optional<Encre> e = Mesurer(c);
        const std::lock_guard verrou(Verrou());
        connus_->emplace(c.unicode(), e);
        return e;
    }

private:
    using Table = std::unordered_map<char16_t, std::optional<Encre>>;
    static std::mutex& Verrou() {
        static std::mutex m;
        return m;
    }
    // By font and resolution; a table once made is never removed, so a
    // pointer to it stays valid.
    static std::unordered_map<QString, Table>& Connus() {
        static std::unordered_map<QString, Table> m;
        return m;
    }

    std::optional<Encre> Mesurer(QChar c) {
        if (!metriques_) {
            metriques_.emplace(police_, &modele_);
            const int em = std::max(1, metriques_->height());
            marge_ = 2 * em;
            toile_ = QImage(5 * em, 2 * em, QImage::Format_RGB32);
            toile_.setDotsPerMeterX(modele_.dotsPerMeterX());
            toile_.setDotsPerMeterY(modele_.dotsPerMeterY());
        }
        toile_.fill(Qt::white);
        {
            QPainter peintre(&toile_);
            peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
            peintre.setFont(police_);
            peintre.setPen(Qt::black);
            peintre.drawText(QPoint(marge_, metriques_->ascent()), QString(c));
        }
        std::optional<Encre> e;
        for (int x = 0; x < toile_.width(); ++x) {
            for (int y = 0; y < toile_.height(); ++y) {
                if ((toile_.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu) continue;
                if (!e) e = Encre{x - marge_, x - marge_};
                e->droite = x - marge_;
                break;
            }
        }
        return e;
    }

    const QFont& police_;
    const QImage& modele_;
    Table* connus_ = nullptr;
    // The canvas, made at the first character not yet known.
    std::optional<QFontMetrics> metriques_;
    int marge_ = 0;
    QImage toile_;
};

struct Glyphe {
    QChar c;
    int x = 0;
};

struct LigneDisposee {
    std::vector<Glyphe> glyphes;
    int largeur = 0;  // pixels, advances and ink alike
};

// One line laid out glyph by glyph: each glyph at the font's advance from
// the previous one, pushed right where the two would ink touching columns
// (without antialiasing a glyph's pixels can reach its advance, so that
// "000" would read as one bar): a blank column always parts two glyphs.
LigneDisposee Disposer(const QString& texte, const QFont& police, const QImage& modele) {
    MesureEncre encre(police, modele);
    const QFontMetricsF metriques(police, &modele);
    LigneDisposee ligne;
    ligne.glyphes.reserve(static_cast<std::size_t>(texte.size()));
    double plume = 0.0;
    std::optional<int> droitePrecedente;
    int fin = 0;
    for (const QChar c : texte) {
        int x = static_cast<int>(std::floor(plume + 0.5));
        if (const auto e = encre.De(c)) {
            if (droitePrecedente && x + e->gauche <= *droitePrecedente + 1) {
                const int pousse = *droitePrecedente + 2 - (x + e->gauche);
                x += pousse;
                plume += pousse;
            }
            droitePrecedente = x + e->droite;
            fin = std::max(fin, x + e->droite + 1);
        }
        ligne.glyphes.push_back({c, x});
        plume += metriques.horizontalAdvance(c);
    }
    ligne.largeur = std::max(fin, static_cast<int>(std::floor(plume + 0.5)));
    return ligne;
}

// The lines of a text: a line ends at CR LF, CR or LF; a tab reads as a
// blank.
std::vector<QString> Lignes(std::string_view texte) {
    std::vector<QString> lignes(1);
    const QString tout = platform::VersQString(texte);
    for (qsizetype i = 0; i < tout.size(); ++i) {
        const QChar ch = tout[i];
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (ch == QLatin1Char('\r') && i + 1 < tout.size() && tout[i + 1] == QLatin1Char('\n')) ++i;
            lignes.emplace_back();
        } else {
            lignes.back() += ch == QLatin1Char('\t') ? QChar(QLatin1Char(' ')) : ch;
        }
    }
    return lignes;
}

}  // namespace

void Surface::TexteDansRectangle(const QRect& r, std::string_view texte, const Police& police, Couleur c,
                                 std::uint8_t alignement) {
    if (image_.isNull() || texte.empty() || r.isEmpty()) return;
    EcrireFond();
    const QFont qpolice = VersQFont(police);
    const QFont sansTraits = SansTraits(police);
    const QFontMetrics m(qpolice, &image_);
    const std::vector<QString> lignes = Lignes(texte);
    const int lignesHauteur = m.height() * static_cast<int>(lignes.size());
    // The accent of a capital may rise above the font's rounded ascent: the
    // block is lowered into the rows the rectangle has to spare under its
    // written lines (a line break ending the text leaves its line as room),
    // so that "É" shows whole at a cell's top. A last line without
    // descenders ("Étés") leaves its descent spare too, as far as the first
    // line's own accents need it. Room for the accent never costs a line its
    // rows: with descenders and no spare rows the lines keep their place and
    // their descenders (the accent then stops at the rectangle's top, a
    // cell's rule right there), since a cut descender loses its letter's
    // shape where a cut accent keeps one of its rows.
    qsizetype ecrites = std::ssize(lignes);
    while (ecrites > 1 && lignes[static_cast<std::size_t>(ecrites - 1)].isEmpty()) --ecrites;
    const int reste = r.height() - m.height() * static_cast<int>(ecrites);
    const int place = platform::DepassementCapitales(qpolice, &image_);
    int dessus = std::clamp(reste, 0, place);
    if (dessus < place) {
        // Glyph by glyph, as each is drawn (hinted): a string's box is the
        // font's ascent and descent, not its ink.
        const auto encre = [&m](const QString& ligne, auto&& mesure) {
            int plus = 0;
            for (const QChar k : ligne) plus = std::max(plus, mesure(m.boundingRect(k)));
            return plus;
        };
        const int besoin = std::min(encre(lignes.front(), [&m](const QRect& b) { return -b.top() - m.ascent(); }), place);
        // The last line the rectangle shows is the one whose descent is at stake.
        const qsizetype montrees = std::clamp<qsizetype>(r.height() / std::max(m.height(), 1), 1, ecrites);
        const bool jambages = encre(lignes[static_cast<std::size_t>(montrees - 1)],
                                    [](const QRect& b) { return b.bottom() + 1; }) > 0;
        if (!jambages) dessus = std::max(dessus, std::min(besoin, std::max(reste, 0) + m.descent()));
    }
    const int hauteur = dessus + lignesHauteur;

    const auto a = [&](AlignementTexte x) { return (alignement & static_cast<std::uint8_t>(x)) != 0; };
    // The block of lines is placed as a whole, each line across on its own.
    int haut = r.top();
    if (a(AlignementTexte::Bas)) {
        haut = r.top() + r.height() - hauteur;
    } else if (a(AlignementTexte::CentreV)) {
        haut = r.top() + (r.height() - hauteur) / 2;
    }
    int base = haut + dessus + m.ascent();

    QPainter peintre(&image_);
    peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform,
                           false);
    peintre.setClipRegion(Clip().intersected(r));
    peintre.setFont(sansTraits);
    const QColor couleur = QColor::fromRgb(VersQRgb(c));
    peintre.setPen(couleur);
    const int trait = std::max(1, m.lineWidth());
    for (const QString& ligne : lignes) {
        // A line wholly under the rectangle shows nothing of itself: its
        // accents alone would stand on the rectangle's bottom edge.
        if (base - m.ascent() > r.bottom()) break;
        const LigneDisposee disposee = Disposer(ligne, sansTraits, image_);
        const int largeur = disposee.largeur;
        int x0 = r.left();
        if (a(AlignementTexte::Droite)) {
            x0 = r.left() + r.width() - largeur;
        } else if (a(AlignementTexte::CentreH)) {
            x0 = r.left() + (r.width() - largeur) / 2;
        }
        for (const Glyphe& g : disposee.glyphes) {
            if (!g.c.isSpace()) peintre.drawText(QPoint(x0 + g.x, base), QString(g.c));
        }
        // Underline and strike-out run unbroken under the spaced glyphs.
        if (police.souligne && largeur > 0) peintre.fillRect(x0, base + m.underlinePos(), largeur, trait, couleur);
        if (police.barre && largeur > 0) peintre.fillRect(x0, base - m.strikeOutPos(), largeur, trait, couleur);
        base += m.height();
    }
}

void Surface::Texte(QPoint origine, std::string_view texte, const Police& police, Couleur c) {
    if (image_.isNull() || texte.empty()) return;
    // Room for the overhang of italics beyond the advance width.
    const QSize taille = MesurerTexte(texte, police);
    TexteDansRectangle(QRect(origine, QSize(taille.width() + taille.height(), taille.height())), texte, police, c,
                       AlignementTexte::Gauche | AlignementTexte::Haut);
}

QSize Surface::MesurerTexte(std::string_view texte, const Police& police) const {
    const QImage etalon = image_.isNull() ? Etalon(twipsParPixelX_, twipsParPixelY_) : QImage();
    const QImage& modele = image_.isNull() ? etalon : image_;
    const QFontMetrics m(VersQFont(police), &modele);
    return QSize(Disposer(platform::VersQString(texte), SansTraits(police), modele).largeur, m.height());
}

Surface::MetriquesPolice Surface::Metriques(const Police& police) const {
    const QImage etalon = image_.isNull() ? Etalon(twipsParPixelX_, twipsParPixelY_) : QImage();
    const QFontMetrics m(VersQFont(police), image_.isNull() ? &etalon : &image_);
    return {m.ascent(), m.descent(), m.height()};
}

}  // namespace korv::display
