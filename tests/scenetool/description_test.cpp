// The scene tool's description: one description stored in both forms lists
// the same, and every stored scene reads back to the same bytes.

#include "description.h"

#include <gtest/gtest.h>

#include "dump.h"
#include "engine/scene_fichier.h"

namespace korv::scenetool {
namespace {

using engine::FormeObjets;

// One description that uses every kind of stored data. The scene header has two languages, the
// start program is a heredoc closed by FIN, the first page has sub numbers, and its three objects
// are a background with one element, a grid with column, row, cell, token, result and attribute
// lines, and a polyline with a path. A second page follows. The background's \x80 escape must list
// as € below.
constexpr const char* kDescription = R"(# a page with every kind of stored data
scene width=800 height=600 esc=1 compiled=-1 layout=2 palette="DEFAUT.PAL" colours=1,2,3
language "FRANÇAIS\\"
language "ENGLISH\\"
start text=<<FIN
GLOBAL A
SI A = 1
FINSI
FIN
page sub=3 subarray=4,5
object kind=fond name="DEBUT" rect=0,0,9600,7200 file="FOND.BMP" G2=32 text="Pages \x80"
  element page=1 object=2 param=1 value="1000,500" text="lien" events=10
object kind=tableau name="T1" rect=100,100,3000,2000 gridflag=0 A1=3
  grid cols=3 rows=2 coloffset=1 rowoffset=1 bottom=-1
  column 1 width=1200 fold=0 lock=1 sort=2 print=1,2,3,4,5,6,7,8
  row 2 height=300 print=8,7,6,5,4,3,2,1
  cell col=1 row=1 text="Total"
  cell col=2 row=1 text="=1+2"
    token kind=4 num=1
    token kind=4 num=2.5
    token kind=1 byte=1
    token kind=7 str="\x01\x02\x0A\x01\x01"
    si -1
    ref 1,2,1,1,1,1
  result col=2 row=1 type=1 value="3,5"
  attribute col=1 row=1 editable=-1 type=2 name="TOT" tooltip="bulle" bg=16777215 script="SUR CLIC"
  attribute col=2 row=2 kind=partiel type=1 subformat=2
object kind=polyligne name="P" rect=0,0,10,10 clip=2
  path points=1,2;3,4;5,6 lengths=0,1,2 total=12.5 closed=-1
page
object kind=fond name="IMPRESSION"
)";

// Builds the scene in the given form and writes it in that same form, so each test sees exactly
// what the writer emits for that form.
std::string Octets(FormeObjets forme) { return engine::EcritScene(ConstruitScene(kDescription, forme), forme); }

// The reader takes the string's chars as unsigned bytes, through a pointer and a size over the
// same storage.
engine::Scene Relit(const std::string& octets) {
    return engine::LitScene({reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()});
}

// The block form writes version 4600 and the field-by-field form 4500. Both must give an identical
// listing, so neither form drops or alters anything the listing shows.
TEST(Description, BothFormsListTheSame) {
    const auto bloc = Relit(Octets(FormeObjets::Bloc));
    const auto champs = Relit(Octets(FormeObjets::ChampParChamp));
    EXPECT_EQ(bloc.entete.version, 4600);
    EXPECT_EQ(champs.entete.version, 4500);
    const std::string liste = DumpScene(bloc);
    EXPECT_EQ(liste, DumpScene(champs));
    // objects=3 counts the background, the grid and the polyline of page 1.
    EXPECT_NE(liste.find("page 1 \"DEBUT\" objects=3"), std::string::npos) << liste;
    EXPECT_NE(liste.find("text=\"Pages €\""), std::string::npos) << liste;
    // The counts come from the description's two cell lines, one result line, two attribute lines
    // and the single cell that has token lines.
    EXPECT_NE(liste.find("grid cols=3 rows=2 texts=2 results=1 attributes=2 formulas=1"), std::string::npos);
    // The listing writes the language's backslash doubled again, as the description did.
    EXPECT_NE(liste.find("language \"FRANÇAIS\\\\\""), std::string::npos) << liste;
}

// Read back and rewritten, the bytes must match exactly in each form, so the reader keeps every
// field the writer stores.
TEST(Description, BuildReadWriteGivesTheSameBytes) {
    for (auto forme : {FormeObjets::Bloc, FormeObjets::ChampParChamp}) {
        const std::string octets = Octets(forme);
        EXPECT_EQ(engine::EcritScene(Relit(octets), forme), octets);
    }
}

TEST(Description, FormulasGoWhereTheFormStoresThem) {
    const auto bloc = Relit(Octets(FormeObjets::Bloc));
    // Object 2 of page 1 is the grid T1, after the background DEBUT.
    const auto& t = bloc.Page(1).Objet(2);
    // In block form the formula sits in the object's own formula list, keyed by column. Its
    // contientSi comes from the `si -1` line. Token 3 is the kind=7 string, with its control bytes
    // kept intact.
    ASSERT_EQ(t.formules.size(), 1u);
    EXPECT_EQ(t.formules[0].colonne, 2);
    EXPECT_EQ(t.formules[0].expression.contientSi, -1);
    EXPECT_EQ(std::get<std::string>(t.formules[0].expression.jetons[3].valeur), std::string("\x01\x02\x0A\x01\x01"));

    const auto champs = Relit(Octets(FormeObjets::ChampParChamp));
    // In field-by-field form the same formula hangs off the grid's second text, the cell at column
    // 2 row 1, with its one `ref` line.
    const auto& g = *champs.Page(1).Objet(2).grille;
    ASSERT_TRUE(g.textes[1].formule);
    EXPECT_EQ(g.textes[1].formule->references.size(), 1u);
    EXPECT_EQ(g.attributs.size(), 2u);
    // The second attribute, written with kind=partiel, reads back as Complet in this form.
    EXPECT_EQ(g.attributs[1].genre, grid::GenreAttribut::Complet) << "the complete record has one entry kind";
}

// The heredoc's lines are joined with CR LF, with no break after the last one. The language keeps
// a single backslash, and its Ç is stored as the single byte 0xC7.
TEST(Description, StartProgramKeepsItsLinesWithCrLf) {
    const auto s = ConstruitScene(kDescription, FormeObjets::Bloc);
    EXPECT_EQ(s.entete.programmeDemarrage, "GLOBAL A\r\nSI A = 1\r\nFINSI");
    EXPECT_EQ(s.entete.langues[0], "FRAN\xC7" "AIS\\");
}

// Each bad description must throw ErreurDescription with the 1-based line where it goes wrong. The
// cases are: a width that is not a number; an object without a kind; a grid under a background; a
// cell column beyond cols; an unknown key; a heredoc that never closes, reported at the last line;
// an object before any page; and a token with no cell before it.
TEST(Description, MistakesNameTheirLine) {
    const std::pair<const char*, int> cas[] = {
        {"scene width=abc", 1},
        {"page\nobject name=\"x\"", 2},
        {"page\nobject kind=fond\n  grid cols=2 rows=2", 3},
        {"page\nobject kind=tableau\n  grid cols=2 rows=2\n  cell col=3 row=1 text=\"x\"", 4},
        {"page\nobject kind=fond frobnicate=1", 2},
        {"start text=<<END\nnever ended", 2},
        {"object kind=fond", 1},
        {"page\nobject kind=tableau\n  grid cols=1 rows=1\n  token kind=4 num=1", 4},
    };
    for (const auto& [texte, ligne] : cas) {
        try {
            ConstruitScene(texte, FormeObjets::Bloc);
            // Being accepted is itself a failure. ADD_FAILURE lets the loop go on to the remaining
            // cases.
            ADD_FAILURE() << "accepted: " << texte;
        } catch (const ErreurDescription& e) {
            EXPECT_EQ(e.ligne(), ligne) << texte << " -> " << e.what();
        }
    }
}

}  // namespace
}  // namespace korv::scenetool

