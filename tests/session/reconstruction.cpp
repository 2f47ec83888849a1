/*
 * Models each grid of a session's starting scene: which cells hold entries, formulas, fixed texts
 * or script-written values, and which row blocks may move. It then uses that model to rebuild the
 * session's state in a fresh program, and tracks what the steps played should have left. The
 * constructor snapshots each grid's texts and kinds. It scans the scene's scripts for calls that
 * widen those kinds, add row blocks or mark cells whose invalid state a script sets, then merges
 * overlapping blocks. Donner builds a user record per grid, applies it to the fresh session, and
 * returns "" or the first difference. Suivre updates EntreesTenues after each step.
 */
#include "session/reconstruction.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/moteur.h"
#include "engine/scene.h"
#include "grid/case_attribut.h"
#include "grid/donnees_utilisateur.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "session/comparaison.h"
#include "session/controle_tri.h"
#include "session/operation.h"
#include "session/scripts_scene.h"

namespace korv::session {

namespace {

// Every script of the scene: its objects' (actions, pages, buttons) and its
// grids' cells'.
std::vector<std::string> ScriptsDeLaScene(Session& s) {
    // Every non-empty object text counts as a script, whatever the object's type. Cell scripts
    // come only from grids present in the store.
    std::vector<std::string> v;
    engine::Scene& scene = s.Pilote().Moteur().scene;
    for (int p = 1; p <= scene.PageNb(); ++p) {
        if (!scene.PageExiste(p)) continue;
        for (int o = 1; o <= scene.Page(p).ObjetNb(); ++o) {
            if (!scene.Page(p).Objet(o).texte.empty()) v.push_back(scene.Page(p).Objet(o).texte);
            if (scene.Page(p).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
            grid::TableauClasse* g =
                s.Pilote().Programme().Grilles().Grille(static_cast<std::int16_t>(p), static_cast<std::int16_t>(o));
            for (int c = 1; g != nullptr && c <= g->ColonneNb(); ++c) {
                for (int r = 1; r <= g->LigneNb(); ++r) {
                    if (!g->Attribut(c, r).Script.empty()) v.push_back(g->Attribut(c, r).Script);
                }
            }
        }
    }
    return v;
}

// The rows between the cells named `haut` and `bas`; (0, 0) when one is missing.
std::pair<int, int> Nommees(grid::TableauClasse& g, std::string_view haut, std::string_view bas) {
    // Names are compared in upper case. When a name repeats, the last match in column-then-row
    // order wins. For example, haut at row 4 and bas at row 9 give (4, 9), while bas above haut
    // gives (0, 0).
    int d = 0, f = 0;
    for (int c = 1; c <= g.ColonneNb(); ++c) {
        for (int r = 1; r <= g.LigneNb(); ++r) {
            if (Majuscules(g.CaseNom(c, r)) == Majuscules(haut)) d = r;
            if (Majuscules(g.CaseNom(c, r)) == Majuscules(bas)) f = r;
        }
    }
    return d > 0 && f >= d ? std::pair{d, f} : std::pair{0, 0};
}

// PAGE.GRID.Invalide[c1,r1,c2,r2] in a script: the grid and its zone.
struct ZoneInvalidee {
    std::string grille;
    int c1, r1, c2, r2;
};
// The script is upper-cased first, so the grid names come back upper case, as the keys of grilles_
// are. "A.G.Invalide[1,2,3,4]" gives "A.G" with c1 = 1, r1 = 2, c2 = 3 and r2 = 4.
std::vector<ZoneInvalidee> Invalidations(std::string_view script) {
    std::vector<ZoneInvalidee> v;
    const std::string haut = Majuscules(script);
    constexpr std::string_view kMot = ".INVALIDE[";
    for (std::size_t k = haut.find(kMot); k != std::string::npos; k = haut.find(kMot, k + 1)) {
        std::size_t debut = k;
        // Walks back over letters, digits, '_' and '.' to take the whole dotted name before the
        // call.
        while (debut > 0 && (std::isalnum(static_cast<unsigned char>(haut[debut - 1])) || haut[debut - 1] == '_' ||
                             haut[debut - 1] == '.')) {
            --debut;
        }
        const std::size_t ferme = haut.find(']', k);
        // An unclosed bracket stops the scan, and any later calls in the script are missed.
        if (ferme == std::string::npos) break;
        int n[4] = {};
        const char* p = haut.c_str() + k + kMot.size();
        for (int i = 0; i < 4; ++i) {
            // A missing number reads as 0, because atoi meets ']'. For example, "[5]" gives 5, 0,
            // 0, 0.
            n[i] = std::atoi(p);
            while (*p != '\0' && *p != ',' && *p != ']') ++p;
            if (*p == ',') ++p;
        }
        v.push_back({haut.substr(debut, k - debut), n[0], n[1], n[2], n[3]});
    }
    return v;
}

// An argument that is missing or not a number reads as 0.
int Entier(const std::vector<std::string>& a, std::size_t k) { return k < a.size() ? std::atoi(a[k].c_str()) : 0; }

}  // namespace

Reconstruction::Reconstruction(Session& s) {
    const Instantane depart = s.Prendre();
    depart_.textes = depart.textes;
    depart_.surFormules = depart.entreesSurFormules;
    // Each name is "PAGE.OBJET", split at its first dot.
    for (const std::string& nom : GrillesDe(depart)) {
        const std::size_t point = nom.find('.');
        Grille x;
        x.page = nom.substr(0, point);
        x.objet = nom.substr(point + 1);
        grid::TableauClasse* g = s.Grille(x.page, x.objet);
        if (g == nullptr) continue;
        x.colonnes = g->ColonneNb();
        x.lignes = g->LigneNb();
        x.textes.resize(static_cast<std::size_t>(x.colonnes * x.lignes));
        x.genres.resize(x.textes.size());
        for (int c = 1; c <= x.colonnes; ++c) {
            for (int r = 1; r <= x.lignes; ++r) {
                const grid::CaseTableau* k = g->Case(c, r);
                const std::string t = k ? k->Texte : std::string();
                x.textes[x.I(c, r)] = t;
                // The tests run in order. A formula text wins over everything else. Then a toggle
                // background gives Bascule, a file of "?" gives Fleche, and an editable cell gives
                // Entree. Anything left is Fixe.
                x.genres[x.I(c, r)] = grid::EstFormule(t)                          ? Genre::Formule
                                      : g->CaseCouleurFond(c, r) == grid::kFondBascule ? Genre::Bascule
                                      : g->CaseFichier(c, r) == "?"                  ? Genre::Fleche
                                      : g->CaseEstEditable(c, r)                     ? Genre::Entree
                                                                                     : Genre::Fixe;
            }
        }
        // The grid's own sorted block is added when BlocTrie finds one, that is, when d > 0.
        if (const auto [d, f] = BlocTrie(*g); d > 0) x.blocs.push_back({d, f});
        // The key is upper-cased so that names met in scripts in any case find it.
        grilles_[Majuscules(nom)] = std::move(x);
    }
    const auto Dans = [&](const std::string& page, const std::string& objet) -> Grille* {
        const auto k = grilles_.find(Majuscules(page) + "." + Majuscules(objet));
        return k == grilles_.end() ? nullptr : &k->second;
    };
    // Sets the genre of the zone's cells but formulas'.
    const auto Marquer = [](Grille& x, int c1, int r1, int c2, int r2, Genre genre) {
        for (int c = std::max(c1, 1); c <= std::min(c2, x.colonnes); ++c) {
            for (int r = std::max(r1, 1); r <= std::min(r2, x.lignes); ++r) {
                if (x.genres[x.I(c, r)] != Genre::Formule) x.genres[x.I(c, r)] = genre;
            }
        }
    };
    // These cells take their invalid state from the session in Donner, not from the scene.
    const auto Etats = [](Grille& x, int c1, int r1, int c2, int r2) {
        for (int c = std::max(c1, 1); c <= std::min(c2, x.colonnes); ++c) {
            for (int r = std::max(r1, 1); r <= std::min(r2, x.lignes); ++r) x.etatsParScript.insert({c, r});
        }
    };
    static const std::set<std::string> kFonctions{
        "CACHERLIGNE", "REVELERLIGNE", "MEMORISEPLIAGE", "TRI", "CLOTUREDATESAISIE", "ZONEGRISEAUTO",
        "CASECHANGEVARIABLE", "ZONECASECHANGEVARIABLE"};
    for (const std::string& script : ScriptsDeLaScene(s)) {
        for (const Appel& a : Appels(script, kFonctions)) {
            // The first two arguments name the page and the grid. Calls on grids not in the model
            // are skipped.
            if (a.arguments.size() < 2) continue;
            Grille* x = Dans(a.arguments[0], a.arguments[1]);
            grid::TableauClasse* g = x ? s.Grille(x->page, x->objet) : nullptr;
            if (g == nullptr) continue;
            const auto& v = a.arguments;
            if ((a.nom == "CACHERLIGNE" || a.nom == "REVELERLIGNE" || a.nom == "MEMORISEPLIAGE") && v.size() >= 4) {
                const auto [d, f] = Nommees(*g, v[2], v[3]);
                // A block whose named cells are missing, or in the wrong order, is ignored.
                if (d == 0) continue;
                if (a.nom == "MEMORISEPLIAGE") {
                    // The fold memory: the column's cells of the block's rows.
                    Marquer(*x, Entier(v, 4), d, Entier(v, 4), f, Genre::Ecrite);
                } else {
                    x->blocs.push_back({d, f});
                }
            } else if (a.nom == "TRI" && v.size() >= 6) {
                // TRI rows are taken unchecked here. The merge below drops a block outside the
                // grid or in the wrong order.
                x->blocs.push_back({Entier(v, 3), Entier(v, 5)});
            } else if (a.nom == "CLOTUREDATESAISIE" && v.size() >= 6) {
                // Mode 1 opens and closes row r1 and the row below it, and
                // sets the invalid state of the row below; the other modes
                // act on the zone's rows.
                const int c1 = Entier(v, 2), r1 = Entier(v, 3), c2 = Entier(v, 4), r2 = std::max(Entier(v, 5), r1 + 1);
                Marquer(*x, c1, r1, c2, r2, Genre::Entree);
                Etats(*x, c1, r1, c2, r2);
            } else if (a.nom == "CASECHANGEVARIABLE" && v.size() >= 4) {
                // A cell a script enters is given as it stands.
                Marquer(*x, Entier(v, 2), Entier(v, 3), Entier(v, 2), Entier(v, 3), Genre::Ecrite);
            } else if (a.nom == "ZONECASECHANGEVARIABLE" && v.size() >= 6) {
                Marquer(*x, Entier(v, 2), Entier(v, 3), Entier(v, 4), Entier(v, 5), Genre::Ecrite);
            } else if (a.nom == "ZONEGRISEAUTO" && v.size() >= 10) {
                // Only the zone's invalid states are marked. Its cells keep their kinds.
                Etats(*x, Entier(v, 6), Entier(v, 7), Entier(v, 8), Entier(v, 9));
            }
        }
        for (const ChangementDeCase& k : ChangementsDeCases(script)) {
            if (Grille* x = Dans(k.page, k.objet)) Marquer(*x, k.c, k.r, k.c, k.r, Genre::Ecrite);
        }
        for (const ZoneInvalidee& z : Invalidations(script)) {
            // z.grille is already upper case, so it is looked up directly.
            if (const auto k = grilles_.find(z.grille); k != grilles_.end()) Etats(k->second, z.c1, z.r1, z.c2, z.r2);
        }
    }
    // Overlapping blocks are one: rows move within their union.
    for (auto& [nom, x] : grilles_) {
        std::sort(x.blocs.begin(), x.blocs.end());
        std::vector<std::pair<int, int>> unis;
        for (const auto& b : x.blocs) {
            if (b.first < 1 || b.second < b.first || b.second > x.lignes) continue;
            if (!unis.empty() && b.first <= unis.back().second) {
                unis.back().second = std::max(unis.back().second, b.second);
            } else {
                unis.push_back(b);
            }
        }
        x.blocs = std::move(unis);
    }
}

std::string Reconstruction::Donner(Session& s, Session& fraiche, const EntreesTenues& tenues) const {
    fraiche.Montrer(s.Scene().lecture);
    std::set<int> pages;
    for (const auto& [nom, x] : grilles_) {
        grid::TableauClasse* gs = s.Grille(x.page, x.objet);
        grid::TableauClasse* gr = fraiche.Grille(x.page, x.objet);
        if (gs == nullptr || gr == nullptr) continue;
        // A grid whose size differs from the scene's ends the rebuild, and the sizes are reported.
        if (gs->ColonneNb() != x.colonnes || gs->LigneNb() != x.lignes) {
            return nom + " has " + std::to_string(gs->ColonneNb()) + " columns and " + std::to_string(gs->LigneNb()) +
                   " rows, the scene's " + std::to_string(x.colonnes) + " and " + std::to_string(x.lignes);
        }
        pages.insert(gr->Page());
        const auto Ici = [&](int c, int r) {
            const grid::CaseTableau* k = gs->Case(c, r);
            return k ? k->Texte : std::string();
        };
        grid::DonneesUtilisateur d;
        // The scroll offsets are the fresh grid's own, so they are never compared. The folds come
        // from s.
        d.decalageColonne = static_cast<std::uint8_t>(gr->DecalageColonne());
        d.decalageLigne = static_cast<std::uint8_t>(gr->DecalageLigne());
        for (int c = 1; c <= x.colonnes; ++c) d.plisColonnes.push_back(gs->Colonne(c).Pliee);
        for (int r = 1; r <= x.lignes; ++r) d.plisLignes.push_back(gs->Ligne(r).Pliee);
        const auto Entree = [&](int c, int r, std::string t) {
            d.entrees.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), std::move(t)});
        };

