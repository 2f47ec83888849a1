#pragma once
// A rich text read once and laid out in twips, as pagination measures it
// and painting draws it, with the table of its positions: the pieces of a
// long text are measured and drawn from this one layout, not from a new
// read and layout each, which would cost the square of the text's length.

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <string>
#include <string_view>

#include "rtf/document.h"
#include "rtf/table_positions.h"

namespace korv::print {

class TexteMisEnPage {
public:
    // A text our reader refuses is laid out empty.
    explicit TexteMisEnPage(std::string_view rtf);
    TexteMisEnPage(const TexteMisEnPage&) = delete;
    TexteMisEnPage& operator=(const TexteMisEnPage&) = delete;

    const std::string& Rtf() const { return rtf_; }
    const rtf::Document& Document() const { return document_; }
    const rtf::TablePositions& Positions() const { return positions_; }
    // The layout at `largeur` twips, every line of it laid out (Qt lays a
    // long text out lazily; every line is needed, from any start); laid out
    // again only when the width changes.
    QTextDocument& Largeur(std::int32_t largeur);
    // The block holding a Qt position, for walks that start mid-text.
    QTextBlock Bloc(std::int32_t positionQt) const { return q_.findBlock(positionQt); }

private:
    std::string rtf_;
    rtf::Document document_;
    rtf::TablePositions positions_;
    QImage resolution_;  // the device the layout is for: it outlives `q_`
    QTextDocument q_;
};

}  // namespace korv::print
