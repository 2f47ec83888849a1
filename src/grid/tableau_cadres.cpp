// Frames and merged runs of plan-action cells, a zone's background code
// and its automatic greying.

#include <algorithm>
#include <string>

#include "formula/nombres.h"
#include "grid/tableau.h"

namespace korv::grid {

namespace {

// Side bits of a frame, kept as the first character of a cell's text. Example: top and left is 1|8
// = 9, stored as the byte 9 ahead of the content.
constexpr std::uint8_t kCoteHaut = 1;
constexpr std::uint8_t kCoteDroit = 2;
constexpr std::uint8_t kCoteBas = 4;
constexpr std::uint8_t kCoteGauche = 8;
// Only the four sides are frame bits: more would push the leading
// character out of the control range and into the text.
constexpr std::uint8_t kCotes = kCoteHaut | kCoteDroit | kCoteBas | kCoteGauche;
// A text whose first byte is below this value is read as carrying frame bits. With kCotes at 15,
// every frame byte stays under it.
constexpr std::uint8_t kPremierImprimable = 32;

// Merge marks held in a cell's Fusion attribute. On a row, a run of merged cells opens with
// kDebutFusion and goes on with kSuiteFusion.
constexpr std::uint8_t kNonFusionnee = 0;
constexpr std::uint8_t kDebutFusion = 1;
constexpr std::uint8_t kSuiteFusion = 2;

// States compared with a cell's stored invalidation once it is masked with invalidation::kEtat.
constexpr std::uint8_t kEtatValide = 1;
constexpr std::uint8_t kEtatGrise = 2;


// An empty text never carries a frame.
bool EstCaractereCadre(const std::string& texte) {
    return !texte.empty() && static_cast<unsigned char>(texte.front()) < kPremierImprimable;
}

// The frame bits a content starts with, and what follows them.
struct ContenuCadre {
    std::uint8_t bits = 0;
    std::string reste;
};

// A text with no frame character keeps all of its content, with bits 0.
ContenuCadre Decoupe(const std::string& texte) {
    if (!EstCaractereCadre(texte)) return {0, texte};
    return {static_cast<std::uint8_t>(texte.front()), texte.substr(1)};
}

// The mark is written only when it differs, so AttributModifiable is reached only for a real
// change. A null cell is skipped.
void MarqueFusion(CaseTableau* x, std::uint8_t marque) {
    if (x && x->Attribut().Fusion != marque) x->AttributModifiable().Fusion = marque;
}

// The number a display text stands for: the French form first ("0,5"),
// else its leading number ("0,00 €" reads as 0).
double ValeurAffichee(const std::string& texte) {
    if (const auto v = formula::LitNombre(texte)) return *v;
    return formula::Val(texte);
}

// Each of the four bounds must lie in 1..ColonneNb or 1..LigneNb. Their order is not checked: with
// c1 > c2 the callers' loops run over nothing.
bool ZoneDansGrille(const TableauClasse& g, int c1, int r1, int c2, int r2) {
    return c1 >= 1 && c1 <= g.ColonneNb() && c2 >= 1 && c2 <= g.ColonneNb() && r1 >= 1 && r1 <= g.LigneNb() &&
           r2 >= 1 && r2 <= g.LigneNb();
}

}  // namespace

// ----------------------------------------------------------------- frames

void TableauClasse::CadreCaseAjoute(int c, int r, std::uint8_t bits) {
    // Adds sides to the cell's frame character, merged with any sides already there. Bits outside
    // kCotes are dropped first, so a call with only such bits does nothing. Cells without a
    // plan-action background are left alone. Example: sides 1 present, adding 8 gives the
    // character 9 followed by the same text.
    CaseTableau* x = CaseAChanger(c, r);
    bits &= kCotes;
    if (!x || bits == 0 || !EstFondPlanAction(x->Attribut().CouleurFond)) return;
    const ContenuCadre contenu = Decoupe(x->Texte);
    const auto nouveaux = static_cast<char>(contenu.bits | bits);
    x->Texte = nouveaux + contenu.reste;
}

void TableauClasse::CadreCaseEnleve(int c, int r, std::uint8_t bits) {
    CaseTableau* x = CaseAChanger(c, r);
    bits &= kCotes;
    if (!x || bits == 0 || !EstFondPlanAction(x->Attribut().CouleurFond)) return;
    ContenuCadre contenu = Decoupe(x->Texte);
    // A cell with no frame character has nothing to remove.
    if (contenu.bits == 0) return;
    const auto restants = static_cast<std::uint8_t>(contenu.bits & ~bits);
    // Once the last side goes, the leading character goes too, and the text is its plain content
    // again. Example: 9 minus side 8 leaves the character 1.
    x->Texte = restants == 0 ? std::move(contenu.reste) : static_cast<char>(restants) + contenu.reste;
}

// True when any one of the given bits is set, not all of them. Outside the grid the answer is
// false.
bool TableauClasse::CadreCaseExiste(int c, int r, std::uint8_t bits) const {
    if (!DansGrille(c, r)) return false;
    const CaseTableau& x = CaseInterne(c, r);
    return EstFondPlanAction(x.Attribut().CouleurFond) && EstCaractereCadre(x.Texte) &&
           (static_cast<unsigned char>(x.Texte.front()) & bits) != 0;
}

// A zone counts as framed when any edge cell shows the side facing out on that edge. Inner sides
// are never looked at.
bool TableauClasse::CadreZoneExiste(int c1, int r1, int c2, int r2) const {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return false;
    for (int r = r1; r <= r2; ++r) {
        if (CadreCaseExiste(c1, r, kCoteGauche) || CadreCaseExiste(c2, r, kCoteDroit)) return true;
    }
    for (int c = c1; c <= c2; ++c) {
        if (CadreCaseExiste(c, r1, kCoteHaut) || CadreCaseExiste(c, r2, kCoteBas)) return true;
    }
    return false;
}

// Only the outer sides are set. A corner cell gets one side from each loop. A one-cell zone gets
// all four sides on that cell.
void TableauClasse::CadreZoneMettre(int c1, int r1, int c2, int r2) {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return;
    for (int r = r1; r <= r2; ++r) {
        CadreCaseAjoute(c1, r, kCoteGauche);
        CadreCaseAjoute(c2, r, kCoteDroit);
    }
    for (int c = c1; c <= c2; ++c) {
        CadreCaseAjoute(c, r1, kCoteHaut);
        CadreCaseAjoute(c, r2, kCoteBas);
    }
}

void TableauClasse::CadreZoneEnlever(int c1, int r1, int c2, int r2) {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return;
    for (int r = r1; r <= r2; ++r) {
        CadreCaseEnleve(c1, r, kCoteGauche);
        CadreCaseEnleve(c2, r, kCoteDroit);
    }
    for (int c = c1; c <= c2; ++c) {
        CadreCaseEnleve(c, r1, kCoteHaut);
        CadreCaseEnleve(c, r2, kCoteBas);
    }
}

void TableauClasse::CadreZoneChanger(int c1, int r1, int c2, int r2) {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return;
    // Toggle: if any edge side is present, the whole outer frame is removed; otherwise it is put.
    if (CadreZoneExiste(c1, r1, c2, r2)) {
        CadreZoneEnlever(c1, r1, c2, r2);
    } else {
        CadreZoneMettre(c1, r1, c2, r2);
    }
}

// ----------------------------------------------------------------- merges

bool TableauClasse::FusionZoneExiste(int c1, int r1, int c2, int r2) const {
    // True as soon as any cell of the zone has a merge mark.
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return false;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (CaseFusion(c, r) != kNonFusionnee) return true;
        }
    }
    return false;
}

