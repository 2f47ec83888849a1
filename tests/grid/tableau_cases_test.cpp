// Cell properties: the invalidation byte, names, user input, cell values as
// the recalculation reads them, and the invalidation of dependants.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "formula/valeur.h"
#include "grid/tableau.h"
#include "grille_fabrique.h"

namespace korv::grid {
namespace {

using formula::Valeur;

// Builds a 2 by 2 record whose cell (1,1) carries the given invalidation byte, and a text only
// when texte is not empty, then returns the grid loaded from it.
std::unique_ptr<TableauClasse> AvecInvalidation(std::uint8_t octet, std::string texte = "") {
    auto g = test::Enregistrement(2, 2);
    test::Attribut(g, 1, 1).invalidation = octet;
    if (!texte.empty()) test::Texte(g, 1, 1, texte);
    return test::Grille(g);
}

// 83 is 64 + 16 + 2 + 1, so the expectations read its low three bits as 3, bit 8 as clear, the 16
// of the direction field, bit 64 set and bit 128 clear; the computed mode reads 0 beside that
// stored byte.
TEST(TableauCases, InvalidationByteReadsItsModes) {
    auto t = AvecInvalidation(83);
    EXPECT_EQ(t->CaseInvalidationStockee(1, 1), 83) << "the whole byte";
    EXPECT_EQ(t->CaseInvalidationStockee(1, 1) & 7, 3);
    EXPECT_FALSE(t->CaseInvalidationEditionEffaceEntree(1, 1));
    EXPECT_EQ(t->CaseInvalidationParEntreeSens(1, 1), 16);
    EXPECT_TRUE(t->CaseInvalidationParEntree(1, 1));
    EXPECT_FALSE(t->CaseInvalidationParSomme(1, 1));
    EXPECT_EQ(t->CaseInvalidationCalculee(1, 1), 0);
}

// Each setter rewrites only its own bits of the stored byte; every case starts from a fresh grid
// and compares the whole byte afterwards.
TEST(TableauCases, InvalidationSettersKeepTheOtherBits) {
    struct Cas {
        std::uint8_t avant;
        void (*change)(TableauClasse&);
        std::uint8_t apres;
    };
    // Worked bytes: 201 is 128+64+8+1, and a stored mode of 2 swaps the low bits to give 202; 63
    // with direction 32 loses its 16 to give 47; the edit flag adds or removes 8 (1 to 9, 9 to 1);
    // the entry flag adds 64 (1 to 65); clearing the sum flag drops 128 (129 to 1).
    const Cas cas[] = {
        {201, [](TableauClasse& t) { t.CaseInvalidationStockeeChange(1, 1, 2); }, 202},
        {63, [](TableauClasse& t) { t.CaseInvalidationParEntreeSensChange(1, 1, 32); }, 47},
        {1, [](TableauClasse& t) { t.CaseInvalidationEditionEffaceEntreeChange(1, 1, true); }, 9},
        {9, [](TableauClasse& t) { t.CaseInvalidationEditionEffaceEntreeChange(1, 1, false); }, 1},
        {1, [](TableauClasse& t) { t.CaseInvalidationParEntreeChange(1, 1, true); }, 65},
        {129, [](TableauClasse& t) { t.CaseInvalidationParSommeChange(1, 1, false); }, 1},
    };
    for (const auto& c : cas) {
        auto t = AvecInvalidation(c.avant);
        c.change(*t);
        EXPECT_EQ(t->CaseInvalidationStockee(1, 1), c.apres) << int(c.avant);
    }
    // After the stored mode goes from 1 to 2, the computed mode reads 1, not the new stored 2.
    auto t = AvecInvalidation(1);
    t->CaseInvalidationStockeeChange(1, 1, 2);
    EXPECT_EQ(t->CaseInvalidationCalculee(1, 1), 1);
}

// Cell (2,1) holds a computed formula that reads (1,1); changing the stored invalidation of (1,1)
// sends (2,1) back to compute (type 2) only when (1,1) has a text, and leaves it computed (type 3)
// when (1,1) is empty.
TEST(TableauCases, StoredInvalidationChangeInvalidatesDependantsOfACellWithText) {
    for (const std::string texte : {"12", ""}) {
        auto g = test::Enregistrement(2, 2);
        test::Texte(g, 1, 1, texte.empty() ? std::string() : texte);
        test::Texte(g, 2, 1, "=A");
        // The result entry is column, row, result type and value: (2,1) stored as computed (3)
        // with the value "12".
        g.resultats.push_back({2, 1, 3, "12"});
        test::Attribut(g, 2, 1).editable = -1;  // keeps its computed state through the load
        auto t = test::Grille(g);
        // Guards the premise: a formula that is not editable loads as to compute, and the later
        // check of type 2 would then prove nothing.
        ASSERT_EQ(t->CaseResultatType(2, 1), 3);
        // Records (2,1) of this same grid as a dependant of (1,1); the two zeros stand where the
        // cross-grid test below names another grid's page and object.
        t->ReferenceDeAjoute(1, 1, 0, 0, 2, 1);
        t->CaseInvalidationStockeeChange(1, 1, 2);
        EXPECT_EQ(t->CaseResultatType(2, 1), texte.empty() ? 3 : 2) << "text \"" << texte << "\"";
    }
}

// Stored names come back upper-cased, and a lookup finds them whatever the case and surrounding
// spaces of the asked name; a name no cell bears gives no coordinates.
TEST(TableauCases, NamesAreFoundTrimmedInUpperCase) {
    auto t = test::Grille(test::Enregistrement(3, 3));
    t->CaseNomChange(2, 3, "apport");
    EXPECT_EQ(t->CaseNom(2, 3), "APPORT");
    EXPECT_EQ(t->CaseNomCoordonnees("  apport "), (formula::CaseCoord{2, 3}));
    EXPECT_EQ(t->CaseNomCoordonnees("total"), std::nullopt);
}

// Each case prepares a fresh 2 by 2 record; editable entries, entries over formulas and a cell of
// background code -7 holding 3 count as input, the rest do not.
TEST(TableauCases, UserInputPresent) {
    struct Cas {
        const char* nom;
        void (*prepare)(GrilleEnregistrement&);
        bool saisi;
    };
    const Cas cas[] = {
        {"formulas to compute only",
         [](GrilleEnregistrement& g) {
             // A formula left to compute (result type 2, no value) is no input.
             test::Texte(g, 1, 1, "=A");
             g.resultats.push_back({1, 1, 2, ""});
         },
         false},
        {"plain text, not editable", [](GrilleEnregistrement& g) { test::Texte(g, 1, 1, "x"); }, false},
        {"editable entry",
         [](GrilleEnregistrement& g) {
             test::Texte(g, 1, 1, "x");
             test::Attribut(g, 1, 1).editable = -1;
         },
         true},
        {"entry over a formula",
         [](GrilleEnregistrement& g) {
             // An editable formula whose stored result is type 1, an entry over it, counts as
             // input.
             test::Texte(g, 1, 1, "=A");
             g.resultats.push_back({1, 1, 1, "5"});
             test::Attribut(g, 1, 1).editable = -1;
         },
         true},
        {"code -7 holding 0", [](GrilleEnregistrement& g) {
             // With background code -7 the text decides, without any editable flag: "0" counts as
             // none, "3" as input.
             test::Texte(g, 1, 1, "0");
             test::Attribut(g, 1, 1).couleurFond = -7;
         },
         false},
        {"code -7 holding 3", [](GrilleEnregistrement& g) {
             test::Texte(g, 1, 1, "3");
             test::Attribut(g, 1, 1).couleurFond = -7;
         },
         true},
    };
    for (const auto& c : cas) {
        auto g = test::Enregistrement(2, 2);
        c.prepare(g);
        EXPECT_EQ(test::Grille(g)->TableauEstIlSaisi(), c.saisi) << c.nom;
    }
}

// Each cell of one row shows one way a value is read during recalculation: a text, a number under
// display type 1, an error for a non-number there, 0 under invalidation mode 2, and by result type
// for formulas.
TEST(TableauCases, ValuesAsTheRecalculationReadsThem) {
    auto g = test::Enregistrement(8, 1);
    test::Texte(g, 1, 1, "Poste");
    test::Texte(g, 2, 1, "12.5");
    test::Attribut(g, 2, 1).typeAffichage = 1;
    test::Texte(g, 3, 1, "abc");
    test::Attribut(g, 3, 1).typeAffichage = 1;
    test::Texte(g, 4, 1, "7");
    test::Attribut(g, 4, 1).invalidation = 2;
    // Cells 5, 6 and 7 get formulas stored with result types 4, 5 and 9 and the value "1";
    // editable, so the load keeps what state it can.
    for (auto [c, type] : {std::pair{5, 4}, {6, 5}, {7, 9}}) {
        test::Texte(g, c, 1, "=A");
        g.resultats.push_back({static_cast<std::uint8_t>(c), 1, static_cast<std::uint8_t>(type), "1"});
        test::Attribut(g, c, 1).editable = -1;
    }
    test::Texte(g, 8, 1, "=A");  // to compute after the load
    auto t = test::Grille(g);
    // A load leaves no cell being computed, nor of a code it does not know.
    t->CaseResultatTypeChange(5, 1, 4);
    t->CaseResultatTypeChange(7, 1, 9);
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(1, 1), Valeur::Chaine("Poste"));
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(2, 1), Valeur::Double(12.5));
    // Under display type 1 a text that is no number reads as error 2.
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(3, 1), Valeur::Erreur(2));
    // Invalidation mode 2 makes the entry "7" read as 0.
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(4, 1), Valeur::Double(0)) << "invalidated by calculation";
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(5, 1), Valeur::Erreur(1)) << "being computed";
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(6, 1), Valeur::Erreur(0));
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(7, 1), Valeur());
    // Column 9 lies past the grid's eight columns and reads as error 0.
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(9, 1), Valeur::Erreur(0));
    EXPECT_EQ(t->CaseValeurInternePendantCalcul(8, 1), Valeur::Chaine("")) << "no compiled formula: the empty text";
    // Reading cell 8 also left it marked computed.
    EXPECT_EQ(t->CaseResultatType(8, 1), 3);
}

