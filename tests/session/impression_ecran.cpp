#include "session/impression_ecran.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <QFont>
#include <QFontMetricsF>

#include "display/affichage.h"
#include "display/grille_pinceau.h"
#include "engine/moteur.h"
#include "formula/nombres.h"
#include "formula/valeur.h"
#include "grid/case_tableau.h"
#include "grid/feuille.h"
#include "grid/grille_dessin.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "grid/valeur_formatee.h"
#include "platform/cp1252.h"
#include "platform/qt_cp1252.h"
#include "print/export_tableau_rtf.h"
#include "print/feuille_imprimee.h"
#include "print/travail.h"
#include "print/classeur_xls_lu.h"
#include "programme/pilote_programme.h"
#include "rtf/document.h"
#include "rtf/lecteur.h"
#include "session/impression_lue.h"
#include "session/operation.h"
#include "session/session.h"

namespace korv::session {

namespace {

std::string Cle(const std::string& page, const std::string& objet, int c, int r) {
    return page + "." + objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
}

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A cell's value as a copy reads it, as text; "" when it is empty or an
// error.
std::string Valeur(grid::TableauClasse& g, int c, int r) {
    const formula::Valeur v = g.CaseValeurACopier(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    return v.estVide() || v.estErreur() || v.estNul() ? std::string() : v.EnTexte();
}

// Grids by page and name.
using Grilles = std::vector<std::pair<std::string, std::string>>;

// A text as a printed cell shows it: a line break, written or "<br>",
// as one blank.
std::string SurUneLigne(std::string t) {
    for (std::size_t k; (k = t.find("<br>")) != std::string::npos;) t.replace(k, 4, " ");
    for (std::size_t k; (k = t.find("\r\n")) != std::string::npos;) t.replace(k, 2, " ");
    std::replace(t.begin(), t.end(), '\n', ' ');
    return t;
}

// What a printed or exported cell of the own scene's grids shows: what the
// screen shows, but for the differences the print's rules make: a figure
// prints its value with two decimals and no thousands blank, a percentage
// its value with two decimals and a % sign, a value those two decimals
// write as nought prints blank (one the screen only rounds to nought, as
// 0,04, prints), and so do the cells below.
std::string Imprimable(grid::TableauClasse& g, int c, int r) {
    std::string affiche = g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    // A first character below 32 holds the sides of the cell's frame: the
    // screen draws them, not the character.
    if (grid::CommenceParCadre(affiche)) affiche.erase(0, 1);
    const std::string ecran = SurUneLigne(affiche);
    const auto& a = g.Attribut(c, r);
    // A cell the screen greys as invalid, an invisible cell and a white text
    // print nothing.
    if (g.CaseInvalidationCalculee(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)) || a.Invisible != 0 ||
        a.CouleurTexte == 0xFFFFFF) {
        return {};
    }
    // A cell that continues a merged run shows the run's first cell, none
    // of its own text (a fill across the run may have written one there).
    if (a.Fusion == 2) return {};
    // A check cell shows a box, no text: it prints nothing.
    if (a.CouleurFond == grid::kFondBascule) return {};
    const auto v = formula::LitNombre(Valeur(g, c, r));
    const bool chiffre = (a.TypeAffichage == 1 && a.SousFormat != 2 && a.SousFormat != 5) || a.TypeAffichage == 2;
    if (ecran.empty() || !chiffre) return ecran;
    if (!v) return ecran;
    const std::string deuxDecimales = grid::FormatDecimales(*v, 2, false);
    if (deuxDecimales.find_first_not_of("0,") == std::string::npos) return {};
    return deuxDecimales + (a.TypeAffichage == 2 ? "%" : "");
}

// What a printed cell shows: a figure the screen, drawing the grid in its
// own font and pixels, shows as "###" prints as "###"; any other cell as
// `Imprimable` says.
std::string ImprimeCommeEcran(Session& s, grid::TableauClasse& g, int c, int r) {
    std::string t = Imprimable(g, c, r);
    if (t.empty()) return t;
    programme::Programme& prog = s.Pilote().Programme();
    display::AffichagePage& ecran = prog.Affichage();
    display::PinceauSurface pinceau(ecran.PageTampon, ecran.images, prog.Moteur().scene.entete.repertoireScene);
    grid::DessinGrille dessin(
        g, pinceau, [&](int k, int l) { return prog.Grilles().TexteAffiche(g, k, l); }, true);
    return dessin.ChiffreTropLarge(c, r) ? std::string(grid::kChiffreTropLarge) : t;
}

using TexteAttendu = std::function<std::string(grid::TableauClasse&, int, int)>;

TexteAttendu ImprimeCommeEcran(Session& s) {
    return [&s](grid::TableauClasse& g, int c, int r) { return ImprimeCommeEcran(s, g, c, r); };
}

const Grilles kGrillesImprimees{{"DEBUT", "T"}, {"DEBUT", "CHIFFRES"}, {"DEBUT", "M"}};
// OUTILS's print: its three grids, each on a page of its own.
const Grilles kGrillesOutils{{"OUTILS", "CASES"}, {"OUTILS", "TRIF"}, {"OUTILS", "INV"}};

// Each cell a grid prints, with its place on the sheet (row, column), which
// holds the printable rows and columns one after the other: a row or column
// set not to print leaves no gap. `f` returns false to stop.
void PourChaqueCaseImprimee(grid::TableauClasse& g, const std::function<bool(int, int, int, int)>& f) {
    int rf = 0;
    for (int r = 1; r <= g.LigneNb(); ++r) {
        if (g.Ligne(r).AttributImpression.Imprimable == 0) continue;
        ++rf;
        int cf = 0;
        for (int c = 1; c <= g.ColonneNb(); ++c) {
            if (g.Colonne(c).AttributImpression.Imprimable == 0) continue;
            if (!f(rf, ++cf, c, r)) return;
        }
    }
}

// The rows a grid prints: all but those set not to print.
int LignesImprimables(grid::TableauClasse& g) {
    int n = 0;
    for (int r = 1; r <= g.LigneNb(); ++r) n += g.Ligne(r).AttributImpression.Imprimable != 0 ? 1 : 0;
    return n;
}

// The columns a grid prints: all but those set not to print.
int ColonnesImprimables(grid::TableauClasse& g) {
    int n = 0;
    for (int c = 1; c <= g.ColonneNb(); ++c) n += g.Colonne(c).AttributImpression.Imprimable != 0 ? 1 : 0;
    return n;
}

// Each printed (or exported) sheet against its grid's screen; `texte`
// gives the text of a sheet's cell, `lignes` the rows of each sheet, its
// title row included (none: a sheet that keeps no blank row is not
// counted), `titre` whether it has one, `colonnes` (where given) the
// columns of each sheet: every printable row and column of the grid is
// there, blank ones too, and no other.
std::string ContreEcran(Session& s, const Grilles& grilles, std::size_t feuilles,
                        const std::function<std::string(std::size_t, int, int, int, int)>& texte,
                        const std::function<int(std::size_t)>& lignes, const std::function<bool(std::size_t)>& titre,
                        const std::function<int(std::size_t)>& colonnes = {},
                        const TexteAttendu& attenduDe = Imprimable) {
    if (feuilles != grilles.size()) {
        return "  " + std::to_string(feuilles) + " sheets printed, not " + std::to_string(grilles.size()) + "\n";
    }
    std::string d;
    int n = 0;
    for (std::size_t k = 0; k < grilles.size(); ++k) {
        const auto& [page, objet] = grilles[k];
        grid::TableauClasse* g = s.Grille(page, objet);
        if (g == nullptr) return "  no grid " + page + "." + objet + "\n";
        if (const int attendues = LignesImprimables(*g) + (titre(k) ? 1 : 0); lignes && lignes(k) != attendues) {
            d += "  " + page + "." + objet + ": " + std::to_string(lignes(k)) + " rows, not " +
                 std::to_string(attendues) + "\n";
            ++n;
        }
        if (const int attendues = ColonnesImprimables(*g); colonnes && colonnes(k) != attendues) {
            d += "  " + page + "." + objet + ": " + std::to_string(colonnes(k)) + " columns, not " +
                 std::to_string(attendues) + "\n";
            ++n;
        }
        PourChaqueCaseImprimee(*g, [&](int rf, int cf, int c, int r) {
            const std::string attendu = attenduDe(*g, c, r), obtenu = texte(k, rf, cf, c, r);
            if (obtenu != attendu && ++n <= 6) {
                d += "  " + Cle(page, objet, c, r) + ": expected \"" + attendu + "\", got \"" + obtenu + "\"\n";
            }
            return true;
        });
    }
    if (n > 6) d += "  ... " + std::to_string(n - 6) + " more\n";
    return d;
}

// The printed cells of a row or column a script set to print in bold are
// bold on the sheet.
std::string GrasContreZones(Session& s, const Grilles& grilles) {
    const auto& feuilles = s.Pilote().Programme().TravailImpression().feuilles;
    for (std::size_t k = 0; k < grilles.size() && k < feuilles.size(); ++k) {
        grid::TableauClasse* g = s.Grille(grilles[k].first, grilles[k].second);
        const grid::Feuille* f = feuilles[k]->Feuille();
        if (g == nullptr || f == nullptr) continue;
        const int titre = feuilles[k]->LigneTitreImpression() ? 1 : 0;
        std::string d;
        PourChaqueCaseImprimee(*g, [&](int rf, int cf, int c, int r) {
            if (g->Ligne(r).AttributImpression.ImprimeFormat == 0 && g->Colonne(c).AttributImpression.ImprimeFormat == 0) {
                return true;
            }
            const grid::CelluleFeuille* y = f->Cellule(rf + titre, cf);
            if (y != nullptr && y->police && y->police->gras) return true;
            d = "  " + Cle(grilles[k].first, grilles[k].second, c, r) + " is set to print in bold and is not bold on the sheet\n";
            return false;
        });
        if (!d.empty()) return d;
    }
    return {};
}

std::string ImpressionContreEcran(Session& s, const Grilles& grilles) {
    if (std::string d = GrasContreZones(s, grilles); !d.empty()) return d;
    const auto& feuilles = s.Pilote().Programme().TravailImpression().feuilles;
    return ContreEcran(s, grilles, feuilles.size(), [&](std::size_t k, int r, int c, int, int) {
        const grid::Feuille* f = feuilles[k]->Feuille();
        // A grid given a print title prints it in the sheet's first row.
        const int titre = feuilles[k]->LigneTitreImpression() ? 1 : 0;
        const grid::CelluleFeuille* y = f ? f->Cellule(r + titre, c) : nullptr;
        return y ? print::TexteCelluleFeuille(*y) : std::string();
    }, [&](std::size_t k) { return feuilles[k]->DerniereLigne(); },
       [&](std::size_t k) { return feuilles[k]->LigneTitreImpression(); }, {}, ImprimeCommeEcran(s));
}

// The tab-delimited export: the sheets one after the other, an empty line
// between two.
std::string ExportContreEcran(Session& s, const std::string& chemin, const Grilles& grilles,
                              const std::vector<std::string>& titres) {
    const std::string t = Lire(chemin);
    std::vector<std::vector<std::vector<std::string>>> feuilles(1);
    std::size_t debut = 0;
    while (debut < t.size()) {
        std::size_t fin = t.find("\r\n", debut);
        if (fin == std::string::npos) fin = t.size();
        const std::string ligne = t.substr(debut, fin - debut);
        debut = fin + 2;
        if (ligne.empty()) {
            feuilles.emplace_back();
            continue;
        }
        std::vector<std::string> champs;
        std::size_t a = 0;
        for (std::size_t b; (b = ligne.find('\t', a)) != std::string::npos; a = b + 1) champs.push_back(ligne.substr(a, b - a));
        champs.push_back(ligne.substr(a));
        feuilles.back().push_back(champs);
    }
    // A grid given a print title exports it alone on the sheet's first line.
    std::string d;
    for (std::size_t k = 0; k < titres.size() && k < feuilles.size(); ++k) {
        const auto& f = feuilles[k];
        if (f.empty() || f[0].empty() || f[0][0] != titres[k] ||
            std::any_of(f[0].begin() + 1, f[0].end(), [](const std::string& x) { return !x.empty(); })) {
            d += "  sheet " + std::to_string(k + 1) + " does not start with its title \"" + titres[k] + "\"\n";
        }
    }
    return d + ContreEcran(s, grilles, feuilles.size(), [&](std::size_t k, int r, int c, int, int) {
        const auto& f = feuilles[k];
        if (k < titres.size()) ++r;
        if (r > static_cast<int>(f.size()) || c > static_cast<int>(f[r - 1].size())) return std::string();
        return f[r - 1][c - 1];
    }, [&](std::size_t k) { return static_cast<int>(feuilles[k].size()); },
       [&](std::size_t k) { return k < titres.size(); },
       [&](std::size_t k) {
           std::size_t n = 0;
           for (std::size_t r = k < titres.size() ? 1 : 0; r < feuilles[k].size(); ++r) n = std::max(n, feuilles[k][r].size());
           return static_cast<int>(n);
       });
}

// An Excel 5 cell holds at most 255 characters of text.
constexpr std::size_t kTexteClasseurMax = 255;

// The workbook export, read back by libfreexl: each sheet's cells as the
// text export prints them; a figure is its cell's value (a percentage's
// as a fraction, which the sheet's "0.00%" shows in percent), and a cell
// the print leaves blank holds nothing. A workbook writes no record for a
// blank cell: its extent is the one its sheet declares, which holds every
// printable row and column and no other. A cell holds at most 255
// characters of a text: with the user told so, a longer one is held to its
// first 255, and the notice to a text that long.
std::string ClasseurContreEcran(Session& s, const std::string& chemin, const Grilles& grilles,
                                const std::vector<std::string>& titres) {
    const print::test::LectureFreexl l = print::test::LireAvecFreexl(chemin);
    if (l.code != FREEXL_OK) return "  libfreexl cannot read the workbook (" + std::to_string(l.code) + ")\n";
    static const std::string kCoupe =
        "Un texte de plus de 255 caract\xE8res ne tient pas dans une case d'un classeur Excel 5 : il y est coup\xE9. "
        "Le format texte d\xE9limit\xE9 (*.txt) le garde entier, sur une ligne.";
    bool annonce = false, long255 = false;
    for (std::size_t k = s.MessagesDuPas(); k < s.NombreMessages(); ++k) annonce = annonce || s.Message(k) == kCoupe;
    const TexteAttendu attendu = [&](grid::TableauClasse& g, int c, int r) {
        std::string t = Imprimable(g, c, r);
        long255 = long255 || t.size() > kTexteClasseurMax;
        if (annonce && t.size() > kTexteClasseurMax) t.resize(kTexteClasseurMax);
        return t;
    };
    std::string d;
    for (std::size_t k = 0; k < titres.size() && k < l.feuilles.size(); ++k) {
        const auto i = l.feuilles[k].valeurs.find({0u, static_cast<unsigned short>(0)});
        if (i == l.feuilles[k].valeurs.end() || platform::Utf8VersCp1252(i->second.substr(2)) != titres[k]) {
            d += "  sheet " + std::to_string(k + 1) + " does not start with its title \"" + titres[k] + "\"\n";
        }
    }
    // The workbook's sheets past the grids' are empty.
    std::size_t feuilles = l.feuilles.size();
    while (feuilles > grilles.size() && l.feuilles[feuilles - 1].valeurs.empty()) --feuilles;
    d += ContreEcran(s, grilles, feuilles, [&](std::size_t k, int rf, int cf, int c, int r) -> std::string {
        const auto& valeurs = l.feuilles[k].valeurs;
        const unsigned ligne = static_cast<unsigned>(rf - 1 + (k < titres.size() ? 1 : 0));
        const auto i = valeurs.find({ligne, static_cast<unsigned short>(cf - 1)});
        if (i == valeurs.end()) return {};
        const std::string& v = i->second;
        if (v.starts_with("t:")) return platform::Utf8VersCp1252(v.substr(2));
        grid::TableauClasse* g = s.Grille(grilles[k].first, grilles[k].second);
        const std::string imprimable = Imprimable(*g, c, r);
        const auto valeur = formula::LitNombre(Valeur(*g, c, r));
        if (!v.starts_with("n:") || imprimable.empty() || !valeur) return v;
        const double x = std::stod(v.substr(2)) * (g->Attribut(c, r).TypeAffichage == 2 ? 100 : 1);
        if (std::fabs(x - *valeur) > 1e-9 * std::max(1.0, std::fabs(*valeur))) return v + " (the cell's value " + Valeur(*g, c, r) + ")";
        return imprimable;
    }, [&](std::size_t k) { return static_cast<int>(l.feuilles[k].lignes); },
       [&](std::size_t k) { return k < titres.size(); },
       [&](std::size_t k) { return static_cast<int>(l.feuilles[k].colonnes); }, attendu);
    if (annonce && !long255) d += "  the user is told a text is cut, and none exported is longer than 255 characters\n";
    return d;
}

// A cell of a grid exported into an RTF text: what the screen shows, a
// line break one blank; blank where a print leaves it blank. Its figures
// are not the print's: the table takes the display text.
std::string ExportableEnTexte(grid::TableauClasse& g, int c, int r) {
    if (Imprimable(g, c, r).empty()) return {};
    return SurUneLigne(g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)));
}

