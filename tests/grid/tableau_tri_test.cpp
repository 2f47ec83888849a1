// Sorting a block of rows by one column, sort marks and automatic sorting.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/tableau.h"
#include "grille_fabrique.h"

namespace korv::grid {
namespace {

std::vector<std::string> Colonne(const TableauClasse& t, int c) {
    std::vector<std::string> v;
    for (int r = 1; r <= t.LigneNb(); ++r) v.push_back(t.CaseEditeur(c, r));
    return v;
}

// Keys in column 1 (numbers), labels in column 2.
GrilleEnregistrement Bloc(const std::vector<std::string>& cles) {
    auto g = test::Enregistrement(3, static_cast<int>(cles.size()));
    for (std::size_t i = 0; i < cles.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        test::Texte(g, 1, r, cles[i]);
        test::Attribut(g, 1, r).typeAffichage = 1;
        test::Texte(g, 2, r, "L" + cles[i]);
    }
    return g;
}

TEST(TableauTri, SortsAscendingAndDescending) {
    auto t = test::Grille(Bloc({"3", "1", "2"}));
    t->ColonneTrier(1, 1, 3, 3, 1, 1, false);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Colonne(*t, 2), (std::vector<std::string>{"L1", "L2", "L3"}));
    t->ColonneTrier(1, 1, 3, 3, 1, 2, false);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Colonne(*t, 2), (std::vector<std::string>{"L3", "L2", "L1"}));
}

// A formula stays in its place with its row, which no plain place would
// show alike; the entries of the other rows move around it.
TEST(TableauTri, FormulasStayInTheirRows) {
    auto g = Bloc({"2", "3", "1"});
    test::Texte(g, 3, 1, "=B1");
    g.resultats.push_back({3, 1, 3, "L2"});
    test::Attribut(g, 3, 1).editable = -1;
    test::Texte(g, 3, 2, "entrée");
    auto t = test::Grille(g);
    t->ColonneTrier(1, 1, 3, 3, 1, 1, false);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(Colonne(*t, 2), (std::vector<std::string>{"L2", "L1", "L3"}));
    EXPECT_EQ(t->CaseEditeur(3, 1), "=B1") << "the formula keeps its text and its row";
    EXPECT_NE(t->CaseResultatType(3, 1), resultat::kEntreeSurFormule) << "no entry over the formula";
    EXPECT_EQ(Colonne(*t, 3), (std::vector<std::string>{"=B1", "", "entrée"})) << "the entry went with its row";
    EXPECT_EQ(t->CaseResultatType(3, 2), resultat::kEntree);
    EXPECT_EQ(t->CaseResultatType(3, 3), resultat::kEntree);
}

// A row whose key its own formula computes, among rows keyed by entries,
// keeps its place and the others are sorted around it; so does an entry
// over that formula: in a plain place, given back, it would leave its row
// without the formula's figure, and a plain key over the formula would
// give back a figure its row never had.
TEST(TableauTri, AKeyItsFormulaComputesKeepsItsRowInPlace) {
    auto g = Bloc({"30", "=1", "10", "20"});
    g.attributs[1].editable = -1;  // keeps its value through the load
    g.resultats.push_back({1, 2, resultat::kCalcule, "15"});
    auto t = test::Grille(g);
    t->ColonneTrier(1, 1, 3, 4, 1, 1, false);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"10", "=1", "20", "30"}));
    EXPECT_EQ(Colonne(*t, 2), (std::vector<std::string>{"L10", "L=1", "L20", "L30"}));

    // Keys its user typed, in cells he can edit.
    auto h = Bloc({"30", "=1", "10", "20"});
    for (auto& a : h.attributs) a.editable = -1;
    h.resultats.push_back({1, 2, resultat::kEntreeSurFormule, "25"});
    auto u = test::Grille(h);
    u->ColonneTrier(1, 1, 3, 4, 1, 1, false);
    EXPECT_EQ(Colonne(*u, 1), (std::vector<std::string>{"10", "=1", "20", "30"}));
    EXPECT_EQ(u->CaseResultatType(1, 2), resultat::kEntreeSurFormule) << "the 25 stays over its formula";
    EXPECT_EQ(u->CaseResultatInterne(1, 2), "25");
    EXPECT_EQ(Colonne(*u, 2), (std::vector<std::string>{"L10", "L=1", "L20", "L30"}));
}

TEST(TableauTri, FoldedRowsAtTheBottomAreLeftOut) {
    auto g = Bloc({"4", "3", "2", "1"});
    g.lignes[3].pliee = -1;  // last row folded
    g.lignes[1].pliee = -1;  // a folded row in the middle is sorted
    auto t = test::Grille(g);
    t->ColonneTrier(1, 1, 3, 4, 1, 1, false);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"2", "3", "4", "1"}));
}

