#include "rtf/tabulations.h"

#include <algorithm>

namespace korv::rtf {

namespace {

// A bound on the default stops laid out up to the widest paper, whatever
// the spacing.
constexpr std::size_t kDefautsMax = 128;

std::int64_t PlancherDivision(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::vector<Tabulation> ArretsPremiereLigne(const FormatParagraphe& f, std::int32_t pas) {
    if (pas <= 0) pas = kTabulationDefaut;
    const std::int64_t debut = std::int64_t{f.retraitGauche} + f.retraitPremiereLigne;
    std::vector<Tabulation> arrets(f.tabulations.begin(), f.tabulations.end());
    if (f.retraitPremiereLigne < 0) arrets.push_back(Tabulation{f.retraitGauche});
    // At one place, the stop set first holds.
    std::stable_sort(arrets.begin(), arrets.end(),
                     [](const Tabulation& a, const Tabulation& b) { return a.position < b.position; });
    std::int64_t dernier = debut;
    std::vector<Tabulation> r;
    for (const Tabulation& a : arrets) {
        if (a.position <= debut || (!r.empty() && a.position - debut == r.back().position)) continue;
        r.push_back({static_cast<std::int32_t>(a.position - debut), a.genre});
        dernier = a.position;
    }
    // The default stops after the last stop, on the paragraph's grid.
    if (PlancherDivision(debut, pas) * pas != debut) {
        std::size_t n = 0;
        for (std::int64_t a = (PlancherDivision(dernier, pas) + 1) * pas; a <= kEtendueTabulations && n < kDefautsMax;
             a += pas, ++n) {
            r.push_back(Tabulation{static_cast<std::int32_t>(a - debut)});
        }
    }
    return r;
}

}  // namespace korv::rtf
