// Printing to a file on the program: the sample's print buttons through the
// preview while the printer prints into a PDF file, with the platform's file
// dialog and message box scripted. The preview's print button chooses the
// pages, then where they go, then paints them; the test's preview does the
// same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "display/graphiques.h"
#include "engine/moteur.h"
#include "engine/recherche.h"
#include "platform/cp1252.h"
#include "platform/fichiers_document.h"
#include "platform/message_box.h"
#include "print/plage_impression.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/qt_peintre_imprimante.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"

namespace korv::programme {
namespace {

using testsupport::CliquerObjet;
using testsupport::PiloteProgramme;

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample on the program at its print page; the printer prints to
// `fichier`, as chosen in the printer set-up.
class ImpressionFichier {
public:
    explicit ImpressionFichier(const QString& fichier) {
        imprimante_.FichierPdf(fichier);
        std::ifstream f(KORV_SAMPLE_SCENE, std::ios::binary);
        p.ChargerScene(std::string(std::istreambuf_iterator<char>(f), {}));
        p.ExecuterJusquARepos();
        p.Apercu().reponse = [this](print::ContexteApercu& c) {
            ASSERT_TRUE(c.sortieChoisir);
            if (!c.sortieChoisir()) return;
            print::QtPeintreImprimante peintre(
                imprimante_.Printer(), c.travail,
                [](const grid::ContenuGraphique& g, QImage& cible, const QRect& r) {
                    display::GraphiqueDessiner(g, cible, r);
                },
                fichiers);
            const std::int32_t n = c.travail.NombreDePages;
            pages = n;
            erreur = print::ImprimerPlage(peintre, n, print::PlageAImprimer(n, print::ChoixPages::Toutes, "", "", ""));
            ++impressions;
        };
        CliquerObjet(p, "DEBUT", "VERS_IMPRESSION");
    }
    void Imprimer(const char* bouton) { CliquerObjet(p, "IMPRESSION", bouton); }

private:
    print::QtImprimante imprimante_;
    print::QtMesureur mesureur_;

public:
    PiloteProgramme p{&imprimante_, &mesureur_};
    int impressions = 0;
    int pages = 0;  // of the last job printed
    std::string erreur;
    platform::FichiersDocument* fichiers = nullptr;  // the disk when none
};

// Printing the plan, then the forecasts: each print asks for its file,
// proposing the last one, and the plan's file is still there after the
// forecasts are printed.
TEST(ImpressionFichier, EachPrintToAFileAsksForItsFileProposingTheLastOne) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString choix = dossier.filePath("choix.pdf");
    const QString plan = dossier.filePath("plan.pdf");
    const QString previsions = dossier.filePath("previsions.pdf");
    ImpressionFichier i(choix);
    i.p.Dialogues().reponses = {plan.toStdString(), previsions.toStdString()};
    i.Imprimer("IMPRIMER_PLAN");
    i.Imprimer("IMPRIMER_PREVISIONS");
    EXPECT_EQ(i.impressions, 2);
    EXPECT_EQ(i.erreur, "");
    const auto& appels = i.p.Dialogues().appels;
    ASSERT_EQ(appels.size(), 2U);
    EXPECT_TRUE(appels[0].enregistrer);
    EXPECT_EQ(appels[0].demande.NomFichier, choix.toStdString());
    EXPECT_EQ(appels[0].demande.Filtre, "Fichier PDF (*.pdf)|*.pdf");
    EXPECT_EQ(appels[1].demande.NomFichier, plan.toStdString());
    EXPECT_FALSE(QFile::exists(choix));
    EXPECT_TRUE(Contenu(plan).startsWith("%PDF"));
    EXPECT_TRUE(Contenu(previsions).startsWith("%PDF"));
    EXPECT_NE(Contenu(plan), Contenu(previsions));
    EXPECT_TRUE(i.p.Messages().messages.empty());
    EXPECT_EQ(i.p.JournalErreurs(), "");
}

// A file that exists is replaced only when the user says "Oui"; "Non" brings
// the dialog back, proposing the name just typed, and a cancelled dialog
// prints nothing and says nothing.
TEST(ImpressionFichier, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString existant = dossier.filePath("existant.pdf");
    const QString autre = dossier.filePath("autre.pdf");
    ImpressionFichier i(existant);
    using R = platform::Reponse;
    enum class Autre { Absent, Ancien, Imprime };  // autre.pdf before and after the print
    struct Cas {
        const char* nom;
        std::vector<std::optional<QString>> fichiers;  // the dialog's answers; nothing: Annuler
        std::vector<QString> proposes;                 // the name each dialog shows
        std::vector<R> reponses;                       // the replace question's answers
        std::vector<QString> questions;                // the file each question names
        bool remplace;                                 // existant.pdf holds the print
        Autre avant, apres;
    };
    const std::vector<Cas> cas = {
        {"Oui", {existant}, {existant}, {R::Oui}, {existant}, true, Autre::Absent, Autre::Absent},
        {"Non, then Annuler", {existant, std::nullopt}, {existant, existant}, {R::Non}, {existant}, false,
         Autre::Absent, Autre::Absent},
        {"Annuler", {std::nullopt}, {existant}, {}, {}, false, Autre::Absent, Autre::Absent},
        {"another existing file, Non, then Annuler", {autre, std::nullopt}, {existant, autre}, {R::Non}, {autre},
         false, Autre::Ancien, Autre::Ancien},
        // Last: the next print would propose the other file.
        {"Non, then another file", {existant, autre}, {existant, existant}, {R::Non}, {existant}, false,
         Autre::Absent, Autre::Imprime},
    };
    const auto ecrireAncien = [](const QString& chemin) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("ancien");
    };
    for (const Cas& c : cas) {
        ecrireAncien(existant);
        QFile::remove(autre);
        if (c.avant == Autre::Ancien) ecrireAncien(autre);
        i.p.Dialogues().appels.clear();
        i.p.Messages().messages.clear();
        for (const auto& f : c.fichiers)
            i.p.Dialogues().reponses.push_back(f ? std::optional<std::string>(f->toStdString()) : std::nullopt);
        for (const R r : c.reponses) i.p.Messages().reponses.push_back(platform::Code(r));
        const int avant = i.impressions;

        i.Imprimer("IMPRIMER_PREVISIONS");

        const auto& appels = i.p.Dialogues().appels;
        ASSERT_EQ(appels.size(), c.proposes.size()) << c.nom;
        for (std::size_t k = 0; k < appels.size(); ++k)
            EXPECT_EQ(appels[k].demande.NomFichier, c.proposes[k].toStdString()) << c.nom << ", dialog " << k + 1;
        EXPECT_TRUE(i.p.Dialogues().reponses.empty()) << c.nom;
        const auto& messages = i.p.Messages().messages;
        ASSERT_EQ(messages.size(), c.questions.size()) << c.nom;
        for (std::size_t k = 0; k < messages.size(); ++k) {
            EXPECT_EQ(messages[k].texte, platform::Utf8VersCp1252("Le fichier '" + c.questions[k].toStdString() +
                                                                  "' existe déjà. Voulez-vous le remplacer ?"))
                << c.nom;
            EXPECT_EQ(messages[k].style,
                      platform::style::OuiNon | platform::style::Exclamation | platform::style::Defaut2)
                << c.nom;
        }
        EXPECT_EQ(Contenu(existant).startsWith("%PDF"), c.remplace) << c.nom;
        if (!c.remplace) {
            EXPECT_EQ(Contenu(existant), "ancien") << c.nom;
        }
        EXPECT_EQ(QFile::exists(autre), c.apres != Autre::Absent) << c.nom;
        if (c.apres == Autre::Ancien) {
            EXPECT_EQ(Contenu(autre), "ancien") << c.nom;
        }
        EXPECT_EQ(Contenu(autre).startsWith("%PDF"), c.apres == Autre::Imprime) << c.nom;
        EXPECT_EQ(i.impressions - avant, c.remplace || c.apres == Autre::Imprime ? 1 : 0) << c.nom;
    }
    EXPECT_EQ(i.erreur, "");
    EXPECT_EQ(i.p.JournalErreurs(), "");
}

