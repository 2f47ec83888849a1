// A grid copied onto a sheet of our spreadsheet model, read back from the model.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "grid/copie_feuille.h"
#include "grid/feuille.h"
#include "grid/tableau.h"
#include "grille_fabrique.h"

namespace korv::grid {
namespace {

using Genre = CelluleFeuille::Genre;

// Three columns, three rows: a label, a number, a percentage per row.
std::unique_ptr<TableauClasse> Grille(GrilleEnregistrement g) {
    auto t = test::Grille(g);
    t->InitialiseZoneImpression();
    return t;
}

GrilleEnregistrement Base() {
    auto g = test::Enregistrement(3, 3);
    for (int r = 1; r <= 3; ++r) {
        test::Texte(g, 1, r, "Poste " + std::to_string(r));
        test::Attribut(g, 2, r).typeAffichage = 1;
        test::Attribut(g, 3, r).typeAffichage = 2;
    }
    test::Texte(g, 2, 1, "1234,5");  // shown "1 234,5"
    test::Texte(g, 3, 1, "12,5");    // shown "12,5 %"
    test::Texte(g, 2, 2, "7");
    test::Texte(g, 2, 3, "0");
    test::Texte(g, 3, 3, "0");
    return g;
}

Feuille Copie(TableauClasse& t, int mode, std::string monnaie = "\x80", ContexteCopie ctx = {}) {
    Classeur c;
    ctx.mode = mode;
    ctx.monnaie = std::move(monnaie);
    CopierVersBook(t, c, 1, ctx);
    return c.Feuilles().at(0);
}

TEST(CopieFeuille, TitleRowShiftsTheData) {
    auto t = Grille(Base());
    Feuille sans = Copie(*t, 1);
    ASSERT_NE(sans.Cellule(1, 1), nullptr);
    EXPECT_EQ(sans.Cellule(1, 1)->texte, "Poste 1");

    t->ImprimeChangeTitre("Budget $monnaie \xA4 l\xA7" "an", 0);
    Feuille avec = Copie(*t, 1, "\x80");
    EXPECT_EQ(avec.Cellule(1, 1)->texte, "Budget (unit\xE9 : \x80) . l'an");
    EXPECT_EQ(avec.titreImpression, "Budget (unit\xE9 : \x80) . l'an");
    ASSERT_TRUE(avec.Cellule(1, 1)->police.has_value());
    EXPECT_EQ(*avec.Cellule(1, 1)->police, (PoliceFeuille{"ARIAL", 10, true, false, false, false, 0}));
    EXPECT_EQ(avec.Cellule(1, 1)->alignement, 2);
    EXPECT_EQ(avec.Cellule(2, 1)->texte, "Poste 1");
    EXPECT_EQ(avec.Cellule(4, 1)->texte, "Poste 3");
    // The grid keeps its title: a later currency change still shows.
    EXPECT_EQ(t->ImprimeTitreRetourne(), "Budget $monnaie . l'an");
    EXPECT_EQ(Copie(*t, 1, "F").Cellule(1, 1)->texte, "Budget (unit\xE9 : F) . l'an");
    // Other uses show blanks in place of the title.
    EXPECT_EQ(Copie(*t, 0).Cellule(1, 1)->texte, std::string(25, ' '));
}

TEST(CopieFeuille, PrintNumbersAndExportTexts) {
    auto t = Grille(Base());
    const Feuille imprime = Copie(*t, 1);
    const CelluleFeuille* montant = imprime.Cellule(1, 2);
    ASSERT_NE(montant, nullptr);
    EXPECT_EQ(montant->genre, Genre::Nombre);
    EXPECT_DOUBLE_EQ(montant->nombre, 1234.5);
    EXPECT_EQ(montant->format, "0.00");
    EXPECT_EQ(montant->alignement, 4);
    EXPECT_EQ(imprime.Cellule(1, 3)->genre, Genre::Nombre);
    EXPECT_DOUBLE_EQ(imprime.Cellule(1, 3)->nombre, 0.125);
    EXPECT_EQ(imprime.Cellule(1, 3)->format, "0.00%");
    // Zero numbers and percentages leave an empty, right-aligned cell.
    EXPECT_EQ(imprime.Cellule(3, 2)->genre, Genre::Vide);
    EXPECT_EQ(imprime.Cellule(3, 2)->alignement, 4);
    EXPECT_EQ(imprime.Cellule(3, 3)->genre, Genre::Vide);

    for (int mode : {3, 4}) {
        const Feuille exporte = Copie(*t, mode);
        EXPECT_EQ(exporte.Cellule(1, 2)->genre, Genre::Texte);
        EXPECT_EQ(exporte.Cellule(1, 2)->texte, "1 234,5");
        EXPECT_EQ(exporte.Cellule(1, 3)->texte, "12,5 %");
    }
}

// The print's number is the cell's own, to its last digit, whatever the
// screen rounds it to.
TEST(CopieFeuille, PrintedNumbersAreTheCellsValues) {
    struct Cas {
        const char* texte;
        int type, sousFormat;
        const char* ecran;
        double nombre;
    };
    const Cas cas[] = {
        {"15340,15", 1, 0, "15 340,2", 15340.15}, {"640,25", 1, 0, "640,3", 640.25},
        {"3,7", 1, 1, "3", 3.7},                  {"1234,5678", 1, 3, "1 234,57", 1234.5678},
        {"12,345", 2, 0, "12,3 %", 0.12345},     {"0,04", 1, 0, "0,0", 0.04},
    };
    auto g = test::Enregistrement(1, 6);
    for (int r = 1; r <= 6; ++r) {
        const Cas& c = cas[r - 1];
        test::Texte(g, 1, r, c.texte);
        auto& a = test::Attribut(g, 1, r);
        a.typeAffichage = static_cast<std::uint8_t>(c.type);
        a.sousFormat = static_cast<std::int16_t>(c.sousFormat);
    }
    auto t = Grille(g);
    const Feuille f = Copie(*t, 1);
    for (int r = 1; r <= 6; ++r) {
        const Cas& c = cas[r - 1];
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(t->CaseValeurAAfficher(1, static_cast<std::uint8_t>(r)), c.ecran);
        ASSERT_EQ(f.Cellule(r, 1)->genre, Genre::Nombre);
        EXPECT_DOUBLE_EQ(f.Cellule(r, 1)->nombre, c.nombre);
        // An export shows the screen's text and still holds the figure.
        for (int mode : {0, 2, 3, 4}) {
            const Feuille copie = Copie(*t, mode);
            const CelluleFeuille* x = copie.Cellule(r, 1);
            EXPECT_EQ(x->genre, Genre::Texte) << mode;
            EXPECT_EQ(x->texte, c.ecran) << mode;
            ASSERT_TRUE(x->valeur.has_value()) << mode;
            EXPECT_DOUBLE_EQ(*x->valeur, c.nombre) << mode;
        }
    }
}

// A figure nought at the print's two decimals copies blank, in every mode:
// a residue of binary arithmetic, or 0,004, is such a nought; a figure the
// screen rounds to nought but the print does not (0,7 in whole units, 0,04,
// 0,005) is copied as any other, its number in print, the screen's text
// holding the number elsewhere.
TEST(CopieFeuille, AFigureNoughtAtTheTwoPrintedDecimalsCopiesBlank) {
    struct Cas {
        const char* texte;
        int type, sousFormat;
        const char* ecran;
        double nombre;  // in print; 0: blank
    };
    const Cas cas[] = {
        {"0,7", 1, 1, "0", 0.7},          {"0,04", 1, 0, "0,0", 0.04},     {"-0,04", 1, 0, "0,0", -0.04},
        {"0,005", 1, 3, "0,01", 0.005},   {"-0,005", 1, 0, "0,0", -0.005}, {"0,04", 2, 0, "0,0 %", 0.0004},
        {"0,005", 2, 2, "0,01%", 0.00005},
        {"0,004", 1, 3, "0,00", 0},       {"-0,004", 1, 0, "0,0", 0},      {"0,004", 2, 2, "0,00%", 0},
        {"-0,0049", 2, 0, "0,0 %", 0},    {"0,0000000000000036", 1, 0, "0,0", 0},
        {"-0,0000000000000036", 1, 4, "-3,6E-15", 0},
        {"0", 1, 0, "0,0", 0},            {"0", 1, 1, "0", 0},             {"0,0", 1, 3, "0,00", 0},
        {"0", 2, 0, "0,0 %", 0},          {"0", 2, 1, "0,0%", 0},
    };
    const int n = static_cast<int>(std::size(cas));
    auto g = test::Enregistrement(1, n);
    for (int r = 1; r <= n; ++r) {
        const Cas& c = cas[r - 1];
        test::Texte(g, 1, r, c.texte);
        auto& a = test::Attribut(g, 1, r);
        a.typeAffichage = static_cast<std::uint8_t>(c.type);
        a.sousFormat = static_cast<std::int16_t>(c.sousFormat);
    }
    auto t = Grille(g);
    for (int mode : {0, 1, 2, 3, 4}) {
        const Feuille f = Copie(*t, mode);
        for (int r = 1; r <= n; ++r) {
            const Cas& c = cas[r - 1];
            SCOPED_TRACE(std::string(c.texte) + " in mode " + std::to_string(mode));
            ASSERT_EQ(t->CaseValeurAAfficher(1, static_cast<std::uint8_t>(r)), c.ecran);
            const CelluleFeuille* x = f.Cellule(r, 1);
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(x->alignement, 4);
            if (c.nombre == 0) {
                EXPECT_EQ(x->genre, Genre::Vide);
            } else if (mode == 1) {
                ASSERT_EQ(x->genre, Genre::Nombre);
                EXPECT_DOUBLE_EQ(x->nombre, c.nombre);
                EXPECT_EQ(x->format, c.type == 2 ? "0.00%" : "0.00");
            } else {
                ASSERT_EQ(x->genre, Genre::Texte);
                EXPECT_EQ(x->texte, c.ecran);
                ASSERT_TRUE(x->valeur.has_value());
                EXPECT_DOUBLE_EQ(*x->valeur, c.nombre);
            }
        }
    }
}

// A number cell that prints its noughts (sub-format 5, centred) holds a
// figure nought at two decimals as a plain 0: a workbook showing -0,004
// by "0.00" would read "-0,00".
TEST(CopieFeuille, ANoughtAtTwoDecimalsThatPrintsCarriesNoSign) {
    auto g = test::Enregistrement(1, 3);
    for (int r = 1; r <= 3; ++r) {
        test::Texte(g, 1, r, r == 1 ? "-0,004" : r == 2 ? "-0,0000000000000036" : "-0,006");
        auto& a = test::Attribut(g, 1, r);
        a.typeAffichage = 1;
        a.sousFormat = 5;
    }
    auto t = Grille(g);
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        const Feuille f = Copie(*t, mode);
        for (int r = 1; r <= 3; ++r) {
            const CelluleFeuille* x = f.Cellule(r, 1);
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(x->alignement, 3);
            const double attendu = r == 3 ? -0.006 : 0.0;
            const double lu = mode == 1 ? x->nombre : x->valeur.value_or(99);
            EXPECT_DOUBLE_EQ(lu, attendu) << r;
            EXPECT_EQ(std::signbit(lu), r == 3) << r;
        }
    }
}

TEST(CopieFeuille, WordsInNumberCellsPrintAsWords) {
    // An order status shown by a number cell is printed as the word, not as 0.00.
    auto g = test::Enregistrement(1, 2);
    test::Attribut(g, 1, 1).typeAffichage = 1;
    test::Attribut(g, 1, 2).typeAffichage = 1;
    auto t = Grille(g);
    ContexteCopie ctx;
    ctx.texteAffiche = [](TableauClasse&, int, int r) { return r == 1 ? std::string("sign\xE9") : std::string("1\xA0" "000,25 %"); };
    const Feuille f = Copie(*t, 1, "", ctx);
    EXPECT_EQ(f.Cellule(1, 1)->genre, Genre::Texte);
    EXPECT_EQ(f.Cellule(1, 1)->texte, "sign\xE9");
    EXPECT_EQ(f.Cellule(2, 1)->genre, Genre::Nombre);
    EXPECT_DOUBLE_EQ(f.Cellule(2, 1)->nombre, 1000.25);
}

// A figure, a percentage or a date is one token: its cell never wraps,
// where texts and order statuses (words) do. Where the screen shows a
// figure as "###", the print shows it so too; an export keeps the figure.
TEST(CopieFeuille, AFigureNeverWrapsAndPrintsTheScreensHashes) {
    struct Cas {
        const char* texte;
        int type, sousFormat;
        bool retour;
    };
    const Cas cas[] = {
        {"un mot", 0, 0, true},   {"1234567,89", 1, 0, false}, {"-12,5", 1, 3, false},
        {"1", 1, 2, true},        {"5", 2, 0, false},          {"45689", 3, 3, false},
    };
    constexpr int n = static_cast<int>(std::size(cas));
    auto g = test::Enregistrement(1, n);
    for (int r = 1; r <= n; ++r) {
        const Cas& c = cas[r - 1];
        test::Texte(g, 1, r, c.texte);
        auto& a = test::Attribut(g, 1, r);
        a.typeAffichage = static_cast<std::uint8_t>(c.type);
        a.sousFormat = static_cast<std::int16_t>(c.sousFormat);
    }
    auto t = Grille(g);
    ContexteCopie ctx;
    // The screen has no room for the figure of row 2 only.
    ctx.chiffreTropLarge = [](TableauClasse&, int, int r) { return r == 2; };
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        const Feuille f = Copie(*t, mode, "\x80", ctx);
        for (int r = 1; r <= n; ++r) {
            SCOPED_TRACE(cas[r - 1].texte);
            EXPECT_EQ(f.Cellule(r, 1)->retourLigne, cas[r - 1].retour);
        }
        const CelluleFeuille* grand = f.Cellule(2, 1);
        if (mode == 1) {
            EXPECT_EQ(grand->genre, Genre::Texte);
            EXPECT_EQ(grand->texte, "###");
            EXPECT_EQ(f.Cellule(3, 1)->genre, Genre::Nombre) << "a figure the screen shows prints as a number";
        } else {
            ASSERT_TRUE(grand->valeur.has_value());
            EXPECT_DOUBLE_EQ(*grand->valeur, 1234567.89);
        }
    }
}

