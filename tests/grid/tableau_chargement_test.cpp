// Grids built from their stored records, the normalisation after a load,
// the block form's formulas, the size estimate and the older text form.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formula/expression.h"
#include "grid/tableau.h"
#include "grille_fabrique.h"
#include "platform/cp1252.h"
#include "platform/message_box_fake.h"

namespace korv::grid {
namespace {

// A record with empty text, result and attribute lists loads every cell with the shared default
// attribute, no text and no result.
TEST(TableauChargement, EmptyListsGiveDefaultCells) {
    auto g = test::Enregistrement(2, 3);
    g.decalageColonne = 0;  // raised to 1
    g.decalageLigne = 9;    // cut to the count
    auto t = test::Grille(g);
    EXPECT_EQ(t->DecalageColonne(), 1);
    EXPECT_EQ(t->DecalageLigne(), 3);
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_FALSE(t->Case(c, r)->AttributPropre());
            EXPECT_EQ(t->CaseEditeur(c, r), "");
            EXPECT_EQ(t->CaseResultatInterne(c, r), "");
        }
    }
}

// A complete record's column, row and cell data come through the load, with results then
// normalised by each cell's editability.
TEST(TableauChargement, CompleteRecordCellsAndNormalisation) {
    auto g = test::Enregistrement(3, 2);
    g.lignesBasColleesEnBas = -1;
    // Column 2's record: the checks below read width 2400, fold -1, marks 2 and 1, and the second
    // print flag set.
    g.colonnes[1] = {2400, -1, 2, 1, {0, 1, 0, 0, 0, 0, 0, 0}};
    // Row 2: height 300, the third value read back as Marque2 -1, and print flags set at the
    // second and fifth places, one of them ImprimeFond.
    g.lignes[1] = {300, 0, -1, {0, 1, 0, 0, 1, 0, 0, 0}};
    test::Texte(g, 1, 1, "12.5");
    // Display type 1 makes the entry numeric, shown with a decimal comma.
    test::Attribut(g, 1, 1).typeAffichage = 1;
    test::Texte(g, 2, 1, "=2*3");
    // Attaches a compiled formula of three tokens to the cell just given the text "=2*3".
    g.textes.back().formule = formula::ExpressionEnregistrement{};
    g.textes.back().formule->jetons = {{4, 2.0}, {4, 3.0}, {1, std::uint8_t{3}}};
    // The stored computed result "6" does not survive: the cell is not editable, so the load
    // leaves it to compute with no value.
    g.resultats.push_back({2, 1, 3, "6"});
    // Cell (3,2) gets no text, only attributes: editable, a name stored upper-cased, a bubble text
    // and the invalidation byte 83, which comes back whole.
    auto& a = test::Attribut(g, 3, 2);
    a.editable = -1;
    a.nom = "Total";
    a.bulle = "aide";
    a.invalidation = 83;
    auto t = test::Grille(g);

    EXPECT_EQ(t->LignesBasColleesEnBasValeur(), -1);
    EXPECT_EQ(t->ColonneLargeur(2), 2400);
    EXPECT_EQ(t->Colonne(2).Pliee, -1);
    EXPECT_EQ(t->Colonne(2).Marque1, 2);
    EXPECT_EQ(t->Colonne(2).Marque3, 1);
    EXPECT_EQ(t->Colonne(2).AttributImpression.Imprimable, 1);
    EXPECT_EQ(t->Ligne(2).Marque2, -1);
    EXPECT_EQ(t->Ligne(2).AttributImpression.ImprimeFond, 1);

    EXPECT_EQ(t->CaseEditeur(1, 1), "12,5") << "the decimal comma of display";
    EXPECT_EQ(t->CaseResultatInterne(1, 1), "12,5") << "a plain cell not editable shows its entry";
    EXPECT_EQ(t->CaseResultatType(1, 1), 0);
    EXPECT_EQ(t->CaseEditeur(2, 1), "=2*3");
    ASSERT_NE(t->Case(2, 1)->Formule, nullptr);
    EXPECT_EQ(t->Case(2, 1)->Formule->NombreJetons(), 3);
    EXPECT_EQ(t->CaseResultatType(2, 1), 2) << "a formula not editable is to be computed";
    EXPECT_EQ(t->CaseResultatInterne(2, 1), "");
    EXPECT_EQ(t->CaseNom(3, 2), "TOTAL");
    EXPECT_EQ(t->CaseBulle(3, 2), "aide");
    EXPECT_TRUE(t->CaseEstEditable(3, 2));
    EXPECT_EQ(t->CaseInvalidationStockee(3, 2), 83);
}

