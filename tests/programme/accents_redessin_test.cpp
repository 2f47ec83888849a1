// What a text inks over its box's top (the accents of its first line's
// capitals) belongs to that text whenever it or a neighbour is drawn again
// in place or shown again, on the composed program. Three texts stand one
// right under the other, the accents of the lower two reaching into the box
// above; a script changes, redraws, hides or hides and shows again the
// middle one (and then hides a text lying over the middle one's lower edge),
// or redraws the one above it.
// Each result is compared, buffer and screen, with the same final page
// drawn fresh from its scene. A page printed or exported from its menu is
// drawn again whole afterwards: that drawing too must give the page drawn
// fresh, the text shown again last in the shown list notwithstanding.

#include <gtest/gtest.h>

#include <string>

#include <QImage>

#include "display/affichage.h"
#include "display/couleurs.h"
#include "engine/moteur.h"
#include "plan/entree_page.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

struct PoliceCas {
    const char* nom;
    int taille;
    bool gras;
};

const PoliceCas kPolices[] = {
    {"Arial", 12, false}, {"Times New Roman", 11, false}, {"Arial", 16, true}, {"Times New Roman", 20, false},
};

std::string Balises(const PoliceCas& p) {
    return std::string("<Police ") + p.nom + "><Taille" + std::to_string(p.taille) + "><Gras" + (p.gras ? "1" : "0") +
           ">";
}

enum class Geste {
    Changer,
    Redessiner,
    Cacher,
    RedessinerDessus,
    ChangerAgrandir,
    CacherMontrer,
    CacherMontrerTexte,
    CacherMontrerPuisCacherVoisin,
};

const char* Nom(Geste g) {
    switch (g) {
    case Geste::Changer: return "the middle text changed then redrawn";
    case Geste::Redessiner: return "the middle text redrawn";
    case Geste::Cacher: return "the middle text hidden";
    case Geste::RedessinerDessus: return "the text above redrawn";
    case Geste::ChangerAgrandir: return "the middle text changed to a larger size, its area drawn again";
    case Geste::CacherMontrer: return "the middle text hidden, then shown again";
    case Geste::CacherMontrerTexte: return "the middle text hidden, then shown again with a new text";
    case Geste::CacherMontrerPuisCacherVoisin:
        return "the middle text hidden and shown again, then a text over its lower edge and the accent under it hidden";
    }
    return "";
}

// The three texts, pixels 40..99, 100..159 and 160..219, 160 wide; the
// middle one, object 3, reads `milieu` (absent: not drawn at all).
std::string Textes(const PoliceCas& p, const std::string* milieu) {
    std::string s = "scene\npage\nobject kind=fond name=\"DEBUT\" rect=0,0,9600,7200\n";
    s += "object kind=texte name=\"A\" rect=600,600,2400,900 text=\"" + Balises(p) + "Note\"\n";
    if (milieu) {
        s += "object kind=texte name=\"B\" rect=600,1500,2400,900 text=\"" + *milieu + "\"\n";
    } else {
        s += "object kind=action name=\"B\" A1=11 text=\"QUE PASSEVALEUR = 0\"\n";
    }
    s += "object kind=texte name=\"C\" rect=600,2400,2400,900 text=\"" + Balises(p) + "Élan\"\n";
    return s;
}

// The middle text the gesture leaves, as its scene would give it.
std::string MilieuApres(Geste g, const PoliceCas& p) {
    switch (g) {
    case Geste::Changer: return Balises(p) + "Etape";
    case Geste::ChangerAgrandir: return Balises({p.nom, p.taille + 4, p.gras}) + "Étape";
    case Geste::CacherMontrerTexte: return Balises(p) + "Écart";
    default: return Balises(p) + "Étape";
    }
}

