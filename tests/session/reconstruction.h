#pragma once
// The plan rebuilt from what its user entered: a fresh program on the same
// scene is given only the entries (cells open to entry, entries typed over
// formulas), the ticks, the arrows' levels and the folds as they now stand;
// every other cell keeps what the scene gives it. Whatever rule a removal,
// a reveal, a sort, a fill, a paste or Delete followed, the program must
// show what the fresh one shows.
//
// A cell shows something else than its scene's text only by a rule that
// moves or writes it, each read from the scene:
//   - a row's move: a removal (CACHERLIGNE) moves rows up within its block
//     and frees rows at its end; a sort (TRI, a column that sorts itself)
//     moves rows within its block. Each row of a block shows the fixed
//     texts of exactly one scene row of the block, each scene row at most
//     once; a freed row shows only the texts the scene gives every row of
//     the block alike, and nothing of those that differ by row.
//   - a script's writing: a cell a script's CaseChange names, the fold
//     memory column MEMORISEPLIAGE writes over its block's rows;
//   - a script's state: the cells a closing date (CLOTUREDATESAISIE) opens
//     and closes are entry cells; the invalid state of the cells Invalide,
//     ZONEGRISEAUTO or the closing date set is what the last run left.
// Merges and frames a script makes are not given: no text shown depends
// on them.
//
// The entries given are the checker's own record of the steps played
// (EntreesTenues), not what the program holds: each step changes in the
// record only the cells it reaches, taken as the program holds them just
// after it, where that step's own checks held them; every other cell keeps
// what the record held. The program must hold the record's entries, none
// lost, none shown twice. Where the record cannot tell, it takes the
// program's, each case named:
//   - a sort moves rows: an entry that reaches a block that sorts itself
//     takes the whole block;
//   - a script writes cells: a button takes every grid its script names
//     (by its page and grid, or the page a part is loaded into), and the
//     cells a script's CaseChange names or a fold memory writes are always
//     the program's;
//   - a paste reaches every cell shown right of and below its first;
//   - a plan the record did not see saved (the 2.2 plan, a file a button
//     wrote) gives no record until a new plan or the fixed plan.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "session/session.h"

namespace korv::session {

struct Operation;

// What the steps played entered, as the checker's record holds it:
// every cell's stored text and the entries typed over formulas, by
// "PAGE.GRID[c,r]".
struct EntreesTenues {
    std::map<std::string, std::string> textes, surFormules;
    bool connues = true;  // false: a plan the record did not see saved is open
    std::string ouverte;  // the cell whose box a step left open
};

class Reconstruction {
public:
    // Read from a program just started on the scene (its cells as the
    // scene gives them) and from the scene's scripts.
    explicit Reconstruction(Session& scene);

    // Gives `fraiche`, a program just started on the same scene, what the
    // user entered in `s`, computes it and shows the page `s` shows.
    // Empty when it was given; else why not (a row of a block showing fixed
    // texts that no rule puts there).
    std::string Donner(Session& s, Session& fraiche, const EntreesTenues& tenues) const;

    // The record of a program just started on the scene.
    const EntreesTenues& Depart() const { return depart_; }
    // The record after the step `o` (`jouee`: it was played) in `s`; the
    // plans saved by the steps, by name, with the record each was saved with.
    void Suivre(EntreesTenues& t, std::map<std::string, EntreesTenues>& plans, const Operation& o, bool jouee,
                Session& s) const;

private:
    enum class Genre { Fixe, Formule, Entree, Bascule, Fleche, Ecrite };
    struct Grille {
        std::string page, objet;
        int colonnes = 0, lignes = 0;
        std::vector<std::string> textes;  // the scene's, column-major
        std::vector<Genre> genres;
        // Blocks whose rows move (merged where they overlap).
        std::vector<std::pair<int, int>> blocs;
        std::set<std::pair<int, int>> etatsParScript;  // invalid states a script sets
        std::size_t I(int c, int r) const { return static_cast<std::size_t>((c - 1) * lignes + (r - 1)); }
    };
    std::map<std::string, Grille> grilles_;  // by "PAGE.GRID"
    EntreesTenues depart_;
};

}  // namespace korv::session
