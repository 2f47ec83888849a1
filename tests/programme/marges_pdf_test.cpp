// The print margins set by a page script, printed to a PDF file through the
// program's own printer and text measurer and read back with pdftotext: a
// margin too large for a Double is the overflow error of its formula, and
// the job prints with the margins it had.

#include <gtest/gtest.h>

#include <string>

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/travail.h"
#include "programme/apercu_imprime.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
using testsupport::Poppler;

// One text printed under the margins of `marges`, script lines that set
// them.
std::string Scene(const std::string& marges) {
    return R"S(
scene
page
object kind=fond name="IMPRESSION" rect=0,0,9600,7200
object kind=rtf name="T1" rect=600,600,4800,600 G3=2 text="{\\rtf1 Premier texte\\par}"
object kind=action name="IMPRIME" A1=11 B3=1 text="QUE DUMMY=IMPRIMEPREPAREDEBUT(1)\r\n)S" +
           marges + R"S(QUE DUMMY=IMPRIMEOBJET('IMPRESSION';'T1';0)\r\nQUE DUMMY=IMPRIMEPREPAREFIN(1)"
object kind=bouton name="IMPRIMER" rect=600,6000,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
)S";
}

struct Imprime {
    std::string erreur;
    int pages = -1;
    double marge = -1;      // the job's left margin, twips
    QString texte;          // the PDF's text
    double gauche = -1;     // where "Premier" starts, points
};

Imprime Imprimer(const std::string& marges) {
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("marges.pdf");
    print::QtImprimante imprimante;
    imprimante.FichierPdf(pdf);
    print::QtMesureur mesureur;
    PiloteProgramme p(&imprimante, &mesureur);
    p.ChargerScene(Scene(marges));
    p.ExecuterJusquARepos();
    testsupport::ImpressionApercu impression;
    testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
    p.Clic(p.Horloge().Maintenant() + 10, 1200, 6300);
    p.ExecuterJusqua(p.Horloge().Maintenant() + 300);
    EXPECT_EQ(p.JournalErreurs(), "");
    Imprime r;
    r.erreur = impression.erreur;
    r.pages = impression.pages;
    r.marge = p.Programme().TravailImpression().MargeGauche;
    if (r.erreur.empty()) {
        r.texte = Poppler("pdftotext", {"-layout", pdf, "-"});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>Premier</word>"))
                .match(Poppler("pdftotext", {"-bbox", pdf, "-"}));
        if (m.hasMatch()) r.gauche = m.captured(1).toDouble();
    }
    return r;
}

TEST(MargesPdf, AMarginTooLargeForADoubleLeavesTheMarginsAsTheyWereAndTheTextPrints) {
    testsupport::ApplicationProgramme();
    const Imprime avant = Imprimer("QUE DUMMY=IMPRIMEMARGES(20;15;20;15;5;5)\\r\\n");
    ASSERT_EQ(avant.erreur, "");
    ASSERT_GT(avant.gauche, 0) << avant.texte.toStdString();
    for (const char* trop : {"1E308;15;20;15;5;5", "20;15;20;15;5;-1E308"}) {
        const Imprime r = Imprimer("QUE DUMMY=IMPRIMEMARGES(20;15;20;15;5;5)\\r\\nQUE DUMMY=IMPRIMEMARGES(" +
                                   std::string(trop) + ")\\r\\n");
        EXPECT_EQ(r.erreur, "") << trop;
        EXPECT_EQ(r.pages, 1) << trop;
        EXPECT_DOUBLE_EQ(r.marge, 1134) << trop;
        EXPECT_TRUE(r.texte.contains(QStringLiteral("Premier texte"))) << trop << ":\n" << r.texte.toStdString();
        EXPECT_NEAR(r.gauche, avant.gauche, 0.5) << trop;
    }
}