void TableauClasse::FusionZoneMettre(int c1, int r1, int c2, int r2) {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return;
    for (int r = r1; r <= r2; ++r) {
        // A row with a cell of another kind stays as it is, and so does
        // the run it may cut.
        if (!ZoneEstPlanAction(c1, r, c2, r)) continue;
        // Example: c1 = 2 and c2 = 4 give marks 1, 2, 2 on columns 2 to 4.
        for (int c = c1; c <= c2; ++c) MarqueFusion(CaseAChanger(c, r), c == c1 ? kDebutFusion : kSuiteFusion);
        // A cell just right of the zone that went on with an older run now opens its own, so it is
        // not pulled into this run.
        if (CaseFusion(c2 + 1, r) == kSuiteFusion) MarqueFusion(CaseAChanger(c2 + 1, r), kDebutFusion);
    }
}

void TableauClasse::FusionZoneEnlever(int c1, int r1, int c2, int r2) {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return;
    for (int r = r1; r <= r2; ++r) {
        // Cells to the left of c1 keep their marks; a run cut on the left still opens where it
        // did.
        for (int c = c1; c <= c2; ++c) MarqueFusion(CaseAChanger(c, r), kNonFusionnee);
        // What is left of a run cut on the right starts anew.
        if (CaseFusion(c2 + 1, r) == kSuiteFusion) MarqueFusion(CaseAChanger(c2 + 1, r), kDebutFusion);
    }
}

