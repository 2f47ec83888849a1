#pragma once
// The clipboard text of a grid range (`PressePapierTableau`): the cells of
// a row separated by tabs, every row ended by CR LF (what other programs
// and our paste read as a row end); folded or unmapped rows and columns
// give nothing.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "formula/services.h"
#include "formula/valeur.h"

namespace korv::grid {

class TableauClasse;

// The text with each line break, CR LF, a lone CR or a lone LF, as one
// blank: what a field of the clipboard or a filled cell takes.
std::string SurUneLigne(std::string_view t);

// `CopierConsultation`'s text for displayed columns c1..c2 and rows l1..l2;
// `texte` gives a cell's display text (stored column, row).
std::string TextePressePapier(const TableauClasse& g, int c1, int l1, int c2, int l2,
                              const std::function<std::string(int, int)>& texte);

// What a copy put on the clipboard: its text, and the values of its fields
// (figures shown rounded, dates shown as a month's name or a year, texts
// as their entries rather than as their cells show them), by place in the text (row of the text, field of the row, from 0), each with
// its cell's display type and its field's text. A paste of that same text
// enters those values into cells of their kind rather than the texts shown.
struct CopieGrille {
    std::string texte;
    std::map<std::pair<int, int>, formula::ValeurCopiee> valeurs;
};

// The copy of that range: `valeur` gives a cell's value (stored column,
// row); number and text values are kept beside the text.
CopieGrille CopiePressePapier(const TableauClasse& g, int c1, int l1, int c2, int l2,
                              const std::function<std::string(int, int)>& texte,
                              const std::function<formula::Valeur(int, int)>& valeur);

}  // namespace korv::grid
