#include "platform/fichiers_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace korv::platform {

namespace {

constexpr const char* kUnDossier = "C'est un dossier, pas un fichier.";

// The reasons a user can act on, in the program's language; for the others
// the step that failed and the system's own words.
std::string Raison(const char* etape, const std::filesystem::path& dossier) {
    const int numero = errno;
    std::error_code e;
    // A folder that is there but refuses new files (/proc) is no missing folder.
    const bool dossierManquant = (numero == ENOENT || numero == ENOTDIR) && !std::filesystem::is_directory(dossier, e);
    if (dossierManquant) return "Le dossier n'existe pas.";
    switch (numero) {
    case EACCES:
    case EPERM: return "Vous n'avez pas le droit d'écrire dans ce dossier.";
    case ENOSPC:
    case EDQUOT: return "Le disque est plein.";
    case EROFS: return "Le disque est en lecture seule.";
    default: return std::string(etape) + " : " + std::strerror(numero);
    }
}

// Why a file that is there could not be read, in the same spirit.
std::string RaisonLecture(const char* etape) {
    const int numero = errno;
    switch (numero) {
    case EACCES:
    case EPERM: return "Vous n'avez pas le droit de lire ce fichier.";
    default: return std::string(etape) + " : " + std::strerror(numero);
    }
}

ResultatLecture Echec(EchecLecture echec, std::string erreur) {
    ResultatLecture r;
    r.echec = echec;
    r.erreur = std::move(erreur);
    return r;
}

// Closes the descriptor.
struct Descripteur {
    int fd = -1;
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
};

// Closes the descriptor and removes the temporary file unless released.
struct Temporaire {
    int fd = -1;
    std::string chemin;
    ~Temporaire() {
        if (fd >= 0) ::close(fd);
        if (!chemin.empty()) ::unlink(chemin.c_str());
    }
};

}  // namespace

bool FichiersDocumentDisque::Existe(const std::string& chemin) const {
    struct stat s {};
    return ::stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

ResultatLecture FichiersDocumentDisque::Lire(const std::string& chemin) const {
    struct stat s {};
    if (::stat(chemin.c_str(), &s) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Echec(EchecLecture::Introuvable, "Le fichier n'existe pas.");
        return Echec(EchecLecture::Illisible, RaisonLecture("accès au fichier"));
    }
    if (S_ISDIR(s.st_mode)) return Echec(EchecLecture::Illisible, kUnDossier);
    // A pipe or a device would not end, or not hold a document.
    if (!S_ISREG(s.st_mode)) return Echec(EchecLecture::Illisible, "Ce n'est pas un fichier ordinaire.");
    Descripteur f{OuvrirEnLecture(chemin.c_str())};
    if (f.fd < 0) return Echec(EchecLecture::Illisible, RaisonLecture("ouverture"));
    std::string octets;
    octets.reserve(static_cast<std::size_t>(s.st_size));
    char tampon[1 << 16];
    for (;;) {
        const ssize_t n = ::read(f.fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Echec(EchecLecture::Illisible, RaisonLecture("lecture"));
        if (n == 0) break;
        octets.append(tampon, static_cast<std::size_t>(n));
    }
    ResultatLecture r;
    r.octets = std::move(octets);
    return r;
}

int FichiersDocumentDisque::OuvrirEnLecture(const char* chemin) const { return ::open(chemin, O_RDONLY | O_CLOEXEC); }

int FichiersDocumentDisque::OuvrirEnEcriture(const char* chemin, int drapeaux) const {
    return ::open(chemin, drapeaux | O_CLOEXEC, 0644);
}

std::string FichiersDocumentDisque::RaisonEcritureImpossible(const std::string& chemin) const {
    const std::filesystem::path cible(chemin);
    std::filesystem::path dossier = cible.parent_path();
    if (dossier.empty()) dossier = ".";
    struct stat s {};
    const bool existe = ::stat(chemin.c_str(), &s) == 0;
    if (existe && S_ISDIR(s.st_mode)) return kUnDossier;
    // A file that is there is opened as it stands (a pipe without a reader
    // refuses rather than waits); a new one is created, then removed.
    const int drapeaux = existe ? O_WRONLY | O_NONBLOCK : O_WRONLY | O_CREAT | O_EXCL;
    Descripteur f{OuvrirEnEcriture(chemin.c_str(), drapeaux)};
    if (f.fd >= 0) {
        if (!existe) ::unlink(chemin.c_str());
        return {};
    }
    if (existe && (errno == EACCES || errno == EPERM)) return "Vous n'avez pas le droit d'écrire dans ce fichier.";
    return Raison("ouverture", dossier);
}

ssize_t FichiersDocumentDisque::EcrireMorceau(int fd, const char* octets, std::size_t n) {
    return ::write(fd, octets, n);
}

ResultatEcriture FichiersDocumentDisque::Remplacer(const std::string& chemin, std::string_view octets) {
    const std::filesystem::path cible(chemin);
    std::filesystem::path dossier = cible.parent_path();
    if (dossier.empty()) dossier = ".";
    Temporaire t;
    std::string modele = (dossier / ("." + cible.filename().string() + ".XXXXXX")).string();
    t.fd = ::mkstemp(modele.data());
    if (t.fd < 0) return {false, Raison("création du fichier temporaire", dossier)};
    t.chemin = modele;
    // The new file keeps the permissions of the one it replaces.
    struct stat s {};
    const mode_t mode = ::stat(chemin.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0644;
    if (::fchmod(t.fd, mode) != 0) return {false, Raison("droits du fichier temporaire", dossier)};

    std::size_t fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = EcrireMorceau(t.fd, octets.data() + fait, octets.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return {false, Raison("écriture", dossier)};
        }
        fait += static_cast<std::size_t>(n);
    }
    if (::fsync(t.fd) != 0) return {false, Raison("écriture sur le disque", dossier)};
    const int fd = t.fd;
    t.fd = -1;
    if (::close(fd) != 0) return {false, Raison("fermeture", dossier)};
    if (::rename(t.chemin.c_str(), chemin.c_str()) != 0) return {false, Raison("remplacement du fichier", dossier)};
    t.chemin.clear();
    // The rename itself reaches the disk with the folder.
    const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        (void)::fsync(d);
        ::close(d);
    }
    return {true, {}};
}

}  // namespace korv::platform
