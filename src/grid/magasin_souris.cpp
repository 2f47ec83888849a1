// The mouse and the keys on a grid in play: selecting, extending, the
// fill corner, arrow and check cells, the cursor code, cell navigation.

#include <algorithm>
#include <string>
#include <string_view>

#include "formula/valeur.h"
#include "grid/grille_dessin.h"
#include "grid/grille_presse_papier.h"
#include "grid/grille_selection.h"
#include "grid/magasin_grilles.h"
#include "platform/grid_scroll_timer.h"
#include "platform/grid_tooltip_timer.h"

namespace korv::grid {

namespace {

// The leading character stripped from the display text a fill enters.
constexpr char kProprietaire = '\xA4';
std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }
// Clamps before narrowing, unlike I16: 300 gives 255 and -1 gives 0, instead of wrapping.
std::uint8_t U8(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// The arrows of a cell whose file is "?": the left one lowers a level 1..4,
// the right one raises it up to 5.
std::string ValeurParFleche(const std::string& t, bool gauche) {
    // Left arrow: "2"…"4" drop by one, "1" stays "1", and anything else, "5" or empty included,
    // becomes "4". Right arrow: "1"…"4" rise by one, and "5" or any other text is returned
    // unchanged.
    if (gauche) {
        if (t == "2") return "1";
        if (t == "3") return "2";
        if (t == "4") return "3";
        if (t == "1") return "1";
        return "4";
    }
    if (t == "1") return "2";
    if (t == "2") return "3";
    if (t == "3") return "4";
    if (t == "4") return "5";
    return t;
}

}  // namespace

void MagasinGrilles::RedessineEtMontre(const TableauClasse& g) {
    RedessineSiAffiche(g.Page(), g.Objet());
    if (services_.majFenetre) services_.majFenetre();
}

// Callers take true as "stop": a click or a paste goes no further.
bool MagasinGrilles::Declenche(TableauClasse& g, int c, int r, std::string_view evenement) {
    return g.DeclencheSur(c, r, evenement);
}

void MagasinGrilles::MouseDownConsultation(int page, int objet, int, int maj, std::int32_t x, std::int32_t y) {
    TableauClasse* g = Cherche(page, objet);
    if (!g) return;
    const bool jeu = EnJeu();
    // Without the pixel services a pixel counts as 15 units, for the tooltip marker and the fill
    // corner band.
    const std::int32_t px = services_.pixelX ? services_.pixelX() : 15;
    const std::int32_t py = services_.pixelY ? services_.pixelY() : 15;
    // The point is made relative to the grid's rectangle; a result with no top-left row or column
    // is outside the cells.
    SelectionTableau s = PointVersSelection(*g, x - g->RectangleGauche(), y - g->RectangleHaut());
    if (s.HautGaucheLigne < 1 || s.HautGaucheColonne < 1) return;
    // A click on part of a merged run selects the whole run.
    s = SelectionEtendreAuxFusions(*g, s, jeu);
    const int c = g->ColonneAfficheeVersStockee(s.HautGaucheColonne);
    const int r = g->LigneAfficheeVersStockee(s.HautGaucheLigne);
    if (c == 0 || r == 0) return;
    // A "SUR CLIC" script that reports true ends the click before the arrows, the selection or the
    // edit box.
    if (Declenche(*g, c, r, "SUR CLIC")) return;

    const std::int32_t gauche = g->RectangleGauche() + g->ColonneGauche(c);
    const std::int32_t droite = g->RectangleGauche() + g->ColonneDroite(c);
    const std::int32_t bas = g->RectangleHaut() + g->LigneBas(r);
    // For a "?" cell the horizontal offset from the column's left edge picks the arrow: 0..255
    // lowers the level, 256..495 raises it. For example, an offset of 300 turns "3" into "4".
    // Beyond 495 the level is unchanged.
    if (g->CaseFichier(c, r) == "?") {
        const std::int32_t d = x - gauche;
        const std::string avant = g->CaseNiveau(c, r);
        if (d >= 0 && d < 256) {
            CaseChangeParFleches(*g, c, r, ValeurParFleche(avant, true));
        } else if (d >= 256 && d <= 495) {
            CaseChangeParFleches(*g, c, r, ValeurParFleche(avant, false));
        }
    }

    const SelectionTableau& actuelle = g->Selection();
    const std::string bulle = g->CaseBulle(c, r);
    // The tooltip marker is a band kLargeurMarqueBulle pixels wide, ending at the cell's right
    // edge.
    const bool dansMarque = x >= droite - kLargeurMarqueBulle * px && x <= droite;
    // A click away from the current top-left cell only moves or extends the selection, or shows
    // the tooltip when it falls on the marker. The toggle and the edit box need a second click on
    // the selected cell.
    if (s.HautGaucheLigne != actuelle.HautGaucheLigne || s.HautGaucheColonne != actuelle.HautGaucheColonne) {
        if (!bulle.empty() && dansMarque) {
            if (services_.bulleAffiche) services_.bulleAffiche(x, y, bulle);
            return;
        }
        // Bit 1 of `maj`, or a fill drag in progress, keeps the first corner and moves only the
        // last corner to the clicked cell.
        if (((maj & 1) || g->ExtensionEnCours()) && g->SelectionEstValide()) {
            SelectionTableau n = actuelle;
            n.DerniereColonne = s.HautGaucheColonne;
            n.DerniereLigne = s.HautGaucheLigne;
            SelectionDepuisPremiereDerniere(*g, n, jeu);
            g->SelectionChange(n);
        } else {
            g->SelectionChange(s);
        }
        RedessineEtMontre(*g);
        return;
    }

    if (g->CaseCouleurFond(c, r) == kFondBascule) {
        const CaseTableau* cas = g->Case(c, r);
        // A check cell holding "0" becomes "1"; any other text, or a missing cell, becomes "0".
        g->CaseTexteChange(c, r, cas && cas->Texte == "0" ? "1" : "0");
        // The plan is marked directly: a toggle always changes what it keeps.
        if (services_.planModifie) services_.planModifie();
        CasesBasculees(*g, {{c, r}});
    }
    g->SelectionChange(s);
    RedessineEtMontre(*g);
    // Left of the marker band, the click opens the edit box, but only over editable cells that are
    // not "?" cells, whose arrows set the level instead.
    if (x < droite - kLargeurMarqueBulle * px) {
        if (g->CaseEstEditable(c, r) && g->CaseFichier(c, r) != "?" && services_.caseEditer) {
            services_.caseEditer(*g, c, r);
        }
        return;
    }
    // In the marker band and within 8 pixels above the cell's bottom edge, the press starts a fill
    // drag; MouseUpConsultation ends it.
    if (y >= bas - 8 * py && y <= bas) {
        g->ExtensionEnCoursChange(true);
        return;
    }
    // The rest of the marker band shows the tooltip at once.
    if (!bulle.empty() && services_.bulleAffiche) services_.bulleAffiche(x, y, bulle);
}

void MagasinGrilles::MouseMoveConsultation(int page, int objet, int bouton, std::int32_t x, std::int32_t y) {
    TableauClasse* g = Cherche(page, objet);
    // Only a drag with button 1 over a valid selection moves the selection.
    if (!g || bouton != 1 || !g->SelectionEstValide()) return;
    const bool jeu = EnJeu();
    if (auto* chrono = services_.chronoDefilement; chrono && !chrono->Actif()) {
        const std::int16_t p = g->Page(), o = g->Objet();
        // The scrolling timer starts at 100 and only once per drag. DefilementAppel shortens it to
        // 50 once the mouse is outside the grid.
        chrono->Demarrer([this, p, o] { DefilementAppel(p, o); }, 100);
    }
    const SelectionTableau s = PointVersSelection(*g, x - g->RectangleGauche(), y - g->RectangleHaut());
    if (s.HautGaucheLigne < 1 || s.HautGaucheColonne < 1) return;
    SelectionTableau n = g->Selection();
    // Staying on the same stored cell as the last corner does nothing, so moves inside one cell
    // cause no redraw.
    if (g->ColonneAfficheeVersStockee(s.HautGaucheColonne) == g->ColonneAfficheeVersStockee(n.DerniereColonne) &&
        g->LigneAfficheeVersStockee(s.HautGaucheLigne) == g->LigneAfficheeVersStockee(n.DerniereLigne)) {
        return;
    }
    n.DerniereColonne = s.HautGaucheColonne;
    n.DerniereLigne = s.HautGaucheLigne;
    SelectionDepuisPremiereDerniere(*g, n, jeu);
    g->SelectionChange(n);
    RedessineEtMontre(*g);
}

void MagasinGrilles::DefilementAppel(std::int16_t page, std::int16_t objet) {
    TableauClasse* g = Grille(page, objet);
    auto* chrono = services_.chronoDefilement;
    if (!g || !chrono) return;
    const auto souris = chrono->SourisPage();
    if (!souris) return;
    const auto [x, y] = *souris;
    // While the mouse is inside the grid no tick scrolls, and the interval is left as it is.
    if (x >= g->RectangleGauche() && x <= g->RectangleDroite() && y >= g->RectangleHaut() && y <= g->RectangleBas()) {
        return;
    }
    chrono->Intervalle(50);
    const int colonne = g->DecalageColonne(), ligne = g->DecalageLigne();
    // Offsets stay within 1..255, whatever the size of the grid.
    if (x > g->RectangleDroite()) g->DecalageColonneChange(I16(std::min(colonne + 1, kMaxLignesColonnes)));
    if (x < g->RectangleGauche()) g->DecalageColonneChange(I16(std::max(colonne - 1, 1)));
    g->DecalageLimiteSimple();
    if (y > g->RectangleBas()) g->DecalageLigneChange(U8(std::min(ligne + 1, kMaxLignesColonnes)));
    if (y < g->RectangleHaut()) g->DecalageLigneChange(U8(std::max(ligne - 1, 1)));
    g->DecalageLimiteSimple();
    // Only a tick that moved an offset, in play, draws again.
    if ((g->DecalageColonne() != colonne || g->DecalageLigne() != ligne) && EnJeu()) RedessineEtMontre(*g);
}

void MagasinGrilles::InfoBulleAppel(std::int16_t page, std::int16_t objet) {
    auto* chrono = services_.chronoBulle;
    if (!chrono) return;
    // One tooltip per rest on a cell.
    chrono->Arreter();
    TableauClasse* g = Grille(page, objet);
    // Nothing is shown for a grid off the current page or outside play.
    if (!g || !EnJeu() || (services_.pageCourante && services_.pageCourante() != page)) return;
    const auto souris = chrono->SourisPage();
    if (!souris) return;
    const auto [x, y] = *souris;
    const SelectionTableau s = PointVersSelection(*g, x - g->RectangleGauche(), y - g->RectangleHaut());
    const bool surCase = s.Valide != 0 && s.HautGaucheLigne >= 1 && s.HautGaucheColonne >= 1;
    const int c = surCase ? g->ColonneAfficheeVersStockee(s.HautGaucheColonne) : 0;
    const int r = surCase ? g->LigneAfficheeVersStockee(s.HautGaucheLigne) : 0;
    // The mouse left the grid without passing over another of its cells:
    // the cell is forgotten, so that coming back to it starts the timer again.
    if (c == 0 || r == 0 || g->DerniereCaseSurvolee() != std::pair{c, r}) {
        g->InfoBulleGere(-1, -1);
        return;
    }
    const std::string bulle = g->CaseBulle(c, r);
    // The tooltip is shown only when the mouse still rests on the cell the grid noted when the
    // timer started.
    if (!bulle.empty() && services_.bulleAffiche) services_.bulleAffiche(x, y, bulle);
}

void MagasinGrilles::MouseUpConsultation(int page, int objet, std::int32_t x, std::int32_t y) {
    TableauClasse* g = Cherche(page, objet);
    if (!g) return;
    // The fill runs before "SUR MOUSEUP", so that script sees the filled cells.
    if (g->ExtensionEnCours()) {
        g->ExtensionEnCoursChange(false);
        Remplir(*g);
    }
    const SelectionTableau s = PointVersSelection(*g, x - g->RectangleGauche(), y - g->RectangleHaut());
    const int c = g->ColonneAfficheeVersStockee(s.HautGaucheColonne);
    const int r = g->LigneAfficheeVersStockee(s.HautGaucheLigne);
    // The release raises "SUR MOUSEUP" only over a mapped cell; its result is not used.
    if (s.HautGaucheColonne >= 1 && s.HautGaucheLigne >= 1 && c >= 1 && r >= 1) Declenche(*g, c, r, "SUR MOUSEUP");
}

void MagasinGrilles::Remplir(TableauClasse& g) {
    const SelectionTableau& s = g.Selection();
    const int c1 = g.ColonneAfficheeVersStockee(s.HautGaucheColonne);
    const int c2 = g.ColonneAfficheeVersStockee(s.BasDroiteColonne);
    const int r1 = g.LigneAfficheeVersStockee(s.HautGaucheLigne);
    const int r2 = g.LigneAfficheeVersStockee(s.BasDroiteLigne);
    // A corner that maps to no stored cell fills nothing.
    if (c1 == 0 || c2 == 0 || r1 == 0 || r2 == 0) return;
    const MarqueSiChange marque(*this, g);
    // The top-left cell's kind decides the branch: with a check source, only check cells in the
    // box change and other cells are left alone.
    if (g.CaseCouleurFond(c1, r1) == kFondBascule) {
        std::vector<std::pair<int, int>> basculees;
        // A single selected check cell toggles as a click would, "0" to "1" and anything else to
        // "0".
        if (c1 == c2 && r1 == r2) {
            const CaseTableau* cas = g.Case(c1, r1);
            g.CaseTexteChange(c1, r1, cas && cas->Texte == "0" ? "1" : "0");
            basculees.emplace_back(c1, r1);
        } else {
            // The source's value is read as text once and written into every other check cell of
            // the box.
            const std::string v = g.CaseValeurInternePendantCalcul(U8(c1), U8(r1)).EnTexte();
            for (int r = r1; r <= r2; ++r) {
                for (int c = c1; c <= c2; ++c) {
                    if ((c != c1 || r != r1) && g.CaseCouleurFond(c, r) == kFondBascule) {
                        g.CaseTexteChange(c, r, v);
                        basculees.emplace_back(c, r);
                    }
                }
            }
        }
        CasesBasculees(g, basculees);
        RedessineEtMontre(g);
        return;
    }
    const std::int16_t page = g.Page(), objet = g.Objet();
    formula::SaisieMultiple saisie(g);
    ParcouruRecalculReinitTous();
    // Each target takes the source's value, not the text its cell shows: a
    // rounded figure or a month's name is not what the source holds. Only a
    // figure or a date going into a cell of another kind takes the text
    // shown, as typed (see CaseValeurEntrer). The sources keep theirs:
    // across, every row's first cell is its source.
    formula::ValeurCopiee copie;
    // With several columns, each row's first cell is its source and feeds the rest of that row.
    // With a single column, row r1's cell is the only source and feeds every row below. For
    // example, column 2 rows 3..6 copies (2,3) into (2,4)…(2,6), while columns 2..4 rows 3..5
    // copies (2,r) into (3,r) and (4,r).
    for (int r = r1; r <= r2; ++r) {
        if (r == r1 || c1 != c2) {
            copie.valeur = g.CaseValeurACopier(U8(c1), U8(r));
            copie.type = g.CaseType(U8(c1), U8(r));
            copie.texte.clear();
            if (copie.valeur.type() == formula::TypeValeur::Chaine) {
                // A text's line breaks become blanks, as in the text a fill
                // of other kinds enters.
                copie.valeur = formula::Valeur::Chaine(SurUneLigne(copie.valeur.EnTexte()));
            } else {
                // Non-text values also carry their shown text, flattened and without the leading
                // marker, for a target of another kind.
                copie.texte = SurUneLigne(TexteAffiche(g, c1, r));
                if (!copie.texte.empty() && copie.texte.front() == kProprietaire) copie.texte.erase(0, 1);
            }
        }
        const formula::Valeur& v = copie.valeur;
        // An empty, error or null source enters nothing in its row. In a single-column fill, that
        // means nothing at all.
        if (v.estVide() || v.estErreur() || v.estNul()) continue;
        for (int c = c1; c <= c2; ++c) {
            // The source cells themselves are never overwritten.
            if (c == c1 && (r == r1 || c1 != c2)) continue;
            if (g.Colonne(c).Pliee != 0 || g.Ligne(r).Pliee != 0 || !g.CaseEstEditable(c, r)) continue;
            g.CaseValeurEntrer(U8(c), U8(r), copie, false);
            // Unlike a paste, the trigger's result does not stop the fill; only a rebuilt store
            // does.
            Declenche(g, c, r, "SUR FINEDITION");
            // A cell's script may have rebuilt the scene's grids.
            if (Grille(page, objet) != &g) {
                saisie.Oublie();
                return;
            }
        }
    }
    // The cells are sorted once all are in, then the page is recalculated and drawn.
    saisie.Fin();
    RecalculePage(page);
    if (services_.majFenetre) services_.majFenetre();
}

void MagasinGrilles::SupprimerConsultation(TableauClasse& g, int c1, int r1, int c2, int r2) {
    // Any corner outside the grid returns before the question is asked.
    if (c1 < 1 || r1 < 1 || c2 < 1 || r2 < 1 || c1 > g.ColonneNb() || c2 > g.ColonneNb() || r1 > g.LigneNb() ||
        r2 > g.LigneNb()) {
        return;
    }
    const bool une = c1 == c2 && r1 == r2;
    // The one-cell wording is used only when both corners are the same cell.
    const std::string question = une ? "Etes-vous s\xFBr de vouloir redonner\r\n\xE0 cette case\r\nsa valeur par d\xE9" "faut ?"
                                     : "Etes-vous s\xFBr de vouloir redonner\r\n\xE0 ces cases\r\nleur valeur par d\xE9" "faut ?";
    // Without the question service nothing is reset, and a No also resets nothing.
    if (!services_.demandeOui || !services_.demandeOui(question)) return;
    if (services_.validerEdition) services_.validerEdition();
    // The snapshot is taken after the edit in progress is committed, so only the reset itself
    // decides whether the plan is marked.
    const MarqueSiChange marque(*this, g);
    ParcouruRecalculReinitTous();
    const std::int16_t page = g.Page(), objet = g.Objet();
    // Each cell is reset in its own row; a sorted column is sorted once
    // they all are.
    formula::SaisieMultiple saisie(g);
    // min and max let the corners come in either order.
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) {
        for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) {
            // A fixed cell the user cannot change keeps what the page gave
            // it: a month the closing date closed stays greyed.
            const CaseTableau* x = g.Case(c, r);
            const std::int32_t fond = g.CaseCouleurFond(c, r);
            // A cell is reset when it is editable, holds a formula, is a check cell or has a
            // plan-action background; all others are skipped.
            if (!g.CaseEstEditable(c, r) && !(x && EstFormule(x->Texte)) && fond != kFondBascule &&
                !EstFondPlanAction(fond)) {
                continue;
            }
            g.InitialiseCaseUtilisateur(c, r, true);
            // A cell's script may have left the page and its grids.
            if (Grille(page, objet) != &g) {
                saisie.Oublie();
                return;
            }
        }
    }
    saisie.Fin();
    if (EnJeu()) {
        RecalculePage(page);
        if (services_.majFenetre) services_.majFenetre();
    }
}

