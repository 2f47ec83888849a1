#pragma once
// Resolution of the program's Windows-style file names on Linux.
//
// Scenes store names such as "C:\KORVELIS\SCENES\IMAGE01.BMP" (Windows-1252
// bytes, upper case, "\" separators). On Linux each component is looked up in
// its folder: an exact match wins, otherwise a match ignoring case (ASCII and
// the accented letters of Windows-1252: "é" matches "É"). Both "\" and "/"
// separate components, empty components are skipped, "." stays and ".." goes
// up one folder.
//
// Drives: Linux has one file tree, seen as drive C:. A name beginning with
// "C:" (either case) starts at the root "/"; any other drive letter names a
// drive that does not exist, and such a name does not resolve. A name
// beginning with a separator starts at the root too; any other name is
// relative to the current folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/etat_fichier.h"
#include "platform/surveillance_dossiers.h"

namespace korv::platform {

// The Linux path of the named file or folder. A name that does not exist but
// whose folder does resolves to that folder + its last component as written,
// so that files can be created under their program names. Empty names, names
// holding NUL, names through a missing folder and names on drives other than
// C: give nullopt.
std::optional<std::filesystem::path> ResoudreChemin(std::string_view nomWindows);

// True when the name resolves to an existing regular file (or a link to one).
bool FichierExiste(std::string_view nomWindows);

// True when the name resolves to an existing folder (or a link to one).
bool RepertoireExiste(std::string_view nomWindows);

// The file-system calls a resolver made, and the opens of the files it
// found that their readers made.
struct AppelsFichiers {
    std::size_t etats = 0;            // states read (stat, lstat)
    std::size_t ouvertures = 0;       // files opened to be read
    std::size_t lecturesDossier = 0;  // folder listings read
    // Not states: reads of the folders' change queue (one per showing when
    // nothing changed) and folders put under watch.
    std::size_t lecturesEvenements = 0;
    std::size_t surveillances = 0;
};

// The same resolution for the readers of a scene's files, which name the
// same files again and again (the pictures of a page at each showing). It
// keeps what it found and checks it cheaply:
// - a name is first looked up as given (one state read): when it exists as
//   spelled, each of its components wins as the exact match, and nothing
//   else needs reading. A name that was not there as given goes straight to
//   the folders from then on. There too a component is looked up as
//   written, unless its folder's listing is kept or the folder can be
//   watched (below), and its folder is read only when it is not there.
// - each folder's listing is kept with the folder's state (identity,
//   modification and change times) and read again only when that folder
//   itself changed: a change in a folder a name does not go through (a file
//   written in a sibling folder) costs it nothing, and one in a folder it
//   goes through (a file made in a home above it) one read of that folder.
// - a listing read within two steps of the folder's time stamps is not
//   confirmed (a second change in the same step would leave the same
//   times): it is read again at its next use until confirmed.
// - where the kernel reports the changes of a folder (Suivi::Notifications),
//   its listing is watched instead: kept without reading the folder's state
//   until a change is reported, and then only the entries named by the
//   change are updated. A name found through watched folders then costs
//   only its file's state, however busy the folders above it, and a
//   missing one nothing (it is kept too). Folders are watched from the root
//   down, each below a watched one, so that a folder above moved or
//   replaced is reported as well. A folder the
//   kernel cannot watch for us (no notification, the watch limit reached,
//   a network file system, a way through a link), and every folder after a
//   lost queue of changes, is checked by its state as above.
class ResolveurChemins {
public:
    enum class Suivi { Notifications, Etats };
    // `maintenant` is the wall clock of file times, in nanoseconds since 1970.
    explicit ResolveurChemins(std::function<std::int64_t()> maintenant = MaintenantNs,
                              Suivi suivi = Suivi::Notifications);

    std::optional<std::filesystem::path> Resoudre(std::string_view nomWindows);

    // The path a name resolves to (as `ResoudreChemin`) and the state of
    // what is there, nullopt when nothing is.
    struct Trouve {
        std::optional<std::filesystem::path> chemin;
        std::optional<EtatFichier> etat;
    };
    Trouve Trouver(std::string_view nomWindows);
    bool FichierExiste(std::string_view nomWindows);

