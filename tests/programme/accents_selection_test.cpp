// An accented capital in a selected grid cell: the selection's thick edge
// runs over the cell's first text rows, where the accent of "É" stands.
// Black on black, the accent would vanish into the edge; the cell must
// show it whole, the text where it stands when the cell is not selected.

#include <gtest/gtest.h>

#include <string>

#include "display/affichage.h"
#include "display/couleurs.h"
#include "display/surface.h"
#include "programme/pilote_programme.h"
#include "support/entree_jeu.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

// Two columns of editable white cells, 300 twips high, "Étés" in each cell
// of row 2: cell (c, 2) spans pixels x 40 + 160 (c - 1) .. +160, y 61 .. 79.
constexpr const char* kScene = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,4800,900
  grid cols=2 rows=3 coloffset=1 rowoffset=1
  column 1 width=2400
  column 2 width=2400
  row 1 height=300
  row 2 height=300
  row 3 height=300
  cell col=1 row=1 text="Facteur"
  cell col=2 row=1 text="Constat"
  cell col=1 row=2 text="Étés"
  attribute col=1 row=2 editable=-1 bg=16777215
  cell col=2 row=2 text="Étés"
  attribute col=2 row=2 editable=-1 bg=16777215
  cell col=1 row=3 text="Menaces"
  attribute col=1 row=3 editable=-1 bg=16777215
  cell col=2 row=3 text="Menaces"
  attribute col=2 row=3 editable=-1 bg=16777215
)S";

constexpr int kHaut = 61, kBas = 79;  // the row's top and bottom rules

int Gauche(int colonne) { return 40 + 160 * (colonne - 1); }

// The topmost row inside a cell's rules holding `encre` within its text
// columns, with the column of its first such pixel.
struct Point {
    int x = -1, y = -1;
};
Point PremiereEncre(const display::Surface& s, int colonne, display::Couleur encre) {
    for (int y = kHaut + 1; y < kBas - 1; ++y) {
        for (int x = Gauche(colonne) + 4; x < Gauche(colonne) + 156; ++x) {
            if (s.Pixel(x, y) == encre) return {x, y};
        }
    }
    return {};
}

TEST(AccentsSelection, ASelectedCellShowsItsAccentWholeApartFromTheEdgeItsTextUnmoved) {
    PiloteProgramme p;
    p.ChargerScene(kScene);
    p.ExecuterJusqua(50);
    const display::Surface& tampon = p.Programme().Affichage().PageTampon;
    const QImage avant = tampon.Image().copy();
    const display::Surface libre(avant);
    // Column 1 selected alone, then columns 1 and 2 (the second one shown
    // inverted, its text white on black).
    struct Cas {
        const char* nom;
        int colonne;
        bool inversee;
    };
    const Cas cas[] = {{"the selected cell", 1, false}, {"a cell further in the selection", 2, true}};
    p.Clic(100, 1200, 1050);
    p.ExecuterJusqua(150);
    const QImage seule = tampon.Image().copy();
    p.Souris(200, testsupport::genre_souris::Enfonce, 1, 1, 3600, 1050);  // with Shift: the selection widened
    p.Souris(200, testsupport::genre_souris::Relache, 1, 1, 3600, 1050);
    p.ExecuterJusqua(250);
    ASSERT_EQ(p.Programme().Affichage().PageTampon.Pixel(Gauche(2) + 80, kBas - 3), display::kNoir)
        << "column 2 joined the selection, inverted";
    const QImage deux = tampon.Image().copy();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const display::Surface vue(c.colonne == 1 ? seule : deux);
        const Point accent = PremiereEncre(libre, c.colonne, display::kNoir);
        ASSERT_GE(accent.y, 0) << "the accent stands in the cell's first text rows";
        const display::Couleur encre = c.inversee ? display::kBlanc : display::kNoir;
        // Every pixel of the text's ink where the cell showed it unselected
        // (inverted in the inverted cell), under the edge too; below the
        // edge, nothing else.
        for (int y = accent.y; y < kBas - 1; ++y) {
            for (int x = Gauche(c.colonne) + 4; x < Gauche(c.colonne) + 156; ++x) {
                const bool ink = libre.Pixel(x, y) == display::kNoir;
                if (ink || y > kHaut + 1) {
                    ASSERT_EQ(vue.Pixel(x, y) == encre, ink) << "at " << x << ", " << y;
                }
            }
        }
        // Black on white, nothing of the edge's black touches the accent's
        // top (white on black, the inverted cell shows it whatever).
        if (!c.inversee) {
            for (int x = accent.x - 1; x <= accent.x + 1; ++x) {
                EXPECT_NE(vue.Pixel(x, accent.y - 1), display::kNoir) << "the accent apart from the edge, at " << x;
                if (x != accent.x) {
                    EXPECT_NE(vue.Pixel(x, accent.y), display::kNoir) << "beside the accent, at " << x;
                }
            }
        }
        // Away from the text the edge keeps its three rows.
        for (int y = kHaut - 1; y <= kHaut + 1; ++y) {
            EXPECT_EQ(vue.Pixel(Gauche(c.colonne) + 10, y), display::kNoir) << "the edge at row " << y;
        }
    }
}

}  // namespace
}  // namespace korv::programme
