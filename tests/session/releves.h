#pragma once
// A grid's outputs as readable lines, one per printed or exported row, in
// UTF-8: what its screen shows, its print (the PDF read back), its
// delimited text, its workbook and its RTF table read back (an output
// that wrote no file, a line saying so); and the rows two such records
// differ by.

#include <string>
#include <string_view>
#include <vector>

namespace korv::grid {
class TableauClasse;
}

namespace korv::session {

using Releve = std::vector<std::string>;

// Each row of the grid: its cells as the screen shows them, left to right,
// a cell the screen greys as invalid in brackets.
Releve ReleveEcran(grid::TableauClasse& g);
// Each printed line of the PDF file: its words in order, a line for each
// page's start.
Releve ReleveImpression(const std::string& pdf);
// Each line of a delimited text file.
Releve ReleveDelimite(const std::string& chemin);
// Each row of each sheet of a workbook file, as libfreexl reads it; a cell
// marked to wrap in its column is marked so.
Releve ReleveClasseur(const std::string& chemin);
// Each paragraph of an RTF file, read back by our reader; a table's
// cells separated.
Releve ReleveRtf(const std::string& chemin);

// A record as a file holds it, and back.
std::string EnTexte(const Releve& r);
Releve DepuisTexte(std::string_view texte);

// The rows `obtenu` differs from `attendu` by, in hunks as a unified diff
// gives them ("-" the row kept, "+" the row made now); "" when they agree.
std::string DifferenceLignes(const Releve& attendu, const Releve& obtenu);

}  // namespace korv::session
