#pragma once
// A plan of the program's 2.2 versions, opened in a session: the checker's
// own document of the old format (support/document_ancien.h), holding
// entries the checker chose, and what the plan must hold once opened, read
// from what the file holds, not from the program's converter: each entry
// in its cell with the figures computed from it, the steps' texts and
// marks, nothing else changed from a new plan; the converted plan named
// after its file and marked modified, to be saved in today's version.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "session/operation.h"
#include "session/session.h"
#include "support/document_ancien.h"

namespace korv::session {

// The plan's name in the operations: "ouvrir ancien".
inline constexpr const char* kPlanAncien = "ancien";

// The box the program shows before it converts a 2.2 plan.
const std::string& BoitePlanAncien();

struct PlanAncien {
    std::string octets;
    // The entries the file gives cells of today's pages.
    struct Entree {
        std::string page, objet;
        int c = 0, r = 0;
        std::string texte;
    };
    std::vector<Entree> entrees;
    // Every step the file holds, by index from 1 (index 0 unused).
    std::vector<testsupport::EtapeDocumentAncien> etapes;
};

// The 2.2 plan for the scene `neuve` plays, written while it holds a new
// plan: the old layout's pages that the scene has take, item by item (a
// rich text to the page's next plan text, a grid record to its next grid),
// what the new plan holds there (texts, scroll, folds) and the entries the
// checker chose; step "9" a written text and a mark; every other item and
// step blank or as the new plan holds it.
PlanAncien EcrirePlanAncien(Session& neuve);

// A fresh program that began a new plan given what the file holds: its
// entries typed into their cells, its steps, every grid computed again as
// a plan read is.
void DonnerPlanAncien(Session& reference, const PlanAncien& plan);

// What the plan must hold once opened on a page: a fresh program's, given
// the file's contents; its bytes only where its pages ran alike since (the
// new plan began on that page: a page's scripts, run when it is shown, set
// cell states the plan saves).
struct ReferenceAncienne {
    Instantane vue;
    std::optional<std::string> octets;
    std::map<std::string, std::string> textes;
};

// The rich texts the plan saves, by "PAGE.OBJET".
std::map<std::string, std::string> TextesDuPlan(Session& s);

// The steps, the name and the mark of the plan just opened from `chemin`:
// "" when as the file holds and a conversion leaves them.
std::string EtatPlanAncien(Session& s, const PlanAncien& plan, const std::string& chemin);

// Every other draw of the fixed plan (at odd steps) opens the 2.2 plan
// instead: no draw is added, so a seed draws what it drew before up to it.
void AncienAuLieuDeFixe(Operation& o, int index);

}  // namespace korv::session
