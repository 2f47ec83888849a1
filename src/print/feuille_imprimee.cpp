/*
 * Presents one sheet of a grid::Classeur to pagination as a FeuilleImprimee. The adapter owns the
 * book and keeps a reference to the chosen sheet, answering from that sheet's used extent, fixed
 * rows and columns, sizes, break lists and print title.
 */
#include "print/feuille_imprimee.h"

#include <algorithm>

#include "grid/feuille.h"

namespace korv::print {

namespace {

class FeuilleClasseur final : public FeuilleImprimee {
public:
    // classeur_ is declared before f_, so the book is in place when the reference to its sheet is
    // taken; the book must not be null.
    FeuilleClasseur(std::unique_ptr<grid::Classeur> classeur, int numero)
        : classeur_(std::move(classeur)), f_(classeur_->FeuilleNumero(numero)) {}

    int DerniereLigne() const override { return f_.LignesUtilisees(); }
    int DerniereColonne() const override { return f_.ColonnesUtilisees(); }
    bool LigneTitre(int ligne) const override {
        const auto [a, b] = f_.lignesFixes;
        // The fixed rows are a to b, and an a below 1 means none: (2, 3) makes rows 2 and 3 title
        // rows.
        return a >= 1 && ligne >= a && ligne <= b;
    }
    // Fixed columns (1, 2) give 2 title columns; (2, 3) give none.
    int ColonnesTitre() const override { return f_.colonnesFixes.first == 1 ? f_.colonnesFixes.second : 0; }
    std::int32_t HauteurLigne(int ligne) const override { return f_.HauteurLigne(ligne); }
    std::int32_t LargeurColonne(int colonne) const override { return f_.LargeurColonne(colonne); }
    bool SautApresLigne(int ligne) const override {
        return std::find(f_.sautsLignes.begin(), f_.sautsLignes.end(), ligne) != f_.sautsLignes.end();
    }
    bool SautApresColonne(int colonne) const override {
        return std::find(f_.sautsColonnes.begin(), f_.sautsColonnes.end(), colonne) != f_.sautsColonnes.end();
    }
    bool LigneTitreImpression() const override { return !f_.titreImpression.empty(); }
    // Only the print and export copies write the title itself; the others
    // keep its row blank, and the title is then printed apart.
    bool TitreEnPremiereLigne() const override {
        // True only when cell (1, 1) is a text equal to the print title.
        const grid::CelluleFeuille* c = f_.Cellule(1, 1);
        return LigneTitreImpression() && c != nullptr && c->genre == grid::CelluleFeuille::Genre::Texte &&
               c->texte == f_.titreImpression;
    }
    const grid::Feuille* Feuille() const override { return &f_; }

private:
    std::unique_ptr<grid::Classeur> classeur_;
    grid::Feuille& f_;
};

}  // namespace

std::unique_ptr<FeuilleImprimee> FeuilleDuClasseur(std::unique_ptr<grid::Classeur> classeur, int numero) {
    return std::make_unique<FeuilleClasseur>(std::move(classeur), numero);
}

}  // namespace korv::print
