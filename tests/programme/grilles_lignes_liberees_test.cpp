// The rows a removal frees at the end of a growing block, in the composed
// program: what each kind of cell shows there after the removal, after the
// fold memory is restored, after a reveal, and in the plan saved and opened
// by a fresh program. The rows the removal moves up take their content with
// them; a freed row shows the fixed text every row of the block shows alike
// and nothing of a moved row, and stays folded until it is revealed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formula/statut_commande.h"
#include "grid/case_attribut.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "programme/pilote_programme.h"
#include "support/entree_jeu.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
namespace genre_souris = testsupport::genre_souris;

// Each row of the grid: its cells joined by "|" (an action-plan cell's
// background and merge mark in braces) and "(pliée)" after a folded row.
using Ecran = std::vector<std::string>;


// The buttons under the grid, left to right: the removal, the reveal,
// MEMORISEPLIAGE, REMEMOREPLIAGE, the schedule's removal, the action-plan
// bar and merge of the selection.
constexpr const char* kBoutons = R"S(object kind=action name="CACHE" A1=11 B3=1 text="QUE PASSEVALEUR = CACHERLIGNE('DEBUT';'G';'HAUT';'BAS')"
object kind=bouton name="B1" rect=300,4500,1000,500 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
object kind=action name="REVELE" A1=11 B3=1 text="QUE PASSEVALEUR = REVELERLIGNE('DEBUT';'G';'HAUT';'BAS')"
object kind=bouton name="B2" rect=1500,4500,1000,500 C1=1 D1=12632256
  element page=1 object=5 param=0 events=2
object kind=action name="MEMO" A1=11 B3=1 text="QUE PASSEVALEUR = MEMORISEPLIAGE('DEBUT';'G';'HAUT';'BAS';@)"
object kind=bouton name="B3" rect=2700,4500,1000,500 C1=1 D1=12632256
  element page=1 object=7 param=0 events=2
object kind=action name="RAPPEL" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = REMEMOREPLIAGE('DEBUT';'G';'HAUT';'BAS';@)
QUE PASSEVALEUR = DEBUT.G.Reaffiche
FIN
object kind=bouton name="B4" rect=3900,4500,1000,500 C1=1 D1=12632256
  element page=1 object=9 param=0 events=2
object kind=action name="ECHU" A1=11 B3=1 text="QUE PASSEVALEUR = EFFACERECHEANCESANTERIEURES('DEBUT';'G';'HAUT';'BAS';'RESTE';2,5;1;1)"
object kind=bouton name="B5" rect=5100,4500,1000,500 C1=1 D1=12632256
  element page=1 object=11 param=0 events=2
object kind=action name="BARRE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = ZONECHANGEFOND('DEBUT';'G';20)
QUE PASSEVALEUR = ZONEFUSIONMETTRE('DEBUT';'G')
FIN
object kind=bouton name="B6" rect=6300,4500,1000,500 C1=1 D1=12632256
  element page=1 object=13 param=0 events=2
)S";

class Banc {
public:
    // A shown cell's middle on the page, wherever folds put it.
    int X(int c) { return G().RectangleGauche() + G().ColonneGauche(c) + G().ColonneLargeur(c) / 2; }
    int Y(int r) { return G().RectangleHaut() + G().LigneHaut(r) + G().LigneHauteur(r) / 2; }

