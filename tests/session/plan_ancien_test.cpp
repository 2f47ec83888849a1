// A 2.2 plan opened in a session, on both scenes: the checker's own
// document of the old format, held after the open to what it holds (its
// entries in their cells with the figures computed from them, its steps,
// nothing else changed from a new plan, the converted plan named after its
// file and marked modified), then saved in today's version and opened again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "session/operation.h"
#include "session/plan_ancien.h"
#include "session/session.h"
#include "session/verificateur.h"

namespace korv::session {
namespace {

struct Ouverture {
    const char* nom;
    const char* scene;  // "propre" or "exemple"
    const char* lignes;
};

void PrintTo(const Ouverture& o, std::ostream* os) { *os << o.nom; }
std::string NomOuverture(const ::testing::TestParamInfo<Ouverture>& i) { return i.param.nom; }

class SessionPlanAncien : public ::testing::TestWithParam<Ouverture> {};

TEST_P(SessionPlanAncien, HoldsWhatItsFileHolds) {
    const Ouverture o = GetParam();
    const SceneJouee& scene = std::string(o.scene) == "exemple" ? SceneExemple() : ScenePropre();
    const std::string dossier =
        (std::filesystem::temp_directory_path() / ("korv-ancien-" + std::to_string(::getpid()) + "-" + o.nom)).string();
    Verificateur v(scene, Options{}, dossier);
    const auto e = v.Rejouer(LireSequence(o.lignes));
    if (e) FAIL() << "step " << e->etape + 1 << ": " << e->invariant << "\n" << e->detail;
}

INSTANTIATE_TEST_SUITE_P(
    Ouvertures, SessionPlanAncien,
    ::testing::Values(
        // On the start page, where the plan is compared byte for byte.
        Ouverture{"OnTheSamplesStartPage", "exemple", "ouvrir \"ancien\"\n"},
        // On the page that shows its entries and the figures they give.
        Ouverture{"OnTheSamplesActionPlan", "exemple", "arbre \"TDBPAC$2\"\nouvrir \"ancien\"\n"},
        // Over entries of the plan open before, twice, then saved in
        // today's version and opened again.
        Ouverture{"OverEntriesTwiceThenSaved", "exemple",
                  "arbre \"TABSWOT\"\nsaisir TABSWOT SWOT 2 2 \"Une autre force\"\nouvrir \"ancien\"\n"
                  "ouvrir \"ancien\"\nenregistrer \"a\"\nnouveau\nouvrir \"a\"\n"},
        // The checker's scene has none of the old pages: the steps alone.
        Ouverture{"OnTheCheckersStartPage", "propre", "ouvrir \"ancien\"\n"},
        Ouverture{"OnTheCheckersOtherPageThenSaved", "propre",
                  "bouton DEBUT VERS_AUTRE \"\"\nsaisir AUTRE H 1 1 \"4321\"\nouvrir \"ancien\"\nenregistrer \"b\"\n"
                  "nouveau\nouvrir \"b\"\n"}),
    NomOuverture);

}  // namespace
}  // namespace korv::session
