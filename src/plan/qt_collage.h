#pragma once
// What a paste (or a drop) brings into a rich-text box. A rich box keeps
// what it can hold of the clipboard's formatting: its RTF read by our own
// reader, else its HTML, else its plain text in the caret's format. A plain
// box (a grid cell, a tagged text) takes the text of whichever the
// clipboard holds, so a paste never drops text silently.

#include <cstdint>

class QMimeData;
class QTextCursor;
class QTextEdit;

namespace korv::plan {

enum class GenreCollage { Riche, Brut };

// Whether the data holds anything a box can take.
bool CollagePossible(const QMimeData& donnees);

// Inserts the data at the cursor, over its selection; false when it held
// nothing to insert.
bool Coller(const QMimeData& donnees, QTextCursor& curseur, GenreCollage genre, std::int32_t twipsParPixel);

// The same at a text editor's caret; nothing in a read-only one.
void CollerDans(QTextEdit& boite, const QMimeData* donnees, GenreCollage genre, std::int32_t twipsParPixel);

}  // namespace korv::plan
