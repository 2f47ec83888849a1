#pragma once
// A printed PDF file read back with poppler's pdftotext, as words on lines,
// and held to the rows the print should show.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korv::session {

// The words of a text in the program's code page, split on blanks (a
// no-break space is one too).
std::vector<std::string> Mots(std::string_view texte);

// The text of every page of the PDF file, its lines laid out as printed
// (pdftotext -layout), in the program's code page; empty when the file
// cannot be read.
std::optional<std::string> TextePdf(const std::string& chemin);

// A printed grid: its name and, row after row, the words its cells print
// (the cells in column order, each cell's text cut into words).
struct GrilleAttendue {
    std::string nom;
    std::vector<std::vector<std::string>> lignes;
};

// The grids printed one below the other, each row on a line of its own:
// every row that prints words is a line of the text holding exactly those
// words, the rows in order and the grids in order. The lines between
// (headers, other objects, the rows printing nothing) are passed over.
// "" when it holds, else the first rows not found.
std::string LignesImprimees(const std::vector<GrilleAttendue>& grilles, std::string_view texte);

// Grids cut into bands across pages: every word the grids print is in
// the text, as many times as they print it at least.
std::string MotsImprimes(const std::vector<GrilleAttendue>& grilles, std::string_view texte);

}  // namespace korv::session