void MagasinGrilles::RecalculePage(std::int16_t page) {
    RecalculerPage(page);
    RedessinerPage(page);
}

void MagasinGrilles::RedessinerPage(int page) {
    for (auto& [cle, x] : grilles_) {
        if (cle.first == page) RedessineSiAffiche(cle.first, cle.second);
    }
}

// A check cell's "0" or "1" is read by formulas as any entry is: what
// counts the boxes follows a toggle or a check fill at once.
void MagasinGrilles::CasesBasculees(TableauClasse& g, const std::vector<std::pair<int, int>>& cases) {
    ParcouruRecalculReinitTous();
    // Each toggled cell's dependants are invalidated, under a fresh generation, before the page is
    // computed again.
    for (const auto& [c, r] : cases) g.RecalculInvaliderRecursivement(c, r, false);
    RecalculePage(g.Page());
}

void MagasinGrilles::CaseChangeParFleches(TableauClasse& g, int c, int r, const std::string& valeur) {
    // Outside play the arrows change nothing, and the plan is not marked.
    if (!EnJeu()) return;
    if (services_.planModifie) services_.planModifie();
    g.CaseNiveauChange(c, r, valeur);
    // A column whose Marque3 is nonzero is sorted again at once after the level changes.
    if (g.Colonne(c).Marque3 != 0) g.ColonneTrierAutomatiquement(c);
    ParcouruRecalculReinitTous();
    g.RecalculInvaliderRecursivement(c, r, false);
    RecalculePage(g.Page());
}

