// Plans written by earlier versions of the program (tests/data/plans, each
// with what its writing version showed for it) open in today's program on
// today's scenes and show the same on every page, but where a later scene
// shows something else on purpose: those differences are listed below,
// each with why.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "programme/exemple_pilote.h"
#include "session/scene_session.h"
#include "support/lecture_plan.h"

namespace korv::testsupport {
namespace {

// Checks that plans saved by earlier versions open on today's scenes and read the same. Each entry
// of kPlans names a version folder and a scene. The test loads that scene, either the sample or
// the session scene run until it rests, loads the saved .tvr plan, and reads it back into lines
// with LecturePlan for comparison with the saved .txt. Each Ecart names a line prefix where the
// scene now differs on purpose. That difference must still be present, and lines with that prefix
// are then left out of both sides before the line-by-line comparison.
std::string LireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    EXPECT_TRUE(f.good()) << chemin;
    // Reads the whole file as bytes. A missing file fails the check and yields an empty string,
    // which the later check on the expected lines stops.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A reading's lines that begin with `prefixe`: what a later scene changed.
struct Ecart {
    std::string prefixe;
    const char* pourquoi;
};

struct PlanAnterieur {
    const char* version;
    const char* scene;  // "exemple" or "propre"
    std::vector<Ecart> ecarts;
};

const std::vector<Ecart> kNoteRiche = {
    {"REDACTION\tNOTE\t", "the note of several lines became a rich text the plan keeps: a plan saved before "
                          "holds none, so it shows the scene's note"}};

const std::vector<Ecart> kPropreApresF99ddc7 = {
    {"BLOCS\t", "page added to the checker's scene after f99ddc7: the plan holds nothing of it"},
    {"DEBUT\tT\t4,1\t", "the scene's own formula of T's first row, a residue of binary arithmetic since f99ddc7"},
};

// The earlier differences plus two pages added after that version.
const std::vector<Ecart> kPropreApres4149841 = [] {
    std::vector<Ecart> e = kPropreApresF99ddc7;
    e.push_back({"OUTILS\t", "page added to the checker's scene after 4149841: the plan holds nothing of it"});
    e.push_back({"TEXTES\t", "page added to the checker's scene after 4149841: the plan holds nothing of it"});
    return e;
}();

const std::vector<Ecart> kPropreApres6519513 = {
    {"BLOCS\tG\t", "grid added to the checker's scene after 6519513: the plan holds nothing of it"},
    {"BLOCS\tS\t", "grid added to the checker's scene after 6519513: the plan holds nothing of it"},
    {"BLOCS\tCIBLE\t", "grid added to the checker's scene after 6519513: the plan holds nothing of it"},
};

const PlanAnterieur kPlans[] = {
    {"4149841", "exemple", kNoteRiche},
    {"4149841", "propre", kPropreApres4149841},
    {"f99ddc7", "exemple", kNoteRiche},
    {"f99ddc7", "propre", kPropreApresF99ddc7},
    {"651bc0b", "exemple", {}},
    {"651bc0b", "propre", kPropreApres6519513},
    {"6519513", "exemple", {}},
    {"6519513", "propre", kPropreApres6519513},
};

// True when the line starts with any listed prefix.
bool Ecartee(const std::string& ligne, const std::vector<Ecart>& ecarts) {
    for (const Ecart& e : ecarts) {
        if (ligne.compare(0, e.prefixe.size(), e.prefixe) == 0) return true;
    }
    return false;
}

std::vector<std::string> SansEcarts(const std::vector<std::string>& lignes, const std::vector<Ecart>& ecarts) {
    std::vector<std::string> gardees;
    for (const std::string& l : lignes) {
        if (!Ecartee(l, ecarts)) gardees.push_back(l);
    }
    return gardees;
}

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream in(texte);
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    return lignes;
}

class PlansAnterieurs : public ::testing::TestWithParam<PlanAnterieur> {};

TEST_P(PlansAnterieurs, OpensAndShowsWhatItsVersionShowed) {
    const PlanAnterieur& plan = GetParam();
    const std::string base = std::string(KORV_PLANS_ANTERIEURS) + "/" + plan.version + "/" + plan.scene;
    SCOPED_TRACE(base);
    PiloteProgramme p;
    // The plan is initialised before the scene and the saved plan are loaded.
    p.Moteur().Plan().PlanAffaireInitialisations();
    if (std::string_view(plan.scene) == "exemple") {
        ChargerExemple(p);
    } else {
        p.ChargerScene(session::kSceneSession);
        p.ExecuterJusquARepos();
    }
    programme::Programme& prog = p.Programme();
    // An empty message means the plan loaded.
    ASSERT_EQ(prog.Document().Charger(LireFichier(base + ".tvr"), 0), "");
    const std::vector<std::string> lue = LecturePlan(p.Moteur().scene, prog.Grilles(), prog.Etapes());
    const std::vector<std::string> attendue = Lignes(LireFichier(base + ".txt"));
    ASSERT_FALSE(attendue.empty());
    // Every listed difference is met: one that no longer exists is
    // taken off the list.
    for (const Ecart& e : plan.ecarts) {
        auto Avec = [&](const std::vector<std::string>& lignes) {
            std::vector<std::string> x;
            for (const std::string& ligne : lignes) {
                if (ligne.compare(0, e.prefixe.size(), e.prefixe) == 0) x.push_back(ligne);
            }
            return x;
        };
        // Compares only the lines with this prefix on each side. If they match, the difference is
        // gone and the entry has to be removed.
        EXPECT_NE(Avec(lue), Avec(attendue)) << e.prefixe << ": " << e.pourquoi;
    }
    const std::vector<std::string> a = SansEcarts(attendue, plan.ecarts);
    const std::vector<std::string> l = SansEcarts(lue, plan.ecarts);
    // One line each, so that a failure shows the lines that differ.
    for (std::size_t i = 0; i < std::max(a.size(), l.size()); ++i) {
        ASSERT_EQ(i < l.size() ? l[i] : "(rien)", i < a.size() ? a[i] : "(rien)") << "line " << i + 1;
    }
}

// Each case is named from "v", its version folder and its scene.
INSTANTIATE_TEST_SUITE_P(Versions, PlansAnterieurs, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<PlanAnterieur>& cas) {
                             return std::string("v") + cas.param.version + "_" + cas.param.scene;
                         });

}  // namespace
}  // namespace korv::testsupport
