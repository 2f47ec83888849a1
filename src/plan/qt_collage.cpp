#include "plan/qt_collage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include "rtf/lecteur.h"
#include "rtf/qt_document.h"

namespace korv::plan {

namespace {

// The names word processors give RTF on the clipboard, the most usual first.
constexpr std::array<const char*, 4> kFormatsRtf{"text/rtf", "text/richtext", "application/rtf", "application/x-rtf"};

// U+FFFC stands for a picture or another object in a Qt document: the box
// holds none, and the character alone would show as a box.
constexpr char32_t kObjet = 0xFFFC;

std::optional<rtf::Document> DepuisRtf(const QMimeData& d) {
    for (const char* format : kFormatsRtf) {
        if (!d.hasFormat(QLatin1String(format))) continue;
        const QByteArray octets = d.data(QLatin1String(format));
        rtf::LectureRtf lu = rtf::LireRtf(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        // A text our reader refuses, or one with no text, leaves the paste
        // to the other forms the clipboard holds.
        if (lu.document && !lu.document->EstVide()) return std::move(lu.document);
    }
    return std::nullopt;
}

// What a size step of HTML (a heading, <big>, <small>, <font size>) makes
// of the size around it, from -2 (h6, size 1) to +4 (size 7), as Qt lays
// it out.
double FacteurHtml(int pas) {
    constexpr std::array<double, 7> kFacteurs{0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return kFacteurs[static_cast<std::size_t>(std::clamp(pas + 2, 0, 6))];
}

// The caret's size, or the size of characters that name none.
double TailleDe(const QTextCharFormat& curseur) {
    constexpr double kTailleDefaut = 12.0;
    return curseur.hasProperty(QTextFormat::FontPointSize) ? curseur.fontPointSize() : kTailleDefaut;
}

// The format of an HTML run with the caret's font and size where it names
// none, as typed text would take them, and a heading's weight; nothing when
// it changes none. `titre` is the level of the heading the run is in, 0
// none.
std::optional<QTextCharFormat> FormatRepris(QTextCharFormat cf, const QTextCharFormat& curseur, int titre) {
    bool change = false;
    // Qt's reader sizes and weighs every heading but the sixth, which a web
    // page shows bold and smaller than the fifth; a weight of the page's own
    // stays.
    if (titre == 6 && !cf.hasProperty(QTextFormat::FontSizeAdjustment)) {
        cf.setProperty(QTextFormat::FontSizeAdjustment, -2);
    }
    if (titre > 0 && !cf.hasProperty(QTextFormat::FontWeight)) {
        cf.setFontWeight(QFont::Bold);
        change = true;
    }
    if (cf.fontFamilies().toStringList().isEmpty() && !curseur.fontFamilies().toStringList().isEmpty()) {
        cf.setFontFamilies(curseur.fontFamilies().toStringList());
        change = true;
    }
    if (!cf.hasProperty(QTextFormat::FontPointSize)) {
        if (cf.hasProperty(QTextFormat::FontPixelSize)) {
            // A size in pixels is a browser's, at 96 pixels an inch.
            cf.setFontPointSize(cf.intProperty(QTextFormat::FontPixelSize) * 0.75);
        } else if (cf.hasProperty(QTextFormat::FontSizeAdjustment)) {
            // A heading, a <big> or a <small> is sized from the caret's
            // size, to the half point a rich text holds.
            const double taille = TailleDe(curseur) * FacteurHtml(cf.intProperty(QTextFormat::FontSizeAdjustment));
            cf.setFontPointSize(std::round(taille * 2.0) / 2.0);
        } else if (curseur.hasProperty(QTextFormat::FontPointSize)) {
            cf.setFontPointSize(curseur.fontPointSize());
        }
        change = true;
    }
    if (!change) return std::nullopt;
    return cf;
}

// HTML runs, and the paragraph marks a list item's bullet takes its format
// from, get the caret's font and size where they name none.
void PoliceDuCurseur(QTextDocument& q, const QTextCharFormat& curseur) {
    struct Reprise {
        int debut, fin;
        QTextCharFormat format;
        bool marque;
    };
    std::vector<Reprise> reprises;
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        const int titre = b.blockFormat().headingLevel();
        if (auto cf = FormatRepris(b.charFormat(), curseur, titre)) {
            reprises.push_back({b.position(), b.position(), *cf, true});
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (auto cf = FormatRepris(f.charFormat(), curseur, titre)) {
                reprises.push_back({f.position(), f.position() + f.length(), *cf, false});
            }
        }
    }
    QTextCursor m(&q);
    for (const Reprise& r : reprises) {
        m.setPosition(r.debut);
        if (r.marque) {
            m.setBlockCharFormat(r.format);
            continue;
        }
        m.setPosition(r.fin, QTextCursor::KeepAnchor);
        m.setCharFormat(r.format);
    }
}

// The lists of an HTML text in the order of their first item, as Qt's
// reader makes them: whether each is numbered, and the number it starts
// from (its `start`, 1 without one).
struct ListeHtml {
    bool numerotee;
    int debut;
};

std::vector<ListeHtml> ListesHtml(const QString& html) {
    static const QRegularExpression kBalise(QStringLiteral(R"(<\s*(/?)\s*(ol|ul|li)\b([^>]*)>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kDebut(QStringLiteral(R"(\bstart\s*=\s*["']?\s*([-+]?\d{1,9}))"),
                                           QRegularExpression::CaseInsensitiveOption);
    struct Ouverte {
        ListeHtml liste;
        bool vue;  // its first item met
    };
    std::vector<Ouverte> ouvertes;
    std::vector<ListeHtml> listes;
    for (auto it = kBalise.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nom = m.captured(2).toLower();
        if (nom == QLatin1String("li")) {
            if (m.captured(1).isEmpty() && !ouvertes.empty() && !ouvertes.back().vue) {
                ouvertes.back().vue = true;
                listes.push_back(ouvertes.back().liste);
            }
        } else if (!m.captured(1).isEmpty()) {
            if (!ouvertes.empty()) ouvertes.pop_back();
        } else {
            ListeHtml l{nom == QLatin1String("ol"), 1};
            if (const QRegularExpressionMatch d = kDebut.match(m.captured(3)); l.numerotee && d.hasMatch()) {
                l.debut = d.captured(1).toInt();
            }
            ouvertes.push_back({l, false});
        }
    }
    return listes;
}

// Numbered lists count from their `start`. When the lists read do not match
// those of the HTML one for one, they keep Qt's numbers.
void DebutsDesListes(QTextDocument& q, const QString& html) {
    std::vector<QTextList*> listes;
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        QTextList* l = b.textList();
        if (l != nullptr && std::find(listes.begin(), listes.end(), l) == listes.end()) listes.push_back(l);
    }
    const std::vector<ListeHtml> dansHtml = ListesHtml(html);
    if (dansHtml.size() != listes.size()) return;
    for (std::size_t i = 0; i < listes.size(); ++i) {
        if (dansHtml[i].numerotee && dansHtml[i].debut != 1) rtf::ListeDebutFixer(*listes[i], dansHtml[i].debut);
    }
}

std::optional<rtf::Document> DepuisHtml(const QMimeData& d, const QTextCharFormat& curseur, std::int32_t tpp) {
    if (!d.hasHtml()) return std::nullopt;
    QTextDocument q;
    q.setHtml(d.html());
    DebutsDesListes(q, d.html());
    PoliceDuCurseur(q, curseur);
    rtf::Document lu = rtf::DepuisDocumentQt(q, tpp);
    for (auto& p : lu.paragraphes) {
        for (auto& m : p.morceaux) std::erase(m.texte, kObjet);
    }
    if (lu.EstVide()) return std::nullopt;
    return lu;
}

QString SansCr(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString TexteDe(const rtf::Document& d) { return SansCr(QString::fromStdString(rtf::TexteUtf8(d.TexteBrut()))); }

}  // namespace

bool CollagePossible(const QMimeData& d) {
    for (const char* format : kFormatsRtf) {
        if (d.hasFormat(QLatin1String(format))) return true;
    }
    return d.hasHtml() || d.hasText();
}

bool Coller(const QMimeData& donnees, QTextCursor& c, GenreCollage genre, std::int32_t tpp) {
    const auto formate = [&]() {
        std::optional<rtf::Document> d = DepuisRtf(donnees);
        return d ? d : DepuisHtml(donnees, c.charFormat(), tpp);
    };
    if (genre == GenreCollage::Riche) {
        if (const auto d = formate()) {
            rtf::InsererDocumentQt(*d, c, tpp);
            return true;
        }
    }
    // Plain text goes in the caret's own format, as typing would.
    QString texte = donnees.hasText() ? SansCr(donnees.text()) : QString();
    if (texte.isEmpty() && genre == GenreCollage::Brut) {
        if (const auto d = formate()) texte = TexteDe(*d);
    }
    if (texte.isEmpty()) return false;
    c.insertText(texte);
    return true;
}

void CollerDans(QTextEdit& boite, const QMimeData* donnees, GenreCollage genre, std::int32_t tpp) {
    if (donnees == nullptr || boite.isReadOnly()) return;
    QTextCursor c = boite.textCursor();
    if (!Coller(*donnees, c, genre, tpp)) return;
    boite.setTextCursor(c);
    boite.ensureCursorVisible();
}

}  // namespace korv::plan
