#include "session/textes_dessines.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include <QFontMetrics>
#include <QImage>

#include "display/affichage.h"
#include "display/couleurs.h"
#include "display/dessin.h"
#include "display/grille_pinceau.h"
#include "display/texte_police.h"
#include "display/texte_riche.h"
#include "display/textes.h"
#include "engine/moteur.h"
#include "engine/objets_affiches.h"
#include "grid/grille_dessin.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "rtf/document.h"
#include "rtf/ecrivain.h"
#include "rtf/marqueurs.h"
#include "session/session.h"
#include "text/balises.h"
#include "text/requetes.h"
#include "text/source.h"

namespace korv::session {

namespace {

using engine::ObjetPage;
using engine::TypeObjet;

// Rows above a box where a first line's accents may be drawn past its top.
constexpr int kMarge = 6;
// How far, in pixels, a box is grown past the side its lines hang from.
constexpr int kCroissance = 48;
// Where a box's top is put on the white page, room left above it.
constexpr int kHautBoite = kCroissance + 8;

enum class Accroche : std::uint8_t { Haut, Bas, Centre };

// The vertical alignment codes of a text's format: 0 top, 1 bottom, 2 centre.
Accroche AccrocheDe(std::uint8_t code) { return code == 1 ? Accroche::Bas : code == 2 ? Accroche::Centre : Accroche::Haut; }

bool Egales(const QImage& a, const QImage& b, int x1, int x2, int y1, int y2, int decalage) {
    for (int y = y1; y < y2; ++y) {
        const int yb = y + decalage;
        if (y < 0 || yb < 0 || y >= a.height() || yb >= b.height()) return false;
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y)) + x1;
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(yb)) + x1;
        if (!std::equal(la, la + (x2 - x1), lb)) return false;
    }
    return true;
}

// The first row of a..b (exclusive) where two images differ, -1 when none.
int PremiereDifference(const QImage& a, const QImage& b, int x1, int x2, int y1, int y2) {
    for (int y = y1; y < y2; ++y) {
        if (!Egales(a, b, x1, x2, y, y + 1, 0)) return y;
    }
    return -1;
}

bool Encre(const QImage& a, int x1, int x2, int y1, int y2) {
    for (int y = std::max(y1, 0); y < std::min(y2, a.height()); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = x1; x < x2; ++x) {
            if ((l[x] & 0xFFFFFF) != 0xFFFFFF) return true;
        }
    }
    return false;
}

// The line heights (pixels) of the piece of a coded tagged text that its
// box shows, each the tallest of its fonts, as the coder pitches lines.
std::vector<int> Pas(std::string_view code, std::pair<text::Position, text::Position> plage,
                     const text::FormatageTexte& depart, display::ChoixPolices& polices, const QImage& page) {
    std::vector<int> lignes;
    const auto Hauteur = [&](text::Position position) {
        text::FormatageTexte f = depart;
        text::TexteAppliqueFormatagePrecedent(code, position, f);
        return QFontMetrics(polices.Police(f), &page).height();
    };
    text::Position pos = plage.first;
    bool vide = true;
    while (pos <= plage.second) {
        const text::Position ici = pos;
        const std::string_view seq = text::TextePrepareSequenceSuivante(code, pos);
        if (seq.empty()) break;
        pos += static_cast<text::Position>(seq.size());
        if (seq.front() == '<') {
            if (text::NomEgal(text::TexteCodeSequence(seq), "LigneNumero")) {
                lignes.push_back(Hauteur(ici));
                vide = true;
            }
            continue;
        }
        if (lignes.empty()) lignes.push_back(0);
        lignes.back() = vide ? Hauteur(ici) : std::max(lignes.back(), Hauteur(ici));
        vide = false;
    }
    return lignes;
}

// The first line a piece of a coded tagged text shows, decoded: from the
// first line marker of the piece to the next.
std::string PremiereLigne(std::string_view code, std::pair<text::Position, text::Position> plage) {
    const std::size_t debut = code.find("<LigneNumero", static_cast<std::size_t>(std::max<text::Position>(plage.first - 1, 0)));
    if (debut == std::string_view::npos || static_cast<text::Position>(debut) >= plage.second) return {};
    const std::size_t fin = std::min(code.find("<LigneNumero", debut + 1), static_cast<std::size_t>(plage.second));
    return text::TexteDecodeSeul(code.substr(debut, fin - debut), true, true);
}

