/*
 * Draws plain-text objects and button captions into a page buffer, and answers the display's page
 * counts, line under a y, line-to-page and search questions through the hooks that Brancher
 * installs. A text comes either from a long-text file, found in a per-scene cache folder or beside
 * the object's own file, or from the object's text translated to the current language. Before
 * drawing, a text that is not coded for the current width is recoded, which rewrites the object's
 * text. Each drawing records how many pixel rows its ink reaches above the object's top.
 */
#include "display/textes.h"

#include <functional>
#include <system_error>

#include <QStandardPaths>

#include "display/affichage.h"
#include "display/dessin_champs.h"
#include "display/surface.h"
#include "engine/moteur.h"
#include "engine/objets_affiches.h"
#include "engine/recherche.h"
#include "platform/path_resolver.h"
#include "text/fichiers_codes.h"
#include "text/requetes.h"
#include "text/source.h"

namespace korv::display {

namespace fs = std::filesystem;
using engine::ObjetPage;
using engine::TypeObjet;

namespace {

// Fields of a text object's record that its drawing reads.
std::int32_t MargeTexte(const ObjetPage& o) { return o.A1; }
std::uint8_t AlignementVertical(const ObjetPage& o) { return o.H3; }
std::int64_t NombreLignes(const ObjetPage& o) { return o.G[5]; }
std::uint8_t StyleSurlignage(const ObjetPage& o) { return o.K1[0]; }

// Width the text is coded for: a text object's width less its margin on both sides (for example
// 3000 less 2 × 120 gives 2760), a button's text zone width, and 0 for any other kind.
std::int32_t LargeurCodage(const engine::Scene& scene, int page, int objet, const ObjetPage& o) {
    if (o.Type() == TypeObjet::Texte) return std::int32_t{o.largeur} - 2 * MargeTexte(o);
    if (o.Type() == TypeObjet::Bouton) {
        const engine::RectangleTwips r = engine::BoutonDetermineZoneTexte(scene, page, objet);
        return r.droite - r.gauche;
    }
    return 0;
}

// Always gives 16 digits, filled from the lowest nibble toward the front: 255 gives
// "00000000000000FF".
std::string EnHexa(std::size_t v) {
    static constexpr char kChiffres[] = "0123456789ABCDEF";
    std::string r;
    for (int i = 0; i < 16; ++i, v >>= 4) r.insert(r.begin(), kChiffres[v & 15]);
    return r;
}

}  // namespace

fs::path DossierCacheTextes() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return fs::path(d.toStdString()) / "textes";
}

// The default formatting starts in the default font at size 11.
TextesPage::TextesPage(AffichagePage& affichage, ReglagesTextes reglages)
    : a_(affichage), r_(std::move(reglages)), polices_(r_.policeDefaut) {
    FormatageDefaut.police = r_.policeDefaut;
    FormatageDefaut.taille = 11;
}

// Each hook captures this object, so it must stay alive for as long as the display can call them;
// the text-drawing hook drops the four rectangle values and uses the object's own rectangle
// instead.
void TextesPage::Brancher() {
    auto& c = a_.crochets;
    c.ObjetTexteDessine = [this](int page, int objet, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                 bool legende, int) { ObjetTexteDessine(page, objet, legende); };
    c.BoutonLegendeDessine = [this](Surface& s, int page, int objet, int mode) {
        BoutonLegendeDessine(s, page, objet, mode);
    };
    c.TexteNbPage = [this](int page, int objet) { return TexteNbPage(page, objet); };
    c.NLigneTexteObjetY = [this](int page, int objet, std::int32_t y, int morceau, std::int32_t ligne) {
        return NLigneTexteObjetY(page, objet, y, morceau, ligne);
    };
    c.TexteNLigneVersNPage = [this](int page, int objet, std::int32_t ligne) {
        return TexteNLigneVersNPage(page, objet, ligne);
    };
    c.TexteRecherche = [this](int page, int objet, std::string_view t, int depuis) {
        return TexteRecherche(page, objet, t, depuis);
    };
}

// A header whose language count is 0 still counts as one language.
int TextesPage::NbLangues() const { return std::max<int>(1, a_.moteur.scene.entete.langueNb); }

int TextesPage::Langue() const { return a_.moteur.jeu.LangueCourante; }

// The hash of the full scene path keeps apart two scenes with the same stem in different folders:
// "demo.scn" gives "demo-" followed by 16 hex digits; a scene with an empty stem uses "SCENE".
fs::path TextesPage::DossierScene() const {
    const std::string& scene = a_.moteur.scene.entete.cheminScene;
    const std::string nom = fs::path(scene).stem().string();
    return r_.dossierCache / ((nom.empty() ? std::string("SCENE") : nom) + "-" + EnHexa(std::hash<std::string>{}(scene)));
}

bool TextesPage::TexteEstTexteLong(int page, int objet) {
    const fs::path f = TexteFichierTexteLong(page, objet);
    std::error_code ec;
    return !f.empty() && fs::is_regular_file(f, ec);
}

