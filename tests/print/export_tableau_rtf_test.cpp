/*
 * Tests the export of a grid sheet as RTF tables. TableauVersRTF writes the sheet as rows of cells
 * and splits its columns into bands that each fit the given width, with each band ended by a
 * paragraph. TexteCelluleRTF escapes text and TexteCelluleFeuille writes a cell's value. The tests
 * build small sheets through Feuille's setters (text, alignment, font, format, borders, fill) and
 * then either compare the whole output or count and locate control words in it. The last test
 * sends random text through export and the RTF reader and checks that it reads back unchanged.
 */
#include "print/export_tableau_rtf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "grid/feuille.h"
#include "rtf/lecteur.h"
#include "platform/cp1252.h"

namespace korv::print {
namespace {

using grid::BordsFeuille;
using grid::Feuille;
using grid::PlageFeuille;
using grid::PoliceFeuille;

// Counts non-overlapping matches, because each search resumes after the end of the previous match:
// "aaaa" holds "aa" twice, not three times.
std::size_t Compte(const std::string& s, const std::string& motif) {
    std::size_t n = 0;
    for (auto p = s.find(motif); p != std::string::npos; p = s.find(motif, p + motif.size())) ++n;
    return n;
}

// A title row, and a row of a left text, a right number and a centred text.
Feuille TroisColonnes() {
    Feuille f;
    f.titreImpression = "Titre";
    f.Texte(1, 1, "Titre");
    f.Alignement(PlageFeuille{1, 1, 1, 1}, 3, false, 2);
    f.Police(PlageFeuille{1, 1, 1, 1}, PoliceFeuille{"ARIAL", 10, true, false, false, false, 0});
    f.Texte(2, 1, "A");
    // As the expected output at the first test shows, alignment 2 writes no paragraph alignment, 4
    // writes \qr and 3 writes \qc.
    f.Alignement(PlageFeuille{2, 1, 2, 1}, 2, true, 2);
    f.Nombre(2, 2, 12.5);
    f.Format(PlageFeuille{2, 2, 2, 2}, "0.00");
    f.Alignement(PlageFeuille{2, 2, 2, 2}, 4, true, 2);
    f.Texte(2, 3, "x");
    f.Alignement(PlageFeuille{2, 3, 2, 3}, 3, true, 2);
    return f;
}

TEST(ExportTableauRTF, ASheetThatFitsIsOneTableWithItsTitleSpanningTheRow) {
    // Each row opens with column 0's empty cell, 500 wide, ending at \cellx500.
    const std::string cellule0 =
        "\\pard\\plain \\nowidctlpar\\intbl\\adjustright \\fs16\\lang1036\\cgrid {\\f11\\cgrid0 \\cell }";
    const std::string finLigne = "\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\cgrid0 \\row }";
    // Each column is 1155 wide by default, so the row-2 cells end at 1655, 2810 and 3965, and the
    // title cell spans all three up to 3965. Only the band's last cell of row 2 gets the thick
    // right border, and 12.5 in format "0.00" is written as "12,50".
    const std::string attendu =
        "\\trowd\\trrh355\\clvertalt\\cltxlrtb \\cellx500\\clvertalt\\cltxlrtb \\cellx3965" + cellule0 +
        "\\pard\\plain \\qc\\nowidctlpar\\intbl\\adjustright \\fs16\\lang1036\\cgrid {\\f11\\cgrid0\\b Titre \\cell }" +
        finLigne +
        "\\trowd\\trrh355\\clvertalt\\cltxlrtb \\cellx500\\clvertalt\\cltxlrtb \\cellx1655"
        "\\clvertalt\\cltxlrtb \\cellx2810\\clvertalt\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx3965" +
        cellule0 + "\\pard\\plain \\nowidctlpar\\intbl\\adjustright \\fs16\\lang1036\\cgrid {\\f11\\cgrid0 A \\cell }" +
        "\\pard\\plain \\qr\\nowidctlpar\\intbl\\adjustright \\fs16\\lang1036\\cgrid {\\f11\\cgrid0 12,50 \\cell }" +
        "\\pard\\plain \\qc\\nowidctlpar\\intbl\\adjustright \\fs16\\lang1036\\cgrid {\\f11\\cgrid0 x \\cell }" +
        finLigne + "\\pard \\nowidctlpar\\adjustright {\\cgrid0 \\par }";
    EXPECT_EQ(TableauVersRTF(TroisColonnes(), ModeTableauRTF::Normal, 10000), attendu);
}

TEST(ExportTableauRTF, AnEmptySheetGivesNothing) {
    // An empty sheet produces no row and no closing paragraph.
    EXPECT_EQ(TableauVersRTF(Feuille{}, ModeTableauRTF::Normal, 10000), "");
}

// A print title, title column 1 (1000 wide), columns 2 to 4 each 2000 wide.
Feuille AvecColonneTitre() {
    Feuille f;
    f.titreImpression = "T";
    // Column 1 is a title column, repeated at the left of every band. Each width becomes that
    // cell's span in the \cellx offsets, so 1000 gives 500 to 1500.
    f.colonnesFixes = {1, 1};
    f.largeurs = {{1, 1000}, {2, 2000}, {3, 2000}, {4, 2000}};
    f.Texte(1, 1, "T");
    for (int c = 1; c <= 4; ++c) f.Texte(2, c, "c" + std::to_string(c));
    return f;
}

TEST(ExportTableauRTF, ALaterBandStartsAtRowTwoAndRepeatsTheTitleColumn) {
    // fixed = 500 + 1000 + 200; two columns take 2 x 2200: 6100 fits two.
    const std::string r = TableauVersRTF(AvecColonneTitre(), ModeTableauRTF::Normal, 6100);
    // The first closing paragraph ends band 1, so band 2 is everything from that point on.
    const auto seconde = r.find("\\cgrid0 \\par }");
    ASSERT_NE(seconde, std::string::npos);
    const std::string bande1 = r.substr(0, seconde);
    const std::string bande2 = r.substr(seconde);
    EXPECT_EQ(Compte(bande1, "\\trowd"), 2U);
    EXPECT_NE(bande1.find(" T \\cell"), std::string::npos);
    EXPECT_NE(bande1.find(" c3 \\cell"), std::string::npos);
    EXPECT_EQ(bande1.find(" c4 \\cell"), std::string::npos);
    // The print title is written only once, so band 2 holds row 2 alone: the title column c1, then
    // c4.
    EXPECT_EQ(Compte(bande2, "\\trowd"), 1U);
    EXPECT_EQ(bande2.find(" T \\cell"), std::string::npos);
    // The title column first after column 0, then column 4 right after it.
    EXPECT_NE(bande2.find("\\cellx500\\clvertalt\\cltxlrtb \\cellx1500\\clvertalt\\clbrdrr\\brdrs\\brdrw20"
                          "\\cltxlrtb \\cellx3500"),
              std::string::npos);
    EXPECT_LT(bande2.find(" c1 \\cell"), bande2.find(" c4 \\cell"));
}

TEST(ExportTableauRTF, AColumnMakingTheWidthExactlyAvailableStillFits) {
    const Feuille f = AvecColonneTitre();
    // 1700 + 3 x 2200 = 8300: one band at exactly that width, two below it.
    EXPECT_EQ(Compte(TableauVersRTF(f, ModeTableauRTF::Normal, 8300), "\\par }"), 1U);
    // One twip less leaves no room for column 4, which moves to a second band.
    EXPECT_EQ(Compte(TableauVersRTF(f, ModeTableauRTF::Normal, 8299), "\\par }"), 2U);
}

TEST(ExportTableauRTF, AManualBreakMattersOnlyInABandThatOverflows) {
    Feuille f = AvecColonneTitre();
    // The break after column 2 is ignored at 8300, where everything fits. At 6100 it ends band 1
    // after c2, even though c3 would have fitted.
    f.sautsColonnes = {2};
    EXPECT_EQ(Compte(TableauVersRTF(f, ModeTableauRTF::Normal, 8300), "\\par }"), 1U);
    const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 6100);
    const std::string bande1 = r.substr(0, r.find("\\par }"));
    EXPECT_NE(bande1.find(" c2 \\cell"), std::string::npos);
    EXPECT_EQ(bande1.find(" c3 \\cell"), std::string::npos);
    EXPECT_EQ(Compte(r, "\\par }"), 2U);
}

TEST(ExportTableauRTF, AColumnTooWideEvenAloneGetsABandOfItsOwn) {
    Feuille f = AvecColonneTitre();
    // At 50000, column 3 cannot fit in 6100 even alone, so the bands are c2, c3 and c4, each data
    // cell written once.
    f.largeurs[3] = 50000;
    const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 6100);
    EXPECT_EQ(Compte(r, "\\par }"), 3U);
    EXPECT_EQ(Compte(r, " c3 \\cell"), 1U);
    EXPECT_EQ(Compte(r, " c4 \\cell"), 1U);
}

