#pragma once
// Printing to a file: every print asks which file to write, as a save
// dialog that proposes the last one; a file that exists is replaced only
// when the user says so, else the dialog comes back.

#include <optional>
#include <string>
#include <string_view>

namespace korv::platform {
class BoiteMessage;
class DialogueFichier;
}  // namespace korv::platform

namespace korv::print {

// The file the print writes (Windows-1252 bytes), or nothing when the user
// cancelled: then nothing is printed.
std::optional<std::string> FichierImpressionDemander(platform::DialogueFichier* dialogues,
                                                     platform::BoiteMessage* messages, std::string_view dernier);

}  // namespace korv::print
