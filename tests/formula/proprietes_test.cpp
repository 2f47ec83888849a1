// Object-property references: packing, values, actions, and the unsound
// references (numbers beyond a byte, cells of objects that are no grid).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "formula/code_var_scene.h"
#include "formula/expression.h"
#include "formula/proprietes.h"
#include "formula/valeur.h"

namespace korv::formula {
namespace {

using test::AppelGrille;
using test::Environnement;
using test::FakeGrille;
using test::FakeScene;

std::string Octets(std::initializer_list<int> v) {
    std::string s;
    // The cast through unsigned char lets values up to 255 become single bytes, so 255 is stored
    // as byte 0xFF rather than overflowing a signed char.
    for (int b : v) s += static_cast<char>(static_cast<unsigned char>(b));
    return s;
}
// The packed code the cases below expect whenever a page or object cannot be resolved, or cannot
// be packed.
const std::string kNonResolue = Octets({0, 0});

// ACCUEIL: 1 FOND (a text object), 2 T1 (a grid); BILAN: 1 T2 (a grid).
struct Scene {
    // Owns the fake scene and the services that the packing and evaluation functions receive.
    Environnement env;
    // A reference into env, so changes made through scene are seen by env.services.
    FakeScene& scene = env.scene;
    // Points into the fake scene's grid for page 1, object 2. Set in the constructor and used to
    // read the calls made on T1.
    FakeGrille* t1 = nullptr;

