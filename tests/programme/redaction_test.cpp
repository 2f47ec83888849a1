// Typing into texts on the program's own composition: the edit box over a
// tagged or rich text, its keys, the writing box over its placeholder and
// the rich-text toolbars.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "display/affichage.h"
#include "display/couleurs.h"
#include "display/surface.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "plan/barre_rtf.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "plan/redaction.h"
#include "plan/entree_page.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

const char* const kScene = R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=texte name="TITRE" rect=600,300,4500,900 G3=2 I2=40 text="<Gras1><Taille12>Bonjour"
object kind=rtf name="RICHE" rect=600,1500,8400,1200 G3=2 C1=2 D1=14745599 text=<<FIN
{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\plain\f0\fs24 Un texte\par}
FIN
object kind=texte name="SWOT" rect=600,3000,4500,900 G3=2 text="forces"
object kind=texte name="NOTE" rect=5400,3000,3600,900 G3=2 A3=1 text="note"
object kind=bouton name="SUITE" rect=600,6000,2400,600 C1=1 C2=60 D1=12632256 text="Suite"
  element page=2 object=1 param=0 events=2
page
object kind=fond name="ECRIRE" rect=0,0,9600,7200
object kind=rtf name="NOTES" rect=600,600,8400,2700 G3=2 text=<<FIN
{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\plain\f0\fs24 Mes notes\par}
FIN
object kind=action name="PANNEAU" A1=16 text="ECRIRE,NOTES"
  element page=2 object=2 param=0 events=0
object kind=rtf name="FIGE" rect=600,3600,8400,900 G3=2 A3=2 text=<<FIN
{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\plain\f0\fs24 Fig\'e9\par}
FIN
object kind=bouton name="RETOUR" rect=600,6000,2400,600 C1=1 C2=60 D1=12632256 text="Retour"
  element page=1 object=1 param=0 events=2
page
object kind=fond name="LIRE" rect=0,0,9600,7200
object kind=action name="PANNEAU" A1=16 text="ECRIRE,FIGE"
  element page=2 object=4 param=0 events=0
)S";

// A page position in twips from a pixel of the page.
int Twips(int pixel) { return pixel * 15 + 7; }

struct Banc {
    PiloteProgramme p;
    Banc() {
        p.Polices().familles = {{"Arial", false}, {"Times New Roman", false}, {"Courier New", false}};
        p.ChargerScene(kScene);
        p.ExecuterJusquARepos();
    }
    void Cliquer(int xPixel, int yPixel) {
        p.Clic(p.Horloge().Maintenant() + 10, Twips(xPixel), Twips(yPixel));
        p.ExecuterJusqua(p.Horloge().Maintenant() + 200);
    }
    void Page(int page) {
        engine::SauteALaPage(p.Moteur(), page);
        p.ExecuterJusquARepos();
    }
    const engine::ObjetPage& Objet(int page, int objet) { return p.Moteur().scene.Page(page).Objet(objet); }
    // The rows the page keeps over a rich text's box for its first line's
    // accents: a box over the object is raised by as many.
    int Dessus(int page, int objet) { return p.Programme().Affichage().EncreAuDessus(page, objet); }
    plan::BarresRTF& Barres() { return p.Programme().Barres(); }
};

rtf::Document Lu(const std::string& texte) {
    auto lu = rtf::LireRtf(texte);
    EXPECT_TRUE(lu.document) << lu.erreur;
    return lu.document ? *lu.document : rtf::Document{};
}

std::string Brut(const rtf::Document& d) { return rtf::TexteUtf8(d.TexteBrut()); }

// Whether every character of `mot` (UTF-8) stands in a bold run, and the
// rest of the text in plain ones.
bool SeulMotGras(const rtf::Document& d, const std::string& mot) {
    std::string gras;
    for (const auto& p : d.paragraphes) {
        for (const auto& m : p.morceaux) {
            if (m.format.gras) gras += rtf::TexteUtf8(m.texte);
        }
    }
    return gras == mot;
}

TEST(RedactionEdition, ATaggedTextIsEditedAfterItsTagsAndKeepsThem) {
    Banc b;
    b.Cliquer(100, 40);
    auto& boite = b.p.BoiteEdition();
    ASSERT_TRUE(boite.visible);
    EXPECT_EQ(boite.fond, 0xFFFFFF);
    EXPECT_EQ(boite.longueurMax, 40) << "the object's I2";
    EXPECT_EQ(boite.texte, "Bonjour") << "the tags stay out of the box";
    EXPECT_EQ(boite.debut, 7) << "caret at the end";
    boite.PrendreFocus();
    boite.Taper(" \xe0 tous");
    EXPECT_TRUE(boite.Touche(13, 0)) << "Enter ends the edit of an ordinary text";
    EXPECT_FALSE(boite.visible);
    // The tags before the text, the layout's included, come back unchanged.
    const std::string& t = b.Objet(1, 2).texte;
    EXPECT_TRUE(t.ends_with("<Gras1><Taille12>Bonjour \xe0 tous")) << t;
    EXPECT_EQ(t.find("Bonjour"), t.rfind('>') + 1);
    EXPECT_TRUE(b.p.Programme().Plan().PlanAffaireModifie());
    EXPECT_EQ(b.p.JournalErreurs(), "");
}

