// The writing box's table: sequences of what a user does in the program's
// own Qt writing box (typing, selecting with the keys and the mouse, G, I
// and S, a font and a size typed in their lists, pastes of plain text, HTML
// and RTF, Delete and Backspace), drawn from fixed seeds on the sample's
// method step. After each command (a style, a font, a size, a paste,
// Enter, a selection): one Ctrl+Z takes it back whole and
// Ctrl+Y gives it again; after them all: each Ctrl+Z gives back a text the
// box showed before, undoing every step gives back the starting text byte
// for byte, and the plan saved before the undoing, opened in a fresh
// program, shows the text the box held; exported there to RTF (the step's
// page, and the whole written plan) and read back by the program's own
// reader, it holds the box's paragraphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/scripts_moteur.h"
#include "plan/barre_rtf.h"
#include "plan/methode/etapes_methode.h"
#include "plan/qt_redaction.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "platform/cp1252.h"
#include "rtf/document.h"
#include "rtf/lecteur.h"
#include "session/session.h"

namespace korv::session {
namespace {

void Souris(QWidget* w, QEvent::Type genre, QPoint point, Qt::KeyboardModifiers maj = Qt::NoModifier) {
    QMouseEvent e(genre, QPointF(point), QPointF(w->mapToGlobal(point)), Qt::LeftButton,
                  genre == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, maj);
    QApplication::sendEvent(w, &e);
}

void Touche(QWidget* w, int touche, Qt::KeyboardModifiers maj = Qt::NoModifier, const QString& texte = {}) {
    QKeyEvent appui(QEvent::KeyPress, touche, maj, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, maj, texte);
    QApplication::sendEvent(w, &relache);
}

// Each key is an action of its own: `apresTouche` runs after each.
void Taper(QWidget* w, const QString& texte, const std::function<void()>& apresTouche = {}) {
    for (const QChar c : texte) {
        const int touche = c == QLatin1Char(' ') ? int{Qt::Key_Space} : int{c.toUpper().unicode()};
        Touche(w, touche, Qt::NoModifier, c);
        if (apresTouche) apresTouche();
    }
}

// The plain text of an RTF text as the program's reader gives it, in UTF-8;
// "<unreadable>" when it cannot read it.
std::string TexteBrut(std::string_view rtf) {
    const rtf::LectureRtf l = rtf::LireRtf(rtf);
    return l.document ? rtf::TexteUtf8(l.document->TexteBrut()) : "<unreadable: " + l.erreur + ">";
}

// The paragraphs of a plain text, the empty ones it ends with left out.
std::vector<std::string> Paragraphes(const std::string& texte) {
    std::vector<std::string> v(1);
    for (std::size_t k = 0; k < texte.size(); ++k) {
        if (texte.compare(k, 2, "\r\n") == 0) {
            v.emplace_back();
            ++k;
        } else {
            v.back() += texte[k];
        }
    }
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
}

class BoiteRedaction {
public:
    BoiteRedaction() {
        p.Polices().familles = {{"Arial"}, {"Courier New"}, {"Liberation Serif"}, {"Times New Roman"}};
        panneau.Brancher(p.Programme().Barres());
        p.Programme().Barres().vue = [this](int n) {
            if (n != 0) return;
            if (panneau.Barre()) panneau.Barre()->Montrer();
            panneau.Disposer();
        };
        surface.resize(700, 520);
        surface.show();
        QApplication::setActiveWindow(&surface);
        p.Moteur().Plan().PlanAffaireInitialisations();
        testsupport::ChargerExemple(p);
        engine::Moteur& m = p.Moteur();
        p.Programme().Etapes().EtapeCouranteCode() = "8";
        engine::SauteALaPage(m, engine::NumeroDePage(m.scene, "METAUTOMET"));
        p.ExecuterJusquARepos();
        QApplication::processEvents();
    }
    // The method step's page shown again, its box holding the plan's text.
    void MontrerEtape() {
        engine::Moteur& m = p.Moteur();
        engine::SauteALaPage(m, 1);
        p.ExecuterJusquARepos();
        p.Programme().Etapes().EtapeCouranteCode() = "8";
        engine::SauteALaPage(m, engine::NumeroDePage(m.scene, "METAUTOMET"));
        p.ExecuterJusquARepos();
        QApplication::processEvents();
    }
    ~BoiteRedaction() {
        engine::SauteALaPage(p.Moteur(), 1);
        p.ExecuterJusquARepos();
    }

