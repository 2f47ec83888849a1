/*
 * Builds the export run on the print job's work record and sources, and gives it its platform
 * callbacks: the progress window, the save dialog, the overwrite question, the failure and notice
 * boxes, the page redraw and the table width. Every callback captures the engine, the page display
 * or the printer by reference, so these must outlive the run. The message box and file dialog
 * pointers may be null.
 */
#include "programme/exportation_programme.h"

#include <cmath>

#include "display/affichage.h"
#include "engine/dialogues_communs.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "platform/message_box.h"
#include "print/ajout_objets.h"
#include "print/imprimante.h"
#include "programme/impression_programme.h"

namespace korv::programme {

// Takes the printer's left physical offset, converts it from pixels to millimetres and then to
// twips at 56.7 per millimetre, and subtracts it from the scale's right edge. Example: 4800 pixels
// over 200 mm gives 24 pixels per mm, so an offset of 120 pixels is 5 mm, or 283.5 twips, rounded
// to 284. With a scale left of 0 and width of 11000 the result is 10716. A printer reporting zero
// pixels or zero millimetres of width counts no offset.
std::int64_t LargeurUtileTableaux(print::Imprimante& imprimante) {
    const print::CaracteristiquesImprimante c = imprimante.Caracteristiques();
    double decalage = 0;
    if (c.largeurPixels > 0 && c.largeurMm > 0) {
        const double mm = c.decalageXPixels / (c.largeurPixels / c.largeurMm);
        decalage = std::nearbyint(mm * 56.7);  // half to even
    }
    return static_cast<std::int64_t>(std::nearbyint(c.echelleGauche + c.echelleLargeur - decalage));
}

ExportationProgramme::ExportationProgramme(engine::Moteur& moteur, display::AffichagePage& affichage,
                                           ImpressionProgramme& impression, platform::BoiteMessage* messages,
                                           platform::DialogueFichier* dialogues)
    : run_(impression.TravailModifiable(), impression.SourcesExport(),
           Environnement(moteur, affichage, impression.Imprimante(), messages, dialogues)) {}

print::EnvironnementExport ExportationProgramme::Environnement(engine::Moteur& moteur,
                                                               display::AffichagePage& affichage,
                                                               print::Imprimante& imprimante,
                                                               platform::BoiteMessage* messages,
                                                               platform::DialogueFichier* dialogues) {
    print::EnvironnementExport e;
    e.progressionOuvre = [&affichage] { display::MessageFenetreOuvre(affichage, "Exportation", "En cours..."); };
    e.progressionFerme = [&affichage] { display::MessageFenetreFerme(affichage); };
    e.enregistrer = [dialogues](platform::DemandeFichier& d) { return engine::VBGetSaveFileName(dialogues, d); };
    // With no message box the overwrite question answers no.
    e.ecraser = [messages] {
        return messages != nullptr &&
               messages->Afficher(print::kQuestionEcraser, platform::style::OuiNon, platform::kTitreProduit) ==
                   platform::Code(platform::Reponse::Oui);
    };
    // Failures show as critical boxes and notices as plain ones; with no message box both are
    // dropped.
    e.echec = [messages](std::string_view message) {
        if (messages != nullptr) {
            messages->Afficher(message, platform::style::Ok + platform::style::Critique, platform::kTitreProduit);
        }
    };
    e.avis = [messages](std::string_view message) {
        if (messages != nullptr) messages->Afficher(message, platform::style::Ok, platform::kTitreProduit);
    };
    e.pageReafficher = [&moteur] { engine::PageCouranteReafficher(moteur); };
    e.largeurUtile = [&imprimante] { return LargeurUtileTableaux(imprimante); };
    return e;
}

void ExportationProgramme::SautDePageAjouter() { run_.TexteAjouter(print::kMarqueurNouvellePage); }

}  // namespace korv::programme
