// A plan opened, a new plan, a part loaded back and an older plan converted
// on the sample played as a user plays it: every page shown, every editable
// cell typed into, the forecast's closing date moved (its page's script then
// makes other cells editable). Each grid then equals, cell by cell, and the
// saved plan byte for byte, what a fresh program gives after the same
// operation.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "formula/expression.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/chargeur_ancien.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "platform/binary_writer.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

using testsupport::ChargerExemple;
using testsupport::PiloteProgramme;
namespace fs = std::filesystem;

constexpr int kVentesReelles = 7;
constexpr int kVentesPrevues = 8;
constexpr int kCloture = 9;

void Demarrer(PiloteProgramme& p) {
    p.Moteur().Plan().PlanAffaireInitialisations();
    ChargerExemple(p);
}

plan::DocumentPlan& D(PiloteProgramme& p) { return p.Programme().Document(); }

int Page(PiloteProgramme& p, const char* nom) { return engine::NumeroDePage(p.Moteur().scene, nom); }

grid::TableauClasse& Previsions(PiloteProgramme& p) {
    const int page = Page(p, "FINANCES");
    return *p.Programme().Grilles().Grille(static_cast<std::int16_t>(page),
                                           static_cast<std::int16_t>(engine::NumeroObjet(p.Moteur().scene, page, "PREVISIONS")));
}

// Every grid of the scene: (page, object).
std::vector<std::pair<int, int>> Grilles(PiloteProgramme& p) {
    std::vector<std::pair<int, int>> v;
    const engine::Scene& s = p.Moteur().scene;
    for (int page = 1; page <= s.PageNb(); ++page) {
        for (int o = 1; o <= s.Page(page).ObjetNb(); ++o) {
            if (s.Page(page).Objet(o).Type() == engine::TypeObjet::Tableau) v.emplace_back(page, o);
        }
    }
    return v;
}

grid::TableauClasse& Grille(PiloteProgramme& p, std::pair<int, int> po) {
    return *p.Programme().Grilles().Grille(static_cast<std::int16_t>(po.first), static_cast<std::int16_t>(po.second));
}

void Montrer(PiloteProgramme& p, int page) {
    engine::SauteALaPage(p.Moteur(), page);
    p.ExecuterJusqua(p.Horloge().Maintenant() + 400);
}

// What a user types into a cell of each display type.
std::string Frappe(const grid::TableauClasse& g, int c, int r) {
    switch (g.Attribut(c, r).TypeAffichage) {
    case 1: return "123";
    case 2: return "12";
    case 3: return "15/05/2025";
    default: return "Saisie";
    }
}

// Each page shown in turn, every cell editable there typed into as the edit
// box ends an edit (the forecast's closing date last); then the forecast
// closed at the end of June, so that the date's script opens April to June
// of the actual sales and closes their forecasts, which hold what was typed;
// back to the start page.
void Utiliser(PiloteProgramme& p) {
    const engine::Scene& s = p.Moteur().scene;
    grid::MagasinGrilles& grilles = p.Programme().Grilles();
    const int finances = Page(p, "FINANCES");
    for (int page = 1; page <= s.PageNb(); ++page) {
        Montrer(p, page);
        for (const auto& po : Grilles(p)) {
            if (po.first != page) continue;
            grid::TableauClasse& g = Grille(p, po);
            const bool previsions = &g == &Previsions(p);
            for (int c = 1; c <= g.ColonneNb(); ++c) {
                for (int r = 1; r <= g.LigneNb(); ++r) {
                    if (!g.CaseEstEditable(c, r) || (previsions && c == 2 && r == kCloture)) continue;
                    (void)grilles.FinEditionCase(po.first, po.second, c, r, Frappe(g, c, r));
                }
            }
            grilles.RecalculerPage(page);
        }
    }
    Montrer(p, finances);
    grid::TableauClasse& g = Previsions(p);
    ASSERT_TRUE(g.CaseEstEditable(2, kCloture));
    ASSERT_TRUE(grilles.FinEditionCase(finances, g.Objet(), 2, kCloture, "30/06/2025"));
    Montrer(p, finances);
    // April's forecast, typed into while it was open, is now closed.
    ASSERT_FALSE(g.CaseEstEditable(6, kVentesPrevues));
    ASSERT_EQ(g.Case(6, kVentesPrevues)->Texte, "123");
    ASSERT_TRUE(g.CaseEstEditable(6, kVentesReelles));
    // The months scrolled on by one.
    const int premiere = g.DecalageColonne();
    testsupport::CliquerObjet(p, "FINANCES", "MOIS_SUIVANTS");
    ASSERT_GT(g.DecalageColonne(), premiere);
    testsupport::CliquerObjet(p, "FINANCES", "RETOUR");
    ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
}

