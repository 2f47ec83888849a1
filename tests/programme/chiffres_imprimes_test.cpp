// The figures of a grid as a user typed them, printed (to a PDF file read
// back with poppler's pdftotext) and exported (RTF, delimited text and
// workbook read back): each copy formats the cell's own value, never the
// rounded figure the screen shows read back as a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "formula/monnaies.h"
#include "grid/tableau.h"
#include "plan/methode/etapes_methode.h"
#include "print/classeur_xls_lu.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/qt_peintre_imprimante.h"
#include "print/plage_impression.h"
#include "programme/apercu_imprime.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"
#include "rtf/document.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
using testsupport::Poppler;

// PAC: a label and a figure per row, the figures typed, computed, converted
// from a foreign currency, a date, texts, and below them figures the screen
// rounds to nought, then noughts left by binary arithmetic. Its page is the
// table page of step 443, whose print script prints it in the written plan.
// SUITE, never shown, computes from PAC. Twips: columns of 2500 from 600,
// rows of 450 from 600.
constexpr const char* kScene = R"S(
scene esc=1
page
object kind=fond name="TDBPAC" rect=0,0,9600,7200
object kind=tableau name="PAC" rect=600,600,5000,8100
  grid cols=2 rows=18 coloffset=1 rowoffset=1
  column 1 width=2500 print=0,1,0,0,0,0,0,0
  column 2 width=2500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  row 4 height=450 print=0,1,0,0,0,0,0,0
  row 5 height=450 print=0,1,0,0,0,0,0,0
  row 6 height=450 print=0,1,0,0,0,0,0,0
  row 7 height=450 print=0,1,0,0,0,0,0,0
  row 8 height=450 print=0,1,0,0,0,0,0,0
  row 9 height=450 print=0,1,0,0,0,0,0,0
  row 10 height=450 print=0,1,0,0,0,0,0,0
  row 11 height=450 print=0,1,0,0,0,0,0,0
  row 12 height=450 print=0,1,0,0,0,0,0,0
  row 13 height=450 print=0,1,0,0,0,0,0,0
  row 14 height=450 print=0,1,0,0,0,0,0,0
  row 15 height=450 print=0,1,0,0,0,0,0,0
  row 16 height=450 print=0,1,0,0,0,0,0,0
  row 17 height=450 print=0,1,0,0,0,0,0,0
  row 18 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="Ventes"
  cell col=1 row=2 text="Loyer"
  cell col=1 row=3 text="Mensualite"
  cell col=2 row=3 text="=20000/12"
  cell col=1 row=4 text="Marge"
  cell col=1 row=5 text="Cloture"
  cell col=2 row=5 text="45689"
  cell col=1 row=6 text="Note"
  cell col=2 row=6 text="haut<br>bas"
  cell col=1 row=7 text="Fournisseur"
  cell col=1 row=8 text="Effectif"
  cell col=1 row=9 text="Code"
  cell col=2 row=9 text="15340,15"
  cell col=1 row=10 text="Avance"
  cell col=1 row=11 text="Remise"
  cell col=1 row=12 text="Taux"
  cell col=1 row=13 text="Solde"
  cell col=1 row=14 text="Residu"
  cell col=2 row=14 text="=30,3-20,2-10,1"
  cell col=1 row=15 text="Ecart"
  cell col=2 row=15 text="=0,1+0,2-0,3"
  cell col=1 row=16 text="Arrondi"
  cell col=2 row=16 text="=0,001-0,005"
  cell col=1 row=17 text="Demi"
  cell col=2 row=17 text="=0,005"
  cell col=1 row=18 text="Centre"
  cell col=2 row=18 text="=0,001-0,005"
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 type=1 bg=16777215
  attribute col=2 row=4 editable=-1 type=2 bg=16777215
  attribute col=2 row=5 type=3 subformat=3 bg=16777215
  attribute col=2 row=7 editable=-1 type=1 bg=16777215
  attribute col=2 row=8 editable=-1 type=1 subformat=1 bg=16777215
  attribute col=2 row=10 editable=-1 type=1 subformat=1 bg=16777215
  attribute col=2 row=11 editable=-1 type=1 bg=16777215
  attribute col=2 row=12 editable=-1 type=2 bg=16777215
  attribute col=2 row=13 editable=-1 type=1 bg=16777215
  attribute col=2 row=14 type=1 bg=16777215
  attribute col=2 row=15 type=2 bg=16777215
  attribute col=2 row=16 type=1 bg=16777215
  attribute col=2 row=17 type=1 bg=16777215
  attribute col=2 row=18 type=1 subformat=5 bg=16777215
