#pragma once
// The scripts of the scene being played, read as a script author wrote
// them: the calls of a button's action, the grids the closing-date
// functions act on. The checker takes its expectations from them, so that
// a script changed in the scene changes what is expected.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korv::session {

class Session;

// A script's word as the engine reads it, whatever case it was written in.
std::string Majuscules(std::string_view t);

// One call of a function in a script line: its name in upper case and
// its arguments, separated by ";" and stripped of their quotes.
struct Appel {
    std::string nom;
    std::vector<std::string> arguments;
};

// The calls of `noms` (upper case) in a script, in order.
std::vector<Appel> Appels(std::string_view script, const std::set<std::string>& noms);

// A cell's entry set by a script: PAGE.GRID.CaseChange[C.R,'value'].
struct ChangementDeCase {
    std::string page, objet;
    int c = 0, r = 0;
    std::string valeur;
};
std::vector<ChangementDeCase> ChangementsDeCases(std::string_view script);

// The script of the action a button of the page starts ("" when none).
std::string ScriptDuBouton(Session& s, const std::string& page, const std::string& bouton);

// The grids ("PAGE.GRID") a closing-date function of any script of the
// scene acts on: which of their cells are open and greyed is set each
// time that script runs.
std::set<std::string> GrillesCloturees(Session& s);

// The cells ("PAGE.GRID[c,r]") a cell's script enters (CASECHANGEVARIABLE
// and its zone form): an entry into that cell may change them.
std::set<std::string> CasesEcritesParLesCases(Session& s);

}  // namespace korv::session