std::string Decrit(const grid::CaseTableau& x, const grid::TableauCaseAttributClasse& a) {
    return "'" + x.Texte + "' '" + x.Valeur + "' type " + std::to_string(x.ResultatType) + " editable " +
           std::to_string(a.Editable) + " fond " + std::to_string(a.CouleurFond) + " texte " +
           std::to_string(a.CouleurTexte) + " invisible " + std::to_string(a.Invisible) + " fusion " +
           std::to_string(a.Fusion) + " invalidation " + std::to_string(a.Invalidation);
}

// Where the grids of the two programs differ: each cell's text, value,
// result type, formula and settings, the folds and the first displayed cell.
std::vector<std::string> Ecarts(PiloteProgramme& a, PiloteProgramme& b, int seulePage = 0) {
    std::vector<std::string> ecarts;
    for (const auto& po : Grilles(a)) {
        if (seulePage != 0 && po.first != seulePage) continue;
        const grid::TableauClasse& ga = Grille(a, po);
        const grid::TableauClasse& gb = Grille(b, po);
        const std::string nom = a.Moteur().scene.Page(po.first).Objet(1).nom + "." +
                                a.Moteur().scene.Page(po.first).Objet(po.second).nom;
        if (ga.ColonneNb() != gb.ColonneNb() || ga.LigneNb() != gb.LigneNb()) {
            ecarts.push_back(nom + ": size");
            continue;
        }
        if (ga.DecalageColonne() != gb.DecalageColonne() || ga.DecalageLigne() != gb.DecalageLigne()) {
            ecarts.push_back(nom + ": first displayed cell");
        }
        for (int c = 1; c <= ga.ColonneNb(); ++c) {
            const auto& x = ga.Colonne(c);
            const auto& y = gb.Colonne(c);
            if (x.Pliee != y.Pliee) ecarts.push_back(nom + ": fold of column " + std::to_string(c));
            if (x.Marque1 != y.Marque1) ecarts.push_back(nom + ": lock of column " + std::to_string(c));
            if (x.Marque3 != y.Marque3) ecarts.push_back(nom + ": sort mark of column " + std::to_string(c));
        }
        for (int r = 1; r <= ga.LigneNb(); ++r) {
            const auto& x = ga.Ligne(r);
            const auto& y = gb.Ligne(r);
            if (x.Pliee != y.Pliee) ecarts.push_back(nom + ": fold of row " + std::to_string(r));
            if (x.Marque1 != y.Marque1) ecarts.push_back(nom + ": remembered fold of row " + std::to_string(r));
            if (x.Marque2 != y.Marque2) ecarts.push_back(nom + ": lock of row " + std::to_string(r));
        }
        for (int c = 1; c <= ga.ColonneNb(); ++c) {
            for (int r = 1; r <= ga.LigneNb(); ++r) {
                const grid::CaseTableau& xa = *ga.Case(c, r);
                const grid::CaseTableau& xb = *gb.Case(c, r);
                const bool formules = (xa.Formule == nullptr) == (xb.Formule == nullptr) &&
                                      (!xa.Formule || xa.Formule->Enregistrement() == xb.Formule->Enregistrement());
                if (xa.Texte != xb.Texte || xa.Valeur != xb.Valeur || xa.ResultatType != xb.ResultatType ||
                    !formules || !(ga.Attribut(c, r) == gb.Attribut(c, r))) {
                    ecarts.push_back(nom + "(" + std::to_string(c) + "," + std::to_string(r) +
                                     "): " + Decrit(xa, ga.Attribut(c, r)) + " / fresh " + Decrit(xb, gb.Attribut(c, r)));
                }
            }
        }
    }
    return ecarts;
}

