#include "rtf/qt_document.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include "platform/qt_capitales.h"
#include "platform/qt_cp1252.h"
#include "rtf/ecrivain.h"
#include "rtf/lecteur.h"
#include "rtf/marqueurs.h"
#include "rtf/tabulations.h"

namespace korv::rtf {

namespace {

// Our properties in the Qt formats.
enum Propriete : int {
    kPolice = QTextFormat::UserProperty + 1,
    kCouleur,
    kDecalage,
    kRetraitGauche,
    kRetraitDroit,
    kRetraitPremiereLigne,
    kEspaceAvant,
    kEspaceApres,
    kTabulations,
    kDebutListe,
};

// The font and colour tables ride on the QTextDocument, written as an RTF
// header, so that the font numbers and colour indexes of its runs keep
// their meaning.
constexpr char kTables[] = "korv_tables_rtf";

qreal Pixels(std::int32_t twips, std::int32_t tpp) { return tpp > 0 ? static_cast<qreal>(twips) / tpp : twips; }

QString VersQt(std::u32string_view t) {
    QString s;
    for (char32_t c : t) {
        if (c == kSautLigne) c = QChar::LineSeparator;
        if (c > 0xFFFF) {
            s += QChar(QChar::highSurrogate(c));
            s += QChar(QChar::lowSurrogate(c));
        } else {
            s += QChar(static_cast<char16_t>(c));
        }
    }
    return s;
}

std::u32string DepuisQt(const QString& s) {
    std::u32string r;
    for (const char32_t c : s.toUcs4()) {
        if (c == QChar::LineSeparator) r += kSautLigne;
        else if (c == QChar::ParagraphSeparator || c == U'\r' || c == U'\n') r += kSautLigne;
        else if (c >= 0x20 || c == kTabulation) r += c;
    }
    return r;
}

QTextCharFormat FormatQt(const Document& d, const FormatCaractere& f) {
    QTextCharFormat cf;
    const Police* p = d.PoliceNumero(f.police);
    cf.setFontFamilies({platform::VersQString(p != nullptr && !p->nom.empty() ? p->nom : std::string("Arial"))});
    cf.setFontPointSize(f.taille / 2.0);
    cf.setFontWeight(f.gras ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(f.italique);
    cf.setFontUnderline(f.souligne);
    cf.setFontStrikeOut(f.barre);
    cf.setFontStyleStrategy(QFont::NoAntialias);
    if (f.couleur > 0 && static_cast<std::size_t>(f.couleur) < d.couleurs.size()) {
        const CouleurRtf& c = d.couleurs[static_cast<std::size_t>(f.couleur)];
        if (!c.automatique) cf.setForeground(QColor(c.rouge, c.vert, c.bleu));
    }
    if (f.position == PositionVerticale::Exposant) cf.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (f.position == PositionVerticale::Indice) cf.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (f.decalage != 0 && f.taille > 0) cf.setBaselineOffset(100.0 * f.decalage / f.taille);
    cf.setProperty(kPolice, f.police);
    cf.setProperty(kCouleur, f.couleur);
    cf.setProperty(kDecalage, f.decalage);
    return cf;
}

QTextOption::TabType GenreQt(GenreTabulation g) {
    switch (g) {
    case GenreTabulation::Centre: return QTextOption::CenterTab;
    case GenreTabulation::Droite: return QTextOption::RightTab;
    case GenreTabulation::Gauche: break;
    }
    return QTextOption::LeftTab;
}

GenreTabulation GenreDepuisQt(int type) {
    switch (type) {
    case QTextOption::CenterTab: return GenreTabulation::Centre;
    case QTextOption::RightTab: return GenreTabulation::Droite;
    default: return GenreTabulation::Gauche;
    }
}

// The kind as our property holds it.
GenreTabulation GenreEnregistre(int n) {
    for (const GenreTabulation g : {GenreTabulation::Centre, GenreTabulation::Droite}) {
        if (n == static_cast<int>(g)) return g;
    }
    return GenreTabulation::Gauche;
}

// `pas`: the document's default tab spacing.
QTextBlockFormat FormatQt(const Paragraphe& p, std::int32_t tpp, std::int32_t pas) {
    QTextBlockFormat bf;
    const FormatParagraphe& f = p.format;
    switch (f.alignement) {
    case Alignement::Gauche: bf.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case Alignement::Centre: bf.setAlignment(Qt::AlignHCenter); break;
    case Alignement::Droite: bf.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case Alignement::Justifie: bf.setAlignment(Qt::AlignJustify); break;
    }
    bf.setLeftMargin(Pixels(f.retraitGauche, tpp));
    bf.setRightMargin(Pixels(f.retraitDroit, tpp));
    bf.setTextIndent(Pixels(f.retraitPremiereLigne, tpp));
    bf.setTopMargin(Pixels(f.espaceAvant, tpp));
    bf.setBottomMargin(Pixels(f.espaceApres, tpp));
    if (p.sautPage) bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    bf.setProperty(kRetraitGauche, f.retraitGauche);
    bf.setProperty(kRetraitDroit, f.retraitDroit);
    bf.setProperty(kRetraitPremiereLigne, f.retraitPremiereLigne);
    bf.setProperty(kEspaceAvant, f.espaceAvant);
    bf.setProperty(kEspaceApres, f.espaceApres);
    // Qt counts tab stops from where a line starts, a word processor from
    // the paragraph's edge: the stops go to Qt as the first line reaches them.
    QList<QTextOption::Tab> tabs;
    for (const Tabulation& t : ArretsPremiereLigne(f, pas)) {
        tabs.append(QTextOption::Tab(Pixels(t.position, tpp), GenreQt(t.genre)));
    }
    if (!tabs.isEmpty() || !f.tabulations.empty()) {
        // Each stop as its position and its kind.
        QVariantList twips;
        for (const Tabulation& t : f.tabulations) {
            twips.append(QVariant(QVariantList{t.position, static_cast<int>(t.genre)}));
        }
        bf.setTabPositions(tabs);
        bf.setProperty(kTabulations, twips);
    }
    return bf;
}

// An integer property, or the pixel value turned back into twips.
std::int32_t Twips(const QTextFormat& f, int propriete, qreal pixels, std::int32_t tpp) {
    if (f.hasProperty(propriete)) return f.intProperty(propriete);
    return static_cast<std::int32_t>(std::lround(pixels * std::max(tpp, 1)));
}

std::int32_t NumeroPolice(Document& d, const QString& famille) {
    const std::string nom = platform::DepuisQString(famille);
    std::int32_t suivant = 0;
    for (const auto& p : d.polices) {
        if (p.nom == nom) return p.numero;
        suivant = std::max(suivant, p.numero + 1);
    }
    d.polices.push_back(Police{suivant, "fnil", 0, nom});
    return suivant;
}

std::int32_t IndexCouleur(Document& d, const QColor& c) {
    if (d.couleurs.empty()) d.couleurs.push_back(CouleurRtf{});
    const CouleurRtf voulue{false, static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                            static_cast<std::uint8_t>(c.blue())};
    for (std::size_t i = 1; i < d.couleurs.size(); ++i) {
        if (d.couleurs[i] == voulue) return static_cast<std::int32_t>(i);
    }
    d.couleurs.push_back(voulue);
    return static_cast<std::int32_t>(d.couleurs.size() - 1);
}

FormatCaractere DepuisQt(Document& d, const QTextCharFormat& cf) {
    FormatCaractere f;
    if (cf.hasProperty(kPolice)) {
        f.police = cf.intProperty(kPolice);
    } else if (!cf.fontFamilies().toStringList().isEmpty()) {
        f.police = NumeroPolice(d, cf.fontFamilies().toStringList().front());
    } else {
        f.police = d.policeDefaut;
    }
    if (cf.hasProperty(QTextFormat::FontPointSize)) {
        f.taille = std::clamp(static_cast<std::int32_t>(std::lround(cf.fontPointSize() * 2)), 2, 3276);
    }
    f.gras = cf.fontWeight() >= QFont::DemiBold;
    f.italique = cf.fontItalic();
    f.souligne = cf.fontUnderline();
    f.barre = cf.fontStrikeOut();
    if (cf.hasProperty(kCouleur)) {
        f.couleur = cf.intProperty(kCouleur);
    } else if (cf.hasProperty(QTextFormat::ForegroundBrush)) {
        f.couleur = IndexCouleur(d, cf.foreground().color());
    }
    if (cf.hasProperty(kDecalage)) f.decalage = cf.intProperty(kDecalage);
    if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) f.position = PositionVerticale::Exposant;
    if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) f.position = PositionVerticale::Indice;
    return f;
}

FormatParagraphe DepuisQt(const QTextBlockFormat& bf, std::int32_t tpp) {
    FormatParagraphe f;
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify) f.alignement = Alignement::Justifie;
    else if (a & Qt::AlignHCenter) f.alignement = Alignement::Centre;
    else if (a & Qt::AlignRight) f.alignement = Alignement::Droite;
    f.retraitGauche = Twips(bf, kRetraitGauche, bf.leftMargin(), tpp);
    f.retraitDroit = Twips(bf, kRetraitDroit, bf.rightMargin(), tpp);
    f.retraitPremiereLigne = Twips(bf, kRetraitPremiereLigne, bf.textIndent(), tpp);
    f.espaceAvant = Twips(bf, kEspaceAvant, bf.topMargin(), tpp);
    f.espaceApres = Twips(bf, kEspaceApres, bf.bottomMargin(), tpp);
    if (bf.hasProperty(kTabulations)) {
        for (const QVariant& t : bf.property(kTabulations).toList()) {
            const QVariantList arret = t.toList();
            if (arret.size() == 2) f.tabulations.push_back({arret[0].toInt(), GenreEnregistre(arret[1].toInt())});
        }
    } else {
        for (const QTextOption::Tab& t : bf.tabPositions()) {
            f.tabulations.push_back({static_cast<std::int32_t>(std::lround(tpp > 0 ? t.position * tpp : t.position)),
                                     GenreDepuisQt(t.type)});
        }
    }
    return f;
}

