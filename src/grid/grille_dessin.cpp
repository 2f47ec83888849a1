/*
 * Draws a grid onto a page surface, one cell at a time, through the `PinceauGrille` interface.
 * `Affiche` paints the grid's rectangle white and calls `CaseAfficher` for each displayed position
 * whose column and row map to stored ones. `CaseAfficher` sends continuation and merged cells back
 * to the cell that owns them, works out the zone the owner spans, and draws its fill, rules,
 * tooltip mark, text (`DessineTexte`) and picture (`DessineImage`), with the selection
 * (`CaseAfficherSelection`) last. `texteDessine_` passes the text box from `DessineTexte` to the
 * selection drawn straight after it, so `CaseAfficher` clears it first. `ChiffreTropLarge` repeats
 * `DessineTexte`'s text preparation to predict a "###" without drawing anything.
 */
#include "grid/grille_dessin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "formula/nombres.h"
#include "formula/valeur.h"
#include "grid/tableau.h"

namespace korv::grid {

namespace {

// Packs red in the low byte: Rgb(255, 0, 0) is 255, Rgb(0, 0, 255) is 16711680, and white is
// 16777215.
constexpr std::int32_t Rgb(int r, int v, int b) { return r + v * 256 + b * 65536; }
constexpr std::int32_t kNoir = 0;
constexpr std::int32_t kBlancRgb = Rgb(255, 255, 255);
// A fill of this value draws no box at all.
constexpr std::int32_t kSansFond = -1;  // the white ground shows
constexpr char kProprietaire = '\xA4';  // "¤": a text running over the cells to its right

// Number and percentage cells show figures; order statuses show words.
bool EstChiffre(const TableauCaseAttributClasse& a) {
    // Used only to keep the "###" replacement to figure cells: type 1 with sub-format 2 shows
    // words and is never replaced.
    return a.TypeAffichage == 2 || (a.TypeAffichage == 1 && a.SousFormat != 2);
}
bool CommenceParProprietaire(std::string_view t) { return !t.empty() && t.front() == kProprietaire; }

// Fill and text colour of a cell; a default-built value draws no fill box.
struct Couleurs {
    std::int32_t fond = kSansFond;
    std::int32_t texte = 0;
};

// Negative numeric texts show in red under codes -10 and -8.
std::int32_t TexteSigne(std::string_view t, std::int32_t garde) {
    // Text that does not read as a number keeps the given colour. A number forces a colour that
    // ignores the cell's own: "-3" is red (200), "12" is black, "abc" stays `garde`.
    const auto v = formula::LitNombre(t);
    if (!v) return garde;
    return *v < 0 ? Rgb(200, 0, 0) : kNoir;
}

// Codes from -23 to -1 are fixed palette entries; any other code is an RGB fill taken by its
// absolute value. -65280 gives green 65280, and a fill equal to white becomes `kSansFond`, so no
// box is drawn.
Couleurs CouleursDuCode(std::int32_t code, std::int32_t texte, const CaseTableau* x) {
    // A null cell gives empty views and no formula-entry shade, so codes -10 and -8 then keep the
    // cell's text colour.
    const bool entreeSurFormule = x && x->ResultatType == resultat::kEntreeSurFormule;
    const std::string_view valeur = x ? std::string_view(x->Valeur) : std::string_view();
    const std::string_view contenu = x ? std::string_view(x->Texte) : std::string_view();
    switch (code) {
    case -23: return {Rgb(150, 150, 150), kNoir};
    case -22: return {Rgb(170, 170, 170), kNoir};
    case -21: return {Rgb(190, 190, 190), kNoir};
    case -20: return {Rgb(210, 210, 210), kNoir};
    case -19: return {Rgb(230, 230, 230), kNoir};
    case -18: return {Rgb(250, 250, 250), kNoir};
    case -17: return {kSansFond, texte};
    case -15: return {kSansFond, kBlancRgb};
    case -13: return {Rgb(230, 230, 230), Rgb(100, 100, 100)};
    case -12: return {Rgb(200, 200, 200), texte};
    case -11: return {Rgb(254, 231, 253), texte};
    case -10: return {Rgb(255, 244, 255), TexteSigne(valeur, texte)};
    case -9: return {Rgb(245, 245, 245), texte};
    case -8: return {Rgb(244, 250, 255), TexteSigne(contenu, texte)};
    case -7: return {entreeSurFormule ? Rgb(228, 249, 219) : Rgb(242, 252, 237), texte};
    case -6: return {Rgb(254, 231, 253), texte};
    case -5: return {Rgb(252, 242, 211), texte};
    case -4: return {Rgb(253, 249, 236), texte};
    case -3: return {entreeSurFormule ? Rgb(234, 245, 255) : Rgb(254, 231, 253), texte};
    case -2: return {Rgb(255, 244, 255), texte};
    case -1: return {Rgb(244, 250, 255), texte};
    default: break;
    }
    // INT32_MIN has no positive counterpart, so it maps to INT32_MAX rather than overflowing on
    // negation.
    const std::int32_t fond = code == INT32_MIN ? INT32_MAX : (code < 0 ? -code : code);
    return {fond == kBlancRgb ? kSansFond : fond, texte};
}

// Twips to pixels, halves to the even neighbour.
int Pixels(std::int32_t twips, std::int32_t parPixel) {
    // With 10 twips per pixel, 25 twips gives 2 and 35 gives 4.
    return static_cast<int>(formula::ArrondiPair(static_cast<double>(twips) / static_cast<double>(parPixel)));
}

// Element n (1-based) of a comma list; empty past the last.
std::string Element(std::string_view liste, int n) {
    // Skips n-1 commas. For "a,b,c", n=2 gives "b" and n=4 gives "". An n of 1 or less gives the
    // first element.
    std::size_t debut = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t v = liste.find(',', debut);
        if (v == std::string_view::npos) return {};
        debut = v + 1;
    }
    const std::size_t fin = liste.find(',', debut);
    return std::string(liste.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
}

// The picture a cell's file attribute names for its display text.
std::string NomImage(const std::string& nom, std::string_view affiche) {
    // A name starting with '?' and longer than one character is a list: element 3 is chosen unless
    // the display text is "0,0", which chooses element 2. Semicolons become commas, so
    // "?,a.bmp;2;2,b.bmp" with "0,0" yields "a.bmp,2,2", which `DessineImage` splits into a file
    // and offsets.
    if (nom.size() > 1 && nom.front() == '?') {
        std::string choisi = Element(nom, affiche != "0,0" ? 3 : 2);
        for (char& x : choisi) {
            if (x == ';') x = ',';
        }
        return choisi;
    }
    // A bare "?" maps a few status words to pictures. Any other text returns "?", which
    // `DessineImage` treats as no picture.
    if (nom == "?") {
        if (affiche == "sign\xE9") return std::string("../images/tableau/flst0102.bmp,2,2");
        if (affiche == "\xE0 signer" || affiche == "\xE0 confirmer" || affiche == "prospect\xE9") {
            return std::string("../images/tableau/flst0101.bmp,2,2");
        }
        if (affiche == "ind\xE9" "fini") return std::string("../images/tableau/flst0103.bmp,2,2");
    }
    return nom;
}

// Replaces every occurrence, left to right and without overlap, copying the text between
// occurrences unchanged.
std::string Remplace(std::string_view t, std::string_view quoi, std::string_view par) {
    std::string r;
    r.reserve(t.size());
    std::size_t i = 0;
    for (std::size_t j = t.find(quoi); j != std::string_view::npos; j = t.find(quoi, i)) {
        r.append(t.substr(i, j - i)).append(par);
        i = j + quoi.size();
    }
    return r.append(t.substr(i));
}

}  // namespace

// The cell's rectangle (page twips), its zone's last column and whether
// the zone's tooltip mark is due.
struct DessinGrille::Zone {
    // Page twips, with the grid's origin already added.
    std::int32_t L = 0, T = 0, R = 0, B = 0;
    // The stored column where the drawn zone ends: the cell itself, or the last merged or overflow
    // column it covers.
    int derniere = 0;
    // The cell's merge code: 1 owns a merge and 2 continues one, as `CaseAfficher` reads it.
    std::uint8_t fusion = 0;
};

// The grid and the brush are held by reference and must outlive this object.
DessinGrille::DessinGrille(TableauClasse& grille, PinceauGrille& pinceau, std::function<std::string(int, int)> texte,
                           bool enJeu)
    : g_(grille), p_(pinceau), texte_(std::move(texte)), enJeu_(enJeu) {}

void DessinGrille::Affiche(bool quadrillage) {
    g_.TailleCalculMaj();
    p_.Clip(g_.RectangleGauche(), g_.RectangleHaut(), g_.RectangleDroite(), g_.RectangleBas());
    // The white ground drawn here is what shows through every cell whose fill is `kSansFond`.
    p_.Boite(g_.RectangleGauche(), g_.RectangleHaut(), g_.RectangleDroite(), g_.RectangleBas(), kBlancRgb);
    // Only one-pixel rules drawn while this is on come out dotted; it is switched off again before
    // returning.
    p_.Pointille(quadrillage);
    for (int ca = g_.ColonnesAfficheesNb(); ca >= 1; --ca) {
        if (g_.ColonneAfficheeVersStockee(ca) == 0) continue;
        for (int la = 1; la <= g_.LignesAfficheesNb(); ++la) {
            if (g_.LigneAfficheeVersStockee(la) == 0) continue;
            CaseAfficher(ca, la, quadrillage, false);
        }
    }
    p_.Pointille(false);
    p_.ClipEnlever();
}

// Reverse lookup over the displayed positions, from highest to lowest, skipping position 0. It
// returns 0 when the stored column is not displayed.
int DessinGrille::AfficheeDeColonne(int stockee) const {
    const Correspondance& m = g_.CorrespondanceColonnes();
    for (int a = m.Haut(); a >= m.Bas(); --a) {
        if (a != 0 && m.Lit(a) == stockee) return a;
    }
    return 0;
}

void DessinGrille::CaseAfficher(int ca, int la, bool quadrillage, bool reglagePropre) {
    if (ca > g_.ColonnesAfficheesNb() || la < 1 || la > g_.LignesAfficheesNb()) return;
    // Cleared so that a text box left by the previous cell never shapes this cell's selection
    // edges; the check-cell and unresolved-continuation paths leave it empty.
    texteDessine_.reset();
    // The clip set here is removed by `fin`'s destructor on every return below.
    if (reglagePropre) p_.Clip(g_.RectangleGauche(), g_.RectangleHaut(), g_.RectangleDroite(), g_.RectangleBas());
    struct FinReglage {
        PinceauGrille& p;
        bool actif;
        ~FinReglage() {
            if (actif) p.ClipEnlever();
        }
    } fin{p_, reglagePropre};

    const int c = g_.ColonneAfficheeVersStockee(ca);
    const int r = g_.LigneAfficheeVersStockee(la);
    if (c == 0 || r == 0) return;
    const std::int32_t code = g_.CaseCouleurFond(c, r);
    const std::int32_t px = p_.PixelX(), py = p_.PixelY();
    const std::int32_t gL = g_.RectangleGauche(), gT = g_.RectangleHaut(), gR = g_.RectangleDroite();
    const CaseTableau* x = g_.Case(c, r);
    const SelectionTableau& s = g_.Selection();
    // The selection is tested in displayed positions, not stored ones.
    const bool selectionnee =
        ca >= s.HautGaucheColonne && ca <= s.BasDroiteColonne && la >= s.HautGaucheLigne && la <= s.BasDroiteLigne;

    Zone z;
    z.L = gL + g_.ColonneGauche(c);
    z.T = gT + g_.LigneHaut(r);
    z.B = gT + g_.LigneBas(r);
    z.derniere = c;

    // A check cell draws its own selection and returns, skipping text, the picture and
    // `CaseAfficherSelection`. A null cell, or any text other than "0", draws as set.
    if (code == kFondBascule) {
        // A check cell is a box: grey when set, white with a light outline when "0".
        z.R = gL + g_.ColonneDroite(c);
        if (!x || x->Texte != "0") {
            p_.Boite(z.L + px, z.T + py, z.R - px, z.B - py, Rgb(120, 120, 120));
        } else {
            p_.Boite(z.L, z.T, z.R, z.B, kBlancRgb);
            p_.Cadre(z.L, z.T, z.R, z.B, Rgb(200, 200, 200), 1);
        }
        if (selectionnee) {
            p_.Cadre(z.L + px, z.T + py, z.R - px, z.B - py, kNoir, 3);
            if (ca == s.BasDroiteColonne && la == s.BasDroiteLigne) {
                // The selection's corner handle, 2 to 6 pixels in from the bottom-right. `max`
                // keeps it from crossing the cell's left or top edge in a tiny cell.
                p_.Boite(std::max(z.R - 6 * px, z.L), std::max(z.B - 6 * py, z.T), std::max(z.R - 2 * px, z.L),
                         std::max(z.B - 2 * py, z.T), Rgb(150, 150, 150));
            }
        }
        return;
    }

    // A continuation or merged cell is drawn by the cell that owns it.
    auto dessineProprietaire = [&](int k) {
        const int a = AfficheeDeColonne(k);
        if (a == 0) return;
        CaseAfficher(a, la, false, false);
        CaseAfficherSelection(ca, la);
    };
    // Code -16 continues overflowing text: the owner is the nearest stored column to the left
    // whose text starts with the marker. With none found, nothing is drawn.
    if (code == -16) {
        for (int k = c - 1; k >= 1; --k) {
            if (CommenceParProprietaire(texte_(k, r))) {
                dessineProprietaire(k);
                return;
            }
        }
        return;
    }
    z.fusion = g_.CaseFusion(c, r);
    bool bulleDue = false;
    // A continuation of a merge goes to the nearest stored column to the left with merge code 1.
    if (z.fusion == 2) {
        for (int k = c - 1; k >= 1; --k) {
            if (g_.CaseFusion(k, r) == 1) {
                dessineProprietaire(k);
                return;
            }
        }
        return;
    }
    const std::string affiche = texte_(c, r);
    // Example: owner in column 3, columns 4 and 5 with code 2 and column 6 with 0: `derniere` is
    // 5. The zone's last cell's tooltip is marked at the zone's right end, `z.R`.
    if (z.fusion == 1) {
        while (z.derniere < g_.ColonneNb() && g_.CaseFusion(z.derniere + 1, r) == 2) ++z.derniere;
        bulleDue = z.derniere != c && !g_.CaseBulle(z.derniere, r).empty();
    } else if (CommenceParProprietaire(affiche)) {
        // Overflow runs over displayed columns, skipping unmapped ones, and stops at the first
        // column whose code is not -16.
        for (int a = ca + 1; a <= g_.ColonnesAfficheesNb(); ++a) {
            const int k = g_.ColonneAfficheeVersStockee(a);
            if (k == 0) continue;
            if (g_.CaseCouleurFond(k, r) != -16) break;
            z.derniere = k;
        }
        bulleDue = z.derniere != c && !g_.CaseBulle(z.derniere, r).empty();
    }
    z.R = gL + g_.ColonneDroite(z.derniere);

    // In play, an invisible cell draws nothing, though its selection is still drawn below.
    if (!(enJeu_ && g_.CaseInvisible(c, r) != 0)) {
        if (quadrillage) p_.Cadre(z.L, z.T, z.R, z.B, kNoir, 1);
        const Couleurs couleurs = CouleursDuCode(code, g_.CaseCouleurTexte(c, r), x);
        // `Boite` includes both corners, so a fill paints over the outline just drawn; only a cell
        // with no fill keeps its rule.
        if (couleurs.fond != kSansFond) p_.Boite(z.L, z.T, z.R, z.B, couleurs.fond);
        if (g_.CaseEstEditable(c, r) && !EstFondPlanAction(code)) p_.Cadre(z.L, z.T, z.R, z.B, Rgb(120, 120, 120), 1);
        if (code == -13) {
            p_.Boite(z.L, z.B - py, z.R, z.B + py, kBlancRgb);
            p_.Cadre(z.L, z.T, z.R, z.T, kBlancRgb, 1);
            p_.Ligne(z.L, z.B, z.R + px, z.B, kNoir, 1);
        } else if (code == -12) {
            // Besides its outline, code -12 rules the whole grid's width at the cell's bottom,
            // with 5-pixel ticks down at the grid's left and right edges.
            p_.Cadre(z.L, z.T, z.R, z.B, kNoir, 1);
            p_.Ligne(gL, z.B, gR, z.B, kNoir, 1);
            p_.Ligne(gL, z.B, gL, z.B + 5 * py, kNoir, 1);
            p_.Ligne(gR - px, z.B, gR - px, z.B + 5 * py, kNoir, 1);
        }
        if (bulleDue || !g_.CaseBulle(c, r).empty()) p_.MarqueBulle(z.R, z.T);
        // Sets `texteDessine_` when it draws text.
        if (!affiche.empty()) DessineTexte(z, c, r, code, couleurs.texte);
        const std::string fichier = g_.CaseFichier(c, r);
        // The picture is drawn after the text, so it lies over it.
        if (!fichier.empty()) DessineImage(z, fichier, affiche);
    }
    // Drawn last so that inversion and edges cover the fill, text and picture.
    CaseAfficherSelection(ca, la);
}

void DessinGrille::DessineTexte(const Zone& z, int c, int r, std::int32_t code, std::int32_t couleurTexte) {
    // Reads the display text again from the callback instead of taking the caller's copy.
    std::string texte = texte_(c, r);
    const TableauCaseAttributClasse& a = g_.Attribut(c, r);
    const std::int32_t px = p_.PixelX(), py = p_.PixelY();
    PoliceCase police;
    std::int32_t couleur = couleurTexte;
    AlignementCase alignement = AlignementCase::Centre;
    if (a.TypeAffichage == 0) {
        switch (a.SousFormat) {
        case 1:
        case 8:
            police.souligne = true;
            couleur = Rgb(255, 0, 0);
            break;
        case 2:
            // Sub-format 2 takes the whole default font. The other cases change only the built-in
            // Arial 10 default.
            police = policeDefaut_;
            police.gras = true;
            break;
        case 3: police.gras = true; break;
        case 4: alignement = AlignementCase::Gauche; break;
        case 5:
        case 7:
            alignement = AlignementCase::Gauche;
            police.gras = true;
            break;
        default: break;
        }
    } else if (a.TypeAffichage == 1 || a.TypeAffichage == 2) {
        alignement = AlignementCase::Droite;
        if (a.TypeAffichage == 1 && a.SousFormat == 1) {
            // Floors the figure: "12.7" shows as 12 and "-1.5" as -2; text that is not a number
            // stays as it is.
            if (const auto v = formula::LitNombre(texte)) texte = formula::FormatNombre(std::floor(*v));
        }
    }
    if (code == -11) police.gras = true;
    if (g_.CaseInvalidationCalculee(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r))) {
        // Colour priority, from lowest to highest: the code's colour, sub-format red, this grey,
        // then black once frame sides are drawn.
        couleur = Rgb(200, 200, 200);
    }
    if (EstFondPlanAction(code)) alignement = AlignementCase::Gauche;
    // A merge owner stays centred even when it has a plan-action fill.
    if (z.fusion == 1) alignement = AlignementCase::Centre;

