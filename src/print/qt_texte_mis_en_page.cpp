#include "print/qt_texte_mis_en_page.h"

#include <algorithm>
#include <utility>

#include "print/qt_texte_twips.h"
#include "print/texte_travail.h"

namespace korv::print {

namespace {

rtf::Document Lire(std::string_view rtf) {
    TexteTravail t;
    t.DefinirRtf(rtf);
    return std::move(t.Document());
}

}  // namespace

TexteMisEnPage::TexteMisEnPage(std::string_view rtf)
    : rtf_(rtf), document_(Lire(rtf)), positions_(document_) {
    MettreEnPageTwips(document_, q_, resolution_);
}

QTextDocument& TexteMisEnPage::Largeur(std::int32_t largeur) {
    const double l = std::max(1, largeur);
    // Setting even the same width lays the whole text out again.
    if (q_.textWidth() != l) q_.setTextWidth(l);
    (void)q_.size();
    return q_;
}

}  // namespace korv::print