// The number n of an item in a list's style: letters a..z, aa..; roman
// numerals up to 4999; digits otherwise (and for what letters and numerals
// cannot write).
QString NumeroListe(QTextListFormat::Style style, int n) {
    const bool lettres = style == QTextListFormat::ListLowerAlpha || style == QTextListFormat::ListUpperAlpha;
    const bool romain = style == QTextListFormat::ListLowerRoman || style == QTextListFormat::ListUpperRoman;
    QString t;
    if (lettres && n >= 1) {
        for (int k = n; k > 0; k = (k - 1) / 26) t.prepend(QChar(u'a' + (k - 1) % 26));
    } else if (romain && n >= 1 && n < 5000) {
        constexpr std::pair<int, const char*> kChiffres[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                             {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                             {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                             {1, "i"}};
        int reste = n;
        for (const auto& [valeur, chiffre] : kChiffres) {
            for (; reste >= valeur; reste -= valeur) t += QLatin1String(chiffre);
        }
    } else {
        return QString::number(n);
    }
    return style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListUpperRoman ? t.toUpper() : t;
}

// A list item's bullet or number as text, then a tab, as an RTF list item
// brings it: our texts have no lists, so the marker is kept as their text.
// A list inside a list has the next bullet of a web page's (disc, circle,
// square), and a numbered list counts from its start.
std::u32string MarqueListe(const QTextBlock& b) {
    const QTextList* liste = b.textList();
    if (liste == nullptr) return {};
    const QTextListFormat f = liste->format();
    std::u32string marque;
    switch (f.style()) {
    case QTextListFormat::ListCircle: marque = U"\u25E6"; break;
    case QTextListFormat::ListSquare: marque = U"\u25AA"; break;
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        if (f.hasProperty(kDebutListe)) {
            QString prefixe = f.numberPrefix(), suffixe = f.numberSuffix();
            if (prefixe.isEmpty() && suffixe.isEmpty()) suffixe = QStringLiteral(".");
            marque = DepuisQt(prefixe + NumeroListe(f.style(), f.intProperty(kDebutListe) + liste->itemNumber(b)) +
                              suffixe);
        } else {
            marque = DepuisQt(liste->itemText(b));
        }
        break;
    default: marque = f.indent() <= 1 ? U"\u2022" : (f.indent() == 2 ? U"\u25E6" : U"\u25AA"); break;
    }
    return marque + kTabulation;
}

// The room in twips of a mark and a blank after it, in its format: the
// widest of the screen's drawing (`tpp` twips a pixel) and the printer's,
// whose glyphs differ by fractions of a pixel.
std::int32_t LargeurMarque(const Document& d, const FormatCaractere& f, std::u32string_view marque,
                           std::int32_t tpp) {
    const QFont police = FormatQt(d, f).font();
    const QString texte = VersQt(marque) + QLatin1Char(' ');
    qreal twips = 0;
    for (const std::int32_t parPixel : {std::max(tpp, 1), 1}) {
        QImage resolution(1, 1, QImage::Format_RGB32);
        const int parMetre = static_cast<int>(std::lround(1440.0 / parPixel / 0.0254));
        resolution.setDotsPerMeterX(parMetre);
        resolution.setDotsPerMeterY(parMetre);
        twips = std::max(twips, QFontMetricsF(police, &resolution).horizontalAdvance(texte) * parPixel);
    }
    return static_cast<std::int32_t>(std::ceil(twips));
}

// A list item as a web page lays it out: its text where its first line
// started, its further lines under it, and its mark, `largeur` wide with
// its blank, hanging in front. The tab after the mark reaches the text by
// a stop of its own (a stop counts from the paragraph's edge, as the left
// indent does); a mark wider than the indent starts at the paragraph's edge
// and its text after it.
void MarqueSuspendre(FormatParagraphe& f, std::int32_t largeur) {
    const std::int32_t texte = std::max(f.retraitGauche + f.retraitPremiereLigne, 0);
    const std::int32_t debut = std::max(texte - largeur, 0);
    f.retraitPremiereLigne = debut - f.retraitGauche;
    f.tabulations.push_back(Tabulation{std::max(texte, debut + largeur)});
    std::sort(f.tabulations.begin(), f.tabulations.end());
    f.tabulations.erase(std::unique(f.tabulations.begin(), f.tabulations.end()), f.tabulations.end());
}

// A QTextDocument laid out at a width, on an image of the screen's resolution.
class Mise {
public:
    Mise(const Document& d, qreal largeurPixels, std::int32_t tpp)
        : resolution_(1, 1, QImage::Format_RGB32) {
        const int parMetre = static_cast<int>(std::lround(1440.0 / std::max(tpp, 1) / 0.0254));
        resolution_.setDotsPerMeterX(parMetre);
        resolution_.setDotsPerMeterY(parMetre);
        q_.documentLayout()->setPaintDevice(&resolution_);
        q_.setDocumentMargin(0);
        // The width first: the text is laid out once, at that width.
        q_.setTextWidth(largeurPixels);
        VersDocumentQt(d, q_, tpp);
    }
    QTextDocument& Qt() { return q_; }

    const QImage& Resolution() const { return resolution_; }

private:
    QImage resolution_;
    QTextDocument q_;
};

FormatCaractere FormatDefaut(const Document& d) {
    FormatCaractere f;
    f.police = d.policeDefaut;
    return f;
}

// The whole text goes in with its tables: its runs keep the font and colour
// numbers of the tables, and its first paragraph mark its format. A part of
// another text (a paste) names its fonts and colours, whose numbers mean
// nothing here, and leaves the mark of the paragraph it goes into.
enum class Insertion { TexteEntier, Partie };

// The paragraphs at the cursor: the first goes on in the cursor's own,
// taking its paragraph format only where it starts one; each further one is
// a paragraph of its own format.
void ParagraphesInserer(const Document& d, QTextCursor& c, std::int32_t tpp, std::int32_t pas, Insertion insertion) {
    const auto format = [&d, insertion](const FormatCaractere& f) {
        QTextCharFormat cf = FormatQt(d, f);
        if (insertion == Insertion::Partie) {
            cf.clearProperty(kPolice);
            cf.clearProperty(kCouleur);
        }
        return cf;
    };
    bool premier = true;
    for (const Paragraphe& p : d.paragraphes) {
        const QTextBlockFormat bf = FormatQt(p, tpp, pas);
        // The paragraph's mark takes the format of its first run.
        const QTextCharFormat marque = format(p.morceaux.empty() ? FormatDefaut(d) : p.morceaux.front().format);
        if (!premier) {
            c.insertBlock(bf, marque);
        } else if (c.atBlockStart()) {
            c.setBlockFormat(bf);
            if (insertion == Insertion::TexteEntier) c.setBlockCharFormat(marque);
        }
        premier = false;
        for (const Morceau& m : p.morceaux) {
            if (!m.texte.empty()) c.insertText(VersQt(m.texte), format(m.format));
        }
    }
}

// The tables a QTextDocument's text was filled with (an Arial font table
// when it was not filled by us), and its default tab spacing.
Document Tables(const QTextDocument& q) {
    Document d;
    const QByteArray tables = q.property(kTables).toByteArray();
    if (const auto lu = LireRtf(std::string_view(tables.constData(), static_cast<std::size_t>(tables.size())));
        lu.document) {
        d.polices = lu.document->polices;
        d.couleurs = lu.document->couleurs;
        d.policeDefaut = lu.document->policeDefaut;
        d.tabulationDefaut = lu.document->tabulationDefaut;
    } else {
        d.polices.push_back(Police{0, "fswiss", 0, "Arial"});
    }
    return d;
}

}  // namespace

void ListeDebutFixer(QTextList& liste, int debut) {
    QTextListFormat f = liste.format();
    f.setProperty(kDebutListe, debut);
    liste.setFormat(f);
}

void PoliceFormatFixer(QTextCharFormat& f, const QString& famille) {
    f.clearProperty(kPolice);
    f.setFontFamilies({famille});
}

void CouleurFormatFixer(QTextCharFormat& f, const QColor& couleur) {
    f.clearProperty(kCouleur);
    f.setForeground(couleur);
}

namespace {

int EncreAuDessusPrevue(const Document& d, const QPaintDevice* appareil);

void Remplir(const Document& d, QTextDocument& q, std::int32_t tpp, int haut);

}  // namespace

void VersDocumentQt(const Document& d, QTextDocument& q, std::int32_t tpp) { Remplir(d, q, tpp, 0); }

void VersDocumentQtAccents(const Document& d, QTextDocument& q, std::int32_t tpp, const QPaintDevice* appareil) {
    Remplir(d, q, tpp, EncreAuDessusPrevue(d, appareil));
}

namespace {

void Remplir(const Document& d, QTextDocument& q, std::int32_t tpp, int haut) {
    // Filled as Qt fills a whole text: in one edit, which Qt lays out once
    // (a paragraph laid out again after each of its runs would cost the
    // square of their number), and with nothing to undo.
    const bool annulable = q.isUndoRedoEnabled();
    q.setUndoRedoEnabled(false);
    QTextCursor c(&q);
    c.beginEditBlock();
    q.clear();
    Document tables;
    tables.polices = d.polices;
    tables.couleurs = d.couleurs;
    tables.policeDefaut = d.policeDefaut;
    tables.tabulationDefaut = d.tabulationDefaut;
    q.setProperty(kTables, QByteArray::fromStdString(EcrireRtf(tables)));
    q.setDocumentMargin(0);
    if (haut > 0) {
        QTextFrameFormat f = q.rootFrame()->frameFormat();
        f.setTopMargin(haut);
        q.rootFrame()->setFrameFormat(f);
    }
    // Past a paragraph's stops, the default ones.
    QTextOption option = q.defaultTextOption();
    option.setTabStopDistance(Pixels(d.tabulationDefaut, tpp));
    q.setDefaultTextOption(option);
    ParagraphesInserer(d, c, tpp, d.tabulationDefaut, Insertion::TexteEntier);
    c.endEditBlock();
    q.setUndoRedoEnabled(annulable);
}

}  // namespace

void InsererDocumentQt(const Document& d, QTextCursor& c, std::int32_t tpp) {
    c.beginEditBlock();
    c.removeSelectedText();
    // Its default tab stops are those of the text it goes into.
    ParagraphesInserer(d, c, tpp, Tables(*c.document()).tabulationDefaut, Insertion::Partie);
    c.endEditBlock();
}

Document DepuisDocumentQt(const QTextDocument& q, std::int32_t tpp) {
    Document d = Tables(q);
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        Paragraphe p;
        p.format = DepuisQt(b.blockFormat(), tpp);
        // A list item stands one indent in per level of lists it is in, as
        // Qt lays it out.
        if (const QTextList* liste = b.textList()) {
            p.format.retraitGauche += static_cast<std::int32_t>(
                std::lround(std::max(liste->format().indent(), 0) * q.indentWidth() * std::max(tpp, 1)));
        }
        p.sautPage = (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) != 0;
        // The marker in the format of the item's mark, not of its first word.
        if (std::u32string marque = MarqueListe(b); !marque.empty()) {
            const FormatCaractere format = DepuisQt(d, b.charFormat());
            const std::u32string_view sansTab(marque.data(), marque.size() - 1);
            MarqueSuspendre(p.format, LargeurMarque(d, format, sansTab, tpp));
            p.morceaux.push_back(Morceau{format, std::move(marque)});
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            Morceau m{DepuisQt(d, fr.charFormat()), DepuisQt(fr.text())};
            if (m.texte.empty()) continue;
            if (!p.morceaux.empty() && p.morceaux.back().format == m.format) {
                p.morceaux.back().texte += m.texte;
            } else {
                p.morceaux.push_back(std::move(m));
            }
        }
        // An empty paragraph keeps the format of its mark, what is typed
        // there, when it is not the document's default.
        if (p.morceaux.empty()) {
            const FormatCaractere marque = DepuisQt(d, b.charFormat());
            if (!(marque == FormatDefaut(d))) p.morceaux.push_back(Morceau{marque, {}});
        }
        d.paragraphes.push_back(std::move(p));
    }
    if (d.paragraphes.empty()) d.paragraphes.emplace_back();
    d.paragraphes.back().sautPage = false;
    return d;
}

