#include "session/releves.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "grid/tableau.h"
#include "platform/cp1252.h"
#include "print/classeur_xls_lu.h"
#include "rtf/document.h"
#include "rtf/lecteur.h"
#include "session/impression_lue.h"

namespace korv::session {

namespace {

// What a record holds for an output that wrote no file.
const Releve kSansFichier{"(no file written)"};

bool Existe(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return f.good();
}

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A line break inside a cell, shown on its row's line.
constexpr const char* kSaut = " ⏎ ";
constexpr const char* kEntreCases = " | ";

// A cell's text on one line: each line break (CR LF, CR, LF, the vertical
// tab of a line break inside an RTF paragraph, and where `br` the "<br>"
// a cell holds for one) shown as such.
std::string SurUneLigne(std::string_view t, bool br = false) {
    std::string r;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (br && t.substr(k, 4) == "<br>") {
            r += kSaut;
            k += 3;
        } else if (t[k] == '\r' || t[k] == '\n' || t[k] == '\v') {
            r += kSaut;
            if (t[k] == '\r' && k + 1 < t.size() && t[k + 1] == '\n') ++k;
        } else {
            r += t[k];
        }
    }
    return r;
}

std::string Joindre(const std::vector<std::string>& cases) {
    std::string r;
    for (std::size_t k = 0; k < cases.size(); ++k) r += (k ? kEntreCases : "") + cases[k];
    return r;
}

// The cells of a row, the empty ones at its end left off.
std::string Rangee(std::vector<std::string> cases) {
    while (!cases.empty() && cases.back().empty()) cases.pop_back();
    return Joindre(cases);
}

}  // namespace

Releve ReleveEcran(grid::TableauClasse& g) {
    Releve r;
    for (int l = 1; l <= g.LigneNb(); ++l) {
        std::vector<std::string> cases;
        for (int c = 1; c <= g.ColonneNb(); ++c) {
            const auto cc = static_cast<std::uint8_t>(c), ll = static_cast<std::uint8_t>(l);
            std::string t = SurUneLigne(platform::Cp1252VersUtf8(g.CaseValeurAAfficher(cc, ll)), true);
            // A cell the screen greys as invalid, which the print leaves blank.
            if (!t.empty() && g.CaseInvalidationCalculee(cc, ll) != 0) t = "[" + t + "]";
            cases.push_back(std::move(t));
        }
        r.push_back("L" + std::to_string(l) + ": " + Rangee(std::move(cases)));
    }
    return r;
}

Releve ReleveImpression(const std::string& pdf) {
    if (!Existe(pdf)) return kSansFichier;
    const std::optional<std::string> texte = TextePdf(pdf);
    if (!texte) return {"(not read by pdftotext)"};
    Releve r;
    int page = 1;
    r.push_back("[page 1]");
    std::size_t debut = 0;
    while (debut < texte->size()) {
        std::size_t fin = texte->find('\n', debut);
        if (fin == std::string::npos) fin = texte->size();
        std::string_view ligne(texte->data() + debut, fin - debut);
        // pdftotext starts each page after the first with a form feed.
        while (!ligne.empty() && ligne.front() == '\f') {
            ligne.remove_prefix(1);
            r.push_back("[page " + std::to_string(++page) + "]");
        }
        const std::vector<std::string> mots = Mots(ligne);
        if (!mots.empty()) {
            std::string l;
            for (const std::string& m : mots) l += (l.empty() ? "" : " ") + m;
            r.push_back(platform::Cp1252VersUtf8(l));
        }
        debut = fin + 1;
    }
    // The form feed after the last page starts no page.
    if (!r.empty() && r.back() == "[page " + std::to_string(page) + "]" && page > 1) r.pop_back();
    return r;
}

Releve ReleveDelimite(const std::string& chemin) {
    if (!Existe(chemin)) return kSansFichier;
    const std::string t = Lire(chemin);
    Releve r;
    std::size_t debut = 0;
    while (debut < t.size()) {
        std::size_t fin = t.find("\r\n", debut);
        if (fin == std::string::npos) fin = t.size();
        std::string ligne = SurUneLigne(platform::Cp1252VersUtf8(std::string_view(t).substr(debut, fin - debut)));
        for (std::size_t k; (k = ligne.find('\t')) != std::string::npos;) ligne.replace(k, 1, kEntreCases);
        r.push_back(std::move(ligne));
        debut = fin + 2;
    }
    return r;
}

