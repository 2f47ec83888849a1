#pragma once
// How far the accents of capitals ink over a font's ascent: hinting lifts
// the accent of "É", "À" or "Ç" a pixel row or two past the rounded ascent
// that lines are laid out by. Page texts, rich texts and grid cells alike
// draw their first line's accents whole with it.

class QFont;
class QPaintDevice;

namespace korv::platform {

// How many pixel rows the accented capitals of the Windows-1252 range ink
// above the font's ascent; 0 when they all stay under it. Measured on
// `appareil` (the screen when null), once per font and resolution.
int DepassementCapitales(const QFont& police, const QPaintDevice* appareil);

}  // namespace korv::platform
