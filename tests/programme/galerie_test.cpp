// The sample scene's GALERIE page as the program draws it: the scene built
// by the scene tool, loaded and played by the program's composition (the
// real engine and page display), then probed pixel by pixel on the visible
// page. The expected colours come from the pictures' own definitions (the
// sky bands and field stripes of FOND.BMP, the ball, star and sunset) and
// the objects' fields.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <atomic>
#include <functional>
#include <stop_token>

#include "display/affichage.h"
#include "display/couleurs.h"
#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/scene_charge.h"
#include "platform/message_box_fake.h"
#include "platform/settings_fake.h"
#include "programme/pilote_programme.h"
#include "programme/programme.h"

namespace korv::display {
namespace {

namespace fs = std::filesystem;

struct Galerie {
    fs::path dossier = fs::temp_directory_path() / ("galerie_" + std::to_string(::getpid()));
    platform::BoiteMessageFactice messages;
    platform::MagasinReglagesFactice reglages;
    testsupport::FenetreAffichageFactice fenetre;
    engine::Moteur moteur;
    std::unique_ptr<programme::Programme> composition;
    int page = 0;

    Galerie() {
        testsupport::ApplicationProgramme();
        fs::create_directories(dossier);
        moteur.dossierProgramme = dossier.string();  // where the error log goes
        programme::Plateforme plateforme;
        plateforme.messages = &messages;
        plateforme.reglages = &reglages;
        plateforme.fenetreAffichage = &fenetre;
        composition = std::make_unique<programme::Programme>(moteur, plateforme);
        engine::ServicesChargement chargement;
        chargement.majTailleFenetre = [this] { moteur.Ecran().MajTailleFenetre(true); };
        if (!engine::SceneCharge(moteur.scene, KORV_SAMPLE_SCE, chargement)) return;
        moteur.jeu.ModeProgramme = engine::kModeJeu;
        page = engine::NumeroDePage(moteur.scene, "GALERIE");
        if (page > 0) engine::SauteALaPage(moteur, page);
    }
    ~Galerie() {
        composition.reset();
        std::error_code ec;
        fs::remove_all(dossier, ec);
    }
};

// Sky band of FOND.BMP at page row y (rows 0 to 399).
Couleur Ciel(int y) {
    const int i = y * 30 / 400;
    return Rgb(static_cast<std::uint8_t>(40 + 5 * i), static_cast<std::uint8_t>(90 + 4 * i),
               static_cast<std::uint8_t>(200 + i));
}

bool Proche(Couleur a, Couleur b, int tolerance) {
    const auto ecart = [](int x, int y) { return std::abs(x - y); };
    return ecart(CouleurComposanteRouge(a), CouleurComposanteRouge(b)) <= tolerance &&
           ecart(CouleurComposanteVerte(a), CouleurComposanteVerte(b)) <= tolerance &&
           ecart(CouleurComposanteBleue(a), CouleurComposanteBleue(b)) <= tolerance;
}

TEST(Galerie, LaPageTelleQueLeProgrammeLaDessine) {
    Galerie g;
    ASSERT_GT(g.page, 0) << "sample scene " << KORV_SAMPLE_SCE;
    EXPECT_EQ(g.moteur.jeu.PageCourante, g.page);
    const AffichagePage& affichage = g.composition->Affichage();
    const Surface& ecran = affichage.PageEcran;
    ASSERT_EQ(ecran.Image().width(), 640);
    ASSERT_EQ(ecran.Image().height(), 480);

    struct Sonde {
        const char* quoi;
        int x, y;
        Couleur attendu;
        int tolerance = 0;  // the JPEG's colours pass through YCbCr
    };
    const Sonde sondes[] = {
        {"sky, band 7", 320, 100, Ciel(100)},
        {"sky, band 0", 10, 10, Ciel(10)},
        {"field, dark stripe", 330, 402, Rgb(60, 140, 60)},
        {"field, light stripe", 300, 402, Rgb(90, 170, 70)},
        // LUTIN_MASQUE (40, 40): the mask decides, white highlight kept.
        {"masked ball: corner shows the sky", 40, 40, Ciel(40)},
        {"masked ball: red", 63, 63, Rgb(220, 30, 30)},
        {"masked ball: yellow spot", 68, 68, Rgb(250, 210, 40)},
        {"masked ball: white highlight stays", 57, 57, kBlanc},
        // ETOILE_SANS_MASQUE (120, 40): every white pixel is transparent.
        {"star without mask: hole shows the sky", 143, 63, Ciel(63)},
        {"star without mask: corner shows the sky", 121, 41, Ciel(41)},
        {"star without mask: inner ring", 150, 63, Rgb(120, 160, 250)},
        {"star without mask: arm", 155, 63, Rgb(30, 60, 200)},
        // ETOILE_OPAQUE (200, 40): drawn whole.
        {"opaque star: hole is white", 223, 63, kBlanc},
        {"opaque star: corner is white", 200, 40, kBlanc},
        {"opaque star: arm", 235, 63, Rgb(30, 60, 200)},
        // PHOTO (280, 40), 64 x 48 as it is; PHOTO_ETIREE (380, 40) twice as large.
        {"photo: first block", 284, 44, Rgb(240, 120, 60), 3},
        {"photo: the sun", 324, 60, Rgb(250, 220, 90), 3},
        {"photo: last block", 340, 84, Rgb(100, 70, 120), 3},
        {"stretched photo: sun", 380 + 88, 40 + 40, Rgb(250, 220, 90), 3},
        {"stretched photo: bottom-left block", 384, 128, Rgb(30, 70, 120), 3},
        {"stretched photo: right of the picture", 510, 60, Ciel(60)},
        // HALO_TRANSPARENT (40, 160): its white centre shows the sky, its
        // rings lie on it.
        {"transparent halo: white centre shows the sky", 72, 184, Ciel(184)},
        {"transparent halo: a ring", 76, 183, Rgb(180, 209, 4)},
        // ASSOMBRI (420, 160): no shading either, only its black outline.
        {"shaded box: outline", 420, 170, kNoir},
        {"shaded box: inside", 480, 190, Ciel(190)},
        // Buttons: the face in the button colour.
        {"raised button face", 150, 300, Rgb(192, 192, 192)},
        {"pressed button face", 300, 300, Rgb(250, 220, 120)},
        {"return button face", 150, 420, Rgb(192, 192, 192)},
        // CADRE_OMBRE (420, 280): filled, with a red outline.
        {"framed box: fill", 480, 310, Rgb(250, 220, 120)},
        {"framed box: red outline", 420, 310, Rgb(200, 0, 0)},
    };
    for (const Sonde& s : sondes) {
        const Couleur obtenu = ecran.Pixel(s.x, s.y);
        EXPECT_TRUE(Proche(obtenu, s.attendu, s.tolerance))
            << s.quoi << " at (" << s.x << ", " << s.y << "): 0x" << std::hex << obtenu << " instead of 0x"
            << s.attendu;
    }
    // What the window shows is the page buffer.
    EXPECT_TRUE(affichage.PageTampon.Image() == ecran.Image());
}

// The box of the pixels of one colour in a box of a surface.
QRect Boite(const Surface& s, const QRect& dans, Couleur c) {
    QRect r;
    for (int y = dans.top(); y <= dans.bottom(); ++y) {
        for (int x = dans.left(); x <= dans.right(); ++x) {
            if (s.Pixel(x, y) == c) r = r.united(QRect(x, y, 1, 1));
        }
    }
    return r;
}

// The buttons' captions sit in the middle of their faces, clear of the
// picture at the left of the first.
TEST(Galerie, LegendesAuMilieuDesBoutons) {
    Galerie g;
    ASSERT_GT(g.page, 0);
    const Surface& ecran = g.composition->Affichage().PageEcran;
    // BOUTON_RELIEF (40, 280, 160 x 40), BOUTON_ENFONCE (220, 280, 160 x 40).
    for (const int gauche : {40, 220}) {
        const QRect legende = Boite(ecran, QRect(gauche + 5, 285, 150, 30), kNoir);
        ASSERT_FALSE(legende.isEmpty()) << gauche;
        EXPECT_NEAR(legende.center().x(), gauche + 80, 6) << gauche;
        EXPECT_NEAR(legende.center().y(), 300, 4) << gauche;
    }
}

// In a window of 800 x 600 pixels the page is fitted to it: the background
// picture covers the whole page as the objects spread over it.
TEST(Galerie, LeFondSuitLaPageAgrandie) {
    testsupport::PiloteProgramme p;
    p.FenetreAffichage().mesures = {0, 0, 12015, 9015};
    std::ifstream f(KORV_SAMPLE_SCENE, std::ios::binary);
    ASSERT_TRUE(f.good());
    p.ChargerScene(std::string(std::istreambuf_iterator<char>(f), {}));
    // The pictures beside the built sample, as loading the scene file names them.
    engine::Scene& scene = p.Moteur().scene;
    scene.entete.repertoireScene = fs::path(KORV_SAMPLE_SCE).parent_path().string() + "/";
    for (auto& page : scene.pages) {
        for (auto& o : page.objets) {
            if (!o.fichier.empty()) o.fichier = engine::NomFichierAbsolu(o.fichier, scene.entete.repertoireScene);
        }
    }
    p.ExecuterJusquARepos();
    ASSERT_EQ(p.Moteur().scene.entete.pageLargeur, 800);
    // The "Galerie" button, moved with the page to (525, 500) pixels.
    p.Clic(p.Horloge().Maintenant() + 10, 9000, 7700);
    p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
    ASSERT_EQ(p.Moteur().jeu.PageCourante, engine::NumeroDePage(p.Moteur().scene, "GALERIE"));
    const Surface& tampon = p.Programme().Affichage().PageTampon;
    ASSERT_EQ(tampon.Image().width(), 800);
    ASSERT_EQ(tampon.Image().height(), 600);
    for (const QPoint champ : {QPoint(10, 590), QPoint(790, 590), QPoint(700, 520)}) {
        const Couleur c = tampon.Pixel(champ.x(), champ.y());
        EXPECT_GT(CouleurComposanteVerte(c), CouleurComposanteRouge(c) + 40) << "field at " << champ.x() << ", "
                                                                            << champ.y();
    }
    const Couleur ciel = tampon.Pixel(790, 10);
    EXPECT_GT(CouleurComposanteBleue(ciel), CouleurComposanteRouge(ciel) + 100) << "sky at the right edge";
    // The "Retour" button, moved to (50, 500), stands on the field.
    const Couleur sous = tampon.Pixel(45, 520);
    EXPECT_GT(CouleurComposanteVerte(sous), CouleurComposanteRouge(sous) + 40);
}

}  // namespace
}  // namespace korv::display