// Where no printer is installed, Qt's printer is a PDF file with no name:
// a print asks for its file as any print to a file does, first with no
// name, then proposing the file chosen; a file that is there is replaced
// only when the user says so, and a cancelled dialog prints nothing.
TEST(ImpressionFichier, WithNoPrinterInstalledAPrintAsksForItsFile) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString premier = dossier.filePath("premier.pdf");
    const QString existant = dossier.filePath("existant.pdf");
    {
        QFile f(existant);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    ImpressionFichier i{QString()};
    i.p.Dialogues().reponses = {std::nullopt, premier.toStdString(), existant.toStdString()};
    i.p.Messages().reponses = {platform::Code(platform::Reponse::Oui)};
    i.Imprimer("IMPRIMER_PREVISIONS");  // Annuler
    EXPECT_EQ(i.impressions, 0);
    EXPECT_TRUE(i.p.Messages().messages.empty());
    i.Imprimer("IMPRIMER_PREVISIONS");
    i.Imprimer("IMPRIMER_PREVISIONS");  // over the file that is there, "Oui"
    EXPECT_EQ(i.impressions, 2);
    EXPECT_EQ(i.erreur, "");
    const auto& appels = i.p.Dialogues().appels;
    ASSERT_EQ(appels.size(), 3U);
    for (const auto& a : appels) {
        EXPECT_TRUE(a.enregistrer);
        EXPECT_EQ(a.demande.TitreDialogue, "Imprimer dans un fichier");
        EXPECT_EQ(a.demande.Filtre, "Fichier PDF (*.pdf)|*.pdf");
    }
    EXPECT_EQ(appels[0].demande.NomFichier, "");
    EXPECT_EQ(appels[1].demande.NomFichier, "");
    EXPECT_EQ(appels[2].demande.NomFichier, premier.toStdString());
    ASSERT_EQ(i.p.Messages().messages.size(), 1U);
    EXPECT_EQ(i.p.Messages().messages[0].texte,
              platform::Utf8VersCp1252("Le fichier '" + existant.toStdString() +
                                       "' existe déjà. Voulez-vous le remplacer ?"));
    EXPECT_TRUE(Contenu(premier).startsWith("%PDF"));
    EXPECT_TRUE(Contenu(existant).startsWith("%PDF"));
    EXPECT_EQ(i.p.JournalErreurs(), "");
}

