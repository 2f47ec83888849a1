#pragma once
// The preview answered as a user who prints every page at once on the
// program's own Qt printer, as the PDF print tests need it.

#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "print/plage_impression.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/qt_peintre_imprimante.h"
#include "programme/pilote_programme.h"

namespace korv::testsupport {

// What the last print said (empty when it went through) and the job's
// page count; "not printed" and -1 while the preview was never opened.
struct ImpressionApercu {
    std::string erreur = "not printed";
    int pages = -1;
};

inline void ImprimerToutDepuisApercu(PiloteProgramme& p, print::QtImprimante& imprimante, ImpressionApercu& r,
                                     print::DessinGraphique graphique = {}) {
    p.Apercu().reponse = [&imprimante, &r, graphique](print::ContexteApercu& c) {
        const print::ImpressionTravail& t = c.travail;
        r.pages = t.NombreDePages;
        print::QtPeintreImprimante peintre(imprimante.Printer(), t, graphique);
        r.erreur = print::ImprimerPlage(peintre, t.NombreDePages,
                                        print::PlageAImprimer(t.NombreDePages, print::ChoixPages::Toutes, "", "", ""));
    };
}

// A test on the program whose prints go to its own Qt printer and whose
// pages are measured with Qt's fonts, with a folder of its own for the
// files it prints.
class ProgrammeSurImprimanteQt : public ::testing::Test {
protected:
    // The application comes before the printer.
    struct Application {
        Application() { ApplicationProgramme(); }
    } application_;
    QTemporaryDir dossier_;
    print::QtImprimante imprimante_;
    print::QtMesureur mesureur_;

public:
    PiloteProgramme p{&imprimante_, &mesureur_};
};

}  // namespace korv::testsupport