        // Rows moved within their blocks: each row shows the fixed texts of
        // one scene row of the block, each scene row at most once, or, freed,
        // the texts the scene gives every row of the block alike.
        for (const auto& [d0, f0] : x.blocs) {
            std::vector<int> colonnes;
            // Only columns that are fixed on every row of the block and have some text identify a
            // row.
            for (int c = 1; c <= x.colonnes; ++c) {
                bool fixe = true, texte = false;
                for (int r = d0; r <= f0; ++r) {
                    fixe = fixe && x.genres[x.I(c, r)] == Genre::Fixe;
                    texte = texte || !x.textes[x.I(c, r)].empty();
                }
                if (fixe && texte) colonnes.push_back(c);
            }
            if (colonnes.empty()) continue;
            const auto Scene = [&](int r) {
                std::vector<std::string> v;
                for (const int c : colonnes) v.push_back(x.textes[x.I(c, r)]);
                return v;
            };
            std::vector<std::string> libre;
            for (const int c : colonnes) {
                // For each such column, this is the text every row of the block shares, or "" when
                // the rows differ.
                std::string commun = x.textes[x.I(c, d0)];
                for (int r = d0; r <= f0; ++r) {
                    if (x.textes[x.I(c, r)] != commun) commun.clear();
                }
                libre.push_back(commun);
            }
            std::vector<bool> pris(static_cast<std::size_t>(f0 - d0 + 1));
            // Each shown row is matched to a scene row of the block with the same fixed texts,
            // each scene row used at most once. For example, block 4..6 with scene texts A, B, C
            // shown as B, A, C maps row 4 to 5 and row 5 to 4, and row 6 keeps 6.
            for (int r = d0; r <= f0; ++r) {
                std::vector<std::string> v;
                for (const int c : colonnes) v.push_back(Ici(c, r));
                // Its own scene row first, then the others in order.
                std::vector<int> candidates{r};
                for (int r0 = d0; r0 <= f0; ++r0) {
                    if (r0 != r) candidates.push_back(r0);
                }
                int origine = 0;
                for (const int r0 : candidates) {
                    if (origine == 0 && !pris[static_cast<std::size_t>(r0 - d0)] && Scene(r0) == v) origine = r0;
                }
                if (origine > 0) {
                    pris[static_cast<std::size_t>(origine - d0)] = true;
                } else if (v != libre) {
                    std::string t;
                    for (std::size_t k = 0; k < colonnes.size(); ++k) {
                        t += (k ? " | " : "") + std::to_string(colonnes[k]) + ":\"" + v[k] + "\"";
                    }
                    return nom + " row " + std::to_string(r) + " shows the fixed texts (" + t +
                           ") of no row of the scene's block " + std::to_string(d0) + ".." + std::to_string(f0) +
                           " not shown elsewhere, nor what a freed row keeps";
                }
                // The shown fixed texts are written as entries, so the fresh grid shows the rows
                // in their moved order.
                for (const int c : colonnes) Entree(c, r, Ici(c, r));
            }
        }