// A quick form record built by hand: reduced, with its block formulas given to the loader apart
// from the record's texts.
TEST(TableauChargement, QuickRecordForms) {
    GrilleEnregistrement g;
    g.forme = FormeGrille::Rapide;
    // Reduced, the record carries no column widths or row heights, and both read 0 after the load.
    g.reduit = true;
    g.colonneNb = 2;
    g.ligneNb = 2;
    // A value of 2 reads back as -1.
    g.lignesBasColleesEnBas = 2;
    // Neither text carries a formula record; the formula of (2,2) comes from the block list.
    g.textes.push_back({1, 1, "a", std::nullopt});
    g.textes.push_back({2, 2, "=x+1", std::nullopt});
    // An entry over a formula (type 1) with an empty value, on (1,2), a cell with no text.
    g.resultats.push_back({1, 2, 1, ""});
    // A reduced attribute entry gives (2,1) display type 2, background -14 and a name.
    AttributCaseFichier r;
    r.genre = GenreAttribut::Reduit;
    r.colonne = 2;
    r.ligne = 1;
    r.typeAffichage = 2;
    r.couleurFond = -14;
    r.nom = "taux";
    g.attributs.push_back(r);
    // A partial attribute entry on (1,2) whose editable byte of 2 is stored as -1.
    AttributCaseFichier p;
    p.genre = GenreAttribut::Partiel;
    p.colonne = 1;
    p.ligne = 2;
    p.editable = 2;
    p.couleurFond = 16777215;
    p.invalidation = 1;
    g.attributs.push_back(p);
    // Block formula for (2,2): one token, which gives the cell a compiled formula shown as "=#".
    formula::ExpressionUDT u{2, 2, {}};
    u.expression.jetons = {{4, 1.0}};
    // A block entry for (1,1) with no tokens, used by the second load; (1,1) holds the plain text
    // "a".
    formula::ExpressionUDT sansTexte{1, 1, {}};
    // The two 5000 figures are the grid's width and height, as in the layout tests; the list holds
    // the block formulas.
    auto t = test::Grille(g, 5000, 5000, {u});

    EXPECT_EQ(t->LignesBasColleesEnBasValeur(), -1);
    EXPECT_EQ(t->ColonneLargeur(1), 0) << "a reduced record has no column sizes";
    EXPECT_EQ(t->LigneHauteur(2), 0);
    EXPECT_EQ(t->CaseType(2, 1), 2);
    EXPECT_EQ(t->CaseCouleurFond(2, 1), -14);
    EXPECT_EQ(t->CaseNom(2, 1), "TAUX");
    EXPECT_TRUE(t->CaseEstEditable(1, 2)) << "an editable byte of 2 is true";
    EXPECT_EQ(t->Case(1, 2)->Attribut().Editable, -1);
    EXPECT_EQ(t->CaseResultatInterne(1, 2), "") << "a result of length 0";
    EXPECT_EQ(t->CaseResultatType(1, 2), 1);
    EXPECT_EQ(t->CaseEditeur(2, 2), "=#") << "a block formula shows no source, whatever text the record gave";
    ASSERT_NE(t->Case(2, 2)->Formule, nullptr);
    EXPECT_EQ(t->CaseResultatType(2, 2), 2);
    EXPECT_FALSE(t->Case(2, 2)->AttributPropre()) << "cells without attribute entry share the defaults";

    auto t2 = test::Grille(g, 5000, 5000, {sansTexte});
    EXPECT_EQ(t2->CaseEditeur(1, 1), "=#") << "a formula whose source the file did not keep";
    ASSERT_NE(t2->Case(1, 1)->Formule, nullptr);
}