std::string Liste(const std::vector<std::string>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size() && i < 20; ++i) s += v[i] + "\n";
    return s;
}

class PlanReinitialise : public ::testing::Test {
protected:
    PlanReinitialise() {
        Demarrer(p);
        Demarrer(frais);
        a_ = (fs::path(frais.DossierProgramme()) / "a.tvr").string();
        b_ = (fs::path(frais.DossierProgramme()) / "b.tvr").string();
        // B: a new plan, nothing in the forecast. A: the forecast's first
        // months typed in, actual and forecast sales.
        PiloteProgramme auteur;
        Demarrer(auteur);
        D(auteur).PlanAffaireNouveau();
        EXPECT_EQ(D(auteur).PlanAffaireEnregistrer(b_, false, 0, false), plan::kEnregistre);
        grid::TableauClasse& g = Previsions(auteur);
        const int finances = Page(auteur, "FINANCES");
        grid::MagasinGrilles& grilles = auteur.Programme().Grilles();
        const char* reelles[] = {"9800", "10400", "11900"};
        for (int c = 3; c <= 5; ++c) {
            grilles.FinEditionCase(finances, g.Objet(), c, kVentesReelles, reelles[c - 3]);
            grilles.FinEditionCase(finances, g.Objet(), c, kVentesPrevues, "10000");
        }
        EXPECT_EQ(D(auteur).PlanAffaireEnregistrer(a_, false, 0, false), plan::kEnregistre);
    }

    PiloteProgramme p;
    PiloteProgramme frais;
    std::string a_;
    std::string b_;
};

TEST_F(PlanReinitialise, APlanOpenedAfterEveryPageWasUsedIsWhatAFreshProgramOpens) {
    Utiliser(p);
    D(p).PlanAffaireOuvrir(a_, false, 0);
    ASSERT_EQ(Previsions(p).Case(3, kVentesReelles)->Texte, "9800");
    D(p).PlanAffaireOuvrir(b_, false, 0);
    // The currency table is the program's, not the plan's: an open keeps
    // what the currency page's entries stored in it.
    frais.Moteur().Monnaies = p.Moteur().Monnaies;
    D(frais).PlanAffaireOuvrir(b_, false, 0);

    EXPECT_EQ(Previsions(p).CaseResultatInterne(2, kVentesReelles), "0");
    const std::vector<std::string> ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
    EXPECT_TRUE(D(p).Octets(0) == D(frais).Octets(0)) << "saved, the plan is what the fresh program saves";
    EXPECT_FALSE(p.Programme().Plan().PlanAffaireModifie());
}

// The plan a program saves at its start holds the sample's examples, the
// action plan's merged bars among them: opened after use, it shows them
// as they were.
TEST_F(PlanReinitialise, ThePlanSavedAtTheStartOpenedAfterUseShowsTheSampleAsItStarted) {
    const std::string depart = (fs::path(frais.DossierProgramme()) / "depart.tvr").string();
    ASSERT_EQ(D(frais).PlanAffaireEnregistrer(depart, false, 0, false), plan::kEnregistre);
    const int page = Page(p, "TABPLANACTION");
    grid::TableauClasse& action = Grille(p, {page, engine::NumeroObjet(p.Moteur().scene, page, "ACTION")});
    const std::vector<int> barre{0, 1, 2, 0, 0, 0, 0};
    auto Fusions = [&](int r) {
        std::vector<int> v;
        for (int c = 1; c <= 7; ++c) v.push_back(action.CaseFusion(c, r));
        return v;
    };
    ASSERT_EQ(Fusions(2), barre);
    Utiliser(p);
    D(p).PlanAffaireOuvrir(depart, false, 0);
    frais.Moteur().Monnaies = p.Moteur().Monnaies;
    D(frais).PlanAffaireOuvrir(depart, false, 0);

    EXPECT_EQ(Fusions(2), barre);
    EXPECT_EQ(Previsions(p).Case(3, kVentesReelles)->Texte, "9800");
    const std::vector<std::string> ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
    EXPECT_TRUE(D(p).Octets(0) == D(frais).Octets(0));
}

