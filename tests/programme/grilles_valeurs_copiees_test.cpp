// Values copied from cell to cell in the composed program: a fill, a copy
// pasted back, values copied right, a computed value fixed, a script's
// value and the copy into empty rows give each target the source's value,
// whatever its cell shows (a rounded figure, a month's name, a year), and
// change no source.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "formula/mois.h"
#include "formula/nombres.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "programme/pilote_programme.h"
#include "support/entree_jeu.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
namespace genre = testsupport::genre_souris;

// Columns of 2000 twips and rows of 450 from (600, 600).
int X(int c) { return 600 + 2000 * (c - 1) + 1000; }
int Y(int r) { return 600 + 450 * (r - 1) + 225; }

// A cell format and two values of its kind, with what their cells show.
struct Format {
    const char* nom;
    int type, sousFormat;
    const char* valeur1;
    const char* valeur2;
    const char* affiche1;
    const char* affiche2;
};

// 1 234,56 and 98,76 shown with one decimal; 12,5 % and 37,5 % shown with
// one; 1 February 2025 (45689) and 1 March 2025 (45717), then 12 February
// (45700) and 15 March 2025 (45731), as a month, a month and year, a year,
// both lines; 12 February 2025 in full; texts shown as "Dont" lines and
// with a capital.
const Format kFormats[] = {
    {"number", 1, 0, "1234,56", "98,76", "1 234,6", "98,8"},
    {"percentage", 2, 0, "0,125", "0,375", "0,1 %", "0,4 %"},
    {"date as its month", 3, 1, "45689", "45717", "f\xE9vrier", "mars"},
    {"date as month and year", 3, 2, "45689", "45717", "f\xE9vr. 2025", "mars 2025"},
    {"date in full", 3, 3, "45700", "45717", "12/02/2025", "01/03/2025"},
    {"date as its year", 3, 4, "45689", "45717", "2025", "2025"},
    {"date on two lines", 3, 5, "45689", "45717", "f\xE9vr.\r\n2025", "mars\r\n2025"},
    {"mid-month date as its month", 3, 1, "45700", "45731", "f\xE9vrier", "mars"},
    {"mid-month date as month and year", 3, 2, "45700", "45731", "f\xE9vr. 2025", "mars 2025"},
    {"mid-month date as its year", 3, 4, "45700", "45731", "2025", "2025"},
    {"mid-month date on two lines", 3, 5, "45700", "45731", "f\xE9vr.\r\n2025", "mars\r\n2025"},
    {"text as a Dont line", 0, 5, "lait", "sucre", "\xA4       Dont lait", "\xA4       Dont sucre"},
    {"text with a capital", 0, 6, "lait", "sucre", "Lait", "Sucre"},
};

// What a cell holds and shows.
struct Tenue {
    const char* tenu;
    const char* affiche;
};

// Sources copied into cells of another format: the targets' format, and
// what the targets of the sources' two rows then hold and show, when the
// operation enters the text the source shows, when it enters its value as
// text, and when a script gives the value it read with Case[] (a bare
// figure, of the target's kind). A text goes over as its entry; a date into
// a date cell, and a number or a percentage into a number or percentage
// cell, go over as the value, with the meaning of the shown text typed
// there; a figure or a date into a cell of another kind as text.
struct VersAutreFormat {
    const char* nom;
    Format source;
    int type, sousFormat;
    Tenue parAffichage[2];
    Tenue parValeur[2];
    Tenue parScript[2];
};