// An editable formula cell keeps the stored state that says something of
// its formula's value: an entry over it (even empty), a value computed or to
// compute, an error. A plain cell's state (no result listed, or one listed
// as a plain entry), a computation under way and a code of no state leave
// it to compute, in both record forms.
TEST(TableauChargement, AnEditableFormulaKeepsOnlyAStateOfItsFormula) {
    // Each case gives a stored result, or none, with the result type and value expected for the
    // editable column.
    struct Cas {
        const char* quoi;
        std::optional<ResultatCaseFichier> stocke;
        std::uint8_t type;
        const char* valeur;
    };
    const std::vector<Cas> cas = {
        {"no result listed", std::nullopt, 2, ""},
        {"a plain entry, empty", ResultatCaseFichier{0, 0, 0, ""}, 2, ""},
        {"a plain entry with a text", ResultatCaseFichier{0, 0, 0, "12"}, 2, ""},
        {"an entry over the formula", ResultatCaseFichier{0, 0, 1, "7"}, 1, "7"},
        {"an empty entry over the formula", ResultatCaseFichier{0, 0, 1, ""}, 1, ""},
        {"to compute", ResultatCaseFichier{0, 0, 2, ""}, 2, ""},
        {"computed", ResultatCaseFichier{0, 0, 3, "99"}, 3, "99"},
        {"being computed", ResultatCaseFichier{0, 0, 4, "5"}, 2, ""},
        {"an error", ResultatCaseFichier{0, 0, 5, ""}, 5, ""},
        {"a code of no state", ResultatCaseFichier{0, 0, 9, "3"}, 2, ""},
    };
    const int n = static_cast<int>(cas.size());
    // Runs the whole table once for each record form.
    for (const FormeGrille forme : {FormeGrille::Complete, FormeGrille::Rapide}) {
        auto g = test::Enregistrement(2, n);
        g.forme = forme;
        std::vector<formula::ExpressionUDT> bloc;
        for (int r = 1; r <= n; ++r) {
            const Cas& k = cas[static_cast<std::size_t>(r - 1)];
            // Column 1 editable, column 2 the same state not editable.
            for (int c = 1; c <= 2; ++c) {
                // Each row's formula text differs, from "=1+1" to "=1+10".
                test::Texte(g, c, r, "=1+" + std::to_string(r));
                // The quick form takes its formulas from the block list, so each formula cell gets
                // its own entry of a single token.
                if (forme == FormeGrille::Rapide) {
                    bloc.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), {}});
                    bloc.back().expression.jetons = {{4, 1.0}};
                }
                // The stored result is copied to both cells of the row, its coordinates rewritten
                // to each.
                if (k.stocke) {
                    g.resultats.push_back(*k.stocke);
                    g.resultats.back().colonne = static_cast<std::uint8_t>(c);
                    g.resultats.back().ligne = static_cast<std::uint8_t>(r);
                }
            }
            // Only column 1 is editable; it also gets display type 1.
            auto& a = test::Attribut(g, 1, r);
            a.editable = -1;
            a.typeAffichage = 1;
        }
        // The block list stays empty for the complete form.
        auto t = test::Grille(g, 10000, 10000, bloc);
        for (std::uint8_t r = 1; r <= n; ++r) {
            const Cas& k = cas[static_cast<std::size_t>(r - 1)];
            SCOPED_TRACE(std::string(k.quoi) + (forme == FormeGrille::Rapide ? ", quick form" : ", complete form"));
            ASSERT_TRUE(t->CaseEstEditable(1, r));
            EXPECT_EQ(t->CaseResultatType(1, r), k.type);
            EXPECT_EQ(t->CaseResultatInterne(1, r), k.valeur);
            EXPECT_EQ(t->CaseResultatType(2, r), 2) << "a formula not editable is computed whatever its state";
            EXPECT_EQ(t->CaseResultatInterne(2, r), "");
        }
    }
}