TEST_F(PlanReinitialise, ANewPlanAfterEveryPageWasUsedIsWhatAFreshProgramMakes) {
    Utiliser(p);
    D(p).PlanAffaireNouveau();
    D(frais).PlanAffaireNouveau();

    EXPECT_EQ(Previsions(p).Case(3, kVentesPrevues)->Texte, "");
    EXPECT_EQ(Previsions(p).Case(6, kVentesPrevues)->Texte, "") << "a forecast the script closed";
    const std::vector<std::string> ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
    EXPECT_TRUE(D(p).Octets(0) == D(frais).Octets(0));
}

TEST_F(PlanReinitialise, APartLoadedBackGivesItsPageWhatAFreshProgramGivesIt) {
    const int finances = Page(p, "FINANCES");
    const std::string partie = (fs::path(frais.DossierProgramme()) / "finances.tvr").string();
    D(frais).PlanAffaireOuvrir(b_, false, 0);
    ASSERT_EQ(D(frais).PlanAffaireEnregistrer(partie, false, static_cast<std::int16_t>(finances), false),
              plan::kEnregistre);
    Utiliser(p);
    D(p).PlanAffaireOuvrir(partie, false, static_cast<std::int16_t>(finances));
    D(frais).PlanAffaireOuvrir(partie, false, static_cast<std::int16_t>(finances));

    const std::vector<std::string> ecarts = Ecarts(p, frais, finances);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
    EXPECT_TRUE(D(p).Octets(static_cast<std::int16_t>(finances)) == D(frais).Octets(static_cast<std::int16_t>(finances)));
}

// A 2.2 document whose grid records are all empty and whose texts are
// blank: its conversion resets every page of today's scene. The old writer
// wrote nothing for its conversion page.
std::string DocumentAncienVide() {
    BinaryWriter w;
    w.i32(22);
    w.i16(1);
    w.i16(0);
    for (const plan::EntreeAncienne& e : plan::EntreesD22()) {
        if (e.nom == plan::kPageConversion) continue;
        for (const plan::ElementAncien& x : e.elements) {
            if (x.genre == plan::GenreElementAncien::Texte) {
                w.fileString("");
                continue;
            }
            w.u8(1);
            w.u8(1);
            w.zeros(2 * (std::size_t{x.colonnes} + x.lignes));
            w.zeros(5);
        }
    }
    for (int i = 1; i <= 45; ++i) {
        w.fileString("");
        w.fileString("");
        w.i16(0);
    }
    return w.take();
}

TEST_F(PlanReinitialise, AnOlderPlanConvertedAfterEveryPageWasUsedIsWhatAFreshProgramConverts) {
    const std::string ancien = (fs::path(frais.DossierProgramme()) / "ancien.tvr").string();
    {
        std::ofstream f(ancien, std::ios::binary);
        const std::string octets = DocumentAncienVide();
        f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    }
    Utiliser(p);
    D(p).PlanAffaireOuvrir(ancien, false, 0);
    D(frais).PlanAffaireOuvrir(ancien, false, 0);

    const std::vector<std::string> ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
    EXPECT_TRUE(D(p).Octets(0) == D(frais).Octets(0));
    EXPECT_TRUE(p.Programme().Plan().PlanAffaireModifie()) << "a converted plan is to be saved";
}

