// A box being typed into shows the accents of its first line's capitals
// whole as they are typed, at every font and size the box was given: the
// writing box, the edit box over a rich text and the edit box over a cell,
// emptied (Ctrl+A, Delete) and typed "Ébauche" into.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextEdit>
#include <QWidget>

#include "plan/qt_boite_edition.h"
#include "plan/qt_redaction.h"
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

const PoliceCas kPolices[] = {{"Arial", 9, false},  {"Arial", 12, false},           {"Arial", 12, true},
                              {"Arial", 24, false}, {"Times New Roman", 11, false}, {"Times New Roman", 20, false}};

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

}  // namespace
}  // namespace korv::plan