// The gesture's script behind a button at 600,6000.
std::string ScriptGeste(Geste g, const PoliceCas& p) {
    const auto bouton = [](int cible, int action) {
        return "object kind=bouton name=\"G\" rect=600,6000,1800,450 C1=1 C2=60 D1=12632256 text=\"Geste\"\n"
               "  element page=1 object=" +
               std::to_string(cible) + " param=" + std::to_string(action) + " events=2\n";
    };
    switch (g) {
    case Geste::Changer:
        return "object kind=action name=\"S\" A1=11 B3=1 text=<<FIN\nQUE PASSEVALEUR = DEBUT.B.TexteChange['" +
               Balises(p) + "Etape']\nQUE PASSEVALEUR = DEBUT.B.Reaffiche\nFIN\n" + bouton(5, 0);
    case Geste::Redessiner:
        return "object kind=action name=\"S\" A1=11 B3=1 text=\"QUE PASSEVALEUR = DEBUT.B.Reaffiche\"\n" + bouton(5, 0);
    case Geste::RedessinerDessus:
        return "object kind=action name=\"S\" A1=11 B3=1 text=\"QUE PASSEVALEUR = DEBUT.A.Reaffiche\"\n" + bouton(5, 0);
    case Geste::Cacher:
        // The text trigger's hide.
        return "object kind=action name=\"S\" A1=11 text=\"QUE PASSEVALEUR = 0\"\n" + bouton(3, 9);
    case Geste::ChangerAgrandir:
        // The script changes the text; the text's trigger then draws its
        // area again (selecting no line).
        return "object kind=action name=\"S\" A1=11 B3=1 text=\"QUE PASSEVALEUR = DEBUT.B.TexteChange['" +
               MilieuApres(g, p) + "']\"\n" + bouton(5, 0) + "  element page=1 object=3 param=3 events=2\n";
    case Geste::CacherMontrer:
        // The text trigger's hide, then its show.
        return "object kind=action name=\"S\" A1=11 text=\"QUE PASSEVALEUR = 0\"\n" + bouton(3, 9) +
               "  element page=1 object=3 param=0 events=2\n";
    case Geste::CacherMontrerTexte:
        // The hide, then the show with a text of its own.
        return "object kind=action name=\"S\" A1=11 text=\"QUE PASSEVALEUR = 0\"\n" + bouton(3, 9) +
               "  element page=1 object=3 param=4 value=\"" + MilieuApres(g, p) + "\" events=2\n";
    case Geste::CacherMontrerPuisCacherVoisin:
        // The middle text goes last in the shown list; the area of the text
        // hidden then, crossing the border where the accent of "Élan" inks
        // into the middle box, is drawn again from that list.
        return "object kind=action name=\"S\" A1=11 text=\"QUE PASSEVALEUR = 0\"\n" + bouton(3, 9) +
               "  element page=1 object=3 param=0 events=2\n"
               "  element page=1 object=7 param=9 events=2\n"
               "object kind=texte name=\"D\" rect=600,2100,900,600 text=\"Dé\"\n";
    }
    return {};
}

const QRect kRegion(30, 30, 180, 200);  // the three boxes and the rows over the first

TEST(AccentsRedessin, ATextsInkIsItsOwnWhenItOrItsNeighbourIsDrawnAgainInPlace) {
    for (const PoliceCas& police : kPolices) {
        for (const Geste geste : {Geste::Changer, Geste::Redessiner, Geste::Cacher, Geste::RedessinerDessus,
                                  Geste::ChangerAgrandir, Geste::CacherMontrer, Geste::CacherMontrerTexte,
                                  Geste::CacherMontrerPuisCacherVoisin}) {
            for (const bool nt : {true, false}) {
                SCOPED_TRACE(std::string(police.nom) + " " + std::to_string(police.taille) + ", " + Nom(geste) +
                             (nt ? ", the whole page drawn again by zones" : ", areas drawn again"));
                const std::string avant = Balises(police) + "Étape";
                PiloteProgramme p;
                std::string scene = Textes(police, &avant) + ScriptGeste(geste, police);
                p.ChargerScene(scene);
                p.ExecuterJusquARepos();
                display::AffichagePage& a = p.Programme().Affichage();
                a.reglages.systeme.SystemeWindowsNT = nt;
                const QImage debut = a.PageTampon.Image().copy(kRegion);
                p.Clic(p.Horloge().Maintenant() + 10, 1500, 6225);
                p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
                ASSERT_EQ(p.JournalErreurs(), "");

                const std::string milieu = MilieuApres(geste, police);
                PiloteProgramme reference;
                reference.ChargerScene(Textes(police, geste == Geste::Cacher ? nullptr : &milieu));
                reference.ExecuterJusquARepos();
                const display::AffichagePage& r = reference.Programme().Affichage();
                const QImage attendu = r.PageTampon.Image().copy(kRegion);
                if (geste == Geste::Redessiner || geste == Geste::RedessinerDessus) {
                    ASSERT_EQ(attendu, debut) << "the page before and the fresh one agree";
                }
                EXPECT_TRUE(a.PageTampon.Image().copy(kRegion) == attendu) << "in the page buffer";
                EXPECT_TRUE(a.PageEcran.Image().copy(kRegion) == attendu) << "on the screen";
                // A script's redraw leaves the saved page picture as it was;
                // an erase redraws it too.
                if (geste == Geste::Cacher) {
                    EXPECT_TRUE(a.permanent.Image().copy(kRegion) == r.permanent.Image().copy(kRegion))
                        << "in the saved page picture";
                }
            }
        }
    }
}

