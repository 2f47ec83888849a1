#include "print/qt_imprimante.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPushButton>

#include "platform/qt_cp1252.h"

namespace korv::print {

QtImprimante::QtImprimante(QWidget* parent) : parent_(parent) {}

void QtImprimante::FichierPdf(const QString& chemin) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(chemin);
}

CaracteristiquesImprimante QtImprimante::Caracteristiques() { return CaracteristiquesDe(printer_); }

bool QtImprimante::Configurer() {
    QPrintDialog dialogue(&printer_, parent_);
    dialogue.setWindowTitle(QStringLiteral("Configuration de l'imprimante"));
    // Qt's printer dialog is the print variant, whose button reads "Print";
    // here it only confirms the choice.
    const auto boutons = dialogue.findChildren<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    for (QDialogButtonBox* b : boutons) {
        if (QPushButton* ok = b->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    }
    return dialogue.exec() == QDialog::Accepted;
}

std::optional<std::string> QtImprimante::FichierSortie() const {
    // Where no printer is installed, Qt's printer is a PDF file not chosen
    // yet: a print asks for it as for any print to a file.
    if (printer_.outputFileName().isEmpty())
        return printer_.outputFormat() == QPrinter::PdfFormat ? std::optional<std::string>(std::string())
                                                              : std::nullopt;
    return platform::DepuisQString(printer_.outputFileName());
}

void QtImprimante::FichierSortieFixer(const std::string& chemin) { FichierPdf(platform::VersQString(chemin)); }

CaracteristiquesImprimante CaracteristiquesDe(const QPrinter& printer) {
    CaracteristiquesImprimante c;
    const int dpi = printer.resolution();
    const QPageLayout page = printer.pageLayout();
    const QRect plein = page.fullRectPixels(dpi);
    const QRect imprimable = page.paintRectPixels(dpi);
    const QRectF mm = page.paintRect(QPageLayout::Millimeter);
    c.decalageXPixels = imprimable.left() - plein.left();
    c.decalageYPixels = imprimable.top() - plein.top();
    c.largeurPixels = imprimable.width();
    c.hauteurPixels = imprimable.height();
    c.largeurMm = mm.width();
    c.hauteurMm = mm.height();
    if (dpi > 0) {
        c.echelleLargeur = imprimable.width() * 1440.0 / dpi;
        c.echelleHauteur = imprimable.height() * 1440.0 / dpi;
    }
    return c;
}

}  // namespace korv::print
