#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QWidget>

#include "plan/qt_boite_edition.h"
#include "platform/edit_box_fake.h"
#include "platform/qt_test_app.h"
#include "rtf/lecteur.h"

namespace korv::plan {
namespace {

TEST(QtBoiteEdition, TexteEtSelectionEnCaracteresWindows1252) {
    platform::ApplicationTest();
    QWidget surface;
    QtBoiteEdition boite(&surface);
    boite.Ouvrir(0, 0, 100, 20, "d\xe9j\xe0", "Arial", 11, true);
    EXPECT_EQ(boite.SelectionDebut(), 0);
    EXPECT_EQ(boite.SelectionLongueur(), 4);
    boite.TexteFixer("caf\xe9" "5");
    boite.SelectionFixer(5, 0);
    EXPECT_EQ(boite.Texte(), "caf\xe9" "5");
    EXPECT_EQ(boite.SelectionDebut(), 5);
    EXPECT_EQ(boite.SelectionLongueur(), 0);
    boite.SelectionFixer(1, 2);
    EXPECT_EQ(boite.SelectionDebut(), 1);
    EXPECT_EQ(boite.SelectionLongueur(), 2);
}

void Frapper(QWidget& boite, int touche, const QString& texte, Qt::KeyboardModifiers maj = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, touche, maj, texte);
    QCoreApplication::sendEvent(&boite, &e);
}

// The box holds a line break as one character and counts its positions so,
// while its text gives each break as CR LF, as a cell keeps it. The test
// box of the composed program does the same, so that what runs on it maps
// positions to the text as the program does.
TEST(QtBoiteEdition, ALineBreakIsOnePositionAndCrLfInTheTextAsInTheTestBox) {
    platform::ApplicationTest();
    const char* valeurs[] = {"\r\nAB\r\nCD", "AB\nCD\n", "A\rBCD", "sans saut"};
    for (const char* valeur : valeurs) {
        SCOPED_TRACE(valeur);
        QWidget surface;
        QtBoiteEdition boite(&surface);
        platform::BoiteEditionFactice factice;
        boite.Ouvrir(0, 0, 200, 60, valeur, "Arial", 11, true);
        factice.Ouvrir(0, 0, 200, 60, valeur, "Arial", 11, true);
        const std::string lignes = platform::LignesDeBoite(valeur);
        EXPECT_EQ(boite.SelectionDebut(), 0);
        EXPECT_EQ(boite.SelectionLongueur(), static_cast<int>(lignes.size()));
        EXPECT_EQ(boite.Texte(), platform::LignesEnCrLf(valeur));
        EXPECT_EQ(factice.SelectionLongueur(), boite.SelectionLongueur());
        EXPECT_EQ(factice.Texte(), boite.Texte());
        // The same selection typed over in both.
        boite.SelectionFixer(1, 3);
        factice.SelectionFixer(1, 3);
        Frapper(boite, Qt::Key_Z, QStringLiteral("Z"));
        factice.Taper("Z");
        EXPECT_EQ(boite.SelectionDebut(), 2);
        EXPECT_EQ(factice.SelectionDebut(), 2);
        EXPECT_EQ(factice.Texte(), boite.Texte());
        EXPECT_EQ(platform::LignesDeBoite(boite.Texte()), lignes.substr(0, 1) + "Z" + lignes.substr(4));
    }
}

// Whatever changes a text of several lines in the box (Delete, Backspace,
// a paste, undo, typing over a selection) changes the characters at the
// box's positions, and the text it gives has every remaining break as
// CR LF.
TEST(QtBoiteEdition, EveryChangeOfATextOfSeveralLinesKeepsItsBreaks) {
    platform::ApplicationTest();
    struct Cas {
        const char* nom;
        std::function<void(QtBoiteEdition&)> faire;
        const char* attendu;
    };
    const Cas cas[] = {
        {"Delete on the first break",
         [](QtBoiteEdition& b) {
             b.SelectionFixer(0, 0);
             Frapper(b, Qt::Key_Delete, {});
         },
         "AB\r\nCD"},
        {"Backspace after B",
         [](QtBoiteEdition& b) {
             b.SelectionFixer(3, 0);
             Frapper(b, Qt::Key_Backspace, QStringLiteral("\b"));
         },
         "\r\nA\r\nCD"},
        {"Backspace joining the last two lines",
         [](QtBoiteEdition& b) {
             b.SelectionFixer(4, 0);
             Frapper(b, Qt::Key_Backspace, QStringLiteral("\b"));
         },
         "\r\nABCD"},
        {"Delete over a selection across a break",
         [](QtBoiteEdition& b) {
             b.SelectionFixer(2, 3);
             Frapper(b, Qt::Key_Delete, {});
         },
         "\r\nAD"},
        {"a paste of two lines over AB",
         [](QtBoiteEdition& b) {
             auto* donnees = new QMimeData;
             donnees->setText(QStringLiteral("1\r\n2"));
             QApplication::clipboard()->setMimeData(donnees);
             b.SelectionFixer(1, 2);
             b.Coller();
         },
         "\r\n1\r\n2\r\nCD"},
        {"typed over a selection across a break",
         [](QtBoiteEdition& b) {
             b.SelectionFixer(3, 2);
             Frapper(b, Qt::Key_Z, QStringLiteral("Z"));
         },
         "\r\nABZD"},
        {"typed over the whole text, then undone",
         [](QtBoiteEdition& b) {
             Frapper(b, Qt::Key_Z, QStringLiteral("Z"));
             Frapper(b, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
         },
         "\r\nAB\r\nCD"},
        {"Delete of the last letter, then undone",
         [](QtBoiteEdition& b) {
             b.SelectionFixer(5, 0);
             Frapper(b, Qt::Key_Delete, {});
             Frapper(b, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
         },
         "\r\nAB\r\nCD"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget surface;
        QtBoiteEdition boite(&surface);
        boite.Ouvrir(0, 0, 200, 60, "\r\nAB\r\nCD", "Arial", 11, true);
        c.faire(boite);
        EXPECT_EQ(boite.Texte(), c.attendu);
    }
}

// The box tells a text the user typed from one it was given, even when
// what was typed is the text it was given.
// A cell of two lines opens its edit box one line high on its first line,
// as the cell shows it, with its whole text selected.
TEST(QtBoiteEdition, ATextOfTwoLinesOpensOnItsFirstLineWhollySelected) {
    platform::ApplicationTest();
    QWidget surface;
    surface.resize(400, 300);
    surface.show();
    QtBoiteEdition boite(&surface);
    boite.Ouvrir(0, 0, 200, 24, "Ligne 1\r\nLigne 2", "Arial", 11, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(boite.SelectionDebut(), 0);
    EXPECT_EQ(boite.SelectionLongueur(), 15);
    ASSERT_GT(boite.verticalScrollBar()->maximum(), 0) << "the box shows one line of two";
    EXPECT_EQ(boite.verticalScrollBar()->value(), 0) << "its first line";
}

TEST(QtBoiteEdition, TypedTextIsModifiedEvenWhenTheSameTheGivenTextIsNot) {
    platform::ApplicationTest();
    QWidget surface;
    QtBoiteEdition boite(&surface);
    boite.Ouvrir(0, 0, 100, 20, "100", "Arial", 11, true);
    EXPECT_FALSE(boite.Modifiee());
    for (const char k : std::string("100")) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_0 + (k - '0'), Qt::NoModifier, QString(QChar(k)));
        QCoreApplication::sendEvent(&boite, &touche);
    }
    EXPECT_EQ(boite.Texte(), "100");
    EXPECT_TRUE(boite.Modifiee());
    boite.TexteFixer("200");
    EXPECT_FALSE(boite.Modifiee()) << "a text set is none of the user's";
    boite.Ouvrir(0, 0, 100, 20, "", "Arial", 11, false);
    boite.TexteRtfFixer("{\\rtf1\\ansi texte}");
    EXPECT_FALSE(boite.Modifiee()) << "nor a rich text loaded";
}

TEST(QtBoiteEdition, LaPriseDuFocusEstDiteApresLEvenementEnCours) {
    platform::ApplicationTest();
    QWidget surface;
    QtBoiteEdition boite(&surface);
    int focus = 0;
    boite.SurFocus([&focus] { ++focus; });
    QFocusEvent entree(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&boite, &entree);
    // The key that opened the box is still being handled by the window.
    EXPECT_EQ(focus, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(focus, 1);
}

TEST(QtBoiteEdition, AKeyThatEndsTheEditNeverLandsInTheText) {
    platform::ApplicationTest();
    QWidget surface;
    QtBoiteEdition boite(&surface);
    boite.Ouvrir(0, 0, 200, 40, "ligne", "Arial", 11, false);
    std::string stocke;
    boite.SurTouche([&](int code, int maj) {
        if (code != 13 || maj != 0) return false;
        stocke = boite.Texte();
        return true;
    });
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&boite, &entree);
    EXPECT_EQ(stocke, "ligne");
    EXPECT_EQ(boite.Texte(), "ligne") << "the key that ended the edit is dropped";
    // A key left to the box goes into it.
    boite.Ouvrir(0, 0, 200, 40, "ligne", "Arial", 11, false);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(&boite, &tab);
    EXPECT_EQ(boite.Texte(), "ligne\t");
}

TEST(QtBoiteEdition, TypingStopsAtTheLengthLimit) {
    platform::ApplicationTest();
    QWidget surface;
    QtBoiteEdition boite(&surface);
    boite.Ouvrir(0, 0, 200, 40, "abc", "Arial", 11, false);
    boite.LongueurMaxFixer(4);
    QKeyEvent d(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    QCoreApplication::sendEvent(&boite, &d);
    QCoreApplication::sendEvent(&boite, &e);
    EXPECT_EQ(boite.Texte(), "abcd");
    boite.LongueurMaxFixer(0);
    QCoreApplication::sendEvent(&boite, &e);
    EXPECT_EQ(boite.Texte(), "abcde");
}

TEST(QtBoiteEdition, APlainTextAfterARichOneTakesTheBoxsOwnFont) {
    platform::ApplicationTest();
    QWidget surface;
    QtBoiteEdition boite(&surface);
    boite.Ouvrir(0, 0, 200, 40, "", "Arial", 11, false);
    ASSERT_TRUE(boite.TexteRtfFixer("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\pard\\f0\\fs40\\b\\qc Gros\\par}"));
    boite.SelectionFixer(0, 4);
    EXPECT_EQ(boite.SelGras(), std::optional<bool>(true));
    EXPECT_EQ(boite.SelTaille(), std::optional<double>(20.0));
    boite.Ouvrir(0, 0, 200, 40, "1234", "Arial", 11, true);
    EXPECT_EQ(boite.SelGras(), std::optional<bool>(false));
    EXPECT_EQ(boite.SelTaille(), std::optional<double>(11.0));
    EXPECT_EQ(boite.SelAlignement(), std::optional<int>(kAligneGauche));
    EXPECT_EQ(boite.SelPolice(), std::optional<std::string>("Arial"));
}

// Ctrl+Z takes back what was typed in the box, never the text a cell or a
// text object gave it when the edit opened: the entry Enter then takes
// keeps the cell's text.
TEST(QtBoiteEdition, UndoNeverTakesBackTheTextTheEditOpenedWith) {
    platform::ApplicationTest();
    struct Cas {
        const char* nom;
        bool toutSelectionner;
        const char* tape;      // typed after the opening
        int annulations;       // Ctrl+Z pressed then
        const char* attendu;   // what Enter takes
    };
    const Cas cas[] = {
        {"undo right after the opening", true, "", 1, "1234"},
        {"undo twice, caret at the end", false, "", 2, "1234"},
        {"typed over the selection, undone", true, "5", 1, "1234"},
        {"typed at the end, undone", false, "56", 3, "1234"},
        {"typed, not undone", false, "5", 0, "12345"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget surface;
        QtBoiteEdition boite(&surface);
        // An earlier edit in the same box leaves nothing to undo either.
        boite.Ouvrir(0, 0, 200, 40, "ancien", "Arial", 11, true);
        boite.Ouvrir(0, 0, 200, 40, "1234", "Arial", 11, c.toutSelectionner);
        std::string pris = "<none>";
        boite.SurTouche([&](int code, int maj) {
            if (code != 13 || maj != 0) return false;
            pris = boite.Texte();
            return true;
        });
        for (const char* k = c.tape; *k != '\0'; ++k) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (*k - '0'), Qt::NoModifier, QString(QChar(*k)));
            QCoreApplication::sendEvent(&boite, &e);
        }
        for (int i = 0; i < c.annulations; ++i) {
            QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
            QCoreApplication::sendEvent(&boite, &z);
        }
        QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(&boite, &entree);
        EXPECT_EQ(pris, c.attendu);
    }
}

// Ctrl+V in the edit box: over a rich-text object the clipboard's RTF
// keeps its formatting; over a cell or a tagged text its text comes in,
// even when the clipboard holds only RTF.
TEST(QtBoiteEdition, APasteTakesWhatTheEditCanHold) {
    platform::ApplicationTest();
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Un \\b loyer\\b0  fixe\\par}";
    struct Cas {
        const char* nom;
        bool riche;
        bool texte;  // the clipboard also holds plain text
        const char* attendu;
        bool gras;
    };
    const Cas cas[] = {
        {"rich edit, RTF alone", true, false, "Un loyer fixe", true},
        {"rich edit, RTF and text", true, true, "Un loyer fixe", true},
        {"cell edit, RTF alone", false, false, "Un loyer fixe", false},
        {"cell edit, RTF and text", false, true, "Un loyer", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget surface;
        QtBoiteEdition boite(&surface);
        boite.Ouvrir(0, 0, 200, 40, "", "Arial", 11, false);
        if (c.riche) {
            ASSERT_TRUE(boite.TexteRtfFixer(""));
        }
        auto* donnees = new QMimeData;
        donnees->setData(QStringLiteral("text/rtf"), rtf);
        if (c.texte) donnees->setText(QStringLiteral("Un loyer"));
        QApplication::clipboard()->setMimeData(donnees);
        boite.Coller();
        EXPECT_EQ(boite.Texte(), c.attendu);
        boite.SelectionFixer(3, 5);
        EXPECT_EQ(boite.SelGras(), std::optional<bool>(c.gras));
    }
}

// HTML pasted over a rich-text object comes in as in the writing box: a
// heading of the sixth level bold, a list item's mark hanging in front of
// its text, which the tab after the mark takes to the list's indent.
TEST(QtBoiteEdition, HtmlPastedOverARichTextShowsAsAWebPageShowsIt) {
    platform::ApplicationTest();
    QWidget surface;
    QtBoiteEdition boite(&surface);
    boite.Ouvrir(0, 0, 300, 80, "", "Arial", 11, false);
    ASSERT_TRUE(boite.TexteRtfFixer(""));
    auto* donnees = new QMimeData;
    donnees->setHtml(QStringLiteral("<h6>Six</h6><ol><li>Un</li></ol>"));
    QApplication::clipboard()->setMimeData(donnees);
    boite.Coller();
    const auto lu = rtf::LireRtf(boite.TexteRtf());
    ASSERT_TRUE(lu.document) << lu.erreur;
    ASSERT_EQ(lu.document->paragraphes.size(), 2u);
    const rtf::Paragraphe& titre = lu.document->paragraphes[0];
    ASSERT_FALSE(titre.morceaux.empty());
    EXPECT_TRUE(titre.morceaux.front().format.gras);
    const rtf::FormatParagraphe& article = lu.document->paragraphes[1].format;
    EXPECT_LT(article.retraitPremiereLigne, 0) << "the mark hangs";
    ASSERT_EQ(article.tabulations.size(), 1u);
    // A tab stop counts from the paragraph's edge, as word processors
    // count it: the stop lies at the left indent, where the text goes on.
    EXPECT_EQ(article.tabulations[0], rtf::Tabulation{article.retraitGauche});
}

}  // namespace
}  // namespace korv::plan
