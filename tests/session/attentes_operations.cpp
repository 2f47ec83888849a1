#include "session/attentes_operations.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "formula/nombres.h"
#include "grid/grille_selection.h"
#include "grid/tableau.h"
#include "print/travail.h"
#include "programme/pilote_programme.h"
#include "session/impression_ecran.h"
#include "session/impression_lue.h"
#include "session/scripts_scene.h"
#include "session/session.h"

namespace korv::session {

namespace {

std::string Cle(const std::string& page, const std::string& objet, int c, int r) {
    return page + "." + objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
}

std::string Texte(grid::TableauClasse& g, int c, int r) {
    const grid::CaseTableau* x = g.Case(c, r);
    return x ? x->Texte : std::string();
}

// A plan-action cell's text without its frame character.
std::string SansCadre(const std::string& t) { return grid::CommenceParCadre(t) ? t.substr(1) : t; }

// A cell holding what the user entered: an editable cell's own text (not
// a formula), an entry typed over a formula, or an action-plan cell.
bool Saisie(grid::TableauClasse& g, int c, int r) {
    const grid::CaseTableau* x = g.Case(c, r);
    if (x == nullptr) return false;
    if (g.CaseResultatType(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)) == 1) return true;
    const std::int32_t f = g.Attribut(c, r).CouleurFond;
    if (f >= -23 && f < -18) return true;
    return g.CaseEstEditable(c, r) && !x->Texte.empty() && !grid::EstFormule(x->Texte);
}

// The rows of a block between the cells of column `colonne` named `haut`
// and `bas`: OUTILS.CASES's CHAUT..CBAS by default, DEBUT.T's HAUT..BAS.
std::pair<int, int> Bloc(grid::TableauClasse& g, int colonne = 1, std::string_view haut = "CHAUT",
                         std::string_view bas = "CBAS") {
    int d = 0, f = 0;
    for (int r = 1; r <= g.LigneNb(); ++r) {
        if (g.CaseNom(colonne, r) == haut) d = r;
        if (g.CaseNom(colonne, r) == bas) f = r;
    }
    return {d, f};
}

// The rows of a block between the cells named `haut` and `bas`, in any column.
std::pair<int, int> BlocNomme(grid::TableauClasse& g, std::string_view haut, std::string_view bas) {
    int d = 0, f = 0;
    for (int c = 1; c <= g.ColonneNb(); ++c) {
        for (int r = 1; r <= g.LigneNb(); ++r) {
            if (g.CaseNom(c, r) == haut) d = r;
            if (g.CaseNom(c, r) == bas) f = r;
        }
    }
    return {d, f};
}

std::string Lu(const std::map<std::string, std::string>& m, const std::string& cle) {
    const auto k = m.find(cle);
    return k == m.end() ? std::string() : k->second;
}

// The buttons of OUTILS that set the margins, with the margins they ask
// for (millimetres) and whether those leave the body on the paper.
struct Marge {
    std::string_view bouton;
    bool surLePapier;
};
constexpr std::array<Marge, 3> kMarges{{{"B_MARGES_NEG", false}, {"B_MARGES_ZERO", true}, {"B_MARGES_TROP", false}}};
const Marge* MargeDe(const Operation& o) {
    for (const Marge& m : kMarges) {
        if (o.genre == Genre::Bouton && o.page == "OUTILS" && o.objet == m.bouton) return &m;
    }
    return nullptr;
}

void LireMarges(Session& s, double (&m)[6]) {
    const print::ImpressionTravail& t = s.Pilote().Programme().TravailImpression();
    const double v[6] = {t.MargeGauche, t.MargeHaut, t.MargeDroite, t.MargeBas, t.EcartPied, t.EcartEnTete};
    std::copy(std::begin(v), std::end(v), std::begin(m));
}

// The pages of a text pdftotext read: a form feed ends each.
std::vector<std::string> PagesDuTexte(const std::string& t) {
    std::vector<std::string> v;
    std::size_t debut = 0;
    for (std::size_t k; (k = t.find('\f', debut)) != std::string::npos; debut = k + 1) v.push_back(t.substr(debut, k - debut));
    return v;
}

// The bound typed in a box of the range frame, as Val reads it: its
// leading number, 0 when none.
double Val(const std::string& t) {
    std::string n;
    for (const char k : t) {
        if ((k >= '0' && k <= '9') || (k == '-' && n.empty()) || (k == ',' || k == '.')) {
            n += k == ',' ? '.' : k;
        } else {
            break;
        }
    }
    return std::atof(n.c_str());
}

}  // namespace