// A line break, typed or as a "<br>", keeps the words on either side apart:
// it becomes one blank in every mode and every cell kind (a plan-action
// cell's too), as every print and export path puts a cell's lines end to
// end.
TEST(CopieFeuille, ALineBreakIsOneBlankInEveryModeAndCellKind) {
    struct Sorte {
        const char* nom;
        std::int32_t couleurFond;
        std::int16_t sousFormat;
    };
    const Sorte genres[] = {{"ordinary", 16777215, 0}, {"plan-action", -20, 0}, {"lines end to end", 16777215, 12}};
    const char* const textes[] = {"haut<br>bas", "haut\r\nbas"};
    auto g = test::Enregistrement(3, 2);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 2; ++r) {
            test::Texte(g, c, r, textes[r - 1]);
            auto& a = test::Attribut(g, c, r);
            a.couleurFond = genres[c - 1].couleurFond;
            a.sousFormat = genres[c - 1].sousFormat;
        }
    }
    auto t = Grille(g);
    for (int mode = 0; mode <= 4; ++mode) {
        const Feuille f = Copie(*t, mode);
        for (int c = 1; c <= 3; ++c) {
            for (int r = 1; r <= 2; ++r) {
                SCOPED_TRACE(std::string(genres[c - 1].nom) + ", mode " + std::to_string(mode) + ", " +
                             (r == 1 ? "<br>" : "CR LF"));
                ASSERT_NE(f.Cellule(r, c), nullptr);
                EXPECT_EQ(f.Cellule(r, c)->texte, "haut bas");
            }
        }
    }
}