    explicit Banc(const std::string& scene) {
        p.Moteur().Plan().PlanAffaireInitialisations();
        p.ChargerScene(scene);
        p.ExecuterJusquARepos();
        t_ = p.Horloge().Maintenant() + 10;
    }
    grid::TableauClasse& G() { return *p.Programme().Grilles().Cherche(1, 2); }
    Ecran Affiche() {
        Ecran e;
        grid::TableauClasse& g = G();
        for (int r = 1; r <= g.LigneNb(); ++r) {
            std::string ligne;
            for (int c = 1; c <= g.ColonneNb(); ++c) {
                if (c > 1) ligne += '|';
                ligne += g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
                const std::int32_t fond = g.CaseCouleurFond(c, r);
                const bool action = grid::EstFondPlanAction(fond);
                if (action || g.CaseFusion(c, r) != 0) {
                    ligne += "{" + (action ? std::to_string(fond) : std::string());
                    if (g.CaseFusion(c, r) != 0) ligne += "," + std::to_string(g.CaseFusion(c, r));
                    ligne += "}";
                }
            }
            if (g.LigneEstPLiee(r) != 0) ligne += " (pli\xe9" "e)";
            e.push_back(ligne);
        }
        return e;
    }
    void Clic(int x, int y, int maj = 0) {
        p.Souris(t_, genre_souris::Enfonce, 1, maj, x, y);
        p.Souris(t_, genre_souris::Relache, 1, maj, x, y);
        Avancer();
    }
    void ClicCase(int c, int r, int maj = 0) { Clic(X(c), Y(r), maj); }
    void Bouton(int n) { Clic(800 + 1200 * (n - 1), 4750); }
    // Typed into the cell, ended by Enter.
    void Saisir(int c, int r, std::string_view texte) {
        ClicCase(c, r);
        for (const char k : texte) {
            p.Frappe(t_, k, k);
            Avancer();
        }
        ASSERT_TRUE(p.BoiteEdition().visible);
        p.BoiteEdition().Terminer(13);
        Avancer();
    }
    void Frapper(char k) {
        p.Frappe(t_, k, k);
        Avancer();
    }
    // A key pressed on the page (an arrow, Delete).
    void Touche(int code) {
        p.Touche(t_, code);
        Avancer();
    }
    // Rows r1..r2 selected (a click, then a click with Shift), then removed.
    void Retirer(int r1, int r2) {
        ClicCase(1, r1);
        if (r2 != r1) ClicCase(1, r2, 1);
        Bouton(1);
    }
    void Reveler() { Bouton(2); }
    void Memoriser() { Bouton(3); }
    void Rappeler() { Bouton(4); }
    void Avancer() {
        t_ += 50;
        p.ExecuterJusqua(t_);
    }
    std::string Enregistrer(std::string_view nom) {
        const std::string chemin = (std::filesystem::path(p.DossierProgramme()) / nom).string();
        EXPECT_EQ(p.Programme().Document().PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
        return chemin;
    }
    // A fresh program on the same scene that opened the plan.
    static std::unique_ptr<Banc> Ouvert(const std::string& scene, const std::string& chemin) {
        auto b = std::make_unique<Banc>(scene);
        b->p.Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
        b->Avancer();
        return b;
    }

    PiloteProgramme p;

private:
    std::int64_t t_ = 0;
};

// ----------------------------------------------------------------- kinds
// A block of rows 1 to 3 (HAUT, BAS) with editable labels 1, 2, 3 in
// column 1; columns 2 and 3 hold the kind of cell under test; column 4
// takes the block's folds; row 4, outside the block, reads "fin".
std::string SceneGenre(std::string_view cellules) {
    std::string s = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=300,300,6000,1800
  grid cols=4 rows=4 coloffset=1 rowoffset=1
  column 1 width=1500
  column 2 width=1500
  column 3 width=1500
  column 4 width=1500
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450
  cell col=1 row=1 text="1"
  cell col=1 row=2 text="2"
  cell col=1 row=3 text="3"
  cell col=1 row=4 text="fin"
  attribute col=1 row=1 editable=-1 type=1 name="HAUT"
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1 name="BAS"
)S";
    s += cellules;
    std::string boutons = kBoutons;
    for (std::size_t i; (i = boutons.find('@')) != std::string::npos;) boutons.replace(i, 1, "4");
    return s + boutons;
}

// The same line for column c of rows 1 to 3, "#" standing for the row.
std::string Lignes(std::string_view modele) {
    std::string s;
    for (int r = 1; r <= 3; ++r) {
        std::string l(modele);
        for (std::size_t i; (i = l.find('#')) != std::string::npos;) l.replace(i, 1, std::to_string(r));
        s += "  " + l + "\n";
    }
    return s;
}

struct CasGenre {
    const char* nom;
    std::string cellules;
    void (*preparer)(Banc&);
    // After the removal of row 1 (and after REMEMOREPLIAGE), then after a reveal.
    Ecran retire;
    Ecran revele;
};

void PrintTo(const CasGenre& c, std::ostream* os) { *os << c.nom; }

constexpr const char* kPliee = " (pli\xe9" "e)";
std::string P(std::string ligne) { return ligne + kPliee; }

