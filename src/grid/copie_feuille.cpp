// Copy of a grid onto a sheet, step by step in the order the print engine
// and the exporters rely on: title, cells, title row, row and column
// formats, cell formats, then runs, sizes and merged zones.

#include "grid/copie_feuille.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "formula/nombres.h"
#include "grid/feuille.h"
#include "grid/grille_dessin.h"
#include "grid/tableau.h"
#include "grid/valeur_formatee.h"

namespace korv::grid {

namespace {


void Remplace(std::string& s, std::string_view de, std::string_view vers) {
    for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + vers.size())) {
        s.replace(p, de.size(), vers);
    }
}

std::string TexteAfficheParDefaut(TableauClasse& g, int c, int r) {
    return g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
}

// The sheet number of a print number text: "1 234,50" or "12,5 %".
std::optional<double> NombreImpression(std::string t) {
    Remplace(t, ",", ".");
    std::erase_if(t, [](char ch) { return ch == '%' || ch == ' ' || ch == '\xA0'; });
    return formula::LitNombre(t);
}

// A figure is nought when the print writes it so at its two decimals
// ("0.00", "0.00%" of a percentage): a residue of binary arithmetic
// (=30,3-20,2-10,1) or 0,004 is one; 0,04, which the screen rounds to
// "0,0", is not.
bool NulAuxDecimales(double v) {
    return std::isfinite(v) && FormatDecimales(v, 2, false).find_first_not_of("0,") == std::string::npos;
}

// A nought figure is copied blank. A cell with a value of its own says by
// it; otherwise its text does.
bool ChiffreNul(std::string_view nombre, const std::optional<double>& valeur) {
    const auto lu = formula::LitNombre(nombre);
    return lu && NulAuxDecimales(valeur.value_or(*lu));
}

// Numbers (order statuses aside), percentages and dates.
bool MontreUnChiffre(const TableauCaseAttributClasse& a) {
    return a.TypeAffichage == 2 || a.TypeAffichage == 3 || (a.TypeAffichage == 1 && a.SousFormat != 2);
}

RemplissageFeuille Fond(int motif, std::int32_t a, std::int32_t b) { return {motif, a, b}; }

std::int32_t Gris(int v) { return v | (v << 8) | (v << 16); }

BordsFeuille Cote(int bit) {
    BordsFeuille b;
    if (bit == 1) b.haut = 1;
    if (bit == 2) b.droite = 1;
    if (bit == 4) b.bas = 1;
    if (bit == 8) b.gauche = 1;
    return b;
}

}  // namespace

std::string TitreImpressionFeuille(std::string_view titre, std::string_view monnaie) {
    std::string t(titre);
    Remplace(t, "\xA7", "'");
    Remplace(t, "\xA4", ".");
    Remplace(t, "$monnaie", "(unit\xE9 : " + std::string(monnaie) + ")");
    return t;
}