const VersAutreFormat kVersAutreFormat[] = {
    {"a month and year into a text cell",
     {"", 3, 2, "45689", "45717", "f\xE9vr. 2025", "mars 2025"},
     0,
     0,
     {{"f\xE9vr. 2025", "f\xE9vr. 2025"}, {"mars 2025", "mars 2025"}},
     {{"45689", "45689"}, {"45717", "45717"}},
     {{"45689", "45689"}, {"45717", "45717"}}},
    // 12,5 % typed into a number cell is 0,125; 0,125 % and 12,3456 % alike.
    {"a percentage into a number cell",
     {"", 2, 0, "12,5", "37,5", "12,5 %", "37,5 %"},
     1,
     0,
     {{"0,125", "0,1"}, {"0,375", "0,4"}},
     {{"0,125", "0,1"}, {"0,375", "0,4"}},
     {{"12,5", "12,5"}, {"37,5", "37,5"}}},
    {"a finely cut percentage into a number cell",
     {"", 2, 0, "0,125", "12,3456", "0,1 %", "12,3 %"},
     1,
     0,
     {{"0,00125", "0,0"}, {"0,123456", "0,1"}},
     {{"0,00125", "0,0"}, {"0,123456", "0,1"}},
     {{"0,125", "0,1"}, {"12,3456", "12,3"}}},
    // 1 234,6 typed into a percentage cell is 1 234,6 %.
    {"a number into a percentage cell",
     {"", 1, 0, "1234,56", "0,125", "1 234,6", "0,1"},
     2,
     0,
     {{"1234,56", "1234,6 %"}, {"0,125", "0,1 %"}},
     {{"1234,56", "1234,6 %"}, {"0,125", "0,1 %"}},
     {{"1234,56", "1234,6 %"}, {"0,125", "0,1 %"}}},
    {"a number into a text cell",
     {"", 1, 0, "1234,56", "98,76", "1 234,6", "98,8"},
     0,
     0,
     {{"1 234,6", "1 234,6"}, {"98,8", "98,8"}},
     {{"1234,56", "1234,56"}, {"98,76", "98,76"}},
     {{"1234,56", "1234,56"}, {"98,76", "98,76"}}},
    // A date is of one kind whatever it shows, and keeps its day where its
    // cell shows only the month.
    {"a date in full into a month and year cell",
     {"", 3, 3, "45700", "45731", "12/02/2025", "15/03/2025"},
     3,
     2,
     {{"45700", "f\xE9vr. 2025"}, {"45731", "mars 2025"}},
     {{"45700", "f\xE9vr. 2025"}, {"45731", "mars 2025"}},
     {{"45700", "f\xE9vr. 2025"}, {"45731", "mars 2025"}}},
    // A text goes over as its entry, not as its cell shows it.
    {"a Dont line into a text cell",
     {"", 0, 5, "lait", "sucre", "\xA4       Dont lait", "\xA4       Dont sucre"},
     0,
     0,
     {{"lait", "lait"}, {"sucre", "sucre"}},
     {{"lait", "lait"}, {"sucre", "sucre"}},
     {{"lait", "lait"}, {"sucre", "sucre"}}},
    {"a text into a capital cell",
     {"", 0, 0, "lait", "sucre", "lait", "sucre"},
     0,
     6,
     {{"lait", "Lait"}, {"sucre", "Sucre"}},
     {{"lait", "Lait"}, {"sucre", "Sucre"}},
     {{"lait", "Lait"}, {"sucre", "Sucre"}}},
};

// G: the two sources in column 1 ("HAUT" and "BAS"); columns 2 and 3 empty,
// of the targets' format; column 4 reads column 1 through a formula; row 3
// empty, its cell 2 named "RESTE". Every cell editable, of the sources'
// format unless said. A button runs the case's script.
std::string Scene(const Format& f, const std::string& script, int typeCibles, int sousFormatCibles) {
    std::string s = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="G" rect=600,600,8000,1350
  grid cols=4 rows=3 coloffset=1 rowoffset=1
  column 1 width=2000
  column 2 width=2000
  column 3 width=2000
  column 4 width=2000
  row 1 height=450
  row 2 height=450
  row 3 height=450
)S";
    s += std::string("  cell col=1 row=1 text=\"") + f.valeur1 + "\"\n";
    s += std::string("  cell col=1 row=2 text=\"") + f.valeur2 + "\"\n";
    s += "  cell col=4 row=1 text=\"=DEBUT.G.Case[1,1]\"\n";
    s += "  cell col=4 row=2 text=\"=DEBUT.G.Case[1,2]\"\n";
    for (int c = 1; c <= 4; ++c) {
        for (int r = 1; r <= 3; ++r) {
            const bool cible = c == 2 || c == 3;
            s += "  attribute col=" + std::to_string(c) + " row=" + std::to_string(r) +
                 " editable=-1 type=" + std::to_string(cible ? typeCibles : f.type) +
                 " subformat=" + std::to_string(cible ? sousFormatCibles : f.sousFormat) + " bg=16777215";
            if (c == 1 && r == 1) s += " name=\"HAUT\"";
            if (c == 1 && r == 2) s += " name=\"BAS\"";
            if (c == 2 && r == 3) s += " name=\"RESTE\"";
            s += "\n";
        }
    }
    s += "object kind=action name=\"SCRIPT\" A1=11 B3=1 text=<<FIN\nDECLARE R\n" + script + "\nFIN\n";
    s += "object kind=bouton name=\"B\" rect=600,3000,1200,600 C1=1 D1=12632256\n";
    s += "  element page=1 object=3 param=0 events=2\n";
    return s;
}

std::string Scene(const Format& f, const std::string& script) { return Scene(f, script, f.type, f.sousFormat); }

