/*
 * Reads a saved part of one page byte by byte and holds it against a session's snapshot of that
 * page. The file carries no tags, so LirePartie walks the scene's objects of the page in order and
 * reads, for each kept rich text, a string, and for each grid a record of two skipped bytes, one
 * 16-bit fold per column and per row, then six cell lists each closed by a zero column. Only lists
 * A and B are kept. Any short read or mismatch becomes PartieLue::erreur. PartieContrePage checks
 * a save against the page; PageContrePartie checks a load the other way. Each reports at most six
 * differences.
 */
#include "session/partie_lue.h"

#include <stdexcept>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scene.h"
#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "session/session.h"

namespace korv::session {

namespace {

// Little-endian fields, each checked against what is left.
class Curseur {
public:
    // The view is not copied, so the bytes must outlive the cursor; reading starts at offset 0.
    explicit Curseur(std::string_view o) : o_(o) {}
    // Byte k is shifted left by 8k, so the bytes 0x34 then 0x12 give 0x1234. Callers ask for at
    // most 4 bytes. The test o_.size() - p_ < n cannot wrap, because p_ never passes the size.
    std::uint32_t Octets(std::size_t n) {
        if (o_.size() - p_ < n) throw std::runtime_error("the file ends at byte " + std::to_string(p_));
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < n; ++k) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(o_[p_ + k])) << (8 * k);
        p_ += n;
        return v;
    }
    int Octet() { return static_cast<int>(Octets(1)); }
    // The two bytes are cast to a signed 16-bit value, so 0xFFFF reads as -1.
    std::int16_t Entier() { return static_cast<std::int16_t>(Octets(2)); }
    std::int32_t Long() { return static_cast<std::int32_t>(Octets(4)); }
    // A signed 32-bit length comes first, then that many bytes. A negative length, or one longer
    // than what is left, throws.
    std::string Chaine() {
        const std::int32_t n = Long();
        if (n < 0 || static_cast<std::size_t>(n) > o_.size() - p_) {
            // p_ - 4 points the message at the length field itself, since Long has already moved
            // past it.
            throw std::runtime_error("a string of " + std::to_string(n) + " bytes at byte " + std::to_string(p_ - 4));
        }
        std::string s(o_.substr(p_, static_cast<std::size_t>(n)));
        p_ += static_cast<std::size_t>(n);
        return s;
    }
    // Used once the page is read, so that trailing bytes count as an error.
    bool Fin() const { return p_ == o_.size(); }
    std::size_t Position() const { return p_; }

private:
    std::string_view o_;
    std::size_t p_ = 0;
};

// Builds the key the snapshot's maps are searched with: page P, grid G and cell (3, 2) give
// "P.G[3,2]".
std::string Cle(const std::string& page, const std::string& objet, int c, int r) {
    return page + "." + objet + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
}

// The bit of an object's G[2] that marks a rich text the part holds.
constexpr int kDrapeauTexteGarde = 2;

}  // namespace

// The file must match the scene's current shape: its object order, its grids' column and row
// counts, and its flags. A file written for another shape fails partway, and r keeps only what was
// read up to that point.
PartieLue LirePartie(Session& s, std::string_view octets, const std::string& page) {
    PartieLue r;
    const engine::Scene& scene = s.Pilote().Moteur().scene;
    const int pg = engine::NumeroDePage(scene, page);
    try {
        Curseur f(octets);
        // The header is a version of 300, a kind of 2, then the page number, which must equal the
        // number of the page named by `page`.
        if (const std::int32_t v = f.Long(); v != 300) throw std::runtime_error("version " + std::to_string(v));
        if (const int genre = f.Entier(); genre != 2) throw std::runtime_error("kind " + std::to_string(genre));
        r.page = f.Entier();
        if (r.page != pg) throw std::runtime_error("page " + std::to_string(r.page) + ", not " + std::to_string(pg));
        for (int o = 1; o <= scene.Page(pg).ObjetNb(); ++o) {
            const engine::ObjetPage& x = scene.Page(pg).Objet(o);
            // No continue follows, because a text object is never a grid and the next test skips
            // it anyway.
            if (x.Type() == engine::TypeObjet::TexteRtf && (x.G[2] & kDrapeauTexteGarde) != 0) r.textes.push_back(f.Chaine());
            if (x.Type() != engine::TypeObjet::Tableau) continue;
            grid::TableauClasse* g = s.Grille(page, x.nom);
            if (g == nullptr) throw std::runtime_error("no grid " + x.nom);
            GrilleDeLaPartie lue;
            lue.objet = x.nom;
            // The two bytes the header calls offsets are read and dropped.
            f.Octet();
            f.Octet();
            // The counts come from the live grid. A grid resized since the save makes every later
            // field misread, which usually ends in a thrown range or length error.
            for (int c = 1; c <= g->ColonneNb(); ++c) lue.plisColonnes.push_back(f.Entier());
            for (int l = 1; l <= g->LigneNb(); ++l) lue.plisLignes.push_back(f.Entier());
            // Lists A to F, each closed by a column 0.
            for (int liste = 0; liste < 6; ++liste) {
                // A column byte of 0 closes the list. Any other column must be within the grid and
                // the row must lie in 1..LigneNb. For example, with a grid of 4 rows, cell 2,5
                // throws.
                for (int c; (c = f.Octet()) != 0;) {
                    const int l = f.Octet();
                    if (c > g->ColonneNb() || l < 1 || l > g->LigneNb()) {
                        throw std::runtime_error(x.nom + ": cell " + std::to_string(c) + "," + std::to_string(l) +
                                                 " is out of the grid");
                    }
                    // Each list's payload: A is a string, kept. B is a byte, then a string kept as
                    // the entry over a formula. C is a string and E is 4 bytes, both dropped. D
                    // has nothing. F has one byte. A cell repeated in A or B keeps its last
                    // string.
                    switch (liste) {
                    case 0: lue.entrees[{c, l}] = f.Chaine(); break;
                    case 1:
                        f.Octet();
                        lue.surFormules[{c, l}] = f.Chaine();
                        break;
                    case 2: f.Chaine(); break;
                    case 3: break;
                    case 4: f.Long(); break;
                    default: f.Octet(); break;
                    }
                }
            }
            r.grilles.push_back(std::move(lue));
        }
        if (!f.Fin()) throw std::runtime_error("bytes left after the page, from byte " + std::to_string(f.Position()));
    } catch (const std::exception& e) {
        r.erreur = e.what();
    }
    return r;
}