// A print into a file that cannot be written says why, in the words of the
// plan's save; nothing is written.
TEST(ImpressionFichier, APrintIntoAFileThatCannotBeWrittenSaysWhy) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir("sous.pdf"));
    const struct {
        QString fichier;
        std::string raison;
    } cas[] = {
        {dossier.filePath("absent/plan.pdf"), "Le dossier n'existe pas."},
        {dossier.filePath("sous.pdf"), "C'est un dossier, pas un fichier."},
    };
    ImpressionFichier i(dossier.filePath("choix.pdf"));
    for (const auto& c : cas) {
        i.p.Dialogues().reponses = {c.fichier.toStdString()};
        i.Imprimer("IMPRIMER_PREVISIONS");
        EXPECT_EQ(i.erreur, "L'impression n'a pas pu commencer dans le fichier '" + c.fichier.toStdString() +
                                "'.\n" + c.raison);
        EXPECT_TRUE(i.p.Messages().messages.empty());
    }
    EXPECT_FALSE(QFile::exists(dossier.filePath("absent")));
    EXPECT_TRUE(QFileInfo(dossier.filePath("sous.pdf")).isDir());
}

// The disk fills up once `place` more bytes are written.
class DisqueQuiSeRemplit final : public platform::FichiersDocumentDisque {
public:
    explicit DisqueQuiSeRemplit(std::size_t place) : place_(place) {}

protected:
    ssize_t EcrireMorceau(int fd, const char* octets, std::size_t n) override {
        if (place_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t k = std::min(n, place_);
        place_ -= k;
        return FichiersDocumentDisque::EcrireMorceau(fd, octets, k);
    }

private:
    std::size_t place_;
};

// A memory disk of 8 KiB mounted on a folder, for as long as it lives;
// not mounted where the test may not mount one.
class PetitDisque {
public:
    explicit PetitDisque(const QString& dossier) : dossier_(QFile::encodeName(dossier).toStdString()) {
        monte_ = ::mount("tmpfs", dossier_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k") == 0;
    }
    ~PetitDisque() {
        if (monte_) ::umount2(dossier_.c_str(), MNT_DETACH);
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;
    bool Monte() const { return monte_; }
    bool Agrandir() {
        return ::mount("tmpfs", dossier_.c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV, "size=16m") == 0;
    }

private:
    std::string dossier_;
    bool monte_ = false;
};

// The forecasts printed over `existant`, a file the user chose to replace,
// while the disk is full: the print says so in the words of the plan's
// save, and the file stays as it was, alone in its folder. With room
// again, the same print replaces it with a whole PDF.
void ImprimerSurDisquePlein(ImpressionFichier& i, const QString& existant, const std::function<void()>& faireDeLaPlace) {
    {
        QFile f(existant);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("ancien");
    }
    const auto imprimer = [&] {
        i.p.Dialogues().reponses = {existant.toStdString()};
        i.p.Messages().reponses = {platform::Code(platform::Reponse::Oui)};
        i.Imprimer("IMPRIMER_PREVISIONS");
    };
    imprimer();
    EXPECT_EQ(i.erreur, "L'impression n'a pas pu être écrite dans le fichier '" + existant.toStdString() +
                            "'.\nLe disque est plein.");
    EXPECT_EQ(Contenu(existant), "ancien");
    EXPECT_EQ(QDir(QFileInfo(existant).path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(existant).fileName()});

    faireDeLaPlace();
    imprimer();
    EXPECT_EQ(i.erreur, "");
    ASSERT_GT(i.pages, 0);
    EXPECT_TRUE(testsupport::Poppler("pdfinfo", {existant})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(i.pages))));
    EXPECT_EQ(i.p.JournalErreurs(), "");
}

// The write stops short, as on a full disk, through the platform's seam.
TEST(ImpressionFichier, APrintThatCannotBeWrittenWholeSaysWhyAndKeepsTheFileItReplaces) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString existant = dossier.filePath("previsions.pdf");
    ImpressionFichier i(existant);
    DisqueQuiSeRemplit plein(8192);
    i.fichiers = &plein;
    ImprimerSurDisquePlein(i, existant, [&i] { i.fichiers = nullptr; });
}