const CasGenre kGenres[] = {
    {"Entree", Lignes("attribute col=2 row=# editable=-1"),
     [](Banc& b) {
         b.Saisir(2, 1, "a");
         b.Saisir(2, 3, "c");
     },
     {"2,0|||0", "3,0|c||0", P("|||"), "fin|||"},
     {"2,0|||0", "3,0|c||0", "|||", "fin|||"}},
    // Each row's formula reads its label; an entry over row 3's goes up.
    {"Formule",
     Lignes("cell col=2 row=# text=\"=DEBUT.G.Case[1,#]*2\"") + Lignes("attribute col=2 row=# editable=-1 type=1"),
     [](Banc& b) { b.Saisir(2, 3, "99"); },
     {"2,0|4,0||0", "3,0|99,0||0", P("|0,0||"), "fin|||"},
     {"2,0|4,0||0", "3,0|99,0||0", "|0,0||", "fin|||"}},
    {"TexteFixeCommun", Lignes("cell col=2 row=# text=\"kg\""), [](Banc&) {},
     {"2,0|kg||0", "3,0|kg||0", P("|kg||"), "fin|||"},
     {"2,0|kg||0", "3,0|kg||0", "|kg||", "fin|||"}},
    {"TexteFixeParLigne", Lignes("cell col=2 row=# text=\"p#\""), [](Banc&) {},
     {"2,0|p2||0", "3,0|p3||0", P("|||"), "fin|||"},
     {"2,0|p2||0", "3,0|p3||0", "|||", "fin|||"}},
    // A hidden code every row holds alike, and one that differs by row,
    // each read by its row's formula.
    {"TexteBlancCommun",
     Lignes("cell col=2 row=# text=\"K\"") + Lignes("cell col=3 row=# text=\"=DEBUT.G.Case[2,#]\"") +
         Lignes("attribute col=2 row=# bg=-15"),
     [](Banc&) {},
     {"2,0|K|K|0", "3,0|K|K|0", P("|K|K|"), "fin|||"},
     {"2,0|K|K|0", "3,0|K|K|0", "|K|K|", "fin|||"}},
    {"TexteBlancParLigne",
     Lignes("cell col=2 row=# text=\"k#\"") + Lignes("cell col=3 row=# text=\"=DEBUT.G.Case[2,#]\"") +
         Lignes("attribute col=2 row=# bg=-15"),
     [](Banc&) {},
     {"2,0|k2|k2|0", "3,0|k3|k3|0", P("|||"), "fin|||"},
     {"2,0|k2|k2|0", "3,0|k3|k3|0", "|||", "fin|||"}},
    // Row 3's box ticked (a press selects it, a second ticks it).
    {"CaseACocher", Lignes("cell col=2 row=# text=\"0\"") + Lignes("attribute col=2 row=# bg=-14"),
     [](Banc& b) {
         b.ClicCase(2, 3);
         b.ClicCase(2, 3);
     },
     {"2,0|0||0", "3,0|1||0", P("|0||"), "fin|||"},
     {"2,0|0||0", "3,0|1||0", "|0||", "fin|||"}},
    // Levels 3 on every row; row 3's raised to 4 by its right arrow: the
    // rows differ, the freed one has no level.
    {"FlecheCommune", Lignes("cell col=2 row=# text=\"3\"") + Lignes("attribute col=2 row=# file=\"?\""),
     [](Banc& b) { b.Clic(b.G().RectangleGauche() + b.G().ColonneGauche(2) + 300, b.Y(3)); },
     {"2,0|3||0", "3,0|4||0", P("|||"), "fin|||"},
     {"2,0|3||0", "3,0|4||0", "|||", "fin|||"}},
    {"FlecheParLigne", Lignes("cell col=2 row=# text=\"#\"") + Lignes("attribute col=2 row=# file=\"?\""),
     [](Banc&) {},
     {"2,0|2||0", "3,0|3||0", P("|||"), "fin|||"},
     {"2,0|2||0", "3,0|3||0", "|||", "fin|||"}},
    {"Date", Lignes("attribute col=2 row=# editable=-1 type=3 subformat=3"),
     [](Banc& b) {
         b.Saisir(2, 1, "01/02/2025");
         b.Saisir(2, 3, "15/03/2025");
     },
     {"2,0|||0", "3,0|15/03/2025||0", P("|||"), "fin|||"},
     {"2,0|||0", "3,0|15/03/2025||0", "|||", "fin|||"}},
    // Months the scene gives each row.
    {"DateFixeParLigne",
     "  cell col=2 row=1 text=\"45658\"\n  cell col=2 row=2 text=\"45689\"\n  cell col=2 row=3 text=\"45717\"\n" +
         Lignes("attribute col=2 row=# type=3 subformat=3"),
     [](Banc&) {},
     {"2,0|01/02/2025||0", "3,0|01/03/2025||0", P("|||"), "fin|||"},
     {"2,0|01/02/2025||0", "3,0|01/03/2025||0", "|||", "fin|||"}},
    {"Pourcentage", Lignes("attribute col=2 row=# editable=-1 type=2"),
     [](Banc& b) { b.Saisir(2, 3, "12"); },
     {"2,0|||0", "3,0|12,0 %||0", P("|||"), "fin|||"},
     {"2,0|||0", "3,0|12,0 %||0", "|||", "fin|||"}},
    // An order's status, whose empty cell shows a status of its own.
    {"StatutDeCommande", Lignes("attribute col=2 row=# editable=-1 type=1 subformat=2"),
     [](Banc& b) { b.Saisir(2, 3, "2"); },
     {}, {}},
    // A run the scene merges on every row, its text alike.
    {"FusionDeLaScene",
     Lignes("cell col=2 row=# text=\"m\"") + Lignes("attribute col=2 row=# merge=1") +
         Lignes("attribute col=3 row=# merge=2"),
     [](Banc&) {},
     {"2,0|m{,1}|{,2}|0", "3,0|m{,1}|{,2}|0", P("|m{,1}|{,2}|"), "fin|||"},
     {"2,0|m{,1}|{,2}|0", "3,0|m{,1}|{,2}|0", "|m{,1}|{,2}|", "fin|||"}},
    // Row 3's cells made a bar and merged into one run.
    {"PlanDActionFusionne",
     Lignes("attribute col=2 row=# editable=-1 bg=-18") + Lignes("attribute col=3 row=# editable=-1 bg=-18"),
     [](Banc& b) {
         b.Saisir(2, 3, "Action");
         b.ClicCase(2, 3);
         b.ClicCase(3, 3, 1);
         b.Bouton(6);
     },
     {"2,0|{-18}|{-18}|0", "3,0|Action{-20,1}|{-20,2}|0", P("|{-18}|{-18}|"), "fin|||"},
     {"2,0|{-18}|{-18}|0", "3,0|Action{-20,1}|{-20,2}|0", "|{-18}|{-18}|", "fin|||"}},
};