TEST(RedactionEdition, ARichTextTypedWithAccentsAndABoldWordIsReadBackThroughItsRtf) {
    Banc b;
    b.Cliquer(100, 110);
    auto& boite = b.p.BoiteEdition();
    auto& riche = b.p.BoiteEditionRiche();
    ASSERT_TRUE(boite.visible);
    EXPECT_EQ(riche.Texte(), "Un texte");
    EXPECT_EQ(b.Barres().Boite(1), &riche) << "toolbar 1 serves the edit box";
    EXPECT_TRUE(b.Barres().Etat(1).visible);
    EXPECT_EQ(boite.x, 40);
    ASSERT_GT(b.Dessus(1, 3), 0);
    EXPECT_EQ(boite.y, 100 - b.Dessus(1, 3));
    EXPECT_EQ(boite.largeur, 560);
    EXPECT_EQ(boite.fond, 14745599) << "the object's own background (C1 = 2)";

    boite.PrendreFocus();
    riche.FocusDonner();
    riche.SelectionFixer(riche.Longueur(), 0);
    riche.Taper(" \xe9t\xe9 \xe0 \xe7" "a \x80 ");
    riche.Taper("gras");
    riche.SelectionFixer(riche.Longueur() - 4, 4);
    b.Barres().GrasMouseDown(1);
    ASSERT_TRUE(boite.Touche(13, 0));

    EXPECT_FALSE(b.Barres().Etat(1).visible);
    EXPECT_EQ(b.Barres().Boite(1), nullptr);
    const rtf::Document d = Lu(b.Objet(1, 3).texte);
    EXPECT_EQ(Brut(d), "Un texte été à ça € gras");
    EXPECT_TRUE(SeulMotGras(d, "gras"));
    EXPECT_EQ(b.p.JournalErreurs(), "");
}

// Toolbar 1 over the edit box of a rich-text object: a font name and a
// size typed into its lists go on the selection only once confirmed (Enter,
// the field left), and the object keeps no font named by the letters typed
// on the way.
TEST(RedactionEdition, ANameOrSizeTypedIntoToolbarOneGoesOnTheSelectionWhenConfirmed) {
    Banc b;
    b.Cliquer(100, 110);
    auto& boite = b.p.BoiteEdition();
    auto& riche = b.p.BoiteEditionRiche();
    ASSERT_TRUE(boite.visible);
    ASSERT_EQ(riche.Texte(), "Un texte");
    boite.PrendreFocus();
    riche.FocusDonner();
    riche.SelectionFixer(3, 5);
    b.Barres().MAJMenuRTF(1);
    const std::string avant = riche.TexteRtf();
    for (const char* t : {"C", "Co", "Cou", "Courier", "Courier N", "Courier New"}) {
        b.Barres().PoliceChange(1, t);
        EXPECT_EQ(riche.TexteRtf(), avant) << "applied at \"" << t << '"';
    }
    b.Barres().PoliceKeyPress(1, 13);
    EXPECT_EQ(riche.SelPolice(), std::optional<std::string>("Courier New"));
    const std::string police = riche.TexteRtf();
    for (const char* t : {"1", "14"}) {
        b.Barres().TailleChange(1, t);
        EXPECT_EQ(riche.TexteRtf(), police) << "applied at \"" << t << '"';
    }
    b.Barres().TailleLostFocus(1);
    EXPECT_EQ(riche.SelTaille(), std::optional<double>(14.0));
    ASSERT_TRUE(boite.Touche(13, 0));

    const rtf::Document d = Lu(b.Objet(1, 3).texte);
    EXPECT_EQ(Brut(d), "Un texte");
    for (const rtf::Police& f : d.polices) {
        EXPECT_FALSE(f.nom != "Courier New" && std::string_view("Courier New").starts_with(f.nom)) << f.nom;
    }
    bool trouve = false;
    for (const auto& para : d.paragraphes) {
        for (const auto& m : para.morceaux) {
            if (m.texte != U"texte") continue;
            trouve = true;
            EXPECT_EQ(d.PoliceNumero(m.format.police)->nom, "Courier New");
            EXPECT_EQ(m.format.taille, 28);
        }
    }
    EXPECT_TRUE(trouve);
    EXPECT_EQ(b.p.JournalErreurs(), "");
}

TEST(RedactionEdition, KeysEndTheEditByTheObjectsModeAndName) {
    struct Cas {
        const char* nom;
        int x, y;
        int code, maj;
        bool fin;
    };
    // TITRE: ordinary; SWOT: Ctrl+Enter only; NOTE: A3 = 1, Ctrl+Enter only.
    const Cas cas[] = {
        {"ordinary Enter", 100, 40, 13, 0, true},     {"ordinary Tab", 100, 40, 9, 0, true},
        {"ordinary Ctrl+Enter", 100, 40, 13, 2, false}, {"SWOT Enter", 100, 210, 13, 0, false},
        {"SWOT Ctrl+Enter", 100, 210, 13, 2, true},   {"SWOT Tab", 100, 210, 9, 0, false},
        {"mode Enter", 400, 210, 13, 0, false},       {"mode Tab", 400, 210, 9, 0, false},
        {"mode Ctrl+Enter", 400, 210, 13, 2, true},   {"ordinary letter", 100, 40, 65, 0, false},
    };
    for (const Cas& c : cas) {
        Banc b;
        b.Cliquer(c.x, c.y);
        auto& boite = b.p.BoiteEdition();
        ASSERT_TRUE(boite.visible) << c.nom;
        boite.PrendreFocus();
        boite.Taper("x");
        EXPECT_EQ(boite.Touche(c.code, c.maj), c.fin) << c.nom;
        EXPECT_EQ(boite.visible, !c.fin) << c.nom;
        if (c.fin) {
            const std::string& t = b.Objet(1, c.y == 40 ? 2 : (c.x == 100 ? 4 : 5)).texte;
            EXPECT_EQ(t.back(), 'x') << c.nom << ": the text is stored before the key, which adds nothing";
        }
    }
}