TEST(TableauTri, BadBlocksChangeNothing) {
    const std::vector<std::string> avant{"3", "1", "2"};
    struct Cas {
        int c1, r1, c2, r2, cle;
    };
    const Cas cas[] = {{1, 3, 3, 1, 1}, {0, 1, 3, 3, 1}, {1, 0, 3, 3, 1}, {1, 1, 3, 3, 9}, {1, 7, 3, 9, 1}};
    for (const auto& c : cas) {
        auto t = test::Grille(Bloc(avant));
        t->ColonneTrier(c.c1, c.r1, c.c2, c.r2, c.cle, 1, false);
        EXPECT_EQ(Colonne(*t, 1), avant) << c.c1 << "," << c.r1 << "," << c.c2 << "," << c.r2;
    }
    auto t = test::Grille(Bloc(avant));
    t->ColonneTrier(1, 1, 3, 200, 1, 1, false);  // a block reaching past the last row
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(TableauTri, SelectionFollowsItsRow) {
    auto t = test::Grille(Bloc({"3", "1", "2"}));
    SelectionTableau s;
    s.Valide = -1;
    s.PremiereLigne = s.DerniereLigne = 1;  // the row holding 3
    s.PremiereColonne = s.DerniereColonne = 2;
    t->SelectionChange(s);
    t->ColonneTrier(1, 1, 3, 3, 1, 1, false);
    EXPECT_EQ(t->Selection().HautGaucheLigne, 3);
    EXPECT_EQ(t->Selection().BasDroiteColonne, 2);
    EXPECT_TRUE(t->SelectionEstValide());
}

TEST(TableauTri, SortMarks) {
    auto t = test::Grille(test::Enregistrement(3, 1));
    for (const std::int16_t choix : {std::int16_t{-2}, std::int16_t{257}}) {
        t->ColonneTriChoisir(3);
        std::int16_t v = choix;
        t->ColonneTriChoisirRef(v);
        EXPECT_EQ(t->Colonne(2).Marque3, 1) << choix;
        EXPECT_EQ(t->Colonne(3).Marque3, 0) << choix;
        EXPECT_EQ(v, -2);
    }
    t->ColonneTriChoisir(1);
    EXPECT_EQ(t->Colonne(1).Marque3, -1);
    t->ColonneTriChoisir(0);
    EXPECT_EQ(t->Colonne(1).Marque3, 0);
}

TEST(TableauTri, AutomaticSortNeedsTheNamedRows) {
    auto g = Bloc({"x", "3", "1", "2", "y"});
    g.colonnes[0].marqueTri = -1;
    auto t = test::Grille(g);
    t->ColonneTrierAutomatiquement(1);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"x", "3", "1", "2", "y"})) << "no LIGTRIDEB";
    t->CaseNomChange(3, 2, "ligtrideb");
    t->CaseNomChange(3, 4, "LIGTRIFIN");
    t->ColonneTrierAutomatiquement(1);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"x", "1", "2", "3", "y"}));
    t->ColonneTriChoisir(-1);
    t->ColonneTrierAutomatiquement(1);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"x", "3", "2", "1", "y"}));
}

// Entries made inside one operation keep their rows, nested operations
// included; the outermost end sorts once, and an operation left by an
// error sorts nothing.
TEST(TableauTri, AnOperationEnteringManyCellsSortsOnceAtItsEnd) {
    auto g = Bloc({"1", "2", "3"});
    g.colonnes[0].marqueTri = -1;
    auto t = test::Grille(g);
    t->CaseNomChange(3, 1, "LIGTRIDEB");
    t->CaseNomChange(3, 3, "LIGTRIFIN");
    {
        formula::SaisieMultiple externe(*t);
        t->CaseUtilisateurChange(1, 1, "9", true);
        {
            formula::SaisieMultiple interne(*t);
            t->CaseUtilisateurChange(1, 2, "8", true);
            interne.Fin();
        }
        EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"9", "8", "3"})) << "not before the outermost end";
        externe.Fin();
    }
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"3", "8", "9"}));
    EXPECT_EQ(Colonne(*t, 2), (std::vector<std::string>{"L3", "L2", "L1"}));
    // An operation an error stops still sorts the entries it made.
    try {
        formula::SaisieMultiple abandonnee(*t);
        t->CaseUtilisateurChange(1, 1, "10", true);
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"8", "9", "10"}));
    EXPECT_FALSE(t->SaisieMultipleEnCours());
    t->CaseUtilisateurChange(1, 3, "5", true);
    EXPECT_EQ(Colonne(*t, 1), (std::vector<std::string>{"5", "8", "9"})) << "a single entry sorts at once";
}

}  // namespace
}  // namespace korv::grid