void CopierVersBook(TableauClasse& g, Classeur& classeur, int numero, const ContexteCopie& ctx) {
    const int mode = ctx.mode;
    const bool impression = mode == 1;
    const bool texteComplet = mode == 1 || mode == 3 || mode == 4;
    // The print event of the grid's first cell. (The print engine shows its
    // export modes 3 and 4 as 0 and 2 while it runs.)
    (void)g.DeclencheSur(1, 1, "SUR IMPRESSION");
    // A cell still waiting for its value (an entry on another page changed
    // what it reads since its own page was last shown) is computed now: the
    // copy shows values, never blanks where the page would show figures.
    // Off the current page a cell that acts (asks a question, runs a
    // script) still waits for its own page.
    g.RecalculPourCopie();

    // The grid keeps its own title and folds: only the copy changes.
    const std::string titre = TitreImpressionFeuille(g.ImprimeTitreRetourne(), ctx.monnaie);
    Feuille& f = classeur.FeuilleNumero(numero);
    f.nom = std::to_string(numero);
    const int decal = titre.empty() ? 0 : 1;
    if (!titre.empty()) {
        f.Texte(1, 1, texteComplet ? titre : std::string(10, ' '));
        f.nom = titre;
    }
    const int taille = impression ? 9 : 7;
    f.taillePolice = taille + 1;

    const bool sansPlis = mode == 2 || mode == 4;
    const int nc = g.ColonneNb();
    const int nl = g.LigneNb();
    // Sheet positions of the printable rows and columns; 0 for the others.
    std::vector<int> ligneFeuille(static_cast<std::size_t>(nl + 1), 0);
    std::vector<int> colonneFeuille(static_cast<std::size_t>(nc + 1), 0);
    int n = 0;
    for (int r = 1; r <= nl; ++r) {
        const auto& x = g.Ligne(r);
        if (x.AttributImpression.Imprimable == 0 || (sansPlis && x.Pliee == -1)) continue;
        ligneFeuille[static_cast<std::size_t>(r)] = ++n + decal;
    }
    n = 0;
    for (int c = 1; c <= nc; ++c) {
        const auto& x = g.Colonne(c);
        if (x.AttributImpression.Imprimable == 0 || (sansPlis && x.Pliee == -1)) continue;
        colonneFeuille[static_cast<std::size_t>(c)] = ++n;
    }
    auto plage = [](int r, int c) { return PlageFeuille{r, c, r, c}; };

    // Whether the grid holds an action-plan cell: its title then prints
    // from the top left as those cells do.
    bool actionPlan = false;
    for (int r = 1; r <= nl; ++r) {
        const int fr = ligneFeuille[static_cast<std::size_t>(r)];
        if (fr == 0) continue;
        for (int c = 1; c <= nc; ++c) {
            const int fc = colonneFeuille[static_cast<std::size_t>(c)];
            if (fc == 0) continue;
            const CaseTableau& x = *g.Case(c, r);
            const auto& a = x.Attribut();
            std::string t;
            // The figure the display text shows, with all its digits.
            std::optional<double> valeur;
            // An action-plan cell prints from its top left; every other
            // cell keeps the alignment its own format gives, as on the screen.
            bool celluleActionPlan = false;
            if (a.CouleurFond == kFondBascule) {
                if (a.Invisible == 0) {
                    f.Remplir(plage(fr, fc), Fond(1, 0, x.Texte != "0" ? 0 : kBlanc));
                    f.Bords(plage(fr, fc), BordsFeuille{1, 1, 1, 1, Gris(200)});
                }
            } else if (EstFondPlanAction(a.CouleurFond)) {
                actionPlan = true;
                celluleActionPlan = true;
                if (a.Fusion != 2) t = x.Texte;
                if (CommenceParCadre(t)) t.erase(0, 1);
                // As in any other cell, a line break prints and exports as
                // one blank: an action's row keeps one line's height (its
                // exported row is fixed at one), and no word is lost.
                Remplace(t, "\r\n", " ");
            } else if (a.Fusion != 2 &&
                       !g.CaseInvalidationCalculee(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)) &&
                       a.Invisible == 0 && a.CouleurTexte != kBlanc) {
                // (A merged run's later cell shows none of its own text on
                // the screen, only the run's: a fill across the run may have
                // left one there, which must not print over the run's.)
                t = ctx.texteAffiche ? ctx.texteAffiche(g, c, r) : TexteAfficheParDefaut(g, c, r);
                valeur = CaseValeurNombre(x);
                Remplace(t, "-\r\n-", "");
                // A line break prints and exports as one blank, whatever
                // the path (a page printed from a method step too): the
                // words on either side stay apart and none is lost.
                Remplace(t, "\r\n", " ");
            }

            // A "<br>" is the line break the screen draws: in the copy, as
            // any line break, one blank keeps the words on either side apart.
            Remplace(t, "<br>", " ");
            int alignement = 3;
            if (t.rfind("\xA4", 0) == 0) {
                t.erase(0, 1);
                alignement = 2;
            }
            switch (a.TypeAffichage) {
            case 0:
                if (a.SousFormat == 9) {
                    t += " :";
                    alignement = 2;
                } else if (a.SousFormat == 10) {
                    alignement = 3;
                } else if (a.SousFormat == 11) {
                    t = "    " + t;
                    alignement = 3;
                } else if (a.SousFormat == 12) {
                    Remplace(t, "\r\n", " ");
                }
                break;
            case 1:
                if (a.SousFormat == 2 || a.SousFormat == 5) {
                    alignement = 3;
                } else {
                    alignement = 4;
                    if (ChiffreNul(t, valeur)) t.clear();
                }
                break;
            case 2:
                alignement = 4;
                if (!t.empty() && ChiffreNul(std::string_view(t).substr(0, t.size() - 1), valeur)) t.clear();
                break;
            default: alignement = 3; break;
            }

            // The figure of a number or percentage cell: only a text that
            // reads as a number is one (an order status stays a word). It
            // is the cell's own value, never the shown text read back: the
            // copy's two decimals would show digits the screen rounded away.
            std::optional<double> figure;
            if (!t.empty() && (a.TypeAffichage == 1 || a.TypeAffichage == 2)) {
                if (const auto lu = NombreImpression(t)) {
                    double v = valeur.value_or(*lu);
                    // A nought where noughts print is a plain 0: -0,004
                    // by "0.00" would read "-0,00".
                    if (NulAuxDecimales(v)) v = 0;
                    figure = a.TypeAffichage == 2 ? v / 100 : v;
                }
            }
            if (figure && impression && ctx.chiffreTropLarge && ctx.chiffreTropLarge(g, c, r)) {
                // The print shows what the screen shows; an export keeps the
                // figure.
                t = kChiffreTropLarge;
                figure.reset();
            }
            if (t.empty()) {
                f.Vider(plage(fr, fc));
            } else if (figure) {
                // The print shows the number by its format; other uses show
                // the grid's text, and a workbook still holds the number.
                if (impression) {
                    f.Nombre(fr, fc, *figure);
                } else {
                    f.Texte(fr, fc, t, figure);
                }
                f.Format(plage(fr, fc), a.TypeAffichage == 2 ? "0.00%" : "0.00");
            } else {
                f.Texte(fr, fc, t);
            }
            if (celluleActionPlan) {
                f.Alignement(plage(fr, fc), 1, true, 1);
            } else {
                // A figure, a percentage or a date is one token, as on the
                // screen: it never breaks over lines; texts wrap in their
                // column.
                f.Alignement(plage(fr, fc), alignement, !MontreUnChiffre(a), 2);
            }
        }
    }

    // Title row.
    f.titreImpression = titre;
    if (!titre.empty()) {
        f.Texte(1, 1, texteComplet ? titre : std::string(titre.size(), ' '));
        if (actionPlan) {
            f.Alignement(plage(1, 1), 1, true, 1);
        } else {
            f.Alignement(plage(1, 1), 2, false, 2);
        }
        f.Police(plage(1, 1), PoliceFeuille{"ARIAL", 10, true, false, false, false, 0});
        const int colonnes = f.ColonnesUtilisees();
        if (colonnes >= 2) f.Vider(PlageFeuille{1, 2, 1, colonnes});
    }

    // Row and column formats.
    auto formats = [&](const ImpressionTableauAttribut& a, const PlageFeuille& p, bool ligne, int position) {
        if (a.Attribut4 == 1) (ligne ? f.sautsLignes : f.sautsColonnes).push_back(position);
        if (a.ImprimeBord >= 1 && a.ImprimeBord <= 4 && titre != " ") {
            static constexpr int gauche[] = {-1, 1, 1, 6};
            static constexpr int droite[] = {1, -1, 1, -1};
            BordsFeuille b;
            b.gauche = gauche[a.ImprimeBord - 1];
            b.droite = droite[a.ImprimeBord - 1];
            f.Bords(p, b);
        }
        if (a.ImprimeFond != 0) {
            static constexpr int gris[] = {200, 160, 120};
            const int k = std::clamp<int>(a.ImprimeFond, 1, 3) - 1;
            f.Remplir(p, impression ? Fond(1, Gris(gris[k]), Gris(gris[k])) : Fond(a.ImprimeFond == 1 ? 17 : 18, 0, kBlanc));
        }
        if (a.ImprimeFormat != 0 || a.Attribut8 != 0) {
            PoliceFeuille police;
            police.taille = taille + 1;
            police.gras = a.ImprimeFormat != 0;
            f.Police(p, police);
        }
    };
    const int colonnesUtilisees = std::max(1, f.ColonnesUtilisees());
    const int lignesUtilisees = std::max(1, f.LignesUtilisees());
    for (int r = 1; r <= nl; ++r) {
        const int fr = ligneFeuille[static_cast<std::size_t>(r)];
        if (fr != 0) formats(g.Ligne(r).AttributImpression, PlageFeuille{fr, 1, fr, colonnesUtilisees}, true, fr);
    }
    for (int c = 1; c <= nc; ++c) {
        const int fc = colonneFeuille[static_cast<std::size_t>(c)];
        if (fc != 0) {
            formats(g.Colonne(c).AttributImpression, PlageFeuille{1 + decal, fc, lignesUtilisees, fc}, false, fc);
        }
    }

    // Cell formats.
    for (int r = 1; r <= nl; ++r) {
        const int fr = ligneFeuille[static_cast<std::size_t>(r)];
        if (fr == 0) continue;
        for (int c = 1; c <= nc; ++c) {
            const int fc = colonneFeuille[static_cast<std::size_t>(c)];
            if (fc == 0) continue;
            const CaseTableau& x = *g.Case(c, r);
            const auto& a = x.Attribut();
            if (a.TypeAffichage == 0 && a.SousFormat == 9) {
                PoliceFeuille police;
                police.taille = taille + 1;
                police.gras = true;
                f.Police(plage(fr, fc), police);
            }
            if (actionPlan && a.CouleurFond >= -23 && a.CouleurFond <= -19) {
                const int k = a.CouleurFond + 23;  // 0 for -23 .. 4 for -19
                static constexpr int autre[] = {90, 120, 140, 180, 210};
                static constexpr int imprime[] = {120, 140, 180, 210, 210};
                RemplissageFeuille fond;
                if (mode == 3 || mode == 4) {
                    fond = Fond(2 + k, 0, kBlanc);
                } else if (impression) {
                    fond = k == 3 ? Fond(2, Gris(210), kBlanc)
                         : k == 4 ? Fond(17, Gris(210), kBlanc)
                                  : Fond(1, Gris(imprime[k]), Gris(imprime[k]));
                } else {
                    fond = Fond(1, Gris(autre[k]), Gris(autre[k]));
                }
                f.Remplir(plage(fr, fc), fond);
                if (CommenceParCadre(x.Texte)) {
                    for (int bit : {1, 2, 4, 8}) {
                        if (x.Texte.front() & bit) f.Bords(plage(fr, fc), Cote(bit));
                    }
                }
            }
            if (a.CouleurTexte != 0) f.CouleurTexte(plage(fr, fc), a.CouleurTexte);
        }
    }

    // Runs of rows and columns marked to repeat on every page: the first run.
    auto premiereSuite = [](const std::vector<int>& positions, auto&& marque, int nb) {
        std::pair<int, int> suite{0, 0};
        for (int i = 1; i <= nb; ++i) {
            const int p = positions[static_cast<std::size_t>(i)];
            if (p == 0) continue;
            if (marque(i)) {
                if (suite.first == 0) suite.first = p;
                if (suite.second == 0 || suite.second == p - 1) {
                    suite.second = p;
                    continue;
                }
            }
            if (suite.first != 0) break;
        }
        return suite;
    };
    if (nl >= 2) {
        f.lignesFixes = premiereSuite(ligneFeuille, [&](int r) { return g.Ligne(r).AttributImpression.Attribut3 != 0; }, nl);
        f.colonnesFixes =
            premiereSuite(colonneFeuille, [&](int c) { return g.Colonne(c).AttributImpression.Attribut3 != 0; }, nc);
    }

    // Outline of the used range below the title row, then the sizes of rows
    // and columns given a minimum size, then the merged zones. (The title
    // stands above the table, as do the columns' formats.)
    const int lu = f.LignesUtilisees();
    const int cu = f.ColonnesUtilisees();
    if (lu > decal && cu > 0) {
        f.Bords(PlageFeuille{1 + decal, 1, 1 + decal, cu}, Cote(1));
        f.Bords(PlageFeuille{1 + decal, cu, lu, cu}, Cote(2));
        f.Bords(PlageFeuille{1 + decal, 1, lu, 1}, Cote(8));
        f.Bords(PlageFeuille{lu, 1, lu, cu}, Cote(4));
    }
    // The title row stands apart from the table: a pixel's square of twips
    // taller than a plain row.
    if (decal == 1) f.hauteurs[1] = kHauteurLigneFeuille + ctx.twipsParPixelY * ctx.twipsParPixelY;
    for (int r = 1; r <= nl; ++r) {
        const int fr = ligneFeuille[static_cast<std::size_t>(r)];
        const auto m = g.Ligne(r).AttributImpression.LargeurMinimale;
        if (fr != 0 && m != 0) f.hauteurs[fr] = ctx.twipsParPixelY * m;
    }
    for (int c = 1; c <= nc; ++c) {
        const int fc = colonneFeuille[static_cast<std::size_t>(c)];
        const auto m = g.Colonne(c).AttributImpression.LargeurMinimale;
        if (fc != 0 && m != 0) f.largeurs[fc] = ctx.twipsParPixelX * m;
    }
    for (int r = 1; r <= nl; ++r) {
        const int fr = ligneFeuille[static_cast<std::size_t>(r)];
        if (fr == 0) continue;
        for (int c = 1; c <= nc; ++c) {
            const int fc = colonneFeuille[static_cast<std::size_t>(c)];
            if (fc == 0 || g.Attribut(c, r).Fusion != 1) continue;
            int fin = fc;
            for (int k = c + 1; k <= nc && g.Attribut(k, r).Fusion == 2; ++k) {
                if (colonneFeuille[static_cast<std::size_t>(k)] != 0) fin = colonneFeuille[static_cast<std::size_t>(k)];
            }
            if (fin > fc) {
                // One zone wherever the sheet goes, as on the screen: framed,
                // its text centred across its cells. An RTF table cell so
                // aligned spans up to the first right border, the run's end.
                const PlageFeuille z{fr, fc, fr, fin};
                f.fusions.push_back(z);
                f.Bords(z, Cote(1));
                f.Bords(z, Cote(4));
                f.Bords(PlageFeuille{fr, fc, fr, fc}, Cote(8));
                f.Bords(PlageFeuille{fr, fin, fr, fin}, Cote(2));
                f.Alignement(z, 7, true, 2);
            }
        }
    }
}

}  // namespace korv::grid