    Scene() {
        // Pages and objects are numbered from 1 in the order they are added, which is why ACCUEIL
        // packs as 1 and T1 as object 2.
        const auto accueil = scene.AjoutePage("ACCUEIL");
        scene.AjouteObjet(accueil, "FOND", 4);
        scene.AjouteObjet(accueil, "T1", 12);
        const auto bilan = scene.AjoutePage("BILAN");
        scene.AjouteObjet(bilan, "T2", 12);
        // The apostrophe in this text is doubled, and the whole text quoted, when it is read back
        // as ACCUEIL.FOND.Texte.
        scene.Objet(1, 1).texte = "l'\xE9t\xE9";
        // Object 1's a1 is what the page-level property ACCUEIL.DecaleX reads back (42).
        scene.Objet(1, 1).a1 = 42;
        t1 = &scene.GrilleDe(1, 2);
        // Names are matched whatever their case, so Case[total] also packs as cell (4, 5).
        t1->noms["TOTAL"] = CaseCoord{4, 5};
        // The cells give one of each kind: a double, numeric and plain texts, an error, a long, an
        // empty text and Null. Cell (3, 4) is never set and reads as an empty Valeur().
        t1->Met(2, 3, Valeur::Double(12.5));
        t1->Met(2, 4, Valeur::Chaine("7"));
        t1->Met(2, 5, Valeur::Erreur(0));
        t1->Met(2, 6, Valeur::Chaine("abc"));
        t1->Met(3, 3, Valeur::Long(4));
        t1->Met(4, 4, Valeur::Chaine(""));
        t1->Met(5, 5, Valeur::Nul());
        // The value CaseResultatType[2,3] returns.
        t1->resultatTypes[{2, 3}] = 3;
        // The value DecalageColonne returns.
        t1->decalageColonne = 6;
    }
    // Packs a dotted reference as bytes: page, object, property number, then one byte per
    // coordinate, or the raw text for properties that take a text.
    std::string Code(std::string_view mot) { return CodeVarScene(mot, env.services); }
    // Packs then evaluates, so a reference that does not pack reaches VarSceneValeur as
    // kNonResolue.
    Valeur Val(std::string_view mot) { return VarSceneValeur(Code(mot), env.services); }
};

TEST(CodeVarScene, PacksReferences) {
    const struct {
        const char* mot;
        std::string attendu;
    } cas[] = {
        {"ACCUEIL.T1.Case[2,3]", Octets({1, 2, 10, 2, 3})},
        {"ACCUEIL.T1.Case[2.3]", Octets({1, 2, 10, 2, 3})},
        {"accueil.t1.cASE[2,3]", Octets({1, 2, 10, 2, 3})},
        {"ACCUEIL.T1.Case[ 2 , 3 ]", Octets({1, 2, 10, 2, 3})},
        // Coordinates kept in place by a fill name the same cells.
        {"ACCUEIL.T1.Case[$2.$3]", Octets({1, 2, 10, 2, 3})},
        {"ACCUEIL.T1.Case[2, $3]", Octets({1, 2, 10, 2, 3})},
        {"ACCUEIL.T1.Somme[$1,2,$3,4]", Octets({1, 2, 12, 1, 2, 3, 4})},
        {"ACCUEIL.T1.Case[total]", Octets({1, 2, 10, 4, 5})},
        {"ACCUEIL.T1.Case[INCONNU]", Octets({1, 2, 10, 0, 0})},
        {"ACCUEIL.T1.CaseInvalidation[2,3]", Octets({1, 2, 26, 2, 3})},
        {"ACCUEIL.T1.Somme[1,2,3,4]", Octets({1, 2, 12, 1, 2, 3, 4})},
        {"ACCUEIL.T1.Max[1.2.3.4]", Octets({1, 2, 14, 1, 2, 3, 4})},
        {"ACCUEIL.T1.CopieSiVide[1,2,3,4]", Octets({1, 2, 39, 1, 2, 3, 4})},
        {"ACCUEIL.T1.Somme[1,2]", Octets({1, 2, 12, 1, 2, 0, 0})},
        {"ACCUEIL.T1.Case", Octets({1, 2, 10})},
        {"ACCUEIL.T1.Case[2,3", Octets({1, 2, 10})},
        {"ACCUEIL.Texte", Octets({1, 1, 2})},
        {"BILAN.Case[2,3]", Octets({2, 1, 10, 2, 3})},
        {"BILAN.Case[2.3]", Octets({2, 1, 10, 2, 3})},
        {"ACCUEIL.T1.Inconnue", Octets({1, 2, 0})},
        {"ACCUEIL.T1.Case.Texte", Octets({1, 2, 0})},
        {"ACCUEIL.T1.Plier[1.2,3.4]", Octets({1, 2, 18}) + "1.2,3.4"},
        {"ACCUEIL.FOND.TexteChange['a.b']", Octets({1, 1, 35}) + "'a.b'"},
        {"NULLEPART.T1.Case[1,1]", kNonResolue},
        {"ACCUEIL.PERSONNE.Texte", kNonResolue},
        {"ACCUEIL", kNonResolue},
        {"", kNonResolue},
    };
    // A single scene serves every row because packing only reads it.
    Scene s;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        // Rules shown by the rows: comma, full stop and spaces all separate coordinates, and $
        // marks are dropped. A missing zone corner is padded with 0, 0. An unknown name packs as
        // 0, 0. An unclosed bracket or a second property keeps no arguments, or property 0. A
        // page-level property falls on object 1.
        EXPECT_EQ(s.Code(c.mot), c.attendu);
    }
}

TEST(CodeVarScene, NumbersBeyondAByteAndCellsOfNonGridsPackSoundly) {
    Scene s;
    // Cell and zone numbers outside 0..255: no grid has such a cell.
    for (const char* mot : {"ACCUEIL.T1.Case[300,2]", "ACCUEIL.T1.Case[2.256]", "ACCUEIL.T1.Case[-1,2]",
                            "ACCUEIL.T1.Somme[1,1,256,4]", "ACCUEIL.T1.Max[1,1,4,1E9]"}) {
        // A coordinate outside 0..255 must not wrap into a byte. For example, 300 would otherwise
        // become 44 and name a real cell.
        SCOPED_TRACE(mot);
        EXPECT_EQ(s.Code(mot), kNonResolue);
        EXPECT_EQ(s.Val(mot), Valeur::Nul());
    }
    // A cell name on an object that is no grid names no cell.
    EXPECT_EQ(s.Code("ACCUEIL.FOND.Case[TOTAL]"), Octets({1, 1, 10, 0, 0}));
    // Whether by name or by numbers, a cell of a non-grid object evaluates to Null.
    EXPECT_EQ(s.Val("ACCUEIL.FOND.Case[TOTAL]"), Valeur::Nul());
    EXPECT_EQ(s.Val("ACCUEIL.FOND.Case[2,3]"), Valeur::Nul());

    // Page 256 and object 256 exist but cannot be packed in their byte.
    for (int i = 3; i <= 256; ++i) s.scene.AjoutePage("P" + std::to_string(i));
    // Pages 3 to 256 are added first so that page 256 exists before an object is put on it.
    s.scene.AjouteObjet(256, "O", 4);
    // Objects 2 to 256 on BILAN, so that objects 255 and 256 both exist.
    for (int i = 2; i <= 256; ++i) s.scene.AjouteObjet(2, "O" + std::to_string(i), 4);
    EXPECT_EQ(s.Code("P255.Texte"), Octets({255, 1, 2}));
    // Page 256 exists but does not fit in its byte, so the code is unresolved rather than packing
    // as another page.
    EXPECT_EQ(s.Code("P256.O.Texte"), kNonResolue);
    EXPECT_EQ(s.Code("BILAN.O255.Texte"), Octets({2, 255, 2}));
    EXPECT_EQ(s.Code("BILAN.O256.Texte"), kNonResolue);
}

TEST(CodeVarScene, CompilingAndEvaluatingUnsoundReferencesNeverFails) {
    Scene s;
    const struct {
        const char* formule;
        Valeur attendu;
        std::size_t references;
    } cas[] = {
        {"ACCUEIL.T1.Case[2,3]*2", Valeur::Double(25), 1},
        {"ACCUEIL.T1.Case[300,2]", Valeur::Nul(), 0},
        {"ACCUEIL.FOND.Case[TOTAL]", Valeur::Nul(), 0},
        {"ACCUEIL.FOND.Somme[1,1,2,2]", Valeur::Nul(), 0},
        {"NULLEPART.T1.Case[1,1]", Valeur::Nul(), 0},
    };
    for (const auto& c : cas) {
        // Compiling must succeed even for references that will not resolve.
        SCOPED_TRACE(c.formule);
        ExpressionClasse e;
        EXPECT_TRUE(e.Code(c.formule, s.env.services));
        e.ReferenceVersCree();
        // The rows expect T1 to record one call for the sound reference and none for the unsound
        // ones.
        e.AjouteReferenceDe(2, 1, 1, 1, s.scene);
        // 12.5 × 2 = 25 for the sound cell; each unsound reference evaluates to Null.
        EXPECT_EQ(e.Evalue(s.env.services), c.attendu);
        EXPECT_EQ(s.t1->appels.size(), c.references);
        // The scene is shared across rows, so T1's recorded calls are cleared before the next row.
        s.t1->appels.clear();
    }
}

TEST(ProprietesValeur, ReadingProperties) {
    const struct {
        const char* mot;
        Valeur attendu;
    } cas[] = {
        {"ACCUEIL.T1.Case[2,3]", Valeur::Double(12.5)},
        {"ACCUEIL.T1.case[2.4]", Valeur::Chaine("7")},
        {"ACCUEIL.T1.Case[2,5]", Valeur::Double(0)},  // error value
        {"ACCUEIL.T1.Case[5,5]", Valeur::Nul()},
        {"ACCUEIL.T1.Case[3,4]", Valeur()},
        {"ACCUEIL.T1.CaseVideAZero[3,4]", Valeur::Double(0)},
        {"ACCUEIL.T1.CaseVideAZero[4,4]", Valeur::Double(0)},
        {"ACCUEIL.T1.CaseVideAZero[2,3]", Valeur::Double(12.5)},
        {"ACCUEIL.T1.Case[11,1]", Valeur::Nul()},  // beyond the grid's 10 columns
        {"ACCUEIL.T1.Case[0,1]", Valeur::Nul()},
        {"ACCUEIL.T1.Case[INCONNU]", Valeur::Nul()},
        {"ACCUEIL.T1.Somme[2,3,3,3]", Valeur::Double(16.5)},   // a double and a long
        {"ACCUEIL.T1.Somme[2,3,2,5]", Valeur::Double(19.5)},   // numeric text, error as 0
        {"ACCUEIL.T1.Somme[2,3,2,6]", Valeur::Nul()},          // a number and a text
        {"ACCUEIL.T1.Somme[3,3,3,4]", Valeur::Nul()},          // a number and an empty cell
        {"ACCUEIL.T1.SommeVideAZero[3,3,3,4]", Valeur::Double(4)},
        {"ACCUEIL.T1.Somme[5,5,5,5]", Valeur::Double(0)},      // Null counts as 0
        {"ACCUEIL.T1.Max[3,3,2,5]", Valeur::Nul()},           // empty zone: c1 > c2
        {"ACCUEIL.T1.Max[2,4,3,3]", Valeur::Nul()},           // empty zone: r1 > r2
        {"ACCUEIL.T1.Max[2,3,3,3]", Valeur::Double(12.5)},
        {"ACCUEIL.T1.Max[2,4,2,5]", Valeur::Double(7)},
        {"ACCUEIL.T1.Somme[3,3,2,3]", Valeur::Nul()},          // empty zone
        {"ACCUEIL.T1.Somme[10,10,12,12]", Valeur()},           // only cell (10,10) is in the grid
        {"ACCUEIL.T1.CaseResultatType[2,3]", Valeur::Entier(3)},
        {"ACCUEIL.T1.CaseInvalidation[2,3]", Valeur::Entier(0)},
        {"ACCUEIL.T1.DecalageColonne", Valeur::Entier(6)},
        {"ACCUEIL.T1.DecalageLigne", Valeur::Entier(1)},
        {"ACCUEIL.FOND.Texte", Valeur::Chaine("'l''\xE9t\xE9'")},
        {"ACCUEIL.DecaleX", Valeur::Entier(42)},
        {"ACCUEIL.FOND.DecalageColonne", Valeur::Nul()},  // no grid
        {"ACCUEIL.T1.Inconnue", Valeur::Nul()},
        {"NULLEPART.T1.Case[2,3]", Valeur::Nul()},
    };
    Scene s;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        EXPECT_EQ(s.Val(c.mot), c.attendu);
    }
    // Reading properties must not call any grid action.
    EXPECT_TRUE(s.t1->appels.empty());
}