// An action-plan cell prints from its top left; the cells after it, on
// its row and the rows below, keep the alignment their format gives, as
// the screen draws them; the grid's title prints as action plans' do.
TEST(CopieFeuille, OnlyActionPlanCellsPrintFromTheTopLeft) {
    auto g = test::Enregistrement(3, 2);
    test::Texte(g, 1, 1, "Action");
    test::Attribut(g, 1, 1).couleurFond = -20;  // a plan-action cell
    test::Texte(g, 2, 1, "Total");
    test::Attribut(g, 2, 1).sousFormat = 9;
    test::Texte(g, 3, 1, "12");
    test::Attribut(g, 3, 1).typeAffichage = 1;
    test::Texte(g, 1, 2, "Poste");
    test::Texte(g, 2, 2, "15");
    test::Attribut(g, 2, 2).typeAffichage = 2;
    auto t = Grille(g);
    t->ImprimeChangeTitre("Plan", 0);
    const Feuille f = Copie(*t, 1);
    struct Attendu {
        int ligne, colonne, alignement, vertical;
    };
    for (const Attendu& a : {Attendu{1, 1, 1, 1}, Attendu{2, 1, 1, 1}, Attendu{2, 2, 2, 2}, Attendu{2, 3, 4, 2},
                             Attendu{3, 1, 3, 2}, Attendu{3, 2, 4, 2}}) {
        SCOPED_TRACE(std::to_string(a.ligne) + "," + std::to_string(a.colonne));
        ASSERT_NE(f.Cellule(a.ligne, a.colonne), nullptr);
        EXPECT_EQ(f.Cellule(a.ligne, a.colonne)->alignement, a.alignement);
        EXPECT_EQ(f.Cellule(a.ligne, a.colonne)->alignementVertical, a.vertical);
    }
}

