// The formula functions that compute over grids of any page and the
// currency functions, called as the evaluator calls them: the stack they
// leave, and what they do to the grids, the currency table and the
// conversion bracket.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "banc_calcul.h"
#include "engine/scene.h"
#include "formula/convertisseur_monnaie.h"
#include "formula/monnaies.h"
#include "formula/nombres.h"
#include "grid/fonctions_calcul.h"
#include "grid/fonctions_monnaie.h"
#include "grid/magasin_grilles.h"
#include "grille_fabrique.h"
#include "platform/settings_fake.h"
#include "services_formule_neutres.h"

namespace korv::grid {
namespace {

using formula::Valeur;

// Pages "P1", "P2", ... whose objects are found by name; the grids live in
// a grid store built from the scene, as in the program.
class BancFonctions final : public test::SceneSansAffichage {
public:
    // A grid of c columns and r rows as the next object of `page`; its
    // record is filled before Construit.
    GrilleEnregistrement& Grille(int page, std::string nom, int c, int r) {
        // Type 12 is the type every grid gets here; the TEXTE object of type 3 in
        // FonctionsCalculPile is the non-grid that the functions must reject.
        engine::ObjetPage& o = Objet(page, std::move(nom), 12);
        o.grille = test::Enregistrement(c, r);
        return *o.grille;
    }
    engine::ObjetPage& Objet(int page, std::string nom, std::uint8_t type) {
        // Pages are numbered from 1, so page n needs at least n entries. On an empty scene,
        // Objet(3, ...) grows the list to three pages, and pages 1 and 2 stay without objects.
        if (static_cast<int>(scene.pages.size()) < page) scene.pages.resize(static_cast<std::size_t>(page));
        auto& objets = scene.Page(page).objets;
        // The new object becomes the page's last one, so its 1-based number is the page's object
        // count. NumeroObjet finds it by that number.
        objets.emplace_back();
        objets.back().type = type;
        objets.back().nom = std::move(nom);
        objets.back().largeur = 10000;
        objets.back().hauteur = 10000;
        return objets.back();
    }
    // Call this only after every record and object is in place. The store is built from the scene
    // at this moment, and T() and every function call need it.
    void Construit() { magasin.Construit(scene); }
    // The store's pointer is dereferenced without a check, so page and object must name a grid
    // that Construit has already built.
    TableauClasse& T(int page = 1, int objet = 1) {
        return *magasin.Grille(static_cast<std::int16_t>(page), static_cast<std::int16_t>(objet));
    }

    engine::Scene scene;
    test::BancCalcul calcul;
    // The services are made by a lambda that runs at once. enJeu reads mode at each call, so
    // changing mode later still switches every grid between in play (3) and out of play.
    MagasinGrilles magasin{[this] {
        ServicesGrilles s;
        s.enJeu = [this] { return mode == 3; };
        s.calcul = &calcul;
        // The current page is fixed at 1 and redrawing does nothing, so results depend only on the
        // grids and never on display.
        s.pageCourante = [] { return std::int16_t{1}; };
        s.redessine = [](std::int16_t, std::int16_t) {};
        return s;
    }()};
    // 3 is the value enJeu counts as in play. OutsidePlayConvInitChangesTheRatesOnly sets 1 to
    // leave play.
    std::int16_t mode = 3;
    // This counts the requests to reset traversal and recalculation. The tests use it to see
    // whether a function changed a grid (TRI gives 1, a schedule that erases nothing gives 0).
    int reinitialisations = 0;
    // acces is declared after magasin, so the store it refers to already exists when it is built.
    AccesGrilles acces{*this, magasin};