// A tagged text with a blank line before the first line of its page
// `page` (its first line when it has no pages): after the page's marker,
// or after the tags the text starts with.
std::optional<std::string> AvecLigneAvant(std::string texte, int page) {
    std::size_t k = 0;
    if (texte.find("<PageNumero") != std::string::npos) {
        const std::string marque = "<PageNumero" + std::to_string(std::max(page, 1)) + ">";
        k = texte.find(marque);
        if (k == std::string::npos) return std::nullopt;
        k += marque.size();
    } else {
        while (k < texte.size() && texte[k] == '<') {
            const std::size_t f = texte.find('>', k);
            if (f == std::string::npos) return std::nullopt;
            k = f + 1;
        }
    }
    texte.insert(k, "<Cr>");
    return texte;
}

// A rich text with an empty paragraph before the first of its page
// `page`, in that paragraph's format; none when the page starts inside
// a paragraph.
std::optional<std::string> AvecParagrapheAvant(const ObjetPage& o, int page) {
    platform::ResolveurChemins resolveur;
    rtf::Document d = display::TexteRicheObjet(o, resolveur);
    const rtf::LimitesMorceau m = rtf::MorceauLimites(d.TexteBrut(), page);
    std::int32_t debut = 0;
    for (std::size_t i = 0; i < d.paragraphes.size(); ++i) {
        if (debut == m.debut) {
            rtf::Paragraphe vide;
            vide.format = d.paragraphes[i].format;
            if (!d.paragraphes[i].morceaux.empty()) vide.morceaux.push_back({d.paragraphes[i].morceaux.front().format, {}});
            d.paragraphes.insert(d.paragraphes.begin() + static_cast<std::ptrdiff_t>(i), vide);
            return rtf::EcrireRtf(d);
        }
        std::int32_t n = 0;
        for (const rtf::Morceau& x : d.paragraphes[i].morceaux) n += static_cast<std::int32_t>(x.texte.size());
        debut += n + 2;
    }
    return std::nullopt;
}


// A coded text with the characters of every line but `garde` taken out,
// its tags all kept: that line alone, at the place and baseline the coder
// gave it (its own "<X>", "<Y>" and "<BaseLine>"). `garde` < 0 keeps none.
// `lignes` gets the visible characters of each line of the piece.
std::string LigneSeule(std::string_view code, std::pair<text::Position, text::Position> plage, int garde,
                       std::vector<std::string>* lignes = nullptr) {
    std::string sortie;
    text::Position pos = 1;
    int ligne = -1;  // the piece's lines from 0; -1 before its first marker
    while (pos <= static_cast<text::Position>(code.size())) {
        const text::Position ici = pos;
        const std::string_view seq = text::TextePrepareSequenceSuivante(code, pos);
        if (seq.empty()) {
            sortie += code.substr(static_cast<std::size_t>(ici - 1));
            break;
        }
        pos += static_cast<text::Position>(seq.size());
        const bool dedans = ici >= plage.first && ici <= plage.second;
        if (seq.front() == '<') {
            if (dedans && text::NomEgal(text::TexteCodeSequence(seq), "LigneNumero")) {
                ++ligne;
                if (lignes) lignes->emplace_back();
            }
            sortie += seq;
            continue;
        }
        if (dedans && ligne >= 0 && lignes) (*lignes)[static_cast<std::size_t>(ligne)] += seq;
        if (dedans && ligne == garde) sortie += seq;
    }
    return sortie;
}


// Line `i` of a piece of a coded text as a text of its own: the formatting
// tags before it (font, size, weight, colour, horizontal alignment), then
// its own tags and characters, none of the coder's places. `justifiee`:
// the line is spread to the box's width, which a line alone is not.
struct LigneAPart {
    std::string texte, lettres, balises;  // balises: the text without its characters
    bool justifiee = false;
};

bool BaliseDeFormat(std::string_view nom) {
    for (const char* n : {"Police", "Taille", "Gras", "Italique", "Souligne", "Couleur", "Relief", "Exposant", "Indice"}) {
        if (text::NomEgal(nom, n)) return true;
    }
    return nom.substr(0, 16) == "HorizontalAligne";
}

