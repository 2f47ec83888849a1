#include "session/verificateur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "formula/nombres.h"
#include "formula/valeur.h"
#include "grid/feuille.h"
#include "grid/grille_selection.h"
#include "grid/valeur_formatee.h"
#include "grid/tableau.h"
#include "print/export_tableau_rtf.h"
#include "print/feuille_imprimee.h"
#include "print/travail.h"
#include "platform/cp1252.h"
#include "print/classeur_xls_lu.h"
#include "programme/pilote_programme.h"
#include "rtf/document.h"
#include "rtf/lecteur.h"
#include "session/attentes.h"
#include "session/impression_lue.h"

namespace korv::session {

namespace fs = std::filesystem;

namespace {

std::string Cle(const std::string& page, const std::string& objet, int c, int r) {
    return page + "." + objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
}

void Ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << octets;
}

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The value a formula reads in the cell, as text; "" when it is empty,
// zero or an error, which a fill or a paste does not carry.
// A cell's value as a copy reads it: an invalidated cell gives its own figure.
std::string Valeur(grid::TableauClasse& g, int c, int r) {
    const formula::Valeur v = g.CaseValeurACopier(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    return v.estVide() || v.estErreur() || v.estNul() ? std::string() : v.EnTexte();
}

bool MemeFormat(grid::TableauClasse& a, int ca, int ra, grid::TableauClasse& b, int cb, int rb) {
    return a.Attribut(ca, ra).TypeAffichage == b.Attribut(cb, rb).TypeAffichage &&
           a.Attribut(ca, ra).SousFormat == b.Attribut(cb, rb).SousFormat;
}

std::pair<int, int> BlocTrie(grid::TableauClasse& g);

// A cell an entry reaches as it stands: editable, not folded, not in a
// column that sorts itself nor in the rows of a block that does (the sort
// moves what it receives with its row).
bool CibleStable(grid::TableauClasse& g, int c, int r) {
    if (const auto [d, f] = BlocTrie(g); d > 0 && r >= d && r <= f) return false;
    return g.DansGrille(c, r) && g.CaseEstEditable(c, r) && g.Colonne(c).Pliee == 0 && g.Ligne(r).Pliee == 0 &&
           g.Colonne(c).Marque3 == 0 && g.CaseFusion(c, r) == 0;
}

bool Portee(const std::string& v) { return !v.empty(); }

// A text copied or filled goes over on one line: the clipboard's field is
// one line, and the fill enters the text as that field holds it, each line
// break (CR LF, CR or LF) one blank.
std::string CommeCopiee(std::string_view v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
        s += v[i] == '\r' || v[i] == '\n' ? ' ' : v[i];
    }
    return s;
}

// The rows of a grid's block that sorts itself (named LIGTRIDEB and
// LIGTRIFIN) when one of its columns sorts itself; none otherwise.
std::pair<int, int> BlocTrie(grid::TableauClasse& g) {
    bool trie = false;
    for (int c = 1; c <= g.ColonneNb(); ++c) trie = trie || g.Colonne(c).Marque3 != 0;
    if (!trie) return {0, 0};
    int debut = 0, fin = 0;
    for (int c = 1; c <= g.ColonneNb(); ++c) {
        for (int r = 1; r <= g.LigneNb(); ++r) {
            if (g.CaseNom(c, r) == "LIGTRIDEB") debut = r;
            if (g.CaseNom(c, r) == "LIGTRIFIN") fin = r;
        }
    }
    return debut > 0 && fin >= debut ? std::pair{debut, fin} : std::pair{0, 0};
}

// The rows r1..r2 of a grid as tuples of what moves with a row: its
// entries, typed plainly or over a formula. Formulas belong to their
// places (the scene holds them, a plan does not store them): a sort or a
// removal moves only the rows' entries, so a formula counts as no content
// of its row; `Formules` holds them to their places.
std::multiset<std::vector<std::string>> Lignes(const Instantane& i, const std::string& base, int colonnes, int r1,
                                               int r2) {
    std::multiset<std::vector<std::string>> m;
    for (int r = r1; r <= r2; ++r) {
        std::vector<std::string> v;
        for (int c = 1; c <= colonnes; ++c) {
            const std::string cle = base + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
            auto k = i.textes.find(cle);
            const std::string texte = k == i.textes.end() ? "" : k->second;
            if (texte.empty() || texte.front() != '=') {
                v.push_back(texte);
            } else {
                auto e = i.entreesSurFormules.find(cle);
                v.push_back(e == i.entreesSurFormules.end() ? "" : e->second);
            }
        }
        m.insert(v);
    }
    return m;
}

// The formulas of rows r1..r2, place by place.
std::map<std::string, std::string> Formules(const Instantane& i, const std::string& base, int colonnes, int r1,
                                            int r2) {
    std::map<std::string, std::string> m;
    for (int r = r1; r <= r2; ++r) {
        for (int c = 1; c <= colonnes; ++c) {
            const std::string cle = base + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
            auto k = i.textes.find(cle);
            if (k != i.textes.end() && !k->second.empty() && k->second.front() == '=') m[cle] = k->second;
        }
    }
    return m;
}

// The rows of `a` missing from `b`.
std::vector<std::vector<std::string>> Manquantes(const std::multiset<std::vector<std::string>>& a,
                                                 const std::multiset<std::vector<std::string>>& b) {
    std::vector<std::vector<std::string>> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    return d;
}

std::string Texte(const std::vector<std::vector<std::string>>& lignes) {
    std::string s;
    for (const auto& l : lignes) {
        s += "  (";
        for (std::size_t k = 0; k < l.size(); ++k) s += (k ? " | " : "") + l[k];
        s += ")\n";
    }
    return s;
}

// Where the values of a pasted text fall, as (field, line) from the cell
// the paste starts on: a tab moves one column right; a CR, a lone LF or a
// CR LF one row down, back under the first column; other control
// characters are passed over. An empty field puts nothing anywhere.
std::vector<std::pair<int, int>> ChampsColles(std::string_view t) {
    std::vector<std::pair<int, int>> champs;
    int champ = 0, ligne = 0;
    for (std::size_t i = 0; i < t.size();) {
        const char x = t[i];
        if (x == '\t') {
            ++champ, ++i;
        } else if (x == '\r' || (x == '\n' && (i == 0 || t[i - 1] != '\r'))) {
            ++ligne, champ = 0, ++i;
        } else if (static_cast<unsigned char>(x) < 32) {
            ++i;
        } else {
            champs.emplace_back(champ, ligne);
            i = std::min(t.find_first_of("\t\r\n", i), t.size());
        }
    }
    return champs;
}

// Where two documents part: the offset, their sizes and the bytes there.
std::string OuDifferent(const std::string& a, const std::string& b) {
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    auto Hex = [&](const std::string& s) {
        std::string h;
        const char* chiffres = "0123456789ABCDEF";
        for (std::size_t i = k; i < std::min(s.size(), k + 12); ++i) {
            const auto u = static_cast<unsigned char>(s[i]);
            h += chiffres[u >> 4];
            h += chiffres[u & 15];
            h += ' ';
        }
        return h;
    };
    return " (sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(k) + ": " + Hex(a) + "/ " + Hex(b) + ")";
}

