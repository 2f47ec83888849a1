// The method text's box over its panel, on the composed program with the
// program's own box over Qt: a box sized to its text keeps over the first
// line the rows that line's accents ink, and needs no scroll bar for them
// ("À retenir / Court, chiffré, daté." as the second page of a step's
// example reads, whatever its font and size). Then the writing box and the
// page at two resolutions: each draws "É" whole, whichever measured that
// font first.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

#include "display/affichage.h"
#include "display/texte_police.h"
#include "display/texte_riche.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "plan/methode/etapes_methode.h"
#include "plan/qt_boite_methode.h"
#include "plan/qt_redaction.h"
#include "platform/cp1252.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "rtf/lecteur.h"
#include "rtf/qt_document.h"
#include "support/encre_etendue.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

struct PoliceCas {
    const char* nom;
    int taille;
    bool gras;
};

std::string Rtf(const PoliceCas& p, const std::string& corps) {
    return "{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0 " + std::string(p.nom) + ";}}\\\\f0\\\\fs" +
           std::to_string(2 * p.taille) + (p.gras ? "\\\\b " : " ") + corps + "}";
}

TEST(AccentsMethode, ABoxSizedToItsTextNeedsNoScrollBarForTheAccentsRoom) {
    const PoliceCas polices[] = {{"Arial", 10, false}, {"Arial", 12, true},           {"Arial", 16, false},
                                 {"Arial", 24, false}, {"Times New Roman", 12, false}, {"Times New Roman", 20, true}};
    for (const PoliceCas& police : polices) {
        for (const bool accent : {false, true}) {
            SCOPED_TRACE(std::string(police.nom) + " " + std::to_string(police.taille) + (police.gras ? " bold" : "") +
                         (accent ? ", \"À retenir\"" : ", \"A retenir\""));
            PiloteProgramme p;
            const std::string texte = std::string(accent ? "\\\\'c0" : "A") +
                                      " retenir\\\\par Court, chiffr\\\\'e9, dat\\\\'e9.\\\\par";
            p.ChargerScene("scene\npage\nobject kind=fond name=\"DEBUT\" rect=0,0,9600,7200\n"
                           "object kind=rtf name=\"TEXTEMET\" rect=600,1200,8400,2700 text=\"" +
                           Rtf(police, texte) + "\"\n");
            p.ExecuterJusquARepos();
            ASSERT_EQ(p.JournalErreurs(), "");
            const testsupport::BoiteMethodeFactice& placee = p.TexteMethode();
            ASSERT_TRUE(placee.visible);
            EXPECT_GE(placee.y, 1200 / 15 - 4) << "the box stays over its panel but for the accents' rows";

            // The program's own box given that text at that place, as the
            // method's texts give it.
            QWidget surface;
            surface.resize(640, 480);
            plan::QtBoiteMethode boite(&surface, 15);
            boite.Boite().TexteRtfFixer(placee.boite.TexteRtf());
            boite.Placer(placee.x, placee.y, placee.largeur, placee.hauteur);
            boite.Montrer(true);
            surface.show();
            const auto& edition = dynamic_cast<const QTextEdit&>(boite.Boite());
            EXPECT_EQ(edition.verticalScrollBar()->maximum(), 0) << "the text and its accents' room fit the box";
        }
    }
}

// The program's own box given what the composed program showed in the
// method box, at its place: how far it scrolls.
int Defilement(const testsupport::BoiteMethodeFactice& placee) {
    QWidget surface;
    surface.resize(1000, 800);
    plan::QtBoiteMethode boite(&surface, 15);
    boite.Boite().TexteRtfFixer(placee.boite.TexteRtf());
    boite.Placer(placee.x, placee.y, placee.largeur, placee.hauteur);
    boite.Montrer(true);
    surface.show();
    return dynamic_cast<const QTextEdit&>(boite.Boite()).verticalScrollBar()->maximum();
}

