#pragma once
// Whole files as the plan document reads and writes them. A file is
// replaced, never written in place: the bytes go to a temporary file in the
// target's folder, are flushed to disk, then renamed over the target, so
// that a failure or a crash at any moment leaves the previous file whole.
// Paths are UTF-8 for the file system.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace korv::platform {

// Why a file could not be read: it is not there, or it is there and cannot
// be read (a folder, no right to read it, a read error).
enum class EchecLecture : unsigned char { Aucun, Introuvable, Illisible };

struct ResultatLecture {
    std::optional<std::string> octets;  // the whole file, when it was read
    EchecLecture echec = EchecLecture::Aucun;
    std::string erreur;  // UTF-8, why it could not be read, in French for the common reasons
};

struct ResultatEcriture {
    bool reussi = false;
    std::string erreur;  // UTF-8, why it failed, in French for the common reasons
};

class FichiersDocument {
public:
    virtual ~FichiersDocument() = default;
    virtual bool Existe(const std::string& chemin) const = 0;
    // The whole file, or why it could not be read.
    virtual ResultatLecture Lire(const std::string& chemin) const = 0;
    virtual ResultatEcriture Remplacer(const std::string& chemin, std::string_view octets) = 0;
};

class FichiersDocumentDisque : public FichiersDocument {
public:
    bool Existe(const std::string& chemin) const override;
    ResultatLecture Lire(const std::string& chemin) const override;
    ResultatEcriture Remplacer(const std::string& chemin, std::string_view octets) override;
    // Why no file can be written at `chemin`, asked once a writer that
    // opens it in place (the PDF printer) failed: the reasons of a failed
    // replace, "C'est un dossier, pas un fichier." for a folder and the
    // right to write an existing file. Found by opening it for writing
    // again without changing it; empty when it can be written now.
    std::string RaisonEcritureImpossible(const std::string& chemin) const;

protected:
    // open(2) of the file to read; tests inject failures here.
    virtual int OuvrirEnLecture(const char* chemin) const;
    // open(2) of the file whose writing failed; tests inject failures here.
    virtual int OuvrirEnEcriture(const char* chemin, int drapeaux) const;
    // One write(2) of the temporary file; tests inject failures here.
    virtual ssize_t EcrireMorceau(int fd, const char* octets, std::size_t n);
};

}  // namespace korv::platform
