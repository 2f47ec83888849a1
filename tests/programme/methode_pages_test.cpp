// The method's pages built for the current step on the composed program:
// menu pages list the step's sub-steps with their titles and seen marks,
// automatic pages read the step's texts from the files beside the scene
// folder (named as a scene names them: drive, upper case, "\"), cut the
// learn-more text into its menu and its sections, fold the tabs of the
// texts the step lacks, and the method-text boxes are hidden, placed and
// emptied as pages change.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "display/fenetre.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/texte_casse.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/methode/etapes_methode.h"
#include "programme/pilote_programme.h"
#include "rtf/lecteur.h"

#include <QImage>

namespace korv::programme {
namespace {

namespace fs = std::filesystem;
using testsupport::PiloteProgramme;

// Pages follow in the order of the Page enum, counted from 1, and objects within a page are
// counted from 1 too. So B's element names COCHE, the fifteenth object of page 3. Page 4's panel
// element names REDACTION, its sixth object, and page 9's names R. Page 10's names an object 99
// that the page does not have, and page 11's panel has no element at all.
constexpr const char* kScene = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
page
object kind=fond name="METMENU" rect=0,0,9600,7200
object kind=texte name="METTITRE" rect=600,300,8400,400 text="ancien"
object kind=texte name="INVISTEXT1" rect=600,900,8400,400
object kind=texte name="INVISTEXT2" rect=600,1500,8400,400
object kind=texte name="INVISLIGN12" rect=600,2100,8400,400 G4=3
page
object kind=fond name="METSOUSMENU" rect=0,0,9600,7200
object kind=texte name="METTITRE" rect=600,300,8400,400
object kind=texte name="MetTitreEnfant" rect=600,700,8400,400
object kind=texte name="METTITREENFANTFOND" rect=600,700,8400,400 G4=3
object kind=texte name="INVISTEXT1" rect=600,1200,8400,400
object kind=texte name="INVISTEXT2" rect=600,1600,8400,400
object kind=texte name="INVISTEXT3" rect=600,2000,8400,400
object kind=texte name="INVISTEXT4" rect=600,2400,8400,400
object kind=texte name="INVISTEXT5" rect=600,2800,8400,400 text="garde"
object kind=image name="INVISVUES1" rect=300,1200,300,300
object kind=image name="INVISVUES2" rect=300,1600,300,300
object kind=image name="INVISLIGN5" rect=300,2800,300,300
object kind=image name="INVISSANSNUMERO" rect=300,3200,300,300 G4=7
object kind=image name="VUPASVU" rect=9000,300,300,300
object kind=action name="COCHE" A1=11 B3=1 text="QUE PASSEVALEUR = CHANGEVUPASVU()"
object kind=bouton name="B" rect=0,6000,1200,600 C1=1 D1=12632256
  element page=3 object=15 param=0 events=2
object kind=rtf name="TITREMETAUTOSOUS1" rect=600,4400,8400,400 G3=2
page
object kind=fond name="METAUTOMET" rect=0,0,9600,7200
object kind=texte name="METTITRE" rect=600,300,8400,400
object kind=rtf name="TEXTEMET" rect=600,900,8400,3000
object kind=tableau name="ONGLETAUTO" rect=600,6300,8400,600
  grid cols=7 rows=2
object kind=image name="VUPASVU" rect=9000,300,300,300
object kind=rtf name="REDACTION" rect=600,4000,8400,1500
object kind=action name="PANNEAU" A1=16 text="METAUTO"
  element page=4 object=6 param=0 events=0
page
object kind=fond name="METAUTOSAV" rect=0,0,9600,7200
object kind=rtf name="TEXTEMET" rect=600,900,8400,3000
object kind=rtf name="MENUSAV" rect=600,4200,8400,1500
page
object kind=fond name="METAUTOEXP" rect=0,0,9600,7200
object kind=rtf name="TEXTEMET" rect=600,900,8400,3000 text="{\\rtf1 avant}"
page
object kind=fond name="METAUTOTXT" rect=0,0,9600,7200
object kind=rtf name="TEXTEMET" rect=600,900,8400,3000 file="X.RTF"
page
object kind=fond name="EXPLICGENERIQUE" rect=0,0,9600,7200
object kind=texte name="EXPLICTITRE" rect=600,300,8400,400
object kind=rtf name="TEXTEMET" rect=600,900,8400,3000
page
object kind=fond name="PANNEAULU" rect=0,0,9600,7200
object kind=rtf name="R" rect=600,900,8400,3000
object kind=action name="PANNEAU" A1=16 A3=2 text="PANNEAULU,R"
  element page=9 object=2 param=0 events=0
page
object kind=fond name="PANNEAUHORS" rect=0,0,9600,7200
object kind=action name="PANNEAU" A1=16 text="METAUTO"
  element page=10 object=99 param=0 events=0
page
object kind=fond name="PANNEAUVIDE" rect=0,0,9600,7200
object kind=action name="PANNEAU" A1=16 text="METAUTO"
)S";

// Values start at 1 so that each one is the number of the scene page at the same position: DEBUT
// is page 1 and PANNEAUVIDE is page 11.
enum Page {
    kDebut = 1,
    kMenu,
    kSousMenu,
    kAutoMet,
    kAutoSav,
    kAutoExp,
    kAutoTxt,
    kAide,
    kPanneauLu,
    kPanneauHors,
    kPanneauVide
};

// Each test gets a fresh driver, a folder of texts and images written beside the scene folder, and
// the scene loaded and run to rest.
class MethodePages : public ::testing::Test {
protected:
    // p is declared before racine_, so it is built first and DossierProgramme() can be called in
    // racine_'s initializer.
    MethodePages() : racine_(p.DossierProgramme()) {
        // The bullet's RTF. The learn-more test expects this exact "{\b *}" inside the built menu.
        Ecrire("boulertf.txt", "{\\b *}");
        Ecrire("TEXTES/V21/MET42.RTF", "{\\rtf1 Strat\\'e9gie produit}");
        // Per the learn-more test, the bulleted lines before the first \'a4 become the menu, and
        // what follows becomes the sections. Its lower-case name still has to be found under the
        // upper-case name the page asks for.
        Ecrire("TEXTES/V21/sav42.rtf",
               "{\\rtf1 (boule) Les prix\\par (boule) Les brevets\\'a4\\par Prix\\'a4\\par Brevets}");
        Ecrire("TEXTES/Aide/42.rtf", "{\\rtf1 Aide du 42}");
        // Nested deeper than any text the reader takes.
        Ecrire("TEXTES/V21/MET7.RTF", "{\\rtf1 " + std::string(300, '{'));
        // Seen and not-seen pictures, in mixed case, which the tests expect back as upper-case
        // paths.
        fs::create_directories(racine_ / "IMAGES" / "Tableau");
        for (const char* image : {"vu.bmp", "PASVU.BMP", "Vu01.bmp", "PASVU01.BMP"}) {
            const fs::path chemin = racine_ / "IMAGES" / "Tableau" / image;
            // A 4x4 image is enough: only the file the page points at is checked, never its
            // pixels.
            QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(chemin.string()), "BMP");
        }
        // The scene folder must exist so that the "SCENE\..\TEXTES" paths the pages build lead
        // back to the texts.
        fs::create_directories(racine_ / "scene");
        // The plan is initialised before the scene loads, in the same order as at start-up.
        p.Moteur().Plan().PlanAffaireInitialisations();  // as the start-up does
        p.ChargerScene(kScene);
        // The scene folder as a loaded scene names it.
        std::string dossier = "C:" + engine::MajusculeCp1252((racine_ / "scene").string());
        // For a root "/tmp/x", this step turns "C:/TMP/X/SCENE" into "C:\TMP\X\SCENE".
        for (char& c : dossier) c = c == '/' ? '\\' : c;
        // The trailing backslash lets "..\TEXTES" be appended, giving
        // "...\SCENE\..\TEXTES\V21\MET42.RTF".
        p.Moteur().scene.entete.repertoireScene = dossier + "\\";
        // Runs the first page's scripts, so that every test starts from a settled DEBUT page.
        p.ExecuterJusquARepos();
    }
    // Binary mode keeps the RTF bytes as written; missing parent folders are made first.
    void Ecrire(const fs::path& relatif, const std::string& octets) {
        fs::create_directories((racine_ / relatif).parent_path());
        std::ofstream(racine_ / relatif, std::ios::binary) << octets;
    }
    // Sets the current step before jumping, so the target page is built for that step. The ASSERT
    // only leaves this helper, so callers' later checks still run after a failure.
    void Aller(const char* code, int page) {
        p.Moteur().Plan().MethodeChanger(code);
        engine::SauteALaPage(p.Moteur(), page);
        p.ExecuterJusquARepos();
        ASSERT_EQ(p.Moteur().jeu.PageCourante, page);
    }
    // Looks the object up by its scene name and returns a reference into the live scene, which
    // later page changes rewrite.
    engine::ObjetPage& Objet(int page, std::string_view nom) {
        return p.Moteur().scene.Page(page).Objet(engine::NumeroObjet(p.Moteur().scene, page, nom));
    }
    plan::MethodeEtapes& Etapes() { return p.Programme().Etapes(); }
    // The title text the plan holds for the step with this code; the pages' lines are compared
    // against it.
    std::string Titre(const char* code) { return Etapes().EtapeNumeroTexte(Etapes().NumeroEtape(code)); }
    // The path, as the platform resolves it, relative to the test's folder.
    std::string Relatif(const std::string& nom) {
        // Paths that do not start with the test folder's prefix come back unchanged.
        std::string n = nom;
        const std::string base = engine::MajusculeCp1252(racine_.string());
        std::string prefixe = "C:" + base;
        for (char& c : prefixe) c = c == '/' ? '\\' : c;
        // Both sides are upper-cased, so the case of the prefix does not matter. For example,
        // "C:\TMP\X\IMAGES\TABLEAU\VU.BMP" gives "\IMAGES\TABLEAU\VU.BMP".
        if (engine::MajusculeCp1252(n).rfind(prefixe, 0) == 0) n = n.substr(prefixe.size());
        return n;
    }

