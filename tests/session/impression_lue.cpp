#include "session/impression_lue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/qt_cp1252.h"

namespace korv::session {

std::vector<std::string> Mots(std::string_view texte) {
    std::vector<std::string> m;
    std::string mot;
    auto Fin = [&] {
        if (!mot.empty()) m.push_back(mot);
        mot.clear();
    };
    for (std::size_t k = 0; k < texte.size(); ++k) {
        const char c = texte[k];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\xA0') {
            Fin();
        } else {
            mot += c;
        }
    }
    Fin();
    return m;
}

std::optional<std::string> TextePdf(const std::string& chemin) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(chemin), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    // In the program's code page, as its cells hold their texts.
    return platform::DepuisQString(QString::fromUtf8(p.readAllStandardOutput()));
}

std::optional<std::vector<MotPlace>> MotsPlacesPdf(const std::string& chemin) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(chemin), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    const std::string t = platform::DepuisQString(QString::fromUtf8(p.readAllStandardOutput()));
    std::vector<MotPlace> mots;
    int page = 0;
    const auto Attribut = [](std::string_view balise, std::string_view nom) {
        const std::size_t k = balise.find(std::string(nom) + "=\"");
        return k == std::string_view::npos ? 0.0 : std::atof(std::string(balise.substr(k + nom.size() + 2)).c_str());
    };
    // XML's escapes of the five characters it reserves.
    const auto Texte = [](std::string x) {
        static const std::pair<const char*, const char*> kEntites[]{
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
        for (const auto& [de, vers] : kEntites) {
            for (std::size_t k; (k = x.find(de)) != std::string::npos;) x.replace(k, std::strlen(de), vers);
        }
        return x;
    };
    for (std::size_t k = 0; (k = t.find('<', k)) != std::string::npos;) {
        const std::size_t fin = t.find('>', k);
        if (fin == std::string::npos) break;
        const std::string_view balise(t.data() + k, fin - k);
        if (balise.starts_with("<page ")) ++page;
        if (balise.starts_with("<word ")) {
            const std::size_t ferme = t.find("</word>", fin);
            if (ferme == std::string::npos) break;
            mots.push_back({page, Attribut(balise, "xMin"), Attribut(balise, "yMin"), Attribut(balise, "yMax"),
                            Texte(t.substr(fin + 1, ferme - fin - 1)), Attribut(balise, "xMax")});
            k = ferme;
        } else {
            k = fin;
        }
    }
    return mots;
}

namespace {

std::vector<std::vector<std::string>> LignesDuTexte(std::string_view texte) {
    std::vector<std::vector<std::string>> lignes;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        lignes.push_back(Mots(texte.substr(debut, fin - debut)));
        debut = fin + 1;
    }
    return lignes;
}

// The page of each line of `LignesDuTexte`: a form feed starts the next.
std::vector<int> PagesDesLignes(std::string_view texte) {
    std::vector<int> pages;
    int page = 1;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        page += static_cast<int>(std::count(texte.begin() + static_cast<std::ptrdiff_t>(debut),
                                            texte.begin() + static_cast<std::ptrdiff_t>(fin), '\f'));
        pages.push_back(page);
        debut = fin + 1;
    }
    return pages;
}

std::string EnTexte(const std::vector<std::string>& mots) {
    std::string s;
    for (const std::string& m : mots) s += (s.empty() ? "" : " ") + m;
    return s;
}

// The lines a row's words are printed on, from line `k` on: [debut, fin).
struct Rang {
    std::size_t debut = 0, fin = 0;
};

bool Plie(const GrilleAttendue& g, std::size_t r) { return r < g.enPlusieursLignes.size() && g.enPlusieursLignes[r]; }

// A row that may print cut at a page's bottom: one that wraps, in a print
// that told the user so.
bool Coupable(const GrilleAttendue& g, std::size_t r) { return g.coupeAnnoncee && Plie(g, r) && r < g.cellules.size(); }

// At most this many lines for a row whose cells wrap: a text longer than
// a page continues on the next.
constexpr std::size_t kLignesRang = 400;