object kind=action name="IMPRIME" A1=20 text="QUE DUMMY=IMPRIMEOBJET('TDBPAC';'PAC';0)"
page
object kind=fond name="SUITE" rect=0,0,9600,7200
object kind=tableau name="TIERS" rect=600,600,5000,900
  grid cols=2 rows=2
  column 1 width=2500 print=0,1,0,0,0,0,0,0
  column 2 width=2500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="Part"
  cell col=2 row=1 text="Montant"
  cell col=1 row=2 text="Tiers"
  cell col=2 row=2 text="=TDBPAC.PAC.Case[2,1]/3"
  attribute col=2 row=2 type=1 bg=16777215
page
object kind=fond name="METAUTOMET" rect=0,0,9600,7200
object kind=rtf name="MET" rect=0,0,600,600 G3=2 text=""
)S";

std::string Lire(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ChiffresImprimes : public testsupport::ProgrammeSurImprimanteQt {
protected:
    void SetUp() override {
        imprimante_.FichierPdf(QString::fromStdString(Chemin("g.pdf")));
        p.ChargerScene(kScene);
        p.ExecuterJusqua(t_);
        p.Apercu().reponse = [this](print::ContexteApercu& c) {
            const print::ImpressionTravail& t = c.travail;
            pages_ = t.NombreDePages;
            print::QtPeintreImprimante peintre(imprimante_.Printer(), t);
            erreur_ = print::ImprimerPlage(
                peintre, t.NombreDePages, print::PlageAImprimer(t.NombreDePages, print::ChoixPages::Toutes, "", "", ""));
        };
        // Typed as a user types them, each ended by Enter.
        Taper(1, "15340,15");
        Taper(2, "640,25");
        Taper(4, "12,345");
        Taper(7, "100");
        Taper(8, "3,7");
        Taper(10, "0,7");
        Taper(11, "0,04");
        Taper(12, "0,04");
        Taper(13, "0");
        // The supplier's 100 converted at 3 for 7.
        const auto taux = [this](std::string_view cle, double valeur) {
            return p.Reglages().EcrireReel(formula::kReglagesMonnaieApplication, formula::kReglagesMonnaieSection, cle,
                                           valeur);
        };
        ASSERT_TRUE(taux(formula::kReferenceUsd, 3));
        ASSERT_TRUE(taux(formula::kReferenceSek, 7));
        Executer("DECLARE R\r\nQUE R = CONVCHANGE('TDBPAC';'PAC';2;7;2;7)");
        ASSERT_EQ(p.JournalErreurs(), "");
    }

    grid::TableauClasse& Pac() {
        return *dynamic_cast<grid::TableauClasse*>(p.Moteur().Tableaux().GrilleDe(1, 2));
    }
    void Taper(int ligne, std::string_view texte) {
        p.Clic(t_, 600 + 2500 + 1250, 600 + 450 * (ligne - 1) + 225);
        Avancer();
        for (char k : texte) {
            const int code = k == ',' ? 0xBC : k;
            p.Frappe(t_, code, k);
            Avancer();
        }
        ASSERT_TRUE(p.BoiteEdition().visible) << texte;
        p.BoiteEdition().Terminer(13);
        Avancer();
    }
    void Avancer() {
        t_ += 50;
        p.ExecuterJusqua(t_);
    }
    void Executer(const std::string& script) {
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute(script, 1, -1, "");
        Avancer();
    }
    std::string Chemin(const std::string& nom) const { return dossier_.filePath(QString::fromStdString(nom)).toStdString(); }

    // Every page of the PDF the job printed, as pdftotext lays it out.
    QString Imprimer(const std::string& objets, int mode = 1) {
        erreur_ = "not printed";
        Executer("DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(" + std::to_string(mode) + ")\r\n" + objets +
                 "QUE R = IMPRIMEPREPAREFIN(1)");
        EXPECT_EQ(erreur_, "");
        const QString pdf = QString::fromStdString(Chemin("g.pdf"));
        QString r;
        for (int k = 1; k <= pages_; ++k) {
            const QString n = QString::number(k);
            r += Poppler("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"});
        }
        return r;
    }

    std::int64_t t_ = 100;
    int pages_ = 0;
    std::string erreur_;
};

