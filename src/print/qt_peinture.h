#pragma once
// Paints one printed page on a QPainter (the printer, a PDF file or the
// preview's image) at a given number of device pixels per twip: texts laid
// out as pagination measured them, grid ranges with their title rows and
// columns, charts through the drawing the composition hands in.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "grid/graphique.h"

#include <QImage>
#include <QPainter>

#include "print/peinture.h"

namespace korv::print {

// Draws a chart copy of the job into `cible` inside `rect`.
using DessinGraphique = std::function<void(const grid::ContenuGraphique& graphique, QImage& cible, const QRect& rect)>;

struct VuePage {
    double pixelsParTwip = 1;  // the device's resolution times the zoom
    QPointF defilement;        // device pixels taken off (the preview's scroll bars)
};

class TexteMisEnPage;

// The texts of one print job laid out for painting, each once: the pages of
// a long text are drawn from the layout of its first, not each from a new
// read and layout of the whole text. The printer's run and the preview
// window keep one for their job.
class TextesMisEnPage {
public:
    TextesMisEnPage();
    ~TextesMisEnPage();
    TextesMisEnPage(const TextesMisEnPage&) = delete;
    TextesMisEnPage& operator=(const TextesMisEnPage&) = delete;
    TexteMisEnPage& Texte(std::string_view rtf);

private:
    std::vector<std::unique_ptr<TexteMisEnPage>> textes_;
};

// Without `textes`, the page's texts are laid out for this page alone.
void PeindrePage(const ImpressionTravail& t, std::int32_t page, QPainter& p, const VuePage& vue,
                 const DessinGraphique& graphique = {}, TextesMisEnPage* textes = nullptr);

}  // namespace korv::print
