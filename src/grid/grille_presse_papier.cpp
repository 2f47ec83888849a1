/*
 * Builds the clipboard form of a displayed range of a grid. CopiePressePapier walks displayed rows
 * and columns, maps each to its stored index and skips those that map outside the grid or are
 * folded. Champ gives each kept cell's field text, which goes into a tab-separated, CR LF-ended
 * text. When a value callback is given, number and text values are also recorded under their (text
 * row, field) place, with the cell's display type and field text. TextePressePapier is the same
 * walk without values.
 */
#include "grid/grille_presse_papier.h"

#include "grid/tableau.h"

namespace korv::grid {

namespace {

constexpr char kProprietaire = '\xA4';

// A check cell gives its stored entry as it is; every other cell gives the caller's display text
// with its line breaks flattened. A missing check cell gives an empty field.
std::string Champ(const TableauClasse& g, int c, int r, const std::function<std::string(int, int)>& texte) {
    std::string t;
    if (g.CaseCouleurFond(c, r) == kFondBascule) {
        const CaseTableau* x = g.Case(c, r);
        if (x) t = x->Texte;
    } else {
        // A lone CR or LF would end the pasted row there.
        t = SurUneLigne(texte(c, r));
    }
    // The leading kProprietaire character is dropped from either kind of field, so "\xA4abc" gives
    // "abc".
    if (!t.empty() && t.front() == kProprietaire) t = t.substr(1);
    return t;
}

}  // namespace

// Walks the input once. On a CR followed by LF it steps past the CR, so the LF alone becomes the
// blank: "a\r\nb\rc\nd" gives "a b c d", three blanks for three breaks.
std::string SurUneLigne(std::string_view t) {
    std::string s;
    s.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        s += t[i] == '\r' || t[i] == '\n' ? ' ' : t[i];
    }
    return s;
}

CopieGrille CopiePressePapier(const TableauClasse& g, int c1, int l1, int c2, int l2,
                              const std::function<std::string(int, int)>& texte,
                              const std::function<formula::Valeur(int, int)>& valeur) {
    CopieGrille copie;
    std::string& s = copie.texte;
    int ligne = 0;
    for (int l = l1; l <= l2; ++l) {
        // A row that maps outside the grid or is folded emits no line and does not advance
        // `ligne`, so text rows stay numbered from 0 without gaps.
        const int r = g.LigneAfficheeVersStockee(l);
        if (r < 1 || r > g.LigneNb() || g.Ligne(r).Pliee != 0) continue;
        int champ = 0;
        for (int a = c1; a <= c2; ++a) {
            const int c = g.ColonneAfficheeVersStockee(a);
            if (c < 1 || c > g.ColonneNb() || g.Colonne(c).Pliee != 0) continue;
            // A tab goes before every field but the first, so three fields give "a\tb\tc" with no
            // trailing tab.
            if (champ > 0) s += '\t';
            std::string t = Champ(g, c, r, texte);
            s += t;
            // A check cell's field is its content, pasted as it stands.
            if (valeur && g.CaseCouleurFond(c, r) != kFondBascule) {
                formula::Valeur v = valeur(c, r);
                // A text goes back as its entry, not as its cell shows it,
                // with its line breaks as blanks as in its field.
                if (v.type() == formula::TypeValeur::Chaine) v = formula::Valeur::Chaine(SurUneLigne(v.EnTexte()));
                if (v.estNombre() || v.type() == formula::TypeValeur::Chaine) {
                    const auto type = g.Attribut(c, r).TypeAffichage;
                    // `ligne` and `champ` count only emitted rows and fields, which is the same
                    // place CollerConsultation reaches by counting row ends and tabs from the
                    // paste's start.
                    copie.valeurs.emplace(std::pair{ligne, champ},
                                          formula::ValeurCopiee{std::move(v), type, std::move(t)});
                }
            }
            ++champ;
        }
        // A kept row whose every column was skipped still ends with CR LF, giving an empty line.
        s += "\r\n";
        ++ligne;
    }
    return copie;
}

std::string TextePressePapier(const TableauClasse& g, int c1, int l1, int c2, int l2,
                              const std::function<std::string(int, int)>& texte) {
    return CopiePressePapier(g, c1, l1, c2, l2, texte, nullptr).texte;
}

}  // namespace korv::grid