namespace korv::display {
namespace {

// The sample copied into a private folder of the temporary one, its
// pictures under lower-case names (so that their names are found by
// reading folders): <temp>/KORV_GALERIE_<pid>/Dessus/Scene/images. The
// folder above the scene, "Dessus", and a sibling folder are written to
// between showings, as other programs write beside a user's files.
struct GalerieCopiee {
    fs::path racine = fs::temp_directory_path() / ("KORV_GALERIE_" + std::to_string(::getpid()));
    fs::path dessus = racine / "Dessus";
    fs::path scene = dessus / "Scene";
    fs::path images = scene / "images";
    fs::path voisin = racine / "Voisin";
    platform::BoiteMessageFactice messages;
    platform::MagasinReglagesFactice reglages;
    testsupport::FenetreAffichageFactice fenetre;
    engine::Moteur moteur;
    std::unique_ptr<programme::Programme> composition;
    int page = 0;

    GalerieCopiee() {
        testsupport::ApplicationProgramme();
        std::error_code ec;
        fs::remove_all(racine, ec);
        fs::create_directories(images);
        fs::create_directories(voisin);
        const fs::path source = fs::path(KORV_SAMPLE_SCE).parent_path();
        fs::copy_file(source / "sample.sce", scene / "sample.sce");
        for (const auto& e : fs::directory_iterator(source / "images")) {
            std::string nom = e.path().filename().string();
            for (char& c : nom) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            fs::copy_file(e.path(), images / nom);
        }
        std::ofstream(dessus / "journal.txt") << "0";
        // Let the file clock pass two of its steps, so that what was just
        // made reads as settled (the page is then all kept after its first
        // showing).
        LaisserPasserLHorloge();
        moteur.dossierProgramme = racine.string();
        programme::Plateforme plateforme;
        plateforme.messages = &messages;
        plateforme.reglages = &reglages;
        plateforme.fenetreAffichage = &fenetre;
        composition = std::make_unique<programme::Programme>(moteur, plateforme);
        engine::ServicesChargement chargement;
        chargement.majTailleFenetre = [this] { moteur.Ecran().MajTailleFenetre(true); };
        if (!engine::SceneCharge(moteur.scene, (scene / "sample.sce").string(), chargement)) return;
        moteur.jeu.ModeProgramme = engine::kModeJeu;
        page = engine::NumeroDePage(moteur.scene, "GALERIE");
    }
    ~GalerieCopiee() {
        composition.reset();
        std::error_code ec;
        fs::remove_all(racine, ec);
    }
    static void LaisserPasserLHorloge() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

