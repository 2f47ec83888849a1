// User entries in play, source edits, resets of cells and the cell
// scripts' events.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "formula/expression.h"
#include "formula/mois.h"
#include "formula/nombres.h"
#include "formula/services.h"
#include "formula/valeur.h"
#include "grid/tableau.h"
#include "grid/valeur_formatee.h"

namespace korv::grid {

namespace {

void Remplace(std::string& s, char de, char vers) { std::replace(s.begin(), s.end(), de, vers); }

// Entry of a date cell: the day number of what was typed.
std::string TexteDate(const std::string& texte, int sousFormat) {
    return std::to_string(formula::MoisTexteVersDate(texte, sousFormat, formula::DateDuJour()));
}

}  // namespace

bool TableauClasse::DeclencheSur(int c, int r, std::string_view evenement) {
    if (!DansGrille(c, r)) return false;
    CaseTableau& x = CaseInterne(c, r);
    if (x.Attribut().Script.empty()) return false;
    if (!x.ScriptCompileCourant()) {
        ScriptRecoder(c, r);
        if (!DansGrille(c, r)) return false;
    }
    // Held while it runs: the script may change its own cell's script.
    const std::shared_ptr<ScriptCase> script = CaseInterne(c, r).ScriptCompileCourant();
    if (!script) return false;
    ContexteCalcul& contexte = Contexte();
    const std::int16_t resultat = script->Execute(evenement);
    if (resultat <= 0) contexte.MajFenetreJeu();
    return resultat < 0;
}

void TableauClasse::ScriptRecoder(int c, int r) {
    if (!DansGrille(c, r)) return;
    const std::string script = CaseInterne(c, r).Attribut().Script;
    if (script.empty()) return;
    std::shared_ptr<ScriptCase> compile = Contexte().ScriptCaseCompile(script);
    // Compiling may have shown messages; the cell is looked up again.
    if (!DansGrille(c, r)) return;
    CaseInterne(c, r).ScriptCompileGarde(std::move(compile), script);
}

void TableauClasse::ScriptRecoderTous() {
    for (int c = 1; c <= colonneNb_; ++c) {
        for (int r = 1; r <= ligneNb_; ++r) ScriptRecoder(c, r);
    }
}

void TableauClasse::CaseUtilisateurChange(std::uint8_t colonne, std::uint8_t ligne, std::string_view texte,
                                          bool drapeau) {
    std::string t(texte);
    CaseUtilisateurChangeRef(colonne, ligne, t, drapeau);
}

void TableauClasse::CaseUtilisateurChangeRef(int c, int r, std::string& texte, bool complet) {
    CaseEntree(c, r, texte, complet, false);
}

void TableauClasse::CaseValeurEntrer(std::uint8_t colonne, std::uint8_t ligne, const formula::ValeurCopiee& copie,
                                     bool drapeau) {
    constexpr std::uint8_t kNombre = 1, kPourcentage = 2, kDate = 3;
    const int c = colonne, r = ligne;
    if (!DansGrille(c, r)) return;
    const std::uint8_t cible = CaseInterne(c, r).Attribut().TypeAffichage;
    const formula::Valeur& v = copie.valeur;
    const bool figure = v.estNombre() && v.type() != formula::TypeValeur::Booleen && copie.type >= kNombre &&
                        copie.type <= kDate;
    // A date keeps its day whatever either cell shows of it. Between number
    // and percentage cells the figure keeps every digit, with the meaning
    // its shown text has typed there: 12,5 % is 0,125 to a number cell, and
    // a number cell's 0,125 is 0,125 % to a percentage cell.
    const bool date = copie.type == kDate;
    const bool parValeur = figure && (date ? cible == kDate : cible == kNombre || cible == kPourcentage);
    if (!parValeur) {
        // A text goes over as its entry: what its cell shows ("Dont ..."
        // lines, capitals) is that cell's way of showing it. A figure or a
        // date going into a cell of another kind takes the copy's text.
        std::string texte = v.type() == formula::TypeValeur::Chaine ? v.EnTexte() : copie.texte;
        CaseEntree(c, r, texte, drapeau, false);
        return;
    }
    double x = v.EnDouble();
    if (copie.type == kPourcentage && cible == kNombre) x /= 100;
    std::string texte = formula::FormatNombre(x);
    CaseEntree(c, r, texte, drapeau, true);
}

void TableauClasse::CaseEntree(int c, int r, std::string& texte, bool complet, bool chiffre) {
    if (!DansGrille(c, r)) return;
    // Two sum cells that clear each other's entries would take turns for
    // ever: an entry already being taken into a cell is not taken again.
    const std::pair<int, int> cle{c, r};
    if (std::find(saisiesEnCours_.begin(), saisiesEnCours_.end(), cle) != saisiesEnCours_.end()) return;
    saisiesEnCours_.push_back(cle);
    struct Fin {
        std::vector<std::pair<int, int>>& v;
        ~Fin() { v.pop_back(); }
    } fin{saisiesEnCours_};

    {
        const CaseTableau& x = CaseInterne(c, r);
        if (EstFondPlanAction(x.Attribut().CouleurFond) && CommenceParCadre(x.Texte)) {
            texte.insert(texte.begin(), x.Texte.front());
        }
    }
    const std::uint8_t type = CaseInterne(c, r).Attribut().TypeAffichage;
    const std::int16_t sousFormat = CaseInterne(c, r).Attribut().SousFormat;
    if (!chiffre && !texte.empty() && texte.front() == '=' && type != 0) {
        texte = EntreeUtilisateurEvalueExpression(std::string_view(texte).substr(1));
    }
    // No tooltip comes up over a cell being changed.
    InfoBulleGere(0, 0);

    // A figure carried from a cell is stored as it is: read as typed text,
    // a day serial would be no date and a shown figure has lost digits.
    if (!chiffre) {
        switch (type) {
        case 3:
            if (!texte.empty() || !EstFormule(CaseInterne(c, r).Texte)) texte = TexteDate(texte, sousFormat);
            break;
        case 1:
            Remplace(texte, '.', ',');
            if (!texte.empty() && texte.back() == '%') {
                // A percentage of no number is kept as typed, so that the cell
                // shows it as an error instead of going blank.
                const auto n = formula::LitNombre(std::string_view(texte).substr(0, texte.size() - 1));
                if (n) texte = formula::FormatNombre(*n / 100);
            }
            break;
        case 2:
            Remplace(texte, '.', ',');
            texte.erase(std::remove(texte.begin(), texte.end(), '%'), texte.end());
            break;
        case 0:
            if (sousFormat == 5) {
                const std::string_view net = formula::Trim(texte);
                if (formula::Majuscules(net).starts_with("DONT ")) texte = std::string(net.substr(5));
            }
            break;
        default: break;
        }
    }

    const bool conversion = calcul_ && calcul_->ConversionMonnaieEnCours();
    if (EstFormule(CaseInterne(c, r).Texte)) {
        CaseTableau& x = CaseInterne(c, r);
        if (!texte.empty()) {
            x.Valeur = texte;
            if (!conversion) {
                x.ResultatType = resultat::kEntreeSurFormule;
                if (DeclencheSur(c, r, "SUR CALCULVERSENTREE")) return;
            }
        } else {
            x.Valeur.clear();
            if (!conversion) {
                x.ResultatType = resultat::kACalculer;
                LigneACalculer(r);
                if (DeclencheSur(c, r, "SUR ENTREEVERSCALCUL")) return;
            }
        }
    } else {
        CaseTableau& x = CaseInterne(c, r);
        const auto premier = texte.find_first_not_of('=');
        x.Texte = premier == std::string::npos ? std::string() : texte.substr(premier);
        x.ResultatType = resultat::kEntree;
    }
    if (!DansGrille(c, r)) return;

    // An entry may give a sum cell back to calculation.
    if (!conversion && (CaseInvalidationParEntree(c, r) || (complet && CaseInvalidationEditionEffaceEntree(c, r)))) {
        int dc = 0, dr = 0;
        switch (CaseInvalidationParEntreeSens(c, r)) {
        case 32: dr = -1; break;
        case 48: dr = 1; break;
        case 16: dc = 1; break;
        default: dc = -1; break;
        }
        for (int cc = c + dc, rr = r + dr; DansGrille(cc, rr); cc += dc, rr += dr) {
            if (!CaseInvalidationParSomme(cc, rr)) continue;
            std::string vide;
            CaseUtilisateurChangeRef(cc, rr, vide, true);
            ResetMarquesToutes();
            RecalculInvaliderRecursivement(cc, rr, true);
            break;
        }
    }
    if (!DansGrille(c, r)) return;

    if (!initialisationEnCours_ && Colonne(c).Marque3 != 0) {
        if (!SaisieMultipleEnCours()) {
            ColonneTrierAutomatiquement(c);
        } else if (std::find(trisEnAttente_.begin(), trisEnAttente_.end(), c) == trisEnAttente_.end()) {
            trisEnAttente_.push_back(c);
        }
    }
    ResetMarquesToutes();
    RecalculInvaliderRecursivement(c, r, true);
}

void TableauClasse::SaisieMultipleFin() {
    if (saisiesMultiples_ > 0) --saisiesMultiples_;
    if (saisiesMultiples_ > 0) return;
    TrisEnAttenteFaire();
}

// An operation stopped by an error still sorts the entries it made, as each
// would have been sorted on its own; an error of the sort itself is dropped,
// the one that stopped the operation being on its way to the reporter.
void TableauClasse::SaisieMultipleAbandon() noexcept {
    if (saisiesMultiples_ > 0) --saisiesMultiples_;
    if (saisiesMultiples_ > 0) return;
    try {
        TrisEnAttenteFaire();
    } catch (...) {
        trisEnAttente_.clear();
    }
}

void TableauClasse::TrisEnAttenteFaire() {
    const std::vector<int> colonnes = std::exchange(trisEnAttente_, {});
    for (const int c : colonnes) {
        if (c > colonneNb_ || Colonne(c).Marque3 == 0) continue;
        // The marks the entries left would keep the sort from invalidating
        // what reads the rows it moves.
        ResetMarquesToutes();
        ColonneTrierAutomatiquement(c);
    }
}

void TableauClasse::CaseEditeurChange(int c, int r, std::string_view texte) {
    if (!DansGrille(c, r)) return;
    CaseTableau& x = CaseInterne(c, r);
    x.Formule.reset();
    x.Texte = std::string(texte);
    const bool formule = EstFormule(x.Texte);
    if (formule) {
        auto f = std::make_unique<formula::ExpressionClasse>();
        (void)f->Code(x.Texte.substr(1), Contexte().Formules());
        f->ReferenceVersCree();
        CaseInterne(c, r).Formule = std::move(f);
    }
    CaseTableau& y = CaseInterne(c, r);
    if (y.ResultatType != resultat::kEntreeSurFormule) {
        y.ResultatType = formule ? resultat::kACalculer : resultat::kEntree;
        if (formule) LigneACalculer(r);
    }
}

void TableauClasse::InitialiseCaseUtilisateur(int c, int r, bool declencher) {
    if (!DansGrille(c, r)) return;
    {
        CaseTableau& x = CaseInterne(c, r);
        const std::int32_t fond = x.Attribut().CouleurFond;
        if (EstFondPlanAction(fond)) {
            if (fond != -18 || x.Attribut().Fusion != 0) {
                auto& a = x.AttributModifiable();
                a.CouleurFond = -18;
                a.Fusion = 0;
            }
        } else if (fond == -14) {
            x.Valeur.clear();
            CaseEstEditableChange(c, r, false);
            x.Texte = "0";
        }
    }
    CaseInvalidationStockeeChange(c, r, 1);
    auto retirerEntree = [&] {
        std::string vide;
        CaseUtilisateurChangeRef(c, r, vide, true);
        return CaseUtilisateurChangeDeclenche(c, r);
    };
    // The plain cell as the reset leaves it.
    auto viderCase = [&] {
        CaseTableau& x = CaseInterne(c, r);
        x.Texte.clear();
        x.Valeur.clear();
        if (x.Attribut().SousFormat == 2 && x.Attribut().TypeAffichage == 1) {
            x.Texte = "5";
            x.Valeur = "0";
        }
    };
    if (!EstFormule(CaseInterne(c, r).Texte)) {
        if (!CaseEstEditable(c, r)) return;
        if (declencher) {
            // The cell's script sees the cell as the reset leaves it: an
            // empty text entered into a date cell reads as today, which the
            // cell does not keep.
            std::string vide;
            CaseUtilisateurChangeRef(c, r, vide, true);
            viderCase();
            if (CaseUtilisateurChangeDeclenche(c, r) || !DansGrille(c, r)) return;
        } else {
            CaseInterne(c, r).ResultatType = resultat::kEntree;
        }
        viderCase();
    } else {
        if (declencher && (retirerEntree() || !DansGrille(c, r))) return;
        CaseTableau& x = CaseInterne(c, r);
        x.ResultatType = resultat::kACalculer;
        x.Valeur.clear();
        LigneACalculer(r);
    }
}

std::string TableauClasse::CaseNiveau(int c, int r) const {
    const CaseTableau* x = Case(c, r);
    if (!x) return {};
    return EstFormule(x->Texte) && x->ResultatType == resultat::kEntreeSurFormule ? x->Valeur : x->Texte;
}

void TableauClasse::CaseNiveauChange(int c, int r, const std::string& niveau) {
    CaseTableau* x = CaseAChanger(c, r);
    if (!x) return;
    if (!EstFormule(x->Texte)) {
        x->Texte = niveau;
        x->ResultatType = resultat::kEntree;
    } else if (niveau != x->Texte) {
        x->Valeur = niveau;
        x->ResultatType = resultat::kEntreeSurFormule;
    }
}

void TableauClasse::InitialiseUtilisateur() {
    // A new plan begins with the scene's folds.
    pliagesDuPlan_.reset();
    SceneReprendre();
    for (int r = 1; r <= ligneNb_; ++r) {
        for (int c = 1; c <= colonneNb_; ++c) InitialiseCaseUtilisateur(c, r, false);
    }
    struct Drapeau {
        bool& b;
        explicit Drapeau(bool& x) : b(x) { b = true; }
        ~Drapeau() { b = false; }
    } enCours(initialisationEnCours_);
    (void)DeclencheSur(1, 1, "SUR INIT");
}

void TableauClasse::ZoneSaisieOuCalculFixe(int c1, int r1, int c2, int r2) {
    formula::SaisieMultiple saisie(*this);
    for (int c = std::max(c1, 1); c <= std::min(c2, colonneNb_); ++c) {
        for (int r = std::max(r1, 1); r <= std::min(r2, ligneNb_); ++r) {
            if (!CaseEstEditable(c, r) || CaseInterne(c, r).ResultatType == resultat::kEntreeSurFormule) continue;
            // A plain cell's entry is its text, and it has no computed value
            // to fix: entering that empty value would erase the entry.
            if (!EstFormule(CaseInterne(c, r).Texte)) continue;
            // The computed value is kept as it is: a date stays that date.
            const CaseTableau& x = CaseInterne(c, r);
            const std::uint8_t type = x.Attribut().TypeAffichage;
            const auto figure = type != 0 ? formula::LitNombre(x.Valeur) : std::nullopt;
            CaseValeurEntrer(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                             {figure ? formula::Valeur::Double(*figure) : formula::Valeur::Chaine(x.Valeur), type,
                              x.Valeur},
                             true);
        }
    }
    saisie.Fin();
}

}  // namespace korv::grid

