/*
 * Loads the rich text of page objects, either from text kept in the object or from its file,
 * reading RTF or the other rich text form, and draws it on the page buffer. `Brancher` installs
 * the drawing and page-counting hooks on the page display; every later call comes through them. A
 * drawn text is rendered black on a white image taller than the box by the rows its first line's
 * accents need, then ANDed onto the page buffer, and the rows used above the box are recorded. In
 * play mode, objects named "MENUSAV" and "TEXTEMET" are handed to the boxes object instead of
 * being drawn, when one is set.
 */
#include "display/texte_riche.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QImage>

#include "display/affichage.h"
#include "display/dessin_crochets.h"
#include "display/surface.h"
#include "display/surface_twips.h"
#include "engine/erreur.h"
#include "engine/moteur.h"
#include "engine/objets_affiches.h"
#include "engine/scene.h"
#include "platform/path_resolver.h"
#include "rtf/lecteur.h"
#include "rtf/qt_document.h"

namespace korv::display {

namespace {

// A set flag means the text lives in the object's `texte`, not in its file.
bool DrapeauTexteUtilisateur(const engine::ObjetPage& o) { return (o.G[2] & kDrapeauTexteUtilisateur) != 0; }

// The whole file, or nothing when it cannot be read.
std::optional<std::string> LireFichier(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return std::nullopt;
    std::string octets(std::istreambuf_iterator<char>(f), {});
    // A stream error during reading counts as unreadable; reaching the end does not.
    if (f.bad()) return std::nullopt;
    return octets;
}

// An RTF that fails to parse reports its error and yields an empty document; the other form
// failing yields an empty document with no error reported.
rtf::Document Lire(std::string_view octets, std::string* erreur) {
    if (rtf::EstRtf(octets)) {
        rtf::LectureRtf l = rtf::LireRtf(octets);
        if (l.document) return std::move(*l.document);
        if (erreur) *erreur = l.erreur;
        return rtf::DocumentDepuisTexte({});
    }
    return rtf::LireTexteRiche(octets).value_or(rtf::DocumentDepuisTexte({}));
}

QImage ImageBlanche(int largeur, int hauteur, std::int32_t tpp) {
    // At least one pixel each way, so an object of zero size still gets a usable image.
    QImage image(std::max(largeur, 1), std::max(hauteur, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Same dots-per-metre as the measurer: tpp 15 gives 96 px per inch, 3780 per metre; `max`
    // keeps a zero tpp from dividing by zero.
    const int parMetre = static_cast<int>(1440.0 / std::max(tpp, 1) / 0.0254 + 0.5);
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);
    return image;
}

}  // namespace

rtf::Document TexteRicheObjet(const engine::ObjetPage& o, platform::ResolveurChemins& resolveur, std::string* erreur) {
    // Text kept in the object wins over the file; a file that cannot be resolved gives an empty
    // document with no error.
    if (DrapeauTexteUtilisateur(o)) return Lire(o.texte, erreur);
    if (!o.fichier.empty()) {
        if (const auto chemin = resolveur.Resoudre(o.fichier)) {
            resolveur.NoterOuverture();
            if (const auto octets = LireFichier(*chemin)) return Lire(*octets, erreur);
            if (erreur) *erreur = "lecture impossible de " + o.fichier;
        }
    }
    return rtf::DocumentDepuisTexte({});
}

// Returns false only when a file found as an ordinary file cannot be read; a missing object, no
// file name or an unfound file all count as loaded.
bool ObjetTexteFichierCharge(engine::Scene& scene, int page, int objet, platform::ResolveurChemins& resolveur) {
    if (!scene.ObjetExiste(page, objet)) return true;
    engine::ObjetPage& o = scene.Page(page).Objet(objet);
    if (o.fichier.empty()) return true;
    // The kept text is cleared for any object naming a file, and refilled only for objects flagged
    // to keep their text.
    o.texte.clear();
    if (!DrapeauTexteUtilisateur(o)) return true;
    const auto [chemin, etat] = resolveur.Trouver(o.fichier);
    if (!chemin || !etat || !etat->fichierOrdinaire) return true;
    resolveur.NoterOuverture();
    const auto octets = LireFichier(*chemin);
    if (!octets) return false;
    o.texte = *octets;
    return true;
}

int TexteRicheEncreAuDessus(const engine::ObjetPage& o, std::int32_t tpp, platform::ResolveurChemins& resolveur) {
    // The whole text (from 0 to -1) at the object's width in pixels; the result is in pixel rows.
    return rtf::EncreAuDessus(TexteRicheObjet(o, resolveur), PixelsDepuisTwips(o.largeur, tpp), 0, -1, tpp);
}

RectangleTwips TexteMethodePlace(const engine::ObjetPage& o, const rtf::Document& texte, std::int32_t tpp) {
    RectangleTwips r{o.gauche, o.haut, o.largeur, o.hauteur};
    // The measured height is in pixels and is scaled here: with hauteur 3000 twips and 100 px at
    // tpp 15, the text is 1500 twips, so the top moves down 750 and the height becomes 1500.
    const std::int64_t hauteurTexte = static_cast<std::int64_t>(TexteRicheHauteurMesure(texte, o.largeur, tpp)) * tpp;
    if (o.hauteur > hauteurTexte) {
        // A text shorter than its panel is centred on it.
        r.haut = static_cast<std::int32_t>(o.haut + (o.hauteur - hauteurTexte) / 2);
        r.hauteur = static_cast<std::int32_t>(hauteurTexte);
    }
    // The rows the accents ink above the first line raise the top and lengthen the rectangle by
    // the same twips.
    const std::int32_t dessus = rtf::EncreAuDessus(texte, PixelsDepuisTwips(o.largeur, tpp), 0, -1, tpp) * tpp;
    r.haut -= dessus;
    r.hauteur += dessus;
    return r;
}

std::int32_t TexteRicheHauteurMesure(const rtf::Document& texte, std::int32_t largeurTwips, std::int32_t tpp) {
    // The result is in pixels, not twips; callers multiply by tpp.
    return rtf::HauteurPixels(texte, largeurTwips, tpp);
}

void TexteRicheAfficheDansSurface(const rtf::Document& texte, QImage& surface, std::int32_t tpp, std::int32_t gauche,
                                  std::int32_t haut, std::int32_t margeDroite, std::int32_t margeBas,
                                  std::int32_t premier, std::int32_t dernier, int dessus) {
    const std::int32_t t = std::max(tpp, 1);
    // Margins and offsets are in twips, turned to pixels by whole division: a 200-pixel surface at
    // tpp 15 with no margins is 3000 twips, giving a 200-pixel rectangle.
    const std::int64_t largeur = static_cast<std::int64_t>(surface.width()) * t - margeDroite - gauche;
    const std::int64_t hauteur = static_cast<std::int64_t>(surface.height()) * t - margeBas - haut;
    if (largeur <= 0 || hauteur <= 0) return;
    const QRect rect(static_cast<int>(gauche / t), static_cast<int>(haut / t), static_cast<int>(largeur / t),
                     static_cast<int>(hauteur / t));
    rtf::Rendre(texte, surface, rect, premier, dernier, tpp, dessus);
}

void TexteRicheAffichage::Brancher() {
    // The hooks capture `this`, so this object must outlive the page display's use of them; the
    // hook's width and height are not used.
    a_.crochets.ObjetTexteRTFDessine = [this](int page, int objet, std::int32_t gauche, std::int32_t haut,
                                              std::int32_t, std::int32_t) {
        ObjetTexteRTFDessine(page, objet, gauche, haut);
    };
    a_.crochets.TexteRicheNbMarqueurPage = [this](int page, int objet) {
        return TexteRicheNbMarqueurPage(page, objet);
    };
    a_.crochets.TexteRicheNbPage = [this](int page, int objet) { return TexteRicheNbPage(page, objet); };
}

int TexteRicheAffichage::TexteRicheNbMarqueurPage(int page, int objet) {
    const engine::ObjetPage* o = a_.Objet(page, objet);
    // No object gives 0 markers, and 1 page below.
    return o ? rtf::NombreMarqueurs(TexteRicheObjet(*o, a_.images.cache.Resolveur()).TexteBrut()) : 0;
}

int TexteRicheAffichage::TexteRicheNbPage(int page, int objet) {
    const engine::ObjetPage* o = a_.Objet(page, objet);
    return o ? rtf::NombrePages(TexteRicheObjet(*o, a_.images.cache.Resolveur()).TexteBrut()) : 1;
}

bool TexteRicheAffichage::BoiteMethode(const engine::ObjetPage& o, int page, int objet) {
    // Returns true only when a box took the object, which is then not drawn on the page.
    if (boites_ == nullptr || !a_.ModeJeu()) return false;
    const RectangleTwips place{o.gauche, o.haut, o.largeur, o.hauteur};
    if (o.nom == "MENUSAV") {
        // These texts are read from the object's kept text in the non-RTF form, not from its file.
        boites_->MenuSavMontrer(rtf::LireTexteRiche(o.texte).value_or(rtf::DocumentDepuisTexte({})), place);
        return true;
    }
    if (o.nom != "TEXTEMET") return false;
    rtf::Document texte = rtf::LireTexteRiche(o.texte).value_or(rtf::DocumentDepuisTexte({}));
    const engine::Moteur& m = a_.moteur;
    const int k = engine::ObjetAfficheNObjetVersNAffiche(m.affiches, page, objet);
    if (k > 0) {
        // Only the shown page of the method text, with a paragraph end after it.
        const rtf::PositionsMorceau p = rtf::TexteMarqueurPosition(texte.TexteBrut(), m.affiches.Entree(k).morceauTexte);
        if (p.debut >= 1 && p.fin >= 1) {
            texte = rtf::Extrait(texte, p.debut - 1, p.fin);
            // The added empty paragraph takes the format of the extract's last paragraph.
            texte.paragraphes.push_back(rtf::Paragraphe{texte.paragraphes.back().format, {}, false});
        }
    }
    // The save menu is placed before the method text is shown.
    boites_->MenuSavTexteMetPlacer();
    boites_->TexteMethodeMontrer(texte, TexteMethodePlace(o, texte, a_.reglages.twipsParPixelY));
    return true;
}

void TexteRicheAffichage::ObjetTexteRTFDessine(int page, int objet, std::int32_t gauche, std::int32_t haut) {
    const engine::ObjetPage* o = a_.Objet(page, objet);
    if (o == nullptr || BoiteMethode(*o, page, objet)) return;

    std::string erreur;
    const rtf::Document texte = TexteRicheObjet(*o, a_.images.cache.Resolveur(), &erreur);
    // An error is set only by a failed RTF parse or an unreadable file.
    if (!erreur.empty()) {
        // Logged, and drawn as an empty text: play goes on.
        engine::ErreurJournaliser(a_.moteur, "ObjetTexteRTFDessine", engine::kErreurProgramme,
                                  "texte RTF illisible : " + o->nom + " (" + erreur + ")");
    }
    const std::u32string brut = texte.TexteBrut();
    rtf::LimitesMorceau morceau;
    const engine::Moteur& m = a_.moteur;
    // Only play mode looks up the object's display entry; a long-line index below 1 chooses the
    // piece by the entry's page marker, otherwise the current piece of that line is used, and none
    // found leaves default limits.
    const int k = a_.ModeJeu() ? engine::ObjetAfficheNObjetVersNAffiche(m.affiches, page, objet) : 0;
    if (k > 0) {
        const engine::ObjetAffiche& e = m.affiches.Entree(k);
        if (e.ligneTexteLong < 1) {
            morceau = rtf::MorceauLimites(brut, e.morceauTexte);
        } else {
            morceau = rtf::MorceauCourantLimites(brut, e.ligneTexteLong).value_or(rtf::LimitesMorceau{});
        }
    } else if (!a_.ModeJeu()) {
        // Outside play mode, the page shown is the one in the object's `C2`.
        morceau = rtf::MorceauLimites(brut, o->C2);  // the initial text page
    }

    // Rendered black on white, then laid on the page with AND: the white
    // around the letters leaves the page as it was. The first line stands
    // at the box's top; the rows over it take the accents of its capitals.
    const std::int32_t tpp = a_.reglages.twipsParPixelX;
    const int largeur = a_.PxX(o->largeur);
    // The image is `dessus` rows taller and the text starts `dessus` rows down, while the image is
    // laid `dessus` rows above `haut`, so the first line stays at the box's top.
    const int dessus = rtf::EncreAuDessus(texte, largeur, morceau.debut, morceau.fin, tpp);
    QImage image = ImageBlanche(largeur, a_.PxY(o->hauteur) + dessus, tpp);
    TexteRicheAfficheDansSurface(texte, image, tpp, 0, dessus * tpp, 0, 0, morceau.debut, morceau.fin, dessus);
    const QPoint coin(a_.PxX(gauche), a_.PxY(haut) - dessus);
    a_.PageTampon.Transferer(coin, image, image.rect(), OperationRaster::SrcAnd);
    // Records how many rows the drawing stands above the object's own top; when `haut` equals the
    // object's top this is `dessus`.
    a_.EncreAuDessusNoter(page, objet, a_.PxY(o->haut) - coin.y());
}

}  // namespace korv::display
