/*
 * Reads the scene's scripts as plain text to find what they call. Appels finds calls of given
 * function names with their ';'-separated arguments, and the later functions build on it: they
 * list the grids that closing-date calls name as "PAGE.GRID" and the cells that cell scripts write
 * as "PAGE.GRID[c,r]". ChangementsDeCases reads the CaseChange property form instead. The scans go
 * through every existing page and object of the session's scene and, for grid objects, every
 * stored cell's script, upper-casing names so any written case matches.
 */
#include "session/scripts_scene.h"

#include <cctype>
#include <cstdlib>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scene.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "session/session.h"

namespace korv::session {

std::string Majuscules(std::string_view t) {
    std::string s(t);
    // Each byte goes through unsigned char so that a byte above 127 never reaches toupper as a
    // negative value; the length never changes, which lets Appels use positions from the
    // upper-cased copy on the original script.
    for (char& k : s) k = static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
    return s;
}

namespace {

std::string SansBlancsNiGuillemets(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // Only spaces are trimmed, then one pair of single quotes wrapping the whole text: " 'a b' "
    // gives "a b", while "'a" keeps its quote.
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') t = t.substr(1, t.size() - 2);
    return std::string(t);
}

bool Lettre(char k) { return std::isalnum(static_cast<unsigned char>(k)) || k == '_'; }

}  // namespace

std::vector<Appel> Appels(std::string_view script, const std::set<std::string>& noms) {
    std::vector<Appel> v;
    const std::string haut = Majuscules(script);
    for (std::size_t i = 0; i < haut.size(); ++i) {
        // A name starts only where the previous character is neither a letter nor a dot, so
        // "X.FOO(" is not read as a call of FOO.
        if (!Lettre(haut[i]) || (i > 0 && (Lettre(haut[i - 1]) || haut[i - 1] == '.'))) continue;
        std::size_t fin = i;
        while (fin < haut.size() && Lettre(haut[fin])) ++fin;
        const std::string nom = haut.substr(i, fin - i);
        // The '(' must follow the name at once, and noms is matched against the upper-cased name,
        // so it must hold upper-case names.
        if (fin >= haut.size() || haut[fin] != '(' || !noms.contains(nom)) continue;
        // The first ')' closes the call, whatever parentheses lie inside; with no ')' left the
        // scan stops and any later call is not returned.
        const std::size_t ferme = script.find(')', fin);
        if (ferme == std::string_view::npos) break;
        Appel a{nom, {}};
        const std::string_view corps = script.substr(fin + 1, ferme - fin - 1);
        // The arguments are cut from the original script, so they keep their case; an empty body
        // still gives one empty argument, and "F('a'; b )" gives {"a", "b"}.
        for (std::size_t debut = 0;;) {
            const std::size_t point = corps.find(';', debut);
            a.arguments.push_back(SansBlancsNiGuillemets(corps.substr(debut, point - debut)));
            if (point == std::string_view::npos) break;
            debut = point + 1;
        }
        v.push_back(std::move(a));
        i = ferme;
    }
    return v;
}

std::vector<ChangementDeCase> ChangementsDeCases(std::string_view script) {
    std::vector<ChangementDeCase> v;
    constexpr std::string_view kMot = ".CaseChange[";
    // The property name is matched case-sensitively, unlike the calls Appels reads.
    for (std::size_t k = script.find(kMot); k != std::string_view::npos; k = script.find(kMot, k + 1)) {
        // PAGE.GRID before the property.
        std::size_t debut = k;
        while (debut > 0 && (Lettre(script[debut - 1]) || script[debut - 1] == '.')) --debut;
        // The name is the run of letters, digits, '_' and '.' before the property, split at its
        // first dot: "P.G" gives page P and object G, and a name with no dot is skipped.
        const std::string_view nom = script.substr(debut, k - debut);
        const std::size_t point = nom.find('.');
        const std::size_t ferme = script.find(']', k);
        if (point == std::string_view::npos || ferme == std::string_view::npos) continue;
        const std::string_view corps = script.substr(k + kMot.size(), ferme - k - kMot.size());
        const std::size_t virgule = corps.find(',');
        const std::size_t separe = corps.find('.');
        if (virgule == std::string_view::npos || separe == std::string_view::npos || separe > virgule) continue;
        ChangementDeCase c;
        c.page = std::string(nom.substr(0, point));
        c.objet = std::string(nom.substr(point + 1));
        // The cell is "C.R" before the first comma: "3.4,'x'" gives column 3, row 4, value x;
        // std::stoi throws if a part does not start with a number.
        c.c = std::stoi(std::string(corps.substr(0, separe)));
        c.r = std::stoi(std::string(corps.substr(separe + 1, virgule - separe - 1)));
        c.valeur = SansBlancsNiGuillemets(corps.substr(virgule + 1));
        v.push_back(std::move(c));
    }
    return v;
}

std::string ScriptDuBouton(Session& s, const std::string& page, const std::string& bouton) {
    const engine::Scene& scene = s.Pilote().Moteur().scene;
    const int p = engine::NumeroDePage(scene, page);
    // An unknown page leaves o at 0, so the script is empty.
    const int o = p < 1 ? 0 : engine::NumeroObjet(scene, p, bouton);
    if (o < 1) return {};
    std::string script;
    for (const engine::ObjetPageElement& e : scene.Page(p).Objet(o).elements) {
        // The texts of the elements' target objects, each ended by a newline; a target that does
        // not exist is skipped.
        if (scene.ObjetExiste(e.PageCible, e.ObjetCible)) script += scene.Page(e.PageCible).Objet(e.ObjetCible).texte + "\n";
    }
    return script;
}

std::set<std::string> GrillesCloturees(Session& s) {
    static const std::set<std::string> kCloture{"CLOTUREDATESAISIE", "CLOTUREDATECOULEUR"};
    std::set<std::string> grilles;
    const auto Lire = [&](std::string_view script) {
        for (const Appel& a : Appels(script, kCloture)) {
            // Calls with fewer than two arguments are ignored; ('Suivi';'g') gives "SUIVI.G", kept
            // once however many scripts name it.
            if (a.arguments.size() >= 2) grilles.insert(Majuscules(a.arguments[0]) + "." + Majuscules(a.arguments[1]));
        }
    };
    engine::Scene& scene = s.Pilote().Moteur().scene;
    for (int p = 1; p <= scene.PageNb(); ++p) {
        if (!scene.PageExiste(p)) continue;
        for (int o = 1; o <= scene.Page(p).ObjetNb(); ++o) {
            // Every object's own text is read; cell scripts only for grid objects that have a grid
            // in the store.
            Lire(scene.Page(p).Objet(o).texte);
            if (scene.Page(p).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
            grid::TableauClasse* g =
                s.Pilote().Programme().Grilles().Grille(static_cast<std::int16_t>(p), static_cast<std::int16_t>(o));
            for (int c = 1; g != nullptr && c <= g->ColonneNb(); ++c) {
                for (int r = 1; r <= g->LigneNb(); ++r) Lire(g->Attribut(c, r).Script);
            }
        }
    }
    return grilles;
}

std::set<std::string> CasesEcritesParLesCases(Session& s) {
    static const std::set<std::string> kEcrit{"CASECHANGEVARIABLE", "ZONECASECHANGEVARIABLE"};
    std::set<std::string> cases;
    engine::Scene& scene = s.Pilote().Moteur().scene;
    for (int p = 1; p <= scene.PageNb(); ++p) {
        if (!scene.PageExiste(p)) continue;
        for (int o = 1; o <= scene.Page(p).ObjetNb(); ++o) {
            if (scene.Page(p).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
            grid::TableauClasse* g =
                s.Pilote().Programme().Grilles().Grille(static_cast<std::int16_t>(p), static_cast<std::int16_t>(o));
            for (int c = 1; g != nullptr && c <= g->ColonneNb(); ++c) {
                for (int r = 1; r <= g->LigneNb(); ++r) {
                    for (const Appel& a : Appels(g->Attribut(c, r).Script, kEcrit)) {
                        const auto& v = a.arguments;
                        if (v.size() < 4) continue;
                        // The zone form takes its end cell from arguments 5 and 6 only when it has
                        // six; otherwise it marks its start cell alone.
                        const bool zone = a.nom == "ZONECASECHANGEVARIABLE" && v.size() >= 6;
                        const int c1 = std::atoi(v[2].c_str()), r1 = std::atoi(v[3].c_str());
                        const int c2 = zone ? std::atoi(v[4].c_str()) : c1, r2 = zone ? std::atoi(v[5].c_str()) : r1;
                        // Bounds are inclusive and atoi gives 0 for a non-number:
                        // ('p';'g';2;3;3;4) gives P.G[2,3], [2,4], [3,3] and [3,4], while an end
                        // before the start adds nothing.
                        for (int x = c1; x <= c2; ++x) {
                            for (int y = r1; y <= r2; ++y) {
                                cases.insert(Majuscules(v[0]) + "." + Majuscules(v[1]) + "[" + std::to_string(x) + "," +
                                             std::to_string(y) + "]");
                            }
                        }
                    }
                }
            }
        }
    }
    return cases;
}

}  // namespace korv::session