// An empty 3 by 4 grid estimates 208 bytes.
TEST(TableauChargement, SizeEstimate) {
    auto t = test::Grille(test::Enregistrement(3, 4));
    EXPECT_EQ(t->TailleEnOctets(), 208);
}

// The older comma-separated text form: a header of counts and sizes, then entries of a kind letter
// with column and row between "#" signs, then content; each unknown code raises one message and is
// skipped.
TEST(TableauChargement, OlderTextForm) {
    platform::BoiteMessageFactice messages;
    TableauClasse t;
    // 2 columns, 3 rows: widths at 4 and 7, heights at 10, 13 and 16; cells from 19.
    std::string liste = "2,3,0,900,0,0,1100,0,0,300,0,0,310,0,0,320,0,0,";
    // T gives a cell text; the byte \xA7 in it reads back as ".", and "1.5" keeps its period.
    liste += "#TC1L1#Total \xA7 1.5,";
    // R gives a result: E with "42" yields type 1 holding "42"; the Z on the next line is an
    // unknown result code and raises the first message.
    liste += "#RC2L1#E42,";
    liste += "#RC2L2#Z1,";
    // A gives attributes split by "!": R2 the display type, E1 editable, F255 the background, T9
    // the text colour, C the file name, S a script name that reads back as "CaseChangeFichier".
    liste += "#AC2L2#R2!E1!F255!T9!CDOC.TXT!SCHANGEATTRIBUT,";
    // R5 is an unknown display type and X an unknown attribute: the second and third messages.
    liste += "#AC1L2#R5!X1,";
    // P folds row 3.
    liste += "#PL3,";
    // A cell outside the 2 by 3 grid is dropped without a message.
    liste += "#TC9L9#hors,";
    // Text that is no entry raises the last message, which quotes it.
    liste += "n'importe quoi";
    t.DeCodageTxtAncien(liste, &messages);

    EXPECT_EQ(t.ColonneNb(), 2);
    EXPECT_EQ(t.LigneNb(), 3);
    EXPECT_EQ(t.ColonneLargeur(1), 900);
    EXPECT_EQ(t.ColonneLargeur(2), 1100);
    EXPECT_EQ(t.LigneHauteur(3), 320);
    EXPECT_EQ(t.CaseEditeur(1, 1), "Total . 1.5");
    EXPECT_EQ(t.CaseResultatInterne(2, 1), "42");
    EXPECT_EQ(t.CaseResultatType(2, 1), 1);
    EXPECT_EQ(t.CaseType(2, 2), 2);
    EXPECT_EQ(t.CaseCouleurFond(2, 2), 255);
    EXPECT_EQ(t.CaseCouleurTexte(2, 2), 9);
    EXPECT_TRUE(t.CaseEstEditable(2, 2));
    EXPECT_EQ(t.CaseFichier(2, 2), "DOC.TXT");
    EXPECT_EQ(t.CaseScript(2, 2), "CaseChangeFichier");
    EXPECT_EQ(t.Ligne(3).Pliee, -1);
    std::vector<std::string> textes;
    // The messages hold CP1252 bytes and are converted to UTF-8 to compare the accented texts.
    for (const auto& m : messages.messages) textes.push_back(platform::Cp1252VersUtf8(m.texte));
    EXPECT_EQ(textes, (std::vector<std::string>{
                          "Import tableau.Type de résultat inconnu",
                          "Import tableau.Attribut de type d'affichage inconnu",
                          "Import tableau.Attribut inconnu",
                          "Import tableau.Contenu de case non compris:'n'importe quoi'\r\nContenu ignoré.",
                      }));
}

}  // namespace
}  // namespace korv::grid