// How many columns of each grid repeat at the left of every band: the
// printed columns marked to, in a run from the first printed one.
std::vector<int> ColonnesTitre(Session& s, const Grilles& grilles) {
    std::vector<int> v;
    for (const auto& [page, objet] : grilles) {
        int n = 0;
        if (grid::TableauClasse* g = s.Grille(page, objet)) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                const auto& a = g->Colonne(c).AttributImpression;
                if (a.Imprimable == 0) continue;
                if (a.Attribut3 == 0) break;
                ++n;
            }
        }
        v.push_back(n);
    }
    return v;
}

// The grids a print shows, as the screen shows them, each row the words
// of its cells in column order, with the print's differences.
// `titres`: how many columns of each grid's sheet are its title columns.
// A printed text that may take several lines of its cell: one holding a
// line break, or of several words wider than its column would be even at
// the narrowest letters a 10-point font prints (4 points a letter).
// The words of a printed text cell that may be wider than its column: the
// print breaks such a word inside it rather than lose its end. Measured in
// the print's 10-point Arial, with a few points to spare for the cell's
// inner margins; a figure, date or percentage is never broken ("###").
std::vector<std::string> Secables(grid::TableauClasse& g, int c, int r, const std::string& imprime) {
    const auto& a = g.Attribut(c, r);
    if (a.TypeAffichage != 0 && !grid::EstFondPlanAction(a.CouleurFond)) return {};
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(100);
    const QFontMetricsF m(police);
    const double place = g.Colonne(c).Taille / 20.0 - 6;
    std::vector<std::string> v;
    for (const std::string& mot : Mots(imprime)) {
        if (m.horizontalAdvance(platform::VersQString(mot)) / 10 > place) v.push_back(mot);
    }
    return v;
}

