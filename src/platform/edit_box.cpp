#include "platform/edit_box.h"

namespace korv::platform {

namespace {

// Each line break of the text (CR LF, or a CR or LF alone) written as `saut`.
std::string SautsRemplaces(std::string_view texte, std::string_view saut) {
    std::string r;
    r.reserve(texte.size() + texte.size() / 8);
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\r' && texte[i] != '\n') {
            r += texte[i];
            continue;
        }
        r += saut;
        if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    }
    return r;
}

}  // namespace

std::string LignesDeBoite(std::string_view texte) { return SautsRemplaces(texte, "\n"); }

std::string LignesEnCrLf(std::string_view texte) { return SautsRemplaces(texte, "\r\n"); }

}  // namespace korv::platform
