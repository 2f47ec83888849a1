#pragma once
// The question asked before a file that exists is replaced, by a save as by
// a print to a file.

#include <string>
#include <string_view>

#include "platform/message_box.h"

namespace korv::platform {

// "Non" is the default: a closed box never replaces a file.
inline constexpr int kStyleRemplacer = style::OuiNon | style::Exclamation | style::Defaut2;

// The question's text for the file `nom`, both Windows-1252.
std::string QuestionRemplacer(std::string_view nom);

}  // namespace korv::platform
