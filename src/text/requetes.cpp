/*
 * Answers questions about texts already coded with tags, using 1-based positions that InStr finds
 * on whole markers such as "<LigneNumero3>" and "<PageNumero2>". Each line's bottom, in twips, is
 * stored in the "<Y" tag that follows its marker. The line queries (bottom, top, the line at a
 * position or at a y) work on an in-memory string. The walks over a SourceTexte go sequence by
 * sequence through ParcoursSequences. Vertical placement chains NCarTexteMorceauDetermine,
 * TexteDecalageVerticalDetermine and the line tops and bottoms. TexteLongMorceau cuts a page or
 * line out of a coded file and puts in front of it the format, line record and header tags it
 * needs, so the piece can be handled as a text of its own.
 */
#include "text/requetes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "text/parcours.h"

namespace korv::text {

namespace {

Position Longueur(std::string_view t) { return static_cast<Position>(t.size()); }

std::string Marque(std::string_view nom, std::int64_t n) { return "<" + std::string(nom) + std::to_string(n) + ">"; }

}  // namespace

// One '|' is appended so that the last variant is closed like the others; p[i] is the position
// just past the i-th separator, with p[0] = 0. For "a|b" with two languages, t = "a|b|" and p =
// {0, 2, 4}: language 1 gives "a" and language 2 gives "b". A separator not found sets p[i] to 0
// and the next search restarts at the start, so with four languages p = {0, 2, 4, 0, 2} and
// language 4 gets "a" again.
std::string TexteTraduction(std::string_view texte, int langue, int nbLangues) {
    const std::string t = std::string(texte) + "|";
    std::vector<std::size_t> p(static_cast<std::size_t>(std::max(nbLangues, 0)) + 1, 0);
    for (std::size_t i = 1; i < p.size(); ++i) {
        const auto f = t.find('|', p[i - 1]);
        p[i] = f == std::string::npos ? 0 : f + 1;
    }
    // Languages out of range, and a language whose own separator was not found (p = 0), get the
    // whole text: for "abc" with two languages, language 2 is "abc".
    if (langue < 1 || static_cast<std::size_t>(langue) >= p.size() || p[static_cast<std::size_t>(langue)] < 1) {
        return std::string(texte);
    }
    const std::size_t debut = p[static_cast<std::size_t>(langue) - 1];
    const std::size_t fin = p[static_cast<std::size_t>(langue)] - 1;
    if (fin < debut) return {};  // separators found out of order: no variant
    return t.substr(debut, fin - debut);
}

// Walks the separators as TexteTraduction does, with the same restart at 0 after a miss, but is
// false when the search for the requested language itself finds none: with "a|b", language 3 of 3
// is false, while language 4 of 4 wraps and is true.
bool TexteTraductionExiste(std::string_view texte, int langue, int nbLangues) {
    if (langue < 1 || langue > nbLangues) return false;
    const std::string t = std::string(texte) + "|";
    std::size_t p = 0;
    for (int i = 1; i <= langue; ++i) {
        const auto f = t.find('|', p);
        if (f == std::string::npos) {
            if (i == langue) return false;
            p = 0;
        } else {
            p = f + 1;
        }
    }
    return true;
}

// The "<Y" read is the first one at or after the line's marker. The -tppY given for a missing
// marker is what TexteHautLigne turns back into 0.
std::int32_t TexteBasLigne(std::string_view texte, std::int64_t ligne, std::int32_t tppY) {
    const Position l = InStr(1, texte, Marque("LigneNumero", ligne));
    if (l == 0) return -tppY;
    Position y = InStr(l, texte, "<Y");
    if (y == 0) return -tppY;
    // Held well inside 32 bits, so that offsets can be added to it.
    return std::clamp(ValEntier(TexteArgumentSequence(TextePrepareSequenceSuivante(texte, y))), -(1 << 29), 1 << 29);
}

std::int32_t TexteHautLigne(std::string_view texte, std::int64_t ligne, std::int32_t tppY) {
    return TexteBasLigne(texte, ligne - 1, tppY) + tppY;
}

// Adds no pixel, unlike TexteHautLigne. It gives -tppY when the previous line's marker is present
// but its "<Y" is not.
std::int32_t TexteHautLigneDisposee(std::string_view texte, std::int64_t ligne, std::int32_t tppY) {
    if (TexteNLigneVersNCar(texte, ligne - 1) == 0) return 0;
    return TexteBasLigne(texte, ligne - 1, tppY);
}

std::int64_t TexteQuelleLigneNCar(std::string_view texte, Position position) {
    constexpr std::string_view kMarque = "<LigneNumero";
    auto argument = [&](Position p) {
        return static_cast<std::int64_t>(ValEntier(TexteArgumentSequence(TextePrepareSequenceSuivante(texte, p))));
    };
    // A position exactly on a marker's '<' belongs to that marker's line, not to the line before.
    if (position >= 1 && Mid(texte, position, Longueur(kMarque)) == kMarque) return argument(position);
    // Otherwise the nearest marker before the position gives the line.
    if (const Position p = RInstr(position - 1, texte, kMarque); p > 0) return argument(p);
    // Before any marker, the first marker after the position answers, so text ahead of the first
    // marker counts as the first line.
    if (const Position p = InStr(std::max<Position>(position, 1), texte, kMarque); p > 0) return argument(p);
    return 0;
}

Position TexteNLigneVersNCar(std::string_view texte, std::int64_t ligne) {
    return InStr(1, texte, Marque("LigneNumero", ligne));
}

bool TexteBienParametre(std::string_view texte, std::int32_t largeur) {
    return InStr(1, texte, Marque("Zone", largeur)) > 0;
}

std::pair<Position, Position> NCarTexteMorceauDetermine(std::string_view texte, std::int64_t page,
                                                        std::int64_t ligne, std::int64_t nbLignes) {
    const Position n = Longueur(texte);
    auto jusqua = [&](Position debut, const std::string& marque) {
        const Position f = InStr(debut + 1, texte, marque);
        return std::pair<Position, Position>{debut, f > 0 ? f - 1 : n};
    };
    // A page number wins: with page >= 1 the line arguments are ignored, even when that page's
    // marker is missing, which gives the whole text.
    if (page >= 1) {
        if (const Position d = InStr(1, texte, Marque("PageNumero", page)); d > 0) {
            return jusqua(d, Marque("PageNumero", page + 1));
        }
    } else if (ligne >= 1) {
        if (const Position d = InStr(1, texte, Marque("LigneNumero", ligne)); d > 0) {
            if (nbLignes < 1) return {d, n};
            return jusqua(d, Marque("LigneNumero", ligne + nbLignes));
        }
    }
    return {1, n};
}

std::int32_t TexteDecalageVerticalDetermine(std::int32_t m, std::string_view texte, RectangleVertical r,
                                            std::pair<Position, Position> plage, std::uint8_t alignementDefaut,
                                            FormatageTexte& f, std::int32_t tppY) {
    const auto [debut, fin] = plage;
    // The default comes first, and the format tags before the piece may replace it.
    f.alignementV = alignementDefaut;
    TexteAppliqueFormatagePrecedent(texte, debut - 1, f);
    // Only the first "<VerticalAligne" at or after debut counts, and only if it lies inside the
    // piece; one past fin belongs to later text and is ignored.
    if (Position v = InStr(debut, texte, "<VerticalAligne"); v > 0 && v <= fin) {
        f.alignementV = AlignementVerticalDepuisArgument(
            TexteArgumentSequence(TextePrepareSequenceSuivante(texte, v)), f.alignementV);
    }
    // Line numbers come from the piece alone, but tops and bottoms are looked up in the whole
    // text, where the line before the piece stands.
    const std::string_view morceau = Mid(texte, debut, fin - debut + 1);
    const std::int64_t premiere = TexteQuelleLigneNCar(morceau, 1);
    const std::int64_t derniere = TexteQuelleLigneNCar(morceau, Longueur(morceau));
    // The piece's first line stands where the coder laid it, right under
    // the line before: a page's first line, or a scrolled text's, is placed
    // as the same line at the head of a text of its own.
    const std::int32_t hautPremiere = TexteHautLigneDisposee(texte, premiere, tppY);
    const std::int32_t basDerniere = TexteBasLigne(texte, derniere, tppY);
    // 0 puts the first line's top on r.haut and 1 puts the last line's bottom on r.bas. 2 centres
    // the block: with r = {0, 1000}, hautPremiere 0, basDerniere 600 and m 0, the offset is 500 -
    // 300 - 0 = 200, so the lines span 200 to 800. Any other value returns m alone.
    switch (f.alignementV) {
    case 0: return r.haut - hautPremiere + m;
    case 1: return r.bas - basDerniere - m;
    case 2: {
        const double v = (r.bas - r.haut) / 2.0 + r.haut - (basDerniere - hautPremiere) / 2.0 - hautPremiere + m;
        // Under the default rounding mode, nearbyint sends halves to the even integer, so 2.5
        // becomes 2.
        return static_cast<std::int32_t>(std::nearbyint(v));
    }
    default: return m;
    }
}

std::int64_t TexteADecouperQuelleLigneY(std::string_view texte, std::int64_t page, std::int64_t ligne,
                                        std::int64_t nbLignes, RectangleVertical r, std::int32_t& decalage,
                                        std::uint8_t alignementDefaut, const FormatageTexte& depart, std::int32_t y,
                                        std::int32_t tppY) {
    // For a non-empty text, decalage is always written, even when no line matches.
    if (texte.empty()) return 0;
    const auto plage = NCarTexteMorceauDetermine(texte, page, ligne, nbLignes);
    FormatageTexte f = depart;
    decalage = TexteDecalageVerticalDetermine(0, texte, r, plage, alignementDefaut, f, tppY);
    const std::string_view morceau = Mid(texte, plage.first, plage.second - plage.first + 1);
    const std::int64_t premiere = TexteQuelleLigneNCar(morceau, 1);
    const std::int64_t derniere = TexteQuelleLigneNCar(morceau, Longueur(morceau));
    // The lines the piece holds, by their markers (a damaged number cannot
    // make the scan run over billions of lines).
    auto essaie = [&](std::int64_t l, std::int32_t haut) {
        // Compared in 64 bits, so a bottom near the clamp plus a large offset cannot overflow.
        return std::int64_t{haut} + decalage <= y && y <= std::int64_t{TexteBasLigne(texte, l, tppY)} + decalage;
    };
    // The first line from its top as drawn, the box's top row included.
    if (essaie(premiere, TexteHautLigneDisposee(texte, premiere, tppY))) return premiere;
    // Later lines start one pixel below the previous bottom (TexteHautLigne), so a boundary row
    // goes to the earlier line. Only markers numbered between the piece's first and last lines are
    // tried.
    for (Position p = InStr(1, morceau, "<LigneNumero"); p > 0; p = InStr(p + 1, morceau, "<LigneNumero")) {
        Position q = p;
        const std::int64_t l = ValEntier(TexteArgumentSequence(TextePrepareSequenceSuivante(morceau, q)));
        if (l >= premiere && l <= derniere && essaie(l, TexteHautLigne(texte, l, tppY))) return l;
    }
    return 0;
}

// Only the argument-less "<PageNumero>" and "<Cr>" become CR LF; that branch is tested first, so
// they do so even with both flags set. A numbered "<PageNumero4>" is kept only when pages is set,
// and every other tag is dropped.
std::string TexteDecodeSeul(std::string_view texte, bool retours, bool pages) {
    std::string r;
    SourceChaine source(texte);
    ParcoursSequences parcours(source);
    for (std::string_view s = parcours.Suivante(); !s.empty(); s = parcours.Suivante()) {
        if (!EstBalise(s)) {
            r += s;
        } else if (retours && (s == "<PageNumero>" || s == "<Cr>")) {
            r += "\r\n";
        } else if (pages && s.starts_with("<PageNumero")) {
            r += s;
        }
    }
    return r;
}

// tous counts every character read and simples only those outside tags; stepping back from the
// sequence that reaches n gives the position. For "<B>ab<I>cd" and n = 3, after "cd" tous = 10 and
// simples = 4, so 10 + (3 - 4) = 9, the 'c'.
Position TexteNCarDecodeVersNCarCode(std::string_view texte, Position n) {
    SourceChaine source(texte);
    ParcoursSequences parcours(source);
    Position tous = 0;
    Position simples = 0;
    for (std::string_view s = parcours.Suivante(); !s.empty(); s = parcours.Suivante()) {
        tous += Longueur(s);
        if (EstBalise(s)) continue;
        simples += Longueur(s);
        if (simples >= n) return tous + (n - simples);
    }
    return -1;
}

int TexteNbPage(SourceTexte& source) {
    const std::string tete(source.Fenetre(1, std::min<Position>(1024, source.Longueur())));
    Position p = InStr(1, tete, "<PageNombre");
    if (p == 0) return 1;
    const std::string_view s = TextePrepareSequenceSuivante(tete, p);
    // A tag whose sequence cannot be read also counts as 1 page.
    if (s.empty()) return 1;
    return std::clamp(ValEntier(TexteArgumentSequence(s)), 1, 32767);
}

int TexteNLigneVersNPage(SourceTexte& source, std::int64_t ligne) {
    if (ligne < 1) return 0;
    int page = 1;
    ParcoursSequences parcours(source);
    for (std::string_view s = parcours.Suivante(); !s.empty(); s = parcours.Suivante()) {
        if (s.front() != '<') continue;
        const std::string_view nom = TexteCodeSequence(s);
        // Page 1 holds until the first numbered "<PageNumero"; a marker without an argument leaves
        // the page as it was.
        if (nom == "PageNumero") {
            const std::string_view a = TexteArgumentSequence(s);
            if (!a.empty()) page = std::clamp(ValEntier(a), -32768, 32767);
        } else if (nom == "LigneNumero" && ValEntier(TexteArgumentSequence(s)) == ligne) {
            return page;
        }
    }
    return 0;
}

Position TexteLongNLigneVersNPos(SourceTexte& source, std::int64_t ligne) {
    if (ligne < 1) return 0;
    const std::string marque = Marque("LigneNumero", ligne);
    ParcoursSequences parcours(source);
    for (std::string_view s = parcours.Suivante(); !s.empty(); s = parcours.Suivante()) {
        if (const auto p = s.find(marque); p != std::string_view::npos) {
            // Debut() is where the current sequence starts, so adding the offset within it gives
            // the marker's position in the whole source.
            return parcours.Debut() + static_cast<Position>(p);
        }
    }
    return 0;
}

std::int64_t TexteRecherche(SourceTexte& source, std::string_view cherche, std::int64_t depuisLigne) {
    if (cherche.empty()) return 0;
    constexpr std::size_t kCumulMax = 60000;
    // There are two passes: from the marker of depuisLigne to the end, then from the start. A line
    // with no marker gives a single pass from the start.
    Position depart = TexteLongNLigneVersNPos(source, depuisLigne);
    std::int64_t ligne = depuisLigne;
    int passes = 2;
    if (depart == 0) {
        depart = 1;
        ligne = 0;
        passes = 1;
    }
    for (; passes > 0; --passes) {
        std::string cumul;
        ParcoursSequences parcours(source, depart);
        for (std::string_view s = parcours.Suivante(); !s.empty(); s = parcours.Suivante()) {
            // Tags add nothing to the text searched, so a match may span formatting; a line marker
            // only sets the line reported.
            if (s.front() == '<') {
                if (TexteCodeSequence(s) == "LigneNumero") ligne = ValEntier(TexteArgumentSequence(s));
                continue;
            }
            // Drops text from the front so that s fits under kCumulMax: with 59990 held and a
            // 20-character s, 10 go and 60000 remain after appending. An s of 60000 or more
            // empties it first.
            if (cumul.size() + s.size() >= kCumulMax) {
                const std::size_t garde = s.size() < kCumulMax ? kCumulMax - s.size() : 0;
                cumul.erase(0, cumul.size() > garde ? cumul.size() - garde : 0);
            }
            cumul += s;
            // The line reported is the one of the last marker read when the match completes; a
            // match before the first marker reports 0, the same as no match.
            if (cumul.find(cherche) != std::string::npos) return ligne;
        }
        // The second pass rescans the whole text from its start, including what the first pass
        // covered.
        depart = 1;
        ligne = 0;
    }
    return 0;
}

namespace {

// What a piece read from `position` of a coded file needs of the text before
// it: the format tags in force there, and the record of the last line laid
// out before it ("<LigneNumero" n "><Y" bottom ">"), under which its first
// line stands.
struct AvantPosition {
    std::string formatage;
    std::string ligne;
};

AvantPosition TexteLongAvant(SourceTexte& source, Position position) {
    static constexpr std::array<std::string_view, 10> kNoms{"Relief",   "Police",  "Taille", "Italique",
                                                           "Gras",     "Souligne", "Couleur", "Indice",
                                                           "Exposant", "VerticalAligne"};
    static constexpr std::array<std::string_view, 4> kAlignements{"HorizontalAligneGauche", "HorizontalAligneCentre",
                                                                 "HorizontalAligneDroite",
                                                                 "HorizontalAligneJustifie"};
    std::array<std::string, kNoms.size()> derniers;
    std::string alignement;
    std::string ligne;
    std::string bas;
    ParcoursSequences parcours(source);
    // Every sequence that starts before position is read. The last tag of each format name is
    // kept, and the last alignment tag with no argument. A "<LigneNumero" restarts the line
    // record, and only the first "<Y" after it, that line's bottom, is kept.
    for (std::string_view s = parcours.Suivante(); !s.empty() && parcours.Debut() < position;
         s = parcours.Suivante()) {
        if (s.front() != '<') continue;
        const std::string_view nom = TexteCodeSequence(s);
        for (std::size_t i = 0; i < kNoms.size(); ++i) {
            if (nom == kNoms[i]) derniers[i] = s;
        }
        for (std::string_view a : kAlignements) {
            if (nom == a && TexteArgumentSequence(s).empty()) alignement = s;
        }
        if (nom == "LigneNumero") {
            ligne = s;
            bas.clear();
        } else if (nom == "Y" && bas.empty()) {
            bas = s;
        }
    }
    AvantPosition r;
    // Tags are joined in kNoms order, then the alignment, whatever their order in the text. The
    // line record is given only when both its marker and its "<Y" were seen.
    for (const std::string& d : derniers) r.formatage += d;
    r.formatage += alignement;
    if (!ligne.empty() && !bas.empty()) r.ligne = ligne + bas;
    return r;
}

}  // namespace

std::string TexteLongFormatagePrecedent(SourceTexte& source, Position position) {
    return TexteLongAvant(source, position).formatage;
}

std::string TexteLongMorceau(SourceTexte& source, std::int64_t page, std::int64_t ligne) {
    std::string marque;
    if (page > 0) {
        marque = Marque("PageNumero", page);
    } else if (ligne > 0) {
        marque = Marque("LigneNumero", ligne);
    }
    // With neither number, or with the marker not found, the piece starts at position 1.
    Position debut = 1;
    if (!marque.empty()) {
        // Windows overlap by the marker's length so that none is cut.
        const auto recouvrement = static_cast<Position>(marque.size());
        // Windows start every 1000 bytes and reach marker-length bytes further. For
        // "<PageNumero2>" (13 characters) the first covers 1 to 1013 and the next begins at 1001.
        // f is 0-based in the window and p is 1-based, so p + f is the marker's position.
        for (Position p = 1; p <= source.Longueur(); p += 1000) {
            const std::string_view w = source.Fenetre(p, 1000 + recouvrement);
            if (const auto f = w.find(marque); f != std::string_view::npos) {
                debut = p + static_cast<Position>(f);
                break;
            }
        }
    }
    std::string morceau(source.Fenetre(debut, 20480));
    // A tag cut by the 20480-byte limit, seen as a '<' after the last '>', is dropped whole.
    const auto dernierOuvrant = morceau.rfind('<');
    const auto dernierFermant = morceau.rfind('>');
    if (dernierOuvrant != std::string::npos &&
        (dernierFermant == std::string::npos || dernierOuvrant > dernierFermant)) {
        morceau.resize(dernierOuvrant);
    }
    // A piece from a marker carries the bottom of the line before it, so
    // that its first line is placed as in the whole text.
    const AvantPosition avant = TexteLongAvant(source, debut);
    morceau = avant.formatage + avant.ligne + morceau;
    const std::string tete(source.Fenetre(1, 1024));
    // Each header tag is copied from the file's head only when the piece lacks it. "<Zone" is put
    // in front after "<PageNombre", so the piece starts with the zone, then the page count, then
    // the format tags and the line record.
    for (std::string_view nom : {"<PageNombre", "<Zone"}) {
        if (morceau.find(nom) != std::string::npos) continue;
        Position p = InStr(1, tete, nom);
        if (p == 0) continue;
        morceau = std::string(TextePrepareSequenceSuivante(tete, p)) + morceau;
    }
    return morceau;
}

}  // namespace korv::text