// A text as a printed cell shows it: a line break, written or "<br>",
// as one blank.
std::string SurUneLigne(std::string t) {
    for (std::size_t k; (k = t.find("<br>")) != std::string::npos;) t.replace(k, 4, " ");
    for (std::size_t k; (k = t.find("\r\n")) != std::string::npos;) t.replace(k, 2, " ");
    std::replace(t.begin(), t.end(), '\n', ' ');
    return t;
}

// What a printed or exported cell of the own scene's grids shows: what the
// screen shows, but for the differences the print's rules make: a figure
// prints its value with two decimals and no thousands blank, a percentage
// its value with two decimals and a % sign, a value of exactly 0 prints
// blank (one the screen only rounds to nought prints), and so do the cells
// below.
std::string Imprimable(grid::TableauClasse& g, int c, int r) {
    const std::string ecran = SurUneLigne(g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)));
    const auto& a = g.Attribut(c, r);
    // A cell the screen greys as invalid, an invisible cell and a white text
    // print nothing.
    if (g.CaseInvalidationCalculee(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)) || a.Invisible != 0 ||
        a.CouleurTexte == 0xFFFFFF) {
        return {};
    }
    const auto v = formula::LitNombre(Valeur(g, c, r));
    const bool chiffre = (a.TypeAffichage == 1 && a.SousFormat != 2 && a.SousFormat != 5) || a.TypeAffichage == 2;
    if (ecran.empty() || !chiffre) return ecran;
    if (!v) return ecran;
    if (*v == 0) return {};
    return grid::FormatDecimales(*v, 2, false) + (a.TypeAffichage == 2 ? "%" : "");
}

// The same from the rounded figure the screen shows, as today's print
// gives it while the known fault is mended.
std::string ImprimableArrondi(grid::TableauClasse& g, int c, int r) {
    std::string ecran = SurUneLigne(g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)));
    const auto& a = g.Attribut(c, r);
    std::erase_if(ecran, [](char k) { return k == ' ' || k == '\xA0' || k == '%'; });
    const auto v = formula::LitNombre(ecran);
    if (!v || *v == 0 || (a.TypeAffichage != 1 && a.TypeAffichage != 2)) return Imprimable(g, c, r);
    return grid::FormatDecimales(*v, 2, false) + (a.TypeAffichage == 2 ? "%" : "");
}

// Grids by page and name.
using Grilles = std::vector<std::pair<std::string, std::string>>;
const Grilles kGrillesImprimees{{"DEBUT", "T"}, {"DEBUT", "CHIFFRES"}, {"DEBUT", "M"}};

// Each printed (or exported) sheet against its grid's screen; `texte`
// gives the text of a sheet's cell.
std::string ContreEcran(Session& s, const Grilles& grilles, std::size_t feuilles, bool arrondiPermis,
                        const std::function<std::string(std::size_t, int, int)>& texte) {
    if (feuilles != grilles.size()) {
        return "  " + std::to_string(feuilles) + " sheets printed, not " + std::to_string(grilles.size()) + "\n";
    }
    std::string d;
    int n = 0;
    for (std::size_t k = 0; k < grilles.size(); ++k) {
        const auto& [page, objet] = grilles[k];
        grid::TableauClasse* g = s.Grille(page, objet);
        if (g == nullptr) return "  no grid " + page + "." + objet + "\n";
        for (int r = 1; r <= g->LigneNb(); ++r) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                const std::string attendu = Imprimable(*g, c, r), obtenu = texte(k, r, c);
                if (arrondiPermis && obtenu == ImprimableArrondi(*g, c, r)) continue;
                if (obtenu != attendu && ++n <= 6) {
                    d += "  " + Cle(page, objet, c, r) + ": expected \"" + attendu + "\", got \"" +
                         obtenu + "\"\n";
                }
            }
        }
    }
    if (n > 6) d += "  ... " + std::to_string(n - 6) + " more\n";
    return d;
}

std::string ImpressionContreEcran(Session& s, bool arrondiPermis, const Grilles& grilles = kGrillesImprimees) {
    const auto& feuilles = s.Pilote().Programme().TravailImpression().feuilles;
    return ContreEcran(s, grilles, feuilles.size(), arrondiPermis, [&](std::size_t k, int r, int c) {
        const grid::Feuille* f = feuilles[k]->Feuille();
        // A grid given a print title prints it in the sheet's first row.
        const int titre = feuilles[k]->LigneTitreImpression() ? 1 : 0;
        const grid::CelluleFeuille* y = f ? f->Cellule(r + titre, c) : nullptr;
        return y ? print::TexteCelluleFeuille(*y) : std::string();
    });
}