TEST(ProprietesValeur, DisplayPropertiesFollowPlayModeAndDisplay) {
    Scene s;
    // Mouse X used by DernierClicX when the object is not shown.
    s.scene.dernierSourisX = 77;
    // The vertical scale: DernierClicY gives clicY × 1.5 = 20 × 1.5 = 30, as a Double.
    s.scene.echelleEcranY = 1.5;
    EntreeAffichee affiche;
    affiche.clicX = 10;
    affiche.clicY = 20;
    affiche.textePage = 2;
    affiche.texteLigne = 31;
    affiche.texteSelectionLigne = 25;
    const struct {
        const char* mot;
        Valeur affichee;     // play mode, object shown
        Valeur nonAffichee;  // play mode, object not shown
    } cas[] = {
        {"ACCUEIL.FOND.DernierClicX", Valeur::Long(10), Valeur::Long(77)},
        {"ACCUEIL.FOND.DernierClicY", Valeur::Double(30), Valeur::Nul()},
        {"ACCUEIL.FOND.TextePage", Valeur::Entier(2), Valeur::Nul()},
        {"ACCUEIL.FOND.TexteLigne", Valeur::Long(31), Valeur::Nul()},
        {"ACCUEIL.FOND.TexteSelectionLigne", Valeur::Long(25), Valeur::Nul()},
        {"ACCUEIL.FOND.TexteSelectionPage", Valeur::Entier(3), Valeur::Nul()},
        {"ACCUEIL.FOND.PositionSurChemin", Valeur::Double(4), Valeur::Nul()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        // Each row is checked in three states: play mode 3 with the object shown, mode 3 with
        // nothing shown, and mode 1, where every property here reads Entier 0.
        s.scene.modeProgramme = 3;
        s.scene.Objet(1, 1).affiche = affiche;
        s.scene.Objet(1, 1).positionSurChemin = 4.0;
        EXPECT_EQ(s.Val(c.mot), c.affichee);
        s.scene.Objet(1, 1).affiche.reset();
        // Resetting both optional fields gives the not-shown case. Only DernierClicX still has a
        // value, taken from the scene's last mouse X.
        s.scene.Objet(1, 1).positionSurChemin.reset();
        EXPECT_EQ(s.Val(c.mot), c.nonAffichee);
        s.scene.modeProgramme = 1;
        EXPECT_EQ(s.Val(c.mot), Valeur::Entier(0));
    }
}

TEST(ProprietesValeur, ActionsOnGrids) {
    const struct {
        const char* mot;
        Valeur attendu;
        std::vector<AppelGrille> appels;
        int reinitialisations;
    } cas[] = {
        {"ACCUEIL.T1.Plier[1,2,3,4]", Valeur::Booleen(true), {{"ZonePlier", {1, 2, 3, 4}, ""}}, 0},
        {"ACCUEIL.T1.Deplier[1.2.0.0]", Valeur::Booleen(true), {{"ZoneDeplier", {1, 2, 0, 0}, ""}}, 0},
        {"ACCUEIL.T1.Visible[1,2,3,4]", Valeur::Booleen(true), {{"ZoneRendVisible", {1, 2, 3, 4}, ""}}, 0},
        {"ACCUEIL.T1.Invisible[1,2,3,4]", Valeur::Booleen(true), {{"ZoneRendInvisible", {1, 2, 3, 4}, ""}}, 0},
        {"ACCUEIL.T1.Invalide[1,2,3,4]", Valeur::Booleen(true),
         {{"InvalidationZoneRendInvalide", {1, 2, 3, 4}, ""}}, 0},
        {"ACCUEIL.T1.Valide[1,2,3,4]", Valeur::Booleen(true), {{"InvalidationZoneRendValide", {1, 2, 3, 4}, ""}}, 0},
        {"ACCUEIL.T1.Plier[1,2,300,4]", Valeur::Nul(), {}, 0},
        {"ACCUEIL.T1.CaseChange[2.3,3.5]", Valeur::Booleen(true),
         {{"CaseUtilisateurChange", {2, 3, -1}, "3.5"}, {"RecalculSansInit", {}, ""}}, 1},
        {"ACCUEIL.T1.CaseChange[total,'1,5']", Valeur::Booleen(true),
         {{"CaseUtilisateurChange", {4, 5, -1}, "1.5"}, {"RecalculSansInit", {}, ""}}, 1},
        {"ACCUEIL.T1.CaseChange[TOTAL,'l`\xE9t\xE9']", Valeur::Booleen(true),
         {{"CaseUtilisateurChange", {4, 5, -1}, "l'\xE9t\xE9"}, {"RecalculSansInit", {}, ""}}, 1},
        {"ACCUEIL.T1.CaseChange[INCONNU,1]", Valeur::Nul(), {}, 0},
        {"ACCUEIL.T1.CaseChange[2.300,1]", Valeur::Nul(), {}, 0},
        {"ACCUEIL.T1.CaseChangeFichier[2,3,IMAGE.BMP]", Valeur::Booleen(true),
         {{"CaseFichierChange", {2, 3}, "IMAGE.BMP"}}, 0},
        {"ACCUEIL.T1.EffaceEntreeUtilisateur[2,3]", Valeur::Booleen(true),
         {{"CaseUtilisateurChange", {2, 3, -1}, ""}, {"RecalculSansInit", {}, ""}}, 2},
        {"ACCUEIL.T1.EffaceEntreeUtilisateur[2.3.3.4]", Valeur::Booleen(true),
         {{"CaseUtilisateurChange", {2, 3, -1}, ""},
          {"CaseUtilisateurChange", {2, 4, -1}, ""},
          {"CaseUtilisateurChange", {3, 3, -1}, ""},
          {"CaseUtilisateurChange", {3, 4, -1}, ""},
          {"RecalculSansInit", {}, ""}},
         5},
        {"ACCUEIL.T1.EffaceEntreeUtilisateur[10,10,12,12]", Valeur::Booleen(true),
         {{"CaseUtilisateurChange", {10, 10, -1}, ""}, {"RecalculSansInit", {}, ""}}, 2},
        {"ACCUEIL.T1.CaseChangeCouleurTexte[2,3:255]", Valeur::Double(255),
         {{"CaseCouleurTexteChange", {2, 3, 255}, ""}}, 0},
        {"ACCUEIL.T1.CaseChangeCouleurFond[2,3,:1]", Valeur::Double(-1), {{"CaseCouleurFondChange", {2, 3, -1}, ""}},
         0},
        {"ACCUEIL.T1.CaseChangeCouleurFond[12,3,5]", Valeur::Nul(), {}, 0},
        {"ACCUEIL.T1.DecalageColonneChange[5]", Valeur::Booleen(true), {{"DecalageColonneChange", {5}, ""}}, 0},
        {"ACCUEIL.T1.DecalageLigneChange[7]", Valeur::Booleen(true), {{"DecalageLigneChange", {7}, ""}}, 0},
        {"ACCUEIL.T1.DecalageLigneChange[300]", Valeur::Nul(), {}, 0},
        {"ACCUEIL.T1.ColonneTri['3']", Valeur::Booleen(true), {{"ColonneTriChoisir", {3}, ""}}, 0},
        {"ACCUEIL.T1.BloquerColonne[1.2]", Valeur::Booleen(true), {{"ColonneBloquer", {1, 2}, ""}}, 0},
        {"ACCUEIL.T1.DebloquerColonne[2]", Valeur::Booleen(true), {{"ColonneDebloquer", {2}, ""}}, 0},
        {"ACCUEIL.T1.MemorisePliage", Valeur::Booleen(true), {{"MemorisePliageLigne", {}, ""}}, 0},
        {"ACCUEIL.T1.DefileAuto", Valeur::Booleen(true), {{"LigneDefileAuto", {}, ""}}, 0},
        {"ACCUEIL.FOND.Plier[1,2,3,4]", Valeur::Nul(), {}, 0},  // no grid
    };
    // A fresh scene for each row, so the recorded calls and the recalculation count hold only that
    // row's effects.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        Scene s;
        EXPECT_EQ(s.Val(c.mot), c.attendu);
        // Each recorded call is a name, its integers and a text. The rows show that CaseChange
        // turns a decimal comma into a full stop, a back quote into an apostrophe, and drops the
        // quotes. Coordinates beyond a byte, or an unknown name, make no call and give Null.
        EXPECT_EQ(s.t1->appels, c.appels);
        EXPECT_EQ(s.scene.reinitRecalculs, c.reinitialisations);
    }
}

