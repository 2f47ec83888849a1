#pragma once
// The positions of a document's plain text and of the QTextDocument that
// holds it, each way, as PositionDocumentQt and PositionBrute give them,
// from a table built once: a long text measured and painted line by line
// asks for a position at every line, and walking the text from its start
// each time would cost the square of its length.

#include <cstdint>
#include <string>
#include <vector>

#include "rtf/document.h"

namespace korv::rtf {

class TablePositions {
public:
    TablePositions() = default;
    explicit TablePositions(const Document& document);

    std::int32_t DocumentQt(std::int32_t positionBrute) const;
    std::int32_t Brute(std::int32_t positionQt) const;

private:
    // One per paragraph: where it starts in each count, its text's length
    // in each, and, when a character beyond U+FFFF makes the two counts
    // differ inside it, its text in `larges_`.
    struct Debut {
        std::int64_t brute = 0, qt = 0;
        std::int64_t longueurBrute = 0, longueurQt = 0;
        std::int32_t large = -1;
    };
    std::vector<Debut> debuts_;
    std::vector<std::u32string> larges_;
};

}  // namespace korv::rtf
