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
// (the cells in column order, each cell's text cut into words), the words
// of its title columns (repeated at the left of every band of columns)
// and the row's height in twips.
struct GrilleAttendue {
    std::string nom;
    std::vector<std::vector<std::string>> lignes;
    std::vector<std::vector<std::string>> entetes;
    std::vector<int> hauteurs;
    // Rows a text may wrap in, over several lines (a text wider than its
    // column, or holding a line break): their words may print on a run of
    // lines; every other row prints on one line.
    std::vector<bool> enPlusieursLignes;
    // The user was told a row taller than a page prints cut at the page's
    // bottom: a row that wraps may print only its first words, in order.
    bool coupeAnnoncee = false;
    // Each row's words cell by cell, as `lignes` holds them one after the
    // other.
    std::vector<std::vector<std::vector<std::string>>> cellules = {};
    // Each row's words of a text one token wider than its column: the print
    // breaks such a word inside it, its pieces in order on the row's
    // following lines, so that no character is lost.
    std::vector<std::vector<std::string>> secables = {};
    // Rows whose every word is in a cell that prints from the row's top (an
    // action's, not a merged run centred in its zone): on one line, that
    // line's top is the row's, not its middle.
    std::vector<bool> duHaut = {};
};

// A word of a PDF file where it is printed: its page and its box, in points.
struct MotPlace {
    int page = 0;
    double gauche = 0, haut = 0, bas = 0;
    std::string texte;
    double droite = 0;
};

// Every word of the PDF file with its place (pdftotext -bbox), in the
// program's code page; empty when the file cannot be read.
std::optional<std::vector<MotPlace>> MotsPlacesPdf(const std::string& chemin);

// The grids printed one below the other, each row on a line of its own:
// every row that prints words is a line of the text holding exactly those
// words (a row that may wrap, a run of lines holding them and no other), the rows in order and the grids in order. The lines between
// (headers, other objects, the rows printing nothing) are passed over.
// "" when it holds, else the first rows not found.
std::string LignesImprimees(const std::vector<GrilleAttendue>& grilles, std::string_view texte);

// Grids cut into bands across pages: every word the grids print is in
// the text, as many times as they print it at least.
std::string MotsImprimes(const std::vector<GrilleAttendue>& grilles, std::string_view texte);

// The rows of grids printed one below the other, blank ones included,
// held by their places: each row that prints words is a line of exactly
// those words, its middle where the heights of the rows above put it (one
// twip a twentieth of a point), and the space between two grids the same
// all down the page. "" when it holds.
std::string RangsImprimes(const std::vector<GrilleAttendue>& grilles, const std::vector<MotPlace>& mots);

// No word printed over another: no two words of a page whose boxes cross
// by more than half a point both ways. "" when it holds.
std::string MotsSurMots(const std::vector<MotPlace>& mots);

// Grids cut into bands of columns: each band a run of lines, one for each
// row that has title words, starting with them; the words after them, band
// after band, are the row's other words in order. "" when it holds.
std::string BandesImprimees(const std::vector<GrilleAttendue>& grilles, std::string_view texte);

}  // namespace korv::session