LigneAPart LigneDe(std::string_view code, std::pair<text::Position, text::Position> plage, int i) {
    LigneAPart l;
    text::Position pos = 1;
    int ligne = -1;
    while (pos <= static_cast<text::Position>(code.size())) {
        const text::Position ici = pos;
        const std::string_view seq = text::TextePrepareSequenceSuivante(code, pos);
        if (seq.empty()) break;
        pos += static_cast<text::Position>(seq.size());
        const bool dedans = ici >= plage.first && ici <= plage.second;
        if (seq.front() == '<') {
            const std::string_view nom = text::TexteCodeSequence(seq);
            if (dedans && text::NomEgal(nom, "LigneNumero")) {
                if (++ligne > i) break;
            }
            if (BaliseDeFormat(nom)) {
                l.texte += seq;
                l.balises += seq;
                if (nom.substr(0, 16) == "HorizontalAligne") l.justifiee = nom == "HorizontalAligneJustifie";
            }
            continue;
        }
        if (dedans && ligne == i) {
            l.texte += seq;
            l.lettres += seq;
        }
    }
    return l;
}

// What several drawings of one box on the same page show together: each
// pixel where one of them differs from the box drawn with no line.
QImage Superposees(const QImage& vide, const std::vector<QImage>& seules) {
    QImage r = vide.copy();
    const int largeur = r.width(), hauteur = r.height();
    for (const QImage& i : seules) {
        for (int y = 0; y < hauteur; ++y) {
            const auto* l = reinterpret_cast<const QRgb*>(i.constScanLine(y));
            const auto* v = reinterpret_cast<const QRgb*>(vide.constScanLine(y));
            auto* d = reinterpret_cast<QRgb*>(r.scanLine(y));
            for (int x = 0; x < largeur; ++x) {
                if (l[x] != v[x]) d[x] = l[x];
            }
        }
    }
    return r;
}

bool Differentes(const QImage& a, const QImage& b, int x1, int x2, int y1, int y2) {
    return PremiereDifference(a, b, x1, x2, std::max(y1, 0), std::min(y2, a.height())) >= 0;
}

// The objects whose boxes the screen check compares: texts, rich texts,
// grids and pictures. A button's look follows its presses, drawn apart.
bool Compare(TypeObjet t) {
    return t == TypeObjet::Texte || t == TypeObjet::TexteRtf || t == TypeObjet::Tableau || t == TypeObjet::Image;
}

// While it stands, the drawing program draws each grid of the page as the
// session holds it (its cells, display texts, selection, scroll and folds),
// with its own pen on its own buffer: a grid's state lives in the session's
// grid, which no other program can be given.
class GrillesVivantes {
public:
    GrillesVivantes(display::AffichagePage& a, Session& s) : a_(a), garde_(a.crochets.ObjetTableauDessine) {
        a.crochets.ObjetTableauDessine = [&a, &s](int page, int objet) {
            grid::MagasinGrilles& magasin = s.Pilote().Programme().Grilles();
            grid::TableauClasse* g =
                magasin.Grille(static_cast<std::int16_t>(page), static_cast<std::int16_t>(objet));
            if (g == nullptr) return;
            engine::Moteur& m = s.Pilote().Moteur();
            display::PinceauSurface pinceau(a.PageTampon, a.images, m.scene.entete.repertoireScene);
            grid::DessinGrille dessin(
                *g, pinceau, [&magasin, g](int c, int r) { return magasin.TexteAffiche(*g, c, r); },
                m.jeu.ModeProgramme == engine::kModeJeu);
            grid::PoliceCase defaut;
            defaut.nom = display::PoliceParDefaut("");
            defaut.taille = 11;
            dessin.PoliceDefaut(std::move(defaut));
            dessin.Affiche(true);
        };
    }
    ~GrillesVivantes() { a_.crochets.ObjetTableauDessine = std::move(garde_); }
    GrillesVivantes(const GrillesVivantes&) = delete;
    GrillesVivantes& operator=(const GrillesVivantes&) = delete;

private:
    display::AffichagePage& a_;
    std::function<void(int, int)> garde_;
};

}  // namespace

TextesDessines::TextesDessines(const SceneJouee& scene) : scene_(scene) {}
TextesDessines::~TextesDessines() = default;

