/*
 * Runs the print and export functions of formulas. EvalueFonctionAction takes a function code, the
 * value stack and its height n, and passes each known code to a member that reads its arguments
 * from the top of the stack; other codes go to the next handler in suivant_, and give false when
 * there is none. One-argument members leave n as it is, and some of them replace the top. Members
 * with several arguments write Entier 0 into the first argument's slot and lower n until only that
 * slot remains. Printing acts only when ModeProgramme is 3 and services_ offers a
 * TravailImpression. Objet stores its options in options_, and Option reads them back by index.
 */
#include "formula/script_impression.h"

#include <span>
#include <string>

#include "formula/services_script.h"
#include "formula/travail_impression.h"

namespace korv::formula {

namespace {

namespace f = fonction_impression;

// The ModeProgramme value in which the print functions act.
constexpr std::int16_t kModeJeu = 3;
// Error code that Option raises for an index outside the stored options.
constexpr int kIndiceHorsLimites = 9;

// Argument k (1-based) of a function of `nombre` arguments.
Valeur& Argument(PileValeurs& pile, int n, int k, int nombre) {
    // With n = 5 and nombre = 3, argument 1 is slot 2 and argument 3 is slot 4, the top; callers
    // check that n is at least nombre.
    return pile[static_cast<std::size_t>(n - nombre + k - 1)];
}

// The top of a function without a guard: an empty stack is a run-time error.
Valeur& Haut(PileValeurs& pile, int n) {
    if (n < 1) LeveErreur(erreur::kAppelInvalide);
    // n is the stack height, so the top sits at slot n - 1.
    return pile[static_cast<std::size_t>(n - 1)];
}

// A page or object name: unquoted, trimmed, upper case.
std::string Nom(const Valeur& v) { return Majuscules(Trim(ChaineSansCoerc(v.EnTexte()))); }

// The number that the value's text form reads as.
Valeur NombreDuTexte(const Valeur& v) { return Valeur::Chaine(v.EnTexte()); }

// A texte shorter than debut compares whole against it and so fails.
bool CommencePar(std::string_view texte, std::string_view debut) { return texte.substr(0, debut.size()) == debut; }

// "PAGEMETHODE" followed by a step code names that step.
constexpr std::string_view kPageMethode = "PAGEMETHODE";
// Callers check the prefix first, since substr from past the end would throw std::out_of_range.
std::string CodeEtape(std::string_view nomObjet) { return std::string(nomObjet.substr(kPageMethode.size())); }

}  // namespace

bool FonctionsImpression::ModeJeu() const { return scene_.ModeProgramme() == kModeJeu; }

bool FonctionsImpression::EvalueFonctionAction(int code, PileValeurs& pile, int& n) {
    // A negative n, or an n above the stack's size, is refused before any slot is read.
    if (n < 0 || static_cast<std::size_t>(n) > pile.size()) LeveErreur(erreur::kAppelInvalide);
    switch (code) {
    case f::PrepareDebut: PrepareDebut(pile, n); return true;
    case f::PrepareFin: PrepareFin(pile, n); return true;
    case f::Objet: Objet(pile, n); return true;
    case f::EnTete: EnTeteOuPied(pile, n, true); return true;
    case f::PiedDePage: EnTeteOuPied(pile, n, false); return true;
    case f::SautePage: SautePage(pile, n); return true;
    case f::Marges: Marges(pile, n); return true;
    case f::ExporteDebut: ExporteDebut(pile, n); return true;
    case f::ExporteObjet: ExporteObjet(pile, n); return true;
    case f::ExporteFin: ExporteFin(pile, n); return true;
    case f::Option: Option(pile, n); return true;
    case f::ExporteImprimePage: ExporteImprimePage(pile, n); return true;
    case f::MajSommaire: MajSommaire(pile, n); return true;
    // false means that no handler in the chain took the code.
    default: return suivant_ != nullptr && suivant_->EvalueFonctionAction(code, pile, n);
    }
}

void FonctionsImpression::PrepareDebut(PileValeurs& pile, int n) {
    if (!ModeJeu()) return;
    // Outside game mode the stack is not read at all.
    const std::uint8_t mode = Haut(pile, n).EnOctet();
    if (auto* t = services_.Impression()) t->ImprimePrepareDebut(mode);
}

void FonctionsImpression::PrepareFin(PileValeurs& pile, int n) {
    if (!ModeJeu()) return;
    // Fixes the first page number, then prints with the preview marked as not yet prepared.
    const std::int32_t premier = Haut(pile, n).EnLong();
    if (auto* t = services_.Impression()) {
        t->MessageFenetreFerme();
        t->ImpressionPremierNumeroFixe(premier);
        t->ApercuDejaPrepare(false);
        t->Imprime();
    }
}

void FonctionsImpression::Objet(PileValeurs& pile, int& n) {
    // Stack layout, from the top down: the option count, nombre options, the object, then the
    // page. A stack of fewer than three values is left as it is.
    if (n < 3) return;
    const int nombre = Haut(pile, n).EnEntier();
    // The page lies nombre + 2 slots below the top.
    if (nombre < 0 || nombre + 3 > n) LeveErreur(erreur::kAppelInvalide);
    const auto haut = static_cast<std::size_t>(n - 1);
    // With n = 6 and nombre = 2, haut is 5: the page is at slot 1, the object at 2 and the options
    // at 4 and 3.
    const Valeur& page = pile[haut - static_cast<std::size_t>(nombre) - 2];
    const Valeur& objet = pile[haut - static_cast<std::size_t>(nombre) - 1];
    // The count is stored even when it is zero, so an Option after an Objet without options
    // refuses every index.
    options_.nombre = nombre;
    if (nombre > 0) {
        // Element 1 is the option written last.
        options_.elements.assign(static_cast<std::size_t>(nombre), Valeur{});
        for (int i = 1; i <= nombre; ++i) {
            const Valeur& v = pile[haut - static_cast<std::size_t>(i)];
            // Numeric options are kept as values; any other option becomes its unquoted text.
            options_.elements[static_cast<std::size_t>(i - 1)] =
                v.EstNumerique() ? v : Valeur::Chaine(ChaineSansCoerc(v.EnTexte()));
        }
    }
    if (ModeJeu()) {
        const std::string nomPage = Nom(page);
        const std::string nomObjet = Nom(objet);
        TravailImpression* t = services_.Impression();
        // The name ORVANE is handled apart from the scene's pages: only the objects REDACTIONNEL
        // and REDACSYNTHETIQUE and names starting with PAGEMETHODE act.
        if (nomPage == "ORVANE") {
            if (t != nullptr && (nomObjet == "REDACTIONNEL" || nomObjet == "REDACSYNTHETIQUE")) {
                t->RedactionImprimeExporte(nomObjet, false);
            }
            if (t != nullptr && CommencePar(nomObjet, kPageMethode)) {
                // Step 0 (no such step) goes on too: the driver tells the user.
                t->EtapeImprimeExporte(t->NumeroEtape(CodeEtape(nomObjet)), false);
            }
        } else {
            const std::int16_t p = scene_.NumeroDePage(nomPage);
            // An unknown page skips the object lookup; a page or object number of 0 or below adds
            // nothing.
            const std::int16_t o = p > 0 ? scene_.NumeroObjet(p, nomObjet) : 0;
            if (t != nullptr && p > 0 && o > 0) {
                t->ImprimeAjouteObjet(p, o, {},
                                      std::span<const Valeur>(options_.elements).first(static_cast<std::size_t>(nombre)));
            }
        }
    }
    // The page slot takes the result 0 and n falls by nombre + 2; with n = 6 and nombre = 2, n
    // becomes 2 and the page slot is the top. This happens in every mode.
    pile[haut - static_cast<std::size_t>(nombre) - 2] = Valeur::Entier(0);
    n -= nombre + 2;
}

void FonctionsImpression::EnTeteOuPied(PileValeurs& pile, int& n, bool entete) {
    constexpr int k = 4;
    if (n < k) return;
    // Arguments are the page, the object, the shown flag and the first-page flag; the object's
    // text becomes the header or the footer.
    const std::int16_t page = scene_.NumeroDePage(Nom(Argument(pile, n, 1, k)));
    const std::int16_t objet = page > 0 ? scene_.NumeroObjet(page, Nom(Argument(pile, n, 2, k))) : 0;
    if (objet > 0 && ModeJeu()) {
        const bool affiche = Argument(pile, n, 3, k).EnBooleen();
        const bool premiere = Argument(pile, n, 4, k).EnBooleen();
        if (auto* t = services_.Impression()) {
            const std::string texte = services_.ObjetTexte(page, objet);
            if (entete) {
                t->ImprimeEnTeteFixe(texte, affiche, premiere);
            } else {
                t->ImprimePiedDePageFixe(texte, affiche, premiere);
            }
        }
    }
    Argument(pile, n, 1, k) = Valeur::Entier(0);
    // The four arguments collapse into one result slot, so n falls by 3.
    n -= k - 1;
}

void FonctionsImpression::SautePage(PileValeurs& pile, int n) {
    if (!ModeJeu()) return;
    const std::uint8_t argument = Haut(pile, n).EnOctet();
    if (auto* t = services_.Impression()) t->ImprimeAjoutePage(argument);
}

void FonctionsImpression::Marges(PileValeurs& pile, int& n) {
    constexpr int k = 6;
    if (n < k) return;
    if (ModeJeu()) {
        double m[k];
        // Reads all six arguments as doubles, argument 1 first.
        for (int i = 0; i < k; ++i) m[i] = Argument(pile, n, i + 1, k).EnDouble();
        if (auto* t = services_.Impression()) t->ImprimeMargesFixe(m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    // The stack is consumed in every mode, so the formula around the call sees 0 either way.
    Argument(pile, n, 1, k) = Valeur::Entier(0);
    n -= k - 1;
}

void FonctionsImpression::ExporteDebut(PileValeurs& pile, int n) {
    if (n < 1 || !ModeJeu()) return;
    // The mode is read through its text form.
    const std::int16_t mode = NombreDuTexte(Haut(pile, n)).EnEntier();
    if (auto* t = services_.Impression()) t->ExportationFenetreOuvre(mode);
}

void FonctionsImpression::ExporteObjet(PileValeurs& pile, int& n) {
    if (n < 2) return;
    // The third argument is optional: with n = 2 only the page and object are taken, and with n of
    // 3 or more a third is always taken.
    const int k = n >= 3 ? 3 : 2;
    const Valeur& page = Argument(pile, n, 1, k);
    const Valeur& objet = Argument(pile, n, 2, k);
    if (k == 3) {
        // The option as it stands, quotes included.
        options_.elements.assign(1, Argument(pile, n, 3, k));
        // Option 1 then reads this value.
        options_.nombre = 1;
    }
    const std::string nomPage = Nom(page);
    std::string nomObjet = Nom(objet);
    // Outside game mode t stays null, so the names are parsed but nothing is exported.
    TravailImpression* t = ModeJeu() ? services_.Impression() : nullptr;
    if (nomPage == "METHODE") {
        if (t != nullptr) t->MethodeTextesExporte(nomObjet);
    } else if (nomPage == "ORVANE") {
        if (nomObjet == "REDACTIONNEL") {
            if (t != nullptr) t->RedactionImprimeExporte(nomObjet, true);
        } else if (CommencePar(nomObjet, kPageMethode) && t != nullptr) {
            t->EtapeImprimeExporte(t->NumeroEtape(CodeEtape(nomObjet)), true);
        }
    } else {
        const std::int16_t p = scene_.NumeroDePage(nomPage);
        const bool rtf = CommencePar(nomObjet, "RTF_");
        // The RTF_ prefix is removed before the lookup and passed on as a flag: "RTF_TABLE" looks
        // up TABLE with rtf true.
        if (rtf) nomObjet.erase(0, 4);
        const std::int16_t o = p > 0 ? scene_.NumeroObjet(p, nomObjet) : 0;
        if (o > 0 && t != nullptr) t->TexteRTFInsereTableaux(p, o, rtf);
    }
    // n falls by k - 1, which leaves the result 0 in the page slot.
    Argument(pile, n, 1, k) = Valeur::Entier(0);
    n -= k - 1;
}

void FonctionsImpression::ExporteFin(PileValeurs& pile, int n) {
    if (!ModeJeu()) return;
    const std::int16_t option = Haut(pile, n).EnEntier();
    if (auto* t = services_.Impression()) t->ExporteTextesOuTableaux(option);
}

void FonctionsImpression::Option(PileValeurs& pile, int n) {
    if (n < 1) return;
    Valeur& haut = Haut(pile, n);
    // The index is read through its text form as well.
    const std::int32_t k = NombreDuTexte(haut).EnLong();
    // Bounded by the count of the last call, not by what an earlier call left.
    if (k < 1 || k > options_.nombre || static_cast<std::size_t>(k) > options_.elements.size()) {
        LeveErreur(kIndiceHorsLimites);
    }
    // The top becomes the option itself, and n is unchanged.
    haut = options_.elements[static_cast<std::size_t>(k - 1)];
}

void FonctionsImpression::ExporteImprimePage(PileValeurs& pile, int n) {
    if (n < 1) return;
    const TravailImpression* t = services_.Impression();
    // Runs in every mode; without a print job the top becomes 0.
    Haut(pile, n) = Valeur::Long(t != nullptr ? t->Mode() : 0);
}

void FonctionsImpression::MajSommaire(PileValeurs& pile, int& n) {
    constexpr int k = 3;
    if (n < k) return;
    const std::int16_t page = scene_.NumeroDePage(Nom(Argument(pile, n, 1, k)));
    const std::int16_t objet = page > 0 ? scene_.NumeroObjet(page, Nom(Argument(pile, n, 2, k))) : 0;
    // An unknown page or object updates nothing, but its arguments go all
    // the same, so the formula around the call still computes.
    if (objet > 0) {
        // The third argument is read only for a known object.
        const std::int16_t numeros = Argument(pile, n, 3, k).EnEntier();
        if (auto* t = services_.Impression()) t->SommaireMettreAJour(page, objet, numeros);
    }
    Argument(pile, n, 1, k) = Valeur::Entier(0);
    n -= k - 1;
}

}  // namespace korv::formula