    // A name is "P" followed by a number, read with atoi. It gives 0 when shorter than two
    // characters, when it does not start with P, or when the page does not exist. In
    // FonctionsCalculPile, "P9" gives 0 because only page 1 exists.
    std::int16_t NumeroDePage(std::string_view nom) const override {
        if (nom.size() < 2 || nom[0] != 'P') return 0;
        const int n = std::atoi(std::string(nom.substr(1)).c_str());
        return scene.PageExiste(n) ? static_cast<std::int16_t>(n) : 0;
    }
    // This is a linear search with exact comparison that gives the 1-based number of the first
    // object with that name, or 0. An unknown page also gives 0.
    std::int16_t NumeroObjet(std::int16_t page, std::string_view nom) const override {
        if (!scene.PageExiste(page)) return 0;
        for (int o = 1; o <= scene.Page(page).ObjetNb(); ++o) {
            if (scene.Page(page).Objet(o).nom == nom) return static_cast<std::int16_t>(o);
        }
        return 0;
    }
    std::int16_t PageNb() const override { return static_cast<std::int16_t>(scene.PageNb()); }
    std::int16_t ObjetNb(std::int16_t page) const override {
        return scene.PageExiste(page) ? static_cast<std::int16_t>(scene.Page(page).ObjetNb()) : 0;
    }
    std::uint8_t TypeObjet(std::int16_t page, std::int16_t objet) const override {
        return scene.ObjetExiste(page, objet) ? scene.Page(page).Objet(objet).type : 0;
    }
    std::int16_t ModeProgramme() const override { return mode; }
    formula::ServiceGrille* Grille(std::int16_t page, std::int16_t objet) override {
        return magasin.Grille(page, objet);
    }
    // Besides counting, this asks the store to reset every grid, as the program would after a
    // function rewrites cells.
    void TableauxParcouruRecalculReinit() override {
        ++reinitialisations;
        magasin.ParcouruRecalculReinitTous();
    }
};

// A number cell holding an entry.
void Nombre(GrilleEnregistrement& g, int c, int r, const std::string& texte) {
    test::Texte(g, c, r, texte);
    test::Attribut(g, c, r).typeAffichage = 1;
}

// A call as the evaluator makes it, over one value that is not an argument.
struct Appel {
    // pile is what is left on the stack after the call, n is its height, and pris tells whether
    // the handler took the code.
    std::vector<Valeur> pile;
    int n = 0;
    bool pris = false;
};

// The optional "dessous" string sits below the arguments, so each test can check that a function
// consumes only its own values. After the call the vector is cut to n. For AMORT, 1 + 2 names + 4
// arguments gives n = 7 before the call and 2 after it: "dessous", then the result.
Appel Appelle(formula::ServicesFonctionsAction& f, int code, std::vector<Valeur> arguments, bool dessous = true) {
    Appel a;
    if (dessous) a.pile.push_back(Valeur::Chaine("dessous"));
    for (auto& v : arguments) a.pile.push_back(std::move(v));
    a.n = static_cast<int>(a.pile.size());
    a.pris = f.EvalueFonctionAction(code, a.pile, a.n);
    a.pile.resize(static_cast<std::size_t>(a.n));
    return a;
}

Valeur T(std::string s) { return Valeur::Chaine(std::move(s)); }
Valeur L(std::int32_t v) { return Valeur::Long(v); }
Valeur D(double v) { return Valeur::Double(v); }

// ---------------------------------------------------------------- stack effects

class FonctionsCalculPile : public ::testing::Test {
protected:
    // Grid T1 is object 1 of page 1 and TEXTE is object 2. With these, a grid name, an unknown
    // name and a non-grid can all be aimed at.
    FonctionsCalculPile() {
        b.Grille(1, "T1", 30, 8);
        b.Objet(1, "TEXTE", 3);
        b.Construit();
    }
    BancFonctions b;
    FonctionsCalcul f{b.acces};
};

struct CasPile {
    const char* nom;
    int code;
    std::vector<Valeur> apres;  // the arguments after page and object
    // The result for a found grid, and for a missing one (nullopt: the
    // arguments stay on the stack).
    Valeur resultat;
    std::optional<Valeur> sansGrille;
};

// The codes are 25, 26, 35, 33, 29 and 30. CLOTUREDATESAISIE, CLOTUREDATECOULEUR and AMORT give no
// result when no grid is found and leave their arguments. The other three still replace them with
// their result.
std::vector<CasPile> CasDePile() {
    return {
        {"AMORT", 25, {L(2), L(1), L(1), L(1)}, D(0), std::nullopt},
        {"CLOTUREDATESAISIE", 26, {L(2), L(2), L(3), L(3), L(100), L(9)}, Valeur::Entier(0), std::nullopt},
        {"CLOTUREDATECOULEUR", 35, {L(2), L(2), L(3), L(3), L(100), L(255)}, Valeur::Entier(0), std::nullopt},
        {"EFFACERECHEANCESANTERIEURES", 33, {T("'A'"), T("'B'"), T("'C'"), L(1), L(1), L(2)}, D(0), D(0)},
        {"SOMMESI", 29, {L(1), L(1), L(3), L(3), L(1), L(0), L(9), L(0)}, D(0), D(0)},
        {"TRI", 30, {L(1), L(1), L(3), L(3), L(1), L(1), Valeur::Booleen(false)}, Valeur::Entier(0), Valeur::Entier(0)},
    };
}

// Each call pushes 1 + 2 + apres values. A handler that finishes must leave exactly "dessous" and
// one result, which ASSERT_EQ(a.n, 2) checks.
TEST_F(FonctionsCalculPile, EachFunctionConsumesItsArgumentsAndLeavesItsResultInTheFirstSlot) {
    for (const CasPile& c : CasDePile()) {
        std::vector<Valeur> args{T("'P1'"), T("'T1'")};  // quoted names are found
        args.insert(args.end(), c.apres.begin(), c.apres.end());
        const Appel a = Appelle(f, c.code, args);
        EXPECT_TRUE(a.pris) << c.nom;
        ASSERT_EQ(a.n, 2) << c.nom;
        EXPECT_EQ(a.pile[0], T("dessous")) << c.nom;
        EXPECT_EQ(a.pile[1], c.resultat) << c.nom;
    }
}

// The three targets cover a missing page, a missing object and an object that exists but is not a
// grid. All three must behave alike for each function.
TEST_F(FonctionsCalculPile, AnUnknownPageObjectOrAnObjectThatIsNoGridGivesTheMissingGridResult) {
    const std::vector<std::pair<const char*, const char*>> cibles{
        {"P9", "T1"}, {"P1", "T9"}, {"P1", "TEXTE"}};
    for (const CasPile& c : CasDePile()) {
        for (const auto& [page, objet] : cibles) {
            std::vector<Valeur> args{T(page), T(objet)};
            args.insert(args.end(), c.apres.begin(), c.apres.end());
            const Appel a = Appelle(f, c.code, args);
            const std::string ou = std::string(c.nom) + " " + page + "." + objet;
            EXPECT_TRUE(a.pris) << ou;
            if (c.sansGrille) {
                ASSERT_EQ(a.n, 2) << ou;
                EXPECT_EQ(a.pile[1], *c.sansGrille) << ou;
            } else {
                // Nothing is consumed, so the height is every argument plus "dessous", and slot 1
                // is still the page name.
                EXPECT_EQ(a.n, static_cast<int>(args.size()) + 1) << ou << ": the arguments stay";
                EXPECT_EQ(a.pile[1], T(page)) << ou;
            }
        }
    }
}

// Without "dessous" and without the object name, each function finds one value fewer than it
// needs. It must still claim the code, and it must leave every value where it is.
TEST_F(FonctionsCalculPile, TooFewValuesLeaveTheStackAsItIs) {
    for (const CasPile& c : CasDePile()) {
        std::vector<Valeur> args{T("P1")};
        args.insert(args.end(), c.apres.begin(), c.apres.end());  // one short
        const Appel a = Appelle(f, c.code, args, false);
        EXPECT_TRUE(a.pris) << c.nom;
        EXPECT_EQ(a.n, static_cast<int>(args.size())) << c.nom;
    }
}

// Code 24 is not one of these functions, so pris is false and the stack keeps "dessous" and "P1".
TEST_F(FonctionsCalculPile, OtherCodesGoOnToTheNextHandler) {
    Appel a = Appelle(f, 24, {T("P1")});
    EXPECT_FALSE(a.pris);
    EXPECT_EQ(a.n, 2);
}

// ---------------------------------------------------------------- AMORT

// An investment row: months at columns 3..14 of row 2, the first-year
// total at column 2, the second and third at 15 and 16.
struct CasAmort {
    // cellules maps a column of row 2 to its entry. The call passes column 3 as the first month,
    // so the total is read one column before it and the later-year totals twelve and thirteen
    // columns after it.
    const char* nom;
    std::map<int, std::string> cellules;  // column -> entry
    std::int32_t annees;
    std::vector<double> parAnnee;         // years 1, 2, ...
};

// A month's amount is spread evenly over annees * 12 months, starting at its own month. For month
// 4, 1200 over 3 years is 400 a year: year 1 holds 9 months (300), years 2 and 3 hold 400 each,
// and year 4 holds the last 3 months (100). For month 7 over 1 year, 6 months fall in each year
// (600 and 600). When a month holds an amount, the first-year total at column 2 is not used.
TEST(Amort, StraightLineChargeProratedByMonth) {
    const std::vector<CasAmort> cas{
        {"first-year total only", {{2, "1200"}}, 3, {400, 400, 400, 0}},
        {"month 7 only, the first-year total ignored", {{9, "1200"}, {2, "5000"}}, 1, {600, 600, 0}},
        {"second-year total", {{15, "100"}}, 2, {0, 50, 50, 0}},
        {"third-year total", {{16, "300"}}, 3, {0, 0, 100, 0}},
        {"month 1 over two years", {{3, "2400"}}, 2, {1200, 1200, 0}},
        {"month 4 over three years", {{6, "1200"}}, 3, {300, 400, 400, 100, 0}},
        {"two months", {{3, "1200"}, {14, "1200"}}, 1, {1200 + 100, 1100, 0}},
    };
    for (const CasAmort& c : cas) {
        // Each case builds its own bench, so cells from one case never carry into the next.
        BancFonctions b;
        GrilleEnregistrement& g = b.Grille(1, "T1", 20, 3);
        for (const auto& [colonne, texte] : c.cellules) Nombre(g, colonne, 2, texte);
        b.Construit();
        FonctionsCalcul f(b.acces);
        for (std::size_t k = 0; k < c.parAnnee.size(); ++k) {
            const Appel a = Appelle(f, 25, {T("P1"), T("T1"), L(3), L(2), L(c.annees), L(static_cast<int>(k) + 1)});
            ASSERT_EQ(a.n, 2) << c.nom;
            EXPECT_NEAR(a.pile[1].EnDouble(), c.parAnnee[k], 1e-9) << c.nom << " year " << k + 1;
        }
    }
}

// Column 9 is month 7 and row 2 the investment row. The stored invalidation marks that cell, so
// AMORT reads no month amount and falls back on the 1200 first-year total: 1200 / 3 = 400 for year
// 1.
TEST(Amort, AMonthInvalidatedByCalculationHoldsNoAmount) {
    BancFonctions b;
    GrilleEnregistrement& g = b.Grille(1, "T1", 20, 3);
    Nombre(g, 2, 2, "1200");
    Nombre(g, 9, 2, "1200");
    b.Construit();
    b.T().CaseInvalidationStockeeChange(9, 2, 2);
    FonctionsCalcul f(b.acces);
    const Appel a = Appelle(f, 25, {T("P1"), T("T1"), L(3), L(2), L(3), L(1)});
    EXPECT_EQ(a.pile[1], D(400)) << "the first-year total stands in";
}

// With c = 250, the total column is 249 and the later-year columns are 262 and 263. All of them
// lie past the 20-column grid, so the result is 0 rather than a failure.
TEST(Amort, ZeroYearsIsADivisionErrorAndColumnsPastTheGridReadNothing) {
    BancFonctions b;
    Nombre(b.Grille(1, "T1", 20, 3), 2, 2, "1200");
    b.Construit();
    FonctionsCalcul f(b.acces);
    EXPECT_THROW(Appelle(f, 25, {T("P1"), T("T1"), L(3), L(2), L(0), L(1)}), formula::ErreurExecution);
    // c = 250: columns 249 to 263 lie past the grid and past 255.
    const Appel a = Appelle(f, 25, {T("P1"), T("T1"), L(250), L(2), L(1), L(1)});
    EXPECT_EQ(a.pile[1], D(0));
}

// ---------------------------------------------------------------- EFFACERECHEANCESANTERIEURES

// A schedule in rows 2..5: due dates in column 1, remaining capital in
// column 2; cells "DEB" and "FIN" mark its first and last rows, "RESTE"
// (column 3, row 1) takes the figure.
class Echeancier : public ::testing::Test {
protected:
    // Each due date and capital cell is a number cell. attributs.back() is taken to be the
    // attribute of the cell just written by Nombre, which is how DEB and FIN land on column 1,
    // rows 2 and 5, and how column 2 gets editable = -1.
    Echeancier() {
        GrilleEnregistrement& g = b.Grille(1, "T1", 3, 5);
        const std::vector<std::pair<std::string, std::string>> lignes{
            {"100", "900"}, {"200", "800"}, {"300", "700"}, {"400", "600"}};
        for (int i = 0; i < 4; ++i) {
            Nombre(g, 1, i + 2, lignes[static_cast<std::size_t>(i)].first);
            if (i == 0) g.attributs.back().nom = "DEB";
            if (i == 3) g.attributs.back().nom = "FIN";
            Nombre(g, 2, i + 2, lignes[static_cast<std::size_t>(i)].second);
            g.attributs.back().editable = -1;
        }
        // RESTE is the cell that receives the remaining capital. It starts empty, which is why the
        // tests read "" from it until a row is due.
        auto& reste = test::Attribut(g, 3, 1);
        reste.nom = "RESTE";
        reste.typeAffichage = 1;
        reste.editable = -1;
        b.Construit();
    }
    // The names are passed lowercase and quoted, yet they reach DEB, FIN and RESTE, as
    // TheLastInstalmentDue... expects. The value v is the date compared with the due dates.
    Appel Efface(Valeur v, const char* cible = "'reste'") {
        return Appelle(f, 33, {T("P1"), T("T1"), T("'deb'"), T("'fin'"), T(cible), std::move(v), L(1), L(2)});
    }
    // This lists the rows that LigneEstPLiee reports as nonzero, checked over all five rows of the
    // grid.
    std::vector<int> Pliees() {
        std::vector<int> r;
        for (int l = 1; l <= 5; ++l) {
            if (b.T().LigneEstPLiee(l) != 0) r.push_back(l);
        }
        return r;
    }
    BancFonctions b;
    FonctionsCalcul f{b.acces};
};

// With 250, the dues 100 and 200 have passed. The capital after the last of them (800) goes to
// RESTE. The rows for 100 and 200 leave the schedule, 300 and 400 move up to rows 2 and 3, and the
// two rows freed at the end (4 and 5) are folded.
TEST_F(Echeancier, TheLastInstalmentDueGivesItsFigureAndTheRowsUpToItAreHidden) {
    const Appel a = Efface(D(250));
    EXPECT_EQ(a.pile[1], D(0));
    EXPECT_EQ(b.T().CaseEditeur(3, 1), "800");
    EXPECT_EQ(b.T().CaseEditeur(1, 2), "300") << "the rows after it move up";
    EXPECT_EQ(Pliees(), (std::vector<int>{4, 5}));
    EXPECT_GE(b.reinitialisations, 1);
}

// A value equal to a due date counts as due: 100 removes one row, RESTE takes 900, and only row 5
// is freed.
TEST_F(Echeancier, AValueEqualToTheFirstRowHidesOnlyThatRow) {
    Efface(D(100));
    EXPECT_EQ(b.T().CaseEditeur(3, 1), "900");
    EXPECT_EQ(b.T().CaseEditeur(1, 2), "200");
    EXPECT_EQ(Pliees(), (std::vector<int>{5}));
}

// 50 is before every due date. L(250) is a long rather than a double, and T("'250'") is a string.
// None of the three erases anything or writes RESTE, and neither does an unknown target name.
// Because no grid changed, no reset was asked for.
TEST_F(Echeancier, NothingDueOrAnotherTypeOrAnUnknownNameChangesNothing) {
    for (Valeur v : {D(50), L(250), T("'250'")}) {
        const Appel a = Efface(v);
        EXPECT_EQ(a.pile[1], D(0));
        EXPECT_EQ(b.T().CaseEditeur(3, 1), "");
        EXPECT_TRUE(Pliees().empty());
    }
    Efface(D(250), "'AUCUNE'");
    EXPECT_TRUE(Pliees().empty());
    EXPECT_EQ(b.reinitialisations, 0);
}

// ---------------------------------------------------------------- closing dates

// Column 1 holds labels; columns 2..25 the months of two years from
// January 2024, their dates in row 1; rows 2 and 3 the actual and forecast
// figures.
class Cloture : public ::testing::Test {
protected:
    // The row-1 cells are number cells holding serial dates. Rows 2 to 4 start with text colour
    // 255, so a later colour of 0 or another value shows that the function wrote that cell.
    static constexpr int kMois = 24;
    Cloture() {
        GrilleEnregistrement& g = b.Grille(1, "T1", 1 + kMois, 4);
        for (int m = 1; m <= kMois; ++m) {
            Nombre(g, 1 + m, 1, std::to_string(static_cast<long>(Date(m))));
            for (int r = 2; r <= 4; ++r) {
                auto& a = test::Attribut(g, 1 + m, r);
                a.typeAffichage = 1;
                a.couleurTexte = 255;
            }
        }
        b.Construit();
    }
    // The date of month m (1: January 2024).
    static double Date(int m) { return formula::DateSerie(2024, m, 1); }
    // The zone runs from column 2, row 2, to column c2, row 3. With the default c2 = 13 it covers
    // months 1 to 12, so column 14 (month 13) and row 4 lie outside it. The date is cut to a whole
    // serial day.
    Appel Saisie(double d, int mode, int c2 = 13) {
        return Appelle(f, 26, {T("P1"), T("T1"), L(2), L(2), L(c2), L(3), L(static_cast<std::int32_t>(d)), L(mode)});
    }
    TableauClasse& g() { return b.T(); }
    BancFonctions b;
    FonctionsCalcul f{b.acces};
};

// A month is closed when its date is at most D. With D on month 5, months 1 to 5 open row 2, lock
// row 3 and flag it as invalidated by calculation, while open months hide row 2. With D on month
// 24, all twelve months are closed and row 2 is editable and shown again.
TEST_F(Cloture, Mode1OpensTheActualRowOfClosedMonthsAndTheForecastRowOfOpenOnes) {
    ASSERT_EQ(Saisie(Date(5), 1).pile[1], Valeur::Entier(0));
    for (int m = 1; m <= 12; ++m) {
        const int c = 1 + m;
        const bool clos = m <= 5;
        EXPECT_EQ(g().CaseEstEditable(c, 2), clos) << m;
        EXPECT_EQ(g().CaseEstEditable(c, 3), !clos) << m;
        EXPECT_EQ(g().CaseInvalidationCalculee(static_cast<std::uint8_t>(c), 3), clos ? 1 : 0) << m;
        EXPECT_EQ(g().CaseInvisible(c, 2) != 0, !clos) << m;
    }
    EXPECT_FALSE(g().CaseEstEditable(14, 2)) << "outside the zone";
    Saisie(Date(24), 1);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_TRUE(g().CaseEstEditable(1 + m, 2)) << m;
        EXPECT_EQ(g().CaseInvisible(1 + m, 2), 0) << m;
    }
}

// Closed months get kCouleurMoisClos in rows 1 to 3, so row 1, which is above the zone, is
// coloured too. Open months get 0. Column 14, outside the zone, keeps 255.
TEST_F(Cloture, Modes2And5ColourClosedMonthsBlue) {
    Saisie(Date(3), 2);
    for (int m = 1; m <= 12; ++m) {
        const std::int32_t attendu = m <= 3 ? kCouleurMoisClos : 0;
        for (int r : {1, 2, 3}) EXPECT_EQ(g().CaseCouleurTexte(1 + m, r), attendu) << m << "," << r;
    }
    EXPECT_EQ(g().CaseCouleurTexte(14, 2), 255);
    // Mode 5 reads the dates in the zone's first row, here row 2: empty
    // number cells, which read as errors and are never closed.
    Saisie(Date(24), 5);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(g().CaseCouleurTexte(1 + m, 2), 0) << m;
}

// The entries go to row 3 of month 1 (column 2) and month 7 (column 8). With D on month 4, the
// closed months lock row 3 with background -2 and lose their entry, so column 2 is emptied. The
// open months keep background -1 and the entry in column 8, and both of their rows are hidden.
TEST_F(Cloture, Mode3ClosesAndEmptiesTheEntryRowOfClosedMonths) {
    g().CaseUtilisateurChange(2, 3, "5", true);
    g().CaseUtilisateurChange(8, 3, "7", true);
    Saisie(Date(4), 3);
    for (int m = 1; m <= 12; ++m) {
        const int c = 1 + m;
        const bool clos = m <= 4;
        EXPECT_EQ(g().CaseEstEditable(c, 3), !clos) << m;
        EXPECT_EQ(g().CaseCouleurFond(c, 3), clos ? -2 : -1) << m;
        EXPECT_EQ(g().CaseInvisible(c, 2) != 0, !clos) << m;
        EXPECT_EQ(g().CaseInvisible(c, 3) != 0, !clos) << m;
    }
    EXPECT_EQ(g().CaseEditeur(2, 3), "");
    EXPECT_EQ(g().CaseEditeur(8, 3), "7");
}

// Mode 1 first closes months 1 to 5. Mode 4 then makes row 2 editable with background -1 in all
// twelve columns, even with a date of 0.
TEST_F(Cloture, Mode4OpensTheFirstRowWhateverTheDates) {
    Saisie(Date(5), 1);
    Saisie(0, 4);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_TRUE(g().CaseEstEditable(1 + m, 2)) << m;
        EXPECT_EQ(g().CaseCouleurFond(1 + m, 2), -1) << m;
    }
}