// Margins that each fit a Long but leave no room for a body on the A4 page,
// together or alone, are refused like an overflowing one: the job keeps
// the margins it had and prints its text under them, on one page, not on
// blank ones.
TEST(MargesPdf, MarginsThatLeaveNoRoomLeaveTheMarginsAsTheyWereAndTheTextPrints) {
    testsupport::ApplicationProgramme();
    const Imprime avant = Imprimer("QUE DUMMY=IMPRIMEMARGES(20;15;20;15;5;5)\\r\\n");
    ASSERT_EQ(avant.erreur, "");
    ASSERT_GT(avant.gauche, 0) << avant.texte.toStdString();
    for (const char* sansPlace : {"2E7;15;2E7;15;5;5", "0;30000000;0;30000000;0;0", "20;300;20;15;5;5",
                                  "20;15;20;15;300;5"}) {
        const Imprime r = Imprimer("QUE DUMMY=IMPRIMEMARGES(20;15;20;15;5;5)\\r\\nQUE DUMMY=IMPRIMEMARGES(" +
                                   std::string(sansPlace) + ")\\r\\n");
        EXPECT_EQ(r.erreur, "") << sansPlace;
        EXPECT_EQ(r.pages, 1) << sansPlace;
        EXPECT_DOUBLE_EQ(r.marge, 1134) << sansPlace;
        EXPECT_TRUE(r.texte.contains(QStringLiteral("Premier texte"))) << sansPlace << ":\n" << r.texte.toStdString();
        EXPECT_NEAR(r.gauche, avant.gauche, 0.5) << sansPlace;
    }
}

