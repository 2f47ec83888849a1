// The position table answers as the walk over the document does, for every
// position of texts with empty paragraphs and characters beyond U+FFFF.

#include <gtest/gtest.h>

#include <string>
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
            EXPECT_EQ(table.DocumentQt(p), PositionDocumentQt(cas[k], p)) << "case " << k << " plain " << p;
            EXPECT_EQ(table.Brute(p), PositionBrute(cas[k], p)) << "case " << k << " Qt " << p;
        }
    }
}

}  // namespace
}  // namespace korv::rtf