    // Frame sides: a first character below 32 holds their bits.
    int bits = 0;
    const bool cadre = CommenceParCadre(texte);
    if (cadre) bits = static_cast<unsigned char>(texte.front());
    // A merge also takes the frame bits of its last cell, so sides set at either end frame the
    // whole zone.
    if (z.fusion == 1 && z.derniere != c) {
        const std::string fin = texte_(z.derniere, r);
        if (CommenceParCadre(fin)) bits |= static_cast<unsigned char>(fin.front());
    }
    // Bits 1, 2, 4 and 8 are top, right, bottom and left; each side is two lines one pixel apart,
    // reaching 2 pixels past its far end. For example, a bit value of 5 draws top and bottom.
    if (bits != 0) {
        const std::int32_t gris = Rgb(100, 100, 100);
        const std::int32_t L = z.L, T = z.T, R = z.R, B = z.B;
        if (bits & 1) {
            p_.Ligne(L, T, R + 2 * px, T, gris, 1);
            p_.Ligne(L, T + py, R + 2 * px, T + py, gris, 1);
        }
        if (bits & 2) {
            p_.Ligne(R, T, R, B + 2 * py, gris, 1);
            p_.Ligne(R + px, T, R + px, B + 2 * py, gris, 1);
        }
        if (bits & 4) {
            p_.Ligne(L, B, R + 2 * px, B, gris, 1);
            p_.Ligne(L, B + py, R + 2 * px, B + py, gris, 1);
        }
        if (bits & 8) {
            p_.Ligne(L + px, T, L + px, B + 2 * py, gris, 1);
            p_.Ligne(L, T, L, B + 2 * py, gris, 1);
        }
        couleur = kNoir;
    }
    // The frame character comes before the overflow marker, so it is stripped first.
    if (cadre) texte = texte.substr(1);
    if (CommenceParProprietaire(texte)) {
        texte = texte.substr(1);
        alignement = AlignementCase::Gauche;
    }
    // `Texte` breaks lines at character 13, so "<br>" becomes one.
    texte = Remplace(texte, "<br>", "\r");
    if (texte.empty()) return;
    // Insets of 3 pixels at each side and 1 at top and bottom. With 15 twips per pixel, L = 1500
    // gives a left edge of 103.
    const int gauche = Pixels(z.L, px) + 3, droite = Pixels(z.R, px) - 3;
    if (TropLarge(a, texte, police, droite - gauche)) texte = kChiffreTropLarge;
    const BoiteTexte boite{gauche, Pixels(z.T, py) + 1, droite, Pixels(z.B, py) - 1};
    p_.Texte(boite.gauche, boite.haut, boite.droite, boite.bas, texte, police, couleur, alignement);
    // Kept so that `CaseAfficherSelection`, called next for this cell, can spare this text's ink.
    texteDessine_ = TexteDessine{boite, couleur};
}