// The tab-delimited export: the sheets one after the other, an empty line
// between two.
std::string ExportContreEcran(Session& s, const std::string& chemin, bool arrondiPermis,
                              const Grilles& grilles = kGrillesImprimees, const std::vector<std::string>& titres = {}) {
    const std::string t = Lire(chemin);
    std::vector<std::vector<std::vector<std::string>>> feuilles(1);
    std::size_t debut = 0;
    while (debut < t.size()) {
        std::size_t fin = t.find("\r\n", debut);
        if (fin == std::string::npos) fin = t.size();
        const std::string ligne = t.substr(debut, fin - debut);
        debut = fin + 2;
        if (ligne.empty()) {
            feuilles.emplace_back();
            continue;
        }
        std::vector<std::string> champs;
        std::size_t a = 0;
        for (std::size_t b; (b = ligne.find('\t', a)) != std::string::npos; a = b + 1) champs.push_back(ligne.substr(a, b - a));
        champs.push_back(ligne.substr(a));
        feuilles.back().push_back(champs);
    }
    // A grid given a print title exports it alone on the sheet's first line.
    std::string d;
    for (std::size_t k = 0; k < titres.size() && k < feuilles.size(); ++k) {
        const auto& f = feuilles[k];
        if (f.empty() || f[0].empty() || f[0][0] != titres[k] ||
            std::any_of(f[0].begin() + 1, f[0].end(), [](const std::string& x) { return !x.empty(); })) {
            d += "  sheet " + std::to_string(k + 1) + " does not start with its title \"" + titres[k] + "\"\n";
        }
    }
    return d + ContreEcran(s, grilles, feuilles.size(), arrondiPermis, [&](std::size_t k, int r, int c) {
        const auto& f = feuilles[k];
        if (k < titres.size()) ++r;
        if (r > static_cast<int>(f.size()) || c > static_cast<int>(f[r - 1].size())) return std::string();
        return f[r - 1][c - 1];
    });
}

// The workbook export, read back by libfreexl: each sheet's cells as the
// text export prints them; a figure is its cell's value (a percentage's
// as a fraction, which the sheet's "0.00%" shows in percent), and a cell
// the print leaves blank holds nothing.
std::string ClasseurContreEcran(Session& s, const std::string& chemin, const Grilles& grilles = kGrillesImprimees,
                                const std::vector<std::string>& titres = {}) {
    const print::test::LectureFreexl l = print::test::LireAvecFreexl(chemin);
    if (l.code != FREEXL_OK) return "  libfreexl cannot read the workbook (" + std::to_string(l.code) + ")\n";
    std::string d;
    for (std::size_t k = 0; k < titres.size() && k < l.feuilles.size(); ++k) {
        const auto i = l.feuilles[k].valeurs.find({0u, static_cast<unsigned short>(0)});
        if (i == l.feuilles[k].valeurs.end() || platform::Utf8VersCp1252(i->second.substr(2)) != titres[k]) {
            d += "  sheet " + std::to_string(k + 1) + " does not start with its title \"" + titres[k] + "\"\n";
        }
    }
    // The workbook's sheets past the grids' are empty.
    std::size_t feuilles = l.feuilles.size();
    while (feuilles > grilles.size() && l.feuilles[feuilles - 1].valeurs.empty()) --feuilles;
    return d + ContreEcran(s, grilles, feuilles, false, [&](std::size_t k, int r, int c) -> std::string {
        const auto& valeurs = l.feuilles[k].valeurs;
        const unsigned ligne = static_cast<unsigned>(r - 1 + (k < titres.size() ? 1 : 0));
        const auto i = valeurs.find({ligne, static_cast<unsigned short>(c - 1)});
        if (i == valeurs.end()) return {};
        const std::string& v = i->second;
        if (v.starts_with("t:")) return platform::Utf8VersCp1252(v.substr(2));
        grid::TableauClasse* g = s.Grille(grilles[k].first, grilles[k].second);
        const std::string imprimable = Imprimable(*g, c, r);
        const auto valeur = formula::LitNombre(Valeur(*g, c, r));
        if (!v.starts_with("n:") || imprimable.empty() || !valeur) return v;
        const double x = std::stod(v.substr(2)) * (g->Attribut(c, r).TypeAffichage == 2 ? 100 : 1);
        if (std::fabs(x - *valeur) > 1e-9 * std::max(1.0, std::fabs(*valeur))) return v + " (the cell's value " + Valeur(*g, c, r) + ")";
        return imprimable;
    });
}

// A cell of a grid exported into an RTF text: what the screen shows, a
// line break one blank; blank where a print leaves it blank. Its figures
// are not the print's: the table takes the display text.
std::string ExportableEnTexte(grid::TableauClasse& g, int c, int r) {
    if (Imprimable(g, c, r).empty()) return {};
    return SurUneLigne(g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)));
}

// The grids a print shows, as the screen shows them, each row the words
// of its cells in column order, with the print's differences.
std::vector<GrilleAttendue> GrillesAttendues(Session& s, const Grilles& grilles,
                                             std::string (*texte)(grid::TableauClasse&, int, int) = Imprimable) {
    std::vector<GrilleAttendue> v;
    for (const auto& [page, objet] : grilles) {
        GrilleAttendue a{page + "." + objet, {}};
        if (grid::TableauClasse* g = s.Grille(page, objet)) {
            for (int r = 1; r <= g->LigneNb(); ++r) {
                std::vector<std::string> mots;
                for (int c = 1; c <= g->ColonneNb(); ++c) {
                    for (std::string& m : Mots(texte(*g, c, r))) mots.push_back(std::move(m));
                }
                a.lignes.push_back(std::move(mots));
            }
        }
        v.push_back(std::move(a));
    }
    return v;
}

// The print read back from its PDF file against the screen: the own
// scene's grids row by row, each row a printed line; the sample's, cut into
// bands across its pages, word by word.
std::string PdfContreEcran(Session& s, const Grilles& grilles, bool parLignes) {
    if (!s.ErreurImpression().empty()) return "  the print did not go through: " + s.ErreurImpression() + "\n";
    const auto texte = TextePdf(s.Pdf());
    if (!texte) return "  pdftotext could not read " + s.Pdf() + " (poppler-utils is one of the packages `make deps` installs)\n";
    const auto attendues = GrillesAttendues(s, grilles);
    std::string d = parLignes ? LignesImprimees(attendues, *texte) : MotsImprimes(attendues, *texte);
    if (!d.empty() && std::getenv("KORV_SESSION_PDF") != nullptr) d += "--- printed text:\n" + *texte + "---\n";
    return d;
}

