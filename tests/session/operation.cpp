/*
 * Turns operations into one-line text and back. Each genre's entry in the form table sets which
 * fields follow its keyword: two names, up to four integers, a quoted text. Ecrire writes those
 * fields in that order. Lire reads them back in the same order with Champ. LireSequence reads one
 * operation per line, skips blank lines and lines starting with '#', and throws on any other line
 * it cannot read.
 */
#include "session/operation.h"

#include <array>
#include <stdexcept>

namespace korv::session {

namespace {

struct Forme {
    Genre genre;
    std::string_view nom;
    int noms;    // page and object names
    // How many of c, r, c2, r2 a line carries, always taken from the front: 2 means c and r.
    int entiers; // coordinates
    bool texte;
};

// Ecrire and Lire both walk this table; Lire takes the first entry whose keyword equals the line's
// first field.
constexpr std::array<Forme, 17> kFormes{{
    {Genre::Bouton, "bouton", 2, 0, true},
    {Genre::Saisir, "saisir", 2, 2, true},
    {Genre::Frapper, "frapper", 2, 2, true},
    {Genre::Laisser, "laisser", 2, 2, true},
    {Genre::Retaper, "retaper", 2, 2, false},
    {Genre::Effacer, "effacer", 2, 4, true},
    {Genre::Copier, "copier", 2, 4, false},
    {Genre::Coller, "coller", 2, 2, true},
    {Genre::Remplir, "remplir", 2, 4, false},
    {Genre::Enregistrer, "enregistrer", 0, 0, true},
    {Genre::Ouvrir, "ouvrir", 0, 0, true},
    {Genre::Nouveau, "nouveau", 0, 0, false},
    {Genre::Cocher, "cocher", 2, 2, false},
    {Genre::Fleche, "fleche", 2, 2, true},
    {Genre::Touche, "touche", 2, 2, true},
    {Genre::Imprimer, "imprimer", 2, 0, true},
    {Genre::Arbre, "arbre", 0, 0, true},
}};

const Forme& FormeDe(Genre g) {
    for (const Forme& f : kFormes) {
        if (f.genre == g) return f;
    }
    // Reached only for a genre that no entry lists.
    throw std::logic_error("genre");
}

// Escapes backslash, quote, CR, LF and tab so the text stays on one line and Champ reads it back
// unchanged: a"b becomes "a\"b".
std::string Quoter(std::string_view t) {
    std::string s = "\"";
    for (const char k : t) {
        switch (k) {
        case '\\': s += "\\\\"; break;
        case '"': s += "\\\""; break;
        case '\r': s += "\\r"; break;
        case '\n': s += "\\n"; break;
        case '\t': s += "\\t"; break;
        default: s += k;
        }
    }
    return s + "\"";
}

// The next field of `l` from `i`: a word, or a quoted text.
std::optional<std::string> Champ(std::string_view l, std::size_t& i) {
    while (i < l.size() && l[i] == ' ') ++i;
    // Only blanks left, or nothing left: there is no field.
    if (i >= l.size()) return std::nullopt;
    std::string s;
    // An unquoted field runs up to the next blank, so it can never hold a space.
    if (l[i] != '"') {
        while (i < l.size() && l[i] != ' ') s += l[i++];
        return s;
    }
    for (++i; i < l.size() && l[i] != '"'; ++i) {
        // A backslash that ends the line is kept as it is.
        if (l[i] != '\\' || i + 1 >= l.size()) {
            s += l[i];
            continue;
        }
        switch (l[++i]) {
        case 'r': s += '\r'; break;
        case 'n': s += '\n'; break;
        case 't': s += '\t'; break;
        default: s += l[i];
        }
    }
    // An opening quote with no closing quote is not a field.
    if (i >= l.size()) return std::nullopt;
    ++i;
    return s;
}

}  // namespace

std::string_view NomGenre(Genre g) { return FormeDe(g).nom; }

std::string Ecrire(const Operation& o) {
    const Forme& f = FormeDe(o.genre);
    std::string s(f.nom);
    // Names are written bare, so Champ reads each one back as a single run of non-blank
    // characters.
    if (f.noms > 0) s += " " + o.page + " " + o.objet;
    const int v[4] = {o.c, o.r, o.c2, o.r2};
    for (int k = 0; k < f.entiers; ++k) s += " " + std::to_string(v[k]);
    // The text is always quoted, so an empty text still writes "".
    if (f.texte) s += " " + Quoter(o.texte);
    return s;
}

std::string Ecrire(const std::vector<Operation>& sequence) {
    std::string s;
    for (const Operation& o : sequence) s += Ecrire(o) + "\n";
    return s;
}

std::optional<Operation> Lire(std::string_view l) {
    std::size_t i = 0;
    const std::optional<std::string> mot = Champ(l, i);
    if (!mot) return std::nullopt;
    for (const Forme& f : kFormes) {
        if (f.nom != *mot) continue;
        Operation o;
        o.genre = f.genre;
        if (f.noms > 0) {
            auto p = Champ(l, i);
            auto b = Champ(l, i);
            if (!p || !b) return std::nullopt;
            o.page = *p;
            o.objet = *b;
        }
        int* v[4] = {&o.c, &o.r, &o.c2, &o.r2};
        for (int k = 0; k < f.entiers; ++k) {
            auto n = Champ(l, i);
            if (!n || n->empty()) return std::nullopt;
            try {
                *v[k] = std::stoi(*n);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
        if (f.texte) {
            auto t = Champ(l, i);
            // A missing text field is not an error: texte keeps its default.
            if (t) o.texte = *t;
        }
        return o;
    }
    // The first field matches no genre's keyword.
    return std::nullopt;
}

std::vector<Operation> LireSequence(std::string_view texte) {
    std::vector<Operation> v;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        const std::string_view ligne = texte.substr(debut, fin - debut);
        // For the last line without a newline, fin + 1 runs past the end and stops the loop.
        debut = fin + 1;
        if (ligne.empty() || ligne.front() == '#') continue;
        const std::optional<Operation> o = Lire(ligne);
        if (!o) throw std::invalid_argument("not an operation: " + std::string(ligne));
        v.push_back(*o);
    }
    return v;
}

}  // namespace korv::session
