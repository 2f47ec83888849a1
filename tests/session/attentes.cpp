/*
 * Turns a grid's state and a session step (typing, carrying a value, fixing, converting) into
 * expected-entry records, and later checks a grid against them. Saisie, Portage, Gardee, Fixees
 * and Converties build SaisieAttendue or EntreeAttendue values, reading entries through EntreeDe.
 * Each Tenir returns an empty string when the grid holds the expectation, or one English line
 * naming the cell. A cell inside the sorted block from BlocTrie is matched against every row of
 * that block. PressePapierAttendu builds the text a copy of the selection should produce.
 */
#include "session/attentes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "grid/case_attribut.h"
#include "grid/tableau.h"
#include "session/controle_tri.h"

namespace korv::session {

namespace {

// Message key, e.g. page "P", object "T", c 2, r 3 gives "P.T[2,3]".
std::string Cle(const std::string& page, const std::string& objet, int c, int r) {
    return page + "." + objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
}

// Relative tolerance scaled by |b|, but never below an absolute 1e-9: for b = 1e6 a gap of 1e-3
// still counts as equal.
bool Proches(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// %.15g gives at most 15 significant digits and drops trailing zeros, so 2.5 prints as "2.5".
std::string Chiffre(double x) {
    char t[64];
    std::snprintf(t, sizeof t, "%.15g", x);
    return t;
}

// Whether a cell's entry matches the reading that typing the text gives.
bool Lit(const std::optional<std::string>& entree, const Lecture& l) {
    switch (l.genre) {
    // No entry: a plain cell empty, a formula computing its own value (in a
    // sorted block the row without an entry may land on a formula's place).
    case Lecture::Genre::Vide: return !entree || entree->empty();
    case Lecture::Genre::Nombre: {
        // An absent entry, or one that is not a French number, never matches a figure.
        const auto v = entree ? NombreFrancais(*entree) : std::nullopt;
        return v && Proches(*v, l.nombre);
    }
    case Lecture::Genre::Texte:
    // Texts must match byte for byte.
    case Lecture::Genre::NonNumerique: return entree && *entree == l.texte;
    }
    return false;
}

// A text quoted, its control characters written as \xNN.
std::string Cite(std::string_view t) {
    std::string s = "\"";
    for (const char k : t) {
        if (static_cast<unsigned char>(k) >= 32) {
            s += k;
            continue;
        }
        char x[8];
        std::snprintf(x, sizeof x, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(k)));
        s += x;
    }
    return s + "\"";
}

std::string Decrire(const Lecture& l) {
    switch (l.genre) {
    case Lecture::Genre::Vide: return "no entry";
    case Lecture::Genre::Nombre: return "the figure " + Chiffre(l.nombre);
    case Lecture::Genre::Texte: return "the text " + Cite(l.texte);
    case Lecture::Genre::NonNumerique: return Cite(l.texte) + " as typed";
    }
    return {};
}

}  // namespace

// A cell's entry is its plain text, or for a formula cell the value typed over it
// (kEntreeSurFormule). A formula cell computing its own value has none.
std::optional<std::string> EntreeDe(grid::TableauClasse& g, int c, int r) {
    const grid::CaseTableau* x = g.Case(c, r);
    if (x == nullptr) return std::nullopt;
    if (!grid::EstFormule(x->Texte)) return x->Texte;
    if (x->ResultatType == grid::resultat::kEntreeSurFormule) return x->Valeur;
    return std::nullopt;
}

// No expectation when the cell is outside the grid or absent, or when LireSaisie cannot read the
// text. `avant` is the cell's text before the step and replaces its current text. On an action
// background, a text starting with a frame keeps that first character in front of what is typed.
std::optional<SaisieAttendue> Saisie(grid::TableauClasse& g, const std::string& page, const std::string& objet,
                                     int c, int r, const std::string& texte, const std::string* avant) {
    if (!g.DansGrille(c, r)) return std::nullopt;
    const grid::CaseTableau* x = g.Case(c, r);
    if (x == nullptr) return std::nullopt;
    const std::string& tenu = avant ? *avant : x->Texte;
    SaisieAttendue a{page, objet, c, r, 0, 0, texte, g.Attribut(c, r).TypeAffichage, g.Attribut(c, r).SousFormat,
                     grid::EstFormule(tenu), {}, Aujourdhui()};
    if (grid::EstFondPlanAction(g.Attribut(c, r).CouleurFond) && grid::CommenceParCadre(tenu)) {
        a.prefixe = tenu.substr(0, 1);
    }
    // d > 0 means a sorted block exists. A row inside rows d..f may move, so any row of the block
    // will do.
    if (const auto [d, f] = BlocTrie(g); d > 0 && r >= d && r <= f) a.r1 = d, a.r2 = f;
    if (!LireSaisie(a.prefixe + texte, a.type, a.sousFormat, a.formule, a.aujourdhui)) return std::nullopt;
    return a;
}

std::string Tenir(grid::TableauClasse& g, const SaisieAttendue& a) {
    // Today may turn during the step: either day is read.
    const double jours[] = {a.aujourdhui, Aujourdhui()};
    // Without a block the range is just row a.r.
    const int r1 = a.r1 > 0 ? a.r1 : a.r, r2 = a.r1 > 0 ? a.r2 : a.r;
    std::optional<Lecture> lue;
    for (const double jour : jours) {
        lue = LireSaisie(a.prefixe + a.texte, a.type, a.sousFormat, a.formule, jour);
        // A text that no longer reads on one of the days yields no complaint.
        if (!lue) return {};
        for (int r = r1; r <= r2; ++r) {
            if (g.Case(a.c, r) != nullptr && Lit(EntreeDe(g, a.c, r), *lue)) return {};
        }
    }
    // The message shows the reading with the current day, the last one tried.
    const auto tenue = EntreeDe(g, a.c, a.r);
    return "  " + Cle(a.page, a.objet, a.c, a.r) + (a.r1 > 0 ? " (or its block's rows)" : "") + ": " + Cite(a.texte) +
           " entered should give " + Decrire(*lue) + ", the cell holds " +
           (tenue ? Cite(*tenue) : "its formula's figure") + "\n";
}

std::string Tenir(grid::TableauClasse& g, const EntreeAttendue& a) {
    // A figure is compared after reading the entry as a French number, with Proches tolerance.
    // Otherwise the text must match exactly.
    for (int r = a.r1 > 0 ? a.r1 : a.r; r <= (a.r1 > 0 ? a.r2 : a.r); ++r) {
        const auto tenue = EntreeDe(g, a.c, r);
        const auto v = tenue ? NombreFrancais(*tenue) : std::nullopt;
        if (a.nombre ? v && Proches(*v, *a.nombre) : tenue && *tenue == a.texte) return {};
    }
    const auto tenue = EntreeDe(g, a.c, a.r);
    return "  " + Cle(a.page, a.objet, a.c, a.r) + (a.r1 > 0 ? " (or its block's rows)" : "") + ": " + a.pourquoi +
           " should hold the entry " +
           (a.nombre ? Chiffre(*a.nombre) : Cite(a.texte)) + ", it holds " +
           (tenue ? Cite(*tenue) : "its formula's figure") + "\n";
}

// Expectation for cell c,r after value p is carried into it, by paste when `collage` is set. An
// empty field, or an empty, error or null value, means the old entry should stay.
void Portage(grid::TableauClasse& g, const std::string& page, const std::string& objet, int c, int r,
             const Portee& p, bool collage, std::vector<EntreeAttendue>& entrees,
             std::vector<SaisieAttendue>& saisies, const std::string* avant,
             const std::optional<std::string>* entreeAvant) {
    const formula::Valeur& v = p.valeur;
    const auto Tapee = [&](const std::string& texte) {
        if (auto a = Saisie(g, page, objet, c, r, texte, avant)) saisies.push_back(*a);
    };
    if (collage ? p.champ.empty() : v.estVide() || v.estErreur() || v.estNul()) {
        if (auto a = Gardee(g, page, objet, c, r, collage ? "a cell an empty field reaches" : "a cell filled from no value",
                            entreeAvant)) {
            entrees.push_back(*a);
        }
        return;
    }
    // A copy carries figures and texts; anything else goes as its field.
    if (collage && !v.estNombre() && !v.estChaine()) return Tapee(p.champ);
    const int cible = g.Attribut(c, r).TypeAffichage;
    // A non-boolean figure of source type 1 to 3 is stored as a value only when the target fits.
    // Type 3 needs a target of 3, types 1 and 2 need 1 or 2; otherwise its field is typed. From
    // type 2 into type 1 it is divided by 100, so 25 becomes 0.25.
    if (v.estNombre() && v.type() != formula::TypeValeur::Booleen && p.type >= 1 && p.type <= 3) {
        const bool parValeur = p.type == 3 ? cible == 3 : cible == 1 || cible == 2;
        if (!parValeur) return Tapee(p.champ);
        EntreeAttendue a{page, objet, c, r, v.EnDouble() / (p.type == 2 && cible == 1 ? 100 : 1), {},
                         "the value " + v.EnTexte() + " carried", 0, 0};
        if (const auto [d, f] = BlocTrie(g); d > 0 && r >= d && r <= f) a.r1 = d, a.r2 = f;
        entrees.push_back(a);
        return;
    }
    if (!v.estChaine()) return Tapee(p.champ);
    // A text goes on one line, each line break a blank.
    std::string t;
    const std::string x = v.EnTexte();
    // "a\r\nb" becomes "a b": CR LF counts as one break, and a lone CR or LF is also a blank.
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (x[k] == '\r' && k + 1 < x.size() && x[k + 1] == '\n') ++k;
        t += x[k] == '\r' || x[k] == '\n' ? ' ' : x[k];
    }
    Tapee(t);
}

