// What `scene-tool dump` makes of a damaged file, read in memory: a grid
// scene cut short anywhere is refused, and each message names what it
// counted in French.

#include "liste.h"

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "description.h"
#include "engine/scene_fichier.h"

namespace korv::scenetool {
namespace {

constexpr const char* kGrille = R"(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T" rect=0,0,3000,3000
  grid cols=2 rows=2
  cell col=1 row=1 text="1"
  attribute col=1 row=1 editable=-1 type=1
  attribute col=2 row=1 editable=-1 type=1
)";

TEST(ListeScene, AGridSceneCutAnywhereIsRefusedInFrench) {
    const auto forme = engine::FormeObjets::Bloc;  // what `build` writes by default
    const std::string octets = engine::EcritScene(ConstruitScene(kGrille, forme), forme);
    ASSERT_TRUE(ListeOctets(octets).lue);

    std::set<std::string> messages;  // each told once below
    for (std::size_t longueur = 0; longueur < octets.size(); ++longueur) {
        const Listage l = ListeOctets(std::string_view(octets).substr(0, longueur));
        EXPECT_FALSE(l.lue) << "cut at " << longueur << " accepted";
        EXPECT_NE(l.texte, "") << "cut at " << longueur;
        messages.insert(l.texte);
    }

    // French elides "de" before a vowel: "nombre d'attributs de cases".
    const std::regex deAvantVoyelle("(^|[ \r\n])de ([aeiouAEIOU]|é|è|à|ê)");
    bool attributs = false;
    for (const std::string& m : messages) {
        EXPECT_FALSE(std::regex_search(m, deAvantVoyelle)) << m;
        attributs = attributs || m.find("nombre d'attributs de cases") != std::string::npos;
    }
    EXPECT_TRUE(attributs) << "no cut reached the cell attributes";
}

}  // namespace
}  // namespace korv::scenetool
