// The line helpers of the script compiler: cutting a text into lines and a
// line into its statement word and argument.

#include <array>
#include <string_view>
#include <utility>

#include "formula/script.h"
#include "formula/valeur.h"

namespace korv::formula {

namespace {

// Statement words in upper case; an apostrophe, REM and REMARQUE all mark a remark. The search is
// linear and needs an exact match.
constexpr std::array<std::pair<std::string_view, CodeInstruction>, 25> kMots{{
    {"DECLARE", CodeInstruction::Declare},
    {"QUE", CodeInstruction::Que},
    {"SI", CodeInstruction::Si},
    {"FINSI", CodeInstruction::Finsi},
    {"SINON", CodeInstruction::Sinon},
    {"REPETE", CodeInstruction::Repete},
    {"SORTREPETE", CodeInstruction::SortRepete},
    {"FINREPETE", CodeInstruction::FinRepete},
    {"DECLENCHE", CodeInstruction::Declenche},
    {"'", CodeInstruction::Remarque},
    {"REM", CodeInstruction::Remarque},
    {"REMARQUE", CodeInstruction::Remarque},
    {"MESSAGE", CodeInstruction::Message},
    {"VAPAGE", CodeInstruction::VaPage},
    {"DEBUTPROC", CodeInstruction::DebutProc},
    {"FINPROC", CodeInstruction::FinProc},
    {"APPELPROC", CodeInstruction::AppelProc},
    {"RETOUR", CodeInstruction::Retour},
    {"STOP", CodeInstruction::Stop},
    {"RECHERCHE", CodeInstruction::Recherche},
    {"LINGO", CodeInstruction::Lingo},
    {"NONLINGO", CodeInstruction::NonLingo},
    {"SUR", CodeInstruction::Sur},
    {"CHANGEMETHODE", CodeInstruction::ChangeMethode},
    {"CHANGESELVO", CodeInstruction::ChangeSelVo},
}};

}  // namespace

std::string ProgInstSuivante(std::string_view texte, std::size_t& position) {
    if (position == 0) return {};
    if (position > texte.size()) {
        // Past the end, the position is pinned to size + 1, so loops that test position <= size
        // stop.
        position = texte.size() + 1;
        return {};
    }
    const std::size_t debut = position - 1;
    const std::size_t fin = texte.find_first_of("\r\n", debut);
    if (fin == std::string_view::npos) {
        position = texte.size() + 1;
        return std::string(Trim(texte.substr(debut)));
    }
    // CR LF is one line end; a CR or a LF alone is one too, so that no
    // character after a lone CR is lost.
    std::size_t suivant = fin + 1;
    // In "A\r\nB" the line end is at index 1; suivant skips the LF to reach index 3, and position
    // becomes 4, the 1-based place of B.
    if (texte[fin] == '\r' && suivant < texte.size() && texte[suivant] == '\n') ++suivant;
    position = suivant + 1;
    return std::string(Trim(texte.substr(debut, fin - debut)));
}

std::string ProgInstArgument(std::string_view ligne) {
    // Only a space splits; a tab after the word leaves no argument.
    const std::size_t blanc = ligne.find(' ');
    if (blanc == std::string_view::npos) return {};
    return std::string(ligne.substr(blanc + 1));
}

CodeInstruction ProgInstNum(std::string_view ligne) {
    const std::size_t blanc = ligne.find(' ');
    // With no blank, substr takes the whole line as the word.
    const std::string mot = Majuscules(Trim(ligne.substr(0, blanc)));
    for (const auto& [texte, code] : kMots) {
        if (texte == mot) return code;
    }
    return CodeInstruction::Aucune;
}

bool ScriptGereEvenement(std::string_view texte, std::string_view evenement) {
    std::size_t position = 1;
    // Each pass moves position past one line end, so the loop ends. The argument is upper-cased
    // but evenement is compared as given, so a lower-case event never matches.
    while (position <= texte.size()) {
        const std::string ligne = ProgInstSuivante(texte, position);
        if (ProgInstNum(ligne) == CodeInstruction::Sur && Majuscules(Trim(ProgInstArgument(ligne))) == evenement) {
            return true;
        }
    }
    return false;
}

}  // namespace korv::formula
