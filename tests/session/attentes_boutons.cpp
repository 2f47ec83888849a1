/*
 * Reads a button's script before the click and turns its calls into what the click must leave.
 * CaseChange lines become entries; then calls of a fixed set of functions are read in script
 * order, so a CONVUSERTAUX rate must come before the CONVINIT that uses it, and CONVINIT before
 * any CONVCHANGE it scales.
 */
#include "session/attentes_boutons.h"

#include <map>

#include "grid/tableau.h"
#include "session/operation.h"
#include "session/saisie_lue.h"
#include "session/scripts_scene.h"
#include "session/session.h"

namespace korv::session {

namespace {

// The fraction is cut toward zero: a value of 3.7 gives 3, of -3.7 gives -3.
std::optional<int> Entier(const std::string& t) {
    const auto v = NombreFrancais(t);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

AttentesBouton PreparerBouton(Session& s, const Operation& o) {
    AttentesBouton a;
    const std::string script = ScriptDuBouton(s, o.page, o.objet);
    // A button with no script expects nothing.
    if (script.empty()) return a;
    // CaseChange enters its value as a user's entry, each "," a "." and
    // each backquote a quote first.
    for (ChangementDeCase ch : ChangementsDeCases(script)) {
        for (char& k : ch.valeur) k = k == ',' ? '.' : k == '`' ? '\'' : k;
        if (grid::TableauClasse* g = s.Grille(ch.page, ch.objet)) {
            if (auto x = Saisie(*g, ch.page, ch.objet, ch.c, ch.r, ch.valeur)) a.saisies.push_back(*x);
        }
    }
    // Rates by currency number; `facteur` stays 0 until a CONVINIT finds both rates, and a
    // CONVCHANGE before that converts nothing.
    std::map<int, double> taux;
    double facteur = 0;
    static const std::set<std::string> kFonctions{"SAISIEOUCALCULFIXE", "CONVUSERTAUX", "CONVINIT", "CONVCHANGE",
                                                  "TRI", "PAGESAUVE", "PAGECHARGE"};
    for (const Appel& f : Appels(script, kFonctions)) {
        const auto& x = f.arguments;
        std::vector<std::optional<int>> n;
        for (const std::string& y : x) n.push_back(Entier(y));
        const auto Zone = [&](std::size_t k) {
            // True when arguments k+2..k+5 are all whole numbers, so a zone call needs at least
            // six arguments.
            return x.size() > k + 5 && n[k + 2] && n[k + 3] && n[k + 4] && n[k + 5];
        };
        if (f.nom == "PAGESAUVE" && !x.empty()) a.pageSauvee = x[0];
        if (f.nom == "PAGECHARGE" && !x.empty()) a.pageChargee = x[0];
        if (f.nom == "CONVUSERTAUX" && x.size() == 2 && n[0]) {
            // A rate of 0 or below is not set.
            if (const auto t = NombreFrancais(x[1]); t && *t > 0) taux[*n[0]] = *t;
        }
        // Rates are units of each currency per euro: an amount in the
        // second currency converted into the first.
        if (f.nom == "CONVINIT" && x.size() == 2 && n[0] && n[1] && taux.contains(*n[0]) && taux.contains(*n[1])) {
            // Rates of 2 for currency 1 and 8 for currency 2 give a factor of 0.25.
            facteur = taux[*n[0]] / taux[*n[1]];
        }
        grid::TableauClasse* g = x.size() >= 2 ? s.Grille(x[0], x[1]) : nullptr;
        // PAGESAUVE, PAGECHARGE and the rates are taken above, before this skips calls with no
        // grid or no zone.
        if (g == nullptr || !Zone(0)) continue;
        if (f.nom == "SAISIEOUCALCULFIXE") {
            for (const EntreeAttendue& e : Fixees(*g, x[0], x[1], *n[2], *n[3], *n[4], *n[5])) a.entrees.push_back(e);
        }
        if (f.nom == "CONVCHANGE" && facteur > 0) {
            for (const EntreeAttendue& e : Converties(*g, x[0], x[1], *n[2], *n[3], *n[4], *n[5], facteur)) {
                a.entrees.push_back(e);
            }
        }
        // A seventh argument of 1 or 2 picks the order; the kept rows and formula rows' texts are
        // read now, before the sort.
        if (f.nom == "TRI" && x.size() >= 8 && n[6] && n[7] && (*n[7] == 1 || *n[7] == 2)) {
            const TriDeBloc t{*n[3], *n[5], *n[6], *n[7] == 1};
            a.tris.push_back({x[0], x[1], t, LignesRetenues(*g, t), TextesDesLignesAFormule(*g, t)});
        }
    }
    return a;
}

}  // namespace korv::session
