// The session checker: sequences of what users and scripts do, drawn from
// fixed seeds, played on the program's composition over the sample scene
// and the checker's own scene, each held to the invariants after every
// step. A failure is shrunk and printed as lines a test replays.
//
// A long run (seeds from N on, for S seconds, both scenes):
//   ./build/tests/session_tests --graine=N --duree=S [--etapes=K] [--scene=propre|exemple]
// A printed sequence played again:
//   ./build/tests/session_tests --rejouer=FILE [--scene=propre|exemple]
// With KORV_SESSION_PDF set, a print or export that differs from the
// screen also prints the text read back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "session/operation.h"
#include "session/session.h"
#include "session/verificateur.h"

namespace korv::session {
namespace {

namespace fs = std::filesystem;

std::string Dossier(const std::string& nom) {
    return (fs::temp_directory_path() / ("korv-session-" + std::to_string(::getpid()) + "-" + nom)).string();
}

// The failure, its shrunk sequence as lines, and the counts.
std::string Rapport(Verificateur& v, const Echec& e, const std::vector<Operation>& sequence, std::uint64_t graine) {
    // A failure the same sequence does not give again is said so: the
    // program (or the checker) then depends on something besides the steps.
    if (!v.Rejouer(sequence)) {
        return "seed " + std::to_string(graine) + ", step " + std::to_string(e.etape + 1) + ": " + e.invariant + "\n" +
               e.detail + "\nNOT REPRODUCED by the same " + std::to_string(sequence.size()) + " steps played again:\n" +
               Ecrire(sequence) + "---";
    }
    const std::vector<Operation> courte = v.Reduire(sequence, e);
    const auto f = v.Rejouer(courte);
    std::string s = "seed " + std::to_string(graine) + ", step " + std::to_string(e.etape + 1) + ": " + e.invariant +
                    "\n" + e.detail + "\nshrunk from " + std::to_string(e.etape + 1) + " to " +
                    std::to_string(courte.size()) + " steps";
    if (f) s += " (fails at step " + std::to_string(f->etape + 1) + ": " + f->invariant + ")\n" + f->detail;
    return s + "\n--- replay:\n" + Ecrire(courte) + "---";
}

TEST(SessionOperations, EachLineReadsBackAsTheOperationWritten) {
    const std::vector<Operation> v{
        {Genre::Bouton, "DEBUT", "B_SAUVE", 0, 0, 0, 0, "partie"},
        {Genre::Saisir, "DEBUT", "T", 2, 3, 0, 0, "deux\r\nlignes \"x\" \\ \t"},
        {Genre::Saisir, "DEBUT", "T", 2, 3, 0, 0, ""},
        {Genre::Laisser, "AUTRE", "H", 1, 1, 0, 0, ""},
        {Genre::Effacer, "DEBUT", "D", 1, 2, 3, 4, "oui"},
        {Genre::Remplir, "DEBUT", "D", 1, 2, 1, 4, ""},
        {Genre::Coller, "DEBUT", "D", 1, 2, 0, 0, "500\r\n5"},
        {Genre::Enregistrer, "", "", 0, 0, 0, 0, "a"},
        {Genre::Ouvrir, "", "", 0, 0, 0, 0, "fixe"},
        {Genre::Nouveau, "", "", 0, 0, 0, 0, ""},
        {Genre::Cocher, "OUTILS", "CASES", 2, 3, 0, 0, ""},
        {Genre::Fleche, "OUTILS", "CASES", 3, 1, 0, 0, "gauche"},
        {Genre::Touche, "DEBUT", "T", 2, 4, 0, 0, "bas+maj"},
        {Genre::Imprimer, "OUTILS", "B_IMPRIME_O", 0, 0, 0, 0, "3;1"},
        {Genre::Arbre, "", "", 0, 0, 0, 0, "TDBPAC$2"},
    };
    EXPECT_EQ(LireSequence("# a comment\n\n" + Ecrire(v)), v);
    EXPECT_THROW(LireSequence("saisir DEBUT T x 3 \"1\""), std::invalid_argument);
}

// The fixed seeds CI plays: each a sequence of kEtapes operations.
constexpr int kEtapes = 40;

struct Cas {
    const char* scene;
    std::uint64_t graine;
};

// Printed by its contents, not its bytes (a pointer among them).
void PrintTo(const Cas& c, std::ostream* os) { *os << c.scene << " " << c.graine; }

class SessionGraines : public ::testing::TestWithParam<Cas> {};

// "propre_3": a name that stays the same from one run to the next.
std::string NomCas(const ::testing::TestParamInfo<Cas>& i) {
    return std::string(i.param.scene) + "_" + std::to_string(i.param.graine);
}

TEST_P(SessionGraines, HoldsEveryInvariantAfterEachStep) {
    const Cas c = GetParam();
    const SceneJouee& scene = std::string(c.scene) == "exemple" ? SceneExemple() : ScenePropre();
    Verificateur v(scene, Options{}, Dossier(std::string(c.scene) + std::to_string(c.graine)));
    std::vector<Operation> sequence;
    if (const auto e = v.Tirer(c.graine, kEtapes, sequence)) FAIL() << Rapport(v, *e, sequence, c.graine);
}

INSTANTIATE_TEST_SUITE_P(Propre, SessionGraines,
                         ::testing::Values(Cas{"propre", 1}, Cas{"propre", 2}, Cas{"propre", 3}, Cas{"propre", 4},
                                           Cas{"propre", 5}, Cas{"propre", 6}, Cas{"propre", 7}, Cas{"propre", 8},
                                           Cas{"propre", 9}, Cas{"propre", 10}),
                         NomCas);
// Seeds drawing what the ten above miss: a fill and a paste of a figure
// its cell shows rounded, or of a date shown as its month or its year, an
// entry sorting a column that a formula keys in part, a removal from the
// top of DEBUT.T's block, whose rows below all move up, Delete on a
// typed key of OUTILS.TRIF after its rows were sorted (propre 20075), and
// a text a script changes and redraws on TEXTES (propre 1329), a drag
// from a check cell over several rows (propre 7006), a removal freeing a
// ticked row of BLOCS.B (propre 8072) and, early on, a text changed on
// TEXTES whose old accent inked over its box (propre 50017).
INSTANTIATE_TEST_SUITE_P(Chemins, SessionGraines,
                         ::testing::Values(Cas{"propre", 12}, Cas{"propre", 15}, Cas{"propre", 19},
                                           Cas{"propre", 33}, Cas{"propre", 35}, Cas{"propre", 51},
                                           Cas{"propre", 57}, Cas{"propre", 20075}, Cas{"propre", 1329},
                                           Cas{"propre", 7006}, Cas{"propre", 8072}, Cas{"propre", 50017}),
                         NomCas);
// Seeds drawing the gestures and pages the others reach less: a second
// press on check cells, arrows, keys, folds and their memory, frames and
// merges, a print of chosen pages on OUTILS, a drag from a check cell;
// the tool grids, the method's pages and the paged rich text on the sample;
// Tab past the last column BLOCS.B shows, which scrolls it (propre 238).
INSTANTIATE_TEST_SUITE_P(Gestes, SessionGraines,
                         ::testing::Values(Cas{"propre", 118}, Cas{"propre", 128}, Cas{"propre", 156}, Cas{"propre", 238},
                                           Cas{"propre", 252}, Cas{"exemple", 118}, Cas{"exemple", 136}, Cas{"exemple", 164},
                                           Cas{"exemple", 6001}),
                         NomCas);
INSTANTIATE_TEST_SUITE_P(Exemple, SessionGraines,
                         ::testing::Values(Cas{"exemple", 1}, Cas{"exemple", 2}, Cas{"exemple", 3},
                                           Cas{"exemple", 4}, Cas{"exemple", 5}, Cas{"exemple", 6},
                                           Cas{"exemple", 7}, Cas{"exemple", 8}),
                         NomCas);

// --graine, --duree, --etapes, --scene, --rejouer: a long run or a replay
// instead of the tests.
int Longue(int argc, char** argv) {
    std::uint64_t graine = 1;
    double duree = -1;
    int etapes = 60;
    std::string scene = "", rejouer;
    Options options;
    bool demande = false;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        auto Valeur = [&](const char* nom) -> std::optional<std::string> {
            const std::string p = std::string("--") + nom + "=";
            if (!a.starts_with(p)) return std::nullopt;
            demande = true;
            return a.substr(p.size());
        };
        if (auto x = Valeur("graine")) graine = std::stoull(*x);
        if (auto x = Valeur("duree")) duree = std::stod(*x);
        if (auto x = Valeur("etapes")) etapes = std::stoi(*x);
        if (auto x = Valeur("scene")) scene = *x;
        if (auto x = Valeur("rejouer")) rejouer = *x;
    }
    if (!demande) return -1;
    const std::vector<const SceneJouee*> scenes =
        scene == "exemple" ? std::vector{&SceneExemple()}
        : scene == "propre" ? std::vector{&ScenePropre()}
                            : std::vector{&ScenePropre(), &SceneExemple()};
    if (!rejouer.empty()) {
        std::ifstream f(rejouer, std::ios::binary);
        const std::vector<Operation> seq = LireSequence(std::string(std::istreambuf_iterator<char>(f), {}));
        Verificateur v(*scenes.front(), options, Dossier("rejeu"));
        const auto e = v.Rejouer(seq);
        if (!e) {
            std::cout << "passes: " << seq.size() << " steps\n";
            return 0;
        }
        std::cout << "step " << e->etape + 1 << ": " << e->invariant << "\n" << e->detail << "\n";
        return 1;
    }
    const auto debut = std::chrono::steady_clock::now();
    const auto ecoule = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(); };
    long sequences = 0, pas = 0;
    int echecs = 0;
    std::map<std::string, long> genres;
    std::set<std::string> objets;
    for (std::uint64_t g = graine; duree < 0 ? g == graine : ecoule() < duree; ++g) {
        for (const SceneJouee* s : scenes) {
            Verificateur v(*s, options, Dossier("longue"));
            std::vector<Operation> sequence;
            const auto e = v.Tirer(g, etapes, sequence);
            sequences += v.sequences;
            pas += v.etapes;
            for (const auto& [nom, n] : v.genresTires) genres[nom] += n;
            objets.insert(v.objetsTires.begin(), v.objetsTires.end());
            if (e) {
                ++echecs;
                std::cout << "[" << s->nom << "] " << Rapport(v, *e, sequence, g) << "\n" << std::flush;
            }
        }
        if (duree < 0) break;
    }
    std::cout << sequences << " sequences, " << pas << " steps, " << echecs << " failing, " << ecoule() << " s\n";
    std::cout << "operations drawn:";
    for (const auto& [nom, n] : genres) std::cout << " " << nom << " " << n;
    std::cout << "\n" << objets.size() << " page objects acted on\n";
    return echecs == 0 ? 0 : 1;
}

}  // namespace
}  // namespace korv::session

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const int r = korv::session::Longue(argc, argv); r >= 0) return r;
    return RUN_ALL_TESTS();
}