// Where a row's words print from line `k` on: the first line holding
// exactly them; else, for a row whose texts may wrap (`plie`), the
// first run of consecutive lines holding them all and nothing else (the
// cells' lines side by side, a one-line cell level with any of them or
// alone between them). `mots(j)` gives line j's words.
// A word of `secables` may also print broken inside it: its pieces, each
// on one of the run's lines, in order, make it whole.
template <class MotsDe>
std::optional<Rang> TrouverRang(std::size_t n, std::size_t k, const std::vector<std::string>& rang, bool plie,
                                MotsDe mots, const std::vector<std::string>& secables = {}) {
    for (std::size_t j = k; j < n; ++j) {
        if (mots(j) == rang) return Rang{j, j + 1};
    }
    if (!plie) return std::nullopt;
    std::map<std::string, int> attendus;
    for (const std::string& m : rang) ++attendus[m];
    for (std::size_t j = k; j < n; ++j) {
        std::map<std::string, int> reste = attendus;
        // What is left to print of each breakable word begun on a line
        // above: its next piece is a word of a line below.
        std::vector<std::pair<std::string, std::string>> entames;
        for (std::size_t e = j; e < n && e < j + kLignesRang; ++e) {
            bool dedans = !mots(e).empty();
            std::vector<std::pair<std::string, std::string>> suite;
            for (const std::string& m : mots(e)) {
                if (!dedans) break;
                // A word the row still expects as its own is taken so first:
                // a cell's "2" beside a broken "-9876543" "2109,25" is not
                // the broken word's next piece.
                const auto entame = std::find_if(entames.begin(), entames.end(), [&](const auto& x) {
                    return x.second.starts_with(m);
                });
                if (entame != entames.end() && reste[m] <= 0) {
                    // The next piece of a word begun above.
                    if (entame->second.size() > m.size()) suite.emplace_back(entame->first, entame->second.substr(m.size()));
                    entames.erase(entame);
                    continue;
                }
                const auto debut = std::find_if(secables.begin(), secables.end(), [&](const std::string& w) {
                    return w.size() > m.size() && w.starts_with(m) && reste[w] > 0;
                });
                if (debut != secables.end() && reste[m] <= 0) {
                    // The first piece of a broken word.
                    --reste[*debut];
                    suite.emplace_back(*debut, debut->substr(m.size()));
                    continue;
                }
                dedans = --reste[m] >= 0;
            }
            if (!dedans) break;
            // A line of another cell, level between two of the broken
            // word's, leaves it to go on below.
            for (auto& x : suite) entames.push_back(std::move(x));
            if (entames.empty() && std::all_of(reste.begin(), reste.end(), [](const auto& x) { return x.second == 0; })) {
                return Rang{j, e + 1};
            }
        }
    }
    return std::nullopt;
}

const std::vector<std::string>& Secables(const GrilleAttendue& g, std::size_t r) {
    static const std::vector<std::string> kAucun;
    return r < g.secables.size() ? g.secables[r] : kAucun;
}

// Where a row cut at a page's bottom prints from line `k` on: the longest
// run of lines from the first line that starts it, every line reading its
// cells left to right, each cell's words in their order and from its first
// one on. The words printed are then the first ones of each cell (the cut
// keeps each cell's top), and at least one of each cell holding words: a
// text shorter than the printed part of the row prints there whole. The run
// ends with its page (`page(j)`, line j's): the rows after a cut one follow
// on the next page.
template <class MotsDe, class PageDe>
std::optional<Rang> TrouverRangCoupe(std::size_t n, std::size_t k, const std::vector<std::vector<std::string>>& cellules,
                                     MotsDe mots, PageDe page) {
    // Whether line `e` continues the cells from `lus` (each cell's words
    // printed so far), which it moves on.
    const auto Suite = [&](std::size_t e, std::vector<std::size_t>& lus) {
        if (mots(e).empty()) return false;
        std::size_t c = 0;
        for (const std::string& m : mots(e)) {
            while (c < cellules.size() && (lus[c] >= cellules[c].size() || cellules[c][lus[c]] != m)) ++c;
            if (c == cellules.size()) return false;
            ++lus[c];
        }
        return true;
    };
    for (std::size_t j = k; j < n; ++j) {
        std::vector<std::size_t> lus(cellules.size(), 0);
        std::size_t e = j;
        while (e < n && e < j + kLignesRang && page(e) == page(j) && Suite(e, lus)) ++e;
        bool chacune = true;
        for (std::size_t c = 0; c < cellules.size(); ++c) chacune = chacune && (cellules[c].empty() || lus[c] > 0);
        if (e > j && chacune) return Rang{j, e};
    }
    return std::nullopt;
}

}  // namespace