// The sample's print and export buttons against the screen: the sheets
// the print copies, its PDF file and the tab-delimited export hold what
// the grids they name show. "" when they do, or for another button.
std::string ExempleContreEcran(Session& s, const Operation& o) {
    const Grilles plan{{"DEBUT", "TRESORERIE"}, {"FINANCES", "PREVISIONS"}};
    const Grilles previsions{{"FINANCES", "PREVISIONS"}};
    const Grilles tableaux{{"DEBUT", "TRESORERIE"}, {"FINANCES", "PREVISIONS"}, {"TDBPAC", "PAC"}, {"GRAPHIQUE", "DONNEES"}};
    if (o.page == "IMPRESSION" && (o.objet == "IMPRIMER_PLAN" || o.objet == "IMPRIMER_PREVISIONS")) {
        const Grilles& g = o.objet == "IMPRIMER_PLAN" ? plan : previsions;
        if (const std::string d = ImpressionContreEcran(s, false, g); !d.empty()) return "the print differs from the screen:\n" + d;
        if (const std::string d = PdfContreEcran(s, g, false); !d.empty()) return "the printed PDF differs from the screen:\n" + d;
    }
    // The texts with the grids as tables, read back by the program's own
    // RTF reader: every word the grids show is there.
    if (o.page == "EXPORTER" && o.objet == "TEXTES") {
        const rtf::LectureRtf l = rtf::LireRtf(Lire(s.Chemin(o.texte)));
        if (!l.document) return "the RTF export cannot be read back: " + l.erreur;
        const std::string texte = platform::U32VersCp1252(l.document->TexteBrut());
        if (const std::string d = MotsImprimes(GrillesAttendues(s, plan, ExportableEnTexte), texte); !d.empty()) {
            if (std::getenv("KORV_SESSION_PDF") != nullptr) return "the RTF export differs from the screen:\n" + d + "--- exported text:\n" + texte + "---\n";
            return "the RTF export differs from the screen:\n" + d;
        }
    }
    if (o.page == "EXPORTER" && o.objet == "TABLEAUX") {
        const std::vector<std::string> titres{"Tr\xE9sorerie de d\xE9part", "Pr\xE9visions mensuelles",
                                              "Actions commerciales", "R\xE9sultat par ann\xE9" "e"};
        const std::string d = o.texte.ends_with(".xls") ? ClasseurContreEcran(s, s.Chemin(o.texte), tableaux, titres)
                                                        : ExportContreEcran(s, s.Chemin(o.texte), false, tableaux, titres);
        if (!d.empty()) return "the export differs from the screen:\n" + d;
    }
    return {};
}

}  // namespace

Verificateur::Verificateur(const SceneJouee& scene, Options options, std::string dossier)
    : scene_(scene), options_(options), dossier_(std::move(dossier)), textes_(scene) {
    fs::create_directories(dossier_);
    auto s = Demarrer("fixe");
    fixe_ = s->Octets();
}

Verificateur::~Verificateur() {
    std::error_code e;
    fs::remove_all(dossier_, e);
}

std::unique_ptr<Session> Verificateur::Demarrer(const std::string& sousDossier) {
    const fs::path d = fs::path(dossier_) / sousDossier;
    fs::remove_all(d);
    fs::create_directories(d);
    // Only the session played prints to a file: the others never print.
    auto s = std::make_unique<Session>(scene_, d.string(), sousDossier == "jeu");
    if (!fixe_.empty()) Ecrire(s->Chemin("fixe"), fixe_);
    return s;
}

std::optional<Echec> Verificateur::Rejouer(const std::vector<Operation>& sequence) {
    ++sequences;
    auto s = Demarrer("jeu");
    copie_ = {};
    textes_.Reprendre();
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        if (auto e = Pas(*s, sequence[k], static_cast<int>(k), k + 1 == sequence.size())) return e;
    }
    return std::nullopt;
}

std::optional<Echec> Verificateur::Tirer(std::uint64_t graine, int n, std::vector<Operation>& sequence) {
    ++sequences;
    Tirage t(graine);
    auto s = Demarrer("jeu");
    copie_ = {};
    textes_.Reprendre();
    sequence.clear();
    for (int k = 0; k < n; ++k) {
        sequence.push_back(s->Tirer(t));
        if (auto e = Pas(*s, sequence.back(), k, k + 1 == n)) return e;
    }
    return std::nullopt;
}