Attente::Attente(Session& s, const Operation& o, const ContexteBlocs& blocs) : o_(o), blocs_(blocs) {
    boiteOuverte_ = s.Pilote().BoiteEdition().visible;
    LireMarges(s, marges_);
    if (s.PageCourante() != o.page) return;
    if (o.genre == Genre::Cocher || o.genre == Genre::Fleche) {
        if (grid::TableauClasse* g = s.Grille(o.page, o.objet); g && g->DansGrille(o.c, o.r)) texte_ = Texte(*g, o.c, o.r);
    }
    // A removal or a fold memory restored by the button's script.
    if (o.genre == Genre::Bouton && !boiteOuverte_) {
        for (const Appel& x :
             Appels(ScriptDuBouton(s, o.page, o.objet), {"CACHERLIGNE", "REVELERLIGNE", "REMEMOREPLIAGE"})) {
            if (x.arguments.size() < 4) continue;
            grid::TableauClasse* g = s.Grille(x.arguments[0], x.arguments[1]);
            if (g == nullptr) continue;
            if (x.nom == "REMEMOREPLIAGE") {
                rappel_ = x.arguments[0] + "." + x.arguments[1];
                continue;
            }
            const auto [d, f] = BlocNomme(*g, x.arguments[2], x.arguments[3]);
            if (x.nom == "REVELERLIGNE") {
                if (d == 0 || f < d) continue;
                revele_ = RetraitPrevu{x.arguments[0], x.arguments[1], d, f, 0, 0};
                for (int r = 1; r <= g->LigneNb(); ++r) plisAvant_.push_back(g->Ligne(r).Pliee != 0);
                textes_ = s.Prendre().textes;
                continue;
            }
            LignesChoisies(*g);
            if (d == 0 || f < d || premiereLigne_ < 1 || derniereLigne_ < premiereLigne_) continue;
            retrait_ = RetraitPrevu{x.arguments[0], x.arguments[1], d, f, std::clamp(premiereLigne_, d, f),
                                    std::clamp(derniereLigne_, d, f)};
            const Instantane i = s.Prendre();
            textes_ = i.textes;
            entrees_ = i.entreesSurFormules;
        }
    }
    if (o.genre != Genre::Bouton || o.page != "OUTILS") return;
    if (grid::TableauClasse* x = s.Grille("DEBUT", "CHIFFRES")) {
        for (int r = 1; r <= x->LigneNb(); ++r) {
            lignesImprimees_.push_back(x->Ligne(r).AttributImpression.Imprimable != 0);
            bool saisie = false;
            for (int c = 2; c <= std::min<int>(5, x->ColonneNb()); ++c) saisie = saisie || Saisie(*x, c, r);
            lignesSaisies_.push_back(saisie);
        }
        for (int c = 1; c <= x->ColonneNb(); ++c) colonnesImprimees_.push_back(x->Colonne(c).AttributImpression.Imprimable != 0);
    }
    textes_ = s.Prendre().textes;
    if (grid::TableauClasse* inv = s.Grille("OUTILS", "INV")) {
        for (int r = 1; r <= inv->LigneNb(); ++r) {
            for (int c = 1; c <= inv->ColonneNb(); ++c) {
                invalides_.push_back(inv->CaseInvalidationCalculee(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)));
            }
        }
    }
    grid::TableauClasse* g = s.Grille("OUTILS", "CASES");
    if (g == nullptr) return;
    for (int r = 1; r <= g->LigneNb(); ++r) pliees_.push_back(g->Ligne(r).Pliee != 0);
    LignesChoisies(*g);
}

void Attente::LignesChoisies(grid::TableauClasse& g) {
    // The grid's last selection, valid or not: a click on the button takes
    // the focus from the grid but the selection stays for its scripts.
    grid::SelectionTableau sel = g.Selection();
    grid::SelectionDepuisPremiereDerniere(g, sel, true);
    premiereLigne_ = g.LigneAfficheeVersStockee(sel.HautGaucheLigne);
    derniereLigne_ = g.LigneAfficheeVersStockee(sel.BasDroiteLigne);
    zoneC1_ = g.ColonneAfficheeVersStockee(sel.HautGaucheColonne);
    zoneR1_ = premiereLigne_;
    zoneC2_ = g.ColonneAfficheeVersStockee(sel.BasDroiteColonne);
    zoneR2_ = derniereLigne_;
}

std::size_t Attente::MessagesPermis(Session& s, std::size_t messagesAvant) const {
    // A margin off the paper is refused with a message; a block whose rows
    // all show says it can grow no more.
    if (const Marge* m = MargeDe(o_); m && !m->surLePapier) return 1;
    if (o_.genre == Genre::Bouton && o_.page == "OUTILS" && o_.objet == "B_AJOUTE" &&
        s.NombreMessages() == messagesAvant + 1 && s.Message(messagesAvant).starts_with("Le nombre de lignes maximum")) {
        return 1;
    }
    // A print of a grid holding a text taller than a page tells the user
    // it is printed cut (the checker's long text is about sixty lines in
    // a column that holds a dozen letters).
    if ((o_.genre == Genre::Imprimer || (o_.genre == Genre::Bouton && o_.objet.find("IMPRIM") != std::string::npos)) &&
        s.NombreMessages() == messagesAvant + 1 && s.Message(messagesAvant).starts_with("Une case du tableau est plus haute")) {
        for (const auto& [cle, texte] : s.Prendre().textes) {
            if (texte.size() > 600) return 1;
        }
    }
    // A workbook export holding a text longer than a cell of it holds tells
    // the user it is cut there (the export's reading holds the notice to
    // the texts exported).
    if (o_.genre == Genre::Bouton && o_.texte.ends_with(".xls") && s.NombreMessages() == messagesAvant + 1 &&
        s.Message(messagesAvant).starts_with("Un texte de plus de 255 caract")) {
        return 1;
    }
    // The sample's conversion asks for a currency of its table when the
    // number typed names none.
    if (o_.genre == Genre::Bouton && o_.page == "MONNAIES" && o_.objet == "CONVERTIR" &&
        s.NombreMessages() == messagesAvant + 1 && s.Message(messagesAvant).starts_with("Tapez le num")) {
        return 1;
    }
    return 0;
}

