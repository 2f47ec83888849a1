#include "session/verificateur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "engine/moteur.h"
#include "formula/nombres.h"
#include "formula/valeur.h"
#include "grid/grille_selection.h"
#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "session/attentes.h"
#include "session/attentes_boutons.h"
#include "session/comparaison.h"
#include "session/controle_tri.h"
#include "session/impression_ecran.h"
#include "session/partie_lue.h"
#include "session/scripts_scene.h"

namespace korv::session {

namespace fs = std::filesystem;

namespace {

std::string Cle(const std::string& page, const std::string& objet, int c, int r) {
    return page + "." + objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
}

void Ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << octets;
}

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The value a formula reads in the cell, as text; "" when it is empty,
// zero or an error, which a fill or a paste does not carry.
// A cell's value as a copy reads it: an invalidated cell gives its own figure.
std::string Valeur(grid::TableauClasse& g, int c, int r) {
    const formula::Valeur v = g.CaseValeurACopier(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    return v.estVide() || v.estErreur() || v.estNul() ? std::string() : v.EnTexte();
}

// A cell an entry reaches as it stands: editable, not folded, not in a
// column that sorts itself nor in the rows of a block that does (the sort
// moves what it receives with its row).
bool CibleStable(grid::TableauClasse& g, int c, int r) {
    if (const auto [d, f] = BlocTrie(g); d > 0 && r >= d && r <= f) return false;
    return g.DansGrille(c, r) && g.CaseEstEditable(c, r) && g.Colonne(c).Pliee == 0 && g.Ligne(r).Pliee == 0 &&
           g.Colonne(c).Marque3 == 0 && g.CaseFusion(c, r) == 0;
}

// What a copy or a fill carries from a cell: its value as a copy reads
// it, its display type, its field.
Portee Porteur(grid::TableauClasse& g, int c, int r) {
    return {g.CaseValeurACopier(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)), g.Attribut(c, r).TypeAffichage,
            ChampDe(g, c, r)};
}

// The rows r1..r2 of a grid as tuples of what moves with a row: its
// entries, typed plainly or over a formula. Formulas belong to their
// places (the scene holds them, a plan does not store them): a sort or a
// removal moves only the rows' entries, so a formula counts as no content
// of its row; `Formules` holds them to their places.
std::multiset<std::vector<std::string>> Lignes(const Instantane& i, const std::string& base, int colonnes, int r1,
                                               int r2) {
    std::multiset<std::vector<std::string>> m;
    for (int r = r1; r <= r2; ++r) {
        std::vector<std::string> v;
        for (int c = 1; c <= colonnes; ++c) {
            const std::string cle = base + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
            auto k = i.textes.find(cle);
            const std::string texte = k == i.textes.end() ? "" : k->second;
            if (texte.empty() || texte.front() != '=') {
                v.push_back(texte);
            } else {
                auto e = i.entreesSurFormules.find(cle);
                v.push_back(e == i.entreesSurFormules.end() ? "" : e->second);
            }
        }
        m.insert(v);
    }
    return m;
}

// The formulas of rows r1..r2, place by place.
std::map<std::string, std::string> Formules(const Instantane& i, const std::string& base, int colonnes, int r1,
                                            int r2) {
    std::map<std::string, std::string> m;
    for (int r = r1; r <= r2; ++r) {
        for (int c = 1; c <= colonnes; ++c) {
            const std::string cle = base + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
            auto k = i.textes.find(cle);
            if (k != i.textes.end() && !k->second.empty() && k->second.front() == '=') m[cle] = k->second;
        }
    }
    return m;
}

// The rows of `a` missing from `b`.
std::vector<std::vector<std::string>> Manquantes(const std::multiset<std::vector<std::string>>& a,
                                                 const std::multiset<std::vector<std::string>>& b) {
    std::vector<std::vector<std::string>> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    return d;
}

std::string Texte(const std::vector<std::vector<std::string>>& lignes) {
    std::string s;
    for (const auto& l : lignes) {
        s += "  (";
        for (std::size_t k = 0; k < l.size(); ++k) s += (k ? " | " : "") + l[k];
        s += ")\n";
    }
    return s;
}

// Where the values of a pasted text fall, as (field, line) from the cell
// the paste starts on, with the value: a tab moves one column right; a CR,
// a lone LF or a CR LF one row down, back under the first column; other
// control characters are passed over. An empty field puts nothing anywhere.
struct ChampColle {
    int champ, ligne;
    std::string valeur;
};
std::vector<ChampColle> ChampsColles(std::string_view t) {
    std::vector<ChampColle> champs;
    int champ = 0, ligne = 0;
    for (std::size_t i = 0; i < t.size();) {
        const char x = t[i];
        if (x == '\t') {
            ++champ, ++i;
        } else if (x == '\r' || (x == '\n' && (i == 0 || t[i - 1] != '\r'))) {
            ++ligne, champ = 0, ++i;
        } else if (static_cast<unsigned char>(x) < 32) {
            ++i;
        } else {
            const std::size_t fin = std::min(t.find_first_of("\t\r\n", i), t.size());
            champs.push_back({champ, ligne, std::string(t.substr(i, fin - i))});
            i = fin;
        }
    }
    return champs;
}

// A text on one line, its control characters written out.
std::string Echappe(std::string_view t) {
    std::string s;
    for (const char k : t) s += k == '\r' ? "\\r" : k == '\n' ? "\\n" : k == '\t' ? "\\t" : std::string(1, k);
    return s;
}

// Where two documents part: the offset, their sizes and the bytes there.
std::string OuDifferent(const std::string& a, const std::string& b) {
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    auto Hex = [&](const std::string& s) {
        std::string h;
        const char* chiffres = "0123456789ABCDEF";
        for (std::size_t i = k; i < std::min(s.size(), k + 12); ++i) {
            const auto u = static_cast<unsigned char>(s[i]);
            h += chiffres[u >> 4];
            h += chiffres[u & 15];
            h += ' ';
        }
        return h;
    };
    return " (sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(k) + ": " + Hex(a) + "/ " + Hex(b) + ")";
}

// A label and the figure its row computes never part: in a block that
// sorts itself, a row keyed by a formula (no entry over it) shows what the
// formula its label came with in the scene computes now, wherever the sorts
// put the row. A row is known by its fixed texts (not editable, not a
// formula), when the scene gives them to one row only; a formula reading
// its own grid is left out, as it reads its row's place.
// The formulas of the scene's grids as its description writes them
// ("PAGE.GRID[c,r]" → "=..."): the scene file keeps them compiled only.
std::map<std::string, std::string> SourcesDesFormules(std::string_view description) {
    std::map<std::string, std::string> m;
    std::string page, grille;
    bool premier = false;
    const auto Champ = [](std::string_view l, std::string_view nom) {
        const std::size_t k = l.find(nom);
        if (k == std::string_view::npos) return std::string();
        std::size_t d = k + nom.size(), f = d;
        if (d < l.size() && l[d] == '"') {
            f = l.find('"', ++d);
        } else {
            while (f < l.size() && l[f] != ' ') ++f;
        }
        return std::string(l.substr(d, (f == std::string_view::npos ? l.size() : f) - d));
    };
    for (std::size_t debut = 0; debut < description.size();) {
        std::size_t fin = description.find('\n', debut);
        if (fin == std::string_view::npos) fin = description.size();
        const std::string_view l = description.substr(debut, fin - debut);
        debut = fin + 1;
        if (l == "page") {
            premier = true;
            grille.clear();
        } else if (l.starts_with("object ")) {
            if (premier) page = Champ(l, "name=");
            premier = false;
            grille = l.find("kind=tableau") != std::string_view::npos ? Champ(l, "name=") : "";
        } else if (!grille.empty() && l.starts_with("  cell ")) {
            const std::string texte = Champ(l, "text=");
            if (texte.starts_with('=')) m[page + "." + grille + "[" + Champ(l, "col=") + "," + Champ(l, "row=") + "]"] = texte;
        }
    }
    return m;
}

const std::map<std::string, std::string>& SourcesDe(const SceneJouee& scene) {
    static std::map<std::string, std::map<std::string, std::string>> m;
    auto k = m.find(scene.nom);
    if (k == m.end()) k = m.emplace(scene.nom, SourcesDesFormules(scene.description)).first;
    return k->second;
}