TEST(ExportTableauRTF, WideSheetsAndTallRowsDoNotWrap) {
    Feuille f;
    f.titreImpression = "T";
    f.Texte(1, 1, "T");
    f.Texte(2, 300, "loin");
    // The height is written 100 higher, as \trrh32800, which is beyond a 16-bit signed range.
    // Column 300's right edge is 500 + 300 × 1155 = 347000.
    f.hauteurs[2] = 32700;
    const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 1000000);
    EXPECT_NE(r.find("\\trrh32800"), std::string::npos);
    EXPECT_NE(r.find(" loin \\cell"), std::string::npos);
    EXPECT_NE(r.find("\\cellx" + std::to_string(500 + 300 * 1155)), std::string::npos);
}

TEST(ExportTableauRTF, ModeOneFixesHeightsAndClosesTheTable) {
    const std::string r = TableauVersRTF(TroisColonnes(), ModeTableauRTF::PlanAction, 10000);
    // Both rows get \trrh-250, the negative sign being RTF's exact height. No automatic height
    // such as 355 remains.
    EXPECT_EQ(Compte(r, "\\trrh-250"), 2U);
    EXPECT_EQ(Compte(r, "\\trrh3"), 0U);
    EXPECT_EQ(Compte(r, "\\clbrdrb\\brdrs\\brdrw10"), 3U);  // every cell of the last row
}

