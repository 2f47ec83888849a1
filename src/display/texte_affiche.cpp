/*
 * Draws a prepared rich text into a rectangle of a Surface, and in game mode records its link
 * zones as events waiting for a click. TexteAffiche builds one Dessinateur per call. Its Dessiner
 * converts the rectangle from twips to pixels and resets this object's waiting link events. It
 * then either hands a text marked as prepared to TexteAfficheTextePrepareEnBitmaps, or draws the
 * highlighted line's box and walks the text's sequences: tags go to Balise, which changes the
 * format, pen or link state, and runs go to Run, which draws with the current font. The format,
 * pen position, link zone and saved colours all live in fields that change in the order the
 * sequences come, and the painter pointer is set only while Dessiner runs.
 */
#include "display/texte_affiche.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFontMetrics>
#include <QPainter>

#include "display/affichage.h"
#include "display/composition.h"
#include "display/images.h"
#include "display/surface.h"
#include "display/surface_twips.h"
#include "display/texte_police.h"
#include "engine/attente_boucle.h"
#include "engine/fichier_nom.h"
#include "engine/liste_std.h"
#include "engine/moteur.h"
#include "platform/qt_capitales.h"
#include "platform/qt_cp1252.h"
#include "text/requetes.h"

namespace korv::display {

namespace {

using text::Position;

// How a highlighted line looks: a filled box and a text colour, or, with no box, a shade applied
// to the existing pixels.
struct StyleSurlignage {
    std::optional<Couleur> boite;
    std::optional<Couleur> texte;
    int ombre = 0;  // lighten (+) or darken (-) the box instead
};

// Codes 0 to 6 are known, and any other code gives no box and black text. On a palette screen,
// shading is replaced: 5 becomes style 3 (white box, black text) and 6 becomes style 2 (black box,
// white text).
StyleSurlignage Style(std::uint8_t style, bool palette) {
    switch (style) {
    case 0: return {Rgb(0, 0, 128), kBlanc, 0};
    case 1: return {};
    case 2: return {kNoir, kBlanc, 0};
    case 3: return {kBlanc, kNoir, 0};
    case 4: return {Rgb(128, 128, 128), kBlanc, 0};
    case 5: return palette ? Style(3, palette) : StyleSurlignage{std::nullopt, std::nullopt, 50};
    case 6: return palette ? Style(2, palette) : StyleSurlignage{std::nullopt, std::nullopt, -50};
    default: return {std::nullopt, kNoir, 0};
    }
}

// The three rectangles of a link zone by index 1 .. 3.
struct RectZone {
    // Pointers into the zone itself, so writing through a RectZone changes the ZoneTexteLien it
    // came from.
    std::int32_t* haut;
    std::int32_t* bas;
    std::int32_t* gauche;
    std::int32_t* droite;
};
// Any index other than 1 or 2 gives rectangle 3, so callers keep the index within 1 to 3.
RectZone Rect(engine::ZoneTexteLien& z, int i) {
    switch (i) {
    case 1: return {&z.Haut1, &z.Bas1, &z.Gauche1, &z.Droite1};
    case 2: return {&z.Haut2, &z.Bas2, &z.Gauche2, &z.Droite2};
    default: return {&z.Haut3, &z.Bas3, &z.Gauche3, &z.Droite3};
    }
}

// Positions read from a text, held well inside 32 bits so that sums of them stay there.
std::int32_t Borne(std::int32_t v) { return std::clamp(v, -(1 << 29), 1 << 29); }

class Dessinateur {
public:
    Dessinateur(AffichagePage& a, Surface& s, ChoixPolices& polices, const ParametresTexteAffiche& p)
        : a_(a), s_(s), polices_(polices), p_(p), tppX_(s.TwipsParPixelX()), tppY_(s.TwipsParPixelY()) {}

