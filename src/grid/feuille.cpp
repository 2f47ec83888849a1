/*
 * Implements the sheet and book model. Cells live in a map keyed by (row, column) and are created
 * with default settings the first time anything writes to them. Every range operation goes through
 * `Pour`, which creates each cell it visits and applies one change to it. Lookups of sizes and
 * cells fall back to the defaults, or to null, without creating anything.
 */
#include "grid/feuille.h"

#include <algorithm>
#include <stdexcept>

namespace korv::grid {

// A row with no entry in `hauteurs` gets 255 twips. `LargeurColonne` does the same with 1155 twips
// for columns.
std::int32_t Feuille::HauteurLigne(int ligne) const {
    const auto it = hauteurs.find(ligne);
    return it != hauteurs.end() ? it->second : kHauteurLigneFeuille;
}

std::int32_t Feuille::LargeurColonne(int colonne) const {
    const auto it = largeurs.find(colonne);
    return it != largeurs.end() ? it->second : kLargeurColonneFeuille;
}

// This lookup adds nothing to the map, so reading never makes a cell count as used.
const CelluleFeuille* Feuille::Cellule(int ligne, int colonne) const {
    const auto i = cellules_.find({ligne, colonne});
    return i == cellules_.end() ? nullptr : &i->second;
}

// The map's `operator[]` creates a default cell on first access. Row or column 0 or below throws
// instead.
CelluleFeuille& Feuille::CelluleModifiable(int ligne, int colonne) {
    if (ligne < 1 || colonne < 1) throw std::out_of_range("cellule de feuille hors des limites");
    return cellules_[{ligne, colonne}];
}

// Scans every cell and returns 0 for an empty sheet. Cells touched only by formatting count too,
// because `Pour` creates them.
int Feuille::LignesUtilisees() const {
    int n = 0;
    for (const auto& [rc, x] : cellules_) n = std::max(n, rc.first);
    return n;
}

int Feuille::ColonnesUtilisees() const {
    int n = 0;
    for (const auto& [rc, x] : cellules_) n = std::max(n, rc.second);
    return n;
}

template <class F>
void Feuille::Pour(const PlageFeuille& p, F&& f) {
    // The start is raised to 1, so a range whose corners are 0 begins at row and column 1. An
    // all-zero range still visits nothing, because its end, 0, is below that start.
    for (int r = std::max(1, p.ligne1); r <= p.ligne2; ++r) {
        for (int c = std::max(1, p.colonne1); c <= p.colonne2; ++c) f(CelluleModifiable(r, c));
    }
}

void Feuille::Texte(int ligne, int colonne, std::string texte, std::optional<double> valeur) {
    CelluleFeuille& x = CelluleModifiable(ligne, colonne);
    x.genre = CelluleFeuille::Genre::Texte;
    x.texte = std::move(texte);
    x.nombre = 0;
    x.valeur = valeur;
}

void Feuille::Nombre(int ligne, int colonne, double nombre) {
    CelluleFeuille& x = CelluleModifiable(ligne, colonne);
    x.genre = CelluleFeuille::Genre::Nombre;
    x.texte.clear();
    x.nombre = nombre;
    x.valeur.reset();
}

void Feuille::Format(const PlageFeuille& p, const std::string& format) {
    Pour(p, [&](CelluleFeuille& x) { x.format = format; });
}

// Creates any missing cell in the range. It resets only the value fields and keeps format, font,
// fill and borders.
void Feuille::Vider(const PlageFeuille& p) {
    Pour(p, [](CelluleFeuille& x) {
        x.genre = CelluleFeuille::Genre::Vide;
        x.texte.clear();
        x.nombre = 0;
        x.valeur.reset();
    });
}

void Feuille::Alignement(const PlageFeuille& p, int horizontal, bool retour, int vertical) {
    Pour(p, [&](CelluleFeuille& x) {
        x.alignement = horizontal;
        x.retourLigne = retour;
        x.alignementVertical = vertical;
    });
}

void Feuille::Remplir(const PlageFeuille& p, const RemplissageFeuille& r) {
    Pour(p, [&](CelluleFeuille& x) { x.remplissage = r; });
}

void Feuille::Bords(const PlageFeuille& p, const BordsFeuille& b) {
    Pour(p, [&](CelluleFeuille& x) {
        // A side given as -1 keeps its current style, but the colour is always replaced. For
        // example, haut 1 with the other sides -1 sets only the top side to thin.
        if (b.haut != -1) x.bords.haut = b.haut;
        if (b.droite != -1) x.bords.droite = b.droite;
        if (b.bas != -1) x.bords.bas = b.bas;
        if (b.gauche != -1) x.bords.gauche = b.gauche;
        x.bords.couleur = b.couleur;
    });
}

void Feuille::Police(const PlageFeuille& p, const PoliceFeuille& f) {
    Pour(p, [&](CelluleFeuille& x) { x.police = f; });
}

void Feuille::CouleurTexte(const PlageFeuille& p, std::int32_t couleur) {
    Pour(p, [&](CelluleFeuille& x) { x.couleurTexte = couleur; });
}

Feuille& Classeur::FeuilleNumero(int n) {
    if (n < 1 || n > 255) throw std::out_of_range("numéro de feuille hors des limites");
    // Growing the vector adds default sheets. It may move the existing ones, so references
    // returned by earlier calls can become invalid.
    if (static_cast<int>(feuilles_.size()) < n) feuilles_.resize(static_cast<std::size_t>(n));
    return feuilles_[static_cast<std::size_t>(n - 1)];
}

}  // namespace korv::grid
