#pragma once
// The rows of a grid's sheet copy grown to hold their cells' texts, as the
// spreadsheet sizes its rows before the copy reads their heights back: each
// text laid out in its cell's font and broken at the room its cell (or its
// merged run, or the print title's whole row) leaves between the margins.
// A row keeps its height while its texts fit; a taller text makes it grow.

namespace korv::grid {
class Feuille;
}

namespace korv::print {

class MesureurTexte;

void HauteursLignesAjuster(grid::Feuille& feuille, MesureurTexte& mesureur);

}  // namespace korv::print