    TexteAfficheResultat Dessiner(std::string& texte) {
        // QRect from two corners is inclusive, so the right and bottom pixels are one less than
        // the converted edges. For example, at 15 twips per pixel, left 0 and right 1500 give
        // columns 0 to 99.
        const QRect clip(QPoint(PxX(p_.rectangle.gauche), PxY(p_.rectangle.haut)),
                         QPoint(PxX(p_.rectangle.droite) - 1, PxY(p_.rectangle.bas) - 1));
        boite_ = clip;
        hautEncre_ = clip.top();
        cx_ = p_.rectangle.gauche;
        cy_ = p_.rectangle.haut;
        // Every waiting entry of this page and object gets Etat -1 before this drawing records new
        // zones through Enregistrer.
        if (jeu() && p_.lienPage > 0) {
            for (engine::EvenementAttente& e : a_.moteur.attente.entrees) {
                if (e.TypeObjet == engine::kTypeZoneLien && e.Page == p_.lienPage && e.Objet == p_.lienObjet) {
                    e.Etat = -1;
                }
            }
        }
        // With nothing to draw, the result is a zero offset and the box's top as the topmost inked
        // row.
        if (texte.empty()) return {0, hautEncre_};
        // A prepared text is drawn from pictures instead, under the rectangle's clip, which is
        // pushed and popped around the call.
        if (texte.find("<Texte deja Prepare>") != std::string::npos) {
            s_.PousserClip(clip);
            TexteAfficheTextePrepareEnBitmaps(a_, s_, texte, p_);
            s_.RetirerClip();
            return {0, hautEncre_};
        }
        // Tags change f_ from the defaults onward. sauvee_ keeps the starting colour, which relief
        // text is drawn in.
        f_ = p_.defaut;
        f_.couleur = static_cast<std::int32_t>(p_.couleur);
        sauvee_ = p_.couleur;

        // plage holds the first and last character positions of the part shown, and decalage is
        // the vertical shift in twips applied to every baseline.
        const auto plage = text::NCarTexteMorceauDetermine(texte, p_.pageAffichee, p_.premiereLigne, p_.nbLignes);
        const std::int32_t decalage = text::TexteDecalageVerticalDetermine(
            0, texte, {p_.rectangle.haut, p_.rectangle.bas}, plage, p_.alignementVDefaut, f_, tppY_);
        // Forces Appliquer before the first run, so that police_ is set before it is measured.
        change_ = true;

        // The box is filled before any glyph, so the text lands on top of it.
        Surligner(texte, plage, decalage, clip);

        // The caller's string is replaced by the part shown, and positions in it start at 1.
        texte = std::string(text::Mid(texte, plage.first, plage.second - plage.first + 1));
        QPainter peintre(&s_.Image());
        peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        peintre.setClipRegion(s_.Clip().intersected(clip));
        // Points at a local painter: it is cleared before returning, and Balise and Run use it
        // only within this loop.
        peintre_ = &peintre;
        Position pos = 1;
        decalage_ = decalage;
        for (;;) {
            const std::string_view seq = text::TextePrepareSequenceSuivante(texte, pos);
            if (seq.empty()) break;
            pos += static_cast<Position>(seq.size());
            if (seq.front() == '<') {
                // A false result (a BaseLine below the rectangle) stops the drawing; later
                // sequences are not read.
                if (!Balise(seq)) break;
            } else {
                Run(seq);
            }
        }
        // A link still open at the end of the text is recorded as it stands.
        if (f_.lienOuvert) Enregistrer();
        peintre_ = nullptr;
        return {decalage, hautEncre_};
    }

private:
    bool jeu() const { return a_.ModeJeu(); }
    int PxX(std::int64_t t) const { return PixelsDepuisTwips(t, tppX_); }
    int PxY(std::int64_t t) const { return PixelsDepuisTwips(t, tppY_); }

    void Surligner(std::string_view texte, std::pair<Position, Position> plage, std::int32_t decalage,
                   const QRect& clip) {
        // L counts lines of the whole text. It is drawn only when it falls between the lines of
        // the first and last characters of the part shown.
        const std::int64_t L = p_.ligneSurlignee;
        if (L <= 0) return;
        const std::string_view morceau = text::Mid(texte, plage.first, plage.second - plage.first + 1);
        const auto premiere = text::TexteQuelleLigneNCar(morceau, 1);
        const auto derniere = text::TexteQuelleLigneNCar(morceau, static_cast<Position>(morceau.size()));
        if (L < premiere || L > derniere) return;
        surlignee_ = L;
        style_ = Style(p_.styleSurlignage, a_.reglages.systeme.EcranPalette);
        // The box runs from the bottom of line L-1 to the bottom of line L, shifted like the text,
        // and is inset one pixel on the left and two on the right.
        const std::int32_t haut = text::TexteBasLigne(texte, L - 1, tppY_) + decalage;
        const std::int32_t bas = text::TexteBasLigne(texte, L, tppY_) + decalage;
        const std::int32_t gauche = p_.rectangle.gauche + tppX_;
        const std::int32_t droite = p_.rectangle.droite - 2 * tppX_;
        s_.PousserClip(clip);
        if (style_.boite) {
            s_.RemplirBoite(PxX(gauche), PxY(haut), PxX(droite), PxY(bas), *style_.boite);
        } else if (style_.ombre != 0) {
            // The shade's width and height are the twip spans plus one pixel, converted.
            Ombre(a_.reglages.systeme, s_, PxX(gauche), PxY(haut), PxX(droite - gauche + tppX_),
                  PxY(bas - haut + tppY_), style_.ombre);
        }
        s_.RetirerClip();
    }

