/*
 * Drives a page's sprites when a trigger fires on them: plays a numbered picture series, picks the
 * next or a random picture within a numbered range, moves the sprite onto or by the offset of
 * another object, deletes it, or places it along a path image. `DeclencheSprite` dispatches on the
 * action code and maps the page object to its sprite entry first, returning when the object has no
 * sprite. Picture changes end by flagging the sprite's waiting entry with
 * `evenement::SpriteImage`, registering one when the sprite had none. A series holds the engine
 * busy while it plays.
 */
#include "engine/declencheur_sprite.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/attente_boucle.h"
#include "engine/declencheurs_objets.h"
#include "engine/fichier_nom.h"
#include "engine/geometrie.h"
#include "engine/moteur.h"
#include "engine/polyligne.h"
#include "engine/sprites_regles.h"
#include "engine/texte_casse.h"
#include "formula/nombres.h"

namespace korv::engine {

namespace {

constexpr std::string_view kImageSuivante = "IMAGE SUIVANTE";
constexpr std::string_view kAuHasardDe = "AU HASARD DE";
constexpr std::string_view kDe = "DE";
constexpr std::string_view kA = "A";

std::int32_t Entier(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(ArrondiBanquier(v), -2147483648.0, 2147483647.0));
}

bool Existe(std::string_view nom) { return FileExist(nom); }

// The engine is busy while a series plays: mouse events queue meanwhile.
class JeuOccupe {
public:
    // The previous flag is restored by the destructor, so it comes back even when the series
    // throws.
    explicit JeuOccupe(Moteur& moteur) : moteur_(moteur), avant_(moteur.jeu.JeuDisponible) {
        moteur.jeu.JeuDisponible = 0;
    }
    ~JeuOccupe() { moteur_.jeu.JeuDisponible = avant_; }
    JeuOccupe(const JeuOccupe&) = delete;
    JeuOccupe& operator=(const JeuOccupe&) = delete;

private:
    Moteur& moteur_;
    std::int16_t avant_;
};

// The sprite's entry learns that its picture changed (due at its next
// examination); a sprite that waits for nothing is registered first.
void MarquerImage(Moteur& moteur, const SpriteVue& s) {
    // Only the first entry for this page and object is flagged.
    for (EvenementAttente& e : moteur.attente.entrees) {
        if (e.Objet == s.objet && e.Page == s.page) {
            e.EvenementsSurvenus |= evenement::SpriteImage;
            return;
        }
    }
    // The flag goes on the last entry only when registration reports success; otherwise nothing is
    // flagged.
    if (EvenementObjetEnAttenteDEvenementAjoute(moteur, s.page, s.objet)) {
        moteur.attente.entrees.back().EvenementsSurvenus |= evenement::SpriteImage;
    }
}

void JouerSerie(Moteur& moteur, TableSpritesJeu& table, int n, const ObjetPage& o) {
    const SpriteVue s = table.Sprite(n);
    {
        // The busy scope closes before `MarquerImage`, so the flag is already restored when the
        // entry is flagged.
        const JeuOccupe occupe(moteur);
        std::string fichier = NomFichierPremier(table.SpriteFichier(n));
        table.SpriteFichierDefinir(n, fichier);
        // Stops at the first name that is empty or has no file, then the sprite goes back to the
        // first picture of the object's own file.
        for (fichier = NomFichierSuivant(fichier); !fichier.empty() && Existe(fichier);
             fichier = NomFichierSuivant(fichier)) {
            table.SpriteAnimer(n, fichier);
            // A series without numbers names itself again and again.
            if (!FichierSeTermineParNumero(fichier)) break;
        }
        table.SpriteFichierDefinir(n, NomFichierPremier(o.fichier));
    }
    MarquerImage(moteur, s);
}

// The picture that code 2 shows for the value.
std::string ImageChoisie(TableSpritesJeu& table, int n, const ObjetPage& o, std::string_view valeur) {
    std::string courant = table.SpriteFichier(n);
    // With no value or "IMAGE SUIVANTE", the next file is shown if it exists, else the object's
    // own file.
    if (valeur.empty() || valeur == kImageSuivante) {
        const std::string suivant = NomFichierSuivant(courant);
        return Existe(suivant) ? suivant : o.fichier;
    }
    std::string_view reste = valeur;
    const bool hasard = reste.find(kAuHasardDe) != std::string_view::npos;
    if (hasard) {
        reste.remove_prefix(reste.find(kAuHasardDe) + kAuHasardDe.size());
    } else if (const auto p = reste.find(kDe); p != std::string_view::npos) {
        reste.remove_prefix(p + kDe.size());
    }
    std::int32_t bas = 0;
    std::int32_t haut = 0;
    // Without an "A" both bounds stay 0. For "DE 3 A 7" the bounds are 3 and 7.
    if (const auto p = reste.find(kA); p != std::string_view::npos) {
        bas = Entier(formula::Val(Trim(reste.substr(0, p))));
        haut = Entier(formula::Val(Trim(reste.substr(p + kA.size()))));
    }
    const std::int32_t numero = FichierNumero(courant);
    // A current picture outside the range restarts at the low bound and is stored. With current 9
    // in 3..7 it becomes 3, and the next picture is 4.
    if (numero < bas || numero > haut) {
        courant = FichierNumeroNom(courant, bas);
        table.SpriteFichierDefinir(n, courant);
    }
    const double tire = table.Hasard() * (static_cast<double>(haut) - bas) + bas;
    std::string candidat = hasard ? FichierNumeroNom(courant, Entier(tire)) : NomFichierSuivant(courant);
    // Stepping past the high bound or onto a missing file wraps to the low bound: current 7 in
    // 3..7 gives 8, which becomes 3.
    if (FichierNumero(candidat) > haut || !Existe(candidat)) candidat = FichierNumeroNom(courant, bas);
    return candidat;
}

void SurChemin(Moteur& moteur, TableSpritesJeu& table, int n, int page, std::string_view valeur, bool relatif,
               int image) {
    // `image` is the path object; without it, a positive linked relative length and a valid
    // twips-per-pixel value nothing moves.
    if (!moteur.scene.ObjetExiste(page, image)) return;
    const ObjetPage& chemin = moteur.scene.Page(page).Objet(image);
    const SpriteVue s = table.Sprite(n);
    const std::int32_t r = SpriteLongueurRelativePolyligneReliee(moteur.scene, page, s.objet, image);
    if (r <= 0) return;
    const TwipsParPixel tpp = moteur.Declenchement().Configuration().twipsParPixel;
    if (tpp.x < 1 || tpp.y < 1) return;
    const std::int32_t l = PolyligneLongueur(chemin.chemin, tpp);
    // Steps are whole twips of the path at the scene's own size, and the run
    // is scaled from there: whole twips of a scaled path would round each
    // step another way, and a run of them would end short of its path's end
    // or past it, back at a loop's start.
    const std::int32_t l0 =
        chemin.cheminInitial.points.empty() ? l : PolyligneLongueur(chemin.cheminInitial, tpp);
    const bool echelle = l0 != l && l0 > 0 && l > 0;
    const std::int32_t unite = echelle ? l0 : l;
    // The value counts in units where `r` spans the whole path. With l0=1000, l=2000, r=100 and
    // value 10, d=100; a sprite at 400 is 200 at the initial size, relatively ends at 300, and is
    // put back at 600.
    const double d = ArrondiBanquier(static_cast<double>(Entier(formula::Val(valeur))) * unite / r);
    const double depuis = echelle ? ArrondiBanquier(s.positionSurChemin * l0 / l) : s.positionSurChemin;
    double position = SpritePositionSurChemin(relatif ? depuis + d : d, unite, champs_sprite::CheminBoucle(chemin));
    if (echelle) position = position * l / l0;
    table.SpritePositionSurCheminDefinir(n, position);
    const PointTwips32 p = PolylignePointALongueur(chemin, static_cast<std::int64_t>(position), tpp);
    // Path points are in twips; the sprite moves in pixels.
    table.SpriteDeplacer(n, Entier(static_cast<double>(p.x) / tpp.x), Entier(static_cast<double>(p.y) / tpp.y));
}

}  // namespace

