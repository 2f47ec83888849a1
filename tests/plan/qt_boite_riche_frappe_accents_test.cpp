// A box being typed into shows the accents of its capitals whole as they
// are typed, at every font and size the box was given: the writing box, the
// edit box over a rich text and the edit box over a cell, emptied (Ctrl+A,
// Delete) and typed "Ébauche" into, or typed "É" on an empty first line;
// and typed five lines into, each starting with "É", on the screen as the
// box's repaints left it.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "plan/qt_boite_edition.h"
#include "plan/qt_redaction.h"
#include "platform/qt_capitales.h"
#include "platform/qt_test_app.h"
#include "support/encre_etendue.h"

namespace korv::plan {
namespace {

using testsupport::EtendueEncre;

// The same of a word drawn alone, far from any edge, on the screen
// (smoothed as the font asks).
int EtendueSeule(const QString& mot, const QFont& police) {
    QImage toile(600, 200, QImage::Format_RGB32);
    toile.fill(Qt::white);
    {
        QPainter p(&toile);
        p.setRenderHint(QPainter::TextAntialiasing, (police.styleStrategy() & QFont::NoAntialias) == 0);
        QFont f = police;
        // The screen's pixels, as the boxes lay their text out.
        f.setPixelSize(QFontInfo(police).pixelSize());
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 150), mot);
    }
    return EtendueEncre(toile).value_or(-1);
}

void Frapper(QWidget& boite, int touche, const QString& texte, Qt::KeyboardModifiers maj = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, touche, maj, texte);
    QCoreApplication::sendEvent(&boite, &e);
}

void Taper(QWidget& boite, const QString& texte) {
    for (const QChar c : texte) {
        const int touche = c == QChar(0xC9) ? static_cast<int>(Qt::Key_Eacute) : static_cast<int>(c.toUpper().unicode());
        Frapper(boite, touche, QString(c));
    }
}

struct PoliceCas {
    const char* nom;
    int taille;
    bool gras;
};

const PoliceCas kPolices[] = {{"Arial", 9, false},           {"Arial", 10, false},          {"Arial", 12, false},
                              {"Arial", 12, true},           {"Arial", 24, false},          {"Times New Roman", 10, false},
                              {"Times New Roman", 11, false}, {"Times New Roman", 20, false}};

enum class Genre { Redaction, EditionRiche, EditionCase };

const char* Nom(Genre g) {
    switch (g) {
    case Genre::Redaction: return "writing box";
    case Genre::EditionRiche: return "edit box over a rich text";
    case Genre::EditionCase: return "edit box over a cell";
    }
    return "";
}

std::string Rtf(const PoliceCas& p, const char* mot) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 " + std::string(p.nom) + ";}}\\f0\\fs" + std::to_string(2 * p.taille) +
           (p.gras ? "\\b " : " ") + mot + "\\par}";
}

// The box of that kind holding "Bonjour" in that font, shown.
std::unique_ptr<QTextEdit> Boite(Genre g, QWidget& surface, const PoliceCas& p) {
    if (g == Genre::Redaction) {
        auto b = std::make_unique<QtTexteRiche>(&surface, 15);
        b->TexteRtfFixer(Rtf(p, "Bonjour"));
        return b;
    }
    auto b = std::make_unique<QtBoiteEdition>(&surface, 15);
    // As the edit of an object or a cell opens it.
    b->Ouvrir(0, 0, 400, 120, g == Genre::EditionCase ? "Bonjour" : "", p.nom, p.taille, false);
    if (g != Genre::EditionCase) b->TexteRtfFixer(Rtf(p, "Bonjour"));
    return b;
}

