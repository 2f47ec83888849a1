#include "print/travail.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "print/geometrie_page.h"

namespace korv::print {

void ImprimePrepareDebut(ImpressionTravail& t, std::uint8_t mode, const CaracteristiquesImprimante& c) {
    t.ModeImpressionExport = mode;
    t.SommaireActif = false;
    t.SommaireDernierePage = 0;
    t.SommaireDernierObjet = 0;
    t.NumeroTitre = 0;
    auto& e = t.EnTetePied;
    e.EnTeteTexte.clear();
    e.PiedTexte.clear();
    e.EnTeteAffiche = e.PiedAffiche = e.EnTetePremierePage = e.PiedPremierePage = false;
    const PageTwips page = PageDe(c);
    t.DecalageXTwips = page.decalageX;
    t.DecalageYTwips = page.decalageY;
    t.ImprimanteDecalageX = LongVerifie(t.DecalageXTwips);
    t.ImprimanteDecalageY = LongVerifie(t.DecalageYTwips);
    t.EchelleLargeur = page.largeur;
    t.EchelleHauteur = page.hauteur;
    t.ImprimanteDroite = LongVerifie(c.echelleGauche + t.EchelleLargeur);
    t.ImprimanteBas = LongVerifie(c.echelleHaut + t.EchelleHauteur);
    t.NombreDePages = 0;
    t.TextesAImprimer.clear();
    t.Elements.clear();
    t.feuilles.clear();
    t.graphiques.clear();
}

bool ImprimeMargesFixe(ImpressionTravail& t, const CaracteristiquesImprimante& page, double gauche, double haut,
                       double droite, double bas, double pied, double entete) {
    const double twips[] = {gauche * kTwipsParMillimetre, haut * kTwipsParMillimetre,
                            droite * kTwipsParMillimetre, bas * kTwipsParMillimetre,
                            pied * kTwipsParMillimetre,   entete * kTwipsParMillimetre};
    // A margin past the range of a Double, or of the Long the page's
    // geometry is measured in, would leave no room to print on: the job
    // keeps the margins it had.
    constexpr double kPlusGrand = std::numeric_limits<std::int32_t>::max();
    if (!std::all_of(std::begin(twips), std::end(twips),
                     [](double v) { return std::isfinite(v) && std::fabs(v) <= kPlusGrand; }))
        return false;
    // So would margins that each fit and together take the whole page, or
    // a gap that takes the body's whole height from a header or footer.
    // Margins below 0 that stretch the body past the page's edges would
    // print part of it off the paper; a gap below 0 would print the body
    // over the header or the footer, or push it off the paper, whatever the
    // page.
    const PageTwips feuille = PageDe(page);
    const std::optional<Rectangle> corps = CorpsDeLaPage({twips[0], twips[1], twips[2], twips[3]}, feuille);
    if (!corps || !CorpsAvecPlace(*corps) || !CorpsSurLaPage(*corps, feuille)) return false;
    const double hauteur = static_cast<double>(corps->bas) - corps->haut;
    const auto ecartPris = [hauteur](double ecart) { return ecart >= 0 && ecart < hauteur; };
    if (!ecartPris(twips[4]) || !ecartPris(twips[5])) return false;
    t.MargeGauche = twips[0];
    t.MargeHaut = twips[1];
    t.MargeDroite = twips[2];
    t.MargeBas = twips[3];
    t.EcartPied = twips[4];
    t.EcartEnTete = twips[5];
    return true;
}

void ImprimeEnTeteFixe(ImpressionTravail& t, std::string texte, bool affiche, bool premierePage) {
    t.EnTetePied.EnTeteTexte = std::move(texte);
    t.EnTetePied.EnTeteAffiche = affiche;
    t.EnTetePied.EnTetePremierePage = premierePage;
}

void ImprimePiedDePageFixe(ImpressionTravail& t, std::string texte, bool affiche, bool premierePage) {
    t.EnTetePied.PiedTexte = std::move(texte);
    t.EnTetePied.PiedAffiche = affiche;
    t.EnTetePied.PiedPremierePage = premierePage;
}

std::int32_t NumeroImprime(const ImpressionTravail& t, std::int32_t page) {
    const bool couverture = !t.EnTetePied.EnTetePremierePage && !t.EnTetePied.PiedPremierePage;
    return page + t.PremierNumero - (couverture ? 2 : 1);
}

std::int32_t ImpressionElementAjouter(ImpressionTravail& t, ImpressionElement e) {
    t.Elements.push_back(std::move(e));
    return t.NombreElements();
}

}  // namespace korv::print