class LignesLibereesGenres : public ::testing::TestWithParam<CasGenre> {};

// Folds memorised with every row shown, the case's gesture, row 1 removed:
// the freed row 3 stays folded when the fold memory is restored, in this
// program and in a fresh one that opened the plan; once revealed it shows
// the same in both.
TEST_P(LignesLibereesGenres, TheFreedRowShowsNothingTwiceLosesNothingAlikeAndStaysFolded) {
    const CasGenre& cas = GetParam();
    const std::string scene = SceneGenre(cas.cellules);
    Banc b(scene);
    b.Memoriser();
    cas.preparer(b);
    b.Retirer(1, 1);
    Ecran retire = cas.retire, revele = cas.revele;
    if (retire.empty()) {
        // The status cells: row 3's status 2 went up; the freed cell is
        // emptied and shows what an untouched one shows.
        const std::string vierge = Banc(scene).G().CaseValeurAAfficher(2, 2);
        const std::string deux = formula::CommandeStatutLibelle(2);
        ASSERT_NE(vierge, deux);
        retire = {"2,0|" + vierge + "||0", "3,0|" + deux + "||0", P("|" + vierge + "||"), "fin|||"};
        revele = {"2,0|" + vierge + "||0", "3,0|" + deux + "||0", "|" + vierge + "||", "fin|||"};
    }
    EXPECT_EQ(b.Affiche(), retire) << "after the removal";
    b.Rappeler();
    EXPECT_EQ(b.Affiche(), retire) << "after REMEMOREPLIAGE";
    {
        auto o = Banc::Ouvert(scene, b.Enregistrer("retire.tvr"));
        EXPECT_EQ(o->Affiche(), retire) << "the plan opened by a fresh program";
        o->Rappeler();
        EXPECT_EQ(o->Affiche(), retire) << "REMEMOREPLIAGE in the fresh program";
        o->Reveler();
        EXPECT_EQ(o->Affiche(), revele) << "revealed in the fresh program";
    }
    b.Reveler();
    EXPECT_EQ(b.Affiche(), revele) << "after the reveal";
    const std::string chemin = b.Enregistrer("revele.tvr");
    auto o = Banc::Ouvert(scene, chemin);
    EXPECT_EQ(o->Affiche(), revele) << "the revealed plan opened by a fresh program";
    b.p.Programme().Document().PlanAffaireNouveau();
    b.p.Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
    b.Avancer();
    EXPECT_EQ(b.Affiche(), revele) << "the revealed plan opened again after a new plan";
}

