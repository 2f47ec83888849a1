// A grid cell's text wraps inside its column and its row grows to hold it:
// the sample's SWOT grid ("7. Bilan des risques") with a finding longer
// than its column and a finding of two lines, printed by each path a user
// takes (IMPRIMEOBJET, "Imprimer cette page" on the grid's page and on the
// step's method page, "Imprimer le plan rédigé") to a PDF file through the
// program's own printer and measurer, read back with pdftotext -bbox: every
// word of the findings is printed, each in its own row and column, and no
// word overprints another. A grid of grown rows longer than a page goes on
// over the break whole; the exports keep the texts whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "display/graphiques.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/entree_page.h"
#include "plan/methode/etapes_methode.h"
#include "platform/cp1252.h"
#include "print/classeur_xls_lu.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "programme/apercu_imprime.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
using testsupport::Poppler;

using Mot = testsupport::MotPdf;

// Two words whose boxes share more than a sliver (a third of a point) each way.
bool Chevauchent(const Mot& a, const Mot& b) {
    constexpr double kJeu = 0.33;
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kJeu && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kJeu;
}

// Every pair of words of one page printed over each other, described.
std::vector<std::string> Chevauchements(const std::vector<std::vector<Mot>>& pages) {
    std::vector<std::string> r;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& mots = pages[p];
        for (std::size_t i = 0; i < mots.size(); ++i)
            for (std::size_t j = i + 1; j < mots.size(); ++j)
                if (Chevauchent(mots[i], mots[j]))
                    r.push_back("page " + std::to_string(p + 1) + ": \"" + mots[i].texte.toStdString() + "\" over \"" +
                                mots[j].texte.toStdString() + "\"");
    }
    return r;
}

// The first word `texte` of the PDF from page `depuis` (0-based) on, with
// its page; page -1 when absent.
struct MotTrouve {
    int page = -1;
    Mot mot{};
};
MotTrouve Chercher(const std::vector<std::vector<Mot>>& pages, const QString& texte, std::size_t depuis = 0) {
    for (std::size_t p = depuis; p < pages.size(); ++p)
        for (const Mot& m : pages[p])
            if (m.texte == texte) return {static_cast<int>(p), m};
    return {};
}

// The findings: one longer than its column (6000 twips, 300 points), one of
// two lines, as the grid's cell box keeps them.
const char* const kLongue =
    "Un boulanger exp\xE9riment\xE9 form\xE9 chez les meilleurs artisans de la r\xE9gion et un four neuf "
    "\xE0 sole de pierre qui cuit quarante baguettes \xE0 la fois avant cinq heures du matin";
const char* const kDeuxLignes = "Ligne 1\r\nLigne 2";

// The words of a text in UTF-8, as pdftotext reads them back.
QStringList Mots(const char* texte) {
    return QString::fromStdString(platform::Cp1252VersUtf8(texte)).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                        Qt::SkipEmptyParts);
}

class CellulesLonguesPdf : public testsupport::ProgrammeSurImprimanteQt {
protected:
    CellulesLonguesPdf() {
        imprimante_.FichierPdf(Pdf());
        p.Moteur().Plan().PlanAffaireInitialisations();
        testsupport::ChargerExemple(p);
        testsupport::ImprimerToutDepuisApercu(p, imprimante_, impression_,
                                              [](const grid::ContenuGraphique& g, QImage& cible, const QRect& r) {
                                                  display::GraphiqueDessiner(g, cible, r);
                                              });
        engine::Moteur& m = p.Moteur();
        page_ = engine::NumeroDePage(m.scene, "TABSWOT");
        grid::TableauClasse* g = p.Programme().Grilles().Cherche(page_, engine::NumeroObjet(m.scene, page_, "SWOT"));
        if (g == nullptr) return;
        g->CaseUtilisateurChange(2, 2, kLongue, true);
        g->CaseUtilisateurChange(2, 3, kDeuxLignes, true);
    }
    QString Pdf() const { return dossier_.filePath(QStringLiteral("swot.pdf")); }
    void Executer(const std::string& script) {
        engine::Moteur& m = p.Moteur();
        m.ScriptsDuMoteur().ProgScriptExecute(script, m.jeu.PageCourante, -1, "");
        p.ExecuterJusquARepos();
    }
    void Sauter(const char* page) {
        engine::SauteALaPage(p.Moteur(), engine::NumeroDePage(p.Moteur().scene, page));
        p.ExecuterJusquARepos();
    }