bool PeutPlier(grid::TableauClasse& g, int c, int r, const std::string& imprime) {
    if (!Secables(g, c, r, imprime).empty()) return true;
    const std::string& t = g.Case(c, r) ? g.Case(c, r)->Texte : std::string();
    // An action-plan cell prints its text from the top of its row, not
    // level with the row's other cells.
    if (!imprime.empty() && grid::EstFondPlanAction(g.Attribut(c, r).CouleurFond)) return true;
    if (t.find("<br>") != std::string::npos || t.find('\n') != std::string::npos) return true;
    return Mots(imprime).size() > 1 && static_cast<int>(imprime.size()) * 4 * 20 > g.Colonne(c).Taille;
}

// Whether a cell's text prints from its row's top: an action's does, but
// for a merged run's, centred in its zone as on the screen.
bool DuHaut(grid::TableauClasse& g, int c, int r) {
    const auto& a = g.Attribut(c, r);
    return grid::EstFondPlanAction(a.CouleurFond) && a.Fusion != 1;
}

// Whether the operation just played told the user a row taller than a
// page prints cut at the page's bottom.
bool CoupeAnnoncee(Session& s) {
    static const std::string kCoupe =
        "Une case du tableau est plus haute qu'une page : son texte est imprim\xE9 coup\xE9 au bas de la page.";
    for (std::size_t k = s.MessagesDuPas(); k < s.NombreMessages(); ++k) {
        if (s.Message(k) == kCoupe) return true;
    }
    return false;
}

