// A machine that cannot draw Times New Roman (nor its Liberation twin): the
// tagged texts' default font is then the catalogue's, and with no catalogue
// font either, still a name, so that an exported text and the edit box over
// it name a font. Such a machine is made here by running this program
// again over an empty font configuration.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/texte_police.h"
#include "engine/moteur.h"
#include "engine/scripts_moteur.h"
#include "platform/font_catalogue.h"
#include "programme/pilote_programme.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

// Set in the program run over the empty font configuration.
constexpr const char* kSansPolices = "KORV_TEST_SANS_POLICES";

std::string Lire(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Run only over the empty font configuration, by the test below.
TEST(PolicesAbsentes, SurUneMachineSansPolices) {
    if (std::getenv(kSansPolices) == nullptr) GTEST_SKIP() << "run by WithoutTimesNewRoman...";
    constexpr const char* kScene = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=texte name="TITRE" rect=600,300,4500,900 G3=2 I2=40 text="Bonjour"
)S";
    const struct {
        std::vector<platform::FamillePolice> familles;  // the platform's font catalogue
        const char* police;                             // the name the export and the edit box take
    } cas[] = {
        {{}, "TIMES NEW ROMAN"},
        {{{"C059", false}, {"Arial", false}}, "C059"},
        {{{"Arial", false}, {"Times New Roman", false}}, "TIMES NEW ROMAN"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.familles.empty() ? std::string("no font") : c.familles.front().nom);
        PiloteProgramme p(nullptr, nullptr, nullptr, c.familles);
        ASSERT_FALSE(display::PoliceDisponible("TIMES NEW ROMAN")) << "the font configuration is not empty";
        p.ChargerScene(kScene);
        p.ExecuterJusqua(100);
        const std::filesystem::path fichier = std::filesystem::path(p.DossierProgramme()) / "titre.rtf";
        p.RepondreFichier(fichier.string());
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute(
            "DECLARE R\r\nQUE R = EXPORTEDEBUT(3)\r\nQUE R = EXPORTEOBJET('DEBUT';'TITRE')\r\nQUE R = EXPORTEFIN(0)", 1,
            -1, "");
        const std::string octets = Lire(fichier);
        EXPECT_EQ(octets.find("\\fcharset0 ;}"), std::string::npos) << "a font with no name";
        const auto lu = rtf::LireRtf(octets);
        ASSERT_TRUE(lu.document.has_value()) << lu.erreur;
        std::string police = "(none)";
        for (const auto& paragraphe : lu.document->paragraphes) {
            for (const auto& morceau : paragraphe.morceaux) {
                if (morceau.texte.find(U"Bonjour") == std::u32string::npos) continue;
                if (const rtf::Police* f = lu.document->PoliceNumero(morceau.format.police)) police = f->nom;
            }
        }
        EXPECT_EQ(police, c.police) << "the exported text's font";
        p.Clic(200, 1500, 600);
        p.ExecuterJusqua(400);
        ASSERT_TRUE(p.BoiteEdition().visible);
        EXPECT_EQ(p.BoiteEdition().police, c.police) << "the edit box's font";
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

TEST(PolicesAbsentes, WithoutTimesNewRomanTheExportAndTheEditBoxStillNameAFont) {
    if (std::getenv(kSansPolices) != nullptr) GTEST_SKIP();
    const std::filesystem::path dossier =
        std::filesystem::path(::testing::TempDir()) / ("korv_sans_polices_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier / "cache");
    const std::filesystem::path configuration = dossier / "fonts.conf";
    {
        std::ofstream f(configuration);
        f << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><cachedir>"
          << (dossier / "cache").string() << "</cachedir></fontconfig>\n";
    }
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe");
    const std::string commande = std::string("env ") + kSansPolices + "=1 FONTCONFIG_FILE='" +
                                 configuration.string() + "' QT_QPA_PLATFORM=offscreen '" + programme.string() +
                                 "' --gtest_filter=PolicesAbsentes.SurUneMachineSansPolices > '" +
                                 (dossier / "sortie.txt").string() + "' 2>&1";
    const int etat = std::system(commande.c_str());
    const std::string sortie = Lire(dossier / "sortie.txt");
    EXPECT_EQ(etat, 0) << sortie;
    EXPECT_NE(sortie.find("[  PASSED  ] 1 test"), std::string::npos) << sortie;
    std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace korv::programme