        // The record's entry of a cell, held to what the program holds: an
        // entry lost, or shown where no step put it, differs.
        const auto Cle = [&](int c, int r) {
            return x.page + "." + x.objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
        };
        const auto Tenue = [&](const std::map<std::string, std::string>& m, int c, int r) {
            const auto k = m.find(Cle(c, r));
            return k == m.end() ? std::optional<std::string>() : std::optional<std::string>(k->second);
        };
        std::string ecart;
        const auto Tenir = [&](int c, int r, const std::optional<std::string>& attendu,
                               const std::optional<std::string>& ici) {
            // Only the first difference is kept, and only while the tracked entries are known.
            if (ecart.empty() && tenues.connues && attendu != ici) {
                ecart = Cle(c, r) + " holds " + (ici ? "\"" + *ici + "\"" : std::string("no entry")) +
                        " where the steps played left " + (attendu ? "\"" + *attendu + "\"" : std::string("none")) +
                        ": an entry lost, or shown where no step put it";
            }
        };
        for (int c = 1; c <= x.colonnes; ++c) {
            for (int r = 1; r <= x.lignes; ++r) {
                const grid::CaseTableau* k = gs->Case(c, r);
                switch (x.genres[x.I(c, r)]) {
                    case Genre::Formule: {
                        // An entry over the place's formula; a formula other
                        // than the scene's there is compared as a text.
                        const bool sur = k && k->Texte == x.textes[x.I(c, r)] &&
                                         k->ResultatType == grid::resultat::kEntreeSurFormule;
                        Tenir(c, r, Tenue(tenues.surFormules, c, r), sur ? std::optional<std::string>(k->Valeur) : std::nullopt);
                        if (sur) Entree(c, r, k->Valeur);
                        break;
                    }
                    case Genre::Entree:
                    case Genre::Bascule:
                    case Genre::Fleche:
                        Tenir(c, r, Tenue(tenues.textes, c, r), Ici(c, r));
                        Entree(c, r, Ici(c, r));
                        break;
                    // Script-written cells are given as they stand, unchecked, since no step
                    // entered them.
                    case Genre::Ecrite:
                        Entree(c, r, Ici(c, r));
                        break;
                    case Genre::Fixe:
                        break;
                }
            }
        }
        if (!ecart.empty()) return ecart;
        // The invalid states the scene gives, but those a script sets, which
        // are what its last run left.
        std::vector<std::uint8_t> etats;
        for (int c = 1; c <= x.colonnes; ++c) {
            for (int r = 1; r <= x.lignes; ++r) etats.push_back(gr->CaseInvalidationStockee(c, r) & grid::invalidation::kEtat);
        }
        gr->AppliquerUtilisateur(d);
        for (int c = 1; c <= x.colonnes; ++c) {
            for (int r = 1; r <= x.lignes; ++r) {
                const std::uint8_t e = x.etatsParScript.contains({c, r})
                                           ? static_cast<std::uint8_t>(gs->CaseInvalidationStockee(c, r) & grid::invalidation::kEtat)
                                           : etats[x.I(c, r)];
                // Only states 1 and 2 are written back. Other cells keep what applying the record
                // left.
                if (e == 1 || e == 2) gr->CaseInvalidationStockeeChange(c, r, e);
            }
        }
    }
    grid::MagasinGrilles& grilles = fraiche.Pilote().Programme().Grilles();
    // Every grid is reinitialised, then each page holding a rebuilt grid is recalculated.
    grilles.ParcouruRecalculReinitTous();
    for (const int page : pages) grilles.RecalculerPage(page);
    // Only the page shown: what the scripts of the other pages the session
    // showed set is given above by their rules, and their closed grids'
    // figures are not compared.
    fraiche.Montrer(s.PageCourante());
    // A page that cannot be shown is reported as the difference.
    if (fraiche.PageCourante() != s.PageCourante()) return "the fresh program could not show page " + s.PageCourante();
    return {};
}