    PiloteProgramme p;
    fs::path racine_;
};

// A tagged text as shown: its tags dropped (the display adds its own layout
// tags in front when it shows the object); "bold" when it holds <Gras1>.
std::string Tags(const std::string& t) {
    // The bold check looks at the whole text before any tag is dropped.
    std::string r = t.find("<Gras1>") != std::string::npos ? "bold:" : "";
    bool dans = false;
    for (const char c : t) {
        // Both brackets are dropped: '<' is seen before the append and '>' after it. For example,
        // "<Gras1>4.2" gives "bold:4.2".
        if (c == '<') dans = true;
        if (!dans) r += c;
        if (c == '>') dans = false;
    }
    return r;
}

// Returns the document's plain text in UTF-8, or "<illisible>" when the reader yields no document.
std::string Brut(const std::string& rtfTexte) {
    const auto lu = rtf::LireRtf(rtfTexte);
    return lu.document ? rtf::TexteUtf8(lu.document->TexteBrut()) : std::string("<illisible>");
}

TEST_F(MethodePages, TheMainMenuListsTheTenChaptersAndHidesNoLine) {
    // The empty code leaves no current step.
    Aller("", kMenu);
    EXPECT_EQ(Tags(Objet(kMenu, "METTITRE").texte), "") << "no current step: no title";
    EXPECT_EQ(Tags(Objet(kMenu, "INVISTEXT1").texte), "bold:" + Titre("0"));
    EXPECT_EQ(Tags(Objet(kMenu, "INVISTEXT2").texte), "bold:" + Titre("1"));
    EXPECT_EQ(Objet(kMenu, "INVISLIGN12").G[3], 3) << "the main menu's lines keep their condition";
}