std::string TextesDessines::Verifier(Session& s) {
    engine::Moteur& m = s.Pilote().Moteur();
    const int page = m.jeu.PageCourante;
    if (!m.scene.PageExiste(page)) return {};
    // The page, and the piece each text shows: held once while they stay.
    std::string signature = std::to_string(page);
    std::vector<int> objets;
    for (const engine::ObjetAffiche& e : m.affiches.entrees) {
        if (e.page != page || !m.scene.ObjetExiste(page, e.objet)) continue;
        const TypeObjet t = m.scene.Page(page).Objet(e.objet).Type();
        if (t != TypeObjet::Texte && t != TypeObjet::Bouton && t != TypeObjet::TexteRtf) continue;
        objets.push_back(e.objet);
        signature += ";" + std::to_string(e.objet) + ":" + std::to_string(e.morceauTexte) + ":" +
                     std::to_string(e.ligneTexteLong) + ":" +
                     std::to_string(std::hash<std::string>{}(m.scene.Page(page).Objet(e.objet).texte));
    }
    if (signature == dernier_) return {};
    dernier_ = signature;
    Demarrer();
    std::string d;
    for (const int objet : objets) d += Tenir(s, page, objet);
    return d;
}

void TextesDessines::Demarrer() {
    if (p_) return;
    p_ = std::make_unique<testsupport::PiloteProgramme>();
    p_->Moteur().Plan().PlanAffaireInitialisations();
    p_->ChargerScene(SceneConstruite(scene_));
    FichiersDeLaScene(scene_, p_->Moteur().scene);
    source_ = p_->Moteur().scene;
    p_->ExecuterJusquARepos();
}

std::string TextesDessines::Ecran(Session& s, bool grilles) {
    engine::Moteur& vivant = s.Pilote().Moteur();
    const int page = vivant.jeu.PageCourante;
    if (!vivant.scene.PageExiste(page) || vivant.scene.entete.langueNb > 1 || s.Pilote().Redaction().visible) return {};
    std::vector<engine::ObjetAffiche> montres;
    bool tenu = false;
    for (const engine::ObjetAffiche& e : vivant.affiches.entrees) {
        if (e.page != page || !vivant.scene.ObjetExiste(page, e.objet)) continue;
        const TypeObjet t = vivant.scene.Page(page).Objet(e.objet).Type();
        if (!Compare(t) && t != TypeObjet::Fond && t != TypeObjet::Bouton) return {};
        tenu = tenu || (Compare(t) && (grilles || t != TypeObjet::Tableau));
        montres.push_back(e);
    }
    if (!tenu) return {};
    Demarrer();
    // The page drawn anew: the same objects, the same texts at the same
    // pieces, each grid as the session holds it (its cells, selection,
    // scroll and folds), on a buffer filled white, in the scene's order, as
    // a program showing the page in that state draws them (an object shown
    // later by a script is drawn at its own place, under the ones after it).
    std::stable_sort(montres.begin(), montres.end(),
                     [](const engine::ObjetAffiche& x, const engine::ObjetAffiche& y) { return x.objet < y.objet; });
    engine::Moteur& frais = p_->Moteur();
    frais.scene.Page(page) = vivant.scene.Page(page);
    display::AffichagePage& a = p_->Programme().Affichage();
    GrillesVivantes vivantes(a, s);
    engine::ObjetAfficheSupprimerTous(frais.affiches);
    const display::OptionsDessin options;
    for (const engine::ObjetAffiche& e : montres) {
        display::MajDessinObjet(a, page, e.objet, options);
        const int k = engine::ObjetAfficheNObjetVersNAffiche(frais.affiches, page, e.objet);
        if (k <= 0) continue;
        engine::ObjetAffiche& f = frais.affiches.Entree(k);
        f.morceauTexte = e.morceauTexte;
        f.ligneTexteLong = e.ligneTexteLong;
        f.ligneSelectionnee = e.ligneSelectionnee;
    }
    a.PageTampon.RemplirBoite(0, 0, a.PageTampon.Image().width(), a.PageTampon.Image().height(), display::kBlanc);
    for (const engine::ObjetAffiche& e : montres) display::MajDessinObjet(a, page, e.objet, options);
    const QImage& attendu = a.PageTampon.Image();
    display::AffichagePage& va = s.Pilote().Programme().Affichage();
    const int tx = va.reglages.twipsParPixelX, ty = va.reglages.twipsParPixelY;
    std::string d;
    const auto& objets = vivant.scene.Page(page).objets;
    for (std::size_t i = 0; i < objets.size(); ++i) {
        const ObjetPage& o = objets[i];
        if (!Compare(o.Type()) || (!grilles && o.Type() == TypeObjet::Tableau)) continue;
        // A text's first line may ink the rows above its box.
        const int marge = o.Type() == TypeObjet::Texte || o.Type() == TypeObjet::TexteRtf ? kMarge : 0;
        const int x1 = std::max(o.gauche / tx, 0), y1 = std::max(o.haut / ty - marge, 0);
        for (const auto& [nom, image] : {std::pair<const char*, const QImage*>{"screen", &va.PageEcran.Image()},
                                         std::pair<const char*, const QImage*>{"page buffer", &va.PageTampon.Image()}}) {
            if (image->size() != attendu.size()) continue;
            const int x2 = std::min((o.gauche + o.largeur) / tx, image->width());
            const int y2 = std::min((o.haut + o.hauteur) / ty, image->height());
            if (x2 <= x1 || y2 <= y1) continue;
            if (const int y = PremiereDifference(*image, attendu, x1, x2, y1, y2); y >= 0) {
                d += "  " + s.PageCourante() + "." + o.nom + " (" +
                     (engine::ObjetAfficheNObjetVersNAffiche(vivant.affiches, page, static_cast<int>(i) + 1) > 0
                          ? "shown"
                          : "hidden") +
                     "): the " + nom + " shows row " + std::to_string(y - o.haut / ty) +
                     " from its box's top otherwise than the page drawn anew\n";
                break;
            }
        }
    }
    return d;
}

