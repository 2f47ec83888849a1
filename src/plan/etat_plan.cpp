/*
 * Shows yes/no/cancel questions and records the answer through ReponseUtilisateurFixer, and runs
 * the save-before-closing question. That question loops until the user declines, cancels, or a
 * save succeeds.
 */
#include "plan/etat_plan.h"

#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/question_remplacer.h"

namespace korv::plan {

namespace {

constexpr int kStyleEnregistrer = platform::style::OuiNonAnnuler | platform::style::Question;

}  // namespace

void EtatPlan::Demander(std::string_view texte, int style) {
    // Cleared first so no earlier answer survives if showing the box fails.
    reponse_.clear();
    const int code = messages_.Afficher(texte, style);
    if (code == platform::Code(platform::Reponse::Oui)) {
        ReponseUtilisateurFixer(kReponseOui);
    } else if (code == platform::Code(platform::Reponse::Non)) {
        ReponseUtilisateurFixer(kReponseNon);
    } else {
        // Cancel, or the box closed from its close box.
        ReponseUtilisateurFixer(kReponseAnnuler);
    }
}

int EtatPlan::DialogueFichierEcraserDemande(std::string_view nom) {
    Demander(platform::QuestionRemplacer(nom), platform::kStyleRemplacer);
    // Only yes allows the overwrite; no and cancel both give kNonEnregistre.
    return reponse_ == kReponseOui ? kEnregistre : kNonEnregistre;
}

int EtatPlan::DialogueFichierEnregistrerDemande() {
    for (;;) {
        // Converted to CP1252 for the accented letter; the file name is appended unchanged.
        std::string texte = platform::Utf8VersCp1252("Voulez-vous enregistrer les modifications apportées au fichier '");
        texte += NomFichierPlan.empty() ? std::string("Sans titre") : NomFichierPlan;
        texte += "' ?";
        Demander(texte, kStyleEnregistrer);
        if (reponse_ == kReponseNon) return kNonEnregistre;
        if (reponse_ != kReponseOui) return kAnnule;

        // A cell still being edited is committed before saving.
        if (editionValider) editionValider();
        int resultat = kAnnule;
        do {
            // Any result other than kEnregistre and kAnnule tries the save again without asking;
            // with no enregistrer set it counts as cancelled.
            resultat = enregistrer ? enregistrer() : kAnnule;
            if (resultat == kEnregistre) return kEnregistre;
        } while (resultat != kAnnule);
        // Refused or cancelled: the question again.
    }
}

void EtatPlan::SplashAffiche(int pourcent) {
    if (splash) splash(pourcent);
}

// Puts a dot after every character: "ab" gives "a.b.", twice the input length, hence the reserve.
std::string ChaineAjoutePointApresCaractere(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size() * 2);
    for (char c : texte) {
        sortie += c;
        sortie += '.';
    }
    return sortie;
}

}  // namespace korv::plan
