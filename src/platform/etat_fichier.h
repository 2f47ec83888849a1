#pragma once
// What tells one state of a file from another without reading it: its
// identity (device, inode), size, modification time and change time (the
// change time moves on every write, rename or time change, and no program
// can set it back). Kept results made from a file are keyed by it.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace korv::platform {

struct EtatFichier {
    std::uint64_t peripherique = 0;
    std::uint64_t inode = 0;
    std::uint64_t taille = 0;
    std::int64_t modification = 0;  // nanoseconds since 1970
    std::int64_t changement = 0;     // nanoseconds since 1970
    bool fichierOrdinaire = false;
    bool repertoire = false;
    bool operator==(const EtatFichier&) const = default;
};

// The state of the file or folder at `chemin` (links followed); nullopt when
// there is nothing there.
std::optional<EtatFichier> EtatDe(const std::filesystem::path& chemin);

// The step of the state's times: a file system stores times in steps of its
// own (two seconds on FAT, a second on old ones, nanoseconds on most) and
// takes them from the kernel's coarse clock (a tick of a few milliseconds).
// A time whose nanoseconds are all zero is taken as a two-second step.
std::int64_t PasHorodatage(const EtatFichier& etat);

// True when a state read at `lectureNs` (nanoseconds since 1970, taken
// before the state was read) is confirmed: its last modification (and, for
// a regular file, its last change) is far enough behind the read, by two
// steps of its clock, that any later change gets other times. (A folder's
// entries show in its modification time.) A state read sooner can hide a second
// change made within the same step, so what was made from it must be
// checked otherwise.
bool EtatConfirme(const EtatFichier& etat, std::int64_t lectureNs);

// The same with the read made now.
bool EtatRassis(const EtatFichier& etat);

// The wall clock in nanoseconds since 1970, the time base of the states.
std::int64_t MaintenantNs();

}  // namespace korv::platform
