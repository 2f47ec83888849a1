#pragma once
// Prints and exports held to the screen, but for the print's own rules (a
// figure with two decimals and no thousands blank, a percentage with "%",
// a nought figure, a greyed, invisible or white cell blank, a line break
// one blank): the sheets a print copies, its PDF file read back, the text
// export, and the sample's RTF export. Each gives "" when it holds, else
// the first differences as lines.

#include <string>

namespace korv::session {

class Session;
struct Operation;

// The checker's own scene: its three grids printed one below the other.
std::string ImpressionContreEcran(Session& s);
std::string PdfContreEcran(Session& s);
std::string ExportContreEcran(Session& s, const std::string& chemin);
// OUTILS's print button: its three grids, each on a page of its own.
std::string OutilsContreEcran(Session& s);
// The print of every page beside a print of chosen pages (on DEBUT or
// OUTILS), read back by places against the screen.
std::string PdfCompletContreEcran(Session& s, const std::string& page);
// The workbook export, read back by libfreexl.
std::string ClasseurContreEcran(Session& s, const std::string& chemin);

// Every sheet the last print or export copied, whatever its path (a page
// printed from a method step, the written plan): no cell holds a line
// break, which prints as one blank. "" when none does.
std::string SautsDeLigneDansLesFeuilles(Session& s);

// The sample's print and export buttons: the sheets the print copies, its
// PDF file, the tab-delimited export and the RTF export of the texts hold
// what the grids they name show. "" for another button.
std::string ExempleContreEcran(Session& s, const Operation& o);

}  // namespace korv::session
