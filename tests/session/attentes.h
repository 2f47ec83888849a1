#pragma once
// What an operation must leave in the cells it acts on, read before it is
// played and held after: a text entered, read by its cell's format; the
// figures SAISIEOUCALCULFIXE fixes and a conversion converts; the
// clipboard a copy fills.

#include <optional>
#include <string>
#include <vector>

#include "formula/valeur.h"
#include "session/saisie_lue.h"

namespace korv::grid {
class TableauClasse;
}

namespace korv::session {

class Session;

// A text entered into a cell as a user's entry: the cell then holds what
// its format reads in the text. In a block that sorts itself the entry
// goes with its row: it is looked for in rows r1..r2 of its column.
struct SaisieAttendue {
    std::string page, objet;
    int c = 0, r = 0;
    int r1 = 0, r2 = 0;
    std::string texte;
    int type = 0, sousFormat = 0;
    bool formule = false;
    // An action-plan cell keeps the control character its text begins with.
    std::string prefixe;
    double aujourdhui = 0;  // before the operation
};

// The entry of `texte` into cell (c, r) of `g`, the cell it is made in (a
// text typed into a merged run goes to the run's first column, where its
// box opens; a pasted field or a fill to the cell it lands on), read before
// it is made, or with `avant`, the cell's stored text before it; empty
// when the entry model leaves the text out.
std::optional<SaisieAttendue> Saisie(grid::TableauClasse& g, const std::string& page, const std::string& objet,
                                     int c, int r, const std::string& texte, const std::string* avant = nullptr);
// "" when the cell holds what was entered.
std::string Tenir(grid::TableauClasse& g, const SaisieAttendue& a);

// A cell that must hold, after the operation, an entry of the figure (or
// the text) given: a computed value fixed, an amount converted, a figure
// copied or filled, an entry left as it was. In a block that sorts itself
// it is looked for in rows r1..r2 of its column.
struct EntreeAttendue {
    std::string page, objet;
    int c = 0, r = 0;
    std::optional<double> nombre;
    std::string texte;  // when no figure
    std::string pourquoi;
    int r1 = 0, r2 = 0;
};

// A value a copy or a fill carries from its source: the value, the source
// cell's display type, and the text the source shows on one line (its
// clipboard field).
struct Portee {
    formula::Valeur valeur;
    int type = 0;
    std::string champ;
};

// What a cell holds once a copy pasted (`collage`) or a fill entered the
// value carried into it: within figures (numbers and percentages, a
// percentage a hundredth in a cell of numbers) and within dates the value
// itself; a text its entry, each line break a blank; a figure or a date
// going into a cell of another kind, the text its source showed, as typed.
// A paste enters nothing from an empty field, nor a fill from a source
// with no value: the cell then keeps its entry. Each result goes to
// `entrees` or `saisies`.
void Portage(grid::TableauClasse& g, const std::string& page, const std::string& objet, int c, int r,
             const Portee& p, bool collage, std::vector<EntreeAttendue>& entrees,
             std::vector<SaisieAttendue>& saisies, const std::string* avant = nullptr,
             const std::optional<std::string>* entreeAvant = nullptr);

// The cell keeps its entry (nothing when its formula computes its value):
// `entree` as read before the operation, or with none, as the cell holds
// it now.
std::optional<EntreeAttendue> Gardee(grid::TableauClasse& g, const std::string& page, const std::string& objet, int c,
                                     int r, const std::string& pourquoi,
                                     const std::optional<std::string>* entree = nullptr);
std::string Tenir(grid::TableauClasse& g, const EntreeAttendue& a);

// SAISIEOUCALCULFIXE(c1; r1; c2; r2): each editable formula cell of the
// zone not yet typed over holds its value as its entry; plain cells keep
// their entries.
std::vector<EntreeAttendue> Fixees(grid::TableauClasse& g, const std::string& page, const std::string& objet, int c1,
                                   int r1, int c2, int r2);
// CONVCHANGE over the zone at rate `facteur`: each figure typed (plainly
// or over a formula) into a cell of figures is that figure times the
// factor; computed figures are not amounts.
std::vector<EntreeAttendue> Converties(grid::TableauClasse& g, const std::string& page, const std::string& objet,
                                       int c1, int r1, int c2, int r2, double facteur);

// A cell's clipboard field: what it shows on one line (a check cell its
// content), less one leading currency sign.
std::string ChampDe(grid::TableauClasse& g, int c, int r);

// The clipboard a copy of the grid's selection gives: each shown row of
// the selection a line ended by CR LF, each shown column a field after a
// tab, the field what the cell shows on one line (a check cell its
// content), less one leading currency sign.
std::string PressePapierAttendu(grid::TableauClasse& g);

// The value of a cell as an entry holds it: a plain cell's text, an entry
// over a formula; empty for a formula computing its own.
std::optional<std::string> EntreeDe(grid::TableauClasse& g, int c, int r);

}  // namespace korv::session
