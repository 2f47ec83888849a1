/*
 * Turns the surface widget's raw events into calls on a page receiver. Positions arrive as surface
 * twips and are rounded, with the scroll origin added, to whole page twips. Each call to the
 * receiver runs inside Proteger, so an exception goes to the receiver's ErreurInterceptee and
 * never into the event dispatch. Mouse and key events pass only while ModeJeu answers true;
 * scrolling, resizing, menus and the close request always pass. Two flags, each cleared by a
 * Garde, drop a key-down or a close request that arrives while the previous one is still running.
 */
#include "plan/entree_surface.h"

#include <cstdint>
#include <limits>

#include "engine/geometrie.h"

namespace korv::plan {

namespace {

int VersEntier(double x) noexcept {
    // Half to even first, so 2.5 gives 2 and 3.5 gives 4; the result is then clamped into int
    // range rather than cast out of range.
    const double arrondi = engine::ArrondiBanquier(x);
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (!(arrondi >= kMin)) return std::numeric_limits<int>::min();  // NaN too
    if (arrondi > kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(arrondi);
}

// Clears a flag when the scope ends, however it ends.
class Garde {
public:
    // Only a call that found the flag clear creates a Garde, so a nested call that returns early
    // never clears the outer call's flag.
    explicit Garde(bool& drapeau) noexcept : drapeau_(drapeau) { drapeau_ = true; }
    ~Garde() { drapeau_ = false; }
    Garde(const Garde&) = delete;
    Garde& operator=(const Garde&) = delete;

private:
    bool& drapeau_;
};

}  // namespace

int PositionPageTwips(double surfaceTwips, int twipsParPixel, int originePixels) noexcept {
    // The product is taken in 64 bits so a large origin cannot overflow int. With 15 twips per
    // pixel and origin 100, 1500 is added: a surface x of 10.5 gives 1510.5, rounded to 1510.
    const auto decalage = static_cast<std::int64_t>(twipsParPixel) * originePixels;
    return VersEntier(surfaceTwips + static_cast<double>(decalage));
}

EntreeSurface::EntreeSurface(int twipsParPixelX, int twipsParPixelY) noexcept
    : twipsParPixelX_(twipsParPixelX), twipsParPixelY_(twipsParPixelY) {}

void EntreeSurface::DefinirRecepteur(RecepteurPage* recepteur) noexcept { recepteur_ = recepteur; }

bool EntreeSurface::ModeJeu() {
    bool enJeu = false;
    Proteger(Recepteur(), [&] { enJeu = Recepteur().ModeJeu(); });
    return enJeu;
}

void EntreeSurface::Envoyer(int genre, int bouton, int maj, double x, double y, OrigineDefilement origine) {
    const int xPage = PositionPageTwips(x, twipsParPixelX_, origine.x);
    const int yPage = PositionPageTwips(y, twipsParPixelY_, origine.y);
    // The positions are converted before the gate, but nothing reaches the receiver outside play.
    if (!ModeJeu()) return;
    Proteger(Recepteur(), [&] { Recepteur().Souris(genre, bouton, maj, xPage, yPage); });
}

void EntreeSurface::Enfonce(int bouton, int maj, double x, double y, OrigineDefilement origine) {
    // The surface position is kept, not the page one, so a double-click converts it again with the
    // origin current at that time.
    dernierEnfonce_ = {x, y, bouton, maj};
    Envoyer(kSourisEnfonce, bouton, maj, x, y, origine);
}

void EntreeSurface::DoubleClic(OrigineDefilement origine) {
    const DernierEnfonce d = dernierEnfonce_;
    Envoyer(kSourisEnfonce, d.bouton, d.maj, d.x, d.y, origine);
}

void EntreeSurface::Deplace(int bouton, int maj, double x, double y, OrigineDefilement origine) {
    // Compared on the surface, so a scroll between two moves changes nothing.
    if (x == dernierDeplaceX_ && y == dernierDeplaceY_) return;
    dernierDeplaceX_ = VersEntier(x);
    dernierDeplaceY_ = VersEntier(y);
    // The tooltip's rule goes first, so a tooltip the move brings is not
    // hidden by the same move.
    if (ModeJeu()) Proteger(Recepteur(), [&] { Recepteur().DeplacementBulle(); });
    Envoyer(kSourisDeplace, bouton, maj, x, y, origine);
}

void EntreeSurface::DeplacementArbre() {
    if (!ModeJeu()) return;
    Proteger(Recepteur(), [&] { Recepteur().DeplacementBulle(); });
}

void EntreeSurface::Relache(int bouton, int maj, double x, double y, OrigineDefilement origine) {
    Envoyer(kSourisRelache, bouton, maj, x, y, origine);
}

void EntreeSurface::ToucheEnfoncee(int code, int maj) {
    if (toucheEnCours_) return;
    Garde garde(toucheEnCours_);
    if (!ModeJeu()) return;
    Proteger(Recepteur(), [&] { Recepteur().ToucheEnfoncee(code, maj); });
}

void EntreeSurface::ToucheRelachee(int code, int maj) {
    if (!ModeJeu()) return;
    Proteger(Recepteur(), [&] { Recepteur().ToucheRelachee(code, maj); });
}

void EntreeSurface::ToucheCaractere(int caractere) {
    if (!ModeJeu()) return;
    Proteger(Recepteur(), [&] { Recepteur().ToucheCaractere(caractere); });
}

void EntreeSurface::CaractereSansTouche(int caractere) {
    // Each of the three calls passes its own play-mode gate. Only the key-down is subject to the
    // key-down guard, so inside a running key-down the character and the key-up still pass.
    ToucheEnfoncee(kToucheCaractere, 0);
    ToucheCaractere(caractere);
    ToucheRelachee(kToucheCaractere, 0);
}

void EntreeSurface::Defilement(OrigineDefilement origine) {
    // No play-mode gate: scrolling, resizing and menus reach the receiver in any mode.
    Proteger(Recepteur(), [&] { Recepteur().Defilement(origine.x, origine.y); });
}

void EntreeSurface::Redimensionnement() {
    Proteger(Recepteur(), [&] { Recepteur().Redimensionnement(); });
}

void EntreeSurface::MenuQuitter() {
    Proteger(Recepteur(), [&] { Recepteur().MenuQuitter(); });
}

void EntreeSurface::MenuFichier(CommandeFichier commande) {
    Proteger(Recepteur(), [&] { Recepteur().MenuFichier(commande); });
}

void EntreeSurface::MenuPlan(CommandePlan commande) {
    Proteger(Recepteur(), [&] { Recepteur().MenuPlan(commande); });
}

void EntreeSurface::NoeudPlan(std::string_view cle) {
    Proteger(Recepteur(), [&] { Recepteur().NoeudPlan(cle); });
}

void EntreeSurface::LienInternet(std::string_view adresse) {
    Proteger(Recepteur(), [&] { Recepteur().LienInternet(adresse); });
}

void EntreeSurface::MenuCopier() {
    Proteger(Recepteur(), [&] { Recepteur().MenuCopier(); });
}

void EntreeSurface::MenuColler() {
    Proteger(Recepteur(), [&] { Recepteur().MenuColler(); });
}

bool EntreeSurface::DemandeFermeture() {
    if (fermetureEnCours_) return false;
    Garde garde(fermetureEnCours_);
    bool accord = false;
    // If the receiver throws, accord stays false and the window stays open.
    Proteger(Recepteur(), [&] { accord = Recepteur().DemandeFermeture(); });
    return accord;
}

}  // namespace korv::plan