TEST(ExportTableauRTF, ModeTwoWritesNoAutomaticRightBorder) {
    // Normal mode puts its one \clbrdrr on the band's last cell of row 2, and Identite mode writes
    // none.
    EXPECT_EQ(Compte(TableauVersRTF(TroisColonnes(), ModeTableauRTF::Normal, 10000), "\\clbrdrr"), 1U);
    EXPECT_EQ(Compte(TableauVersRTF(TroisColonnes(), ModeTableauRTF::Identite, 10000), "\\clbrdrr"), 0U);
}

TEST(ExportTableauRTF, CentredAcrossSpansUpToTheFirstRightBorder) {
    Feuille f;
    f.titreImpression = "T";
    f.Texte(1, 1, "T");
    for (int c = 1; c <= 4; ++c) f.Texte(2, c, "c" + std::to_string(c));
    // Alignment 7 centres c1 across the following columns. Column 2's right border stops the span
    // at 2810, so c2 is covered and c3 and c4 keep their own cells.
    f.Alignement(PlageFeuille{2, 1, 2, 1}, 7, false, 2);
    f.Bords(PlageFeuille{2, 2, 2, 2}, BordsFeuille{-1, 1, -1, -1, 0});
    const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 100000);
    const std::string ligne2 = r.substr(r.rfind("\\trowd"));
    // The span ends at that border, and is closed by it.
    EXPECT_NE(ligne2.find("\\cellx500\\clvertalt\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx2810"
                          "\\clvertalt\\cltxlrtb \\cellx3965"
                          "\\clvertalt\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx5120"),
              std::string::npos);
    EXPECT_EQ(Compte(ligne2, " c2 \\cell"), 0U);  // covered by the span
    EXPECT_NE(ligne2.find("\\qc\\nowidctlpar\\intbl\\adjustright \\fs16\\lang1036\\cgrid {\\f11\\cgrid0 c1 \\cell"),
              std::string::npos);
}