    bool Balise(std::string_view seq) {
        const std::string_view nom = text::TexteCodeSequence(seq);
        const std::string_view arg = text::TexteArgumentSequence(seq);
        // Switches such as Gras or Lien are on when their argument reads as a non-zero number.
        const bool actif = text::Val(arg) != 0.0;
        const auto est = [&](std::string_view n) { return text::NomEgal(nom, n); };
        if (est("Couleur")) {
            f_.couleur = text::ValEntier(arg);
            change_ = true;
        } else if (est("Gras")) {
            f_.gras = actif;
            change_ = true;
        } else if (est("Souligne")) {
            f_.souligne = actif;
            change_ = true;
        } else if (est("Italique")) {
            f_.italique = actif;
            change_ = true;
        } else if (est("Police")) {
            f_.police = text::Majuscules(arg);
            change_ = true;
        } else if (est("Taille")) {
            f_.taille = static_cast<std::int16_t>(std::clamp(text::ValEntier(arg), -32768, 32767));
            change_ = true;
        } else if (est("Relief")) {
            f_.relief = static_cast<std::uint8_t>(text::ValEntier(arg) & 0xFF);
        } else if (est("Exposant")) {
            f_.exposant = actif;
            // Exposant and Indice move the pen 5 pixels above or below base_; turning either off
            // puts it back on the baseline.
            cy_ = actif ? base_ - 5 * tppY_ : base_;
        } else if (est("Indice")) {
            f_.indice = actif;
            cy_ = actif ? base_ + 5 * tppY_ : base_;
        } else if (est("X")) {
            cx_ = Borne(text::ValEntier(arg)) + p_.rectangle.gauche + p_.marge;
        } else if (est("BaseLine")) {
            // The argument is clamped before rounding so that the sum with the offset fits. A
            // baseline below the rectangle's bottom ends the drawing.
            std::int64_t b = std::llround(std::clamp(text::Val(arg), -1e9, 1e9) + decalage_);
            b = std::max<std::int64_t>(b, -32000);
            if (b > p_.rectangle.bas) return false;
            base_ = static_cast<std::int32_t>(std::min<std::int64_t>(b, 1 << 30));
            cy_ = base_;
            if (f_.exposant) cy_ = base_ - 5 * tppY_;
            if (f_.indice) cy_ = base_ + 5 * tppY_;
        } else if (est("Y")) {
            const std::int32_t y = Borne(text::ValEntier(arg));
            // The line height is the step between two Y tags in a row; the selection's inversion
            // uses it as its height.
            hauteurLigne_ = y - yPrecedent_;
            yPrecedent_ = y;
        } else if (est("SelDeb")) {
            selection_ = true;
        } else if (est("SelFin")) {
            selection_ = false;
        } else if (est("LigneNumero")) {
            LigneNumero(text::ValEntier(arg));
        } else if (est("Lien")) {
            Lien(actif);
        }
        return true;
    }