namespace korv::scenetool {
namespace {

// A formula written as text alone is compiled with the scene's names, the
// same as its token lines would give; one the compiler does not understand
// names its line.
TEST(Description, FormulaTextsWithoutTokensAreCompiled) {
    // Cell 1,1 has only text: DEBUT is the name of page 1's background and T the grid, so it must
    // compile to a reference to page 1, object 2, column 2. Cell 1,2 "=#" has nothing to compile.
    // Cell 2,1 keeps its explicit tokens.
    const char* texte = R"(page
object kind=fond name="DEBUT"
object kind=tableau name="T" rect=0,0,3000,2000
  grid cols=2 rows=2
  cell col=1 row=1 text="=DEBUT.T.Case[2,2]*2"
  cell col=1 row=2 text="=#"
  cell col=2 row=1 text="=15000*2"
    token kind=4 num=15000
    token kind=4 num=2
    token kind=1 byte=4
)";
    for (auto forme : {FormeObjets::Bloc, FormeObjets::ChampParChamp}) {
        const auto s = ConstruitScene(texte, forme);
        const auto& o = s.Page(1).Objet(2);
        const formula::ExpressionEnregistrement* e = nullptr;
        if (forme == FormeObjets::Bloc) {
            ASSERT_EQ(o.formules.size(), 3u);
            e = &o.formules[0].expression;
            EXPECT_TRUE(o.formules[1].expression.jetons.empty()) << "=# has no source to compile";
        } else {
            ASSERT_TRUE(o.grille->textes[0].formule);
            e = &*o.grille->textes[0].formule;
        }
        // Compiling the reference times 2 gives three tokens and one reference, the same in both
        // forms.
        ASSERT_EQ(e->jetons.size(), 3u);
        ASSERT_EQ(e->references.size(), 1u);
        EXPECT_EQ(e->references[0].page, 1);
        EXPECT_EQ(e->references[0].objet, 2);
        EXPECT_EQ(e->references[0].colonne1, 2);
    }
    // An unknown function is refused at its own cell's line, 4, not at the end of the description.
    try {
        ConstruitScene("page\nobject kind=tableau name=\"T\"\n  grid cols=1 rows=2\n  cell col=1 row=1 text=\"=INCONNU(1)\"\n"
                       "  cell col=1 row=2 text=\"x\"\n",
                       FormeObjets::Bloc);
        FAIL() << "accepted";
    } catch (const ErreurDescription& e) {
        EXPECT_EQ(e.ligne(), 4);
    }
}

}  // namespace
}  // namespace korv::scenetool

