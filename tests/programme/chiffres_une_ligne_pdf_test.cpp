// A figure, a percentage or a date prints as the screen shows it: whole on
// one line, or "###" where the screen has no room for it, and its row keeps
// its height; texts still wrap between their words. Printed to a PDF file
// through the program's own printer and measurer, read back with
// pdftotext -bbox: each figure is one word. The workbook export marks only
// its texts to wrap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "print/classeur_xls_lu.h"
#include "programme/apercu_imprime.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"

namespace korv::programme {
namespace {

using Mot = testsupport::MotPdf;

class ChiffresUneLigne : public testsupport::ProgrammeSurImprimanteQt {
protected:
    void SetUp() override {
        imprimante_.FichierPdf(Pdf());
        testsupport::ImprimerToutDepuisApercu(p, imprimante_, impression_);
    }
    QString Pdf() const { return dossier_.filePath(QStringLiteral("chiffres.pdf")); }
    void Executer(const std::string& script) {
        engine::Moteur& m = p.Moteur();
        m.ScriptsDuMoteur().ProgScriptExecute(script, m.jeu.PageCourante, -1, "");
        p.ExecuterJusquARepos();
    }
    // The words of every printed page of one IMPRIMEOBJET.
    std::vector<Mot> Imprimer(const std::string& page, const std::string& objet) {
        impression_ = {};
        Executer("DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('" + page + "';'" + objet +
                 "';0)\r\nQUE R = IMPRIMEPREPAREFIN(1)");
        EXPECT_EQ(impression_.erreur, "");
        std::vector<Mot> r;
        for (const auto& mots : testsupport::MotsPdf(Pdf())) r.insert(r.end(), mots.begin(), mots.end());
        return r;
    }
    static const Mot* Trouver(const std::vector<Mot>& mots, const QString& texte) {
        for (const Mot& m : mots)
            if (m.texte == texte) return &m;
        return nullptr;
    }
    // Words holding a digit that are no whole figure: a piece of a number
    // broken over lines ("1," over "00", "12345678,0" over "0").
    static std::vector<std::string> Morceaux(const std::vector<Mot>& mots) {
        static const QRegularExpression chiffre(QStringLiteral("\\d"));
        static const QRegularExpression entier(
            QStringLiteral("^-?\\d+(,\\d\\d)?%?$|^\\d\\d/\\d\\d/\\d{4}$|^\\d+(,\\d\\d\\d\\d\\d\\d)?$"));
        std::vector<std::string> r;
        for (const Mot& m : mots)
            if (m.texte.contains(chiffre) && !m.texte.contains(entier)) r.push_back(m.texte.toStdString());
        return r;
    }

