/*
 * A fixed-size measurer that gives tests a predictable layout. Each text is reduced to its plain
 * text through TexteTravail, so lengths and positions match painting's characters. Every line
 * holds parLigne_ characters and is hauteur_ twips high, whatever the width. Mesurer walks lines
 * from debut while they fit, and HauteurCellule counts the lines of a cell's raw text.
 */
#include "print/mesureur.h"

#include <algorithm>
#include <string>

#include "print/texte_travail.h"

namespace korv::print {

namespace {

// The RTF is parsed again on each call, so Longueur and Mesurer count positions in the same plain
// text.
std::u32string Brut(std::string_view rtf) {
    TexteTravail t;
    t.DefinirRtf(rtf);
    return t.TexteBrut();
}

}  // namespace

std::int32_t MesureurFixe::Longueur(std::string_view rtf) { return static_cast<std::int32_t>(Brut(rtf).size()); }

MesureTexte MesureurFixe::Mesurer(std::string_view rtf, const Rectangle& r, std::int32_t debut,
                                  bool auMoinsUneLigne) {
    const std::u32string t = Brut(rtf);
    const auto n = static_cast<std::int32_t>(t.size());
    MesureTexte m{debut, r.haut};
    std::int32_t i = debut;
    while (i < n) {
        // One line: up to parLigne_ characters, ended early by a CR LF.
        std::int32_t j = i;
        while (j < n && j - i < parLigne_ && t[static_cast<std::size_t>(j)] != U'\r') ++j;
        if (j < n && t[static_cast<std::size_t>(j)] == U'\r') {
            // A CR LF is one break of two characters and a lone CR one of a single character; with
            // parLigne_ 10, "abc\r\ndef" gives a first line ending at 5.
            j += (j + 1 < n && t[static_cast<std::size_t>(j + 1)] == U'\n') ? 2 : 1;
        }
        const bool premiere = i == debut;
        // When the first line does not fit and is not forced, fin stays debut and bas stays
        // r.haut.
        if (m.bas + hauteur_ > r.bas && !(premiere && auMoinsUneLigne)) break;
        m.bas += hauteur_;
        i = j;
        m.fin = i;
    }
    return m;
}

std::int32_t MesureurFixe::HauteurCellule(const FormatCellule& cellule, std::int32_t) {
    const std::string& t = cellule.texte;
    std::int32_t lignes = 0;
    std::size_t debut = 0;
    for (;;) {
        std::size_t fin = t.find_first_of("\r\n", debut);
        const auto n = static_cast<std::int32_t>((fin == std::string::npos ? t.size() : fin) - debut);
        // With parLigne_ 10, a wrapping segment of 25 characters takes 3 lines and an empty one
        // takes 1.
        lignes += cellule.retourLigne ? std::max<std::int32_t>(1, (n + parLigne_ - 1) / parLigne_) : 1;
        if (fin == std::string::npos) break;
        if (t[fin] == '\r' && fin + 1 < t.size() && t[fin + 1] == '\n') ++fin;
        debut = fin + 1;
    }
    return lignes * hauteur_;
}

}  // namespace korv::print