void TableauClasse::FusionZoneChanger(int c1, int r1, int c2, int r2) {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return;
    // Toggle as for frames: a single mark anywhere in the zone clears the whole zone.
    if (FusionZoneExiste(c1, r1, c2, r2)) {
        FusionZoneEnlever(c1, r1, c2, r2);
    } else {
        FusionZoneMettre(c1, r1, c2, r2);
    }
}

// ------------------------------------------------------- colour and grey

void TableauClasse::ZoneChangeFond(int c1, int r1, int c2, int r2, std::uint8_t code) {
    if (!ZoneDansGrille(*this, c1, r1, c2, r2)) return;
    // The code is stored negated as the background value. Example: code 5 becomes -5.
    const std::int32_t fond = -static_cast<std::int32_t>(code);
    const bool planAction = EstFondPlanAction(fond);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            // A plan-action background only replaces one that is already plan-action. Any other
            // code is set on every cell of the zone.
            if (planAction && !EstFondPlanAction(CaseCouleurFond(c, r))) continue;
            CaseCouleurFondChange(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), fond);
        }
    }
}

// Reads the states of the test zone, then writes one state over the target zone. Modes other than
// 6 raise the flag when any cell that speaks is grey. Mode 6 raises it only when cells speak and
// none is valid. Modes 1 and 3 grey on the flag; 2 and 4 grey without it. Otherwise modes 1 and 2
// validate, and mode 6 validates on the flag. Any other case writes nothing.
void TableauClasse::ZoneGriseAuto(int tc1, int tr1, int tc2, int tr2, int c1, int r1, int c2, int r2,
                                  std::uint8_t mode) {
    // A row whose figure, just left of the test zone, is 0 says nothing
    // through its empty cells.
    const int temoin = tc1 - 1;
    // When the test zone starts in column 1 there is no figure column, and every cell speaks.
    const bool temoinExiste = temoin >= 1 && temoin < colonneNb_;
    bool drapeau = false;
    bool fini = false;
    for (int r = std::max(tr1, 1); r <= std::min(tr2, ligneNb_) && !fini; ++r) {
        // Example: a figure shown as "0,00 €" reads as 0, so on that row only non-empty cells
        // count.
        const bool ligneNulle =
            temoinExiste &&
            ValeurAffichee(CaseValeurAAfficher(static_cast<std::uint8_t>(temoin), static_cast<std::uint8_t>(r))) == 0;
        for (int c = std::max(tc1, 1); c <= std::min(tc2, colonneNb_) && !fini; ++c) {
            const bool parle =
                !ligneNulle || !CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)).empty();
            if (!parle) continue;
            // Only the state bits are compared.
            const auto etat = static_cast<std::uint8_t>(CaseInvalidationStockee(c, r) & invalidation::kEtat);
            if (mode == 6) {
                drapeau = etat != kEtatValide;
                // In mode 6 a valid cell ends the scan, leaving the flag down.
                fini = !drapeau;
            } else if (etat == kEtatGrise) {
                drapeau = true;
                fini = true;
            }
        }
    }
    std::uint8_t etat = 0;
    if (((mode == 1 || mode == 3) && drapeau) || ((mode == 2 || mode == 4) && !drapeau)) {
        etat = kEtatGrise;
    } else if (mode == 1 || mode == 2 || (mode == 6 && drapeau)) {
        etat = kEtatValide;
    } else {
        return;
    }
    // A change of its own, as the zone's states set by a script.
    ResetMarquesToutes();
    // The target zone is clipped to the grid rather than refused, unlike the methods above.
    for (int r = std::max(r1, 1); r <= std::min(r2, ligneNb_); ++r) {
        for (int c = std::max(c1, 1); c <= std::min(c2, colonneNb_); ++c) CaseInvalidationStockeeChange(c, r, etat);
    }
}

}  // namespace korv::grid
