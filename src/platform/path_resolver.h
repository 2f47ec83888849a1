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
};

// The same resolution for the readers of a scene's files, which name the
// same files again and again (the pictures of a page at each showing). It
// keeps what it found and checks it cheaply:
// - a name is first looked up as given (one state read): when it exists as
//   spelled, each of its components wins as the exact match, and nothing
//   else needs reading. A name that was not there as given goes straight to
//   the folders from then on. There too a component is looked up as
//   written, unless its folder's listing is kept, and its folder is read
//   only when it is not there.
// - each folder's listing is kept with the folder's state (identity,
//   modification and change times) and read again only when that folder
//   itself changed: a change in a folder a name does not go through (a file
//   written in a sibling folder) costs it nothing, and one in a folder it
//   goes through (a file made in a home above it) one read of that folder.
// - a listing read within two steps of the folder's time stamps is not
//   confirmed (a second change in the same step would leave the same
//   times): it is read again at its next use until confirmed.
class ResolveurChemins {
public:
    // `maintenant` is the wall clock of file times, in nanoseconds since 1970.
    explicit ResolveurChemins(std::function<std::int64_t()> maintenant = MaintenantNs);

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
    void OuvrirPassage() noexcept { ++passages_; }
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
    struct Listing {
        EtatFichier etat;
        bool confirme = false;
        // The entries by their Windows-1252 name in lower case: their
        // spellings on disk, in byte order.
        std::unordered_map<std::string, std::vector<std::string>> parNom;
    };

    // A name's way found through kept listings: the folders it went through
    // with the states their listings were read at, and where it led. While
    // each of those folders keeps its state, their entries are the same, so
    // the way is the same: only the folders' states and the file's are read
    // again, not the listings searched.
    struct Chemin {
        std::vector<std::pair<std::filesystem::path, EtatFichier>> dossiers;
        std::filesystem::path chemin;
    };

    EtatLu LireEtat(const std::filesystem::path& chemin);
    // The kept listing of a folder when it still holds, else nullptr.
    const Listing* ListingGarde(const std::filesystem::path& dossier);
    // The folder's listing read now; nullptr when it is not a folder or
    // cannot be listed.
    const Listing* LireListing(const std::filesystem::path& dossier);
    // `releve`, when given, receives the way when it can be kept (see Chemin).
    Trouve Parcourir(std::filesystem::path courant, const std::vector<std::string_view>& composants,
                     Chemin* releve = nullptr);
    Trouve Chercher(std::string_view nomWindows);

    std::function<std::int64_t()> maintenant_;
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