    // The printed SWOT: every word of the findings on the grid's page, each finding's words in their row (below the label
    // of the row above, above the label of the row below) and right of
    // the label column; and no two words of the whole print overlap.
    void SwotVerifier(const std::string& chemin) {
        SCOPED_TRACE(chemin);
        ASSERT_EQ(impression_.erreur, "");
        const auto pages = testsupport::MotsPdf(Pdf());
        ASSERT_FALSE(pages.empty());
        for (const std::string& c : Chevauchements(pages)) ADD_FAILURE() << c;
        // The grid's page: the one of its heading "Facteur".
        const MotTrouve facteur = Chercher(pages, QStringLiteral("Facteur"));
        ASSERT_GE(facteur.page, 0);
        const auto depuis = static_cast<std::size_t>(facteur.page);
        const MotTrouve forces = Chercher(pages, QStringLiteral("Forces"), depuis);
        const MotTrouve faiblesses = Chercher(pages, QStringLiteral("Faiblesses"), depuis);
        const MotTrouve opportunites = Chercher(pages, QString::fromUtf8("Opportunités"), depuis);
        ASSERT_EQ(forces.page, facteur.page);
        ASSERT_EQ(faiblesses.page, forces.page);
        ASSERT_EQ(opportunites.page, forces.page);
        const double colonne = std::max({forces.mot.x1, faiblesses.mot.x1, opportunites.mot.x1});
        struct Rangee {
            const char* texte;
            double haut, bas;  // between these labels' boxes
        };
        for (const Rangee& r : {Rangee{kLongue, facteur.mot.y1, faiblesses.mot.y0},
                                Rangee{kDeuxLignes, forces.mot.y1, opportunites.mot.y0}}) {
            std::vector<const Mot*> vus;
            for (const QString& mot : Mots(r.texte)) {
                const Mot* trouve = nullptr;
                for (const Mot& m : pages[static_cast<std::size_t>(forces.page)]) {
                    if (m.texte != mot || std::find(vus.begin(), vus.end(), &m) != vus.end()) continue;
                    if (m.y0 > r.haut && m.y1 < r.bas && m.x0 > colonne) {
                        trouve = &m;
                        break;
                    }
                }
                EXPECT_NE(trouve, nullptr) << mot.toStdString() << " of \"" << r.texte << "\" in its row and column";
                if (trouve != nullptr) vus.push_back(trouve);
            }
            // A line break prints as a blank, on every path: both lines' words on one.
            if (r.texte == kDeuxLignes && vus.size() == 4) {
                EXPECT_NEAR(vus.front()->y0, vus.back()->y0, 1.0) << "\"Ligne 1\" and \"Ligne 2\" on one line";
            }
        }
    }

    testsupport::ImpressionApercu impression_;
    int page_ = 0;
};

TEST_F(CellulesLonguesPdf, TheSwotFindingsPrintInTheirCellsByImprimeObjet) {
    Executer("DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('TABSWOT';'SWOT';0)\r\n"
             "QUE R = IMPRIMEPREPAREFIN(1)");
    SwotVerifier("IMPRIMEOBJET");
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST_F(CellulesLonguesPdf, TheSwotFindingsPrintInTheirCellsByImprimerCettePage) {
    Sauter("TABSWOT");
    p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ImprimerPage);
    p.ExecuterJusquARepos();
    SwotVerifier("the grid's page");

    impression_ = {};
    plan::MethodeEtapes& e = p.Programme().Etapes();
    if (e.NombreEtapes() == 0) e.MethodePlanDefautCreer();
    e.EtapeCouranteCode() = "7";
    Sauter("METAUTOMET");
    p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ImprimerPage);
    p.ExecuterJusquARepos();
    SwotVerifier("the step's method page");
    EXPECT_TRUE(p.Messages().messages.empty());
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST_F(CellulesLonguesPdf, TheSwotFindingsPrintInTheirCellsInTheWrittenPlan) {
    plan::MethodeEtapes& e = p.Programme().Etapes();
    if (e.NombreEtapes() == 0) e.MethodePlanDefautCreer();
    e.Etape(e.NumeroEtape("7")).TexteRedige = plan::TexteRtfArial10("Nos risques et nos atouts.", false);
    Sauter("DEBUT");
    testsupport::CliquerObjet(p, "DEBUT", "VERS_IMPRESSION");
    testsupport::CliquerObjet(p, "IMPRESSION", "IMPRIMER_REDIGE");
    p.ExecuterJusquARepos();
    SwotVerifier("IMPRIMER_REDIGE");
    EXPECT_EQ(p.JournalErreurs(), "");
}