// Folding reaches all 24 months even though the zone ends at column 13. Each call also unfolds
// what the previous call folded, as the third call shows by leaving columns 14 to 25 open.
TEST_F(Cloture, Mode6FoldsTheMonthsBeforeTheClosingDate) {
    const auto pliees = [&] {
        std::vector<int> r;
        for (int c = 1; c <= 1 + kMois; ++c) {
            if (g().Colonne(c).Pliee != 0) r.push_back(c);
        }
        return r;
    };
    const auto de = [](int premiere, int derniere) {
        std::vector<int> r;
        for (int c = premiere; c <= derniere; ++c) r.push_back(c);
        return r;
    };
    Saisie(Date(1) - 10, 6);
    EXPECT_EQ(pliees(), de(14, 25)) << "D before the first month: the second year folded";
    Saisie(Date(5), 6);
    std::vector<int> attendu = de(2, 5);
    for (int c : de(14, 25)) attendu.push_back(c);
    EXPECT_EQ(pliees(), attendu) << "D on the fifth month: months 1 to 4 and the second year folded";
    Saisie(Date(13), 6);
    EXPECT_EQ(pliees(), de(2, 13)) << "D after the twelfth month: the first year folded";
}

// Mode 7 is not a known mode. The call still consumes its arguments and gives 0, and row 2 stays
// as built, not editable.
TEST_F(Cloture, AnotherModeChangesNothingButGivesZero) {
    const Appel a = Saisie(Date(24), 7);
    ASSERT_EQ(a.n, 2);
    EXPECT_EQ(a.pile[1], Valeur::Entier(0));
    EXPECT_FALSE(g().CaseEstEditable(2, 2));
}

