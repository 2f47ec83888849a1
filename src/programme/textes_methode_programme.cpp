/*
 * Shows two optional method boxes on the page, each holding an RTF document, and maps page points
 * back to plain-text positions of those documents. The Montrer methods keep a copy of the document
 * they show, and for the method text also the width it was placed at. Later hit tests and height
 * measurement read those copies rather than the boxes. MenuSavTexteMetPlacer moves the boxes to
 * the page objects named "TEXTEMET" and "MENUSAV", and only does so in game mode. Either box
 * pointer may be null; each method then does nothing or returns -1, 0 or false.
 */
#include "programme/textes_methode_programme.h"

#include "display/affichage.h"
#include "display/surface_twips.h"
#include "display/texte_riche.h"
#include "engine/moteur.h"
#include "engine/texte_casse.h"
#include "plan/boite_methode.h"
#include "plan/boite_riche.h"
#include "rtf/document.h"
#include "rtf/ecrivain.h"

namespace korv::programme {

namespace {
// The first object of the page whose upper-case name is `nom`.
const engine::ObjetPage* ObjetNomme(const engine::Scene& scene, int page, std::string_view nom) {
    // A page the scene lacks yields null, so scene.Page is never read for it.
    if (!scene.PageExiste(page)) return nullptr;
    for (const engine::ObjetPage& o : scene.Page(page).objets) {
        // The upper-cased object name is compared exactly with `nom`, so callers pass `nom` in
        // upper case. When several objects share the name, the first in the page's order wins.
        if (engine::MajusculeCp1252(o.nom) == nom) return &o;
    }
    return nullptr;
}
}  // namespace

TextesMethodeProgramme::TextesMethodeProgramme(engine::Moteur& moteur, display::AffichagePage& affichage,
                                               plan::BoiteMethode* texteMethode, plan::BoiteMethode* menuSav)
    : moteur_(moteur), affichage_(affichage), texteMethode_(texteMethode), menuSav_(menuSav) {}

void TextesMethodeProgramme::Placer(plan::BoiteMethode& boite, std::int32_t gauche, std::int32_t haut,
                                    std::int32_t largeur, std::int32_t hauteur) {
    // Positions and sizes are converted per axis with the page buffer's own factors. Only the
    // position has the display offset subtracted, because the offset moves the origin and not the
    // extent.
    const std::int32_t tx = affichage_.PageTampon.TwipsParPixelX();
    const std::int32_t ty = affichage_.PageTampon.TwipsParPixelY();
    boite.Placer(display::PixelsDepuisTwips(gauche, tx) - affichage_.DecalageAffichageX,
                 display::PixelsDepuisTwips(haut, ty) - affichage_.DecalageAffichageY,
                 display::PixelsDepuisTwips(largeur, tx), display::PixelsDepuisTwips(hauteur, ty));
}

void TextesMethodeProgramme::MenuSavMontrer(const rtf::Document& texte, const display::RectangleTwips& place) {
    if (!menuSav_) return;
    // The stored copy lets MenuSavCaractere map a position in the box back to this document's
    // plain text.
    menuSavTexte_ = texte;
    // The box is given RTF written from the model, not the model itself.
    menuSav_->Boite().TexteRtfFixer(rtf::EcrireRtf(texte));
    Placer(*menuSav_, place.gauche, place.haut, place.largeur, place.hauteur);
    menuSav_->Montrer(true);
}

void TextesMethodeProgramme::TexteMethodeMontrer(const rtf::Document& texte, const display::RectangleTwips& place) {
    if (!texteMethode_) return;
    // The box is hidden while its text and place change and shown again at the end. The width is
    // kept for TexteMethodeHauteurTexte.
    texteMethode_->Montrer(false);
    texteMethodeTexte_ = texte;
    texteMethodeLargeur_ = place.largeur;
    texteMethode_->Boite().TexteRtfFixer(rtf::EcrireRtf(texte));
    Placer(*texteMethode_, place.gauche, place.haut, place.largeur, place.hauteur);
    // A new text starts with the caret at its start and nothing selected.
    texteMethode_->Boite().SelectionFixer(0, 0);
    texteMethode_->Montrer(true);
}

void TextesMethodeProgramme::MenuSavTexteMetPlacer() {
    // Outside game mode both boxes stay where they are.
    if (moteur_.jeu.ModeProgramme != engine::kModeJeu) return;
    const int page = moteur_.jeu.PageCourante;
    if (texteMethode_) {
        // The text box goes where TexteMethodePlace lays out the stored text for that object, not
        // to the object's own rectangle.
        if (const engine::ObjetPage* o = ObjetNomme(moteur_.scene, page, "TEXTEMET")) {
            // Where the page's drawing of the method text put the box.
            const display::RectangleTwips r =
                display::TexteMethodePlace(*o, texteMethodeTexte_, affichage_.PageTampon.TwipsParPixelY());
            Placer(*texteMethode_, r.gauche, r.haut, r.largeur, r.hauteur);
        }
    }
    if (!menuSav_) return;
    // The menu box takes the page object's rectangle as it stands.
    if (const engine::ObjetPage* o = ObjetNomme(moteur_.scene, page, "MENUSAV")) {
        Placer(*menuSav_, o->gauche, o->haut, o->largeur, o->hauteur);
    }
}

void TextesMethodeProgramme::Cacher() {
    if (texteMethode_) texteMethode_->Montrer(false);
    if (menuSav_) menuSav_->Montrer(false);
}

// Both stored copies become the one-paragraph empty document, and both boxes are emptied. Neither
// box is hidden.
void TextesMethodeProgramme::MethodeTextesVider() {
    texteMethodeTexte_ = rtf::DocumentDepuisTexte({});
    menuSavTexte_ = rtf::DocumentDepuisTexte({});
    if (texteMethode_) texteMethode_->Boite().TexteRtfFixer("");
    if (menuSav_) menuSav_->Boite().TexteRtfFixer("");
}

bool TextesMethodeProgramme::MenuSavVisible() const { return menuSav_ && menuSav_->EstVisible(); }
bool TextesMethodeProgramme::TexteMethodeVisible() const { return texteMethode_ && texteMethode_->EstVisible(); }

std::int32_t TextesMethodeProgramme::Caractere(const plan::BoiteMethode* boite, const rtf::Document& texte,
                                               std::int32_t x, std::int32_t y) const {
    // A hidden or absent box never reports a character.
    if (boite == nullptr || !boite->EstVisible()) return -1;
    const std::int32_t tx = affichage_.PageTampon.TwipsParPixelX();
    const std::int32_t ty = affichage_.PageTampon.TwipsParPixelY();
    // The point goes through the same conversion as Placer, so it lands in the box's coordinates.
    // The box's answer is treated as a QTextDocument position and turned by PositionBrute into a
    // plain-text position, where CR LF counts 2.
    const int position = boite->PositionAuPoint(display::PixelsDepuisTwips(x, tx) - affichage_.DecalageAffichageX,
                                                display::PixelsDepuisTwips(y, ty) - affichage_.DecalageAffichageY);
    return position < 0 ? -1 : rtf::PositionBrute(texte, position);
}

std::int32_t TextesMethodeProgramme::MenuSavCaractere(std::int32_t x, std::int32_t y) const {
    return Caractere(menuSav_, menuSavTexte_, x, y);
}

std::int32_t TextesMethodeProgramme::TexteMethodeCaractere(std::int32_t x, std::int32_t y) const {
    return Caractere(texteMethode_, texteMethodeTexte_, x, y);
}

std::int32_t TextesMethodeProgramme::TexteMethodeHauteurTexte() const {
    if (!texteMethode_) return 0;
    // The height is measured from the stored document at the width given to the last
    // TexteMethodeMontrer, not read from the box.
    return display::TexteRicheHauteurMesure(texteMethodeTexte_, texteMethodeLargeur_,
                                            affichage_.PageTampon.TwipsParPixelY());
}

void TextesMethodeProgramme::TexteMethodeDefiler(std::int32_t y) {
    if (texteMethode_) texteMethode_->Defiler(y);
}

}  // namespace korv::programme