std::string TextesDessines::Tenir(Session& s, int page, int objet) {
    engine::Moteur& vivant = s.Pilote().Moteur();
    const ObjetPage& o = vivant.scene.Page(page).Objet(objet);
    const int k = engine::ObjetAfficheNObjetVersNAffiche(vivant.affiches, page, objet);
    if (k <= 0) return {};
    const engine::ObjetAffiche etat = vivant.affiches.Entree(k);
    const TypeObjet type = o.Type();
    // A caption under a picture, and the method's texts, which its boxes
    // show, are drawn elsewhere.
    if (type == TypeObjet::Bouton && (o.texte.empty() || !o.fichier.empty() || o.H3 > 1)) return {};
    if (type == TypeObjet::TexteRtf && (o.nom == "MENUSAV" || o.nom == "TEXTEMET")) return {};
    // A rich text the writing box stands over shows the box's own text
    // (the box is placed in pixels).
    if (const auto& r = s.Pilote().Redaction(); type == TypeObjet::TexteRtf && r.visible) {
        const int tx = s.Pilote().Programme().Affichage().reglages.twipsParPixelX;
        const int ty = s.Pilote().Programme().Affichage().reglages.twipsParPixelY;
        if (r.x * tx <= o.gauche && r.y * ty <= o.haut && (r.x + r.largeur) * tx > o.gauche &&
            (r.y + r.hauteur) * ty > o.haut) {
            return {};
        }
    }
    if (vivant.scene.entete.langueNb > 1) return {};

    display::AffichagePage& a = p_->Programme().Affichage();
    const int tpp = a.reglages.twipsParPixelY;
    const int hauteur = o.hauteur / tpp;
    const QImage& image = a.PageTampon.Image();
    if (kHautBoite + hauteur + 2 * kCroissance + kMarge > image.height() || o.largeur / tpp + o.gauche / tpp >= image.width()) {
        return {};
    }
    // Drawn alone on white, its box's top at kHautBoite, grown by `dessus`
    // and `dessous` pixels. What is kept of each drawing is the rows the
    // checks below read: every row above the lowest a box grown by twice
    // kCroissance reaches, with kMarge to spare (the whole page for a text
    // read from a file, whose first line's pitch has no bound here).
    const int rangees = type == TypeObjet::Texte && !o.fichier.empty()
                            ? image.height()
                            : std::min(image.height(), kHautBoite + hauteur + 2 * kCroissance + kMarge);
    engine::ObjetPage& ici = p_->Moteur().scene.Page(page).Objet(objet);
    const auto Dessiner = [&](const ObjetPage& modele, int dessus, int dessous, int morceau = -1, int ligne = -1) {
        const auto page_ = static_cast<std::int16_t>(morceau < 0 ? etat.morceauTexte : morceau);
        const std::int32_t ligne_ = ligne < 0 ? etat.ligneTexteLong : ligne;
        ici = modele;
        ici.haut = static_cast<std::int16_t>((kHautBoite - dessus) * tpp);
        ici.hauteur = static_cast<std::int16_t>(o.hauteur + (dessus + dessous) * tpp);
        engine::ListeObjetsAffiches& liste = p_->Moteur().affiches;
        display::OptionsDessin options;
        options.cadre = false;
        options.morceau = page_;
        // Shown once on a white page before its piece is set (the page is
        // filled white again below).
        if (engine::ObjetAfficheNObjetVersNAffiche(liste, page, objet) <= 0) {
            a.PageTampon.RemplirBoite(0, 0, image.width(), image.height(), display::kBlanc);
            display::MajDessinObjet(a, page, objet, options);
        }
        engine::ObjetAffiche& e = liste.Entree(engine::ObjetAfficheNObjetVersNAffiche(liste, page, objet));
        e.morceauTexte = page_;
        e.ligneTexteLong = ligne_;
        e.ligneSelectionnee = 0;
        a.PageTampon.RemplirBoite(0, 0, image.width(), image.height(), display::kBlanc);
        display::MajDessinObjet(a, page, objet, options);
        return image.copy(0, 0, image.width(), rangees);
    };

    const QImage vu = Dessiner(o, 0, 0);
    const std::string code = ici.texte;
    const int x1 = std::max(o.gauche / tpp, 0), x2 = std::min((o.gauche + o.largeur) / tpp, image.width());
    const int y1 = kHautBoite, y2 = kHautBoite + hauteur;
    const std::string nom = s.PageCourante() + "." + o.nom;
    // A text read from a file (coded into files of its own when long) is
    // shown piece by piece, each page, or the line it is scrolled to, placed
    // on its own. A piece's first line stands at the box's top as the text's
    // first line does: when both are the same line, the box shows the same
    // rows as on the first page down to that line's middle (the next line's
    // accents may ink its lowest rows).
    if (type == TypeObjet::Texte && !o.fichier.empty()) {
        if (etat.morceauTexte <= 1 && etat.ligneTexteLong < 1) return {};
        bool illisible = false;
        const std::optional<int> pas = PasDeLaPremiereLigne(page, objet, etat, image, illisible);
        // The page shows a piece of that file: the file is there to read.
        if (illisible) return "  " + nom + ": the coded file of its long text cannot be read\n";
        if (!pas) return {};
        const QImage premiere = Dessiner(o, 0, 0, 1, 0);
        if (const int y = PremiereDifference(vu, premiere, x1, x2, y1 - kMarge, y1 + *pas / 2); y >= 0) {
            return "  " + nom + " (page " + std::to_string(etat.morceauTexte) + ", line " +
                   std::to_string(etat.ligneTexteLong) + "): its first line shows row " + std::to_string(y - y1) +
                   " from the box's top otherwise than the text's first page, which starts with the same line: it "
                   "does not stand at the box's top\n";
        }
        return {};
    }
    if (!Encre(vu, x1, x2, y1 - kMarge, y2 + kMarge)) return {};

    // The side the lines hang from.
    text::FormatageTexte depart;
    depart.police = display::PoliceParDefaut("");
    depart.alignementV = type == TypeObjet::Bouton ? (o.H3 == 1 ? 0 : 2) : o.H3;
    std::pair<text::Position, text::Position> plage{1, static_cast<text::Position>(code.size())};
    if (type == TypeObjet::Texte) {
        plage = text::NCarTexteMorceauDetermine(code, etat.morceauTexte, etat.ligneTexteLong, o.G[5]);
    }
    Accroche accroche = Accroche::Haut;
    if (type != TypeObjet::TexteRtf) {
        // The format before the piece, or the first alignment tag in it.
        text::FormatageTexte f = depart;
        text::TexteAppliqueFormatagePrecedent(code, plage.first - 1, f);
        if (const std::size_t v = code.find("<VerticalAligne", static_cast<std::size_t>(std::max<text::Position>(plage.first - 1, 0)));
            v != std::string::npos && static_cast<text::Position>(v) < plage.second) {
            text::Position p = static_cast<text::Position>(v) + 1;
            f.alignementV = text::AlignementVerticalDepuisArgument(
                text::TexteArgumentSequence(text::TextePrepareSequenceSuivante(code, p)), f.alignementV);
        }
        accroche = AccrocheDe(f.alignementV);
    }

    std::string d;
    // Each line the box holds, at its fonts' pitch, shows as the same line
    // drawn alone at its own place and baseline, in the box grown away from
    // where its lines hang (nothing of that line clipped): the box shows,
    // over those lines' rows, what the lines drawn one by one show together,
    // and a line with letters inks when drawn alone.
    if (type != TypeObjet::TexteRtf) {
        display::ChoixPolices polices(depart.police);
        const std::vector<int> pas = Pas(code, plage, depart, polices, image);
        int tenues = 0, tenu = 0;
        for (const int h : pas) {
            if (tenu + h > hauteur) break;
            tenu += h;
            ++tenues;
        }
        const bool toutes = tenues == static_cast<int>(pas.size());
        const int dessus = accroche == Accroche::Haut ? 0 : kCroissance;
        const int dessous = accroche == Accroche::Bas ? 0 : kCroissance;
        int haut = y1 - kMarge, bas = y2 + dessous;
        if (accroche != Accroche::Haut) haut = y1 - dessus;
        if (accroche == Accroche::Bas) bas = y2 + kMarge;
        if (!toutes) bas = accroche == Accroche::Haut ? y1 + tenu - 3 : haut;
        std::vector<std::string> lignes;
        ObjetPage modele = o;
        modele.texte = LigneSeule(code, plage, -1, &lignes);
        const QImage vide = Dessiner(modele, dessus, dessous);
        std::vector<QImage> seules;
        for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
            modele.texte = LigneSeule(code, plage, i);
            seules.push_back(Dessiner(modele, dessus, dessous));
            const bool lettres = lignes[static_cast<std::size_t>(i)].find_first_not_of(" \t") != std::string::npos;
            if (lettres && i < tenues && !Differentes(seules.back(), vide, x1, x2, y1 - dessus - kMarge, y2 + dessous)) {
                d += "  " + nom + ": line " + std::to_string(i + 1) + " (\"" + lignes[static_cast<std::size_t>(i)] +
                     "\") of the " + std::to_string(tenues) + " its box holds shows nothing drawn alone at its baseline\n";
            }
        }
        // Each line the box holds drawn as a text of its own, at the top of
        // a box grown below: all its ink is in the box, at that line's own
        // baseline (its place among the lines as the coder gave it, from
        // the first line's place), whatever the drawing of the other lines.
        if (type == TypeObjet::Texte && accroche == Accroche::Haut && etat.ligneTexteLong < 1) {
            // The first line held: rows from its own drawing to the box, and
            // the pitches of the lines above it.
            std::optional<int> premiere;
            int pasPremiere = 0;
            for (int i = 0; i < tenues; ++i) {
                const LigneAPart l = LigneDe(code, plage, i);
                if (l.justifiee || l.lettres.find_first_not_of(" \t") == std::string::npos) continue;
                ObjetPage seule = o;
                seule.H3 = 0;
                seule.texte = l.balises;
                const QImage fond = Dessiner(seule, 0, kCroissance);
                seule.texte = l.texte;
                const QImage alone = Dessiner(seule, 0, kCroissance);
                std::vector<std::pair<int, int>> encre;
                for (int y = std::max(y1 - kMarge, 0); y < std::min(y2 + kCroissance, alone.height()); ++y) {
                    const auto* la = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
                    const auto* lf = reinterpret_cast<const QRgb*>(fond.constScanLine(y));
                    for (int x = x1; x < x2; ++x) {
                        if (la[x] != lf[x]) encre.emplace_back(x, y);
                    }
                }
                const std::string quoi = "  " + nom + ": line " + std::to_string(i + 1) + " (\"" + l.lettres + "\")";
                if (encre.empty()) {
                    d += quoi + " shows nothing drawn as a text of its own\n";
                    continue;
                }
                // Where its ink shows whole in the box, moved by `v` rows.
                const int hauteurVu = vu.height();
                const auto Tenue = [&](int v) {
                    for (const auto& [x, y] : encre) {
                        const int yb = y + v;
                        if (yb < y1 - kMarge || yb >= y2 || yb >= hauteurVu) return false;
                        if (reinterpret_cast<const QRgb*>(vu.constScanLine(yb))[x] !=
                            reinterpret_cast<const QRgb*>(alone.constScanLine(y))[x]) {
                            return false;
                        }
                    }
                    return true;
                };
                // Its top where the lines above, at their fonts' own pitch,
                // end: the first line's place and their pitches.
                std::optional<int> attendu;
                if (premiere) attendu = *premiere + std::accumulate(pas.begin(), pas.begin() + i, 0) - pasPremiere;
                std::optional<int> trouve;
                for (int v = -hauteur - kMarge; v <= hauteur + kMarge && !trouve; ++v) {
                    if (attendu && v != *attendu) continue;
                    if (Tenue(v)) trouve = v;
                }
                if (!trouve) {
                    d += quoi + (attendu ? " drawn as a text of its own does not show whole at its baseline in the box\n"
                                         : " drawn as a text of its own does not show whole in the box\n");
                    continue;
                }
                if (!premiere) {
                    premiere = *trouve;
                    pasPremiere = std::accumulate(pas.begin(), pas.begin() + i, 0);
                }
            }
        }
        if (bas > haut && !seules.empty()) {
            const QImage ensemble = Superposees(vide, seules);
            if (const int y = PremiereDifference(vu, ensemble, x1, x2, haut, bas); y >= 0) {
                d += "  " + nom + ": " + std::to_string(tenues) + " of its " + std::to_string(pas.size()) +
                     " lines fit its " + std::to_string(hauteur) + "-pixel box, yet row " + std::to_string(y - y1) +
                     " from its top shows other pixels than its lines drawn one by one at their baselines: a line it "
                     "holds is cut or lost\n";
            }
        }
    }

    // The first line shown, at the box's top, shows the same rows as below
    // a blank line: nothing of its accents or letters is cut there.
    if (accroche == Accroche::Haut && etat.ligneTexteLong < 1) {
        std::optional<std::string> avec;
        ObjetPage modele = o;
        if (type == TypeObjet::TexteRtf) {
            avec = AvecParagrapheAvant(o, etat.morceauTexte);
            modele.G[2] = static_cast<std::int16_t>(modele.G[2] | display::kDrapeauTexteUtilisateur);
        } else {
            // From the scene's own text, coded again, when the page shows it still.
            const ObjetPage* source =
                source_.ObjetExiste(page, objet) ? &source_.Page(page).Objet(objet) : nullptr;
            if (source && text::TexteDecodeSeul(source->texte, true, true) == text::TexteDecodeSeul(code, true, true)) {
                avec = AvecLigneAvant(source->texte, etat.morceauTexte);
            }
        }
        if (avec) {
            modele.texte = *avec;
            const QImage grandi = Dessiner(o, 0, kCroissance);
            const QImage apres = Dessiner(modele, 0, 2 * kCroissance);
            bool trouve = false;
            for (int decalage = 1; decalage <= kCroissance && !trouve; ++decalage) {
                trouve = Egales(grandi, apres, x1, x2, y1 - kMarge, y2, decalage);
            }
            if (!trouve) {
                d += "  " + nom + (etat.morceauTexte > 1 ? " (page " + std::to_string(etat.morceauTexte) + ")" : "") +
                     ": its first line shows other rows at the box's top than below a blank line: its accents or "
                     "letters are cut there\n";
            }
        }
    }
    return d;
}

