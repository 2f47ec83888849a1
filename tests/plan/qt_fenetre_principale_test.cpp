/*
 * Tests for the program's Qt main window, each built on a Fixture that creates the test
 * application, a RecepteurTrace that records what the window hands to the program, and a
 * QtFenetrePrincipale at 15 twips per pixel each way. Mouse, key and input-method events are sent
 * straight to the page surface (Espace) or to other widgets with sendEvent. Each test then
 * compares the receiver's recorded vectors against expected key codes and twip positions. The
 * receiver's enJeu flag gates most forwarding, so several tests clear it to check that nothing
 * passes outside play. Other tests reach menus by object name through Action and cover the plan
 * panel's splitter, the scroll bars over a page buffer, the timers and the closing paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include "plan/qt_espace_affichage.h"
#include "plan/qt_fenetre_affichage_ec.h"
#include "plan/qt_fenetre_principale.h"
#include "plan/recepteur_trace.h"
#include "platform/qt_test_app.h"
#include "plan/qt_panneau_plan.h"
#include "plan/qt_a_propos.h"
#include "plan/textes_fenetres.h"
#include <QPushButton>
#include <QTimer>

namespace korv::plan {
namespace {

using test::EvenementSouris;
using test::RecepteurTrace;
using test::Touche;

// The constructor body runs after every member is built, so the window gets the receiver's address
// before any test sends an event. Members are destroyed in reverse order, so fenetre goes before
// the recepteur it was given.
struct Fixture {
    Fixture() { fenetre.DefinirRecepteur(&recepteur); }
    // First: the application exists before any widget.
    QApplication& application = platform::ApplicationTest();
    RecepteurTrace recepteur;
    // Both scale factors are 15 twips per pixel, as the mouse test shows: pixel (10, 20) arrives
    // as (150, 300).
    QtFenetrePrincipale fenetre{15, 15};
};

// Builds a mouse event at a widget-local point, with the global point taken from the widget's own
// mapping, and delivers it synchronously so the receiver's records are updated before the next
// line. bouton is the button that changed and boutons is the set held after the event, which is
// why a release passes NoButton.
void Souris(QWidget& cible, QEvent::Type type, QPointF position, Qt::MouseButton bouton, Qt::MouseButtons boutons,
            Qt::KeyboardModifiers maj = Qt::NoModifier) {
    QMouseEvent evenement(type, position, cible.mapToGlobal(position), bouton, boutons, maj);
    QCoreApplication::sendEvent(&cible, &evenement);
}

// Key event with an empty text, so it stands for a key that types no character; repetition marks
// it as auto-repeat. The trailing underscore keeps it apart from the test::Touche record type used
// above.
void Touche_(QWidget& cible, QEvent::Type type, int cle, Qt::KeyboardModifiers maj = Qt::NoModifier,
             bool repetition = false) {
    QKeyEvent evenement(type, cle, maj, QString(), repetition);
    QCoreApplication::sendEvent(&cible, &evenement);
}

// The plan document changes the caption and "Enregistrer"; the File menu's
// plan items reach the receiver.
TEST(QtFenetrePrincipale, LegendeEnregistrerEtCommandesDuPlan) {
    Fixture f;
    // The \xE9 bytes in the caption come out as é in the title, so Legende reads its string one
    // byte per character, not as UTF-8.
    f.fenetre.Legende(std::string("Corvanne Rarevive Zaru (/tmp/\xE9t\xE9.tvr)"));
    EXPECT_EQ(f.fenetre.windowTitle(), QString::fromUtf8("Corvanne Rarevive Zaru (/tmp/été.tvr)"));
    ASSERT_NE(f.fenetre.Action("OrvMnu5"), nullptr);
    // OrvMnu5 ("Enregistrer") starts disabled, as the menu table test also expects;
    // EnregistrerActif(true) turns it on.
    EXPECT_FALSE(f.fenetre.Action("OrvMnu5")->isEnabled());
    f.fenetre.EnregistrerActif(true);
    EXPECT_TRUE(f.fenetre.Action("OrvMnu5")->isEnabled());
    // The receiver appends one command per trigger, so the expected vector follows this trigger
    // order.
    for (const char* nom : {"Orvmnu1", "OrvMnu2", "OrvMnu4", "OrvMnu5"}) f.fenetre.Action(nom)->trigger();
    EXPECT_EQ(f.recepteur.fichier, (std::vector<CommandeFichier>{CommandeFichier::Nouveau, CommandeFichier::Ouvrir,
                                                                   CommandeFichier::EnregistrerSous,
                                                                   CommandeFichier::Enregistrer}));
}

// Every plan menu command reaches the receiver, also those whose work
// comes later (printing and exporting the page): none is a dead item.
TEST(QtFenetrePrincipale, CommandesDuPlanVersLeRecepteur) {
    Fixture f;
    // Some of these items start disabled (Imprimer cette page, Arrêter), so each is enabled before
    // its trigger and a start state cannot hide the forwarding.
    const std::pair<const char*, CommandePlan> cas[] = {
        {"OrvMnuExporter", CommandePlan::Exporter},
        {"OrvMnuImprimer", CommandePlan::Imprimer},
        {"MnuExporterPageRTF", CommandePlan::ExporterPageRtf},
        {"MnuOrvImprimerPage", CommandePlan::ImprimerPage},
        {"MnuOrvAfficherPlan", CommandePlan::AfficherPlan},
        {"MnuJeuArreter", CommandePlan::ArreterJeu},
    };
    std::vector<CommandePlan> attendues;
    for (const auto& [nom, commande] : cas) {
        QAction* a = f.fenetre.Action(nom);
        ASSERT_NE(a, nullptr) << nom;
        a->setEnabled(true);
        a->trigger();
        attendues.push_back(commande);
    }
    EXPECT_EQ(f.recepteur.plan, attendues);
    // No plan command lands in the File command record.
    EXPECT_TRUE(f.recepteur.fichier.empty());
}

// The plan panel on the left, the page frame beside it past a 4-pixel band;
// dragging that band sizes the panel (never below 4 pixels) and asks for a
// new layout; its close image asks the program to hide it.
TEST(QtFenetrePrincipale, PanneauPlanEtSeparateurOuestEst) {
    // The window is sized and shown so the panel and scene geometry below are real.
    Fixture f;
    f.fenetre.resize(800, 600);
    f.fenetre.show();
    QWidget& plan = f.fenetre.PanneauPlan();
    QWidget& dessous = f.fenetre.ZoneDessous();
    // At start the panel is hidden and the scene fills from x 0.
    EXPECT_TRUE(plan.isHidden());
    EXPECT_EQ(f.fenetre.Scene().x(), 0);

    f.fenetre.PanneauPlanVisible(true);
    EXPECT_FALSE(plan.isHidden());
    EXPECT_EQ(plan.objectName(), "Plan");
    EXPECT_EQ(plan.findChild<QLabel*>("PlanTitre")->text(), "  Plan");
    // Panel 200 pixels wide and the full height of the area below; the scene begins at 204, which
    // is 200 plus the 4-pixel band.
    EXPECT_EQ(plan.geometry(), QRect(0, 0, 200, dessous.height()));
    EXPECT_EQ(f.fenetre.Scene().x(), 204);
    // The width is reported in twips: 200 × 15 = 3000.
    EXPECT_EQ(f.fenetre.PanneauPlanLargeur(), 200 * 15);
    // The page layout measures the panel it places the page beside.
    const display::MesuresFenetre mesures = FenetreAffichageEc(f.fenetre, 15, 15).Mesures();
    EXPECT_TRUE(mesures.planVisible);
    EXPECT_EQ(mesures.planLargeur, 200 * 15);
    EXPECT_EQ(mesures.largeur, dessous.width() * 15);
    // Taken now so only the drag below is counted.
    const int redimensionnements = f.recepteur.redimensionnements;

    // Over the band the pointer becomes the west-east arrow; the drag follows.
    Souris(dessous, QEvent::MouseMove, QPointF(202, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.fenetre.ZoneDessous().Pointeur(), PointeurSeparateur::OuestEst);
    EXPECT_EQ(dessous.cursor().shape(), Qt::SizeHorCursor);
    // With the west-east pointer set, a move holding the left button sets the panel width to the
    // pointer's x: 300, scene at 304, and exactly one layout request.
    Souris(dessous, QEvent::MouseMove, QPointF(300, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(plan.width(), 300);
    EXPECT_EQ(f.fenetre.Scene().x(), 304);
    EXPECT_EQ(f.recepteur.redimensionnements, redimensionnements + 1);
    // Dragging to x 1 stops at the 4-pixel floor.
    Souris(dessous, QEvent::MouseMove, QPointF(1, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(plan.width(), 4);

    // Away from the band, a drag does nothing.
    Souris(dessous, QEvent::MouseMove, QPointF(500, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.fenetre.ZoneDessous().Pointeur(), PointeurSeparateur::Defaut);
    Souris(dessous, QEvent::MouseMove, QPointF(600, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(plan.width(), 4);

    // The close button records FermerPlan with the receiver; hiding comes from
    // PanneauPlanVisible(false), which puts the scene back at x 0.
    plan.findChild<QToolButton*>("PlanFerme")->click();
    EXPECT_EQ(f.recepteur.plan, std::vector<CommandePlan>{CommandePlan::FermerPlan});
    f.fenetre.PanneauPlanVisible(false);
    EXPECT_TRUE(plan.isHidden());
    EXPECT_EQ(f.fenetre.Scene().x(), 0);
}

// Moves over the plan tree and over the page reach the tooltip's rule; page
// preparation and the end of play hide a tooltip still shown.
TEST(QtFenetrePrincipale, DeplacementsVersLaRegleDeLaBulleQueLaPreparationCache) {
    Fixture f;
    f.fenetre.resize(800, 600);
    f.fenetre.show();
    f.fenetre.PanneauPlanVisible(true);
    // Mouse moves over the tree land on its viewport, so the event is sent there.
    QWidget* vue = f.fenetre.PanneauPlan().Arbre().viewport();
    Souris(*vue, QEvent::MouseMove, QPointF(20, 20), Qt::NoButton, Qt::NoButton);
    // A move over the tree adds one tooltip entry but no page mouse record.
    EXPECT_EQ(f.recepteur.bulles, std::vector<int>{0});
    EXPECT_TRUE(f.recepteur.souris.empty()) << "the tree's moves are not the page's";
    // A move over the page adds both a tooltip entry and one mouse record.
    Souris(f.fenetre.Espace(), QEvent::MouseMove, QPointF(30, 40), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.recepteur.bulles, (std::vector<int>{0, 0}));
    EXPECT_EQ(f.recepteur.souris.size(), 1u);

    platform::FenetreBulleFactice bulle;
    f.fenetre.DefinirBulle(&bulle);
    // The tooltip is shown again before each call, so each path is checked hiding it on its own:
    // first page preparation, then the end of play.
    for (const bool finDuJeu : {false, true}) {
        bulle.Afficher(5, 5, "aide");
        if (finDuJeu) f.fenetre.FinDuJeuControles();
        else f.fenetre.CacherBulleEtChronos();
        EXPECT_FALSE(bulle.visible) << finDuJeu;
    }
    // Cleared before bulle goes out of scope so the window is not left with the address of a
    // destroyed local.
    f.fenetre.DefinirBulle(nullptr);
    f.fenetre.Fermer();
}

// "A propos": the About box, modal; its link opens through the program.
TEST(QtFenetrePrincipale, AProposModalEtSonLienParLeProgramme) {
    Fixture f;
    f.fenetre.show();
    bool vue = false;
    // The About box runs modally inside trigger(), so the checks are queued on a zero-delay timer
    // that fires from within the dialog's own event loop; clicking OK ends that loop and lets
    // trigger() return.
    QTimer::singleShot(0, [&] {
        auto* boite = dynamic_cast<FenetreAPropos*>(QApplication::activeModalWidget());
        // If no About box is the active modal widget, vue stays false and the expectation below
        // fails.
        if (!boite) return;
        vue = true;
        boite->lienUrl->click();
        boite->cmdOK->click();
    });
    f.fenetre.Action("Orvmnu12")->trigger();
    EXPECT_TRUE(vue);
    // The link goes to the receiver as one entry holding the product address constant, not
    // straight to a browser.
    EXPECT_EQ(f.recepteur.liens, std::vector<std::string>{std::string(kAdresseProduit)});
    f.fenetre.Fermer();
}

TEST(QtFenetrePrincipale, MenusParNomLegendesEtEtatsInitiaux) {
    Fixture f;
    struct Attendu {
        const char* nom;
        const char* parent;  // "" for a menu of the bar
        std::string legende;
        // Most items are enabled and visible; only entries that say otherwise set these.
        bool actif = true;
        bool visible = true;
    };
    // Caption padded with 32 spaces between word and key; the check below pins its length at 45
    // characters (7 + 32 + 6).
    const std::string quitter = "Quitter" + std::string(32, ' ') + "Alt+F4";
    const Attendu attendus[] = {
        {"MnuFichier", "", "&Fichier"},
        {"MnuQuitter", "MnuFichier", "Quitter (Alt+F4)"},
        {"MnuEdition", "", "Editon"},
        {"MnuEditionAnnuler", "MnuEdition", "Impossible d'annuler", false},
        {"dummy1", "MnuEdition", ""},
        {"MnuEditionRechercheRemplace", "MnuEdition", "Rechercher/Remplacer"},
        {"dummy10", "MnuEdition", ""},
        {"TableauRecalculReference", "MnuEdition", "Recompiler expressions et références"},
        {"TableauxRecalculerTous", "MnuEdition", "Recalculer tout"},
        {"MnuOrvCompileScripts", "MnuEdition", "Recompiler scripts"},
        {"MnuFenetres", "", "Fenêtres"},
        {"MnuAfficherBarreTitre", "MnuFenetres", "Afficher barre de titre"},
        {"MnuJeu", "", "Jeu"},
        {"MnuJeuJouer", "MnuJeu", "Jouer    (F5)"},
        {"MnuJeuArreter", "MnuJeu", "Arrêter  (ESC)", false},
        {"MnuJeuArreterSurCettePage", "MnuJeu", "Arrêter sur cette page (SHIFT+ESC)", false},
        {"MnuCtx", "", "Menus contextuels", true, false},
        {"MnuCtxClick", "MnuCtx", ""},
        {"MnuOrvFichier", "", "Fichier"},
        {"Orvmnu1", "MnuOrvFichier", "Nouveau plan d'affaires"},
        {"dummy2", "MnuOrvFichier", ""},
        {"OrvMnu2", "MnuOrvFichier", "Ouvrir un plan d'affaires..."},
        {"OrvMnu4", "MnuOrvFichier", "Enregistrer le plan d'affaires sous..."},
        {"OrvMnu5", "MnuOrvFichier", "Enregistrer", false},
        {"dummy3", "MnuOrvFichier", ""},
        {"OrvMnuExporter", "MnuOrvFichier", "Exporter..."},
        {"MnuExporterPageRTF", "MnuOrvFichier", "Exporter cette page au format RTF"},
        {"dummy4", "MnuOrvFichier", ""},
        {"OrvMnuConfigPrint", "MnuOrvFichier", "Configuration de l'imprimante..."},
        {"MnuOrvImprimerPage", "MnuOrvFichier", "Imprimer cette page", false},
        {"OrvMnuImprimer", "MnuOrvFichier", "Imprimer le plan d'affaires..."},
        {"dummy6", "MnuOrvFichier", ""},
        {"OrvMnu8", "MnuOrvFichier", quitter},
        {"MnuOrvEditer", "", "Edition"},
        {"MnuOrvCopier", "MnuOrvEditer", "Copier"},
        {"MnuOrvColler", "MnuOrvEditer", "Coller"},
        {"MnuOrvAffichage", "", "Affichage"},
        {"MnuOrvAfficherPlan", "MnuOrvAffichage", "Fenêtre plan"},
        {"MnuOrvAide", "", "?"},
        {"Orvmnu12", "MnuOrvAide", "A propos de Corvanne Rarevive Zaru"},
    };
    EXPECT_EQ(QString::fromStdString(quitter).size(), 45);

    // Order: the bar's menus, then each menu's items, as listed.
    std::vector<std::string> barre;
    // Only the bar's own top-level actions, in their on-screen order.
    for (const QAction* a : f.fenetre.menuBar()->actions()) barre.push_back(a->objectName().toStdString());
    std::vector<std::string> barreAttendue;
    for (const Attendu& a : attendus) {
        // Entries with an empty parent are the bar's menus, kept in table order.
        if (std::string(a.parent).empty()) barreAttendue.push_back(a.nom);
    }
    EXPECT_EQ(barre, barreAttendue);

    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.nom);
        QAction* action = f.fenetre.Action(a.nom);
        ASSERT_NE(action, nullptr);
        // Names beginning with "dummy" must be separators; rfind from position 0 only matches at
        // the start.
        const bool separateur = std::string(a.nom).rfind("dummy", 0) == 0;
        EXPECT_EQ(action->isSeparator(), separateur);
        if (!separateur) {
            // Separators carry no caption to compare.
            EXPECT_EQ(action->text(), QString::fromStdString(a.legende));
        }
        EXPECT_EQ(action->isVisible(), a.visible);
        // Qt counts a hidden action as disabled.
        EXPECT_EQ(action->isEnabled(), a.actif && a.visible);
        if (!std::string(a.parent).empty()) {
            // The parent's action must carry a submenu whose actions include this item.
            QMenu* parent = f.fenetre.Action(a.parent)->menu();
            ASSERT_NE(parent, nullptr);
            EXPECT_TRUE(parent->actions().contains(action));
        }
    }
    // An unknown name gives null rather than a new action.
    EXPECT_EQ(f.fenetre.Action("Inconnu"), nullptr);
}

TEST(QtFenetrePrincipale, MenusPilotesParLeMoteur) {
    Fixture f;
    // Drives the window through its engine-side base interface, as the engine would.
    engine::FenetrePrincipale& moteur = f.fenetre;
    struct Cas {
        engine::Menu menu;
        const char* nom;
    };
    // Each engine menu id must reach its named action, whether a whole menu such as Fichier or a
    // single item.
    const Cas cas[] = {
        {engine::Menu::Fichier, "MnuFichier"},
        {engine::Menu::Fenetres, "MnuFenetres"},
        {engine::Menu::Edition, "MnuEdition"},
        {engine::Menu::Jeu, "MnuJeu"},
        {engine::Menu::Aide, "MnuOrvAide"},
        {engine::Menu::FichierPlan, "MnuOrvFichier"},
        {engine::Menu::AfficherBarreTitre, "MnuAfficherBarreTitre"},
        {engine::Menu::ExporterPageRtf, "MnuExporterPageRTF"},
        {engine::Menu::ImprimerPage, "MnuOrvImprimerPage"},
        {engine::Menu::AfficherPlan, "MnuOrvAfficherPlan"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QAction* a = f.fenetre.Action(c.nom);
        ASSERT_NE(a, nullptr);
        moteur.MenuVisible(c.menu, false);
        EXPECT_FALSE(a->isVisible());
        moteur.MenuVisible(c.menu, true);
        EXPECT_TRUE(a->isVisible());
        moteur.MenuActif(c.menu, false);
        EXPECT_FALSE(a->isEnabled());
        moteur.MenuActif(c.menu, true);
        EXPECT_TRUE(a->isEnabled());
        moteur.MenuCoche(c.menu, true);
        EXPECT_TRUE(a->isChecked());
        moteur.MenuCoche(c.menu, false);
        EXPECT_FALSE(a->isChecked());
        // A state set while hidden holds once shown again.
        moteur.MenuVisible(c.menu, false);
        moteur.MenuActif(c.menu, false);
        // Disabled while hidden stays disabled once shown, even though Qt reports any hidden
        // action as disabled in between.
        moteur.MenuVisible(c.menu, true);
        EXPECT_FALSE(a->isEnabled());
        moteur.MenuVisible(c.menu, false);
        moteur.MenuActif(c.menu, true);
        // Likewise, enabling while hidden holds once shown again.
        moteur.MenuVisible(c.menu, true);
        EXPECT_TRUE(a->isEnabled());
    }
}

TEST(QtFenetrePrincipale, SourisDeLaSurfaceEnTwipsDePage) {
    Fixture f;
    EspaceAffichage& espace = f.fenetre.Espace();
    // In each record the first field is 1 for a press, 2 for a release, 3 for a move; buttons
    // count left 1, right 2, middle 4, and modifiers Shift 1, Control 2, Alt 4, so Control+Alt
    // gives 6. Positions are pixels × 15.
    Souris(espace, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Souris(espace, QEvent::MouseMove, {11, 20}, Qt::NoButton, Qt::LeftButton);
    Souris(espace, QEvent::MouseButtonRelease, {11, 20}, Qt::LeftButton, Qt::NoButton);
    // The double-click repeats the first press's record exactly, its point (150, 300) and Shift
    // included, though sent at (11, 21) with no modifier; the release after it keeps its own point
    // (165, 315).
    Souris(espace, QEvent::MouseButtonDblClick, {11, 21}, Qt::LeftButton, Qt::LeftButton);
    Souris(espace, QEvent::MouseButtonRelease, {11, 21}, Qt::LeftButton, Qt::NoButton);
    Souris(espace, QEvent::MouseButtonPress, {2, 3}, Qt::RightButton, Qt::RightButton,
           Qt::ControlModifier | Qt::AltModifier);
    // A move reports the held set, right plus middle: 2 + 4 = 6; position (4, 3) becomes (60, 45).
    Souris(espace, QEvent::MouseMove, {4, 3}, Qt::NoButton, Qt::RightButton | Qt::MiddleButton);
    EXPECT_EQ(f.recepteur.souris, (std::vector<EvenementSouris>{
                                      {1, 1, 1, 150, 300},
                                      {3, 1, 0, 165, 300},
                                      {2, 1, 0, 165, 300},
                                      {1, 1, 1, 150, 300},  // the double-click replays the down
                                      {2, 1, 0, 165, 315},
                                      {1, 2, 6, 30, 45},
                                      {3, 6, 0, 60, 45},
                                  }));
}

TEST(QtFenetrePrincipale, BarresDeDefilementEtCopieDuTampon) {
    Fixture f;
    // A 1200 × 900 page in a 640 × 480 window is larger than the surface both ways, so both bars
    // show.
    QImage page(1200, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setPixel(100, 50, qRgb(255, 0, 0));
    f.fenetre.resize(640, 480);
    f.fenetre.DefinirPageTampon(&page);
    f.fenetre.show();
    FenetreScene& scene = f.fenetre.Scene();
    ASSERT_TRUE(scene.AscHor().isVisible());
    ASSERT_TRUE(scene.AscVer().isVisible());
    const QSize vue = f.fenetre.Espace().size();
    // With no layout applied the bars range in pixels: page size minus the visible surface.
    EXPECT_EQ(scene.AscHor().maximum(), 1200 - vue.width());
    EXPECT_EQ(scene.AscVer().maximum(), 900 - vue.height());

    scene.AscHor().setValue(100);
    scene.AscVer().setValue(50);
    // Each scroll hands the receiver the new origin in pixels.
    EXPECT_EQ(f.recepteur.defilements.back(), (Touche{100, 50}));
    // The surface shows the page from the scroll origin.
    const QImage vu = f.fenetre.Espace().grab().toImage();
    // With origin (100, 50), the red pixel set at page (100, 50) shows at surface (0, 0).
    EXPECT_EQ(vu.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(vu.pixel(1, 0), qRgb(255, 255, 255));
    // And a click there is at page (100, 50) pixels, in twips.
    Souris(f.fenetre.Espace(), QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    // A click at surface (0, 0) is page pixel (100, 50): 100 × 15 = 1500 and 50 × 15 = 750 twips.
    EXPECT_EQ(f.recepteur.souris.back(), (EvenementSouris{1, 1, 0, 1500, 750}));

    // Outside play the surface shows nothing of the page.
    f.recepteur.enJeu = false;
    EXPECT_NE(f.fenetre.Espace().grab().toImage().pixel(0, 0), qRgb(255, 0, 0));
    f.recepteur.enJeu = true;

    // A page that fits needs no bar and starts at the origin.
    QImage petite(200, 100, QImage::Format_RGB32);
    petite.fill(Qt::blue);
    // A new buffer re-checks the bars: 200 × 100 fits, so both hide and the origin returns from
    // (100, 50) to (0, 0).
    f.fenetre.DefinirPageTampon(&petite);
    EXPECT_FALSE(scene.AscHor().isVisible());
    EXPECT_FALSE(scene.AscVer().isVisible());
    EXPECT_EQ(f.fenetre.Espace().Origine().x, 0);
    EXPECT_EQ(f.fenetre.Espace().Origine().y, 0);
    EXPECT_EQ(f.fenetre.Espace().grab().toImage().pixel(0, 0), QColor(Qt::blue).rgb());
    // Cleared before the local images are destroyed.
    f.fenetre.DefinirPageTampon(nullptr);
    f.fenetre.Fermer();
}

TEST(QtFenetrePrincipale, FondBlancDeLaSurface) {
    Fixture f;
    f.fenetre.resize(640, 480);
    f.fenetre.show();
    const QRgb blanc = qRgb(255, 255, 255);
    // Before any page.
    EXPECT_EQ(f.fenetre.Espace().grab().toImage().pixel(5, 5), blanc);
    // Beside a page smaller than the surface, and once erased.
    QImage petite(20, 10, QImage::Format_RGB32);
    petite.fill(Qt::blue);
    f.fenetre.DefinirPageTampon(&petite);
    const QImage vu = f.fenetre.Espace().grab().toImage();
    EXPECT_EQ(vu.pixel(5, 5), QColor(Qt::blue).rgb());
    // (30, 5) lies right of the 20-pixel-wide page and (5, 30) below its 10-pixel height; both
    // stay white.
    EXPECT_EQ(vu.pixel(30, 5), blanc);
    EXPECT_EQ(vu.pixel(5, 30), blanc);
    // Erasing brings back white even where the page was drawn.
    f.fenetre.EffacerSurfaces();
    EXPECT_EQ(f.fenetre.Espace().grab().toImage().pixel(5, 5), blanc);
    f.fenetre.DefinirPageTampon(nullptr);
    f.fenetre.Fermer();
}

// The page display's layout sets the bars in twips: range, small and large
// changes; the origin handed over is the value in pixels, rounded down.
TEST(QtFenetrePrincipale, BarresSelonLaDispositionDeLAffichage) {
    Fixture f;
    QImage page(1200, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    f.fenetre.resize(640, 480);
    f.fenetre.DefinirPageTampon(&page);
    f.fenetre.show();
    FenetreAffichageEc ec(f.fenetre, 15, 15);
    display::DispositionFenetre d;
    // Horizontal bar shown, second member left empty, range up to 9000 twips, small step 91 and
    // large step 901; the vertical one is set hidden.
    d.hor = {true, {}, 9000, 91, 901};
    d.ver = {false, {}, 0, 1, 1};
    ec.Appliquer(d);
    FenetreScene& scene = f.fenetre.Scene();
    EXPECT_TRUE(scene.AscHor().isVisible());
    EXPECT_FALSE(scene.AscVer().isVisible());
    EXPECT_EQ(scene.AscHor().maximum(), 9000);
    EXPECT_EQ(scene.AscHor().singleStep(), 91);
    EXPECT_EQ(scene.AscHor().pageStep(), 901);
    // 1514 twips / 15 = 100.93, rounded down to pixel 100 for both the receiver and the surface
    // origin; the vertical origin stays 0.
    scene.AscHor().setValue(1514);
    EXPECT_EQ(f.recepteur.defilements.back(), (Touche{100, 0}));
    EXPECT_EQ(f.fenetre.Espace().Origine().x, 100);
    // A resize keeps the layout's bars until the display lays out again.
    f.fenetre.resize(1400, 1000);
    EXPECT_EQ(scene.AscHor().maximum(), 9000);
    f.fenetre.DefinirPageTampon(nullptr);
    f.fenetre.Fermer();
}

// The progress window that the display opens stays above the others.
TEST(QtFenetrePrincipale, FenetreDeProgressionDeLAffichage) {
    Fixture f;
    FenetreAffichageEc ec(f.fenetre, 15, 15);
    ec.MessageOuvrir("Titre", "En cours...");
    ASSERT_TRUE(f.fenetre.Progression().EstOuverte());
    // The progress window carries the stay-on-top flag and is shown at once.
    EXPECT_TRUE(f.fenetre.Progression().Fenetre()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f.fenetre.Progression().Fenetre()->isVisible());
    // A percentage in between changes nothing checked here.
    ec.MessagePourcentage(40);
    ec.MessageFermer();
    EXPECT_FALSE(f.fenetre.Progression().EstOuverte());
    f.fenetre.Fermer();
}

TEST(QtFenetrePrincipale, TouchesTransmisesEtEchapLiee) {
    Fixture f;
    EspaceAffichage& espace = f.fenetre.Espace();
    // Both the press and the release of Escape are forwarded.
    Touche_(espace, QEvent::KeyPress, Qt::Key_Escape);
    Touche_(espace, QEvent::KeyRelease, Qt::Key_Escape);
    Touche_(espace, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    Touche_(espace, QEvent::KeyPress, Qt::Key_Tab);
    Touche_(espace, QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    // A release flagged as auto-repeat is dropped; only the real release of Down is recorded.
    Touche_(espace, QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, true);  // repeat: no release
    Touche_(espace, QEvent::KeyRelease, Qt::Key_Down);
    // Escape 27, Ctrl+A as 65 with modifier 2, Tab 9, Shift+F5 as 116 with modifier 1; releases
    // are Escape 27 and Down 40.
    EXPECT_EQ(f.recepteur.enfoncees, (std::vector<Touche>{{27, 0}, {65, 2}, {9, 0}, {116, 1}}));
    EXPECT_EQ(f.recepteur.relachees, (std::vector<Touche>{{27, 0}, {40, 0}}));

    // Outside play the Escape press is not recorded; the count stays at 4.
    f.recepteur.enJeu = false;
    Touche_(espace, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(f.recepteur.enfoncees.size(), 4u);
}

TEST(QtFenetrePrincipale, LeCaractereDUneToucheSuitSonEnfoncement) {
    Fixture f;
    EspaceAffichage& espace = f.fenetre.Espace();
    auto tape = [&espace](int cle, const QString& texte) {
        QKeyEvent evenement(QEvent::KeyPress, cle, Qt::NoModifier, texte);
        QCoreApplication::sendEvent(&espace, &evenement);
    };
    tape(Qt::Key_5, "5");
    // é has no plain key code here, so it goes down as kToucheCaractere before its character.
    tape(Qt::Key_Eacute, QString(QChar(0xE9)));
    tape(Qt::Key_Backspace, "\b");
    // Shift alone types nothing and is recorded as 16 carrying its own Shift flag, though sent
    // with no modifier.
    tape(Qt::Key_Shift, "");
    EXPECT_EQ(f.recepteur.enfoncees, (std::vector<Touche>{{53, 0}, {kToucheCaractere, 0}, {8, 0}, {16, 1}}));
    // Characters '5', é as 0xE9 and backspace as 8; Shift gives none.
    EXPECT_EQ(f.recepteur.caracteres, (std::vector<int>{'5', 0xE9, 8}));
    // The number of key-downs already recorded when each character arrived: 1, 2, 3, so each
    // character follows its own key.
    EXPECT_EQ(f.recepteur.caracteresApres, (std::vector<int>{1, 2, 3}));

    // Outside play no character passes; the count stays at 3.
    f.recepteur.enJeu = false;
    tape(Qt::Key_7, "7");
    EXPECT_EQ(f.recepteur.caracteres.size(), 3u);
}

// A key Qt names only by the character it types (accented letters, the
// euro sign, the French keyboard's punctuation) goes down as a character
// key before its character, so that it opens a selected cell's box as a
// letter does; so does a character composed after a dead key, which comes
// as the input method's commit and no key at all. A dead key alone types
// nothing and opens nothing.
TEST(QtFenetrePrincipale, UnCaractereSansCodeDeToucheEnfonceUneToucheDeCaractere) {
    Fixture f;
    EspaceAffichage& espace = f.fenetre.Espace();
    struct Cas {
        int cle;
        Qt::KeyboardModifiers maj;
        QString texte;
        int caractere;
    };
    const Cas cas[] = {
        {Qt::Key_Eacute, Qt::ShiftModifier, QString(QChar(0xC9)), 0xC9},
        {Qt::Key_Agrave, Qt::NoModifier, QString(QChar(0xE0)), 0xE0},
        {Qt::Key_Ccedilla, Qt::NoModifier, QString(QChar(0xE7)), 0xE7},
        {0x20AC, Qt::NoModifier, QString(QChar(0x20AC)), 0x80},
        {Qt::Key_ParenLeft, Qt::NoModifier, "(", '('},
        {Qt::Key_Ampersand, Qt::NoModifier, "&", '&'},
    };
    for (const Cas& c : cas) {
        // Records are cleared per case so each case checks one press and one release alone.
        f.recepteur.enfoncees.clear();
        f.recepteur.relachees.clear();
        f.recepteur.caracteres.clear();
        f.recepteur.caracteresApres.clear();
        QKeyEvent appui(QEvent::KeyPress, c.cle, c.maj, c.texte);
        QCoreApplication::sendEvent(&espace, &appui);
        QKeyEvent relache(QEvent::KeyRelease, c.cle, c.maj, c.texte);
        QCoreApplication::sendEvent(&espace, &relache);
        // Shift is recorded as modifier 1; the other cases carry none.
        const int maj = c.maj == Qt::ShiftModifier ? 1 : 0;
        EXPECT_EQ(f.recepteur.enfoncees, (std::vector<Touche>{{kToucheCaractere, maj}})) << c.caractere;
        EXPECT_EQ(f.recepteur.caracteres, (std::vector<int>{c.caractere}));
        EXPECT_EQ(f.recepteur.caracteresApres, (std::vector<int>{1})) << "the key goes down first";
        EXPECT_EQ(f.recepteur.relachees, (std::vector<Touche>{{kToucheCaractere, maj}}));
    }

    f.recepteur.enfoncees.clear();
    f.recepteur.relachees.clear();
    f.recepteur.caracteres.clear();
    f.recepteur.caracteresApres.clear();
    // A dead key alone records no key-down and no character.
    Touche_(espace, QEvent::KeyPress, Qt::Key_Dead_Circumflex);
    Touche_(espace, QEvent::KeyRelease, Qt::Key_Dead_Circumflex);
    EXPECT_TRUE(f.recepteur.enfoncees.empty());
    EXPECT_TRUE(f.recepteur.caracteres.empty());
    EXPECT_TRUE(espace.testAttribute(Qt::WA_InputMethodEnabled)) << "dead keys compose over the page";
    // A commit with no key event: the surface records a character key-down, then the character,
    // then a release, just as a typed letter does.
    QInputMethodEvent compose;
    compose.setCommitString(QString(QChar(0xEA)));
    QCoreApplication::sendEvent(&espace, &compose);
    EXPECT_EQ(f.recepteur.enfoncees, (std::vector<Touche>{{kToucheCaractere, 0}}));
    EXPECT_EQ(f.recepteur.caracteres, (std::vector<int>{0xEA}));
    EXPECT_EQ(f.recepteur.caracteresApres, (std::vector<int>{1}));
    EXPECT_EQ(f.recepteur.relachees, (std::vector<Touche>{{kToucheCaractere, 0}}));

    // A preedit without a commit types nothing; outside play nothing passes.
    QInputMethodEvent attente(QString(QChar(0x5E)), {});
    QCoreApplication::sendEvent(&espace, &attente);
    f.recepteur.enJeu = false;
    // Outside play the same commit is dropped; one character stays recorded.
    QCoreApplication::sendEvent(&espace, &compose);
    EXPECT_EQ(f.recepteur.caracteres.size(), 1u);
}

TEST(QtFenetrePrincipale, FermetureDemandeeAuRecepteur) {
    Fixture f;
    f.fenetre.show();
    f.recepteur.accepteFermeture = false;
    // The receiver refuses, so close() returns false, the window stays shown and one question is
    // counted.
    EXPECT_FALSE(f.fenetre.close());
    EXPECT_TRUE(f.fenetre.isVisible());
    EXPECT_EQ(f.recepteur.demandesFermeture, 1);

    // The plan menu's "Quitter" asks the same question, once.
    f.fenetre.Action("OrvMnu8")->trigger();
    EXPECT_TRUE(f.fenetre.isVisible());
    EXPECT_EQ(f.recepteur.demandesFermeture, 2);
    f.recepteur.accepteFermeture = true;
    // Once the receiver accepts, the window hides; three questions in all.
    f.fenetre.Action("OrvMnu8")->trigger();
    EXPECT_FALSE(f.fenetre.isVisible());
    EXPECT_EQ(f.recepteur.demandesFermeture, 3);
}

// The File menu's printer set-up opens the print job's printer dialog.
TEST(QtFenetrePrincipale, ConfigurationDeLImprimante) {
    Fixture f;
    QAction* a = f.fenetre.Action("OrvMnuConfigPrint");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text().toStdString(), "Configuration de l'imprimante...");
    a->trigger();  // nothing connected yet: nothing happens
    int configurations = 0;
    // The callback is run on each later trigger of the item.
    f.fenetre.DefinirConfigurationImprimante([&configurations] { ++configurations; });
    a->trigger();
    EXPECT_EQ(configurations, 1);
}

TEST(QtFenetrePrincipale, FermetureAccepteeEtFermetureDuProgramme) {
    Fixture f;
    f.fenetre.show();
    // With the receiver accepting by default, a user close asks once and hides the window.
    EXPECT_TRUE(f.fenetre.close());
    EXPECT_FALSE(f.fenetre.isVisible());
    EXPECT_EQ(f.recepteur.demandesFermeture, 1);

    f.fenetre.show();
    f.recepteur.accepteFermeture = false;
    // Fermer hides the window even though the receiver would refuse, and adds no question.
    f.fenetre.Fermer();  // from the program: nothing asked
    EXPECT_FALSE(f.fenetre.isVisible());
    EXPECT_EQ(f.recepteur.demandesFermeture, 1);
}

TEST(QtFenetrePrincipale, QuitterDuMenuMoteurLaisseDecideLeRecepteur) {
    Fixture f;
    f.fenetre.show();
    // MnuQuitter is counted in quitter only: no close question is asked and the window stays
    // shown.
    f.fenetre.Action("MnuQuitter")->trigger();
    EXPECT_EQ(f.recepteur.quitter, 1);
    EXPECT_EQ(f.recepteur.demandesFermeture, 0);
    EXPECT_TRUE(f.fenetre.isVisible());
    f.fenetre.Fermer();
}

// A window of the program that notes, as it closes, what the progress
// window shows.
class Temoin final : public QWidget {
public:
    // Text of each progress message seen while this window closed.
    std::vector<std::string> vus;

protected:
    // Looks among all top-level widgets for a visible one named MESSAGE and records its Label
    // child's text, then accepts so the close goes ahead.
    void closeEvent(QCloseEvent* e) override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "MESSAGE" && w->isVisible()) {
                vus.push_back(w->findChild<QLabel*>("Label")->text().toStdString());
            }
        }
        e->accept();
    }
};

TEST(QtFenetrePrincipale, FermerFenetresDerriereLaFenetreDeProgression) {
    Fixture f;
    f.fenetre.show();
    // The splash window is shown so the test can see whether closing destroys it.
    f.fenetre.Splash().Montrer();
    Temoin temoin;
    temoin.show();
    // The receiver would refuse any close question, so a question during FermerFenetres would show
    // up both in the count and in a window left open.
    f.recepteur.accepteFermeture = false;

    // Without unloading (the window closes itself afterwards), every window
    // is hidden all the same, and none is closed.
    f.fenetre.FermerFenetres(false);
    EXPECT_FALSE(temoin.isVisible());
    EXPECT_FALSE(f.fenetre.isVisible());
    EXPECT_TRUE(temoin.vus.empty());
    // Hiding without unloading keeps the splash window object.
    EXPECT_NE(f.fenetre.Splash().Fenetre(), nullptr);

    // Unloading then closes the hidden windows too.
    f.fenetre.FermerFenetres(true);
    // The witness saw the progress message while it closed, so the progress window is up before
    // the hidden windows are closed.
    EXPECT_EQ(temoin.vus, std::vector<std::string>{"Fermeture en cours..."});
    EXPECT_FALSE(temoin.isVisible());
    EXPECT_FALSE(f.fenetre.isVisible());
    // After unloading the splash object is gone and the progress window is closed again.
    EXPECT_EQ(f.fenetre.Splash().Fenetre(), nullptr);
    EXPECT_FALSE(f.fenetre.Progression().EstOuverte());
    EXPECT_EQ(f.recepteur.demandesFermeture, 0);  // no second save question
}

TEST(QtFenetrePrincipale, Chronos) {
    Fixture f;
    QTimer& bulle = f.fenetre.ChronoBulle();
    QTimer& defile = f.fenetre.ChronoTableauDefile();
    // Tooltip timer every 2000 ms, grid scrolling every 50 ms; neither runs before a callback is
    // set.
    EXPECT_EQ(bulle.interval(), 2000);
    EXPECT_EQ(defile.interval(), 50);
    EXPECT_FALSE(bulle.isActive());
    EXPECT_FALSE(defile.isActive());

    int pas = 0;
    f.fenetre.InitChronoDefileTableau([&] {
        ++pas;
        f.fenetre.TopChronoTableauDefile();  // a tick inside a tick is dropped
    });
    f.fenetre.TopChronoTableauDefile();
    // The nested tick was dropped, so the callback ran once.
    EXPECT_EQ(pas, 1);
    int bulles = 0;
    f.fenetre.InitChronoBulleTableau([&] {
        ++bulles;
        f.fenetre.TopChronoBulle();  // its own guard drops this one
        f.fenetre.TopChronoTableauDefile();  // the other timer's tick runs
    });
    f.fenetre.TopChronoBulle();
    EXPECT_EQ(bulles, 1);
    // The nested tooltip tick was dropped, while the scroll tick inside it ran: pas goes from 1 to
    // 2.
    EXPECT_EQ(pas, 2);
    f.fenetre.TopChronoBulle();  // the guard is free again
    EXPECT_EQ(bulles, 2);
    // Reset so the check after the mouse-up shows whether any further scroll tick ran.
    pas = 1;

    // A mouse-up stops the grid's scrolling even outside play.
    defile.setInterval(100);
    defile.start();
    f.recepteur.enJeu = false;
    Souris(f.fenetre.Espace(), QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(defile.isActive());
    // A tick after the mouse-up calls nothing, since the scroll callback was dropped.
    f.fenetre.TopChronoTableauDefile();
    EXPECT_EQ(pas, 1);  // the scrolling grid is forgotten
    EXPECT_TRUE(f.recepteur.souris.empty());

    bulle.start();
    defile.start();
    // Page preparation stops both timers.
    f.fenetre.CacherBulleEtChronos();
    EXPECT_FALSE(bulle.isActive());
    EXPECT_FALSE(defile.isActive());
}

TEST(QtFenetrePrincipale, BarresDeTitreEtDeMenus) {
    Fixture f;
    f.fenetre.show();
    // Changing window flags hides a Qt widget, so the window is still visible here only because
    // the call shows it again.
    f.fenetre.AfficherBarreTitre(false);
    EXPECT_TRUE(f.fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.fenetre.isVisible());
    f.fenetre.AfficherBarreTitre(true);
    EXPECT_FALSE(f.fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.fenetre.isVisible());
    f.fenetre.AfficherBarreMenu(false);
    EXPECT_FALSE(f.fenetre.menuBar()->isVisible());
    f.fenetre.AfficherBarreMenu(true);
    EXPECT_TRUE(f.fenetre.menuBar()->isVisible());
    // The title is the program name when no caption has been set.
    EXPECT_EQ(f.fenetre.windowTitle(), QString("Corvanne Rarevive Zaru"));
    f.fenetre.Fermer();
}

}  // namespace
}  // namespace korv::plan

namespace korv::plan {
namespace {

// The tooltip timer as the grids drive it: started with the grid's call,
// stopped, and stopped by page preparation like the window's own.
TEST(QtFenetrePrincipale, ChronoBulleDesGrilles) {
    Fixture f;
    platform::ChronoBulleTableau& chrono = f.fenetre.ChronoBulleGrilles();
    QTimer& bulle = f.fenetre.ChronoBulle();
    int appels = 0;
    // The grid's start runs the window's own 2000 ms tooltip timer.
    chrono.Demarrer([&] { ++appels; });
    EXPECT_TRUE(chrono.Actif());
    EXPECT_TRUE(bulle.isActive());
    EXPECT_EQ(bulle.interval(), 2000);
    // A tick runs the grid's callback once.
    f.fenetre.TopChronoBulle();
    EXPECT_EQ(appels, 1);
    chrono.Arreter();
    EXPECT_FALSE(bulle.isActive());
    // A new callback replaces the first one while the timer runs again.
    chrono.Demarrer([&] { appels += 10; });
    // Page preparation stops the grids' timer as well.
    f.fenetre.CacherBulleEtChronos();
    EXPECT_FALSE(chrono.Actif());
    // A tick given by hand still runs the stored callback, now the newer one: 1 + 10 = 11.
    f.fenetre.TopChronoBulle();
    EXPECT_EQ(appels, 11) << "the newest call replaces the older";
}

}  // namespace
}  // namespace korv::plan
