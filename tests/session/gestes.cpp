// The gestures a user makes on one cell besides typing (a second press on
// the selected cell, a press on an arrow cell's arrows, a key that moves
// the cursor) and a print whose preview prints the pages typed in its
// boxes: how the session plays and draws them.

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "session/session.h"

namespace korv::session {

namespace {

struct Touche {
    std::string_view nom;
    int code;
};
constexpr std::array<Touche, 6> kTouches{{
    {"haut", 38}, {"bas", 40}, {"gauche", 37}, {"droite", 39}, {"tab", 9}, {"entree", 13}}};

// An arrow cell: its file is "?".
bool Fleches(grid::TableauClasse& g, int c, int r) { return g.CaseFichier(c, r) == "?"; }

// The stored indexes of the display positions in view from `depuis`
// on, one `pas` at a time, up to `fin` (excluded).
template <class Lire>
std::vector<int> Suivants(int depuis, int pas, int fin, Lire lire) {
    std::vector<int> v;
    for (int a = depuis + pas; a != fin; a += pas) {
        if (const int x = lire(a); x != 0) v.push_back(x);
    }
    return v;
}

Session::Curseur CurseurDe(grid::TableauClasse& g) {
    const grid::SelectionTableau& s = g.Selection();
    Session::Curseur k;
    k.ancreC = g.ColonneAfficheeVersStockee(s.PremiereColonne);
    k.ancreR = g.LigneAfficheeVersStockee(s.PremiereLigne);
    k.c = g.ColonneAfficheeVersStockee(s.DerniereColonne);
    k.r = g.LigneAfficheeVersStockee(s.DerniereLigne);
    const auto ligne = [&g](int a) { return g.LigneAfficheeVersStockee(a); };
    const auto colonne = [&g](int a) { return g.ColonneAfficheeVersStockee(a); };
    k.lignesApres = Suivants(s.DerniereLigne, 1, g.LignesAfficheesNb() + 1, ligne);
    k.lignesAvant = Suivants(s.DerniereLigne, -1, 0, ligne);
    k.colonnesApres = Suivants(s.DerniereColonne, 1, g.ColonnesAfficheesNb() + 1, colonne);
    k.colonnesAvant = Suivants(s.DerniereColonne, -1, 0, colonne);
    k.lignesVues = Suivants(0, 1, g.LignesAfficheesNb() + 1, ligne);
    k.colonnesVues = Suivants(0, 1, g.ColonnesAfficheesNb() + 1, colonne);
    // Past the view: every later stored row or column not folded, in order;
    // before it: those the view scrolled out, nearest first.
    int derniereLigne = 0, derniereColonne = 0;
    for (const int x : k.lignesVues) derniereLigne = std::max(derniereLigne, x);
    for (const int x : k.colonnesVues) derniereColonne = std::max(derniereColonne, x);
    for (int r = derniereLigne + 1; r <= g.LigneNb(); ++r) {
        if (g.Ligne(r).Pliee == 0) k.lignesHorsVueApres.push_back(r);
    }
    for (int c = derniereColonne + 1; c <= g.ColonneNb(); ++c) {
        if (g.Colonne(c).Pliee == 0) k.colonnesHorsVueApres.push_back(c);
    }
    const int premiereLigne = k.lignesVues.empty() ? 1 : k.lignesVues.front();
    const int premiereColonne = k.colonnesVues.empty() ? 1 : k.colonnesVues.front();
    for (int r = premiereLigne - 1; r >= 1; --r) {
        if (g.Ligne(r).Pliee == 0) k.lignesHorsVueAvant.push_back(r);
    }
    for (int c = premiereColonne - 1; c >= 1; --c) {
        if (g.Colonne(c).Pliee == 0) k.colonnesHorsVueAvant.push_back(c);
    }
    for (int r = 1; r <= g.LigneNb(); ++r) k.verrous = k.verrous || g.Ligne(r).Marque2 != 0;
    for (int c = 1; c <= g.ColonneNb(); ++c) k.verrous = k.verrous || g.Colonne(c).Marque1 != 0;
    k.largeur = g.RectangleDroite() - g.RectangleGauche();
    k.hauteur = g.RectangleBas() - g.RectangleHaut();
    return k;
}

}  // namespace

bool Session::JouerGeste(const Operation& o, grid::TableauClasse& g) {
    testsupport::PiloteProgramme& p = *p_;
    curseur_.reset();
    if (p.BoiteEdition().visible) return false;
    // A press on the first cell of the selection, shown or not, is a second
    // press on it: a check cell there is ticked by one press (a key's cell
    // is selected from another cell first). A press on an arrow selects its
    // cell too.
    const bool enTete = EnTete(g, o.c, o.r);
    const bool selection = o.genre == Genre::Fleche || (o.genre == Genre::Cocher && enTete);
    if (!selection && (!SelectionnerCase(g, o.c, o.r) || p.BoiteEdition().visible)) return false;
    // The press showed another page: the gesture ends there.
    if (PageCourante() != o.page) return true;
    const std::int64_t t = std::max(t_, p.Horloge().Maintenant()) + 10;
    switch (o.genre) {
    case Genre::Cocher: {
        const auto q = Centre(g, o.c, o.r);
        if (!q) return false;
        Cliquer(q->x, q->y);
        return true;
    }
    case Genre::Fleche: {
        if (!Centre(g, o.c, o.r) || !Fleches(g, o.c, o.r) || (o.texte != "gauche" && o.texte != "droite")) {
            return false;
        }
        // The left arrow takes the cell's first 256 twips, the right one the 240 after.
        const int x = g.RectangleGauche() + g.ColonneGauche(o.c) + (o.texte == "gauche" ? 100 : 370);
        const int y = g.RectangleHaut() + (g.LigneHaut(o.r) + g.LigneBas(o.r)) / 2;
        Cliquer(x, y);
        return true;
    }
    case Genre::Touche: {
        const std::string_view nom = std::string_view(o.texte).substr(0, o.texte.find('+'));
        const auto k = std::find_if(kTouches.begin(), kTouches.end(), [&](const Touche& x) { return x.nom == nom; });
        if (k == kTouches.end()) return false;
        curseur_ = CurseurDe(g);
        p.Touche(t, k->code, o.texte.ends_with("+maj") ? 1 : 0);
        t_ = t;
        Avancer(100);
        return true;
    }
    default: return false;
    }
}

bool Session::JouerImpression(const Operation& o) {
    const std::size_t point = o.texte.find(';');
    if (point == std::string::npos) return false;
    plage_ = std::pair{o.texte.substr(0, point), o.texte.substr(point + 1)};
    Operation bouton = o;
    bouton.genre = Genre::Bouton;
    bouton.texte.clear();
    const bool jouee = Jouer(bouton);
    plage_.reset();
    return jouee;
}

std::optional<Operation> Session::TirerGeste(Tirage& t, const std::vector<CaseVue>& vues,
                                             const std::vector<std::string>& imprimantes) {
    Operation op;
    op.page = PageCourante();
    const int d = t.Entier(10);
    if (d == 0 && !imprimantes.empty()) {
        // The boxes as a user fills them: pages within the job, past it,
        // reversed, a single page, and what is no number.
        static const std::vector<std::string> kPlages{"1;1", "2;3", "3;1", "2;2", "0;9", "x;2", "1;", "4;4"};
        op.genre = Genre::Imprimer;
        op.objet = t.Parmi(imprimantes);
        op.texte = t.Parmi(kPlages);
        return op;
    }
    if (d == 1 && !scene_.arbre.empty()) {
        op.page.clear();
        op.genre = Genre::Arbre;
        auto k = scene_.arbre.begin();
        std::advance(k, t.Entier(static_cast<int>(scene_.arbre.size())));
        op.texte = k->second;
        return op;
    }
    if (vues.empty()) return std::nullopt;
    std::vector<CaseVue> coches, fleches;
    for (const CaseVue& v : vues) {
        if (v.g->CaseCouleurFond(v.c, v.r) == -14) coches.push_back(v);
        if (Fleches(*v.g, v.c, v.r)) fleches.push_back(v);
    }
    const auto Viser = [&](const CaseVue& v) {
        op.objet = v.objet;
        op.c = v.c;
        op.r = v.r;
    };
    if (d <= 2 && !coches.empty()) {
        op.genre = Genre::Cocher;
        Viser(t.Parmi(coches));
        return op;
    }
    if (d <= 4 && !fleches.empty()) {
        op.genre = Genre::Fleche;
        Viser(t.Parmi(fleches));
        op.texte = t.Pile(50) ? "gauche" : "droite";
        return op;
    }
    op.genre = Genre::Touche;
    // Half the keys go from a cell at the view's edge towards it: past the
    // edge the grid scrolls.
    std::vector<std::pair<CaseVue, std::string_view>> bords;
    for (const CaseVue& v : vues) {
        const int ca = v.g->ColonneStockeeVersAffichee(v.c), ra = v.g->LigneStockeeVersAffichee(v.r);
        if (ca == v.g->ColonnesAfficheesNb()) bords.push_back({v, "droite"}), bords.push_back({v, "tab"});
        if (ra == v.g->LignesAfficheesNb()) bords.push_back({v, "bas"}), bords.push_back({v, "entree"});
        if (ca == 1) bords.push_back({v, "gauche"});
        if (ra == 1) bords.push_back({v, "haut"});
    }
    if (!bords.empty() && t.Pile(50)) {
        const auto& [v, nom] = t.Parmi(bords);
        Viser(v);
        op.texte = std::string(nom);
    } else {
        Viser(t.Parmi(vues));
        op.texte = std::string(kTouches[static_cast<std::size_t>(t.Entier(static_cast<int>(kTouches.size())))].nom);
    }
    if (t.Pile(25)) op.texte += "+maj";
    return op;
}

}  // namespace korv::session
