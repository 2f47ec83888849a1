#include "platform/path_resolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <optional>
#include <string>

namespace korv::platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder tree with mixed-case names, removed afterwards.
class ResolveurTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modele = (fs::temp_directory_path() / "korv-chemins-XXXXXX").string();
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        racine_ = modele;
        fs::create_directories(racine_ / "Scenes" / "Images");
        Cree(racine_ / "Scenes" / "Images" / "Photo01.bmp");
        Cree(racine_ / "Scenes" / "readme.TXT");
        fs::create_directories(racine_ / "\xC3\x89t\xC3\xA9");            // "Été" in UTF-8
        Cree(racine_ / "\xC3\x89t\xC3\xA9" / "Caf\xC3\xA9.txt");          // "Café.txt"
        Cree(racine_ / "\xE9t\xE9.bmp");                                  // "été.bmp" copied raw, cp1252
        fs::create_directories(racine_ / "Double");
        Cree(racine_ / "Double" / "DATA");
        Cree(racine_ / "Double" / "data");
        fs::create_directories(racine_ / "Mix" / "item");
        Cree(racine_ / "Mix" / "ITEM");
        Cree(racine_ / "Mix" / "item" / "x");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(racine_, ec);
    }
    static void Cree(const fs::path& p) { std::ofstream(p) << "x"; }

    // The tree's root the way a scene writes it: upper case, "\" separators.
    std::string RacineWindows() const {
        std::string r = racine_.string();
        for (char& c : r) {
            if (c == '/') c = '\\';
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
        return r;
    }

    fs::path racine_;
};

TEST_F(ResolveurTest, MatchesEachComponentIgnoringCase) {
    const std::string r = RacineWindows();
    struct Cas {
        std::string nom;
        fs::path attendu;
    };
    const Cas cas[] = {
        {"C:" + r + "\\SCENES\\IMAGES\\PHOTO01.BMP", racine_ / "Scenes/Images/Photo01.bmp"},
        {"c:" + r + "\\scenes\\images\\photo01.bmp", racine_ / "Scenes/Images/Photo01.bmp"},
        {racine_.string() + "/SCENES/README.TXT", racine_ / "Scenes/readme.TXT"},
        {r + "\\\\SCENES\\\\README.TXT", racine_ / "Scenes/readme.TXT"},  // doubled separators
        {r + "\\SCENES\\", racine_ / "Scenes"},
        // cp1252 accented letters against UTF-8 names on disk
        {r + "\\\xC9T\xC9\\CAF\xC9.TXT", racine_ / "\xC3\x89t\xC3\xA9/Caf\xC3\xA9.txt"},
        // and against a name stored in cp1252 bytes on disk
        {r + "\\\xC9T\xC9.BMP", racine_ / "\xE9t\xE9.bmp"},
        // an exact spelling wins; otherwise the same spelling every time
        {r + "\\DOUBLE\\data", racine_ / "Double/data"},
        {r + "\\DOUBLE\\DATA", racine_ / "Double/DATA"},
        {r + "\\DOUBLE\\Data", racine_ / "Double/DATA"},
        // a component that leads further must be a folder
        {r + "\\MIX\\ITEM\\X", racine_ / "Mix/item/x"},
        {r + "\\MIX\\ITEM", racine_ / "Mix/ITEM"},
        // a missing last component keeps its spelling, for files to create
        {r + "\\SCENES\\Nouveau.TXT", racine_ / "Scenes/Nouveau.TXT"},
        {r + "\\SCENES\\NOUVEAU\xC9.TXT", racine_ / "Scenes/NOUVEAU\xC3\x89.TXT"},
        {"C:\\", fs::path("/")},
        {"c:", fs::path("/")},
        {"\\", fs::path("/")},
    };
    ResolveurChemins garde;
    for (int tour = 0; tour < 2; ++tour) {
        for (const auto& c : cas) {
            const auto chemin = ResoudreChemin(c.nom);
            ASSERT_TRUE(chemin.has_value()) << c.nom;
            EXPECT_EQ(*chemin, c.attendu) << c.nom;
            // The kept resolution gives the same, first and again.
            EXPECT_EQ(ResolveurChemins().Resoudre(c.nom), chemin) << c.nom;
            EXPECT_EQ(garde.Resoudre(c.nom), chemin) << c.nom << " (round " << tour << ")";
        }
    }
}

