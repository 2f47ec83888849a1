// Which formulas only compute a value, and which scripts answer a
// recalculation: what a computation made ahead of a page's showing passes
// over.

#include "formula/effets.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "outils.h"
#include "formula/expression.h"
#include "formula/script.h"

namespace korv::formula::test {
namespace {

TEST(Effets, AFormulaActsWhenAFunctionOrPropertyItCallsActs) {
    Environnement env;
    const auto p = env.scene.AjoutePage("PAGE1");
    env.scene.AjouteObjet(p, "T1", 12);
    const struct {
        const char* texte;
        bool agit;
    } cas[] = {
        {"2+3*4", false},
        {"SI(2>1) ALORS('oui') SINON('non')", false},
        {"PAGE1.T1.Case[2,3]+PAGE1.T1.Somme[1,1,3,4]+PAGE1.T1.Max[1,1,3,4]", false},
        {"PAGE1.T1.DecalageLigne + PAGE1.T1.CaseResultatType[1,1]", false},
        // An unknown property reads as Null.
        {"PAGE1.T1.Inconnue", false},
        {"SOMMESI('PAGE1';'T1';1;1;2;2;1;0;0;0)+AMORT('PAGE1';'T1';1;1;3;1)", false},
        {"CONVTX(6)&CONVNOM(6)&DATEVERSCHAINE(45658)", false},
        // The loans, the last of the functions computed from their arguments.
        {"EMPECHEANCE(0,005;45641;45703;36;12;36000;45658;45688)+EMPCAPITAL(0,005;45641;45703;36;12;36000;45658;45688)",
         false},
        {"QUESTION('Continuer ?'; 4; 'Suite')", true},
        // Inside a branch that may not be taken: still a formula that acts.
        {"SI(2>3) ALORS(QUESTION('x'; 4; 'y')) SINON(0)", true},
        {"PAGE1.T1.Case[1,1]+PAGE1.T1.CaseChange[2,3,5]", true},
        {"PAGE1.T1.Reaffiche", true},
        {"PAGE1.T1.DecalageLigneChange[2]", true},
        {"RECALCULPAGE('PAGE1')", true},
        {"CASECHANGEVARIABLE('PAGE1';'T1';1;1;'N')", true},
        {"CLOTUREDATECOULEUR('PAGE1';'T1';3;1;14;8;45747;255)", true},
        {"IMPRIMEPREPAREDEBUT(1)", true},
        {"PAGECHARGE('x')", true},
        {"CONVUSERTAUX(6; 2)", true},
    };
    for (const auto& c : cas) {
        ExpressionClasse e;
        ASSERT_TRUE(e.Code(c.texte, env.services)) << c.texte;
        EXPECT_EQ(FormuleAEffet(e), c.agit) << c.texte << " : " << Liste(e);
    }
}

TEST(Effets, AScriptAnswersAnEventOnlyFromItsOwnSurLine) {
    const struct {
        const char* texte;
        const char* evenement;
        bool gere;
    } cas[] = {
        {"SUR RECALCUL\r\nMESSAGE 'x'", "RECALCUL", true},
        {"SUR CLIC\r\nVAPAGE A\r\n  sur  recalcchange  \nMESSAGE 'x'", "RECALCCHANGE", true},
        {"SUR RECALCUL\r\nMESSAGE 'x'", "RECALCCHANGE", false},
        {"SUR RECALCULS\rMESSAGE 'x'", "RECALCUL", false},
        {"REM SUR RECALCUL\r\nMESSAGE 'SUR RECALCUL'", "RECALCUL", false},
        {"", "RECALCUL", false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ScriptGereEvenement(c.texte, c.evenement), c.gere) << c.texte << " / " << c.evenement;
    }
}

}  // namespace
}  // namespace korv::formula::test