int MagasinGrilles::QuelCurseurDeSouris(int page, int objet, std::int32_t x, std::int32_t y) {
    TableauClasse* g = Cherche(page, objet);
    if (!g) return 0;
    const std::int32_t px = services_.pixelX ? services_.pixelX() : 15;
    const std::int32_t py = services_.pixelY ? services_.pixelY() : 15;
    const SelectionTableau s = PointVersSelection(*g, x - g->RectangleGauche(), y - g->RectangleHaut());
    // Off the grid's cells, in play, the noted hovered cell is cleared, so a return to it restarts
    // the tooltip timer.
    if (s.Valide == 0) {
        if (EnJeu()) g->InfoBulleGere(-1, -1);
        return 0;
    }
    // Outside play only three codes occur: 7 on a row frame, 9 on a column frame, and 3 on the
    // selected top-left cell.
    if (!EnJeu()) {
        if (s.CadreLigne > 0) return 7;
        if (s.CadreColonne > 0) return 9;
        const SelectionTableau& a = g->Selection();
        if (s.HautGaucheLigne >= 1 && s.HautGaucheColonne >= 1 && s.HautGaucheLigne == a.HautGaucheLigne &&
            s.HautGaucheColonne == a.HautGaucheColonne) {
            return 3;
        }
        return 0;
    }
    // A fill drag keeps code 254 wherever the mouse is.
    if (g->ExtensionEnCours()) return 254;
    const int c = g->ColonneAfficheeVersStockee(s.HautGaucheColonne);
    const int r = g->LigneAfficheeVersStockee(s.HautGaucheLigne);
    if (s.HautGaucheLigne < 1 || s.HautGaucheColonne < 1 || c == 0 || r == 0) {
        g->InfoBulleGere(-1, -1);
        return 0;
    }
    const TableauCaseAttributClasse& a = g->Attribut(c, r);
    // Resting on a cell with a tooltip shows it when the timer ticks.
    if (g->InfoBulleGere(c, r) && !a.Bulle.empty() && services_.chronoBulle) {
        const std::int16_t p = g->Page(), o = g->Objet();
        services_.chronoBulle->Demarrer([this, p, o] { InfoBulleAppel(p, o); });
    }
    const std::int32_t gauche = g->RectangleGauche() + g->ColonneGauche(c);
    const std::int32_t droite = g->RectangleGauche() + g->ColonneDroite(c);
    const std::int32_t bas = g->RectangleHaut() + g->LigneBas(r);
    int code = 0;
    // Later tests override earlier ones. The fill corner (254) beats the tooltip marker (253),
    // which beats the 255 cases, which beat the editable code 3.
    if (a.Editable != 0 && a.Invisible == 0 && a.Fichier != "?") code = 3;
    if (a.TypeAffichage == 0 && a.SousFormat == 8) code = 255;
    if (a.Fichier == "?") {
        const std::int32_t d = x - gauche;
        const std::string texte = TexteAffiche(*g, c, r);
        // Over a "?" cell's arrows, 255 is given unless the display text is the fixed text tested
        // for that arrow.
        if (d >= 0 && d < 256 && texte != "sign\xE9") code = 255;
        if (d >= 256 && d <= 495 && texte != "ind\xE9" "fini") code = 255;
    }
    if (a.CouleurFond == -17 || a.CouleurFond == -13) code = 255;
    const bool dansMarque = x >= droite - kLargeurMarqueBulle * px && x <= droite;
    // The marker shows 253 only above the fill corner band, the bottom 8 pixels.
    if (!a.Bulle.empty() && dansMarque && y < bas - 8 * py) code = 253;
    const SelectionTableau& sel = g->Selection();
    if (s.HautGaucheLigne == sel.HautGaucheLigne && s.HautGaucheColonne == sel.HautGaucheColonne && dansMarque &&
        y >= bas - 8 * py && y <= bas && a.Fusion == 0) {
        code = 254;
    }
    return code;
}