TEST(ProprietesValeur, TextAndRedrawActions) {
    Scene s;
    // The quotes around the new text are removed before it is stored.
    EXPECT_EQ(s.Val("ACCUEIL.FOND.TexteChange['Nouveau texte']"), Valeur::Booleen(true));
    EXPECT_EQ(s.scene.Objet(1, 1).texte, "Nouveau texte");
    EXPECT_EQ(s.Val("ACCUEIL.T1.Reaffiche"), Valeur::Booleen(true));
    ASSERT_EQ(s.scene.reaffiches.size(), 1u);
    // Reaffiche records the page and object it was asked to redraw.
    EXPECT_EQ(s.scene.reaffiches[0], std::make_pair(1, 2));
}

// The value is copied, not the text its cell shows: a shown figure may be
// rounded, a shown date a month's name.
TEST(ProprietesValeur, CopieSiVideCopiesTheValueIntoEmptyRows) {
    Scene s;
    FakeGrille& g = *s.t1;
    // Only the cells set below count in the zone [1,1,3,4]: column 1 is the source, columns 2 to 3
    // are the rows checked for emptiness.
    g.valeurs.clear();
    g.Met(1, 1, Valeur::Double(5.25));  // copied: row empty after column 1
    g.Met(1, 2, Valeur::Double(0));  // source 0: not copied
    g.Met(1, 3, Valeur::Double(7));  // row holds a value: not copied
    g.Met(3, 3, Valeur::Chaine("x"));
    g.Met(1, 4, Valeur::Double(8));  // only zeros, empty texts and errors: copied
    g.Met(2, 4, Valeur::Chaine("0"));
    g.Met(3, 4, Valeur::Erreur(1));
    g.affichages[{1, 1}] = "5,3";
    g.affichages[{1, 4}] = "8,00";

    EXPECT_EQ(s.Val("ACCUEIL.T1.CopieSiVide[1,1,3,4]"), Valeur());
    // The first call returns an empty Valeur() and makes no call, because cell (2, 1) is not yet
    // marked in invalidations.
    EXPECT_TRUE(g.appels.empty()) << "nothing happens unless (c1 + 1, r1) is marked";

    // Marks (c1 + 1, r1) = (2, 1), which lets the copy run.
    g.invalidations[{2, 1}] = 1;
    EXPECT_EQ(s.Val("ACCUEIL.T1.CopieSiVide[1,1,3,4]"), Valeur());
    // With the source's kind and its shown text, for a target of another kind.
    const std::vector<AppelGrille> attendus{{"CaseValeurEntrer", {2, 1, 1, -1}, "5,25|5,3"},
                                            {"CaseValeurEntrer", {2, 4, 1, -1}, "8|8,00"}};
    // Rows 1 and 4 are copied. Each call carries the source value as text and its shown text,
    // joined by a bar: 5,25|5,3 and 8|8,00.
    EXPECT_EQ(g.appels, attendus);
    // The target keeps the source's Double 5.25, not the rounded 5,3 its cell showed.
    EXPECT_EQ(g.valeurs[std::pair(2, 1)], Valeur::Double(5.25));
}