std::string LabelsEtFigures(Session& s, const std::map<std::string, std::string>& scene, const Instantane& apres) {
    const std::string page = s.PageCourante();
    engine::ScriptsMoteur& scripts = s.Pilote().Moteur().ScriptsDuMoteur();
    for (const std::string& nom : GrillesDe(apres, page)) {
        const std::size_t point = nom.find('.');
        grid::TableauClasse* g = s.Grille(nom.substr(0, point), nom.substr(point + 1));
        if (g == nullptr) continue;
        const auto [d, f] = BlocTrie(*g);
        if (d <= 0) continue;
        const auto Identite = [&](int r, int cle, const auto& texte) {
            std::string id;
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                const std::string t = texte(c, r);
                if (c == cle || g->CaseEstEditable(c, r) || t.empty() || grid::EstFormule(t)) continue;
                id += std::to_string(c) + ":" + t + "|";
            }
            return id;
        };
        const auto Scene = [&](int c, int r) {
            const auto k = scene.find(nom + "[" + std::to_string(c) + "," + std::to_string(r) + "]");
            return k == scene.end() ? std::string() : k->second;
        };
        const auto Ici = [&](int c, int r) {
            const grid::CaseTableau* x = g->Case(c, r);
            return x ? x->Texte : std::string();
        };
        for (int c = 1; c <= g->ColonneNb(); ++c) {
            if (g->Colonne(c).Marque3 == 0) continue;
            for (int r = d; r <= f; ++r) {
                const grid::CaseTableau* x = g->Case(c, r);
                if (x == nullptr || !grid::EstFormule(x->Texte) || x->ResultatType != grid::resultat::kCalcule) continue;
                const std::string id = Identite(r, c, Ici);
                if (id.empty()) continue;
                int origine = 0, n = 0;
                for (int r0 = d; r0 <= f; ++r0) {
                    if (Identite(r0, c, Scene) == id) origine = r0, ++n;
                }
                const auto& sources = SourcesDe(s.Scene());
                const auto k = sources.find(nom + "[" + std::to_string(c) + "," + std::to_string(origine) + "]");
                const std::string formule = k == sources.end() ? std::string() : k->second;
                if (n != 1 || origine == r || formule.size() < 2 || formule.find(nom + ".") != std::string::npos) continue;
                const auto attendu = formula::LitNombre(scripts.ProgExprEvalue(formule.substr(1)));
                const formula::Valeur v = g->CaseValeurACopier(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
                const auto ici = v.estVide() || v.estErreur() || v.estNul() ? std::optional<double>() : formula::LitNombre(v.EnTexte());
                if (attendu && ici && std::abs(*attendu - *ici) > 1e-9 * std::max(1.0, std::abs(*attendu))) {
                    return nom + "[" + std::to_string(c) + "," + std::to_string(r) + "], the row of " + id +
                           " shows " + v.EnTexte() + ", not what its formula " + formule + " computes (" +
                           scripts.ProgExprEvalue(formule.substr(1)) + ")";
                }
            }
        }
    }
    return {};
}

}  // namespace

namespace {

// What a fresh program gives on a scene before any sequence: the same for
// every checker of that scene, so worked out once for the process.
struct Depart {
    std::string fixe;
    std::set<std::string> cloturees;
    std::map<std::string, std::string> textesScene;
    std::set<std::pair<std::string, int>> memoires;
    std::string partiePreparee;
    Instantane partiePrepareeTenue;
    PlanAncien ancien;
    std::shared_ptr<const Reconstruction> reconstruction;
};

// By description, not by name: a scene is its text.
std::map<std::string, Depart>& Departs() {
    static std::map<std::string, Depart> m;
    return m;
}

}  // namespace

Verificateur::Verificateur(const SceneJouee& scene, Options options, std::string dossier)
    : scene_(scene), options_(options), dossier_(std::move(dossier)), references_(ReferencesDe(scene)), textes_(scene) {
    fs::create_directories(dossier_);
    if (const auto k = Departs().find(scene_.description); k != Departs().end()) {
        const Depart& d = k->second;
        fixe_ = d.fixe;
        cloturees_ = d.cloturees;
        textesScene_ = d.textesScene;
        memoires_ = d.memoires;
        partiePreparee_ = d.partiePreparee;
        partiePrepareeTenue_ = d.partiePrepareeTenue;
        ancien_ = d.ancien;
        reconstruction_ = d.reconstruction;
        return;
    }
    auto s = Demarrer("fixe");
    fixe_ = s->Octets();
    ancien_ = EcrirePlanAncien(*s);
    reconstruction_ = std::make_shared<const Reconstruction>(*s);
    cloturees_ = GrillesCloturees(*s);
    textesScene_ = s->Prendre().textes;
    for (const SceneJouee::Bouton& b : scene_.boutons) {
        for (const Appel& a : Appels(ScriptDuBouton(*s, b.page, b.objet), {"MEMORISEPLIAGE", "REMEMOREPLIAGE"})) {
            if (a.arguments.size() >= 5) memoires_.insert({a.arguments[0] + "." + a.arguments[1], std::atoi(a.arguments[4].c_str())});
        }
    }
    // A part of page AUTRE saved beforehand under a name of its own: every
    // load of it a sequence draws has entries to give back, whether or not
    // the sequence saved a part first.
    if (scene_.nom == "propre") {
        for (const char* ligne : {"bouton DEBUT VERS_AUTRE \"\"", "saisir AUTRE H 1 1 \"4321\"",
                                  "saisir AUTRE H 2 2 \"Pr\xE9" "par\xE9" "e\"", "bouton AUTRE RETOUR \"\"",
                                  "bouton DEBUT B_SAUVE \"preparee\""}) {
            if (const auto o = Lire(std::string_view(ligne))) s->Jouer(*o);
        }
        partiePreparee_ = Lire(s->Chemin("preparee"));
        if (!partiePreparee_.empty()) partiePrepareeTenue_ = EntreesDeLaPage(s->Prendre(), "AUTRE");
    }
    Departs()[scene_.description] = {fixe_,   cloturees_, textesScene_, memoires_, partiePreparee_, partiePrepareeTenue_,
                                     ancien_, reconstruction_};
}

std::map<std::string, Verificateur::Reference>& Verificateur::ReferencesDe(const SceneJouee& scene) {
    static std::map<std::string, std::map<std::string, Reference>> m;
    return m[scene.description];
}

// The closed grids off the page shown: the closing date's states are set
// each time its scripts run (on their page shown, on a print), so off that
// page their figures follow the last run since the plan was read or begun,
// which differs between two programs whose pages ran differently.
std::set<std::string> Verificateur::ClotureesHorsPage(const std::string& page) const {
    std::set<std::string> g = cloturees_;
    std::erase_if(g, [&](const std::string& nom) { return nom.starts_with(page + "."); });
    return g;
}

std::optional<Ecart> Verificateur::ComparerPlans(const Instantane& a, const Instantane& b,
                                                 std::set<std::string> sansFigures) const {
    sansFigures.merge(SelonNonEnregistrees(a, b));
    return Comparer(SansFigures(a, sansFigures), SansFigures(b, sansFigures), scene_.nonEnregistrees);
}

std::set<std::string> Verificateur::SelonNonEnregistrees(const Instantane& a, const Instantane& b) const {
    const auto Lu = [](const std::map<std::string, std::string>& m, const std::string& k) {
        const auto i = m.find(k);
        return i == m.end() ? std::optional<std::string>() : std::optional<std::string>(i->second);
    };
    for (const std::string& k : scene_.nonEnregistrees) {
        if (Lu(a.calculees, k) != Lu(b.calculees, k) || Lu(a.ecran, k) != Lu(b.ecran, k)) {
            return scene_.selonNonEnregistrees;
        }
    }
    return {};
}

Verificateur::~Verificateur() {
    std::error_code e;
    fs::remove_all(dossier_, e);
}

std::unique_ptr<Session> Verificateur::Demarrer(const std::string& sousDossier) {
    const fs::path d = fs::path(dossier_) / sousDossier;
    fs::remove_all(d);
    fs::create_directories(d);
    // Only the session played prints to a file: the others never print.
    auto s = std::make_unique<Session>(scene_, d.string(), sousDossier == "jeu");
    if (!fixe_.empty()) Ecrire(s->Chemin("fixe"), fixe_);
    if (!ancien_.octets.empty()) Ecrire(s->Chemin(kPlanAncien), ancien_.octets);
    return s;
}