namespace korv::scenetool {
namespace {

// The formula of a cell, where the form stores it.
const formula::ExpressionEnregistrement* FormuleDe(const engine::Scene& s, int page, int objet, int c, int r) {
    // Looks first in the object's formula list, where block form puts formulas, then in the grid's
    // texts, where the field-by-field form puts them. Returns null when neither holds the cell.
    const auto& o = s.Page(page).Objet(objet);
    for (const auto& u : o.formules) {
        if (u.colonne == c && u.ligne == r) return &u.expression;
    }
    for (const auto& t : o.grille->textes) {
        if (t.colonne == c && t.ligne == r && t.formule) return &*t.formule;
    }
    return nullptr;
}

// A cell name in a formula's text is looked up in the grids the description
// defines, on the formula's page or another, before or after it; a name no
// grid holds, like a page or an object none has, is refused with its line.
TEST(Description, CellNamesInFormulaTextsAreFoundInTheDescribedGrids) {
    // Names resolve across pages and in either order: P1's cell 2,3 names LOIN, which only page 2
    // defines later, and P2's "total" matches "TOTAL", so case does not matter. TOTAL is column 1
    // row 1 of page 1's object 2, giving {1,2,1,1,1,1`}. LOIN is column 3 row 2 of page 2's object
    // 2, giving {2,2,3,2,3,2}.
    const char* texte = R"(page
object kind=fond name="P1"
object kind=tableau name="G" rect=0,0,3000,2000
  grid cols=2 rows=4
  cell col=1 row=1 text="10"
  cell col=2 row=3 text="=P2.H.Case[LOIN]+1"
  cell col=2 row=4 text="=P1.G.Case[TOTAL]*2"
  attribute col=1 row=1 type=1 name="TOTAL"
page
object kind=fond name="P2"
object kind=tableau name="H" rect=0,0,3000,2000
  grid cols=3 rows=2
  cell col=1 row=1 text="=P1.G.Case[total]"
  cell col=3 row=2 text="5"
  attribute col=3 row=2 name="LOIN"
)";
    const struct {
        int page, c, r;
        formula::ExpressionReference lue;
    } formules[] = {
        {1, 2, 4, {1, 2, 1, 1, 1, 1}},
        {1, 2, 3, {2, 2, 3, 2, 3, 2}},
        {2, 1, 1, {1, 2, 1, 1, 1, 1}},
    };
    for (auto forme : {FormeObjets::Bloc, FormeObjets::ChampParChamp}) {
        const auto s = ConstruitScene(texte, forme);
        for (const auto& f : formules) {
            const auto* e = FormuleDe(s, f.page, 2, f.c, f.r);
            ASSERT_NE(e, nullptr) << f.page << ":" << f.c << "," << f.r;
            ASSERT_EQ(e->references.size(), 1u) << f.page << ":" << f.c << "," << f.r;
            EXPECT_EQ(e->references[0], f.lue) << f.page << ":" << f.c << "," << f.r;
        }
    }
    const char* kGrille = "page\nobject kind=fond name=\"P1\"\nobject kind=tableau name=\"G\"\n  grid cols=2 rows=2\n"
                          "  attribute col=1 row=1 name=\"TOTAL\"\n";
    // A cell of column 0 or row 0 is none either.
    for (const char* formule : {"=P1.G.Case[TOTL]*2", "=P9.G.Case[1,1]", "=P1.X.Case[TOTAL]", "=1+P1.G.Case[TOTL]",
                                "=P1.G.Case[0,1]", "=P1.G.Case[1,0]", "=P1.G.Case[0,0]"}) {
        try {
            ConstruitScene(std::string(kGrille) + "  cell col=2 row=2 text=\"" + formule + "\"\n", FormeObjets::Bloc);
            ADD_FAILURE() << "accepted: " << formule;
        } catch (const ErreurDescription& e) {
            EXPECT_EQ(e.ligne(), 6) << formule << " -> " << e.what();
        }
    }
}

}  // namespace
}  // namespace korv::scenetool
