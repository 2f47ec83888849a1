#include "rtf/tabulations.h"

#include <algorithm>

namespace korv::rtf {

namespace {

// The widest paper a word processor lays out (22 inches), and a bound on
// the default stops written for it, whatever the spacing.
constexpr std::int64_t kEtendue = 31680;
constexpr std::size_t kDefautsMax = 128;

std::int64_t PlancherDivision(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::vector<std::int32_t> ArretsPremiereLigne(const FormatParagraphe& f, std::int32_t pas) {
    if (pas <= 0) pas = kTabulationDefaut;
    const std::int64_t debut = std::int64_t{f.retraitGauche} + f.retraitPremiereLigne;
    std::vector<std::int64_t> arrets(f.tabulations.begin(), f.tabulations.end());
    if (f.retraitPremiereLigne < 0) arrets.push_back(f.retraitGauche);
    std::sort(arrets.begin(), arrets.end());
    std::int64_t dernier = debut;
    std::vector<std::int32_t> r;
    for (const std::int64_t a : arrets) {
        if (a <= debut || (!r.empty() && a - debut == r.back())) continue;
        r.push_back(static_cast<std::int32_t>(a - debut));
        dernier = a;
    }
    // The default stops after the last stop, on the paragraph's grid.
    if (PlancherDivision(debut, pas) * pas != debut) {
        std::size_t n = 0;
        for (std::int64_t a = (PlancherDivision(dernier, pas) + 1) * pas; a <= kEtendue && n < kDefautsMax;
             a += pas, ++n) {
            r.push_back(static_cast<std::int32_t>(a - debut));
        }
    }
    return r;
}

}  // namespace korv::rtf