// The right side of a run of columns: the title's cell keeps its own, a
// later row's run takes its last column's, thick where the run ends the
// band even when that border is white.
TEST(ExportTableauRTF, TheRightBorderOfACentredAcrossRun) {
    Feuille f;
    f.titreImpression = "T";
    f.Texte(1, 1, "T");
    f.Alignement(PlageFeuille{1, 1, 1, 1}, 7, false, 2);
    // The title's run reaches column 4, which has a right border, yet the title cell writes no
    // \clbrdrr.
    f.Bords(PlageFeuille{1, 4, 1, 4}, BordsFeuille{-1, 1, -1, -1, 0});
    for (int c = 1; c <= 4; ++c) f.Texte(2, c, "c" + std::to_string(c));
    f.Alignement(PlageFeuille{2, 2, 2, 2}, 7, false, 2);
    // The run from column 2 covers 2 to 4 and ends the band at 5120, so its right border is thick
    // although column 4's border is white.
    f.Bords(PlageFeuille{2, 4, 2, 4}, BordsFeuille{-1, 1, -1, -1, 0xFFFFFF});
    const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 100000);
    const std::string titre = r.substr(0, r.find("\\row }"));
    EXPECT_EQ(titre.find("\\clbrdrr"), std::string::npos) << titre;
    const std::string ligne2 = r.substr(r.rfind("\\trowd"));
    EXPECT_NE(ligne2.find("\\cellx1655\\clvertalt\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx5120"), std::string::npos)
        << ligne2;
}

// A run that ends before the band's last column is closed by its last
// column's right border in that border's own colour, whatever the colour of
// the run's first cell: black is the thick line, white the thin white one.
TEST(ExportTableauRTF, ARunEndingInsideTheBandTakesItsLastColumnsBorderColour) {
    struct Cas {
        const char* quoi;
        std::int32_t premiere, derniere;  // border colours of the run's first and last cells
        const char* bord;                 // the run's right border
    };
    // A white last border is written thin with \brdrcf2, and a black one thick with no colour
    // word. The run covers columns 2 and 3 and ends at 3965.
    for (const Cas& c : {Cas{"white first, black last", 0xFFFFFF, 0, "\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx3965"},
                         Cas{"black first, white last", 0, 0xFFFFFF,
                             "\\clbrdrr\\brdrs\\brdrw10\\brdrcf2\\cltxlrtb \\cellx3965"}}) {
        Feuille f;
        f.titreImpression = "T";
        f.Texte(1, 1, "T");
        for (int col = 1; col <= 5; ++col) f.Texte(2, col, "c" + std::to_string(col));
        f.Alignement(PlageFeuille{2, 2, 2, 2}, 7, false, 2);
        f.Bords(PlageFeuille{2, 2, 2, 2}, BordsFeuille{-1, -1, -1, -1, c.premiere});
        f.Bords(PlageFeuille{2, 3, 2, 3}, BordsFeuille{-1, 1, -1, -1, c.derniere});
        const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 100000);
        const std::string ligne2 = r.substr(r.rfind("\\trowd"));
        EXPECT_NE(ligne2.find(std::string("\\cellx1655\\clvertalt") + c.bord), std::string::npos) << c.quoi << ": " << ligne2;
    }
}