// Code 35 takes a colour in place of a mode. Any month of the zone that is not closed gets text
// colour 0 in both rows, replacing the 255 set at construction.
TEST_F(Cloture, ClotureDateCouleurColoursClosedMonthsAndTheOthers0) {
    auto couleur = [&](double d) {
        return Appelle(f, 35, {T("P1"), T("T1"), L(2), L(2), L(13), L(3), L(static_cast<std::int32_t>(d)), L(4227072)});
    };
    ASSERT_EQ(couleur(Date(1) - 1).pile[1], Valeur::Entier(0));
    for (int m = 1; m <= 12; ++m) {
        for (int r : {2, 3}) EXPECT_EQ(g().CaseCouleurTexte(1 + m, r), 0) << m;
    }
    // With D on month 6, row 3 of months 1 to 6 takes the given colour and months 7 to 12 get 0.
    // Row 4 lies outside the zone and keeps 255.
    couleur(Date(6));
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(g().CaseCouleurTexte(1 + m, 3), m <= 6 ? 4227072 : 0) << m;
    EXPECT_EQ(g().CaseCouleurTexte(2, 4), 255) << "outside the zone";
}

// ---------------------------------------------------------------- SOMMESI

// Rows 1..4: criterion in column 1, figures in columns 2 and 3; row 5 is a
// criterion row over columns 2 and 3.
struct CasSomme {
    const char* nom;
    // A positive k is the criterion column. A negative k is the criterion row, with the sign
    // flipped, so -5 means row 5. a, b and mode choose the test applied to each criterion.
    std::int32_t k;
    Valeur a, b;
    int mode;
    double attendu;
};

