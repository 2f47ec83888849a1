#include "plan/qt_collage.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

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

// HTML runs that name no font or size take the caret's, as typed text would.
void PoliceDuCurseur(QTextDocument& q, const QTextCharFormat& curseur) {
    struct Reprise {
        int debut, fin;
        QTextCharFormat format;
    };
    std::vector<Reprise> reprises;
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            QTextCharFormat cf = f.charFormat();
            bool change = false;
            if (cf.fontFamilies().toStringList().isEmpty() && !curseur.fontFamilies().toStringList().isEmpty()) {
                cf.setFontFamilies(curseur.fontFamilies().toStringList());
                change = true;
            }
            if (!cf.hasProperty(QTextFormat::FontPointSize)) {
                // A size in pixels is a browser's, at 96 pixels an inch.
                if (cf.hasProperty(QTextFormat::FontPixelSize)) {
                    cf.setFontPointSize(cf.intProperty(QTextFormat::FontPixelSize) * 0.75);
                } else if (curseur.hasProperty(QTextFormat::FontPointSize)) {
                    cf.setFontPointSize(curseur.fontPointSize());
                }
                change = true;
            }
            if (change) reprises.push_back({f.position(), f.position() + f.length(), cf});
        }
    }
    QTextCursor m(&q);
    for (const Reprise& r : reprises) {
        m.setPosition(r.debut);
        m.setPosition(r.fin, QTextCursor::KeepAnchor);
        m.setCharFormat(r.format);
    }
}

std::optional<rtf::Document> DepuisHtml(const QMimeData& d, const QTextCharFormat& curseur, std::int32_t tpp) {
    if (!d.hasHtml()) return std::nullopt;
    QTextDocument q;
    q.setHtml(d.html());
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