bool Attente::ErreurPermise(const std::string& journalAjoute) const {
    // The script's overflow error that refuses margins off the paper.
    const Marge* m = MargeDe(o_);
    return m && !m->surLePapier && !journalAjoute.empty();
}

std::optional<Manquement> Attente::Verifier(Session& s, bool jouee) const {
    if (!jouee || boiteOuverte_) return std::nullopt;
    switch (o_.genre) {
    case Genre::Touche: return Deplacement(s);
    case Genre::Cocher:
    case Genre::Fleche: return Cellule(s);
    case Genre::Imprimer: return Pages(s);
    case Genre::Arbre: {
        // A node shows its page.
        const auto& arbre = s.Scene().arbre;
        const auto k = std::find_if(arbre.begin(), arbre.end(), [&](const auto& x) { return x.second == o_.texte; });
        if (k != arbre.end() && s.PageCourante() != k->first) {
            return Manquement{"no fault", "the plan tree's node " + o_.texte + " shows page " + s.PageCourante() +
                                              ", not " + k->first};
        }
        return std::nullopt;
    }
    case Genre::Bouton:
        if (MargeDe(o_)) return Marges(s);
        if (retrait_) return LignesRetirees(s);
        if (revele_) return Revele(s);
        if (auto m = Imprimables(s)) return m;
        if (auto m = Rappel(s)) return m;
        return o_.page == "OUTILS" ? Bouton(s) : std::nullopt;
    default: return std::nullopt;
    }
}