TEST_F(ResolveurTest, DotsGoThroughTheFileSystem) {
    const std::string r = RacineWindows();
    struct Cas {
        std::string nom;
        fs::path attendu;
    };
    const Cas cas[] = {
        {r + "\\SCENES\\IMAGES\\..\\README.TXT", racine_ / "Scenes/readme.TXT"},
        {r + "\\SCENES\\.\\IMAGES\\.\\PHOTO01.BMP", racine_ / "Scenes/Images/Photo01.bmp"},
        {"C:\\..\\..\\" + r.substr(1) + "\\SCENES", racine_ / "Scenes"},  // ".." at the root stays there
    };
    ResolveurChemins garde;
    for (const auto& c : cas) {
        const auto chemin = ResoudreChemin(c.nom);
        ASSERT_TRUE(chemin.has_value()) << c.nom;
        EXPECT_TRUE(fs::equivalent(*chemin, c.attendu)) << c.nom << " -> " << *chemin;
        EXPECT_EQ(garde.Resoudre(c.nom), chemin) << c.nom;
        EXPECT_EQ(garde.Resoudre(c.nom), chemin) << c.nom;
    }
}

TEST_F(ResolveurTest, UnresolvableNamesGiveNothing) {
    const std::string r = RacineWindows();
    const std::string noms[] = {
        "",
        std::string("C:\\A\0B", 6),
        r + "\\MANQUE\\X.BMP",                   // missing folder on the way
        r + "\\SCENES\\README.TXT\\X",           // a file used as a folder
        r + "\\SCENES\\README.TXT\\..\\X",
        "D:\\",                                 // Linux has only drive C:
        "D:" + r + "\\SCENES\\README.TXT",
    };
    ResolveurChemins garde;
    for (const auto& nom : noms) {
        EXPECT_FALSE(ResoudreChemin(nom).has_value()) << nom;
        EXPECT_FALSE(garde.Resoudre(nom).has_value()) << nom;
        EXPECT_FALSE(garde.Resoudre(nom).has_value()) << nom;
        EXPECT_FALSE(garde.FichierExiste(nom)) << nom;
    }
}

TEST_F(ResolveurTest, RelativeNamesStartAtTheCurrentFolder) {
    const fs::path avant = fs::current_path();
    fs::current_path(racine_);
    const auto fichier = ResoudreChemin("SCENES\\README.TXT");
    const auto courant = ResoudreChemin(".");
    ResolveurChemins garde;
    EXPECT_EQ(garde.Resoudre("SCENES\\README.TXT"), fichier);
    EXPECT_EQ(garde.Resoudre("SCENES\\README.TXT"), fichier);
    EXPECT_EQ(garde.Resoudre("."), courant);
    fs::current_path(avant);
    ASSERT_TRUE(fichier.has_value());
    EXPECT_EQ(*fichier, fs::path("Scenes/readme.TXT"));
    ASSERT_TRUE(courant.has_value());
    EXPECT_EQ(*courant, fs::path("."));
}

TEST_F(ResolveurTest, ExistenceTellsFilesFromFolders) {
    const std::string r = RacineWindows();
    EXPECT_TRUE(FichierExiste(r + "\\SCENES\\IMAGES\\PHOTO01.BMP"));
    EXPECT_FALSE(FichierExiste(r + "\\SCENES\\IMAGES"));
    EXPECT_FALSE(FichierExiste(r + "\\SCENES\\NOUVEAU.TXT"));
    EXPECT_FALSE(FichierExiste(""));
    EXPECT_TRUE(RepertoireExiste(r + "\\SCENES\\IMAGES\\"));
    EXPECT_TRUE(RepertoireExiste("C:\\"));
    EXPECT_FALSE(RepertoireExiste(r + "\\SCENES\\README.TXT"));
    EXPECT_FALSE(RepertoireExiste(r + "\\SCENES\\NOUVEAU"));
    EXPECT_FALSE(RepertoireExiste("D:\\"));
    ResolveurChemins garde;
    for (int tour = 0; tour < 2; ++tour) {
        EXPECT_TRUE(garde.FichierExiste(r + "\\SCENES\\IMAGES\\PHOTO01.BMP"));
        EXPECT_FALSE(garde.FichierExiste(r + "\\SCENES\\IMAGES"));
        EXPECT_FALSE(garde.FichierExiste(r + "\\SCENES\\NOUVEAU.TXT"));
        EXPECT_FALSE(garde.FichierExiste(""));
    }
}