void Reconstruction::Suivre(EntreesTenues& t, std::map<std::string, EntreesTenues>& plans, const Operation& o,
                            bool jouee, Session& s) const {
    using Pas = korv::session::Genre;
    // A step that did not play changes nothing.
    if (!jouee) return;
    // A new plan, or the fixed plan, holds what a fresh program holds with
    // it (the independence invariant holds it so): the record starts again
    // from there.
    if (o.genre == Pas::Nouveau || (o.genre == Pas::Ouvrir && o.texte == "fixe")) {
        const Instantane i = s.Prendre();
        // The record is reset to the session's current entries, marked known, with no box open.
        t = EntreesTenues{i.textes, i.entreesSurFormules, true, {}};
        return;
    }
    if (o.genre == Pas::Enregistrer) {
        // The record is saved under the file name. Saving to the same name again overwrites it.
        plans[o.texte] = t;
        return;
    }
    if (o.genre == Pas::Ouvrir) {
        const auto k = plans.find(o.texte);
        if (k != plans.end()) {
            t = k->second;
        } else {
            // Opening a name never saved leaves the entries unknown, so Donner stops checking them
            // until the next reset.
            t.connues = false;
        }
        return;
    }
    // A file a button writes is no longer the plan saved under its name.
    if (o.genre == Pas::Bouton && !o.texte.empty()) plans.erase(o.texte);

    const Instantane apres = s.Prendre();
    std::set<std::string> atteintes;
    const auto Toute = [&](const Reconstruction::Grille& x) {
        for (int c = 1; c <= x.colonnes; ++c) {
            for (int r = 1; r <= x.lignes; ++r) {
                atteintes.insert(x.page + "." + x.objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]");
            }
        }
    };
    // The box a step left open is closed by the next one, which enters it.
    if (!t.ouverte.empty()) atteintes.insert(t.ouverte);
    t.ouverte.clear();
    const auto k = grilles_.find(Majuscules(o.page + "." + o.objet));
    grid::TableauClasse* g = k == grilles_.end() ? nullptr : s.Grille(k->second.page, k->second.objet);
    // These steps may change entries. Effacer counts only when answered "oui".
    const bool entree = o.genre == Pas::Saisir || o.genre == Pas::Frapper || o.genre == Pas::Retaper ||
                        o.genre == Pas::Laisser || o.genre == Pas::Cocher || o.genre == Pas::Fleche ||
                        o.genre == Pas::Coller || o.genre == Pas::Remplir ||
                        (o.genre == Pas::Effacer && o.texte == "oui");
    if (entree && g != nullptr) {
        const Reconstruction::Grille& x = k->second;
        std::set<std::pair<int, int>> zone;
        if (o.genre == Pas::Remplir || o.genre == Pas::Effacer) {
            // The rectangle spans both corners in either order. For example, (3,5) to (1,2) covers
            // columns 1..3 and rows 2..5.
            for (int c = std::min(o.c, o.c2); c <= std::max(o.c, o.c2); ++c) {
                for (int r = std::min(o.r, o.r2); r <= std::max(o.r, o.r2); ++r) zone.insert({c, r});
            }
            // The selection the press made, which a merged run widens.
            if (g->SelectionEstValide()) {
                const grid::SelectionTableau& z = g->Selection();
                for (int ca = std::min(z.HautGaucheColonne, z.BasDroiteColonne);
                     ca <= std::max(z.HautGaucheColonne, z.BasDroiteColonne); ++ca) {
                    for (int ra = std::min(z.HautGaucheLigne, z.BasDroiteLigne);
                         ra <= std::max(z.HautGaucheLigne, z.BasDroiteLigne); ++ra) {
                        const int c = g->ColonneAfficheeVersStockee(ca), r = g->LigneAfficheeVersStockee(ra);
                        // Selection cells whose displayed position maps to no stored cell (0) are
                        // skipped.
                        if (c > 0 && r > 0) zone.insert({c, r});
                    }
                }
            }
        } else if (o.genre == Pas::Coller) {
            // The paste is anchored at the displayed position of the cell, or of its merged run's
            // first column. Every cell shown at or right of and below that anchor counts, since
            // the pasted size is not known here.
            const int ca = g->ColonneStockeeVersAffichee(g->CaseFusion(o.c, o.r) != 0 ? g->FusionPremiereColonne(o.c, o.r) : o.c);
            const int ra = g->LigneStockeeVersAffichee(o.r);
            for (int c = 1; c <= x.colonnes; ++c) {
                for (int r = 1; r <= x.lignes; ++r) {
                    const int cc = g->ColonneStockeeVersAffichee(c), rr = g->LigneStockeeVersAffichee(r);
                    if (ca > 0 && ra > 0 && cc >= ca && rr >= ra) zone.insert({c, r});
                }
            }
        } else if (g->DansGrille(o.c, o.r) && g->CaseFusion(o.c, o.r) != 0) {
            // A merged run's box opens on its first column.
            for (int c = 1; c <= x.colonnes; ++c) zone.insert({c, o.r});
        } else {
            zone.insert({o.c, o.r});
        }
        // A sort moves the rows of a block that sorts itself.
        const auto [d, f] = BlocTrie(*g);
        bool bloc = false;
        for (const auto& [c, r] : zone) {
            atteintes.insert(x.page + "." + x.objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]");
            bloc = bloc || (d > 0 && r >= d && r <= f);
        }
        if (bloc) {
            for (int c = 1; c <= x.colonnes; ++c) {
                for (int r = d; r <= f; ++r) {
                    atteintes.insert(x.page + "." + x.objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]");
                }
            }
        }
        if (o.genre == Pas::Laisser && o.texte == "ailleurs") {
            // The box is left open, so the next step will count this cell.
            t.ouverte = x.page + "." + x.objet + "[" + std::to_string(o.c) + "," + std::to_string(o.r) + "]";
        }
    }
    // A button's script writes the grids it names, by page and grid, and
    // the grids of a page a part is loaded into.
    if (o.genre == Pas::Bouton) {
        const std::string script = Majuscules(ScriptDuBouton(s, o.page, o.objet));
        const auto Nomme = [&](const std::string& mot) {
            // Only whole words match. "P1" is not found inside "P10" or "XP1", because a letter,
            // digit or '_' next to it rejects the match.
            for (std::size_t p = script.find(mot); p != std::string::npos; p = script.find(mot, p + 1)) {
                const auto Lettre = [](char x) { return std::isalnum(static_cast<unsigned char>(x)) || x == '_'; };
                const bool avant = p > 0 && Lettre(script[p - 1]);
                const bool apresMot = p + mot.size() < script.size() && Lettre(script[p + mot.size()]);
                if (!avant && !apresMot) return true;
            }
            return false;
        };
        for (const auto& [nom, x] : grilles_) {
            const std::string page = Majuscules(x.page), objet = Majuscules(x.objet);
            // A grid counts as written when its page and its grid names both appear anywhere in
            // the script, or when PAGECHARGE appears together with its page name.
            const bool charge = script.find("PAGECHARGE") != std::string::npos && Nomme(page);
            if ((Nomme(page) && Nomme(objet)) || charge) Toute(x);
        }
    }
    // A text is copied only when the snapshot has one, so a reached cell the snapshot lacks keeps
    // its old value. Entries over formulas are replaced outright, so one that the step removed
    // disappears.
    for (const std::string& cle : atteintes) {
        if (const auto a = apres.textes.find(cle); a != apres.textes.end()) t.textes[cle] = a->second;
        t.surFormules.erase(cle);
        if (const auto a = apres.entreesSurFormules.find(cle); a != apres.entreesSurFormules.end()) {
            t.surFormules[cle] = a->second;
        }
    }
}

}  // namespace korv::session