std::string PartieContrePage(Session& s, const PartieLue& p, const Instantane& apres) {
    if (!p.erreur.empty()) return "  the part cannot be read: " + p.erreur + "\n";
    const engine::Scene& scene = s.Pilote().Moteur().scene;
    // The page's name is taken from its first object.
    const std::string page = scene.Page(p.page).Objet(1).nom;
    std::string d;
    int n = 0;
    // Every difference is counted, but only the first six are written. The tail line on 228
    // reports how many were left out.
    const auto Ecart = [&](const std::string& ligne) {
        if (++n <= 6) d += "  " + ligne + "\n";
    };
    for (const GrilleDeLaPartie& lue : p.grilles) {
        grid::TableauClasse* g = s.Grille(page, lue.objet);
        for (int c = 1; c <= g->ColonneNb(); ++c) {
            // Folds agree when both are zero or both are nonzero. For example, 2 in the file and 1
            // on the grid agree.
            if ((lue.plisColonnes[static_cast<std::size_t>(c - 1)] != 0) != (g->Colonne(c).Pliee != 0)) {
                Ecart(page + "." + lue.objet + " column " + std::to_string(c) + ": another fold");
            }
        }
        for (int r = 1; r <= g->LigneNb(); ++r) {
            if ((lue.plisLignes[static_cast<std::size_t>(r - 1)] != 0) != (g->Ligne(r).Pliee != 0)) {
                Ecart(page + "." + lue.objet + " row " + std::to_string(r) + ": another fold");
            }
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                const std::string k = Cle(page, lue.objet, c, r);
                const auto t = apres.textes.find(k);
                const std::string texte = t == apres.textes.end() ? "" : t->second;
                const auto a = lue.entrees.find({c, r});
                // Every text of the page that is no formula is in the part,
                // as the cell holds it; a formula's cell is not.
                if (texte.starts_with('=')) {
                    if (a != lue.entrees.end()) Ecart(k + ": the part holds \"" + a->second + "\" over a formula");
                } else if (a == lue.entrees.end() ? !texte.empty() : a->second != texte) {
                    Ecart(k + ": the part holds " + (a == lue.entrees.end() ? "nothing" : "\"" + a->second + "\"") +
                          ", the page \"" + texte + "\"");
                }
                const auto e = apres.entreesSurFormules.find(k);
                const auto b = lue.surFormules.find({c, r});
                // List B and the snapshot must both have the cell or both lack it, and when both
                // have it the values must be equal.
                if ((e == apres.entreesSurFormules.end()) != (b == lue.surFormules.end()) ||
                    (b != lue.surFormules.end() && b->second != e->second)) {
                    Ecart(k + ": the part holds " + (b == lue.surFormules.end() ? "no entry" : "\"" + b->second + "\"") +
                          " over the formula, the page " +
                          (e == apres.entreesSurFormules.end() ? "none" : "\"" + e->second + "\""));
                }
            }
        }
    }
    if (n > 6) d += "  ... " + std::to_string(n - 6) + " more\n";
    return d;
}

// This checks only the entries the file holds, so cells the file leaves out are never compared.
std::string PageContrePartie(Session& s, const PartieLue& p, const Instantane& apres) {
    if (!p.erreur.empty()) return "  the part cannot be read: " + p.erreur + "\n";
    const std::string page = s.Pilote().Moteur().scene.Page(p.page).Objet(1).nom;
    std::string d;
    int n = 0;
    for (const GrilleDeLaPartie& lue : p.grilles) {
        for (const auto& [cl, texte] : lue.entrees) {
            const std::string k = Cle(page, lue.objet, cl.first, cl.second);
            const auto t = apres.textes.find(k);
            // Short-circuit evaluation means ++n runs only on a difference. A page cell that is
            // absent reads as "", so a file entry of "" matches it.
            if ((t == apres.textes.end() ? "" : t->second) != texte && ++n <= 6) {
                d += "  " + k + ": the page holds \"" + (t == apres.textes.end() ? "" : t->second) + "\", the part \"" +
                     texte + "\"\n";
            }
        }
        for (const auto& [cl, valeur] : lue.surFormules) {
            const std::string k = Cle(page, lue.objet, cl.first, cl.second);
            const auto e = apres.entreesSurFormules.find(k);
            // An absent entry over a formula also reads as "", so a file value of "" in list B
            // passes.
            if ((e == apres.entreesSurFormules.end() ? "" : e->second) != valeur && ++n <= 6) {
                d += "  " + k + ": the page holds " +
                     (e == apres.entreesSurFormules.end() ? "no entry" : "\"" + e->second + "\"") +
                     " over the formula, the part \"" + valeur + "\"\n";
            }
        }
    }
    if (n > 6) d += "  ... " + std::to_string(n - 6) + " more\n";
    return d;
}

}  // namespace korv::session