    // The method step's page exported to an RTF file through the Plan
    // menu, as the file's plain text.
    std::string ExporterPage() {
        const std::string chemin = p.DossierProgramme() + "/page.rtf";
        std::filesystem::remove(chemin);
        p.RepondreFichier(chemin);
        p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ExporterPageRtf);
        p.ExecuterJusquARepos();
        std::ifstream f(chemin, std::ios::binary);
        if (!f) return "<no file>";
        return TexteBrut(std::string(std::istreambuf_iterator<char>(f), {}));
    }
    // The written plan exported to RTF by the sample's script, as the
    // file's plain text.
    std::string ExporterPlan() {
        const std::string chemin = p.DossierProgramme() + "/plan.rtf";
        std::filesystem::remove(chemin);
        p.RepondreFichier(chemin);
        p.Moteur().ScriptsDuMoteur().ProgScriptExecute("DECLARE R\r\n"
                                                       "QUE R = EXPORTEDEBUT(3)\r\n"
                                                       "QUE R = MAJSOMMAIRE('IMPRESSION';'SOMMAIRE';0)\r\n"
                                                       "QUE R = EXPORTEOBJET('IMPRESSION';'RTF_SOMMAIRE')\r\n"
                                                       "QUE R = EXPORTEOBJET('ORVANE';'REDACTIONNEL')\r\n"
                                                       "QUE R = EXPORTEFIN(0)",
                                                       p.Moteur().jeu.PageCourante, -1, "");
        p.ExecuterJusquARepos();
        std::ifstream f(chemin, std::ios::binary);
        if (!f) return "<no file>";
        return TexteBrut(std::string(std::istreambuf_iterator<char>(f), {}));
    }
    std::string TitreEtape() {
        plan::MethodeEtapes& e = p.Programme().Etapes();
        const int n = e.NumeroEtape(e.EtapeCouranteCode());
        return n > 0 ? platform::Cp1252VersUtf8(e.Etape(n).Titre) : "<no step>";
    }
    plan::QtTexteRiche& Boite() { return dynamic_cast<plan::QtTexteRiche&>(panneau.Boite()); }
    QWidget* Vue() { return Boite().viewport(); }
    int Etapes() { return Boite().document()->availableUndoSteps(); }
    bool Prete() { return panneau.EstVisible() && panneau.Barre() != nullptr; }

    QToolButton* Bouton(const QString& texte) {
        for (QToolButton* b : panneau.Barre()->findChildren<QToolButton*>()) {
            if (b->text() == texte) return b;
        }
        return nullptr;
    }
    QComboBox* Liste(int n) {
        const auto listes = panneau.Barre()->findChildren<QComboBox*>();
        return listes.size() == 2 ? listes[n] : nullptr;
    }
    void Cliquer(QWidget* w, QPoint point) {
        w->setFocus(Qt::MouseFocusReason);
        Souris(w, QEvent::MouseButtonPress, point);
        Souris(w, QEvent::MouseButtonRelease, point);
    }

