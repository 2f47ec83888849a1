// The sample's outputs of record: each grid of the sample, given the
// entries a user types at the edges of their range, shown, printed (the
// PDF read back) and exported (delimited text, workbook and RTF read back),
// each output held to the readable file kept for it in
// tests/data/releves/<PAGE>.<GRID>.<output>.txt, one line per row.
//
// A change that alters an output writes its files again, in the same
// commit, after looking at each row that changed:
//   KORV_RELEVES_ECRIRE=1 ./build/tests/session_tests --gtest_filter='Releves*'
// A failure prints the rows that differ, as a unified diff does. With
// KORV_RELEVES_IMAGES=<folder>, each page as shown after the entries is
// saved there, to look at beside its print.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <QImage>
#include <QString>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scene.h"
#include "grid/tableau.h"
#include "platform/cp1252.h"
#include "programme/pilote_programme.h"
#include "session/operation.h"
#include "session/releves.h"
#include "session/session.h"

namespace korv::session {
namespace {

namespace fs = std::filesystem;

// What a user types in a cell, by what the cell takes: each grid's cells
// of a kind, in rows then columns, take these in turn, the widest first so
// that a grid of few cells meets them. Figures from one digit to twelve,
// negative, with decimals, one typed as a formula; dates; percentages;
// texts from one word to longer than their column, of two lines, each line
// starting with an accented capital, and texts that read as a figure, a
// date, a percentage. Written here in UTF-8, typed in the program's code
// page.
const std::vector<std::string> kChiffres{"123456789012", "-98765,43", "7",           "1234567,89", "-3",       "0,05",
                                         "12345678",     "-0,5",      "=1234567,89", "45,125",     "999999999"};
const std::vector<std::string> kPourcentages{"12,5", "-3", "150", "0,25"};
const std::vector<std::string> kDates{"31/12/2025", "29/02/2024", "1/4/25"};
const std::vector<std::string> kTextes{
    "Un texte bien plus long que sa colonne, dont chaque mot doit rester entier sur la page",
    "Étape une\r\nÀ la ligne suivante",
    "Élan",
    "-1234,56",
    "15/03/2026",
    "12,5 %",
    "Œuvre commune\r\nÉté",
    "Mot"};

const std::vector<std::string>& EntreesDe(const grid::TableauClasse& g, int c, int r) {
    switch (g.Attribut(c, r).TypeAffichage) {
    case 1: return kChiffres;
    case 2: return kPourcentages;
    case 3: return kDates;
    default: return kTextes;
    }
}

struct GrilleExemple {
    const char* page;
    const char* grille;
};
void PrintTo(const GrilleExemple& g, std::ostream* os) { *os << g.page << "." << g.grille; }

// Every grid of the sample, by page.
const GrilleExemple kGrilles[] = {
    {"DEBUT", "TRESORERIE"},        {"GRAPHIQUE", "PARAMETRES"},   {"GRAPHIQUE", "DONNEES"},
    {"FINANCES", "PREVISIONS"},     {"TDBPAC", "PAC"},             {"TABIDENT", "IDENT"},
    {"METAUTOMET", "ONGLETAUTO"},   {"METAUTOEXP", "ONGLETAUTO"},  {"METAUTOSAV", "ONGLETAUTO"},
    {"MONNAIES", "TABLE"},          {"MONNAIES", "CONVERSION"},    {"MONNAIES", "MONTANTS"},
    {"TABSWOT", "SWOT"},            {"TABRD", "RD"},               {"TABANVAR", "RD"},
    {"TABCONC", "CONC"},            {"TABPLANACTION", "ACTION"},   {"TABUNIT", "PU"},
    {"TABEFF", "EFF"},              {"TABREC01", "TABLEAU"},       {"TABREC0605", "RES"},
};

std::string Dossier(const std::string& nom) {
    return (fs::temp_directory_path() / ("korv-releves-" + std::to_string(::getpid()) + "-" + nom)).string();
}

std::string Lire(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path DossierReleves() { return fs::path(KORV_TEST_DATA) / "releves"; }

bool ReecrireReleves() {
    const char* e = std::getenv("KORV_RELEVES_ECRIRE");
    return e != nullptr && *e != '\0' && std::string(e) != "0";
}

class Releves : public ::testing::TestWithParam<GrilleExemple> {
protected:
    void SetUp() override {
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    // A script run as a page's action runs it.
    void Executer(Session& s, const std::string& script) {
        engine::Moteur& m = s.Pilote().Moteur();
        m.ScriptsDuMoteur().ProgScriptExecute(script, m.jeu.PageCourante, -1, "");
        s.Pilote().ExecuterJusquARepos();
    }

    // The output held to its file (or written to it).
    void Tenir(const std::string& sortie, const Releve& obtenu) {
        const GrilleExemple& g = GetParam();
        const fs::path f = DossierReleves() / (std::string(g.page) + "." + g.grille + "." + sortie + ".txt");
        if (ReecrireReleves()) {
            fs::create_directories(f.parent_path());
            std::ofstream(f, std::ios::binary) << EnTexte(obtenu);
            return;
        }
        if (!fs::exists(f)) {
            ADD_FAILURE() << f << " is missing: write it with KORV_RELEVES_ECRIRE=1\n" << EnTexte(obtenu);
            return;
        }
        const std::string d = DifferenceLignes(DepuisTexte(Lire(f)), obtenu);
        if (!d.empty()) ADD_FAILURE() << "the " << sortie << " of " << g.page << "." << g.grille << " differs from " << f
                         << " (- kept, + now); if the change is meant, write it again with KORV_RELEVES_ECRIRE=1:\n"
                         << d;
    }

    std::string dossier_ = Dossier(std::string(GetParam().page) + "-" + GetParam().grille);
};

TEST_P(Releves, EachOutputIsTheOneOfRecord) {
    const GrilleExemple& x = GetParam();
    Session s(SceneExemple(), dossier_, true);
    s.Montrer(x.page);
    ASSERT_EQ(s.PageCourante(), x.page);
    grid::TableauClasse* g = s.Grille(x.page, x.grille);
    ASSERT_NE(g, nullptr);

    // The entries typed, cell after cell, each ended as the user ends it.
    std::vector<std::size_t> suivante(4, 0);
    for (int r = 1; r <= g->LigneNb(); ++r) {
        for (int c = 1; c <= g->ColonneNb(); ++c) {
            // A merged run takes its entry in its first cell.
            if (!g->CaseEstEditable(c, r) || g->CaseFusion(c, r) == 2) continue;
            const std::vector<std::string>& entrees = EntreesDe(*g, c, r);
            std::size_t& k = suivante[g->Attribut(c, r).TypeAffichage & 3];
            Operation o;
            o.genre = Genre::Saisir;
            o.page = x.page;
            o.objet = x.grille;
            o.c = c;
            o.r = r;
            o.texte = platform::Utf8VersCp1252(entrees[k % entrees.size()]);
            // A cell out of view is left as it is.
            if (s.Jouer(o)) ++k;
            ASSERT_EQ(s.PageCourante(), x.page) << Ecrire(o);
        }
    }
    EXPECT_EQ(s.Journal(), "");
    Tenir("ecran", ReleveEcran(*g));
    // The page as the user sees it, to look at beside its print.
    if (const char* images = std::getenv("KORV_RELEVES_IMAGES"); images != nullptr && *images != '\0') {
        s.Pilote().ExecuterJusquARepos();
        if (const QImage* page = s.Pilote().FenetreAffichage().page) {
            page->save(QString::fromStdString((fs::path(images) / (std::string(x.page) + "." + x.grille + ".png")).string()));
        }
    }

    const std::string p = std::string("'") + x.page + "';'" + x.grille + "'";
    s.OublierPdf();
    Executer(s, "DECLARE R\r\nQUE R = IMPRIMEPREPAREDEBUT(1)\r\nQUE R = IMPRIMEOBJET(" + p +
                    ";0)\r\nQUE R = IMPRIMEPREPAREFIN(1)");
    EXPECT_EQ(s.ErreurImpression(), "");
    Tenir("impression", ReleveImpression(s.Pdf()));

    const std::string tableau = "DECLARE R\r\nQUE R = EXPORTEDEBUT(1)\r\nQUE R = EXPORTEOBJET(" + p +
                                ")\r\nQUE R = EXPORTEFIN(1)";
    s.Pilote().RepondreFichier(s.Chemin("tableau.txt"));
    Executer(s, tableau);
    Tenir("txt", ReleveDelimite(s.Chemin("tableau.txt")));
    s.Pilote().RepondreFichier(s.Chemin("tableau.xls"));
    Executer(s, tableau);
    Tenir("xls", ReleveClasseur(s.Chemin("tableau.xls")));
    s.Pilote().RepondreFichier(s.Chemin("tableau.rtf"));
    Executer(s, "DECLARE R\r\nQUE R = EXPORTEDEBUT(3)\r\nQUE R = EXPORTEOBJET('" + std::string(x.page) + "';'RTF_" +
                    x.grille + "')\r\nQUE R = EXPORTEFIN(0)");
    Tenir("rtf", ReleveRtf(s.Chemin("tableau.rtf")));
    EXPECT_EQ(s.Journal(), "");
}

std::string NomDe(const ::testing::TestParamInfo<GrilleExemple>& i) {
    return std::string(i.param.page) + "_" + i.param.grille;
}

INSTANTIATE_TEST_SUITE_P(Exemple, Releves, ::testing::ValuesIn(kGrilles), NomDe);

// A grid added to the sample gets its outputs of record too.
TEST(RelevesExemple, EveryGridOfTheSampleHasItsRecords) {
    std::set<std::pair<std::string, std::string>> tenues;
    for (const GrilleExemple& g : kGrilles) tenues.insert({g.page, g.grille});
    const engine::Scene& scene = SceneConstruite(SceneExemple());
    for (const auto& page : scene.pages) {
        if (page.objets.empty()) continue;
        for (const auto& o : page.objets) {
            if (o.type != static_cast<std::uint8_t>(engine::TypeObjet::Tableau)) continue;
            EXPECT_TRUE(tenues.contains({page.objets.front().nom, o.nom}))
                << page.objets.front().nom << "." << o.nom << " has no outputs of record";
        }
    }
}

// The comparison itself: a record that differs is never taken for the
// one kept, and the rows it shows are those that changed, with two rows
// either side.
TEST(RelevesExemple, ADifferenceShowsTheRowsThatChanged) {
    const Releve kept{"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    EXPECT_EQ(DifferenceLignes(kept, kept), "");
    EXPECT_EQ(DifferenceLignes(kept, {"a", "b", "c", "d", "E", "f", "g", "h", "i"}),
              "@@ -3 +3 @@\n c\n d\n-e\n+E\n f\n g\n");
    EXPECT_EQ(DifferenceLignes({"a", "b"}, {"a", "x", "b", "c"}), "@@ -1 +1 @@\n a\n+x\n b\n+c\n");
    EXPECT_EQ(DifferenceLignes({"a", "b"}, {}), "@@ -1 +1 @@\n-a\n-b\n");
    EXPECT_EQ(DifferenceLignes(kept, {"A", "b", "c", "d", "e", "f", "g", "h", "I"}),
              "@@ -1 +1 @@\n-a\n+A\n b\n c\n@@ -7 +7 @@\n g\n h\n-i\n+I\n");
    EXPECT_EQ(DepuisTexte(EnTexte(kept)), kept);
}

}  // namespace
}  // namespace korv::session