std::optional<EntreeAttendue> Gardee(grid::TableauClasse& g, const std::string& page, const std::string& objet, int c,
                                     int r, const std::string& pourquoi, const std::optional<std::string>* avant) {
    // With `avant` given, the entry before the step is kept. A cell without an entry expects
    // nothing.
    const auto entree = avant ? *avant : EntreeDe(g, c, r);
    if (!entree) return std::nullopt;
    EntreeAttendue a{page, objet, c, r, std::nullopt, *entree, pourquoi, 0, 0};
    if (const auto [d, f] = BlocTrie(g); d > 0 && r >= d && r <= f) a.r1 = d, a.r2 = f;
    return a;
}

std::vector<EntreeAttendue> Fixees(grid::TableauClasse& g, const std::string& page, const std::string& objet, int c1,
                                   int r1, int c2, int r2) {
    std::vector<EntreeAttendue> v;
    // The range is clipped to 1..ColonneNb and 1..LigneNb. Only editable cells that exist count.
    for (int c = std::max(c1, 1); c <= std::min<int>(c2, g.ColonneNb()); ++c) {
        for (int r = std::max(r1, 1); r <= std::min<int>(r2, g.LigneNb()); ++r) {
            const grid::CaseTableau* x = g.Case(c, r);
            if (x == nullptr || !g.CaseEstEditable(c, r)) continue;
            EntreeAttendue a{page, objet, c, r, std::nullopt, {}, "the value fixed", 0, 0};
            if (const auto entree = EntreeDe(g, c, r)) {
                // An entry stays as it is.
                a.texte = *entree;
                a.pourquoi = "an entry left by the fixing";
            } else {
                const formula::Valeur w =
                    g.CaseValeurACopier(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
                // Cells whose copy value is an error expect nothing. Figures are compared
                // numerically, everything else as text.
                if (w.estErreur()) continue;
                if (w.estNombre()) {
                    a.nombre = w.EnDouble();
                } else {
                    a.texte = w.EnTexte();
                }
            }
            v.push_back(a);
        }
    }
    return v;
}

std::vector<EntreeAttendue> Converties(grid::TableauClasse& g, const std::string& page, const std::string& objet,
                                       int c1, int r1, int c2, int r2, double facteur) {
    std::vector<EntreeAttendue> v;
    for (int c = std::max(c1, 1); c <= std::min<int>(c2, g.ColonneNb()); ++c) {
        for (int r = std::max(r1, 1); r <= std::min<int>(r2, g.LigneNb()); ++r) {
            // Only display type 1 cells whose entry reads as a French number. Entry "10" with
            // facteur 2 expects 20.
            if (g.Attribut(c, r).TypeAffichage != 1) continue;
            const auto entree = EntreeDe(g, c, r);
            const auto montant = entree ? NombreFrancais(*entree) : std::nullopt;
            if (!montant) continue;
            v.push_back({page, objet, c, r, *montant * facteur, {}, "the amount " + *entree + " converted", 0, 0});
        }
    }
    return v;
}

std::string ChampDe(grid::TableauClasse& g, int c, int r) {
    std::string champ;
    // A cell on the kFondBascule background gives its raw text. Any other cell gives its displayed
    // value with line breaks made blanks. A leading byte 0xA4 is dropped.
    if (g.CaseCouleurFond(c, r) == grid::kFondBascule) {
        champ = g.Case(c, r) ? g.Case(c, r)->Texte : std::string();
    } else {
        // A line break, CR LF or either alone, would end the row.
        const std::string montre = g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
        for (std::size_t k = 0; k < montre.size(); ++k) {
            if (montre[k] == '\r' && k + 1 < montre.size() && montre[k + 1] == '\n') ++k;
            champ += montre[k] == '\r' || montre[k] == '\n' ? ' ' : montre[k];
        }
    }
    if (!champ.empty() && champ.front() == '\xA4') champ.erase(0, 1);
    return champ;
}

// Empty for an invalid selection. Displayed rows and columns run from either corner and map to
// stored indices; folded or unmapped ones are skipped. Fields are joined by tabs, and each row
// still ends in CR LF.
std::string PressePapierAttendu(grid::TableauClasse& g) {
    if (!g.SelectionEstValide()) return {};
    const grid::SelectionTableau& z = g.Selection();
    std::string t;
    for (int ra = std::min(z.HautGaucheLigne, z.BasDroiteLigne); ra <= std::max(z.HautGaucheLigne, z.BasDroiteLigne);
         ++ra) {
        const int r = g.LigneAfficheeVersStockee(ra);
        if (r < 1 || r > g.LigneNb() || g.Ligne(r).Pliee != 0) continue;
        bool premier = true;
        for (int ca = std::min(z.HautGaucheColonne, z.BasDroiteColonne);
             ca <= std::max(z.HautGaucheColonne, z.BasDroiteColonne); ++ca) {
            const int c = g.ColonneAfficheeVersStockee(ca);
            if (c < 1 || c > g.ColonneNb() || g.Colonne(c).Pliee != 0) continue;
            if (!premier) t += '\t';
            premier = false;
            t += ChampDe(g, c, r);
        }
        t += "\r\n";
    }
    return t;
}

}  // namespace korv::session
