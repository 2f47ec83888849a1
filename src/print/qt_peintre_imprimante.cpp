#include "print/qt_peintre_imprimante.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPdfWriter>

namespace korv::print {

// The PDF of a print to a file, laid out as the printer's page.
struct QtPeintreImprimante::PdfEnMemoire {
    QByteArray octets;
    QBuffer tampon{&octets};
    QPdfWriter writer{&tampon};

    explicit PdfEnMemoire(const QPrinter& printer) {
        writer.setPdfVersion(printer.pdfVersion());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
    }
};

namespace {

std::string NePeutCommencer(const QString& fichier, const std::string& raison) {
    std::string message = "L'impression n'a pas pu commencer dans le fichier '" + fichier.toStdString() + "'.";
    if (!raison.empty()) message += "\n" + raison;
    return message;
}

// Why the file cannot take the print, before anything is painted: the
// platform tells, in the words of the plan's save. A device or a pipe is
// refused: a print replaces the file it writes.
std::string RaisonAvantImpression(const std::string& chemin) {
    std::error_code e;
    const auto etat = std::filesystem::status(chemin, e);
    if (std::filesystem::exists(etat) && !std::filesystem::is_regular_file(etat) &&
        !std::filesystem::is_directory(etat))
        return "Ce n'est pas un fichier ordinaire.";
    return platform::FichiersDocumentDisque().RaisonEcritureImpossible(chemin);
}

}  // namespace

QtPeintreImprimante::QtPeintreImprimante(QPrinter& printer, const ImpressionTravail& t, DessinGraphique graphique,
                                         platform::FichiersDocument* fichiers)
    : printer_(printer), t_(t), graphique_(std::move(graphique)), fichiers_(fichiers ? *fichiers : disque_) {}

QtPeintreImprimante::~QtPeintreImprimante() {
    if (painter_.isActive()) painter_.end();
}

void QtPeintreImprimante::Commencer() {
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        // A PDF printer without a file is what Qt gives when no printer is
        // installed: starting on it leaves the QPrinter active for good, and
        // no later choice of a printer or a file could print any more.
        if (printer_.outputFileName().isEmpty())
            throw std::runtime_error("L'impression n'a pas pu commencer : aucune imprimante n'est choisie "
                                     "(Fichier, Configuration de l'imprimante...).");
        versFichier_ = true;
        fichier_ = printer_.outputFileName();
        const std::string raison = RaisonAvantImpression(QFile::encodeName(fichier_).toStdString());
        if (!raison.empty()) throw std::runtime_error(NePeutCommencer(fichier_, raison));
        pdf_ = std::make_unique<PdfEnMemoire>(printer_);
        if (!pdf_->tampon.open(QIODevice::WriteOnly) || !painter_.begin(&pdf_->writer))
            throw std::runtime_error(NePeutCommencer(fichier_, {}));
        return;
    }
    if (printer_.resolution() <= 0 || !painter_.begin(&printer_)) {
        const QString fichier = printer_.outputFileName();
        if (fichier.isEmpty()) throw std::runtime_error("L'impression n'a pas pu commencer.");
        // Qt does not say why it could not open the file: the platform
        // tells.
        throw std::runtime_error(NePeutCommencer(
            fichier, platform::FichiersDocumentDisque().RaisonEcritureImpossible(QFile::encodeName(fichier).toStdString())));
    }
}

void QtPeintreImprimante::Peindre(std::int32_t page) {
    VuePage v;
    v.pixelsParTwip = (pdf_ ? pdf_->writer.resolution() : printer_.resolution()) / 1440.0;
    PeindrePage(t_, page, painter_, v, graphique_, &textes_);
}

void QtPeintreImprimante::NouvellePage() {
    if (!(pdf_ ? pdf_->writer.newPage() : printer_.newPage()))
        throw std::runtime_error("L'impression n'a pas pu passer à la page suivante.");
}

void QtPeintreImprimante::Terminer() {
    if (painter_.isActive() && !painter_.end()) throw std::runtime_error("L'impression n'a pas pu se terminer.");
    if (!pdf_) return;
    pdf_->tampon.close();
    const QByteArray& octets = pdf_->octets;
    const platform::ResultatEcriture r =
        fichiers_.Remplacer(QFile::encodeName(fichier_).toStdString(),
                            std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    pdf_.reset();
    if (!r.reussi) {
        std::string message = "L'impression n'a pas pu être écrite dans le fichier '" + fichier_.toStdString() + "'.";
        if (!r.erreur.empty()) message += "\n" + r.erreur;
        throw std::runtime_error(message);
    }
}

void QtPeintreImprimante::Annuler() {
    // A print to a file has written nothing yet, or has failed to: the
    // target stays as it was.
    if (!versFichier_) printer_.abort();
    if (painter_.isActive()) painter_.end();
    pdf_.reset();
}

}  // namespace korv::print