// A block of three rows: entries in column 1, a formula in row 2 only of
// column 3. A button removes the rows of the selection from the block.
constexpr const char* kSceneBloc = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=3 row=2 text="=7"
  attribute col=1 row=1 editable=-1 type=1 name="HAUT"
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1 name="BAS"
  attribute col=3 row=2 type=1
object kind=action name="CACHE" A1=11 B3=1 text="QUE PASSEVALEUR = CACHERLIGNE('DEBUT';'G';'HAUT';'BAS')"
object kind=bouton name="B" rect=7000,1500,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
)S";

TEST(PlanReinitialiseBloc, ANewPlanAfterARowRemovalGivesBackTheScenesFormulasAndFolds) {
    auto Demarrer = [](PiloteProgramme& x) {
        x.Moteur().Plan().PlanAffaireInitialisations();
        x.ChargerScene(kSceneBloc);
        x.ExecuterJusquARepos();
    };
    PiloteProgramme p;
    PiloteProgramme frais;
    Demarrer(p);
    Demarrer(frais);
    grid::TableauClasse& g = *p.Programme().Grilles().Grille(1, 2);
    for (int r = 1; r <= 3; ++r) ASSERT_TRUE(p.Programme().Grilles().FinEditionCase(1, 2, 1, r, std::to_string(r)));
    p.Clic(100, 600 + 1000, 600 + 225);  // row 1 selected
    p.Clic(300, 7600, 1800);             // removed
    p.ExecuterJusqua(400);
    ASSERT_EQ(g.Case(1, 1)->Texte, "2");
    ASSERT_EQ(g.LigneEstPLiee(3), -1);

    D(p).PlanAffaireNouveau();
    D(frais).PlanAffaireNouveau();
    EXPECT_TRUE(g.Case(3, 2)->Formule != nullptr);
    EXPECT_EQ(g.CaseResultatInterne(3, 2), "7");
    EXPECT_EQ(g.LigneEstPLiee(3), 0);
    const std::vector<std::string> ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
    EXPECT_TRUE(D(p).Octets(0) == D(frais).Octets(0));
}

// Page 25 holds a grid of 23 columns whose last column computes 2 in rows
// 3 to 16: a plan of version 2.30 gives those cells "=45" when it is read.
std::string SceneGrille23() {
    std::string s = "scene\n";
    for (int i = 1; i <= 24; ++i) s += "page\nobject kind=fond name=\"P" + std::to_string(i) + "\" rect=0,0,9600,7200\n";
    s += "page\nobject kind=fond name=\"P25\" rect=0,0,9600,7200\n"
         "object kind=tableau name=\"G\" rect=0,0,9000,6000\n  grid cols=23 rows=16\n";
    for (int c = 1; c <= 23; ++c) s += "  column " + std::to_string(c) + " width=300\n";
    for (int r = 1; r <= 16; ++r) s += "  row " + std::to_string(r) + " height=300\n";
    for (int r = 3; r <= 16; ++r) {
        s += "  cell col=23 row=" + std::to_string(r) + " text=\"=2\"\n";
        s += "  attribute col=23 row=" + std::to_string(r) + " type=1\n";
    }
    return s;
}

