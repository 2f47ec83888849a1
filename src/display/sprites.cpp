/*
 * TableSprites keeps the sprites of the shown pages as a 1-based table of descriptors, each
 * holding a copy of the page pixels it covers in `dessous`. All drawing works on the page buffer
 * PageTampon: a move restores what lay under the sprite unless it leaves a trail, saves the new
 * background, draws the picture transparently, then copies the new and old rectangles to PageEcran
 * and refreshes the window. Deleting moves the last entry into the freed slot, so sprite numbers
 * can change. BrancherSprites hands these operations to the drawing hooks, and VoisinsSprites
 * answers sprite questions itself and forwards the rest to Autres().
 */
#include "display/sprites.h"

#include <algorithm>
#include <cmath>

#include "display/affichage.h"
#include "display/images.h"
#include "display/polylignes.h"
#include "engine/erreur.h"
#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/polyligne.h"
#include "engine/sprites_regles.h"

namespace korv::display {

namespace {

namespace cs = engine::champs_sprite;

// Sprite pixel positions are clamped to ±32000.
constexpr std::int32_t kPositionLimite = 32000;
constexpr std::int16_t kEtirer = -1;

// A size in pixels less one, never below 0: an object under about a pixel
// and a half gives an empty sprite, which draws and saves nothing.
std::int32_t TailleDessin(std::int32_t pixels) { return std::max(0, pixels - 1); }

// The fields the engine's path and drag rules need.
engine::SpriteCourse Course(const SpriteDescripteur& s) {
    return {s.page, s.objet, s.largeur, s.hauteur, s.modeMouvement};
}

}  // namespace

// Seeded from std::random_device, so Hasard differs from run to run.
TableSprites::TableSprites(AffichagePage& affichage) : a_(affichage), hasard_(std::random_device{}()) {}

int TableSprites::SpriteCreer(int page, int objet) {
    const engine::ObjetPage* o = a_.Objet(page, objet);
    // Returns 0 when the object does not exist; no entry is added.
    if (!o) return 0;
    SpriteDescripteur s;
    s.objet = static_cast<std::int16_t>(objet);
    s.page = static_cast<std::int16_t>(page);
    // Position and sizes are converted from object twips to page pixels.
    s.X = a_.PxX(o->gauche);
    s.Y = a_.PxY(o->haut);
    s.largeur = TailleDessin(a_.PxX(o->largeur));
    s.hauteur = TailleDessin(a_.PxY(o->hauteur));
    s.fichier = o->fichier;
    s.decalageImageX = a_.PxX(cs::DecalageImageX(*o));
    s.decalageImageY = a_.PxY(cs::DecalageImageY(*o));
    s.premiereImage = cs::PremiereImage(*o);
    s.derniereImage = cs::DerniereImage(*o);
    s.modeMouvement = cs::ModeMouvement(*o);
    s.etirement = cs::Etirement(*o);
    s.trainee = cs::Trainee(*o);
    const engine::Scene& scene = a_.moteur.scene;
    // Path length and relative length are set only when a polyline is linked to the sprite.
    const int chemin = engine::PathPolyligneRelieeAuSprite(scene, page, objet);
    if (chemin > 0) {
        s.longueurChemin = engine::PolyligneLongueur(scene.Page(page).Objet(chemin).chemin, a_.Tpp());
        s.longueurRelative = engine::SpriteLongueurRelativePolyligneReliee(scene, page, objet, chemin);
    }
    s.dessous = Surface(s.largeur, s.hauteur);
    s.clip = PolyligneSpriteClipping(a_, page, objet);
    // The number of a new sprite is the table's size after the push.
    sprites_.push_back(std::move(s));
    const int n = Nombre();
    // The background is saved at once; this throws "A76" when the page buffer is null, after the
    // entry was added.
    SpriteMemoriserDessous(n);
    return n;
}

void TableSprites::SpriteAfficher(int n) {
    if (!Existe(n)) return;
    SpriteDescripteur& s = Entree(n);
    // Empty sprites draw nothing.
    if (s.largeur <= 0 || s.hauteur <= 0) return;
    // The sprite's clip is pushed and popped around its drawing only.
    if (s.clip) a_.PageTampon.PousserClip(*s.clip);
    DessinerTransparent(a_.images, s.fichier, a_.PageTampon,
                        {s.X, s.Y, s.largeur, s.hauteur, -s.decalageImageX, -s.decalageImageY, s.etirement == kEtirer});
    if (s.clip) a_.PageTampon.RetirerClip();
}

void TableSprites::SpriteMemoriserDessous(int n) {
    if (!Existe(n)) return;
    // Checked before anything else, so a null buffer throws even for an empty sprite.
    if (a_.PageTampon.EstNulle()) throw engine::ErreurMoteur(engine::kErreurProgramme, "A76");
    SpriteDescripteur& s = Entree(n);
    // `dessous` follows the sprite's current size, even when that size is zero.
    if (s.dessous.Largeur() != s.largeur || s.dessous.Hauteur() != s.hauteur) {
        s.dessous.Redimensionner(s.largeur, s.hauteur);
    }
    if (s.largeur <= 0 || s.hauteur <= 0) return;
    // Copies the buffer rectangle under the sprite into `dessous` at its origin.
    s.dessous.Transferer(QPoint(0, 0), a_.PageTampon, QRect(s.X, s.Y, s.largeur, s.hauteur), OperationRaster::SrcCopy);
}

void TableSprites::SpriteDisparait(int n) {
    if (!Existe(n)) return;
    // Throws "A75" for a null buffer; otherwise the saved background is put back under the sprite.
    if (a_.PageTampon.EstNulle()) throw engine::ErreurMoteur(engine::kErreurProgramme, "A75");
    SpriteDescripteur& s = Entree(n);
    if (s.largeur <= 0 || s.hauteur <= 0) return;
    a_.PageTampon.Transferer(QPoint(s.X, s.Y), s.dessous, QRect(0, 0, s.largeur, s.hauteur),
                             OperationRaster::SrcCopy);
}

// `source` is the error code thrown when either surface is null.
void TableSprites::Montrer(const QRect& r, const char* source) {
    if (a_.PageTampon.EstNulle() || a_.PageEcran.EstNulle()) {
        throw engine::ErreurMoteur(engine::kErreurProgramme, source);
    }
    // Clipped to the buffer: a rectangle at x = -10 that is 50 wide shows from 0 with width 40; a
    // rectangle entirely outside shows nothing.
    const QRect zone = r.intersected(a_.PageTampon.Rectangle());
    if (zone.isEmpty()) return;
    a_.PageEcran.Transferer(zone.topLeft(), a_.PageTampon, zone, OperationRaster::SrcCopy);
    a_.Fenetre().Rafraichir(zone);
}

void TableSprites::SpriteDeplacer(int n, std::int32_t x, std::int32_t y) {
    if (!Existe(n)) return;
    SpriteDescripteur& s = Entree(n);
    // A move to the same position does nothing, not even a frame advance.
    if (x == s.X && y == s.Y) return;
    // A trail sprite leaves its old picture on the page.
    if (!s.trainee) SpriteDisparait(n);
    // The old rectangle is taken before the position changes, so it can be shown after the move.
    const QRect avant(s.X, s.Y, s.largeur, s.hauteur);
    s.X = std::clamp(x, -kPositionLimite, kPositionLimite);
    s.Y = std::clamp(y, -kPositionLimite, kPositionLimite);
    // Frames advance only when a last frame number is set.
    if (s.derniereImage > 0) {
        // Asked at each move: the display's resolver keeps what it found.
        s.fichier = engine::SpriteImageSuivante(s.fichier, s.premiereImage, s.derniereImage,
                                               [this](std::string_view nom) { return a_.FileExist(nom); });
    }
    // The new background must be saved before drawing; the new rectangle is shown first, then the
    // old one.
    SpriteMemoriserDessous(n);
    SpriteAfficher(n);
    Montrer(QRect(s.X, s.Y, s.largeur, s.hauteur), "A73");
    Montrer(avant, "A74");
    // The displayed-object entry follows the sprite.
    EntreeSuivre(s);
}

void TableSprites::EntreeSuivre(const SpriteDescripteur& s) {
    engine::ListeObjetsAffiches& liste = a_.moteur.affiches;
    const int k = engine::ObjetAfficheNObjetVersNAffiche(liste, s.page, s.objet);
    if (k <= 0) return;
    engine::ObjetAffiche& e = liste.Entree(k);
    // 64-bit differences keep the width and height from overflowing, and they are kept in twips;
    // the corner moves to the sprite position, so X = 100 at 15 twips per pixel gives a left of
    // 1500.
    const std::int64_t largeur = std::int64_t{e.droite} - e.gauche;
    const std::int64_t hauteur = std::int64_t{e.bas} - e.haut;
    e.gauche = s.X * a_.reglages.twipsParPixelX;
    e.haut = s.Y * a_.reglages.twipsParPixelY;
    e.droite = static_cast<std::int32_t>(e.gauche + largeur);
    e.bas = static_cast<std::int32_t>(e.haut + hauteur);
}

void TableSprites::SpriteAnimer(int n, std::string_view fichier) {
    if (!Existe(n)) return;
    SpriteDisparait(n);
    SpriteDescripteur& s = Entree(n);
    s.fichier = std::string(fichier);
    // A frame name that does not exist falls back to the object's own file, or to an empty name if
    // the object is gone.
    if (!a_.FileExist(s.fichier)) {
        const engine::ObjetPage* o = a_.Objet(s.page, s.objet);
        s.fichier = o ? o->fichier : std::string();
    }
    SpriteMemoriserDessous(n);
    SpriteAfficher(n);
    // The position is unchanged, so only the current rectangle is shown and the displayed entry is
    // left alone.
    Montrer(QRect(s.X, s.Y, s.largeur, s.hauteur), "A72");
}

void TableSprites::SpriteDeplacerPourcentageX(int n, double p) {
    if (!Existe(n)) return;
    const auto q = engine::SpritePositionPourcentage(a_.moteur.scene, Course(Entree(n)), p, true, a_.Tpp());
    // Nothing moves when the engine gives no position.
    if (q) SpriteDeplacer(n, q->x, q->y);
}

void TableSprites::SpriteDeplacerPourcentageY(int n, double p) {
    if (!Existe(n)) return;
    const auto q = engine::SpritePositionPourcentage(a_.moteur.scene, Course(Entree(n)), p, false, a_.Tpp());
    if (q) SpriteDeplacer(n, q->x, q->y);
}

engine::Affichage::PointTwips TableSprites::SpriteDetermineCoordonneesAutorisees(int n, std::int32_t x,
                                                                                std::int32_t y) {
    // An unknown sprite gets the asked point back unchanged.
    if (!Existe(n)) return {x, y};
    SpriteDescripteur& s = Entree(n);
    const engine::PositionAutorisee p =
        engine::SpriteDetermineCoordonneesAutorisees(a_.moteur.scene, Course(s), x, y, a_.Tpp());
    // The engine's position on the path is recorded when it gives one.
    if (p.positionSurChemin) s.positionSurChemin = *p.positionSurChemin;
    return {p.x, p.y};
}

void TableSprites::SpriteSupprimer(int n) {
    if (!Existe(n)) return;
    SpriteDisparait(n);
    const auto i = static_cast<std::size_t>(n - 1);
    // The last sprite takes number n unless n was already the last.
    if (i + 1 != sprites_.size()) sprites_[i] = std::move(sprites_.back());
    sprites_.pop_back();
}

void TableSprites::SpriteSupprimerTous() {
    while (Nombre() > 0) SpriteSupprimer(Nombre());
}

void TableSprites::ObjetSpriteDessine(int page, int objet) {
    int n = SpriteNObjetVersNSprite(page, objet);
    // A sprite is created the first time its object is drawn.
    if (n < 1) n = SpriteCreer(page, objet);
    if (n > 0) SpriteAfficher(n);
}

void TableSprites::SpritesDisparaissent() {
    // Last drawn first, so that overlapping sprites give back the page.
    for (int n = Nombre(); n >= 1; --n) SpriteDisparait(n);
}

// First to last, each saving a background that includes the sprites drawn before it, the reverse
// of SpritesDisparaissent.
void TableSprites::SpritesReapparaissent() {
    for (int n = 1; n <= Nombre(); ++n) {
        SpriteMemoriserDessous(n);
        SpriteAfficher(n);
    }
}

// Snapshot of each sprite's position, picture and path share, taken before a redraw.
std::vector<SpriteGarde> TableSprites::SpritesGarder() const {
    std::vector<SpriteGarde> gardes;
    gardes.reserve(sprites_.size());
    for (const SpriteDescripteur& s : sprites_) {
        gardes.push_back({s.page, s.objet, s.X, s.Y, s.fichier, s.positionSurChemin, s.longueurChemin});
    }
    return gardes;
}

void TableSprites::SpriteRetablir(const SpriteGarde& g) {
    // Nothing is restored for an object no longer displayed.
    if (engine::ObjetAfficheNObjetVersNAffiche(a_.moteur.affiches, g.page, g.objet) <= 0) return;
    // Already made again by the redraw: it stands as that made it.
    if (SpriteNObjetVersNSprite(g.page, g.objet) > 0) return;
    const int n = SpriteCreer(g.page, g.objet);
    if (n < 1) return;
    SpriteDescripteur& s = Entree(n);
    s.X = std::clamp(g.x, -kPositionLimite, kPositionLimite);
    s.Y = std::clamp(g.y, -kPositionLimite, kPositionLimite);
    s.fichier = g.fichier;
    // The path grew or shrank with the page: the sprite keeps its share of it.
    s.positionSurChemin = g.longueurChemin > 0 && s.longueurChemin > 0
                              ? g.positionSurChemin * s.longueurChemin / g.longueurChemin
                              : g.positionSurChemin;
    SpriteMemoriserDessous(n);
    SpriteAfficher(n);
    Montrer(QRect(s.X, s.Y, s.largeur, s.hauteur), "A73");
    EntreeSuivre(s);
}

// Linear search; 0 when the object has no sprite.
int TableSprites::SpriteNObjetVersNSprite(int page, int objet) {
    for (int n = 1; n <= Nombre(); ++n) {
        if (Entree(n).page == page && Entree(n).objet == objet) return n;
    }
    return 0;
}

engine::SpriteVue TableSprites::Sprite(int n) {
    // An unknown sprite gives an empty view.
    if (!Existe(n)) return {};
    const SpriteDescripteur& s = Entree(n);
    engine::SpriteVue v;
    v.page = s.page;
    v.objet = s.objet;
    v.x = s.X;
    v.y = s.Y;
    v.largeur = s.largeur;
    v.hauteur = s.hauteur;
    v.objetChemin = engine::SpriteQuelObjetEstChemin(a_.moteur.scene, s.page, s.objet);
    v.longueurChemin = s.longueurChemin;
    v.longueurRelative = s.longueurRelative;
    v.positionSurChemin = s.positionSurChemin;
    return v;
}

std::string TableSprites::SpriteFichier(int n) { return Existe(n) ? Entree(n).fichier : std::string(); }

void TableSprites::SpriteFichierDefinir(int n, std::string fichier) {
    if (Existe(n)) Entree(n).fichier = std::move(fichier);
}

void TableSprites::SpritePositionSurCheminDefinir(int n, double position) {
    if (Existe(n)) Entree(n).positionSurChemin = position;
}

// Uniform in [0, 1).
double TableSprites::Hasard() { return std::uniform_real_distribution<double>(0.0, 1.0)(hasard_); }

void BrancherSprites(AffichagePage& a, TableSprites& t) {
    CrochetsDessin& c = a.crochets;
    // The hooks capture `t` and `a` by reference, so both must outlive them.
    c.ObjetSpriteDessine = [&t](int page, int objet) { t.ObjetSpriteDessine(page, objet); };
    c.SpritesDisparaissent = [&t] { t.SpritesDisparaissent(); };
    c.SpritesReapparaissent = [&t] { t.SpritesReapparaissent(); };
    c.SpriteSupprimerTous = [&t] { t.SpriteSupprimerTous(); };
    c.SpritesGarder = [&t] { return t.SpritesGarder(); };
    c.SpriteRetablir = [&t](const SpriteGarde& g) { t.SpriteRetablir(g); };
    c.SpriteDetermineCoordonneesAutorisees = [&t](int n, std::int32_t x, std::int32_t y) {
        return t.SpriteDetermineCoordonneesAutorisees(n, x, y);
    };
    c.SpriteDeplacer = [&t](int n, std::int32_t x, std::int32_t y) { t.SpriteDeplacer(n, x, y); };
    c.PolyligneAfficher = [&a](Surface& s, int page, int objet, Couleur couleur, int epaisseur) {
        PolyligneAfficher(a, s, page, objet, couleur, epaisseur);
    };
    c.PolyligneEclaircir = [&a](Surface& s, int page, int objet) { PolyligneEclaircir(a, s, page, objet); };
    c.PolyligneMultiplie = [&a](int page, int objet, double dx, double dy, double fx, double fy) {
        if (engine::ObjetPage* o = a.Objet(page, objet)) engine::PolyligneMultiplie(*o, dx, dy, fx, fy, a.Tpp());
    };
}

int VoisinsSprites::PolyligneCheminQuelSprite(int page, int objet) {
    // The engine names the sprite's object; this converts it to a sprite number, 0 when there is
    // none.
    const int sprite = engine::PolyligneCheminQuelSprite(moteur_.scene, page, objet);
    return sprite > 0 ? sprites_.SpriteNObjetVersNSprite(page, sprite) : 0;
}

bool VoisinsSprites::SpriteFondSauver(int n) {
    if (!sprites_.Existe(n)) return false;
    try {
        // The "A76" error for a null page buffer is turned into false.
        sprites_.SpriteMemoriserDessous(n);
    } catch (const engine::ErreurMoteur&) {
        return false;
    }
    return true;
}

void VoisinsSprites::DeclencheSprite(engine::Moteur& moteur, int page, int objet, std::string& valeur, int action,
                                     int mode, int source, int autre) {
    engine::DeclencheSprite(moteur, sprites_, page, objet, valeur, action, mode, source, autre);
}

bool VoisinsSprites::TamponVersPermanent(int x, int y, int largeur, int hauteur) {
    // Calls from here to the end go to Autres() unchanged.
    return Autres().TamponVersPermanent(x, y, largeur, hauteur);
}

bool VoisinsSprites::PermanentVersTampon() { return Autres().PermanentVersTampon(); }

void VoisinsSprites::DeclencheTableau(engine::Moteur& moteur, int page, int objet, std::string& valeur, int action,
                                      int mode, int source) {
    Autres().DeclencheTableau(moteur, page, objet, valeur, action, mode, source);
}

void VoisinsSprites::DeclencheTexteRTF(engine::Moteur& moteur, int page, int objet, std::string& valeur, int action,
                                       int mode, int source) {
    Autres().DeclencheTexteRTF(moteur, page, objet, valeur, action, mode, source);
}

void VoisinsSprites::DeclencheGraphique(engine::Moteur& moteur, int page, int objet, std::string& valeur,
                                        int action, int mode, int source) {
    Autres().DeclencheGraphique(moteur, page, objet, valeur, action, mode, source);
}

std::string VoisinsSprites::PasseValeur() { return Autres().PasseValeur(); }

bool VoisinsSprites::PlanVisible() { return Autres().PlanVisible(); }

}  // namespace korv::display
