#include "formula/fonctions_emprunt_annuite.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace korv::formula {
namespace {

std::optional<double> Fini(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// A rate of -100 % or below has no meaning for a loan and would take the
// logarithm of a non-positive number.
bool TauxValide(double taux) { return std::isfinite(taux) && taux > -1.0; }

// An annuity at a non-zero rate r over n periods, q = 1 + r. Every power of q
// is taken relative to the larger of q^n and 1, so none overflows where the
// result is finite, and each difference 1 - q^x is -expm1(x log q), which
// keeps its digits however close q^x is to 1 or however large x is.
class Annuite {
public:
    Annuite(double taux, double nper)
        : taux_(taux),
          nper_(nper),
          logQ_(std::log1p(taux)),
          decalage_(logQ_ > 0.0 ? nper : 0.0),
          // (q^n - 1) / q^decalage_
          diviseur_(logQ_ > 0.0 ? -std::expm1(-nper * logQ_) : std::expm1(nper * logQ_)) {}

    double Paiement(double va) const { return -va * taux_ * Puissance(nper_) / diviseur_; }

    // The balance at the start of the period times the rate, negated.
    double Interet(double periode, double va) const { return -taux_ * va * PartRestante(periode - 1.0); }

    // What the period repays: pv r q^(p-1) / (q^n - 1), negated. Worked out
    // on its own rather than as the payment less the interest, which cancels
    // when the interest is nearly the whole payment.
    double Capital(double periode, double va) const {
        return -va * taux_ * Puissance(periode - 1.0) / diviseur_;
    }

private:
    // q^k / q^decalage_
    double Puissance(double k) const { return std::exp((k - decalage_) * logQ_); }

    // Balance left after k payments, as a share of the amount borrowed:
    // (q^n - q^k) / (q^n - 1).
    double PartRestante(double k) const {
        if (logQ_ > 0.0) return -std::expm1((k - nper_) * logQ_) / diviseur_;
        return std::exp(k * logQ_) * std::expm1((nper_ - k) * logQ_) / diviseur_;
    }

    double taux_;
    double nper_;
    double logQ_;
    double decalage_;
    double diviseur_;
};

// Present value of n payments of `paiement` at rate r: paiement (1 - (1+r)^-n) / r.
double ValeurPaiements(double taux, double nper, double paiement) {
    if (std::fabs(taux) < 1e-100 && nper * std::fabs(taux) < 1e-100) {
        // n - n (n+1) r / 2: the next terms are far below the last digit,
        // and log1p of a rate this small may have lost its own digits.
        return paiement * nper * (1.0 - (nper + 1.0) / 2.0 * taux);
    }
    const double x = -nper * std::log1p(taux);
    // Close to -100 %, (1+r)^-n leaves the doubles long before the payments'
    // value does; there expm1(x) is exp(x) to the last digit.
    if (x > 700.0) return std::exp(x + std::log(paiement / -taux));
    return paiement * (-std::expm1(x) / taux);
}

// log(1 + x) / x, 1 at 0, to the last digit however small x is.
double Log1pSurX(double x) { return x == 0.0 ? 1.0 : std::log1p(x) / x; }

// (e^x - 1 - x) / x^2, 1/2 at 0. Near 0 the difference would cancel: there
// the series, whose terms fall by x / k.
double Expm1MoinsXSurX2(double x) {
    if (std::fabs(x) >= 0.1) return (std::expm1(x) - x) / (x * x);
    double terme = 0.5, somme = 0.5;
    for (int k = 3; k < 20; ++k) {
        terme *= x / k;
        somme += terme;
    }
    return somme;
}

// (r - log(1 + r)) / r^2, 1/2 at 0; the series sum (-r)^k / (k + 2) near 0.
double XMoinsLog1pSurX2(double r) {
    if (std::fabs(r) >= 0.1) return (r - std::log1p(r)) / (r * r);
    double puissance = 1.0, somme = 0.0;
    for (int k = 0; k < 20; ++k) {
        somme += puissance / (k + 2);
        puissance *= -r;
    }
    return somme;
}

// What the payments are worth at rate r less the amount: the sign tells on
// which side of the rate sought r lies. Where (1 + r)^n is near 1 the
// payments' worth is near n payments and the difference would cancel: it
// is then the payments' shortfall from n payments, worked out without a
// difference of near values, plus n payments less the amount, taken with
// one rounding.
double EcartPaiements(double taux, double nper, double paiement, double montant) {
    const double logQ = std::log1p(taux);
    const double x = -nper * logQ;
    if (!(std::fabs(x) <= 1.0)) return ValeurPaiements(taux, nper, paiement) - montant;
    // (1 - q^-n) / r - n = -n (n log(q) (log(q) / r) E(x) + r M(r)), with
    // E(x) = (e^x - 1 - x) / x^2 and M(r) = (r - log(1 + r)) / r^2: a sum of
    // terms of one sign.
    const double manque =
        nper * (nper * logQ * Log1pSurX(taux) * Expm1MoinsXSurX2(x) + taux * XMoinsLog1pSurX2(taux));
    return std::fma(paiement, nper, -montant) - paiement * manque;
}

// The doubles in their order as 64-bit integers, so that a bisection on the
// integers halves the count of doubles left between its bounds.
std::int64_t Rang(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

double DeRang(std::int64_t rang) {
    return std::bit_cast<double>(rang < 0 ? std::numeric_limits<std::int64_t>::min() - rang : rang);
}

}  // namespace

std::optional<double> Pmt(double taux, double nper, double va) {
    if (!TauxValide(taux) || !std::isfinite(nper) || !(nper > 0.0) || !std::isfinite(va)) {
        return std::nullopt;
    }
    if (taux == 0.0) return Fini(-va / nper);
    return Fini(Annuite(taux, nper).Paiement(va));
}

std::optional<double> IPmt(double taux, double periode, double nper, double va) {
    const auto pmt = Pmt(taux, nper, va);
    if (!pmt || !std::isfinite(periode) || periode < 1.0 || periode > nper) return std::nullopt;
    if (taux == 0.0) return 0.0;
    return Fini(Annuite(taux, nper).Interet(periode, va));
}

std::optional<double> PPmt(double taux, double periode, double nper, double va) {
    const auto pmt = Pmt(taux, nper, va);
    if (!pmt || !std::isfinite(periode) || periode < 1.0 || periode > nper) return std::nullopt;
    if (taux == 0.0) return pmt;
    return Fini(Annuite(taux, nper).Capital(periode, va));
}

std::optional<double> NPer(double taux, double vpm, double va) {
    if (!TauxValide(taux) || !std::isfinite(vpm) || !std::isfinite(va)) return std::nullopt;
    if (taux == 0.0) {
        if (vpm == 0.0) return std::nullopt;
        return Fini(-va / vpm);
    }
    if (vpm == 0.0) return std::nullopt;
    // n = -log(1 + x) / log(1 + r), x = va r / vpm, with neither logarithm
    // taken of a ratio that rounds to 1 + small.
    const double parPaiement = va / vpm;
    const double x = parPaiement * taux;
    if (!std::isfinite(x)) return std::nullopt;
    if (std::fabs(x) < 0.5) {
        // Each logarithm is its argument times a factor near 1, and the
        // rate cancels out: no digit is lost however small r and x are.
        // (+ 0.0: nothing borrowed is 0 periods, not -0.)
        return Fini(-parPaiement * Log1pSurX(x) / Log1pSurX(taux) + 0.0);
    }
    // Where the payment barely covers the interest, 1 + x is a difference
    // that fma takes with a single rounding.
    const double logRapport = x < 0.0 ? std::log(std::fma(va, taux, vpm) / vpm) : std::log1p(x);
    if (std::isnan(logRapport) || std::isinf(logRapport)) return std::nullopt;
    return Fini(-logRapport / std::log1p(taux));
}

std::optional<double> Rate(double nper, double vpm, double va) {
    if (!std::isfinite(nper) || !(nper > 0.0) || !std::isfinite(vpm) || !std::isfinite(va)) {
        return std::nullopt;
    }
    // The rate makes va + vpm (1 - (1+r)^-n) / r zero. The present value of
    // the payments falls from +inf to 0 as r goes from -100 % up, so a rate
    // exists, and only one, exactly when the amount and the payments have
    // opposite signs.
    if (!((va > 0.0 && vpm < 0.0) || (va < 0.0 && vpm > 0.0))) return std::nullopt;
    const double montant = std::fabs(va);
    const double paiement = std::fabs(vpm);
    // Payments that add up to the amount exactly repay it at no interest;
    // the bisection would stop a neighbouring double away, below zero.
    if (std::fma(paiement, nper, -montant) == 0.0) return 0.0;
    // True while the rate is below the one sought: the payments are then worth more than the amount.
    const auto sousLeTaux = [&](std::int64_t rang) {
        return EcartPaiements(DeRang(rang), nper, paiement, montant) > 0.0;
    };

    // Bisection over every double above -1: at most 64 halvings leave two
    // neighbouring doubles, whatever the size of the rate.
    std::int64_t bas = Rang(std::nextafter(-1.0, 0.0));
    std::int64_t haut = Rang(DBL_MAX);
    // A rate that would round to -1 or overflow has no double to stand for it.
    if (!sousLeTaux(bas) || sousLeTaux(haut)) return std::nullopt;
    for (;;) {
        const std::int64_t milieu = std::midpoint(bas, haut);  // bas once they are neighbours
        if (milieu == bas) break;
        (sousLeTaux(milieu) ? bas : haut) = milieu;
    }
    const double rBas = DeRang(bas);
    const double rHaut = DeRang(haut);
    const double ecartBas = EcartPaiements(rBas, nper, paiement, montant);
    const double ecartHaut = -EcartPaiements(rHaut, nper, paiement, montant);
    return ecartBas < ecartHaut ? rBas : rHaut;
}

}  // namespace korv::formula
