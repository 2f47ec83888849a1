#include "formula/effets.h"

#include <string>
#include <variant>

#include "formula/expression.h"
#include "formula/formula_record.h"

namespace korv::formula {

bool FonctionSansEffet(int code) {
    // 1 to 23: arithmetic, texts, dates, finance, the conditional words and
    // the loans, all computed from their arguments (QUESTION is 32).
    if (code >= 1 && code <= 23) return true;
    switch (code) {
    case 25:  // AMORT
    case 29:  // SOMMESI
    case 36:  // DATEPREMIERDUMOIS
    case 38:  // DATEVERSCHAINE
    case 55:  // ZONEESTELLESAISIE
    case 64:  // STATVERSCHAINE
    case 65:  // TEXTEESTILVIDE
    case 66:  // CHAPITREESTILVIDE
    case 70:  // ZONEESTELLEVIDE
    case 71:  // CONVTX
    case 76:  // CONVNOM
    case 89:  // DATEMOIS
        return true;
    default: return false;
    }
}

bool ProprieteSansEffet(std::uint8_t code) {
    // An unknown property (0, read as Null), DecaleX, Texte and the display
    // reads (1 to 9), the cell reads, sums and maximum (10 to 14), a cell's
    // result type and invalidation (25, 26), the scroll offsets (27, 29).
    return code <= 14 || code == 25 || code == 26 || code == 27 || code == 29;
}

bool FormuleAEffet(const ExpressionClasse& formule) {
    for (const JetonFormule& j : formule.Jetons()) {
        if (j.genre == static_cast<std::uint8_t>(GenreJeton::Fonction)) {
            const auto* code = std::get_if<std::uint8_t>(&j.valeur);
            if (code != nullptr && !FonctionSansEffet(*code)) return true;
        } else if (j.genre == static_cast<std::uint8_t>(GenreJeton::ReferenceObjet)) {
            // Page, object, property code, then the packed arguments; a
            // shorter reference names nothing and reads as Null.
            const auto* packed = std::get_if<std::string>(&j.valeur);
            if (packed != nullptr && packed->size() >= 3 &&
                !ProprieteSansEffet(static_cast<std::uint8_t>((*packed)[2]))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace korv::formula