// Returns the cache path even when no file is there, so callers check existence through
// TexteEstTexteLong; an empty path means there is no object or no usable name.
fs::path TextesPage::TexteFichierTexteLong(int page, int objet) {
    const ObjetPage* o = a_.Objet(page, objet);
    if (!o) return {};
    const std::string nom = text::NomReferenceLangue(o->texte, Langue(), NbLangues());
    // A name holding a separator, or equal to "." or "..", could point outside the scene's folder,
    // so it is refused.
    if (nom.empty() || nom.find_first_of("/\\") != std::string::npos || nom == "." || nom == "..") return {};
    const fs::path cache = DossierScene() / nom;
    std::error_code ec;
    if (fs::is_regular_file(cache, ec)) return cache;
    // A reference to coded files kept beside the object's own file.
    platform::ResolveurChemins& resolveur = a_.images.cache.Resolveur();
    if (const auto fichier = resolveur.Resoudre(o->fichier)) {
        const auto [voisin, etat] = resolveur.Trouver((fichier->parent_path() / nom).string());
        if (voisin && etat && etat->fichierOrdinaire) return *voisin;
    }
    // The cache copy comes first, then a regular file beside the object's resolved file.
    return cache;
}

// Objects whose text already holds the prepared marker are left alone. Buttons with a text, and
// text objects without a file, have their own text coded; text objects with a file get a full
// coding cached under a key such as "P3O7" for page 3, object 7. A button with an empty text and
// objects of any other kind are not touched.
void TextesPage::TexteRecodeFichierOuLiteral(int page, int objet) {
    ObjetPage* o = a_.Objet(page, objet);
    if (!o || o->texte.find("<Texte deja Prepare>") != std::string::npos) return;
    MesureurQt mesureur(a_.PageTampon, polices_);
    const engine::Scene& scene = a_.moteur.scene;
    text::Codage c{mesureur, LargeurCodage(scene, page, objet, *o), FormatageDefaut, NbLangues(),
                   [&scene, page, objet](int langue) { return engine::HyperTexteDansObjet(scene, page, objet, langue); }};
    if ((o->Type() == TypeObjet::Bouton && !o->texte.empty()) || (o->Type() == TypeObjet::Texte && o->fichier.empty())) {
        o->texte = text::TexteCodeDirect(o->texte, c);
    } else if (o->Type() == TypeObjet::Texte) {
        text::CodageFichier f;
        f.fichierObjet = a_.images.cache.Resolveur().Resoudre(o->fichier).value_or(fs::path());
        f.dossierCache = DossierScene();
        f.cle = "P" + std::to_string(page) + "O" + std::to_string(objet);
        f.policeDisponible = [this](std::string_view nom) { return polices_.Disponible(nom); };
        f.policeDefaut = r_.policeDefaut;
        o->texte = text::CodageCompletTexte(f, c);
    }
}

// A long text is read by chunk and line; a file that cannot be opened gives an empty text rather
// than falling back to the object's text.
std::string TextesPage::TexteCourant(int page, int objet, std::int64_t morceau, std::int64_t ligne) {
    const ObjetPage* o = a_.Objet(page, objet);
    if (!o) return {};
    if (TexteEstTexteLong(page, objet)) {
        text::SourceFichier source(TexteFichierTexteLong(page, objet));
        return source.Ouverte() ? text::TexteLongMorceau(source, morceau, ligne) : std::string();
    }
    return text::TexteTraduction(o->texte, Langue(), NbLangues());
}

// Draws nothing unless the caption flag is set. A long-text object skips the coding check, because
// its text is read from the file.
void TextesPage::ObjetTexteDessine(int page, int objet, bool legende) {
    const ObjetPage* o = a_.Objet(page, objet);
    if (!legende || !o) return;
    const std::int32_t largeur = LargeurCodage(a_.moteur.scene, page, objet, *o);
    const bool long_ = !o->fichier.empty() && TexteEstTexteLong(page, objet);
    if (!long_ && !text::TexteBienParametre(o->texte, largeur)) {
        TexteRecodeFichierOuLiteral(page, objet);
        // The object is read again after the recode, so the parameters below come from the recoded
        // object.
        o = a_.Objet(page, objet);
    }
    ParametresTexteAffiche p;
    p.rectangle = {o->gauche, o->haut, std::int32_t{o->gauche} + o->largeur, std::int32_t{o->haut} + o->hauteur};
    p.marge = MargeTexte(*o);
    p.alignementVDefaut = AlignementVertical(*o);
    p.nbLignes = NombreLignes(*o);
    p.styleSurlignage = StyleSurlignage(*o);
    p.couleur = champs::CouleurContour(*o);
    p.defaut = FormatageDefaut;
    // Outside play, or for an object not in the shown list, the chunk shown is taken from the
    // object's own field; in play, the shown entry's chunk, first line and highlighted line
    // replace it.
    p.pageAffichee = champs::Profondeur3D(*o);
    const int k = engine::ObjetAfficheNObjetVersNAffiche(a_.moteur.affiches, page, objet);
    if (a_.ModeJeu() && k > 0) {
        const engine::ObjetAffiche& e = a_.moteur.affiches.Entree(k);
        p.pageAffichee = e.morceauTexte;
        p.premiereLigne = e.ligneTexteLong;
        p.ligneSurlignee = e.ligneSelectionnee;
        p.lienPage = page;
        p.lienObjet = objet;
    }
    std::string texte = TexteCourant(page, objet, p.pageAffichee, p.premiereLigne);
    const TexteAfficheResultat r = TexteAffiche(a_, a_.PageTampon, polices_, texte, p);
    // Rows of ink above the box: with the top at pixel 40 and the ink starting at 37, 3 rows are
    // noted.
    a_.EncreAuDessusNoter(page, objet, a_.PxY(o->haut) - r.hautEncre);
}