std::string LignesImprimees(const std::vector<GrilleAttendue>& grilles, std::string_view texte) {
    const auto lignes = LignesDuTexte(texte);
    const auto pages = PagesDesLignes(texte);
    std::size_t k = 0;
    for (const GrilleAttendue& g : grilles) {
        for (std::size_t r = 0; r < g.lignes.size(); ++r) {
            if (g.lignes[r].empty()) continue;
            const auto mots = [&](std::size_t j) -> const auto& { return lignes[j]; };
            auto trouve = TrouverRang(lignes.size(), k, g.lignes[r], Plie(g, r), mots, Secables(g, r));
            bool coupe = false;
            if (!trouve && Coupable(g, r)) {
                trouve = TrouverRangCoupe(lignes.size(), k, g.cellules[r], mots, [&](std::size_t j) { return pages[j]; });
                coupe = trouve.has_value();
            }
            if (!trouve) {
                return "  " + g.nom + " row " + std::to_string(r + 1) + " \"" + EnTexte(g.lignes[r]) +
                       "\" is no line of the printed text (after its line " + std::to_string(k + 1) + ")\n";
            }
            k = trouve->fin;
            // A row cut at the page's bottom fills its page: what follows
            // starts on the next one.
            if (coupe) {
                const int page = pages[trouve->fin - 1];
                while (k < lignes.size() && pages[k] == page) ++k;
            }
        }
    }
    return {};
}

std::string MotsImprimes(const std::vector<GrilleAttendue>& grilles, std::string_view texte) {
    std::map<std::string, int> trouves;
    for (const std::string& m : Mots(texte)) ++trouves[m];
    std::map<std::string, int> attendus;
    for (const GrilleAttendue& g : grilles) {
        for (const auto& l : g.lignes) {
            for (const std::string& m : l) ++attendus[m];
        }
    }
    std::string d;
    int n = 0;
    for (const auto& [m, fois] : attendus) {
        const int vus = trouves.contains(m) ? trouves[m] : 0;
        if (vus < fois && ++n <= 6) {
            d += "  \"" + m + "\" printed " + std::to_string(vus) + " times, the grids show it " + std::to_string(fois) +
                 " times\n";
        }
    }
    if (n > 6) d += "  ... " + std::to_string(n - 6) + " more\n";
    return d;
}

namespace {

// A printed line: the words whose middles are within a point of each
// other, left to right.
struct LignePlacee {
    int page;
    double milieu;
    std::vector<std::string> mots;
    // The highest top and lowest bottom of its words' boxes.
    double haut = 0, bas = 0;
};

std::vector<LignePlacee> Lignes(std::vector<MotPlace> mots) {
    std::sort(mots.begin(), mots.end(), [](const MotPlace& a, const MotPlace& b) {
        return std::tie(a.page, a.haut, a.gauche) < std::tie(b.page, b.haut, b.gauche);
    });
    std::vector<LignePlacee> lignes;
    std::vector<std::vector<std::pair<double, std::string>>> places;
    for (const MotPlace& m : mots) {
        const double milieu = (m.haut + m.bas) / 2;
        if (lignes.empty() || lignes.back().page != m.page || milieu - lignes.back().milieu > 1) {
            lignes.push_back({m.page, milieu, {}, m.haut, m.bas});
            places.emplace_back();
        }
        lignes.back().haut = std::min(lignes.back().haut, m.haut);
        lignes.back().bas = std::max(lignes.back().bas, m.bas);
        places.back().emplace_back(m.gauche, m.texte);
    }
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        std::sort(places[k].begin(), places[k].end());
        for (auto& [x, mot] : places[k]) {
            for (std::string& w : Mots(mot)) lignes[k].mots.push_back(std::move(w));
        }
    }
    return lignes;
}

std::string Arrondi(double x) { return std::to_string(static_cast<long>(std::lround(x))); }

}  // namespace