// The figures are read from columns 2 and 3, rows 1 to 4. The column-1 criterion of row 4 is an
// empty number cell, so row 4 fails every column test. The row-5 criteria are 5 under column 2 and
// 7 under column 3.
TEST(SommeSi, SumsTheRowsOrColumnsWhoseCriterionPasses) {
    BancFonctions banc;
    GrilleEnregistrement& g = banc.Grille(1, "T1", 3, 5);
    const std::vector<std::vector<std::string>> lignes{
        {"1", "1,5", "1,5"}, {"2", "10", "20"}, {"3", "100", "200"}, {"", "1000", "2000"}, {"", "5", "7"}};
    for (std::size_t r = 0; r < lignes.size(); ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (!lignes[r][c].empty()) Nombre(g, static_cast<int>(c) + 1, static_cast<int>(r) + 1, lignes[r][c]);
        }
    }
    test::Attribut(g, 1, 4).typeAffichage = 1;  // an empty number cell: an error value
    banc.Construit();
    FonctionsCalcul f(banc.acces);
    // Mode 0 keeps a <= x <= b and mode 1 keeps what lies outside. On a criterion row, mode 3
    // keeps x > a and mode 4 keeps x <= a. For example, "between 1 and 3" keeps rows 1 to 3: (1,5
    // + 1,5) + (10 + 20) + (100 + 200) = 333.
    const std::vector<CasSomme> cas{
        {"no criterion", 0, L(0), L(9), 0, 0},
        {"1.5 + 1.5 is 3, as Somme adds them", 1, L(1), L(1), 0, 3},
        {"A = B keeps the equal values", 1, L(2), L(2), 0, 30},
        {"between 1 and 3", 1, L(1), L(3), 0, 3 + 30 + 300},
        {"outside 2..2", 1, L(2), L(2), 1, 3 + 300},
        {"mode 3 on a column never passes", 1, L(0), L(0), 3, 0},
        {"mode 4 on a column never passes", 1, L(9), L(0), 4, 0},
        {"another mode never passes", 1, L(0), L(9), 2, 0},
        {"criterion row: x > 6", -5, L(6), L(0), 3, 1.5 + 20 + 200 + 2000},
        {"criterion row: x <= 5", -5, L(5), L(0), 4, 1.5 + 10 + 100 + 1000},
        {"criterion row between 6 and 7", -5, L(6), L(7), 0, 1.5 + 20 + 200 + 2000},
    };
    for (const CasSomme& c : cas) {
        const Appel a = Appelle(f, 29, {T("P1"), T("T1"), L(2), L(1), L(3), L(4), L(c.k), c.a, c.b, L(c.mode)});
        ASSERT_EQ(a.n, 2) << c.nom;
        EXPECT_EQ(a.pile[1], D(c.attendu)) << c.nom;
    }
}

