#pragma once
// The body of a printed page as the margins leave it, and the conversions
// pagination places its lengths with. Every length of a print item is a
// Long of twips: a value past a Long is the overflow error of its
// conversion, never a wrapped or undefined one, and margins that leave no
// room for the body, or put it off the page, are refused, not printed as
// blank pages or past the paper's edge.

#include <cstdint>
#include <optional>

#include "print/imprimante.h"

namespace korv::print {

struct Rectangle;
struct ImpressionTravail;

// Twips rounded to a Long (halves to even); the overflow error past a Long
// or for a value that is no number.
std::int32_t LongVerifie(double twips);
std::int32_t LongVerifie(std::int64_t twips);

// The printer's page in twips: its scale extent and its physical offsets.
struct PageTwips {
    double largeur = 0, hauteur = 0;
    double decalageX = 0, decalageY = 0;
};

// As a job started on that printer reads it; a printer that reports 0
// millimetres or 0 pixels gives offsets 0.
PageTwips PageDe(const CaracteristiquesImprimante& c);
PageTwips PageDuTravail(const ImpressionTravail& t);

struct MargesTwips {
    double gauche = 0, haut = 0, droite = 0, bas = 0;
};

// The body without header and footer: both vertical margins come off the
// height and both horizontal ones off the width. Nothing when a side is
// past a Long.
std::optional<Rectangle> CorpsDeLaPage(const MargesTwips& m, const PageTwips& p);

// A body something can be printed in: some height and some width.
bool CorpsAvecPlace(const Rectangle& r);

// A body the page holds: from the printable area's top-left corner at the
// earliest to its far edges at the latest. What a body past them holds
// would print off the paper.
bool CorpsSurLaPage(const Rectangle& r, const PageTwips& p);

}  // namespace korv::print