std::string MotsSurMots(const std::vector<MotPlace>& mots) {
    std::string d;
    int n = 0;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        for (std::size_t j = i + 1; j < mots.size(); ++j) {
            const MotPlace& a = mots[i];
            const MotPlace& b = mots[j];
            if (a.page != b.page) continue;
            const double large = std::min(a.droite, b.droite) - std::max(a.gauche, b.gauche);
            const double haut = std::min(a.bas, b.bas) - std::max(a.haut, b.haut);
            if (large > 0.5 && haut > 0.5 && ++n <= 4) {
                d += "  page " + std::to_string(a.page) + ": \"" + a.texte + "\" at " + Arrondi(a.gauche) + "," +
                     Arrondi(a.haut) + " is printed over \"" + b.texte + "\" at " + Arrondi(b.gauche) + "," +
                     Arrondi(b.haut) + "\n";
            }
        }
    }
    if (n > 4) d += "  ... " + std::to_string(n - 4) + " more\n";
    return d;
}

std::string RangsImprimes(const std::vector<GrilleAttendue>& grilles, const std::vector<MotPlace>& mots) {
    const std::vector<LignePlacee> lignes = Lignes(mots);
    std::size_t k = 0;
    // The top of the grid being read and of the one before, in twips from
    // the page's top, and the space between the two grids before it.
    std::optional<double> ecart;
    int pagePrecedente = 0;
    std::optional<double> basPrecedent;
    // A grown row holds all its lines: its top is where the rows above put
    // it, and what prints below it (a row, or the next grid less the space
    // between grids) starts under its last line. `fond`: that line's
    // bottom and page, and the blank rows read below it since.
    struct Fond {
        int page;
        double bas, dessous = 0;
        std::string rang;
    };
    std::optional<Fond> fond;
    // The grids ending on a grown row: the space from its last line to the
    // next grid's top, held to the space between grids once it is known.
    std::vector<std::pair<std::string, double>> finsPliees;
    for (const GrilleAttendue& g : grilles) {
        // The grid's top as the rows read since the last grown one put it.
        double haut = 0;
        bool ancre = false, premier = true;
        double dessus = 0;  // the heights of the rows above the row read
        for (std::size_t r = 0; r < g.lignes.size(); ++r) {
            const double h = r < g.hauteurs.size() ? g.hauteurs[r] : 0;
            if (g.lignes[r].empty()) {
                dessus += h;
                if (fond) fond->dessous += h;
                continue;
            }
            const auto motsDe = [&](std::size_t j) -> const auto& { return lignes[j].mots; };
            auto trouve = TrouverRang(lignes.size(), k, g.lignes[r], Plie(g, r), motsDe, Secables(g, r));
            if (!trouve && Coupable(g, r)) {
                trouve = TrouverRangCoupe(lignes.size(), k, g.cellules[r], motsDe,
                                          [&](std::size_t j) { return lignes[j].page; });
            }
            if (!trouve) {
                return "  " + g.nom + " row " + std::to_string(r + 1) + " \"" + EnTexte(g.lignes[r]) +
                       "\" is no line of the printed text\n";
            }
            k = trouve->fin;
            const std::size_t j = trouve->debut;
            const std::string nom = g.nom + " row " + std::to_string(r + 1);
            const bool plie = trouve->fin - j > 1;
            const bool duHaut = r < g.duHaut.size() && g.duHaut[r];
            // The row's top as printed: a grown row's first line's, and a
            // row printing from its top; a row of one line its middle less
            // half its height.
            const double sonHautImprime = plie || duHaut ? lignes[j].haut * 20 : lignes[j].milieu * 20 - h / 2;
            if (fond && fond->page == lignes[j].page && !premier &&
                sonHautImprime - fond->dessous < fond->bas - 20) {
                return "  " + nom + " is printed " + Arrondi(fond->bas + fond->dessous - sonHautImprime) +
                       " twips over the last line of the grown " + fond->rang +
                       " above it: that row did not grow to hold its lines\n";
            }
            if (fond && premier && fond->page == lignes[j].page) {
                finsPliees.emplace_back(fond->rang, sonHautImprime - fond->dessous - fond->bas);
            }
            fond.reset();
            if (plie) {
                // A row whose texts wrap grew by lines of their own: its first
                // line is below where the rows above put its top, and the
                // rows below it are placed from the next one read.
                // A row starting a page of its own (one taller than a page
                // goes alone on the next) starts at that page's top.
                if (ancre && lignes[j].page == pagePrecedente && lignes[j].haut * 20 < haut + dessus - 20) {
                    return "  " + nom + " starts printing " + Arrondi(haut + dessus - lignes[j].haut * 20) +
                           " twips above where the rows above it put its top\n";
                }
                fond = Fond{lignes[trouve->fin - 1].page, lignes[trouve->fin - 1].bas * 20, 0, nom};
                ancre = false;
                premier = false;
                dessus += h;
                pagePrecedente = lignes[trouve->fin - 1].page;
                continue;
            }
            // Where the grid's top is, by this row's place.
            const double sonHaut = sonHautImprime - dessus;
            if (!ancre) {
                haut = sonHaut;
                ancre = true;
                if (premier && pagePrecedente == lignes[j].page && basPrecedent) {
                    const double e = haut - *basPrecedent;
                    if (ecart && std::abs(e - *ecart) > 20) {
                        return "  " + g.nom + " starts " + Arrondi(e) + " twips below the grid above it, not " +
                               Arrondi(*ecart) + " as the grid before: rows of the grid above are missing or added\n";
                    }
                    ecart = e;
                }
            } else if (std::abs(sonHaut - haut) > 20) {
                return "  " + g.nom + " row " + std::to_string(r + 1) + " is printed " + Arrondi(sonHaut - haut) +
                       " twips from where the rows above it put it: rows above it are missing or added\n";
            }
            premier = false;
            dessus += h;
            pagePrecedente = lignes[j].page;
        }
        // A grid whose last rows grew has no bottom the scene's heights
        // give: the next grid is held to start under its last line.
        basPrecedent = ancre ? std::optional<double>(haut + dessus) : std::nullopt;
    }
    for (const auto& [rang, e] : finsPliees) {
        if (ecart && e < *ecart - 20) {
            return "  the grid below the grown " + rang + " starts " + Arrondi(e) +
                   " twips under its last line, less than the " + Arrondi(*ecart) +
                   " between two grids: that row did not grow to hold its lines\n";
        }
        if (!ecart && e < -20) {
            return "  the grid below the grown " + rang + " starts " + Arrondi(-e) + " twips over its last line\n";
        }
    }
    return {};
}