// 421 is marked seen before the page is built, so its line shows VU01 while 422 shows PASVU01.
TEST_F(MethodePages, ASubMenuShowsItsStepTheParentAndAsManyLinesAsSubSteps) {
    Etapes().Etape(Etapes().NumeroEtape("421")).Vu = 1;
    Aller("42", kSousMenu);
    EXPECT_EQ(Tags(Objet(kSousMenu, "METTITRE").texte), "bold:" + Titre("4"));
    // Page texts hold single-byte \xe9, unlike Brut's UTF-8 output.
    EXPECT_EQ(Tags(Objet(kSousMenu, "MetTitreEnfant").texte), "bold:4.2. La strat\xe9gie produit");
    EXPECT_EQ(Objet(kSousMenu, "MetTitreEnfant").G[3], 0);
    EXPECT_EQ(Objet(kSousMenu, "METTITREENFANTFOND").G[3], 0);
    EXPECT_EQ(Tags(Objet(kSousMenu, "METTITREENFANTFOND").texte), "") << "a longer name takes the condition only";
    struct Ligne {
        const char* nom;
        std::string texte;
        int condition;
    };
    const Ligne lignes[] = {
        {"INVISTEXT1", "bold:" + Titre("421"), 0}, {"INVISTEXT2", "bold:" + Titre("422"), 0},
        {"INVISTEXT3", "bold:" + Titre("423"), 0}, {"INVISTEXT4", "bold:" + Titre("424"), 0},
        {"INVISTEXT5", "garde", 3},
    };
    for (const Ligne& l : lignes) {
        EXPECT_EQ(Tags(Objet(kSousMenu, l.nom).texte), l.texte) << l.nom;
        EXPECT_EQ(Objet(kSousMenu, l.nom).G[3], l.condition) << l.nom;
    }
    EXPECT_EQ(Objet(kSousMenu, "INVISLIGN5").G[3], 3);
    EXPECT_EQ(Objet(kSousMenu, "INVISSANSNUMERO").G[3], 7) << "no number: left alone";
    EXPECT_EQ(Relatif(Objet(kSousMenu, "INVISVUES1").fichier), "\\IMAGES\\TABLEAU\\VU01.BMP");
    EXPECT_EQ(Relatif(Objet(kSousMenu, "INVISVUES2").fichier), "\\IMAGES\\TABLEAU\\PASVU01.BMP");
    EXPECT_EQ(Relatif(Objet(kSousMenu, "VUPASVU").fichier), "\\IMAGES\\TABLEAU\\PASVU.BMP")
        << "step 42 is not seen while 422 is not";

    Aller("4", kSousMenu);
    EXPECT_EQ(Tags(Objet(kSousMenu, "METTITRE").texte), "bold:" + Titre("4"));
    EXPECT_EQ(Objet(kSousMenu, "MetTitreEnfant").G[3], 3) << "a chapter has no parent title";
    EXPECT_EQ(Objet(kSousMenu, "METTITREENFANTFOND").G[3], 3);
    EXPECT_EQ(Tags(Objet(kSousMenu, "INVISTEXT4").texte), "bold:" + Titre("44"));
    EXPECT_EQ(Objet(kSousMenu, "INVISTEXT4").G[3], 0);
}

