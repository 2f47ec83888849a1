// Folding and unfolding rows and columns, the reveal and removal of rows
// of a growing block in play, and the fold flags kept in cells.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formula/nombres.h"
#include "grid/tableau.h"
#include "platform/message_box.h"

namespace korv::grid {

namespace {

constexpr std::int16_t kPliee = -1;



}  // namespace

void TableauClasse::ZonePlier(std::uint8_t c1, std::uint8_t l1, std::uint8_t c2, std::uint8_t l2) {
    if (l1 != 0) {
        for (int r = l1; r <= std::min<int>(l2, ligneNb_); ++r) L(r).Pliee = kPliee;
    }
    if (c1 != 0) {
        for (int c = c1; c <= std::min<int>(c2, colonneNb_); ++c) C(c).Pliee = kPliee;
    }
    DecalageApresPliage();
}

void TableauClasse::ZoneDeplier(std::uint8_t c1, std::uint8_t l1, std::uint8_t c2, std::uint8_t l2) {
    if (l1 != 0) {
        for (int r = l1; r <= std::min<int>(l2, ligneNb_); ++r) L(r).Pliee = 0;
    }
    if (c1 != 0) {
        for (int c = c1; c <= std::min<int>(c2, colonneNb_); ++c) C(c).Pliee = 0;
    }
    DecalageApresPliage();
}

void TableauClasse::DeplierTout() {
    ZoneDeplier(1, 1, static_cast<std::uint8_t>(colonneNb_), static_cast<std::uint8_t>(ligneNb_));
}

void TableauClasse::MemorisePliageLigne() {
    for (auto& l : lignes_) l.Marque1 = l.Pliee;
}

void TableauClasse::LigneRevelerConsultation(int r1, int r2, platform::BoiteMessage& messages) {
    for (int r = std::max(r1, 1); r <= std::min(r2, ligneNb_); ++r) {
        if (Ligne(r).Pliee == kPliee) {
            ZoneDeplier(0, static_cast<std::uint8_t>(r), 0, static_cast<std::uint8_t>(r));
            return;
        }
    }
    messages.Afficher("Le nombre de lignes maximum a \xe9t\xe9 atteint", platform::style::Ok);
}

void TableauClasse::LignesCacherConsultation(int d, int f, int a, int b) {
    if (d < 1 || f < 1 || a < 1 || b < 1 || a > b || d > f) return;
    // A block reaching past the last row is cut at it, so that nothing is
    // read or written outside the grid.
    f = std::min(f, ligneNb_);
    if (d > f) return;
    a = std::max(a, d);
    b = std::min(b, f);
    b = std::max(b, d);
    a = std::min(a, f);
    ResetMarquesToutes();

    const int n = b - a + 1;
    // The freed rows become spare rows of the block again: they show what
    // the block's rows show alike before any moves up, the rows removed
    // included (one row left is no rule for the others).
    std::vector<std::optional<std::string>> communs(static_cast<std::size_t>(colonneNb_));
    for (int c = 1; c <= colonneNb_; ++c) communs[static_cast<std::size_t>(c - 1)] = TexteFixeCommun(c, d, f);

    // The rows below the removed ones move up whole, every cell with its
    // row: formulas stay in their places and the row's entries go over
    // them (`Recoit`). An entry that lands on a formula its user cannot
    // edit is kept there as an entry over it, shown and saved like any
    // other: moving the cells of one column apart would set it beside
    // another row's cells, or hide it in a folded row.
    for (int r = a; r <= f - n; ++r) {
        for (int c = 1; c <= colonneNb_; ++c) {
            const CaseTableau& source = CaseInterne(c, r + n);
            Recoit(c, r, source.Texte, source.Valeur, source.ResultatType);
            const auto& s = CaseInterne(c, r + n).Attribut();
            CaseTableau& x = CaseInterne(c, r);
            if (x.Attribut().CouleurFond != s.CouleurFond || x.Attribut().Fusion != s.Fusion) {
                auto& propre = x.AttributModifiable();
                propre.CouleurFond = s.CouleurFond;
                propre.Fusion = s.Fusion;
            }
            RecalculInvaliderRecursivement(c, r, true);
        }
    }

    // The freed rows hold nothing that went up with a row, which a reveal
    // would show twice.
    for (int r = std::max(f - n + 1, d); r <= f; ++r) {
        for (int c = 1; c <= colonneNb_; ++c) {
            CaseTableau& x = CaseInterne(c, r);
            if (EstFondPlanAction(x.Attribut().CouleurFond)) {
                auto& attribut = x.AttributModifiable();
                attribut.CouleurFond = -18;
                attribut.Fusion = 0;
            }
            if (!EstFormule(x.Texte)) {
                const auto& propre = x.Attribut();
                if (propre.CouleurFond == kFondBascule) {
                    // The tick went up with its row: the box is unticked.
                    x.Texte = "0";
                } else if (propre.Editable != 0 || EditableSelonScene(c, r)) {
                    // The entry went up with its row, from a cell its user
                    // edits or edited before a script locked it.
                    x.Texte.clear();
                    x.Valeur.clear();
                } else {
                    // A fixed text (plain, white, an arrow's level, a date):
                    // the one every row of the block shows stays, the
                    // scene's or a script's; one that differs by row went
                    // up with its row. An emptied fold memory leaves the row
                    // folded.
                    const auto& commun = communs[static_cast<std::size_t>(c - 1)];
                    x.Texte = commun ? *commun : std::string();
                    x.Valeur = x.Texte;
                }
                x.ResultatType = resultat::kEntree;
            } else if (x.ResultatType == resultat::kEntreeSurFormule) {
                // The entry over a formula went up with its row, from a
                // cell its user can edit or not: the formula left behind
                // computes again, or the entry would count twice.
                x.Valeur.clear();
                x.ResultatType = resultat::kACalculer;
                LigneACalculer(r);
            }
            // What read the cleared entries computes again when the row is
            // shown once more.
            RecalculInvaliderRecursivement(c, r, true);
        }
    }

    for (int i = 0; i < n; ++i) {
        for (int r = f; r >= d + 1; --r) {
            if (Ligne(r).Pliee != kPliee) {
                L(r).Pliee = kPliee;
                break;
            }
        }
    }
    DecalageApresPliage();

    if (EnJeu()) env_->PageCouranteRecalculSansInit();
}

void TableauClasse::PliageLignesMemoriser(int r1, int r2, int c) {
    for (int r = std::max(r1, 1); r <= std::min(r2, ligneNb_); ++r) {
        if (CaseTableau* x = CaseAChanger(c, r)) x->Texte.assign(1, Ligne(r).Pliee != 0 ? '1' : '0');
    }
}

void TableauClasse::PliageLignesRememorer(int r1, int r2, int c) {
    if (c < 1 || c > colonneNb_) return;
    for (int r = std::max(r1, 1); r <= std::min(r2, ligneNb_); ++r) {
        const std::string& memoire = CaseInterne(c, r).Texte;
        // An empty cell remembers no fold: a row a removal freed keeps the
        // fold the removal gave it, as does a row never memorised.
        if (memoire.empty()) continue;
        const auto v = formula::LitNombre(memoire);
        L(r).Pliee = v && *v != 0 ? kPliee : std::int16_t{0};
    }
    DecalageApresPliage();
}

}  // namespace korv::grid