TEST(PlanReinitialiseBloc, AfterAVersion230PlanANewPlanOrAnOpenGivesBackTheScenesFormulas) {
    auto Demarrer = [](PiloteProgramme& x) {
        x.Moteur().Plan().PlanAffaireInitialisations();
        x.ChargerScene(SceneGrille23());
        x.ExecuterJusquARepos();
    };
    PiloteProgramme p;
    PiloteProgramme frais;
    Demarrer(p);
    Demarrer(frais);
    const std::string courant = (fs::path(frais.DossierProgramme()) / "courant.tvr").string();
    ASSERT_EQ(D(frais).PlanAffaireEnregistrer(courant, false, 0, false), plan::kEnregistre);
    // Version 2.30: the grid's record written for 22 columns, no step.
    BinaryWriter w;
    w.i32(230);
    w.i16(1);
    w.i16(0);
    w.u8(1);
    w.u8(1);
    w.zeros(2 * (22 + 16) + 6);
    const std::string ancien = (fs::path(p.DossierProgramme()) / "v230.tvr").string();
    std::ofstream(ancien, std::ios::binary) << w.data();
    grid::TableauClasse& g = *p.Programme().Grilles().Grille(25, 2);
    ASSERT_EQ(g.CaseResultatInterne(23, 3), "2");

    D(p).PlanAffaireOuvrir(ancien, false, 0);
    ASSERT_EQ(g.Case(23, 3)->Texte, "=45");
    D(p).PlanAffaireOuvrir(courant, false, 0);
    D(frais).PlanAffaireOuvrir(courant, false, 0);
    EXPECT_EQ(g.CaseResultatInterne(23, 3), "2") << "a plan opened";
    std::vector<std::string> ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);

    D(p).PlanAffaireOuvrir(ancien, false, 0);
    D(p).PlanAffaireNouveau();
    D(frais).PlanAffaireNouveau();
    EXPECT_EQ(g.CaseResultatInterne(23, 16), "2") << "a new plan";
    ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
}

// T1 (2, 1) reads T2 (1, 2); T2's column 1 holds entries 10 to 50. The
// formula's text is stored with it (field-by-field form), so a shift
// rewrites it.
constexpr const char* kSceneReferences = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T1" rect=0,0,6000,3000
  grid cols=2 rows=1
  cell col=2 row=1 text="=DEBUT.T2.Case[1,2]"
  attribute col=2 row=1 type=1
object kind=tableau name="T2" rect=0,3600,3000,3000
  grid cols=2 rows=5
  cell col=1 row=1 text="10"
  cell col=1 row=2 text="20"
  cell col=1 row=3 text="30"
  cell col=1 row=4 text="40"
  cell col=1 row=5 text="50"
  attribute col=1 row=1 editable=-1 type=1
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1
  attribute col=1 row=4 editable=-1 type=1
  attribute col=1 row=5 editable=-1 type=1
)S";

