/*
 * Joins the formula cell functions to the program's plan, step table, method pages and writing
 * panel. The seen mark marks the plan modified before toggling, and the header/footer box writes
 * into the writing panel's selection. The handler chain tries the cell functions first, then the
 * plan functions, then whatever handler is set as next.
 */
#include "programme/fonctions_cases_programme.h"

#include "engine/moteur.h"
#include "plan/boite_riche.h"
#include "plan/etat_plan.h"
#include "plan/methode/etapes_methode.h"
#include "plan/panneau_redaction.h"
#include "programme/methode_pages_programme.h"

namespace korv::programme {

// The plan is marked modified before the step table toggles.
void MarqueVuProgramme::EtapeVuBascule() {
    etat_.PlanAffaireModifieFixer(true);
    etapes_.EtapeVuBascule();
}

void MarqueVuProgramme::EtapeImageVuPasVu(std::int16_t page, std::int16_t objet) {
    pages_.EtapeImageVuPasVu(page, objet);
}

void EnTetePiedRedaction::SelectionVider() {
    if (!panneau_) return;
    plan::BoiteTexteRiche& boite = panneau_->Boite();
    // Collapses the selection to zero length at its start, and does nothing when the start is
    // negative.
    if (const int debut = boite.SelectionDebut(); debut >= 0) boite.SelectionFixer(debut, 0);
}

void EnTetePiedRedaction::SelectionRemplacer(std::string_view texte) {
    if (!panneau_) return;
    panneau_->Boite().SelectionTexteFixer(texte);
    // The plan counts as modified only when a `gardee_` callback is set and returns true.
    if (gardee_ && gardee_()) etat_.PlanAffaireModifieFixer(true);
}

// `plan_` is declared before `cases_`, so it is built first and `&plan_` is ready as the cell
// functions' next handler. The name lambda gives an empty name for an object that does not exist.
FonctionsCasesProgramme::FonctionsCasesProgramme(engine::Moteur& moteur, const grid::AccesGrilles& acces,
                                                 platform::BoiteMessage& messages, grid::MarqueVuEtape& marqueVu,
                                                 grid::BoiteEnTetePied& enTetePied,
                                                 grid::DocumentPlanPartie& document)
    : plan_(acces, document),
      cases_(acces, messages, marqueVu, enTetePied,
             [&moteur](std::int16_t page, std::int16_t objet) {
                 return moteur.scene.ObjetExiste(page, objet) ? moteur.scene.Page(page).Objet(objet).nom
                                                              : std::string();
             },
             &plan_) {}

}  // namespace korv::programme