// A key moves the cursor to the next row (Down, Enter) or column (Right,
// Tab) in view after it, or the one before (Up, Left), and the view stays.
// When none is in view, the grid scrolls by one and the cursor takes the
// last row or column in view (the first going up or left), so that at the
// grid's edge it stays. Both are computed from the view before the key: a
// scroll by one drops the first row or column in view and shows those
// after the view that then fit (a cell in view when its far edge, less the
// layout's margin, lies within the grid), or brings back the one scrolled
// out just before the view. At the grid's edge the cursor stays, and the
// view may scroll by one or not (the layout brings back a column or row
// that fits beside the last). A column in a merged run takes the run's last
// column going right, its first going left. Without Shift the anchor
// follows the cursor; with it, it stays.
std::optional<Manquement> Attente::Deplacement(Session& s) const {
    const auto& k = s.CurseurAvantTouche();
    grid::TableauClasse* g = s.Grille(o_.page, o_.objet);
    if (!k || g == nullptr) return std::nullopt;
    const std::string nom = o_.texte.substr(0, o_.texte.find('+'));
    const bool maj = o_.texte.ends_with("+maj");
    const auto Premier = [&](const std::vector<int>& v, bool lignes) {
        for (const int x : v) {
            if (lignes ? g->Ligne(x).Pliee == 0 : g->Colonne(x).Pliee == 0) return x;
        }
        return 0;
    };
    constexpr int kMargeDisposition = 15;
    // The view after a scroll by one towards its end, and the last row or
    // column in it: 0 when nothing past the view fits.
    const auto Defile = [&](const std::vector<int>& vues, const std::vector<int>& suivantes, bool lignes,
                            std::vector<int>& apres) {
        const auto Taille = [&](int x) { return lignes ? g->Ligne(x).Taille : g->Colonne(x).Taille; };
        apres.assign(vues.begin() + (vues.empty() ? 0 : 1), vues.end());
        int etendue = 0;
        for (const int x : apres) etendue += Taille(x);
        const int limite = lignes ? k->hauteur : k->largeur;
        int derniere = 0;
        for (const int x : suivantes) {
            if (etendue + kMargeDisposition > limite || etendue + Taille(x) - kMargeDisposition > limite) break;
            etendue += Taille(x);
            apres.push_back(x);
            derniere = x;
        }
        return derniere;
    };
    // The view expected after the key, as the first row or column in view:
    // one of `vuesPossibles` (a scroll that shows nothing new may be undone
    // by the layout); empty when not held.
    std::vector<int> premieresLignes, premieresColonnes;
    const bool vuConnu = !k->verrous && std::find(k->lignesVues.begin(), k->lignesVues.end(), k->r) != k->lignesVues.end() &&
                         std::find(k->colonnesVues.begin(), k->colonnesVues.end(), k->c) != k->colonnesVues.end();
    const int ligneVue = k->lignesVues.empty() ? 0 : k->lignesVues.front();
    const int colonneVue = k->colonnesVues.empty() ? 0 : k->colonnesVues.front();
    int c = k->c, r = k->r;
    if (nom == "bas" || nom == "entree") {
        r = Premier(k->lignesApres, true);
        premieresLignes = {ligneVue};
        if (r == 0) {
            std::vector<int> apres;
            const int derniere = Defile(k->lignesVues, k->lignesHorsVueApres, true, apres);
            r = !vuConnu ? g->LigneAfficheeVersStockee(g->LignesAfficheesNb()) : derniere != 0 ? derniere : k->r;
            premieresLignes = derniere != 0 ? std::vector<int>{apres.empty() ? 0 : apres.front()}
                                            : std::vector<int>{ligneVue, apres.empty() ? ligneVue : apres.front()};
        }
    }
    if (nom == "haut") {
        r = Premier(k->lignesAvant, true);
        premieresLignes = {ligneVue};
        if (r == 0) {
            r = !vuConnu ? g->LigneAfficheeVersStockee(1)
                : k->lignesHorsVueAvant.empty() ? ligneVue
                                                : k->lignesHorsVueAvant.front();
            premieresLignes = {r};
        }
    }
    if (nom == "droite" || nom == "tab") {
        c = Premier(k->colonnesApres, false);
        premieresColonnes = {colonneVue};
        if (c == 0) {
            std::vector<int> apres;
            const int derniere = Defile(k->colonnesVues, k->colonnesHorsVueApres, false, apres);
            c = !vuConnu ? g->ColonneAfficheeVersStockee(g->ColonnesAfficheesNb()) : derniere != 0 ? derniere : k->c;
            premieresColonnes = derniere != 0 ? std::vector<int>{apres.empty() ? 0 : apres.front()}
                                              : std::vector<int>{colonneVue, apres.empty() ? colonneVue : apres.front()};
        }
    }
    if (nom == "gauche") {
        c = Premier(k->colonnesAvant, false);
        premieresColonnes = {colonneVue};
        if (c == 0) {
            c = !vuConnu ? g->ColonneAfficheeVersStockee(1)
                : k->colonnesHorsVueAvant.empty() ? colonneVue
                                                  : k->colonnesHorsVueAvant.front();
            premieresColonnes = {c};
        }
    }
    // A merged run moves the cursor within it and may scroll further: the
    // view is then not held.
    if (c != k->c && g->CaseFusion(c, r) != 0) {
        c = nom == "gauche" ? g->FusionPremiereColonne(c, r) : g->FusionDerniereColonne(c, r);
        premieresColonnes.clear();
    }
    const grid::SelectionTableau& z = g->Selection();
    const int cc = g->ColonneAfficheeVersStockee(z.DerniereColonne), rc = g->LigneAfficheeVersStockee(z.DerniereLigne);
    const std::string ou = Cle(o_.page, o_.objet, k->c, k->r) + " " + o_.texte;
    if (cc != c || rc != r) {
        return Manquement{"move", ou + ": the cursor is on " + Cle(o_.page, o_.objet, cc, rc) + ", not on " +
                                      Cle(o_.page, o_.objet, c, r)};
    }
    const auto Vue = [&](const std::vector<int>& possibles, int ici, const char* quoi) -> std::optional<Manquement> {
        if (!vuConnu || possibles.empty() || std::find(possibles.begin(), possibles.end(), ici) != possibles.end()) {
            return std::nullopt;
        }
        return Manquement{"move", ou + ": the view starts at " + quoi + " " + std::to_string(ici) + ", not " +
                                      std::to_string(possibles.front())};
    };
    if (auto m = Vue(premieresLignes, g->LigneAfficheeVersStockee(1), "row")) return m;
    if (auto m = Vue(premieresColonnes, g->ColonneAfficheeVersStockee(1), "column")) return m;
    const int ca = g->ColonneStockeeVersAffichee(c), ra = g->LigneStockeeVersAffichee(r);
    if (z.Valide == 0 || ca < 1 || ca > g->ColonnesAfficheesNb() || ra < 1 || ra > g->LignesAfficheesNb()) {
        return Manquement{"move", ou + ": the cursor's cell " + Cle(o_.page, o_.objet, c, r) + " is not in view"};
    }
    const int ac = g->ColonneAfficheeVersStockee(z.PremiereColonne), ar = g->LigneAfficheeVersStockee(z.PremiereLigne);
    const int ac2 = maj ? k->ancreC : c, ar2 = maj ? k->ancreR : r;
    if (ac != ac2 || ar != ar2) {
        return Manquement{"move", ou + ": the selection's anchor is " + Cle(o_.page, o_.objet, ac, ar) + ", not " +
                                      Cle(o_.page, o_.objet, ac2, ar2)};
    }
    return std::nullopt;
}

