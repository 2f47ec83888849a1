/*
 * Turns the paginated job into what one page draws and reads the preview's zoom box. PlanPage
 * visits the job's items in order, 1-based. It keeps those on the page and picks a kind for each:
 * grid, chart or text. Runs of vertically centred items are shifted down by half the body's free
 * height. Horizontally centred grids and their titles get half the body's spare width. Header and
 * footer texts get their page numbers filled in, and each text gets its tab placeholders.
 */
#include "print/peinture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace korv::print {
namespace {

// Items are numbered from 1; index 0 or one past the count gives null.
const ImpressionElement* Element(const ImpressionTravail& t, std::int32_t index) {
    if (index < 1 || index > t.NombreElements()) return nullptr;
    return &t.Elements[static_cast<std::size_t>(index - 1)];
}

// Header and footer are left out: their frames are fixed and do not move with centring.
bool EstContenu(const ImpressionElement& e) {
    if (e.ObjetTableau != 0 || e.ObjetGraphique != 0) return true;
    return e.ElementTexte != 0 && e.Genre != GenreElement::EnTete && e.Genre != GenreElement::Pied;
}

void Remplace(std::string& texte, std::string_view motif, std::string_view par) {
    // Scans forward past each replacement so that a replacement holding the
    // pattern cannot loop.
    std::size_t p = texte.find(motif);
    while (p != std::string::npos) {
        texte.replace(p, motif.size(), par);
        p = texte.find(motif, p + par.size());
    }
}

// The grid item a title was tied to by pagination: the first grid item after it.
std::int32_t TableauDuTitre(const ImpressionTravail& t, std::int32_t index) {
    for (std::int32_t j = index + 1; j <= t.NombreElements(); ++j)
        if (Element(t, j)->ObjetTableau != 0) return j;
    return 0;
}

// The title item's grid shows the title itself, in its sheet's first row.
bool TitreDansLaGrille(const ImpressionTravail& t, std::int32_t index) {
    const std::int32_t j = TableauDuTitre(t, index);
    if (j == 0) return false;
    const ImpressionElement& g = *Element(t, j);
    if (g.PremLig != 1 || g.ObjetTableau < 1 || static_cast<std::size_t>(g.ObjetTableau) > t.feuilles.size()) {
        return false;
    }
    const auto& feuille = t.feuilles[static_cast<std::size_t>(g.ObjetTableau - 1)];
    return feuille != nullptr && feuille->TitreEnPremiereLigne();
}

}  // namespace

