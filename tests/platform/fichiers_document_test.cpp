// Whole-file replacement of plan documents: a write killed in the middle
// (SIGKILL, no chance to clean up) leaves the previous file byte for byte.
// A read that fails tells a missing file from one that cannot be read.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fichiers_document.h"

namespace korv::platform {
namespace {

namespace fs = std::filesystem;

std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Dies by SIGKILL once half of the bytes have been written.
class FichiersTues final : public FichiersDocumentDisque {
public:
    explicit FichiersTues(std::size_t moitie) : moitie_(moitie) {}

protected:
    ssize_t EcrireMorceau(int fd, const char* octets, std::size_t n) override {
        if (ecrits_ >= moitie_) ::kill(::getpid(), SIGKILL);
        const ssize_t r = FichiersDocumentDisque::EcrireMorceau(fd, octets, std::min<std::size_t>(n, 4096));
        if (r > 0) ecrits_ += static_cast<std::size_t>(r);
        return r;
    }

private:
    std::size_t moitie_;
    std::size_t ecrits_ = 0;
};

TEST(FichiersDocument, AWriteKilledMidwayLeavesThePreviousFileWhole) {
    const fs::path dossier = fs::temp_directory_path() / ("korv_tue_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const fs::path cible = dossier / "plan.tvr";
    FichiersDocumentDisque disque;
    const std::string avant(100'000, 'a');
    ASSERT_TRUE(disque.Remplacer(cible.string(), avant).reussi);

    const std::string grand(8 * 1024 * 1024, 'b');
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
        FichiersTues tues(grand.size() / 2);
        (void)tues.Remplacer(cible.string(), grand);
        ::_exit(0);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(fils, &etat, 0), fils);
    ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL);
    EXPECT_EQ(Lire(cible), avant);

    // A later save goes through and replaces it whole.
    ASSERT_TRUE(disque.Remplacer(cible.string(), "court").reussi);
    EXPECT_EQ(Lire(cible), "court");
    fs::remove_all(dossier);
}

TEST(FichiersDocument, AFolderThatCannotBeWrittenFailsAndSaysWhy) {
    FichiersDocumentDisque disque;
    const ResultatEcriture r = disque.Remplacer("/nonexistent-folder-korv/plan.tvr", "x");
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.erreur, "Le dossier n'existe pas.");
    EXPECT_FALSE(disque.Lire("/nonexistent-folder-korv/plan.tvr").octets.has_value());
}

// Every write fails with the given system error.
class FichiersEnEchec final : public FichiersDocumentDisque {
public:
    explicit FichiersEnEchec(int numero) : numero_(numero) {}

protected:
    ssize_t EcrireMorceau(int, const char*, std::size_t) override {
        errno = numero_;
        return -1;
    }

private:
    int numero_;
};

// The reasons a user can act on are told in French; the others keep the
// step and the system's words. The previous file stays as it was.
TEST(FichiersDocument, TheCommonReasonsOfAFailedWriteAreInFrench) {
    const fs::path dossier = fs::temp_directory_path() / ("korv_raison_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const fs::path cible = dossier / "plan.tvr";
    ASSERT_TRUE(FichiersDocumentDisque().Remplacer(cible.string(), "avant").reussi);
    const struct {
        int numero;
        std::string raison;
    } cas[] = {
        {EACCES, "Vous n'avez pas le droit d'écrire dans ce dossier."},
        {EPERM, "Vous n'avez pas le droit d'écrire dans ce dossier."},
        {ENOSPC, "Le disque est plein."},
        {EDQUOT, "Le disque est plein."},
        {EROFS, "Le disque est en lecture seule."},
        {ENOENT, std::string("écriture : ") + std::strerror(ENOENT)},  // the folder is there
        {EIO, std::string("écriture : ") + std::strerror(EIO)},
    };
    for (const auto& c : cas) {
        FichiersEnEchec echec(c.numero);
        const ResultatEcriture r = echec.Remplacer(cible.string(), "apres");
        EXPECT_FALSE(r.reussi) << c.numero;
        EXPECT_EQ(r.erreur, c.raison) << c.numero;
        EXPECT_EQ(Lire(cible), "avant") << c.numero;
    }
    fs::remove_all(dossier);
}

// Opening a file to read or to write fails with the given system error (as
// it does for a user without the right to, which root never is).
class OuvertureEnEchec final : public FichiersDocumentDisque {
public:
    explicit OuvertureEnEchec(int numero) : numero_(numero) {}

protected:
    int OuvrirEnLecture(const char*) const override { return Echec(); }
    int OuvrirEnEcriture(const char*, int) const override { return Echec(); }

private:
    int Echec() const {
        errno = numero_;
        return -1;
    }
    int numero_;
};

// What a failed read is: not there (whatever the folder), or there and not
// readable, with the reason in French where the user can act on it.
TEST(FichiersDocument, AFailedReadSaysWhetherTheFileIsMissingOrUnreadable) {
    const fs::path dossier = fs::temp_directory_path() / ("korv_lecture_" + std::to_string(::getpid()));
    fs::create_directories(dossier / "plan.tvr.d");
    const fs::path fichier = dossier / "plan.tvr";
    std::ofstream(fichier, std::ios::binary) << "contenu";
    FichiersDocumentDisque disque;
    OuvertureEnEchec interdit(EACCES), abime(EIO);
    const struct {
        const char* quoi;
        const FichiersDocument& fichiers;
        fs::path chemin;
        EchecLecture echec;
        std::string erreur;
    } cas[] = {
        {"read", disque, fichier, EchecLecture::Aucun, ""},
        {"missing", disque, dossier / "absent.tvr", EchecLecture::Introuvable, "Le fichier n'existe pas."},
        {"missing folder", disque, dossier / "absent" / "plan.tvr", EchecLecture::Introuvable,
         "Le fichier n'existe pas."},
        {"a file taken for a folder", disque, fichier / "plan.tvr", EchecLecture::Introuvable,
         "Le fichier n'existe pas."},
        {"a folder", disque, dossier / "plan.tvr.d", EchecLecture::Illisible, "C'est un dossier, pas un fichier."},
        {"a device", disque, "/dev/null", EchecLecture::Illisible, "Ce n'est pas un fichier ordinaire."},
        {"no right to read", interdit, fichier, EchecLecture::Illisible,
         "Vous n'avez pas le droit de lire ce fichier."},
        {"a read error", abime, fichier, EchecLecture::Illisible, std::string("ouverture : ") + std::strerror(EIO)},
    };
    for (const auto& c : cas) {
        const ResultatLecture r = c.fichiers.Lire(c.chemin.string());
        EXPECT_EQ(r.echec, c.echec) << c.quoi;
        EXPECT_EQ(r.erreur, c.erreur) << c.quoi;
        EXPECT_EQ(r.octets, c.echec == EchecLecture::Aucun ? std::optional<std::string>("contenu") : std::nullopt)
            << c.quoi;
    }
    fs::remove_all(dossier);
}

// The same refusal from the system itself, where permission bits apply.
TEST(FichiersDocument, AFileWithoutTheRightToReadIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permission bits";
    const fs::path fichier = fs::temp_directory_path() / ("korv_interdit_" + std::to_string(::getpid()) + ".tvr");
    std::ofstream(fichier, std::ios::binary) << "contenu";
    fs::permissions(fichier, fs::perms::none);
    const ResultatLecture r = FichiersDocumentDisque().Lire(fichier.string());
    EXPECT_EQ(r.echec, EchecLecture::Illisible);
    EXPECT_EQ(r.erreur, "Vous n'avez pas le droit de lire ce fichier.");
    EXPECT_FALSE(r.octets.has_value());
    fs::remove(fichier);
}

// Why no file can be written where a writer failed to open it, in the words
// of a failed save, for a file that is there or a new one; nothing when it
// can be written. Asking leaves no new file and changes none.
TEST(FichiersDocument, WhyAFileCannotBeWrittenIsSaidInFrench) {
    const fs::path dossier = fs::temp_directory_path() / ("korv_ecriture_" + std::to_string(::getpid()));
    fs::create_directories(dossier / "sous.pdf");
    const fs::path fichier = dossier / "plan.pdf";
    const fs::path nouveau = dossier / "nouveau.pdf";
    std::ofstream(fichier, std::ios::binary) << "contenu";
    FichiersDocumentDisque disque;
    OuvertureEnEchec interdit(EACCES), lectureSeule(EROFS), plein(ENOSPC), abime(EIO);
    const struct {
        const char* quoi;
        const FichiersDocumentDisque& fichiers;
        fs::path chemin;
        std::string raison;
    } cas[] = {
        {"a new file", disque, nouveau, ""},
        {"a file that is there", disque, fichier, ""},
        {"a missing folder", disque, dossier / "absent" / "plan.pdf", "Le dossier n'existe pas."},
        {"a file taken for a folder", disque, fichier / "plan.pdf", "Le dossier n'existe pas."},
        {"a folder", disque, dossier / "sous.pdf", "C'est un dossier, pas un fichier."},
        {"no right to write in the folder", interdit, nouveau, "Vous n'avez pas le droit d'écrire dans ce dossier."},
        {"no right to write the file", interdit, fichier, "Vous n'avez pas le droit d'écrire dans ce fichier."},
        {"a read-only disk", lectureSeule, fichier, "Le disque est en lecture seule."},
        {"a full disk", plein, nouveau, "Le disque est plein."},
        {"another error", abime, nouveau, std::string("ouverture : ") + std::strerror(EIO)},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.fichiers.RaisonEcritureImpossible(c.chemin.string()), c.raison) << c.quoi;
        EXPECT_FALSE(fs::exists(nouveau)) << c.quoi;
        EXPECT_EQ(Lire(fichier), "contenu") << c.quoi;
    }
    fs::remove_all(dossier);
}

}  // namespace
}  // namespace korv::platform
