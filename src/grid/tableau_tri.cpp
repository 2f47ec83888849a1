// Columns of a grid: print attributes, sort marks and the sort of a block
// of rows by the values of one column.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/geometrie.h"
#include "formula/expression.h"
#include "formula/proprietes.h"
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

// What a packed reference reads of this grid's row `de` among the columns
// c1..c2 the sort moves: a cell, or a zone within that row. None for any
// other place.
struct LuesSurLaLigne {
    int premiere = 0, derniere = 0;
    bool zone = false;
};
std::optional<LuesSurLaLigne> LuesSur(const std::string& lue, const TableauClasse& g, int de, int c1, int c2) {
    const auto octet = [&lue](std::size_t i) { return static_cast<int>(static_cast<std::uint8_t>(lue[i])); };
    if (lue.size() < 5 || octet(0) != g.Page() || octet(1) != g.Objet()) return std::nullopt;
    const auto code = static_cast<std::uint8_t>(octet(2));
    if (!formula::ProprieteKORReferenceTElleSelonValeurDAuMoinsUneCase(code)) return std::nullopt;
    const bool zone = code >= static_cast<std::uint8_t>(formula::CodeProprieteKOR::Somme) &&
                      code <= static_cast<std::uint8_t>(formula::CodeProprieteKOR::Max);
    if (zone) {
        if (lue.size() < 7 || octet(4) != de || octet(6) != de || octet(3) < c1 || octet(5) > c2) return std::nullopt;
        return LuesSurLaLigne{octet(3), octet(5), true};
    }
    if (octet(4) != de || octet(3) < c1 || octet(3) > c2) return std::nullopt;
    return LuesSurLaLigne{octet(3), octet(3), false};
}

// A packed reference of the formula of row `de`, as the same formula
// written in row `vers` reads it: what it reads of its own row among the
// columns the sort moves is read in row `vers`. Any other place is read
// from either row alike.
std::string LueDepuis(std::string lue, const TableauClasse& g, int de, int vers, int c1, int c2) {
    const auto lues = LuesSur(lue, g, de, c1, c2);
    if (!lues) return lue;
    lue[4] = static_cast<char>(vers);
    if (lues->zone) lue[6] = static_cast<char>(vers);
    return lue;
}

// Whether the formula of cell x, in row a, written in row b computes what
// y computes there: the same formula, reading in its own row what x reads
// in its own, and the same places elsewhere.
bool MemeFormuleDeLigne(const TableauClasse& g, const CaseTableau& x, int a, const CaseTableau& y, int b, int c1,
                        int c2) {
    if (!x.Formule || !y.Formule) return false;
    const formula::ExpressionEnregistrement& ex = x.Formule->Enregistrement();
    const formula::ExpressionEnregistrement& ey = y.Formule->Enregistrement();
    if (ex.jetons.size() != ey.jetons.size() || ex.contientSi != ey.contientSi) return false;
    for (std::size_t i = 0; i < ex.jetons.size(); ++i) {
        const formula::JetonFormule& jx = ex.jetons[i];
        const formula::JetonFormule& jy = ey.jetons[i];
        if (jx.genre != jy.genre) return false;
        const auto* lx = std::get_if<std::string>(&jx.valeur);
        const auto* ly = std::get_if<std::string>(&jy.valeur);
        if (jx.genre != static_cast<std::uint8_t>(formula::GenreJeton::ReferenceObjet) || !lx || !ly) {
            if (jx.valeur != jy.valeur) return false;
            continue;
        }
        // Both ways: a formula reading row b from row a is not one reading
        // its own row from row b.
        if (LueDepuis(*lx, g, a, b, c1, c2) != *ly || LueDepuis(*ly, g, b, a, c1, c2) != *lx) return false;
    }
    return true;
}

// Whether the cells of row a, come to row b by a sort moving the columns
// c1..c2, show there what they showed in row a, now and once an entry is
// given back. An entry moves with its row, so a plain cell goes to a plain
// place; a formula stays in its place, so the place's formula must compute
// alike for the row, and so must every cell of the row it reads, and the
// cells these read in turn. A cell the sort leaves where it is shows the
// same only when both places hold the same.
class Arrivee {
public:
    Arrivee(const TableauClasse& g, int a, int b, int c1, int c2) : g_(g), a_(a), b_(b), c1_(c1), c2_(c2) {}

