// Displayed order and layout: insets and grid lines, frozen rows, rows
// pinned to the bottom, and scrolling past folded and frozen columns.

#include <gtest/gtest.h>

#include "grid/tableau.h"
#include "grille_fabrique.h"

namespace korv::grid {
namespace {

using test::LignesAffichees;

// The default sizes are 1200 wide and 500 high, as the edges show; each cell sits 15 inside its
// bounds and a line of 30 separates neighbours, so column 1 spans 15 to 1185 and column 2 starts
// at 1185 + 30 = 1215.
TEST(TableauDisposition, CellsHave15TwipInsetsAnd30TwipLines) {
    auto t = test::Grille(test::Enregistrement(3, 5), 3000, 1600);
    EXPECT_EQ(t->ColonneGauche(1), 15);
    EXPECT_EQ(t->ColonneDroite(1), 1185);
    EXPECT_EQ(t->ColonneGauche(2), 1215);
    EXPECT_EQ(t->ColonneDroite(2), 2385);
    // Column 3 would end at 3585, past the 3000 width.
    EXPECT_EQ(t->ColonnesAfficheesNb(), 2) << "the third column does not fit whole";
    EXPECT_EQ(t->LigneHaut(1), 15);
    EXPECT_EQ(t->LigneBas(1), 485);
    EXPECT_EQ(t->LigneHaut(3), 1015);
    EXPECT_EQ(t->LigneBas(3), 1485);
    // A fourth row would end at 1985, past the 1600 height, so three show.
    EXPECT_EQ(t->LignesAfficheesNb(), 3);
}

// Four rows of 500 fit in 2000.
TEST(TableauDisposition, FrozenRowFirstThenFromTheOffset) {
    auto t = test::Grille(test::Enregistrement(2, 8), 10000, 2000);
    // Freezes row 3 at displayed position 1.
    t->LigneBloquer(3, 1);
    t->DecalageLigneChange(5);
    EXPECT_EQ(t->DecalageLigne(), 5);
    // After the frozen row, display resumes at the offset row 5.
    EXPECT_EQ(LignesAffichees(*t, 1, 5), (std::vector<int>{3, 5, 6, 7, 8}));
    // Negative positions count back from the offset over the rows above it that are not frozen: -1
    // is row 4, -2 row 2, -3 row 1.
    EXPECT_EQ(LignesAffichees(*t, -3, -1), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(t->LigneStockeeVersAffichee(4), -1);
    EXPECT_EQ(t->LigneStockeeVersAffichee(3), 1);
    // Positions 0 and 40 hold no row and map to 0.
    EXPECT_EQ(t->LigneAfficheeVersStockee(0), 0);
    EXPECT_EQ(t->LigneAfficheeVersStockee(40), 0);
    EXPECT_EQ(t->LignesBloqueesNb(), 1);
    EXPECT_EQ(t->LignesNonPlieesNb(), 7) << "every position but the frozen row";
    // LignesRangNonPliee takes the rank by reference and corrects it.
    int rang = 0;
    EXPECT_EQ(t->LignesRangNonPliee(rang), 1) << "map order starts at its lowest position";
    EXPECT_EQ(rang, 1) << "a rank below 1 is raised";
    rang = 4;
    // The rows not frozen, in order, are 1, 2, 4, 5: the fourth is 5.
    EXPECT_EQ(t->LignesRangNonPliee(rang), 5) << "the frozen row is not counted";
}

// Row 10 pinned (verrou -1) in a 2000 high grid of 500 high rows.
TEST(TableauDisposition, PinnedRowShowsAsTheLastThatFits) {
    auto g = test::Enregistrement(1, 10);
    g.lignes[9].verrou = -1;
    auto t = test::Grille(g, 2000, 2000);
    EXPECT_EQ(t->LignesAfficheesNb(), 4);
    // The pinned row takes position 4, the last of the four that fit, pushing row 4 to position 5;
    // its top is 3 × 500 + 15 = 1515.
    EXPECT_EQ(LignesAffichees(*t, 1, 5), (std::vector<int>{1, 2, 3, 10, 4}));
    EXPECT_EQ(t->LigneHaut(10), 1515);
}

// With lignesBasColleesEnBas the pinned row is laid against the bottom edge.
TEST(TableauDisposition, RowsPinnedToTheBottomEdge) {
    auto g = test::Enregistrement(1, 10);
    g.lignes[9].verrou = -1;
    g.lignesBasColleesEnBas = -1;
    auto t = test::Grille(g, 2000, 2000);
    EXPECT_EQ(LignesAffichees(*t, 1, 3), (std::vector<int>{1, 2, 10}));
    // Its bottom is 2000 - 15 = 1985.
    EXPECT_EQ(t->LigneBas(10), 1985);
    EXPECT_EQ(t->LigneHaut(10), 1515);
    EXPECT_EQ(t->LigneBas(2), 985);
    EXPECT_EQ(t->LignesAfficheesNb(), 3);
}

// Columns 1200 wide in a grid 2300 wide: column 2 folded, column 3 frozen at position 1, column 6
// folded.
TEST(TableauDisposition, ScrollingSkipsFoldedAndFrozenColumns) {
    auto g = test::Enregistrement(6, 2);
    g.colonnes[1].pliee = -1;  // column 2 folded
    g.colonnes[2].verrou = 1;  // column 3 frozen at position 1
    g.colonnes[5].pliee = -1;  // column 6 folded
    auto t = test::Grille(g, 2300, 2000);
    // An offset of 2 lands on a folded column and then on the frozen one, so it moves on to column
    // 4.
    t->DecalageColonneChange(2);
    EXPECT_EQ(t->DecalageColonne(), 4);
    EXPECT_EQ(t->ColonneAfficheeVersStockee(1), 3);
    EXPECT_EQ(t->ColonneAfficheeVersStockee(2), 4);
    // Position -1, left of the offset, holds column 1, the only free column before it.
    EXPECT_EQ(t->ColonneAfficheeVersStockee(-1), 1);

    // Past the last free column: clamped back to the count.
    t->DecalageColonneChange(6);
    EXPECT_EQ(t->DecalageColonne(), 6);
    EXPECT_EQ(t->ColonnesAfficheesNb(), 1) << "only the frozen column";
}

// Asking offset 4 of four columns, the offset moves back because columns 3 and 4, 1200 wide each,
// both fit in 3000.
TEST(TableauDisposition, ScrollingBackFillsTheRoomLeft) {
    auto t = test::Grille(test::Enregistrement(4, 2), 3000, 2000);
    t->DecalageColonneChange(4);
    EXPECT_EQ(t->DecalageColonne(), 3) << "column 3 fits beside column 4";
    EXPECT_EQ(t->ColonnesAfficheesNb(), 2);
}

// No scroll shows room past the grid's last row while a row above it is
// out of view: the offset stops where the last row is at the bottom,
// frozen, folded and pinned rows as they lie.
TEST(TableauDisposition, RowsNeverScrollPastTheLastRowAtTheBottom) {
    // Each case: row count, grid height, offset asked and offset expected, then optional 1-based
    // rows frozen, folded or pinned, where 0 leaves that kind out.
    struct Cas {
        const char* nom;
        int lignes, hauteur, demande, attendu;
        int gelee = 0, pliee = 0, epinglee = 0;
    };
    // Rows of 500: a grid 2000 high shows four.
    const Cas cas[] = {
        {"all rows fit", 2, 2000, 2, 1},
        {"all rows fit, far past", 3, 2000, 200, 1},
        {"four of ten show", 10, 2000, 9, 7},
        {"four of ten show, past the count", 10, 2000, 255, 7},
        {"a scroll within the rows stays", 10, 2000, 5, 5},
        {"a frozen row takes a place", 10, 2000, 9, 8, 1},
        {"a folded row takes none", 10, 2000, 9, 6, 0, 8},
        {"the last row folded", 10, 2000, 10, 6, 0, 10},
        {"a row pinned to the bottom", 10, 2000, 9, 7, 0, 0, 10},
    };
    // Ten rows and four places: the last four start at 7; a frozen row takes a place, leaving 8,
    // 9, 10; folding row 8 or row 10 leaves four unfolded rows from 6; a pinned row 10 still
    // shows, so 7.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto g = test::Enregistrement(1, c.lignes);
        // Frozen rows use verrou 1, pinned rows verrou -1, folded rows pliee -1.
        if (c.gelee) g.lignes[static_cast<std::size_t>(c.gelee - 1)].verrou = 1;
        if (c.pliee) g.lignes[static_cast<std::size_t>(c.pliee - 1)].pliee = -1;
        if (c.epinglee) g.lignes[static_cast<std::size_t>(c.epinglee - 1)].verrou = -1;
        auto t = test::Grille(g, 2000, c.hauteur);
        t->DecalageLigneChange(static_cast<std::uint8_t>(c.demande));
        EXPECT_EQ(t->DecalageLigne(), c.attendu);
        // Four rows of 500 show whenever there are four.
        EXPECT_EQ(t->LignesAfficheesNb(), std::min(4, c.lignes));
    }
}

// A grid 2000 high whose last row, scrolled to the top, shows alone: the
// row of 1800 above it would push it out of view, so it stays there.
TEST(TableauDisposition, ATallRowAboveTheLastIsNotScrolledBackOver) {
    // Row 2 is 1800 high in a grid 2000 high.
    auto g = test::Enregistrement(1, 3);
    g.lignes[1].taille = 1800;
    auto t = test::Grille(g, 2000, 2000);
    t->DecalageLigneChange(3);
    // Scrolling back to 2 would need 1800 + 500 = 2300, more than 2000.
    EXPECT_EQ(t->DecalageLigne(), 3);
    EXPECT_EQ(t->LigneAfficheeVersStockee(1), 3) << "the last row in view";
}

TEST(TableauDisposition, SelectionFollowsItsCellsWhenScrolling) {
    auto t = test::Grille(test::Enregistrement(2, 8), 10000, 2000);
    SelectionTableau s;
    s.Valide = -1;
    s.PremiereLigne = s.DerniereLigne = s.HautGaucheLigne = s.BasDroiteLigne = 6;
    s.PremiereColonne = s.DerniereColonne = s.HautGaucheColonne = s.BasDroiteColonne = 1;
    t->SelectionChange(s);
    t->DecalageLigneChange(3);
    // Stored row 6 at offset 3 is displayed position 6 - 3 + 1 = 4.
    EXPECT_EQ(t->Selection().HautGaucheLigne, 4);
    EXPECT_TRUE(t->CaseAfficheeDansSelection(1, 4));
    // Column 2 lies outside the one-column selection.
    EXPECT_FALSE(t->CaseAfficheeDansSelection(2, 4));
    t->SelectionnerRien();
    EXPECT_FALSE(t->SelectionEstValide());
}

// 255 by 255 cells of 100, the largest count a byte holds, with the last column and row folded.
TEST(TableauDisposition, FullWidthGridScrollsWithoutOverflow) {
    auto g = test::Enregistrement(255, 255, 100, 100);
    g.colonnes[254].pliee = -1;
    g.lignes[254].pliee = -1;
    auto t = test::Grille(g, 1000, 1000);
    t->DecalageColonneChange(255);
    t->DecalageLigneChange(255);
    EXPECT_GE(t->DecalageColonne(), 1);
    EXPECT_LE(t->DecalageColonne(), 255);
    EXPECT_LE(t->DecalageLigne(), 255);
    // No row is frozen, so displayed position 1 is the offset row.
    EXPECT_EQ(t->LigneAfficheeVersStockee(1), t->DecalageLigne());
}

// A height of 1500 shows three of the eight rows, so 6 is the furthest offset.
TEST(TableauDisposition, LigneDefileAutoScrollsToARevealedRow) {
    auto t = test::Grille(test::Enregistrement(1, 8), 10000, 1500);
    t->DecalageLigneChange(6);
    ASSERT_EQ(t->DecalageLigne(), 6);
    t->LigneDefileAuto();  // nothing remembered
    EXPECT_EQ(t->DecalageLigne(), 6);
}

}  // namespace
}  // namespace korv::grid

