// A long text shown in a rich-text box is laid out once: it goes into the
// box's document as one change, at the one width the box shows it at (the
// scroll bar a long text brings does not lay it out a second time beside the
// bar), and the box shows and gives back the same as a text loaded any way.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "plan/qt_boite_edition.h"
#include "plan/qt_redaction.h"
#include "platform/qt_test_app.h"
#include "rtf/ecrivain.h"
#include "rtf/lecteur.h"

namespace korv::plan {
namespace {

constexpr const char* kCourt = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20 Court\\par}";

// One paragraph of bold and plain runs by turns, many lines high.
std::string Long() {
    std::string r = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20 ";
    for (int i = 0; i < 600; ++i) r += (i % 2 ? "\\b0 mot" : "\\b mot") + std::to_string(i) + " ";
    return r + "\\par}";
}

TEST(BoiteRicheChargement, UnLongTexteEstMisEnPageUneFois) {
    platform::ApplicationTest();
    struct Boite {
        const char* nom;
        std::function<std::unique_ptr<QTextEdit>(QWidget*)> creer;
        bool barre;  // a long text shows the vertical bar
    };
    const Boite boites[] = {
        {"writing box", [](QWidget* s) { return std::make_unique<QtTexteRiche>(s, 15); }, true},
        {"edit box", [](QWidget* s) { return std::make_unique<QtBoiteEdition>(s, 15); }, false},
    };
    const std::string texte = Long();
    const auto lu = rtf::LireRtf(texte);
    ASSERT_TRUE(lu.document);
    for (const Boite& b : boites) {
        SCOPED_TRACE(b.nom);
        QWidget surface;
        surface.resize(400, 300);
        const auto edition = b.creer(&surface);
        edition->setGeometry(0, 0, 300, 200);
        edition->show();
        surface.show();
        auto& boite = dynamic_cast<BoiteRicheQt&>(*edition);
        ASSERT_TRUE(boite.TexteRtfFixer(kCourt));
        EXPECT_FALSE(edition->verticalScrollBar()->isVisible());

        // The width the document has when the text goes in is the one it
        // is laid out at first.
        QTextDocument& doc = *edition->document();
        int changements = 0;
        std::set<qreal> largeurs;
        const auto c = QObject::connect(&doc, &QTextDocument::contentsChange, [&](int, int, int) {
            ++changements;
            if (doc.characterCount() > 1000) largeurs.insert(doc.textWidth());
        });
        ASSERT_TRUE(boite.TexteRtfFixer(texte));
        QObject::disconnect(c);
        largeurs.insert(doc.textWidth());
        EXPECT_LE(changements, 2) << "emptied, then filled";
        EXPECT_EQ(largeurs.size(), 1u) << "laid out at the width it is shown at";
        EXPECT_EQ(boite.TexteRtf(), rtf::EcrireRtf(*lu.document));
        EXPECT_EQ(edition->verticalScrollBar()->isVisible(), b.barre);

        // The short text again: the bar goes as it came.
        ASSERT_TRUE(boite.TexteRtfFixer(kCourt));
        EXPECT_FALSE(edition->verticalScrollBar()->isVisible());
        EXPECT_EQ(edition->verticalScrollBarPolicy(), b.barre ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

// A text that fits the writing box without the bar, but not beside it,
// shows without the bar, laid out at the box's whole width, as it did when
// the box laid every text out from empty.
TEST(BoiteRicheChargement, UnTexteQuiTientSansLaBarreSAfficheSansElle) {
    platform::ApplicationTest();
    QWidget surface;
    surface.resize(400, 300);
    QtTexteRiche boite(&surface, 15);
    boite.setGeometry(0, 0, 300, 200);
    surface.show();
    const auto texte = [](int lettres, int paragraphes) {
        std::string r = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20 ";
        for (int p = 0; p < paragraphes; ++p) {
            for (int i = 0; i < lettres; ++i) r += i % 5 == 4 ? ' ' : 'm';
            r += "\\par ";
        }
        return r + "}";
    };
    const auto hauteur = [&boite](const std::string& t, Qt::ScrollBarPolicy barre) {
        boite.setVerticalScrollBarPolicy(barre);
        EXPECT_TRUE(boite.TexteRtfFixer(t));
        const qreal h = boite.document()->size().height();
        boite.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return h;
    };
    // Paragraphs of one line at the whole width and two beside the bar, as
    // many as the box holds.
    int lettres = 1;
    while (lettres < 300 &&
           hauteur(texte(lettres, 1), Qt::ScrollBarAlwaysOn) <= hauteur(texte(lettres, 1), Qt::ScrollBarAlwaysOff)) {
        ++lettres;
    }
    const qreal ligne = hauteur(texte(lettres, 1), Qt::ScrollBarAlwaysOff);
    ASSERT_GT(ligne, 0);
    const std::string limite = texte(lettres, static_cast<int>(boite.viewport()->height() / ligne));
    ASSERT_LE(hauteur(limite, Qt::ScrollBarAlwaysOff), boite.viewport()->height());
    ASSERT_GT(hauteur(limite, Qt::ScrollBarAlwaysOn), boite.viewport()->height());

    ASSERT_TRUE(boite.TexteRtfFixer(kCourt));
    ASSERT_TRUE(boite.TexteRtfFixer(limite));
    EXPECT_FALSE(boite.verticalScrollBar()->isVisible());
    EXPECT_EQ(boite.document()->textWidth(), boite.viewport()->width());
}

}  // namespace
}  // namespace korv::plan