// A second press on a check cell turns "0" into "1" and anything else into
// "0". An arrow cell's left arrow steps "2".."4" down by one, keeps "1" and
// makes any other text "4"; its right arrow steps "1".."4" up by one and
// keeps any other text.
std::optional<Manquement> Attente::Cellule(Session& s) const {
    grid::TableauClasse* g = s.Grille(o_.page, o_.objet);
    if (g == nullptr) return std::nullopt;
    std::string attendu = texte_;
    if (o_.genre == Genre::Cocher && g->CaseCouleurFond(o_.c, o_.r) == grid::kFondBascule) attendu = texte_ == "0" ? "1" : "0";
    if (o_.genre == Genre::Fleche) {
        const bool pas = texte_.size() == 1 && texte_[0] >= '1' && texte_[0] <= '4';
        if (o_.texte == "gauche") attendu = !pas ? "4" : texte_ == "1" ? "1" : std::string(1, static_cast<char>(texte_[0] - 1));
        if (o_.texte == "droite" && pas) attendu = std::string(1, static_cast<char>(texte_[0] + 1));
    }
    if (const std::string t = Texte(*g, o_.c, o_.r); t != attendu) {
        return Manquement{o_.genre == Genre::Cocher ? "check cell" : "arrow cell",
                          Cle(o_.page, o_.objet, o_.c, o_.r) + " holds \"" + t + "\", not \"" + attendu + "\" (was \"" +
                              texte_ + "\")"};
    }
    return std::nullopt;
}