// Ages the given folders, so that a resolution through them may be kept.
void Vieillit(std::initializer_list<fs::path> dossiers, std::chrono::hours age = std::chrono::hours(1)) {
    const auto avant = fs::file_time_type::clock::now() - age;
    for (const auto& d : dossiers) fs::last_write_time(d, avant);
}

TEST_F(ResolveurTest, KeptResolutionFollowsEveryChangeOfItsFolders) {
    const fs::path images = racine_ / "Scenes" / "Images";
    struct Cas {
        const char* quoi;
        std::function<void()> change;
        fs::path attendu;  // relative to the root
    };
    const Cas cas[] = {
        {"file renamed to the exact spelling",
         [&] { fs::rename(images / "Photo01.bmp", images / "PHOTO01.BMP"); }, "Scenes/Images/PHOTO01.BMP"},
        {"file removed", [&] { fs::remove(images / "PHOTO01.BMP"); }, "Scenes/Images/PHOTO01.BMP"},
        {"file made again in other case", [&] { Cree(images / "photo01.Bmp"); }, "Scenes/Images/photo01.Bmp"},
        {"folder renamed", [&] { fs::rename(racine_ / "Scenes" / "Images", racine_ / "Scenes" / "iMAGES"); },
         "Scenes/iMAGES/photo01.Bmp"},
        {"another spelling of a folder on the way, first in byte order",
         [&] {
             fs::create_directories(racine_ / "SCENEs" / "IMAGES");
             Cree(racine_ / "SCENEs" / "IMAGES" / "PHOTO01.BMP");
         },
         "SCENEs/IMAGES/PHOTO01.BMP"},
    };
    const fs::path avant = fs::current_path();
    fs::current_path(racine_);
    ResolveurChemins relatif;
    // From the root in upper case, as scenes write names, every folder on the
    // way is found through its listing, and the way is kept. Its clock runs
    // an hour ahead, so that the temporary folder above the tree, which
    // other programs write, reads as settled and its listing is kept too.
    ResolveurChemins absolu([] { return MaintenantNs() + std::int64_t{3600} * 1'000'000'000; });
    struct Nom {
        std::string windows;
        fs::path base;
        ResolveurChemins& resolveur;
    };
    const Nom noms[] = {{"SCENES\\IMAGES\\PHOTO01.BMP", {}, relatif},
                        {RacineWindows() + "\\SCENES\\IMAGES\\PHOTO01.BMP", racine_, absolu}};
    for (const auto& c : cas) {
        Vieillit({racine_, racine_ / "Scenes", fs::exists(images) ? images : racine_ / "Scenes" / "iMAGES"});
        for (const Nom& n : noms) {
            ResolveurChemins& resolveur = n.resolveur;
            // The temporary folder above the tree is written by other
            // programs (other tests run beside this one): a resolution made
            // while it changed rightly reads it again. Unchanged, a second
            // resolution reads no folder, which some try shows.
            bool sansLecture = false;
            for (int essai = 0; essai < 50 && !sansLecture; ++essai) {
                const auto premier = resolveur.Resoudre(n.windows);
                const AppelsFichiers avantGarde = resolveur.Appels();
                const auto garde = resolveur.Resoudre(n.windows);
                sansLecture = resolveur.Appels().lecturesDossier == avantGarde.lecturesDossier;
                EXPECT_EQ(premier, garde) << c.quoi;
            }
            EXPECT_TRUE(sansLecture) << c.quoi << ": the second reads no folder";
        }
        c.change();
        for (const Nom& n : noms) {
            ResolveurChemins& resolveur = n.resolveur;
            const auto apres = resolveur.Resoudre(n.windows);
            ASSERT_TRUE(apres.has_value()) << c.quoi << " " << n.windows;
            EXPECT_EQ(*apres, n.base.empty() ? c.attendu : n.base / c.attendu) << c.quoi;
            EXPECT_EQ(*apres, ResoudreChemin(n.windows)) << c.quoi;
            EXPECT_EQ(resolveur.FichierExiste(n.windows), FichierExiste(n.windows)) << c.quoi;
        }
    }
    fs::current_path(avant);
}

// Where no change is reported (folders checked by their states), a kept
// way follows a file or a folder of the exact spelling made beside the one
// it took; and a file never stands for a folder on the way, though it has
// the name as written.
TEST_F(ResolveurTest, FoldersCheckedByTheirStatesFollowEveryChange) {
    const fs::path images = racine_ / "Scenes" / "Images";
    struct Cas {
        const char* quoi;
        std::function<void()> change;
        fs::path attendu;  // relative to the root
    };
    const Cas cas[] = {
        {"as it is", [] {}, "Scenes/Images/Photo01.bmp"},
        {"the file in the exact spelling made beside it", [&] { Cree(images / "PHOTO01.BMP"); },
         "Scenes/Images/PHOTO01.BMP"},
        {"a folder in the exact spelling made on the way",
         [&] {
             fs::create_directories(racine_ / "SCENES" / "IMAGES");
             Cree(racine_ / "SCENES" / "IMAGES" / "PHOTO01.BMP");
         },
         "SCENES/IMAGES/PHOTO01.BMP"},
    };
    // Settled listings, as in the test above.
    ResolveurChemins resolveur([] { return MaintenantNs() + std::int64_t{3600} * 1'000'000'000; },
                               ResolveurChemins::Suivi::Etats);
    const std::string nom = RacineWindows() + "\\SCENES\\IMAGES\\PHOTO01.BMP";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Vieillit({racine_, racine_ / "Scenes", images});
        c.change();
        for (int fois = 0; fois < 2; ++fois) {
            EXPECT_EQ(resolveur.Resoudre(nom), racine_ / c.attendu);
            EXPECT_TRUE(resolveur.FichierExiste(nom));
        }
        EXPECT_EQ(ResoudreChemin(nom), racine_ / c.attendu);
    }
    // The file Mix/ITEM is there as written, but a folder is needed.
    for (const std::string& mix : {RacineWindows() + "\\MIX\\ITEM\\X", racine_.string() + "\\Mix\\ITEM\\x"}) {
        EXPECT_EQ(resolveur.Resoudre(mix), racine_ / "Mix/item/x") << mix;
        EXPECT_TRUE(resolveur.FichierExiste(mix)) << mix;
    }
}

TEST_F(ResolveurTest, RecentlyChangedFoldersAreReadAgain) {
    const fs::path avant = fs::current_path();
    fs::current_path(racine_);
    // Just made: a change within the clock's step could leave the same time.
    // (The clock held at the folder's time: however slow the machine, the
    // reads below come within its step.)
    const std::int64_t fait = EtatDe(racine_ / "Scenes")->modification;
    ResolveurChemins resolveur([fait] { return fait; });
    EXPECT_EQ(resolveur.Resoudre("SCENES\\README.TXT"), fs::path("Scenes/readme.TXT"));
    const std::size_t lectures = resolveur.Appels().lecturesDossier;
    EXPECT_EQ(resolveur.Resoudre("SCENES\\README.TXT"), fs::path("Scenes/readme.TXT"));
    EXPECT_GT(resolveur.Appels().lecturesDossier, lectures);
    // Another current folder is another tree.
    Vieillit({racine_, racine_ / "Scenes"});
    EXPECT_EQ(resolveur.Resoudre("SCENES\\README.TXT"), fs::path("Scenes/readme.TXT"));
    fs::current_path(racine_ / "Scenes");
    EXPECT_EQ(resolveur.Resoudre("SCENES\\README.TXT"), std::nullopt) << "no Scenes folder under Scenes";
    fs::current_path(avant);
}

// A listing read within two steps of its folder's modification time could
// miss a second change made in the same step: it stays unconfirmed, and is
// read again at each use until a read comes late enough.
TEST_F(ResolveurTest, AListingReadWithinTheStepOfItsFolderIsReadAgain) {
    const fs::path images = racine_ / "Scenes" / "Images";
    Vieillit({racine_, racine_ / "Scenes"}, std::chrono::hours(2));
    Vieillit({images});
    const auto etat = EtatDe(images);
    ASSERT_TRUE(etat.has_value());
    std::int64_t horloge = etat->modification + 1000;  // the same step as the folder's time
    // Folders checked by their states, as where no change is reported.
    ResolveurChemins resolveur([&horloge] { return horloge; }, ResolveurChemins::Suivi::Etats);
    // The folders above the tree as spelled: they need no listing.
    const std::string nom = racine_.string() + "\\SCENES\\IMAGES\\PHOTO01.BMP";
    const std::string absent = racine_.string() + "\\SCENES\\IMAGES\\AUTRE.BMP";

    const auto lectures = [&] { return resolveur.Appels().lecturesDossier; };
    ASSERT_TRUE(resolveur.FichierExiste(nom));
    EXPECT_FALSE(resolveur.FichierExiste(absent));
    std::size_t avant = lectures();
    EXPECT_TRUE(resolveur.FichierExiste(nom));
    EXPECT_EQ(lectures(), avant + 1) << "the folder's state is the same, but its listing is not confirmed";
    avant = lectures();
    EXPECT_FALSE(resolveur.FichierExiste(absent));
    EXPECT_EQ(lectures(), avant + 1);

    // A second change in the same step, which keeps the folder's times as
    // they were, is found by the read that follows.
    const auto temps = fs::last_write_time(images);
    Cree(images / "autre.bmp");
    fs::last_write_time(images, temps);
    EXPECT_TRUE(resolveur.FichierExiste(absent));

    // Read late enough, the listing is confirmed and kept.
    horloge = MaintenantNs();
    Vieillit({images});
    EXPECT_TRUE(resolveur.FichierExiste(absent));
    avant = lectures();
    EXPECT_TRUE(resolveur.FichierExiste(absent));
    EXPECT_TRUE(resolveur.FichierExiste(nom));
    EXPECT_EQ(lectures(), avant);
}

// The step of the times, told by their digits and the coarse clock.
TEST(EtatFichier, LesPasDesHorodatages) {
    EtatFichier e;
    struct Cas {
        std::int64_t modification;
        std::int64_t minimum, maximum;
    };
    const Cas cas[] = {
        {1'700'000'000'000'000'000, 2'000'000'000, 2'000'000'000},     // whole seconds: FAT's two
        {1'700'000'000'010'000'000, 10'000'000, 10'000'000},           // hundredths
        {1'700'000'000'123'456'789, 1, 10'000'000},                    // nanoseconds: the clock's tick
    };
    for (const Cas& c : cas) {
        e.modification = c.modification;
        e.changement = c.modification + 7;
        const std::int64_t pas = PasHorodatage(e);
        EXPECT_GE(pas, c.minimum) << c.modification;
        EXPECT_LE(pas, c.maximum) << c.modification;
        EXPECT_FALSE(EtatConfirme(e, c.modification + pas)) << c.modification;
        EXPECT_TRUE(EtatConfirme(e, c.modification + 2 * pas + 1)) << c.modification;
    }
}

// What a name depends on: the folders it goes through, not their siblings.
// A change in a folder on the way has that folder read again, once; the
// others stay kept.
TEST_F(ResolveurTest, AChangeElsewhereCostsTheNamesNothing) {
    const fs::path images = racine_ / "Scenes" / "Images";
    const std::string nom = racine_.string() + "\\SCENES\\IMAGES\\PHOTO01.BMP";
    const fs::path voisinTemporaire = racine_.parent_path() / (racine_.filename().string() + ".tmp");
    // Followed by the changes reported, a folder on the way costs nothing
    // either: the entries named are updated without reading it.
    for (const auto suivi : {ResolveurChemins::Suivi::Notifications, ResolveurChemins::Suivi::Etats}) {
        const bool notifie = suivi == ResolveurChemins::Suivi::Notifications;
        Vieillit({racine_, racine_ / "Scenes", images, racine_ / "Double"});
        ResolveurChemins resolveur(MaintenantNs, suivi);
        const auto montrer = [&] {
            resolveur.OuvrirPassage();
            const bool existe = resolveur.FichierExiste(nom);
            resolveur.FermerPassage();
            return existe;
        };
        ASSERT_TRUE(montrer());
        const fs::path trouve = *resolveur.Resoudre(nom);

        struct Cas {
            const char* quoi;
            std::function<void()> ecrire;
            fs::path ecrit;  // the folder whose entries changed, aged afterwards
            std::size_t lectures;
        };
        const Cas cas[] = {
            {"a file made in a sibling folder", [&] { Cree(racine_ / "Double" / "nouveau.tmp"); }, racine_ / "Double", 0},
            {"a file made in the folder above", [&] { Cree(racine_ / "lisez.txt"); }, racine_, notifie ? 0u : 1u},
            {"the same file rewritten in place", [&] { std::ofstream(racine_ / "lisez.txt") << "y"; }, {}, 0},
            {"a file renamed over another in the folder above",
             [&] {
                 Cree(racine_ / "lisez.new");
                 fs::rename(racine_ / "lisez.new", racine_ / "lisez.txt");
             },
             racine_, notifie ? 0u : 1u},
            {"a file made in the temporary folder", [&] { Cree(voisinTemporaire); }, {}, 0},
        };
        for (const Cas& c : cas) {
            c.ecrire();
            if (!c.ecrit.empty()) Vieillit({c.ecrit});  // read late enough to be confirmed
            const AppelsFichiers avant = resolveur.Appels();
            EXPECT_TRUE(montrer()) << c.quoi;
            EXPECT_EQ(resolveur.Appels().lecturesDossier - avant.lecturesDossier, c.lectures) << c.quoi;
            const AppelsFichiers ensuite = resolveur.Appels();
            EXPECT_TRUE(montrer()) << c.quoi;
            EXPECT_EQ(resolveur.Appels().lecturesDossier, ensuite.lecturesDossier) << c.quoi;
            EXPECT_EQ(resolveur.Resoudre(nom), trouve) << c.quoi;
        }
        std::error_code ec;
        fs::remove(voisinTemporaire, ec);
        fs::remove(racine_ / "lisez.txt", ec);
        fs::remove(racine_ / "Double" / "nouveau.tmp", ec);
    }
}

TEST_F(ResolveurTest, AShowingReadsEachFileOnceAndTheNextOneSeesChanges) {
    // The folders above the tree as spelled: others' files come and go there.
    const std::string r = racine_.string();
    const std::string photo = r + "\\SCENES\\IMAGES\\PHOTO01.BMP";
    const std::string lisez = r + "\\SCENES\\README.TXT";
    ResolveurChemins resolveur;
    const auto etats = [&] { return resolveur.Appels().etats; };
    Vieillit({racine_, racine_ / "Scenes", racine_ / "Scenes" / "Images"});

    resolveur.OuvrirPassage();
    ASSERT_TRUE(resolveur.FichierExiste(photo));
    const std::size_t premiere = etats();
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    EXPECT_EQ(etats(), premiere) << "folders and file read once in the showing";
    EXPECT_TRUE(resolveur.FichierExiste(lisez));
    EXPECT_EQ(etats(), premiere + 2) << "only the other name is new: as written, then as found";
    resolveur.OuvrirPassage();  // nested: the outer showing's states stay
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    resolveur.FermerPassage();
    EXPECT_EQ(etats(), premiere + 2);
    resolveur.FermerPassage();

    // Shown again unchanged: one state for each folder on the way and for
    // each file, no folder read, nothing opened.
    Vieillit({racine_, racine_ / "Scenes", racine_ / "Scenes" / "Images"});
    resolveur.OuvrirPassage();
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    resolveur.FermerPassage();
    const AppelsFichiers avantReprise = resolveur.Appels();
    resolveur.OuvrirPassage();
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    EXPECT_TRUE(resolveur.FichierExiste(lisez));
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    resolveur.FermerPassage();
    const std::size_t dossiers = static_cast<std::size_t>(std::distance(racine_.begin(), racine_.end())) + 2;
    EXPECT_EQ(resolveur.Appels().lecturesDossier, avantReprise.lecturesDossier);
    EXPECT_EQ(resolveur.Appels().ouvertures, avantReprise.ouvertures);
    EXPECT_LE(resolveur.Appels().etats - avantReprise.etats, dossiers + 2);

    // Changes between showings are seen by the next one.
    fs::remove(racine_ / "Scenes" / "Images" / "Photo01.bmp");
    fs::remove(racine_ / "Scenes" / "readme.TXT");
    fs::create_directory(racine_ / "Scenes" / "README.TXT");
    resolveur.OuvrirPassage();
    EXPECT_FALSE(resolveur.FichierExiste(photo));
    EXPECT_FALSE(resolveur.FichierExiste(lisez)) << "a folder now";
    resolveur.FermerPassage();
    Cree(racine_ / "Scenes" / "Images" / "PHOTO01.bmp");
    resolveur.OuvrirPassage();
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    resolveur.FermerPassage();

    // Outside any showing every question reads the file system.
    const std::size_t avant = etats();
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    EXPECT_TRUE(resolveur.FichierExiste(photo));
    EXPECT_GE(etats(), avant + 2);
    fs::remove(racine_ / "Scenes" / "Images" / "PHOTO01.bmp");
    EXPECT_FALSE(resolveur.FichierExiste(photo));
}

// A name there as spelled takes one state read, and its file's state is
// that one.
TEST_F(ResolveurTest, ANameThereAsSpelledTakesOneRead) {
    const fs::path photo = racine_ / "Scenes" / "Images" / "Photo01.bmp";
    ResolveurChemins resolveur;
    for (int tour = 0; tour < 2; ++tour) {
        const AppelsFichiers avant = resolveur.Appels();
        const auto trouve = resolveur.Trouver(photo.string());
        EXPECT_EQ(trouve.chemin, photo);
        ASSERT_TRUE(trouve.etat.has_value());
        EXPECT_TRUE(trouve.etat->fichierOrdinaire);
        EXPECT_EQ(resolveur.Appels().etats - avant.etats, 1u) << tour;
        EXPECT_EQ(resolveur.Appels().lecturesDossier, avant.lecturesDossier) << tour;
    }
}

}  // namespace
}  // namespace korv::platform