// A figure wider than its cell would lose its first digits and read as
// another one: it shows as "###" until the column is wide enough.
bool DessinGrille::TropLarge(const TableauCaseAttributClasse& a, std::string_view texte, const PoliceCase& police,
                             int place) {
    // Only a single-line figure text starting with '-' or a digit is ever replaced; any other text
    // overflows or wraps as drawn.
    return EstChiffre(a) && !texte.empty() && (texte.front() == '-' || (texte.front() >= '0' && texte.front() <= '9')) &&
           texte.find('\r') == std::string_view::npos && p_.LargeurTexte(texte, police) > place;
}

// Repeats `DessineTexte`'s steps that change the text or its font for figure cells: bold for -11,
// flooring, stripping the frame and marker characters, and line breaks.
bool DessinGrille::ChiffreTropLarge(int c, int r) {
    const TableauCaseAttributClasse& a = g_.Attribut(c, r);
    if (!EstChiffre(a)) return false;
    std::string texte = texte_(c, r);
    PoliceCase police;
    if (g_.CaseCouleurFond(c, r) == -11) police.gras = true;
    if (a.TypeAffichage == 1 && a.SousFormat == 1) {
        if (const auto v = formula::LitNombre(texte)) texte = formula::FormatNombre(std::floor(*v));
    }
    if (CommenceParCadre(texte)) texte = texte.substr(1);
    if (CommenceParProprietaire(texte)) texte = texte.substr(1);
    texte = Remplace(texte, "<br>", "\r");
    int derniere = c;
    if (g_.CaseFusion(c, r) == 1) {
        while (derniere < g_.ColonneNb() && g_.CaseFusion(derniere + 1, r) == 2) ++derniere;
    }
    // The zone's width from its columns' own sizes, less the margin the
    // layout keeps inside each edge: a column scrolled out of view or
    // folded is judged as it shows once on screen.
    constexpr std::int32_t kMargeDisposition = 15;
    std::int32_t largeur = 0;
    // Example: merged columns of 1200 and 900 twips give 2100, less 30 for the margins. With L = 0
    // and 15 twips per pixel, the room is (138 - 3) - 3 = 132 pixels.
    for (int k = c; k <= derniere; ++k) largeur += g_.ColonneLargeur(k);
    const std::int32_t px = p_.PixelX();
    const std::int32_t L = g_.RectangleGauche() + g_.ColonneGauche(c);
    const int gauche = Pixels(L, px) + 3;
    const int droite = Pixels(L + largeur - 2 * kMargeDisposition, px) - 3;
    return TropLarge(a, texte, police, droite - gauche);
}