void MagasinGrilles::AppuieTouche(int page, int objet, int touche, int maj) {
    if (TableauClasse* g = Cherche(page, objet)) AppuieToucheGrille(*g, touche, maj);
}

void MagasinGrilles::AppuieToucheGrille(TableauClasse& g, int touche, int maj) {
    const bool jeu = EnJeu();
    SelectionTableau s = g.Selection();
    int colonne = s.DerniereColonne;
    int ligne = s.DerniereLigne;
    // A displayed row is free when it maps to a stored row that is not folded.
    auto ligneLibre = [&g](int a) {
        const int r = g.LigneAfficheeVersStockee(a);
        return r != 0 && g.Ligne(r).Pliee == 0;
    };
    // A column is free only while the current row also maps, so an unmapped row makes every column
    // unfree and a move there scrolls instead.
    auto colonneLibre = [&g, &ligne](int a) {
        const int c = g.ColonneAfficheeVersStockee(a);
        return c != 0 && g.Colonne(c).Pliee == 0 && g.LigneAfficheeVersStockee(ligne) != 0;
    };
    switch (touche) {
    // Codes 13 and 40 move to the next free displayed row. When there is none, the grid scrolls
    // down one and the selection stays on the last displayed row.
    case 13:
    case 40: {
        int trouvee = 0;
        for (int a = ligne + 1; a <= g.LignesAfficheesNb() && trouvee == 0; ++a) {
            if (ligneLibre(a)) trouvee = a;
        }
        if (trouvee == 0) {
            // The last row of a full grid stays the last: the offset never wraps.
            g.DecalageLigneChange(U8(std::min(g.DecalageLigne() + 1, kMaxLignesColonnes)));
            trouvee = g.LignesAfficheesNb();
        }
        ligne = trouvee;
        break;
    }
    // Code 38 moves to the previous free row. At the top it scrolls back one, floored at 1, and
    // takes row 1.
    case 38: {
        int trouvee = 0;
        for (int a = ligne - 1; a >= 1 && trouvee == 0; --a) {
            if (ligneLibre(a)) trouvee = a;
        }
        if (trouvee == 0) {
            g.DecalageLigneChange(U8(std::max(g.DecalageLigne() - 1, 1)));
            trouvee = 1;
        }
        ligne = trouvee;
        break;
    }
    // Codes 9 and 39 move right to the next free column, or scroll one when there is none, as rows
    // do.
    case 9:
    case 39: {
        int trouvee = 0;
        for (int a = colonne + 1; a <= g.ColonnesAfficheesNb() && trouvee == 0; ++a) {
            if (colonneLibre(a)) trouvee = a;
        }
        if (trouvee == 0) {
            g.DecalageColonneChange(I16(std::min(g.DecalageColonne() + 1, kMaxLignesColonnes)));
            trouvee = g.ColonnesAfficheesNb();
        }
        const int c = g.ColonneAfficheeVersStockee(trouvee);
        const int r = g.LigneAfficheeVersStockee(ligne);
        // Landing inside a merged run jumps to the run's last column, scrolling until that column
        // is displayed.
        const int fin = g.FusionDerniereColonne(c, r);
        if (fin != 0 && fin != c) {
            // Scroll until the run's last column shows, as far as the grid goes.
            for (int essai = 0; essai < kMaxLignesColonnes; ++essai) {
                const int a = g.ColonneStockeeVersAffichee(fin);
                if (a >= 1 && a <= g.ColonnesAfficheesNb()) break;
                const int avant = g.DecalageColonne();
                g.DecalageColonneChange(I16(std::min(avant + 1, kMaxLignesColonnes)));
                // An offset that no longer moves ends the loop early; the attempts are also capped
                // at kMaxLignesColonnes.
                if (g.DecalageColonne() == avant) break;
            }
            const int a = g.ColonneStockeeVersAffichee(fin);
            // When the run's end still isn't displayed, the last displayed column is taken.
            trouvee = a >= 1 && a <= g.ColonnesAfficheesNb() ? a : g.ColonnesAfficheesNb();
        }
        colonne = trouvee;
        break;
    }
    case 37: {
        int trouvee = 0;
        for (int a = colonne - 1; a >= 1 && trouvee == 0; --a) {
            if (colonneLibre(a)) trouvee = a;
        }
        if (trouvee == 0) {
            g.DecalageColonneChange(I16(std::max(g.DecalageColonne() - 1, 1)));
            trouvee = 1;
        }
        const int c = g.ColonneAfficheeVersStockee(trouvee);
        const int r = g.LigneAfficheeVersStockee(ligne);
        // Moving left into a merged run lands on its first column when displayed. Otherwise the
        // grid scrolls back one and takes column 1.
        const int debut = g.FusionPremiereColonne(c, r);
        if (debut != 0 && debut != c) {
            const int a = g.ColonneStockeeVersAffichee(debut);
            if (a >= 1 && a <= g.ColonnesAfficheesNb()) {
                trouvee = a;
            } else {
                g.DecalageColonneChange(I16(std::max(g.DecalageColonne() - 1, 1)));
                trouvee = 1;
            }
        }
        colonne = trouvee;
        break;
    }
    case 46:
        // Code 46 resets the selection's cells through SupprimerConsultation, only in play and for
        // a grid on a page.
        if (jeu && g.Page() > 0 && g.SelectionEstValide()) {
            SupprimerConsultation(g, g.ColonneAfficheeVersStockee(s.HautGaucheColonne),
                                  g.LigneAfficheeVersStockee(s.HautGaucheLigne),
                                  g.ColonneAfficheeVersStockee(s.BasDroiteColonne),
                                  g.LigneAfficheeVersStockee(s.BasDroiteLigne));
        }
        return;
    default: {
        // A key typed while the box is open over this grid goes on into it
        // rather than committing the entry and reopening the box.
        const bool editee = services_.caseEditee && services_.caseEditee(g);
        // Any other code, except 16, 17 and 18, opens the edit box over the selection's top-left
        // cell.
        if (jeu && touche != 16 && touche != 17 && touche != 18 && g.SelectionEstValide() && s.HautGaucheLigne >= 1 &&
            s.HautGaucheColonne >= 1 && services_.caseEditer && !editee) {
            const int c = g.ColonneAfficheeVersStockee(s.HautGaucheColonne);
            const int r = g.LigneAfficheeVersStockee(s.HautGaucheLigne);
            if (c != 0 && r != 0) services_.caseEditer(g, c, r);
        }
        return;
    }
    }
    // The offsets may have moved the selection's stored cells; rebuild from the grid's.
    s = g.Selection();
    s.DerniereColonne = I16(colonne);
    s.DerniereLigne = I16(ligne);
    // Without bit 1 of `maj` the first corner follows the last, so the selection shrinks to the
    // one cell reached. With it the range extends from the first corner.
    if (!(maj & 1)) {
        s.PremiereColonne = s.DerniereColonne;
        s.PremiereLigne = s.DerniereLigne;
    }
    // The rectangle is rebuilt from both corners, which takes in merged runs, before it is stored.
    SelectionDepuisPremiereDerniere(g, s, jeu);
    g.SelectionChange(s);
    if (jeu) RedessineEtMontre(g);
}

}  // namespace korv::grid