std::optional<Echec> Verificateur::Pas(Session& s, const Operation& o, int index, bool dernier) {
    ++etapes;
    auto E = [&](std::string invariant, std::string detail) {
        return std::optional<Echec>(Echec{index, std::move(invariant), std::move(detail)});
    };
    const Instantane avant = s.Prendre();
    const bool modifieAvant = s.Modifie();
    const std::size_t messagesAvant = s.NombreMessages();
    // A click while a cell's box is open only ends the edit: what was
    // clicked does not act, as the rule for a click elsewhere says.
    const bool boiteOuverte = s.Pilote().BoiteEdition().visible;
    // What the gestures, prints of chosen pages and OUTILS's buttons must leave.
    const Attente attente(s, o);
    const std::string journalAvant = s.Journal();
    grid::TableauClasse* g = o.page.empty() ? nullptr : s.Grille(o.page, o.objet);
    const std::string base = o.page + "." + o.objet;
    // What a round trip compares with, read before the operation.
    std::map<std::pair<int, int>, std::string> attendu;
    std::map<std::pair<int, int>, std::string> sources;
    std::set<std::string> cibles;
    std::map<std::pair<int, int>, std::string> valeursAvant;
    const bool avecCopie = o.genre == Genre::Coller && o.texte.empty() && copie_.valide;
    int zc1 = o.c, zr1 = o.r, zc2 = o.c, zr2 = o.r;
    // A paste starts on the cell the press selects, or on the first column
    // of the merged run pressed (the run widens the selection to it): each
    // line starts again under that column, one displayed row further down,
    // and each field one displayed column further right. A copy pasted
    // gives each cell the value of the field that lands there.
    if (g != nullptr && o.genre == Genre::Coller && g->DansGrille(o.c, o.r)) {
        const int ca = g->ColonneStockeeVersAffichee(g->CaseFusion(o.c, o.r) != 0 ? g->FusionPremiereColonne(o.c, o.r) : o.c);
        const int ra = g->LigneStockeeVersAffichee(o.r);
        grid::TableauClasse* gs = avecCopie ? s.Grille(copie_.page, copie_.objet) : nullptr;
        zr1 = g->LigneNb() + 1, zr2 = 0;
        for (const auto& [champ, ligne] :
             ChampsColles(o.texte.empty() ? s.Pilote().PressePapier().texte : o.texte)) {
            const int c = g->ColonneAfficheeVersStockee(ca + champ), r = g->LigneAfficheeVersStockee(ra + ligne);
            // A folded row or column, or a cell not open to entry, takes nothing.
            if (!g->DansGrille(c, r) || g->Colonne(c).Pliee != 0 || g->Ligne(r).Pliee != 0 || !g->CaseEstEditable(c, r)) {
                continue;
            }
            cibles.insert(Cle(o.page, o.objet, c, r));
            zr1 = std::min(zr1, r), zr2 = std::max(zr2, r);
            const auto source = copie_.champs.find({champ, ligne});
            if (gs == nullptr || source == copie_.champs.end()) continue;
            const auto [cs, rs] = source->second;
            const std::string v = CommeCopiee(copie_.valeurs[{cs, rs}]);
            if (Portee(v) && CibleStable(*g, c, r) && MemeFormat(*gs, cs, rs, *g, c, r)) attendu[{c, r}] = v;
        }
    }
    if (g != nullptr && o.genre != Genre::Coller) {
        if (o.genre == Genre::Effacer || o.genre == Genre::Remplir) zc2 = o.c2, zr2 = o.r2;
        if (zc1 > zc2) std::swap(zc1, zc2);
        if (zr1 > zr2) std::swap(zr1, zr2);
        for (int c = zc1; c <= zc2; ++c) {
            for (int r = zr1; r <= zr2; ++r) cibles.insert(Cle(o.page, o.objet, c, r));
        }
        if (o.genre == Genre::Remplir) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                for (int r = 1; r <= g->LigneNb(); ++r) valeursAvant[{c, r}] = Valeur(*g, c, r);
            }
        }
    }

    // The rows a removal takes out: those the grid's last selection spans
    // (valid or not: a click on the button takes the focus from the grid),
    // in order and cut to the block between the named cells.
    std::pair<int, int> lignesChoisies{0, -1};
    if (grid::TableauClasse* t = s.Grille("DEBUT", "T"); t && o.genre == Genre::Bouton && o.objet == "B_CACHE") {
        grid::SelectionTableau sel = t->Selection();
        grid::SelectionDepuisPremiereDerniere(*t, sel, true);
        int a = t->LigneAfficheeVersStockee(sel.HautGaucheLigne), b = t->LigneAfficheeVersStockee(sel.BasDroiteLigne);
        if (a >= 1 && b >= 1 && a <= b) {
            constexpr int d = 1, f = 5;
            a = std::min(std::max(a, d), f);
            b = std::max(std::min(b, f), d);
            lignesChoisies = {a, b};
        }
    }

    // SAISIEOUCALCULFIXE keeps the figures it fixes.
    if (o.genre == Genre::Bouton && o.objet == "B_FIXE" && o.page == "DEBUT") {
        if (grid::TableauClasse* d = s.Grille("DEBUT", "CHIFFRES")) {
            for (const auto& [c, r] : {std::pair{2, 1}, std::pair{1, 5}}) attendu[{c, r}] = Valeur(*d, c, r);
        }
    }
    // A fill is read on the selection the press made (a merged run widens
    // it): each row takes its first cell's value when the fill spreads
    // across, the first row's when it goes down; the first column keeps
    // its values.
    const auto RemplissageAttendu = [&] {
        if (g == nullptr || !g->SelectionEstValide()) return;
        const grid::SelectionTableau& z = g->Selection();
        const int c1 = g->ColonneAfficheeVersStockee(std::min(z.HautGaucheColonne, z.BasDroiteColonne));
        const int c2 = g->ColonneAfficheeVersStockee(std::max(z.HautGaucheColonne, z.BasDroiteColonne));
        const int r1 = g->LigneAfficheeVersStockee(std::min(z.HautGaucheLigne, z.BasDroiteLigne));
        const int r2 = g->LigneAfficheeVersStockee(std::max(z.HautGaucheLigne, z.BasDroiteLigne));
        if (c1 == 0 || c2 == 0 || r1 == 0 || r2 == 0) return;
        for (int r = r1; r <= r2; ++r) {
            const int rs = c1 != c2 ? r : r1;
            const std::string v = valeursAvant[{c1, rs}];
            // A source its formula computes may read the cells the fill
            // enters, and follows them: only entries are held to their values.
            const grid::CaseTableau* x = g->Case(c1, r);
            const bool calculee = x != nullptr && grid::EstFormule(x->Texte) &&
                                  x->ResultatType != grid::resultat::kEntreeSurFormule;
            // A source in the rows of a block that sorts itself goes with its
            // row when the fill's entries sort the block.
            const auto [d, f] = BlocTrie(*g);
            const bool trie = d > 0 && r >= d && r <= f;
            if ((c1 != c2 || r == r1) && !calculee && !trie) sources[{c1, r}] = valeursAvant[{c1, r}];
            for (int c = c1; c <= c2; ++c) {
                if ((c == c1 && r == r1) || !CibleStable(*g, c, r) || !MemeFormat(*g, c1, rs, *g, c, r)) continue;
                if (Portee(v)) attendu[{c, r}] = CommeCopiee(v);
            }
        }
    };

    const bool formuleAvant = g != nullptr && o.genre == Genre::Retaper && CibleStable(*g, o.c, o.r) &&
                              g->Case(o.c, o.r) != nullptr && g->Case(o.c, o.r)->Texte.starts_with('=');

    // The figures of a block's columns that sort themselves, computed ones
    // included, read before the operation: the sort that follows an entry
    // moves them and loses none but those the entry replaced.
    std::map<std::pair<int, int>, std::string> clesAvant;
    if (g != nullptr) {
        if (const auto [d, f] = BlocTrie(*g); d > 0) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                if (g->Colonne(c).Marque3 == 0) continue;
                for (int r = d; r <= f; ++r) clesAvant[{c, r}] = Valeur(*g, c, r);
            }
        }
    }

    const bool jouee = s.Jouer(o);
    if (jouee && o.genre == Genre::Remplir) RemplissageAttendu();
    // The zone the operation took, as the selection reached it (a merged
    // run widens it).
    if (jouee && g != nullptr && g->SelectionEstValide() &&
        (o.genre == Genre::Effacer || o.genre == Genre::Remplir)) {
        const grid::SelectionTableau& z = g->Selection();
        for (int ca = std::min(z.HautGaucheColonne, z.BasDroiteColonne); ca <= std::max(z.HautGaucheColonne, z.BasDroiteColonne); ++ca) {
            for (int ra = std::min(z.HautGaucheLigne, z.BasDroiteLigne); ra <= std::max(z.HautGaucheLigne, z.BasDroiteLigne); ++ra) {
                const int c = g->ColonneAfficheeVersStockee(ca), r = g->LigneAfficheeVersStockee(ra);
                if (c > 0 && r > 0) cibles.insert(Cle(o.page, o.objet, c, r));
            }
        }
    }

    // No fault.
    if (const std::string j = s.Journal();
        j.size() > journalAvant.size() && !attente.ErreurPermise(j.substr(journalAvant.size()))) {
        return E("no fault", "error logged:\n" + j);
    }
    std::size_t permis = 0;
    if (jouee && o.genre == Genre::Effacer) permis = 1;
    // A reveal past the block's last row says so.
    if (jouee && o.genre == Genre::Bouton && o.objet == "B_REVELE" && s.NombreMessages() == messagesAvant + 1 &&
        s.Message(messagesAvant).starts_with("Le nombre de lignes maximum")) {
        permis = 1;
    }
    // A file written again asks whether to replace it.
    if (jouee && o.genre == Genre::Bouton && !o.texte.empty() && s.NombreMessages() == messagesAvant + 1 &&
        s.Message(messagesAvant).find("exist") != std::string::npos) {
        permis = 1;
    }
    permis = std::max(permis, attente.MessagesPermis(s, messagesAvant));
    for (std::size_t k = messagesAvant + permis; k < s.NombreMessages(); ++k) {
        return E("no fault", "message box \"" + s.Message(k) + "\"");
    }
    if (o.genre == Genre::Effacer && jouee && s.NombreMessages() == messagesAvant + 1 &&
        !s.Message(messagesAvant).starts_with("Etes-vous s")) {
        return E("no fault", "message box \"" + s.Message(messagesAvant) + "\"");
    }
    const bool remetAZero = o.genre == Genre::Enregistrer || o.genre == Genre::Ouvrir || o.genre == Genre::Nouveau;
    if (jouee && remetAZero && s.Modifie()) return E("no fault", "the plan is marked modified just after it");
    const bool neutre = o.genre == Genre::Laisser || o.genre == Genre::Copier || o.genre == Genre::Touche ||
                        (o.genre == Genre::Effacer && o.texte != "oui") ||
                        o.genre == Genre::Arbre ||
                        (o.genre == Genre::Bouton && o.texte.empty() && !o.objet.starts_with("B_") &&
                         !scene_.saisissants.contains(o.objet));
    if (!modifieAvant && neutre && s.Modifie()) {
        return E("no fault", "an operation that changed nothing marked the plan modified");
    }

    const Instantane apres = s.Prendre();

    // Conservation.
    if (jouee && neutre && avant.textes != apres.textes) {
        return E("conservation", "an operation that enters nothing changed cells:\n" +
                                     Differences(avant.textes, apres.textes));
    }
    const bool entre = o.genre == Genre::Saisir || o.genre == Genre::Frapper || o.genre == Genre::Retaper ||
                       o.genre == Genre::Coller || o.genre == Genre::Remplir || o.genre == Genre::Cocher ||
                       o.genre == Genre::Fleche ||
                       (o.genre == Genre::Effacer && o.texte == "oui");
    if (jouee && entre && g != nullptr) {
        const auto [d, f] = BlocTrie(*g);
        std::map<std::string, std::string> x = avant.textes, y = apres.textes;
        for (const std::string& k : cibles) x.erase(k), y.erase(k);
        if (d > 0) {
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                for (int r = d; r <= f; ++r) x.erase(Cle(o.page, o.objet, c, r)), y.erase(Cle(o.page, o.objet, c, r));
            }
            // The block's rows, each compared whole: those the entry did not
            // reach are all still there.
            const auto manquantes = Manquantes(Lignes(avant, base, g->ColonneNb(), d, f),
                                               Lignes(apres, base, g->ColonneNb(), d, f));
            int atteintes = 0;
            for (int r = d; r <= f; ++r) atteintes += r >= zr1 && r <= zr2 ? 1 : 0;
            if (static_cast<int>(manquantes.size()) > atteintes) {
                return E("conservation", "rows of the sorted block lost by an entry:\n" + Texte(manquantes));
            }
            const auto fa = Formules(avant, base, g->ColonneNb(), d, f), fb = Formules(apres, base, g->ColonneNb(), d, f);
            if (fa != fb) return E("conservation", "formulas of the sorted block moved or lost:\n" + Differences(fa, fb));
            // A row keyed by its formula's figure keeps its place: moved, the
            // figure stays with the formula, under another row's entry, and
            // the row's place shows none.
            std::map<int, std::multiset<std::string>> avantCles, apresCles;
            for (const auto& [cr, v] : clesAvant) {
                const bool cible = cibles.contains(Cle(o.page, o.objet, cr.first, cr.second));
                if (Portee(v) && !cible) avantCles[cr.first].insert(v);
                if (const std::string w = Valeur(*g, cr.first, cr.second); Portee(w)) apresCles[cr.first].insert(w);
            }
            for (const auto& [c, avantColonne] : avantCles) {
                std::vector<std::string> perdues;
                std::set_difference(avantColonne.begin(), avantColonne.end(), apresCles[c].begin(), apresCles[c].end(),
                                    std::back_inserter(perdues));
                if (!perdues.empty()) {
                    std::string l;
                    for (const std::string& v : perdues) l += "  " + v + "\n";
                    return E("conservation", "figures of the sorted column " + std::to_string(c) +
                                                 " lost by its sort:\n" + l);
                }
            }
        }
        if (x != y) return E("conservation", "an entry changed cells it does not target:\n" + Differences(x, y));
    }
    if (jouee && o.genre == Genre::Bouton && g == nullptr) {
        // The removal, the reveal and the sort of the own scene's rows.
        if (grid::TableauClasse* t = s.Grille("DEBUT", "T"); t && o.page == "DEBUT") {
            const bool tri = o.objet == "B_TRI", cache = o.objet == "B_CACHE", revele = o.objet == "B_REVELE";
            if (tri || cache || revele) {
                const int r2 = tri ? 4 : 5;
                const auto manquantes = Manquantes(Lignes(avant, "DEBUT.T", t->ColonneNb(), 1, r2),
                                                   Lignes(apres, "DEBUT.T", t->ColonneNb(), 1, r2));
                // A removal takes the chosen rows out of the block, and only them.
                const auto choisies =
                    cache ? Lignes(avant, "DEBUT.T", t->ColonneNb(), lignesChoisies.first, lignesChoisies.second)
                          : std::multiset<std::vector<std::string>>{};
                if (!Manquantes(std::multiset<std::vector<std::string>>(manquantes.begin(), manquantes.end()), choisies)
                         .empty()) {
                    return E("conservation", std::string(tri ? "TRI" : cache ? "a removal" : "a reveal") +
                                                 " lost rows:\n" + Texte(manquantes));
                }
                const auto fa = Formules(avant, "DEBUT.T", t->ColonneNb(), 1, r2);
                const auto fb = Formules(apres, "DEBUT.T", t->ColonneNb(), 1, r2);
                if (fa != fb) {
                    return E("conservation", std::string(tri ? "TRI" : cache ? "a removal" : "a reveal") +
                                                 " moved or lost formulas:\n" + Differences(fa, fb));
                }
            }
        }
    }

    // Round trip.
    grid::TableauClasse* gd = o.genre == Genre::Bouton ? s.Grille("DEBUT", "CHIFFRES") : g;
    if (jouee && gd != nullptr) {
        for (const auto& [cr, v] : attendu) {
            const std::string w = Valeur(*gd, cr.first, cr.second);
            if (w != v) {
                return E("round trip", Cle(o.page, o.genre == Genre::Bouton ? "CHIFFRES" : o.objet, cr.first, cr.second) +
                                           " holds " + w + ", not the value " + v + " it was given");
            }
        }
        for (const auto& [cr, v] : sources) {
            if (Valeur(*gd, cr.first, cr.second) != v) {
                return E("round trip", "the fill changed its source " + Cle(o.page, o.objet, cr.first, cr.second) +
                                           " from " + v + " to " + Valeur(*gd, cr.first, cr.second));
            }
        }
    }
    // What the user typed is kept, even the figure the formula showed.
    if (jouee && formuleAvant && !scene_.nonEnregistrees.contains(Cle(o.page, o.objet, o.c, o.r)) &&
        g->CaseResultatType(static_cast<std::uint8_t>(o.c), static_cast<std::uint8_t>(o.r)) != 1) {
        return E("round trip", Cle(o.page, o.objet, o.c, o.r) + ": the figure typed over its formula is not kept as its entry");
    }
    if (jouee && o.genre == Genre::Copier && g != nullptr) {
        copie_ = {o.page, o.objet, {}, {}, true};
        // What the press selected (a merged run widens it) is what was
        // copied, displayed row by displayed row: a folded row or column
        // gives no field.
        if (g->SelectionEstValide()) {
            const grid::SelectionTableau& z = g->Selection();
            int ligne = 0;
            for (int ra = std::min(z.HautGaucheLigne, z.BasDroiteLigne); ra <= std::max(z.HautGaucheLigne, z.BasDroiteLigne);
                 ++ra) {
                const int r = g->LigneAfficheeVersStockee(ra);
                if (r < 1 || r > g->LigneNb() || g->Ligne(r).Pliee != 0) continue;
                int champ = 0;
                for (int ca = std::min(z.HautGaucheColonne, z.BasDroiteColonne);
                     ca <= std::max(z.HautGaucheColonne, z.BasDroiteColonne); ++ca) {
                    const int c = g->ColonneAfficheeVersStockee(ca);
                    if (c < 1 || c > g->ColonneNb() || g->Colonne(c).Pliee != 0) continue;
                    copie_.champs[{champ++, ligne}] = {c, r};
                    copie_.valeurs[{c, r}] = Valeur(*g, c, r);
                }
                ++ligne;
            }
        }
    }
    if (o.genre == Genre::Coller && !o.texte.empty()) copie_.valide = false;

    if (auto m = attente.Verifier(s, jouee)) return E(m->invariant, m->detail);
    if (const std::string d = textes_.Verifier(s); !d.empty()) return E("texts", "texts drawn cut:\n" + d);

    // A button of the way between pages shows its page.
    if (jouee && o.genre == Genre::Bouton) {
        // The start page's ways come back to it with RETOUR; a page the plan
        // tree shows goes back in the history.
        const bool chemin = std::any_of(scene_.chemins.begin(), scene_.chemins.end(),
                                        [&](const auto& x) { return x.first == o.page; });
        std::string cible = o.objet == "RETOUR" && chemin ? scene_.depart : "";
        for (const auto& [page, bouton] : scene_.chemins) {
            if (bouton == o.objet) cible = page;
        }
        if (!cible.empty() && s.PageCourante() != cible && !boiteOuverte) {
            return E("no fault", "a click on " + o.objet + " did not show page " + cible);
        }
    }

    // Print and export. A click while a cell's box is open only ends the
    // edit: the button prints and exports nothing.
    if (jouee && o.genre == Genre::Bouton && !boiteOuverte) {
        if (o.objet == "B_IMPRIME") {
            if (const std::string d = ImpressionContreEcran(s, false); !d.empty()) {
                return E("print", "the print differs from the screen:\n" + d);
            }
            if (const std::string d = PdfContreEcran(s, kGrillesImprimees, true); !d.empty()) {
                return E("print", "the printed PDF differs from the screen:\n" + d);
            }
        }
        if (o.objet == "B_EXPORTE") {
            const std::string d = o.texte.ends_with(".xls") ? ClasseurContreEcran(s, s.Chemin(o.texte))
                                                            : ExportContreEcran(s, s.Chemin(o.texte), false);
            if (!d.empty()) return E("print", "the export differs from the screen:\n" + d);
        }
        if (const std::string d = ExempleContreEcran(s, o); !d.empty()) return E("print", d);
    }

    // Independence, and a plan opened gives back the bytes it was read from.
    // The page shown again once the plan is read may run a script that acts
    // on cells (the closing date greys the months it closes): the plan then
    // saves what a fresh program saves that opens it on that page.
    if (jouee && o.genre == Genre::Ouvrir && o.texte != "fixe") {
        const std::string lu = Lire(s.Chemin(o.texte));
        if (const std::string o2 = s.Octets(); o2 != lu) {
            auto f = Demarrer("reference");
            f->Montrer(s.PageCourante());
            Ecrire(f->Chemin(o.texte), lu);
            f->Ouvrir(f->Chemin(o.texte));
            if (f->PageCourante() != s.PageCourante() || f->Octets() != o2) {
                return E("independence", "the plan opened saves other bytes than it was read from, and than a fresh "
                                         "program that opens it on the same page" + OuDifferent(lu, o2));
            }
        }
    }
    if (jouee && ((o.genre == Genre::Ouvrir && o.texte == "fixe") || o.genre == Genre::Nouveau)) {
        if (auto e = Independance(s, o.genre == Genre::Nouveau ? "" : "fixe", index, false)) return e;
    }

    // Reopen.
    if (dernier || (index + 1) % options_.reouvrirChaque == 0) {
        if (auto e = Reouvrir(s, index)) return e;
    }
    if (dernier) {
        if (auto e = Independance(s, "fixe", index, true)) return e;
        if (auto e = Independance(s, "", index, true)) return e;
    }
    return std::nullopt;
}

