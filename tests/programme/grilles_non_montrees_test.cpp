// A grid whose page has never been shown, read from another page by each
// way that copies it (the print job, the RTF table, the workbook, the
// delimited text): its computed cells are there with their values, those
// that read other cells and one that reads none.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "grid/feuille.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "print/classeur_xls_lu.h"
#include "print/feuille_imprimee.h"
#include "print/travail.h"
#include "programme/pilote_programme.h"
#include "rtf/document.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

namespace fs = std::filesystem;
using testsupport::PiloteProgramme;

// Play starts on DEBUT; BUDGET holds two typed amounts, their total, each
// one's share and a count of months that reads no cell.
constexpr const char* kScene = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
page
object kind=fond name="BUDGET" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,6000,1500
  grid cols=3 rows=5
  column 1 width=2400 print=0,1,0,0,0,0,0,0
  column 2 width=1800 print=0,1,0,0,0,0,0,0
  column 3 width=1800 print=0,1,0,0,0,0,0,0
  row 1 height=300 print=0,1,0,0,0,0,0,0
  row 2 height=300 print=0,1,0,0,0,0,0,0
  row 3 height=300 print=0,1,0,0,0,0,0,0
  row 4 height=300 print=0,1,0,0,0,0,0,0
  row 5 height=300 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="Poste"
  cell col=2 row=1 text="Montant"
  cell col=3 row=1 text="Part"
  cell col=1 row=2 text="Loyer"
  cell col=2 row=2 text="150"
  cell col=3 row=2 text="=BUDGET.G.Case[2,2]*100/BUDGET.G.Case[2,4]"
  cell col=1 row=3 text="Stock"
  cell col=2 row=3 text="450"
  cell col=3 row=3 text="=BUDGET.G.Case[2,3]*100/BUDGET.G.Case[2,4]"
  cell col=1 row=4 text="Total"
  cell col=2 row=4 text="=BUDGET.G.Somme[2,2,2,3]"
  cell col=3 row=4 text="=BUDGET.G.Somme[3,2,3,3]"
  cell col=1 row=5 text="Mois"
  cell col=2 row=5 text="=6*2"
  attribute col=2 row=2 editable=-1 type=1
  attribute col=2 row=3 editable=-1 type=1
  attribute col=3 row=2 type=1
  attribute col=3 row=3 type=1
  attribute col=2 row=4 type=1
  attribute col=3 row=4 type=1
  attribute col=2 row=5 type=1
)S";

// The start page's entry is doubled on BUDGET, a page not shown. Twips:
// the entry's cell spans 600..2600 by 600..1050.
constexpr const char* kSceneEntree = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="D" rect=600,600,2000,450
  grid cols=1 rows=1 coloffset=1 rowoffset=1
  column 1 width=2000
  row 1 height=450
  cell col=1 row=1 text="50"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
page
object kind=fond name="BUDGET" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,4000,600
  grid cols=2 rows=2
  column 1 width=2000 print=0,1,0,0,0,0,0,0
  column 2 width=2000 print=0,1,0,0,0,0,0,0
  row 1 height=300 print=0,1,0,0,0,0,0,0
  row 2 height=300 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="Poste"
  cell col=2 row=1 text="Montant"
  cell col=1 row=2 text="Double"
  cell col=2 row=2 text="=DEBUT.D.Case[1,1]*2"
  attribute col=2 row=2 type=1
)S";

// BUDGET, a page not shown at start, asks the user in (1,1) and reads
// the answer in (2,1); (2,2) says each of its recalculations in a message,
// and so does (2,3), which reads a cell, alone on its row; (1,4) says when
// its value changes. A chart of BUDGET reads its grid. The button of DEBUT
// goes there. Twips: the button spans 600..1800.
constexpr const char* kSceneEffets = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=action name="VA" A1=11 B3=1 text="VAPAGE BUDGET"
object kind=bouton name="B" rect=600,600,1200,600 C1=1 D1=12632256
  element page=1 object=2 param=0 events=2
page
object kind=fond name="BUDGET" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,4000,600
  grid cols=2 rows=4
  column 1 width=2000 print=0,1,0,0,0,0,0,0
  column 2 width=2000 print=0,1,0,0,0,0,0,0
  row 1 height=300 print=0,1,0,0,0,0,0,0
  row 2 height=300 print=0,1,0,0,0,0,0,0
  row 3 height=300 print=0,1,0,0,0,0,0,0
  row 4 height=300 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="=QUESTION('Continuer ?'; 4; 'Suite')"
  cell col=2 row=1 text="=BUDGET.G.Case[1,1]*10"
  cell col=1 row=2 text="=3*4"
  cell col=2 row=2 text="=5+5"
  cell col=2 row=3 text="=BUDGET.G.Case[1,2]*2"
  cell col=1 row=4 text="=BUDGET.G.Case[1,2]+1"
  attribute col=1 row=1 type=1
  attribute col=2 row=1 type=1
  attribute col=1 row=2 type=1
  attribute col=2 row=2 type=1 script="SUR RECALCUL\r\nMESSAGE 'Recalcul'"
  attribute col=2 row=3 type=1 script="SUR RECALCUL\r\nMESSAGE 'Double'"
  attribute col=1 row=4 type=1 script="SUR RECALCCHANGE\r\nMESSAGE 'Change'"