// A target cell and the source row whose value it takes.
struct Cible {
    int colonne, ligne, source;
};

struct Operation {
    const char* nom;
    const char* script;  // run by the button, when not empty
    std::vector<Cible> cibles;
    // Into a cell of another kind it enters the text the source shows (else
    // the value as text).
    bool parAffichage;
    // A script gives the value Case[] read.
    bool parScript = false;
    // Its sources stay as they were (the last due row's figure hides and
    // clears the rows up to its own).
    bool sourcesGardees = true;
};

class GrillesValeursCopiees : public ::testing::Test {
protected:
    // A program of its own for each scene.
    void Charger(const std::string& scene) {
        pilote_.reset();
        pilote_ = std::make_unique<PiloteProgramme>();
        PiloteProgramme& p = *pilote_;
        p.ChargerScene(scene);
        p.ExecuterJusquARepos();
        p.Moteur().Tableaux().ReferencesRecreer(p.Moteur().scene);
        G().RecalculAvecInit();
        t_ = p.Horloge().Maintenant() + 10;
    }
    grid::TableauClasse& G() {
        auto* g = dynamic_cast<grid::TableauClasse*>(pilote_->Moteur().Tableaux().GrilleDe(1, 2));
        EXPECT_NE(g, nullptr);
        return *g;
    }
    void Souris(int g, int x, int y) {
        pilote_->Souris(t_, g, 1, 0, x, y);
        Avancer();
    }
    void Avancer() {
        t_ += 50;
        pilote_->ExecuterJusqua(t_);
    }
    // (1, 1) selected, its fill corner dragged to the cell and released.
    void Remplir(int c, int r) {
        Souris(genre::Enfonce, X(1), Y(1));
        Souris(genre::Relache, X(1), Y(1));
        // The fill corner: the last pixels of the cell's right end and bottom.
        Souris(genre::Enfonce, 600 + 2000 - 15 - 30, 600 + 450 - 15 - 30);
        ASSERT_TRUE(G().ExtensionEnCours());
        Souris(genre::Deplace, X(c), Y(r));
        Souris(genre::Relache, X(c), Y(r));
    }
    // The cells from (c1, r1) to (c2, r2) selected by a drag.
    void Selectionner(int c1, int r1, int c2, int r2) {
        Souris(genre::Enfonce, X(c1), Y(r1));
        Souris(genre::Deplace, X(c2), Y(r2));
        Souris(genre::Relache, X(c2), Y(r2));
    }
    // What a cell holds: its entry, or the value entered over its formula.
    std::string Tenu(int c, int r) {
        const grid::CaseTableau* x = G().Case(c, r);
        if (!x) return {};
        return x->Texte.starts_with('=') ? x->Valeur : x->Texte;
    }

    std::unique_ptr<PiloteProgramme> pilote_;
    std::int64_t t_ = 0;
};