// The figures a sum of the same cells shows: 13 875,30 + 14 102,60 +
// 15 340,15 is 43 318,05, not the 43 318 of a total rounded at each step;
// a total past the 32-bit range is kept whole; one past the largest
// double is the overflow error, as a sum's is.
TEST(SommeSi, AddsTheFiguresAsASumOfTheSameCellsDoes) {
    BancFonctions banc;
    GrilleEnregistrement& g = banc.Grille(1, "T1", 3, 3);
    Nombre(g, 1, 1, "13875,3");
    Nombre(g, 2, 1, "14102,6");
    Nombre(g, 3, 1, "15340,15");
    Nombre(g, 1, 2, "2000000000");
    Nombre(g, 2, 2, "2000000000");
    Nombre(g, 3, 2, "0,5");
    Nombre(g, 1, 3, "1E308");
    Nombre(g, 2, 3, "1E308");
    Nombre(g, 3, 3, "0");
    banc.Construit();
    FonctionsCalcul f(banc.acces);
    // K = -1: every column whose row-1 figure is at least 0 (mode 0, A = 0, B = 1E9).
    const Appel a = Appelle(f, 29, {T("P1"), T("T1"), L(1), L(1), L(3), L(1), L(-1), L(0), D(1e9), L(0)});
    EXPECT_EQ(a.pile[1].EnDouble(), 13875.3 + 14102.6 + 15340.15);
    EXPECT_EQ(formula::FormatNombre(a.pile[1].EnDouble()), "43318,05");
    // The zone moves to row 2 while the criteria stay in row 1, so all three columns pass: 2e9 +
    // 2e9 + 0,5 = 4000000000,5. This needs a double, because it is past the 32-bit range.
    const Appel b = Appelle(f, 29, {T("P1"), T("T1"), L(1), L(2), L(3), L(2), L(-1), L(0), D(1e9), L(0)});
    EXPECT_EQ(b.pile[1], D(4000000000.5));
    // 1E308 + 1E308 is past the largest double, so the call must throw ErreurExecution with
    // kDepassement rather than push a value.
    try {
        Appelle(f, 29, {T("P1"), T("T1"), L(1), L(3), L(3), L(3), L(-1), L(0), D(1e9), L(0)});
        ADD_FAILURE() << "1E308 + 1E308 gave a value";
    } catch (const formula::ErreurExecution& e) {
        EXPECT_EQ(e.numero(), formula::erreur::kDepassement);
    }
}

