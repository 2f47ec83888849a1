// The sample's header cells reading "Étape" (the method pages' tab bar on
// step 7, the R&D budget's first heading), on the composed program: the
// accent of the "É" shows whole, as the font draws it, and stays off the
// cell's top rule.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "display/affichage.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "plan/methode/etapes_methode.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "support/encre_etendue.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

const std::string kEtape = "cell col=1 row=1 text=\"Étape\"";

// The sample as its scene file describes it, every "Étape" heading left
// empty when `vides`; played to rest on `page`, step 7 being the current
// step.
QImage PageExemple(const char* page, bool vides) {
    PiloteProgramme p;
    p.Moteur().Plan().PlanAffaireInitialisations();
    testsupport::ChargerExemple(p, [vides](std::string& description) {
        if (!vides) return;
        for (std::size_t i = description.find(kEtape); i != std::string::npos; i = description.find(kEtape, i)) {
            description.replace(i, kEtape.size(), "cell col=1 row=1 text=\"\"");
        }
    });
    plan::MethodeEtapes& e = p.Programme().Etapes();
    if (e.NombreEtapes() == 0) e.MethodePlanDefautCreer();
    e.EtapeCouranteCode() = "7";
    engine::SauteALaPage(p.Moteur(), engine::NumeroDePage(p.Moteur().scene, page));
    p.ExecuterJusquARepos();
    EXPECT_EQ(p.JournalErreurs(), "");
    return p.Programme().Affichage().PageTampon.Image().copy();
}

bool Blanc(QRgb c) { return (c & 0xFFFFFFu) == 0xFFFFFFu; }

// "Étape" drawn alone, far from any edge, as a cell draws it (Arial 10,
// without antialiasing) at the resolution of `modele`: its ink's height.
int HauteurSeule(const QImage& modele) {
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(10);
    police.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    QImage toile(300, 120, QImage::Format_RGB32);
    toile.setDotsPerMeterX(modele.dotsPerMeterX());
    toile.setDotsPerMeterY(modele.dotsPerMeterY());
    toile.fill(Qt::white);
    {
        QPainter p(&toile);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        p.setFont(police);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 60), QStringLiteral("Étape"));
    }
    return testsupport::EtendueEncre(toile).value_or(0);
}

TEST(AccentsOnglet, TheEtapeHeadingShowsItsAccentWholeUnderTheCellsTopRule) {
    struct Cas {
        const char* page;
        int gauche, haut, largeur, hauteur;  // the heading cell, in twips
    };
    // The tab bar at 600,700, its first column 900 wide, its tabs' row 300
    // high; the R&D budget's grid at 600,900, its first column 3600 wide.
    const Cas cas[] = {
        {"METAUTOMET", 600, 700, 900, 300},
        {"METAUTOEXP", 600, 700, 900, 300},
        {"METAUTOSAV", 600, 700, 900, 300},
        {"TABRD", 600, 900, 3600, 300},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        const QImage page = PageExemple(c.page, false);
        const QImage vide = PageExemple(c.page, true);
        const int seule = HauteurSeule(page);
        ASSERT_GT(seule, 0);
        // Inside the cell's left and right rules; from over its top rule to
        // under its bottom one.
        const int x1 = c.gauche / 15 + 3, x2 = (c.gauche + c.largeur) / 15 - 3;
        const int y1 = c.haut / 15 - 3, y2 = (c.haut + c.hauteur) / 15 + 3;
        // The top rule: the first row the empty cell inks.
        std::optional<int> regle;
        for (int y = y1; y <= y2 && !regle; ++y) {
            for (int x = x1; x <= x2; ++x) {
                if (!Blanc(vide.pixel(x, y))) {
                    regle = y;
                    break;
                }
            }
        }
        ASSERT_TRUE(regle.has_value()) << "the cell's top rule";
        // The heading's ink: what differs from the empty cell.
        std::optional<int> haut, bas;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                if (page.pixel(x, y) == vide.pixel(x, y)) continue;
                if (!haut) haut = y;
                bas = y;
                break;
            }
        }
        ASSERT_TRUE(haut.has_value()) << "the heading drawn";
        EXPECT_GT(*haut, *regle) << "the accent under the top rule, none of its ink on it";
        EXPECT_EQ(*bas - *haut + 1, seule) << "the accent and the descender whole";
    }
}

}  // namespace
}  // namespace korv::programme
