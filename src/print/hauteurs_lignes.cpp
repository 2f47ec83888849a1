#include "print/hauteurs_lignes.h"

#include <algorithm>
#include <cstdint>

#include "grid/feuille.h"
#include "print/feuille_imprimee.h"
#include "print/format_cellule.h"
#include "print/mesureur.h"

namespace korv::print {

namespace {

// Room kept above and below the lines of a grown row: a screen pixel each.
constexpr std::int64_t kAirLigne = 2 * 15;

// The last column the text of cell (l, c) spans, as painting spans it: the
// print title's row spans the sheet, a merged run its columns.
int DerniereColonne(const grid::Feuille& f, int l, int c, int colonnes) {
    if (l == 1 && !f.titreImpression.empty()) return colonnes;
    int derniere = c;
    for (const grid::PlageFeuille& z : f.fusions)
        if (z.ligne1 <= l && l <= z.ligne2 && z.colonne1 == c) derniere = std::max(derniere, z.colonne2);
    return derniere;
}

}  // namespace

void HauteursLignesAjuster(grid::Feuille& f, MesureurTexte& m) {
    const int lignes = f.LignesUtilisees();
    const int colonnes = f.ColonnesUtilisees();
    for (int l = 1; l <= lignes; ++l) {
        std::int64_t texte = 0;
        for (int c = 1; c <= colonnes; ++c) {
            const FormatCellule x = FormatCelluleFeuille(f, l, c);
            if (x.texte.empty()) continue;
            std::int64_t largeur = 0;
            const int derniere = DerniereColonne(f, l, c, colonnes);
            for (int k = c; k <= derniere; ++k) largeur += f.LargeurColonne(k);
            largeur = std::clamp<std::int64_t>(largeur - 2 * kMargeTexteCellule, 1, INT32_MAX);
            texte = std::max<std::int64_t>(texte, m.HauteurCellule(x, static_cast<std::int32_t>(largeur)));
        }
        if (texte > f.HauteurLigne(l)) f.hauteurs[l] = static_cast<std::int32_t>(std::min<std::int64_t>(texte + kAirLigne, INT32_MAX));
    }
}

}  // namespace korv::print
