/*
 * Asks, through a save dialog filtered on PDF, for the file to print into, looping until the user
 * picks a file that is not there, agrees to replace one, or cancels.
 */
#include "print/fichier_impression.h"

#include <filesystem>
#include <system_error>

#include "engine/dialogues_communs.h"
#include "engine/fichier_nom.h"
#include "platform/cp1252.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/question_remplacer.h"

namespace korv::print {

namespace {

bool Remplacer(platform::BoiteMessage* messages, const std::string& nom) {
    // With no message box there is no answer, so the file is not replaced and the dialog opens
    // again.
    if (messages == nullptr) return false;
    return messages->Afficher(platform::QuestionRemplacer(nom), platform::kStyleRemplacer) ==
           platform::Code(platform::Reponse::Oui);
}

}  // namespace

std::optional<std::string> FichierImpressionDemander(platform::DialogueFichier* dialogues,
                                                     platform::BoiteMessage* messages, std::string_view dernier) {
    std::string propose(dernier);
    for (;;) {
        platform::DemandeFichier d;
        d.NomFichier = propose;
        d.RepertoireInitial = engine::ExtraitNomChemin(propose);
        d.Filtre = "Fichier PDF (*.pdf)|*.pdf";
        d.IndexFiltre = 1;
        d.TitreDialogue = "Imprimer dans un fichier";
        d.ExtensionDefaut = "pdf";
        if (!engine::VBGetSaveFileName(dialogues, d) || d.NomFichier.empty()) return std::nullopt;
        std::error_code e;
        // An error while testing, or a path that is not a regular file, returns the name without
        // asking.
        if (!std::filesystem::is_regular_file(platform::Cp1252VersUtf8(d.NomFichier), e) ||
            Remplacer(messages, d.NomFichier))
            return d.NomFichier;
        // The refused name is proposed again in the next dialog.
        propose = d.NomFichier;
    }
}

}  // namespace korv::print