namespace {

// The words of one grid in its own lines of a text: its title words once
// in every band (the bands counted by the lines that start with its first
// title), every other word it shows exactly as often as it shows it.
std::string MotsComptes(const GrilleAttendue& g, const std::vector<std::vector<std::string>>& lignes) {
    std::map<std::string, int> trouves;
    for (const auto& l : lignes) {
        for (const std::string& m : l) ++trouves[m];
    }
    const std::vector<std::string>* premier = nullptr;
    for (const auto& t : g.entetes) {
        if (!t.empty()) {
            premier = &t;
            break;
        }
    }
    int bandes = 0;
    for (const auto& l : lignes) {
        if (premier && l.size() >= premier->size() && std::equal(premier->begin(), premier->end(), l.begin())) ++bandes;
    }
    if (premier && bandes == 0) return "  " + g.nom + ": no line of its text starts with its first title\n";
    std::map<std::string, int> attendus;
    for (std::size_t r = 0; r < g.lignes.size(); ++r) {
        const std::size_t t = r < g.entetes.size() ? g.entetes[r].size() : 0;
        for (std::size_t i = 0; i < g.lignes[r].size(); ++i) attendus[g.lignes[r][i]] += i < t ? bandes : 1;
    }
    std::string d;
    int n = 0;
    for (const auto& [m, fois] : attendus) {
        const int vus = trouves.contains(m) ? trouves[m] : 0;
        if (vus != fois && ++n <= 6) {
            d += "  " + g.nom + ": \"" + m + "\" printed " + std::to_string(vus) + " times in its lines (" +
                 std::to_string(bandes) + " bands), the grid shows it " + std::to_string(fois) + " times\n";
        }
    }
    if (n > 6) d += "  ... " + std::to_string(n - 6) + " more\n";
    return d;
}

// A grid whose rows cannot all be told apart in a band: its words are
// counted in the grid's own lines of the text, from line `k` to the line
// before the next grid's first row; `k` then goes past them.
std::string ParMots(const std::vector<GrilleAttendue>& grilles, std::size_t ig,
                    const std::vector<std::vector<std::string>>& lignes, std::size_t& k) {
    std::size_t e = lignes.size();
    if (ig + 1 < grilles.size()) {
        const GrilleAttendue& suivante = grilles[ig + 1];
        for (std::size_t r = 0; r < suivante.lignes.size(); ++r) {
            const auto& tete =
                r < suivante.entetes.size() && !suivante.entetes[r].empty() ? suivante.entetes[r] : suivante.lignes[r];
            if (tete.empty()) continue;
            for (std::size_t j = k; j < lignes.size() && e == lignes.size(); ++j) {
                if (lignes[j].size() >= tete.size() && std::equal(tete.begin(), tete.end(), lignes[j].begin())) e = j;
            }
            break;
        }
    }
    const std::vector<std::vector<std::string>> siennes(lignes.begin() + static_cast<std::ptrdiff_t>(k),
                                                        lignes.begin() + static_cast<std::ptrdiff_t>(e));
    k = e;
    return MotsComptes(grilles[ig], siennes);
}

}  // namespace

