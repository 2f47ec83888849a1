#include "print/travail.h"

#include <gtest/gtest.h>

#include "formula/valeur.h"

namespace korv::print {
namespace {

TEST(PrintJob, MarginsInTwipsUnrounded) {
    ImpressionTravail t;
    ASSERT_TRUE(ImprimeMargesFixe(t, ImprimanteFixe().page, 20, 15, 20, 15, 5, 5));
    EXPECT_DOUBLE_EQ(t.MargeGauche, 1134);
    EXPECT_DOUBLE_EQ(t.MargeDroite, 1134);
    EXPECT_DOUBLE_EQ(t.MargeHaut, 850.5);
    EXPECT_DOUBLE_EQ(t.MargeBas, 850.5);
    EXPECT_DOUBLE_EQ(t.EcartPied, 283.5);
    EXPECT_DOUBLE_EQ(t.EcartEnTete, 283.5);
}

// Any one of the six values past the range of a Double, either way: the
// call fails and the job keeps all its earlier margins.
// Past a Double, or past the Long the page is measured in (1E8 mm is
// 5.7E9 twips).
TEST(PrintJob, AMarginTooLargeToStoreChangesNoMargin) {
    for (const double trop : {1E308, -1E308, 1E8, -1E8}) {
        for (int i = 0; i < 6; ++i) {
            ImpressionTravail t;
            ASSERT_TRUE(ImprimeMargesFixe(t, ImprimanteFixe().page, 20, 15, 20, 15, 5, 5));
            double m[6] = {20, 15, 20, 15, 5, 5};
            m[i] = trop;
            EXPECT_FALSE(ImprimeMargesFixe(t, ImprimanteFixe().page, m[0], m[1], m[2], m[3], m[4], m[5])) << trop << " at " << i;
            EXPECT_DOUBLE_EQ(t.MargeGauche, 1134) << i;
            EXPECT_DOUBLE_EQ(t.MargeHaut, 850.5) << i;
            EXPECT_DOUBLE_EQ(t.MargeDroite, 1134) << i;
            EXPECT_DOUBLE_EQ(t.MargeBas, 850.5) << i;
            EXPECT_DOUBLE_EQ(t.EcartPied, 283.5) << i;
            EXPECT_DOUBLE_EQ(t.EcartEnTete, 283.5) << i;
        }
    }
}

// Six margins given after 20, 15, 20, 15, 5, 5: taken, or refused with the
// job keeping its earlier margins.
struct CasMarges {
    const char* quoi;
    double m[6];  // left, top, right, bottom, footer gap, header gap (mm)
    bool pris;
};

void VerifieMarges(const CasMarges& c) {
    ImpressionTravail t;
    ASSERT_TRUE(ImprimeMargesFixe(t, ImprimanteFixe().page, 20, 15, 20, 15, 5, 5));
    const auto& m = c.m;
    EXPECT_EQ(ImprimeMargesFixe(t, ImprimanteFixe().page, m[0], m[1], m[2], m[3], m[4], m[5]), c.pris) << c.quoi;
    EXPECT_DOUBLE_EQ(t.MargeGauche, c.pris ? m[0] * kTwipsParMillimetre : 1134) << c.quoi;
    EXPECT_DOUBLE_EQ(t.MargeHaut, c.pris ? m[1] * kTwipsParMillimetre : 850.5) << c.quoi;
    EXPECT_DOUBLE_EQ(t.MargeDroite, c.pris ? m[2] * kTwipsParMillimetre : 1134) << c.quoi;
    EXPECT_DOUBLE_EQ(t.MargeBas, c.pris ? m[3] * kTwipsParMillimetre : 850.5) << c.quoi;
    EXPECT_DOUBLE_EQ(t.EcartPied, c.pris ? m[4] * kTwipsParMillimetre : 283.5) << c.quoi;
    EXPECT_DOUBLE_EQ(t.EcartEnTete, c.pris ? m[5] * kTwipsParMillimetre : 283.5) << c.quoi;
}

// Margins that each fit a Long but leave no room for a body on the
// printer's A4 page: the call fails and the job keeps its earlier margins.
// Margins that leave some room are taken.
TEST(PrintJob, MarginsThatLeaveNoRoomChangeNoMargin) {
    const CasMarges cas[] = {
        {"both sides past a Long together", {2E7, 15, 2E7, 15, 5, 5}, false},
        {"top and bottom past a Long together", {0, 3E7, 0, 3E7, 0, 0}, false},
        {"a top margin taller than the page", {20, 300, 20, 15, 5, 5}, false},
        {"top and bottom that meet", {20, 150, 20, 150, 5, 5}, false},
        {"sides that meet", {100, 15, 100, 15, 5, 5}, false},
        {"a footer gap as tall as the body", {20, 15, 20, 15, 300, 5}, false},
        {"a header gap as tall as the body", {20, 15, 20, 15, 5, 300}, false},
        // The A4 page's offsets are 360.09 and 360.03 twips: the body's
        // sides, rounded, fall on the same twip.
        {"sides that leave exactly no width", {65.75, 0, 65.75, 0, 0, 0}, false},
        {"top and bottom that leave exactly no height", {0, 94.76, 0, 94.75, 0, 0}, false},
        {"a tall top margin that leaves room", {20, 120, 20, 15, 5, 5}, true},
        {"no margins", {0, 0, 0, 0, 0, 0}, true},
    };
    for (const CasMarges& c : cas) VerifieMarges(c);
}

// Margins below 0 that stretch the body past the page's right or bottom
// edge would print part of it off the paper: refused as those without
// room. The body is what counts, not the sign: a margin a little below 0
// that the unprintable edge and the other margins make up for keeps the
// body on the page. (Both vertical margins come off the height, so a top
// margin of 15 mm makes up for a bottom one of -20 mm.)
TEST(PrintJob, MarginsThatPutTheBodyOffThePageChangeNoMargin) {
    const CasMarges cas[] = {
        {"a right margin far below 0", {0, 0, -30000000, 0, 0, 0}, false},
        {"both side margins below 0", {-20, 15, -20, 15, 5, 5}, false},
        {"a left margin below 0", {-20, 15, 0, 15, 5, 5}, false},
        {"a right margin below 0", {0, 15, -20, 15, 5, 5}, false},
        {"a top margin below 0", {20, -20, 20, 0, 5, 5}, false},
        {"a bottom margin below 0", {20, 15, 20, -30, 5, 5}, false},
        {"a left margin below 0 within the unprintable edge", {-5, 15, 0, 15, 5, 5}, true},
        {"a bottom margin below 0 the top margin makes up for", {20, 15, 20, -20, 5, 5}, true},
    };
    for (const CasMarges& c : cas) VerifieMarges(c);
}

// A gap below 0 would print the body over its header or footer (or, far
// enough below, push the body off the paper): refused as margins off the
// paper are, whatever room the page leaves. A gap of 0 puts the body right
// against them and is taken.
TEST(PrintJob, GapsBelowZeroChangeNoMargin) {
    const CasMarges cas[] = {
        {"a header gap of -12 mm", {20, 15, 20, 15, 5, -12}, false},
        {"a header gap of -30 mm", {20, 15, 20, 15, 5, -30}, false},
        {"a footer gap of -12 mm", {20, 15, 20, 15, -12, 5}, false},
        {"a footer gap of -30 mm", {20, 15, 20, 15, -30, 5}, false},
        {"a header gap a hair below 0", {20, 15, 20, 15, 5, -0.001}, false},
        {"both gaps below 0", {20, 15, 20, 15, -1, -1}, false},
        {"a header gap below 0 the top margin could hold", {20, 100, 20, 15, 5, -12}, false},
        {"gaps of 0", {20, 15, 20, 15, 0, 0}, true},
        {"a header gap of 0", {20, 15, 20, 15, 5, 0}, true},
        {"a footer gap of 0", {20, 15, 20, 15, 0, 5}, true},
    };
    for (const CasMarges& c : cas) VerifieMarges(c);
}

TEST(PrintJob, PrinterPageInTwips) {
    struct Cas {
        CaracteristiquesImprimante c;
        std::int32_t x, y, droite, bas;
    };
    const Cas cas[] = {
        // 600 dpi, 150 pixels of unprintable edge: 6.35 mm, 360.045 twips.
        {{150, 150, 4800, 6000, 203.2, 254.0, 0, 0, 11520, 14400}, 360, 360, 11520, 14400},
        // Half twips go to the even neighbour: 10 px at 1 px/mm = 567 twips.
        {{10, 5, 100, 100, 100, 100, 0, 0, 1000.5, 1001.5}, 567, 284, 1000, 1002},
        // A printer that reports no size: offsets 0, no division by zero.
        {{150, 150, 4800, 6000, 0, 0, 0, 0, 11520, 14400}, 0, 0, 11520, 14400},
        {{150, 150, 0, 0, 203.2, 254.0, 0, 0, 0, 0}, 0, 0, 0, 0},
    };
    for (const auto& c : cas) {
        ImpressionTravail t;
        ImprimePrepareDebut(t, 1, c.c);
        EXPECT_EQ(t.ImprimanteDecalageX, c.x);
        EXPECT_EQ(t.ImprimanteDecalageY, c.y);
        EXPECT_EQ(t.ImprimanteDroite, c.droite);
        EXPECT_EQ(t.ImprimanteBas, c.bas);
        EXPECT_EQ(t.ModeImpressionExport, 1);
    }
}

// A printer that reports a page or an offset past a Long: the overflow
// error of the conversion, never a wrapped value.
TEST(PrintJob, APrinterPagePastALongIsTheOverflowError) {
    const CaracteristiquesImprimante cas[] = {
        {150, 150, 4800, 6000, 203.2, 254.0, 0, 0, 3E9, 14400},
        {150, 150, 4800, 6000, 203.2, 254.0, 0, 0, 11520, 3E9},
        {150, 150, 4800, 6000, 203.2, 254.0, 2.5E9, 0, 11520, 14400},
        {2000000000, 150, 4800, 6000, 203200, 254.0, 0, 0, 11520, 14400},
    };
    for (const auto& c : cas) {
        ImpressionTravail t;
        EXPECT_THROW(ImprimePrepareDebut(t, 1, c), formula::ErreurExecution) << c.echelleLargeur;
    }
}

TEST(PrintJob, ANewJobClearsHeaderAndListButKeepsMarginsAndNumbering) {
    ImpressionTravail t;
    ASSERT_TRUE(ImprimeMargesFixe(t, ImprimanteFixe().page, 10, 10, 10, 10, 1, 1));
    t.PremierNumero = 3;
    ImprimeEnTeteFixe(t, "A", true, true);
    ImprimeEnTeteFixe(t, "B", true, false);  // the second header replaces the first
    EXPECT_EQ(t.EnTetePied.EnTeteTexte, "B");
    EXPECT_FALSE(t.EnTetePied.EnTetePremierePage);
    ImprimePiedDePageFixe(t, "P", true, true);
    t.SommaireActif = true;
    t.NumeroTitre = 4;
    t.TextesAImprimer.emplace_back(std::string("x"));
    t.Elements.emplace_back();
    ImprimePrepareDebut(t, 2, ImprimanteFixe().page);
    EXPECT_EQ(t.ModeImpressionExport, 2);
    EXPECT_EQ(t.EnTetePied.EnTeteTexte, "");
    EXPECT_EQ(t.EnTetePied.PiedTexte, "");
    EXPECT_FALSE(t.EnTetePied.EnTeteAffiche || t.EnTetePied.PiedAffiche || t.EnTetePied.PiedPremierePage);
    EXPECT_FALSE(t.SommaireActif);
    EXPECT_EQ(t.NumeroTitre, 0);
    EXPECT_TRUE(t.TextesAImprimer.empty());
    EXPECT_TRUE(t.Elements.empty());
    EXPECT_DOUBLE_EQ(t.MargeGauche, 567);
    EXPECT_EQ(t.PremierNumero, 3);
}

TEST(PrintJob, PageNumbersAndTheCoverRule) {
    struct Cas {
        bool entetePremiere, piedPremiere;
        std::int32_t premier, page, numero;
    };
    const Cas cas[] = {
        {false, false, 1, 3, 2},  // page 1 an unnumbered cover
        {true, false, 1, 3, 3},
        {false, true, 1, 3, 3},
        {false, false, 5, 1, 4},
        {true, true, 5, 2, 6},
    };
    for (const auto& c : cas) {
        ImpressionTravail t;
        t.EnTetePied.EnTetePremierePage = c.entetePremiere;
        t.EnTetePied.PiedPremierePage = c.piedPremiere;
        t.PremierNumero = c.premier;
        EXPECT_EQ(NumeroImprime(t, c.page), c.numero);
    }
}

}  // namespace
}  // namespace korv::print