// A tagged text as its reader sees it: its words and line breaks, without
// the layout the drawing adds to it.
std::string MotsEtSauts(const std::string& t) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '<') {
            r += t[i];
            continue;
        }
        const auto fin = t.find('>', i);
        if (fin == std::string::npos) break;
        if (t.compare(i, fin - i + 1, "<Cr>") == 0) r += "|";
        i = fin;
    }
    return r;
}

TEST(RedactionEdition, LinesTypedIntoANoteStayLinesOfItsTaggedText) {
    // The note ends with Ctrl+Enter so that Enter makes lines: each line
    // break typed (as the box gives it, LF or CR LF) is a line of the text
    // drawn, not two lines run together.
    struct Cas {
        const char* nom;
        const char* frappe;
    };
    const Cas cas[] = {{"LF", "un\ndeux\ntrois"}, {"CR LF", "un\r\ndeux\r\ntrois"}, {"CR", "un\rdeux\rtrois"}};
    for (const Cas& c : cas) {
        Banc b;
        b.Cliquer(400, 210);
        auto& boite = b.p.BoiteEdition();
        ASSERT_TRUE(boite.visible) << c.nom;
        boite.PrendreFocus();
        boite.SelectionFixer(0, static_cast<int>(boite.texte.size()));
        boite.Taper(c.frappe);
        ASSERT_TRUE(boite.Touche(13, 2)) << c.nom;
        const std::string& t = b.Objet(1, 5).texte;
        EXPECT_EQ(MotsEtSauts(t), "un|deux|trois") << c.nom << ": " << t;
        EXPECT_EQ(t.find_first_of("\r\n"), std::string::npos) << c.nom;

        // Edited again, the text the drawing laid out takes the new line
        // into its layout: a line of its own, not the last one run on.
        b.Cliquer(400, 210);
        ASSERT_TRUE(boite.visible) << c.nom;
        boite.PrendreFocus();
        boite.SelectionFixer(static_cast<int>(boite.texte.size()), 0);
        boite.Taper(std::string(c.frappe).substr(2, c.frappe[2] == '\r' && c.frappe[3] == '\n' ? 2 : 1) + "quatre");
        ASSERT_TRUE(boite.Touche(13, 2)) << c.nom;
        const std::string& u = b.Objet(1, 5).texte;
        EXPECT_EQ(MotsEtSauts(u), "un|deux|trois|quatre") << c.nom << ": " << u;
        const auto ligne4 = u.find("<LigneNumero4>");
        ASSERT_NE(ligne4, std::string::npos) << c.nom << ": " << u;
        EXPECT_LT(ligne4, u.find("quatre")) << c.nom << ": " << u;
        EXPECT_EQ(b.p.JournalErreurs(), "") << c.nom;
    }
}

// The first keys typed over a text of several lines, before the box has the
// focus, go at its end: the box opens over a text with the caret there, not
// its text selected. So for a tagged text of two lines (the box holds what
// follows its last tag) and for a rich text of two paragraphs; nothing of
// either is lost or doubled.
TEST(RedactionEdition, TheFirstKeysOverATextOfSeveralLinesGoAtItsEnd) {
    PiloteProgramme p;
    p.Polices().familles = {{"Arial", false}};
    p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=texte name="LIGNES" rect=600,300,4500,900 G3=2 text="un\r\ndeux"
object kind=rtf name="PARAS" rect=600,1500,8400,1200 G3=2 text=<<FIN
{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\plain\f0\fs24 Un\par deux}
FIN
)S");
    p.ExecuterJusquARepos();
    struct Cas {
        const char* nom;
        int objet, y;
    };
    for (const Cas& c : {Cas{"tagged text", 2, 700}, Cas{"rich text", 3, 2000}}) {
        SCOPED_TRACE(c.nom);
        std::int64_t t = p.Horloge().Maintenant() + 10;
        p.Clic(t, 2000, c.y);
        p.ExecuterJusqua(t + 100);
        auto& boite = p.BoiteEdition();
        ASSERT_TRUE(boite.visible);
        for (const char k : std::string("XY")) p.Frappe(t += 50, k, k);
        p.ExecuterJusqua(t + 50);
        ASSERT_TRUE(boite.Touche(13, 0));
        const std::string& texte = p.Moteur().scene.Page(1).Objet(c.objet).texte;
        if (c.objet == 2) {
            EXPECT_EQ(MotsEtSauts(texte), "un|deuxXY") << texte;
        } else {
            const auto lu = rtf::LireRtf(texte);
            ASSERT_TRUE(lu.document) << texte;
            EXPECT_EQ(rtf::TexteUtf8(lu.document->TexteBrut()), "Un\r\ndeuxXY");
        }
        EXPECT_EQ(p.JournalErreurs(), "");
    }
}