// Every way a value goes from one cell to another, for every figure and
// date format: the targets of the source's kind hold its value and show
// what it shows, those of another kind take its text as typed; the sources
// keep theirs.
TEST_F(GrillesValeursCopiees, EachTargetHoldsTheSourcesValueAndNoSourceChanges) {
    const Operation operations[] = {
        {"fill right along a row", "", {{2, 1, 1}, {3, 1, 1}}, true},
        {"fill right along two rows", "", {{2, 1, 1}, {3, 1, 1}, {2, 2, 2}, {3, 2, 2}}, true},
        {"fill down", "", {{1, 2, 1}}, true},
        {"copy pasted back", "", {{2, 1, 1}, {2, 2, 2}}, true},
        {"values copied right", "", {{2, 1, 1}, {3, 1, 1}, {2, 2, 2}, {3, 2, 2}}, false},
        {"computed values fixed", "QUE R = SAISIEOUCALCULFIXE('DEBUT';'G';4;1;4;2)", {{4, 1, 1}, {4, 2, 2}}, false},
        {"a zone given a cell's value", "QUE R = ZONECASECHANGEVARIABLE('DEBUT';'G';2;1;3;1;DEBUT.G.Case[1,1])",
         {{2, 1, 1}, {3, 1, 1}}, false, true},
        {"a cell given a cell's value", "QUE R = CASECHANGEVARIABLE('DEBUT';'G';2;2;DEBUT.G.Case[1,2])",
         {{2, 2, 2}}, false, true},
        {"empty rows given their first cell's value",
         "QUE R = DEBUT.G.Invalide[2,1,2,1]\nQUE R = DEBUT.G.CopieSiVide[1,1,2,2]", {{2, 1, 1}, {2, 2, 2}}, true},
        {"the last due row's figure",
         "QUE R = EFFACERECHEANCESANTERIEURES('DEBUT';'G';'HAUT';'BAS';'RESTE';99999,5;1;1)", {{2, 3, 2}}, false, false,
         false},
    };
    // Each format into cells of its own, then into cells of other formats.
    struct Cas {
        std::string nom;
        const Format* source;
        int type, sousFormat;
        const Tenue* parAffichage;  // null: of the source's format
        const Tenue* parValeur;
        const Tenue* parScript;
    };
    std::vector<Cas> cas;
    for (const Format& f : kFormats) cas.push_back({f.nom, &f, f.type, f.sousFormat, nullptr, nullptr, nullptr});
    for (const VersAutreFormat& v : kVersAutreFormat) {
        cas.push_back({v.nom, &v.source, v.type, v.sousFormat, v.parAffichage, v.parValeur, v.parScript});
    }
    for (const Cas& k : cas) {
        const Format& f = *k.source;
        for (const Operation& o : operations) {
            SCOPED_TRACE(k.nom + ", " + o.nom);
            const std::string nom = o.nom;
            // The due rows are found by their dates' figures.
            if (f.type == 0 && nom == "the last due row's figure") continue;
            Charger(Scene(f, o.script, k.type, k.sousFormat));
            if (nom == "fill right along a row") {
                Remplir(3, 1);
            } else if (nom == "fill right along two rows") {
                Remplir(3, 2);
            } else if (nom == "fill down") {
                Remplir(1, 2);
            } else if (nom == "copy pasted back") {
                Selectionner(1, 1, 1, 2);
                pilote_->Programme().Recepteur().MenuCopier();
                Souris(genre::Enfonce, X(2), Y(1));
                Souris(genre::Relache, X(2), Y(1));
                pilote_->Programme().Recepteur().MenuColler();
                Avancer();
            } else if (nom == "values copied right") {
                Selectionner(1, 1, 3, 2);
                G().ValeurRecopierVersDroite();
                G().RecalculSansInit();
            } else {
                pilote_->Clic(t_, 1200, 3300);
                Avancer();
            }
            if (o.sourcesGardees) {
                EXPECT_EQ(Tenu(1, 1), f.valeur1) << "the first source";
                // Filled down, (1, 2) is a target.
                if (nom != "fill down") {
                    EXPECT_EQ(Tenu(1, 2), f.valeur2) << "the second source";
                }
            }
            for (const Cible& c : o.cibles) {
                const bool premiere = c.source == 1;
                Tenue attendu{premiere ? f.valeur1 : f.valeur2, premiere ? f.affiche1 : f.affiche2};
                // Columns 2 and 3 are of the targets' format.
                if ((c.colonne == 2 || c.colonne == 3) && k.parAffichage) {
                    attendu = (o.parScript      ? k.parScript
                               : o.parAffichage ? k.parAffichage
                                                : k.parValeur)[premiere ? 0 : 1];
                }
                EXPECT_EQ(Tenu(c.colonne, c.ligne), attendu.tenu) << "cell " << c.colonne << "," << c.ligne;
                EXPECT_EQ(G().CaseValeurAAfficher(static_cast<std::uint8_t>(c.colonne),
                                                  static_cast<std::uint8_t>(c.ligne)),
                          attendu.affiche)
                    << "cell " << c.colonne << "," << c.ligne;
            }
        }
    }
}

// A source the calculation counts as 0 (an invalidated cell, shown grey
// with its figure) carries its own figure, the one the user sees, whether
// it is filled, copied right or copied and pasted.
TEST_F(GrillesValeursCopiees, AnInvalidatedSourceCarriesItsOwnFigure) {
    const Format& nombre = kFormats[0];
    for (const char* operation : {"fill", "values copied right", "copy pasted back"}) {
        SCOPED_TRACE(operation);
        Charger(Scene(nombre, "QUE R = DEBUT.G.Invalide[1,1,1,1]"));
        pilote_->Clic(t_, 1200, 3300);
        Avancer();
        ASSERT_NE(G().CaseInvalidationCalculee(1, 1), 0);
        const std::string quoi = operation;
        if (quoi == "fill") {
            Remplir(2, 1);
        } else if (quoi == "values copied right") {
            Selectionner(1, 1, 2, 1);
            G().ValeurRecopierVersDroite();
        } else {
            Selectionner(1, 1, 1, 1);
            pilote_->Programme().Recepteur().MenuCopier();
            Souris(genre::Enfonce, X(2), Y(1));
            Souris(genre::Relache, X(2), Y(1));
            pilote_->Programme().Recepteur().MenuColler();
            Avancer();
        }
        EXPECT_EQ(Tenu(2, 1), "1234,56");
        EXPECT_EQ(Tenu(1, 1), "1234,56");
    }
}

