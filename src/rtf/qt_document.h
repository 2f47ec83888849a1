#pragma once
// The rich-text model on QTextDocument: our RTF document laid out by Qt in
// pixels of a screen of `twipsParPixel` twips per pixel, and read back from
// a QTextDocument (a text the user edited) into our model. Twips values
// (indents, spacing), font numbers, colour indexes and raised offsets ride
// along as properties of the Qt formats, so that a document goes to Qt and
// back unchanged.

#include <cstdint>
#include <string>
#include <string_view>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "rtf/document.h"

class QPaintDevice;
class QTextList;

namespace korv::rtf {

// Fills `q` (emptied first) with the document. Fonts are drawn without
// antialiasing; the document has no margin of its own. Its tab stops stand
// where a word processor puts them (rtf/tabulations.h), on each first line.
void VersDocumentQt(const Document& d, QTextDocument& q, std::int32_t twipsParPixel);
// The same for a box shown on `appareil` (the screen when null) that keeps
// over its first line the rows its accents may ink (`EncreAuDessus`): they
// are its root frame's top margin from before the text goes in, as the
// text's fonts give them, so that the text is laid out once (a margin set
// after would lay the whole text out again).
void VersDocumentQtAccents(const Document& d, QTextDocument& q, std::int32_t twipsParPixel,
                           const QPaintDevice* appareil);

// Reads a QTextDocument back into the model. Fonts and colours that the
// tables lack are added to them. A list item (an HTML list's) comes with
// its bullet or number as text and a tab, hanging in front of its text as
// a web page shows it.
Document DepuisDocumentQt(const QTextDocument& q, std::int32_t twipsParPixel);

// The RTF content of a rich-text box, as its TextRTF property: set from an
// RTF text (a plain text is taken as lines; a refused RTF text empties the
// box, answers false and says why in `erreur`), and read as our writer
// writes it.
bool DefinirTexteRtf(QTextDocument& q, std::string_view texte, std::int32_t twipsParPixel,
                     std::string* erreur = nullptr);
// The same for a box that keeps the room of its accents (`VersDocumentQtAccents`).
bool DefinirTexteRtfAccents(QTextDocument& q, std::string_view texte, std::int32_t twipsParPixel,
                            const QPaintDevice* appareil);
std::string TexteRtf(const QTextDocument& q, std::int32_t twipsParPixel);

// A font or a colour the user chose for characters: the number of the
// document's tables they came with no longer holds.
void PoliceFormatFixer(QTextCharFormat& f, const QString& famille);
void CouleurFormatFixer(QTextCharFormat& f, const QColor& couleur);

// The number an ordered list counts from (HTML's `start`, which Qt's reader
// does not keep): the marks of its items, read into our model, count from it.
void ListeDebutFixer(QTextList& liste, int debut);

// Inserts the document at the cursor, over its selection, as a paste does:
// the first paragraph goes on in the cursor's, taking its own paragraph
// format only where it starts one; each further paragraph is a paragraph of
// its own format. Fonts and colours go by name and value, not by the
// numbers of the document's tables, so the target's tables take them.
void InsererDocumentQt(const Document& d, QTextCursor& c, std::int32_t twipsParPixel);

// The height in pixels of the document laid out at that width (twips).
std::int32_t HauteurPixels(const Document& d, std::int32_t largeurTwips, std::int32_t twipsParPixel);

// How many pixel rows the accents of capitals in the fonts of the first
// line of the part [debut, fin), laid out at `largeurPixels`, may ink above
// the part's top (hinting lifts them over the fonts' ascent), whether the
// line holds one yet or not: the page, the boxes and the method box keep
// that room alike.
int EncreAuDessus(const Document& d, std::int32_t largeurPixels, std::int32_t debut, std::int32_t fin,
                  std::int32_t twipsParPixel);
// The same for a document as laid out on `appareil` (the screen when null),
// above the top of its content (its root frame's top margin left out); an
// empty first line by the font of its mark, what is typed there. The boxes
// a user types into keep that room, so that their text does not move as
// capitals come.
int EncreAuDessus(QTextDocument& q, const QPaintDevice* appareil);

// Renders the part [debut, fin) (plain-text positions, fin -1 to the end) of
// the document into the rectangle `rect` (pixels) of `image`: laid out at
// the rectangle's width and cut at its edges, black text on what the image
// holds, at the resolution of a screen of `twipsParPixel`. The first line
// stands at the rectangle's top; its ink may pass that top by `dessus`
// rows (`EncreAuDessus`), so that its accents show whole.
void Rendre(const Document& d, QImage& image, const QRect& rect, std::int32_t debut, std::int32_t fin,
            std::int32_t twipsParPixel, int dessus = 0);

// The character under a point (pixels from the top-left corner of the part
// [debut, fin) rendered at `largeurPixels` as `Rendre` renders it), as a
// rich-text box answers EM_CHARFROMPOS: the nearest line, then the character
// whose cell holds the point (past a line's end, its end). A plain-text
// position of the whole document; -1 for an empty part.
std::int32_t PositionAuPoint(const Document& d, std::int32_t largeurPixels, std::int32_t debut, std::int32_t fin,
                             int x, int y, std::int32_t twipsParPixel);
// The same on a QTextDocument as laid out (a point of its layout): a
// position of that document; -1 when it has no line.
int PositionQtAuPoint(QTextDocument& q, QPointF point);

}  // namespace korv::rtf