namespace korv::platform {
namespace {

// A showing of a name from the root, its folders followed by the changes
// the kernel reports.
struct Montreur {
    ResolveurChemins resolveur;
    AppelsFichiers avant;
    std::optional<fs::path> Montrer(const std::string& nom) {
        avant = resolveur.Appels();
        resolveur.OuvrirPassage();
        const auto r = resolveur.FichierExiste(nom) ? resolveur.Resoudre(nom) : std::nullopt;
        resolveur.FermerPassage();
        return r;
    }
    std::size_t Etats() const { return resolveur.Appels().etats - avant.etats; }
    std::size_t Lectures() const { return resolveur.Appels().lecturesDossier - avant.lecturesDossier; }
};

// Whatever is written in the folders on the way and beside them, at once
// and in the same step of the file clock, a name found again costs its
// file's state alone, and a change of what it names is seen at the next
// showing.
TEST_F(ResolveurTest, WatchedFoldersCostOnlyTheFilesState) {
    const fs::path images = racine_ / "Scenes" / "Images";
    const std::string nom = RacineWindows() + "\\SCENES\\IMAGES\\PHOTO01.BMP";
    Montreur m;
    ASSERT_EQ(m.Montrer(nom), images / "Photo01.bmp");
    int n = 0;
    struct Cas {
        const char* quoi;
        std::function<void()> ecrire;
        fs::path attendu;  // empty: missing
        std::size_t etats;  // at most, the file's state when it is there
    };
    const auto autre = [&n] { return "f" + std::to_string(++n); };
    const Cas cas[] = {
        {"nothing written", [] {}, images / "Photo01.bmp", 1},
        {"files made and saved over in each folder on the way",
         [&] {
             for (const fs::path& d : {racine_, racine_ / "Scenes", images}) {
                 Cree(d / autre());
                 Cree(d / "x.new");
                 fs::rename(d / "x.new", d / "x.txt");
             }
         },
         images / "Photo01.bmp", 1},
        {"a file made beside the tree", [&] { Cree(racine_.parent_path() / (racine_.filename().string() + ".tmp")); },
         images / "Photo01.bmp", 1},
        {"a folder on the way touched", [&] { Vieillit({racine_ / "Scenes"}); }, images / "Photo01.bmp", 1},
        {"the file rewritten in place", [&] { std::ofstream(images / "Photo01.bmp") << "yy"; }, images / "Photo01.bmp", 1},
        {"the exact spelling made beside it", [&] { Cree(images / "PHOTO01.BMP"); }, images / "PHOTO01.BMP", 1},
        {"the exact spelling removed", [&] { fs::remove(images / "PHOTO01.BMP"); }, images / "Photo01.bmp", 1},
        {"the file removed", [&] { fs::remove(images / "Photo01.bmp"); }, {}, 0},
        {"the file made again in other case", [&] { Cree(images / "photo01.Bmp"); }, images / "photo01.Bmp", 1},
        {"the exact spelling of a folder on the way",
         [&] {
             fs::create_directories(racine_ / "SCENES" / "IMAGES");
             Cree(racine_ / "SCENES" / "IMAGES" / "PHOTO01.BMP");
         },
         racine_ / "SCENES" / "IMAGES" / "PHOTO01.BMP", 1},
        {"that folder moved away", [&] { fs::rename(racine_ / "SCENES", racine_ / "Double" / "SCENES"); },
         images / "photo01.Bmp", 1},
        {"the folder on the way renamed", [&] { fs::rename(racine_ / "Scenes", racine_ / "sCENES"); },
         racine_ / "sCENES" / "Images" / "photo01.Bmp", 1},
    };
    for (const Cas& c : cas) {
        c.ecrire();
        // The next showing sees the change, as the file system reads afresh.
        const auto trouve = m.Montrer(nom);
        EXPECT_EQ(trouve.value_or(fs::path()), c.attendu) << c.quoi;
        EXPECT_EQ(ResoudreChemin(nom), m.resolveur.Resoudre(nom)) << c.quoi;
        // And the one after costs the file's state alone.
        EXPECT_EQ(m.Montrer(nom).value_or(fs::path()), c.attendu) << c.quoi;
        EXPECT_LE(m.Etats(), c.etats) << c.quoi;
        EXPECT_EQ(m.Lectures(), 0u) << c.quoi;
    }
    std::error_code ec;
    fs::remove(racine_.parent_path() / (racine_.filename().string() + ".tmp"), ec);
}

// When the queue of reported changes overflows, what was lost is found by
// the folders' states; then they are followed by their changes again.
TEST_F(ResolveurTest, ALostQueueOfChangesFallsBackToStates) {
    std::ifstream limite("/proc/sys/fs/inotify/max_queued_events");
    long evenements = 0;
    if (!(limite >> evenements) || evenements > 100000) GTEST_SKIP() << "queue limit " << evenements;
    const fs::path images = racine_ / "Scenes" / "Images";
    const std::string nom = RacineWindows() + "\\SCENES\\IMAGES\\PHOTO01.BMP";
    Montreur m;
    ASSERT_EQ(m.Montrer(nom), images / "Photo01.bmp");
    ASSERT_EQ(m.Montrer(nom), images / "Photo01.bmp");
    ASSERT_LE(m.Etats(), 1u) << "followed by its changes";
    // More changes than the queue holds, then the one that matters.
    for (long k = 0; k <= evenements / 2; ++k) {
        Cree(images / "flot");
        fs::remove(images / "flot");
    }
    Cree(images / "PHOTO01.BMP");
    EXPECT_EQ(m.Montrer(nom), images / "PHOTO01.BMP");
    EXPECT_EQ(m.Montrer(nom), images / "PHOTO01.BMP");
    EXPECT_LE(m.Etats(), 1u) << "followed again";
    EXPECT_EQ(m.Lectures(), 0u);
    fs::remove(images / "PHOTO01.BMP");
    EXPECT_EQ(m.Montrer(nom), images / "Photo01.bmp");
}

}  // namespace
}  // namespace korv::platform
