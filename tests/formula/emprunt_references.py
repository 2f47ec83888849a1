#!/usr/bin/env python3
"""Writes emprunt_references.h: exact annuity values for the loan tests.

Every input is taken at the exact binary value of the double the test
passes, and every result is computed with 120-digit decimals, then printed
to 17 significant digits.

    python3 tests/formula/emprunt_references.py > tests/formula/emprunt_references.h
"""

from decimal import Decimal, getcontext, localcontext

getcontext().prec = 120


def exact(x):
    return Decimal(float(x))


def puissance(q, n):
    return q ** n


def paiement(r, n, pv):
    q = 1 + r
    return -pv * r * puissance(q, n) / (puissance(q, n) - 1)


def interet(r, p, n, pv):
    # Interest of period p: the balance after p - 1 payments times r, negated.
    q = 1 + r
    solde = pv * (puissance(q, n) - puissance(q, p - 1)) / (puissance(q, n) - 1)
    return -r * solde


def capital(r, p, n, pv):
    # Principal of period p: the fall of the balance over the period, negated.
    q = 1 + r
    return -pv * r * puissance(q, p - 1) / (puissance(q, n) - 1)


def taux(n, pmt, pv):
    # pv + pmt * (1 - (1+r)^-n) / r = 0 has one root above -1; the present
    # value of the payments falls as r rises, so bisect on it.
    c = -pv / pmt

    def valeur_actuelle(r):
        if r == 0:
            return n
        return (1 - puissance(1 + r, -n)) / r

    bas, haut = Decimal(-1) + Decimal("1e-30"), Decimal(1)
    while valeur_actuelle(haut) > c:
        haut *= 2
    for _ in range(500):
        milieu = (bas + haut) / 2
        if valeur_actuelle(milieu) > c:
            bas = milieu
        else:
            haut = milieu
    return (bas + haut) / 2


def g(x):
    return format(float(x), ".17g")


def lignes(elements, w, largeur=116):
    # Packs the table's elements into lines of at most `largeur` characters.
    ligne = "   "
    for e in elements:
        if len(ligne) + 1 + len(e) > largeur:
            w(ligne)
            ligne = "   "
        ligne += " " + e
    if ligne.strip():
        w(ligne)


PERIODES_TAUX = [12, 24, 60, 120, 240, 360, 480]
TAUX = [0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.12, 0.15, 0.2, 0.3, 0.5]

# (periods, payment, present value) beyond the grid: rates near 20 % and
# 100 %, a negative rate, a fractional number of periods, a payment on the
# lender's side, a rate near 0, (1 + r)^n beyond the double range, one period.
# Then tiny rates, where the payments are worth nearly n payments: over one
# period, twelve, 480, half a period, below 0 and on the lender's side.
TAUX_PARTICULIERS = [
    ("24", "-2000", "10000"),
    ("10", "-1", "1"),
    ("24", "-400", "10000"),
    ("7.5", "-450", "3000"),
    ("12", "1000", "-10000"),
    ("360", "-27.78", "10000"),
    ("2000", "-500", "1000"),
    ("1", "-1000000", "1"),
    ("1", "-1.0000000001", "1"),
    ("12", "-83.3333334", "1000"),
    ("480", "-20.84", "10000"),
    ("0.5", "-2.0000000002", "1"),
    ("10", "-0.09999999999", "1"),
    ("360", "2.7777777778", "-1000"),
]

# Loans whose interest and principal are given at periods 1, 6, 11, ...
ECHEANCIERS = [
    ("0.5", "12", "10000"),
    ("0.15", "60", "250000"),
    ("0.12", "120", "632172"),
    ("0.02", "240", "200000"),
    ("0.08", "360", "100000"),
    ("0.001", "480", "350000"),
    ("0.5", "480", "1000"),
]

# (rate, period, periods, present value) taken one by one: 12 % over 405
# periods, negative rates, a fractional period and number of periods,
# (1 + r)^n beyond the double range, a rate near 0.
PARTS_PARTICULIERES = [
    ("0.12", "342", "405", "632172"),
    ("-0.005", "1", "24", "1000"),
    ("-0.005", "24", "24", "1000"),
    ("-0.2", "100", "200", "5000"),
    ("0.02", "3.5", "7.5", "3000"),
    ("0.5", "1000", "2000", "1000"),
    ("0.5", "1950", "2000", "1000"),
    ("0.5", "2000", "2000", "1000"),
    ("1e-9", "180", "360", "100000"),
]

