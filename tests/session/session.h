#pragma once
// A session of the program as a user plays it: the program's own
// composition (all real modules, the platform edge faked) on a scene, the
// operations of the checker's table played through the page's mouse and
// keys, the edit box, the Edit menu and the plan commands, and what the
// program shows and saves, read back for the invariants.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "session/operation.h"

namespace korv::testsupport {
class PiloteProgramme;
}
namespace korv::platform {
class BoiteEditionFactice;
}
namespace korv::grid {
class TableauClasse;
}
namespace korv::engine {
struct Scene;
}
namespace korv::print {
class QtImprimante;
class QtMesureur;
}

namespace korv::session {

// A scene the checker plays: its description, its start page, the button
// of the start page that shows each other page it visits (which has a
// RETOUR back), and the buttons pressed, with the file a button asks for.
struct SceneJouee {
    struct Bouton {
        std::string page, objet, fichier;
    };
    std::string nom;
    std::string description;
    bool exemple = false;  // its pictures named from the built sample's folder
    std::string depart;
    std::vector<std::pair<std::string, std::string>> chemins;
    std::vector<Bouton> boutons;
    // Cells a reopen does not give back on purpose, each with its rule.
    std::set<std::string> nonEnregistrees;
    // The grids ("PAGE.GRID") whose formulas read those cells' values: a
    // fresh program, whose table holds its own, computes other figures there.
    std::set<std::string> selonNonEnregistrees;
    // The buttons that print, by page: a print of chosen pages is drawn on them.
    std::vector<std::pair<std::string, std::string>> impressions;
    // Pages shown through a node of the plan tree, by page: node key.
    std::map<std::string, std::string> arbre;
    // Pages shown from another page than the start page: that page, and
    // the button clicked there, or the grid's cell (c, r) clicked.
    struct Voie {
        std::string page, objet;
        int c = 0, r = 0;
    };
    std::map<std::string, Voie> sousChemins;
    // Buttons other than the "B_" ones whose scripts enter values.
    std::set<std::string> saisissants;
    // A page none of whose scripts changes a cell when it is shown: a plan
    // read there holds what it was saved with, nothing a page added since.
    std::string lecture;
    // Files the scene's objects name, by name: their contents. They are
    // written to a folder of the checker's own and named from there.
    std::map<std::string, std::string> fichiers;
};

const SceneJouee& SceneExemple();
const SceneJouee& ScenePropre();
// The sample's pictures and texts named from the built sample's folder.
void FichiersDeLExemple(engine::Scene& scene);
// The files of the scene played named where they are: the sample's, or
// those the scene brings, written once for the process.
void FichiersDeLaScene(const SceneJouee& jouee, engine::Scene& scene);
// The scene its description gives, built once for the process: every
// program the checker starts loads a copy of it.
const engine::Scene& SceneConstruite(const SceneJouee& jouee);

// The draws of a session: mt19937_64 with our own reduction, so that a
// seed gives the same sequence with every standard library.
class Tirage {
public:
    explicit Tirage(std::uint64_t graine) : g_(graine) {}
    int Entier(int n) { return n <= 1 ? 0 : static_cast<int>(g_() % static_cast<std::uint64_t>(n)); }
    bool Pile(int pourcent) { return Entier(100) < pourcent; }
    template <class T>
    const T& Parmi(const std::vector<T>& v) { return v[static_cast<std::size_t>(Entier(static_cast<int>(v.size())))]; }

private:
    std::mt19937_64 g_;
};

// What the program holds and shows, on every page, read without computing
// anything: a snapshot must not change what it reads.
struct Instantane {
    // The stored text of every cell of every grid.
    std::map<std::string, std::string> textes;
    // The entries typed over formulas: they move with their rows, the
    // formulas under them do not.
    std::map<std::string, std::string> entreesSurFormules;
    // The figures the formulas computed; a formula waiting for its value
    // has none here.
    std::map<std::string, std::string> calculees;
    // What the cells show: every cell of the current page; on the other
    // pages the cells whose value is known (an entry, a computed figure).
    std::map<std::string, std::string> ecran;
    std::string page;
};

// The first differences of two maps, as lines ("" when equal).
std::string Differences(const std::map<std::string, std::string>& attendu,
                        const std::map<std::string, std::string>& obtenu, const std::set<std::string>& ignorees = {});

class Session {
public:
    // The program started on the scene; plans go to `dossier`. With
    // `imprimante`, its prints go through the preview to a PDF file there;
    // without, to the composition's fixed page (no file).
    Session(const SceneJouee& scene, std::string dossier, bool imprimante = false);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Plays one operation; false when it could not be played now (its page
    // is not shown, its cell not shown or not editable, its file missing).
    bool Jouer(const Operation& o);
    // An operation of the table that can be played now.
    Operation Tirer(Tirage& t);

    Instantane Prendre();
    std::string PageCourante();
    // The page shown through the start page's buttons, its plan tree node
    // or the page that leads to it.
    void Montrer(const std::string& page);
    // A click on a node of the plan tree.
    void Noeud(const std::string& cle);
    std::string Octets();
    // Every grid's scroll (first column and row shown), in the scene's order.
    std::vector<std::pair<int, int>> Defilements();
    // The pages shown since the plan was last opened or made new, each
    // once, in the order first shown.
    const std::vector<std::string>& PagesMontrees() const { return montrees_; }
    bool Modifie();
    // The plan's modified mark set as a save or an entry would set it.
    void Marquer(bool modifie);
    std::size_t NombreMessages();
    // The first message the operation last played could have shown.
    std::size_t MessagesDuPas() const { return messagesDuPas_; }
    std::string Message(std::size_t i);
    std::string Journal();
    std::string Chemin(const std::string& nom) const;
    void Ouvrir(const std::string& chemin);
    void Nouveau();
    grid::TableauClasse* Grille(const std::string& page, const std::string& objet);
    testsupport::PiloteProgramme& Pilote() { return *p_; }
    // The PDF file the prints go to, the preview printing every page on
    // the program's own printer.
    std::string Pdf() const;
    // Forgets the last print's file: a print that does not go through
    // leaves none.
    void OublierPdf();
    // What the last print said ("" when it went through).
    const std::string& ErreurImpression() const { return erreurImpression_; }
    // The PDF file of every page of the last print chosen by page range
    // (`imprimer`), printed beside the pages chosen.
    std::string PdfComplet() const;
    // Where the last key (`touche`) found its grid's selection: the anchor
    // and the cursor as stored cells, and the stored rows and columns in
    // view after and before the cursor's, nearest first.
    struct Curseur {
        int ancreC = 0, ancreR = 0, c = 0, r = 0;
        std::vector<int> lignesApres, lignesAvant, colonnesApres, colonnesAvant;
        // The view before the key: the stored rows and columns in view, in
        // order; those laid out past its end and those scrolled out before
        // its start, nearest first; whether any row or column is locked in
        // place; the grid's width and height (twips).
        std::vector<int> lignesVues, colonnesVues, lignesHorsVueApres, lignesHorsVueAvant, colonnesHorsVueApres,
            colonnesHorsVueAvant;
        bool verrous = false;
        int largeur = 0, hauteur = 0;
    };
    const std::optional<Curseur>& CurseurAvantTouche() const { return curseur_; }
    const SceneJouee& Scene() const { return scene_; }
    // The text the last cell's box offered when it opened.
    const std::string& TexteOffert() const { return texteOffert_; }

private:
    struct Point {
        int x, y;
    };
    // A cell of a grid of the page, shown.
    struct CaseVue {
        std::string objet;
        grid::TableauClasse* g;
        int c, r;
    };
    // The gestures on a cell (gestes.cpp): a second press, an arrow, a key;
    // and a print whose preview prints a range of pages.
    bool JouerGeste(const Operation& o, grid::TableauClasse& g);
    bool JouerImpression(const Operation& o);
    std::optional<Operation> TirerGeste(Tirage& t, const std::vector<CaseVue>& vues,
                                        const std::vector<std::string>& imprimantes);
    std::optional<Point> Centre(grid::TableauClasse& g, int c, int r);
    bool Selectionnee(grid::TableauClasse& g, int c, int r);
    // (c, r) is the first cell of the grid's last selection, shown or not
    // (a button pressed since took the focus): a press there is a second
    // press on it, which ticks a check cell and opens an editable cell.
    bool EnTete(grid::TableauClasse& g, int c, int r);
    // The cell alone selected by a first press, another cell pressed before
    // it when the press would be a second one.
    bool SelectionnerCase(grid::TableauClasse& g, int c, int r);
    bool SelectionnerZone(grid::TableauClasse& g, int c, int r, int c2, int r2);
    bool OuvrirBoite(grid::TableauClasse& g, int c, int r);
    void Valider(platform::BoiteEditionFactice& boite);
    void Cliquer(int x, int y);
    void Avancer(int ms = 60);
    std::string TexteSaisi(Tirage& t, grid::TableauClasse& g, int c, int r);

    const SceneJouee& scene_;
    std::string dossier_;
    // The platform's printer, writing a PDF file, and its text measurer:
    // they outlive the program that prints on them.
    std::unique_ptr<print::QtImprimante> imprimante_;
    std::unique_ptr<print::QtMesureur> mesureur_;
    std::string erreurImpression_ = "not printed";
    std::size_t messagesDuPas_ = 0;
    // The pages typed in the preview's boxes for the next print; none: all.
    std::optional<std::pair<std::string, std::string>> plage_;
    std::optional<Curseur> curseur_;
    std::unique_ptr<testsupport::PiloteProgramme> p_;
    std::int64_t t_ = 0;
    std::vector<std::string> montrees_;
    std::string texteOffert_;
};

}  // namespace korv::session
