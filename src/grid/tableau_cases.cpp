// Per-cell accessors of a grid: attributes, invalidation modes, names,
// values as the recalculation sees them and the lists of dependants.
// Cells outside the grid read as the default cell and ignore changes.

#include <algorithm>

#include "formula/nombres.h"
#include "formula/valeur.h"
#include "grid/tableau.h"
#include "grid/valeur_formatee.h"

namespace korv::grid {

// Returns null for a cell outside the grid, so every caller must check the pointer before using
// it.
const CaseTableau* TableauClasse::Case(int c, int r) const { return DansGrille(c, r) ? &CaseInterne(c, r) : nullptr; }

const TableauCaseAttributClasse& TableauClasse::Attribut(int c, int r) const {
    // A cell outside the grid reads the shared default attribute, so readers always get a
    // reference, never null.
    return DansGrille(c, r) ? CaseInterne(c, r).Attribut() : AttributDefaut();
}

// Returns null outside the grid; the setters below pass that null on to ChangeChamp or ChangeBits,
// which then do nothing.
CaseTableau* TableauClasse::CaseAChanger(int c, int r) { return DansGrille(c, r) ? &CaseInterne(c, r) : nullptr; }

namespace {

// A field is written only when it changes, so that a cell keeps sharing
// the defaults while nothing differs from them.
template <class T, class V>
void ChangeChamp(CaseTableau* x, T TableauCaseAttributClasse::*champ, const V& valeur) {
    // A null cell (outside the grid) makes the change a no-op. The comparison reads through
    // Attribut, so an unchanged value never asks the cell for a modifiable attribute.
    if (!x || x->Attribut().*champ == valeur) return;
    // T(valeur) converts the argument to the field's own type, for example a string_view into the
    // stored string.
    x->AttributModifiable().*champ = T(valeur);
}

}  // namespace

void TableauClasse::CaseCouleurFondChange(std::uint8_t colonne, std::uint8_t ligne, std::int32_t couleur) {
    ChangeChamp(CaseAChanger(colonne, ligne), &TableauCaseAttributClasse::CouleurFond, couleur);
}

void TableauClasse::CaseCouleurTexteChange(std::uint8_t colonne, std::uint8_t ligne, std::int32_t couleur) {
    ChangeChamp(CaseAChanger(colonne, ligne), &TableauCaseAttributClasse::CouleurTexte, couleur);
}

void TableauClasse::CaseEstEditableChange(int c, int r, bool editable) {
    // The flag is stored as -1 for true and 0 for false, the same coding the loader gives the
    // quick form's byte.
    ChangeChamp(CaseAChanger(c, r), &TableauCaseAttributClasse::Editable, static_cast<std::int16_t>(editable ? -1 : 0));
}

void TableauClasse::CaseFichierChange(std::uint8_t colonne, std::uint8_t ligne, std::string_view nom) {
    ChangeChamp(CaseAChanger(colonne, ligne), &TableauCaseAttributClasse::Fichier, nom);
}

void TableauClasse::CaseNomChange(int c, int r, std::string_view nom) {
    // Names are stored in upper case so that CaseNomCoordonnees, which upper-cases its query,
    // finds them whatever case was typed.
    ChangeChamp(CaseAChanger(c, r), &TableauCaseAttributClasse::Nom, formula::Majuscules(nom));
}

void TableauClasse::CaseScriptChange(int c, int r, std::string_view texte) {
    CaseTableau* x = CaseAChanger(c, r);
    // The compiled script is forgotten even when the text is unchanged, but only for a cell inside
    // the grid.
    ChangeChamp(x, &TableauCaseAttributClasse::Script, texte);
    // The next event compiles it again.
    if (x) x->ScriptCompileOublie();
}

void TableauClasse::CaseTypeChange(int c, int r, std::uint8_t type) {
    ChangeChamp(CaseAChanger(c, r), &TableauCaseAttributClasse::TypeAffichage, type);
}

void TableauClasse::CaseBulleChange(int c, int r, std::string_view texte) {
    ChangeChamp(CaseAChanger(c, r), &TableauCaseAttributClasse::Bulle, texte);
}

void TableauClasse::CaseSousFormatChange(int c, int r, std::int16_t sousFormat) {
    ChangeChamp(CaseAChanger(c, r), &TableauCaseAttributClasse::SousFormat, sousFormat);
}

// Reads through Attribut, so a cell outside the grid reports the default display type.
std::uint8_t TableauClasse::CaseType(std::uint8_t colonne, std::uint8_t ligne) {
    return Attribut(colonne, ligne).TypeAffichage;
}

std::string TableauClasse::CaseEditeur(int c, int r) const {
    return DansGrille(c, r) ? CaseInterne(c, r).Texte : std::string();
}

std::uint8_t TableauClasse::CaseResultatType(std::uint8_t colonne, std::uint8_t ligne) {
    return DansGrille(colonne, ligne) ? CaseInterne(colonne, ligne).ResultatType : std::uint8_t{0};
}

void TableauClasse::CaseResultatTypeChange(int c, int r, std::uint8_t type) {
    if (!DansGrille(c, r)) return;
    CaseInterne(c, r).ResultatType = type;
    // Marking one cell to compute marks its whole row r for the recalculation.
    if (type == resultat::kACalculer) LigneACalculer(r);
}

std::string TableauClasse::CaseResultatInterne(int c, int r) const {
    return DansGrille(c, r) ? CaseInterne(c, r).Valeur : std::string();
}

// ------------------------------------------------------------ invalidation

std::uint8_t TableauClasse::CaseInvalidationCalculee(std::uint8_t colonne, std::uint8_t ligne) {
    // Only the masked state value 2 reads as 1; every other state reads as 0, including that of a
    // cell outside the grid.
    return (Attribut(colonne, ligne).Invalidation & invalidation::kEtat) == 2 ? 1 : 0;
}

void TableauClasse::CaseInvalidationStockeeChange(int c, int r, std::uint8_t etat) {
    if (!DansGrille(c, r)) return;
    const std::uint8_t avant = Attribut(c, r).Invalidation;
    // Bits outside kEtat are kept and bits of etat outside kEtat are dropped; the write happens
    // only on a real change.
    const auto apres = static_cast<std::uint8_t>((avant & ~invalidation::kEtat) | (etat & invalidation::kEtat));
    if (apres != avant) CaseInterne(c, r).AttributModifiable().Invalidation = apres;
    // The recursive invalidation runs even when the state did not change, but only for a cell with
    // an entry text.
    if (!CaseInterne(c, r).Texte.empty()) RecalculInvaliderRecursivement(c, r, true);
}

namespace {

// Replaces only the bits under masque. Example: avant 1011, masque 0011, bits 0001 gives (1011 &
// 1100) | 0001 = 1001. Bits of bits outside masque are ignored.
void ChangeBits(CaseTableau* cellule, std::uint8_t masque, std::uint8_t bits) {
    if (!cellule) return;
    const std::uint8_t avant = cellule->Attribut().Invalidation;
    const auto apres = static_cast<std::uint8_t>((avant & ~masque) | (bits & masque));
    if (apres != avant) cellule->AttributModifiable().Invalidation = apres;
}

}  // namespace

bool TableauClasse::CaseInvalidationEditionEffaceEntree(int c, int r) const {
    return (Attribut(c, r).Invalidation & invalidation::kEditionEfface) != 0;
}

void TableauClasse::CaseInvalidationEditionEffaceEntreeChange(int c, int r, bool v) {
    ChangeBits(CaseAChanger(c, r), invalidation::kEditionEfface,
               v ? invalidation::kEditionEfface : 0);
}

bool TableauClasse::CaseInvalidationParEntree(int c, int r) const {
    return (Attribut(c, r).Invalidation & invalidation::kParEntree) != 0;
}

void TableauClasse::CaseInvalidationParEntreeChange(int c, int r, bool v) {
    ChangeBits(CaseAChanger(c, r), invalidation::kParEntree,
               v ? invalidation::kParEntree : 0);
}

std::uint8_t TableauClasse::CaseInvalidationParEntreeSens(int c, int r) const {
    // The bits come back unshifted, at the positions kSens occupies, not as a small number.
    return static_cast<std::uint8_t>(Attribut(c, r).Invalidation & invalidation::kSens);
}

void TableauClasse::CaseInvalidationParEntreeSensChange(int c, int r, std::uint8_t sens) {
    // Bits of sens outside kSens are dropped by ChangeBits.
    ChangeBits(CaseAChanger(c, r), invalidation::kSens, sens);
}

bool TableauClasse::CaseInvalidationParSomme(int c, int r) const {
    return (Attribut(c, r).Invalidation & invalidation::kParSomme) != 0;
}

void TableauClasse::CaseInvalidationParSommeChange(int c, int r, bool v) {
    ChangeBits(CaseAChanger(c, r), invalidation::kParSomme,
               v ? invalidation::kParSomme : 0);
}

// ------------------------------------------------------------ whole grid

std::optional<formula::CaseCoord> TableauClasse::CaseNomCoordonnees(std::string_view nom) {
    // The query is trimmed and upper-cased to match names stored by CaseNomChange.
    const std::string cherche = formula::Majuscules(formula::Trim(nom));
    // Unnamed cells bear no name: an empty name finds none of them.
    if (cherche.empty()) return std::nullopt;
    // Column by column, then row by row: if several cells share a name, the one with the lowest
    // column, then the lowest row, is returned.
    for (int c = 1; c <= colonneNb_; ++c) {
        for (int r = 1; r <= ligneNb_; ++r) {
            if (CaseInterne(c, r).Attribut().Nom == cherche) {
                return formula::CaseCoord{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
            }
        }
    }
    return std::nullopt;
}

bool TableauClasse::TableauEstIlSaisi() const {
    // Stops at the first cell that shows an entry; any one of the three tests below is enough.
    for (int r = 1; r <= ligneNb_; ++r) {
        for (int c = 1; c <= colonneNb_; ++c) {
            const CaseTableau& x = CaseInterne(c, r);
            const auto& a = x.Attribut();
            // A cell whose background colour is -7 counts as entered when its value reads as a
            // non-zero number.
            if (a.CouleurFond == -7) {
                const auto v = formula::LitNombre(x.Valeur);
                if (v && *v != 0) return true;
            }
            // A plain (non-formula) text in an editable cell is an entry.
            if (!EstFormule(x.Texte) && a.Editable != 0 && !x.Texte.empty()) return true;
            // A value typed over a formula is an entry.
            if (x.ResultatType == resultat::kEntreeSurFormule && !x.Valeur.empty()) return true;
        }
    }
    return false;
}

void TableauClasse::ImprimeChangeColonneLargeurMinimale(int c, std::int32_t largeur) {
    // Columns outside 1..colonneNb_ are ignored without any error.
    if (c < 1 || c > colonneNb_) return;
    // Widths that do not fit the int16 field are reported with the overflow error.
    if (largeur < INT16_MIN || largeur > INT16_MAX) formula::LeveErreur(formula::erreur::kDepassement);
    C(c).AttributImpression.LargeurMinimale = static_cast<std::int16_t>(largeur);
}

// ------------------------------------------------- later parts of the grid

std::string TableauClasse::CaseValeurAAfficher(std::uint8_t colonne, std::uint8_t ligne) {
    // Outside the grid the displayed value is an empty string.
    return DansGrille(colonne, ligne) ? CaseValeurFormatee(CaseInterne(colonne, ligne)) : std::string();
}

}  // namespace korv::grid
