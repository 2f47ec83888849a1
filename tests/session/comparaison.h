#pragma once
// Two snapshots of what the program holds and shows, compared kind by
// kind: stored texts, entries over formulas, computed figures and what the
// cells show, on every page.

#include <optional>
#include <set>
#include <string>

#include "session/session.h"

namespace korv::session {

struct Ecart {
    std::string quoi;    // "hold other texts", "show other texts", ...
    std::string detail;  // the first differences, as lines
};

// Where `obtenu` parts from `attendu`: stored texts and entries over
// formulas cell by cell; computed figures and, off `attendu`'s page, what
// the cells show wherever both know the value (a formula waiting for its
// value knows none); on that page, what every cell shows when both
// snapshots were taken on it. Cells in `ignorees` are passed over.
std::optional<Ecart> Comparer(const Instantane& attendu, const Instantane& obtenu,
                              const std::set<std::string>& ignorees = {});

// The entries of one page: its stored texts and entries over formulas.
Instantane EntreesDeLaPage(const Instantane& i, const std::string& page);

// The grids of a snapshot, as "PAGE.GRID", those of `page` only when given.
std::set<std::string> GrillesDe(const Instantane& i, const std::string& page = {});

// The snapshot without what the formulas of `grilles` ("PAGE.GRID")
// compute: their figures and what their formula cells show.
Instantane SansFigures(Instantane i, const std::set<std::string>& grilles);

}  // namespace korv::session