// ---------------------------------------------------------------- TRI

TEST(Tri, SortsTheBlockByTheKeyColumnThroughTheGrid) {
    BancFonctions banc;
    GrilleEnregistrement& g = banc.Grille(1, "T1", 2, 4);
    // The keys 3, 1, 2 and 0 sit in column 1 with the letters c, a, b and z beside them, so the
    // order of column 2 shows where each whole row went.
    const std::vector<std::pair<std::string, std::string>> lignes{{"3", "c"}, {"1", "a"}, {"2", "b"}, {"0", "z"}};
    for (int r = 0; r < 4; ++r) {
        Nombre(g, 1, r + 1, lignes[static_cast<std::size_t>(r)].first);
        test::Texte(g, 2, r + 1, lignes[static_cast<std::size_t>(r)].second);
    }
    banc.Construit();
    FonctionsCalcul f(banc.acces);
    // The sorted block runs from column 1, row 1, to column 2, row 3. Sorted by the column-1 key
    // in descending order it becomes 3, 2, 1, so the letters read c, b, a. Row 4 (z) lies outside
    // the block and stays.
    const Appel a = Appelle(f, 30, {T("P1"), T("T1"), L(1), L(1), L(2), L(3), L(1), L(2), Valeur::Booleen(false)});
    EXPECT_EQ(a.pile[1], Valeur::Entier(0));
    EXPECT_EQ(banc.reinitialisations, 1);
    std::string ordre;
    for (int r = 1; r <= 4; ++r) ordre += banc.T().CaseEditeur(2, r);
    EXPECT_EQ(ordre, "cbaz") << "rows 1 to 3 in descending order, row 4 left";
}

// ---------------------------------------------------------------- currencies

class Monnaies : public ::testing::Test {
protected:
    Monnaies() { b.Construit(); }
    // This reads a reference rate from the fake settings store, with -1 when the entry is absent.
    double Reference(std::string_view nom) {
        return reglages.LireReel(formula::kReglagesMonnaieApplication, formula::kReglagesMonnaieSection, nom)
            .value_or(-1);
    }
    void MetReference(std::string_view nom, double v) {
        // ASSERT_TRUE inside a void helper ends only this helper. The calling test goes on even if
        // the write was refused.
        ASSERT_TRUE(formula::EuroMonnaieTauxConversionChange(reglages, nom, v));
    }
    BancFonctions b;
    formula::TableMonnaies table;
    platform::MagasinReglagesFactice reglages;
    // FonctionsMonnaie holds this flag by reference. CONVINIT in play sets it to -1, and ending
    // the conversion puts it back to 0.
    std::int16_t enCours = 0;
    // Each call of the open and close callbacks is recorded here in order, so the tests can check
    // that the window opened and closed exactly once.
    std::vector<std::string> fenetre;
    FonctionsMonnaie f{b.acces,
                       {table, &reglages, enCours,
                        [this](std::string_view titre, std::string_view texte) {
                            fenetre.push_back("ouvre " + std::string(titre) + " / " + std::string(texte));
                        },
                        [this] { fenetre.push_back("ferme"); }}};
};

