#pragma once
// What `scene-tool dump` makes of a scene file's bytes: the listing of the
// scene, or the message that refuses it. Any version is read (with the
// block form when unknown), so only damage refuses a file.

#include <string>
#include <string_view>

namespace korv::scenetool {

struct Listage {
    bool lue = false;   // the bytes read as a scene
    std::string texte;  // the listing when read, else the user's message (UTF-8)
};

Listage ListeOctets(std::string_view octets);

}  // namespace korv::scenetool