// T2's rows moved down by one: T1's formula follows them and reads T2
// (1, 3). A new plan or a plan opened gives the scene's formula back, and
// with it which cells it reads: an entry into T2 (1, 2) shows in T1.
TEST(PlanReinitialiseBloc, AFormulaAShiftRewroteReadsTheScenesCellsAgainAfterANewPlanOrAnOpen) {
    PiloteProgramme auteur;
    auteur.Moteur().Plan().PlanAffaireInitialisations();
    auteur.ChargerScene(kSceneReferences, engine::FormeObjets::ChampParChamp);
    auteur.ExecuterJusquARepos();
    const std::string plan = (fs::path(auteur.DossierProgramme()) / "plan.tvr").string();
    ASSERT_EQ(D(auteur).PlanAffaireEnregistrer(plan, false, 0, false), plan::kEnregistre);
    const std::vector<std::pair<const char*, std::function<void(PiloteProgramme&)>>> cas{
        {"a new plan", [](PiloteProgramme& x) { D(x).PlanAffaireNouveau(); }},
        {"a plan opened", [&](PiloteProgramme& x) { D(x).PlanAffaireOuvrir(plan, false, 0); }},
    };
    for (const auto& [nom, faire] : cas) {
        SCOPED_TRACE(nom);
        PiloteProgramme p;
        p.Moteur().Plan().PlanAffaireInitialisations();
        p.ChargerScene(kSceneReferences, engine::FormeObjets::ChampParChamp);
        p.ExecuterJusquARepos();
        grid::MagasinGrilles& grilles = p.Programme().Grilles();
        grid::TableauClasse& t1 = *grilles.Grille(1, 2);
        grid::TableauClasse& t2 = *grilles.Grille(1, 3);
        ASSERT_EQ(t1.CaseResultatInterne(2, 1), "20");
        t2.FormulesDecale("DEBUT.T2.", 1, 2, 2, 5, 0, 1);
        ASSERT_EQ(t1.CaseEditeur(2, 1), "=DEBUT.T2.Case[1.3]");

        faire(p);
        p.ExecuterJusquARepos();
        ASSERT_EQ(t1.CaseEditeur(2, 1), "=DEBUT.T2.Case[1,2]");
        ASSERT_TRUE(grilles.FinEditionCase(1, 3, 1, 2, "99"));
        grilles.RecalculerPage(1);
        EXPECT_EQ(t1.CaseResultatInterne(2, 1), "99");
        ASSERT_TRUE(grilles.FinEditionCase(1, 3, 1, 3, "77"));
        grilles.RecalculerPage(1);
        EXPECT_EQ(t1.CaseResultatInterne(2, 1), "99") << "the row the shifted formula read";
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// Column 2 sorts itself ascending over rows 1 to 3. A button's script
// chooses column 1 for the sort, locks column 3, folds row 3 and remembers
// the folds: no plan stores these, and a new plan or a
// plan opened sorts, shows and scrolls as a fresh program does.
constexpr const char* kSceneMarques = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000 sort=-1
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  attribute col=1 row=1 editable=-1 type=1 name="LIGTRIDEB"
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1 name="LIGTRIFIN"
  attribute col=2 row=1 editable=-1 type=1
  attribute col=2 row=2 editable=-1 type=1
  attribute col=2 row=3 editable=-1 type=1
object kind=action name="MARQUE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = DEBUT.G.ColonneTri['1']
QUE PASSEVALEUR = DEBUT.G.BloquerColonne[3.1]
QUE PASSEVALEUR = DEBUT.G.Plier[0,3,0,3]
QUE PASSEVALEUR = DEBUT.G.MemorisePliage
FIN
object kind=bouton name="B" rect=7000,1500,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
)S";

struct CasMarques {
    const char* nom;
    bool ouvrir;  // the plan saved at the start opened, or a new plan
};

void PrintTo(const CasMarques& c, std::ostream* os) { *os << c.nom; }

class PlanReinitialiseMarques : public ::testing::TestWithParam<CasMarques> {};

TEST_P(PlanReinitialiseMarques, WhatAScriptChoseForTheGridIsTheScenesAgain) {
    auto Demarrer = [](PiloteProgramme& x) {
        x.Moteur().Plan().PlanAffaireInitialisations();
        x.ChargerScene(kSceneMarques);
        x.ExecuterJusquARepos();
    };
    PiloteProgramme p;
    PiloteProgramme frais;
    Demarrer(p);
    Demarrer(frais);
    const std::string depart = (fs::path(p.DossierProgramme()) / "depart.tvr").string();
    ASSERT_EQ(D(p).PlanAffaireEnregistrer(depart, false, 0, false), plan::kEnregistre);
    grid::TableauClasse& g = *p.Programme().Grilles().Grille(1, 2);
    p.Clic(100, 7600, 1800);
    p.ExecuterJusqua(400);
    ASSERT_EQ(g.Colonne(1).Marque3, -1) << "the script chose column 1";
    ASSERT_EQ(g.Colonne(2).Marque3, 0);

    for (PiloteProgramme* x : {&p, &frais}) {
        if (GetParam().ouvrir) {
            D(*x).PlanAffaireOuvrir(depart, false, 0);
        } else {
            D(*x).PlanAffaireNouveau();
        }
        // Entered in row 1, the figure sorts the block on column 2: below
        // the empty rows.
        ASSERT_TRUE(x->Programme().Grilles().FinEditionCase(1, 2, 2, 1, "30"));
    }
    EXPECT_EQ(g.CaseEditeur(2, 3), "30");
    const std::vector<std::string> ecarts = Ecarts(p, frais);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences:\n" << Liste(ecarts);
    EXPECT_TRUE(D(p).Octets(0) == D(frais).Octets(0));
}

INSTANTIATE_TEST_SUITE_P(, PlanReinitialiseMarques,
                         ::testing::Values(CasMarques{"NewPlan", false}, CasMarques{"Open", true}),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace korv::programme
