/*
 * Tests reading palette files into colour tables, the cache that keeps palettes and rereads a
 * changed file, and the state that holds and selects the current palette. Each test writes
 * pictures into a temporary folder with test helpers. It passes a log callback that collects
 * messages, and a path resolver whose call counts show when a file was really opened. The cache
 * test relies on those counts to know when a palette was served without opening the file.
 */
#include "display/palettes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "display/images_bmp_fabrique.h"
#include "display/surface_application.h"

namespace korv::display {
namespace {

TEST(Palettes, TableDeCouleursDuFichier) {
    test::ApplicationAffichage();
    test::DossierTemporaire dossier;
    // The third argument acts as the bit depth. 4 gives the 16-entry colour table checked below, 1
    // gives 2 entries, and 24 gives none.
    test::EcrireFichier(dossier.Nom("DEFAUT.PAL"), test::FabriquerBmp(3, 2, 4).octets);
    test::EcrireFichier(dossier.Nom("VRAI.BMP"), test::FabriquerBmp(3, 2, 24).octets);
    // Four bytes that start with the picture signature but stop there, so reading fails and is
    // logged.
    test::EcrireFichier(dossier.Nom("ABIME.PAL"), {'B', 'M', 0, 0});
    std::vector<std::string> journal;
    const JournalAffichage j = [&](std::string_view m) { journal.emplace_back(m); };
    platform::ResolveurChemins resolveur;

    // The file is asked for in lower case though it was written in upper case, and the resolver
    // still finds it.
    const auto palette = PaletteFichierCreer(dossier.Nom("defaut.pal"), j, resolveur);
    ASSERT_TRUE(palette.has_value());
    ASSERT_EQ(palette->couleurs.size(), 16u);
    EXPECT_EQ(palette->couleurs[0], kBlanc);
    EXPECT_EQ(palette->couleurs[2], Rgb(255, 0, 0));
    EXPECT_EQ(palette->couleurs[4], Rgb(0, 0, 255));

    // A picture without a colour table still yields a palette, only an empty one.
    const auto sansTable = PaletteFichierCreer(dossier.Nom("VRAI.BMP"), j, resolveur);
    ASSERT_TRUE(sansTable.has_value());
    EXPECT_TRUE(sansTable->couleurs.empty());

    // A missing file gives no palette and logs nothing. A damaged file logs exactly one message.
    EXPECT_FALSE(PaletteFichierCreer(dossier.Nom("ABSENT.PAL"), j, resolveur).has_value());
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(PaletteFichierCreer(dossier.Nom("ABIME.PAL"), j, resolveur).has_value());
    ASSERT_EQ(journal.size(), 1u);
    // rfind from position 0 returns 0 only when the message starts with the function name and
    // code.
    EXPECT_EQ(journal[0].rfind("PaletteFichierCreer : A104 : ", 0), 0u) << journal[0];
}

// A page's palette file replaced while the program runs: the page shown
// again takes the new colours, though the old ones were kept.
TEST(Palettes, UnFichierRemplaceEnCoursDeJeuEstRelu) {
    test::ApplicationAffichage();
    test::DossierTemporaire dossier;
    test::EcrireFichier(dossier.Nom("DEFAUT.PAL"), test::FabriquerBmp(3, 2, 4).octets);
    const JournalAffichage j = [](std::string_view) {};
    platform::ResolveurChemins resolveur;
    CachePalettes cache;
    // Counts the files the resolver has opened. An unchanged count across a load means the palette
    // came from the cache.
    const auto ouvertures = [&resolveur] { return resolveur.Appels().ouvertures; };
    // Read until the file's state is settled and its palette kept (a read
    // within the step of its times is read again).
    bool gardee = false;
    // Up to 400 tries, 5 ms apart, or about two seconds, until a load opens nothing.
    for (int essai = 0; essai < 400 && !gardee; ++essai) {
        const std::size_t avant = ouvertures();
        const auto p = cache.Charger(dossier.Nom("DEFAUT.PAL"), j, resolveur);
        ASSERT_TRUE(p.has_value());
        ASSERT_EQ(p->couleurs.size(), 16u);
        gardee = ouvertures() == avant;
        if (!gardee) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(gardee);
    // The same name now holds a 1-bit picture with 2 colours, so only a reread can give size 2.
    test::EcrireFichier(dossier.Nom("DEFAUT.PAL"), test::FabriquerBmp(3, 2, 1).octets);
    const auto nouvelle = cache.Charger(dossier.Nom("DEFAUT.PAL"), j, resolveur);
    ASSERT_TRUE(nouvelle.has_value());
    EXPECT_EQ(nouvelle->couleurs.size(), 2u);
}

TEST(Palettes, GardeeEtSelectionneeSeulementSurEcranAPalette) {
    EtatPalette etat;
    const Palette p{{kNoir, kBlanc}};
    for (const bool ecranPalette : {false, true}) {
        const SystemeAffichage systeme{true, ecranPalette};
        etat.Remplacer(systeme, p);
        // The palette is kept whatever the screen, but it is selected only when the second field
        // of SystemeAffichage is true.
        etat.PaletteActuelleAssignerAuxFenetres(systeme);
        EXPECT_EQ(etat.PaletteActuelle(), p);
        EXPECT_EQ(etat.Selectionnee(), ecranPalette);
        // A page whose palette file is missing: released, none made.
        etat.Remplacer(systeme, std::nullopt);
        etat.PaletteActuelleAssignerAuxFenetres(systeme);
        EXPECT_FALSE(etat.PaletteActuelle().has_value());
        EXPECT_FALSE(etat.Selectionnee());
    }
}

}  // namespace
}  // namespace korv::display
