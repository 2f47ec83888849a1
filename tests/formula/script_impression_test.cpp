/*
 * Tests that the print and export formula functions, evaluated through the internal programming
 * layer, reach a recording fake print job with the expected calls and give the expected values.
 * Banc chains a scene, a script-services fake, the print functions, the formula services and the
 * programme, each built on the ones before it. Page DEBUT supplies the objects the formulas name.
 * Cases run with the scene in play mode or not, with no print job, and as a whole script.
 * Evaluated text and recorded calls are the checks.
 */
#include "formula/script_impression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "formula/script_programme.h"
#include "formula/services_script_fake.h"
#include "formula/travail_impression_fake.h"

namespace korv::formula::test {
namespace {

using Appels = std::vector<std::string>;

// Page DEBUT (FOND, TEXTE with its header text) in play, a recording print job.
struct Banc {
    // Members are constructed in declaration order and each later one binds to earlier ones, so
    // this order must not change.
    Environnement env;
    ServicesScriptFactice services;
    TravailImpressionFactice travail;
    FonctionsImpression impression{env.scene, services, &env.actions};
    ServicesFormule formule{env.scene, env.systeme, env.variables, &impression};
    ProgrammationInterne programme{formule, services};

    // DEBUT becomes page 1, and FOND and TEXTE become objects 1 and 2, as the expected
    // "ImprimeAjouteObjet 1 2" and "1 1" show.
    Banc() {
        const auto p = env.scene.AjoutePage("DEBUT");
        env.scene.AjouteObjet(p, "FOND", 1);
        env.scene.AjouteObjet(p, "TEXTE", 4);
        // The key {1, 2} is page 1, object TEXTE, which is why header and footer calls carry
        // "<b>Plan</b>".
        services.textes[{1, 2}] = "<b>Plan</b>";
        // Without this link the print functions still return values but record nothing, as
        // WithoutPrintJobOrForOtherFunctions checks.
        services.impression = &travail;
    }
    std::string Evalue(const std::string& texte) { return programme.ProgExprEvalue(texte); }
};

TEST(PrintFunctions, ReachThePrintJob) {
    struct Cas {
        const char* formule;
        bool jeu;               // play mode
        const char* resultat;   // text form of the formula's value
        Appels appels;
    };
    // A true flag reaches the job as -1, as in "ImprimeEnTeteFixe <b>Plan</b> -1 0" for flags 1
    // and 0. EXPORTEOBJET passes -1 when it has no option and 0 when it has one. Outside play,
    // each case keeps its result but makes no call.
    const Cas cas[] = {
        {"IMPRIMEPREPAREDEBUT(1)", true, "1", {"ImprimePrepareDebut 1"}},
        {"IMPRIMEPREPAREDEBUT(1)", false, "1", {}},
        {"IMPRIMEMARGES(10;20;30;40;5;6,5)", true, "0", {"ImprimeMargesFixe 10 20 30 40 5 6,5"}},
        {"IMPRIMEMARGES(10;20;30;40;5;6)", false, "0", {}},
        {"IMPRIMEMARGES(10;20)", true, "", {}},  // too few values: the stack stays, no single value
        {"IMPRIMEENTETE('DEBUT';'TEXTE';1;0)", true, "0", {"ImprimeEnTeteFixe <b>Plan</b> -1 0"}},
        {"IMPRIMEPIEDDEPAGE('debut';'texte';0;1)", true, "0", {"ImprimePiedDePageFixe <b>Plan</b> 0 -1"}},
        {"IMPRIMEENTETE('DEBUT';'AUCUN';1;0)", true, "0", {}},
        {"IMPRIMEOBJET('DEBUT';'TEXTE';'TITRE';'SAUTEPAGE';2)", true, "0",
         {"ImprimeAjouteObjet 1 2 [SAUTEPAGE|TITRE]"}},
        {"IMPRIMEOBJET('DEBUT';'TEXTE';12;1)", true, "0", {"ImprimeAjouteObjet 1 2 [12]"}},
        {"IMPRIMEOBJET('DEBUT';'TEXTE';0)", true, "0", {"ImprimeAjouteObjet 1 2 []"}},
        {"IMPRIMEOBJET('DEBUT';'TEXTE';'TITRE';1)", false, "0", {}},
        {"IMPRIMEOBJET('AILLEURS';'TEXTE';0)", true, "0", {}},
        {"IMPRIMEOBJET('DEBUT';'TEXTE';3)", true, "", {}},  // more options than values: Null
        {"IMPRIMEOBJET('ORVANE';'Redactionnel';0)", true, "0", {"RedactionImprimeExporte REDACTIONNEL 0"}},
        {"IMPRIMEOBJET('ORVANE';'REDACSYNTHETIQUE';0)", true, "0", {"RedactionImprimeExporte REDACSYNTHETIQUE 0"}},
        {"IMPRIMEOBJET('ORVANE';'PAGEMETHODEETAPE3';0)", true, "0",
         {"NumeroEtape ETAPE3", "EtapeImprimeExporte 3 0"}},
        // Without a code: the current step, as the method module answers it.
        {"IMPRIMEOBJET('ORVANE';'PageMethode';0)", true, "0", {"NumeroEtape ", "EtapeImprimeExporte 3 0"}},
        {"IMPRIMESAUTEPAGE(1)", true, "1", {"ImprimeAjoutePage 1"}},
        {"IMPRIMEPREPAREFIN(1)", true, "1",
         {"MessageFenetreFerme", "ImpressionPremierNumeroFixe 1", "ApercuDejaPrepare 0", "Imprime"}},
        {"IMPRIMEPREPAREFIN(1)", false, "1", {}},
        {"EXPORTEDEBUT(4)", true, "4", {"ExportationFenetreOuvre 4"}},
        {"EXPORTEOBJET('DEBUT';'RTF_TEXTE')", true, "0", {"TexteRTFInsereTableaux 1 2 -1"}},
        {"EXPORTEOBJET('DEBUT';'TEXTE';'OPT')", true, "0", {"TexteRTFInsereTableaux 1 2 0"}},
        {"EXPORTEOBJET('DEBUT';'TEXTE')", false, "0", {}},
        {"EXPORTEOBJET('METHODE';'tout')", true, "0", {"MethodeTextesExporte TOUT"}},
        {"EXPORTEOBJET('ORVANE';'REDACTIONNEL')", true, "0", {"RedactionImprimeExporte REDACTIONNEL -1"}},
        {"EXPORTEOBJET('ORVANE';'REDACSYNTHETIQUE')", true, "0", {}},
        {"EXPORTEOBJET('ORVANE';'PAGEMETHODEETAPE3')", true, "0",
         {"NumeroEtape ETAPE3", "EtapeImprimeExporte 3 -1"}},
        {"EXPORTEFIN(2)", true, "2", {"ExporteTextesOuTableaux 2"}},
        {"EXPORTEIMPRIMEPAGE(0)", false, "4", {}},
        {"MAJSOMMAIRE('DEBUT';'TEXTE';2)", true, "0", {"SommaireMettreAJour 1 2 2"}},
        // An unknown page or object updates nothing; its arguments go all the
        // same, and the formula around it computes.
        {"MAJSOMMAIRE('DEBUT';'AUCUN';2)", true, "0", {}},
        {"5+MAJSOMMAIRE('DEBUT';'AUCUN';7)", true, "5", {}},
        {"5+MAJSOMMAIRE('AILLEURS';'TEXTE';7)", true, "5", {}},
        {"5+MAJSOMMAIRE('DEBUT';'TEXTE';7)", true, "5", {"SommaireMettreAJour 1 2 7"}},
    };
    for (const auto& c : cas) {
        // A fresh bench per case, so recorded calls and options never carry over from one case to
        // the next.
        Banc b;
        b.env.scene.modeProgramme = c.jeu ? 3 : 0;
        // EXPORTEIMPRIMEPAGE(0) outside play answers "4" from this job mode.
        b.travail.mode = 4;
        // NumeroEtape answers 3 whatever code it gets, so both 'PAGEMETHODEETAPE3' and the
        // code-less 'PageMethode' export step 3.
        b.travail.etapeTrouvee = 3;
        EXPECT_EQ(b.Evalue(c.formule), c.resultat) << c.formule;
        EXPECT_EQ(b.travail.appels, c.appels) << c.formule;
    }
}

TEST(PrintFunctions, OptionList) {
    Banc b;
    b.env.scene.modeProgramme = 0;  // filled outside play too
    b.Evalue("IMPRIMEOBJET('DEBUT';'TEXTE';'TITRE';'SAUTEPAGE';2)");
    // Two options were given, so the count is 2.
    EXPECT_EQ(b.impression.Options().nombre, 2);
    // The options come back in reverse of their written order: 'TITRE';'SAUTEPAGE' reads SAUTEPAGE
    // first.
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(1)"), "SAUTEPAGE");
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(2)"), "TITRE");
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(3)"), "");  // outside the list: Null
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(0)"), "");
    // A count of 0 keeps the earlier elements, not counted: they are out of
    // reach of IMPRIMEOPTION.
    b.Evalue("IMPRIMEOBJET('DEBUT';'TEXTE';0)");
    // The stored elements are not cleared, but only the first `nombre` of them can be read.
    EXPECT_EQ(b.impression.Options().nombre, 0);
    EXPECT_EQ(b.impression.Options().elements.size(), 2u);
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(1)"), "");
    // A new list of one overwrites the first element, and the count of 1 hides the stale second
    // one.
    b.Evalue("IMPRIMEOBJET('DEBUT';'TEXTE';'A';1)");
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(1)"), "A");
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(2)"), "");
    // EXPORTEOBJET's option is kept as it stands, quotes included.
    b.Evalue("EXPORTEOBJET('DEBUT';'TEXTE';'OPT')");
    EXPECT_EQ(b.impression.Options().nombre, 1);
    EXPECT_EQ(b.Evalue("IMPRIMEOPTION(1)"), "'OPT'");
}

TEST(PrintFunctions, APrintScriptInOrder) {
    Banc b;
    // R exists so that each script line's QUE assignment has a variable to set.
    b.env.variables.VarCree("R", Valeur{}, 1);
    const std::string script =
        "QUE R = IMPRIMEPREPAREDEBUT(1)\r\n"
        "QUE R = IMPRIMEMARGES(10;10;10;10;5;5)\r\n"
        "QUE R = IMPRIMEENTETE('DEBUT';'TEXTE';1;1)\r\n"
        "QUE R = IMPRIMEOBJET('DEBUT';'TEXTE';'TITRE';1)\r\n"
        "QUE R = IMPRIMESAUTEPAGE(0)\r\n"
        "QUE R = IMPRIMEOBJET('DEBUT';'FOND';0)\r\n"
        "QUE R = IMPRIMEPREPAREFIN(1)";
    b.programme.ProgScriptExecute(script, 1, -1, "");
    // The calls follow the script's line order, and IMPRIMEPREPAREFIN expands into its four calls.
    EXPECT_EQ(b.travail.appels,
              (Appels{"ImprimePrepareDebut 1", "ImprimeMargesFixe 10 10 10 10 5 5", "ImprimeEnTeteFixe <b>Plan</b> -1 -1",
                      "ImprimeAjouteObjet 1 2 [TITRE]", "ImprimeAjoutePage 0", "ImprimeAjouteObjet 1 1 []",
                      "MessageFenetreFerme", "ImpressionPremierNumeroFixe 1", "ApercuDejaPrepare 0", "Imprime"}));
}

TEST(PrintFunctions, WithoutPrintJobOrForOtherFunctions) {
    Banc b;
    b.services.impression = nullptr;
    EXPECT_EQ(b.Evalue("IMPRIMEOBJET('DEBUT';'TEXTE';'TITRE';1)"), "0");
    // With no print job, EXPORTEIMPRIMEPAGE gives 0 instead of the job's mode.
    EXPECT_EQ(b.Evalue("EXPORTEIMPRIMEPAGE(7)"), "0");
    EXPECT_EQ(b.Evalue("IMPRIMEPREPAREFIN(1)"), "1");
    // Functions that are not about printing go on to the next handler.
    b.Evalue("CASECHANGEVARIABLE('DEBUT';'TEXTE';1;1;'x')");
    // The print functions were given env.actions as their next handler, so a non-print function
    // lands there with code 24.
    EXPECT_EQ(b.env.actions.codes, std::vector<int>{24});
}

}  // namespace
}  // namespace korv::formula::test