std::vector<GrilleAttendue> GrillesAttendues(Session& s, const Grilles& grilles,
                                             const TexteAttendu& texte = Imprimable,
                                             const std::vector<int>& titres = {}) {
    std::vector<GrilleAttendue> v;
    for (std::size_t k = 0; k < grilles.size(); ++k) {
        const auto& [page, objet] = grilles[k];
        GrilleAttendue a{page + "." + objet, {}, {}, {}, {}};
        a.coupeAnnoncee = CoupeAnnoncee(s);
        if (grid::TableauClasse* g = s.Grille(page, objet)) {
            for (int r = 1; r <= g->LigneNb(); ++r) {
                if (g->Ligne(r).AttributImpression.Imprimable == 0) continue;
                std::vector<std::string> mots, entete;
                std::vector<std::vector<std::string>> cellules;
                std::vector<std::string> secables;
                int colonne = 0;
                bool plie = false, duHaut = true;
                for (int c = 1; c <= g->ColonneNb(); ++c) {
                    if (g->Colonne(c).AttributImpression.Imprimable == 0) continue;
                    const bool titre = k < titres.size() && ++colonne <= titres[k];
                    plie = plie || PeutPlier(*g, c, r, texte(*g, c, r));
                    cellules.push_back(Mots(texte(*g, c, r)));
                    if (!cellules.back().empty()) duHaut = duHaut && DuHaut(*g, c, r);
                    for (std::string& m : Secables(*g, c, r, texte(*g, c, r))) secables.push_back(std::move(m));
                    for (const std::string& m : cellules.back()) {
                        if (titre) entete.push_back(m);
                        mots.push_back(m);
                    }
                }
                a.lignes.push_back(std::move(mots));
                a.entetes.push_back(std::move(entete));
                a.hauteurs.push_back(g->Ligne(r).Taille);
                a.enPlusieursLignes.push_back(plie);
                a.cellules.push_back(std::move(cellules));
                a.secables.push_back(std::move(secables));
                a.duHaut.push_back(duHaut);
            }
        }
        v.push_back(std::move(a));
    }
    return v;
}