// A rich text's font is drawn unsmoothed; a cell's box takes its font as
// it is.
QFont PoliceQt(const PoliceCas& p, int taille, bool lisse = false) {
    QFont f(QString::fromLatin1(p.nom));
    f.setPointSize(taille);
    f.setBold(p.gras);
    if (!lisse) f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

TEST(BoiteRicheFrappeAccents, AnAccentedCapitalTypedOnTheFirstLineShowsWhole) {
    platform::ApplicationTest();
    for (const Genre genre : {Genre::Redaction, Genre::EditionRiche, Genre::EditionCase}) {
        for (const PoliceCas& police : kPolices) {
            if (genre == Genre::EditionCase && police.gras) continue;  // a cell's box takes a font and a size
            SCOPED_TRACE(std::string(Nom(genre)) + ", " + police.nom + " " + std::to_string(police.taille) +
                         (police.gras ? " bold" : ""));
            QWidget surface;
            surface.resize(500, 200);
            const auto boite = Boite(genre, surface, police);
            boite->setGeometry(0, 0, 400, 120);
            boite->setCursorWidth(0);  // the ink is the text's alone
            boite->show();
            surface.show();
            Frapper(*boite, Qt::Key_A, QString(), Qt::ControlModifier);
            Frapper(*boite, Qt::Key_Delete, QString());
            ASSERT_TRUE(boite->document()->toPlainText().isEmpty());
            Taper(*boite, QStringLiteral("\u00C9bauche"));
            ASSERT_EQ(boite->document()->toPlainText(), QStringLiteral("\u00C9bauche"));
            EXPECT_EQ(EtendueEncre(boite->viewport()->grab().toImage()),
                      EtendueSeule(QStringLiteral("\u00C9bauche"),
                                   PoliceQt(police, police.taille, genre == Genre::EditionCase)))
                << "the accent as the font draws it, not cut by the box's top";
        }
    }
}

// A text whose first line is empty, given to a box shown, keeps over it the
// room of what is typed there, in the font of its mark: "É" typed on it
// shows whole.
TEST(BoiteRicheFrappeAccents, ACapitalTypedOnAnEmptyFirstLineShowsWhole) {
    platform::ApplicationTest();
    for (const Genre genre : {Genre::Redaction, Genre::EditionRiche, Genre::EditionCase}) {
        for (const PoliceCas& police : kPolices) {
            if (genre == Genre::EditionCase && police.gras) continue;
            SCOPED_TRACE(std::string(Nom(genre)) + ", " + police.nom + " " + std::to_string(police.taille) +
                         (police.gras ? " bold" : ""));
            QWidget surface;
            surface.resize(500, 200);
            const auto boite = Boite(genre, surface, police);
            boite->setGeometry(0, 0, 400, 120);
            boite->setCursorWidth(0);
            boite->show();
            surface.show();
            QCoreApplication::processEvents();
            // Given to the box shown, where its first line is laid out at once.
            if (auto* r = dynamic_cast<QtTexteRiche*>(boite.get())) {
                r->TexteRtfFixer(Rtf(police, "\\par Suite"));
            } else if (auto* e = dynamic_cast<QtBoiteEdition*>(boite.get())) {
                if (genre == Genre::EditionCase) {
                    e->TexteFixer("\r\nSuite");
                } else {
                    e->TexteRtfFixer(Rtf(police, "\\par Suite"));
                }
            }
            ASSERT_EQ(boite->document()->blockCount(), 2);
            ASSERT_TRUE(boite->document()->firstBlock().text().isEmpty());
            boite->moveCursor(QTextCursor::Start);
            Taper(*boite, QStringLiteral("\u00C9"));
            ASSERT_EQ(boite->document()->firstBlock().text(), QStringLiteral("\u00C9"));
            const QTextDocument& q = *boite->document();
            const int bas = static_cast<int>(q.documentLayout()->blockBoundingRect(q.firstBlock()).bottom());
            const QImage vue = boite->viewport()->grab().toImage();
            EXPECT_EQ(EtendueEncre(vue, QRect(0, 0, vue.width(), bas)),
                      EtendueSeule(QStringLiteral("\u00C9"), PoliceQt(police, police.taille, genre == Genre::EditionCase)))
                << "the accent as the font draws it, not cut by the box's top";
        }
    }
}

// What the screen shows of the box's viewport: what its repaints, each
// clipped to what it changed, left there.
QImage Ecran(QTextEdit& boite) {
    QCoreApplication::processEvents();
    QWidget& fenetre = *boite.window();
    const QPoint coin = boite.viewport()->mapTo(&fenetre, QPoint(0, 0));
    return fenetre.screen()
        ->grabWindow(fenetre.winId(), coin.x(), coin.y(), boite.viewport()->width(), boite.viewport()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same viewport painted whole, afresh.
QImage Frais(QTextEdit& boite) { return boite.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Where a line's first letter stands in the viewport (as the box is
// scrolled): its columns, from as high over the line's top as its descent
// leaves free of the line above, down to its baseline.
QRect Capitale(const QTextEdit& boite, const QTextBlock& b) {
    const QTextDocument& q = *boite.document();
    const QTextLine l = b.layout()->lineAt(0);
    const QPointF coin = q.documentLayout()->blockBoundingRect(b).topLeft() + l.position() -
                         QPointF(boite.horizontalScrollBar()->value(), boite.verticalScrollBar()->value());
    const int haut = static_cast<int>(std::ceil(coin.y() - l.descent()));
    const int gauche = static_cast<int>(std::floor(coin.x() + l.cursorToX(0)));
    const int droite = static_cast<int>(std::ceil(coin.x() + l.cursorToX(1)));
    const int base = static_cast<int>(std::ceil(coin.y() + l.ascent()));
    return QRect(QPoint(gauche, haut), QPoint(droite - 1, base - 1));
}

// The ink height of each line's first letter on a picture of the viewport.
std::vector<int> EtenduesCapitales(const QTextEdit& boite, const QImage& vue) {
    std::vector<int> etendues;
    for (QTextBlock b = boite.document()->firstBlock(); b.isValid(); b = b.next()) {
        etendues.push_back(EtendueEncre(vue, Capitale(boite, b)).value_or(-1));
    }
    return etendues;
}

// The pixels of a line's first letter, in the rows over the line's own
// top where its font's accents may ink, that the viewport's repaints never
// drew: a screen keeps there what was shown before, the line above's
// background.
int AccentNonPeint(const QTextEdit& boite, const QTextBlock& b, const QFont& police, const QRegion& peint) {
    const QTextDocument& q = *boite.document();
    const QRect c = Capitale(boite, b);
    const int dessus = static_cast<int>(std::floor(q.documentLayout()->blockBoundingRect(b).top())) -
                       boite.verticalScrollBar()->value();
    const int rangees = platform::DepassementCapitales(police, boite.viewport());
    int manque = 0;
    for (int y = std::max(dessus - rangees, 0); y < dessus; ++y) {
        for (int x = c.left(); x <= c.right(); ++x) manque += peint.contains(QPoint(x, y)) ? 0 : 1;
    }
    return manque;
}

// What the viewport's paint events drew.
class Peintures : public QObject {
public:
    QRegion peint;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) peint += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST(BoiteRicheFrappeAccents, AccentedCapitalsTypedOnLaterLinesShowWholeOnTheScreen) {
    platform::ApplicationTest();
    for (const Genre genre : {Genre::Redaction, Genre::EditionRiche, Genre::EditionCase}) {
        for (const PoliceCas& police : kPolices) {
            if (genre == Genre::EditionCase && police.gras) continue;
            SCOPED_TRACE(std::string(Nom(genre)) + ", " + police.nom + " " + std::to_string(police.taille) +
                         (police.gras ? " bold" : ""));
            QWidget surface;
            surface.resize(500, 300);
            QWidget ailleurs(&surface);  // where the user clicks away
            ailleurs.setFocusPolicy(Qt::StrongFocus);
            ailleurs.setGeometry(450, 0, 40, 40);
            const auto boite = Boite(genre, surface, police);
            boite->setGeometry(0, 0, 400, 280);
            boite->setCursorWidth(0);  // the ink is the text's alone
            surface.show();
            boite->setFocus();
            QCoreApplication::processEvents();
            Frapper(*boite, Qt::Key_A, QString(), Qt::ControlModifier);
            Frapper(*boite, Qt::Key_Delete, QString());
            // Line by line, each repaint done before the next key; no
            // descender under the capital below it.
            const QString lignes[] = {QStringLiteral("\u00C9tat des lieux"), QStringLiteral("\u00C9tape deux"),
                                      QStringLiteral("\u00C9cole"), QStringLiteral("\u00C9lan"),
                                      QStringLiteral("\u00C9pure")};
            Peintures peintures;
            boite->viewport()->installEventFilter(&peintures);
            for (const QString& ligne : lignes) {
                if (&ligne != &lignes[0]) Frapper(*boite, Qt::Key_Return, QStringLiteral("\r"));
                QCoreApplication::processEvents();
                peintures.peint = QRegion();  // what the line's own keys repaint
                for (const QChar c : ligne) {
                    Taper(*boite, QString(c));
                    QCoreApplication::processEvents();
                }
                QCoreApplication::processEvents();
                EXPECT_EQ(AccentNonPeint(*boite, boite->document()->lastBlock(),
                                         PoliceQt(police, police.taille, genre == Genre::EditionCase), peintures.peint),
                          0)
                    << "the room of the accents over the line typed, repainted as it is typed: " << ligne.toStdString();
            }
            boite->viewport()->removeEventFilter(&peintures);
            ASSERT_EQ(boite->document()->blockCount(), 5);
            const int e = EtendueSeule(QStringLiteral("\u00C9"), PoliceQt(police, police.taille, genre == Genre::EditionCase));
            EXPECT_EQ(EtenduesCapitales(*boite, Ecran(*boite)), std::vector<int>(5, e))
                << "each line's capital as the font draws it alone, while typing";
            EXPECT_TRUE(Ecran(*boite) == Frais(*boite)) << "while typing";
            // Each line repainted alone, as the caret, a click or a key on
            // it repaints it: the accents of the line under it stay whole.
            const QTextDocument& q = *boite->document();
            int i = 0;
            for (QTextBlock b = q.firstBlock(); b.isValid(); b = b.next(), ++i) {
                SCOPED_TRACE("line " + std::to_string(i + 1) + " repainted alone");
                const QRect ligne = q.documentLayout()->blockBoundingRect(b).toAlignedRect();
                boite->viewport()->repaint(ligne.adjusted(0, 1, 0, -1));
                EXPECT_TRUE(Ecran(*boite) == Frais(*boite));
            }
            ailleurs.setFocus();
            QCoreApplication::processEvents();
            boite->setFocus();
            EXPECT_EQ(EtenduesCapitales(*boite, Ecran(*boite)), std::vector<int>(5, e)) << "after clicking away and back";
            EXPECT_TRUE(Ecran(*boite) == Frais(*boite)) << "after clicking away and back";
        }
    }
}

}  // namespace
}  // namespace korv::plan