namespace {

// The text read, then given to `remplir`.
template <class Remplir>
bool Definir(std::string_view texte, std::string* erreur, Remplir remplir) {
    if (EstRtf(texte)) {
        LectureRtf l = LireRtf(texte);
        if (!l.document) {
            if (erreur) *erreur = l.erreur;
            remplir(DocumentDepuisTexte({}));
            return false;
        }
        remplir(*l.document);
        return true;
    }
    const auto d = LireTexteRiche(texte);
    remplir(d.value_or(DocumentDepuisTexte({})));
    if (!d && erreur) *erreur = "texte trop long";
    return d.has_value();
}

}  // namespace

bool DefinirTexteRtf(QTextDocument& q, std::string_view texte, std::int32_t tpp, std::string* erreur) {
    return Definir(texte, erreur, [&](const Document& d) { VersDocumentQt(d, q, tpp); });
}

bool DefinirTexteRtfAccents(QTextDocument& q, std::string_view texte, std::int32_t tpp, const QPaintDevice* appareil) {
    return Definir(texte, nullptr, [&](const Document& d) { VersDocumentQtAccents(d, q, tpp, appareil); });
}

std::string TexteRtf(const QTextDocument& q, std::int32_t tpp) { return EcrireRtf(DepuisDocumentQt(q, tpp)); }

