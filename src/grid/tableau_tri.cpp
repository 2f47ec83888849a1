// Columns of a grid: print attributes, sort marks and the sort of a block
// of rows by the values of one column.

#include <algorithm>
#include <cstdlib>

#include "engine/geometrie.h"
#include "formula/expression.h"
#include "formula/valeur.h"
#include "grid/tableau.h"

namespace korv::grid {

namespace {


// Order of sort keys: Null and error values count as the number 0; two
// values of different types never replace each other.
struct ClePlusPetite {
    static formula::Valeur Normale(const formula::Valeur& v) {
        return v.estNul() || v.estErreur() ? formula::Valeur::Double(0) : v;
    }
    bool operator()(const formula::Valeur& a0, const formula::Valeur& b0) const {
        const formula::Valeur a = Normale(a0);
        const formula::Valeur b = Normale(b0);
        if (a.type() != b.type()) return false;
        if (a.estChaine()) return a.chaine() < b.chaine();
        if (a.estNombre()) return a.EnDouble() < b.EnDouble();
        return false;
    }
};

// An entry the user made, plain or typed over a formula; an empty cell
// holds none.
bool EstEntree(const CaseTableau& x) {
    return EstFormule(x.Texte) ? x.ResultatType == resultat::kEntreeSurFormule : !x.Texte.empty();
}

// Whether the figure the formula of key cell (cle, r) computes goes with
// its row: it reads a cell of that row among the columns c1..c2 the sort
// moves. One that reads only other places (another grid, other rows, a
// constant) computes the same figure whatever row comes to it.
bool FigureSuitSaLigne(const TableauClasse& g, const CaseTableau& x, int cle, int r, int c1, int c2) {
    if (!x.Formule) return false;
    for (const formula::ExpressionReference& ref : x.Formule->References()) {
        if (ref.page != g.Page() || ref.objet != g.Objet() || ref.ligne1 != r || ref.ligne2 != r) continue;
        for (int c = std::max<int>(ref.colonne1, c1); c <= std::min<int>(ref.colonne2, c2); ++c) {
            if (c != cle) return true;
        }
    }
    return false;
}

}  // namespace

ImpressionTableauAttribut* TableauClasse::ColonneImprime(int c) {
    return c >= 1 && c <= colonneNb_ ? &C(c).AttributImpression : nullptr;
}

ImpressionTableauAttribut* TableauClasse::LigneImprime(int r) {
    return r >= 1 && r <= ligneNb_ ? &L(r).AttributImpression : nullptr;
}

void TableauClasse::ColonneTriChoisirRef(std::int16_t& choix) {
    if (choix > kMaxLignesColonnes) choix = static_cast<std::int16_t>(kMaxLignesColonnes - choix);
    for (int c = 1; c <= colonneNb_; ++c) {
        if (choix != 0 && c == std::abs(choix)) {
            C(c).Marque3 = static_cast<std::int16_t>(choix > 0 ? -1 : 1);
        } else {
            C(c).Marque3 = 0;
        }
    }
}

void TableauClasse::ColonneTrierAutomatiquement(int c) {
    if (c < 1 || c > colonneNb_) return;
    const auto debut = CaseNomCoordonnees("LIGTRIDEB");
    const auto fin = CaseNomCoordonnees("LIGTRIFIN");
    const int r1 = debut ? debut->ligne : 0;
    const int r2 = fin ? fin->ligne : 0;
    const int marque = Colonne(c).Marque3;
    if (marque < 0) ColonneTrier(1, r1, colonneNb_, r2, c, 1, false);
    if (marque > 0) ColonneTrier(1, r1, colonneNb_, r2, c, 2, false);
}

// A cell receives what another row carries in its column. Formulas belong
// to their places, as the scene holds them and a plan never stores them;
// entries belong to their rows. So the row's entry, typed plainly or over
// a formula, goes with the row: into a formula's place as an entry over it,
// into a plain place as its text. A formula's computed figure is no entry:
// a formula receiving none computes its own, a plain place receiving none
// is left empty. No cell changes kind, and its result type follows it.
void TableauClasse::Recoit(int c, int r, const std::string& texte, const std::string& valeur, std::uint8_t type) {
    const bool formule = EstFormule(texte);
    const bool entree = !formule || type == resultat::kEntreeSurFormule;
    const std::string aucune;
    const std::string& apportee = !entree ? aucune : formule ? valeur : texte;
    CaseTableau& cible = CaseInterne(c, r);
    if (EstFormule(cible.Texte)) {
        if (formule && !entree) {
            FormuleRecoitValeur(c, r, valeur, type);
        } else if (formule || !apportee.empty()) {
            FormuleRecoitValeur(c, r, apportee, resultat::kEntreeSurFormule);
        } else {
            FormuleRecoitValeur(c, r, std::string(), resultat::kACalculer);
        }
    } else {
        cible.Texte = apportee;
        cible.ResultatType = resultat::kEntree;
    }
}

void TableauClasse::EchangeContenus(int a, int b, int c1, int c2) {
    for (int c = c1; c <= c2; ++c) {
        const CaseTableau& x = CaseInterne(c, a);
        const CaseTableau& y = CaseInterne(c, b);
        const std::string texteA = x.Texte, valeurA = x.Valeur;
        const std::string texteB = y.Texte, valeurB = y.Valeur;
        const std::uint8_t typeA = x.ResultatType, typeB = y.ResultatType;
        Recoit(c, a, texteB, valeurB, typeB);
        Recoit(c, b, texteA, valeurA, typeA);
        RecalculInvaliderRecursivement(c, a, true);
        RecalculInvaliderRecursivement(c, b, true);
    }
}

// Whether row `a`'s cells of columns c1..c2 moved to row `b` would put an
// entry the user made, plain or over a formula, into a cell the user
// cannot edit, where he could not retype it. A sort can spare him that by
// keeping the row in its place; a removal cannot, and moves its rows up
// whole all the same.
bool TableauClasse::EntreeVersPlaceFigee(int a, int b, int c1, int c2) const {
    for (int c = c1; c <= c2; ++c) {
        const CaseTableau& x = CaseInterne(c, a);
        if (x.Attribut().Editable == 0 || CaseInterne(c, b).Attribut().Editable != 0) continue;
        if (EstEntree(x)) return true;
    }
    return false;
}

// The names of the cells stay with their cells whatever `nom` says.
void TableauClasse::ColonneTrier(int c1, int r1, int c2, int r2, int colonneCle, int ordre, bool nom) {
    (void)nom;
    if (r1 < 1 || r2 < 1 || c1 < 1 || c2 < 1) return;
    c2 = std::min(c2, colonneNb_);
    r2 = std::min(r2, ligneNb_);
    if (r1 > r2 || c1 > c2 || colonneCle < 1 || colonneCle > colonneNb_) return;

    const SelectionTableau normalisee = SelectionNormalisee(selection_);
    int suivie = LigneAfficheeVersStockee(normalisee.HautGaucheLigne);

    while (r2 >= r1 && Ligne(r2).Pliee != 0) --r2;
    if (r2 < r1) return;

    // A row whose key its own formula computes cannot take that figure to
    // another place: it stays with the formula, and a plain place takes
    // none. The row keeps its place, with all its cells, and the others
    // sort around it, when typed keys (plain or over a formula) are among
    // the keys, and when its formula reads nothing of its own row: the
    // figure would be shown beside another row's cells. Computed keys that
    // read their rows sort among themselves.
    bool entrees = false;
    for (int r = r1; r <= r2 && !entrees; ++r) entrees = EstEntree(CaseInterne(colonneCle, r));
    std::vector<int> places;
    for (int r = r1; r <= r2; ++r) {
        const CaseTableau& cle = CaseInterne(colonneCle, r);
        const bool calculee = EstFormule(cle.Texte) && cle.ResultatType != resultat::kEntreeSurFormule;
        if (!calculee || (!entrees && FigureSuitSaLigne(*this, cle, colonneCle, r, c1, c2))) places.push_back(r);
    }

    // A row that would take an entry into a place the user cannot edit
    // keeps its place too, and the others are sorted again around it.
    // The keys are read once; each pass sorts those of the rows still free.
    std::vector<formula::Valeur> clesDesPlaces;
    clesDesPlaces.reserve(places.size());
    for (const int r : places) {
        clesDesPlaces.push_back(
            CaseValeurInternePendantCalcul(static_cast<std::uint8_t>(colonneCle), static_cast<std::uint8_t>(r)));
    }
    std::vector<int> triees;
    std::vector<formula::Valeur> cles;
    for (;;) {
        cles = clesDesPlaces;
        triees = places;
        engine::TableauTriCroissant(cles, triees, static_cast<engine::OrdreTri>(ordre), ClePlusPetite{});
        std::vector<int> retenues;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (triees[i] != places[i] && EntreeVersPlaceFigee(triees[i], places[i], c1, c2)) {
                retenues.push_back(triees[i]);
            }
        }
        if (retenues.empty()) break;
        for (std::size_t i = places.size(); i-- > 0;) {
            if (std::ranges::find(retenues, places[i]) == retenues.end()) continue;
            places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
            clesDesPlaces.erase(clesDesPlaces.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const std::size_t n = places.size();
    std::vector<int> actuelles(places);

    int echanges = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (actuelles[i] == triees[i]) continue;
        const auto j = static_cast<std::size_t>(
            std::find(actuelles.begin(), actuelles.end(), triees[i]) - actuelles.begin());
        const int a = places[i];
        const int b = places[j];
        if (suivie == a) {
            suivie = b;
        } else if (suivie == b) {
            suivie = a;
        }
        EchangeContenus(a, b, c1, c2);
        std::swap(actuelles[i], actuelles[j]);
        ++echanges;
    }
    if (echanges > 0) ToutesLignesACalculer();

    SelectionTableau s;
    s.Valide = -1;
    const auto ligneAffichee = static_cast<std::int16_t>(LigneStockeeVersAffichee(suivie));
    s.PremiereLigne = s.DerniereLigne = ligneAffichee;
    s.PremiereColonne = s.DerniereColonne = normalisee.BasDroiteColonne;
    selection_ = SelectionNormalisee(s);

    if (suivie >= 1 &&
        (echanges == 0 || LigneStockeeVersAffichee(suivie) >= decalageLigne_ + lignesAfficheesNb_)) {
        DecalageLigneChange(static_cast<std::uint8_t>(suivie));
    }
    if (EnJeu()) env_->RedessineSiAffiche(page_, objet_);
}

}  // namespace korv::grid
