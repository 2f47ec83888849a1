/*
 * Implements the page display around AffichagePage, which holds the page surfaces: the buffer, a
 * permanent surface, the visible page and a work surface. Most member calls forward to free
 * functions of the display namespace. Drawing goes into the buffer, and Effet copies a rectangle
 * of it to the visible page and has the window refresh it. The hover box and the pressed effects
 * draw straight on the visible page. Sprites, rich text, graphs and polylines go through the hooks
 * in crochets; each hook is called only when set, and otherwise a default answer is used.
 */
#include "display/affichage.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "display/boite3d.h"
#include "display/dessin.h"
#include "display/dessin_champs.h"
#include "display/surface_twips.h"
#include "display/zone.h"
#include "engine/erreur.h"
#include "engine/moteur.h"

namespace korv::display {

namespace {

// Wraps the engine's error log for the display: each message is logged under "ChargeImage" with
// the program error kind. The lambda keeps a reference to the engine, so the engine must outlive
// whatever holds the wrapper.
JournalAffichage JournalMoteur(engine::Moteur& moteur) {
    return [&moteur](std::string_view message) {
        engine::ErreurJournaliser(moteur, "ChargeImage", engine::kErreurProgramme, message);
    };
}

}  // namespace

// 96 dpi gives a scale of 1, so 144 dpi gives 1.5. Zero or a negative figure falls back to 1.
double EchelleDepuisPointsParPouce(double pointsParPouce) {
    const double e = pointsParPouce / 96.0;
    return e > 0.0 ? e : 1.0;
}

AffichagePage::AffichagePage(engine::Moteur& m, ReglagesAffichage r)
    : moteur(m), reglages(r), images(JournalMoteur(m)) {
    // A zero or negative twips per pixel is rejected before any surface is set up.
    if (reglages.twipsParPixelX <= 0 || reglages.twipsParPixelY <= 0) {
        throw std::invalid_argument("AffichagePage: twips per pixel must be positive");
    }
    for (Surface* s : {&PageTampon, &permanent, &PageEcran, &travail}) {
        s->DefinirResolution(reglages.twipsParPixelX, reglages.twipsParPixelY);
    }
    // Cleared at each showing, then mostly covered by the page's objects.
    // (Not the visible page: the window keeps a pointer to its image.)
    PageTampon.DefinirRemplissagesDifferes(true);
    permanent.DefinirRemplissagesDifferes(true);
    // Only the buffer, the permanent surface and the visible page take the header's size; the work
    // surface gets its resolution but is not sized here.
    SurfacesDimensionner(moteur.scene.entete.pageLargeur, moteur.scene.entete.pageHauteur);
}

bool AffichagePage::ModeJeu() const { return moteur.jeu.ModeProgramme == engine::kModeJeu; }

std::int32_t AffichagePage::PxX(std::int64_t twips) const { return PixelsDepuisTwips(twips, reglages.twipsParPixelX); }

std::int32_t AffichagePage::PxY(std::int64_t twips) const { return PixelsDepuisTwips(twips, reglages.twipsParPixelY); }

// A page or object number that does not exist gives null rather than a bad reference, so callers
// test the pointer.
engine::ObjetPage* AffichagePage::Objet(int page, int objet) {
    return moteur.scene.ObjetExiste(page, objet) ? &moteur.scene.Page(page).Objet(objet) : nullptr;
}

// Records how many rows of the object's ink reach above it. A zero or negative count removes the
// entry, so the map holds only positive counts and EncreAuDessus gives 0 for any object not in it.
void AffichagePage::EncreAuDessusNoter(int page, int objet, int rangees) {
    if (rangees > 0) {
        encreAuDessus_[{page, objet}] = rangees;
    } else {
        encreAuDessus_.erase({page, objet});
    }
}

int AffichagePage::EncreAuDessus(int page, int objet) const {
    const auto i = encreAuDessus_.find({page, objet});
    return i == encreAuDessus_.end() ? 0 : i->second;
}

// Negative sizes clamp to 0. Each of the three page surfaces is resized, and filled with kBlanc,
// only when its own size differs. The result says whether the buffer's size changed: a 640×480
// buffer asked for 640×480 gives false and is left untouched.
bool AffichagePage::SurfacesDimensionner(int largeur, int hauteur) {
    largeur = std::max(0, largeur);
    hauteur = std::max(0, hauteur);
    const bool change = PageTampon.Largeur() != largeur || PageTampon.Hauteur() != hauteur;
    for (Surface* s : {&PageTampon, &permanent, &PageEcran}) {
        if (s->Largeur() != largeur || s->Hauteur() != hauteur) s->Redimensionner(largeur, hauteur, kBlanc);
    }
    return change;
}

// A page with no recorded scale gets a default EchellePage.
EchellePage AffichagePage::Echelle(int page) const {
    const auto it = echellesPages.find(page);
    return it == echellesPages.end() ? EchellePage{} : it->second;
}

void AffichagePage::MajTailleFenetre(bool forcer) { display::MajTailleFenetre(*this, forcer); }

void AffichagePage::EcAfficheCacheBarreMenu(bool afficher) { display::EcAfficheCacheBarreMenu(*this, afficher); }

void AffichagePage::MajDessinObjet(int page, int objet, bool cadre, bool legende, int reserve, int alentours,
                                   int morceau) {
    (void)reserve;
    // Its frame paints its own box only, over the ink its neighbours reach
    // into it: that ink, and what its own old ink held over its box when it
    // was drawn again where it stands, is put right after it. An object
    // shown anew (shown again after being hidden) covers a neighbour's
    // accents as much as one drawn again in place.
    const bool jeu = ModeJeu();
    const bool enPlace = jeu && engine::ObjetAfficheNObjetVersNAffiche(moteur.affiches, page, objet) > 0;
    // The count is read before the draw, so the neighbours' repaint gets the count from the
    // earlier drawing. Outside play mode, or for an object not yet in the shown list, it is 0.
    const int avant = enPlace ? EncreAuDessus(page, objet) : 0;
    display::MajDessinObjet(*this, page, objet, {cadre, legende, alentours != 0, morceau});
    if (jeu) ObjetRedessineEncreVoisins(*this, page, objet, avant);
}

void AffichagePage::MajFenetreJeu() { display::MajFenetreJeu(*this); }

void AffichagePage::Effet(int code, int x, int y, int largeur, int hauteur) {
    // Only a zero width together with a zero height means the whole page, taken from the scene
    // header. A zero width with a nonzero height goes through, and Effet then copies nothing.
    if (largeur == 0 && hauteur == 0) {
        display::Effet(*this, code, 0, 0, moteur.scene.entete.pageLargeur, moteur.scene.entete.pageHauteur);
    } else {
        display::Effet(*this, code, x, y, largeur, hauteur);
    }
}

void AffichagePage::MajZoneObjetJeu(int indexAffiche, int effet) {
    display::MajZoneObjetJeu(*this, indexAffiche, effet);
}

void AffichagePage::ObjetEnJeuEfface(int page, int objet) {
    display::ObjetEnJeuEfface(*this, page, objet);
    // Its ink went with it; shown again, it is drawn afresh.
    if (engine::ObjetAfficheNObjetVersNAffiche(moteur.affiches, page, objet) <= 0) EncreAuDessusNoter(page, objet, 0);
}

void AffichagePage::AfficherPageAvantPlan(int page) {
    (void)page;  // the foreground page is laid over whatever page is current
    display::AfficherPageAvantPlan(*this);
}

void AffichagePage::JeuBoutonPageSuivantePrecedenteMaj(int page) {
    display::JeuBoutonPageSuivantePrecedenteMaj(*this, page);
}

void AffichagePage::EnfonceEffet(int indexAffiche, int indexAttente) {
    display::EnfonceEffet(*this, indexAffiche, indexAttente);
}

AffichagePage::PointTwips AffichagePage::SpriteDetermineCoordonneesAutorisees(int sprite, std::int32_t x,
                                                                              std::int32_t y) {
    // Without a hook every point is allowed, and it comes back unchanged.
    if (!crochets.SpriteDetermineCoordonneesAutorisees) return {x, y};
    return crochets.SpriteDetermineCoordonneesAutorisees(sprite, x, y);
}

void AffichagePage::SpriteDeplacer(int sprite, int xPixels, int yPixels) {
    if (crochets.SpriteDeplacer) crochets.SpriteDeplacer(sprite, xPixels, yPixels);
}

void AffichagePage::SpriteSupprimerTous() {
    if (crochets.SpriteSupprimerTous) crochets.SpriteSupprimerTous();
}

void AffichagePage::SpritesSoulever() {
    if (crochets.SpritesDisparaissent) crochets.SpritesDisparaissent();
    // The flag is set after the hook hides the sprites. SpritesReposer clears it before they
    // reappear.
    spritesSouleves_ = true;
}

void AffichagePage::SpritesReposer() {
    spritesSouleves_ = false;
    if (crochets.SpritesReapparaissent) crochets.SpritesReapparaissent();
}

int AffichagePage::NLigneTexteObjetY(int page, int objet, std::int32_t y, int morceau, std::int32_t ligne) {
    // Each rich-text query answers 0 when its hook is not set.
    return crochets.NLigneTexteObjetY ? crochets.NLigneTexteObjetY(page, objet, y, morceau, ligne) : 0;
}

int AffichagePage::TexteNLigneVersNPage(int page, int objet, std::int32_t ligne) {
    return crochets.TexteNLigneVersNPage ? crochets.TexteNLigneVersNPage(page, objet, ligne) : 0;
}

int AffichagePage::TexteRecherche(int page, int objet, std::string_view texte, int depuisLigne) {
    return crochets.TexteRecherche ? crochets.TexteRecherche(page, objet, texte, depuisLigne) : 0;
}

int AffichagePage::TexteRicheNbMarqueurPage(int page, int objet) {
    return crochets.TexteRicheNbMarqueurPage ? crochets.TexteRicheNbMarqueurPage(page, objet) : 0;
}

// The hover box, on the visible page only: the next copy of the buffer
// wipes it.
void AffichagePage::SurvolCadreDessiner(int indexAffiche) {
    // An unknown index, or an entry whose object no longer exists, draws nothing.
    if (!moteur.affiches.Existe(indexAffiche)) return;
    const engine::ObjetAffiche& e = moteur.affiches.Entree(indexAffiche);
    const engine::ObjetPage* o = Objet(e.page, e.objet);
    if (!o) return;
    constexpr int kEpaisseur = 2;
    // A polygon is outlined only by the hook, and gets nothing when the hook is unset. Any other
    // shape gets a 2-pixel black frame on its shown box, with left and top moved in by one pixel's
    // worth of twips: with 15 twips per pixel, a left of 150 twips is converted as 165.
    if (champs::OctetForme(*o) == champs::kFormePolygone) {
        if (crochets.PolyligneAfficher) crochets.PolyligneAfficher(PageEcran, e.page, e.objet, kNoir, kEpaisseur);
    } else {
        PageEcran.Cadre(PxX(e.gauche + reglages.twipsParPixelX), PxY(e.haut + reglages.twipsParPixelY), PxX(e.droite),
                        PxY(e.bas), kNoir, kEpaisseur);
    }
    // The whole visible page is refreshed, not just the frame.
    Fenetre().Rafraichir(PageEcran.Rectangle());
}

void AffichagePage::GraphiqueRafraichir(int page, int objet) {
    if (crochets.GraphiqueRafraichir) crochets.GraphiqueRafraichir(page, objet);
}

void AffichagePage::GraphiquesEffacerTous() {
    if (crochets.GraphiquesEffacerTous) crochets.GraphiquesEffacerTous();
}

int AffichagePage::TexteNbPage(int page, int objet) {
    const engine::ObjetPage* o = Objet(page, objet);
    // A rich-text object asks the rich-text hook when it is set. Every other case falls to the
    // plain hook, and the answer is 1 page when neither hook applies.
    if (o != nullptr && o->Type() == engine::TypeObjet::TexteRtf && crochets.TexteRicheNbPage) {
        return crochets.TexteRicheNbPage(page, objet);
    }
    return crochets.TexteNbPage ? crochets.TexteNbPage(page, objet) : 1;
}


void AffichagePage::PaletteSelectionner(std::string_view fichier) {
    // The palette file is loaded through the image cache's name resolver, logging into the
    // engine's log. The current palette is replaced, and only then assigned to the windows.
    palette.Remplacer(reglages.systeme, palettesLues.Charger(fichier, JournalMoteur(moteur), images.cache.Resolveur()));
    palette.PaletteActuelleAssignerAuxFenetres(reglages.systeme);
}

void AffichagePage::PaletteLiberer() { palette.PaletteLiberer(reglages.systeme); }

void Effet(AffichagePage& a, int code, std::int32_t x, std::int32_t y, std::int32_t largeur, std::int32_t hauteur) {
    (void)code;  // every transition gives the plain copy
    // Throws the engine's program error when the buffer or the visible page is null, even for an
    // empty rectangle.
    if (a.PageTampon.EstNulle() || a.PageEcran.EstNulle()) {
        throw engine::ErreurMoteur(engine::kErreurProgramme, "A20");
    }
    if (largeur <= 0 || hauteur <= 0) return;
    // The rectangle is clipped to the buffer and copied to the same place on the visible page. For
    // example, x 600 with width 100 on a 640-wide buffer copies 40 columns, and a rectangle wholly
    // outside copies nothing.
    const QRect zone = QRect(x, y, largeur, hauteur).intersected(a.PageTampon.Rectangle());
    if (zone.isEmpty()) return;
    a.PageEcran.Transferer(zone.topLeft(), a.PageTampon, zone, OperationRaster::SrcCopy);
    a.Fenetre().Rafraichir(zone);
}

void MessageFenetreOuvre(AffichagePage& a, std::string_view titre, std::string_view texte) {
    a.Fenetre().MessageOuvrir(titre, texte);
}

void MessagePourcentageAffiche(AffichagePage& a, std::int32_t pourcentage) {
    // Accepts 0 to 100, plus 200 and -200. Any other value is dropped without a message.
    const bool valide = (pourcentage >= 0 && pourcentage <= 100) || pourcentage == 200 || pourcentage == -200;
    if (valide) a.Fenetre().MessagePourcentage(pourcentage);
}

void MessageFenetreFerme(AffichagePage& a) { a.Fenetre().MessageFermer(); }

double EchelleEcranX(const AffichagePage& a) {
    return a.reglages.echelleEcranX > 0.0 ? a.reglages.echelleEcranX : 1.0;
}

double EchelleEcranY(const AffichagePage& a) {
    return a.reglages.echelleEcranY > 0.0 ? a.reglages.echelleEcranY : 1.0;
}

// Gives the height of the first object named TEXTEMET on the page. It gives none when the page
// does not exist or has no such object.
std::optional<std::int16_t> TexteMetHauteur(const AffichagePage& a, int page) {
    const engine::Scene& s = a.moteur.scene;
    if (!s.PageExiste(page)) return std::nullopt;
    for (const engine::ObjetPage& o : s.Page(page).objets) {
        if (o.nom == "TEXTEMET") return o.hauteur;
    }
    return std::nullopt;
}

void JeuBoutonPageMaj(AffichagePage& a, int page) {
    engine::Moteur& m = a.moteur;
    const std::int32_t texte = a.Fenetre().TexteMethodeHauteurTwips();
    const std::int32_t panneau = TexteMetHauteur(a, page).value_or(0);
    // The method text fits only when its height is strictly below the TEXTEMET object's height.
    // When there is no such object the height is 0, so a nonnegative text height never fits.
    const bool tient = texte < panneau;
    // Shown entries of that role are erased when the text does not fit. The entry is copied rather
    // than referenced, because the erase may change the list.
    for (int i = 1; i <= m.affiches.Nombre();) {
        const engine::ObjetAffiche e = m.affiches.Entree(i);
        if (e.role == 16 && !tient) {
            const int avant = m.affiches.Nombre();
            ObjetEnJeuEfface(a, e.page, e.objet);
            if (m.affiches.Nombre() < avant) continue;  // the same index holds the next entry
        }
        ++i;
    }
    // When the text fits, each object of that role on the page that is not yet shown is shown. A
    // missing page stops here.
    if (!tient || !m.scene.PageExiste(page)) return;
    for (int o = 1; o <= m.scene.Page(page).ObjetNb(); ++o) {
        if (champs::RoleBouton(m.scene.Page(page).Objet(o)) != 16) continue;
        if (engine::ObjetAfficheNObjetVersNAffiche(m.affiches, page, o) < 1) ObjetMontrer(a, page, o);
    }
}

void ObjetMontrer(AffichagePage& a, int page, int objet) {
    // A set DeclencheDivers hook replaces the whole showing. Otherwise the object is drawn, and
    // its zone is updated only if the draw left it in the shown list.
    if (a.crochets.DeclencheDivers) {
        a.crochets.DeclencheDivers(page, objet);
        return;
    }
    MajDessinObjet(a, page, objet, {});
    const int n = engine::ObjetAfficheNObjetVersNAffiche(a.moteur.affiches, page, objet);
    if (n > 0) MajZoneObjetJeu(a, n, 0);
}

void EnfonceEffet(AffichagePage& a, int indexAffiche, int indexAttente) {
    engine::Moteur& m = a.moteur;
    if (indexAttente > 0 && indexAttente <= m.attente.Nombre() &&
        m.attente.Entree(indexAttente).TypeObjet == engine::kTypeZoneLien) {
        engine::EvenementAttente& e = m.attente.Entree(indexAttente);
        const engine::ZoneTexteLien& z = e.Zone;
        const RectangleZone tous[] = {{z.Gauche1, z.Haut1, z.Droite1, z.Bas1},
                                      {z.Gauche2, z.Haut2, z.Droite2, z.Bas2},
                                      {z.Gauche3, z.Haut3, z.Droite3, z.Bas3}};
        // A link zone has up to three rectangles. Numero is clamped to 0..3, so 5 draws all three
        // and a negative value draws none; the zone's Enfonce becomes -1.
        const auto n = static_cast<std::size_t>(std::clamp<int>(z.Numero, 0, 3));
        DessinerEnfonceZone(a.reglages.systeme, a.PageEcran, std::span(tous, n), QPoint(0, 0));
        e.Enfonce = -1;
        a.Fenetre().Rafraichir(a.PageEcran.Rectangle());
        return;
    }
    if (indexAffiche <= 0 || !m.affiches.Existe(indexAffiche)) return;
    engine::ObjetAffiche& entree = m.affiches.Entree(indexAffiche);
    const engine::ObjetPage* o = a.Objet(entree.page, entree.objet);
    if (!o) return;
    // For a shown object, its box, frame style, 3D depth, fill, pressed aspect and shape are
    // copied into ObjetEnfonce. It is then drawn pressed on the visible page, at no offset.
    ObjetEnfonce oe;
    oe.gauche = o->gauche;
    oe.haut = o->haut;
    oe.largeur = o->largeur;
    oe.hauteur = o->hauteur;
    oe.styleCadre = champs::StyleCadre(*o);
    oe.profondeur3D = champs::Profondeur3D(*o);
    oe.remplissage = champs::CouleurRemplissage(*o);
    oe.aspectEnfonce = champs::OctetEnfonce(*o);
    oe.forme = champs::OctetForme(*o);
    const AspectEnfonce aspect = DessinerEnfonceObjet(a.reglages.systeme, a.PageEcran, oe, QPoint(0, 0));
    // The polygon highlight is off on a "Windows NT" system.
    if (aspect == AspectEnfonce::PolygoneEclairci && !a.reglages.systeme.SystemeWindowsNT &&
        a.crochets.PolyligneEclaircir) {
        a.crochets.PolyligneEclaircir(a.PageEcran, entree.page, entree.objet);
    }
    // As for a link zone, the entry's enfonce becomes -1 and the whole visible page is refreshed.
    entree.enfonce = -1;
    a.Fenetre().Rafraichir(a.PageEcran.Rectangle());
}

}  // namespace korv::display
