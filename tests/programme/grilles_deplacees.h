// Rows that a sort, a removal or a reveal moves, in the composed program:
// a scene with one grid of three columns of 2000 twips and rows of 450 from
// (600, 600), the gestures that move its rows, what each cell shows, and
// the same grid after the plan is saved and opened again.

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/moteur.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "programme/pilote_programme.h"
#include "support/entree_jeu.h"

namespace korv::programme::test {

// What a grid shows: each row's cells, the columns' texts joined by "|",
// and "(pliée)" after a folded row.
using Ecran = std::vector<std::string>;

class BancGrilleDeplacee {
public:
    static int X(int c) { return 600 + 2000 * (c - 1) + 1000; }
    static int Y(int r) { return 600 + 450 * (r - 1) + 225; }

    void Charger(const std::string& scene) {
        p.Moteur().Plan().PlanAffaireInitialisations();
        p.ChargerScene(scene);
        p.ExecuterJusquARepos();
        t_ = p.Horloge().Maintenant() + 10;
    }
    grid::TableauClasse& G() {
        auto* g = dynamic_cast<grid::TableauClasse*>(p.Moteur().Tableaux().GrilleDe(1, 2));
        EXPECT_NE(g, nullptr);
        return *g;
    }
    Ecran Affiche() {
        Ecran e;
        grid::TableauClasse& g = G();
        for (int r = 1; r <= g.LigneNb(); ++r) {
            std::string ligne;
            for (int c = 1; c <= g.ColonneNb(); ++c) {
                if (c > 1) ligne += '|';
                ligne += g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
            }
            if (g.LigneEstPLiee(r) != 0) ligne += " (pli\xe9" "e)";
            e.push_back(ligne);
        }
        return e;
    }
    void Clic(int x, int y) {
        p.Clic(t_, x, y);
        Avancer();
    }
    void ClicCase(int c, int r) { Clic(X(c), Y(r)); }
    void Souris(int genre, int x, int y) {
        p.Souris(t_, genre, 1, 0, x, y);
        Avancer();
    }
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
    // The cell given back its value by the Delete key, answered Yes.
    void Supprimer(int c, int r) {
        ClicCase(c, r);
        p.RepondreMessage(6);
        p.Touche(t_, 46);
        Avancer();
    }
    void Coller(int c, int r, std::string texte) {
        ClicCase(c, r);
        p.PressePapier().texte = std::move(texte);
        p.Programme().Recepteur().MenuColler();
        Avancer();
    }
    // The fill from the selected cell (c1, r1) dragged to (c2, r2).
    void Remplir(int c1, int r1, int c2, int r2) {
        ClicCase(c1, r1);
        // The fill corner: the last pixels of the cell's right end and bottom.
        const int xCoin = 600 + 2000 * c1 - 15 - 30, yCoin = 600 + 450 * r1 - 15 - 30;
        Souris(testsupport::genre_souris::Enfonce, xCoin, yCoin);
        ASSERT_TRUE(G().ExtensionEnCours());
        Souris(testsupport::genre_souris::Deplace, X(c2), Y(r2));
        Souris(testsupport::genre_souris::Relache, X(c2), Y(r2));
    }
    void Avancer() {
        t_ += 50;
        p.ExecuterJusqua(t_);
    }
    // The plan saved, a new plan, then the saved plan opened again.
    Ecran EnregistreEtRouvert() {
        const std::string chemin = (std::filesystem::path(p.DossierProgramme()) / "deplacees.tvr").string();
        EXPECT_EQ(p.Programme().Document().PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
        p.Programme().Document().PlanAffaireNouveau();
        p.Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
        Avancer();
        return Affiche();
    }

    testsupport::PiloteProgramme p;

private:
    std::int64_t t_ = 0;
};


// Keys 3, 1 and 2 in column 1; an editable constant formula in column 3 of
// row @; the sum of column 3's rows 1 to 3 in row 4. Buttons: TRI on
// column 1 over rows 1 to 3, the removal of the selection's rows from the
// block HAUT..BAS, the reveal of its first folded row, and the removal of
// the rows up to the last keyed 1,5 or less, its key going into RESTE.
inline constexpr const char* kRangs = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1800
  grid cols=3 rows=4 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
  row 4 height=450
  cell col=1 row=1 text="3"
  cell col=1 row=2 text="1"
  cell col=1 row=3 text="2"
  cell col=3 row=@ text="=7"
  cell col=3 row=4 text="=DEBUT.G.Somme[3,1,3,3]"
  attribute col=1 row=1 editable=-1 type=1 name="HAUT"
  attribute col=1 row=2 editable=-1 type=1
  attribute col=1 row=3 editable=-1 type=1 name="BAS"
  attribute col=3 row=1 editable=-1 type=1
  attribute col=3 row=2 editable=-1 type=1
  attribute col=3 row=3 editable=-1 type=1
  attribute col=2 row=4 editable=-1 type=1 name="RESTE"
  attribute col=3 row=4 type=1
object kind=action name="TRIE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = TRI('DEBUT';'G';1;1;3;3;1;1;0)
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B1" rect=7000,600,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
object kind=action name="CACHE" A1=11 B3=1 text="QUE PASSEVALEUR = CACHERLIGNE('DEBUT';'G';'HAUT';'BAS')"
object kind=bouton name="B2" rect=7000,1500,1200,600 C1=1 D1=12632256
  element page=1 object=5 param=0 events=2
object kind=action name="REVELE" A1=11 B3=1 text="QUE PASSEVALEUR = REVELERLIGNE('DEBUT';'G';'HAUT';'BAS')"
object kind=bouton name="B3" rect=7000,2400,1200,600 C1=1 D1=12632256
  element page=1 object=7 param=0 events=2
object kind=action name="ECHU" A1=11 B3=1 text="QUE PASSEVALEUR = EFFACERECHEANCESANTERIEURES('DEBUT';'G';'HAUT';'BAS';'RESTE';1,5;1;1)"
object kind=bouton name="B4" rect=7000,3300,1200,600 C1=1 D1=12632256
  element page=1 object=9 param=0 events=2
)S";

// With more cells, given in the description's own lines.
inline std::string Rangs(int ligneFormule, std::string_view cellules = {}) {
    std::string s = kRangs;
    s.replace(s.find('@'), 1, std::to_string(ligneFormule));
    s.insert(s.find("  attribute "), cellules);
    return s;
}

// One gesture that moves rows, and what the grid then shows, row by row.
struct CasDeplacement {
    const char* nom;
    std::string scene;
    void (*geste)(BancGrilleDeplacee&);
    Ecran attendu;
};

inline void PrintTo(const CasDeplacement& c, std::ostream* os) { *os << c.nom; }

// The gesture on the scene shows what the case expects, and so does the
// plan saved and opened again.
inline void VerifierDeplacement(const CasDeplacement& cas) {
    BancGrilleDeplacee b;
    b.Charger(cas.scene);
    cas.geste(b);
    EXPECT_EQ(b.Affiche(), cas.attendu);
    EXPECT_EQ(b.EnregistreEtRouvert(), cas.attendu) << "the plan saved and opened again";
}

}  // namespace korv::programme::test