    testsupport::ImpressionApercu impression_;
};

// The sample's currency table: each number prints whole on its line, its
// row one row high (300 twips, 15 points).
TEST_F(ChiffresUneLigne, TheSamplesCurrencyTablesPrintEachNumberWhole) {
    p.Moteur().Plan().PlanAffaireInitialisations();
    testsupport::ChargerExemple(p);
    const std::vector<Mot> table = Imprimer("MONNAIES", "TABLE");
    for (const std::string& m : Morceaux(table)) ADD_FAILURE() << "a broken figure: " << m;
    const Mot* un = Trouver(table, QStringLiteral("1,00"));
    const Mot* deux = Trouver(table, QStringLiteral("2,00"));
    ASSERT_NE(un, nullptr);
    ASSERT_NE(deux, nullptr);
    EXPECT_LT(deux->y0 - un->y0, 20.0) << "one row between the first two numbers";
    EXPECT_EQ(Trouver(table, QStringLiteral("1,")), nullptr);

    const std::vector<Mot> conversion = Imprimer("MONNAIES", "CONVERSION");
    for (const std::string& m : Morceaux(conversion)) ADD_FAILURE() << "a broken figure: " << m;
    EXPECT_NE(Trouver(conversion, QStringLiteral("8,00")), nullptr);
    EXPECT_EQ(p.JournalErreurs(), "");
}

// The sample's monthly forecast: 12345678 typed as April's sales forecast
// (an open month at the sample's closing date), then the grid printed: the
// month and the year's total each print as one word, the month's figure
// whole and the total the screen's "###", their row one row high.
TEST_F(ChiffresUneLigne, AForecastWiderThanItsColumnPrintsWholeFromItsPage) {
    p.Moteur().Plan().PlanAffaireInitialisations();
    testsupport::ChargerExemple(p);
    engine::Moteur& m = p.Moteur();
    const int page = engine::NumeroDePage(m.scene, "FINANCES");
    engine::SauteALaPage(m, page);
    p.ExecuterJusquARepos();
    grid::TableauClasse* g = p.Programme().Grilles().Cherche(page, engine::NumeroObjet(m.scene, page, "PREVISIONS"));
    ASSERT_NE(g, nullptr);
    constexpr int kAvril = 6, kPrevues = 8;
    ASSERT_TRUE(g->CaseEstEditable(kAvril, kPrevues));
    std::int64_t t = p.Horloge().Maintenant() + 10;
    const auto avancer = [&] {
        t += 50;
        p.ExecuterJusqua(t);
    };
    const int x = g->RectangleGauche() + g->ColonneGauche(kAvril) + g->ColonneLargeur(kAvril) / 2;
    const int y = g->RectangleHaut() + g->LigneHaut(kPrevues) + g->LigneHauteur(kPrevues) / 2;
    p.Clic(t, x, y);
    avancer();
    for (const char k : std::string("12345678")) {
        p.Frappe(t, k, k);
        avancer();
    }
    ASSERT_TRUE(p.BoiteEdition().visible);
    p.BoiteEdition().Terminer(13);
    avancer();
    ASSERT_EQ(g->CaseValeurAAfficher(kAvril, kPrevues), "12 345 678,0") << "as the grid shows it, grouped";

    const std::vector<Mot> mots = Imprimer("FINANCES", "PREVISIONS");
    for (const std::string& morceau : Morceaux(mots)) ADD_FAILURE() << "a broken figure: " << morceau;
    // The first band's forecast row: the label, the year's total, then the
    // months, left to right.
    const auto pages = testsupport::MotsPdf(Pdf());
    ASSERT_FALSE(pages.empty());
    const Mot* prevues = Trouver(pages.front(), QString::fromUtf8("prévues"));
    ASSERT_NE(prevues, nullptr);
    std::vector<const Mot*> rangee;
    for (const Mot& w : pages.front())
        if (std::abs(w.y0 - prevues->y0) < 2.0 && w.x0 > prevues->x1) rangee.push_back(&w);
    std::ranges::sort(rangee, {}, &Mot::x0);
    ASSERT_GE(rangee.size(), 2u);
    EXPECT_EQ(rangee[0]->texte.toStdString(), "###") << "the year's total, wider than its column";
    EXPECT_EQ(rangee[1]->texte.toStdString(), "12345678,00") << "April's forecast, whole";
    const Mot* reelles = Trouver(pages.front(), QString::fromUtf8("réelles"));
    ASSERT_NE(reelles, nullptr);
    EXPECT_LT(prevues->y0 - reelles->y0, 20.0) << "the row one row high";
    EXPECT_EQ(p.JournalErreurs(), "");
}

// Twips: a label column of 1500 and a figure column of 700, rows of 300.
constexpr const char* kEtroit = R"S(
scene esc=1
page
object kind=fond name="CHIFFRES" rect=0,0,9600,7200
object kind=tableau name="ETROIT" rect=600,600,2200,1800
  grid cols=2 rows=6
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  column 2 width=700 print=0,1,0,0,0,0,0,0
  row 1 height=300 print=0,1,0,0,0,0,0,0
  row 2 height=300 print=0,1,0,0,0,0,0,0
  row 3 height=300 print=0,1,0,0,0,0,0,0
  row 4 height=300 print=0,1,0,0,0,0,0,0
  row 5 height=300 print=0,1,0,0,0,0,0,0
  row 6 height=300 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="Grand"
  cell col=2 row=1 text="=1234567,89"
  cell col=1 row=2 text="Negatif"
  cell col=2 row=2 text="=-12,5"
  cell col=1 row=3 text="Taux"
  cell col=2 row=3 text="=5"
  cell col=1 row=4 text="Date"
  cell col=2 row=4 text="45689"
  cell col=1 row=5 text="Fin"
  cell col=1 row=6 text="Mots"
  cell col=2 row=6 text="un deux trois quatre"
  attribute col=2 row=1 type=1 bg=16777215
  attribute col=2 row=2 type=1 bg=16777215
  attribute col=2 row=3 type=2 bg=16777215
  attribute col=2 row=4 type=3 subformat=3 bg=16777215
)S";

// Each kind of figure in a column too narrow for some: the screen's "###"
// for the one it cannot show, the others whole, a negative one, a
// percentage, a date; rows one row apart; the text wraps in its column.
TEST_F(ChiffresUneLigne, EachKindOfFigurePrintsOnOneLineInANarrowColumn) {
    p.ChargerScene(kEtroit);
    p.ExecuterJusquARepos();
    const std::vector<Mot> mots = Imprimer("CHIFFRES", "ETROIT");
    for (const std::string& x : Morceaux(mots)) ADD_FAILURE() << "a broken figure: " << x;
    EXPECT_NE(Trouver(mots, QStringLiteral("###")), nullptr) << "as the screen shows 1 234 567,9";
    EXPECT_EQ(Trouver(mots, QStringLiteral("12345")), nullptr);
    EXPECT_EQ(Trouver(mots, QStringLiteral("67,89")), nullptr);
    for (const char* entier : {"-12,50", "5,00%", "01/02/2025"}) {
        EXPECT_NE(Trouver(mots, QString::fromLatin1(entier)), nullptr) << entier << " whole";
    }
    const char* const etiquettes[] = {"Grand", "Negatif", "Taux", "Date", "Fin"};
    for (std::size_t i = 1; i < std::size(etiquettes); ++i) {
        const Mot* a = Trouver(mots, QString::fromLatin1(etiquettes[i - 1]));
        const Mot* b = Trouver(mots, QString::fromLatin1(etiquettes[i]));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_LT(b->y0 - a->y0, 20.0) << etiquettes[i - 1] << "'s row keeps its height";
    }
    // The text's words all printed, over more than one line.
    const Mot* un = Trouver(mots, QStringLiteral("un"));
    const Mot* quatre = Trouver(mots, QStringLiteral("quatre"));
    ASSERT_NE(un, nullptr);
    ASSERT_NE(quatre, nullptr);
    EXPECT_NE(Trouver(mots, QStringLiteral("deux")), nullptr);
    EXPECT_NE(Trouver(mots, QStringLiteral("trois")), nullptr);
    EXPECT_GT(quatre->y0, un->y0);
    EXPECT_EQ(p.JournalErreurs(), "");
}

// The workbook keeps every figure (no "###": it holds the number) and
// marks only its texts to wrap; the figures' rows keep their height.
TEST_F(ChiffresUneLigne, TheWorkbookWrapsItsTextsOnly) {
    p.ChargerScene(kEtroit);
    p.ExecuterJusquARepos();
    const std::filesystem::path xls = std::filesystem::path(dossier_.path().toStdString()) / "etroit.xls";
    p.RepondreFichier(xls.string());
    Executer("DECLARE R\r\nQUE R = EXPORTEDEBUT(1)\r\nQUE R = EXPORTEOBJET('CHIFFRES';'ETROIT')\r\nQUE R = EXPORTEFIN(1)");
    ASSERT_EQ(p.JournalErreurs(), "");
    const auto valeurs = print::test::LireAvecFreexl(xls.string());
    ASSERT_EQ(valeurs.code, FREEXL_OK);
    ASSERT_EQ(valeurs.feuilles.size(), 1u);
    EXPECT_EQ(valeurs.feuilles[0].valeurs.at({0, 1}), "n:1234567.89");
    std::ifstream in(xls, std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(in), {}};
    const auto flux = print::test::FluxDuFichierCompose(octets, "Book");
    ASSERT_TRUE(flux.has_value());
    const print::test::ClasseurLu classeur = print::test::LireClasseur(*flux);
    ASSERT_EQ(classeur.feuilles.size(), 1u);
    for (int ligne : {0, 1, 2, 3}) {
        SCOPED_TRACE(ligne);
        const print::test::XfLu* xf = classeur.XfDe(0, ligne, 1);
        ASSERT_NE(xf, nullptr);
        EXPECT_FALSE(xf->retour) << "a figure never wraps";
        const auto& h = classeur.feuilles[0].hauteurs;
        if (h.count(ligne)) {
            EXPECT_LE(h.at(ligne), 300);
        }
    }
    const print::test::XfLu* texte = classeur.XfDe(0, 5, 1);
    ASSERT_NE(texte, nullptr);
    EXPECT_TRUE(texte->retour) << "a text wraps in its column";
}

}  // namespace
}  // namespace korv::programme