    // H_ holds the colour to restore after the highlighted line, and K_ the colour to restore when
    // a link closes. Inside a link, the swaps make closing the link give the highlight's text
    // colour on line L and the colour from before the link on line L+1.
    void LigneNumero(std::int64_t n) {
        const std::int64_t L = surlignee_;
        if (L > 0) {
            if (n == L && !f_.lienOuvert) {
                H_ = f_.couleur;
                if (style_.texte) {
                    f_.couleur = static_cast<std::int32_t>(*style_.texte);
                    change_ = true;
                }
            } else if (n == L) {
                std::swap(H_, K_);
                if (style_.texte) K_ = static_cast<std::int32_t>(*style_.texte);
                lienSurLigneL_ = true;
            } else if (n == L + 1 && !f_.lienOuvert) {
                f_.couleur = H_;
                change_ = true;
            } else if (n == L + 1) {
                if (lienSurLigneL_) {
                    std::swap(H_, K_);
                } else {
                    K_ = H_;
                }
            }
        }
        if (!f_.lienOuvert) return;
        ++zone_.Numero;
        if (zone_.Numero == 2) {
            zone_.Gauche2 = cx_;
            zone_.Haut2 = cy_;
        } else if (zone_.Numero > 2) {
            // Rectangle 3 joins the middle lines only once it holds a line:
            // merging it while still empty would stretch rectangle 2 to the
            // page's left edge and lift its bottom to 0.
            if (rect3Tenu_) {
                zone_.Gauche2 = std::min(zone_.Gauche2, zone_.Gauche3);
                zone_.Droite2 = std::max(zone_.Droite2, zone_.Droite3);
                zone_.Bas2 = zone_.Bas3;
            }
            rect3Tenu_ = false;
            zone_.Gauche3 = cx_;
            zone_.Haut3 = cy_;
            // Zero right and bottom let the first run's max in Run set them.
            zone_.Droite3 = 0;
            zone_.Bas3 = 0;
        }
    }

    // Opening a link saves the colour in K_, turns on red underlined text, and starts a fresh zone
    // whose rectangle 1 begins 5 pixels above the pen.
    void Lien(bool ouvre) {
        if (ouvre) {
            K_ = f_.couleur;
            f_.souligne = true;
            f_.couleur = static_cast<std::int32_t>(Rgb(255, 0, 0));
            change_ = true;
            zone_ = {};
            zone_.Numero = 1;
            zone_.Haut1 = cy_ - 5 * tppY_;
            zone_.Gauche1 = cx_;
            f_.lienOuvert = true;
            premierRunLien_ = true;
            rect3Tenu_ = false;
            return;
        }
        // Closing turns underline off even if it was on before the link, and restores K_.
        f_.souligne = false;
        f_.couleur = K_;
        change_ = true;
        if (f_.lienOuvert) Enregistrer();
        f_.lienOuvert = false;
    }

    void Enregistrer() {
        if (jeu() && p_.lienPage > 0) {
            engine::EvenementObjetEnAttenteDEvenementAjoute(a_.moteur, p_.lienPage, p_.lienObjet, zone_);
        }
    }

    void Appliquer() {
        // ChoixPolices maps the whole format to a font; this is called only after a tag has set
        // change_.
        police_ = polices_.Police(f_);
        peintre_->setFont(police_);
        change_ = false;
    }

    void Imprimer(std::string_view run, std::int32_t x, std::int32_t y, Couleur c) {
        peintre_->setPen(QColor::fromRgb(VersQRgb(c)));
        // x and y are in twips; y is the baseline.
        peintre_->drawText(QPoint(PxX(x), PxY(y)), platform::VersQString(run));
    }

    // The box, raised by the rows the accents of capitals ink over the
    // font's ascent when the run's ascent starts inside it: a first line at
    // the box's top keeps its place and shows its accents whole. A line
    // already cut by the top is cut there whole.
    QRect BoiteDuRun(const QFontMetrics& m) {
        // The top of the run's ascent, in pixels. For example, with a box top of 10, ascent 12 and
        // baseline at row 22, haut is 10; an overhang of 3 raises the clip and hautEncre_ to 7.
        const int haut = PxY(cy_) - m.ascent();
        if (haut < boite_.top()) return boite_;
        QRect r = boite_;
        r.setTop(std::min(boite_.top(), haut - platform::DepassementCapitales(police_, &s_.Image())));
        hautEncre_ = std::min(hautEncre_, r.top());
        return r;
    }