std::optional<Echec> Verificateur::Reouvrir(Session& s, int index) {
    const std::string octets = s.Octets();
    auto f = Demarrer("frais");
    const std::string chemin = f->Chemin("reouvert");
    Ecrire(chemin, octets);
    // Read on a page whose scripts act on no cell, the plan saves the bytes
    // it was saved with. The scripts a page runs each time it is shown set
    // cell states the plan saves (the closing date greys the months it
    // closes): once they ran again, the bytes are not compared.
    f->Montrer(scene_.lecture);
    f->Ouvrir(chemin);
    if (const std::string o2 = f->Octets(); o2 != octets) {
        return Echec{index, "reopen", "the plan opened again saves other bytes" + OuDifferent(octets, o2)};
    }
    // The pages the session showed, in the order it first showed them: the
    // scripts they run when shown set cell states the plan saves.
    for (const std::string& page : s.PagesMontrees()) f->Montrer(page);
    f->Montrer(s.PageCourante());
    const Instantane a = s.Prendre(), b = f->Prendre();
    if (a.page != b.page) return Echec{index, "reopen", "the fresh program could not show page " + a.page};
    const std::set<std::string>& exceptions = scene_.nonEnregistrees;
    if (const std::string d = Differences(a.textes, b.textes, exceptions); !d.empty()) {
        return Echec{index, "reopen", "cells hold other texts once the plan is opened again:\n" + d};
    }
    if (const std::string d = Differences(a.ecran, b.ecran, exceptions); !d.empty()) {
        return Echec{index, "reopen", "cells show other texts once the plan is opened again:\n" + d};
    }
    if (!f->Journal().empty()) return Echec{index, "reopen", "error logged opening the plan:\n" + f->Journal()};
    return std::nullopt;
}