std::optional<Echec> Verificateur::Rejouer(const std::vector<Operation>& sequence) {
    ++sequences;
    auto s = Demarrer("jeu");
    copie_ = {};
    parties_.clear();
    if (!partiePreparee_.empty()) {
        Ecrire(s->Chemin("preparee"), partiePreparee_);
        parties_["preparee"] = partiePrepareeTenue_;
    }
    plans_.clear();
    liberees_.clear();
    grillesDessinees_ = false;
    tenues_ = reconstruction_->Depart();
    plansTenus_.clear();
    textes_.Reprendre();
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        if (auto e = Pas(*s, sequence[k], static_cast<int>(k), k + 1 == sequence.size())) return e;
    }
    return std::nullopt;
}

std::optional<Echec> Verificateur::Tirer(std::uint64_t graine, int n, std::vector<Operation>& sequence) {
    ++sequences;
    Tirage t(graine);
    auto s = Demarrer("jeu");
    copie_ = {};
    parties_.clear();
    if (!partiePreparee_.empty()) {
        Ecrire(s->Chemin("preparee"), partiePreparee_);
        parties_["preparee"] = partiePrepareeTenue_;
    }
    plans_.clear();
    liberees_.clear();
    grillesDessinees_ = false;
    tenues_ = reconstruction_->Depart();
    plansTenus_.clear();
    textes_.Reprendre();
    sequence.clear();
    for (int k = 0; k < n; ++k) {
        sequence.push_back(s->Tirer(t));
        AncienAuLieuDeFixe(sequence.back(), k);
        const Operation& o = sequence.back();
        ++genresTires[std::string(NomGenre(o.genre))];
        if (!o.page.empty()) objetsTires.insert(o.page + "." + o.objet);
        if (auto e = Pas(*s, sequence.back(), k, k + 1 == n)) return e;
    }
    return std::nullopt;
}