INSTANTIATE_TEST_SUITE_P(, LignesLibereesGenres, ::testing::ValuesIn(kGenres),
                         [](const auto& i) { return std::string(i.param.nom); });

// ------------------------------------------------------- script's texts
// The kinds' scene with a seventh button whose script writes into cells of
// column 2 (CASECHANGEVARIABLE, one line per row).
std::string SceneEcrite(std::string_view cellules, std::initializer_list<std::pair<int, std::string_view>> ecrits) {
    std::string script;
    for (const auto& [r, texte] : ecrits) {
        script += "QUE PASSEVALEUR = CASECHANGEVARIABLE('DEBUT';'G';2;" + std::to_string(r) + ";'" + std::string(texte) +
                  "')\n";
    }
    return SceneGenre(cellules) + "object kind=action name=\"ECRIT\" A1=11 B3=1 text=<<FIN\n" + script +
           "FIN\nobject kind=bouton name=\"B7\" rect=7500,4500,1000,500 C1=1 D1=12632256\n"
           "  element page=1 object=15 param=0 events=2\n";
}

struct CasEcrit {
    const char* nom;
    std::string scene;
    Ecran revele;  // after the script, the removal of row 1 and a reveal
};

void PrintTo(const CasEcrit& c, std::ostream* os) { *os << c.nom; }

const CasEcrit kEcrits[] = {
    {"SurChaqueLigne", SceneEcrite(Lignes("cell col=2 row=# text=\"kg\""), {{1, "t"}, {2, "t"}, {3, "t"}}),
     {"2,0|t||", "3,0|t||", "|t||", "fin|||"}},
    // The scene's texts differ by row; the script's are alike.
    {"ParLigneDevenuCommun", SceneEcrite(Lignes("cell col=2 row=# text=\"p#\""), {{1, "t"}, {2, "t"}, {3, "t"}}),
     {"2,0|t||", "3,0|t||", "|t||", "fin|||"}},
    // Written on one row only: the rows differ, as texts that differ by row.
    {"SurUneLigne", SceneEcrite(Lignes("cell col=2 row=# text=\"kg\""), {{2, "t"}}),
     {"2,0|t||", "3,0|kg||", "|||", "fin|||"}},
    // A hidden code read by its row's formula.
    {"TexteBlanc",
     SceneEcrite(Lignes("cell col=2 row=# text=\"K\"") + Lignes("cell col=3 row=# text=\"=DEBUT.G.Case[2,#]\"") +
                     Lignes("attribute col=2 row=# bg=-15"),
                 {{1, "W"}, {2, "W"}, {3, "W"}}),
     {"2,0|W|W|", "3,0|W|W|", "|W|W|", "fin|||"}},
    {"Fleche",
     SceneEcrite(Lignes("cell col=2 row=# text=\"3\"") + Lignes("attribute col=2 row=# file=\"?\""),
                 {{1, "5"}, {2, "5"}, {3, "5"}}),
     {"2,0|5||", "3,0|5||", "|5||", "fin|||"}},
    // A tick is its row's own: the freed box is unticked.
    {"CaseACocher",
     SceneEcrite(Lignes("cell col=2 row=# text=\"0\"") + Lignes("attribute col=2 row=# bg=-14"),
                 {{1, "1"}, {2, "1"}, {3, "1"}}),
     {"2,0|1||", "3,0|1||", "|0||", "fin|||"}},
};

class LignesLibereesEcrites : public ::testing::TestWithParam<CasEcrit> {};

// The freed row shows the text the block's rows show alike when it is
// freed, not the one the scene once gave them: in this program and in a
// fresh one that opened the plan.
TEST_P(LignesLibereesEcrites, TheFreedRowShowsWhatTheRowsShowAlikeNow) {
    const CasEcrit& cas = GetParam();
    Banc b(cas.scene);
    b.Bouton(7);
    b.Retirer(1, 1);
    b.Reveler();
    EXPECT_EQ(b.Affiche(), cas.revele);
    auto o = Banc::Ouvert(cas.scene, b.Enregistrer("ecrit.tvr"));
    EXPECT_EQ(o->Affiche(), cas.revele) << "the plan opened by a fresh program";
}

