// The lines of a text at the edges of its box, drawn on the composed
// program. Whatever the box's height (sized to the lines, a few pixels
// short of them or a few over), each line stands where the font puts it and
// keeps every row the box held, descenders included; the accents of the
// first line's capitals show whole, past the box's top when the line stands
// at it. Each box is compared row by row with the same lines drawn alone,
// without any clip.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "display/affichage.h"
#include "display/couleurs.h"
#include "display/surface.h"
#include "display/texte_police.h"
#include "engine/moteur.h"
#include "engine/objets_affiches.h"
#include "engine/recherche.h"
#include "programme/pilote_programme.h"
#include "rtf/lecteur.h"
#include "rtf/qt_document.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
using Rangees = std::set<int>;

constexpr int kTpp = 15;

// The rows holding ink (anything but white) in the columns [x1, x2] of rows [y1, y2].
Rangees Encre(const QImage& image, int x1, int x2, int y1, int y2) {
    Rangees r;
    for (int y = std::max(y1, 0); y <= y2 && y < image.height(); ++y) {
        for (int x = x1; x <= x2; ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                r.insert(y);
                break;
            }
        }
    }
    return r;
}

std::string Texte(const Rangees& r) {
    std::ostringstream o;
    for (int y : r) o << y << ' ';
    return o.str();
}

// The rows a line inks drawn alone, as offsets from its baseline.
Rangees GlyphesSeuls(const QString& ligne, const QFont& police, const QImage& modele) {
    QImage toile(400, 200, QImage::Format_RGB32);
    toile.setDotsPerMeterX(modele.dotsPerMeterX());
    toile.setDotsPerMeterY(modele.dotsPerMeterY());
    toile.fill(Qt::white);
    {
        QPainter p(&toile);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        p.setFont(police);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 100), ligne);
    }
    Rangees r;
    for (int y : Encre(toile, 0, toile.width() - 1, 0, toile.height() - 1)) r.insert(y - 100);
    return r;
}

struct PoliceCas {
    const char* nom;        // as the scene writes it
    const char* famille;    // what the machine draws it with
    int taille;
    bool gras;
};

const PoliceCas kPolices[] = {
    {"Arial", "Liberation Sans", 9, false},           {"Arial", "Liberation Sans", 10, false},
    {"Arial", "Liberation Sans", 12, false},          {"Times New Roman", "Liberation Serif", 11, false},
    {"Times New Roman", "Liberation Serif", 12, false}, {"Arial", "Liberation Sans", 12, true},
    {"Times New Roman", "Liberation Serif", 11, true},
};

// Box height less the lines' height, pixels: sized to them, short, over.
constexpr int kEcarts[] = {0, -1, -2, -3, 1, 2, 3};

// Two lines, each with an accented capital and descenders.
const QString kLignes[] = {QStringLiteral("Égypj"), QStringLiteral("Àjgqy")};
constexpr const char* kLignesScene = "Égypj<Cr>Àjgqy";
constexpr const char* kLignesRtf = "\\\\'c9gypj\\\\par \\\\'c0jgqy";

enum class Genre { Texte, LegendeHaut, LegendeCentre, LegendeBas, PageDeux, Defilement, Riche, RichePageDeux };
constexpr Genre kGenres[] = {Genre::Texte,    Genre::LegendeHaut, Genre::LegendeCentre, Genre::LegendeBas,
                             Genre::PageDeux, Genre::Defilement,  Genre::Riche,         Genre::RichePageDeux};

const char* Nom(Genre g) {
    switch (g) {
    case Genre::Texte: return "text";
    case Genre::LegendeHaut: return "caption at the top";
    case Genre::LegendeCentre: return "caption centred";
    case Genre::LegendeBas: return "caption at the bottom";
    case Genre::PageDeux: return "paged text's page 2";
    case Genre::Defilement: return "text scrolled to line 3";
    case Genre::Riche: return "rich text";
    case Genre::RichePageDeux: return "rich text's page 2";
    }
    return "";
}

bool Riche(Genre g) { return g == Genre::Riche || g == Genre::RichePageDeux; }