    // A showing of a page names the same folders and files many times: while
    // one is open, each of them (by absolute path) is read once and its state
    // used for all, so a change made during the showing is seen by the next
    // one. Showings may nest (a page shown while another is prepared); the
    // states are forgotten when the outermost one closes.
    void OuvrirPassage();
    void FermerPassage() noexcept;
    // The state of a file or folder, read once per open showing.
    std::optional<EtatFichier> Etat(const std::filesystem::path& chemin);

    // Readers tell when they open a file they found here, so that the calls
    // of a showing can be counted in one place.
    void NoterOuverture() noexcept { ++appels_.ouvertures; }
    const AppelsFichiers& Appels() const noexcept { return appels_; }

private:
    struct EtatLu {
        std::optional<EtatFichier> etat;
        std::int64_t lu = 0;  // the clock before the read
    };
    struct Entree {
        std::vector<std::string> noms;  // spellings on disk, in byte order
        std::uint64_t version = 0;      // changes whenever the spellings do
    };
    struct Listing {
        EtatFichier etat;
        std::int64_t lu = 0;  // the clock before its state was read
        bool confirme = false;
        int surveillance = -1;  // its watch, -1 when checked by its state
        bool surveillanceRefusee = false;
        // The entries by their Windows-1252 name in lower case.
        std::unordered_map<std::string, Entree> parNom;
    };

    // A name's way found through kept listings: the folders it went through,
    // with the states their listings were read at (or the versions of the
    // entries it took in watched ones), and where it led. While those hold,
    // the way is the same: only the file's state (and the states of the
    // unwatched folders) is read again, not the listings searched.
    struct Etape {
        std::filesystem::path dossier;
        EtatFichier etat;
        std::string cle;
        std::uint64_t version = 0;
        bool surveille = false;
    };
    struct Chemin {
        std::vector<Etape> dossiers;
        std::filesystem::path chemin;
        bool absent = false;  // the last folder had no such entry
    };

    EtatLu LireEtat(const std::filesystem::path& chemin);
    // The kept listing of a folder when it still holds, else nullptr.
    const Listing* ListingGarde(const std::filesystem::path& dossier);
    // The folder's listing read now; nullptr when it is not a folder or
    // cannot be listed.
    // `surveillable`: what PeutSurveiller just said of it.
    enum class Surveillable { Oui, PasEncore, Jamais };
    const Listing* LireListing(const std::filesystem::path& dossier, std::optional<Surveillable> surveillable = {});
    // `releve`, when given, receives the way when it can be kept (see Chemin).
    Trouve Parcourir(std::filesystem::path courant, const std::vector<std::string_view>& composants,
                     Chemin* releve = nullptr);
    Trouve Chercher(std::string_view nomWindows);

    // The changes reported since the last call, applied to the listings.
    void Drainer();
    void AppliquerEvenement(const std::string& dossier, const SurveillanceDossiers::Evenement& ev);
    // Forgets a folder's listing and those of the folders under it.
    void OublierListing(const std::string& dossier);
    void OublierSurveillance(const std::string& dossier, int descripteur);
    // After a lost queue: every listing goes back to state checks.
    void Retrograder();
    Surveillable PeutSurveiller(const std::filesystem::path& dossier);
    // Puts the folder under watch; false when it cannot be.
    std::optional<int> Surveiller(const std::filesystem::path& dossier);

    std::function<std::int64_t()> maintenant_;
    SurveillanceDossiers surveillance_;
    // The folders (absolute paths) under each watch.
    std::unordered_map<int, std::vector<std::string>> surveilles_;
    std::uint64_t prochaineVersion_ = 1;
    AppelsFichiers appels_;
    int passages_ = 0;
    std::unordered_map<std::string, EtatLu> etatsDuPassage_;
    std::unordered_map<std::string, Trouve> nomsDuPassage_;
    std::unordered_map<std::string, Listing> listings_;
    // Names missing as given the last time: their folders are read at once.
    std::unordered_set<std::string> parcourus_;
    std::unordered_map<std::string, Chemin> chemins_;
};

}  // namespace korv::platform