// The middle text hidden and shown again goes last in the shown list; then
// "Imprimer cette page" or "Exporter cette page au format RTF" runs the
// page's print lines and draws the whole page again from that list.
TEST(AccentsRedessin, APagePrintedOrExportedAfterATextWasShownAgainIsDrawnAsFresh) {
    const std::string impression = "object kind=action name=\"IMPRIME\" A1=20 text=\"QUE DUMMY=IMPRIMEOBJET('DEBUT';'A';0)\"\n"
                                   "page\n"
                                   "object kind=fond name=\"IMPRIMEPAGE\" rect=0,0,9600,7200\n"
                                   "object kind=action name=\"DEBUT\" A1=11 B3=1 text=\"QUE PASSEVALEUR = IMPRIMEPREPAREDEBUT(1)\"\n"
                                   "object kind=action name=\"FIN\" A1=11 B3=1 text=\"QUE PASSEVALEUR = IMPRIMEPREPAREFIN(1)\"\n";
    for (const PoliceCas& police : kPolices) {
        for (const Geste geste : {Geste::CacherMontrer, Geste::CacherMontrerTexte}) {
            for (const plan::CommandePlan commande : {plan::CommandePlan::ImprimerPage, plan::CommandePlan::ExporterPageRtf}) {
                SCOPED_TRACE(std::string(police.nom) + " " + std::to_string(police.taille) + ", " + Nom(geste) +
                             (commande == plan::CommandePlan::ImprimerPage ? ", the page printed" : ", the page exported"));
                const std::string avant = Balises(police) + "Étape";
                PiloteProgramme p;
                p.ChargerScene(Textes(police, &avant) + ScriptGeste(geste, police) + impression);
                p.ExecuterJusquARepos();
                display::AffichagePage& a = p.Programme().Affichage();
                p.Clic(p.Horloge().Maintenant() + 10, 1500, 6225);
                p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
                p.Programme().Recepteur().MenuPlan(commande);
                p.ExecuterJusquARepos();
                ASSERT_EQ(p.JournalErreurs(), "");

                const std::string milieu = MilieuApres(geste, police);
                PiloteProgramme reference;
                reference.ChargerScene(Textes(police, &milieu));
                reference.ExecuterJusquARepos();
                const QImage attendu = reference.Programme().Affichage().PageTampon.Image().copy(kRegion);
                EXPECT_TRUE(a.PageTampon.Image().copy(kRegion) == attendu) << "in the page buffer";
                EXPECT_TRUE(a.PageEcran.Image().copy(kRegion) == attendu) << "on the screen";
            }
        }
    }
}

// A button without a text margin whose caption starts with "É" at its top:
// given a new caption by a script, or pressed and so drawn again by its own
// element, it copies to the screen the rows its caption's accents ink over
// its box, which the screen had lost.
TEST(AccentsRedessin, AButtonsCaptionCopiesItsAccentRowsToTheScreen) {
    int audessus = 0;
    for (const PoliceCas& police : {PoliceCas{"Times New Roman", 11, false}, PoliceCas{"Times New Roman", 12, true},
                                    PoliceCas{"Arial", 9, false}, PoliceCas{"Arial", 12, false}}) {
        SCOPED_TRACE(std::string(police.nom) + " " + std::to_string(police.taille));
        const std::string legende = "<VerticalAligne2>" + Balises(police);
        PiloteProgramme p;
        p.ChargerScene("scene\npage\nobject kind=fond name=\"DEBUT\" rect=0,0,9600,7200\n"
                       "object kind=bouton name=\"B\" rect=600,1500,2400,600 C2=0 D1=16777215 text=\"" +
                       legende + "Suivant\"\n"
                       "  element page=1 object=2 param=0 events=2\n"
                       "object kind=action name=\"S\" A1=11 B3=1 text=<<FIN\n"
                       "QUE PASSEVALEUR = DEBUT.B.TexteChange['" +
                       legende + "Étape']\nQUE PASSEVALEUR = DEBUT.B.Reaffiche\nFIN\n"
                       "object kind=bouton name=\"G\" rect=600,6000,1800,450 C1=1 C2=60 D1=12632256 text=\"Geste\"\n"
                       "  element page=1 object=3 param=0 events=2\n");
        p.ExecuterJusquARepos();
        display::AffichagePage& a = p.Programme().Affichage();
        // The button's box at pixels 40,100, 160 wide; the rows over it included.
        const QRect zone(40, 88, 160, 52);
        const auto clic = [&](int x, int y) {
            p.Clic(p.Horloge().Maintenant() + 10, x, y);
            p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
        };

        clic(1500, 6225);  // the script's new caption
        ASSERT_EQ(p.JournalErreurs(), "");
        const QImage tampon = a.PageTampon.Image().copy(zone);
        bool dessus = false;
        for (int y = 88; y < 100; ++y) {
            for (int x = 40; x < 200; ++x) dessus = dessus || (a.PageTampon.Image().pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
        }
        if (!dessus) continue;  // this font's accents stay under its ascent
        ++audessus;
        EXPECT_TRUE(a.PageEcran.Image().copy(zone) == tampon) << "the new caption's accent on the screen";

        // The screen loses the rows over the box; pressing the button brings them back.
        a.PageEcran.RemplirBoite(40, 88, 199, 99, display::kBlanc);
        clic(1500, 1800);
        EXPECT_TRUE(a.PageEcran.Image().copy(zone) == a.PageTampon.Image().copy(zone)) << "pressed";
        EXPECT_EQ(p.JournalErreurs(), "");
    }
    EXPECT_GE(audessus, 2) << "fonts whose accents ink over the box";
}

}  // namespace
}  // namespace korv::programme