// Without a print title, row 1 is the grid's own first row, its headings:
// every cell of it is written, in every band, as the print shows it.
TEST(ExportTableauRTF, WithoutAPrintTitleRowOneIsAnOrdinaryRowInEveryBand) {
    Feuille f = AvecColonneTitre();
    f.titreImpression.clear();
    // Without a print title, row 1 is repeated in both bands. Band 1 holds h1 to h3 (cells ending
    // at 1500, 3500 and 5500), and band 2 holds h1 then h4 (1500 and 3500).
    for (int c = 1; c <= 4; ++c) f.Texte(1, c, "h" + std::to_string(c));
    const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 6100);
    const auto seconde = r.find("\\cgrid0 \\par }");
    ASSERT_NE(seconde, std::string::npos);
    const std::string bande1 = r.substr(0, seconde);
    const std::string bande2 = r.substr(seconde);
    EXPECT_EQ(Compte(bande1, "\\trowd"), 2U);
    EXPECT_EQ(Compte(bande2, "\\trowd"), 2U);
    const std::string ligne1 = bande1.substr(0, bande1.find("\\row }"));
    EXPECT_NE(ligne1.find("\\cellx500\\clvertalt\\cltxlrtb \\cellx1500\\clvertalt\\cltxlrtb \\cellx3500"
                          "\\clvertalt\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx5500"),
              std::string::npos)
        << ligne1;
    for (const char* h : {" h1 \\cell", " h2 \\cell", " h3 \\cell"})
        EXPECT_NE(ligne1.find(h), std::string::npos) << h;
    EXPECT_EQ(bande1.find(" h4 \\cell"), std::string::npos);
    const std::string ligne1Suite = bande2.substr(0, bande2.find("\\row }"));
    EXPECT_NE(ligne1Suite.find("\\cellx500\\clvertalt\\cltxlrtb \\cellx1500"
                               "\\clvertalt\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx3500"),
              std::string::npos)
        << ligne1Suite;
    EXPECT_LT(ligne1Suite.find(" h1 \\cell"), ligne1Suite.find(" h4 \\cell"));
    EXPECT_EQ(Compte(ligne1Suite, "\\cell "), 3U);  // column 0, the title column, column 4
}

TEST(ExportTableauRTF, GreyShadesAndBordersByPatternAndColour) {
    struct Cas {
        int motif;
        const char* gris;
    };
    // Patterns 2 to 6 give shades 6000 down to 2000. Pattern 17 shades like 4 and 18 like 6, while
    // 1, 7 and 19 give no shade at all.
    for (const Cas& k : {Cas{2, "\\clshdng6000"}, Cas{3, "\\clshdng5000"}, Cas{4, "\\clshdng4000"},
                         Cas{17, "\\clshdng4000"}, Cas{5, "\\clshdng3000"}, Cas{6, "\\clshdng2000"},
                         Cas{18, "\\clshdng2000"}, Cas{1, nullptr}, Cas{7, nullptr}, Cas{19, nullptr}}) {
        Feuille f = TroisColonnes();
        f.Remplir(PlageFeuille{2, 1, 2, 1}, grid::RemplissageFeuille{k.motif, 0, 0xFFFFFF});
        const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 10000);
        if (k.gris) {
            EXPECT_NE(r.find(std::string("\\clvertalt\\clcbpat8") + k.gris), std::string::npos) << k.motif;
        } else {
            EXPECT_EQ(r.find("\\clcbpat8"), std::string::npos) << k.motif;
        }
    }
    Feuille f = TroisColonnes();
    // White borders come out thin with \brdrcf2 on all four sides. The 0xFF borders are expected
    // thin at top and bottom and at width 20 on the left and right.
    f.Bords(PlageFeuille{2, 1, 2, 1}, BordsFeuille{1, 1, 1, 1, 0xFFFFFF});
    f.Bords(PlageFeuille{2, 2, 2, 2}, BordsFeuille{1, 1, 1, 1, 0xFF});
    const std::string r = TableauVersRTF(f, ModeTableauRTF::Normal, 10000);
    EXPECT_NE(r.find("\\clbrdrt\\brdrs\\brdrw10\\brdrcf2\\clbrdrb\\brdrs\\brdrw10\\brdrcf2"
                     "\\clbrdrl\\brdrs\\brdrw10\\brdrcf2\\clbrdrr\\brdrs\\brdrw10\\brdrcf2\\cltxlrtb \\cellx1655"),
              std::string::npos);
    EXPECT_NE(r.find("\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw20"
                     "\\clbrdrr\\brdrs\\brdrw20\\cltxlrtb \\cellx2810"),
              std::string::npos);
}