// Object k of the page: its column (the gap) and row (the kind), pixels.
struct Place {
    int gauche, haut, hauteur;
};
Place PlaceDe(int colonne, int rangee, int hauteur) { return {20 + 88 * colonne, 30 + 52 * rangee, hauteur}; }
constexpr int kLargeur = 80;

std::string Objet(Genre g, const Place& p, const PoliceCas& police) {
    const std::string rect = " rect=" + std::to_string(p.gauche * kTpp) + "," + std::to_string(p.haut * kTpp) + "," +
                             std::to_string(kLargeur * kTpp) + "," + std::to_string(p.hauteur * kTpp);
    const std::string balises = std::string("<Police ") + police.nom + "><Taille" + std::to_string(police.taille) +
                                "><Gras" + (police.gras ? "1" : "0") + ">";
    const auto legende = [&](const char* alignement) {
        return "object kind=bouton" + rect + " C2=0 D1=16777215 text=\"<VerticalAligne" + alignement + ">" + balises +
               kLignesScene + "\"\n";
    };
    switch (g) {
    case Genre::Texte: return "object kind=texte" + rect + " text=\"" + balises + kLignesScene + "\"\n";
    case Genre::LegendeHaut: return legende("2");
    case Genre::LegendeCentre: return legende("1");
    case Genre::LegendeBas: return legende("3");
    case Genre::PageDeux:
        return "object kind=texte" + rect + " C2=2 text=\"" + balises +
               "<PageNombre000002><PageNumero1>Un<Cr>deux<PageNumero2>" + kLignesScene + "\"\n";
    case Genre::Defilement:
        return "object kind=texte" + rect + " G5=3 text=\"" + balises + "un<Cr>deux<Cr>" + kLignesScene + "\"\n";
    case Genre::Riche:
    case Genre::RichePageDeux: {
        // Its page 2 starts after the page marker ("\\'a4").
        const std::string page = g == Genre::RichePageDeux ? "Un\\\\'a4" : "";
        const std::string f = "{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0 " + std::string(police.nom) + ";}}\\\\f0\\\\fs" +
                              std::to_string(2 * police.taille) + (police.gras ? "\\\\b " : " ") + page + kLignesRtf + "}";
        return "object kind=rtf" + rect + (g == Genre::RichePageDeux ? " C2=2" : "") + " G3=2 text=\"" + f + "\"\n";
    }
    }
    return {};
}

rtf::Document DocumentRiche(const PoliceCas& police) {
    // The scene's text, its escapes read.
    std::string t = "{\\rtf1\\ansi{\\fonttbl{\\f0 " + std::string(police.nom) + ";}}\\f0\\fs" +
                    std::to_string(2 * police.taille) + (police.gras ? "\\b " : " ") + "\\'c9gypj\\par \\'c0jgqy}";
    auto l = rtf::LireRtf(t);
    EXPECT_TRUE(l.document.has_value()) << l.erreur;
    return l.document.value_or(rtf::DocumentDepuisTexte({}));
}

QFont PoliceQt(const PoliceCas& p) {
    QFont f(display::FamillePolice(p.nom));
    f.setPointSizeF(p.taille);
    f.setBold(p.gras);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return f;
}

// A picture at the page's resolution (15 twips a pixel), for measures.
QImage ModeleEcran() {
    QImage i(1, 1, QImage::Format_RGB32);
    const int parMetre = static_cast<int>(std::lround(1440.0 / kTpp / 0.0254));
    i.setDotsPerMeterX(parMetre);
    i.setDotsPerMeterY(parMetre);
    return i;
}

int PixelsPair(double twips) { return static_cast<int>(std::nearbyint(std::nearbyint(twips) / kTpp)); }