TEST_F(MethodePages, AStepPageReadsItsTextFoldsTheMissingTabsAndShowsItsMark) {
    // Step 42 is seen here, so its mark on this page is VU.BMP, unlike on the sub-menu.
    Etapes().Etape(Etapes().NumeroEtape("42")).Vu = 1;
    Aller("42", kAutoMet);
    EXPECT_EQ(Tags(Objet(kAutoMet, "METTITRE").texte), "bold:4.2. La strat\xe9gie produit");
    const engine::ObjetPage& texte = Objet(kAutoMet, "TEXTEMET");
    EXPECT_EQ(Relatif(texte.fichier), "\\SCENE\\..\\TEXTES\\V21\\MET42.RTF");
    EXPECT_EQ(Brut(texte.texte), "Stratégie produit");
    EXPECT_EQ(Relatif(Objet(kAutoMet, "VUPASVU").fichier), "\\IMAGES\\TABLEAU\\VU.BMP");
    EXPECT_TRUE(p.Messages().messages.empty());

    // Object 4 of page 4 is ONGLETAUTO; the tab grid is found by its page and object numbers.
    grid::TableauClasse* onglets = p.Programme().Grilles().Cherche(kAutoMet, 4);
    ASSERT_NE(onglets, nullptr);
    // MET and SAV exist, EXP not; 42 has no tool table.
    const std::int16_t plie42[] = {0, 0, -1, 0, -1, 0, 0};
    // Columns are counted from 1. -1 marks a folded tab and 0 one left open.
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(onglets->Colonne(c).Pliee, plie42[c - 1]) << "column " << c;

    // Step 11: no text at all, but its tool table.
    Aller("11", kAutoMet);
    const std::int16_t plie11[] = {0, -1, -1, -1, 0, 0, 0};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(onglets->Colonne(c).Pliee, plie11[c - 1]) << "column " << c;
    EXPECT_EQ(Brut(Objet(kAutoMet, "TEXTEMET").texte), "Stratégie produit") << "a missing text leaves the text";
    EXPECT_EQ(Relatif(Objet(kAutoMet, "TEXTEMET").fichier), "\\SCENE\\..\\TEXTES\\V21\\MET11.RTF");
    EXPECT_TRUE(p.Messages().messages.empty()) << "a missing file is no error";
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST_F(MethodePages, ADamagedTextIsSaidOnceAndShowsNothing) {
    // Visiting 42 first puts a readable text in the object, so the empty text after 7 shows the
    // damaged file clearing it.
    Aller("42", kAutoMet);
    Aller("7", kAutoMet);
    // The failure is reported once, with the program's title on the box.
    ASSERT_EQ(p.Messages().messages.size(), 1u);
    EXPECT_EQ(p.Messages().messages[0].texte, "Impossible de lire le fichier RTF");
    EXPECT_EQ(p.Messages().messages[0].titre, "Corvanne Rarevive Zaru");
    EXPECT_EQ(Objet(kAutoMet, "TEXTEMET").texte, "");
}

TEST_F(MethodePages, TheLearnMoreTextIsCutIntoItsMenuWithBulletsAndItsSections) {
    Aller("42", kAutoSav);
    const std::string menu = Objet(kAutoSav, "MENUSAV").texte;
    EXPECT_NE(menu.find("{\\b *}"), std::string::npos) << menu;
    // Each "(boule)" is replaced by the bullet, and each line ends with "\r\n".
    EXPECT_EQ(Brut(menu), "* Les prix\r\n* Les brevets\r\n");
    EXPECT_EQ(Brut(Objet(kAutoSav, "TEXTEMET").texte), "\r\nPrix\xc2\xa4\r\nBrevets");
    // Both boxes show them, over their objects.
    EXPECT_TRUE(p.MenuSav().visible);
    EXPECT_EQ(p.MenuSav().boite.Texte(), "* Les prix\r\n* Les brevets\r\n");
    // At 15 twips per pixel: 600/15 = 40, 4200/15 = 280, 8400/15 = 560, and 1500/15 = 100.
    EXPECT_EQ(p.MenuSav().x, 40);
    EXPECT_EQ(p.MenuSav().y, 280);
    EXPECT_EQ(p.MenuSav().largeur, 560);
    EXPECT_EQ(p.MenuSav().hauteur, 100);
    EXPECT_TRUE(p.TexteMethode().visible);
    EXPECT_EQ(p.TexteMethode().x, 40);
}

TEST_F(MethodePages, HelpTextsTheTextlessPageAndTheHelpTitle) {
    // The help title comes from the plan's explanation title, not from the step.
    Etapes().ExplicationTitre = "Le produit";
    Aller("42", kAide);
    const std::string titre = Objet(kAide, "EXPLICTITRE").texte;
    // The display's layout tags come first, so only the end of the text is compared.
    EXPECT_TRUE(titre.ends_with("<Taille11><Gras1><HorizontalAligneGauche>Le produit")) << titre;
    EXPECT_EQ(Relatif(Objet(kAide, "TEXTEMET").fichier), "\\SCENE\\..\\TEXTES\\aide\\42.RTF");
    EXPECT_EQ(Brut(Objet(kAide, "TEXTEMET").texte), "Aide du 42");

    Aller("42", kAutoTxt);
    // The file the scene named, X.RTF, is replaced by nothing, and the text is emptied too.
    EXPECT_EQ(Objet(kAutoTxt, "TEXTEMET").fichier, "");
    EXPECT_EQ(Objet(kAutoTxt, "TEXTEMET").texte, "");

    Aller("42", kAutoExp);
    // EXP42.RTF is not on disk, so the path changes but the text the scene gave stays.
    EXPECT_EQ(Relatif(Objet(kAutoExp, "TEXTEMET").fichier), "\\SCENE\\..\\TEXTES\\V21\\EXP42.RTF");
    EXPECT_EQ(Objet(kAutoExp, "TEXTEMET").texte, "{\\rtf1 avant}");
}

TEST_F(MethodePages, ThePagesExportAndPrintFollowItsWritingPanel) {
    struct Cas {
        int page;
        bool actif;
    };
    // Page 4's panel covers REDACTION; page 9's panel carries A3=2; DEBUT has no panel; and page
    // 10's panel names an object 99 it lacks. The expected states follow in that order.
    const Cas cas[] = {{kAutoMet, true}, {kPanneauLu, false}, {kDebut, false}, {kPanneauHors, true}};
    for (const Cas& c : cas) {
        Aller("42", c.page);
        EXPECT_EQ(p.Fenetre().actifs[engine::Menu::ExporterPageRtf], c.actif) << c.page;
        EXPECT_EQ(p.Fenetre().actifs[engine::Menu::ImprimerPage], c.actif) << c.page;
    }
}

// A panel naming an object the page does not have, or naming none, is not
// placed: it stays where the last page put it.
TEST_F(MethodePages, APanelTargetOutsideThePageOrNoneIsIgnored) {
    for (const int page : {kPanneauHors, kPanneauVide}) {
        // Going back to page 4 on each pass resets the panel's place before the page under test.
        Aller("42", kAutoMet);
        const int x = p.Redaction().x, y = p.Redaction().y, l = p.Redaction().largeur, h = p.Redaction().hauteur;
        // 4000 twips, raised by the rows the accents of its text's fonts may ink.
        ASSERT_LE(y, 267);
        ASSERT_GE(y, 264);
        Aller("42", page);
        EXPECT_EQ(p.Redaction().x, x) << page;
        EXPECT_EQ(p.Redaction().y, y) << page;
        EXPECT_EQ(p.Redaction().largeur, l) << page;
        EXPECT_EQ(p.Redaction().hauteur, h) << page;
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST_F(MethodePages, TheMethodBoxesAreHiddenOnOtherPagesAndEmptiedOnEachChange) {
    Aller("42", kAutoSav);
    ASSERT_TRUE(p.MenuSav().visible);
    ASSERT_NE(p.MenuSav().boite.Texte(), "");
    // DEBUT has no method objects, so both boxes must be hidden and their texts cleared.
    Aller("42", kDebut);
    EXPECT_FALSE(p.MenuSav().visible);
    EXPECT_FALSE(p.TexteMethode().visible);
    EXPECT_EQ(p.MenuSav().boite.Texte(), "");
    EXPECT_EQ(p.TexteMethode().boite.Texte(), "");
}

// Both boxes follow the page's scroll (150 twips down: 10 pixels): the
// explanation box stays where the page's drawing of its text put it (its
// text centred on its object when shorter, the rows of its accents kept over
// it), whatever height it was last given.
TEST_F(MethodePages, TheMethodBoxesFollowTheirObjectsWhenThePageScrolls) {
    Aller("42", kAutoSav);
    const int y = p.TexteMethode().y, hauteur = p.TexteMethode().hauteur;
    ASSERT_GT(hauteur, 0);
    for (const int hauteurBoite : {50, 200, 300}) {
        // Changing the box's height before each scroll shows that its placement does not depend on
        // the height it was last given.
        p.TexteMethode().hauteur = hauteurBoite;
        // The page scrolls by 150 twips, which is 10 pixels at 15 twips per pixel.
        display::MajFenetreAffichageDecalage(p.Programme().Affichage(), 150, 0);
        EXPECT_EQ(p.TexteMethode().x, 40) << hauteurBoite;
        EXPECT_EQ(p.TexteMethode().y, y - 10) << hauteurBoite;
        EXPECT_EQ(p.TexteMethode().largeur, 560) << hauteurBoite;
        // The scroll gives the box back the height the page's drawing measured.
        EXPECT_EQ(p.TexteMethode().hauteur, hauteur) << hauteurBoite;
        EXPECT_EQ(p.MenuSav().y, 280 - 10);
        EXPECT_EQ(p.MenuSav().hauteur, 100);
    }
}

// A step title edited on its menu page is kept by its step and shown again
// the next time the page is built.
TEST_F(MethodePages, AStepTitleEditedOnTheMenuStaysWithItsStep) {
    // On the sub-menu of 42, TITREMETAUTOSOUS1 holds the title of its first sub-step, 421.
    Aller("42", kSousMenu);
    const auto t = p.Horloge().Maintenant() + 10;
    // The point (1000, 4600) lies inside TITREMETAUTOSOUS1's rectangle, which spans x 600 to 9000
    // and y 4400 to 4800.
    p.Clic(t, 1000, 4600);
    p.ExecuterJusqua(t + 100);
    auto& boite = p.BoiteEdition();
    ASSERT_TRUE(boite.visible);
    auto& riche = p.BoiteEditionRiche();
    EXPECT_EQ(riche.Texte(), "Ad\xe9quation produit/march\xe9");
    boite.PrendreFocus();
    riche.FocusDonner();
    // Puts the caret after the last character, so the typed text is appended.
    riche.SelectionFixer(riche.Longueur(), 0);
    riche.Taper(" !");
    // Key code 13 is Enter, which ends the edit and hands the text back to the step.
    ASSERT_TRUE(boite.Touche(13, 0));
    const int i421 = Etapes().NumeroEtape("421");
    EXPECT_EQ(Brut(Etapes().Etape(i421).TitreRTF), "Adéquation produit/marché !");
    // Leaving and coming back rebuilds the sub-menu from the plan, not from the old object text.
    Aller("", kDebut);
    Aller("42", kSousMenu);
    EXPECT_EQ(Brut(Objet(kSousMenu, "TITREMETAUTOSOUS1").texte), "Adéquation produit/marché !");
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST_F(MethodePages, TickingTheStepChangesItsMarksPicture) {
    // With 421 as the current step and not yet seen, its mark starts as PASVU.
    Aller("421", kSousMenu);
    ASSERT_EQ(Relatif(Objet(kSousMenu, "VUPASVU").fichier), "\\IMAGES\\TABLEAU\\PASVU.BMP");
    // Each click flips the mark: the first shows VU and the second brings PASVU back.
    for (const char* image : {"\\IMAGES\\TABLEAU\\VU.BMP", "\\IMAGES\\TABLEAU\\PASVU.BMP"}) {
        const auto t = p.Horloge().Maintenant() + 10;
        // The point (300, 6300) lies inside button B, whose element runs COCHE, the CHANGEVUPASVU
        // script.
        p.Clic(t, 300, 6300);
        p.ExecuterJusqua(t + 100);
        EXPECT_EQ(Relatif(Objet(kSousMenu, "VUPASVU").fichier), image);
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
