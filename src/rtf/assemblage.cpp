/*
 * Merges one rich text onto the end of another. The source's font and colour tables are folded
 * into the target's, every run's font number and colour index is remapped, the source's first
 * paragraph joins the target's last, and the default tab spacing is reconciled between the two.
 * AjouterTexte appends plain text, splitting it at line ends, in the format of the target's last
 * character. Both functions first give an empty target one paragraph, so paragraphes.back() is
 * always valid.
 */
#include "rtf/assemblage.h"

#include <algorithm>
#include <map>
#include <utility>

#include "rtf/tabulations.h"

namespace korv::rtf {

namespace {

// Fonts are the same when name and character set match; their number and family are ignored.
bool MemePolice(const Police& a, const Police& b) { return a.nom == b.nom && a.jeu == b.jeu; }

// The number each font of `source` takes in `cible`.
std::map<std::int32_t, std::int32_t> PolicesFusionnees(Document& cible, const Document& source) {
    std::map<std::int32_t, std::int32_t> r;
    std::int32_t suivante = 0;
    // New fonts are numbered from one past the target's highest number, so they never collide. For
    // example, targets numbered 0 and 3 give the new fonts 4, 5 and so on.
    for (const auto& p : cible.polices) suivante = std::max(suivante, p.numero + 1);
    for (const auto& p : source.polices) {
        const auto it = std::find_if(cible.polices.begin(), cible.polices.end(),
                                     [&p](const Police& q) { return MemePolice(p, q); });
        if (it != cible.polices.end()) {
            // A font the target already has keeps the target's number. A later source font with
            // the same name and set finds the copy appended earlier.
            r[p.numero] = it->numero;
            continue;
        }
        // The copy keeps family, set and name; only its number changes.
        Police n = p;
        n.numero = suivante++;
        cible.polices.push_back(n);
        r[p.numero] = n.numero;
    }
    return r;
}

// The index each colour of `source` takes in `cible` (0, the automatic
// colour, stays 0).
std::vector<std::int32_t> CouleursFusionnees(Document& cible, const Document& source) {
    // The map has one entry per source colour, and entry 0 stays 0. A source with an empty colour
    // table gives an empty map.
    std::vector<std::int32_t> r(source.couleurs.size(), 0);
    // Slot 0 of the target is reserved for the automatic colour, so merged colours start at 1.
    if (cible.couleurs.empty()) cible.couleurs.push_back(CouleurRtf{});
    for (std::size_t i = 1; i < source.couleurs.size(); ++i) {
        const CouleurRtf& c = source.couleurs[i];
        std::size_t k = 1;
        while (k < cible.couleurs.size() && !(cible.couleurs[k] == c)) ++k;
        if (k == cible.couleurs.size()) cible.couleurs.push_back(c);
        r[i] = static_cast<std::int32_t>(k);
    }
    return r;
}

bool ParagrapheVide(const Paragraphe& p) {
    // A paragraph with no runs at all also counts as empty.
    return std::all_of(p.morceaux.begin(), p.morceaux.end(), [](const Morceau& m) { return m.texte.empty(); });
}

bool TientTabulation(const Paragraphe& p) {
    return std::any_of(p.morceaux.begin(), p.morceaux.end(),
                       [](const Morceau& m) { return m.texte.find(kTabulation) != std::u32string::npos; });
}

bool TientTabulation(const Document& d) {
    return std::any_of(d.paragraphes.begin(), d.paragraphes.end(),
                       [](const Paragraphe& p) { return TientTabulation(p); });
}

// The default stops `pas` apart written as stops of the paragraph's own,
// after its last, so that they stand where they stood in a text of another
// spacing.
void DefautsEcrits(FormatParagraphe& f, std::int32_t pas) {
    // A spacing of zero or less writes nothing and avoids an endless loop.
    if (pas <= 0) return;
    std::int32_t dernier = 0;
    for (const Tabulation& t : f.tabulations) dernier = std::max(dernier, t.position);
    // The first stop is the next multiple of `pas` strictly after the last explicit stop, for
    // example stops at 1000 with `pas` 720 give 1440, 2160 and so on. Stops are added up to
    // kEtendueTabulations and while fewer than kTabulationsMax exist. The 64-bit counter keeps the
    // sum from overflowing.
    for (std::int64_t a = (std::int64_t{dernier} / pas + 1) * pas;
         a <= kEtendueTabulations && f.tabulations.size() < kTabulationsMax; a += pas) {
        f.tabulations.push_back(Tabulation{static_cast<std::int32_t>(a)});
    }
}

}  // namespace

void AjouterDocument(Document& cible, const Document& source) {
    if (cible.paragraphes.empty()) cible.paragraphes.emplace_back();
    const auto polices = PolicesFusionnees(cible, source);
    const auto couleurs = CouleursFusionnees(cible, source);
    // A run naming a font the source does not declare takes its default font.
    const auto defaut = polices.find(source.policeDefaut);
    auto format = [&](FormatCaractere f) {
        const auto it = polices.find(f.police);
        // The fallback order is the run's mapped font, then the source default's mapped font, then
        // the target's default.
        f.police = it != polices.end() ? it->second : (defaut != polices.end() ? defaut->second : cible.policeDefaut);
        // Colour 0, a negative colour or one past the source table all become 0, the automatic
        // colour.
        f.couleur = f.couleur > 0 && static_cast<std::size_t>(f.couleur) < couleurs.size()
                        ? couleurs[static_cast<std::size_t>(f.couleur)]
                        : 0;
        return f;
    };
    // One spacing of default stops holds for the whole text: the first text
    // whose tabs rely on it gives it; a text of another spacing after that
    // has its default stops written as its own.
    const bool autrePas = source.tabulationDefaut != cible.tabulationDefaut;
    // The target may adopt the source's spacing only if no tab character in it relies on its own.
    // It adopts it only when the source has tabs.
    const bool pasLibre = autrePas && !TientTabulation(cible);
    if (pasLibre && TientTabulation(source)) cible.tabulationDefaut = source.tabulationDefaut;
    for (std::size_t i = 0; i < source.paragraphes.size(); ++i) {
        Paragraphe p = source.paragraphes[i];
        for (auto& m : p.morceaux) m.format = format(m.format);
        // When the target keeps its spacing, only source paragraphs that contain tab characters
        // get stops written. For example, target 720 with tabs and source 1000 give those
        // paragraphs stops at 1000, 2000 and so on.
        if (autrePas && !pasLibre && TientTabulation(p)) {
            DefautsEcrits(p.format, source.tabulationDefaut);
        }
        // Every source paragraph after the first is appended whole.
        if (i > 0) {
            cible.paragraphes.push_back(std::move(p));
            continue;
        }
        Paragraphe& dernier = cible.paragraphes.back();
        // An empty last paragraph takes the first source paragraph's format with its runs.
        // Otherwise the runs join the target paragraph, which keeps its own format.
        if (ParagrapheVide(dernier)) {
            dernier.format = p.format;
            dernier.morceaux = std::move(p.morceaux);
        } else {
            for (auto& m : p.morceaux) dernier.morceaux.push_back(std::move(m));
        }
        // The page-break flag of the first source paragraph replaces the target's.
        dernier.sautPage = p.sautPage;
    }
}

void AjouterTexte(Document& cible, std::u32string_view texte) {
    if (cible.paragraphes.empty()) cible.paragraphes.emplace_back();
    FormatCaractere format;
    // The format is that of the last run of the last paragraph, or the default format when there
    // is none.
    for (const auto& m : cible.paragraphes.back().morceaux) format = m.format;
    // An empty last paragraph, such as after a line break, borrows the last run of the paragraph
    // before it.
    if (cible.paragraphes.back().morceaux.empty() && cible.paragraphes.size() > 1) {
        for (const auto& m : cible.paragraphes[cible.paragraphes.size() - 2].morceaux) format = m.format;
    }
    auto ajoute = [&](char32_t c) {
        auto& morceaux = cible.paragraphes.back().morceaux;
        // The format never changes within the loop, so each paragraph gains at most one new run.
        if (morceaux.empty() || !(morceaux.back().format == format)) morceaux.push_back({format, {}});
        morceaux.back().texte += c;
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char32_t c = texte[i];
        if (c == U'\r' || c == U'\n') {
            // CR LF is consumed as one break, and a lone CR or LF is also one; "a\r\nb" gives two
            // paragraphs.
            if (c == U'\r' && i + 1 < texte.size() && texte[i + 1] == U'\n') ++i;
            Paragraphe p;
            // Each new paragraph copies the paragraph format of the one it follows.
            p.format = cible.paragraphes.back().format;
            cible.paragraphes.push_back(std::move(p));
            continue;
        }
        ajoute(c);
    }
}

}  // namespace korv::rtf
