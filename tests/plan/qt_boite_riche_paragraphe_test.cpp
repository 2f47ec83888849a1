// Enter in the rich-text boxes: a new paragraph goes on in the formats of
// the one it comes from, also from an empty paragraph, where Qt's editor
// would give back its own default formats and make no paragraph; Ctrl+Z
// takes each Enter back alone.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QWidget>

#include "plan/qt_boite_edition.h"
#include "plan/qt_redaction.h"
#include "platform/qt_test_app.h"
#include "rtf/lecteur.h"

namespace korv::plan {
namespace {

constexpr const char* kTexte =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\pard\\qc\\plain\\f1\\fs28\\i Ligne\\par}";

void Touche(QTextEdit& e, int touche, Qt::KeyboardModifiers maj, const QString& texte) {
    QKeyEvent appui(QEvent::KeyPress, touche, maj, texte);
    QCoreApplication::sendEvent(&e, &appui);
}
void Entree(QTextEdit& e) { Touche(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }

TEST(BoiteRicheParagraphe, EnterGoesOnInTheFormatsOfTheParagraphItLeaves) {
    platform::ApplicationTest();
    struct Boite {
        const char* nom;
        std::function<std::unique_ptr<QTextEdit>(QWidget*)> creer;
    };
    const Boite boites[] = {
        {"writing box", [](QWidget* s) { return std::make_unique<QtTexteRiche>(s, 15); }},
        {"edit box over a rich text", [](QWidget* s) { return std::make_unique<QtBoiteEdition>(s, 15); }},
    };
    struct Cas {
        const char* nom;
        int entrees;  // Enter pressed at the end of "Ligne", then "x" typed
    };
    const Cas cas[] = {{"one Enter", 1}, {"two, the second on an empty paragraph", 2}, {"three", 3}};
    // Each case alone: a failed assertion ends that case only.
    const auto essayer = [](const Boite& b, const Cas& c) {
        QWidget surface;
        const auto edition = b.creer(&surface);
        auto& boite = dynamic_cast<BoiteRicheQt&>(*edition);
        ASSERT_TRUE(boite.TexteRtfFixer(kTexte));
        boite.SelectionFixer(boite.Longueur(), 0);
        for (int i = 0; i < c.entrees; ++i) Entree(*edition);
        Touche(*edition, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        EXPECT_EQ(edition->document()->blockCount(), 1 + c.entrees) << "one paragraph an Enter";
        EXPECT_EQ(boite.SelPolice(), std::optional<std::string>("Courier New"));
        EXPECT_EQ(boite.SelTaille(), std::optional<double>(14.0));
        EXPECT_EQ(boite.SelItalique(), std::optional<bool>(true));
        EXPECT_EQ(boite.SelAlignement(), std::optional<int>(kAligneCentre));

        const auto lu = rtf::LireRtf(boite.TexteRtf());
        ASSERT_TRUE(lu.document.has_value());
        ASSERT_EQ(lu.document->paragraphes.size(), static_cast<std::size_t>(1 + c.entrees));
        const rtf::Paragraphe& premier = lu.document->paragraphes.front();
        const rtf::Paragraphe& dernier = lu.document->paragraphes.back();
        ASSERT_FALSE(premier.morceaux.empty());
        ASSERT_FALSE(dernier.morceaux.empty());
        EXPECT_EQ(dernier.morceaux.back().texte, U"x");
        EXPECT_EQ(dernier.morceaux.back().format, premier.morceaux.front().format);
        for (const rtf::Paragraphe& p : lu.document->paragraphes) {
            EXPECT_EQ(p.format.alignement, rtf::Alignement::Centre);
        }

        // Ctrl+Z: the x, then each Enter alone.
        for (int i = 0; i <= c.entrees; ++i) Touche(*edition, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
        EXPECT_EQ(boite.Texte(), "Ligne");
        EXPECT_EQ(edition->document()->blockCount(), 1);
    };
    for (const Boite& b : boites) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(b.nom) + ", " + c.nom);
            essayer(b, c);
        }
    }
}

}  // namespace
}  // namespace korv::plan