    void Run(std::string_view run) {
        // Once the pen reaches the right edge, later runs are skipped. largeur is the pixel
        // advance times tppX_.
        if (cx_ >= p_.rectangle.droite) return;
        if (change_) Appliquer();
        const QFontMetrics m(police_, &s_.Image());
        const QString q = platform::VersQString(run);
        const std::int32_t largeur = m.horizontalAdvance(q) * tppX_;
        auto couleur = static_cast<Couleur>(f_.couleur);
        peintre_->setClipRegion(s_.Clip().intersected(BoiteDuRun(m)));
        // Relief 1 draws two lighter copies 2 and 1 pixels down and right, then the run itself in
        // the starting colour.
        if (f_.relief == 1) {
            const Couleur claire = CouleurPlusClaire(couleur, 240);
            Imprimer(run, cx_ + 2 * tppX_, cy_ + 2 * tppY_, claire);
            Imprimer(run, cx_ + tppX_, cy_ + tppY_, CouleurPlusClaire(claire, 160));
            couleur = sauvee_;
        }
        // The rectangle the run belongs to; lines past the third all go into rectangle 3.
        const int i = std::min<int>(zone_.Numero, 3);
        if (f_.lienOuvert && i >= 1) {
            RectZone r = Rect(zone_, i);
            *r.gauche = std::min(*r.gauche, cx_);
            // A link's first run widens rectangle 1 leftward by the size of its first glyph's left
            // bearing, whether that bearing is negative or positive.
            if (premierRunLien_) {
                const int a = q.isEmpty() ? 0 : m.leftBearing(q.at(0));
                zone_.Gauche1 -= (a < 0 ? -a : a) * tppX_;
                premierRunLien_ = false;
            }
        }
        // modeLien 0 hides link text and 1 hides the rest, by drawing it in the background colour
        // p_.fond; other values show everything.
        const bool cache = (p_.modeLien == 0 && f_.lienOuvert) || (p_.modeLien == 1 && !f_.lienOuvert);
        if (cache) couleur = p_.fond;
        const std::int32_t avant = cx_;
        Imprimer(run, cx_, cy_, couleur);
        // The raised clip is for the run's glyphs only; the selection and later drawing use the
        // plain box.
        peintre_->setClipRegion(s_.Clip().intersected(boite_));
        cx_ += largeur;
        if (selection_) {
            peintre_->save();
            peintre_->setCompositionMode(QPainter::RasterOp_NotDestination);
            // Selection inverts the pixels from the run's start to the pen, between the baseline
            // and one pixel below the line height above it.
            peintre_->fillRect(RectangleDepuisCoins(PxX(avant), PxY(cy_), PxX(cx_) - 1,
                                                    PxY(cy_ - hauteurLigne_ + tppY_)),
                               Qt::black);
            peintre_->restore();
        }
        if (f_.lienOuvert && i >= 1) {
            RectZone r = Rect(zone_, i);
            // The zone collects the link's text run by run.
            zone_.Texte += run;
            // Over the baseline by the line's ascent as the layout takes it
            // (the font's own), and 5 pixels more: an accent of a capital
            // stays inside.
            *r.haut = std::min(*r.haut, cy_ - 5 * tppY_ - m.ascent() * tppY_);
            *r.bas = std::max(*r.bas, cy_ + m.descent() * tppY_);
            *r.droite = std::max(*r.droite, cx_);
            if (i == 3) rect3Tenu_ = true;
        }
    }