    // One action of the table; its name. `apresTouche` runs after each key
    // typed into the box.
    std::string Jouer(Tirage& t, const std::function<void()>& apresTouche) {
        static const std::vector<QString> kMots{QStringLiteral("pain "), QStringLiteral("Énergie "),
                                               QStringLiteral("croissants, "), QStringLiteral("€ 12,50 ")};
        plan::QtTexteRiche& b = Boite();
        const int d = t.Entier(100);
        if (d < 25) {
            const QString& m = kMots[static_cast<std::size_t>(t.Entier(static_cast<int>(kMots.size())))];
            Taper(&b, m, apresTouche);
            return "type \"" + m.toStdString() + "\"";
        }
        if (d < 30) {
            Touche(&b, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            return "Enter";
        }
        if (d < 42) {
            switch (t.Entier(4)) {
            case 0: Touche(&b, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); return "Ctrl+Shift+Left";
            case 1: Touche(&b, Qt::Key_Home, Qt::ShiftModifier); return "Shift+Home";
            case 2: Touche(&b, Qt::Key_A, Qt::ControlModifier); return "Ctrl+A";
            default: Touche(&b, Qt::Key_End, Qt::ControlModifier); return "Ctrl+End";
            }
        }
        if (d < 48) {
            const QRect r = Vue()->rect();
            const QPoint a(5 + t.Entier(std::max(1, r.width() - 10)), 5 + t.Entier(std::max(1, std::min(60, r.height() - 10))));
            const QPoint z(5 + t.Entier(std::max(1, r.width() - 10)), a.y());
            Vue()->setFocus(Qt::MouseFocusReason);
            Souris(Vue(), QEvent::MouseButtonPress, a);
            QMouseEvent bouge(QEvent::MouseMove, QPointF(z), QPointF(Vue()->mapToGlobal(z)), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(Vue(), &bouge);
            Souris(Vue(), QEvent::MouseButtonRelease, z);
            return "mouse drag";
        }
        if (d < 60) {
            const char* nom = d < 52 ? "G" : d < 56 ? "I" : "S";
            if (QToolButton* x = Bouton(QString::fromLatin1(nom))) Cliquer(x, x->rect().center());
            return nom;
        }
        if (d < 68) {
            const bool police = d < 64;
            static const std::vector<QString> kPolices{QStringLiteral("Courier New"), QStringLiteral("Arial"),
                                                       QStringLiteral("Times New Roman")};
            static const std::vector<QString> kTailles{QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("9")};
            QComboBox* liste = Liste(police ? 0 : 1);
            if (liste == nullptr) return "no list";
            const QString choix = police ? kPolices[static_cast<std::size_t>(t.Entier(3))]
                                         : kTailles[static_cast<std::size_t>(t.Entier(3))];
            QLineEdit* saisie = liste->lineEdit();
            saisie->setFocus(Qt::MouseFocusReason);
            Touche(saisie, Qt::Key_A, Qt::ControlModifier);
            Taper(saisie, choix);
            Touche(saisie, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            return (police ? "font " : "size ") + choix.toStdString();
        }
        if (d < 80) {
            auto* donnees = new QMimeData;
            const int genre = t.Entier(3);
            if (genre == 0) donnees->setText(QStringLiteral("Collé\nsur deux lignes"));
            if (genre == 1) donnees->setHtml(QStringLiteral("<p>Un <b>gras</b> et <i>italique</i></p>"));
            if (genre == 2) {
                donnees->setData(QStringLiteral("text/rtf"),
                                 QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Du \\b RTF\\b0 coll\\'e9.\\par}"));
            }
            QApplication::clipboard()->setMimeData(donnees);
            Touche(&b, Qt::Key_V, Qt::ControlModifier);
            return genre == 0 ? "paste text" : genre == 1 ? "paste HTML" : "paste RTF";
        }
        if (d < 90) {
            Touche(&b, Qt::Key_Delete);
            return "Delete";
        }
        Touche(&b, Qt::Key_Backspace);
        return "Backspace";
    }

    bool app_ = (testsupport::ApplicationProgramme(), true);
    QWidget surface;
    plan::QtPanneauRedaction panneau{&surface, 15};
    testsupport::PiloteProgramme p{nullptr, nullptr, &panneau};
};

class RedactionGraines : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RedactionGraines, EachActionIsOneUndoStepAndUndoingAllGivesBackTheStart) {
    BoiteRedaction r;
    ASSERT_TRUE(r.Prete());
    plan::QtTexteRiche& b = r.Boite();
    b.setFocus(Qt::MouseFocusReason);
    Touche(&b, Qt::Key_End, Qt::ControlModifier);
    // The undo history starts here.
    b.document()->clearUndoRedoStacks();
    const std::string depart = b.TexteRtf();
    std::vector<std::string> vus{depart};
    std::vector<std::string> actions;
    Tirage t(GetParam());
    std::string faute;
    for (int k = 0; k < 25 && faute.empty(); ++k) {
        const std::string texteAvant = b.TexteRtf();
        actions.push_back(r.Jouer(t, [&] { vus.push_back(b.TexteRtf()); }));
        if (!b.hasFocus()) b.setFocus(Qt::MouseFocusReason);
        const std::string texte = b.TexteRtf();
        if (texte == texteAvant) continue;
        vus.push_back(texte);
        // A command (a style, a font, a size, a paste, Enter, Delete) is one
        // undo step: Ctrl+Z takes it back whole, Ctrl+Y gives it again.
        // Typed keys, Backspace and Delete may merge into one step, as in
        // every editor.
        if (actions.back().starts_with("type") || actions.back() == "Backspace" || actions.back() == "Delete") continue;
        Touche(&b, Qt::Key_Z, Qt::ControlModifier);
        if (b.TexteRtf() != texteAvant) {
            faute = "one Ctrl+Z after \"" + actions.back() + "\" did not give back the text before it";
            break;
        }
        Touche(&b, Qt::Key_Y, Qt::ControlModifier);
        if (b.TexteRtf() != texte) faute = "Ctrl+Y after \"" + actions.back() + "\" did not give it back";
    }
    std::string suite;
    for (const std::string& a : actions) suite += "  " + a + "\n";
    ASSERT_EQ(faute, "") << "after:\n" << suite;

    // The text stored and saved.
    const std::string ecrit = b.TexteRtf();
    r.p.Programme().Document().PlanAffaireEditionValider();
    const std::string octets = r.p.Programme().Document().Octets(0);
    for (int n = 0; r.Etapes() > 0 && n < 200; ++n) {
        Touche(&b, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_NE(std::find(vus.begin(), vus.end(), b.TexteRtf()), vus.end())
            << "Ctrl+Z " << n + 1 << " gave a text the box never showed:\n" << b.TexteRtf() << "\nafter:\n" << suite;
    }
    EXPECT_EQ(b.TexteRtf(), depart) << "undoing every step does not give back the start, after:\n" << suite;

    // The saved plan opened in a fresh program shows the box's text.
    BoiteRedaction frais;
    ASSERT_EQ(frais.p.Programme().Document().Charger(octets, 0), "");
    frais.MontrerEtape();
    ASSERT_TRUE(frais.Prete());
    EXPECT_EQ(frais.Boite().TexteRtf(), ecrit) << "the plan opened again shows another text, after:\n" << suite;

    // The text exported: the step's page exported to RTF (which shows the
    // page again, the box's undo history gone with it, hence in the fresh
    // program) and read back by the program's own reader holds the step's
    // title, a blank line and the box's paragraphs. The page ends on a
    // paragraph of its own, which an empty last paragraph of the box is.
    const std::vector<std::string> exporte = Paragraphes(frais.ExporterPage());
    std::vector<std::string> attendu{frais.TitreEtape(), ""};
    for (const std::string& x : Paragraphes(TexteBrut(ecrit))) attendu.push_back(x);
    while (!attendu.empty() && attendu.back().empty()) attendu.pop_back();
    EXPECT_EQ(exporte, attendu) << "the page exported shows another text than the box, after:\n" << suite;
    // The whole written plan exported as the sample's button exports it
    // holds the box's paragraphs one after the other.
    const std::vector<std::string> plan = Paragraphes(frais.ExporterPlan());
    const std::vector<std::string> boite = Paragraphes(TexteBrut(ecrit));
    EXPECT_TRUE(!boite.empty() && std::search(plan.begin(), plan.end(), boite.begin(), boite.end()) != plan.end())
        << "the written plan exported does not hold the box's paragraphs, after:\n" << suite;
}

INSTANTIATE_TEST_SUITE_P(Graines, RedactionGraines,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u,
                                           18u, 19u, 20u, 21u, 22u, 23u, 24u));
// A size typed in its list goes on the selection once, when confirmed: no
// prefix typed (a size of 1 point) is a step of its own.
INSTANTIATE_TEST_SUITE_P(TailleTapee, RedactionGraines, ::testing::Values(7u));

}  // namespace
}  // namespace korv::session