std::optional<Echec> Verificateur::Independance(Session& s, const std::string& plan, int index, bool faire) {
    const std::string page = s.PageCourante();
    const std::string cle = plan + "|" + page;
    if (!references_.contains(cle)) {
        auto f = Demarrer("reference");
        f->Montrer(page);
        if (plan.empty()) {
            f->Nouveau();
        } else {
            f->Ouvrir(f->Chemin(plan));
        }
        references_[cle] = {f->Prendre(), f->Octets()};
    }
    if (faire && plan.empty()) s.Nouveau();
    if (faire && !plan.empty()) s.Ouvrir(s.Chemin(plan));
    const Reference& ref = references_[cle];
    const std::string quoi = plan.empty() ? "a new plan" : "the plan " + plan;
    const Instantane v = s.Prendre();
    const std::set<std::string>& exceptions = scene_.nonEnregistrees;
    if (const std::string d = Differences(ref.vue.textes, v.textes, exceptions); !d.empty()) {
        return Echec{index, "independence", quoi + " holds other texts than in a fresh program:\n" + d};
    }
    if (const std::string d = Differences(ref.vue.ecran, v.ecran, exceptions); !d.empty()) {
        return Echec{index, "independence", quoi + " shows other texts than in a fresh program:\n" + d};
    }
    if (const std::string o2 = s.Octets(); o2 != ref.octets) {
        return Echec{index, "independence", quoi + " saves other bytes than in a fresh program" + OuDifferent(ref.octets, o2)};
    }
    return std::nullopt;
}