    AffichagePage& a_;
    Surface& s_;
    ChoixPolices& polices_;
    const ParametresTexteAffiche& p_;
    std::int32_t tppX_;
    std::int32_t tppY_;
    QPainter* peintre_ = nullptr;
    QRect boite_;        // the rectangle, pixels
    int hautEncre_ = 0;  // the topmost row let ink reach
    QFont police_;
    text::FormatageTexte f_;
    bool change_ = true;
    Couleur sauvee_ = kNoir;
    // Pen position in twips; cy_ is the baseline being drawn on, with the Exposant or Indice
    // shift.
    std::int32_t cx_ = 0;
    std::int32_t cy_ = 0;
    // Baseline from the last BaseLine tag, without the Exposant or Indice shift.
    std::int32_t base_ = 0;
    std::int32_t decalage_ = 0;
    std::int32_t hauteurLigne_ = 0;
    std::int32_t yPrecedent_ = 0;
    bool selection_ = false;
    std::int64_t surlignee_ = 0;
    StyleSurlignage style_;
    std::int32_t H_ = 0;
    std::int32_t K_ = 0;
    bool lienSurLigneL_ = false;
    engine::ZoneTexteLien zone_;
    bool premierRunLien_ = false;
    bool rect3Tenu_ = false;  // a run has been laid in rectangle 3 since it started
};

}  // namespace

// Finds the tag for the shown page, or else the one for page 0, then page 1. It draws the file
// named up to the next '>', resolved against the scene's folder. Then each Hypertexte tag draws
// its picture at the given pixel box and, in game mode, records a link zone.
void TexteAfficheTextePrepareEnBitmaps(AffichagePage& a, Surface& surface, std::string_view texte,
                                       const ParametresTexteAffiche& p) {
    const std::string& base = a.moteur.scene.entete.repertoireScene;
    const auto page = [&](std::int64_t n) { return "<PageNumero " + std::to_string(n) + ","; };
    std::int64_t trouvee = p.pageAffichee;
    Position debut = text::InStr(1, texte, page(trouvee));
    for (std::int64_t n : {0, 1}) {
        if (debut > 0) break;
        trouvee = n;
        debut = text::InStr(1, texte, page(n));
    }
    if (debut == 0) return;
    // The comma ending the page tag. For example, a tag found at 5 that is 14 characters long
    // gives 18.
    const Position virgule = debut + static_cast<Position>(page(trouvee).size()) - 1;
    const Position fin = text::InStr(virgule, texte, ">");
    if (fin == 0) return;
    const std::string fichier =
        engine::NomFichierAbsolu(text::Mid(texte, virgule + 1, fin - virgule - 1), base);
    const int x = a.PxX(p.rectangle.gauche);
    const int y = a.PxY(p.rectangle.haut);
    if (p.transparent) {
        AfficherTransparent(a.images, fichier, surface,
                            {x, y, a.PxX(p.rectangle.droite - p.rectangle.gauche),
                             a.PxY(p.rectangle.bas - p.rectangle.haut), 0, 0, false});
    } else {
        // SrcAnd combines the picture with the pixels already on the surface.
        ChargeImage(a.images, fichier, surface, {x, y, -1, -1, 0, 0, false}, OperationRaster::SrcAnd);
    }
    // Page 0 searches for tags with no page number.
    const std::string cle = trouvee > 0 ? "<Hypertexte " + std::to_string(trouvee) + "," : "<Hypertexte ";
    for (Position k = text::InStr(1, texte, cle); k > 0;) {
        const Position f = text::InStr(k, texte, ">");
        if (f == 0) break;
        // The fields after the name are: 3, the file; 4 to 7, the box; 8, the link text; 9, the
        // rectangle count; from 10 on, left, top, right and bottom of each rectangle, four per
        // rectangle.
        const std::string liste(text::Mid(texte, k, f - k));
        const auto element = [&](int n) { return engine::ListeAVirguleElementValeur(liste, n); };
        const auto entier = [&](int n) { return text::ValEntier(element(n)); };
        AfficherTransparent(a.images, engine::NomFichierAbsolu(element(3), base), surface,
                            {entier(4), entier(5), entier(6), entier(7), 0, 0, false});
        if (a.ModeJeu() && p.lienPage > 0) {
            engine::ZoneTexteLien zone;
            zone.Texte = element(8);
            // A zone has three rectangles whatever count the text gives.
            zone.Numero = static_cast<std::int16_t>(std::clamp(entier(9), 0, 3));
            for (int r = 1; r <= zone.Numero; ++r) {
                RectZone z = Rect(zone, r);
                *z.gauche = entier(10 + 4 * (r - 1));
                *z.haut = entier(11 + 4 * (r - 1));
                *z.droite = entier(12 + 4 * (r - 1));
                *z.bas = entier(13 + 4 * (r - 1));
            }
            engine::EvenementObjetEnAttenteDEvenementAjoute(a.moteur, p.lienPage, p.lienObjet, zone);
        }
        // The next search starts at this tag's '>', so each tag is read once.
        k = text::InStr(f, texte, cle);
    }
}

TexteAfficheResultat TexteAffiche(AffichagePage& a, Surface& surface, ChoixPolices& polices, std::string& texte,
                                  const ParametresTexteAffiche& p) {
    // On a null surface, nothing is drawn and the result is a zero offset and the rectangle's top
    // in pixels.
    if (surface.EstNulle()) return {0, a.PxY(p.rectangle.haut)};
    return Dessinateur(a, surface, polices, p).Dessiner(texte);
}

}  // namespace korv::display
