/*
 * Answers the grid properties that a formula asks for by code. ProprieteGrille hands each code to
 * a helper that parses its argument text, checks the coordinates against the grid's column and row
 * counts, and then either reads cells through CaseValeurInternePendantCalcul or changes the grid
 * through ServiceGrille. Cells and zones come in two forms: packed, with one byte per coordinate,
 * or numbers in a list split on commas and dots. Reads give a cell, a sum or a maximum. Actions
 * mostly give Booleen(true), and Null when an argument is missing or names no cell. Changes to
 * user entries reset the scene's table walk first and recalculate afterwards, and bulk edits run
 * between a SaisieMultiple's construction and its Fin.
 */
#include "formula/proprietes_grille.h"

#include <algorithm>
#include <optional>
#include <string>

#include "formula/nombres.h"
#include "formula/operations.h"
#include "formula/proprietes_arguments.h"
#include "formula/services.h"
#include "formula/valeur.h"

namespace korv::formula {
namespace {

using C = CodeProprieteKOR;

// Corners of a rectangle: columns c1..c2 and rows l1..l2, 1-based as DansGrille checks them;
// nothing orders c1 before c2, and a reversed zone gives bounds that run no loop pass.
struct Zone {
    std::uint8_t c1 = 0, l1 = 0, c2 = 0, l2 = 0;
};

// Reads byte i as unsigned, so a packed coordinate of 200 stays 200 instead of turning negative
// through a signed char; callers check the size before calling.
std::uint8_t OctetA(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// Packed coordinates: one byte per number.
std::optional<CaseCoord> CaseOctets(std::string_view arguments) {
    // Fewer than two bytes name no cell; bytes after the second are ignored.
    if (arguments.size() < 2) return std::nullopt;
    return CaseCoord{OctetA(arguments, 0), OctetA(arguments, 1)};
}
std::optional<Zone> ZoneOctets(std::string_view arguments) {
    // Fewer than four bytes name no zone; the order is column, row, column, row.
    if (arguments.size() < 4) return std::nullopt;
    return Zone{OctetA(arguments, 0), OctetA(arguments, 1), OctetA(arguments, 2), OctetA(arguments, 3)};
}

// Coordinates written as numbers; a number that is no byte names no cell.
std::optional<Zone> ZoneTexte(std::string_view arguments) {
    // Both commas and dots split, so "2.3,5.7" and "2,3,5,7" give the same zone: columns 2 to 5,
    // rows 3 to 7.
    const auto e = ElementsListe(arguments, ",.");
    const auto c1 = OctetVal(ElementListe(e, 0));
    const auto l1 = OctetVal(ElementListe(e, 1));
    const auto c2 = OctetVal(ElementListe(e, 2));
    const auto l2 = OctetVal(ElementListe(e, 3));
    // One bad coordinate rejects the whole zone; no partial zone is built.
    if (!c1 || !l1 || !c2 || !l2) return std::nullopt;
    return Zone{*c1, *l1, *c2, *l2};
}

bool DansGrille(const ServiceGrille& g, std::uint8_t c, std::uint8_t l) {
    // Coordinates are 1-based and the upper bounds inclusive: on a grid of 10 columns, column 0
    // and column 11 are out, column 10 is in.
    return c >= 1 && l >= 1 && c <= g.ColonneNb() && l <= g.LigneNb();
}
bool DansGrille(const ServiceGrille& g, const CaseCoord& cc) { return DansGrille(g, cc.colonne, cc.ligne); }

// Cells of a zone that exist in the grid, as loop bounds (ints: 255 + 1
// must not wrap).
struct Bornes {
    int c1, c2, l1, l2;
};
// Clamps rather than rejects: a zone 0,0 to 255,255 on a 10 x 20 grid gives columns 1..10 and rows
// 1..20. A lower end past the grid is not clamped, so a zone starting at column 15 on that grid
// runs no pass.
Bornes DansGrille(const ServiceGrille& g, const Zone& z) {
    return {std::max<int>(z.c1, 1), std::min<int>(z.c2, g.ColonneNb()), std::max<int>(z.l1, 1),
            std::min<int>(z.l2, g.LigneNb())};
}
// Narrows a loop counter back to a byte; the counters never pass the zone's own byte bounds, so no
// value above 255 reaches it.
std::uint8_t O(int v) { return static_cast<std::uint8_t>(v); }

// An empty text counts as an empty cell, the same as a cell with no value.
bool EstVide(const Valeur& v) { return v.estVide() || (v.estChaine() && v.chaine().empty()); }

// Zero or empty as the copy test sees it; errors and Null count as 0.
bool ZeroOuVide(const Valeur& v) {
    // These cases are tested before any number is read, so an error cell never stops the copy.
    if (v.estNul() || v.estErreur() || EstVide(v)) return true;
    if (v.estChaine()) {
        // A text counts as zero only when it reads as the number 0; a text like "abc" that is no
        // number is not zero.
        const auto n = LitNombre(v.chaine());
        return n && *n == 0.0;
    }
    return v.EnDouble() == 0.0;
}

// A cell as a sum sees it: errors and Null as 0, numeric texts as numbers,
// empty cells as 0 for the "empty as zero" properties.
Valeur PourAgregat(Valeur v, bool videAZero) {
    // Errors are neutral in a sum: a column holding 3, an error and 4 sums to 7.
    if (v.estNul() || v.estErreur()) return Valeur::Double(0);
    if (videAZero && EstVide(v)) return Valeur::Double(0);
    if (v.estChaine()) {
        // Numeric texts become Double here, so a text "5" is then of the same kind as the numbers
        // beside it.
        if (const auto n = LitNombre(v.chaine())) return Valeur::Double(*n);
    }
    return v;
}

// The three kinds a zone's cells may have; Agregat requires every cell to share one kind.
enum class Genre { Vide, Nombre, Texte };
Genre GenreDe(const Valeur& v) {
    if (EstVide(v)) return Genre::Vide;
    if (v.estNombre()) return Genre::Nombre;
    return Genre::Texte;
}

// The larger of two values of a's kind; Agregat has checked that b is of that kind. Numbers
// compare as doubles and texts by byte order, and between two empty values the first is kept.
Valeur PlusGrand(const Valeur& a, const Valeur& b) {
    switch (GenreDe(a)) {
    case Genre::Nombre: return b.EnDouble() > a.EnDouble() ? b : a;
    case Genre::Texte: return b.chaine() > a.chaine() ? b : a;
    case Genre::Vide: return a;
    }
    return a;
}

// A read outside the grid gives Null. An error cell reads as 0 even without videAZero, and with
// videAZero an empty cell reads as 0 too.
Valeur LectureCase(ServiceGrille& g, std::string_view arguments, bool videAZero) {
    const auto cc = CaseOctets(arguments);
    if (!cc || !DansGrille(g, *cc)) return Valeur::Nul();
    Valeur v = g.CaseValeurInternePendantCalcul(cc->colonne, cc->ligne);
    if (v.estErreur()) return Valeur::Double(0);
    if (videAZero && EstVide(v)) return Valeur::Double(0);
    return v;
}

// Somme, SommeVideAZero, Max. Numbers of any numeric type go together; a
// number beside a text or an empty cell gives Null.
Valeur Agregat(ServiceGrille& g, std::string_view arguments, C code) {
    // A zone given in fewer than four bytes gives Null.
    const auto z = ZoneOctets(arguments);
    if (!z) return Valeur::Nul();
    const bool videAZero = code == C::SommeVideAZero;
    // The zone is clamped to the grid, so only existing cells are visited, column by column and,
    // in each column, row by row.
    const Bornes b = DansGrille(g, *z);
    // Stays empty until the first cell; a zone with no cell inside the grid gives Null.
    std::optional<Valeur> total;
    for (int c = b.c1; c <= b.c2; ++c) {
        for (int l = b.l1; l <= b.l2; ++l) {
            Valeur v = PourAgregat(g.CaseValeurInternePendantCalcul(O(c), O(l)), videAZero);
            if (!total) {
                total = std::move(v);
            } else if (GenreDe(v) != GenreDe(*total)) {
                return Valeur::Nul();
            } else {
                // Somme and SommeVideAZero accumulate through Addition; Max keeps the greater
                // through PlusGrand.
                total = code == C::Max ? PlusGrand(*total, v) : Addition(*total, v);
            }
        }
    }
    return total ? *total : Valeur::Nul();
}

// The text after the n-th separator; empty when there are fewer.
std::string_view Apres(std::string_view texte, char separateur, int n) {
    // Apres("3,4,a,b", ',', 2) gives "a,b": separators after the n-th stay in the result.
    std::size_t debut = 0;
    for (int i = 0; i < n; ++i) {
        const auto p = texte.find(separateur, debut);
        // With too few separators the result is the empty view, so a missing value reads as an
        // empty text.
        if (p == std::string_view::npos) return {};
        debut = p + 1;
    }
    return texte.substr(debut);
}

std::string Remplace(std::string_view texte, char de, char par) {
    std::string r(texte);
    std::replace(r.begin(), r.end(), de, par);
    return r;
}

Valeur CaseChangeFichier(ServiceGrille& g, std::string_view arguments) {
    // Arguments are "column,row,file"; everything after the second comma is passed on whole, so
    // the file text may itself hold commas.
    const auto e = ElementsListe(arguments, ",");
    const auto c = OctetVal(ElementListe(e, 0));
    const auto l = OctetVal(ElementListe(e, 1));
    // Coordinates outside the grid change nothing and give Null.
    if (!c || !l || !DansGrille(g, *c, *l)) return Valeur::Nul();
    g.CaseFichierChange(*c, *l, Apres(arguments, ',', 2));
    return Valeur::Booleen(true);
}

// "column.row,value" or "name,value". The dots of the reference became
// commas in the value; decimal commas are turned back into points.
Valeur CaseChange(ServicesScene& scene, ServiceGrille& g, std::string_view arguments) {
    std::optional<CaseCoord> cellule;
    std::string brut;
    // A dot anywhere selects the coordinate form, even a dot that sits only in the value after a
    // name.
    if (arguments.find('.') != std::string_view::npos) {
        // Dots become commas, so "3.5,1.5" splits into column 3, row 5 and the value "1,5", which
        // the comma replacement below turns back into 1.5.
        const std::string t = Remplace(arguments, '.', ',');
        const auto e = ElementsListe(t, ",");
        const auto c = OctetVal(ElementListe(e, 0));
        const auto l = OctetVal(ElementListe(e, 1));
        // Bad coordinates leave cellule empty, and the check below then gives Null.
        if (c && l) cellule = CaseCoord{*c, *l};
        brut = std::string(Apres(t, ',', 2));
    } else {
        const auto virgule = arguments.find(',');
        // With no comma the whole argument is the name and the value is empty; the name is looked
        // up trimmed and in upper case.
        cellule = g.CaseNomCoordonnees(Majuscules(Trim(arguments.substr(0, virgule))));
        brut = std::string(Apres(arguments, ',', 1));
    }
    if (!cellule || !DansGrille(g, *cellule)) return Valeur::Nul();
    // Every comma in the value becomes a point, in texts as well as in numbers; ChaineSansCoerc is
    // applied both before and after the replacement.
    std::string valeur = ChaineSansCoerc(Remplace(ChaineSansCoerc(brut), ',', '.'));
    valeur = Remplace(valeur, '`', '\'');

    // The table walk is reset before the entry and the grid recalculated right after it, so the
    // returned true follows an updated grid.
    scene.TableauxParcouruRecalculReinit();
    g.CaseUtilisateurChange(cellule->colonne, cellule->ligne, valeur, true);
    g.RecalculSansInit();
    return Valeur::Booleen(true);
}

Valeur ActionZone(ServiceGrille& g, C code, std::string_view arguments) {
    // The coordinates go to the grid as written; they are neither clamped nor checked against its
    // size here.
    const auto z = ZoneTexte(arguments);
    if (!z) return Valeur::Nul();
    switch (code) {
    case C::Plier: g.ZonePlier(z->c1, z->l1, z->c2, z->l2); break;
    case C::Deplier: g.ZoneDeplier(z->c1, z->l1, z->c2, z->l2); break;
    case C::Visible: g.ZoneRendVisible(z->c1, z->l1, z->c2, z->l2); break;
    case C::Invisible: g.ZoneRendInvisible(z->c1, z->l1, z->c2, z->l2); break;
    case C::Invalide: g.InvalidationZoneRendInvalide(z->c1, z->l1, z->c2, z->l2); break;
    case C::Valide: g.InvalidationZoneRendValide(z->c1, z->l1, z->c2, z->l2); break;
    // A code that is no zone action gives Null without touching the grid.
    default: return Valeur::Nul();
    }
    return Valeur::Booleen(true);
}

Valeur EffaceEntreeUtilisateur(ServicesScene& scene, ServiceGrille& g, std::string_view arguments) {
    auto e = ElementsListe(arguments, ",.");
    // Fewer than four numbers name one cell: "2.3" clears only column 2, row 3, as the zone from
    // 2,3 to 2,3.
    if (e.size() < 4) e = {ElementListe(e, 0), ElementListe(e, 1), ElementListe(e, 0), ElementListe(e, 1)};
    const auto c1 = OctetVal(e[0]);
    const auto l1 = OctetVal(e[1]);
    const auto c2 = OctetVal(e[2]);
    const auto l2 = OctetVal(e[3]);
    if (!c1 || !l1 || !c2 || !l2) return Valeur::Nul();
    scene.TableauxParcouruRecalculReinit();
    // Clamped to the grid, so a zone larger than the grid clears only the cells that exist.
    const Bornes b = DansGrille(g, Zone{*c1, *l1, *c2, *l2});
    SaisieMultiple saisie(g);
    for (int c = b.c1; c <= b.c2; ++c) {
        for (int l = b.l1; l <= b.l2; ++l) {
            // The table walk is reset before each cell as well as once before the loop.
            scene.TableauxParcouruRecalculReinit();
            // Clearing writes the empty text as the user's entry.
            g.CaseUtilisateurChange(O(c), O(l), "", true);
        }
    }
    saisie.Fin();
    g.RecalculSansInit();
    return Valeur::Booleen(true);
}

// Column, row and colour: the colour is the property's value.
Valeur CouleurCase(ServiceGrille& g, C code, std::string_view arguments) {
    // For the background, a colon becomes a minus sign before splitting; for the text colour, a
    // colon is one more separator beside the comma and the dot.
    const std::string texte =
        code == C::CaseChangeCouleurFond ? Remplace(arguments, ':', '-') : std::string(arguments);
    const auto e = ElementsListe(texte, code == C::CaseChangeCouleurFond ? ",." : ",.:");
    const auto c = OctetVal(ElementListe(e, 0));
    const auto l = OctetVal(ElementListe(e, 1));
    const auto couleur = LongVal(ElementListe(e, 2));
    if (!c || !l || !couleur || !DansGrille(g, *c, *l)) return Valeur::Nul();
    if (code == C::CaseChangeCouleurFond) {
        g.CaseCouleurFondChange(*c, *l, *couleur);
    } else {
        g.CaseCouleurTexteChange(*c, *l, *couleur);
    }
    // Gives back the colour that was set, not a Booleen.
    return Valeur::Double(*couleur);
}

// When (c1 + 1, r1) is marked, each row whose cells c1 + 1 .. c2 are all
// zero or empty takes the value of (c1, row) as its entry in c1 + 1 (a
// figure's shown text when c1 + 1 shows another kind).
Valeur CopieSiVide(ServiceGrille& g, std::string_view arguments) {
    const auto z = ZoneOctets(arguments);
    // A c1 of 255 has no column after it. Both the source column and the target column must exist
    // at row l1. Every exit of this function gives an empty Valeur, never Null.
    if (!z || z->c1 >= 255 || !DansGrille(g, O(z->c1 + 1), z->l1) || !DansGrille(g, z->c1, z->l1)) {
        return Valeur();
    }
    const std::uint8_t source = z->c1;
    const auto cible = O(z->c1 + 1);
    // The mark is read once, at row l1 only; the rows below are not checked for it.
    if (g.CaseInvalidationCalculee(cible, z->l1) == 0) return Valeur();
    const Bornes b = DansGrille(g, *z);
    // The emptiness test starts at the target column, not at c1, so the source column never counts
    // in it.
    const int derniere = std::min<int>(z->c2, g.ColonneNb());
    SaisieMultiple saisie(g);
    for (int l = b.l1; l <= b.l2; ++l) {
        bool vide = true;
        // Stops at the first cell that is neither zero nor empty: for a row holding 0, "" and 7 in
        // the tested columns, vide turns false at the 7.
        for (int c = cible; c <= derniere && vide; ++c) {
            vide = ZeroOuVide(g.CaseValeurInternePendantCalcul(O(c), O(l)));
        }
        // A source that is zero or empty is not copied, so such a row stays as it is.
        if (vide && !ZeroOuVide(g.CaseValeurInternePendantCalcul(source, O(l)))) {
            // The value, not the text shown: a rounded figure, a month's
            // name or a "Dont" line entered back would not be the source's.
            // A figure's target of another kind takes the text shown.
            g.CaseValeurEntrer(cible, O(l),
                               {g.CaseValeurInternePendantCalcul(source, O(l)), g.CaseType(source, O(l)),
                                g.CaseValeurAAfficher(source, O(l))},
                               true);
        }
    }
    saisie.Fin();
    return Valeur();
}

}  // namespace

// Each code goes to one helper or to one direct grid call; a code not listed gives Null.
Valeur ProprieteGrille(ServicesScene& scene, ServiceGrille& g, CodeProprieteKOR code, std::string_view arguments) {
    switch (code) {
    case C::Case: return LectureCase(g, arguments, false);
    case C::CaseVideAZero: return LectureCase(g, arguments, true);
    case C::Somme:
    case C::SommeVideAZero:
    case C::Max: return Agregat(g, arguments, code);
    case C::CaseChangeFichier: return CaseChangeFichier(g, arguments);
    case C::CaseChange: return CaseChange(scene, g, arguments);
    case C::Plier:
    case C::Deplier:
    case C::Visible:
    case C::Invisible:
    case C::Invalide:
    case C::Valide: return ActionZone(g, code, arguments);
    case C::EffaceEntreeUtilisateur: return EffaceEntreeUtilisateur(scene, g, arguments);
    case C::CaseResultatType:
    case C::CaseInvalidation: {
        const auto cc = CaseOctets(arguments);
        // Type and invalidation take the packed two-byte form, and a cell outside the grid gives
        // Null.
        if (!cc || !DansGrille(g, *cc)) return Valeur::Nul();
        return Valeur::Entier(code == C::CaseResultatType ? g.CaseResultatType(cc->colonne, cc->ligne)
                                                          : g.CaseInvalidationCalculee(cc->colonne, cc->ligne));
    }
    case C::DecalageColonne: return Valeur::Entier(g.DecalageColonne());
    case C::DecalageLigne: return Valeur::Entier(g.DecalageLigne());
    case C::DecalageColonneChange: {
        // The column offset is read as an integer, but the row offset below is read as a byte
        // value.
        const auto v = EntierVal(arguments);
        if (!v) return Valeur::Nul();
        g.DecalageColonneChange(*v);
        return Valeur::Booleen(true);
    }
    case C::DecalageLigneChange: {
        const auto v = OctetVal(arguments);
        if (!v) return Valeur::Nul();
        g.DecalageLigneChange(*v);
        return Valeur::Booleen(true);
    }
    case C::ColonneTri: {
        // The sort column's text goes through ChaineSansCoerc before it is read as an integer.
        const auto v = EntierVal(ChaineSansCoerc(arguments));
        if (!v) return Valeur::Nul();
        g.ColonneTriChoisir(*v);
        return Valeur::Booleen(true);
    }
    case C::CaseChangeCouleurTexte:
    case C::CaseChangeCouleurFond: return CouleurCase(g, code, arguments);
    case C::BloquerColonne: {
        // Two byte values, split on a comma or a dot.
        const auto e = ElementsListe(arguments, ",.");
        const auto premiere = OctetVal(ElementListe(e, 0));
        const auto seconde = OctetVal(ElementListe(e, 1));
        if (!premiere || !seconde) return Valeur::Nul();
        g.ColonneBloquer(*premiere, *seconde);
        return Valeur::Booleen(true);
    }
    case C::DebloquerColonne: {
        const auto v = OctetVal(arguments);
        if (!v) return Valeur::Nul();
        g.ColonneDebloquer(*v);
        return Valeur::Booleen(true);
    }
    // These two take no argument and give true every time.
    case C::MemorisePliage: g.MemorisePliageLigne(); return Valeur::Booleen(true);
    case C::DefileAuto: g.LigneDefileAuto(); return Valeur::Booleen(true);
    case C::CopieSiVide: return CopieSiVide(g, arguments);
    default: return Valeur::Nul();
    }
}

}  // namespace korv::formula
