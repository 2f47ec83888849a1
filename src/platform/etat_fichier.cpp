#include "platform/etat_fichier.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace korv::platform {

namespace {

std::int64_t Nanosecondes(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

std::optional<EtatFichier> EtatDe(const std::filesystem::path& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return std::nullopt;
    return EtatFichier{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       static_cast<std::uint64_t>(st.st_size), Nanosecondes(st.st_mtim), Nanosecondes(st.st_ctim),
                       S_ISREG(st.st_mode), S_ISDIR(st.st_mode)};
}

std::int64_t MaintenantNs() {
    timespec maintenant {};
    ::clock_gettime(CLOCK_REALTIME, &maintenant);
    return Nanosecondes(maintenant);
}

std::int64_t PasHorodatage(const EtatFichier& etat) {
    constexpr std::int64_t kSeconde = 1'000'000'000;
    // The coarse clock's tick bounds the step from below.
    timespec resolution {};
    std::int64_t pas = ::clock_getres(CLOCK_REALTIME_COARSE, &resolution) == 0 ? Nanosecondes(resolution) : 10'000'000;
    for (const std::int64_t t : {etat.modification, etat.changement}) {
        const std::int64_t ns = ((t % kSeconde) + kSeconde) % kSeconde;
        if (ns == 0) return 2 * kSeconde;
        // Times kept in steps of a power of ten show it in their last digits.
        std::int64_t unite = 1;
        while (unite < kSeconde && ns % (unite * 10) == 0) unite *= 10;
        pas = std::max(pas, unite);
    }
    return pas;
}

bool EtatConfirme(const EtatFichier& etat, std::int64_t lectureNs) {
    // Adding, removing or renaming an entry moves a folder's modification
    // time; a file's content may come back with its old modification time
    // (copies that keep times), which only its change time shows.
    const std::int64_t dernier =
        etat.fichierOrdinaire ? std::max(etat.modification, etat.changement) : etat.modification;
    return lectureNs - dernier > 2 * PasHorodatage(etat);
}

bool EtatRassis(const EtatFichier& etat) { return EtatConfirme(etat, MaintenantNs()); }

}  // namespace korv::platform