// Grids by (page, object) for dependants on other grids.
class Environnement : public EnvironnementGrille {
public:
    // Maps (page, object) to the grid loaded there; a pair with no entry makes Grille return null.
    std::map<std::pair<int, int>, TableauClasse*> grilles;
    bool EnJeu() const override { return false; }
    TableauClasse* Grille(std::int16_t page, std::int16_t objet) override {
        const auto it = grilles.find({page, objet});
        return it == grilles.end() ? nullptr : it->second;
    }
    void RedessineSiAffiche(std::int16_t, std::int16_t) override {}
    // The walks checked here must neither rebuild references nor recalculate the page; either call
    // fails the test.
    void TableauxReferencesRecreer() override { ADD_FAILURE() << "not expected here"; }
    void PageCouranteRecalculSansInit() override { ADD_FAILURE() << "not expected here"; }
};

// Two grids loaded from one record and linked by references across them show how far an
// invalidation walk reaches and that it ends on a cycle.
TEST(TableauCases, DependantsAreInvalidatedAcrossGridsAndCyclesEnd) {
    auto g = test::Enregistrement(3, 1);
    for (int c = 1; c <= 3; ++c) {
        test::Texte(g, c, 1, "=A");
        // Columns 1 and 3 are stored computed (3), column 2 as an entry over its formula (1); all
        // editable, so the load keeps these states.
        g.resultats.push_back({static_cast<std::uint8_t>(c), 1, static_cast<std::uint8_t>(c == 2 ? 1 : 3), "v"});
        test::Attribut(g, c, 1).editable = -1;
    }
    auto a = test::Grille(g);
    auto b = test::Grille(g);
    Environnement env;
    env.grilles = {{{1, 1}, a.get()}, {{2, 1}, b.get()}};
    a->Identite(1, 1), b->Identite(2, 1);
    a->Environnement(&env), b->Environnement(&env);
    // a(1,1) -> b(1,1) -> b(3,1) -> a(1,1): a cycle; a(1,1) -> a(2,1) entered over its formula -> a(3,1).
    a->ReferenceDeAjoute(1, 1, 2, 1, 1, 1);
    // Source b(1,1), dependant b(3,1), named with b's own identity (2,1).
    b->ReferenceDeAjoute(1, 1, 2, 1, 3, 1);
    b->ReferenceDeAjoute(3, 1, 1, 1, 1, 1);
    a->ReferenceDeAjoute(1, 1, 1, 1, 2, 1);
    a->ReferenceDeAjoute(2, 1, 1, 1, 3, 1);

    // An unforced walk from a(1,1): each dependant it reaches goes to type 2, but an entry over a
    // formula stops it there.
    a->RecalculInvaliderRecursivement(1, 1, false);
    EXPECT_EQ(b->CaseResultatType(1, 1), 2);
    EXPECT_EQ(b->CaseResultatType(3, 1), 2);
    EXPECT_EQ(a->CaseResultatType(1, 1), 2) << "reached again through the cycle";
    EXPECT_EQ(a->CaseResultatType(2, 1), 1) << "an entry over a formula is kept";
    EXPECT_EQ(a->CaseResultatType(3, 1), 3) << "and shields its dependants";
    // The walk left a(1,1) marked as visited.
    EXPECT_TRUE(a->ParcouruRecalcul(1, 1));

    // Clears the visited marks the first walk left on both grids before the second walk.
    a->ParcouruRecalculTableauReinit();
    b->ParcouruRecalculTableauReinit();
    // Forced, the walk passes a(2,1) despite its entry and reaches a(3,1).
    a->RecalculInvaliderRecursivement(2, 1, true);
    EXPECT_EQ(a->CaseResultatType(3, 1), 2) << "forced, it walks its dependants";

    a->ReferenceDeSupprimerToutes();
    EXPECT_TRUE(a->Case(1, 1)->ReferencesDe.empty());
}

}  // namespace
}  // namespace korv::grid