// One case per kind of cell: what the screen shows, what the print and the
// delimited text show (the copy's two decimals over the cell's value), what
// the workbook holds, and what the RTF table shows (the screen's format).
struct Cas {
    int ligne;
    const char* ecran;
    const char* imprime;
    const char* classeur;
    const char* rtf;
};
const Cas kCas[] = {
    {1, "15 340,2", "15340,15", "n:15340.15", "15 340,2"},
    {2, "640,3", "640,25", "n:640.25", "640,3"},
    {3, "1 666,7", "1666,67", "n:1666.66666666667", "1 666,7"},         // computed
    {4, "12,3 %", "12,35%", "n:0.12345", "12,3 %"},                   // a percentage
    {5, "01/02/2025", "01/02/2025", "t:01/02/2025", "01/02/2025"},     // a date
    {6, "haut<br>bas", "haut bas", "t:haut bas", "haut bas"},          // a text with a line break
    {7, "42,9", "42,86", "n:42.8571428571429", "42,9"},                // converted
    {8, "3", "3,70", "n:3.7", "3"},                                    // shown whole
    {9, "15340,15", "15340,15", "t:15340,15", "15340,15"},             // a text
};

TEST_F(ChiffresImprimes, APrintedGridShowsEachCellsValue) {
    for (const Cas& c : kCas) ASSERT_EQ(Pac().CaseValeurAAfficher(2, static_cast<std::uint8_t>(c.ligne)), c.ecran);
    const QString texte = Imprimer("QUE R = IMPRIMEOBJET('TDBPAC';'PAC';0)\r\nQUE R = IMPRIMEOBJET('SUITE';'TIERS';0)\r\n");
    for (const Cas& c : kCas) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(c.imprime))) << c.imprime << " in\n" << texte.toStdString();
    }
    EXPECT_FALSE(texte.contains(QStringLiteral("15340,20"))) << texte.toStdString();
    // A grid of a page never shown is computed for the copy, to its last digit.
    EXPECT_TRUE(texte.contains(QStringLiteral("5113,38"))) << texte.toStdString();
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST_F(ChiffresImprimes, ExportedTablesHoldEachCellsValue) {
    const std::string tables =
        "DECLARE R\r\nQUE R = EXPORTEDEBUT(1)\r\nQUE R = EXPORTEOBJET('TDBPAC';'PAC')\r\n"
        "QUE R = EXPORTEOBJET('SUITE';'TIERS')\r\nQUE R = EXPORTEFIN(1)";
    p.RepondreFichier(Chemin("g.txt"));
    Executer(tables);
    p.RepondreFichier(Chemin("g.xls"));
    Executer(tables);
    p.RepondreFichier(Chemin("g.rtf"));
    Executer("DECLARE R\r\nQUE R = EXPORTEDEBUT(3)\r\nQUE R = EXPORTEOBJET('TDBPAC';'RTF_PAC')\r\nQUE R = EXPORTEFIN(0)");
    // The grid copied for the text, its sheet written as a workbook.
    p.RepondreFichier(Chemin("texte.xls"));
    Executer("DECLARE R\r\nQUE R = EXPORTEDEBUT(3)\r\nQUE R = EXPORTEOBJET('TDBPAC';'RTF_PAC')\r\nQUE R = EXPORTEFIN(1)");
    ASSERT_EQ(p.JournalErreurs(), "");

    const std::string delimite = Lire(Chemin("g.txt"));
    const auto classeur = print::test::LireAvecFreexl(Chemin("g.xls"));
    ASSERT_EQ(classeur.code, FREEXL_OK);
    ASSERT_EQ(classeur.feuilles.size(), 2u);
    const auto classeurTexte = print::test::LireAvecFreexl(Chemin("texte.xls"));
    ASSERT_EQ(classeurTexte.code, FREEXL_OK);
    ASSERT_EQ(classeurTexte.feuilles.size(), 1u);
    const auto lu = rtf::LireRtf(Lire(Chemin("g.rtf")));
    ASSERT_TRUE(lu.document.has_value()) << lu.erreur;
    const std::string rtf = rtf::TexteUtf8(lu.document->TexteBrut());
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.ligne);
        const std::string libelle(Pac().CaseValeurAAfficher(1, static_cast<std::uint8_t>(c.ligne)));
        EXPECT_NE(delimite.find(libelle + "\t" + c.imprime + "\r\n"), std::string::npos) << delimite;
        EXPECT_EQ(classeur.feuilles[0].valeurs.at({static_cast<unsigned>(c.ligne - 1), 1}), c.classeur);
        EXPECT_EQ(classeurTexte.feuilles[0].valeurs.at({static_cast<unsigned>(c.ligne - 1), 1}), c.classeur);
        EXPECT_NE(rtf.find(c.rtf), std::string::npos) << rtf;
    }
    EXPECT_NE(delimite.find("Tiers\t5113,38\r\n"), std::string::npos) << delimite;
    EXPECT_EQ(classeur.feuilles[1].valeurs.at({1, 1}), "n:5113.38333333333");
    EXPECT_EQ(rtf.find("hautbas"), std::string::npos) << rtf;
}

