/*
 * Tests the painting step: page number placeholders, tab markers, centring offsets, zoom text
 * parsing, and the per-page plan PlanPage builds from a job's Elements. Corps and Grille build a
 * page's body item and a grid piece. Each test fills Elements, or a string, calls one function and
 * checks its result, so no pagination runs first.
 */
#include "print/peinture.h"

#include <gtest/gtest.h>

#include <limits>

#include "feuille_factice.h"

namespace korv::print {
namespace {

// The body item supplies the room that the offset functions centre a grid in.
ImpressionElement Corps(std::int32_t page, Rectangle r) {
    ImpressionElement e;
    e.Page = page;
    e.Genre = GenreElement::Corps;
    e.rectangle = r;
    return e;
}

// ObjetTableau set to 1 makes the item a grid piece; the two flags ask for vertical and horizontal
// centring.
ImpressionElement Grille(std::int32_t page, Rectangle r, bool centreV = false, bool centreH = false) {
    ImpressionElement e;
    e.Page = page;
    e.ObjetTableau = 1;
    e.rectangle = r;
    e.CentrageVertical = centreV;
    e.CentrageHorizontal = centreH;
    return e;
}

TEST(Peinture, PageNumbersFollowTheFirstNumberAndTheCoverRule) {
    struct Cas {
        bool enTetePremiere, piedPremiere;
        const char* attendu;
    };
    // With either header or footer on page 1, numbers run from PremierNumero, so it shows 3 of 5;
    // with neither, page 1 is an unnumbered cover, so the same page shows 2 of 4.
    for (const Cas c : {Cas{true, false, "Page 3 / 5"}, Cas{false, true, "Page 3 / 5"}, Cas{false, false, "Page 2 / 4"}}) {
        ImpressionTravail t;
        t.PremierNumero = 1;
        t.NombreDePages = 5;
        t.EnTetePied.EnTetePremierePage = c.enTetePremiere;
        t.EnTetePied.PiedPremierePage = c.piedPremiere;
        std::string s = "Page <#NUMERO DE PAGE> / <#NOMBRE DE PAGES>";
        RemplaceNumeroPage(s, t, 3);
        EXPECT_EQ(s, c.attendu);
    }
}

TEST(Peinture, LowerCasePlaceholdersStayAndRepeatedOnesAllGo) {
    ImpressionTravail t;
    t.PremierNumero = 1;
    t.NombreDePages = 2;
    t.EnTetePied.EnTetePremierePage = true;
    // Only the upper-case placeholder is replaced, and both adjacent copies become 2, while the
    // lower-case one stays as typed.
    std::string s = "<#numero de page> <#NUMERO DE PAGE><#NUMERO DE PAGE>";
    RemplaceNumeroPage(s, t, 2);
    EXPECT_EQ(s, "<#numero de page> 22");
}

TEST(Peinture, TabMarkersBecomeTabs) {
    std::string s = "A<TABULATION>B<TABULATION>C";
    RemplaceTabulations(s);
    EXPECT_EQ(s, "A\tB\tC");
    std::string rtf = "x<TABULATION>y";
    // The second argument is the text that stands for a tab, here the RTF control word with its
    // space.
    RemplaceTabulations(rtf, "\\tab ");
    EXPECT_EQ(rtf, "x\\tab y");
}

TEST(Peinture, VerticalOffsetHalvesTheRoomLeftRoundingToEven) {
    struct Cas {
        std::int32_t exces, attendu;
    };
    // Room left is exces and its half rounds to even: 5 gives 2.5, so 2; 7 gives 3.5, so 4; 6
    // gives 3. A grid taller than the body gets 0.
    for (const Cas c : {Cas{5, 2}, Cas{7, 4}, Cas{6, 3}, Cas{-10, 0}}) {
        ImpressionTravail t;
        t.Elements.push_back(Corps(1, {0, 0, 1000, 1000}));
        t.Elements.push_back(Grille(1, {0, 0, 500, 1000 - c.exces}));
        EXPECT_EQ(DetermineDecalageHauteur(t, 1), c.attendu) << c.exces;
    }
    // Room past a Long on both sides: the largest Long, never a wrapped one.
    ImpressionTravail t;
    // The body spans the whole Long range, so half the room above a grid of height 0 is past a
    // Long and must clamp to the maximum.
    t.Elements.push_back(Corps(1, {0, std::numeric_limits<std::int32_t>::min(), 1000,
                                   std::numeric_limits<std::int32_t>::max()}));
    t.Elements.push_back(Grille(1, {0, 0, 500, 0}));
    EXPECT_EQ(DetermineDecalageHauteur(t, 1), std::numeric_limits<std::int32_t>::max());
}

TEST(Peinture, HorizontalOffsetIsHalfTheWidthLeftUnrounded) {
    ImpressionTravail t;
    t.Elements.push_back(Corps(1, {0, 0, 3001, 1000}));
    t.Elements.push_back(Grille(1, {0, 0, 2000, 100}));
    t.Elements.push_back(Grille(1, {0, 0, 4000, 100}));
    // Body 3001 and grid 2000 leave 1001, so the half 500.5 is kept as a double; a grid wider than
    // the body, or an index past the list, gets 0.
    EXPECT_DOUBLE_EQ(DetermineDecalageLargeur(t, 2), 500.5);
    EXPECT_DOUBLE_EQ(DetermineDecalageLargeur(t, 3), 0);
    EXPECT_DOUBLE_EQ(DetermineDecalageLargeur(t, 99), 0);
}

TEST(Peinture, ZoomBoxIsClampedToOneToAThousand) {
    struct Cas {
        const char* texte;
        double zoom;
    };
    // A comma reads as the decimal point; empty text, non-numbers and values below 1 give 1, and
    // anything above 1000 gives 1000.
    for (const Cas c : {Cas{"0", 1}, Cas{"-5", 1}, Cas{"abc", 1}, Cas{"1500", 1000}, Cas{"", 1}, Cas{"50", 50},
                        Cas{"200", 200}, Cas{"12,5", 12.5}}) {
        EXPECT_DOUBLE_EQ(ZoomApercu(c.texte), c.zoom) << c.texte;
    }
}

// A zoom typed with its percent sign reads as the number before the sign;
// a sign alone, or before the number, is still no number.
TEST(Peinture, AZoomTypedWithItsPercentSignReadsAsItsNumber) {
    struct Cas {
        const char* texte;
        double zoom;
    };
    // Only one sign, after the number and with spaces around it allowed, is read; a doubled sign
    // or a leading one gives 1.
    for (const Cas c : {Cas{"150%", 150}, Cas{"150 %", 150}, Cas{" 75 % ", 75}, Cas{"12,5%", 12.5},
                        Cas{"1500%", 1000}, Cas{"0%", 1}, Cas{"%", 1}, Cas{"abc%", 1}, Cas{"%150", 1},
                        Cas{"150%%", 1}}) {
        EXPECT_DOUBLE_EQ(ZoomApercu(c.texte), c.zoom) << c.texte;
    }
}

TEST(Peinture, ACentredRunSharesOneOffsetAndAnUncentredItemClosesIt) {
    ImpressionTravail t;
    t.Elements.push_back(Corps(1, {0, 0, 1000, 1000}));
    t.Elements.push_back(Grille(1, {0, 100, 500, 200}, true));
    t.Elements.push_back(Grille(1, {0, 200, 500, 300}, true));
    t.Elements.push_back(Grille(1, {0, 300, 500, 400}, false));
    t.Elements.push_back(Grille(2, {0, 0, 500, 50}, true));  // another page: not drawn
    // The grid on page 2 is left out, and the body item is not drawn, leaving the three grid
    // pieces.
    const auto plan = PlanPage(t, 1);
    ASSERT_EQ(plan.size(), 3u);
    // Content 100..400 in 0..1000: (100 + 600) / 2 = 350.
    EXPECT_EQ(plan[0].rectangle.haut, 450);
    EXPECT_EQ(plan[1].rectangle.haut, 550);
    EXPECT_EQ(plan[2].rectangle.haut, 300);
}

TEST(Peinture, HeaderAndFooterKeepTheirPlaceAndGetTheirNumbers) {
    ImpressionTravail t;
    t.PremierNumero = 1;
    t.NombreDePages = 5;
    t.EnTetePied.EnTetePremierePage = true;
    // Both placeholders and the tab marker are replaced inside the RTF, the marker by the tab
    // control word.
    t.EnTetePied.EnTeteTexte = "{\\rtf1 Page <#NUMERO DE PAGE>/<#NOMBRE DE PAGES><TABULATION>x}";
    t.EnTeteRectangle = {10, 20, 30, 40};
    t.Elements.push_back(Corps(3, {0, 0, 1000, 1000}));
    ImpressionElement h;
    h.Page = 3;
    h.Genre = GenreElement::EnTete;
    h.ElementTexte = -1;
    h.CentrageVertical = true;
    t.Elements.push_back(h);
    t.Elements.push_back(Grille(3, {0, 100, 500, 200}, true));
    // The header item is drawn at EnTeteRectangle, not at its own empty rectangle, and its
    // centring flag does not move it.
    const auto plan = PlanPage(t, 3);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].rectangle, (Rectangle{10, 20, 30, 40}));
    EXPECT_EQ(plan[0].texte, "{\\rtf1 Page 3/5\\tab x}");
}