TEST(CopieFeuille, InvisibleAndWhiteCellsAreEmptyButAligned) {
    auto g = test::Enregistrement(3, 1);
    test::Texte(g, 1, 1, "cach\xE9");
    test::Attribut(g, 1, 1).invisible = 1;
    test::Texte(g, 2, 1, "blanc");
    test::Attribut(g, 2, 1).couleurTexte = 16777215;
    test::Texte(g, 3, 1, "Total");
    auto& a = test::Attribut(g, 3, 1);
    a.invisible = 1;
    a.sousFormat = 9;
    auto t = Grille(g);
    const Feuille f = Copie(*t, 1);
    EXPECT_EQ(f.Cellule(1, 1)->genre, Genre::Vide);
    EXPECT_EQ(f.Cellule(1, 1)->alignement, 3);
    EXPECT_EQ(f.Cellule(1, 2)->genre, Genre::Vide);
    EXPECT_EQ(f.Cellule(1, 2)->couleurTexte, 16777215);
    EXPECT_EQ(f.Cellule(1, 3)->texte, " :") << "an invisible label still gets its colon";
    EXPECT_EQ(f.Cellule(1, 3)->alignement, 2);
    ASSERT_TRUE(f.Cellule(1, 3)->police.has_value());
    EXPECT_TRUE(f.Cellule(1, 3)->police->gras);
}