TEST(RedactionEdition, TheOpenBoxFollowsThePageWhenItScrolls) {
    Banc b;
    b.Cliquer(100, 110);
    ASSERT_TRUE(b.p.BoiteEdition().visible);
    b.p.Programme().Recepteur().Defilement(4, 20);
    EXPECT_EQ(b.p.BoiteEdition().x, 36);
    EXPECT_EQ(b.p.BoiteEdition().y, 80 - b.Dessus(1, 3));
    EXPECT_EQ(b.p.BoiteEdition().ouvertures, 1) << "moved, not opened again";
}

// Leaving the box marks the plan modified once the user typed in it, even
// the text it offered; a box nobody typed in, even ended by Enter, leaves
// the plan and the text as they were.
TEST(RedactionEdition, LeavingTheBoxMarksThePlanModifiedOnceTypedIn) {
    Banc b;
    const std::string avant = b.Objet(1, 2).texte;
    b.Cliquer(100, 40);
    b.p.Programme().Plan().PlanAffaireModifieFixer(false);
    b.p.BoiteEdition().PrendreFocus();
    b.p.BoiteEdition().PerdreFocus();
    EXPECT_FALSE(b.p.Programme().Plan().PlanAffaireModifie());
    b.p.BoiteEdition().Terminer(13);
    EXPECT_FALSE(b.p.BoiteEdition().visible);
    EXPECT_EQ(b.Objet(1, 2).texte, avant);
    EXPECT_FALSE(b.p.Programme().Plan().PlanAffaireModifie());

    b.Cliquer(100, 40);
    b.p.BoiteEdition().PrendreFocus();
    b.p.BoiteEdition().Taper("!");
    b.p.BoiteEdition().PerdreFocus();
    EXPECT_TRUE(b.p.Programme().Plan().PlanAffaireModifie());
    b.p.BoiteEdition().Terminer(13);

    // Retyped as it was offered, the text is the user's all the same.
    b.Cliquer(100, 40);
    b.p.Programme().Plan().PlanAffaireModifieFixer(false);
    auto& boite = b.p.BoiteEdition();
    boite.PrendreFocus();
    const std::string offert = boite.texte;
    boite.SelectionFixer(0, static_cast<int>(offert.size()));
    boite.Taper(offert);
    boite.PerdreFocus();
    EXPECT_TRUE(b.p.Programme().Plan().PlanAffaireModifie());
}

TEST(RedactionEdition, AClickElsewhereEndsTheEditWithoutItsEndEvent) {
    Banc b;
    b.Cliquer(100, 40);
    b.p.BoiteEdition().Taper("!");
    b.Cliquer(300, 300);
    EXPECT_FALSE(b.p.BoiteEdition().visible);
    EXPECT_TRUE(b.Objet(1, 2).texte.ends_with("<Gras1><Taille12>Bonjour!"));
}

TEST(RedactionBoite, ThePanelLiesOverItsPlaceholderWithTheObjectsText) {
    Banc b;
    b.Page(2);
    auto& panneau = b.p.Redaction();
    ASSERT_TRUE(panneau.visible);
    EXPECT_EQ(panneau.x, 40);
    ASSERT_GT(b.Dessus(2, 2), 0);
    EXPECT_EQ(panneau.y, 40 - b.Dessus(2, 2));
    EXPECT_EQ(panneau.largeur, 560);
    EXPECT_EQ(panneau.hauteur, 180 + b.Dessus(2, 2));
    EXPECT_EQ(panneau.boite.Texte(), "Mes notes");
    EXPECT_FALSE(panneau.boite.Verrouille());
    EXPECT_EQ(b.Barres().Boite(0), &panneau.boite);
    EXPECT_TRUE(b.Barres().Etat(0).visible);
    EXPECT_EQ(b.Barres().Etat(0).police, "Arial") << "the toolbar shows the selection's state once built";
    EXPECT_TRUE(b.p.Programme().Redaction().AUneSource());
}

TEST(RedactionBoite, AWrittenTextGoesBackToItsObjectOnAPageChange) {
    Banc b;
    b.Page(2);
    auto& boite = b.p.Redaction().boite;
    boite.FocusDonner();
    boite.SelectionFixer(boite.Longueur(), 0);
    boite.Taper(" \xe0 relire");
    boite.SelectionFixer(4, 5);
    b.Barres().GrasMouseDown(0);
    b.Page(1);
    const rtf::Document d = Lu(b.Objet(2, 2).texte);
    EXPECT_EQ(Brut(d), "Mes notes à relire");
    EXPECT_TRUE(SeulMotGras(d, "notes"));
    EXPECT_FALSE(b.p.Redaction().visible);
    EXPECT_FALSE(b.p.Programme().Redaction().AUneSource());
    EXPECT_EQ(b.Barres().Boite(0), nullptr);
}