TEST(Peinture, ACentredTitleTakesTheOffsetOfItsOwnGrid) {
    // The title is last on its page and its grid moved on: before, the offset
    // was read from the next item (another page's header, or none at all).
    ImpressionTravail t;
    t.Elements.push_back(Corps(1, {0, 0, 3000, 1000}));
    ImpressionElement titre;
    titre.Page = 1;
    titre.Genre = GenreElement::TitreTableau;
    titre.ElementTexte = -1;
    titre.Texte = "Titre";
    titre.CentrageHorizontal = true;
    titre.rectangle = {0, 0, 1000, 100};
    t.Elements.push_back(titre);
    ImpressionElement autre;  // a full-width text between the title and its grid
    autre.Page = 1;
    autre.ElementTexte = 3;
    autre.Texte = "t";
    autre.rectangle = {0, 0, 3000, 100};
    t.Elements.push_back(autre);
    t.Elements.push_back(Grille(1, {0, 100, 2000, 500}));
    // The grid is 2000 wide in a body of 3000, so the title moves right by half the 1000 left
    // over, even with a full-width text between them.
    const auto plan = PlanPage(t, 1);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_DOUBLE_EQ(plan[0].decalageHorizontal, 500);
    EXPECT_EQ(plan[0].rectangle.gauche, 500);

    // Removing the grid and the text leaves the title last with no grid after it.
    t.Elements.pop_back();  // the title last with no grid: no offset, no crash
    t.Elements.pop_back();
    const auto seul = PlanPage(t, 1);
    ASSERT_EQ(seul.size(), 1u);
    EXPECT_EQ(seul[0].rectangle.gauche, 0);
}

