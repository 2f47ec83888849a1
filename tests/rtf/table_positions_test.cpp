// The position table answers as a walk over the document's characters
// does, for every position of texts with empty paragraphs and characters
// beyond U+FFFF.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rtf/document.h"
#include "rtf/table_positions.h"

namespace korv::rtf {
namespace {

Document Texte(const std::vector<std::vector<std::u32string>>& paragraphes) {
    Document d;
    for (const auto& morceaux : paragraphes) {
        Paragraphe p;
        for (const auto& t : morceaux) p.morceaux.push_back({FormatCaractere{}, t});
        d.paragraphes.push_back(p);
    }
    return d;
}

// The reference: the characters walked one by one, each with its plain and
// Qt widths, a paragraph end counting 2 and 1, until `fin` says the wanted
// position is reached.
template <typename Fin>
std::pair<std::int64_t, std::int64_t> Parcourir(const Document& d, Fin fin) {
    std::int64_t brute = 0, qt = 0;
    for (std::size_t i = 0; i < d.paragraphes.size(); ++i) {
        for (const auto& m : d.paragraphes[i].morceaux) {
            for (const char32_t c : m.texte) {
                if (fin(brute, qt)) return {brute, qt};
                brute += 1;
                qt += c > 0xFFFF ? 2 : 1;
            }
        }
        if (i + 1 < d.paragraphes.size()) {
            if (fin(brute, qt) || fin(brute + 1, qt)) return {brute, qt};
            brute += 2;
            qt += 1;
        }
    }
    return {brute, qt};
}

std::int32_t QtParLaMarche(const Document& d, std::int32_t p) {
    const std::int64_t voulue = std::max<std::int64_t>(p, 0);
    return static_cast<std::int32_t>(Parcourir(d, [&](std::int64_t b, std::int64_t) { return b >= voulue; }).second);
}

std::int32_t BruteParLaMarche(const Document& d, std::int32_t p) {
    const std::int64_t voulue = std::max<std::int64_t>(p, 0);
    return static_cast<std::int32_t>(Parcourir(d, [&](std::int64_t, std::int64_t q) { return q >= voulue; }).first);
}

TEST(TablePositions, AnswersAsTheWalkDoes) {
    const std::vector<Document> cas{
        Document{},
        Texte({{U""}}),
        Texte({{U"abc"}}),
        Texte({{U"ab", U"cd"}, {}, {U"e"}, {U""}}),
        Texte({{U"a\U0001F600b"}, {U"\U0001F600"}, {U"cd", U"\U0001F600\U0001F600"}}),
    };
    for (std::size_t k = 0; k < cas.size(); ++k) {
        const TablePositions table(cas[k]);
        for (std::int32_t p = -2; p < 20; ++p) {
            EXPECT_EQ(table.DocumentQt(p), QtParLaMarche(cas[k], p)) << "case " << k << " plain " << p;
            EXPECT_EQ(table.Brute(p), BruteParLaMarche(cas[k], p)) << "case " << k << " Qt " << p;
        }
    }
}

}  // namespace
}  // namespace korv::rtf
