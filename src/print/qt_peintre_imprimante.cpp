#include "print/qt_peintre_imprimante.h"

#include <stdexcept>
#include <string>

#include <QFile>

#include "platform/fichiers_document.h"

namespace korv::print {

void QtPeintreImprimante::Commencer() {
    // A PDF printer without a file is what Qt gives when no printer is
    // installed: starting on it leaves the QPrinter active for good, and no
    // later choice of a printer or a file could print any more.
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty())
        throw std::runtime_error("L'impression n'a pas pu commencer : aucune imprimante n'est choisie "
                                 "(Fichier, Configuration de l'imprimante...).");
    if (printer_.resolution() <= 0 || !painter_.begin(&printer_)) {
        const QString fichier = printer_.outputFileName();
        if (fichier.isEmpty()) throw std::runtime_error("L'impression n'a pas pu commencer.");
        // Qt does not say why it could not open the file: the platform
        // tells, in the words of the plan's save.
        std::string message = "L'impression n'a pas pu commencer dans le fichier '" +
                              fichier.toStdString() + "'.";
        const std::string raison =
            platform::FichiersDocumentDisque().RaisonEcritureImpossible(QFile::encodeName(fichier).toStdString());
        if (!raison.empty()) message += "\n" + raison;
        throw std::runtime_error(message);
    }
}

void QtPeintreImprimante::Peindre(std::int32_t page) {
    VuePage v;
    v.pixelsParTwip = printer_.resolution() / 1440.0;
    PeindrePage(t_, page, painter_, v, graphique_, &textes_);
}

void QtPeintreImprimante::NouvellePage() {
    if (!printer_.newPage()) throw std::runtime_error("L'impression n'a pas pu passer à la page suivante.");
}

void QtPeintreImprimante::Terminer() {
    if (painter_.isActive() && !painter_.end()) throw std::runtime_error("L'impression n'a pas pu se terminer.");
}

void QtPeintreImprimante::Annuler() {
    printer_.abort();
    if (painter_.isActive()) painter_.end();
}

}  // namespace korv::print
