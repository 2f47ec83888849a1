#pragma once
// The order a sort leaves a block of rows in: the key column ascending (or
// descending) among the rows the sort moves, each pair of keys of one type
// in order (two values of different types are never compared).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace korv::grid {
class TableauClasse;
}

namespace korv::session {

// The rows of a grid's block that sorts itself (named LIGTRIDEB and
// LIGTRIFIN) when one of its columns sorts itself; none otherwise.
std::pair<int, int> BlocTrie(grid::TableauClasse& g);

struct TriDeBloc {
    int r1 = 0, r2 = 0;  // the block's rows
    int cle = 0;         // the key column
    bool croissant = true;
};

// The sort an entry into column `c` sets off, by the column's sort mark.
std::optional<TriDeBloc> TriAutomatique(grid::TableauClasse& g, int c);

// The rows the sort may keep in place whatever their keys, read before it:
// a row with an entry in a cell the user can edit, where another row of
// the block has one he cannot (the entry would go where he could not type
// it again).
std::set<int> LignesRetenues(grid::TableauClasse& g, const TriDeBloc& t);

// Where the block is out of order after the sort ("" when it is not),
// among the rows of plain cells but the folded ones at its bottom (left out
// of the sort) and the `retenues`. A row holding a formula among the
// columns the sort moves, key or not, computed or typed over, goes only
// where a formula computes its figure alike, and the sessions' scenes have
// no such place: it keeps its own.
std::string HorsOrdre(grid::TableauClasse& g, const TriDeBloc& t, const std::set<int>& retenues);

// The texts the scene fixes in each row of the block holding a formula
// (the row's cells the user cannot edit, the key's aside), read before the
// sort.
std::map<int, std::string> TextesDesLignesAFormule(grid::TableauClasse& g, const TriDeBloc& t);

// Where a row holding a formula shows other fixed texts after the sort
// than before it ("" when none does): the figure is its formula's place's,
// and with no place computing it alike, its row stays beside it.
std::string FiguresSeparees(grid::TableauClasse& g, const TriDeBloc& t, const std::map<int, std::string>& avant);

}  // namespace korv::session