namespace korv::grid {
namespace {

// In play by default; records each redraw request as (page, object).
class Partie : public EnvironnementGrille {
public:
    bool jeu = true;
    std::vector<std::pair<int, int>> redessins;
    bool EnJeu() const override { return jeu; }
    TableauClasse* Grille(std::int16_t, std::int16_t) override { return nullptr; }
    void RedessineSiAffiche(std::int16_t page, std::int16_t objet) override { redessins.emplace_back(page, objet); }
    // The layout and sort checked here must neither rebuild references nor recalculate the page;
    // either call fails the test.
    void TableauxReferencesRecreer() override { ADD_FAILURE() << "not expected here"; }
    void PageCouranteRecalculSansInit() override { ADD_FAILURE() << "not expected here"; }
};

TEST(TableauDisposition, InPlayColumnsPastTheEdgeKeepTheirEdges) {
    Partie env;
    // 3000 wide: columns 1 and 2 show.
    auto t = test::Grille(test::Enregistrement(4, 1), 3000, 1000);
    EXPECT_EQ(t->ColonneGauche(4), 0) << "outside play, the columns past the edge are not laid out";
    t->Environnement(&env);
    // Recomputes the layout now that the grid is in play.
    t->TailleCalculMaj();
    EXPECT_EQ(t->ColonnesAfficheesNb(), 2);
    // Column 3 starts at 2400 and ends 1170 further, at 3570; column 4 follows the 30 line, at
    // 3600.
    EXPECT_EQ(t->ColonneGauche(3), 2400);
    EXPECT_EQ(t->ColonneDroite(3), 3570);
    EXPECT_EQ(t->ColonneGauche(4), 3600);
}

TEST(TableauDisposition, SortInPlayRedrawsTheGrid) {
    Partie env;
    auto g = test::Enregistrement(1, 3);
    // Column 1 holds "b", "a" and an empty row 3.
    test::Texte(g, 1, 1, "b");
    test::Texte(g, 1, 2, "a");
    auto t = test::Grille(g);
    t->Identite(4, 7);
    t->Environnement(&env);
    t->ColonneTrier(1, 1, 1, 3, 1, 1, false);
    // After the sort the empty text comes first and "b" last.
    EXPECT_EQ(t->CaseEditeur(1, 1), "");
    EXPECT_EQ(t->CaseEditeur(1, 3), "b");
    // One redraw request, for the identity (4,7) set above.
    EXPECT_EQ(env.redessins, (std::vector<std::pair<int, int>>{{4, 7}}));
}

}  // namespace
}  // namespace korv::grid