std::optional<Echec> Verificateur::Pas(Session& s, const Operation& o, int index, bool dernier) {
    ++etapes;
    const bool reconstruire = options_.reconstruireChaque > 0 &&
                              (index + 1) % options_.reconstruireChaque == options_.reconstruireDecalage;
    if (options_.seulementReconstruction) {
        const bool jouee = s.Jouer(o);
    // The checker's record of what the steps entered follows the step.
    reconstruction_->Suivre(tenues_, plansTenus_, o, jouee, s);
        reconstruction_->Suivre(tenues_, plansTenus_, o, jouee, s);
        return reconstruire || dernier ? Reconstruire(s, index) : std::nullopt;
    }
    auto E = [&](std::string invariant, std::string detail) {
        return std::optional<Echec>(Echec{index, std::move(invariant), std::move(detail)});
    };
    const Instantane avant = s.Prendre();
    const std::string pressePapierAvant = s.Pilote().PressePapier().texte;
    const bool modifieAvant = s.Modifie();
    // What a save would write now: the modified mark is held to it. Each
    // operation is held to its own mark: the mark is cleared before it, as
    // a save clears it, and given back after it.
    const std::string octetsAvant = s.Octets();
    const auto defilementsAvant = s.Defilements();
    s.Marquer(false);
    const std::size_t messagesAvant = s.NombreMessages();
    // A click while a cell's box is open only ends the edit: what was
    // clicked does not act, as the rule for a click elsewhere says.
    const bool boiteOuverte = s.Pilote().BoiteEdition().visible;
    // What the gestures, prints of chosen pages and OUTILS's buttons must leave.
    const Attente attente(s, o, ContexteBlocs{&textesScene_, &liberees_, memoires_});
    const std::string journalAvant = s.Journal();
    grid::TableauClasse* g = o.page.empty() ? nullptr : s.Grille(o.page, o.objet);
    const std::string base = o.page + "." + o.objet;
    // What a round trip compares with, read before the operation.
    std::vector<EntreeAttendue> portees;
    std::vector<SaisieAttendue> porteesTapees;
    std::map<std::pair<int, int>, std::string> sources;
    std::set<std::string> cibles;
    std::map<std::pair<int, int>, std::string> valeursAvant;
    std::map<std::pair<int, int>, Portee> porteesAvant;
    // Each cell's entry before a fill: the fill's expectations are read
    // after it, on the selection its press made.
    std::map<std::pair<int, int>, std::optional<std::string>> entreesAvant;
    // The program's own copy, pasted as it left the clipboard, carries its
    // values; any other text is entered as typed.
    const bool avecCopie = o.genre == Genre::Coller && o.texte.empty() && copie_.valide &&
                           s.Pilote().PressePapier().texte == copie_.texte;
    // The texts entered, each held to what its cell's format reads in it.
    std::vector<SaisieAttendue> saisies;
    if (g != nullptr && (o.genre == Genre::Saisir || o.genre == Genre::Frapper) && g->DansGrille(o.c, o.r) &&
        g->CaseEstEditable(o.c, o.r)) {
        // A merged run's box opens on its first column, where the selection
        // starts.
        const int c = g->CaseFusion(o.c, o.r) != 0 ? g->FusionPremiereColonne(o.c, o.r) : o.c;
        if (auto a = Saisie(*g, o.page, o.objet, c, o.r, o.texte)) saisies.push_back(*a);
    }
    int zc1 = o.c, zr1 = o.r, zc2 = o.c, zr2 = o.r;
    // A paste starts on the cell the press selects, or on the first column
    // of the merged run pressed (the run widens the selection to it): each
    // line starts again under that column, one displayed row further down,
    // and each field one displayed column further right. A copy pasted
    // gives each cell the value of the field that lands there.
    if (g != nullptr && o.genre == Genre::Coller && g->DansGrille(o.c, o.r)) {
        const int ca = g->ColonneStockeeVersAffichee(g->CaseFusion(o.c, o.r) != 0 ? g->FusionPremiereColonne(o.c, o.r) : o.c);
        const int ra = g->LigneStockeeVersAffichee(o.r);
        grid::TableauClasse* gs = avecCopie ? s.Grille(copie_.page, copie_.objet) : nullptr;
        zr1 = g->LigneNb() + 1, zr2 = 0;
        for (const auto& [champ, ligne, valeur] :
             ChampsColles(o.texte.empty() ? s.Pilote().PressePapier().texte : o.texte)) {
            const int c = g->ColonneAfficheeVersStockee(ca + champ), r = g->LigneAfficheeVersStockee(ra + ligne);
            // A folded row or column, or a cell not open to entry, takes nothing.
            if (!g->DansGrille(c, r) || g->Colonne(c).Pliee != 0 || g->Ligne(r).Pliee != 0 || !g->CaseEstEditable(c, r)) {
                continue;
            }
            cibles.insert(Cle(o.page, o.objet, c, r));
            zr1 = std::min(zr1, r), zr2 = std::max(zr2, r);
            // A text typed, not the program's own copy, is entered as typed.
            if (!avecCopie) {
                if (auto a = Saisie(*g, o.page, o.objet, c, r, valeur)) saisies.push_back(*a);
            }
            const auto source = copie_.champs.find({champ, ligne});
            if (gs == nullptr || source == copie_.champs.end()) continue;
            Portee p = copie_.valeurs[source->second];
            p.champ = valeur;
            Portage(*g, o.page, o.objet, c, r, p, true, portees, porteesTapees);
        }
    }
    if (g != nullptr && o.genre != Genre::Coller) {
        if (o.genre == Genre::Effacer || o.genre == Genre::Remplir) zc2 = o.c2, zr2 = o.r2;
        if (zc1 > zc2) std::swap(zc1, zc2);
        if (zr1 > zr2) std::swap(zr1, zr2);
        for (int c = zc1; c <= zc2; ++c) {
            for (int r = zr1; r <= zr2; ++r) cibles.insert(Cle(o.page, o.objet, c, r));
        }
        if (o.genre == Genre::Remplir) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                for (int r = 1; r <= g->LigneNb(); ++r) {
                    valeursAvant[{c, r}] = Valeur(*g, c, r);
                    porteesAvant[{c, r}] = Porteur(*g, c, r);
                    entreesAvant[{c, r}] = EntreeDe(*g, c, r);
                }
            }
        }
    }

    // The rows a removal takes out: those the grid's last selection spans
    // (valid or not: a click on the button takes the focus from the grid),
    // in order and cut to the block between the named cells.
    std::pair<int, int> lignesChoisies{0, -1};
    if (grid::TableauClasse* t = s.Grille("DEBUT", "T"); t && o.genre == Genre::Bouton && o.objet == "B_CACHE") {
        grid::SelectionTableau sel = t->Selection();
        grid::SelectionDepuisPremiereDerniere(*t, sel, true);
        int a = t->LigneAfficheeVersStockee(sel.HautGaucheLigne), b = t->LigneAfficheeVersStockee(sel.BasDroiteLigne);
        if (a >= 1 && b >= 1 && a <= b) {
            constexpr int d = 1, f = 5;
            a = std::min(std::max(a, d), f);
            b = std::max(std::min(b, f), d);
            lignesChoisies = {a, b};
        }
    }

    // What a button's script must leave, read from the script.
    const AttentesBouton script =
        o.genre == Genre::Bouton && !boiteOuverte && s.PageCourante() == o.page ? PreparerBouton(s, o) : AttentesBouton{};
    // The sort an entry into a column that sorts itself sets off: the
    // cells it enters, read before (a fill writes its first column back
    // only down a single column; a Delete resets no fixed plain cell).
    std::vector<TriAttendu> tris = script.tris;
    if (g != nullptr) {
        std::set<int> colonnes;
        // A box left as it was offered stores nothing.
        const bool entree = o.genre == Genre::Saisir || o.genre == Genre::Frapper || o.genre == Genre::Retaper;
        if (entree && g->DansGrille(o.c, o.r) && g->CaseEstEditable(o.c, o.r)) colonnes.insert(o.c);
        if (o.genre == Genre::Coller) {
            for (const std::string& k : cibles) colonnes.insert(std::stoi(k.substr(k.find('[') + 1)));
        }
        if (o.genre == Genre::Remplir || (o.genre == Genre::Effacer && o.texte == "oui")) {
            for (int c = std::min(o.c, o.c2); c <= std::max(o.c, o.c2); ++c) {
                for (int r = std::min(o.r, o.r2); r <= std::max(o.r, o.r2); ++r) {
                    // A fill passes over folded rows and columns, and enters
                    // nothing from a source with no value.
                    const auto Source = [&] {
                        const formula::Valeur v = g->CaseValeurACopier(static_cast<std::uint8_t>(o.c),
                                                                       static_cast<std::uint8_t>(o.c != o.c2 ? r : o.r));
                        return !v.estVide() && !v.estErreur() && !v.estNul();
                    };
                    const bool ecrite = o.genre == Genre::Effacer
                                            ? g->CaseEstEditable(c, r) || (g->Case(c, r) && grid::EstFormule(g->Case(c, r)->Texte))
                                            : g->CaseEstEditable(c, r) && g->Colonne(c).Pliee == 0 &&
                                                  g->Ligne(r).Pliee == 0 && (o.c != o.c2 ? c != o.c : r != o.r) && Source();
                    if (ecrite) colonnes.insert(c);
                }
            }
        }
        for (const int c : colonnes) {
            if (const auto t = TriAutomatique(*g, c)) tris.push_back({o.page, o.objet, *t, LignesRetenues(*g, *t), TextesDesLignesAFormule(*g, *t)});
        }
        // Two columns sorting in turn leave the last one's order.
        if (tris.size() > 1) tris.clear();
    }
    // A fill is read on the selection the press made (a merged run widens
    // it): each row takes its first cell's value when the fill spreads
    // across, the first row's when it goes down; the first column keeps
    // its values.
    const auto RemplissageAttendu = [&] {
        if (g == nullptr || !g->SelectionEstValide()) return;
        const grid::SelectionTableau& z = g->Selection();
        const int c1 = g->ColonneAfficheeVersStockee(std::min(z.HautGaucheColonne, z.BasDroiteColonne));
        const int c2 = g->ColonneAfficheeVersStockee(std::max(z.HautGaucheColonne, z.BasDroiteColonne));
        const int r1 = g->LigneAfficheeVersStockee(std::min(z.HautGaucheLigne, z.BasDroiteLigne));
        const int r2 = g->LigneAfficheeVersStockee(std::max(z.HautGaucheLigne, z.BasDroiteLigne));
        if (c1 == 0 || c2 == 0 || r1 == 0 || r2 == 0) return;
        // A drag from a check cell gives its mark ("0" or "1", read after the
        // fill: the press that selects it may have ticked it) to every other
        // check cell of the zone, folded or not; every other cell keeps its
        // entry.
        if (g->CaseCouleurFond(c1, r1) == grid::kFondBascule) {
            const grid::CaseTableau* x = g->Case(c1, r1);
            const std::string marque = x != nullptr ? x->Texte : std::string();
            for (int r = r1; r <= r2; ++r) {
                for (int c = c1; c <= c2; ++c) {
                    if (c == c1 && r == r1) continue;
                    if (g->CaseCouleurFond(c, r) == grid::kFondBascule) {
                        portees.push_back({o.page, o.objet, c, r, std::nullopt, marque, "a check cell a check cell fills", 0, 0});
                    } else if (auto a = Gardee(*g, o.page, o.objet, c, r, "a cell a check cell's fill passes over",
                                               &entreesAvant[{c, r}])) {
                        portees.push_back(*a);
                    }
                }
            }
            return;
        }
        for (int r = r1; r <= r2; ++r) {
            const int rs = c1 != c2 ? r : r1;

            // A source its formula computes may read the cells the fill
            // enters, and follows them: only entries are held to their values.
            const grid::CaseTableau* x = g->Case(c1, r);
            const bool calculee = x != nullptr && grid::EstFormule(x->Texte) &&
                                  x->ResultatType != grid::resultat::kEntreeSurFormule;
            // A source in the rows of a block that sorts itself goes with its
            // row when the fill's entries sort the block.
            const auto [d, f] = BlocTrie(*g);
            const bool trie = d > 0 && r >= d && r <= f;
            if ((c1 != c2 || r == r1) && !calculee && !trie) sources[{c1, r}] = valeursAvant[{c1, r}];
            for (int c = c1; c <= c2; ++c) {
                if (c == c1 && (r == r1 || c1 != c2)) continue;
                // A folded row or column, or a cell not open to entry, takes
                // nothing and keeps its entry.
                if (g->Colonne(c).Pliee != 0 || g->Ligne(r).Pliee != 0 || !g->CaseEstEditable(c, r)) {
                    if (auto a = Gardee(*g, o.page, o.objet, c, r, "a cell the fill does not enter", &entreesAvant[{c, r}])) {
                        portees.push_back(*a);
                    }
                    continue;
                }
                // Read after the fill, the cell's own text is taken as it was.
                const auto k = avant.textes.find(Cle(o.page, o.objet, c, r));
                Portage(*g, o.page, o.objet, c, r, porteesAvant[{c1, rs}], false, portees, porteesTapees,
                        k == avant.textes.end() ? nullptr : &k->second, &entreesAvant[{c, r}]);
            }
        }
    };

    const bool formuleAvant = g != nullptr && o.genre == Genre::Retaper && CibleStable(*g, o.c, o.r) &&
                              g->Case(o.c, o.r) != nullptr && g->Case(o.c, o.r)->Texte.starts_with('=');
    // A plain cell typed again as its box offers it: what it holds, read
    // before.
    std::optional<std::string> retape;
    std::string retapeTexte;
    if (g != nullptr && o.genre == Genre::Retaper && !formuleAvant && CibleStable(*g, o.c, o.r) &&
        !scene_.nonEnregistrees.contains(Cle(o.page, o.objet, o.c, o.r))) {
        retape = Valeur(*g, o.c, o.r);
        retapeTexte = g->Case(o.c, o.r) ? g->Case(o.c, o.r)->Texte : std::string();
    }

    // The figures of a block's columns that sort themselves, computed ones
    // included, read before the operation: the sort that follows an entry
    // moves them and loses none but those the entry replaced.
    std::map<std::pair<int, int>, std::string> clesAvant;
    if (g != nullptr) {
        if (const auto [d, f] = BlocTrie(*g); d > 0) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                if (g->Colonne(c).Marque3 == 0) continue;
                for (int r = d; r <= f; ++r) clesAvant[{c, r}] = Valeur(*g, c, r);
            }
        }
    }

    const bool jouee = s.Jouer(o);
    // The checker's record of what the steps entered follows the step.
    reconstruction_->Suivre(tenues_, plansTenus_, o, jouee, s);
    if (jouee && o.genre == Genre::Remplir) RemplissageAttendu();
    // The box offers what the cell holds, every decimal and the day of a
    // date kept (a date as "dd/mm/yyyy", a figure in full): typed again, it
    // is read as any text typed there.
    if (jouee && retape && !boiteOuverte) {
        const std::string& offert = s.TexteOffert();
        const int type = g->Attribut(o.c, o.r).TypeAffichage;
        const auto avantLu = formula::LitNombre(*retape);
        const auto offertLu = type == 3 ? formula::LitDate(offert) : formula::LitNombre(offert);
        const bool pareil = (type == 1 || type == 2 || type == 3) && avantLu
                                ? offertLu && std::fabs(*offertLu - *avantLu) <= 1e-12 * std::max(1.0, std::fabs(*avantLu))
                                : true;
        if (!pareil) {
            return E("round trip", Cle(o.page, o.objet, o.c, o.r) + " holds \"" + Echappe(*retape) +
                                       "\" and its box offers \"" + Echappe(offert) + "\": typed again, it would hold " +
                                       "another figure");
        }
        const std::string apres = g->Case(o.c, o.r) ? g->Case(o.c, o.r)->Texte : std::string();
        if ((type == 1 || type == 2 || type == 3) && (avantLu || retapeTexte.empty())) {
            if (auto a = Saisie(*g, o.page, o.objet, o.c, o.r, offert)) saisies.push_back(*a);
        } else if (apres != retapeTexte) {
            // A text, every line of it, holds as it was, in a cell of any kind.
            return E("round trip", Cle(o.page, o.objet, o.c, o.r) + " typed again as its box offered it holds \"" +
                                       Echappe(apres) + "\", not \"" + Echappe(retapeTexte) + "\"");
        }
    }
    // The zone the operation took, as the selection reached it (a merged
    // run widens it).
    if (jouee && g != nullptr && g->SelectionEstValide() &&
        (o.genre == Genre::Effacer || o.genre == Genre::Remplir)) {
        const grid::SelectionTableau& z = g->Selection();
        for (int ca = std::min(z.HautGaucheColonne, z.BasDroiteColonne); ca <= std::max(z.HautGaucheColonne, z.BasDroiteColonne); ++ca) {
            for (int ra = std::min(z.HautGaucheLigne, z.BasDroiteLigne); ra <= std::max(z.HautGaucheLigne, z.BasDroiteLigne); ++ra) {
                const int c = g->ColonneAfficheeVersStockee(ca), r = g->LigneAfficheeVersStockee(ra);
                if (c > 0 && r > 0) cibles.insert(Cle(o.page, o.objet, c, r));
            }
        }
    }

    // No fault.
    if (const std::string j = s.Journal();
        j.size() > journalAvant.size() && !attente.ErreurPermise(j.substr(journalAvant.size()))) {
        return E("no fault", "error logged:\n" + j);
    }
    std::size_t permis = 0;
    if (jouee && o.genre == Genre::Effacer) permis = 1;
    // A copy with no grid of the page selected says there is nothing to copy.
    if (jouee && o.genre == Genre::Copier && s.NombreMessages() == messagesAvant + 1 &&
        s.Message(messagesAvant).starts_with("Rien \xE0 copier")) {
        bool selection = false;
        for (const std::string& nom : GrillesDe(avant, s.PageCourante())) {
            const std::size_t point = nom.find('.');
            grid::TableauClasse* x = s.Grille(nom.substr(0, point), nom.substr(point + 1));
            selection = selection || (x != nullptr && x->SelectionEstValide());
        }
        if (!selection) permis = 1;
    }
    // A reveal past the block's last row says so.
    if (jouee && o.genre == Genre::Bouton && s.NombreMessages() == messagesAvant + 1 &&
        ScriptDuBouton(s, o.page, o.objet).find("REVELERLIGNE") != std::string::npos &&
        s.Message(messagesAvant).starts_with("Le nombre de lignes maximum")) {
        permis = 1;
    }
    // A file written again asks whether to replace it; a part loaded is
    // read, not written.
    if (jouee && o.genre == Genre::Bouton && !o.texte.empty() && script.pageChargee.empty() &&
        s.NombreMessages() == messagesAvant + 1 &&
        s.Message(messagesAvant).find("exist") != std::string::npos) {
        permis = 1;
    }
    permis = std::max(permis, attente.MessagesPermis(s, messagesAvant));
    // A 2.2 plan opened tells it will be converted, in one box.
    const bool ouvreAncien = o.genre == Genre::Ouvrir && o.texte == kPlanAncien;
    if (jouee && ouvreAncien && s.NombreMessages() > messagesAvant && s.Message(messagesAvant) == BoitePlanAncien()) {
        permis = std::max<std::size_t>(permis, 1);
    }
    for (std::size_t k = messagesAvant + permis; k < s.NombreMessages(); ++k) {
        return E("no fault", "message box \"" + s.Message(k) + "\"");
    }
    if (o.genre == Genre::Effacer && jouee && s.NombreMessages() == messagesAvant + 1 &&
        !s.Message(messagesAvant).starts_with("Etes-vous s")) {
        return E("no fault", "message box \"" + s.Message(messagesAvant) + "\"");
    }
    // A converted plan is marked modified instead (held with the plan).
    const bool remetAZero =
        o.genre == Genre::Enregistrer || (o.genre == Genre::Ouvrir && !ouvreAncien) || o.genre == Genre::Nouveau;
    if (jouee && remetAZero && s.Modifie()) return E("no fault", "the plan is marked modified just after it");
    // A print or an export shows what the plan holds and changes none of it.
    static const std::set<std::string> kImpressions{"B_IMPRIME", "B_EXPORTE", "IMPRIMER_PLAN",
                                                    "IMPRIMER_PREVISIONS", "TABLEAUX", "TEXTES", "B_IMPRIME_O"};
    // A print of chosen pages is its button's print.
    const bool imprime = (o.genre == Genre::Bouton || o.genre == Genre::Imprimer) && kImpressions.contains(o.objet);
    const bool neutre = o.genre == Genre::Laisser || o.genre == Genre::Copier || o.genre == Genre::Touche ||
                        (o.genre == Genre::Effacer && o.texte != "oui") ||
                        o.genre == Genre::Arbre || imprime ||
                        (o.genre == Genre::Bouton && o.texte.empty() && !o.objet.starts_with("B_") &&
                         !scene_.saisissants.contains(o.objet));
    if (!boiteOuverte && neutre && s.Modifie()) {
        return E("no fault", "an operation that changed nothing marked the plan modified");
    }
    // The modified mark: an operation that changes what a save writes marks
    // the plan (closing then asks to save it); one that changes none of it
    // leaves the mark as it was. A save, an open and a new plan start the
    // plan afresh and are held above.
    if (jouee && !remetAZero && !ouvreAncien) {
        // The plan keeps each grid's scroll (one byte for its first column,
        // one for its first row), but a view is no change made to the plan:
        // bytes that differ only where scrolls changed are no change.
        const std::string octetsApres = s.Octets();
        bool change = octetsApres != octetsAvant;
        if (change && octetsApres.size() == octetsAvant.size()) {
            std::size_t octets = 0, defilements = 0;
            for (std::size_t k = 0; k < octetsApres.size(); ++k) octets += octetsApres[k] != octetsAvant[k] ? 1 : 0;
            const auto defilementsApres = s.Defilements();
            for (std::size_t k = 0; k < std::min(defilementsApres.size(), defilementsAvant.size()); ++k) {
                defilements += (defilementsApres[k].first != defilementsAvant[k].first ? 1 : 0) +
                               (defilementsApres[k].second != defilementsAvant[k].second ? 1 : 0);
            }
            change = octets != defilements;
        }
        // A script marks the plan only when it calls CHANGESELVO (the
        // grid's members do not set the mark; the edit box and an arrow
        // press do): what a button's script, a page's own scripts when it
        // is shown or a grid's print events change is left unmarked by the
        // program's rule. A button that runs no script and shows no other
        // page, and a print where no grid has print events, are held as
        // any other operation.
        const std::string scriptBouton = o.genre == Genre::Bouton ? ScriptDuBouton(s, o.page, o.objet) : "";
        const auto EvenementsImpression = [&] {
            for (const std::string& nom : GrillesDe(avant)) {
                const std::size_t point = nom.find('.');
                grid::TableauClasse* x = s.Grille(nom.substr(0, point), nom.substr(point + 1));
                if (x != nullptr && x->Attribut(1, 1).Script.find("SUR IMPRESSION") != std::string::npos) return true;
            }
            return false;
        };
        const bool parScript = (o.genre == Genre::Bouton && !scriptBouton.empty()) ||
                               (o.genre == Genre::Imprimer && EvenementsImpression()) || o.genre == Genre::Arbre ||
                               s.PageCourante() != avant.page;
        // The edit box marks the plan at each keystroke and when it loses
        // the focus, whether or not the entry changed (a click while it is
        // open ends it); a press on an arrow cell marks it, and so do a
        // script that calls CHANGESELVO and a part loaded (PAGECHARGE).
        const bool marqueToujours =
            boiteOuverte || o.genre == Genre::Saisir || o.genre == Genre::Frapper || o.genre == Genre::Laisser ||
            o.genre == Genre::Retaper || o.genre == Genre::Fleche ||
            scriptBouton.find("CHANGESELVO") != std::string::npos || scriptBouton.find("PAGECHARGE") != std::string::npos;
        if (change && !s.Modifie() && !parScript) {
            return E("modified", "the operation changed what the plan saves and left it unmarked" +
                                     OuDifferent(octetsAvant, octetsApres));
        }
        if (!change && s.Modifie() && !marqueToujours) {
            return E("modified", "the operation changed nothing the plan saves and marked it modified");
        }
    }
    if (modifieAvant && !(jouee && remetAZero)) s.Marquer(true);

    const Instantane apres = s.Prendre();

    // Conservation. The scripts an operation runs set the states the
    // formulas compute from: a page's own when it is shown, a grid's print
    // event when it is printed or exported (the sample's closing date greys
    // its closed months so). What those grids compute is not compared.
    std::set<std::string> scriptees;
    if (apres.page != avant.page) scriptees = GrillesDe(apres, apres.page);
    if (imprime) {
        for (const std::string& nom : GrillesDe(avant)) {
            const std::size_t point = nom.find('.');
            grid::TableauClasse* x = s.Grille(nom.substr(0, point), nom.substr(point + 1));
            if (x != nullptr && x->Attribut(1, 1).Script.find("SUR IMPRESSION") != std::string::npos) scriptees.insert(nom);
        }
    }
    if (const auto e = jouee && neutre ? Comparer(SansFigures(avant, scriptees), SansFigures(apres, scriptees))
                                       : std::nullopt) {
        return E("conservation", "after an operation that enters nothing, cells " + e->quoi + ":\n" + e->detail);
    }
    // Entries: each text entered holds what its cell's format reads in it;
    // a button's script leaves the entries it makes, fixes and converts,
    // and the block it sorts in order, as does an entry into a column that
    // sorts itself.
    if (jouee) {
        std::string d;
        for (const std::vector<SaisieAttendue>* v : {&std::as_const(saisies), &script.saisies}) {
            for (const SaisieAttendue& a : *v) {
                // The currency table's last entry goes by its cell's script
                // to the program's table, and the cell is emptied: it shows
                // the table, not an entry.
                if (scene_.nonEnregistrees.contains(Cle(a.page, a.objet, a.c, a.r))) continue;
                if (grid::TableauClasse* x = s.Grille(a.page, a.objet)) d += Tenir(*x, a);
            }
        }
        for (const EntreeAttendue& a : script.entrees) {
            if (grid::TableauClasse* x = s.Grille(a.page, a.objet)) d += Tenir(*x, a);
        }
        if (!d.empty()) return E("entry", "cells do not hold what was entered:\n" + d);
        for (const TriAttendu& t : tris) {
            grid::TableauClasse* x = s.Grille(t.page, t.objet);
            if (const std::string h = x ? HorsOrdre(*x, t.tri, t.retenues) : ""; !h.empty()) {
                return E("sort", t.page + "." + t.objet + " is out of order after its sort:\n" + h);
            }
            if (const std::string h = x ? FiguresSeparees(*x, t.tri, t.lignesAFormule) : ""; !h.empty()) {
                return E("sort", t.page + "." + t.objet + " parts a row from its formula's figure:\n" + h);
            }
        }
    }
    // A part loaded gives back its page's entries as they were when saved.
    // Both held too to the file itself, read by the checker's own reading
    // of the format: a save writes the page's entries, every one; a load
    // gives the page each entry the file holds.
    if (jouee && !script.pageSauvee.empty()) {
        parties_[o.texte] = EntreesDeLaPage(apres, script.pageSauvee);
        const PartieLue lue = LirePartie(s, Lire(s.Chemin(o.texte)), script.pageSauvee);
        if (const std::string d = PartieContrePage(s, lue, apres); !d.empty()) {
            return E("part", "the part saved from " + script.pageSauvee + " does not hold the page's entries:\n" + d);
        }
    }
    if (jouee && !script.pageChargee.empty() && fs::exists(s.Chemin(o.texte))) {
        const PartieLue lue = LirePartie(s, Lire(s.Chemin(o.texte)), script.pageChargee);
        if (const std::string d = PageContrePartie(s, lue, apres); !d.empty()) {
            return E("part", "the part loaded into " + script.pageChargee + " leaves other entries than the file's:\n" + d);
        }
    }
    if (jouee && !script.pageChargee.empty() && parties_.contains(o.texte)) {
        if (const auto e = Comparer(parties_[o.texte], EntreesDeLaPage(apres, script.pageChargee))) {
            return E("part", "the part loaded into " + script.pageChargee + " leaves cells that " + e->quoi +
                                 " than when it was saved:\n" + e->detail);
        }
    }
    // The copy's clipboard: the selection's rows and columns shown; with no
    // valid selection, what it held. A press whose cell's script shows
    // another page (a method page's tab) makes no copy.
    const bool copie = jouee && o.genre == Genre::Copier && g != nullptr && s.PageCourante() == o.page;
    if (copie) {
        if (const std::string t = g->SelectionEstValide() ? PressePapierAttendu(*g) : pressePapierAvant;
            t != s.Pilote().PressePapier().texte) {
            return E("copy", "the clipboard holds \"" + Echappe(s.Pilote().PressePapier().texte) + "\", not \"" +
                                 Echappe(t) + "\"");
        }
    }

    const bool entre = o.genre == Genre::Saisir || o.genre == Genre::Frapper || o.genre == Genre::Retaper ||
                       o.genre == Genre::Coller || o.genre == Genre::Remplir || o.genre == Genre::Cocher ||
                       o.genre == Genre::Fleche ||
                       (o.genre == Genre::Effacer && o.texte == "oui");
    if (jouee && entre && g != nullptr) {
        const auto [d, f] = BlocTrie(*g);
        // Stored texts and entries over formulas alike.
        std::map<std::string, std::string> x = avant.textes, y = apres.textes;
        std::map<std::string, std::string> xe = avant.entreesSurFormules, ye = apres.entreesSurFormules;
        const auto Hors = [&](const std::string& k) { x.erase(k), y.erase(k), xe.erase(k), ye.erase(k); };
        for (const std::string& k : cibles) Hors(k);
        // What the entered cells' own scripts write.
        for (const std::string& k : CasesEcritesParLesCases(s)) Hors(k);
        if (d > 0) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                for (int r = d; r <= f; ++r) Hors(Cle(o.page, o.objet, c, r));
            }
            // The block's rows, each compared whole: those the entry did not
            // reach are all still there.
            const auto manquantes = Manquantes(Lignes(avant, base, g->ColonneNb(), d, f),
                                               Lignes(apres, base, g->ColonneNb(), d, f));
            int atteintes = 0;
            for (int r = d; r <= f; ++r) atteintes += r >= zr1 && r <= zr2 ? 1 : 0;
            if (static_cast<int>(manquantes.size()) > atteintes) {
                return E("conservation", "rows of the sorted block lost by an entry:\n" + Texte(manquantes));
            }
            const auto fa = Formules(avant, base, g->ColonneNb(), d, f), fb = Formules(apres, base, g->ColonneNb(), d, f);
            if (fa != fb) return E("conservation", "formulas of the sorted block moved or lost:\n" + Differences(fa, fb));
            // A row keyed by its formula's figure keeps its place: moved, the
            // figure stays with the formula, under another row's entry, and
            // the row's place shows none.
            std::map<int, std::multiset<std::string>> avantCles, apresCles;
            for (const auto& [cr, v] : clesAvant) {
                const bool cible = cibles.contains(Cle(o.page, o.objet, cr.first, cr.second));
                if (!v.empty() && !cible) avantCles[cr.first].insert(v);
                if (const std::string w = Valeur(*g, cr.first, cr.second); !w.empty()) apresCles[cr.first].insert(w);
            }
            for (const auto& [c, avantColonne] : avantCles) {
                std::vector<std::string> perdues;
                std::set_difference(avantColonne.begin(), avantColonne.end(), apresCles[c].begin(), apresCles[c].end(),
                                    std::back_inserter(perdues));
                if (!perdues.empty()) {
                    std::string l;
                    for (const std::string& v : perdues) l += "  " + v + "\n";
                    return E("conservation", "figures of the sorted column " + std::to_string(c) +
                                                 " lost by its sort:\n" + l);
                }
            }
        }
        if (x != y) return E("conservation", "an entry changed cells it does not target:\n" + Differences(x, y));
        if (xe != ye) {
            return E("conservation",
                     "an entry changed the entries over formulas of cells it does not target:\n" + Differences(xe, ye));
        }
    }
    if (jouee && o.genre == Genre::Bouton && g == nullptr) {
        // The removal, the reveal and the sort of the own scene's rows.
        if (grid::TableauClasse* t = s.Grille("DEBUT", "T"); t && o.page == "DEBUT") {
            const bool tri = o.objet == "B_TRI", cache = o.objet == "B_CACHE", revele = o.objet == "B_REVELE";
            if (tri || cache || revele) {
                const int r2 = tri ? 4 : 5;
                const auto manquantes = Manquantes(Lignes(avant, "DEBUT.T", t->ColonneNb(), 1, r2),
                                                   Lignes(apres, "DEBUT.T", t->ColonneNb(), 1, r2));
                // A removal takes the chosen rows out of the block, and only them.
                const auto choisies =
                    cache ? Lignes(avant, "DEBUT.T", t->ColonneNb(), lignesChoisies.first, lignesChoisies.second)
                          : std::multiset<std::vector<std::string>>{};
                if (!Manquantes(std::multiset<std::vector<std::string>>(manquantes.begin(), manquantes.end()), choisies)
                         .empty()) {
                    return E("conservation", std::string(tri ? "TRI" : cache ? "a removal" : "a reveal") +
                                                 " lost rows:\n" + Texte(manquantes));
                }
                const auto fa = Formules(avant, "DEBUT.T", t->ColonneNb(), 1, r2);
                const auto fb = Formules(apres, "DEBUT.T", t->ColonneNb(), 1, r2);
                if (fa != fb) {
                    return E("conservation", std::string(tri ? "TRI" : cache ? "a removal" : "a reveal") +
                                                 " moved or lost formulas:\n" + Differences(fa, fb));
                }
            }
        }
    }

    // Round trip.
    if (jouee && g != nullptr) {
        std::string d;
        // The currency table's last entry goes by its cell's script to the
        // program's table (see the entries above).
        const auto Tenue = [&](const auto& a) {
            return scene_.nonEnregistrees.contains(Cle(a.page, a.objet, a.c, a.r)) ? std::string() : Tenir(*g, a);
        };
        for (const EntreeAttendue& a : portees) d += Tenue(a);
        for (const SaisieAttendue& a : porteesTapees) d += Tenue(a);
        if (!d.empty()) return E("round trip", "cells do not hold what was copied or filled into them:\n" + d);
        for (const auto& [cr, v] : sources) {
            if (Valeur(*g, cr.first, cr.second) != v) {
                return E("round trip", "the fill changed its source " + Cle(o.page, o.objet, cr.first, cr.second) +
                                           " from " + v + " to " + Valeur(*g, cr.first, cr.second));
            }
        }
    }
    // What the user typed is kept, even the figure the formula showed.
    if (jouee && formuleAvant && !scene_.nonEnregistrees.contains(Cle(o.page, o.objet, o.c, o.r)) &&
        g->CaseResultatType(static_cast<std::uint8_t>(o.c), static_cast<std::uint8_t>(o.r)) != 1) {
        return E("round trip", Cle(o.page, o.objet, o.c, o.r) + ": the figure typed over its formula is not kept as its entry");
    }
    if (copie) {
        copie_ = {o.page, o.objet, s.Pilote().PressePapier().texte, {}, {}, true};
        // What the press selected (a merged run widens it) is what was
        // copied, displayed row by displayed row: a folded row or column
        // gives no field.
        if (g->SelectionEstValide()) {
            const grid::SelectionTableau& z = g->Selection();
            int ligne = 0;
            for (int ra = std::min(z.HautGaucheLigne, z.BasDroiteLigne); ra <= std::max(z.HautGaucheLigne, z.BasDroiteLigne);
                 ++ra) {
                const int r = g->LigneAfficheeVersStockee(ra);
                if (r < 1 || r > g->LigneNb() || g->Ligne(r).Pliee != 0) continue;
                int champ = 0;
                for (int ca = std::min(z.HautGaucheColonne, z.BasDroiteColonne);
                     ca <= std::max(z.HautGaucheColonne, z.BasDroiteColonne); ++ca) {
                    const int c = g->ColonneAfficheeVersStockee(ca);
                    if (c < 1 || c > g->ColonneNb() || g->Colonne(c).Pliee != 0) continue;
                    copie_.champs[{champ++, ligne}] = {c, r};
                    copie_.valeurs[{c, r}] = Porteur(*g, c, r);
                }
                ++ligne;
            }
        }
    }

    if (auto m = attente.Verifier(s, jouee)) return E(m->invariant, m->detail);
    if (const std::string d = jouee ? LabelsEtFigures(s, textesScene_, apres) : ""; !d.empty()) return E("sort", d);
    // The rows removals freed, while they stay folded: a plan opened or
    // begun anew starts without any.
    if (jouee && (o.genre == Genre::Ouvrir || o.genre == Genre::Nouveau)) liberees_.clear();
    if (jouee && attente.Retrait()) {
        const RetraitPrevu& x = *attente.Retrait();
        std::set<int>& l = liberees_[x.page + "." + x.objet];
        std::erase_if(l, [&](int r) { return r >= x.a; });
        for (int r = x.f - (x.b - x.a); r <= x.f; ++r) l.insert(r);
    }
    for (auto& [nom, l] : liberees_) {
        const std::size_t point = nom.find('.');
        grid::TableauClasse* x = s.Grille(nom.substr(0, point), nom.substr(point + 1));
        std::erase_if(l, [&](int r) { return x == nullptr || r > x->LigneNb() || x->Ligne(r).Pliee == 0; });
    }
    if (const std::string d = textes_.Verifier(s); !d.empty()) return E("texts", "texts drawn cut:\n" + d);
    // The grids show what they hold once an entry redrew every grid of the
    // page since a script last ran (a script leaves its redrawing to its
    // author); another gesture redraws what it changes.
    if (jouee && (o.genre == Genre::Saisir || o.genre == Genre::Frapper || o.genre == Genre::Retaper ||
                  o.genre == Genre::Coller || o.genre == Genre::Fleche)) {
        grillesDessinees_ = true;
    }
    if (o.genre == Genre::Bouton || o.genre == Genre::Imprimer || o.genre == Genre::Arbre || o.genre == Genre::Ouvrir ||
        o.genre == Genre::Nouveau || apres.page != avant.page) {
        grillesDessinees_ = false;
    }
    if (const std::string d = textes_.Ecran(s, grillesDessinees_); !d.empty()) {
        return E("screen", "texts, pictures or grids left otherwise than drawn anew:\n" + d);
    }

    // A button of the way between pages shows its page.
    if (jouee && o.genre == Genre::Bouton) {
        // The start page's ways come back to it with RETOUR; a page the plan
        // tree shows goes back in the history.
        const bool chemin = std::any_of(scene_.chemins.begin(), scene_.chemins.end(),
                                        [&](const auto& x) { return x.first == o.page; });
        std::string cible = o.objet == "RETOUR" && chemin ? scene_.depart : "";
        for (const auto& [page, bouton] : scene_.chemins) {
            if (bouton == o.objet) cible = page;
        }
        if (!cible.empty() && s.PageCourante() != cible && !boiteOuverte) {
            return E("no fault", "a click on " + o.objet + " did not show page " + cible);
        }
    }

    // Print and export. A click while a cell's box is open only ends the
    // edit: the button prints and exports nothing.
    if (jouee && o.genre == Genre::Bouton && !boiteOuverte) {
        if (o.objet == "B_IMPRIME") {
            if (const std::string d = ImpressionContreEcran(s); !d.empty()) {
                return E("print", "the print differs from the screen:\n" + d);
            }
            if (const std::string d = PdfContreEcran(s); !d.empty()) {
                return E("print", "the printed PDF differs from the screen:\n" + d);
            }
        }
        if (o.objet == "B_IMPRIME_O") {
            if (const std::string d = OutilsContreEcran(s); !d.empty()) return E("print", d);
        }
        if (o.objet == "B_EXPORTE") {
            const std::string d = o.texte.ends_with(".xls") ? ClasseurContreEcran(s, s.Chemin(o.texte))
                                                            : ExportContreEcran(s, s.Chemin(o.texte));
            if (!d.empty()) return E("print", "the export differs from the screen:\n" + d);
        }
        if (const std::string d = ExempleContreEcran(s, o); !d.empty()) return E("print", d);
    }
    if (jouee && (o.genre == Genre::Bouton || o.genre == Genre::Imprimer) && !boiteOuverte) {
        if (const std::string d = SautsDeLigneDansLesFeuilles(s); !d.empty()) {
            return E("print", "a line break is copied into a printed sheet, not one blank:\n" + d);
        }
    }

    // Independence, and a plan opened gives back the bytes it was read from.
    // The page shown again once the plan is read may run a script that acts
    // on cells (the closing date greys the months it closes): the plan then
    // saves what a fresh program saves that opens it on that page.
    // Beside it, the plan opened shows what the session held when it saved
    // that plan (a loss at every save leaves the bytes as they were read).
    if (jouee && o.genre == Genre::Enregistrer) plans_[o.texte] = apres;
    if (jouee && o.genre == Genre::Ouvrir && o.texte != "fixe" && !ouvreAncien) {
        const std::string lu = Lire(s.Chemin(o.texte));
        if (const std::string o2 = s.Octets(); o2 != lu) {
            auto f = Demarrer("reference");
            f->Montrer(s.PageCourante());
            Ecrire(f->Chemin(o.texte), lu);
            f->Ouvrir(f->Chemin(o.texte));
            if (f->PageCourante() != s.PageCourante() || f->Octets() != o2) {
                return E("independence", "the plan opened saves other bytes than it was read from, and than a fresh "
                                         "program that opens it on the same page" + OuDifferent(lu, o2));
            }
        }
        if (const auto k = plans_.find(o.texte); k != plans_.end()) {
            if (const auto e = ComparerPlans(k->second, apres,
                                             k->second.page == apres.page ? ClotureesHorsPage(apres.page) : cloturees_)) {
                return E("independence", "the plan opened, cells " + e->quoi + " than when it was saved:\n" + e->detail);
            }
        }
    }
    if (jouee && ouvreAncien) {
        if (auto e = PlanAncienOuvert(s, index)) return e;
    }
    if (jouee && ((o.genre == Genre::Ouvrir && o.texte == "fixe") || o.genre == Genre::Nouveau)) {
        if (auto e = Independance(s, o.genre == Genre::Nouveau ? "" : "fixe", index, false)) return e;
    }

    // Reopen.
    if (dernier || (index + 1) % options_.reouvrirChaque == 0) {
        if (auto e = Reouvrir(s, index)) return e;
    }
    // The plan rebuilt from its entries, and after the last step too, as
    // the reopen: a shorter sequence shrunk from a failure is held there.
    if (reconstruire || dernier) {
        if (auto e = Reconstruire(s, index)) return e;
    }
    if (dernier) {
        if (auto e = Independance(s, "fixe", index, true)) return e;
        if (auto e = Independance(s, "", index, true)) return e;
    }
    return std::nullopt;
}

