// The checker's reading of a typed entry, held to the rules of the entry
// on fixed texts (today is 12 February 2025, day 45700).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/saisie_lue.h"

namespace korv::session {
namespace {

TEST(SaisieLue, DaysCountFromTheLastDayOf1899) {
    EXPECT_EQ(JourSerie(1899, 12, 30), 0);
    EXPECT_EQ(JourSerie(1900, 3, 1), 61);
    EXPECT_EQ(JourSerie(2025, 2, 1), 45689);
    EXPECT_EQ(JourSerie(2024, 2, 29), 45351);
}

TEST(SaisieLue, EachFormatReadsTheTextTyped) {
    constexpr double kAujourdhui = 45700;
    using G = Lecture::Genre;
    struct Cas {
        const char* texte;
        int type, sousFormat;
        bool formule;
        G genre;
        double nombre;
        const char* lu;
    };
    const std::vector<Cas> cas{
        // Figures: a decimal comma or point, blanks between thousands, a
        // percent sign a hundredth, an exponent; else kept as typed.
        {"1234,56", 1, 0, false, G::Nombre, 1234.56, ""},
        {"-0.5", 1, 0, false, G::Nombre, -0.5, ""},
        {"12 500", 1, 0, false, G::Nombre, 12500, ""},
        {"12,5%", 1, 0, false, G::Nombre, 0.125, ""},
        {"1e3", 1, 0, false, G::Nombre, 1000, ""},
        {"=1+1", 1, 0, false, G::Nombre, 2, ""},
        {"1 2", 1, 0, false, G::NonNumerique, 0, "1 2"},
        {"abc%", 1, 0, false, G::Vide, 0, ""},
        {"", 1, 0, true, G::Vide, 0, ""},
        // Percentages: the points typed, with or without their sign.
        {"12,5%", 2, 0, false, G::Nombre, 12.5, ""},
        {"0,125", 2, 0, false, G::Nombre, 0.125, ""},
        // Dates: the day with sub-format 3, else its month's first day; a
        // month word or number this year; a year of two digits; what no
        // date reads, today.
        {"15/03/2025", 3, 3, false, G::Nombre, 45731, ""},
        {"15/03/2025", 3, 1, false, G::Nombre, 45717, ""},
        {"1/4/25", 3, 3, false, G::Nombre, 45748, ""},
        {"29/02/2024", 3, 3, false, G::Nombre, 45351, ""},
        {"31/02/2024", 3, 3, false, G::Nombre, kAujourdhui, ""},
        {"mars", 3, 3, false, G::Nombre, 45717, ""},
        {"F\xC9VRIER", 3, 0, false, G::Nombre, 45689, ""},
        {"=1+1", 3, 0, false, G::Nombre, 45689, ""},
        {"50", 3, 3, false, G::Nombre, JourSerie(1950, 2, 1), ""},
        {"45700", 3, 3, false, G::Nombre, kAujourdhui, ""},
        {"abc", 3, 0, false, G::Nombre, 45689, ""},
        {"", 3, 3, false, G::Nombre, kAujourdhui, ""},
        {"", 3, 3, true, G::Vide, 0, ""},
        // Texts: an entry never makes a formula of a plain cell; "Dont "
        // the cell shows is not kept.
        {"==x", 0, 0, false, G::Texte, 0, "x"},
        {"=x", 0, 0, true, G::Texte, 0, "=x"},
        {"  dont Loyer", 0, 5, false, G::Texte, 0, "Loyer"},
        {"", 0, 0, false, G::Vide, 0, ""},
    };
    for (const Cas& c : cas) {
        const auto l = LireSaisie(c.texte, c.type, c.sousFormat, c.formule, kAujourdhui);
        ASSERT_TRUE(l) << c.texte;
        EXPECT_EQ(l->genre, c.genre) << c.texte << " type " << c.type;
        if (c.genre == G::Nombre) {
            EXPECT_DOUBLE_EQ(l->nombre, c.nombre) << c.texte << " type " << c.type;
        }
        if (c.genre == G::Texte || c.genre == G::NonNumerique) {
            EXPECT_EQ(l->texte, c.lu) << c.texte;
        }
    }
    // What the model leaves out: a year a date cell reads outside 13..99
    // and 1900..9998, a typed formula other than a sum.
    EXPECT_FALSE(LireSaisie("500", 3, 3, false, kAujourdhui));
    EXPECT_FALSE(LireSaisie("=2*3", 1, 0, false, kAujourdhui));
}

}  // namespace
}  // namespace korv::session
