/*
 * Turns the printer's reported sizes into a page in twips and places the page body within the
 * margins. Every conversion rounds to a 32-bit Long, halves to even; LongVerifie raises the
 * overflow error past that range, and CorpsDeLaPage returns nothing when a side falls outside it.
 * CorpsAvecPlace and CorpsSurLaPage then tell whether the body has room and lies on the page.
 */
#include "print/geometrie_page.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/geometrie.h"
#include "formula/valeur.h"
#include "print/travail.h"

namespace korv::print {

namespace {

// The Long bounds as doubles, for comparing rounded values.
constexpr double kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr double kLongMax = std::numeric_limits<std::int32_t>::max();

// Device pixels to twips through the pixels per millimetre; 0 when the
// printer gives no size to divide by.
double DecalageTwips(std::int32_t decalage, std::int32_t pixels, double mm) {
    // The negated test also refuses a NaN size.
    if (pixels <= 0 || !(mm > 0)) return 0;
    const double parMm = pixels / mm;
    // 600 pixels over 100 mm gives 6 per millimetre, so an offset of 60 pixels is 10 mm in twips.
    const double twips = decalage / parMm * kTwipsParMillimetre;
    return std::isfinite(twips) ? twips : 0;
}

bool DansUnLong(double x) { return std::isfinite(x) && x >= kLongMin && x <= kLongMax; }

}  // namespace

std::int32_t LongVerifie(double twips) {
    // A non-number is refused before rounding; the range is checked after it, so a value just past
    // the bound that rounds back into it is kept.
    if (!std::isfinite(twips)) formula::LeveErreur(formula::erreur::kDepassement);
    const double r = engine::ArrondiBanquier(twips);
    if (!DansUnLong(r)) formula::LeveErreur(formula::erreur::kDepassement);
    return static_cast<std::int32_t>(r);
}

std::int32_t LongVerifie(std::int64_t twips) {
    if (twips < std::numeric_limits<std::int32_t>::min() || twips > std::numeric_limits<std::int32_t>::max())
        formula::LeveErreur(formula::erreur::kDepassement);
    return static_cast<std::int32_t>(twips);
}

PageTwips PageDe(const CaracteristiquesImprimante& c) {
    PageTwips p;
    // A negative or non-finite scale reads as 0.
    p.largeur = std::isfinite(c.echelleLargeur) ? std::max(0.0, c.echelleLargeur) : 0;
    p.hauteur = std::isfinite(c.echelleHauteur) ? std::max(0.0, c.echelleHauteur) : 0;
    p.decalageX = DecalageTwips(c.decalageXPixels, c.largeurPixels, c.largeurMm);
    p.decalageY = DecalageTwips(c.decalageYPixels, c.hauteurPixels, c.hauteurMm);
    return p;
}

PageTwips PageDuTravail(const ImpressionTravail& t) {
    return {t.EchelleLargeur, t.EchelleHauteur, t.DecalageXTwips, t.DecalageYTwips};
}

std::optional<Rectangle> CorpsDeLaPage(const MargesTwips& m, const PageTwips& p) {
    const double ox = p.decalageX, oy = p.decalageY;
    // The top is the margin less the offset when the margin is larger, else the offset itself:
    // with an offset of 300, a margin of 1000 gives 700 and one of 200 gives 300. The bottom also
    // loses the top margin: 16000 - 1000 - 300 - 1000 gives 13700.
    const double cotes[] = {
        m.haut > oy ? m.haut - oy : oy,
        p.hauteur - m.bas - oy - m.haut,
        m.gauche > ox ? m.gauche - ox : ox,
        p.largeur - m.droite - ox - m.gauche,
    };
    std::int32_t r[4];
    for (int i = 0; i < 4; ++i) {
        const double x = engine::ArrondiBanquier(cotes[i]);
        // Any one side past a Long refuses the whole body.
        if (!DansUnLong(x)) return std::nullopt;
        r[i] = static_cast<std::int32_t>(x);
    }
    Rectangle corps;
    corps.haut = r[0];
    corps.bas = r[1];
    corps.gauche = r[2];
    corps.droite = r[3];
    return corps;
}

// A body of zero height or width is refused.
bool CorpsAvecPlace(const Rectangle& r) { return r.bas > r.haut && r.droite > r.gauche; }

bool CorpsSurLaPage(const Rectangle& r, const PageTwips& p) {
    // Against the extent rounded as the body's sides are: margins of 0 on
    // a page of a fraction of a twip stay on it.
    return r.gauche >= 0 && r.haut >= 0 && r.droite <= engine::ArrondiBanquier(p.largeur) &&
           r.bas <= engine::ArrondiBanquier(p.hauteur);
}

}  // namespace korv::print