std::optional<Echec> Verificateur::Reouvrir(Session& s, int index) {
    const std::string octets = s.Octets();
    auto f = Demarrer("frais");
    const std::string chemin = f->Chemin("reouvert");
    Ecrire(chemin, octets);
    // Read on a page whose scripts act on no cell, the plan saves the bytes
    // it was saved with. The scripts a page runs each time it is shown set
    // cell states the plan saves (the closing date greys the months it
    // closes): once they ran again, the bytes are not compared.
    f->Montrer(scene_.lecture);
    f->Ouvrir(chemin);
    if (const std::string o2 = f->Octets(); o2 != octets) {
        return Echec{index, "reopen", "the plan opened again saves other bytes" + OuDifferent(octets, o2)};
    }
    // The pages the session showed, in the order it first showed them: the
    // scripts they run when shown set cell states the plan saves.
    for (const std::string& page : s.PagesMontrees()) f->Montrer(page);
    f->Montrer(s.PageCourante());
    const Instantane a = s.Prendre(), b = f->Prendre();
    if (a.page != b.page) return Echec{index, "reopen", "the fresh program could not show page " + a.page};
    if (const auto e = ComparerPlans(a, b, ClotureesHorsPage(a.page))) {
        return Echec{index, "reopen", "cells " + e->quoi + " once the plan is opened again:\n" + e->detail};
    }
    if (!f->Journal().empty()) return Echec{index, "reopen", "error logged opening the plan:\n" + f->Journal()};
    return std::nullopt;
}