void DessinGrille::DessineImage(const Zone& z, const std::string& fichier, std::string_view affiche) {
    // A name that ends up empty or "?" draws nothing.
    const std::string nom = NomImage(formula::ChaineSansCoerc(fichier), affiche);
    if (nom.empty() || nom == "?") return;
    int dx = 0, dy = 0;
    std::string image = nom;
    if (nom.find(',') != std::string::npos) {
        image = Element(nom, 1);
        // "a.bmp,2,2" gives offsets of 2 and 2; text that is not a number reads through `Val`, and
        // results are clamped to the 16-bit range. A name without a comma has offsets of 0.
        dx = static_cast<int>(std::clamp(formula::Val(Element(nom, 2)), -32768.0, 32767.0));
        dy = static_cast<int>(std::clamp(formula::Val(Element(nom, 3)), -32768.0, 32767.0));
    }
    if (image.empty()) return;
    p_.Image(image, z.L, z.T, z.R, z.B, dx, dy);
}

// Edges are drawn only on the selection's outer boundary. A merged cell spans from its first to
// its last merged column and always gets its right edge.
void DessinGrille::CaseAfficherSelection(int ca, int la) {
    const int c = g_.ColonneAfficheeVersStockee(ca);
    const int r = g_.LigneAfficheeVersStockee(la);
    if (c == 0 || r == 0) return;
    const SelectionTableau& s = g_.Selection();
    const bool selectionnee =
        ca >= s.HautGaucheColonne && ca <= s.BasDroiteColonne && la >= s.HautGaucheLigne && la <= s.BasDroiteLigne;
    if (selectionnee) {
        const std::int32_t px = p_.PixelX(), py = p_.PixelY();
        const std::int32_t gL = g_.RectangleGauche(), gT = g_.RectangleHaut();
        const int premiere = g_.FusionPremiereColonne(c, r);
        const bool fusionnee = premiere != 0;
        const std::int32_t L = gL + g_.ColonneGauche(fusionnee ? premiere : c);
        const std::int32_t R = gL + g_.ColonneDroite(fusionnee ? g_.FusionDerniereColonne(c, r) : c);
        const std::int32_t T = gT + g_.LigneHaut(r), B = gT + g_.LigneBas(r);
        const std::int32_t code = g_.CaseCouleurFond(c, r);
        const TableauCaseAttributClasse& a = g_.Attribut(c, r);
        // Text cells of sub-format 2 and fill code -17 show no selection at all.
        if (!((a.TypeAffichage == 0 && a.SousFormat == 2) || code == -17)) {
            const bool premiereCase = la == s.HautGaucheLigne && ca == s.HautGaucheColonne;
            // Every selected cell except the top-left one is inverted, unless it is a check cell
            // or has a plan-action fill.
            const bool inversee = !premiereCase && code != kFondBascule && !EstFondPlanAction(code);
            if (inversee) p_.Inverser(L, T, R, B);
            // The thick edge reaches over the text's first rows, where an
            // accented capital stands: black on black, the accent would
            // vanish into it. The edge spares the text's ink instead, the
            // text staying where it is whether the cell is selected or not.
            const auto bord = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
                if (!texteDessine_) {
                    p_.Ligne(x1, y1, x2, y2, kNoir, 3);
                    return;
                }
                // Inversion turns a colour into its 24-bit complement: black text (0) becomes
                // white (16777215), and red 255 becomes 16776960.
                const std::int32_t encre = inversee ? (~texteDessine_->couleur & kBlancRgb) : texteDessine_->couleur;
                p_.LigneEpargnantTexte(x1, y1, x2, y2, kNoir, 3, texteDessine_->boite, encre);
            };
            if (ca == s.HautGaucheColonne) bord(L, T, L, B);
            if (ca == s.BasDroiteColonne || fusionnee) bord(R, T, R, B);
            if (la == s.HautGaucheLigne) bord(L, T, R, T);
            if (la == s.BasDroiteLigne) bord(L, B, R, B);
            if (ca == s.BasDroiteColonne && la == s.BasDroiteLigne) {
                p_.Boite(std::max(R - 6 * px, L), std::max(B - 6 * py, T), std::max(R - 2 * px, L),
                         std::max(B - 2 * py, T), Rgb(150, 150, 150));
            }
        }
    }
    // Overflowing text carries the selection look on to the next displayed column; that column's
    // own text decides whether it goes further.
    if (CommenceParProprietaire(texte_(c, r))) CaseAfficherSelection(ca + 1, la);
}

void DessinGrille::CaseFondEffacer(int ca, int la) {
    if (ca < 1 || ca > g_.ColonnesAfficheesNb() || la < 1 || la > g_.LignesAfficheesNb()) return;
    const int c = g_.ColonneAfficheeVersStockee(ca);
    const int r = g_.LigneAfficheeVersStockee(la);
    if (c == 0 || r == 0) return;
    const std::int32_t gL = g_.RectangleGauche(), gT = g_.RectangleHaut();
    // Whites only this cell's own column, not a merged or overflow zone.
    p_.Boite(gL + g_.ColonneGauche(c), gT + g_.LigneHaut(r), gL + g_.ColonneDroite(c), gT + g_.LigneBas(r), kBlancRgb);
    // A continuation cell is then redrawn with its own clip, so the owner's overflowing text shows
    // again over the white.
    if (g_.CaseCouleurFond(c, r) == -16) CaseAfficher(ca, la, false, true);
}

}  // namespace korv::grid