// Zeros print blank: a figure is nought when the print writes it so at its
// two decimals. Figures the screen rounds to nought ("0", "0,0", "0,0 %")
// but the print does not are no nought: the print and the delimited text
// show the value's two decimals, the workbook holds the value, the RTF
// table and the written plan's table page show the screen's text. A nought
// (exactly 0, a residue of binary arithmetic, -0,004) is blank in each of
// them; a cell that prints its noughts (sub-format 5) prints it unsigned.
struct CasNul {
    int ligne;
    const char* libelle;
    const char* ecran;
    const char* imprime;   // print and delimited text; "" for a blank cell
    const char* classeur;  // "" for no cell
    const char* texte;     // RTF table and written plan; "" for a blank cell
};
const CasNul kNuls[] = {
    {10, "Avance", "0", "0,70", "n:0.7", "0"},          // 0,7 shown whole
    {11, "Remise", "0,0", "0,04", "n:0.04", "0,0"},     // one decimal
    {12, "Taux", "0,0 %", "0,04%", "n:0.0004", "0,0 %"},  // a percentage
    {13, "Solde", "0,0", "", "", ""},                   // exactly 0
    {14, "Residu", "0,0", "", "", ""},                  // =30,3-20,2-10,1
    {15, "Ecart", "0,0 %", "", "", ""},                 // =0,1+0,2-0,3, a percentage
    {16, "Arrondi", "0,0", "", "", ""},                 // -0,004
    {17, "Demi", "0,0", "0,01", "n:0.005", "0,0"},      // 0,005 prints as 0,01
    {18, "Centre", "0,0", "0,00", "n:0", "0,0"},        // -0,004 where noughts print
};
// The line of `texte` that starts with the label, blanks made single.
std::string LigneDe(const QString& texte, const char* libelle) {
    for (QString ligne : texte.split(QLatin1Char('\n'))) {
        ligne = ligne.simplified();
        if (ligne.startsWith(QString::fromUtf8(libelle) + QLatin1Char(' ')) || ligne == QString::fromUtf8(libelle))
            return ligne.toStdString();
    }
    return "(none)";
}

