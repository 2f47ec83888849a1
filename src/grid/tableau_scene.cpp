// What the scene gives the cells that a plan document stores only where it
// differs: noted when the grid is built, given back before a plan's entries
// are cleared or read, so that nothing of the plan before stays.

#include <algorithm>

#include "grid/tableau.h"

namespace korv::grid {

namespace {



// A text no user edits and no entry clears: the scene's, or a script's.
bool TexteFixe(const CaseTableau& x) {
    return !EstFormule(x.Texte) && x.Attribut().Editable == 0 && x.Attribut().CouleurFond != kFondBascule;
}

}  // namespace

void TableauClasse::SceneRetenir() {
    casesScene_.clear();
    colonneNbScene_ = colonneNb_;
    ligneNbScene_ = ligneNb_;
    texteFixeScene_.assign(static_cast<std::size_t>(colonneNb_) * static_cast<std::size_t>(ligneNb_), false);
    for (int c = 1; c <= colonneNb_; ++c) {
        for (int r = 1; r <= ligneNb_; ++r) {
            const CaseTableau& x = CaseInterne(c, r);
            const bool fixe = TexteFixe(x);
            texteFixeScene_[static_cast<std::size_t>((c - 1) * ligneNb_ + (r - 1))] = fixe;
            const auto& a = x.Attribut();
            if ((fixe && !x.Texte.empty()) || !a.Fichier.empty() || a.Fusion != 0) {
                casesScene_.push_back({c, r, fixe ? x.Texte : std::string(), a.Fichier, a.Fusion});
            }
        }
    }
}

void TableauClasse::SceneReprendre() {
    static const CaseDeScene kSansRien;
    auto it = casesScene_.cbegin();
    // A grid resized since it was built: the cells the scene did not have
    // keep what they hold.
    for (int c = 1; c <= std::min(colonneNb_, colonneNbScene_); ++c) {
        for (int r = 1; r <= std::min(ligneNb_, ligneNbScene_); ++r) {
            while (it != casesScene_.cend() && (it->colonne < c || (it->colonne == c && it->ligne < r))) ++it;
            const bool notee = it != casesScene_.cend() && it->colonne == c && it->ligne == r;
            const CaseDeScene& s = notee ? *it : kSansRien;
            CaseTableau& x = CaseInterne(c, r);
            if (x.Attribut().Fichier != s.fichier) x.AttributModifiable().Fichier = s.fichier;
            if (x.Attribut().Fusion != s.fusion) x.AttributModifiable().Fusion = s.fusion;
            const bool fixeScene = texteFixeScene_[static_cast<std::size_t>((c - 1) * ligneNbScene_ + (r - 1))];
            if (fixeScene && TexteFixe(x)) {
                x.Texte = s.texte;
                x.Valeur = x.Texte;
                x.ResultatType = resultat::kEntree;
            }
        }
    }
}

}  // namespace korv::grid