std::optional<Manquement> Attente::Bouton(Session& s) const {
    grid::TableauClasse* g = s.Grille("OUTILS", "CASES");
    grid::TableauClasse* inv = s.Grille("OUTILS", "INV");
    if (g == nullptr || inv == nullptr) return std::nullopt;
    const auto apres = s.Prendre().textes;
    // The cells each button may write: the fold memory's column, a frame's
    // cells; every other cell keeps its text.
    std::set<std::string> ecrites;
    const auto [d, f] = Bloc(*g);
    if (o_.objet == "B_MEMO") {
        for (int r = d; r <= f && d > 0; ++r) {
            const std::string attendu = pliees_[static_cast<std::size_t>(r - 1)] ? "1" : "0";
            if (const std::string t = Texte(*g, 6, r); t != attendu) {
                return Manquement{"fold memory", Cle("OUTILS", "CASES", 6, r) + " holds \"" + t + "\", not \"" +
                                                     attendu + "\" for its row's fold"};
            }
            ecrites.insert(Cle("OUTILS", "CASES", 6, r));
        }
    }
    if (o_.objet == "B_CADRE" && zoneC1_ > 0 && zoneR1_ > 0) {
        for (int r = std::min(zoneR1_, zoneR2_); r <= std::max(zoneR1_, zoneR2_); ++r) {
            for (int c = std::min(zoneC1_, zoneC2_); c <= std::max(zoneC1_, zoneC2_); ++c) {
                const std::string k = Cle("OUTILS", "CASES", c, r);
                if (!grid::EstFondPlanAction(g->CaseCouleurFond(c, r))) continue;
                ecrites.insert(k);
                const auto avant = textes_.find(k), ici = apres.find(k);
                if (avant != textes_.end() && ici != apres.end() && SansCadre(avant->second) != SansCadre(ici->second)) {
                    return Manquement{"frame", k + ": \"" + avant->second + "\" became \"" + ici->second +
                                                   "\", more than its frame"};
                }
            }
        }
    }
    for (const auto& [k, v] : textes_) {
        const auto ici = apres.find(k);
        if (!ecrites.contains(k) && ici != apres.end() && ici->second != v) {
            return Manquement{"conservation", o_.objet + " changed " + k + " from \"" + v + "\" to \"" + ici->second + "\""};
        }
    }
    const auto Pli = [&](int r) { return g->Ligne(r).Pliee != 0; };
    const auto Avant = [&](int r) { return pliees_[static_cast<std::size_t>(r - 1)]; };
    std::vector<bool> attendus = pliees_;
    if (o_.objet == "PLIER") attendus[1] = attendus[2] = true;
    if (o_.objet == "DEPLIER") attendus[0] = attendus[1] = attendus[2] = false;
    if (o_.objet == "B_AJOUTE") {
        for (int r = d; r <= f && d > 0; ++r) {
            if (Avant(r)) {
                attendus[static_cast<std::size_t>(r - 1)] = false;
                break;
            }
        }
    }
    if (o_.objet == "B_RAPPEL") {
        // A row a removal freed stays folded (held by `Rappel`); an empty
        // memory cell (never memorised) leaves its row's fold as it was.
        const std::set<int>* liberees = nullptr;
        if (blocs_.liberees) {
            const auto k = blocs_.liberees->find("OUTILS.CASES");
            if (k != blocs_.liberees->end()) liberees = &k->second;
        }
        for (int r = d; r <= f && d > 0; ++r) {
            if (liberees && liberees->contains(r)) {
                attendus[static_cast<std::size_t>(r - 1)] = true;
                continue;
            }
            const std::string t = Texte(*g, 6, r);
            if (t.empty()) continue;
            const auto v = formula::LitNombre(t);
            attendus[static_cast<std::size_t>(r - 1)] = v && *v != 0;
        }
    }
    for (int r = 1; r <= g->LigneNb(); ++r) {
        if (Pli(r) != attendus[static_cast<std::size_t>(r - 1)]) {
            return Manquement{"fold", o_.objet + ": row " + std::to_string(r) + " of OUTILS.CASES is " +
                                          (Pli(r) ? "folded" : "shown") + ", not " +
                                          (attendus[static_cast<std::size_t>(r - 1)] ? "folded" : "shown")};
        }
    }
    // The script greys the two cells it names; every other cell of the grid
    // keeps the greying it had before the press.
    if (o_.objet == "B_INVALIDE" && invalides_.size() == static_cast<std::size_t>(inv->ColonneNb() * inv->LigneNb())) {
        std::size_t k = 0;
        for (int r = 1; r <= inv->LigneNb(); ++r) {
            for (int c = 1; c <= inv->ColonneNb(); ++c, ++k) {
                const bool nommee = (c == 1 && r == 1) || (c == 2 && r == 2);
                const bool grise = inv->CaseInvalidationCalculee(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
                if (nommee && !grise) {
                    return Manquement{"invalidation", Cle("OUTILS", "INV", c, r) + " is not greyed by the script"};
                }
                if (!nommee && grise != invalides_[k]) {
                    return Manquement{"invalidation", Cle("OUTILS", "INV", c, r) + " is " + (grise ? "" : "no longer ") +
                                                          "greyed, and the script names it not"};
                }
            }
        }
    }
    return std::nullopt;
}

// A removal takes the chosen rows out of its block and moves the rows below
// up, each with what it holds (a formula stays with its place); the rows it
// frees at the block's end show nothing of a removed or moved row twice and
// lose nothing the scene gives every row of the block. Cell kind by kind, a
// freed row holds: its place's formula, with no entry over it; a check box
// at its reset value ("0", or nothing); an empty entry, whatever its
// format (figure, date, percentage, arrow level, action-plan text, merged
// run); the fixed text every row of the block shows alike before the
// removal (white or not; the scene's, or a script's over it) where the
// scene gives each row one, and nothing when it differs by row. A fold
// memory column is held when the memory is restored (`Rappel`).
std::optional<Manquement> Attente::LignesRetirees(Session& s) const {
    const RetraitPrevu& x = *retrait_;
    grid::TableauClasse* g = s.Grille(x.page, x.objet);
    if (g == nullptr) return std::nullopt;
    const int k = x.b - x.a + 1;
    const std::string nom = x.page + "." + x.objet;
    const Instantane apres = s.Prendre();
    const auto Scene = [&](int c, int r) {
        return blocs_.textesScene ? Lu(*blocs_.textesScene, Cle(x.page, x.objet, c, r)) : std::string();
    };
    const std::string quoi = "the removal of rows " + std::to_string(x.a) + ".." + std::to_string(x.b) + " of " + nom;
    std::string liberees;
    // In a grid whose column sorts itself, the rows left re-sort after the
    // removal: where each row's entries land is the sort's to say.
    bool trie = false;
    for (int c = 1; c <= g->ColonneNb(); ++c) trie = trie || g->Colonne(c).Marque3 != 0;
    for (int c = 1; c <= g->ColonneNb(); ++c) {
        if (blocs_.memoires.contains({nom, c})) continue;
        // The fixed text alike on every row of the block, if any.
        std::optional<std::string> pareil = Lu(textes_, Cle(x.page, x.objet, c, x.d));
        for (int r = x.d; r <= x.f && pareil; ++r) {
            const std::string scene = Scene(c, r);
            if (Lu(textes_, Cle(x.page, x.objet, c, r)) != *pareil || scene.empty() || grid::EstFormule(scene) ||
                grid::EstFormule(*pareil)) {
                pareil.reset();
            }
        }
        for (int r = x.d; r <= x.f; ++r) {
            const std::string cle = Cle(x.page, x.objet, c, r);
            const std::string texte = Lu(apres.textes, cle);
            const std::string avant = Lu(textes_, cle);
            if (r <= x.f - k) {
                // A row kept or moved up: its place's formula stays; a plain
                // text comes from the row that lands here.
                const std::string depuis = Lu(textes_, Cle(x.page, x.objet, c, r < x.a ? r : r + k));
                if (grid::EstFormule(avant) && texte != avant) {
                    return Manquement{"conservation", quoi + " leaves " + cle + " holding \"" + texte +
                                                          "\", not its formula \"" + avant + "\""};
                }
                if (!grid::EstFormule(avant) && !grid::EstFormule(depuis) && !grid::EstFormule(Scene(c, r)) &&
                    texte != depuis) {
                    return Manquement{"conservation", quoi + " leaves " + cle + " holding \"" + texte + "\", not \"" +
                                                          depuis + "\" (the row that moves there)"};
                }
                // A figure typed over a formula is an entry of its row: it
                // moves with it, over the formula of the place it lands on.
                const std::string entree = Lu(apres.entreesSurFormules, cle);
                const std::string entreeDepuis = Lu(entrees_, Cle(x.page, x.objet, c, r < x.a ? r : r + k));
                if (grid::EstFormule(avant) && !trie && entree != entreeDepuis) {
                    return Manquement{"conservation", quoi + " leaves over the formula of " + cle + " the entry \"" +
                                                          entree + "\", not \"" + entreeDepuis +
                                                          "\" (the entry of the row that moves there)"};
                }
                continue;
            }
            const std::int32_t fond = g->CaseCouleurFond(c, r);
            std::string regle;
            bool tenu = true;
            if (grid::EstFormule(Scene(c, r))) {
                regle = "its formula, no entry over it";
                tenu = texte == Scene(c, r) && !apres.entreesSurFormules.contains(cle);
            } else if (fond == grid::kFondBascule) {
                regle = "a check box at its reset value";
                tenu = texte == "0" || texte.empty();
            } else if (g->CaseEstEditable(c, r) || grid::EstFondPlanAction(fond) || g->CaseFichier(c, r) == "?") {
                regle = "an entry emptied";
                tenu = SansCadre(texte).empty();
            } else if (pareil) {
                regle = "the text every row of the block holds";
                tenu = texte == *pareil;
            } else {
                regle = "nothing of a fixed text that differs by row";
                tenu = texte.empty();
            }
            if (!tenu) liberees += "  " + cle + " holds \"" + texte + "\", not " + regle + "\n";
        }
    }
    if (!liberees.empty()) return Manquement{"removal", quoi + " leaves in the rows it freed:\n" + liberees};
    return std::nullopt;
}

// A reveal shows the block's first folded row as it stands and changes
// no cell: what a removal left in its freed rows is what shows.
std::optional<Manquement> Attente::Revele(Session& s) const {
    const RetraitPrevu& x = *revele_;
    grid::TableauClasse* g = s.Grille(x.page, x.objet);
    if (g == nullptr || plisAvant_.size() != static_cast<std::size_t>(g->LigneNb())) return std::nullopt;
    std::vector<bool> attendus = plisAvant_;
    for (int r = x.d; r <= x.f; ++r) {
        if (attendus[static_cast<std::size_t>(r - 1)]) {
            attendus[static_cast<std::size_t>(r - 1)] = false;
            break;
        }
    }
    const std::string nom = x.page + "." + x.objet;
    for (int r = 1; r <= g->LigneNb(); ++r) {
        if ((g->Ligne(r).Pliee != 0) != attendus[static_cast<std::size_t>(r - 1)]) {
            return Manquement{"fold", o_.objet + ": row " + std::to_string(r) + " of " + nom + " is " +
                                          (g->Ligne(r).Pliee != 0 ? "folded" : "shown") + " after the reveal"};
        }
    }
    const auto apres = s.Prendre().textes;
    for (const auto& [k, v] : textes_) {
        if (!k.starts_with(nom + "[")) continue;
        if (const std::string ici = Lu(apres, k); ici != v) {
            return Manquement{"conservation", o_.objet + " changed " + k + " from \"" + v + "\" to \"" + ici + "\""};
        }
    }
    return std::nullopt;
}

// A fold memory restored folds and shows the block's rows as it recorded
// them, but a row a removal freed (and no reveal showed since) stays
// folded: restoring it would show a blank row the removal hid.
std::optional<Manquement> Attente::Rappel(Session& s) const {
    if (rappel_.empty() || blocs_.liberees == nullptr) return std::nullopt;
    const auto k = blocs_.liberees->find(rappel_);
    if (k == blocs_.liberees->end()) return std::nullopt;
    const std::size_t point = rappel_.find('.');
    grid::TableauClasse* g = s.Grille(rappel_.substr(0, point), rappel_.substr(point + 1));
    if (g == nullptr) return std::nullopt;
    for (const int r : k->second) {
        if (r <= g->LigneNb() && g->Ligne(r).Pliee == 0) {
            return Manquement{"fold memory", o_.objet + ": row " + std::to_string(r) + " of " + rappel_ +
                                                 ", freed by a removal, is shown by the fold memory restored"};
        }
    }
    return std::nullopt;
}

// Margins that keep the body on the paper are taken; margins that put it
// off the paper, or leave it no room, are refused with the error, and the
// job keeps the margins it had.
std::optional<Manquement> Attente::Marges(Session& s) const {
    const Marge* m = MargeDe(o_);
    double apres[6];
    LireMarges(s, apres);
    if (m->surLePapier) {
        if (std::any_of(std::begin(apres), std::end(apres), [](double v) { return v != 0; })) {
            return Manquement{"margins", o_.objet + ": margins of 0 were not taken"};
        }
        return std::nullopt;
    }
    if (!std::equal(std::begin(apres), std::end(apres), std::begin(marges_))) {
        return Manquement{"margins", o_.objet + ": margins off the paper were taken (left " + std::to_string(apres[0]) +
                                         " twips, right " + std::to_string(apres[2]) + ")"};
    }
    return std::nullopt;
}

// A range typed in the preview's boxes prints those pages of the job: a
// bound that is no page of it (not a number, below 1, past the last page)
// is the first or the last page, and a reversed pair is turned round.
std::optional<Manquement> Attente::Pages(Session& s) const {
    if (!s.ErreurImpression().empty()) {
        return Manquement{"print", "the print of a range did not go through: " + s.ErreurImpression()};
    }
    const auto tout = TextePdf(s.PdfComplet()), choisi = TextePdf(s.Pdf());
    if (!tout || !choisi) return Manquement{"print", "pdftotext could not read the print of a range"};
    const std::vector<std::string> pages = PagesDuTexte(*tout), imprimees = PagesDuTexte(*choisi);
    const int n = static_cast<int>(pages.size());
    const std::size_t point = o_.texte.find(';');
    const double de = Val(o_.texte.substr(0, point)), a = Val(o_.texte.substr(point + 1));
    int premiere = de >= 1 && de <= n ? static_cast<int>(std::lround(de)) : 1;
    int derniere = a >= 1 && a <= n ? static_cast<int>(std::lround(a)) : n;
    if (premiere > derniere) std::swap(premiere, derniere);
    const std::vector<std::string> attendues(pages.begin() + std::min(premiere - 1, n), pages.begin() + derniere);
    // The whole job, of which the range is a part, shows what the screen shows.
    if (const std::string d = PdfCompletContreEcran(s, o_.page); !d.empty()) {
        return Manquement{"print", "the print of every page beside a range differs from the screen:\n" + d};
    }
    if (imprimees != attendues) {
        return Manquement{"print", "pages \"" + o_.texte + "\" of a " + std::to_string(n) + "-page job printed " +
                                       std::to_string(imprimees.size()) + " pages, not pages " +
                                       std::to_string(premiere) + " to " + std::to_string(derniere)};
    }
    return std::nullopt;
}

// OUTILS's print-zone buttons on DEBUT.CHIFFRES: "Ne pas imprimer" leaves
// out rows 2 and 3 and column 2, the rows and columns its zone crosses;
// "Tout imprimer" prints every row and column; "Imprimer si saisi" prints
// each row with an entry in columns 2 to 5 and leaves out the others; the
// bold button sets row 1 to print in bold. Every other row and column keeps
// its setting.
std::optional<Manquement> Attente::Imprimables(Session& s) const {
    if (o_.page != "OUTILS" || !o_.objet.starts_with("B_IMPR_")) return std::nullopt;
    grid::TableauClasse* g = s.Grille("DEBUT", "CHIFFRES");
    if (g == nullptr || lignesImprimees_.size() != static_cast<std::size_t>(g->LigneNb()) ||
        colonnesImprimees_.size() != static_cast<std::size_t>(g->ColonneNb())) {
        return std::nullopt;
    }
    std::vector<bool> lignes = lignesImprimees_, colonnes = colonnesImprimees_;
    if (o_.objet == "B_IMPR_NON") {
        for (int r = 2; r <= 3 && r <= g->LigneNb(); ++r) lignes[static_cast<std::size_t>(r - 1)] = false;
        if (g->ColonneNb() >= 2) colonnes[1] = false;
    } else if (o_.objet == "B_IMPR_TOUT") {
        lignes.assign(lignes.size(), true);
        colonnes.assign(colonnes.size(), true);
    } else if (o_.objet == "B_IMPR_SAISIE") {
        lignes = lignesSaisies_;
    } else if (o_.objet == "B_IMPR_GRAS" && g->LigneNb() >= 1 && g->Ligne(1).AttributImpression.ImprimeFormat != 1) {
        return Manquement{"print zone", "B_IMPR_GRAS: row 1 of DEBUT.CHIFFRES is not set to print in bold"};
    }
    const auto Dire = [](bool b) { return b ? "printed" : "left out"; };
    for (int r = 1; r <= g->LigneNb(); ++r) {
        if (const bool ici = g->Ligne(r).AttributImpression.Imprimable != 0; ici != lignes[static_cast<std::size_t>(r - 1)]) {
            return Manquement{"print zone", o_.objet + ": row " + std::to_string(r) + " of DEBUT.CHIFFRES is " +
                                                Dire(ici) + ", not " + Dire(!ici)};
        }
    }
    for (int c = 1; c <= g->ColonneNb(); ++c) {
        if (const bool ici = g->Colonne(c).AttributImpression.Imprimable != 0; ici != colonnes[static_cast<std::size_t>(c - 1)]) {
            return Manquement{"print zone", o_.objet + ": column " + std::to_string(c) + " of DEBUT.CHIFFRES is " +
                                                Dire(ici) + ", not " + Dire(!ici)};
        }
    }
    return std::nullopt;
}

}  // namespace korv::session
