// The printed text read back against the grids' rows: a wrong, missing or
// misplaced figure is found, the lines a page adds around the grids are not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/impression_lue.h"

namespace korv::session {
namespace {

const std::vector<GrilleAttendue> kGrilles{
    {"P.A", {{"Un", "100,00", "0,13%"}, {}, {"Total", "1550,00"}}, {}, {}, {}},
    {"P.B", {{"f\xE9vr.", "2025", "01/02/2025"}}, {}, {}, {}},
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
    const std::vector<GrilleAttendue> g{{"P.A", {{"Total", "0,50"}, {"Reste", "0,50"}}, {}, {}, {}}};
    EXPECT_NE(MotsImprimes(g, "Total 0,50\nReste\n"), "");
    EXPECT_EQ(MotsImprimes(g, "Total 0,50\nReste 0,50\n"), "");
    EXPECT_EQ(Mots("  a\tb\r\n c\xA0" "d  "), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Rows held by their places: three grids one below the other, 300 twips
// (15 points) a row, 150 twips between two grids; the middle grid's last
// row and the first grid's middle row print nothing.
TEST(ImpressionLue, RowsArePrintedWhereTheHeightsAboveThemPutThem) {
    const std::vector<GrilleAttendue> g{
        {"P.A", {{"a1"}, {}, {"a3"}}, {}, {300, 300, 300}, {}},
        {"P.B", {{"b1"}, {}}, {}, {300, 300}, {}},
        {"P.C", {{"c1", "x"}}, {}, {300}, {}},
    };
    // The middle of each printed row, in points from the page's top.
    const auto Place = [](std::vector<std::pair<std::string, double>> v, int page = 1) {
        std::vector<MotPlace> m;
        double x = 10;
        for (auto& [mot, milieu] : v) m.push_back({page, x += 40, milieu - 5, milieu + 5, mot});
        return m;
    };
    struct Places {
        const char* nom;
        std::vector<MotPlace> mots;
        bool tient;
    };
    const std::vector<Places> cas{
        {"as printed", Place({{"a1", 27.5}, {"a3", 57.5}, {"b1", 72.5}, {"c1", 102.5}, {"x", 102.5}}), true},
        {"the same lower on the page", Place({{"a1", 127.5}, {"a3", 157.5}, {"b1", 172.5}, {"c1", 202.5}, {"x", 202.5}}),
         true},
        {"a blank row left out inside a grid", Place({{"a1", 27.5}, {"a3", 42.5}, {"b1", 57.5}, {"c1", 87.5}, {"x", 87.5}}),
         false},
        {"a grid's blank last row left out", Place({{"a1", 27.5}, {"a3", 57.5}, {"b1", 72.5}, {"c1", 87.5}, {"x", 87.5}}),
         false},
        {"a blank row added", Place({{"a1", 27.5}, {"a3", 57.5}, {"b1", 72.5}, {"c1", 117.5}, {"x", 117.5}}), false},
        {"a word on another line", Place({{"a1", 27.5}, {"a3", 57.5}, {"b1", 72.5}, {"c1", 102.5}, {"x", 117.5}}), false},
        {"a row missing", Place({{"a1", 27.5}, {"b1", 72.5}, {"c1", 102.5}, {"x", 102.5}}), false},
    };
    for (const Places& c : cas) EXPECT_EQ(RangsImprimes(g, c.mots).empty(), c.tient) << c.nom << "\n" << RangsImprimes(g, c.mots);
}

// A row whose text may wrap prints its words over a run of lines (a
// one-line cell level with one of them or alone between them); no other
// row does, and the run holds no word of another row.
TEST(ImpressionLue, ARowThatMayWrapPrintsOnARunOfLinesOfItsOwn) {
    const auto Grilles = [](bool plie) {
        return std::vector<GrilleAttendue>{
            {"P.A", {{"Un", "100,00"}, {"Total", "des", "ventes", "1550,00"}, {"Fin"}}, {}, {}, {false, plie, false}}};
    };
    struct Lignes {
        const char* nom;
        const char* texte;
        bool plie;
        bool tient;
    };
    const std::vector<Lignes> cas{
        {"on one line", "Un 100,00\nTotal des ventes 1550,00\nFin\n", false, true},
        {"wrapped, the figure on the first line", "Un 100,00\nTotal des 1550,00\nventes\nFin\n", true, true},
        {"wrapped, the figure alone between", "Un 100,00\nTotal des\n1550,00\nventes\nFin\n", true, true},
        {"wrapped where no text may wrap", "Un 100,00\nTotal des 1550,00\nventes\nFin\n", false, false},
        {"wrapped with the next row's word", "Un 100,00\nTotal des 1550,00\nventes Fin\n", true, false},
        {"wrapped, a word lost", "Un 100,00\nTotal des 1550,00\nFin\n", true, false},
        {"wrapped, a word twice", "Un 100,00\nTotal des 1550,00\nventes des\nFin\n", true, false},
    };
    for (const Lignes& c : cas) {
        EXPECT_EQ(LignesImprimees(Grilles(c.plie), c.texte).empty(), c.tient) << c.nom << "\n"
                                                                              << LignesImprimees(Grilles(c.plie), c.texte);
    }
    // By places: the grown row's lines below its top, and the rows below
    // it placed from the first of them, under its last line; the grid
    // below a grid that ends on a grown row starts at least the space
    // between grids under that line, and its own rows are held as any.
    const std::vector<GrilleAttendue> g{
        {"P.A", {{"a1"}, {"long", "texte"}, {"a3"}}, {}, {300, 300, 300}, {false, true, false}},
        {"P.B", {{"b1"}, {"b2", "suite"}}, {}, {300, 300}, {false, true}},
        {"P.C", {{"c1"}, {"c2"}}, {}, {300, 300}, {}},
    };
    const auto Place = [](std::vector<std::pair<std::string, double>> v) {
        std::vector<MotPlace> m;
        double x = 10;
        for (auto& [mot, milieu] : v) m.push_back({1, x += 40, milieu - 5, milieu + 5, mot});
        return m;
    };
    struct Places {
        const char* nom;
        std::vector<MotPlace> mots;
        bool tient;
    };
    const std::vector<Places> places{
        {"grown rows", Place({{"a1", 27.5}, {"long", 42}, {"texte", 55}, {"a3", 72.5}, {"b1", 87.5}, {"b2", 102}, {"suite", 115},
                              {"c1", 142.5}, {"c2", 157.5}}),
         true},
        {"a row missing below a grown row's grid",
         Place({{"a1", 27.5}, {"long", 42}, {"texte", 55}, {"a3", 72.5}, {"b1", 87.5}, {"b2", 102}, {"suite", 115},
                {"c2", 157.5}}),
         false},
        {"a blank row added below a grown row",
         Place({{"a1", 27.5}, {"long", 42}, {"texte", 55}, {"a3", 72.5}, {"b1", 87.5}, {"b2", 102}, {"suite", 115},
                {"c1", 142.5}, {"c2", 172.5}}),
         false},
        // A grown row that did not grow: the row below prints over its
        // last line, or the next grid starts nearer its last line than
        // two grids are apart.
        {"a row printed over a grown row's last line",
         Place({{"a1", 27.5}, {"long", 42}, {"texte", 55}, {"a3", 57.5}, {"b1", 87.5}, {"b2", 102}, {"suite", 115},
                {"c1", 142.5}, {"c2", 157.5}}),
         false},
        {"a grid starting over a grown row's last line",
         Place({{"a1", 27.5}, {"long", 42}, {"texte", 55}, {"a3", 72.5}, {"b1", 87.5}, {"b2", 102}, {"suite", 115},
                {"c1", 117.5}, {"c2", 132.5}}),
         false},
        {"a grown row starting above its place",
         Place({{"a1", 27.5}, {"long", 32}, {"texte", 45}, {"a3", 72.5}, {"b1", 87.5}, {"b2", 102}, {"suite", 115},
                {"c1", 142.5}, {"c2", 157.5}}),
         false},
    };
    for (const Places& c : places) EXPECT_EQ(RangsImprimes(g, c.mots).empty(), c.tient) << c.nom << "\n" << RangsImprimes(g, c.mots);
}

// A row whose words all print from its top (an action's cells) is placed
// by its line's top, the other rows by their middles: 300 twips (15
// points) a row, the grid's top 20 points down the page.
TEST(ImpressionLue, ARowPrintingFromItsTopIsPlacedByItsTop) {
    const auto Grilles = [](bool premierDuHaut) {
        GrilleAttendue a{"P.A", {{"x", "2"}, {"Suite"}, {"Total"}}, {}, {300, 300, 300}, {false, true, false}};
        a.duHaut = {false, true, false};
        GrilleAttendue b{"P.B", {{"Action"}, {"Fin"}}, {}, {300, 300}, {true, false}};
        b.duHaut = {premierDuHaut, false};
        return std::vector<GrilleAttendue>{a, b};
    };
    // Each word by the top of its box, 10 points high.
    const auto Place = [](std::vector<std::pair<std::string, double>> v) {
        std::vector<MotPlace> m;
        double x = 10;
        for (auto& [mot, haut] : v) m.push_back({1, x += 40, haut, haut + 10, mot});
        return m;
    };
    struct Places {
        const char* nom;
        std::vector<MotPlace> mots;
        bool tient;
    };
    const std::vector<Places> cas{
        {"as printed", Place({{"x", 22.5}, {"2", 22.5}, {"Suite", 35}, {"Total", 52.5}, {"Action", 72.5}, {"Fin", 90}}),
         true},
        {"the row from its top printed at its middle",
         Place({{"x", 22.5}, {"2", 22.5}, {"Suite", 37.5}, {"Total", 52.5}, {"Action", 72.5}, {"Fin", 90}}), false},
        {"a blank row added below it",
         Place({{"x", 22.5}, {"2", 22.5}, {"Suite", 35}, {"Total", 67.5}, {"Action", 87.5}, {"Fin", 105}}), false},
        {"a blank row added below a grid's first row printing from its top",
         Place({{"x", 22.5}, {"2", 22.5}, {"Suite", 35}, {"Total", 52.5}, {"Action", 72.5}, {"Fin", 105}}), false},
    };
    for (const Places& c : cas) {
        EXPECT_EQ(RangsImprimes(Grilles(true), c.mots).empty(), c.tient) << c.nom << "\n" << RangsImprimes(Grilles(true), c.mots);
    }
    // The grid below starts where the grid above ends, its first row at
    // its top: not at its middle.
    EXPECT_NE(RangsImprimes(Grilles(false), cas[0].mots), "");
}

// A grown row that goes alone onto the next page starts at that page's
// top; on the page of the rows above, it starts no higher than they put it.
TEST(ImpressionLue, ATokenWiderThanItsColumnMayPrintBrokenOverTheRowsLines) {
    const auto Grilles = [](std::vector<std::string> secables) {
        GrilleAttendue g{"P.A", {{"x", "2"}, {"123456789012", "2", "Qui"}, {"Fin"}}, {}, {}, {false, true, false}};
        g.secables = {{}, std::move(secables), {}};
        return std::vector<GrilleAttendue>{g};
    };
    struct Morceaux {
        const char* nom;
        const char* texte;
        bool secable;
        bool tient;
    };
    const std::vector<Morceaux> cas{
        {"whole", "x 2\n123456789012 2 Qui\nFin\n", true, true},
        {"broken, another cell alone between", "x 2\n12345678 Qui\n2\n9012\nFin\n", true, true},
        {"broken in three", "x 2\n12345 Qui\n6789 2\n012\nFin\n", true, true},
        {"broken where it may not", "x 2\n12345678 Qui\n2\n9012\nFin\n", false, false},
        {"broken, its end lost", "x 2\n12345678 Qui\n2\nFin\n", true, false},
        {"broken, a character lost", "x 2\n12345678 Qui\n2\n012\nFin\n", true, false},
        {"broken, pieces out of order", "x 2\n9012 Qui\n2\n12345678\nFin\n", true, false},
    };
    for (const Morceaux& c : cas) {
        const auto g = Grilles(c.secable ? std::vector<std::string>{"123456789012"} : std::vector<std::string>{});
        EXPECT_EQ(LignesImprimees(g, c.texte).empty(), c.tient) << c.nom << "\n" << LignesImprimees(g, c.texte);
    }
}

TEST(ImpressionLue, AGrownRowStartingTheNextPageStartsAtItsTop) {
    const std::vector<GrilleAttendue> g{{"P.A", {{"a1"}, {"long", "texte"}}, {}, {300, 300}, {false, true}}};
    const auto Place = [](int page, double haut) {
        return std::vector<MotPlace>{{1, 50, 22.5, 32.5, "a1"}, {page, 50, haut, haut + 10, "long"},
                                     {page, 50, haut + 13, haut + 23, "texte"}};
    };
    EXPECT_EQ(RangsImprimes(g, Place(2, 10)), "");
    EXPECT_NE(RangsImprimes(g, Place(1, 10)), "");
    EXPECT_EQ(RangsImprimes(g, Place(1, 37)), "");
}

// A row taller than a page, in a print that told the user so, may print
// only the top of each cell, down to the page's bottom: each cell's first
// words, in their order, the cells read left to right on each line, and
// never none of a cell's. A print that told nothing prints every word.
TEST(ImpressionLue, ARowCutAtThePageBottomPrintsTheFirstWordsOfEachCell) {
    const auto Grilles = [](bool annoncee) {
        GrilleAttendue g{"P.A", {{"Un"}, {"z", "a", "b", "c", "d", "e", "w"}}, {}, {}, {false, true}};
        g.coupeAnnoncee = annoncee;
        g.cellules = {{{"Un"}}, {{"z"}, {"a", "b", "c", "d", "e"}, {"w"}}};
        return std::vector<GrilleAttendue>{g};
    };
    struct Coupe {
        const char* nom;
        const char* texte;
        bool annoncee;
        bool tient;
    };
    const std::vector<Coupe> cas{
        {"whole", "Un\nz a b w\nc d\ne\n", false, true},
        {"cut, told", "Un\nz a b w\nc d\n\f", true, true},
        {"cut, a cell printing nothing", "Un\nz a b\nc\n\f", true, false},
        {"cut, a short cell on a line of its own", "Un\nz a b\nw\nc\n\f", true, true},
        {"cut, not told", "Un\nz a b w\nc d\n\f", false, false},
        {"cut, a word skipped", "Un\nz a c w\nd\n\f", true, false},
        {"cut, words out of order", "Un\nz b a w\nc\n\f", true, false},
        {"cut, a word of no cell", "Un\nz a x b w\nc\n\f", true, false},
    };
    for (const Coupe& c : cas) {
        EXPECT_EQ(LignesImprimees(Grilles(c.annoncee), c.texte).empty(), c.tient)
            << c.nom << "\n" << LignesImprimees(Grilles(c.annoncee), c.texte);
    }
    // The cut row ends with its page: the row below it, on the next page,
    // is its own even when its words start one of the cut row's cells.
    GrilleAttendue suivie = Grilles(true)[0];
    suivie.lignes.push_back({"w"});
    suivie.cellules.push_back({{"w"}});
    suivie.enPlusieursLignes.push_back(false);
    const std::vector<GrilleAttendue> g{suivie};
    EXPECT_EQ(LignesImprimees(g, "Un\nz a b w\nc\n\fw\n"), "");
    EXPECT_NE(LignesImprimees(g, "Un\nz a b w\nc\n\f\n"), "");
    EXPECT_NE(LignesImprimees(g, "Un\nz a b w\nc\nw\n\f"), "");
    // By places: rows of 300 twips, the cut row down to the first page's
    // bottom, the row below at the next page's top.
    suivie.hauteurs = {300, 300, 300};
    const auto Place = [](int pageDeW) {
        std::vector<MotPlace> m{{1, 50, 22.5, 32.5, "Un"}, {1, 10, 35, 45, "z"}, {1, 50, 35, 45, "a"},
                                {1, 90, 35, 45, "b"},      {1, 130, 35, 45, "w"}, {1, 50, 46, 56, "c"}};
        m.push_back({pageDeW, 10, pageDeW == 1 ? 57.0 : 20.0, pageDeW == 1 ? 67.0 : 30.0, "w"});
        return m;
    };
    EXPECT_EQ(RangsImprimes({suivie}, Place(2)), "");
    EXPECT_NE(RangsImprimes({suivie}, Place(1)), "");
}

// A grid cut into bands of columns: every band repeats the title column.
TEST(ImpressionLue, BandsGiveEachRowItsWordsInOrder) {
    const std::vector<GrilleAttendue> g{
        {"P.F", {{"Mois", "janv.", "f\xE9vr.", "mars"}, {"Ventes", "10,00", "20,00"}, {"Vide"}}, {{"Mois"}, {"Ventes"}, {"Vide"}},
         {}, {}},
    };
    struct Bandes {
        const char* nom;
        const char* texte;
        bool tient;
    };
    const std::vector<Bandes> cas{
        {"two bands, a header and blank lines",
         "Page 1\n  Mois  janv.  f\xE9vr.\n  Ventes  10,00  20,00\n  Vide\n\n  Mois  mars\n  Ventes\n  Vide\n", true},
        {"one band", "Mois janv. f\xE9vr. mars\nVentes 10,00 20,00\nVide\n", true},
        // A blank cell prints no word, so a row's words are read in order
        // across the bands: a figure that moved to the next band, past
        // blank cells only, reads the same: a limit of a check by words.
        {"a figure moved past blank cells only", "Mois janv. f\xE9vr.\nVentes 10,00\nVide\nMois mars\nVentes 20,00\nVide\n", true},
        {"a figure wrong", "Mois janv. f\xE9vr.\nVentes 10,00 21,00\nVide\nMois mars\nVentes\nVide\n", false},
        {"a band missing", "Mois janv. f\xE9vr.\nVentes 10,00 20,00\nVide\n", false},
        {"a row missing from a band", "Mois janv. f\xE9vr.\nVide\nMois mars\nVentes 10,00 20,00\nVide\n", false},
        {"a figure twice", "Mois janv. f\xE9vr.\nVentes 10,00 20,00\nVide\nMois mars\nVentes 20,00\nVide\n", false},
    };
    // A grid without title columns is one band, each row a line.
    const std::vector<GrilleAttendue> sans{{"P.T", {{"Poste", "Montant"}, {"Apport", "15", "000,0"}}, {{}, {}}, {}, {}}};
    EXPECT_EQ(BandesImprimees(sans, "Titre\nPoste Montant\nApport 15 000,0\n"), "");
    EXPECT_NE(BandesImprimees(sans, "Poste Montant\nApport 15\n000,0\n"), "");
    EXPECT_NE(BandesImprimees(sans, "Apport 15 000,0\nPoste Montant\n"), "");
    for (const Bandes& c : cas) {
        EXPECT_EQ(BandesImprimees(g, c.texte).empty(), c.tient) << c.nom << "\n" << BandesImprimees(g, c.texte);
    }
}

// A grid with title columns and a row without title words is read by its
// words, in its own lines of the text (up to the next grid's first row):
// each exactly as often as the grid shows it.
TEST(ImpressionLue, AGridReadByItsWordsCountsThemExactlyInItsOwnLines) {
    const std::vector<GrilleAttendue> g{
        {"P.A", {{"Mois", "janv.", "f\xE9vr."}, {"10,00", "20,00"}}, {{"Mois"}, {}}, {}, {}},
        {"P.B", {{"Reste", "10,00"}}, {{}}, {}, {}},
    };
    const std::vector<std::pair<const char*, bool>> cas{
        {"Page 1\nMois janv.\n10,00\nMois f\xE9vr.\n20,00\nReste 10,00\n", true},
        {"Mois janv.\n10,00\nMois f\xE9vr.\n20,00\n10,00\nReste 10,00\n", false},  // a band's row printed twice
        {"Mois janv. f\xE9vr.\n20,00\nReste 10,00\n", false},  // a figure left out, the next grid's not counted
        {"Mois janv. f\xE9vr.\n10,00 20,00\nReste\n", false},
    };
    for (const auto& [texte, tient] : cas) {
        EXPECT_EQ(BandesImprimees(g, texte).empty(), tient) << texte << "\n" << BandesImprimees(g, texte);
    }
}

// Words printed over one another are found, side by side or on lines one
// below the other are not.
TEST(ImpressionLue, NoWordIsPrintedOverAnother) {
    const std::vector<MotPlace> cote{{1, 10, 100, 110, "Forces", 40}, {1, 41, 100, 110, "Faiblesses", 90},
                                     {1, 10, 110, 120, "Ligne", 30}};
    EXPECT_EQ(MotsSurMots(cote), "");
    const std::vector<MotPlace> dessus{{1, 10, 100, 110, "Ligne", 30}, {1, 12, 105, 115, "Suite", 40}};
    EXPECT_NE(MotsSurMots(dessus), "");
    const std::vector<MotPlace> pages{{1, 10, 100, 110, "Ligne", 30}, {2, 10, 100, 110, "Ligne", 30}};
    EXPECT_EQ(MotsSurMots(pages), "");
}

}  // namespace
}  // namespace korv::session