std::int32_t HauteurPixels(const Document& d, std::int32_t largeurTwips, std::int32_t tpp) {
    Mise m(d, Pixels(std::max(largeurTwips, 0), tpp), tpp);
    return static_cast<std::int32_t>(std::lround(m.Qt().documentLayout()->documentSize().height()));
}

namespace {

// How far a run of that font may rise over the baseline, on `appareil`.
int HauteurCapitales(const QFont& f, const QPaintDevice* appareil) {
    const QFontMetrics m = appareil ? QFontMetrics(f, appareil) : QFontMetrics(f);
    return m.ascent() + platform::DepassementCapitales(f, appareil);
}

// The same over a paragraph not laid out yet, from the fonts of its runs:
// its line at the tallest ascent among them; an empty one by its mark's.
int DepassementAvantMise(const std::vector<QFont>& polices, const QFont& marque, const QPaintDevice* appareil) {
    const auto ascent = [appareil](const QFont& f) {
        return (appareil ? QFontMetrics(f, appareil) : QFontMetrics(f)).ascent();
    };
    if (polices.empty()) return std::max(HauteurCapitales(marque, appareil) - ascent(marque), 0);
    int base = 0;
    for (const QFont& f : polices) base = std::max(base, ascent(f));
    int dessus = 0;
    for (const QFont& f : polices) dessus = std::max(dessus, HauteurCapitales(f, appareil) - base);
    return dessus;
}

// What may rise over a first line's top: whatever the accents of its fonts'
// capitals may ink, the line's text as it is or as it is typed.
int Depassement(QTextDocument& q, const QPaintDevice* appareil) {
    const auto hauteur = [appareil](const QFont& f) { return HauteurCapitales(f, appareil); };
    const qreal haut = q.rootFrame()->frameFormat().topMargin();
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        // Asking where the block stands lays it out, where the document
        // can be (a box not shown yet may not be).
        const qreal coin = q.documentLayout()->blockBoundingRect(b).top();
        const QTextLayout* l = b.layout();
        int dessus = 0;
        bool texte = false;
        if (l != nullptr && l->lineCount() > 0) {
            const QTextLine ligne = l->lineAt(0);
            const int base = qRound(coin + ligne.y() + ligne.ascent() - haut);
            const int debut = b.position() + ligne.textStart();
            const int fin = debut + ligne.textLength();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (!fr.isValid() || fr.position() >= fin) continue;
                const int a = std::max(fr.position(), debut), z = std::min(fr.position() + fr.length(), fin);
                if (a >= z) continue;
                texte = true;
                dessus = std::max(dessus, hauteur(fr.charFormat().font()) - base);
            }
            // An empty line keeps the room of what is typed there, in its
            // mark's font: the line does not move when a capital comes.
            if (!texte) dessus = hauteur(b.charFormat().font()) - base;
            return std::max(dessus, 0);
        }
        // Not laid out: by its runs' fonts.
        std::vector<QFont> polices;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.isValid()) polices.push_back(fr.charFormat().font());
        }
        return DepassementAvantMise(polices, b.charFormat().font(), appareil);
    }
    return 0;
}