TEST_F(ChiffresImprimes, AFigureTheScreenRoundsToNoughtIsPrintedAndExported) {
    for (const CasNul& c : kNuls) ASSERT_EQ(Pac().CaseValeurAAfficher(2, static_cast<std::uint8_t>(c.ligne)), c.ecran);
    const auto ligneAttendue = [](const CasNul& c, const char* figure) {
        return *figure ? std::string(c.libelle) + " " + figure : std::string(c.libelle);
    };
    const QString imprime = Imprimer("QUE R = IMPRIMEOBJET('TDBPAC';'PAC';0)\r\n");
    for (const CasNul& c : kNuls) EXPECT_EQ(LigneDe(imprime, c.libelle), ligneAttendue(c, c.imprime));

    const std::string table = "DECLARE R\r\nQUE R = EXPORTEDEBUT(1)\r\nQUE R = EXPORTEOBJET('TDBPAC';'PAC')\r\n"
                              "QUE R = EXPORTEFIN(1)";
    p.RepondreFichier(Chemin("n.txt"));
    Executer(table);
    p.RepondreFichier(Chemin("n.xls"));
    Executer(table);
    p.RepondreFichier(Chemin("n.rtf"));
    Executer("DECLARE R\r\nQUE R = EXPORTEDEBUT(3)\r\nQUE R = EXPORTEOBJET('TDBPAC';'RTF_PAC')\r\n"
             "QUE R = EXPORTEFIN(0)");
    ASSERT_EQ(p.JournalErreurs(), "");
    const std::string delimite = Lire(Chemin("n.txt"));
    const auto classeur = print::test::LireAvecFreexl(Chemin("n.xls"));
    ASSERT_EQ(classeur.code, FREEXL_OK);
    const auto lu = rtf::LireRtf(Lire(Chemin("n.rtf")));
    ASSERT_TRUE(lu.document.has_value()) << lu.erreur;
    const std::string rtf = rtf::TexteUtf8(lu.document->TexteBrut());
    for (const CasNul& c : kNuls) {
        SCOPED_TRACE(c.libelle);
        EXPECT_NE(delimite.find(std::string(c.libelle) + "\t" + c.imprime + "\r\n"), std::string::npos) << delimite;
        const auto cellule = classeur.feuilles.at(0).valeurs.find({static_cast<unsigned>(c.ligne - 1), 1});
        EXPECT_EQ(cellule == classeur.feuilles.at(0).valeurs.end() ? "" : cellule->second, c.classeur);
        // The table's row: its empty first cell, the label, the figure.
        const std::string rangee = std::string("\t") + c.libelle + " \t" + c.texte + " \t";
        EXPECT_NE(rtf.find(rangee), std::string::npos) << rtf;
    }

    plan::MethodeEtapes& e = p.Programme().Etapes();
    if (e.NombreEtapes() == 0) e.MethodePlanDefautCreer();
    const QString redige = Imprimer("QUE R = IMPRIMEOBJET('ORVANE';'REDACTIONNEL';0)\r\n");
    for (const CasNul& c : kNuls) {
        EXPECT_EQ(LigneDe(redige, c.libelle), ligneAttendue(c, c.texte));
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

// The written plan prints a step's table page in its own mode: the figures
// as the screen shows them, a "<br>" as one blank, as every print path
// shows a cell's line break.
TEST_F(ChiffresImprimes, TheWrittenPlansTablePageShowsTheScreensFigures) {
    plan::MethodeEtapes& e = p.Programme().Etapes();
    if (e.NombreEtapes() == 0) e.MethodePlanDefautCreer();
    const QString texte = Imprimer("QUE R = IMPRIMEOBJET('ORVANE';'REDACTIONNEL';0)\r\n");
    for (const Cas& c : kCas) {
        if (c.ligne == 6) continue;
        EXPECT_TRUE(texte.contains(QString::fromUtf8(c.rtf))) << c.rtf << " in\n" << texte.toStdString();
    }
    EXPECT_FALSE(texte.contains(QStringLiteral("hautbas"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("haut bas"))) << texte.toStdString();
    EXPECT_EQ(p.JournalErreurs(), "");
}

// A printed chart carries its data grid's values as they are, decimals
// the grid's screen rounds away included.
TEST(ChiffresImprimesGraphique, APrintedChartCarriesTheValuesOfItsGrid) {
    PiloteProgramme p;
    {
        std::ifstream f(KORV_SAMPLE_SCENE, std::ios::binary);
        p.ChargerScene(std::string(std::istreambuf_iterator<char>(f), {}));
    }
    p.ExecuterJusquARepos();
    engine::Moteur& m = p.Moteur();
    const int page = engine::NumeroDePage(m.scene, "GRAPHIQUE");
    auto* donnees =
        dynamic_cast<grid::TableauClasse*>(m.Tableaux().GrilleDe(page, engine::NumeroObjet(m.scene, page, "DONNEES")));
    ASSERT_NE(donnees, nullptr);
    donnees->CaseUtilisateurChange(1, 2, "1200,15", true);
    std::vector<std::optional<double>> imprimees;
    p.Apercu().reponse = [&](print::ContexteApercu& c) {
        for (const auto& g : c.travail.graphiques)
            for (const auto& serie : g.contenu.series)
                if (!serie.valeurs.empty()) imprimees.push_back(serie.valeurs.front());
    };
    m.ScriptsDuMoteur().ProgScriptExecute(
        "DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('GRAPHIQUE';'COURBE';0)\r\n"
        "QUE R = IMPRIMEPREPAREFIN(1)",
        m.jeu.PageCourante, -1, "");
    p.ExecuterJusquARepos();
    ASSERT_EQ(p.Apercu().ouvertures, 1);
    EXPECT_NE(std::find(imprimees.begin(), imprimees.end(), std::optional<double>(1200.15)), imprimees.end())
        << "the first year's result, as typed";
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