// Margins below 0 that would stretch the body past the paper's edge are
// refused as those without room are (the overflow error of their formula):
// the job keeps its margins, and a grid of nine columns 1500 twips wide
// prints in bands under them, every column on the paper. (Taken, the first margins
// printed all nine on one page, the last columns past its edge or nowhere.)
TEST(MargesPdf, MarginsThatPutTheBodyOffThePaperLeaveTheMarginsAsTheyWereAndEveryColumnPrints) {
    testsupport::ApplicationProgramme();
    std::string scene =
        "scene\npage\nobject kind=fond name=\"IMPRESSION\" rect=0,0,9600,7200\n"
        "object kind=tableau name=\"NEUF\" rect=600,600,9000,900\n  grid cols=9 rows=2\n";
    for (int c = 1; c <= 9; ++c)
        scene += "  column " + std::to_string(c) + " width=1500 print=0,1,0,0,0,0,0,0\n";
    for (int r = 1; r <= 2; ++r) scene += "  row " + std::to_string(r) + " height=450 print=0,1,0,0,0,0,0,0\n";
    for (int c = 1; c <= 9; ++c)
        scene += "  cell col=" + std::to_string(c) + " row=2 text=\"Colonne" + std::to_string(c) + "\"\n";
    for (const char* horsPapier : {"0;0;-30000000;0;0;0", "-20;15;-20;15;5;5", "20;-20;20;0;5;5"}) {
        SCOPED_TRACE(horsPapier);
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath("grille.pdf");
        print::QtImprimante imprimante;
        imprimante.FichierPdf(pdf);
        print::QtMesureur mesureur;
        PiloteProgramme p(&imprimante, &mesureur);
        p.ChargerScene(scene);
        p.ExecuterJusquARepos();
        testsupport::ImpressionApercu impression;
        testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute(
            std::string("QUE DUMMY=IMPRIMEPREPAREDEBUT(1)\r\nQUE DUMMY=IMPRIMEMARGES(20;15;20;15;5;5)\r\n"
                        "QUE DUMMY=IMPRIMEMARGES(") +
                horsPapier + ")\r\nQUE DUMMY=IMPRIMEOBJET('IMPRESSION';'NEUF';0)\r\nQUE DUMMY=IMPRIMEPREPAREFIN(1)",
            1, -1, "");
        ASSERT_EQ(impression.erreur, "");
        ASSERT_GE(impression.pages, 1);
        EXPECT_TRUE(p.Messages().messages.empty());
        const print::ImpressionTravail& t = p.Programme().TravailImpression();
        EXPECT_DOUBLE_EQ(t.MargeGauche, 1134);
        EXPECT_DOUBLE_EQ(t.MargeHaut, 850.5);
        EXPECT_DOUBLE_EQ(t.MargeDroite, 1134);
        EXPECT_DOUBLE_EQ(t.MargeBas, 850.5);

        const QString boites = Poppler("pdftotext", {"-bbox", pdf, "-"});
        const QRegularExpressionMatch page =
            QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")).match(boites);
        ASSERT_TRUE(page.hasMatch()) << boites.toStdString();
        const double largeur = page.captured(1).toDouble(), hauteur = page.captured(2).toDouble();
        for (int c = 1; c <= 9; ++c) {
            const QString mot = QStringLiteral("Colonne") + QString::number(c);
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                                                  "yMax=\"([-0-9.]+)\">") +
                                   mot + QStringLiteral("</word>"))
                    .match(boites);
            EXPECT_TRUE(m.hasMatch()) << mot.toStdString() << " in\n" << boites.toStdString();
            if (!m.hasMatch()) continue;
            EXPECT_GE(m.captured(1).toDouble(), 0) << mot.toStdString();
            EXPECT_LE(m.captured(3).toDouble(), largeur) << mot.toStdString();
            EXPECT_LE(m.captured(4).toDouble(), hauteur) << mot.toStdString();
        }
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// A header and a footer over one text. A gap below 0 given after
// 20;15;20;15;5;5 is refused when set, as margins off the paper are (the
// overflow error of its formula): the job keeps its gaps and prints one
// page whose text lies below the header, never over it. Gaps of 0 are
// taken: the text right under the header, still not over it.
TEST(MargesPdf, AGapBelowZeroIsRefusedWhenSetAndTheTextPrintsBelowTheHeader) {
    testsupport::ApplicationProgramme();
    const std::string scene = R"S(
scene
page
object kind=fond name="IMPRESSION" rect=0,0,9600,7200
object kind=rtf name="T1" rect=600,600,4800,600 G3=2 text="{\\rtf1 Premier texte\\par}"
object kind=rtf name="HAUT" rect=600,1500,4800,600 G3=2 text="{\\rtf1 Ent\\'eate du plan\\par}"
object kind=rtf name="BAS" rect=600,2400,4800,600 G3=2 text="{\\rtf1 Pied du plan\\par}"
)S";
    const struct {
        const char* marges;
        bool pris;
    } cas[] = {
        {"20;15;20;15;5;-12", false}, {"20;15;20;15;5;-30", false}, {"20;15;20;15;-12;5", false},
        {"20;15;20;15;-30;5", false}, {"20;15;20;15;0;0", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.marges);
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath("ecarts.pdf");
        print::QtImprimante imprimante;
        imprimante.FichierPdf(pdf);
        print::QtMesureur mesureur;
        PiloteProgramme p(&imprimante, &mesureur);
        p.ChargerScene(scene);
        p.ExecuterJusquARepos();
        testsupport::ImpressionApercu impression;
        testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute(
            std::string("QUE DUMMY=IMPRIMEPREPAREDEBUT(1)\r\nQUE DUMMY=IMPRIMEENTETE('IMPRESSION';'HAUT';-1;-1)\r\n"
                        "QUE DUMMY=IMPRIMEPIEDDEPAGE('IMPRESSION';'BAS';-1;-1)\r\n"
                        "QUE DUMMY=IMPRIMEMARGES(20;15;20;15;5;5)\r\nQUE DUMMY=IMPRIMEMARGES(") +
                c.marges + ")\r\nQUE DUMMY=IMPRIMEOBJET('IMPRESSION';'T1';0)\r\nQUE DUMMY=IMPRIMEPREPAREFIN(1)",
            1, -1, "");
        ASSERT_EQ(impression.erreur, "");
        EXPECT_EQ(impression.pages, 1);
        EXPECT_TRUE(p.Messages().messages.empty());
        const print::ImpressionTravail& t = p.Programme().TravailImpression();
        EXPECT_DOUBLE_EQ(t.EcartEnTete, c.pris ? 0 : 283.5);
        EXPECT_DOUBLE_EQ(t.EcartPied, c.pris ? 0 : 283.5);

        const QString boites = Poppler("pdftotext", {"-bbox", pdf, "-"});
        const auto haut = [&boites](const char* mot, int groupe) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("yMin=\"([-0-9.]+)\" xMax=\"[-0-9.]+\" yMax=\"([-0-9.]+)\">") +
                                   QString::fromLatin1(mot) + QStringLiteral("</word>"))
                    .match(boites);
            EXPECT_TRUE(m.hasMatch()) << mot << " in\n" << boites.toStdString();
            return m.hasMatch() ? m.captured(groupe).toDouble() : 0.0;
        };
        const double basEntete = haut("plan", 2);  // the header's first "plan"
        const double hautTexte = haut("Premier", 1);
        EXPECT_GE(hautTexte, basEntete) << "the text over the header:\n" << boites.toStdString();
        if (!c.pris) {
            EXPECT_GE(hautTexte - basEntete, 10) << "a 5 mm gap is 14 points";
        }
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// The margins a job keeps meet every page the printer is set to. Before any
// IMPRIMEMARGES the margins are 0 and the text prints at the printable
// edge. Margins that fit A4 and leave no room on the A5 page the printer
// set-up then chooses: the next job says so and prints nothing, and the
// same margins given again on A5 are refused.
TEST(MargesPdf, APageTheKeptMarginsLeaveNoRoomOnPrintsNothingAndSaysSo) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("page.pdf");
    print::QtImprimante imprimante;
    imprimante.FichierPdf(pdf);
    print::QtMesureur mesureur;
    PiloteProgramme p(&imprimante, &mesureur);
    p.ChargerScene(Scene(""));
    p.ExecuterJusquARepos();
    testsupport::ImpressionApercu impression;
    testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
    const auto imprimer = [&p, &impression](const std::string& marges) {
        impression = {};
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute(
            "QUE DUMMY=IMPRIMEPREPAREDEBUT(1)\r\n" + marges +
                "QUE DUMMY=IMPRIMEOBJET('IMPRESSION';'T1';0)\r\nQUE DUMMY=IMPRIMEPREPAREFIN(1)",
            1, -1, "");
    };
    const auto messages = [&p] {
        std::string r;
        for (const auto& m : p.Messages().messages) r += m.texte + "|";
        return r;
    };
    const auto& travail = p.Programme().TravailImpression();

    imprimer("");  // the margins of a program just started
    ASSERT_EQ(impression.erreur, "");
    EXPECT_EQ(impression.pages, 1);
    EXPECT_TRUE(Poppler("pdftotext", {pdf, "-"}).contains(QStringLiteral("Premier texte")));
    EXPECT_EQ(messages(), "");

    imprimer("QUE DUMMY=IMPRIMEMARGES(10;100;10;60;5;5)\r\n");
    ASSERT_EQ(impression.erreur, "");
    EXPECT_EQ(impression.pages, 1);
    EXPECT_DOUBLE_EQ(travail.MargeHaut, 5670);
    EXPECT_EQ(messages(), "");

    ASSERT_TRUE(QFile::remove(pdf));
    imprimante.Printer().setPageSize(QPageSize(QPageSize::A5));
    imprimer("");
    EXPECT_EQ(impression.pages, 0);
    EXPECT_EQ(travail.NombreDePages, 0);
    EXPECT_EQ(messages(), "Erreur pendant l'impression\r\nD\xE9passement de capacit\xE9|");
    EXPECT_FALSE(QFile::exists(pdf));

    imprimer("QUE DUMMY=IMPRIMEMARGES(10;100;10;60;5;5)\r\n");
    EXPECT_DOUBLE_EQ(travail.MargeHaut, 5670);
    EXPECT_EQ(impression.pages, 0);

    // Margins that leave room on A5 print there.
    p.Messages().messages.clear();
    imprimer("QUE DUMMY=IMPRIMEMARGES(10;15;10;15;5;5)\r\n");
    ASSERT_EQ(impression.erreur, "");
    EXPECT_EQ(impression.pages, 1);
    EXPECT_TRUE(Poppler("pdftotext", {pdf, "-"}).contains(QStringLiteral("Premier texte")));
    EXPECT_EQ(messages(), "");

    // The printer's own page margins, chosen in its set-up, shrink the page
    // the kept margins meet in the same way.
    ASSERT_TRUE(QFile::remove(pdf));
    ASSERT_TRUE(imprimante.Printer().setPageMargins(QMarginsF(10, 90, 10, 90), QPageLayout::Millimeter));
    imprimer("");
    EXPECT_EQ(impression.pages, 0);
    EXPECT_EQ(messages(), "Erreur pendant l'impression\r\nD\xE9passement de capacit\xE9|");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
