#pragma once
// What a cell holds once a text is entered into it as a user's entry, the
// text read as the cell's format reads it: a figure (its "%" a hundredth),
// percentage points, a day by the cell's date sub-format, a text. Written
// from the rules of the entry, apart from the program's own readers, so
// that a typed entry can be held to what was typed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korv::session {

struct Lecture {
    enum class Genre : std::uint8_t {
        Vide,          // no entry: a plain cell empty, a formula computing again
        Nombre,        // a figure, percentage points or a day number
        Texte,         // a text cell's entry
        NonNumerique,  // kept as typed in a cell that shows figures
    };
    Genre genre = Genre::Vide;
    double nombre = 0;
    std::string texte;
};

// The cell's display type (0 text, 1 figure, 2 percentage, 3 date) and
// sub-format; `formule`: the cell holds a formula. `aujourdhui` is today's
// day number. Empty when the text is read by a rule this model leaves out
// (a typed formula other than a sum of figures, a number a date cell
// reads as a year outside 13..99 and 1900..9998).
std::optional<Lecture> LireSaisie(std::string_view saisi, int type, int sousFormat, bool formule, double aujourdhui);

// A French figure as typed: a sign, digits grouped by threes with blanks,
// a decimal comma (or point), an exponent.
std::optional<double> NombreFrancais(std::string_view t);

// The day number of a date (day 0 is 30 December 1899).
double JourSerie(int annee, int mois, int jour);
// Today's day number, as the system clock gives it.
double Aujourdhui();

}  // namespace korv::session