TEST(ProprietesValeur, BoundsAndFailuresGiveNull) {
    Scene s;
    const struct {
        std::int16_t page, objet, propriete;
    } hors[] = {{0, 1, 2}, {3, 1, 2}, {1, 0, 2}, {1, 3, 2}, {1, 1, 0}, {1, 1, 40}, {-1, -1, -1}};
    for (const auto& h : hors) {
        EXPECT_EQ(ObjetValeurConsultationGet(s.scene, h.page, h.objet, h.propriete, ""), Valeur::Nul());
    }
    // Short or empty packed texts.
    EXPECT_EQ(VarSceneValeur(std::string_view{}, s.env.services), Valeur::Nul());
    // Case with no coordinates, and Somme with two of its four, must read as Null rather than past
    // the end of the text.
    EXPECT_EQ(VarSceneValeur(Octets({1, 2, 10}), s.env.services), Valeur::Nul());
    EXPECT_EQ(VarSceneValeur(Octets({1, 2, 12, 1, 1}), s.env.services), Valeur::Nul());

    // A failing service: the reference gives Null, nothing escapes.
    struct SceneEnPanne : FakeScene {
        // Property 15 on object 1 reaches Reaffiche. The exception thrown here must be caught
        // inside VarSceneValeur and turned into Null.
        void Reaffiche(std::int16_t, std::int16_t) override { throw ErreurExecution(65000, "A225"); }
    } panne;
    panne.AjoutePage("P");
    panne.AjouteObjet(1, "O", 4);
    EXPECT_EQ(VarSceneValeur(Octets({1, 1, 15}), panne), Valeur::Nul());
}

TEST(ProprieteKORNum, NamesAreCaseInsensitive) {
    EXPECT_EQ(ProprieteKORNum("case"), 10);
    EXPECT_EQ(ProprieteKORNum("CASE"), 10);
    EXPECT_EQ(ProprieteKORNum("Case"), 10);
    EXPECT_EQ(ProprieteKORNum("DecaleX"), 1);
    EXPECT_EQ(ProprieteKORNum("copiesivide"), 39);
    EXPECT_EQ(ProprieteKORNum("CaseChangeCouleurFond"), 36);
    // Names must match in full: the prefix Cas gives 0, as does an empty name.
    EXPECT_EQ(ProprieteKORNum("Cas"), 0);
    EXPECT_EQ(ProprieteKORNum(""), 0);
}

}  // namespace
}  // namespace korv::formula