Releve ReleveClasseur(const std::string& chemin) {
    if (!Existe(chemin)) return kSansFichier;
    const print::test::LectureFreexl lu = print::test::LireAvecFreexl(chemin);
    if (lu.code != FREEXL_OK) return {"not read by libfreexl: " + std::to_string(lu.code)};
    const std::optional<std::string> flux = print::test::FluxDuFichierCompose(Lire(chemin), "Book");
    const print::test::ClasseurLu formats = flux ? print::test::LireClasseur(*flux) : print::test::ClasseurLu{};
    Releve r;
    for (std::size_t f = 0; f < lu.feuilles.size(); ++f) {
        const print::test::FeuilleFreexl& feuille = lu.feuilles[f];
        r.push_back("[" + feuille.nom + "]");
        for (unsigned l = 0; l < feuille.lignes; ++l) {
            std::vector<std::string> cases;
            for (unsigned short c = 0; c < feuille.colonnes; ++c) {
                const auto v = feuille.valeurs.find({l, c});
                std::string t = v == feuille.valeurs.end() ? "" : SurUneLigne(v->second);
                const print::test::XfLu* xf =
                    f < formats.feuilles.size() ? formats.XfDe(f, static_cast<int>(l), c) : nullptr;
                if (xf != nullptr && xf->retour) t += " ↵";
                cases.push_back(std::move(t));
            }
            r.push_back("L" + std::to_string(l + 1) + ": " + Rangee(std::move(cases)));
        }
    }
    return r;
}

Releve ReleveRtf(const std::string& chemin) {
    if (!Existe(chemin)) return kSansFichier;
    const rtf::LectureRtf lu = rtf::LireRtf(Lire(chemin));
    if (!lu.document) return {"not read: " + lu.erreur};
    const std::string t = rtf::TexteUtf8(lu.document->TexteBrut());
    // The blanks around a cell's text and the empty paragraphs between the
    // rows are the layout's, not the cells'.
    const auto Rogner = [](std::string_view x) {
        while (!x.empty() && x.front() == ' ') x.remove_prefix(1);
        while (!x.empty() && x.back() == ' ') x.remove_suffix(1);
        return std::string(x);
    };
    Releve r;
    std::size_t debut = 0;
    while (debut < t.size()) {
        std::size_t fin = t.find_first_of("\r\n", debut);
        if (fin == std::string::npos) fin = t.size();
        // A line break inside a paragraph (\\line) reads as a vertical tab.
        const std::string ligne = SurUneLigne(std::string_view(t.data() + debut, fin - debut));
        debut = fin + 1;
        // A table's row: a tab before its first cell and after each.
        std::vector<std::string> cases;
        for (std::size_t k = 0;;) {
            const std::size_t tab = ligne.find('\t', k);
            cases.push_back(Rogner(std::string_view(ligne).substr(k, tab == std::string::npos ? std::string::npos : tab - k)));
            if (tab == std::string::npos) break;
            k = tab + 1;
        }
        if (cases.size() > 2 && cases.front().empty() && cases.back().empty()) {
            cases.erase(cases.begin());
            cases.pop_back();
        }
        const std::string l = Joindre(cases);
        if (!l.empty()) r.push_back(l);
    }
    return r;
}

std::string EnTexte(const Releve& r) {
    std::string t;
    for (const std::string& l : r) t += l + "\n";
    return t;
}

Releve DepuisTexte(std::string_view texte) {
    Releve r;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        r.emplace_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return r;
}

std::string DifferenceLignes(const Releve& a, const Releve& b) {
    // The longest run of rows both keep, by the classic table.
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> t(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
    }
    // Each row: ' ' both, '-' the kept record's only, '+' the new one's only.
    struct Pas {
        char genre;
        std::size_t i, j;
    };
    std::vector<Pas> pas;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            pas.push_back({' ', i++, j++});
        } else if (i < n && (j == m || t[i + 1][j] >= t[i][j + 1])) {
            pas.push_back({'-', i++, j});
        } else {
            pas.push_back({'+', i, j++});
        }
    }
    // Hunks: the changed rows and two rows either side of them.
    constexpr std::size_t kContexte = 2;
    std::vector<bool> montre(pas.size(), false);
    for (std::size_t k = 0; k < pas.size(); ++k) {
        if (pas[k].genre == ' ') continue;
        const std::size_t de = k >= kContexte ? k - kContexte : 0;
        for (std::size_t e = de; e < pas.size() && e <= k + kContexte; ++e) montre[e] = true;
    }
    std::string d;
    for (std::size_t k = 0; k < pas.size(); ++k) {
        if (!montre[k]) continue;
        if (k == 0 || !montre[k - 1]) {
            d += "@@ -" + std::to_string(pas[k].i + 1) + " +" + std::to_string(pas[k].j + 1) + " @@\n";
        }
        const Pas& p = pas[k];
        d += std::string(1, p.genre) + (p.genre == '+' ? b[p.j] : a[p.i]) + "\n";
    }
    return d;
}

}  // namespace korv::session
