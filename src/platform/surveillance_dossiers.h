#pragma once
// Change notification of folders (Linux inotify): what was kept from a
// folder's listing holds until the kernel reports a change in it, so the
// folder need not be checked again each time it is used.
//
// The kernel reports only changes made through it: a folder of a network or
// user-space file system (whose files other machines or processes may change
// behind it) is not watched, and its users check its state instead.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korv::platform {

class SurveillanceDossiers {
public:
    // Without `active`, nothing is watched. The kernel's instance is opened
    // at the first watch (a user has few of them).
    explicit SurveillanceDossiers(bool active = true) : active_(active) {}
    ~SurveillanceDossiers();
    SurveillanceDossiers(SurveillanceDossiers&& autre) noexcept;
    SurveillanceDossiers& operator=(SurveillanceDossiers&& autre) noexcept;
    SurveillanceDossiers(const SurveillanceDossiers&) = delete;
    SurveillanceDossiers& operator=(const SurveillanceDossiers&) = delete;

    // True when folders can be watched (the instance opened if need be).
    bool Disponible();
    // True when something may have been watched, so that there are events to read.
    bool Ouverte() const noexcept { return fd_ >= 0; }

    // Watches the folder's entries (made, removed, renamed) and the folder
    // itself (removed, moved). nullopt when it cannot be
    // watched: no instance, the user's watch limit reached, a file system
    // whose changes may not be reported. The same folder reached twice gives
    // the same descriptor.
    std::optional<int> Surveiller(const std::filesystem::path& dossier);
    void Oublier(int descripteur) noexcept;

    struct Evenement {
        int descripteur = -1;
        std::uint32_t masque = 0;  // IN_* bits
        std::string nom;           // the entry, empty for the folder itself
    };
    // The events queued since the last call, without waiting. `lectures`
    // counts the reads of the queue. A lost queue (IN_Q_OVERFLOW) is
    // reported as an event of its own, descriptor -1.
    std::vector<Evenement> Lire(std::size_t& lectures);

    // Forgets every watch at once (a new instance, empty), for when the
    // events cannot be trusted any more.
    void Recommencer();

private:
    bool active_ = true;
    bool essayee_ = false;
    int fd_ = -1;
};

}  // namespace korv::platform