// The plan rebuilt from what its user entered (reconstruction.h), in a
// fresh program: the closed grids off the page shown are left out of the
// figures, as for a reopened plan (their states follow the last run of
// their page's script).
std::optional<Echec> Verificateur::Reconstruire(Session& s, int index) {
    auto r = Demarrer("entrees");
    if (const std::string d = reconstruction_->Donner(s, *r, tenues_); !d.empty()) return Echec{index, "rebuilt", d};
    const Instantane a = s.Prendre(), b = r->Prendre();
    if (const auto e = ComparerPlans(a, b, ClotureesHorsPage(a.page))) {
        return Echec{index, "rebuilt", "cells " + e->quoi + " than a fresh program given only what the user entered:\n" +
                                           e->detail};
    }
    return std::nullopt;
}

std::optional<Echec> Verificateur::Independance(Session& s, const std::string& plan, int index, bool faire) {
    const std::string page = s.PageCourante();
    const std::string cle = plan + "|" + page;
    if (!references_.contains(cle)) {
        auto f = Demarrer("reference");
        f->Montrer(page);
        if (plan.empty()) {
            f->Nouveau();
        } else {
            f->Ouvrir(f->Chemin(plan));
        }
        references_[cle] = {f->Prendre(), f->Octets()};
    }
    if (faire && plan.empty()) s.Nouveau();
    if (faire && !plan.empty()) s.Ouvrir(s.Chemin(plan));
    const Reference& ref = references_[cle];
    const std::string quoi = plan.empty() ? "a new plan" : "the plan " + plan;
    const Instantane v = s.Prendre();
    if (const auto e = ComparerPlans(ref.vue, v, ClotureesHorsPage(v.page))) {
        return Echec{index, "independence", "with " + quoi + " cells " + e->quoi + " than in a fresh program:\n" + e->detail};
    }
    if (const std::string o2 = s.Octets(); o2 != ref.octets) {
        return Echec{index, "independence", quoi + " saves other bytes than in a fresh program" + OuDifferent(ref.octets, o2)};
    }
    return std::nullopt;
}

