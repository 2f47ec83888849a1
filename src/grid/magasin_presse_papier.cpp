// Copy and paste between the grids of the current page and the clipboard.

#include <string>

#include "grid/grille_presse_papier.h"
#include "grid/magasin_grilles.h"
#include "platform/clipboard.h"

namespace korv::grid {

namespace {
std::uint8_t U8(int v) { return static_cast<std::uint8_t>(v); }

const formula::ValeurCopiee* ValeurCopiee(const std::map<std::pair<int, int>, formula::ValeurCopiee>* valeurs,
                                          int ligne, int champ) {
    if (!valeurs) return nullptr;
    const auto it = valeurs->find({ligne, champ});
    return it == valeurs->end() ? nullptr : &it->second;
}
}  // namespace

bool MagasinGrilles::CopierParUtilisateur() {
    if (!services_.pressePapier || !services_.pageCourante) return false;
    const std::int16_t page = services_.pageCourante();
    bool copie = false;
    for (auto& [cle, g] : grilles_) {
        if (cle.first != page || !g->SelectionEstValide()) continue;
        const SelectionTableau& s = g->Selection();
        TableauClasse& grille = *g;
        copie_ = CopiePressePapier(
            grille, s.HautGaucheColonne, s.HautGaucheLigne, s.BasDroiteColonne, s.BasDroiteLigne,
            [this, &grille](int c, int r) { return TexteAffiche(grille, c, r); },
            [&grille](int c, int r) { return grille.CaseValeurACopier(U8(c), U8(r)); });
        services_.pressePapier->TexteFixer(copie_.texte);
        copie = true;
    }
    return copie;
}

void MagasinGrilles::CollerParUtilisateur() {
    if (!services_.pressePapier || !services_.pageCourante) return;
    const std::int16_t page = services_.pageCourante();
    bool colle = false;
    for (auto& [cle, g] : grilles_) {
        if (cle.first != page || !g->SelectionEstValide()) continue;
        const SelectionTableau& s = g->Selection();
        const std::string texte = services_.pressePapier->Texte();
        const MarqueSiChange marque(*this, *g);
        // The program's own copy, pasted as it left it, carries its values:
        // the shown texts have lost digits, and a month or a year is no date.
        const auto* valeurs = texte == copie_.texte ? &copie_.valeurs : nullptr;
        if (!CollerConsultation(*g, s.HautGaucheColonne, s.HautGaucheLigne, texte, valeurs)) return;
        colle = true;
    }
    if (colle && EnJeu()) {
        RecalculePage(page);
        if (services_.majFenetre) services_.majFenetre();
    }
}

bool MagasinGrilles::CollerConsultation(TableauClasse& g, int colonne, int ligne, std::string_view texte,
                                        const std::map<std::pair<int, int>, formula::ValeurCopiee>* valeurs) {
    ParcouruRecalculReinitTous();
    // Every value goes to the cell it was pasted on; a sorted column is
    // sorted once they are all in.
    const std::int16_t page = g.Page(), objet = g.Objet();
    formula::SaisieMultiple saisie(g);
    int c = colonne, l = ligne;
    std::size_t i = 0;
    while (i < texte.size()) {
        const char x = texte[i];
        if (x == '\t') {
            ++c;
            ++i;
            continue;
        }
        // Rows end with CR, and also with a lone LF as other programs here write them.
        if (x == '\r' || (x == '\n' && (i == 0 || texte[i - 1] != '\r'))) {
            ++l;
            c = colonne;
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(x) < 32) {
            ++i;
            continue;
        }
        std::size_t fin = texte.find_first_of("\t\r\n", i);
        if (fin == std::string_view::npos) fin = texte.size();
        const std::string_view valeur = texte.substr(i, fin - i);
        i = fin;
        // Beyond the grid's 255 columns or rows the values are dropped.
        const int sc = g.ColonneAfficheeVersStockee(c);
        const int sr = g.LigneAfficheeVersStockee(l);
        if (sc < 1 || sc > g.ColonneNb() || sr < 1 || sr > g.LigneNb()) continue;
        if (g.Colonne(sc).Pliee != 0 || g.Ligne(sr).Pliee != 0 || !g.CaseEstEditable(sc, sr)) continue;
        if (const formula::ValeurCopiee* copiee = ValeurCopiee(valeurs, l - ligne, c - colonne)) {
            g.CaseValeurEntrer(U8(sc), U8(sr), *copiee, false);
        } else {
            g.CaseUtilisateurChange(U8(sc), U8(sr), valeur, false);
        }
        const bool arret = Declenche(g, sc, sr, "SUR FINEDITION");
        // A cell's script may have rebuilt the scene's grids.
        if (Grille(page, objet) != &g) {
            saisie.Oublie();
            return false;
        }
        if (arret) {
            saisie.Fin();
            return false;
        }
        if (g.CaseCouleurFond(sc, sr) == kFondBascule) g.CaseTexteChange(sc, sr, valeur);
    }
    saisie.Fin();
    return true;
}

}  // namespace korv::grid