std::vector<Operation> Verificateur::Reduire(std::vector<Operation> sequence, const Echec& echec, int budget) {
    auto Echoue = [&](const std::vector<Operation>& v) {
        if (budget-- <= 0) return false;
        const auto e = Rejouer(v);
        return e && e->invariant == echec.invariant;
    };
    // What follows the failing step plays no part.
    if (echec.etape + 1 < static_cast<int>(sequence.size())) sequence.resize(static_cast<std::size_t>(echec.etape) + 1);
    for (std::size_t morceau = std::max<std::size_t>(sequence.size() / 2, 1); morceau >= 1 && budget > 0;) {
        bool reduit = false;
        for (std::size_t debut = 0; debut < sequence.size() && budget > 0;) {
            std::vector<Operation> essai = sequence;
            essai.erase(essai.begin() + static_cast<std::ptrdiff_t>(debut),
                        essai.begin() + static_cast<std::ptrdiff_t>(std::min(debut + morceau, essai.size())));
            if (!essai.empty() && Echoue(essai)) {
                sequence = std::move(essai);
                reduit = true;
            } else {
                debut += morceau;
            }
        }
        if (morceau == 1 && !reduit) break;
        if (!reduit || morceau > 1) morceau = std::max<std::size_t>(morceau / 2, 1);
    }
    return sequence;
}

}  // namespace korv::session