TEST(AccentsBoites, EachLineKeepsItsRowsAndTheFirstLinesAccentsShowWhole) {
    for (const PoliceCas& police : kPolices) {
        const std::string cas = std::string(police.nom) + " " + std::to_string(police.taille) + (police.gras ? " bold" : "");
        SCOPED_TRACE(cas);
        PiloteProgramme p;
        const QImage modele = ModeleEcran();
        const QFont qpolice = PoliceQt(police);
        ASSERT_EQ(QFontInfo(qpolice).family(), police.famille);
        const QFontMetrics m(qpolice, &modele);
        const int h = m.height();
        const int a = m.ascent();
        const rtf::Document riche = DocumentRiche(police);
        const int hauteurRiche = rtf::HauteurPixels(riche, kLargeur * kTpp, kTpp);

        std::string scene = "scene\npage\nobject kind=fond name=\"DEBUT\" rect=0,0,9600,7200\n";
        for (std::size_t r = 0; r < std::size(kGenres); ++r) {
            for (std::size_t c = 0; c < std::size(kEcarts); ++c) {
                const int lignes = Riche(kGenres[r]) ? hauteurRiche : 2 * h;
                scene += Objet(kGenres[r], PlaceDe(int(c), int(r), lignes + kEcarts[c]), police);
            }
        }
        p.ChargerScene(scene);
        p.ExecuterJusquARepos();
        ASSERT_EQ(p.JournalErreurs(), "");
        const QImage& tampon = p.Programme().Affichage().PageTampon.Image();

        // The rich text drawn alone into a tall white picture, nothing over it.
        QImage seul(kLargeur, 200, QImage::Format_RGB32);
        seul.fill(Qt::white);
        rtf::Rendre(riche, seul, QRect(0, 50, kLargeur, 150), 0, -1, kTpp, 50);
        Rangees richeSeul;
        for (int y : Encre(seul, 0, kLargeur - 1, 0, seul.height() - 1)) richeSeul.insert(y - 50);
        ASSERT_FALSE(richeSeul.empty());

        const Rangees glyphes[] = {GlyphesSeuls(kLignes[0], qpolice, modele), GlyphesSeuls(kLignes[1], qpolice, modele)};

        for (std::size_t r = 0; r < std::size(kGenres); ++r) {
            const Genre genre = kGenres[r];
            for (std::size_t c = 0; c < std::size(kEcarts); ++c) {
                const int lignes = Riche(genre) ? hauteurRiche : 2 * h;
                const Place place = PlaceDe(int(c), int(r), lignes + kEcarts[c]);
                const int haut = place.haut;
                const int bas = place.haut + place.hauteur;  // the first row below the box
                SCOPED_TRACE(std::string(Nom(genre)) + ", box " + std::to_string(kEcarts[c]) + " px");

                Rangees attendu;
                if (Riche(genre)) {
                    for (int y : richeSeul) {
                        if (haut + y < bas) attendu.insert(haut + y);
                    }
                } else {
                    // The first baseline where the font puts it in the box.
                    int base = haut + a;
                    if (genre == Genre::LegendeBas) base = bas - 2 * h + a;
                    if (genre == Genre::LegendeCentre) {
                        const double decalage = place.hauteur * kTpp / 2.0 + haut * kTpp - 2 * h * kTpp / 2.0;
                        base = PixelsPair(std::nearbyint(decalage) + a * kTpp);
                    }
                    for (int i = 0; i < 2; ++i) {
                        const int b = base + i * h;
                        if (b > bas) continue;  // a line whose baseline falls past the box is not drawn
                        const bool coupeeEnHaut = b - a < haut;
                        for (int y : glyphes[i]) {
                            if (b + y < bas && (!coupeeEnHaut || b + y >= haut)) attendu.insert(b + y);
                        }
                    }
                }
                const Rangees vu = Encre(tampon, place.gauche, place.gauche + kLargeur - 1, haut - 6, bas + 6);
                EXPECT_EQ(Texte(vu), Texte(attendu));
            }
        }
    }
}