// The print read back from its PDF file against the screen: the own
// scene's grids row by row, each row a printed line; the sample's, cut into
// bands across its pages, word by word.
std::string PdfContreEcran(Session& s, const Grilles& grilles, bool parLignes) {
    if (!s.ErreurImpression().empty()) return "  the print did not go through: " + s.ErreurImpression() + "\n";
    const auto texte = TextePdf(s.Pdf());
    if (!texte) return "  pdftotext could not read " + s.Pdf() + " (poppler-utils is one of the packages `make deps` installs)\n";
    const auto attendues = GrillesAttendues(s, grilles, ImprimeCommeEcran(s), ColonnesTitre(s, grilles));
    std::string d = parLignes ? LignesImprimees(attendues, *texte) : BandesImprimees(attendues, *texte);
    if (d.empty()) {
        // A cell of several lines wraps in its column and its row grows:
        // no word is printed over another, in any grid or band.
        const auto mots = MotsPlacesPdf(s.Pdf());
        d = !mots      ? "  pdftotext could not read the words' places\n"
            : parLignes ? RangsImprimes(attendues, *mots)
                        : std::string();
        if (d.empty() && mots) d = MotsSurMots(*mots);
    }
    if (!d.empty() && std::getenv("KORV_SESSION_PDF") != nullptr) d += "--- printed text:\n" + *texte + "---\n";
    return d;
}