INSTANTIATE_TEST_SUITE_P(, LignesLibereesEcrites, ::testing::ValuesIn(kEcrits),
                         [](const auto& i) { return std::string(i.param.nom); });

// ----------------------------------------------------------------- paths
// A block of rows 1 to 5 whose rows 4 and 5 are folded: editable labels,
// "kg" on every row, check boxes (row 3's ticked), a white code per row,
// the fold memory (0, 0, 0, 1, 1) and an entry whose end removes its row
// by the cell's script. RESTE (1, 6) takes the schedule's figure.
std::string SceneBloc() {
    std::string s = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=300,300,9000,2700
  grid cols=6 rows=6 coloffset=1 rowoffset=1
  column 1 width=1500
  column 2 width=1500
  column 3 width=1500
  column 4 width=1500
  column 5 width=1500
  column 6 width=1500
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450 fold=-1
  row 5 height=450 fold=-1
  row 6 height=450
)S";
    for (int r = 1; r <= 5; ++r) {
        const std::string n = std::to_string(r);
        s += "  cell col=1 row=" + n + " text=\"" + n + "\"\n";
        s += "  cell col=2 row=" + n + " text=\"kg\"\n";
        s += "  cell col=3 row=" + n + " text=\"0\"\n";
        s += "  cell col=4 row=" + n + " text=\"c" + n + "\"\n";
    }
    for (int r = 1; r <= 5; ++r) {
        const std::string n = std::to_string(r);
        s += "  attribute col=1 row=" + n + " editable=-1 type=1" + (r == 1 ? " name=\"HAUT\"" : r == 5 ? " name=\"BAS\"" : "") + "\n";
        s += "  attribute col=3 row=" + n + " bg=-14\n";
        s += "  attribute col=4 row=" + n + " bg=-15\n";
        s += "  attribute col=6 row=" + n +
             " editable=-1 script=\"SUR FINEDITION\\r\\nQUE PASSEVALEUR = CACHERLIGNE('DEBUT';'G';'HAUT';'BAS')\"\n";
    }
    s += "  attribute col=1 row=6 editable=-1 type=1 name=\"RESTE\"\n";
    std::string boutons = kBoutons;
    for (std::size_t i; (i = boutons.find('@')) != std::string::npos;) boutons.replace(i, 1, "5");
    return s + boutons;
}

struct CasChemin {
    const char* nom;
    void (*geste)(Banc&);
    Ecran retire;  // after the gesture
    Ecran rappel;  // then after REMEMOREPLIAGE
};

void PrintTo(const CasChemin& c, std::ostream* os) { *os << c.nom; }

// Rows as the block starts, by label: row n's cells.
std::string L(int n, bool coche = false) {
    return std::to_string(n) + ",0|kg|" + (coche ? "1" : "0") + "|c" + std::to_string(n) + "|" + (n >= 4 ? "1" : "0") + "|";
}
const std::string kLibre = "|kg|0|||";

const CasChemin kChemins[] = {
    {"BoutonLignePremiere", [](Banc& b) { b.Retirer(1, 1); },
     {L(2), L(3, true), P(L(4)), P(L(5)), P(kLibre), "|||||"},
     {L(2), L(3, true), P(L(4)), P(L(5)), P(kLibre), "|||||"}},
    // The block's last row, shown by two reveals.
    {"BoutonLigneDerniere",
     [](Banc& b) {
         b.Reveler();
         b.Reveler();
         b.Retirer(5, 5);
     },
     {L(1), L(2), L(3, true), L(4), P(kLibre), "|||||"},
     {L(1), L(2), L(3, true), P(L(4)), P(kLibre), "|||||"}},
    {"BoutonPlusieursLignes", [](Banc& b) { b.Retirer(1, 2); },
     {L(3, true), P(L(4)), P(L(5)), P(kLibre), P(kLibre), "|||||"},
     {L(3, true), P(L(4)), P(L(5)), P(kLibre), P(kLibre), "|||||"}},
    // Rows 3 to 6 chosen: cut at the block's end, rows 3 to 5 go.
    {"SelectionSousLeBloc", [](Banc& b) { b.Retirer(3, 6); },
     {L(1), P(L(2)), P(kLibre), P(kLibre), P(kLibre), "|||||"},
     {L(1), L(2), P(kLibre), P(kLibre), P(kLibre), "|||||"}},
    // The end of an entry in row 2 runs the cell's script, which removes it.
    {"ScriptDUneCase", [](Banc& b) { b.Saisir(6, 2, "x"); },
     {L(1), L(3, true), P(L(4)), P(L(5)), P(kLibre), "|||||"},
     {L(1), L(3, true), P(L(4)), P(L(5)), P(kLibre), "|||||"}},
    // Labels up to 2,5 are due: rows 1 and 2 go, 2 goes into RESTE.
    {"EcheancesAnterieures", [](Banc& b) { b.Bouton(5); },
     {L(3, true), P(L(4)), P(L(5)), P(kLibre), P(kLibre), "2,0|||||"},
     {L(3, true), P(L(4)), P(L(5)), P(kLibre), P(kLibre), "2,0|||||"}},
};

