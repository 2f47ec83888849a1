#pragma once
// What the gestures on a cell, the prints of chosen pages and the buttons
// of the checker's page OUTILS must leave: read before the operation is
// played, held after it. Each rule is the program's for what the user
// did: a key moves the cursor to the next cell shown and scrolls it into
// view; a check cell toggles; an arrow steps its cell's value; a removal
// from a block leaves nothing of the rows it moved behind; folds, their
// memory in a column, frames and merges change only what they name;
// margins off the paper are refused; a range prints those pages of the job;
// the print zones a script sets are the rows and columns it names.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/operation.h"

namespace korv::grid {
class TableauClasse;
}

namespace korv::session {

class Session;

struct Manquement {
    std::string invariant;
    std::string detail;
};

// What the checker knows of the scene's blocks of rows, for the removals
// and reveals drawn on them: every cell's text in a fresh program (the
// scene's own), the rows each removal freed and no reveal showed since, by
// grid ("PAGE.GRID"), and the fold memory columns scripts write.
struct ContexteBlocs {
    const std::map<std::string, std::string>* textesScene = nullptr;
    const std::map<std::string, std::set<int>>* liberees = nullptr;
    std::set<std::pair<std::string, int>> memoires;
};

// A removal a button's script makes: the grid, the block's rows (between
// its named cells) and the rows chosen, cut to the block.
struct RetraitPrevu {
    std::string page, objet;
    int d = 0, f = 0, a = 0, b = 0;
};

class Attente {
public:
    // Read before `o` is played on `s`.
    Attente(Session& s, const Operation& o, const ContexteBlocs& blocs = {});
    // The removal the operation makes, when it is one.
    const std::optional<RetraitPrevu>& Retrait() const { return retrait_; }

    // The message boxes and errors the operation calls for by the program's
    // rules (a margin refused, a block already whole).
    std::size_t MessagesPermis(Session& s, std::size_t messagesAvant) const;
    bool ErreurPermise(const std::string& journalAjoute) const;

    // Held after the operation was played (`jouee`).
    std::optional<Manquement> Verifier(Session& s, bool jouee) const;

private:
    std::optional<Manquement> Deplacement(Session& s) const;
    std::optional<Manquement> Cellule(Session& s) const;
    std::optional<Manquement> Bouton(Session& s) const;
    std::optional<Manquement> LignesRetirees(Session& s) const;
    std::optional<Manquement> Rappel(Session& s) const;
    std::optional<Manquement> Revele(Session& s) const;
    // The rows and columns the grid's last selection spans, stored.
    void LignesChoisies(grid::TableauClasse& g);
    std::optional<Manquement> Marges(Session& s) const;
    std::optional<Manquement> Pages(Session& s) const;
    std::optional<Manquement> Imprimables(Session& s) const;

    Operation o_;
    // Every cell's stored text before, and the cell's text aimed at.
    std::map<std::string, std::string> textes_;
    std::string texte_;
    // Row folds of the grid aimed at, and its selection's stored cells
    // (first, last) as rows and columns, before.
    std::vector<bool> pliees_;
    int ancreC_ = 0, ancreR_ = 0, premiereLigne_ = 0, derniereLigne_ = 0;
    int zoneC1_ = 0, zoneR1_ = 0, zoneC2_ = 0, zoneR2_ = 0;
    // The rows and columns of DEBUT.CHIFFRES set to print, and its rows
    // holding an entry in columns 2 to 5, before.
    std::vector<bool> lignesImprimees_, colonnesImprimees_, lignesSaisies_;
    // OUTILS.INV's cells greyed before, row by row.
    std::vector<bool> invalides_;
    double marges_[6] = {};
    bool boiteOuverte_ = false;
    ContexteBlocs blocs_;
    std::optional<RetraitPrevu> retrait_, revele_;
    std::vector<bool> plisAvant_;  // the rows folded in the revealed grid, before
    // The grid a script restores the folds of from its memory ("PAGE.GRID").
    std::string rappel_;
    // Every cell's entry typed over its formula, before.
    std::map<std::string, std::string> entrees_;
};

}  // namespace korv::session
