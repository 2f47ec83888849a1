#pragma once
// One step of a session as the checker plays it, and its line of text: a
// sequence printed as lines is read back by a regression test.
//
//   bouton PAGE OBJET [fichier]     a click on a page object (a button)
//   saisir PAGE GRILLE C R texte    the text typed into a cell, then Enter
//   frapper PAGE GRILLE C R texte   the same, the box opened by the first key
//   laisser PAGE GRILLE C R [ailleurs]  the box opened and left as offered
//                                   with Enter, or open for the next click
//   retaper PAGE GRILLE C R         the box opened, what it shows typed again
//   effacer PAGE GRILLE C R C2 R2 oui|non   Delete over the zone, answered
//   copier PAGE GRILLE C R C2 R2    the zone copied
//   coller PAGE GRILLE C R [texte]  the text (or the clipboard) pasted
//   remplir PAGE GRILLE C R C2 R2   the fill corner of (C, R) dragged to (C2, R2)
//   enregistrer NOM                 the plan saved as NOM
//   ouvrir NOM                      the plan NOM opened
//   nouveau                         a new plan
//   cocher PAGE GRILLE C R          the cell selected, then pressed again
//                                   (a check cell toggles)
//   fleche PAGE GRILLE C R gauche|droite  a press on an arrow of an arrow cell
//   touche PAGE GRILLE C R nom      the cell selected, then a key: haut, bas,
//                                   gauche, droite, tab or entree, "+maj"
//                                   when Shift is held
//   imprimer PAGE OBJET "de;a"      a print button, the preview printing the
//                                   pages typed in its boxes (any text)
//   arbre CLE                       a click on the plan tree's node CLE
//
// A line is the keyword and its fields separated by blanks; a text is
// quoted, with \\ \" \r \n \t escaped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korv::session {

enum class Genre : std::uint8_t {
    Bouton,
    Saisir,
    Frapper,
    Laisser,
    Retaper,
    Effacer,
    Copier,
    Coller,
    Remplir,
    Enregistrer,
    Ouvrir,
    Nouveau,
    Cocher,
    Fleche,
    Touche,
    Imprimer,
    Arbre,
};

struct Operation {
    Genre genre = Genre::Nouveau;
    std::string page, objet;
    int c = 0, r = 0, c2 = 0, r2 = 0;
    std::string texte;
    bool operator==(const Operation&) const = default;
};

std::string_view NomGenre(Genre g);
std::string Ecrire(const Operation& o);
std::string Ecrire(const std::vector<Operation>& sequence);
// Empty on a line that is not an operation.
std::optional<Operation> Lire(std::string_view ligne);
// Blank lines and lines starting with '#' are skipped; a bad line throws.
std::vector<Operation> LireSequence(std::string_view texte);

}  // namespace korv::session