// The own scene's grids a job holds: a print leaves out a grid with fewer
// than two rows to print, an export one with none (none of them has a print
// title).
Grilles GrillesDuTravail(Session& s, int minimum, const Grilles& grilles = kGrillesImprimees) {
    Grilles v;
    for (const auto& [page, objet] : grilles) {
        grid::TableauClasse* g = s.Grille(page, objet);
        if (g == nullptr || LignesImprimables(*g) >= minimum) v.emplace_back(page, objet);
    }
    return v;
}

}  // namespace

std::string ImpressionContreEcran(Session& s) { return ImpressionContreEcran(s, GrillesDuTravail(s, 2)); }
std::string PdfContreEcran(Session& s) { return PdfContreEcran(s, GrillesDuTravail(s, 2), true); }
std::string ExportContreEcran(Session& s, const std::string& chemin) {
    return ExportContreEcran(s, chemin, GrillesDuTravail(s, 1), {});
}
std::string OutilsContreEcran(Session& s) {
    const Grilles g = GrillesDuTravail(s, 2, kGrillesOutils);
    if (const std::string d = ImpressionContreEcran(s, g); !d.empty()) return "the print differs from the screen:\n" + d;
    if (const std::string d = PdfContreEcran(s, g, true); !d.empty()) return "the printed PDF differs from the screen:\n" + d;
    return {};
}
std::string PdfCompletContreEcran(Session& s, const std::string& page) {
    const Grilles g = GrillesDuTravail(s, 2, page == "OUTILS" ? kGrillesOutils : kGrillesImprimees);
    if (const auto mots = MotsPlacesPdf(s.PdfComplet()); !mots) {
        return "  pdftotext could not read " + s.PdfComplet() + "\n";
    } else if (std::string d = RangsImprimes(GrillesAttendues(s, g, ImprimeCommeEcran(s), ColonnesTitre(s, g)), *mots); !d.empty()) {
        if (const auto texte = TextePdf(s.PdfComplet()); texte && std::getenv("KORV_SESSION_PDF") != nullptr) {
            d += "--- printed text:\n" + *texte + "---\n";
        }
        return d;
    } else {
        return MotsSurMots(*mots);
    }
}
std::string ClasseurContreEcran(Session& s, const std::string& chemin) {
    return ClasseurContreEcran(s, chemin, GrillesDuTravail(s, 1), {});
}

