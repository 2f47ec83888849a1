#pragma once
// Which formulas only compute a value. A formula whose functions or object
// properties act on something (ask the user, change cells, print, load a
// page, change a variable...) is one the program runs only on its own page:
// computations made ahead of a page's showing pass it over.

#include <cstdint>

namespace korv::formula {

class ExpressionClasse;

// Function codes that read their arguments, cells or texts and act on
// nothing. Unknown codes count as acting.
bool FonctionSansEffet(int code);
// Object property codes that only read (cells, sums, texts, offsets).
bool ProprieteSansEffet(std::uint8_t code);
// Whether any function or property reference of the formula acts.
bool FormuleAEffet(const ExpressionClasse& formule);

}  // namespace korv::formula
