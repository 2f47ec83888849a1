/*
 * Implements Document's plain-text queries, recognition of symbol fonts, position mapping between
 * the plain text and Qt's counting, UTF-8 encoding of code points, and building a document from
 * plain text. The position functions build a TablePositions table from the document on each call.
 */
#include "rtf/document.h"

#include <algorithm>
#include <utility>

#include "rtf/table_positions.h"

namespace korv::rtf {

std::u32string Document::TexteBrut() const {
    std::u32string r;
    for (std::size_t i = 0; i < paragraphes.size(); ++i) {
        // CR LF goes between paragraphs and none after the last, so n paragraphs add 2(n-1)
        // characters.
        if (i > 0) r += U"\r\n";
        for (const auto& m : paragraphes[i].morceaux) r += m.texte;
    }
    return r;
}

bool Document::EstVide() const {
    // Two or more paragraphs are never empty, because their plain text holds CR LF. No paragraphs
    // counts as empty.
    if (paragraphes.size() > 1) return false;
    for (const auto& p : paragraphes) {
        for (const auto& m : p.morceaux) {
            if (!m.texte.empty()) return false;
        }
    }
    return true;
}

const Police* Document::PoliceNumero(std::int32_t numero) const {
    for (const auto& p : polices) {
        // The first font with that number is returned.
        if (p.numero == numero) return &p;
    }
    return nullptr;
}

namespace {

std::string Majuscules(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        // Only ASCII letters change; Windows-1252 bytes of 0x80 and up stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return r;
}

}  // namespace

// rfind with start 0 tests for a prefix only.
bool PoliceWingdings(const Police& police) { return Majuscules(police.nom).rfind("WINGDINGS", 0) == 0; }

bool PoliceDeSymboles(const Police& police) {
    return police.jeu == kJeuSymbole || Majuscules(police.nom) == "SYMBOL" || PoliceWingdings(police);
}

// One walk of the document builds the table the positions are read from.
std::int32_t PositionDocumentQt(const Document& d, std::int32_t positionBrute) {
    // Each call walks the whole document again, so callers mapping many positions pay once per
    // call.
    return TablePositions(d).DocumentQt(positionBrute);
}

std::int32_t PositionBrute(const Document& d, std::int32_t positionQt) { return TablePositions(d).Brute(positionQt); }

std::string TexteUtf8(std::u32string_view texte) {
    std::string r;
    for (char32_t c : texte) {
        // Values beyond U+10FFFF and surrogates are written as U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            // This is standard UTF-8; U+00E9 gives 0xC0|0x03 = C3 and 0x80|0x29 = A9.
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (c >> 18));
            r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

Document DocumentDepuisTexte(std::u32string_view texte) {
    Document d;
    // Font 0 matches the default font number of new runs, so every run of the result uses Arial.
    d.polices.push_back(Police{0, "fswiss", 0, "Arial"});
    // There is always at least one paragraph, and empty input gives one empty paragraph.
    d.paragraphes.emplace_back();
    std::size_t i = 0;
    while (i < texte.size()) {
        const char32_t c = texte[i];
        if (c == U'\r' || c == U'\n') {
            // CR LF advances by two and counts as a single paragraph end.
            i += (c == U'\r' && i + 1 < texte.size() && texte[i + 1] == U'\n') ? 2 : 1;
            d.paragraphes.emplace_back();
            continue;
        }
        auto& morceaux = d.paragraphes.back().morceaux;
        // Each paragraph holds at most one run, in the default format.
        if (morceaux.empty()) morceaux.emplace_back();
        morceaux.back().texte += c;
        ++i;
    }
    return d;
}

}  // namespace korv::rtf