int EncreAuDessusPrevue(const Document& d, const QPaintDevice* appareil) {
    if (d.paragraphes.empty()) return 0;
    const Paragraphe& p = d.paragraphes.front();
    // Runs of one format share a font: each is made once.
    std::vector<const FormatCaractere*> formats;
    for (const Morceau& m : p.morceaux) {
        if (m.texte.empty()) continue;
        if (std::none_of(formats.begin(), formats.end(), [&m](const FormatCaractere* f) { return *f == m.format; })) {
            formats.push_back(&m.format);
        }
    }
    std::vector<QFont> polices;
    for (const FormatCaractere* f : formats) polices.push_back(FormatQt(d, *f).font());
    // The paragraph's mark, as the document is filled.
    const QFont marque = FormatQt(d, p.morceaux.empty() ? FormatDefaut(d) : p.morceaux.front().format).font();
    return DepassementAvantMise(polices, marque, appareil);
}

}  // namespace

int EncreAuDessus(QTextDocument& q, const QPaintDevice* appareil) { return Depassement(q, appareil); }

int EncreAuDessus(const Document& d, std::int32_t largeurPixels, std::int32_t debut, std::int32_t fin,
                  std::int32_t tpp) {
    Mise m(Extrait(d, debut, fin), std::max(largeurPixels, 1), tpp);
    return Depassement(m.Qt(), &m.Resolution());
}