// Unlike text objects, a caption is drawn into the buffer it is given, in black, with `mode` as
// its vertical alignment, and it is laid out in the button's text zone.
void TextesPage::BoutonLegendeDessine(Surface& tampon, int page, int objet, int mode) {
    const ObjetPage* o = a_.Objet(page, objet);
    if (!o) return;
    const engine::RectangleTwips r = engine::BoutonDetermineZoneTexte(a_.moteur.scene, page, objet);
    if (!text::TexteBienParametre(o->texte, r.droite - r.gauche)) {
        TexteRecodeFichierOuLiteral(page, objet);
        o = a_.Objet(page, objet);
    }
    ParametresTexteAffiche p;
    p.rectangle = {r.gauche, r.haut, r.droite, r.bas};
    p.alignementVDefaut = static_cast<std::uint8_t>(mode);
    p.couleur = kNoir;
    p.defaut = FormatageDefaut;
    std::string texte = text::TexteTraduction(o->texte, Langue(), NbLangues());
    const TexteAfficheResultat resultat = TexteAffiche(a_, tampon, polices_, texte, p);
    // The ink is measured against the object's top, not the text zone's.
    a_.EncreAuDessusNoter(page, objet, a_.PxY(o->haut) - resultat.hautEncre);
}

// A missing object counts as one page; rich-text objects count their markers through the rich-text
// part.
int TextesPage::TexteNbPage(int page, int objet) {
    const ObjetPage* o = a_.Objet(page, objet);
    if (!o) return 1;
    if (o->Type() == TypeObjet::TexteRtf) return a_.TexteRicheNbMarqueurPage(page, objet);
    if (TexteEstTexteLong(page, objet)) {
        text::SourceFichier source(TexteFichierTexteLong(page, objet));
        return text::TexteNbPage(source);
    }
    const std::string t = text::TexteTraduction(o->texte, Langue(), NbLangues());
    text::SourceChaine source(t);
    return text::TexteNbPage(source);
}

int TextesPage::NLigneTexteObjetY(int page, int objet, std::int32_t y, int morceau, std::int32_t ligne) {
    const ObjetPage* o = a_.Objet(page, objet);
    if (!o) return 0;
    const std::string texte = TexteCourant(page, objet, morceau, ligne);
    std::int32_t decalage = 0;
    const auto n = text::TexteADecouperQuelleLigneY(
        texte, morceau, ligne, NombreLignes(*o), {o->haut, std::int32_t{o->haut} + o->hauteur}, decalage,
        AlignementVertical(*o), FormatageDefaut, y, a_.reglages.twipsParPixelY);
    // The offset that the line search writes is not used here; the line number is kept within
    // 0..32767.
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, 32767));
}

// No object check is needed: TexteCourant gives an empty text for a missing object.
int TextesPage::TexteNLigneVersNPage(int page, int objet, std::int32_t ligne) {
    if (TexteEstTexteLong(page, objet)) {
        text::SourceFichier source(TexteFichierTexteLong(page, objet));
        return text::TexteNLigneVersNPage(source, ligne);
    }
    const std::string t = TexteCourant(page, objet, 0, 0);
    text::SourceChaine source(t);
    return text::TexteNLigneVersNPage(source, ligne);
}

int TextesPage::TexteRecherche(int page, int objet, std::string_view cherche, int depuisLigne) {
    const auto n = [&]() -> std::int64_t {
        if (TexteEstTexteLong(page, objet)) {
            text::SourceFichier source(TexteFichierTexteLong(page, objet));
            return text::TexteRecherche(source, cherche, depuisLigne);
        }
        const std::string t = TexteCourant(page, objet, 0, 0);
        text::SourceChaine source(t);
        return text::TexteRecherche(source, cherche, depuisLigne);
    }();
    // Any negative result comes out as 0, and anything above 32767 as 32767.
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, 32767));
}

}  // namespace korv::display