std::vector<Operation> Verificateur::Reduire(std::vector<Operation> sequence, const Echec& echec, int budget) {
    auto Echoue = [&](const std::vector<Operation>& v) {
        if (budget-- <= 0) return false;
        const auto e = Rejouer(v);
        return e && e->invariant == echec.invariant;
    };
    // What follows the failing step plays no part.
    if (echec.etape + 1 < static_cast<int>(sequence.size())) sequence.resize(static_cast<std::size_t>(echec.etape) + 1);
    for (std::size_t morceau = std::max<std::size_t>(sequence.size() / 2, 1); morceau >= 1 && budget > 0;) {
        bool reduit = false;
        for (std::size_t debut = 0; debut < sequence.size() && budget > 0;) {
            std::vector<Operation> essai = sequence;
            essai.erase(essai.begin() + static_cast<std::ptrdiff_t>(debut),
                        essai.begin() + static_cast<std::ptrdiff_t>(std::min(debut + morceau, essai.size())));
            if (!essai.empty() && Echoue(essai)) {
                sequence = std::move(essai);
                reduit = true;
            } else {
                debut += morceau;
            }
        }
        if (morceau == 1 && !reduit) break;
        if (!reduit || morceau > 1) morceau = std::max<std::size_t>(morceau / 2, 1);
    }
    return sequence;
}

}  // namespace korv::session
