/*
 * Compares two snapshots kind by kind and returns the first kind that differs: stored texts,
 * entries over formulas, computed figures, then what the cells show. Computed figures and shown
 * texts are first narrowed by Communes to the cells both snapshots hold. When both were taken on
 * the same page, cells of that page held by only one snapshot are kept too, so they count as
 * differences. The other functions cut a snapshot down by page or by grid, matching on the key's
 * prefix before '.' or '['.
 */
#include "session/comparaison.h"

#include <map>

namespace korv::session {

namespace {

using Cellules = std::map<std::string, std::string>;

bool SurLaPage(const std::string& cle, const std::string& page) {
    // Requires the page name followed by a dot. Key "DEBUT.X" matches page "DEBUT", while page
    // "DEB" fails because 'U' follows. An empty page matches no key.
    return !page.empty() && cle.size() > page.size() && cle.compare(0, page.size(), page) == 0 &&
           cle[page.size()] == '.';
}

// The cells both maps hold (those on `page` too when `toutes`).
std::pair<Cellules, Cellules> Communes(const Cellules& a, const Cellules& b, const std::string& page, bool toutes) {
    Cellules x, y;
    for (const auto& [k, v] : a) {
        const auto j = b.find(k);
        if (j != b.end()) {
            x[k] = v;
            y[k] = j->second;
        } else if (toutes && SurLaPage(k, page)) {
            x[k] = v;
        }
    }
    if (toutes) {
        for (const auto& [k, v] : b) {
            if (SurLaPage(k, page) && !a.contains(k)) y[k] = v;
        }
    }
    return {x, y};
}

}  // namespace

std::optional<Ecart> Comparer(const Instantane& a, const Instantane& b, const std::set<std::string>& ignorees) {
    // The checks run in a fixed order and stop at the first kind with any difference.
    if (std::string d = Differences(a.textes, b.textes, ignorees); !d.empty()) return Ecart{"hold other texts", d};
    if (std::string d = Differences(a.entreesSurFormules, b.entreesSurFormules, ignorees); !d.empty()) {
        return Ecart{"hold other entries over their formulas", d};
    }
    // With an empty page and `toutes` false, only the cells present in both maps are compared.
    const auto [ca, cb] = Communes(a.calculees, b.calculees, "", false);
    if (std::string d = Differences(ca, cb, ignorees); !d.empty()) return Ecart{"hold other computed figures", d};
    // The one-sided cells of the page count only when both snapshots were taken on the same page.
    const auto [ea, eb] = Communes(a.ecran, b.ecran, a.page, a.page == b.page);
    if (std::string d = Differences(ea, eb, ignorees); !d.empty()) return Ecart{"show other texts", d};
    return std::nullopt;
}

Instantane EntreesDeLaPage(const Instantane& i, const std::string& page) {
    Instantane r;
    r.page = page;
    for (const auto& [k, v] : i.textes) {
        if (SurLaPage(k, page)) r.textes[k] = v;
    }
    for (const auto& [k, v] : i.entreesSurFormules) {
        if (SurLaPage(k, page)) r.entreesSurFormules[k] = v;
    }
    return r;
}

std::set<std::string> GrillesDe(const Instantane& i, const std::string& page) {
    std::set<std::string> g;
    for (const auto& [k, v] : i.textes) {
        // A key without '[' has find return npos, so the whole key is taken as the grid.
        if (page.empty() || SurLaPage(k, page)) g.insert(k.substr(0, k.find('[')));
    }
    return g;
}

Instantane SansFigures(Instantane i, const std::set<std::string>& grilles) {
    const auto Dedans = [&](const std::string& cle) { return grilles.contains(cle.substr(0, cle.find('['))); };
    std::erase_if(i.calculees, [&](const auto& x) { return Dedans(x.first); });
    std::erase_if(i.ecran, [&](const auto& x) {
        const auto t = i.textes.find(x.first);
        // Only formula cells, whose stored text starts with '=', lose their shown text; plain
        // cells of those grids are still compared.
        return Dedans(x.first) && t != i.textes.end() && !t->second.empty() && t->second.front() == '=';
    });
    return i;
}

}  // namespace korv::session