TEST(CopieFeuille, FoldedRowsLeftOutInModesTwoAndFourOnly) {
    auto g = Base();
    g.lignes[1].pliee = -1;
    g.colonnes[2].pliee = -1;
    auto t = Grille(g);
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        const Feuille f = Copie(*t, mode);
        const bool sansPlis = mode == 2 || mode == 4;
        EXPECT_EQ(f.LignesUtilisees(), sansPlis ? 2 : 3);
        EXPECT_EQ(f.ColonnesUtilisees(), sansPlis ? 2 : 3);
        EXPECT_EQ(f.Cellule(2, 1)->texte, sansPlis ? "Poste 3" : "Poste 2");
    }
    EXPECT_EQ(t->Ligne(2).AttributImpression.Imprimable, 1) << "the grid is not changed by the copy";
    EXPECT_EQ(t->Colonne(3).AttributImpression.Imprimable, 1);
}

TEST(CopieFeuille, NonPrintableRowsAndColumnsTakeNoPlace) {
    auto t = Grille(Base());
    t->ZoneRendNonImprimable(1, 0, 1, 0);  // column 1
    t->ZoneRendNonImprimable(0, 1, 0, 1);  // row 1
    const Feuille f = Copie(*t, 3);
    EXPECT_EQ(f.Cellule(1, 1)->texte, "7,0");
    EXPECT_EQ(f.ColonnesUtilisees(), 2);
}