// Half the room left above and below the page's content inside its body; a body from 1000 to 9000
// with content from 2000 to 6000 gives (1000 + 3000) / 2 = 2000.
std::int32_t DetermineDecalageHauteur(const ImpressionTravail& t, std::int32_t page) {
    Rectangle cadre;
    std::int32_t haut = 32000, bas = 0;
    for (const auto& e : t.Elements) {
        if (e.Page != page) continue;
        if (e.Genre == GenreElement::Corps) {
            cadre = e.rectangle;
        } else if (EstContenu(e)) {
            haut = std::min(haut, e.rectangle.haut);
            bas = std::max(bas, e.rectangle.bas);
        }
    }
    const double reste = (static_cast<double>(haut) - cadre.haut + (static_cast<double>(cadre.bas) - bas)) / 2.0;
    const double r = std::nearbyint(reste);  // the default rounding mode: halves to even
    // Never negative, and never past the Long it is returned as.
    return static_cast<std::int32_t>(std::clamp(r, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// The frame is the first body item on the item's page; a body 9000 wide around a grid 6000 wide
// gives 1500, and a grid wider than its body gives 0.
double DetermineDecalageLargeur(const ImpressionTravail& t, std::int32_t index) {
    const ImpressionElement* e = Element(t, index);
    if (e == nullptr) return 0;
    Rectangle cadre;
    for (const auto& c : t.Elements)
        if (c.Page == e->Page && c.Genre == GenreElement::Corps) {
            cadre = c.rectangle;
            break;
        }
    const double d = ((static_cast<double>(cadre.droite) - cadre.gauche) -
                      (static_cast<double>(e->rectangle.droite) - e->rectangle.gauche)) /
                     2.0;
    return d < 0 ? 0 : d;
}

void RemplaceNumeroPage(std::string& texte, const ImpressionTravail& t, std::int32_t page) {
    // Both numbers go through NumeroImprime, the same numbering pagination gives contents entries.
    Remplace(texte, "<#NUMERO DE PAGE>", std::to_string(NumeroImprime(t, page)));
    Remplace(texte, "<#NOMBRE DE PAGES>", std::to_string(NumeroImprime(t, t.NombreDePages)));
}

void RemplaceTabulations(std::string& texte, std::string_view tabulation) {
    Remplace(texte, "<TABULATION>", tabulation);
}

// Returns a value from 1 to 1000; " 150 %" gives 150, "12,5" gives 12.5, and "abc" or "0" gives 1.
double ZoomApercu(std::string_view texte) {
    const auto sansBlancs = [&texte] {
        while (!texte.empty() && texte.front() == ' ') texte.remove_prefix(1);
        while (!texte.empty() && texte.back() == ' ') texte.remove_suffix(1);
    };
    sansBlancs();
    // The box holds a percentage: a user may type its sign after the number.
    if (texte.ends_with('%')) {
        texte.remove_suffix(1);
        sansBlancs();
    }
    std::string s(texte);
    std::replace(s.begin(), s.end(), ',', '.');
    double v = 0;
    const auto [fin, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing text such as "150x" is refused because the parse has to consume the whole string.
    if (err != std::errc{} || fin != s.data() + s.size() || !std::isfinite(v)) return 1;
    return std::clamp(v, 1.0, 1000.0);
}

std::vector<Dessin> PlanPage(const ImpressionTravail& t, std::int32_t page) {
    std::vector<Dessin> plan;
    bool runOuvert = false;
    std::int32_t decalage = 0;
    // Consecutive centred items share the offset computed at the first of their run; any item that
    // is not centred closes the run and resets the offset to 0.
    for (std::int32_t k = 1; k <= t.NombreElements(); ++k) {
        const ImpressionElement& e = *Element(t, k);
        if (e.Page != page) continue;
        if (e.CentrageVertical) {
            if (!runOuvert) decalage = DetermineDecalageHauteur(t, page);
            runOuvert = true;
        } else {
            runOuvert = false;
            decalage = 0;
        }
        Dessin d;
        d.index = k;
        d.rectangle = e.rectangle;
        // Header and footer take their job-wide rectangles below, so the centring offset is kept
        // off them.
        const bool cadreFixe = e.Genre == GenreElement::EnTete || e.Genre == GenreElement::Pied;
        if (!cadreFixe) {
            d.rectangle.haut += decalage;
            d.rectangle.bas += decalage;
        }
        if (e.ObjetTableau != 0) {
            d.genre = DessinGenre::Tableau;
            d.decalageHorizontal = e.CentrageHorizontal ? DetermineDecalageLargeur(t, k) : 0;
        } else if (e.ObjetGraphique != 0) {
            d.genre = DessinGenre::Graphique;
        } else if (e.ElementTexte != 0) {
            d.genre = DessinGenre::Texte;
            if (e.Genre == GenreElement::EnTete) {
                d.rectangle = t.EnTeteRectangle;
                d.texte = t.EnTetePied.EnTeteTexte;
            } else if (e.Genre == GenreElement::Pied) {
                d.rectangle = t.PiedRectangle;
                d.texte = t.EnTetePied.PiedTexte;
            } else if (e.Genre == GenreElement::TitreTableau) {
                // The grid's sheet prints the title in its first row: drawn
                // here as well, the two would overlap.
                if (TitreDansLaGrille(t, k)) continue;
                d.texte = e.Texte;
                d.rtf = true;  // titles are stored as RTF
                if (e.CentrageHorizontal) {
                    // Centred like the grid it belongs to, not like whatever item follows.
                    const std::int32_t tab = TableauDuTitre(t, k);
                    d.decalageHorizontal = tab != 0 ? DetermineDecalageLargeur(t, tab) : 0;
                    const auto dx = static_cast<std::int32_t>(std::nearbyint(d.decalageHorizontal));
                    d.rectangle.gauche += dx;
                    d.rectangle.droite += dx;
                }
            } else {
                // A content piece draws from the item holding its RTF. d.source points into
                // t.Elements, so the plan must not outlive a change to that vector. A copy is
                // taken only when tab placeholders need replacing.
                const ImpressionElement* source = Element(t, e.ElementTexte);
                if (source == nullptr) continue;
                if (source->Texte.find("<TABULATION>") == std::string::npos) {
                    d.source = &source->Texte;
                } else {
                    d.texte = source->Texte;
                }
            }
            // Only header and footer texts carry page-number placeholders.
            if (cadreFixe) RemplaceNumeroPage(d.texte, t, page);
            // RTF titles take the RTF tab control word and other texts a tab character; for a
            // piece drawn through d.source, d.texte is empty and nothing changes.
            RemplaceTabulations(d.texte, d.rtf ? "\\tab " : "\t");
        } else {
            // An item that is neither a grid, a chart nor a text draws nothing.
            continue;
        }
        plan.push_back(std::move(d));
    }
    return plan;
}

}  // namespace korv::print