# (rate, payment, present value) for NPER: the payment 1 on 100 at rates
# from 1e-300 to 50 % and below 0, loans whose payments are rounded to the
# cent, a payment that barely covers the interest, payments on the same side
# as the amount (a negative number of periods), a rate of 10 000 %, a payment
# that covers the interest by a ten-millionth.
PERIODES_PARTICULIERES = [
    ("1e-300", "-1", "100"),
    ("1e-15", "-1", "100"),
    ("1e-12", "-1", "100"),
    ("1e-10", "-1", "100"),
    ("1e-8", "-1", "100"),
    ("1e-6", "-1", "100"),
    ("1e-4", "-1", "100"),
    ("0.01", "-2", "100"),
    ("0.5", "-60", "100"),
    ("-1e-12", "-1", "100"),
    ("-1e-6", "-1", "100"),
    ("-0.005", "-39.11", "1000"),
    ("0.001", "-88.47", "10000"),
    ("0.05", "-528.28", "10000"),
    ("0.004", "-1608.25", "350000"),
    ("0.1", "-100.01", "1000"),
    ("0.05", "-60", "1000"),
    ("0.05", "100", "1000"),
    ("1e-9", "250", "-100000"),
    ("100", "-1000", "1"),
    ("0.1", "-100.0000001", "1000"),
]


def log1p(x):
    # ln(1 + x) with 1 + x held exactly, however small x is.
    with localcontext() as c:
        c.prec = 1500
        resultat = (1 + x).ln()
    return +resultat


def periodes(r, pmt, pv):
    return -log1p(pv * r / pmt) / log1p(r)


def main():
    out = []
    w = out.append
    w("#pragma once")
    w("// Exact annuity values for the loan tests, written by emprunt_references.py")
    w("// (120-digit decimals from the binary values of the inputs). Do not edit:")
    w("// run the script again.")
    w("")
    w("#include <span>")
    w("")
    w("namespace korv::formula::reference {")
    w("")
    w("struct Taux {")
    w("    double periodes;")
    w("    double paiement;")
    w("    double montant;")
    w("    double taux;  // the rate at which the payments repay the amount")
    w("};")
    w("")
    w("// Payments rounded to the cent of loans of 10 000 at 0.1 % to 50 % over 12 to")
    w("// 480 periods, then cases beyond that grid.")
    w("inline constexpr Taux kTaux[] = {")
    elements = []
    for n in PERIODES_TAUX:
        for r in TAUX:
            pmt = paiement(exact(r), Decimal(n), Decimal(10000))
            pmt_cents = round(float(pmt), 2)
            racine = taux(Decimal(n), exact(pmt_cents), Decimal(10000))
            elements.append(f"{{{n}, {pmt_cents:.2f}, 10000, {g(racine)}}},")
    lignes(elements, w)
    elements = []
    for n, pmt, pv in TAUX_PARTICULIERS:
        racine = taux(exact(n), exact(pmt), exact(pv))
        elements.append(f"{{{n}, {pmt}, {pv}, {g(racine)}}},")
    lignes(elements, w)
    w("};")
    w("")
    w("struct Parts {")
    w("    double interet;")
    w("    double capital;")
    w("};")
    w("")
    w("struct Echeancier {")
    w("    double taux;")
    w("    double periodes;")
    w("    double montant;")
    w("    std::span<const Parts> parts;  // periods 1, 6, 11, ...")
    w("};")
    w("")
    for i, (r, n, pv) in enumerate(ECHEANCIERS):
        rr, nn, vv = exact(r), exact(n), exact(pv)
        w(f"inline constexpr Parts kParts{i}[] = {{")
        elements = []
        for p in range(1, int(n) + 1, 5):
            pp = Decimal(p)
            elements.append(f"{{{g(interet(rr, pp, nn, vv))}, {g(capital(rr, pp, nn, vv))}}},")
        lignes(elements, w)
        w("};")
    w("")
    w("inline constexpr Echeancier kEcheanciers[] = {")
    for i, (r, n, pv) in enumerate(ECHEANCIERS):
        w(f"    {{{r}, {n}, {pv}, kParts{i}}},")
    w("};")
    w("")
    w("struct Part {")
    w("    double taux;")
    w("    double periode;")
    w("    double periodes;")
    w("    double montant;")
    w("    double paiement;")
    w("    double interet;")
    w("    double capital;")
    w("};")
    w("")
    w("inline constexpr Part kParts[] = {")
    for r, p, n, pv in PARTS_PARTICULIERES:
        rr, pp, nn, vv = exact(r), exact(p), exact(n), exact(pv)
        w(f"    {{{r}, {p}, {n}, {pv}, {g(paiement(rr, nn, vv))}, {g(interet(rr, pp, nn, vv))},"
          f" {g(capital(rr, pp, nn, vv))}}},")
    w("};")
    w("")
    w("struct Periodes {")
    w("    double taux;")
    w("    double paiement;")
    w("    double montant;")
    w("    double periodes;  // the number of payments that repay the amount")
    w("};")
    w("")
    w("inline constexpr Periodes kPeriodes[] = {")
    elements = []
    for r, pmt, pv in PERIODES_PARTICULIERES:
        elements.append(f"{{{r}, {pmt}, {pv}, {g(periodes(exact(r), exact(pmt), exact(pv)))}}},")
    lignes(elements, w)
    w("};")
    w("")
    w("}  // namespace korv::formula::reference")
    print("\n".join(out))


if __name__ == "__main__":
    main()