std::string SautsDeLigneDansLesFeuilles(Session& s) {
    const auto& feuilles = s.Pilote().Programme().TravailImpression().feuilles;
    for (std::size_t k = 0; k < feuilles.size(); ++k) {
        const grid::Feuille* f = feuilles[k]->Feuille();
        if (f == nullptr) continue;
        for (int r = 1; r <= f->LignesUtilisees(); ++r) {
            for (int c = 1; c <= f->ColonnesUtilisees(); ++c) {
                const grid::CelluleFeuille* y = f->Cellule(r, c);
                if (y == nullptr) continue;
                const std::string t = print::TexteCelluleFeuille(*y);
                if (t.find_first_of("\r\n") != std::string::npos) {
                    std::string vu;
                    for (const char x : t) vu += x == '\r' ? std::string("\\r") : x == '\n' ? std::string("\\n") : std::string(1, x);
                    return "  sheet " + std::to_string(k + 1) + " (" + f->nom + "), row " + std::to_string(r) +
                           ", column " + std::to_string(c) + " holds a line break: \"" + vu + "\"\n";
                }
            }
        }
    }
    return {};
}

// The sample's print and export buttons against the screen: the sheets
// the print copies, its PDF file and the tab-delimited export hold what
// the grids they name show. "" when they do, or for another button.
std::string ExempleContreEcran(Session& s, const Operation& o) {
    const Grilles plan{{"DEBUT", "TRESORERIE"}, {"FINANCES", "PREVISIONS"}};
    const Grilles previsions{{"FINANCES", "PREVISIONS"}};
    const Grilles tableaux{{"DEBUT", "TRESORERIE"}, {"FINANCES", "PREVISIONS"}, {"TDBPAC", "PAC"}, {"GRAPHIQUE", "DONNEES"}};
    if (o.page == "IMPRESSION" && (o.objet == "IMPRIMER_PLAN" || o.objet == "IMPRIMER_PREVISIONS")) {
        const Grilles& g = o.objet == "IMPRIMER_PLAN" ? plan : previsions;
        if (const std::string d = ImpressionContreEcran(s, g); !d.empty()) return "the print differs from the screen:\n" + d;
        if (const std::string d = PdfContreEcran(s, g, false); !d.empty()) return "the printed PDF differs from the screen:\n" + d;
    }
    // The texts with the grids as tables, read back by the program's own
    // RTF reader: every word the grids show is there.
    if (o.page == "EXPORTER" && o.objet == "TEXTES") {
        const rtf::LectureRtf l = rtf::LireRtf(Lire(s.Chemin(o.texte)));
        if (!l.document) return "the RTF export cannot be read back: " + l.erreur;
        const std::string texte = platform::U32VersCp1252(l.document->TexteBrut());
        // Each grid a table cut into bands of columns, as the print cuts it.
        const auto attendues = GrillesAttendues(s, plan, ExportableEnTexte, ColonnesTitre(s, plan));
        if (const std::string d = BandesImprimees(attendues, texte); !d.empty()) {
            if (std::getenv("KORV_SESSION_PDF") != nullptr) return "the RTF export differs from the screen:\n" + d + "--- exported text:\n" + texte + "---\n";
            return "the RTF export differs from the screen:\n" + d;
        }
    }
    if (o.page == "EXPORTER" && o.objet == "TABLEAUX") {
        const std::vector<std::string> titres{"Tr\xE9sorerie de d\xE9part", "Pr\xE9visions mensuelles",
                                              "Actions commerciales", "R\xE9sultat par ann\xE9" "e"};
        const std::string d = o.texte.ends_with(".xls") ? ClasseurContreEcran(s, s.Chemin(o.texte), tableaux, titres)
                                                        : ExportContreEcran(s, s.Chemin(o.texte), tableaux, titres);
        if (!d.empty()) return "the export differs from the screen:\n" + d;
    }
    return {};
}

}  // namespace korv::session