TEST(ExportTableauRTF, CellTextsAreEscaped) {
    // Backslash and braces take a backslash, bytes above 0x7F become \'hh in lower-case hex, a tab
    // becomes \tab, and CR LF together become one \line.
    EXPECT_EQ(TexteCelluleRTF("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(TexteCelluleRTF("\xE9t\xE9 \x80"), "\\'e9t\\'e9 \\'80");
    EXPECT_EQ(TexteCelluleRTF("a\tb\r\nc"), "a\\tab b\\line c");
}

// A number is written in its format, or in full without one, always with
// the decimal comma.
TEST(ExportTableauRTF, NumbersAreWrittenWithTheDecimalComma) {
    struct Cas {
        double nombre;
        const char* format;
        const char* texte;
    };
    const Cas cas[] = {
        {12.5, "0.00", "12,50"}, {0.125, "0.00%", "12,50%"}, {1234.5, "", "1234,5"},
        {-3.25, "", "-3,25"},    {42, "", "42"},
    };
    for (const Cas& c : cas) {
        Feuille f;
        f.Nombre(1, 1, c.nombre);
        if (*c.format) f.Format(PlageFeuille{1, 1, 1, 1}, c.format);
        ASSERT_NE(f.Cellule(1, 1), nullptr);
        EXPECT_EQ(TexteCelluleFeuille(*f.Cellule(1, 1)), c.texte) << c.nombre << " " << c.format;
    }
}

// Whatever a cell holds, the exported document reads back to that text.
TEST(ExportTableauRTF, AnyCellTextReadsBackUnchanged) {
    // The fixed seed makes the 500 trials the same on every run.
    std::mt19937 alea(20261211);
    // The alphabet mixes RTF's special characters, bytes above 0x7F and runs shaped like control
    // words and escapes.
    const std::string alphabet = std::string("ab \\{}\t;") + "\xE9\x80\xFF\xA0" + "\\'u0123?";
    for (int essai = 0; essai < 500; ++essai) {
        std::string texte;
        const int n = static_cast<int>(alea() % 24) + 1;
        for (int i = 0; i < n; ++i) texte += alphabet[alea() % alphabet.size()];
        Feuille f;
        f.titreImpression = "T";
        f.Texte(1, 1, "T");
        f.Texte(2, 1, texte);
        // The header, the table and a closing brace make one whole document that LireRtf can
        // parse.
        const std::string rtf = EnteteDocumentTableauxRTF() + TableauVersRTF(f, ModeTableauRTF::Normal, 10000) + "}";
        const rtf::LectureRtf lu = rtf::LireRtf(rtf);
        ASSERT_TRUE(lu.document) << lu.erreur;
        // The test takes paragraph 0 to be the title row and paragraph 1 to be row 2, so at least
        // two paragraphs are required.
        ASSERT_GE(lu.document->paragraphes.size(), 2U);
        std::u32string cellule;
        for (const auto& m : lu.document->paragraphes[1].morceaux) cellule += m.texte;
        // Column 0's empty cell, then the text between its two blanks.
        EXPECT_EQ(cellule, U"\t" + platform::Cp1252VersU32(texte) + U" \t") << texte;
    }
}

}  // namespace
}  // namespace korv::print