// A text's line breaks, CR LF, CR or LF, each become one blank when it is
// filled or copied and pasted back, and none of them ends a pasted row.
TEST_F(GrillesValeursCopiees, ATextsLineBreaksBecomeBlanksAndEndNoPastedRow) {
    const Format texte{"text", 0, 0, "Un\\rtitre", "Deux\\ntitres\\r\\nici", "", ""};
    for (const char* operation : {"fill", "copy pasted back"}) {
        SCOPED_TRACE(operation);
        Charger(Scene(texte, ""));
        ASSERT_EQ(Tenu(1, 2), "Deux\ntitres\r\nici");
        if (std::string(operation) == "fill") {
            Remplir(2, 2);
        } else {
            Selectionner(1, 1, 1, 2);
            pilote_->Programme().Recepteur().MenuCopier();
            Souris(genre::Enfonce, X(2), Y(1));
            Souris(genre::Relache, X(2), Y(1));
            pilote_->Programme().Recepteur().MenuColler();
            Avancer();
        }
        EXPECT_EQ(Tenu(2, 1), "Un titre");
        EXPECT_EQ(Tenu(2, 2), "Deux titres ici");
        EXPECT_EQ(Tenu(2, 3), "");
        EXPECT_EQ(Tenu(3, 1), "");
        EXPECT_EQ(Tenu(3, 2), "");
    }
}

// A month and year typed as a date cell shows them, or given as text by a
// script, is that month, not today.
TEST_F(GrillesValeursCopiees, AMonthAndYearAsTheCellShowsThemIsThatMonth) {
    Charger(Scene(kFormats[3], "QUE R = ZONECASECHANGEVARIABLE('DEBUT';'G';3;1;3;2;'mars 2025')"));
    auto& grilles = pilote_->Programme().Grilles();
    for (const char* texte : {"f\xE9vr. 2025", "F\xE9vrier 2025", "f\xE9vr.\n2025"}) {
        ASSERT_TRUE(grilles.FinEditionCase(1, 2, 2, 1, texte));
        EXPECT_EQ(Tenu(2, 1), "45689") << texte;
        EXPECT_EQ(G().CaseValeurAAfficher(2, 1), "f\xE9vr. 2025") << texte;
    }
    pilote_->Clic(t_, 1200, 3300);
    Avancer();
    EXPECT_EQ(Tenu(3, 1), "45717");
    EXPECT_EQ(Tenu(3, 2), "45717");
}

// A script's number given to a date cell reads as the same number typed
// there does (a month, a day of this month, a year) up to 9998; from 9999,
// which typed is no date, it is a day serial.
TEST_F(GrillesValeursCopiees, AScriptsNumberIntoADateCellReadsAsTypedBelowTheDaySerials) {
    const formula::AnneeMoisJour auj = formula::DateVersAMJ(formula::DateDuJour());
    const std::string annee = std::to_string(auj.annee);
    const std::string mois = (auj.mois < 10 ? "0" : "") + std::to_string(auj.mois);
    const struct {
        const Format& cellule;
        const char* script;
        std::string affiche;
    } cas[] = {
        {kFormats[3], "CASECHANGEVARIABLE('DEBUT';'G';2;1;3)", "mars " + annee},
        {kFormats[3], "ZONECASECHANGEVARIABLE('DEBUT';'G';2;1;2;1;3)", "mars " + annee},
        {kFormats[2], "CASECHANGEVARIABLE('DEBUT';'G';2;1;3)", "mars"},
        {kFormats[5], "CASECHANGEVARIABLE('DEBUT';'G';2;1;2025)", "2025"},
        {kFormats[4], "CASECHANGEVARIABLE('DEBUT';'G';2;1;15)", "15/" + mois + "/" + annee},
        {kFormats[3], "CASECHANGEVARIABLE('DEBUT';'G';2;1;45689)", "f\xE9vr. 2025"},
        {kFormats[3], "CASECHANGEVARIABLE('DEBUT';'G';2;1;45700)", "f\xE9vr. 2025"},
        {kFormats[4], "CASECHANGEVARIABLE('DEBUT';'G';2;1;45700)", "12/02/2025"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(std::string(k.cellule.nom) + ", " + k.script);
        Charger(Scene(k.cellule, std::string("QUE R = ") + k.script));
        pilote_->Clic(t_, 1200, 3300);
        Avancer();
        EXPECT_EQ(G().CaseValeurAAfficher(2, 1), k.affiche);
    }
}

}  // namespace
}  // namespace korv::programme