class LignesLibereesChemins : public ::testing::TestWithParam<CasChemin> {};

TEST_P(LignesLibereesChemins, EveryRemovalFreesItsRowsAlike) {
    const CasChemin& cas = GetParam();
    const std::string scene = SceneBloc();
    Banc b(scene);
    b.Memoriser();
    b.ClicCase(3, 3);
    b.ClicCase(3, 3);
    ASSERT_EQ(b.Affiche()[2], L(3, true));
    cas.geste(b);
    EXPECT_EQ(b.Affiche(), cas.retire) << "after the removal";
    b.Rappeler();
    EXPECT_EQ(b.Affiche(), cas.rappel) << "after REMEMOREPLIAGE";
    auto o = Banc::Ouvert(scene, b.Enregistrer("chemin.tvr"));
    EXPECT_EQ(o->Affiche(), cas.rappel) << "the plan opened by a fresh program";
    o->Rappeler();
    EXPECT_EQ(o->Affiche(), cas.rappel) << "REMEMOREPLIAGE in the fresh program";
}

INSTANTIATE_TEST_SUITE_P(, LignesLibereesChemins, ::testing::ValuesIn(kChemins),
                         [](const auto& i) { return std::string(i.param.nom); });

// The plan saved after the removal, before REMEMOREPLIAGE, opened by a
// fresh program: restoring the memory there keeps the freed row folded.
TEST(LignesLiberees, AFoldMemoryRestoredInAFreshProgramKeepsTheFreedRowFolded) {
    const std::string scene = SceneBloc();
    Banc b(scene);
    b.Memoriser();
    b.Retirer(1, 1);
    auto o = Banc::Ouvert(scene, b.Enregistrer("memoire.tvr"));
    o->Rappeler();
    const Ecran attendu{L(2), L(3), P(L(4)), P(L(5)), P(kLibre), "|||||"};
    EXPECT_EQ(o->Affiche(), attendu);
}

// ---------------------------------------------------------------- scroll
// Rows 1 to 3 fit the grid; the block is rows 1 to 5 (labels 1 to 5), its
// rows 4 and 5 folded and memorised so, row 4 then revealed and the grid
// scrolled down a row by Enter on row 3. Below the common buttons, a script
// folding row 4 and a button whose element folds it.
std::string SceneDefilee() {
    std::string s = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=300,300,6000,1350
  grid cols=5 rows=6 coloffset=1 rowoffset=1
  column 1 width=1200
  column 2 width=1200
  column 3 width=1200
  column 4 width=1200
  column 5 width=1200
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450 fold=-1
  row 5 height=450 fold=-1
  row 6 height=450 fold=-1
)S";
    for (int r = 1; r <= 5; ++r) {
        const std::string n = std::to_string(r);
        s += "  cell col=1 row=" + n + " text=\"" + n + "\"\n";
        s += "  attribute col=1 row=" + n + " editable=-1 type=1" +
             (r == 1 ? " name=\"HAUT\"" : r == 5 ? " name=\"BAS\"" : "") + "\n";
    }
    s += "  attribute col=1 row=6 editable=-1 type=1 name=\"RESTE\"\n";
    std::string boutons = kBoutons;
    for (std::size_t i; (i = boutons.find('@')) != std::string::npos;) boutons.replace(i, 1, "5");
    return s + boutons + R"S(object kind=action name="PLIE" A1=11 B3=1 text="QUE PASSEVALEUR = DEBUT.G.Plier[0,4,0,4]"