// The same on a disk that is really full: a small memory disk, the print
// larger than it.
TEST(ImpressionFichier, APrintOnAFullDiskSaysSoAndKeepsTheFileItReplaces) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir("disque"));
    const QString montage = dossier.filePath("disque");
    PetitDisque disque(montage);
    if (!disque.Monte()) GTEST_SKIP() << "no memory disk can be mounted here";
    const QString existant = montage + "/previsions.pdf";
    ImpressionFichier i(existant);
    ImprimerSurDisquePlein(i, existant, [&disque] { ASSERT_TRUE(disque.Agrandir()); });
}

// A real printer asks for no file.
TEST(ImpressionFichier, APrinterThatIsNoFileAsksNothing) {
    testsupport::ApplicationProgramme();
    PiloteProgramme p;  // the composition's fixed printer
    std::ifstream f(KORV_SAMPLE_SCENE, std::ios::binary);
    p.ChargerScene(std::string(std::istreambuf_iterator<char>(f), {}));
    p.ExecuterJusquARepos();
    std::optional<bool> sortie;
    p.Apercu().reponse = [&sortie](print::ContexteApercu& c) {
        ASSERT_TRUE(c.sortieChoisir);
        sortie = c.sortieChoisir();
    };
    CliquerObjet(p, "DEBUT", "VERS_IMPRESSION");
    CliquerObjet(p, "IMPRESSION", "IMPRIMER_PREVISIONS");
    EXPECT_EQ(sortie, std::optional<bool>(true));
    EXPECT_TRUE(p.Dialogues().appels.empty());
    EXPECT_TRUE(p.Messages().messages.empty());
}

}  // namespace
}  // namespace korv::programme
