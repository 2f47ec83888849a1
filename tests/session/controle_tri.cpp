/*
 * Checks the result of a block sort on a grid. BlocTrie finds the block from a column's nonzero
 * Marque3 and the cells named LIGTRIDEB and LIGTRIFIN, and TriAutomatique turns that into a
 * TriDeBloc. LignesRetenues and TextesDesLignesAFormule must be read before the sort. HorsOrdre
 * and FiguresSeparees are then called after it with those results.
 */
#include "session/controle_tri.h"

#include <vector>

#include "formula/valeur.h"
#include "grid/tableau.h"

namespace korv::session {

namespace {

// Null and error keys count as the number 0.
formula::Valeur Cle(grid::TableauClasse& g, int c, int r) {
    const formula::Valeur v =
        g.CaseValeurInternePendantCalcul(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    // Null and error keys become 0, so an empty key sorts among the numbers, for example before a
    // 5 in ascending order.
    return v.estNul() || v.estErreur() ? formula::Valeur::Double(0) : v;
}

// a before b breaks the order; values of different types are never.
bool Avant(const formula::Valeur& a, const formula::Valeur& b) {
    // A text and a number never break the order in either sequence.
    if (a.type() != b.type()) return false;
    if (a.estChaine()) return a.chaine() < b.chaine();
    if (a.estNombre()) return a.EnDouble() < b.EnDouble();
    // Keys that are neither text nor number are never reported.
    return false;
}

// A row of plain cells, typed into or empty, in every column the sort
// moves. A row holding a formula there, key or not, sorts only among places
// whose formulas compute alike for the rows that come to them, which none
// of the sessions' scenes hold: each keeps its row in place.
bool LigneSimple(grid::TableauClasse& g, int r) {
    for (int c = 1; c <= g.ColonneNb(); ++c) {
        const grid::CaseTableau* x = g.Case(c, r);
        // A missing cell also disqualifies the row, the same as a formula.
        if (x == nullptr || grid::EstFormule(x->Texte)) return false;
    }
    return true;
}

}  // namespace

std::pair<int, int> BlocTrie(grid::TableauClasse& g) {
    bool trie = false;
    // Any nonzero Marque3 in any column makes the grid a sorting one.
    for (int c = 1; c <= g.ColonneNb(); ++c) trie = trie || g.Colonne(c).Marque3 != 0;
    if (!trie) return {0, 0};
    int debut = 0, fin = 0;
    for (int c = 1; c <= g.ColonneNb(); ++c) {
        for (int r = 1; r <= g.LigneNb(); ++r) {
            // Every cell is scanned; if a name repeats, the last one found in column-by-column
            // order wins.
            if (g.CaseNom(c, r) == "LIGTRIDEB") debut = r;
            if (g.CaseNom(c, r) == "LIGTRIFIN") fin = r;
        }
    }
    // A start of 4 with an end of 2, or either name missing, gives {0, 0}.
    return debut > 0 && fin >= debut ? std::pair{debut, fin} : std::pair{0, 0};
}

std::optional<TriDeBloc> TriAutomatique(grid::TableauClasse& g, int c) {
    if (c < 1 || c > g.ColonneNb() || g.Colonne(c).Marque3 == 0) return std::nullopt;
    const auto [d, f] = BlocTrie(g);
    if (d == 0) return std::nullopt;
    // A negative mark means descending and a positive one ascending.
    return TriDeBloc{d, f, c, g.Colonne(c).Marque3 < 0};
}

std::set<int> LignesRetenues(grid::TableauClasse& g, const TriDeBloc& t) {
    std::set<int> retenues;
    for (int c = 1; c <= g.ColonneNb(); ++c) {
        bool figee = false;
        // A column counts as fixed if any row of the block is not editable in it.
        for (int r = t.r1; r <= t.r2; ++r) figee = figee || !g.CaseEstEditable(c, r);
        if (!figee) continue;
        for (int r = t.r1; r <= t.r2; ++r) {
            // In such a column every editable row is kept. For example, with rows 5 to 8 and row 6
            // locked, rows 5, 7 and 8 are kept.
            if (g.CaseEstEditable(c, r)) retenues.insert(r);
        }
    }
    return retenues;
}

std::string HorsOrdre(grid::TableauClasse& g, const TriDeBloc& t, const std::set<int>& retenues) {
    // The end is cut to the grid's row count. Folded rows are then dropped from the bottom up to
    // the first unfolded one; folded rows higher up still count.
    int fin = std::min<int>(t.r2, g.LigneNb());
    while (fin >= t.r1 && g.Ligne(fin).Pliee != 0) --fin;
    std::vector<std::pair<int, formula::Valeur>> cles;
    for (int r = t.r1; r <= fin; ++r) {
        if (!retenues.contains(r) && LigneSimple(g, r)) cles.emplace_back(r, Cle(g, t.cle, r));
    }
    // Every pair is compared, not just neighbours, because pairs of different types are skipped.
    // With 5, "x", 3 ascending, only the pair 5 and 3 shows the fault.
    for (std::size_t i = 0; i < cles.size(); ++i) {
        for (std::size_t j = i + 1; j < cles.size(); ++j) {
            const auto& [ri, a] = cles[i];
            const auto& [rj, b] = cles[j];
            // Ascending fails when a later key is below an earlier one; descending fails when an
            // earlier key is below a later one.
            if (t.croissant ? Avant(b, a) : Avant(a, b)) {
                // Only the first pair found out of order is reported.
                return "  row " + std::to_string(ri) + " holds " + a.EnTexte() + ", row " + std::to_string(rj) + " " +
                       b.EnTexte() + ": column " + std::to_string(t.cle) + " is not sorted " +
                       (t.croissant ? "ascending" : "descending") + "\n";
            }
        }
    }
    return {};
}

std::map<int, std::string> TextesDesLignesAFormule(grid::TableauClasse& g, const TriDeBloc& t) {
    std::map<int, std::string> textes;
    for (int r = t.r1; r <= std::min<int>(t.r2, g.LigneNb()); ++r) {
        // Only rows holding a formula or a missing cell are recorded.
        if (LigneSimple(g, r)) continue;
        std::string fixes;
        for (int c = 1; c <= g.ColonneNb(); ++c) {
            // Each fixed text is followed by '|', so fixed texts "A" and "B" give "A|B|". The key
            // column is left out.
            if (c != t.cle && !g.CaseEstEditable(c, r)) fixes += g.CaseEditeur(c, r) + "|";
        }
        // A formula row with no fixed cells is still recorded, with "".
        textes[r] = fixes;
    }
    return textes;
}

std::string FiguresSeparees(grid::TableauClasse& g, const TriDeBloc& t, const std::map<int, std::string>& avant) {
    const std::map<int, std::string> apres = TextesDesLignesAFormule(g, t);
    for (const auto& [r, textes] : avant) {
        const auto a = apres.find(r);
        // A row that is plain after the sort compares as "(no formula)", so it is reported
        // whenever it had a formula before.
        const std::string maintenant = a == apres.end() ? "(no formula)" : a->second;
        // Rows that hold formulas only after the sort are not checked.
        if (maintenant != textes) {
            return "  row " + std::to_string(r) + ", beside its formula, showed \"" + textes + "\" beside it, now \"" +
                   maintenant + "\"\n";
        }
    }
    return {};
}

}  // namespace korv::session