object kind=bouton name="B7" rect=300,5500,1000,500 C1=1 D1=12632256
  element page=1 object=15 param=0 events=2
object kind=bouton name="B8" rect=1500,5500,1000,500 C1=1 D1=12632256
  element page=1 object=2 param=4 value="4,0,4,0" events=2
)S";
}

std::string Octets(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct CasDefilement {
    const char* nom;
    void (*geste)(Banc&);
};

void PrintTo(const CasDefilement& c, std::ostream* os) { *os << c.nom; }

const CasDefilement kDefilements[] = {
    // Row 2 removed: rows 2 and 3 are left from the offset.
    {"Retrait", [](Banc& b) { b.Retirer(2, 2); }},
    // Labels up to 2,5 are due: rows 1 and 2 go, row 2 alone is left.
    {"EcheancesAnterieures", [](Banc& b) { b.Bouton(5); }},
    {"RememorePliage", [](Banc& b) { b.Rappeler(); }},
    {"FonctionPlier", [](Banc& b) { b.Clic(800, 5750); }},
    {"BoutonPlier", [](Banc& b) { b.Clic(2000, 5750); }},
};

class LignesLibereesDefilement : public ::testing::TestWithParam<CasDefilement> {};

// A change of folds that frees room below the last row shown scrolls the
// grid back onto the rows above it: the screen is the plan opened again,
// which saves the same bytes.
TEST_P(LignesLibereesDefilement, AFoldThatFreesRoomScrollsBackAsThePlanReopened) {
    const std::string scene = SceneDefilee();
    Banc b(scene);
    b.Memoriser();
    b.Reveler();
    b.Saisir(1, 3, "3");
    ASSERT_EQ(b.G().DecalageLigne(), 2) << "Enter on the last row shown scrolls a row";
    GetParam().geste(b);
    EXPECT_EQ(b.G().DecalageLigne(), 1) << "the rows above come back into the room";
    const std::string chemin = b.Enregistrer("defile.tvr");
    auto o = Banc::Ouvert(scene, chemin);
    EXPECT_EQ(o->G().DecalageLigne(), b.G().DecalageLigne());
    EXPECT_EQ(o->G().LignesAfficheesNb(), b.G().LignesAfficheesNb());
    EXPECT_TRUE(Octets(o->Enregistrer("rouvert.tvr")) == Octets(chemin)) << "the plan opened again saves its bytes";
}

INSTANTIATE_TEST_SUITE_P(, LignesLibereesDefilement, ::testing::ValuesIn(kDefilements),
                         [](const auto& i) { return std::string(i.param.nom); });

// The end of an entry in row 3 whose script folds row 4 scrolls the grid
// back; the selection stays on the cell it held, so Tab moves it to the
// next cell of row 3 and Delete gives that cell back its value, no other.
TEST(LignesLiberees, AFoldThatScrollsBackKeepsTheSelectedCell) {
    std::string scene = SceneDefilee();
    std::string cellules =
        "  attribute col=2 row=3 editable=-1 script=\"SUR FINEDITION\\r\\nQUE PASSEVALEUR = DEBUT.G.Plier[0,4,0,4]\"\n";
    for (int r = 1; r <= 5; ++r) {
        const std::string n = std::to_string(r);
        cellules += "  cell col=3 row=" + n + " text=\"9\"\n  attribute col=3 row=" + n + " editable=-1 type=1\n";
    }
    scene.insert(scene.find("object kind=action"), cellules);
    Banc b(scene);
    b.Memoriser();
    b.Reveler();
    b.Saisir(1, 3, "3");
    ASSERT_EQ(b.G().DecalageLigne(), 2);
    b.ClicCase(2, 3);
    b.Frapper('x');
    ASSERT_TRUE(b.p.BoiteEdition().visible);
    b.p.BoiteEdition().Terminer(9);
    b.Avancer();
    ASSERT_EQ(b.G().DecalageLigne(), 1);
    Ecran attendu = b.Affiche();
    ASSERT_EQ(attendu[2], "3,0|x|9,0||0");
    attendu[2] = "3,0|x|||0";
    b.p.RepondreMessage(6);
    b.Touche(46);
    EXPECT_EQ(b.Affiche(), attendu);
}

}  // namespace
}  // namespace korv::programme