// A finding taller than a whole page (1,200 words) cannot go on whole: its
// row goes alone on a page, cut at the page's bottom, and the user is told
// so; a finding that fits tells nothing. Only the finding is cut.
TEST_F(CellulesLonguesPdf, AFindingTallerThanAPageIsPrintedCutAndTheUserIsTold) {
    const std::string imprimer = "DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('TABSWOT';'SWOT';0)"
                                 "\r\nQUE R = IMPRIMEPREPAREFIN(1)";
    Executer(imprimer);
    ASSERT_EQ(impression_.erreur, "");
    EXPECT_TRUE(p.Messages().messages.empty());

    std::string longue;
    for (int i = 1; i <= 1200; ++i) longue += "mot" + std::to_string(i) + " ";
    grid::TableauClasse* g =
        p.Programme().Grilles().Cherche(page_, engine::NumeroObjet(p.Moteur().scene, page_, "SWOT"));
    ASSERT_NE(g, nullptr);
    g->CaseUtilisateurChange(2, 2, longue, true);
    impression_ = {};
    Executer(imprimer);
    ASSERT_EQ(impression_.erreur, "");
    ASSERT_EQ(p.Messages().messages.size(), 1u);
    EXPECT_EQ(p.Messages().messages[0].texte,
              "Une case du tableau est plus haute qu'une page : son texte est imprim\xE9 coup\xE9 au bas de la page.");
    // What the page holds is the finding's beginning, in order.
    const auto pages = testsupport::MotsPdf(Pdf());
    const MotTrouve premier = Chercher(pages, QStringLiteral("mot1"));
    const MotTrouve second = Chercher(pages, QStringLiteral("mot2"));
    ASSERT_GE(premier.page, 0);
    EXPECT_EQ(second.page, premier.page);
    // The row's label is centred in it: it prints in the part of the row
    // on the page, beside the cut text.
    EXPECT_EQ(Chercher(pages, QStringLiteral("Forces")).page, premier.page);
    EXPECT_EQ(p.JournalErreurs(), "");
}

