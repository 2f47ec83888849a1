// The printed text read back against the grids' rows: a wrong, missing or
// misplaced figure is found, the lines a page adds around the grids are not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/impression_lue.h"

namespace korv::session {
namespace {

const std::vector<GrilleAttendue> kGrilles{
    {"P.A", {{"Un", "100,00", "0,13%"}, {}, {"Total", "1550,00"}}},
    {"P.B", {{"f\xE9vr.", "2025", "01/02/2025"}}},
};

struct Cas {
    const char* nom;
    const char* texte;
    bool lignes;  // every row found as a line of its own, in order
    bool mots;    // every word found as often
};

TEST(ImpressionLue, RowsAndWordsOfThePrintedText) {
    const std::vector<Cas> cas{
        {"as printed, with a header and blank lines", "Page 1 / 1\n\n   Un     100,00   0,13%\n\n  Total  1550,00\n"
                                                       "\f  f\xE9vr.\xA0 2025   01/02/2025\n",
         true, true},
        {"a figure wrong", "Un 100,00 0,14%\nTotal 1550,00\nf\xE9vr. 2025 01/02/2025\n", false, false},
        {"a figure missing", "Un 100,00\nTotal 1550,00 0,13%\nf\xE9vr. 2025 01/02/2025\n", false, true},
        {"a word more in a row", "Un 100,00 0,13% 7,00\nTotal 1550,00\nf\xE9vr. 2025 01/02/2025\n", false, true},
        {"two rows on one line", "Un 100,00 0,13% Total 1550,00\nf\xE9vr. 2025 01/02/2025\n", false, true},
        {"the grids in the other order", "f\xE9vr. 2025 01/02/2025\nUn 100,00 0,13%\nTotal 1550,00\n", false, true},
        {"the rows in the other order", "Total 1550,00\nUn 100,00 0,13%\nf\xE9vr. 2025 01/02/2025\n", false, true},
        {"a row twice, a word elsewhere", "Un 100,00 0,13%\nTotal 1550,00\nf\xE9vr. 2025\n01/02/2025\n", false, true},
        {"nothing printed", "", false, false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(LignesImprimees(kGrilles, c.texte).empty(), c.lignes) << c.nom << "\n" << LignesImprimees(kGrilles, c.texte);
        EXPECT_EQ(MotsImprimes(kGrilles, c.texte).empty(), c.mots) << c.nom << "\n" << MotsImprimes(kGrilles, c.texte);
    }
}

// A word printed once where two cells show it is one missing.
TEST(ImpressionLue, AWordIsCountedAsOftenAsTheGridsShowIt) {
    const std::vector<GrilleAttendue> g{{"P.A", {{"Total", "0,50"}, {"Reste", "0,50"}}}};
    EXPECT_NE(MotsImprimes(g, "Total 0,50\nReste\n"), "");
    EXPECT_EQ(MotsImprimes(g, "Total 0,50\nReste 0,50\n"), "");
    EXPECT_EQ(Mots("  a\tb\r\n c\xA0" "d  "), (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
}  // namespace korv::session