    void Montrer() { engine::SauteALaPage(moteur, page); }
    const platform::AppelsFichiers& Appels() { return composition->Affichage().images.cache.Resolveur().Appels(); }
    QImage Page() { return composition->Affichage().PageTampon.Image().copy(); }
};

// Files are rewritten in place or made anew and renamed over, as programs save.
void Reecrire(const fs::path& f, const std::string& contenu) { std::ofstream(f, std::ios::binary) << contenu; }
void RemplacerParRenommage(const fs::path& f, const std::string& contenu) {
    Reecrire(fs::path(f) += ".nouveau", contenu);
    fs::rename(fs::path(f) += ".nouveau", f);
}
// A 24-bit picture all red.
std::string BmpRouge(int largeur, int hauteur) {
    const int ligne = (largeur * 3 + 3) / 4 * 4;
    const std::uint32_t taille = 54 + static_cast<std::uint32_t>(ligne * hauteur);
    std::string b(taille, '\0');
    const auto ecrire = [&b](std::size_t i, std::uint32_t v, int octets) {
        for (int k = 0; k < octets; ++k) b[i + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    ecrire(2, taille, 4);
    ecrire(10, 54, 4);
    ecrire(14, 40, 4);
    ecrire(18, static_cast<std::uint32_t>(largeur), 4);
    ecrire(22, static_cast<std::uint32_t>(hauteur), 4);
    ecrire(26, 1, 2);
    ecrire(28, 24, 2);
    ecrire(34, static_cast<std::uint32_t>(ligne * hauteur), 4);
    for (int y = 0; y < hauteur; ++y) {
        for (int x = 0; x < largeur; ++x) b[54 + static_cast<std::size_t>(y * ligne + x * 3 + 2)] = static_cast<char>(0xFF);
    }
    return b;
}
std::string Lire(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Saves a file in a folder every `pas`, the way programs save (made anew,
// renamed over the old one), until it goes.
class Ecrivain {
public:
    Ecrivain(fs::path dossier, std::chrono::milliseconds pas)
        : fil_([this, dossier = std::move(dossier), pas](std::stop_token fin) {
              while (!fin.stop_requested()) {
                  RemplacerParRenommage(dossier / "ecrivain.txt", std::to_string(++ecritures));
                  std::this_thread::sleep_for(pas);
              }
          }) {}
    std::atomic<int> ecritures = 0;

private:
    std::jthread fil_;
};

// Shown again with its files unchanged, the page reads no folder, opens no
// file and reads the state of each file it draws once, while the folder
// above it is written all the time and the folders beside it are written:
// the folders are followed by the changes the system reports.
TEST(Galerie, MontreeDeNouveauSansLireDeDossier) {
    GalerieCopiee g;
    ASSERT_GT(g.page, 0);
    g.Montrer();
    const QImage premiere = g.Page();
    // The files the page draws (FOND.BMP, LUTIN.BMP and its mask
    // LUTIN.MSK, ETOILE.BMP, PHOTO.JPG, HALO.BMP, BOUTON.BMP, and the scene's
    // palette DEFAUT.PAL).
    const std::size_t fichiers = 8;
    const fs::path temporaire = g.racine.parent_path() / (g.racine.filename().string() + ".tmp");

    struct Cas {
        const char* quoi;
        std::function<void()> ecrire;
    };
    int n = 0;
    const Cas cas[] = {
        {"nothing written", [] {}},
        {"a file rewritten in place in the folder above", [&] { Reecrire(g.dessus / "journal.txt", std::to_string(++n)); }},
        {"a file made in a folder beside", [&] { Reecrire(g.voisin / ("f" + std::to_string(++n)), "x"); }},
        {"a file made in the temporary folder", [&] { Reecrire(temporaire, "x"); }},
        {"a file saved over another in the folder above",
         [&] { RemplacerParRenommage(g.dessus / "journal.txt", std::to_string(++n)); }},
        {"a file made in the folder above", [&] { Reecrire(g.dessus / ("f" + std::to_string(++n)), "x"); }},
        {"a file made in each folder on the way",
         [&] {
             for (const fs::path& d : {g.racine, g.dessus, g.scene, g.images}) Reecrire(d / ("f" + std::to_string(++n)), "x");
         }},
    };
    const auto montrer = [&](const char* quoi) {
        const platform::AppelsFichiers avant = g.Appels();
        g.Montrer();
        const platform::AppelsFichiers& apres = g.Appels();
        EXPECT_EQ(apres.lecturesDossier - avant.lecturesDossier, 0u) << quoi;
        EXPECT_EQ(apres.ouvertures - avant.ouvertures, 0u) << quoi;
        EXPECT_LE(apres.etats - avant.etats, fichiers) << quoi;
        EXPECT_TRUE(g.Page() == premiere) << quoi;
    };
    for (const Cas& c : cas) {
        c.ecrire();
        montrer(c.quoi);
        montrer(c.quoi);
    }
    // The folder above saved into every 0.2 s (every 20 ms here) while the
    // page is shown again and again.
    {
        Ecrivain ecrivain(g.dessus, std::chrono::milliseconds(20));
        for (int k = 0; k < 20; ++k) {
            montrer("while the folder above is written");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(ecrivain.ecritures.load(), 3);
    }
    std::error_code ec;
    fs::remove(temporaire, ec);
}

// A file of the exact spelling newly made where the page's names lead, in
// its pictures' folder or in a folder on the way, is drawn at the next
// showing (an exact spelling wins), however soon it comes; gone, the page
// is as it was.
TEST(Galerie, UneOrthographeExacteNouvelleEstPriseAuAffichageSuivant) {
    GalerieCopiee g;
    ASSERT_GT(g.page, 0);
    g.Montrer();
    g.Montrer();
    const QImage premiere = g.Page();
    const QPoint ciel(320, 100);
    // The scene names its pictures in upper case, from the root.
    const fs::path dessusExact = g.racine / "DESSUS";
    struct Cas {
        const char* quoi;
        fs::path fichier;
        fs::path aRetirer;
    };
    const Cas cas[] = {
        {"beside the picture", g.images / "FOND.BMP", g.images / "FOND.BMP"},
        {"in a folder on the way", dessusExact / "SCENE" / "IMAGES" / "FOND.BMP", dessusExact},
    };
    for (const Cas& c : cas) {
        fs::create_directories(c.fichier.parent_path());
        Reecrire(c.fichier, BmpRouge(640, 480));
        g.Montrer();
        EXPECT_EQ(g.Page().pixel(ciel), QColor(255, 0, 0).rgb()) << c.quoi;
        fs::remove_all(c.aRetirer);
        g.Montrer();
        EXPECT_TRUE(g.Page() == premiere) << c.quoi;
    }
}

// Where the system reports no change of folders, each folder on the way is
// checked by its state: the page shown again still reads no folder, and a
// new exact spelling is still found.
TEST(Galerie, SansNotificationsLesDossiersVerifiesParLeurEtat) {
    GalerieCopiee g;
    ASSERT_GT(g.page, 0);
    g.composition->Affichage().images.cache.Resolveur() =
        platform::ResolveurChemins(platform::MaintenantNs, platform::ResolveurChemins::Suivi::Etats);
    g.Montrer();
    const QImage premiere = g.Page();
    const std::size_t fichiers = 8;
    const std::size_t dossiers = static_cast<std::size_t>(std::distance(g.images.begin(), g.images.end()));
    GalerieCopiee::LaisserPasserLHorloge();
    g.Montrer();
    for (int k = 0; k < 2; ++k) {
        const platform::AppelsFichiers avant = g.Appels();
        g.Montrer();
        EXPECT_EQ(g.Appels().lecturesDossier - avant.lecturesDossier, 0u);
        EXPECT_EQ(g.Appels().surveillances - avant.surveillances, 0u);
        EXPECT_LE(g.Appels().etats - avant.etats, dossiers + fichiers);
        EXPECT_GT(g.Appels().etats - avant.etats, fichiers) << "the folders' states are read";
        EXPECT_TRUE(g.Page() == premiere);
    }
    Reecrire(g.images / "FOND.BMP", BmpRouge(640, 480));
    g.Montrer();
    EXPECT_EQ(g.Page().pixel(QPoint(320, 100)), QColor(255, 0, 0).rgb());
    fs::remove(g.images / "FOND.BMP");
    g.Montrer();
    EXPECT_TRUE(g.Page() == premiere);
}

// A picture changed on disk between two showings is drawn anew at the next
// one, however it was saved, and so is the mask beside it; then, put back,
// the page is as it was.
TEST(Galerie, UneImageChangeeEstRedessinee) {
    GalerieCopiee g;
    ASSERT_GT(g.page, 0);
    g.Montrer();
    g.Montrer();
    const QImage premiere = g.Page();
    const fs::path fond = g.images / "fond.bmp";
    const fs::path masque = g.images / "lutin.msk";
    const std::string fondOriginal = Lire(fond);
    const std::string masqueOriginal = Lire(masque);
    // The mask with every pixel bit turned over.
    std::string masqueInverse = masqueOriginal;
    const std::size_t debut =
        static_cast<unsigned char>(masqueInverse[10]) | static_cast<unsigned char>(masqueInverse[11]) << 8;
    for (std::size_t i = debut; i < masqueInverse.size(); ++i) masqueInverse[i] = static_cast<char>(~masqueInverse[i]);
    struct Cas {
        const char* quoi;
        fs::path fichier;
        std::string original;
        std::string autre;
        std::function<void(const fs::path&, const std::string&)> ecrire;
        QPoint sonde;
    };
    const Cas cas[] = {
        {"background rewritten in place", fond, fondOriginal, BmpRouge(640, 480), Reecrire, QPoint(320, 100)},
        {"background saved over", fond, fondOriginal, BmpRouge(640, 480), RemplacerParRenommage, QPoint(320, 100)},
        {"mask rewritten in place", masque, masqueOriginal, masqueInverse, Reecrire, QPoint(40, 40)},
    };
    for (const Cas& c : cas) {
        const std::size_t decodages = g.composition->Affichage().images.cache.NombreDecodages();
        c.ecrire(c.fichier, c.autre);
        g.Montrer();
        EXPECT_NE(g.Page().pixel(c.sonde), premiere.pixel(c.sonde)) << c.quoi;
        EXPECT_GT(g.composition->Affichage().images.cache.NombreDecodages(), decodages) << c.quoi;
        // Put back at once, within the same step of the file clock as like as not.
        c.ecrire(c.fichier, c.original);
        g.Montrer();
        EXPECT_TRUE(g.Page() == premiere) << c.quoi;
    }
}

}  // namespace
}  // namespace korv::display
