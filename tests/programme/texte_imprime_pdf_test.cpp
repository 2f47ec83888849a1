// Rich texts printed to a PDF file through the program's own printer and
// text measurer, read back with poppler: a text that finds less than a line
// of room at the foot of a page starts on the next page and is printed
// once; texts without a colour of their own print black whatever the
// desktop's theme.

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/scripts_moteur.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "programme/apercu_imprime.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
using testsupport::Poppler;

constexpr const char* kScene = R"S(
scene
page
object kind=fond name="TEXTES" rect=0,0,9600,7200
object kind=rtf name="PREMIER" rect=0,0,600,600 G3=2 text=""
object kind=rtf name="SECOND" rect=0,600,600,600 G3=2 text="{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20 Seconde partie du plan\\par}"
)S";

constexpr const char* kScript =
    "QUE DUMMY=IMPRIMEPREPAREDEBUT(1)\r\n"
    "QUE DUMMY=IMPRIMEOBJET('TEXTES';'PREMIER';0)\r\n"
    "QUE DUMMY=IMPRIMEOBJET('TEXTES';'SECOND';0)\r\n"
    "QUE DUMMY=IMPRIMEPREPAREFIN(1)";

// `lignes` one-line paragraphs in Arial 10.
std::string Lignes(int lignes) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20 ";
    for (int i = 1; i <= lignes; ++i) rtf += "Ligne " + std::to_string(i) + "\\par ";
    return rtf + "}";
}

QString TextePdf(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return Poppler("pdftotext", {"-f", n, "-l", n, pdf, "-"});
}

class TexteImprimePdf : public ::testing::Test {
protected:
    void SetUp() override {
        imprimante.FichierPdf(pdf);
        p.ChargerScene(kScene);
        p.ExecuterJusquARepos();
        testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
    }
    // Prints the two texts, the first of `lignes` lines; whether the second
    // found no room for its first line on the first text's last page.
    bool Imprimer(int lignes) {
        p.Moteur().scene.Page(1).Objet(2).texte = Lignes(lignes);
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute(kScript, 1, -1, "");
        repousse = false;
        // The second text's first piece: the item that holds its text.
        for (const print::ImpressionElement& e : p.Programme().TravailImpression().Elements) {
            if (e.Texte.find("Seconde") != std::string::npos && e.Page == 1)
                repousse = e.CaractereFin == e.CaractereDebut;
        }
        return repousse;
    }

    // First: the printer needs the application, also when a test runs alone.
    QApplication& application = testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("textes.pdf");
    print::QtImprimante imprimante;
    print::QtMesureur mesureur;
    PiloteProgramme p{&imprimante, &mesureur};
    testsupport::ImpressionApercu impression;
    bool repousse = false;
};

// The first text fills page 1 but for less than a line: the second is
// printed once, on page 2, none of it at the foot of page 1.
TEST_F(TexteImprimePdf, ATextWithoutRoomForALineStartsOnTheNextPageOnce) {
    int lignes = 60;
    while (lignes < 80 && !Imprimer(lignes)) ++lignes;
    ASSERT_TRUE(repousse) << "no length leaves less than a line at the foot of page 1";
    ASSERT_EQ(impression.erreur, "");
    ASSERT_EQ(impression.pages, 2);
    const QString un = TextePdf(pdf, 1), deux = TextePdf(pdf, 2);
    EXPECT_TRUE(un.contains(QStringLiteral("Ligne %1\n").arg(lignes))) << un.toStdString();
    EXPECT_FALSE(un.contains(QStringLiteral("Seconde"))) << un.toStdString();
    EXPECT_EQ(deux.count(QStringLiteral("Seconde partie du plan")), 1) << deux.toStdString();
    EXPECT_EQ(p.JournalErreurs(), "");
}

// Under a dark desktop theme, whose text colour is white, the printed text
// is black on the white page.
TEST_F(TexteImprimePdf, TextsPrintBlackUnderADarkTheme) {
    const QPalette avant = QGuiApplication::palette();
    QPalette sombre = avant;
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        sombre.setColor(role, Qt::white);
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) sombre.setColor(role, Qt::black);
    QApplication::setPalette(sombre);
    Imprimer(3);
    QApplication::setPalette(avant);
    ASSERT_EQ(impression.erreur, "");
    ASSERT_EQ(impression.pages, 1);
    EXPECT_TRUE(TextePdf(pdf, 1).contains(QStringLiteral("Seconde partie du plan")));

    // The page at 72 dots per inch: a pixel a point.
    ASSERT_EQ(Poppler("pdftoppm", {"-png", "-r", "72", "-singlefile", pdf, dossier.filePath("page")}), "");
    const QImage image(dossier.filePath("page.png"));
    ASSERT_FALSE(image.isNull());
    const QString boites = Poppler("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                          "yMax=\"([0-9.]+)\">Seconde</word>"))
            .match(boites);
    ASSERT_TRUE(m.hasMatch()) << boites.toStdString();
    int sombres = 0;
    for (int x = static_cast<int>(m.captured(1).toDouble()); x <= static_cast<int>(m.captured(3).toDouble()); ++x)
        for (int y = static_cast<int>(m.captured(2).toDouble()); y <= static_cast<int>(m.captured(4).toDouble()); ++y)
            sombres += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(sombres, 10);
}

}  // namespace
}  // namespace korv::programme