TEST(CopieFeuille, RowFormatsBordersFillsPageBreaksAndMerges) {
    auto g = Base();
    g.lignes[0].impression[2] = 1;  // field 3: repeated rows
    g.lignes[0].impression[4] = 1;  // field 5: printed background
    g.lignes[2].impression[3] = 1;  // field 4: page break
    g.lignes[1].impression[5] = 3;  // field 6: both side borders
    test::Attribut(g, 1, 1).fusion = 1;
    test::Attribut(g, 2, 1).fusion = 2;
    auto t = Grille(g);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) ASSERT_EQ(t->Ligne(r).AttributImpression.Imprimable, 1);
    }
    const Feuille f = Copie(*t, 1);
    EXPECT_EQ(f.lignesFixes, (std::pair<int, int>{1, 1}));
    EXPECT_EQ(f.sautsLignes, std::vector<int>{3});
    ASSERT_TRUE(f.Cellule(1, 3)->remplissage.has_value());
    EXPECT_EQ(f.Cellule(1, 3)->remplissage->avant, 200 | (200 << 8) | (200 << 16));
    EXPECT_EQ(f.Cellule(2, 2)->bords.gauche, 1);
    EXPECT_EQ(f.Cellule(2, 2)->bords.droite, 1);
    ASSERT_EQ(f.fusions.size(), 1u);
    EXPECT_EQ(f.fusions[0], (PlageFeuille{1, 1, 1, 2}));
    EXPECT_EQ(f.Cellule(3, 3)->bords.bas, 1) << "the outline of the used range";
}

// The screen shows a merged run's text once, from its first cell: a text
// the run's later cells hold of their own (a figure, a label) is no part of
// the copy, in print and in export alike.
TEST(CopieFeuille, AMergedRunCopiesOnlyItsFirstCellsText) {
    auto g = Base();
    test::Texte(g, 3, 1, "Reste");
    test::Attribut(g, 3, 1).typeAffichage = 0;
    test::Attribut(g, 1, 1).fusion = 1;
    test::Attribut(g, 2, 1).fusion = 2;
    test::Attribut(g, 3, 1).fusion = 2;
    auto t = Grille(g);
    ASSERT_EQ(t->Attribut(3, 1).Fusion, 2);
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        const Feuille f = Copie(*t, mode);
        ASSERT_NE(f.Cellule(1, 1), nullptr);
        EXPECT_EQ(f.Cellule(1, 1)->texte, "Poste 1");
        for (const int c : {2, 3}) {
            const CelluleFeuille* x = f.Cellule(1, c);
            EXPECT_TRUE(x == nullptr || (x->texte.empty() && x->genre != CelluleFeuille::Genre::Nombre)) << c;
        }
    }
}

// The print title stands above the table: the outline and the columns'
// borders, fills and fonts start on the row under it, in every mode.
TEST(CopieFeuille, TheTitleRowStandsAboveTheOutlineAndTheColumnFormats) {
    auto g = Base();
    g.colonnes[0].impression[5] = 3;  // field 6: both side borders
    g.colonnes[1].impression[4] = 1;  // field 5: printed background
    g.colonnes[0].impression[0] = 1;  // field 1: bold
    auto t = Grille(g);
    t->ImprimeChangeTitre("Budget", 0);
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        const Feuille f = Copie(*t, mode);
        for (int c = 1; c <= 3; ++c) {
            const CelluleFeuille* x = f.Cellule(1, c);
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(x->bords, BordsFeuille{}) << c;
            EXPECT_FALSE(x->remplissage.has_value()) << c;
        }
        EXPECT_TRUE(f.Cellule(1, 1)->police->gras) << "the title keeps its own font";
        EXPECT_EQ(f.Cellule(1, 1)->police->taille, 10);
        EXPECT_EQ(f.Cellule(2, 1)->bords.haut, 1);
        EXPECT_EQ(f.Cellule(2, 1)->bords.gauche, 1);
        EXPECT_EQ(f.Cellule(4, 1)->bords.droite, 1);
        EXPECT_TRUE(f.Cellule(2, 2)->remplissage.has_value());
    }
}

}  // namespace
}  // namespace korv::grid