void Rendre(const Document& d, QImage& image, const QRect& rect, std::int32_t debut, std::int32_t fin,
            std::int32_t tpp, int dessus) {
    dessus = std::max(dessus, 0);
    const QRect zone = rect.adjusted(0, -dessus, 0, 0).intersected(image.rect());
    if (zone.isEmpty() || rect.isEmpty()) return;
    Mise m(Extrait(d, debut, fin), rect.width(), tpp);
    // Painted at the resolution it was laid out at (the image's own is put back after).
    const int dpmX = image.dotsPerMeterX();
    const int dpmY = image.dotsPerMeterY();
    const int parMetre = static_cast<int>(std::lround(1440.0 / std::max(tpp, 1) / 0.0254));
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);
    {
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::TextAntialiasing, false);
        peintre.setRenderHint(QPainter::Antialiasing, false);
        peintre.setClipRect(zone);
        peintre.translate(rect.topLeft());
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        contexte.clip = QRectF(0, -dessus, rect.width(), rect.height() + dessus);
        m.Qt().documentLayout()->draw(&peintre, contexte);
    }
    image.setDotsPerMeterX(dpmX);
    image.setDotsPerMeterY(dpmY);
}

int PositionQtAuPoint(QTextDocument& q, QPointF point) {
    QAbstractTextDocumentLayout* mise = q.documentLayout();
    // The nearest line: the first whose bottom is below the point, else the last.
    QTextLine ligne;
    int base = 0;
    QPointF origine;
    bool trouvee = false;
    for (QTextBlock b = q.begin(); b.isValid() && !trouvee; b = b.next()) {
        QTextLayout* l = b.layout();
        if (l == nullptr) continue;
        const QPointF coin = mise->blockBoundingRect(b).topLeft();
        for (int i = 0; i < l->lineCount() && !trouvee; ++i) {
            ligne = l->lineAt(i);
            base = b.position();
            origine = coin;
            trouvee = point.y() < coin.y() + ligne.y() + ligne.height();
        }
    }
    if (!ligne.isValid()) return -1;
    int dansLigne = ligne.xToCursor(point.x() - origine.x(), QTextLine::CursorOnCharacter);
    dansLigne = std::clamp(dansLigne, ligne.textStart(), ligne.textStart() + ligne.textLength());
    return base + dansLigne;
}

std::int32_t PositionAuPoint(const Document& d, std::int32_t largeurPixels, std::int32_t debut, std::int32_t fin,
                             int x, int y, std::int32_t tpp) {
    const Document partie = Extrait(d, debut, fin);
    Mise m(partie, std::max(largeurPixels, 1), tpp);
    const int position = PositionQtAuPoint(m.Qt(), QPointF(x, y));
    if (position < 0) return -1;
    const std::int32_t debutPartie = std::max(debut, 0);
    return debutPartie + PositionBrute(partie, position);
}

}  // namespace korv::rtf
