#include "display/zone.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include <QPolygon>
#include <QRegion>

#include "display/affichage.h"
#include "display/dessin.h"
#include "display/dessin_champs.h"
#include "engine/erreur.h"
#include "engine/moteur.h"
#include "engine/recherche.h"

namespace korv::display {

namespace {

using engine::ObjetPage;

// Pushes a clip on several surfaces and takes it off again however the
// scope ends.
class ClipsZone {
public:
    ClipsZone(std::initializer_list<Surface*> surfaces, const QRegion& region) : surfaces_(surfaces) {
        for (Surface* s : surfaces_) s->PousserClip(region);
    }
    ~ClipsZone() {
        for (Surface* s : surfaces_) s->RetirerClip();
    }
    ClipsZone(const ClipsZone&) = delete;
    ClipsZone& operator=(const ClipsZone&) = delete;

private:
    std::vector<Surface*> surfaces_;
};

void CopieEntiere(AffichagePage& a, const char* source) {
    if (a.PageTampon.EstNulle() || a.PageEcran.EstNulle()) {
        throw engine::ErreurMoteur(engine::kErreurProgramme, source);
    }
    a.PageEcran.Transferer(QPoint(0, 0), a.PageTampon, a.PageTampon.Rectangle(), OperationRaster::SrcCopy);
    a.Fenetre().Rafraichir(a.PageEcran.Rectangle());
}

// In which order a redraw draws the objects meeting its rectangle.
enum class Ordre {
    // The shown list's: what was shown last goes over.
    Liste,
    // The scene's, as a page drawn fresh lays them: an object shown again
    // after being hidden goes under the objects the scene puts over it.
    Scene,
};

void Redessiner(AffichagePage& a, const RectZone& r, int effet, bool soulever, Ordre ordre = Ordre::Liste);

}  // namespace

void MajZonePageJeu(AffichagePage& a, RectZone& r, int effet) {
    engine::Moteur& m = a.moteur;
    const std::int32_t tx = a.reglages.twipsParPixelX;
    const std::int32_t ty = a.reglages.twipsParPixelY;
    if (a.reglages.systeme.SystemeWindowsNT) {
        r = {0, 0, std::int32_t{m.scene.entete.pageLargeur} * tx, std::int32_t{m.scene.entete.pageHauteur} * ty};
    }
    Redessiner(a, r, effet, true);
}

void ZoneRedessiner(AffichagePage& a, const RectZone& r, int effet) {
    // Sprites already lifted by the caller stay so: lifted twice, a sprite
    // would put back a background that no longer holds what was drawn.
    Redessiner(a, r, effet, !a.SpritesSouleves());
}

namespace {

// The area of shown entry n without the rows its ink reaches over its box.
RectZone AireObjet(AffichagePage& a, int n) {
    const engine::ListeObjetsAffiches& liste = a.moteur.affiches;
    if (!liste.Existe(n)) return {};
    const engine::ObjetAffiche& e = liste.Entree(n);
    RectZone r{e.gauche, e.haut, e.droite, e.bas};
    const ObjetPage* o = a.Objet(e.page, e.objet);
    if (!o) return r;
    const std::int32_t tx = a.reglages.twipsParPixelX;
    const std::int32_t ty = a.reglages.twipsParPixelY;
    const std::int32_t contour = champs::LargeurContour(*o);
    if (contour >= 2) {
        const std::int32_t d = contour / 2;
        r.gauche -= d * tx;
        r.haut -= d * ty;
        r.droite += d * tx;
        r.bas += d * ty;
    }
    // A negative shadow draws nothing, so it takes nothing off the area.
    const std::int32_t ombre = std::max<std::int32_t>(0, champs::LargeurOmbre(*o));
    r.droite += ombre * tx;
    r.bas += ombre * ty;
    return r;
}

// The strip of `rangees` pixel rows right over entry e's box, as wide as it.
std::optional<RectZone> BandeAuDessus(const AffichagePage& a, const engine::ObjetAffiche& e, int rangees) {
    if (rangees <= 0) return std::nullopt;
    const std::int32_t ty = a.reglages.twipsParPixelY;
    return RectZone{e.gauche, e.haut - rangees * ty, e.droite, e.haut - ty};
}

// Rectangles whose right and bottom are their last pixel's: those that
// share a pixel meet.
std::optional<RectZone> Commun(const RectZone& x, const RectZone& y) {
    const RectZone c{std::max(x.gauche, y.gauche), std::max(x.haut, y.haut), std::min(x.droite, y.droite),
                     std::min(x.bas, y.bas)};
    if (c.gauche > c.droite || c.haut > c.bas) return std::nullopt;
    return c;
}

// The shown entries 1..n in the order asked; by the scene's, each page's
// objects stay where their page first comes in the list.
std::vector<int> EntreesDansLOrdre(const engine::ListeObjetsAffiches& liste, Ordre ordre) {
    std::vector<int> entrees(static_cast<std::size_t>(liste.Nombre()));
    for (std::size_t i = 0; i < entrees.size(); ++i) entrees[i] = static_cast<int>(i) + 1;
    if (ordre == Ordre::Scene) {
        std::vector<std::pair<int, int>> premieres;  // page, its first entry
        const auto cle = [&](int i) {
            const engine::ObjetAffiche& e = liste.Entree(i);
            auto p = std::find_if(premieres.begin(), premieres.end(), [&e](const auto& x) { return x.first == e.page; });
            if (p == premieres.end()) p = premieres.insert(premieres.end(), {e.page, i});
            return std::pair{p->second, e.objet};
        };
        std::vector<std::pair<std::pair<int, int>, int>> cles;
        for (const int i : entrees) cles.push_back({cle(i), i});
        std::stable_sort(cles.begin(), cles.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = 0; i < cles.size(); ++i) entrees[i] = cles[i].second;
    }
    return entrees;
}

// Objects drawn in the shown list's order (`dessines`, as drawn): one shown
// again after being hidden comes after the neighbours the scene lays over
// it, and its frame cuts the accents they ink into its box. Each object
// drawn after one the scene puts over it has its neighbours' ink put back in
// the scene's order, as a page drawn fresh gives it; a redraw whose order
// agrees with the scene's is left as it is.
void ReparerEncreHorsOrdreScene(AffichagePage& a, std::span<const engine::ObjetAffiche> dessines) {
    for (std::size_t i = 0; i < dessines.size(); ++i) {
        const engine::ObjetAffiche& e = dessines[i];
        const bool sousUnPrecedent = std::any_of(dessines.begin(), dessines.begin() + static_cast<std::ptrdiff_t>(i),
                                                 [&e](const engine::ObjetAffiche& p) {
                                                     return p.page == e.page && p.objet > e.objet;
                                                 });
        if (sousUnPrecedent) ObjetRedessineEncreVoisins(a, e.page, e.objet, 0);
    }
}

void Redessiner(AffichagePage& a, const RectZone& r, int effet, bool soulever, Ordre ordre) {
    engine::Moteur& m = a.moteur;
    if (m.affiches.Nombre() == 0) return;
    if (soulever && a.crochets.SpritesDisparaissent) a.crochets.SpritesDisparaissent();

    const QRect pixels =
        QRect(QPoint(a.PxX(r.gauche), a.PxY(r.haut)), QPoint(a.PxX(r.droite), a.PxY(r.bas))).normalized();
    const QRegion region(pixels);
    a.PageTampon.RemplirBoite(pixels.left(), pixels.top(), pixels.right(), pixels.bottom(), kBlanc);
    a.permanent.RemplirBoite(pixels.left(), pixels.top(), pixels.right(), pixels.bottom(), kBlanc);

    std::vector<engine::ObjetAffiche> dessines;
    for (const int i : EntreesDansLOrdre(m.affiches, ordre)) {
        if (i > m.affiches.Nombre()) continue;
        const engine::ObjetAffiche e = m.affiches.Entree(i);
        const ObjetPage* o = a.Objet(e.page, e.objet);
        if (!o || o->Type() == engine::TypeObjet::Sprite) continue;
        const RectZone zone = ObjetAfficheRectangleAffichage(a, i);
        // Both rectangles end on their last pixel, which the fill above
        // takes: an object that shares only that row or column with the
        // rectangle is drawn again too, or its ink there would be lost (the
        // accents a text inks over its box, one row of them).
        if (!Commun(r, zone)) continue;
        dessines.push_back(e);
        // The object's own shape clip, if it has one, goes inside this one.
        ClipsZone clips({&a.PageTampon, &a.permanent}, region);
        MajDessinObjet(a, e.page, e.objet, {true, true, true, -1});
        if (champs::OctetCopiePermanente(*o) == 0) {
            if (a.PageTampon.EstNulle() || a.permanent.EstNulle()) {
                throw engine::ErreurMoteur(engine::kErreurProgramme, "A118");
            }
            const QRect aire(a.PxX(zone.gauche), a.PxY(zone.haut), a.PxX(std::int64_t{zone.droite} - zone.gauche) + 1,
                             a.PxY(std::int64_t{zone.bas} - zone.haut) + 1);
            a.permanent.Transferer(aire.topLeft(), a.PageTampon, aire, OperationRaster::SrcCopy);
        }
    }

    if (ordre == Ordre::Liste) ReparerEncreHorsOrdreScene(a, dessines);

    // Sprites were lifted so that their saved backgrounds stay true; they
    // come back over the redrawn page.
    if (soulever && a.crochets.SpritesReapparaissent) a.crochets.SpritesReapparaissent();
    Effet(a, effet, a.PxX(r.gauche), a.PxY(r.haut), a.PxX(std::int64_t{r.droite} - r.gauche) + 1,
          a.PxY(std::int64_t{r.bas} - r.haut) + 1);
}

}  // namespace

RectZone ObjetAfficheRectangleAffichage(AffichagePage& a, int n) {
    RectZone r = AireObjet(a, n);
    if (a.moteur.affiches.Existe(n)) {
        const engine::ObjetAffiche& e = a.moteur.affiches.Entree(n);
        r.haut -= a.EncreAuDessus(e.page, e.objet) * a.reglages.twipsParPixelY;
    }
    return r;
}

RectZone EncreAuDessusZone(AffichagePage& a, int n) {
    if (!a.moteur.affiches.Existe(n)) return {};
    const engine::ObjetAffiche& e = a.moteur.affiches.Entree(n);
    return BandeAuDessus(a, e, a.EncreAuDessus(e.page, e.objet)).value_or(RectZone{});
}

void MajZoneObjetJeu(AffichagePage& a, int n, int effet) {
    RectZone r = ObjetAfficheRectangleAffichage(a, n);
    const RectZone avant = r;
    MajZonePageJeu(a, r, effet);
    // The object was drawn clipped to its old area: rows its ink now
    // reaches over it are drawn again.
    if (!a.moteur.affiches.Existe(n)) return;
    const RectZone apres = ObjetAfficheRectangleAffichage(a, n);
    if (apres.haut < r.haut) ZoneRedessiner(a, {avant.gauche, apres.haut, avant.droite, r.haut}, effet);
}

void ObjetRedessineEncreVoisins(AffichagePage& a, int page, int objet, int rangeesAvant) {
    const engine::ListeObjetsAffiches& liste = a.moteur.affiches;
    const int n = engine::ObjetAfficheNObjetVersNAffiche(liste, page, objet);
    if (n <= 0) return;
    const engine::ObjetAffiche e = liste.Entree(n);
    std::optional<RectZone> repare;
    const auto ajouter = [&repare](const std::optional<RectZone>& z) {
        if (!z) return;
        if (!repare) {
            repare = z;
            return;
        }
        repare = RectZone{std::min(repare->gauche, z->gauche), std::min(repare->haut, z->haut),
                          std::max(repare->droite, z->droite), std::max(repare->bas, z->bas)};
    };
    // Its frame painted its box only: the rows its old ink held over it
    // still show that ink.
    ajouter(BandeAuDessus(a, e, rangeesAvant));
    const RectZone peinte = AireObjet(a, n);
    const std::optional<RectZone> encre = BandeAuDessus(a, e, a.EncreAuDessus(page, objet));
    for (int j = 1; j <= liste.Nombre(); ++j) {
        if (j == n) continue;
        const engine::ObjetAffiche& voisin = liste.Entree(j);
        if (voisin.page != e.page) continue;
        // A neighbour's ink over its own box that this drawing painted over.
        if (const auto z = BandeAuDessus(a, voisin, a.EncreAuDessus(voisin.page, voisin.objet))) {
            ajouter(Commun(*z, peinte));
        }
        // This object's ink over a neighbour the scene lays over it, which
        // covers it on a page drawn whole.
        if (encre && voisin.objet > e.objet) ajouter(Commun(*encre, AireObjet(a, j)));
    }
    // As a page drawn fresh gives them, whichever of them was shown last.
    if (repare) Redessiner(a, *repare, 0, !a.SpritesSouleves(), Ordre::Scene);
}

void ObjetEnJeuEfface(AffichagePage& a, int page, int objet) {
    engine::Moteur& m = a.moteur;
    const int n = engine::ObjetAfficheNObjetVersNAffiche(m.affiches, page, objet);
    if (n <= 0) return;
    for (engine::EvenementAttente& e : m.attente.entrees) {
        if (e.Objet == objet && e.Page == page && (e.EvenementsAttendus & engine::evenement::ObjetCache) == 0) {
            e.Etat = -1;
        }
    }
    const ObjetPage* o = a.Objet(page, objet);
    const int effet = o ? champs::EffetTransition(*o) : 0;
    RectZone r = ObjetAfficheRectangleAffichage(a, n);
    engine::ObjetAfficheSupprimer(m.affiches, n);
    MajZonePageJeu(a, r, effet);
}

void PageJeuReafficheEnEntier(AffichagePage& a) {
    engine::Moteur& m = a.moteur;
    a.PageTampon.Remplir(kBlanc);
    const int nombre = m.affiches.Nombre();
    std::vector<engine::ObjetAffiche> dessines;
    for (int i = 1; i <= nombre && i <= m.affiches.Nombre(); ++i) {
        const engine::ObjetAffiche e = m.affiches.Entree(i);
        if (e.page != m.jeu.PageCourante) continue;
        MajDessinObjet(a, e.page, e.objet, {true, true, false, -1});
        dessines.push_back(e);
    }
    ReparerEncreHorsOrdreScene(a, dessines);
    if (engine::PageUtiliseAvantPlan(m.scene, m.jeu.PageCourante)) AfficherPageAvantPlan(a);
    CopieEntiere(a, "A115");
}

void MajFenetreJeu(AffichagePage& a) { CopieEntiere(a, "A116"); }

bool ClippingMetObjet(AffichagePage& a, Surface& surface, const ObjetPage& o) {
    switch (champs::OctetForme(o)) {
    case champs::kFormeRectangle: {
        const QPoint haut(a.PxX(o.gauche), a.PxY(o.haut));
        const QPoint bas(a.PxX(std::int32_t{o.gauche} + o.largeur), a.PxY(std::int32_t{o.haut} + o.hauteur));
        surface.PousserClip(QRegion(QRect(haut, bas - QPoint(1, 1))));
        return true;
    }
    case champs::kFormePolygone: {
        if (o.chemin.points.empty()) return false;
        QPolygon polygone;
        for (const engine::PolylignePoint& p : o.chemin.points) polygone << QPoint(p.x, p.y);
        surface.PousserClip(QRegion(polygone, Qt::OddEvenFill));
        return true;
    }
    default: return false;
    }
}

void ClippingEfface(Surface& surface) { surface.RetirerClip(); }

ClipObjet::ClipObjet(AffichagePage& a, Surface& surface, const ObjetPage& objet, bool actif) : surface_(surface) {
    if (actif) pose_ = ClippingMetObjet(a, surface, objet);
}

ClipObjet::~ClipObjet() {
    if (pose_) ClippingEfface(surface_);
}

void JeuBoutonPageSuivantePrecedenteMaj(AffichagePage& a, int page) {
    engine::Moteur& m = a.moteur;
    const engine::EtatTexte etat = [&a, &m](int p, int o) {
        engine::EtatTexteAffiche e;
        const int n = engine::ObjetAfficheNObjetVersNAffiche(m.affiches, p, o);
        e.affiche = n > 0;
        if (n > 0) e.pageCourante = m.affiches.Entree(n).morceauTexte;
        e.pageNb = a.TexteNbPage(p, o);
        return e;
    };
    auto cibleExiste = [&](int p, int o, int role) {
        if (role == 3) return engine::PageSuivanteRelieABoutonExiste(m.scene, p, o, etat) != 0;
        return engine::PagePrecedenteRelieABoutonExiste(m.scene, p, o, etat) != 0;
    };

    for (int i = 1; i <= m.affiches.Nombre();) {
        const engine::ObjetAffiche e = m.affiches.Entree(i);
        if ((e.role == 3 || e.role == 4) && !cibleExiste(e.page, e.objet, e.role)) {
            const int avant = m.affiches.Nombre();
            ObjetEnJeuEfface(a, e.page, e.objet);
            if (m.affiches.Nombre() < avant) continue;  // the list moved down: look at i again
        }
        ++i;
    }
    if (m.scene.PageExiste(page)) {
        for (int o = 1; o <= m.scene.Page(page).ObjetNb(); ++o) {
            const int role = champs::RoleBouton(m.scene.Page(page).Objet(o));
            if (role != 3 && role != 4) continue;
            if (cibleExiste(page, o, role) && engine::ObjetAfficheNObjetVersNAffiche(m.affiches, page, o) < 1) {
                ObjetMontrer(a, page, o);
            }
        }
    }
    JeuBoutonPageMaj(a, page);
}

}  // namespace korv::display