TEST_F(Monnaies, TableFunctionsReadAndChangeEntries) {
    struct Cas {
        const char* nom;
        int code;
        std::vector<Valeur> args;
        Valeur resultat;
    };
    // Codes 71 and 76 read the rate and name of an entry, and 74 and 78 change them. Index 20
    // gives an empty name.
    const std::vector<Cas> cas{
        {"CONVTX(0)", 71, {L(0)}, D(1.0)},
        {"CONVTX(16)", 71, {L(16)}, D(8.25)},
        {"CONVNOM(20)", 76, {L(20)}, T("")},
        {"CONVNOM(1)", 76, {L(1)}, T("Euro")},
        {"CONVUSERTAUX(3; 0)", 74, {L(3), L(0)}, Valeur::Entier(0)},
        {"CONVUSERTAUX(19; 2,5)", 74, {L(19), D(2.5)}, Valeur::Entier(0)},
        {"CONVUSERNOM(19; 'Yen')", 78, {L(19), T("'Yen'")}, Valeur::Entier(0)},
        {"CONVUSERNOM(20; 'X')", 78, {L(20), T("'X'")}, Valeur::Entier(0)},
    };
    for (const Cas& c : cas) {
        const Appel a = Appelle(f, c.code, c.args);
        EXPECT_TRUE(a.pris) << c.nom;
        ASSERT_EQ(a.n, 2) << c.nom;
        EXPECT_EQ(a.pile[1], c.resultat) << c.nom;
    }
    // CONVUSERTAUX(3; 0) still gives 0 on the stack, but entry 3 keeps its rate.
    EXPECT_EQ(table.MonnaieTauxGet(3), 40.3399) << "a rate of 0 is refused";
    EXPECT_EQ(table.MonnaieTauxGet(19), 2.5);
    EXPECT_EQ(table.MonnaieNomGet(19), "Yen") << "quotes stripped";
    // With too few values, each currency function leaves the stack as it is: 71 and 76 on an empty
    // stack, and 74, 78 and 75 on a single value.
    for (int code : {71, 76}) EXPECT_EQ(Appelle(f, code, {}, false).n, 0);
    for (int code : {74, 78, 75}) EXPECT_EQ(Appelle(f, code, {L(1)}, false).n, 1) << code;
    EXPECT_FALSE(Appelle(f, 72, {}).pris) << "CONVCHANGE is the zone functions'";
}

TEST_F(Monnaies, ConvInitAndConvFinBracketTheReferenceRatesAndTheWindowInPlay) {
    MetReference("USD", 1.1);
    MetReference("SEK", 9.5);
    // CONVINIT saves the reference rates 1.1 and 9.5 and writes 0.9106 and 8.25 in their place.
    // Because the bench is in play, it also sets enCours and opens the window.
    const Appel a = Appelle(f, 75, {L(17), L(16)});
    ASSERT_EQ(a.n, 2);
    EXPECT_EQ(a.pile[1], Valeur::Entier(0));
    EXPECT_EQ(Reference("USD"), 0.9106);
    EXPECT_EQ(Reference("SEK"), 8.25);
    EXPECT_EQ(enCours, -1);
    EXPECT_EQ(fenetre, (std::vector<std::string>{"ouvre Conversion de l'unit\xE9 mon\xE9taire / En cours..."}));
    // CONVFIN pushes nothing, so only "dessous" is left. It writes the saved rates back, clears
    // enCours and closes the window.
    const Appel fin = Appelle(f, 77, {});
    EXPECT_EQ(fin.n, 1) << "CONVFIN leaves the stack as it is";
    EXPECT_EQ(enCours, 0);
    EXPECT_EQ(fenetre.back(), "ferme");
    EXPECT_EQ(Reference("USD"), 1.1);
    EXPECT_EQ(Reference("SEK"), 9.5);
}

TEST_F(Monnaies, OutsidePlayConvInitChangesTheRatesOnly) {
    // Mode 1 is out of play. CONVINIT still saves and replaces the rates, but it touches neither
    // the window nor enCours, and ConversionTerminer later writes the rates back without closing
    // anything.
    b.mode = 1;
    MetReference("USD", 1.1);
    Appelle(f, 75, {L(17), L(16)});
    EXPECT_EQ(Reference("USD"), 0.9106);
    EXPECT_TRUE(fenetre.empty());
    EXPECT_EQ(enCours, 0);
    f.ConversionTerminer();
    EXPECT_EQ(Reference("USD"), 1.1) << "the end writes the rates back";
    EXPECT_TRUE(fenetre.empty());
}

TEST_F(Monnaies, AConversionLeftOpenIsEndedOnceAndAStartedAgainOneKeepsTheFirstRates) {
    MetReference("USD", 1.1);
    MetReference("SEK", 9.5);
    // The second CONVINIT changes the rates again (USD to 1.0) but keeps the first saved values.
    // The end therefore brings back 1.1 and 9.5, not the rates of the first call.
    Appelle(f, 75, {L(17), L(16)});
    Appelle(f, 75, {L(1), L(8)});
    EXPECT_EQ(Reference("USD"), 1.0);
    EXPECT_TRUE(f.ConversionOuverte());
    f.ConversionTerminer();
    EXPECT_EQ(Reference("USD"), 1.1);
    EXPECT_EQ(Reference("SEK"), 9.5);
    EXPECT_EQ(enCours, 0);
    EXPECT_EQ(fenetre.back(), "ferme");
    const std::size_t appels = fenetre.size();
    // A second end finds no open conversion and makes no callback.
    f.ConversionTerminer();
    EXPECT_EQ(fenetre.size(), appels) << "nothing more to end";
    EXPECT_FALSE(f.ConversionOuverte());
}

TEST_F(Monnaies, ARateOfZeroIsNeverADivisor) {
    // The converted grid lives on a second bench, banc, while f stays bound to the fixture's
    // bench. The zone conversion is called directly with the same settings store, so it sees the
    // rate of 0.
    BancFonctions banc;
    GrilleEnregistrement& g = banc.Grille(1, "T1", 1, 1);
    Nombre(g, 1, 1, "100");
    banc.Construit();
    Appelle(f, 75, {L(0), L(16)});  // "USD" gets 0
    EXPECT_EQ(Reference("USD"), 0.0);
    // With a reference rate of 0, the cell keeps 100 instead of dividing by zero.
    banc.T().ZoneMonnaieConvertir(1, 1, 1, 1, reglages);
    EXPECT_EQ(banc.T().CaseEditeur(1, 1), "100");
    // CONVFIN closes the bracket and writes the saved rates back into the settings store.
    Appelle(f, 77, {});
}

}  // namespace
}  // namespace korv::grid
