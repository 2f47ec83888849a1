#include "print/qt_imprimante.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "application_impression.h"

namespace korv::print {
namespace {

// Runs `action` on the printer dialog once it is up.
void SurDialogue(const std::function<void(QPrintDialog&)>& action) {
    QTimer::singleShot(10, [action] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            action(*d);
            return;
        }
        SurDialogue(action);
    });
}

// The printer set-up's button confirms a choice: it reads "OK", and
// accepting it keeps the choice (here a PDF file) and prints nothing.
TEST(QtImprimante, TheSetUpsButtonConfirmsTheChoiceAndPrintsNothing) {
    Application();
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("choix.pdf");
    QtImprimante imprimante;
    imprimante.FichierPdf(pdf);
    QString titre, bouton;
    SurDialogue([&](QPrintDialog& d) {
        titre = d.windowTitle();
        QDialogButtonBox* boutons = d.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        QPushButton* ok = boutons != nullptr ? boutons->button(QDialogButtonBox::Ok) : nullptr;
        if (ok == nullptr) {
            d.reject();
            return;
        }
        bouton = ok->text();
        ok->click();
    });
    EXPECT_TRUE(imprimante.Configurer());
    EXPECT_EQ(titre, "Configuration de l'imprimante");
    EXPECT_EQ(bouton, "OK");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(imprimante.Printer().outputFileName(), pdf);
}

// The file the printer prints to: a PDF printer without a name, as Qt
// gives where no printer is installed, prints to a file still to be chosen;
// once chosen, it prints there.
TEST(QtImprimante, APdfPrinterWithoutAFilePrintsToAFileStillToBeChosen) {
    Application();
    QtImprimante imprimante;
    imprimante.Printer().setOutputFormat(QPrinter::PdfFormat);
    imprimante.Printer().setOutputFileName(QString());
    EXPECT_EQ(imprimante.FichierSortie(), std::optional<std::string>(""));
    imprimante.FichierSortieFixer("/tmp/r\xE9sultat.pdf");
    EXPECT_EQ(imprimante.Printer().outputFileName(), QStringLiteral("/tmp/résultat.pdf"));
    EXPECT_EQ(imprimante.FichierSortie(), std::optional<std::string>("/tmp/r\xE9sultat.pdf"));
}

}  // namespace
}  // namespace korv::print
