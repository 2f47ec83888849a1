#pragma once
// What a button's script must leave, read from the script itself before
// the click: the entries its CaseChange lines make, the figures
// SAISIEOUCALCULFIXE fixes and CONVCHANGE converts, the order TRI sorts a
// block in, the page a part is saved from or loaded into.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/attentes.h"
#include "session/controle_tri.h"

namespace korv::session {

class Session;
struct Operation;

struct TriAttendu {
    std::string page, objet;
    TriDeBloc tri;
    std::set<int> retenues;
    std::map<int, std::string> lignesAFormule;  // TextesDesLignesAFormule before the sort
};

struct AttentesBouton {
    std::vector<SaisieAttendue> saisies;
    std::vector<EntreeAttendue> entrees;
    std::vector<TriAttendu> tris;
    std::string pageSauvee, pageChargee;  // PAGESAUVE, PAGECHARGE
};

// Read before the click on the button `o` names.
AttentesBouton PreparerBouton(Session& s, const Operation& o);

}  // namespace korv::session