// Every step of the sample whose example has two pages ("Suivante" on the
// Exemple tab): its second page needs no scroll bar its first does not.
TEST(AccentsMethode, TheSamplesExamplesSecondPagesNeedNoScrollBarTheFirstLack) {
    PiloteProgramme p;
    p.Moteur().Plan().PlanAffaireInitialisations();
    testsupport::ChargerExemple(p);
    engine::Moteur& m = p.Moteur();
    const int page = engine::NumeroDePage(m.scene, "METAUTOEXP");
    ASSERT_GT(page, 0);
    const std::filesystem::path textes =
        std::filesystem::path(KORV_SAMPLE_SCE).parent_path().parent_path() / "TEXTES" / "V21";
    std::set<std::string> etapes;
    for (const auto& f : std::filesystem::directory_iterator(textes)) {
        const std::string nom = f.path().filename().string();
        if (nom.rfind("EXP", 0) == 0 && nom.size() > 7) etapes.insert(nom.substr(3, nom.size() - 7));
    }
    ASSERT_GE(etapes.size(), 20u);
    for (const std::string& etape : etapes) {
        SCOPED_TRACE("step " + etape);
        p.Programme().Etapes().EtapeCouranteCode() = etape;
        engine::SauteALaPage(m, page);
        p.ExecuterJusquARepos();
        ASSERT_TRUE(p.TexteMethode().visible);
        const std::string premiere = p.TexteMethode().boite.Texte();
        const int avant = Defilement(p.TexteMethode());
        testsupport::CliquerObjet(p, "METAUTOEXP", "SUIVANTE");
        ASSERT_NE(p.TexteMethode().boite.Texte(), premiere) << "the example's second page";
        const int apres = Defilement(p.TexteMethode());
        if (avant == 0) {
            EXPECT_EQ(apres, 0) << platform::Cp1252VersUtf8(p.TexteMethode().boite.Texte()).substr(0, 40);
        }
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

using testsupport::EtendueEncre;

// "É" drawn alone in that font at that resolution (dots per inch).
int EtendueSeule(const QFont& police, int ppp) {
    QImage toile(200, 200, QImage::Format_RGB32);
    const int parMetre = static_cast<int>(ppp / 0.0254 + 0.5);
    toile.setDotsPerMeterX(parMetre);
    toile.setDotsPerMeterY(parMetre);
    toile.fill(Qt::white);
    {
        QPainter p(&toile);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        p.setFont(police);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 150), QStringLiteral("\u00C9"));
    }
    return EtendueEncre(toile, toile.rect()).value_or(-1);
}

QFont Police(const PoliceCas& c) {
    QFont f(display::FamillePolice(c.nom));
    f.setPointSize(c.taille);
    f.setBold(c.gras);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return f;
}

// A rich text starting with "É" drawn as the page draws it at that
// resolution, on this thread as the program draws its page and its boxes:
// the accent whole over the text's top.
void PageDessine(const PoliceCas& c, int twipsParPixel) {
    SCOPED_TRACE("the page at " + std::to_string(1440 / twipsParPixel) + " dpi");
    const rtf::Document texte = *rtf::LireTexteRiche("{\\rtf1\\ansi{\\fonttbl{\\f0 " + std::string(c.nom) +
                                                     ";}}\\f0\\fs" + std::to_string(2 * c.taille) +
                                                     (c.gras ? "\\b" : "") + " \\'c9\\par}");
    const int dessus = rtf::EncreAuDessus(texte, 300, 0, -1, twipsParPixel);
    QImage page(300, 200, QImage::Format_RGB32);
    const int parMetre = static_cast<int>(1440.0 / twipsParPixel / 0.0254 + 0.5);
    page.setDotsPerMeterX(parMetre);
    page.setDotsPerMeterY(parMetre);
    page.fill(Qt::white);
    // The text's box from row 50 down, the rows over it kept.
    QImage boite = page.copy(0, 50 - dessus, 300, 150 + dessus);
    display::TexteRicheAfficheDansSurface(texte, boite, twipsParPixel, 0, dessus * twipsParPixel, 0, 0, 0, -1, dessus);
    EXPECT_EQ(EtendueEncre(boite, boite.rect()), EtendueSeule(Police(c), 1440 / twipsParPixel));
}

// "É" at the top of the writing box, on the screen (96 dpi).
void BoiteDessine(const PoliceCas& c) {
    SCOPED_TRACE("the writing box at 96 dpi");
    QWidget surface;
    surface.resize(400, 200);
    plan::QtTexteRiche boite(&surface, 15);
    boite.setGeometry(0, 0, 300, 150);
    boite.setCursorWidth(0);
    boite.TexteRtfFixer("{\\rtf1\\ansi{\\fonttbl{\\f0 " + std::string(c.nom) + ";}}\\f0\\fs" +
                        std::to_string(2 * c.taille) + (c.gras ? "\\b" : "") + " \\'c9\\par}");
    boite.show();
    surface.show();
    const QImage vue = boite.viewport()->grab().toImage();
    EXPECT_EQ(EtendueEncre(vue, vue.rect()), EtendueSeule(Police(c), 96));
}

// Fonts whose accents rise over their ascent at one of the resolutions
// only, each first measured at the other: measured once for both, the one
// measured second would be cut.
TEST(AccentsMethode, ThePageAndTheWritingBoxDrawTheAccentWholeAtTwoResolutions) {
    testsupport::ApplicationProgramme();
    for (const PoliceCas& c : {PoliceCas{"Arial", 16, false}, PoliceCas{"Arial", 16, true}}) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(c.taille) + (c.gras ? " bold" : "") +
                     ", rising over its ascent at 120 dpi, 96 dpi first");
        BoiteDessine(c);
        PageDessine(c, 15);
        PageDessine(c, 12);
    }
    for (const PoliceCas& c : {PoliceCas{"Arial", 9, false}, PoliceCas{"Arial", 12, false}, PoliceCas{"Arial", 20, false},
                               PoliceCas{"Arial", 12, true}, PoliceCas{"Times New Roman", 11, false}}) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(c.taille) + (c.gras ? " bold" : "") +
                     ", rising over its ascent at 96 dpi, 120 dpi first");
        PageDessine(c, 12);
        BoiteDessine(c);
        PageDessine(c, 15);
    }
}

}  // namespace
}  // namespace korv::programme
