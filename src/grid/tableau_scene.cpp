// What the scene gives the cells, the folds, locks, sort marks and the
// first displayed cell of a grid: noted when the grid is built, given back
// before a plan's entries are cleared or read, so that nothing of the plan
// before stays, nor of what its user and the scripts changed (a cell a
// script made fixed, a colour, a formula moved, a sort column chosen).

#include <algorithm>

#include "formula/expression.h"
#include "grid/tableau.h"

namespace korv::grid {

namespace {

// A text no user edits and no entry clears: the scene's, or a script's.
bool TexteFixe(const CaseTableau& x) {
    return !EstFormule(x.Texte) && x.Attribut().Editable == 0 && x.Attribut().CouleurFond != kFondBascule;
}

bool MemeFormule(const formula::ExpressionClasse* a, const formula::ExpressionClasse* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->Enregistrement() == b->Enregistrement();
}

}  // namespace

void TableauClasse::SceneRetenir() {
    casesScene_.clear();
    colonneNbScene_ = colonneNb_;
    ligneNbScene_ = ligneNb_;
    decalageColonneScene_ = decalageColonne_;
    decalageLigneScene_ = decalageLigne_;
    colonnesScene_ = colonnes_;
    lignesScene_ = lignes_;
    // Neighbouring cells mostly have the same settings: they share one copy.
    std::shared_ptr<const TableauCaseAttributClasse> precedent;
    for (int c = 1; c <= colonneNb_; ++c) {
        for (int r = 1; r <= ligneNb_; ++r) {
            const CaseTableau& x = CaseInterne(c, r);
            if (x.Texte.empty() && !x.Formule && !x.AttributPropre()) continue;
            CaseDeScene s{c, r, x.Texte, nullptr, nullptr};
            if (x.Formule) s.formule = std::make_shared<const formula::ExpressionClasse>(*x.Formule);
            if (x.AttributPropre()) {
                if (!precedent || !(*precedent == x.Attribut())) {
                    precedent = std::make_shared<const TableauCaseAttributClasse>(x.Attribut());
                }
                s.attribut = precedent;
            }
            casesScene_.push_back(std::move(s));
        }
    }
}

void TableauClasse::SceneReprendre() {
    static const CaseDeScene kSansRien;
    bool formules = false;
    auto it = casesScene_.cbegin();
    // A grid resized since it was built: the cells the scene did not have
    // keep what they hold.
    for (int c = 1; c <= std::min(colonneNb_, colonneNbScene_); ++c) {
        for (int r = 1; r <= std::min(ligneNb_, ligneNbScene_); ++r) {
            while (it != casesScene_.cend() && (it->colonne < c || (it->colonne == c && it->ligne < r))) ++it;
            const bool notee = it != casesScene_.cend() && it->colonne == c && it->ligne == r;
            const CaseDeScene& s = notee ? *it : kSansRien;
            CaseTableau& x = CaseInterne(c, r);
            // Settings first: whether the cell is fixed or editable is the
            // scene's, whatever a script made of it.
            if (s.attribut) {
                if (!x.AttributPropre() || !(x.Attribut() == *s.attribut)) x.AttributModifiable() = *s.attribut;
            } else if (x.AttributPropre()) {
                x.AttributPartage();
            }
            if (EstFormule(s.texte) || EstFormule(x.Texte) || s.formule || x.Formule) {
                // A text the scene holds uncompiled stays as compiled since.
                if (x.Texte != s.texte || (s.formule && !MemeFormule(x.Formule.get(), s.formule.get()))) {
                    x.Texte = s.texte;
                    x.Formule = s.formule ? std::make_unique<formula::ExpressionClasse>(*s.formule) : nullptr;
                    x.Valeur.clear();
                    x.ResultatType = EstFormule(x.Texte) ? resultat::kACalculer : resultat::kEntree;
                    formules = true;
                }
            }
            if (TexteFixe(x)) {
                x.Texte = s.texte;
                x.Valeur = x.Texte;
                x.ResultatType = resultat::kEntree;
            }
        }
    }
    bool disposition = decalageColonne_ != decalageColonneScene_ || decalageLigne_ != decalageLigneScene_;
    decalageColonne_ = decalageColonneScene_;
    decalageLigne_ = decalageLigneScene_;
    // Scripts fold, lock and choose the sort column; no plan stores these.
    for (std::size_t i = 0; i < std::min(colonnes_.size(), colonnesScene_.size()); ++i) {
        auto& x = colonnes_[i];
        const auto& s = colonnesScene_[i];
        disposition = disposition || x.Pliee != s.Pliee || x.Marque1 != s.Marque1;
        x.Pliee = s.Pliee;
        x.Marque1 = s.Marque1;  // lock
        x.Marque3 = s.Marque3;  // sort mark
    }
    for (std::size_t i = 0; i < std::min(lignes_.size(), lignesScene_.size()); ++i) {
        auto& x = lignes_[i];
        const auto& s = lignesScene_[i];
        disposition = disposition || x.Pliee != s.Pliee || x.Marque2 != s.Marque2;
        x.Pliee = s.Pliee;
        x.Marque1 = s.Marque1;  // folds remembered
        x.Marque2 = s.Marque2;  // lock
    }
    if (disposition) {
        DecalageLimiteSimple();
        TailleCalculMaj();
    }
    // A formula given back reads other cells than the one it replaced.
    if (formules && env_) env_->TableauxReferencesRecreer();
}

// A label the scene gives the rows of a block ("kg") belongs to the block,
// whether a script wrote another over it or not. A column the scene leaves
// blank is one scripts fill row by row (a fold memory): nothing in it is
// the block's.
std::optional<std::string> TableauClasse::TexteFixeCommun(int c, int r1, int r2) const {
    if (c < 1 || c > colonneNbScene_ || r1 < 1 || r2 > ligneNbScene_ || r1 > r2) return std::nullopt;
    std::optional<std::string> commun;
    for (int r = r1; r <= r2; ++r) {
        const CaseDeScene* s = SceneCase(c, r);
        if (s == nullptr || s->texte.empty() || EstFormule(s->texte)) return std::nullopt;
        const std::string& texte = CaseInterne(c, r).Texte;
        if (EstFormule(texte) || (commun && *commun != texte)) return std::nullopt;
        commun = texte;
    }
    return commun;
}

}  // namespace korv::grid