// A grid's title item is drawn unless the piece it is tied to starts with
// the sheet's first row and that row holds the print title.
TEST(Peinture, AGridsTitleIsDrawnOnce) {
    struct Cas {
        bool titreEnLigne;
        std::int32_t premiereLigne;
        bool titreDessine;
    };
    // The title is hidden only when the grid's first row is row 1 and the sheet says the title is
    // printed in that row.
    for (const Cas c : {Cas{false, 1, true}, Cas{true, 1, false}, Cas{true, 2, true}}) {
        ImpressionTravail t;
        auto f = std::make_unique<test::FeuilleFactice>(3, 2);
        f->titreEnPremiereLigne = c.titreEnLigne;
        t.feuilles.push_back(std::move(f));
        ImpressionElement titre;
        titre.Page = 1;
        titre.Genre = GenreElement::TitreTableau;
        titre.ElementTexte = 1;
        titre.Texte = "Titre";
        t.Elements.push_back(titre);
        ImpressionElement g = Grille(1, {0, 100, 2000, 500});
        g.PremLig = c.premiereLigne;
        g.DernLig = 3;
        t.Elements.push_back(g);
        const auto plan = PlanPage(t, 1);
        ASSERT_EQ(plan.size(), c.titreDessine ? 2u : 1u) << c.titreEnLigne << " " << c.premiereLigne;
        // The grid itself is drawn in every case, after its title.
        EXPECT_EQ(plan.back().genre, DessinGenre::Tableau);
    }
}

TEST(Peinture, ItemsWithNothingToPaintAreLeftOut) {
    ImpressionTravail t;
    // A default item names no text, grid or chart, so nothing is drawn for it.
    ImpressionElement vide;
    vide.Page = 1;
    t.Elements.push_back(vide);
    ImpressionElement perdu;  // a text piece naming an item out of the list
    perdu.Page = 1;
    perdu.ElementTexte = 42;
    t.Elements.push_back(perdu);
    EXPECT_TRUE(PlanPage(t, 1).empty());
}

}  // namespace
}  // namespace korv::print