std::string Lire(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The exports keep the findings whole: the delimited text and the workbook
// on one line each (a line break becomes a blank), the workbook's rows
// grown as the print's and their cells wrapping; the RTF table holds every
// word, its rows grown as well and none of fixed height.
TEST_F(CellulesLonguesPdf, TheExportsKeepTheSwotFindingsWhole) {
    const std::filesystem::path d = dossier_.path().toStdString();
    const std::string tables = "DECLARE R\r\nQUE R = EXPORTEDEBUT(1)\r\nQUE R = EXPORTEOBJET('TABSWOT';'SWOT')\r\n"
                               "QUE R = EXPORTEFIN(1)";
    p.RepondreFichier((d / "swot.txt").string());
    Executer(tables);
    p.RepondreFichier((d / "swot.xls").string());
    Executer(tables);
    p.RepondreFichier((d / "swot.rtf").string());
    Executer("DECLARE R\r\nQUE R = EXPORTEDEBUT(3)\r\nQUE R = EXPORTEOBJET('TABSWOT';'RTF_SWOT')\r\n"
             "QUE R = EXPORTEFIN(0)");
    ASSERT_EQ(p.JournalErreurs(), "");

    const std::string longue = platform::Cp1252VersUtf8(kLongue);
    const std::string delimite = platform::Cp1252VersUtf8(Lire(d / "swot.txt"));
    EXPECT_NE(delimite.find("Forces\t" + longue + "\r\n"), std::string::npos) << delimite;
    EXPECT_NE(delimite.find("Faiblesses\tLigne 1 Ligne 2\r\n"), std::string::npos) << delimite;

    const auto valeurs = print::test::LireAvecFreexl((d / "swot.xls").string());
    ASSERT_EQ(valeurs.code, FREEXL_OK);
    ASSERT_EQ(valeurs.feuilles.size(), 1u);
    // Row 1 holds the print title; the findings are rows 3 and 4.
    EXPECT_EQ(valeurs.feuilles[0].valeurs.at({2, 1}), "t:" + longue);
    EXPECT_EQ(valeurs.feuilles[0].valeurs.at({3, 1}), "t:Ligne 1 Ligne 2");
    const auto flux = print::test::FluxDuFichierCompose(Lire(d / "swot.xls"), "Book");
    ASSERT_TRUE(flux.has_value());
    const print::test::ClasseurLu classeur = print::test::LireClasseur(*flux);
    ASSERT_EQ(classeur.feuilles.size(), 1u);
    const auto& hauteurs = classeur.feuilles[0].hauteurs;
    ASSERT_TRUE(hauteurs.count(2) && hauteurs.count(4));
    // The long finding takes at least two lines of a 10-point font, and a
    // plain finding's row keeps its height.
    EXPECT_GE(hauteurs.at(2), 2 * 200) << "the long finding's row";
    EXPECT_EQ(hauteurs.at(4), 300) << "a finding of one line";
    const print::test::XfLu* xf = classeur.XfDe(0, 2, 1);
    ASSERT_NE(xf, nullptr);
    EXPECT_TRUE(xf->retour) << "the finding wraps in its column";

    const std::string octets = Lire(d / "swot.rtf");
    const auto lu = rtf::LireRtf(octets);
    ASSERT_TRUE(lu.document.has_value()) << lu.erreur;
    const std::string texte = rtf::TexteUtf8(lu.document->TexteBrut());
    EXPECT_NE(texte.find(longue), std::string::npos) << texte;
    EXPECT_NE(texte.find("Ligne 1 Ligne 2"), std::string::npos) << texte;
    // The rows' heights: the long finding's grown (its 8-point cells measured
    // as the table writes them), none fixed.
    std::vector<int> rangees;
    static const QRegularExpression trrh(QStringLiteral("\\\\trrh(-?\\d+)"));
    for (auto it = trrh.globalMatch(QString::fromLatin1(octets.data(), static_cast<qsizetype>(octets.size())));
         it.hasNext();)
        rangees.push_back(it.next().captured(1).toInt());
    ASSERT_GE(rangees.size(), 4u);
    EXPECT_GT(rangees[2], 2 * 160 + 100) << "the long finding's row";
    EXPECT_EQ(rangees[4], 300 + 100) << "a finding of one line";
    for (int h : rangees) EXPECT_GT(h, 0) << "a row of fixed height would cut its text";
}

// A grid of rows grown by long notes, longer than a page: each row goes
// whole on one page, its note between its neighbours' labels, and the
// preview counts the pages the PDF holds.
TEST(CellulesLonguesPagination, GrownRowsGoOnOverThePageBreakWhole) {
    testsupport::ApplicationProgramme();
    constexpr int kLignes = 40;
    std::string scene =
        "scene esc=1\npage\nobject kind=fond name=\"NOTES\" rect=0,0,9600,7200\n"
        "object kind=tableau name=\"LISTE\" rect=600,600,5200,6000\n"
        "  grid cols=2 rows=" + std::to_string(kLignes) + "\n"
        "  column 1 width=1200 print=0,1,0,0,0,0,0,0\n"
        "  column 2 width=4000 print=0,1,0,0,0,0,0,0\n";
    for (int r = 1; r <= kLignes; ++r) scene += "  row " + std::to_string(r) + " height=300 print=0,1,0,0,0,0,0,0\n";
    for (int r = 1; r <= kLignes; ++r) {
        const std::string n = std::to_string(r);
        scene += "  cell col=1 row=" + n + " text=\"R" + n + "\"\n";
        scene += "  cell col=2 row=" + n + " text=\"Debut" + n +
                 " une note assez longue pour tenir sur plusieurs lignes de sa colonne etroite Fin" + n + "\"\n";
    }
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("notes.pdf"));
    print::QtImprimante imprimante;
    imprimante.FichierPdf(pdf);
    print::QtMesureur mesureur;
    PiloteProgramme p(&imprimante, &mesureur);
    p.ChargerScene(scene);
    p.ExecuterJusquARepos();
    testsupport::ImpressionApercu impression;
    testsupport::ImprimerToutDepuisApercu(p, imprimante, impression);
    engine::Moteur& m = p.Moteur();
    m.ScriptsDuMoteur().ProgScriptExecute("DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(1)\r\n"
                                          "QUE R = IMPRIMEOBJET('NOTES';'LISTE';0)\r\nQUE R = IMPRIMEPREPAREFIN(1)",
                                          m.jeu.PageCourante, -1, "");
    p.ExecuterJusquARepos();
    ASSERT_EQ(impression.erreur, "");
    const auto pages = testsupport::MotsPdf(pdf);
    EXPECT_GE(pages.size(), 2u) << "the notes fill more than a page";
    EXPECT_EQ(impression.pages, static_cast<int>(pages.size()));
    for (const std::string& c : Chevauchements(pages)) ADD_FAILURE() << c;
    for (int r = 1; r <= kLignes; ++r) {
        SCOPED_TRACE(r);
        const QString n = QString::number(r);
        const MotTrouve etiquette = Chercher(pages, QStringLiteral("R") + n);
        const MotTrouve debut = Chercher(pages, QStringLiteral("Debut") + n);
        const MotTrouve fin = Chercher(pages, QStringLiteral("Fin") + n);
        ASSERT_GE(etiquette.page, 0);
        EXPECT_EQ(debut.page, etiquette.page);
        EXPECT_EQ(fin.page, etiquette.page);
        EXPECT_LT(debut.mot.y0, fin.mot.y0) << "the note's lines in order";
        const MotTrouve avant = Chercher(pages, QStringLiteral("R") + QString::number(r - 1));
        const MotTrouve apres = Chercher(pages, QStringLiteral("R") + QString::number(r + 1));
        if (r > 1 && avant.page == etiquette.page) {
            EXPECT_GT(debut.mot.y0, avant.mot.y1);
        }
        if (r < kLignes && apres.page == etiquette.page) {
            EXPECT_LT(fin.mot.y1, apres.mot.y0);
        }
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
