/*
 * Watches folders through one inotify instance, opened lazily by the first Disponible or
 * Surveiller call. It only watches folders on file systems whose changes this kernel sees.
 * Surveiller adds a watch and returns its descriptor, Lire drains the queued events without
 * blocking, Oublier drops one watch, and Recommencer swaps in a new instance with none. The
 * instance's descriptor has a single owner: moves hand it over and leave -1 behind.
 */
#include "platform/surveillance_dossiers.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace korv::platform {

namespace {

// File systems whose every change goes through this machine's kernel (the
// values of their statfs magic numbers). Any other (NFS, SMB, FUSE, ...)
// is checked by state.
bool ChangementsTousLocaux(const std::filesystem::path& dossier) {
    struct statfs sf {};
    // A folder whose file system cannot be queried counts as not local, so it is never watched.
    if (::statfs(dossier.c_str(), &sf) != 0) return false;
    constexpr std::array<unsigned long, 16> kLocaux = {
        0xEF53,      // ext2, ext3, ext4
        0x58465342,  // xfs
        0x9123683E,  // btrfs
        0x01021994,  // tmpfs
        0x858458F6,  // ramfs
        0x794C7630,  // overlayfs
        0xF2F52010,  // f2fs
        0x4D44,      // vfat
        0x2011BAB0,  // exfat
        0x7366746E,  // ntfs3
        0x52654973,  // reiserfs
        0x3153464A,  // jfs
        0x2FC12FC1,  // zfs
        0xCA451A4E,  // bcachefs
        0x9660,      // iso9660
        0x73717368,  // squashfs
    };
    // f_type may be signed and wider than 32 bits; keeping only the low 32 bits lets a magic
    // number with its top bit set compare equal to the table as written.
    const auto type = static_cast<unsigned long>(sf.f_type) & 0xFFFFFFFFul;
    return std::find(kLocaux.begin(), kLocaux.end(), type) != kLocaux.end();
}

// Non-blocking, so Lire's reads end with EAGAIN instead of waiting; close-on-exec keeps the
// descriptor out of launched programs.
int Ouvrir() { return ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }

}  // namespace

SurveillanceDossiers::~SurveillanceDossiers() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor closes nothing.
SurveillanceDossiers::SurveillanceDossiers(SurveillanceDossiers&& autre) noexcept
    : active_(autre.active_), essayee_(autre.essayee_), fd_(std::exchange(autre.fd_, -1)) {}

SurveillanceDossiers& SurveillanceDossiers::operator=(SurveillanceDossiers&& autre) noexcept {
    if (this != &autre) {
        if (fd_ >= 0) ::close(fd_);
        active_ = autre.active_;
        essayee_ = autre.essayee_;
        fd_ = std::exchange(autre.fd_, -1);
    }
    return *this;
}

bool SurveillanceDossiers::Disponible() {
    if (fd_ < 0 && active_ && !essayee_) {
        // Set before the attempt: a failed open is never retried, and neither is one after a
        // Recommencer whose reopening failed.
        essayee_ = true;
        fd_ = Ouvrir();
    }
    return fd_ >= 0;
}

std::optional<int> SurveillanceDossiers::Surveiller(const std::filesystem::path& dossier) {
    // The instance is opened before the file system is checked, so even an unwatchable folder
    // opens it.
    if (!Disponible() || !ChangementsTousLocaux(dossier)) return std::nullopt;
    constexpr std::uint32_t kMasque = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                      IN_MOVE_SELF | IN_ONLYDIR;
    // IN_ONLYDIR makes a path that is not a folder fail here, which gives nullopt.
    const int d = ::inotify_add_watch(fd_, dossier.c_str(), kMasque);
    if (d < 0) return std::nullopt;
    return d;
}

void SurveillanceDossiers::Oublier(int descripteur) noexcept {
    // Negative descriptors, as from a failed Surveiller, are ignored, as is any error of the
    // kernel.
    if (fd_ >= 0 && descripteur >= 0) ::inotify_rm_watch(fd_, descripteur);
}

std::vector<SurveillanceDossiers::Evenement> SurveillanceDossiers::Lire(std::size_t& lectures) {
    std::vector<Evenement> r;
    if (fd_ < 0) return r;
    alignas(inotify_event) char tampon[16384];
    // Reads until a read returns nothing (EAGAIN) or leaves at least 288 bytes of the 16384
    // unused, room for two headers and a 256-byte name. Retries after EINTR count in `lectures`
    // too.
    for (;;) {
        ++lectures;
        const ssize_t n = ::read(fd_, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EAGAIN: nothing more queued
        // Each record is a header followed by `len` name bytes padded with NULs; the walk stops
        // when a full header no longer fits.
        for (ssize_t i = 0; i + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event e {};
            std::memcpy(&e, tampon + i, sizeof e);
            Evenement ev;
            ev.descripteur = e.wd;
            ev.masque = e.mask;
            // strnlen drops the NUL padding after the entry's name.
            if (e.len > 0) ev.nom.assign(tampon + i + sizeof e, ::strnlen(tampon + i + sizeof e, e.len));
            r.push_back(std::move(ev));
            i += static_cast<ssize_t>(sizeof e + e.len);
        }
        // A read that did not fill the buffer took all that was queued.
        if (static_cast<std::size_t>(n) + 2 * sizeof(inotify_event) + 256 <= sizeof tampon) break;
    }
    return r;
}

void SurveillanceDossiers::Recommencer() {
    if (fd_ < 0) return;
    ::close(fd_);
    // Closing the old instance drops all its watches; if reopening fails, fd_ stays -1 and
    // Disponible will not try again.
    fd_ = Ouvrir();
}

}  // namespace korv::platform
