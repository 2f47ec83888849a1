#pragma once
// The printer (or its PDF file) as the device a page range is painted on.
// A print to a file is made whole in memory first, then written as the
// plan's save writes: into a temporary file renamed over the target, so
// that a file the user chose to replace stays until the new one is whole,
// and a write that fails says why.

#include <memory>

#include <QPainter>
#include <QPrinter>
#include <QString>

#include "platform/fichiers_document.h"
#include "print/plage_impression.h"
#include "print/qt_peinture.h"

namespace korv::print {

class QtPeintreImprimante final : public PeintrePages {
public:
    // `fichiers` writes the PDF of a print to a file; the disk when none.
    QtPeintreImprimante(QPrinter& printer, const ImpressionTravail& t, DessinGraphique graphique = {},
                        platform::FichiersDocument* fichiers = nullptr);
    ~QtPeintreImprimante() override;
    void Commencer() override;
    void Peindre(std::int32_t page) override;
    void NouvellePage() override;
    void Terminer() override;
    void Annuler() override;

private:
    struct PdfEnMemoire;

    QPrinter& printer_;
    const ImpressionTravail& t_;
    DessinGraphique graphique_;
    // The job's texts, laid out once for all the pages printed.
    TextesMisEnPage textes_;
    platform::FichiersDocumentDisque disque_;
    platform::FichiersDocument& fichiers_;
    bool versFichier_ = false;           // a print to a file
    QString fichier_;                    // that file
    std::unique_ptr<PdfEnMemoire> pdf_;  // its PDF, until written
    QPainter painter_;  // last: ends before the device it paints on goes
};

}  // namespace korv::print