object kind=graphique name="C" rect=600,3000,6000,3000 text="BUDGET.G,BUDGET.G"
)S";

std::string Lire(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every cell of the output as "|text|", so that a figure is found whole.
std::string Cellules(const std::vector<std::string>& textes) {
    std::string s = "|";
    for (const std::string& t : textes) s += t + "|";
    return s;
}

struct Cas {
    const char* facon;
    // Runs the copy from the start page and gives what it wrote.
    std::function<std::string(PiloteProgramme&, const fs::path& dossier)> copie;
    std::vector<std::string> attendus;  // the computed cells, as the output writes them
};

void Executer(PiloteProgramme& p, const std::string& script) {
    p.Moteur().ScriptsDuMoteur().ProgScriptExecute("DECLARE R\r\n" + script, p.Moteur().jeu.PageCourante, -1, "");
}

std::string Impression(PiloteProgramme& p, const fs::path&) {
    Executer(p,
             "QUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('BUDGET';'G';0)\r\n"
             "QUE R = IMPRIMEPREPAREFIN(1)");
    std::vector<std::string> textes;
    for (const auto& f : p.Programme().TravailImpression().feuilles) {
        const grid::Feuille* feuille = f->Feuille();
        if (feuille == nullptr) continue;
        for (int r = 1; r <= feuille->LignesUtilisees(); ++r) {
            for (int c = 1; c <= feuille->ColonnesUtilisees(); ++c) {
                const grid::CelluleFeuille* x = feuille->Cellule(r, c);
                if (x == nullptr) continue;
                if (x->genre == grid::CelluleFeuille::Genre::Nombre) {
                    char n[32];
                    std::snprintf(n, sizeof n, "%g", x->nombre);
                    textes.emplace_back(n);
                } else {
                    textes.push_back(x->texte);
                }
            }
        }
    }
    return Cellules(textes);
}

std::string TableauRtf(PiloteProgramme& p, const fs::path& dossier) {
    const fs::path fichier = dossier / "budget.rtf";
    p.RepondreFichier(fichier.string());
    Executer(p, "QUE R = EXPORTEDEBUT(3)\r\nQUE R = EXPORTEOBJET('BUDGET';'RTF_G')\r\nQUE R = EXPORTEFIN(0)");
    const auto l = rtf::LireRtf(Lire(fichier));
    EXPECT_TRUE(l.document.has_value()) << l.erreur;
    return l.document ? rtf::TexteUtf8(l.document->TexteBrut()) : std::string();
}

std::string Classeur(PiloteProgramme& p, const fs::path& dossier) {
    const fs::path fichier = dossier / "budget.xls";
    p.RepondreFichier(fichier.string());
    Executer(p, "QUE R = EXPORTEDEBUT(1)\r\nQUE R = EXPORTEOBJET('BUDGET';'G')\r\nQUE R = EXPORTEFIN(1)");
    const auto classeur = print::test::LireAvecFreexl(fichier.string());
    EXPECT_EQ(classeur.code, FREEXL_OK);
    std::vector<std::string> textes;
    for (const auto& f : classeur.feuilles) {
        for (const auto& [position, valeur] : f.valeurs) textes.push_back(valeur);
    }
    return Cellules(textes);
}

std::string TexteDelimite(PiloteProgramme& p, const fs::path& dossier) {
    const fs::path fichier = dossier / "budget.txt";
    p.RepondreFichier(fichier.string());
    Executer(p, "QUE R = EXPORTEDEBUT(1)\r\nQUE R = EXPORTEOBJET('BUDGET';'G')\r\nQUE R = EXPORTEFIN(1)");
    std::string texte = Lire(fichier);
    for (char& c : texte) {
        if (c == '\t' || c == '\r' || c == '\n') c = '|';
    }
    return "|" + texte;
}

// A chart of the grid printed: what it wrote is not looked at.
std::string Graphique(PiloteProgramme& p, const fs::path&) {
    Executer(p,
             "QUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('BUDGET';'C';0)\r\n"
             "QUE R = IMPRIMEPREPAREFIN(1)");
    return {};
}

// The copy made where play stands, each expected figure in it.
void CopieVerifier(PiloteProgramme& p, const Cas& c) {
    const fs::path dossier = fs::path(p.DossierProgramme()) / "sortie";
    fs::create_directories(dossier);
    const std::string sortie = c.copie(p, dossier);
    for (const std::string& attendu : c.attendus) {
        EXPECT_NE(sortie.find(attendu), std::string::npos) << attendu << " in " << sortie;
    }
}

TEST(GrillesNonMontrees, AGridReadBeforeItsPageIsShownHasItsComputedCells) {
    const Cas cas[] = {
        {"impression", Impression, {"|600|", "|25|", "|75|", "|100|", "|12|"}},
        {"tableau RTF", TableauRtf, {"600,0", "25,0", "75,0", "100,0", "12,0"}},
        {"classeur .xls", Classeur, {"|n:600|", "|n:25|", "|n:75|", "|n:100|", "|n:12|"}},
        {"texte .txt", TexteDelimite, {"|600,00|", "|25,00|", "|75,00|", "|100,00|", "|12,00|"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.facon);
        PiloteProgramme p;
        p.ChargerScene(kScene);
        p.ExecuterJusqua(100);
        ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
        CopieVerifier(p, c);
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// An entry typed on the start page leaves the cell of BUDGET that reads it
// waiting for its value until BUDGET is shown again: a print or an export
// computes it first.
TEST(GrillesNonMontrees, ACellAnEntryOnAnotherPageChangedIsComputedWhenCopied) {
    const Cas cas[] = {
        {"impression", Impression, {"|140|"}},
        {"texte .txt", TexteDelimite, {"|140,00|"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.facon);
        PiloteProgramme p;
        p.ChargerScene(kSceneEntree);
        std::int64_t t = 100;
        const auto avancer = [&p, &t] {
            t += 50;
            p.ExecuterJusqua(t);
        };
        avancer();
        ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
        // As a hand types it: the click selects the cell, the figures
        // replace its entry, Enter in the box ends the edit.
        p.Clic(t, 1600, 825);
        avancer();
        for (const char k : std::string("70")) {
            p.Frappe(t, k, k);
            avancer();
        }
        ASSERT_TRUE(p.BoiteEdition().visible);
        p.BoiteEdition().Terminer(13);
        avancer();
        const auto* d = p.Programme().Grilles().Grille(1, 2);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->Case(1, 1)->Texte, "70");
        CopieVerifier(p, c);
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// A cell that acts (a question to the user, a script on recalculation) on
// a page not shown acts neither when play starts nor when a print or an
// export reads its grid from the start page; it acts once when its page is
// shown, and the cell reading its answer follows. The grid's other computed
// cells are in the copy.
TEST(GrillesNonMontrees, ACellThatActsWaitsForItsOwnPage) {
    const Cas cas[] = {
        {"impression", Impression, {"|12|"}},
        {"texte .txt", TexteDelimite, {"|12,00|"}},
        {"graphique", Graphique, {}},
    };
    const char* const agissent[] = {"Continuer ?", "Recalcul", "Double", "Change"};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.facon);
        PiloteProgramme p;
        p.ChargerScene(kSceneEffets);
        p.DeclenchementReel();
        const auto fois = [&p](std::string_view texte) {
            int n = 0;
            for (const auto& m : p.Messages().messages) n += m.texte == texte ? 1 : 0;
            return n;
        };
        p.ExecuterJusqua(100);
        ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
        for (const char* m : agissent) EXPECT_EQ(fois(m), 0) << m << " at start";

        CopieVerifier(p, c);
        for (const char* m : agissent) EXPECT_EQ(fois(m), 0) << m << " after the copy";

        p.Clic(200, 900, 900);
        p.ExecuterJusqua(400);
        ASSERT_EQ(p.Moteur().jeu.PageCourante, 2);
        for (const char* m : agissent) EXPECT_EQ(fois(m), 1) << m << " once its page is shown";
        const auto* g = p.Programme().Grilles().Grille(2, 2);
        ASSERT_NE(g, nullptr);
        const auto& messages = p.Messages().messages;
        const auto question = std::find_if(messages.begin(), messages.end(),
                                           [](const auto& m) { return m.texte == "Continuer ?"; });
        ASSERT_NE(question, messages.end());
        const std::string reponse = std::to_string(question->reponse);
        EXPECT_EQ(g->Case(1, 1)->Valeur, reponse);
        EXPECT_EQ(g->Case(2, 1)->Valeur, reponse + "0");
        EXPECT_EQ(g->Case(2, 2)->Valeur, "10");
        EXPECT_EQ(g->Case(2, 3)->Valeur, "24");
        EXPECT_EQ(g->Case(1, 4)->Valeur, "13");
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

// A chart of BUDGET, a page not shown, reads its data row: a figure typed on
// DEBUT doubled, a cell of its own row, a sum, a cell of AUTRE (another page
// not shown), a cell of the parameter grid, and a cell whose script answers
// its recalculation. The button of DEBUT goes to BUDGET. Twips: the entry's
// cell spans 600..2600 by 600..1050, the button 600..1800 by 3000..3600.
constexpr const char* kSceneGraphique = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="D" rect=600,600,2000,450
  grid cols=1 rows=1 coloffset=1 rowoffset=1
  column 1 width=2000
  row 1 height=450
  cell col=1 row=1 text="50"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
object kind=action name="VA" A1=11 B3=1 text="VAPAGE BUDGET"
object kind=bouton name="B" rect=600,3000,1200,600 C1=1 D1=12632256
  element page=1 object=3 param=0 events=2
page
object kind=fond name="BUDGET" rect=0,0,9600,7200
object kind=tableau name="PARAMETRES" rect=0,0,2400,600
  grid cols=3 rows=19 coloffset=1 rowoffset=1
  cell col=2 row=1 text="1"
  cell col=3 row=1 text="=7"
  cell col=2 row=7 text="6"
  cell col=2 row=8 text="1"
  cell col=2 row=10 text="Budget"
  cell col=2 row=12 text="1"
  cell col=2 row=18 text="1"
  cell col=2 row=19 text="1"
object kind=tableau name="DONNEES" rect=600,600,8400,600
  grid cols=6 rows=2 coloffset=1 rowoffset=1
  cell col=1 row=1 text="A"
  cell col=1 row=2 text="=DEBUT.D.Case[1,1]*2"
  cell col=2 row=2 text="=BUDGET.DONNEES.Case[1,2]+1"
  cell col=3 row=2 text="=BUDGET.DONNEES.Somme[1,2,2,2]"
  cell col=4 row=2 text="=AUTRE.X.Case[1,1]*2"
  cell col=5 row=2 text="=BUDGET.PARAMETRES.Case[3,1]*5"
  cell col=6 row=2 text="=BUDGET.DONNEES.Case[5,2]+1"
  attribute col=1 row=2 type=1
  attribute col=2 row=2 type=1
  attribute col=3 row=2 type=1
  attribute col=4 row=2 type=1
  attribute col=5 row=2 type=1
  attribute col=6 row=2 type=1 script="SUR RECALCUL\r\nMESSAGE 'Recalcul'"
object kind=graphique name="C" rect=600,1500,8400,4200 text="BUDGET.PARAMETRES,BUDGET.DONNEES"
page
object kind=fond name="AUTRE" rect=0,0,9600,7200
object kind=tableau name="X" rect=600,600,2000,450
  grid cols=1 rows=1 coloffset=1 rowoffset=1
  cell col=1 row=1 text="=3*4"
  attribute col=1 row=1 type=1
)S";

// The chart printed from DEBUT carries the computed figures of its page's
// grids, also after an entry on DEBUT changed what they read; the cell
// that acts is a missing point and acts once, when BUDGET is shown.
TEST(GrillesNonMontrees, AChartPrintedFromAnotherPageCarriesItsFiguresAndLeavesTheCellThatActs) {
    PiloteProgramme p;
    p.ChargerScene(kSceneGraphique);
    p.DeclenchementReel();
    std::int64_t t = 100;
    const auto avancer = [&p, &t] {
        t += 50;
        p.ExecuterJusqua(t);
    };
    avancer();
    ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
    const auto recalculs = [&p] {
        int n = 0;
        for (const auto& m : p.Messages().messages) n += m.texte == "Recalcul" ? 1 : 0;
        return n;
    };
    const auto figures = [&p] {
        Executer(p,
                 "QUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET('BUDGET';'C';0)\r\n"
                 "QUE R = IMPRIMEPREPAREFIN(1)");
        std::vector<std::optional<double>> r;
        const auto& graphiques = p.Programme().TravailImpression().graphiques;
        if (graphiques.size() == 1 && graphiques[0].contenu.series.size() == 1) r = graphiques[0].contenu.series[0].valeurs;
        return r;
    };
    using V = std::vector<std::optional<double>>;
    EXPECT_EQ(figures(), (V{100, 101, 201, 24, 35, std::nullopt}));
    EXPECT_EQ(recalculs(), 0);

    p.Clic(t, 1600, 825);
    avancer();
    for (const char k : std::string("70")) {
        p.Frappe(t, k, k);
        avancer();
    }
    ASSERT_TRUE(p.BoiteEdition().visible);
    p.BoiteEdition().Terminer(13);
    avancer();
    EXPECT_EQ(figures(), (V{140, 141, 281, 24, 35, std::nullopt}));
    EXPECT_EQ(recalculs(), 0);

    p.Clic(t, 1200, 3300);
    p.ExecuterJusqua(t += 300);
    ASSERT_EQ(p.Moteur().jeu.PageCourante, 2);
    EXPECT_EQ(recalculs(), 1);
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