// Only the two object-relative actions carry a second object, which is the source; any other
// action gets 0.
int SpriteObjetAutre(int action, int source) {
    return action == code_sprite::VersObjet || action == code_sprite::DecalageObjet ? source : 0;
}

void DeclencheSprite(Moteur& moteur, TableSpritesJeu& table, int page, int objet, std::string& valeur, int action,
                     int mode, int source, int autre) {
    if (!moteur.scene.ObjetExiste(page, objet)) return;
    // Showing is handled before the sprite lookup, so it also works for an object that has no
    // sprite.
    if (action == code_sprite::Montrer) {
        DeclencheDivers(moteur, page, objet, mode, source, -1);
        return;
    }
    const int n = table.SpriteNObjetVersNSprite(page, objet);
    if (n < 1) return;
    const ObjetPage& o = moteur.scene.Page(page).Objet(objet);
    const TwipsParPixel tpp = moteur.Declenchement().Configuration().twipsParPixel;
    switch (action) {
    case code_sprite::JouerSerie: JouerSerie(moteur, table, n, o); break;
    case code_sprite::ImageChoisie: {
        // The view is taken before the picture changes, so the entry flagged is the one matching
        // the sprite as it was.
        const SpriteVue s = table.Sprite(n);
        table.SpriteAnimer(n, ImageChoisie(table, n, o, valeur));
        MarquerImage(moteur, s);
        break;
    }
    case code_sprite::VersObjet:
    case code_sprite::DecalageObjet: {
        if (!moteur.scene.ObjetExiste(page, autre) || tpp.x < 1 || tpp.y < 1) break;
        const ObjetPage& cible = moteur.scene.Page(page).Objet(autre);
        const SpriteVue s = table.Sprite(n);
        if (action == code_sprite::VersObjet) {
            table.SpriteDeplacer(n, Entier(static_cast<double>(cible.gauche) / tpp.x),
                                 Entier(static_cast<double>(cible.haut) / tpp.y));
        } else {
            // The sprite shifts by the target's offset from this object: with o.gauche 1500,
            // cible.gauche 3000 and 15 twips per pixel, x grows by 100.
            table.SpriteDeplacer(n, Entier(s.x - (static_cast<double>(o.gauche) - cible.gauche) / tpp.x),
                                 Entier(s.y - (static_cast<double>(o.haut) - cible.haut) / tpp.y));
        }
        break;
    }
    case code_sprite::Supprimer:
        table.SpriteSupprimer(n);
        // The sprite entry goes first, then the object is hidden with the hide event raised.
        ObjetEnJeuCacher(moteur, page, objet, true);
        break;
    case code_sprite::SurCheminAbsolu:
    case code_sprite::SurCheminRelatif:
        SurChemin(moteur, table, n, page, valeur, action == code_sprite::SurCheminRelatif, autre);
        break;
    default: break;
    }
}

}  // namespace korv::engine
