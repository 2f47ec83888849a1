/*
 * Fits the page to the window and redraws it, keeps the scroll origin, and records the menu-bar
 * choice. `MajTailleFenetre` measures the window and computes a layout with `CalculeDisposition`,
 * then sizes the page surfaces and applies the layout to the window. In play mode it also clears
 * the page, takes up the live sprites, places the foreground and current pages, and redraws the
 * whole page zone. It then puts each sprite back, rescaled by how much its page's scale changed.
 * `MajFenetreAffichageDecalage` turns scrollbar values in twips into the pixel scroll origin.
 */
#include "display/fenetre.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "display/affichage.h"
#include "display/placement.h"
#include "display/zone.h"
#include "engine/erreur.h"
#include "engine/moteur.h"
#include "engine/recherche.h"
#include "platform/settings.h"

namespace korv::display {

namespace {

// Clears the re-entry guard however the layout ends.
class GardeDisposition {
public:
    // The destructor clears the flag even when the layout throws, so a failed layout never blocks
    // later ones.
    explicit GardeDisposition(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
    ~GardeDisposition() { drapeau_ = false; }
    GardeDisposition(const GardeDisposition&) = delete;
    GardeDisposition& operator=(const GardeDisposition&) = delete;

private:
    bool& drapeau_;
};

// A live sprite and the scale of its page when the layout began.
struct SpriteRetenu {
    SpriteGarde garde;
    EchellePage echelle;
};

// A place in pixels scaled by f, to the nearest pixel, halves to even.
std::int32_t Redimensionne(std::int32_t pixels, double f) {
    // `nearbyint` rounds halves to even under the default rounding mode: 15 px scaled by 1.5 is
    // 22.5 and becomes 22. A non-finite result keeps the old place.
    const double v = std::nearbyint(pixels * f);
    if (!std::isfinite(v)) return pixels;
    return static_cast<std::int32_t>(std::clamp(v, -32000.0, 32000.0));
}

int PageAvantPlan(const AffichagePage& a) {
    const engine::Moteur& m = a.moteur;
    // Gives 0 when the current page does not use the foreground page, so callers skip it.
    if (!engine::PageUtiliseAvantPlan(m.scene, m.jeu.PageCourante)) return 0;
    return engine::NumeroDePage(m.scene, "AVANTPLAN");
}

}  // namespace

void MajTailleFenetre(AffichagePage& a, bool redessiner) {
    // A nested call, such as one caused by the window resizing during the layout, returns at once
    // and changes nothing.
    if (a.MajTailleFenetreEnCours) return;
    GardeDisposition garde(a.MajTailleFenetreEnCours);
    engine::Moteur& m = a.moteur;
    const bool jeu = a.ModeJeu();
    const int courante = m.jeu.PageCourante;

    // The sprites go with the page they stand on and come back over it,
    // each where it stood, scaled as the page is.
    std::vector<SpriteRetenu> retenus;
    if (jeu) {
        a.permanent.Remplir(kBlanc);
        a.PageTampon.Remplir(kBlanc);
        if (redessiner && a.crochets.SpritesGarder) {
            for (SpriteGarde& g : a.crochets.SpritesGarder()) {
                // The scale is read here, before the pages go back to their initial size, so the
                // ratio later compares the old fit with the new one.
                const EchellePage avant = a.Echelle(g.page);
                retenus.push_back({std::move(g), avant});
            }
        }
        // Sprites are deleted before the pages are restored, so none stays drawn over the old
        // geometry.
        a.SpriteSupprimerTous();
        PageTailleInitialeRestaurer(a, PageAvantPlan(a));
        PageTailleInitialeRestaurer(a, courante);
    }

    EntreesDisposition e;
    e.fenetre = a.Fenetre().Mesures();
    e.pageLargeur = m.scene.entete.pageLargeur;
    e.pageHauteur = m.scene.entete.pageHauteur;
    e.twipsParPixelX = a.reglages.twipsParPixelX;
    e.twipsParPixelY = a.reglages.twipsParPixelY;
    e.echelleX = EchelleEcranX(a);
    e.echelleY = EchelleEcranY(a);
    e.modeJeu = jeu;
    const DispositionFenetre d = CalculeDisposition(e);

    // A hidden bar scrolls nothing.
    if (!d.ver.visible) a.DecalageAffichageY = 0;
    if (!d.hor.visible) a.DecalageAffichageX = 0;
    if (jeu) {
        m.scene.entete.pageLargeur = d.pageLargeur;
        m.scene.entete.pageHauteur = d.pageHauteur;
    }
    // The surfaces get their new size before `MontrerPage`, so the window is handed the visible
    // page image at its final size.
    const bool change = a.SurfacesDimensionner(m.scene.entete.pageLargeur, m.scene.entete.pageHauteur);
    a.Fenetre().Appliquer(d);
    a.Fenetre().MontrerPage(&a.PageEcran.Image());

    if (!jeu) return;
    if (change) a.PageEcran.Remplir(kBlanc);
    const int avantPlan = PageAvantPlan(a);
    // The foreground page is placed before the current page, with the same free space.
    if (avantPlan > 0) PagePlacer(a, avantPlan, d.espace.largeur, d.espace.hauteur, redessiner);
    PagePlacer(a, courante, d.espace.largeur, d.espace.hauteur, redessiner);
    // The fit may have grown the page past what the layout sized.
    if (a.SurfacesDimensionner(m.scene.entete.pageLargeur, m.scene.entete.pageHauteur)) {
        a.Fenetre().MontrerPage(&a.PageEcran.Image());
    }
    if (redessiner) {
        engine::ObjetAfficheRecalculerPositions(m.affiches, m.attente, m.scene, a.Tpp());
        MajZonePageJeuEntiere(a);
        if (a.crochets.SpriteRetablir) {
            for (SpriteRetenu& r : retenus) {
                const EchellePage apres = a.Echelle(r.garde.page);
                // A recorded scale of zero would divide by zero, so that axis keeps its pixels.
                // Example: x = 100 at scale 1.25, new scale 1.5, gives 100 × 1.2 = 120.
                if (r.echelle.x > 0) r.garde.x = Redimensionne(r.garde.x, apres.x / r.echelle.x);
                if (r.echelle.y > 0) r.garde.y = Redimensionne(r.garde.y, apres.y / r.echelle.y);
                a.crochets.SpriteRetablir(r.garde);
            }
        }
        if (a.Fenetre().RedactionVisible()) a.Fenetre().PanneauxMethodeMaj();
        JeuBoutonPageMaj(a, courante);
        a.Fenetre().ObjetsSpriteMethodeMaj();
    }
}

void MajZonePageJeuEntiere(AffichagePage& a) {
    const engine::EnteteScene& en = a.moteur.scene.entete;
    // The whole page in twips: a page 640 pixels wide at 15 twips per pixel is 9600 twips wide.
    RectZone r{0, 0, std::int32_t{en.pageLargeur} * a.reglages.twipsParPixelX,
               std::int32_t{en.pageHauteur} * a.reglages.twipsParPixelY};
    MajZonePageJeu(a, r, 0);
}

void MajFenetreAffichageDecalage(AffichagePage& a, std::int32_t valeurVer, std::int32_t valeurHor) {
    // Floor division: 300 twips at 15 twips per pixel gives 20 pixels, and -1 twip gives -1 pixel.
    a.DecalageAffichageY = static_cast<std::int32_t>(
        std::floor(static_cast<double>(valeurVer) / a.reglages.twipsParPixelY));
    a.DecalageAffichageX = static_cast<std::int32_t>(
        std::floor(static_cast<double>(valeurHor) / a.reglages.twipsParPixelX));
    if (!a.ModeJeu()) return;
    MajFenetreJeu(a);
    a.Fenetre().TexteEditeParUtilisateurDecaleAscenseurs();
    a.Fenetre().MenuSavTexteMetPlacer();
    if (a.Fenetre().RedactionVisible()) a.Fenetre().PanneauxMethodeMaj();
}

void EcAfficheCacheBarreMenu(AffichagePage& a, bool afficher) {
    if (platform::MagasinReglages* magasin = a.Magasin()) {
        // A failed write is only logged, and the bar is still shown or hidden.
        if (!magasin->EcrireTexte("KORVELIS", "EDITEUR", "AFFICHER BARRE MENU", afficher ? "1" : "0")) {
            engine::ErreurJournaliser(a.moteur, "EcAfficheCacheBarreMenu", engine::kErreurInterne,
                                      "AFFICHER BARRE MENU : enregistrement impossible");
        }
    }
    a.moteur.Fenetre().AfficherBarreMenu(afficher);
}

}  // namespace korv::display
