/*
 * Maps positions between a document's plain text, where each character counts one and a paragraph
 * end two (CR LF), and its Qt text, where a character beyond U+FFFF counts two UTF-16 units and a
 * paragraph end one. The constructor records each paragraph's start and length in both counts. The
 * lookups binary-search the paragraph and add the offset inside it, walking the paragraph's text
 * only when it holds such characters.
 */
#include "rtf/table_positions.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace korv::rtf {

namespace {

// Within one paragraph holding characters beyond U+FFFF: the other count of
// an offset, stopping at the first character where `atteint` says so.
template <typename Atteint>
std::pair<std::int64_t, std::int64_t> Parcourir(std::u32string_view texte, Atteint atteint) {
    std::int64_t brute = 0, qt = 0;
    for (const char32_t c : texte) {
        if (atteint(brute, qt)) return {brute, qt};
        brute += 1;
        qt += c > 0xFFFF ? 2 : 1;
    }
    return {brute, qt};
}

}  // namespace

TablePositions::TablePositions(const Document& d) {
    debuts_.reserve(d.paragraphes.size());
    std::int64_t brute = 0, qt = 0;
    for (const Paragraphe& p : d.paragraphes) {
        // Example: paragraphs "a", a character beyond U+FFFF, "b", then "c": the first starts at 0
        // and 0 with lengths 3 and 4, so the second starts at brute 5 and Qt 5.
        Debut x{brute, qt, 0, 0, -1};
        for (const Morceau& m : p.morceaux) {
            for (const char32_t c : m.texte) {
                x.longueurBrute += 1;
                x.longueurQt += c > 0xFFFF ? 2 : 1;
            }
        }
        if (x.longueurQt != x.longueurBrute) {
            x.large = static_cast<std::int32_t>(larges_.size());
            std::u32string& texte = larges_.emplace_back();
            for (const Morceau& m : p.morceaux) texte += m.texte;
        }
        debuts_.push_back(x);
        // A paragraph end: CR LF in the plain text, one character in Qt.
        brute += x.longueurBrute + 2;
        qt += x.longueurQt + 1;
    }
}

std::int32_t TablePositions::DocumentQt(std::int32_t positionBrute) const {
    if (debuts_.empty()) return 0;
    const std::int64_t voulue = std::max<std::int64_t>(positionBrute, 0);
    // The first paragraph starts at 0 and voulue is at least 0, so upper_bound never returns
    // begin, and it - 1 is the last paragraph starting at or before voulue.
    const auto it = std::upper_bound(debuts_.begin(), debuts_.end(), voulue,
                                     [](std::int64_t v, const Debut& d) { return v < d.brute; });
    const Debut& d = *(it - 1);
    const std::int64_t dedans = voulue - d.brute;
    // At or past the paragraph's end (between CR and LF too): its end.
    if (dedans >= d.longueurBrute) return static_cast<std::int32_t>(d.qt + d.longueurQt);
    if (d.large < 0) return static_cast<std::int32_t>(d.qt + dedans);
    // In the example's first paragraph, brute offset 2 (before b) walks to Qt offset 3.
    return static_cast<std::int32_t>(
        d.qt + Parcourir(larges_[static_cast<std::size_t>(d.large)], [&](std::int64_t b, std::int64_t) { return b >= dedans; }).second);
}

std::int32_t TablePositions::Brute(std::int32_t positionQt) const {
    if (debuts_.empty()) return 0;
    const std::int64_t voulue = std::max<std::int64_t>(positionQt, 0);
    const auto it = std::upper_bound(debuts_.begin(), debuts_.end(), voulue,
                                     [](std::int64_t v, const Debut& d) { return v < d.qt; });
    const Debut& d = *(it - 1);
    const std::int64_t dedans = voulue - d.qt;
    if (dedans >= d.longueurQt) return static_cast<std::int32_t>(d.brute + d.longueurBrute);
    if (d.large < 0) return static_cast<std::int32_t>(d.brute + dedans);
    // A Qt offset between the two units of a wide character stops at the next character: Qt offset
    // 2 in the example gives brute offset 2.
    return static_cast<std::int32_t>(
        d.brute + Parcourir(larges_[static_cast<std::size_t>(d.large)], [&](std::int64_t, std::int64_t q) { return q >= dedans; }).first);
}

}  // namespace korv::rtf