// The box writes RTF in its own words: a text shown and left as it was
// keeps its bytes, and a plan opened on the writing page saves what it was
// read from.
TEST(RedactionBoite, ATextLeftAsItWasKeepsItsBytes) {
    Banc b;
    const std::string scene = b.Objet(2, 2).texte;
    const std::string chemin = b.p.DossierProgramme() + "/plan.tvr";
    auto& document = b.p.Programme().Document();
    ASSERT_EQ(document.PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
    std::ifstream lu(chemin, std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(lu), {}};
    b.Page(2);
    b.Page(1);
    EXPECT_EQ(b.Objet(2, 2).texte, scene) << "shown and left";
    b.Page(2);
    document.PlanAffaireOuvrir(chemin, false, 0);
    b.p.ExecuterJusquARepos();
    document.PlanAffaireEditionValider();
    EXPECT_EQ(document.Octets(0), octets) << "opened on the writing page";
    // Typed, then taken back: as it was.
    auto& boite = b.p.Redaction().boite;
    boite.SelectionFixer(0, 0);
    boite.Taper("X");
    boite.SelectionFixer(0, 1);
    boite.Taper("");
    b.Page(1);
    EXPECT_EQ(b.Objet(2, 2).texte, scene);
}

TEST(RedactionBoite, ATextTheUserEmptiedIsStoredToo) {
    Banc b;
    b.Page(2);
    b.p.Redaction().boite.TexteRtfFixer("");
    b.Page(1);
    EXPECT_EQ(Brut(Lu(b.Objet(2, 2).texte)), "");
}

TEST(RedactionBoite, TheInterfaceStoresKeepsOrDetachesAndTakesAReloadedText) {
    Banc b;
    b.Page(2);
    plan::Redaction& r = b.p.Programme().Redaction();
    auto& boite = b.p.Redaction().boite;
    boite.SelectionFixer(0, 0);
    boite.Taper("A ");
    r.TexteSauver(false);
    EXPECT_EQ(Brut(Lu(b.Objet(2, 2).texte)), "A Mes notes");
    EXPECT_TRUE(r.AUneSource()) << "the box still serves its object";

    b.p.Moteur().scene.Page(2).Objet(2).texte = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Charg\\'e9\\par}";
    r.ObjetRecharge(2, 3);
    EXPECT_EQ(boite.Texte(), "A Mes notes") << "another object of the page";
    r.ObjetRecharge(2, 2);
    EXPECT_EQ(boite.Texte(), "Charg\xe9");

    r.TexteSauver(true);
    EXPECT_FALSE(r.AUneSource());
    boite.Taper("perdu ");
    r.TexteSauver(true);
    EXPECT_EQ(Brut(Lu(b.Objet(2, 2).texte)), "Chargé") << "a detached box stores nothing";
}

TEST(RedactionBoite, EndingTheEditInProgressStoresMarksThePlanWhenFocusedAndKeepsTheSource) {
    Banc b;
    b.Page(2);
    auto& boite = b.p.Redaction().boite;
    b.p.Programme().Plan().PlanAffaireModifieFixer(false);
    boite.FocusDonner();
    boite.Taper("Z");
    b.p.Moteur().Plan().PlanAffaireEditionValider();
    EXPECT_TRUE(b.p.Programme().Plan().PlanAffaireModifie());
    EXPECT_FALSE(boite.AFocus()) << "the page frame takes the focus";
    EXPECT_EQ(Brut(Lu(b.Objet(2, 2).texte)), "ZMes notes");
    b.p.Programme().Plan().PlanAffaireModifieFixer(false);
    boite.Taper("Y");
    b.p.Moteur().Plan().PlanAffaireEditionValider();
    EXPECT_EQ(Brut(Lu(b.Objet(2, 2).texte)), "ZYMes notes") << "the box still serves its object";
    EXPECT_FALSE(b.p.Programme().Plan().PlanAffaireModifie()) << "no box had the focus";
}

// Written, then left for elsewhere on the page: quitting asks about saving,
// although nothing has the focus by then.
TEST(RedactionBoite, LeavingTheWritingBoxMarksThePlanModified) {
    Banc b;
    b.Page(2);
    b.p.Programme().Plan().PlanAffaireModifieFixer(false);
    auto& boite = b.p.Redaction().boite;
    boite.FocusDonner();
    boite.Taper("Z");
    boite.PerdreFocus();
    EXPECT_TRUE(b.p.Programme().Plan().PlanAffaireModifie());
    b.p.RepondreMessage(2);
    b.p.Programme().Recepteur().MenuQuitter();
    ASSERT_EQ(b.p.Messages().messages.size(), 1u);
    EXPECT_TRUE(b.p.Messages().messages[0].texte.starts_with("Voulez-vous enregistrer")) << b.p.Messages().messages[0].texte;
    EXPECT_FALSE(b.p.Moteur().fin.demandee) << "Cancel plays on";
}

// A rich text whose first line begins with an accented capital inks the
// accent over its object's top on the page: the writing panel and the edit
// box, shown over their objects, cover those rows too, so that no stray
// accent shows over them; their bottom stays the object's. (A text without
// such a capital keeps them on the object's own area, as above.)
TEST(RedactionBoite, ThePanelAndTheEditBoxCoverTheRowsTheAccentsInkOverTheirObjects) {
    PiloteProgramme p;
    p.Polices().familles = {{"Arial", false}, {"Times New Roman", false}, {"Courier New", false}};
    p.ChargerScene(R"S(
scene
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=rtf name="ETAT" rect=600,1500,8400,1200 G3=2 text=<<FIN
{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\plain\f0\fs24 \'c9tat des lieux\par}
FIN
object kind=rtf name="NOTES" rect=600,4500,8400,1200 G3=2 text=<<FIN
{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\plain\f0\fs24 \'c0 propos\par}
FIN
object kind=action name="PANNEAU" A1=16 text="DEBUT,NOTES"
  element page=1 object=3 param=0 events=0
)S");
    p.ExecuterJusquARepos();
    const display::Surface& tampon = p.Programme().Affichage().PageTampon;
    // The first row the page inks for an object whose box starts at row `haut`.
    const auto premiereEncre = [&](int haut) {
        for (int y = haut - 5; y < haut + 5; ++y) {
            for (int x = 40; x < 600; ++x) {
                if (tampon.Pixel(x, y) != display::kBlanc) return y;
            }
        }
        return haut + 5;
    };
    const int etat = premiereEncre(100);
    const int notes = premiereEncre(300);
    ASSERT_LT(etat, 100) << "the accent over the box";
    ASSERT_LT(notes, 300) << "the accent over the box";

    const auto& panneau = p.Redaction();
    ASSERT_TRUE(panneau.visible);
    EXPECT_EQ(panneau.y, notes) << "the panel";
    EXPECT_EQ(panneau.y + panneau.hauteur, 380);

    p.Clic(p.Horloge().Maintenant() + 10, Twips(100), Twips(130));
    p.ExecuterJusqua(p.Horloge().Maintenant() + 200);
    const auto& boite = p.BoiteEdition();
    ASSERT_TRUE(boite.visible);
    EXPECT_EQ(boite.y, etat) << "the edit box";
    EXPECT_EQ(boite.y + boite.hauteur, 180);
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST(RedactionBoite, ThePanelFollowsThePageWhenItScrolls) {
    Banc b;
    b.Page(2);
    b.p.Programme().Recepteur().Defilement(5, 10);
    EXPECT_EQ(b.p.Redaction().x, 35);
    EXPECT_EQ(b.p.Redaction().y, 30 - b.Dessus(2, 2));
}

TEST(RedactionBoite, TheSamplesWritingPageIsReachedFromTheStartAndLeftBack) {
    PiloteProgramme p;
    std::ifstream f(KORV_SAMPLE_SCENE, std::ios::binary);
    p.ChargerScene(std::string(std::istreambuf_iterator<char>(f), {}));
    p.ExecuterJusquARepos();
    ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
    const auto cliquer = [&p](int x, int y) {
        p.Clic(p.Horloge().Maintenant() + 10, x, y);
        p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
    };
    cliquer(7800, 300);  // "Rédaction"
    const int page = engine::NumeroDePage(p.Moteur().scene, "REDACTION");
    ASSERT_EQ(p.Moteur().jeu.PageCourante, page);
    ASSERT_TRUE(p.Redaction().visible);
    auto& boite = p.Redaction().boite;
    EXPECT_EQ(boite.Texte(), "\xc9" "crivez ici le r\xe9sum\xe9 de votre projet.");
    boite.FocusDonner();
    boite.SelectionFixer(0, 0);
    boite.Taper("Mon ");
    cliquer(1800, 6300);  // "Retour"
    EXPECT_EQ(p.Moteur().jeu.PageCourante, 1);
    EXPECT_FALSE(p.Redaction().visible);
    const int notes = engine::NumeroObjet(p.Moteur().scene, page, "NOTES");
    EXPECT_EQ(Brut(Lu(p.Moteur().scene.Page(page).Objet(notes).texte)), "Mon Écrivez ici le résumé de votre projet.");
    EXPECT_EQ(p.JournalErreurs(), "");
}

// The sample's writing page invites typing into its note of several lines:
// what is typed there is the plan's, kept by a save and given back by an
// open after a new plan, as the writing box's text and the slogan are.
TEST(RedactionBoite, WhatIsTypedIntoTheSamplesNoteIsKeptByThePlan) {
    PiloteProgramme p;
    p.Moteur().Plan().PlanAffaireInitialisations();
    testsupport::ChargerExemple(p);
    ASSERT_EQ(p.Moteur().jeu.PageCourante, 1);
    const auto cliquer = [&p](int x, int y) {
        p.Clic(p.Horloge().Maintenant() + 10, x, y);
        p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
    };
    cliquer(7800, 300);  // "R\xe9daction"
    const engine::Scene& scene = p.Moteur().scene;
    const int page = engine::NumeroDePage(scene, "REDACTION");
    ASSERT_EQ(p.Moteur().jeu.PageCourante, page);
    const auto texte = [&scene, page](const char* nom) {
        return Brut(Lu(scene.Page(page).Objet(engine::NumeroObjet(scene, page, nom)).texte));
    };
    ASSERT_EQ(texte("NOTE"), "Une note sur plusieurs lignes");
    const std::string slogan = texte("SLOGAN");

    cliquer(4800, 5250);  // the note
    auto& boite = p.BoiteEdition();
    ASSERT_TRUE(boite.visible);
    auto& riche = p.BoiteEditionRiche();
    boite.PrendreFocus();
    riche.FocusDonner();
    riche.SelectionFixer(0, riche.Longueur());
    riche.Taper("Premi\xe8re ligne\r\nSeconde ligne");
    EXPECT_FALSE(boite.Touche(13, 0)) << "Enter makes a line";
    ASSERT_TRUE(boite.Touche(13, 2)) << "Ctrl+Enter ends the note";
    const std::string tape = "Premi\xc3\xa8re ligne\r\nSeconde ligne";
    ASSERT_EQ(texte("NOTE"), tape);

    const std::string chemin = p.DossierProgramme() + "/note.tvr";
    p.RepondreFichier(chemin);
    p.Programme().Recepteur().MenuFichier(plan::CommandeFichier::EnregistrerSous);
    p.Programme().Recepteur().MenuFichier(plan::CommandeFichier::Nouveau);
    p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
    EXPECT_EQ(texte("NOTE"), "Une note sur plusieurs lignes") << "a new plan";
    p.RepondreFichier(chemin);
    p.Programme().Recepteur().MenuFichier(plan::CommandeFichier::Ouvrir);
    p.ExecuterJusqua(p.Horloge().Maintenant() + 600);
    EXPECT_EQ(texte("NOTE"), tape) << "the plan opened";
    EXPECT_EQ(texte("SLOGAN"), slogan);
    EXPECT_TRUE(p.Messages().reponses.empty()) << "every answer was asked for";
    EXPECT_TRUE(p.Dialogues().reponses.empty()) << "every file was asked for";
    EXPECT_EQ(p.JournalErreurs(), "");
}

TEST(RedactionBoite, AReadOnlyObjectLocksTheBoxWithoutToolbar) {
    Banc b;
    b.Page(3);
    auto& panneau = b.p.Redaction();
    ASSERT_TRUE(panneau.visible);
    EXPECT_TRUE(panneau.boite.Verrouille());
    EXPECT_EQ(panneau.boite.Texte(), "Fig\xe9");
    EXPECT_FALSE(b.Barres().Etat(0).visible);
    EXPECT_EQ(b.Barres().Boite(0), nullptr);
    b.Barres().SautePageClick(0);
    EXPECT_EQ(panneau.boite.Texte(), "Fig\xe9");
}

TEST(RedactionBoite, FocusIntoTheWritingBoxEndsAnOpenEditUnvalidated) {
    Banc b;
    b.Page(2);
    b.Cliquer(100, 280);  // FIGE, a rich text of the page
    ASSERT_TRUE(b.p.BoiteEdition().visible);
    b.p.Redaction().boite.FocusDonner();
    EXPECT_FALSE(b.p.BoiteEdition().visible);
}

TEST(RedactionBoite, CopyAndPasteGoToTheWritingBoxWhileFocused) {
    Banc b;
    b.Page(2);
    auto& boite = b.p.Redaction().boite;
    boite.FocusDonner();
    b.p.Programme().Recepteur().MenuCopier();
    b.p.Programme().Recepteur().MenuColler();
    EXPECT_EQ(boite.copies, 1);
    EXPECT_EQ(boite.collages, 1);
    EXPECT_EQ(b.p.JournalErreurs(), "");
}

// The toolbar against selections of the writing box.
struct BancBarre : Banc {
    plan::BoiteRicheDocument* boite = nullptr;
    BancBarre() {
        Page(2);
        boite = &p.Redaction().boite;
        boite->FocusDonner();
        boite->TexteRtfFixer(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 arial;}{\\f2 Zapf Chancery;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}"
            "\\pard\\plain\\f0\\fs24\\b gras\\b0  plain\\par"
            "\\pard\\qc\\plain\\f1\\fs28 minuscule\\par"
            "\\pard\\plain\\f2\\fs20\\cf1 inconnue\\par}");
    }
    void Selectionner(int debut, int longueur) {
        boite->SelectionFixer(debut, longueur);
        Barres().MAJMenuRTF(0);
    }
};

TEST(RedactionBarre, StylesShowMixedAndAClickGivesOrTakesTheStyle) {
    BancBarre b;
    b.Selectionner(0, 10);  // "gras plain"
    EXPECT_TRUE(b.Barres().Etat(0).gras.mixte);
    EXPECT_EQ(b.Barres().Etat(0).gras.valeur, 0);
    b.Barres().GrasMouseDown(0);
    EXPECT_EQ(b.boite->SelGras(), std::optional<bool>(true)) << "a mixed button makes the whole selection bold";
    EXPECT_EQ(b.Barres().Etat(0).gras.valeur, 1);
    EXPECT_FALSE(b.Barres().Etat(0).gras.mixte);
    b.Barres().GrasMouseDown(0);
    EXPECT_EQ(b.boite->SelGras(), std::optional<bool>(false)) << "a pressed button takes bold away";
    b.Barres().ItaliqueMouseDown(0);
    b.Barres().SouligneMouseDown(0);
    EXPECT_EQ(b.boite->SelItalique(), std::optional<bool>(true));
    EXPECT_EQ(b.boite->SelSouligne(), std::optional<bool>(true));
}

TEST(RedactionBarre, ListsAndButtonsFollowTheSelection) {
    struct Cas {
        const char* nom;
        int debut, longueur;
        const char* police;
        int index;
        const char* taille;
        bool alignementMixte;
        int gauche, centre;
        int couleur;
        std::int32_t fond;
    };
    const Cas cas[] = {
        {"Arial", 0, 4, "Arial", 0, "12", false, 1, 0, 0, 0},
        {"arial selects Arial", 12, 5, "Arial", 0, "14", false, 0, 1, 0, 0},
        {"unknown font as written", 22, 4, "Zapf Chancery", -1, "10", false, 1, 0, 0, 0x0000FF},
        {"mixed", 0, 28, "", -1, "", true, 1, 0, 1, 0},
    };
    for (const Cas& c : cas) {
        BancBarre b;
        b.Selectionner(c.debut, c.longueur);
        const plan::EtatBarreRTF& e = b.Barres().Etat(0);
        EXPECT_EQ(e.police, c.police) << c.nom;
        EXPECT_EQ(e.policeIndex, c.index) << c.nom;
        EXPECT_EQ(e.taille, c.taille) << c.nom;
        EXPECT_EQ(e.aligGauche.mixte, c.alignementMixte) << c.nom;
        if (!c.alignementMixte) {
            EXPECT_EQ(e.aligGauche.valeur, c.gauche) << c.nom;
            EXPECT_EQ(e.aligCentre.valeur, c.centre) << c.nom;
        }
        EXPECT_EQ(e.couleur, c.couleur) << c.nom;
        EXPECT_EQ(e.couleurFond, c.fond) << c.nom;
    }
    BancBarre b;
    b.Selectionner(12, 5);
    EXPECT_EQ(b.boite->SelPolice(), std::optional<std::string>("Arial")) << "the list entry is written back";
}

// A size typed in the list goes on the selection once Enter is pressed or
// the field is left, not at each keystroke; sizes under one point never.
TEST(RedactionBarre, TypedSizesApplyWhenConfirmedAndSizesUnderOnePointAreIgnored) {
    BancBarre b;
    b.Selectionner(0, 4);
    b.Barres().TailleChange(0, "1");
    EXPECT_EQ(b.boite->SelTaille(), std::optional<double>(12.0)) << "not while typed";
    b.Barres().TailleChange(0, "14");
    b.Barres().TailleKeyPress(0, 13);
    EXPECT_EQ(b.boite->SelTaille(), std::optional<double>(14.0));
    for (const char* rien : {"", "0", ".", "0.5", "x"}) {
        b.Barres().TailleChange(0, rien);
        b.Barres().TailleKeyPress(0, 13);
        b.Barres().TailleLostFocus(0);
        EXPECT_EQ(b.boite->SelTaille(), std::optional<double>(14.0)) << '"' << rien << '"';
    }
    b.Barres().TailleChange(0, "10.5pt");
    b.Barres().TailleLostFocus(0);
    EXPECT_EQ(b.boite->SelTaille(), std::optional<double>(10.5));
    b.Barres().TailleClick(0, 10);
    EXPECT_EQ(b.boite->SelTaille(), std::optional<double>(48.0));
}

// A size half a point from the selection's own goes on it, and is written
// so: the sizes the toolbar shows back are compared to a thousandth only.
TEST(RedactionBarre, ASizeHalfAPointFromTheSelectionsOwnApplies) {
    for (const char* taille : {"12.5", "11.5"}) {
        SCOPED_TRACE(taille);
        BancBarre b;
        b.Selectionner(0, 4);  // "gras", 12 points
        ASSERT_EQ(b.boite->SelTaille(), std::optional<double>(12.0));
        b.Barres().TailleChange(0, taille);
        b.Barres().TailleKeyPress(0, 13);
        EXPECT_EQ(b.boite->SelTaille(), std::optional<double>(std::stod(taille)));
        b.Selectionner(0, 4);
        EXPECT_EQ(b.Barres().Etat(0).taille, taille);
        const rtf::Document d = Lu(b.boite->TexteRtf());
        EXPECT_EQ(d.paragraphes[0].morceaux[0].format.taille, static_cast<int>(std::stod(taille) * 2));
    }
}

TEST(RedactionBarre, FontsAlignmentsAndColours) {
    BancBarre b;
    b.Selectionner(0, 28);
    b.Barres().PoliceClick(0, 1);
    EXPECT_EQ(b.boite->SelPolice(), std::optional<std::string>("Times New Roman"));
    b.Barres().PoliceChange(0, "Courier New");
    EXPECT_EQ(b.boite->SelPolice(), std::optional<std::string>("Times New Roman")) << "not while typed";
    b.Barres().PoliceKeyPress(0, 13);
    EXPECT_EQ(b.boite->SelPolice(), std::optional<std::string>("Courier New"));
    b.Barres().AligDroiteMouseDown(0);
    EXPECT_EQ(b.boite->SelAlignement(), std::optional<int>(plan::kAligneDroite));
    EXPECT_EQ(b.Barres().Etat(0).aligDroite.valeur, 1);
    EXPECT_EQ(b.Barres().Etat(0).aligGauche.valeur, 0);

    // Mixed colours: the dialog opens on black; the colour chosen goes on
    // the whole selection; a cancel changes nothing.
    b.p.DialogueCouleur().reponses.push_back({0x00FF00, {}});
    b.Barres().CouleurMouseUp(0);
    ASSERT_EQ(b.p.DialogueCouleur().appels.size(), 1u);
    EXPECT_EQ(b.p.DialogueCouleur().appels[0].couleur, 0);
    EXPECT_EQ(b.boite->SelCouleur(), std::optional<std::int32_t>(0x00FF00));
    b.Barres().CouleurMouseUp(0);
    EXPECT_EQ(b.boite->SelCouleur(), std::optional<std::int32_t>(0x00FF00));
    EXPECT_EQ(b.Barres().Etat(0).couleurFond, 0x00FF00);

    const rtf::Document d = Lu(b.boite->TexteRtf());
    EXPECT_EQ(d.PoliceNumero(d.paragraphes[0].morceaux[0].format.police)->nom, "Courier New")
        << "our writer takes the chosen font";
}

TEST(RedactionBarre, APageBreakGoesAtTheSelectionsStartAndKeepsIt) {
    BancBarre b;
    b.Selectionner(1, 2);
    b.Barres().SautePageClick(0);
    EXPECT_EQ(b.boite->Texte().substr(0, 28), "g<...nouvelle page...>ras pl");
}

TEST(RedactionBarre, NoBoxRegisteredDoesNothing) {
    Banc b;
    b.Barres().GrasMouseDown(1);
    b.Barres().SautePageClick(1);
    b.Barres().MAJMenuRTF(1);
    EXPECT_FALSE(b.Barres().Etat(1).visible);
    EXPECT_EQ(b.p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