namespace korv::grid {

std::optional<TableauClasse::EditionCase> TableauClasse::CaseEditer(int c, int r) {
    if (c < 1 || r < 1 || !DansGrille(c, r)) return std::nullopt;
    const bool jeu = EnJeu();
    if (jeu) {
        if (CaseInvisible(c, r) != 0 || !CaseEstEditable(c, r)) return std::nullopt;
        // An edit on a -16 cell goes to the nearest cell on its left shown
        // with the currency sign; with none, no edit opens.
        if (CaseCouleurFond(c, r) == -16 && c >= 2) {
            int cible = 0;
            for (int k = c - 1; k >= 1; --k) {
                if (CaseValeurFormatee(CaseInterne(k, r)).starts_with('\xA4')) {
                    cible = k;
                    break;
                }
            }
            if (cible == 0) return std::nullopt;
            c = cible;
        }
    }
    const CaseTableau& x = CaseInterne(c, r);
    std::string texte = jeu && EstFormule(x.Texte) ? x.Valeur : x.Texte;
    if (jeu) {
        const auto& a = x.Attribut();
        if (EstFondPlanAction(a.CouleurFond) && CommenceParCadre(x.Texte) && !texte.empty()) texte.erase(0, 1);
        const auto n = formula::LitNombre(texte);
        switch (a.TypeAffichage) {
        case 0:
            if (!texte.empty() && texte.front() == '\xA4') texte.erase(0, 1);
            break;
        case 3:
            if (n && formula::DateDansLimites(*n)) texte = formula::FormatDateMotif(*n, "dd/mm/yyyy");
            break;
        case 1:
        case 2:
            if (n && *n != std::floor(*n)) texte = formula::FormatNombre(*n);
            break;
        default: break;
        }
    }
    return EditionCase{c, r, std::move(texte)};
}

}  // namespace korv::grid