    bool MemeFigure(int c) {
        const CaseTableau* x = g_.Case(c, a_);
        const CaseTableau* y = g_.Case(c, b_);
        if (x == nullptr || y == nullptr) return false;
        const bool bouge = c >= c1_ && c <= c2_;
        if (EstFormule(x->Texte) != EstFormule(y->Texte)) return false;
        if (!EstFormule(x->Texte)) return bouge || x->Texte == y->Texte;
        if (!bouge && (EstEntree(*x) != EstEntree(*y) || (EstEntree(*x) && x->Valeur != y->Valeur))) return false;
        // A formula reading itself through its row: what it computes rests
        // on the rest of the row, compared on its own.
        if (std::ranges::find(enCours_, c) != enCours_.end()) return true;
        enCours_.push_back(c);
        const bool meme = MemeFormuleDeLigne(g_, *x, a_, *y, b_, c1_, c2_) && LuesMemes(*x);
        enCours_.pop_back();
        return meme;
    }

private:
    // What x's formula reads of its own row shows the same in row b.
    bool LuesMemes(const CaseTableau& x) {
        for (const formula::JetonFormule& j : x.Formule->Enregistrement().jetons) {
            const auto* lue = std::get_if<std::string>(&j.valeur);
            if (j.genre != static_cast<std::uint8_t>(formula::GenreJeton::ReferenceObjet) || !lue) continue;
            const auto lues = LuesSur(*lue, g_, a_, c1_, c2_);
            if (!lues) continue;
            for (int c = lues->premiere; c <= lues->derniere; ++c) {
                if (!MemeFigure(c)) return false;
            }
        }
        return true;
    }

    const TableauClasse& g_;
    int a_, b_, c1_, c2_;
    std::vector<int> enCours_;
};

// Whether rows a and b may take each other's places: each shows in the
// other's what it shows in its own, in every column the sort moves and in
// the key column.
bool PlacesEchangeables(const TableauClasse& g, int a, int b, int c1, int c2, int cle) {
    for (const auto& [de, vers] : {std::pair{a, b}, std::pair{b, a}}) {
        Arrivee arrivee(g, de, vers, c1, c2);
        if (cle < c1 || cle > c2) {
            if (!arrivee.MemeFigure(cle)) return false;
        }
        for (int c = c1; c <= c2; ++c) {
            if (!arrivee.MemeFigure(c)) return false;
        }
    }
    return true;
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

    // A row's label and the figures it shows never part. Formulas stay in
    // their places and a plan keeps only entries, so a row only goes where
    // each of its cells, and what its key reads, shows the same figure, now
    // and once its entries are given back: plain cells to plain places,
    // formulas to places whose formulas compute the same figure for any row
    // that comes to them. Each such set of places is sorted on its own; a
    // row no other place shows alike keeps its place, typed over or not.
    std::vector<std::vector<int>> ensembles;
    for (int r = r1; r <= r2; ++r) {
        const auto meme = std::ranges::find_if(ensembles, [&](const std::vector<int>& e) {
            return PlacesEchangeables(*this, e.front(), r, c1, c2, colonneCle);
        });
        if (meme != ensembles.end()) {
            meme->push_back(r);
        } else {
            ensembles.push_back({r});
        }
    }

    // The keys are read once, before any row moves.
    std::vector<formula::Valeur> clesDesLignes;
    for (int r = r1; r <= r2; ++r) {
        clesDesLignes.push_back(
            CaseValeurInternePendantCalcul(static_cast<std::uint8_t>(colonneCle), static_cast<std::uint8_t>(r)));
    }

    int echanges = 0;
    for (std::vector<int>& places : ensembles) {
        if (places.size() < 2) continue;
        // A row that would take an entry into a place the user cannot edit
        // keeps its place too, and the others are sorted again around it.
        // Each pass sorts the keys of the rows still free.
        std::vector<formula::Valeur> clesDesPlaces;
        for (const int r : places) clesDesPlaces.push_back(clesDesLignes[static_cast<std::size_t>(r - r1)]);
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