// A paged text turned by its button: each page's first line stands where
// the same line stands in a text of its own, its accents whole over the
// box's top, on the screen as in the buffer. When only the areas that
// change are drawn again (a system other than "Windows NT"), an area takes
// in the rows a text's accents may ink over its box: a page's accents show
// whole after one without them, and a page without them leaves nothing of
// the page before.
TEST(AccentsBoites, APagedTextsPagesStandAsTheSameLinesAlone) {
    for (const bool nt : {true, false}) {
        SCOPED_TRACE(nt ? "the whole page drawn again" : "areas drawn again");
        PiloteProgramme p;
        p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=texte name="P" rect=600,1500,2400,900 C2=1 text="<PageNombre000003><PageNumero1>Etape un<PageNumero2>Étape deux<PageNumero3>Etape trois"
object kind=texte name="DEUX" rect=3300,1500,2400,900 text="Étape deux"
object kind=texte name="TROIS" rect=6000,1500,2400,900 text="Etape trois"
object kind=texte name="UN" rect=600,3000,2400,900 text="Etape un"
object kind=bouton name="S" rect=600,4500,1800,450 C1=1 C2=60 D1=12632256 G4=3 text="Suivante"
  element page=1 object=2 param=1 events=2
)S");
        p.ExecuterJusquARepos();
        p.Programme().Affichage().reglages.systeme.SystemeWindowsNT = nt;
        const QImage& ecran = p.Programme().Affichage().PageEcran.Image();
        // The three boxes at pixel row 100, 160 pixels wide, 180 apart, the
        // rows over them included; the fourth under the first.
        const auto vue = [&](int boite) {
            return ecran.copy(boite < 3 ? QRect(40 + 180 * boite, 90, 160, 70) : QRect(40, 190, 160, 70));
        };
        const auto suivante = [&] {
            p.Clic(p.Horloge().Maintenant() + 10, 1500, 4725);
            p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
        };
        ASSERT_FALSE(Encre(ecran, 40, 199, 90, 159).empty());
        EXPECT_EQ(vue(0), vue(3)) << "page 1 as \"Etape un\" alone";
        const Rangees deux = Encre(ecran, 220, 379, 90, 159);
        ASSERT_FALSE(deux.empty());
        ASSERT_LT(*deux.begin(), 100) << "the accent over the box's top";

        suivante();
        EXPECT_EQ(vue(0), vue(1)) << "page 2 as \"Étape deux\" alone";
        suivante();
        EXPECT_EQ(vue(0), vue(2)) << "page 3 as \"Etape trois\" alone, nothing left over it";
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// A text shown by a button, then drawn again by a script: each time the
// area copied to the screen (and to the saved page picture) takes in the
// rows its first line's accents ink over its box.
TEST(AccentsBoites, ATextShownOrRedrawnCopiesItsAccentsToTheScreen) {
    PiloteProgramme p;
    p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=texte name="T" rect=600,1500,2400,900 B3=1 text="Étape"
object kind=bouton name="MONTRER" rect=600,4500,1800,450 C1=1 C2=60 D1=12632256 text="Montrer"
  element page=1 object=2 param=0 events=2
object kind=action name="REDESSINE" A1=11 B3=1 text="QUE PASSEVALEUR = DEBUT.T.Reaffiche"
object kind=bouton name="REDESSINER" rect=3300,4500,1800,450 C1=1 C2=60 D1=12632256 text="Redessiner"
  element page=1 object=4 param=0 events=2
)S");
    p.ExecuterJusquARepos();
    const display::AffichagePage& a = p.Programme().Affichage();
    // The text's box at pixels 40,100, 160 wide; the rows over it included.
    const QRect boite(40, 90, 160, 70);
    const auto clic = [&](int x, int y) {
        p.Clic(p.Horloge().Maintenant() + 10, x, y);
        p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
    };
    ASSERT_TRUE(Encre(a.PageTampon.Image(), 40, 199, 90, 159).empty());

    clic(1500, 4725);  // "Montrer"
    const Rangees montre = Encre(a.PageTampon.Image(), 40, 199, 90, 159);
    ASSERT_FALSE(montre.empty());
    EXPECT_LT(*montre.begin(), 100) << "the accent over the box's top";
    EXPECT_EQ(a.PageEcran.Image().copy(boite), a.PageTampon.Image().copy(boite)) << "on the screen";
    EXPECT_EQ(a.permanent.Image().copy(boite), a.PageTampon.Image().copy(boite)) << "in the saved page picture";

    // The screen loses the rows over the box; the script's redraw brings them back.
    p.Programme().Affichage().PageEcran.RemplirBoite(40, 90, 199, 99, display::kBlanc);
    clic(4200, 4725);  // "Redessiner"
    EXPECT_EQ(a.PageEcran.Image().copy(boite), a.PageTampon.Image().copy(boite)) << "drawn again by the script";
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