// The pitch of the first line of the piece of a text read from a file that
// its box shows, when that line is the same as the text's own first line.
std::optional<int> TextesDessines::PasDeLaPremiereLigne(int page, int objet, const engine::ObjetAffiche& etat,
                                                        const QImage& image, bool& illisible) {
    display::ReglagesTextes reglages;
    reglages.dossierCache = p_->DossierProgramme() + "/cache";
    display::TextesPage textes(p_->Programme().Affichage(), reglages);
    const std::int16_t g5 = p_->Moteur().scene.Page(page).Objet(objet).G[5];
    // The pieces as the program reads them: from the coded files of a long
    // text, else from the text coded whole.
    std::string morceau = p_->Moteur().scene.Page(page).Objet(objet).texte, tete = morceau;
    if (textes.TexteEstTexteLong(page, objet)) {
        text::SourceFichier source(textes.TexteFichierTexteLong(page, objet));
        if (!source.Ouverte()) {
            illisible = true;
            return std::nullopt;
        }
        morceau = text::TexteLongMorceau(source, etat.morceauTexte, etat.ligneTexteLong);
        tete = text::TexteLongMorceau(source, 1, 0);
    }
    const auto plage = text::NCarTexteMorceauDetermine(morceau, etat.morceauTexte, etat.ligneTexteLong, g5);
    const std::string ligne = PremiereLigne(morceau, plage);
    if (ligne.empty() || ligne != PremiereLigne(tete, text::NCarTexteMorceauDetermine(tete, 1, 0, g5))) return std::nullopt;
    text::FormatageTexte depart;
    depart.police = display::PoliceParDefaut("");
    display::ChoixPolices polices(depart.police);
    const std::vector<int> pas = Pas(morceau, plage, depart, polices, image);
    if (pas.empty() || pas.front() <= 0) return std::nullopt;
    return pas.front();
}

}  // namespace korv::session