std::string BandesImprimees(const std::vector<GrilleAttendue>& grilles, std::string_view texte) {
    const auto lignes = LignesDuTexte(texte);
    std::size_t k = 0;
    for (std::size_t ig = 0; ig < grilles.size(); ++ig) {
        const GrilleAttendue& g = grilles[ig];
        const std::size_t n = g.lignes.size();
        bool avecTitres = false, sansTitre = false;
        for (std::size_t r = 0; r < n; ++r) avecTitres = avecTitres || (r < g.entetes.size() && !g.entetes[r].empty());
        // A row without title words cannot be told apart in a band.
        for (std::size_t r = 0; avecTitres && r < n; ++r) {
            const std::size_t t = r < g.entetes.size() ? g.entetes[r].size() : 0;
            if (t == 0 && !g.lignes[r].empty()) sansTitre = true;
        }
        if (sansTitre) {
            if (std::string d = ParMots(grilles, ig, lignes, k); !d.empty()) return d;
            continue;
        }
        // The words of each row after its title columns, and those printed
        // of them so far.
        std::vector<std::vector<std::string>> corps(n), lus(n);
        for (std::size_t r = 0; avecTitres && r < n; ++r) {
            const std::size_t t = r < g.entetes.size() ? g.entetes[r].size() : 0;
            corps[r].assign(g.lignes[r].begin() + static_cast<std::ptrdiff_t>(t), g.lignes[r].end());
        }
        // Without title columns the grid is one band: each row a line.
        if (!avecTitres) {
            for (std::size_t r = 0; r < n; ++r) {
                if (g.lignes[r].empty()) continue;
                std::size_t j = k;
                while (j < lignes.size() && lignes[j] != g.lignes[r]) ++j;
                if (j == lignes.size()) {
                    return "  " + g.nom + " row " + std::to_string(r + 1) + " \"" + EnTexte(g.lignes[r]) +
                           "\" is no line of the text\n";
                }
                k = j + 1;
            }
            continue;
        }
        for (int bande = 1;; ++bande) {
            bool avance = false;
            for (std::size_t r = 0; r < n; ++r) {
                if (g.entetes[r].empty()) continue;
                const auto& titre = g.entetes[r];
                std::size_t j = k;
                while (j < lignes.size() &&
                       !(lignes[j].size() >= titre.size() && std::equal(titre.begin(), titre.end(), lignes[j].begin()))) {
                    ++j;
                }
                if (j == lignes.size()) {
                    return "  " + g.nom + " row " + std::to_string(r + 1) + " \"" + EnTexte(titre) +
                           "\" is the start of no line of band " + std::to_string(bande) + "\n";
                }
                k = j + 1;
                for (auto m = lignes[j].begin() + static_cast<std::ptrdiff_t>(titre.size()); m != lignes[j].end(); ++m) {
                    lus[r].push_back(*m);
                    avance = true;
                }
                if (lus[r].size() > corps[r].size() || !std::equal(lus[r].begin(), lus[r].end(), corps[r].begin())) {
                    return "  " + g.nom + " row " + std::to_string(r + 1) + " prints \"" + EnTexte(lus[r]) +
                           "\" up to band " + std::to_string(bande) + ", the grid shows \"" + EnTexte(corps[r]) + "\"\n";
                }
            }
            if (lus == corps) break;
            if (!avance) return "  " + g.nom + ": band " + std::to_string(bande) + " prints none of the words left\n";
        }
    }
    return {};
}

}  // namespace korv::session
