// The writing box and the edit box lay a rich text from their top edge, as
// the page draws it: the accents of its first line's capitals still show
// whole ("Écrivez ici" is how the sample's writing box begins), whatever the
// size, whether the box is shown when its text comes or only after (as a
// page shows it), and loading a text leaves nothing to undo.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>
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

// The same of words drawn alone, far from any edge.
int EtendueSeule(const QString& mot, const QFont& police, const QImage& modele) {
    QImage toile(300, 120, QImage::Format_RGB32);
    toile.setDotsPerMeterX(modele.dotsPerMeterX());
    toile.setDotsPerMeterY(modele.dotsPerMeterY());
    toile.fill(Qt::white);
    {
        QPainter p(&toile);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        p.setFont(police);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 80), mot);
    }
    return EtendueEncre(toile).value_or(-1);
}

TEST(BoiteRicheAccents, LaPremiereLigneMontreLesAccentsDeSesCapitales) {
    platform::ApplicationTest();
    struct Boite {
        const char* nom;
        std::function<std::unique_ptr<QTextEdit>(QWidget*)> creer;
    };
    const Boite boites[] = {
        {"writing box", [](QWidget* s) { return std::make_unique<QtTexteRiche>(s, 15); }},
        {"edit box", [](QWidget* s) { return std::make_unique<QtBoiteEdition>(s, 15); }},
    };
    const struct {
        int demiPoints;
        bool gras;
    } tailles[] = {{18, false}, {20, false}, {24, false}, {24, true}};
    for (const Boite& b : boites) {
        for (const auto& t : tailles) {
            for (const bool montreeAvant : {true, false}) {
                SCOPED_TRACE(std::string(b.nom) + ", " + std::to_string(t.demiPoints / 2) + (t.gras ? " bold" : "") +
                             (montreeAvant ? ", shown before its text" : ", shown after"));
                const auto rtf = [&](const char* mot) {
                    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs" + std::to_string(t.demiPoints) +
                           (t.gras ? "\\b " : " ") + mot + " ici\\par}";
                };
                QWidget surface;
                surface.resize(600, 200);
                const auto accentue = b.creer(&surface);
                const auto simple = b.creer(&surface);
                accentue->setGeometry(0, 0, 280, 100);
                simple->setGeometry(300, 0, 280, 100);
                if (montreeAvant) {
                    accentue->show();
                    simple->show();
                    surface.show();
                }
                ASSERT_TRUE(dynamic_cast<BoiteRicheQt&>(*accentue).TexteRtfFixer(rtf("\\'c9crivez")));
                ASSERT_TRUE(dynamic_cast<BoiteRicheQt&>(*simple).TexteRtfFixer(rtf("Ecrivez")));
                accentue->show();
                simple->show();
                surface.show();
                EXPECT_FALSE(accentue->document()->isUndoAvailable()) << "nothing to undo after the load";

                QFont police(QStringLiteral("Arial"));
                police.setPointSizeF(t.demiPoints / 2.0);
                police.setBold(t.gras);
                police.setStyleStrategy(QFont::NoAntialias);
                ASSERT_EQ(QFontInfo(police).family(), QStringLiteral("Liberation Sans"));
                // Both words hold no descender: their ink runs from the top
                // of the accent, or of the letters, to the baseline.
                const QImage a = accentue->viewport()->grab().toImage();
                const QImage s = simple->viewport()->grab().toImage();
                EXPECT_EQ(EtendueEncre(s), EtendueSeule(QStringLiteral("Ecrivez ici"), police, s));
                EXPECT_EQ(EtendueEncre(a), EtendueSeule(QStringLiteral("\u00C9crivez ici"), police, a))
                    << "the accent rises over the letter as far as the font draws it";
            }
        }
    }
}

}  // namespace
}  // namespace korv::plan
