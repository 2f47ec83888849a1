/*
 * Builds the replace question in Windows-1252: the fixed wording is converted from UTF-8, and the
 * name is appended unchanged.
 */
#include "platform/question_remplacer.h"

#include "platform/cp1252.h"

namespace korv::platform {

std::string QuestionRemplacer(std::string_view nom) {
    std::string texte = Utf8VersCp1252("Le fichier '");
    texte += nom;
    texte += Utf8VersCp1252("' existe déjà. Voulez-vous le remplacer ?");
    return texte;
}

}  // namespace korv::platform
