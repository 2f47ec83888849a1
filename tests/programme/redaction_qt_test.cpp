// The writing box of a method step as the user writes in it: the program's
// own Qt box and toolbar on the sample, driven by real key and mouse events.
// A style set with nothing selected goes to what is typed next; a paste
// keeps the clipboard's formatting; an emptied box types on in its own font.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <utility>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>

#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "plan/barre_rtf.h"
#include "plan/etat_plan.h"
#include "plan/methode/etapes_methode.h"
#include "plan/qt_redaction.h"
#include "print/qt_texte_mis_en_page.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "programme/recepteur_moteur.h"
#include "rtf/lecteur.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;

// Events as the window system hands them to a widget.
void Souris(QWidget* w, QEvent::Type genre, QPoint point) {
    QMouseEvent e(genre, QPointF(point), QPointF(w->mapToGlobal(point)), Qt::LeftButton,
                  genre == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Cliquer(QWidget* w, QPoint point) {
    // The focus goes where the window system's own click gives it.
    for (QWidget* f = w; f != nullptr; f = f->isWindow() ? nullptr : f->parentWidget()) {
        if ((f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            f->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    Souris(w, QEvent::MouseButtonPress, point);
    Souris(w, QEvent::MouseButtonRelease, point);
}

void Touche(QWidget* w, int touche, Qt::KeyboardModifiers maj = Qt::NoModifier, const QString& texte = {}) {
    QKeyEvent appui(QEvent::KeyPress, touche, maj, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, maj, texte);
    QApplication::sendEvent(w, &relache);
}

void Taper(QWidget* w, const QString& texte) {
    for (const QChar c : texte) {
        const int touche = c == QLatin1Char(' ') ? int{Qt::Key_Space} : int{c.toUpper().unicode()};
        Touche(w, touche, Qt::NoModifier, c);
    }
}

std::u32string Mot(const char* debut, const QString& fin) {
    std::u32string m;
    for (const char* c = debut; *c != '\0'; ++c) m += static_cast<char32_t>(*c);
    for (const char32_t c : fin.toUcs4()) m += c;
    return m;
}

// The runs of a text holding `mot`, read back by our reader.
struct Lu {
    rtf::Document document;
    const rtf::Morceau* Morceau(std::u32string_view mot) const {
        for (const auto& p : document.paragraphes) {
            for (const auto& m : p.morceaux) {
                if (m.texte.find(mot) != std::u32string::npos) return &m;
            }
        }
        return nullptr;
    }
    std::string Police(const rtf::Morceau& m) const {
        const rtf::Police* p = document.PoliceNumero(m.format.police);
        return p ? p->nom : std::string("?");
    }
};

// A character of the box as it shows it: its font and size, those of the
// document where its run names none.
struct CaractereMontre {
    QChar c;
    QString police;
    double taille;
    bool operator==(const CaractereMontre&) const = default;
};

void PrintTo(const CaractereMontre& m, std::ostream* os) {
    *os << QString(m.c).toStdString() << ' ' << m.police.toStdString() << ' ' << m.taille;
}

std::vector<CaractereMontre> Montre(const QTextEdit& boite) {
    const QTextDocument& doc = *boite.document();
    std::vector<CaractereMontre> montre;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList familles = f.fontFamilies().toStringList();
            const QString police = familles.isEmpty() ? doc.defaultFont().family() : familles.front();
            const double taille =
                f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc.defaultFont().pointSizeF();
            for (const QChar c : it.fragment().text()) montre.push_back({c, police, taille});
        }
        montre.push_back({QChar(u'\n'), {}, 0});
    }
    return montre;
}

class RedactionQt : public ::testing::Test {
protected:
    RedactionQt() {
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
        EXPECT_EQ(QApplication::activeWindow(), &surface);
        p.Moteur().Plan().PlanAffaireInitialisations();
        testsupport::ChargerExemple(p);
    }

    void VersEtape(const char* code) {
        engine::Moteur& m = p.Moteur();
        p.Programme().Etapes().EtapeCouranteCode() = code;
        engine::SauteALaPage(m, engine::NumeroDePage(m.scene, "METAUTOMET"));
        p.ExecuterJusquARepos();
        ASSERT_TRUE(panneau.EstVisible());
        ASSERT_TRUE(panneau.Barre() && panneau.Barre()->isVisible());
        QApplication::processEvents();
    }

    plan::QtTexteRiche& Boite() { return dynamic_cast<plan::QtTexteRiche&>(panneau.Boite()); }
    QWidget* Vue() { return Boite().viewport(); }

    // A click in the box, then the caret to the end of the text.
    void CliquerALaFin() {
        Cliquer(Vue(), QPoint(10, 10));
        ASSERT_TRUE(Boite().hasFocus());
        Touche(&Boite(), Qt::Key_End, Qt::ControlModifier);
    }

    QToolButton* Bouton(const QString& texte) {
        for (QToolButton* b : panneau.Barre()->findChildren<QToolButton*>()) {
            if (b->text() == texte) return b;
        }
        ADD_FAILURE() << "no button " << texte.toStdString();
        return nullptr;
    }
    // The font list, then the size list.
    QComboBox* Liste(int n) {
        const auto listes = panneau.Barre()->findChildren<QComboBox*>();
        return listes.size() == 2 ? listes[n] : nullptr;
    }

    // The plan saved as `nom`, opened again, and the step shown again.
    void EnregistrerEtRouvrir(const char* nom, const char* etape) {
        const std::string chemin = (std::filesystem::path(p.DossierProgramme()) / nom).string();
        p.RepondreFichier(chemin);
        p.Programme().Recepteur().MenuFichier(plan::CommandeFichier::EnregistrerSous);
        p.ExecuterJusquARepos();
        ASSERT_TRUE(std::filesystem::exists(chemin));
        p.RepondreMessage(7);  // not saved again, if asked
        p.RepondreFichier(chemin);
        p.Programme().Recepteur().MenuFichier(plan::CommandeFichier::Ouvrir);
        p.ExecuterJusquARepos();
        ASSERT_TRUE(p.Dialogues().reponses.empty()) << "the plan was opened";
        p.Messages().reponses.clear();
        engine::SauteALaPage(p.Moteur(), 1);
        p.ExecuterJusquARepos();
        VersEtape(etape);
    }

    Lu Texte() {
        auto lu = rtf::LireRtf(Boite().TexteRtf());
        EXPECT_TRUE(lu.document.has_value()) << lu.erreur;
        return Lu{lu.document.value_or(rtf::Document{})};
    }

    bool app_ = (testsupport::ApplicationProgramme(), true);
    QWidget surface;
    plan::QtPanneauRedaction panneau{&surface, 15};
    PiloteProgramme p{nullptr, nullptr, &panneau};
};

// G, I and S with nothing selected: what is typed next has the style, the
// button stays pressed, the caret keeps the focus; a move of the caret drops
// the style that was waiting for the text.
TEST_F(RedactionQt, AStyleButtonWithNothingSelectedStylesWhatIsTypedNext) {
    struct Cas {
        const char* bouton;
        std::function<bool(const rtf::FormatCaractere&)> style;
    };
    const Cas cas[] = {
        {"G", [](const rtf::FormatCaractere& f) { return f.gras; }},
        {"I", [](const rtf::FormatCaractere& f) { return f.italique; }},
        {"S", [](const rtf::FormatCaractere& f) { return f.souligne; }},
    };
    VersEtape("433");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        QToolButton* b = Bouton(QString::fromLatin1(c.bouton));
        ASSERT_NE(b, nullptr);
        CliquerALaFin();
        // Words of this case's own, so that each is found once.
        const QString mot = QString::fromLatin1(c.bouton).toLower();
        Taper(&Boite(), QStringLiteral(" abc%1 ").arg(mot));
        Cliquer(b, b->rect().center());
        EXPECT_TRUE(b->isChecked());
        EXPECT_TRUE(Boite().hasFocus());
        Taper(&Boite(), QStringLiteral("def%1").arg(mot));
        EXPECT_TRUE(b->isChecked());
        // Away and back: the style waiting at the caret is gone.
        Cliquer(b, b->rect().center());
        Touche(&Boite(), Qt::Key_Left);
        Touche(&Boite(), Qt::Key_Right);
        EXPECT_TRUE(b->isChecked()) << "the caret after styled text shows its style";
        Taper(&Boite(), QStringLiteral("ghi%1").arg(mot));

        const Lu lu = Texte();
        const rtf::Morceau* abc = lu.Morceau(Mot("abc", mot));
        const rtf::Morceau* def = lu.Morceau(Mot("def", mot));
        const rtf::Morceau* ghi = lu.Morceau(Mot("ghi", mot));
        ASSERT_TRUE(abc && def && ghi);
        EXPECT_FALSE(c.style(abc->format));
        EXPECT_TRUE(c.style(def->format));
        EXPECT_EQ(def->texte.find(Mot("abc", mot)), std::u32string::npos) << "the style reached text typed before";
        EXPECT_TRUE(c.style(ghi->format)) << "typed on after styled text, in its style";
        // The box's font and size go on in the styled text.
        EXPECT_EQ(lu.Police(*def), lu.Police(*abc));
        EXPECT_EQ(def->format.taille, abc->format.taille);
    }
}

TEST_F(RedactionQt, MovingTheCaretDropsTheStyleWaitingThere) {
    VersEtape("433");
    QToolButton* g = Bouton(QStringLiteral("G"));
    ASSERT_NE(g, nullptr);
    CliquerALaFin();
    Taper(&Boite(), QStringLiteral(" abc "));
    Cliquer(g, g->rect().center());
    ASSERT_TRUE(g->isChecked());
    Touche(&Boite(), Qt::Key_Left);
    Touche(&Boite(), Qt::Key_Right);
    EXPECT_FALSE(g->isChecked());
    Taper(&Boite(), QStringLiteral("def"));
    const Lu lu = Texte();
    const rtf::Morceau* def = lu.Morceau(U"def");
    ASSERT_NE(def, nullptr);
    EXPECT_FALSE(def->format.gras);
}

// A font or a size typed in its list, then Enter: the focus is back in the
// box, and what is typed there has that font or size.
TEST_F(RedactionQt, AFontOrSizeChosenWithNothingSelectedGoesToWhatIsTypedNext) {
    struct Cas {
        int liste;
        const char* choix;
        std::function<void(const Lu&, const rtf::Morceau&)> verifier;
    };
    const Cas cas[] = {
        {0, "Courier New", [](const Lu& lu, const rtf::Morceau& m) { EXPECT_EQ(lu.Police(m), "Courier New"); }},
        {1, "16", [](const Lu&, const rtf::Morceau& m) { EXPECT_EQ(m.format.taille, 32); }},
    };
    VersEtape("433");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.choix);
        QComboBox* liste = Liste(c.liste);
        ASSERT_NE(liste, nullptr);
        CliquerALaFin();
        const QString mot = QString::number(c.liste);
        Taper(&Boite(), QStringLiteral(" abc%1 ").arg(mot));
        QLineEdit* saisie = liste->lineEdit();
        saisie->setFocus(Qt::MouseFocusReason);
        Touche(saisie, Qt::Key_A, Qt::ControlModifier);
        Taper(saisie, QString::fromLatin1(c.choix));
        Touche(saisie, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_TRUE(Boite().hasFocus());
        EXPECT_EQ(liste->currentText(), QString::fromLatin1(c.choix));
        Taper(&Boite(), QStringLiteral("def%1").arg(mot));
        EXPECT_EQ(liste->currentText(), QString::fromLatin1(c.choix));

        const Lu lu = Texte();
        const rtf::Morceau* abc = lu.Morceau(Mot("abc", mot));
        const rtf::Morceau* def = lu.Morceau(Mot("def", mot));
        ASSERT_TRUE(abc && def);
        c.verifier(lu, *def);
        EXPECT_EQ(def->texte.find(Mot("abc", mot)), std::u32string::npos);
    }
}

// Ctrl+Z takes back the user's own changes, one a press: the toolbar, which
// writes back the font and size it shows at each move of the selection,
// leaves no step of its own in the box's undo history.
TEST_F(RedactionQt, EachCtrlZTakesBackOneChangeOfTheUser) {
    struct Cas {
        const char* nom;
        bool gras;  // G clicked on the selected word
    };
    const Cas cas[] = {
        {"typed, then a word selected with the keyboard", false},
        {"typed, a word selected with the keyboard, then G", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        VersEtape("8");
        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        const std::string depart = Boite().TexteRtf();
        Taper(&Boite(), QStringLiteral("un deux trois"));
        Touche(&Boite(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(Boite().textCursor().selectedText(), QStringLiteral("trois"));
        if (c.gras) {
            QToolButton* g = Bouton(QStringLiteral("G"));
            ASSERT_NE(g, nullptr);
            Cliquer(g, g->rect().center());
            const rtf::Morceau* trois = Texte().Morceau(U"trois");
            ASSERT_TRUE(trois && trois->format.gras);
            Touche(&Boite(), Qt::Key_Z, Qt::ControlModifier);
            const Lu lu = Texte();
            trois = lu.Morceau(U"trois");
            ASSERT_NE(trois, nullptr) << "the first Ctrl+Z took back more than the bold";
            EXPECT_FALSE(trois->format.gras) << "the first Ctrl+Z did not take the bold back";
        }
        Touche(&Boite(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Boite().TexteRtf(), depart) << "one Ctrl+Z more did not take the typing back";
        engine::SauteALaPage(p.Moteur(), 1);
        p.ExecuterJusquARepos();
    }
}

// A font or a size typed into the toolbar's list over a selected word:
// nothing goes on the word while it is typed; the name or size goes on it
// once the user is done with it (Enter, an entry chosen with the arrow
// keys, a click back into the text), as one change that one Ctrl+Z takes
// back whole.
TEST_F(RedactionQt, ATypedFontOrSizeGoesOnTheSelectionOnceAsOneChange) {
    enum class Fin { Entree, Fleche, Clic };
    struct Cas {
        int liste;
        const char* tape;
        Fin fin;
    };
    const Cas cas[] = {
        {0, "Times New Roman", Fin::Entree}, {0, "DejaVu Serif", Fin::Entree}, {0, "DejaVu Serif", Fin::Clic},
        {0, "Courier", Fin::Fleche},         {1, "14", Fin::Entree},           {1, "13", Fin::Entree},
        {1, "13.5", Fin::Clic},              {1, "2", Fin::Fleche},
    };
    const char* const fins[] = {"Enter", "an arrow key", "a click into the text"};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.liste == 0 ? "font " : "size ") + c.tape + ", then " +
                     fins[static_cast<int>(c.fin)]);
        VersEtape("8");
        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        Taper(&Boite(), QStringLiteral("un deux trois"));
        Touche(&Boite(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(Boite().textCursor().selectedText(), QStringLiteral("trois"));
        const std::string depart = Boite().TexteRtf();
        const Lu luAvant = Texte();
        const rtf::Morceau* avant = luAvant.Morceau(U"trois");
        ASSERT_NE(avant, nullptr);
        const std::string policeAvant = luAvant.Police(*avant);
        const int tailleAvant = avant->format.taille;

        QComboBox* liste = Liste(c.liste);
        ASSERT_NE(liste, nullptr);
        QLineEdit* saisie = liste->lineEdit();
        saisie->setFocus(Qt::MouseFocusReason);
        Touche(saisie, Qt::Key_A, Qt::ControlModifier);
        std::string applique;  // what was typed when something went on the word
        for (const char* t = c.tape; *t != '\0'; ++t) {
            Taper(saisie, QString(QLatin1Char(*t)));
            if (applique.empty() && Boite().TexteRtf() != depart) applique.assign(c.tape, t + 1);
        }
        EXPECT_EQ(applique, "") << "applied while typed";
        switch (c.fin) {
        case Fin::Entree: Touche(saisie, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); break;
        case Fin::Fleche: Touche(saisie, Qt::Key_Down); break;
        case Fin::Clic: Cliquer(Vue(), QPoint(300, 60)); break;
        }
        // What the list shows is what the word took.
        const QString voulu = liste->currentText();
        if (c.fin != Fin::Fleche) {
            EXPECT_EQ(voulu.toStdString(), c.tape);
        }
        const Lu lu = Texte();
        const rtf::Morceau* trois = lu.Morceau(U"trois");
        ASSERT_NE(trois, nullptr);
        if (c.liste == 0) {
            EXPECT_EQ(lu.Police(*trois), voulu.toStdString());
            EXPECT_EQ(trois->format.taille, tailleAvant);
        } else {
            EXPECT_EQ(trois->format.taille, static_cast<int>(voulu.toDouble() * 2));
            EXPECT_EQ(lu.Police(*trois), policeAvant);
        }
        for (const rtf::Police& f : lu.document.polices) {
            EXPECT_TRUE(f.nom == policeAvant || QString::fromStdString(f.nom) == voulu) << "a font " << f.nom;
        }
        EXPECT_TRUE(Boite().hasFocus());
        Touche(&Boite(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Boite().TexteRtf(), depart) << "one Ctrl+Z took the change back whole";
        engine::SauteALaPage(p.Moteur(), 1);
        p.ExecuterJusquARepos();
    }
}

std::string Fichier(const char* nom) {
    std::ifstream f(std::string(KORV_TEST_DATA) + "/rtf/" + nom, std::ios::binary);
    EXPECT_TRUE(f.good()) << nom;
    return {std::istreambuf_iterator<char>(f), {}};
}

// Ctrl+V with what a word processor puts on the clipboard: its RTF wins and
// keeps fonts, sizes, styles, colours and alignment; HTML alone does too;
// plain text comes in the caret's format; what the box cannot hold (a
// table) comes in as its text, and a text our reader refuses never makes
// the paste drop what the clipboard holds.
TEST_F(RedactionQt, APasteKeepsWhatTheBoxCanHoldOfTheClipboardsFormatting) {
    const std::string rtfLibreOffice = Fichier("lo_collage.rtf");
    const std::string htmlLibreOffice = Fichier("lo_collage.html");
    const QString texteBrut = QStringLiteral("Prévisions prudentes validées en hausse\nDeuxième paragraphe, à gauche.");
    struct Cas {
        const char* nom;
        const char* rtf;    // "" none, "lo" the word processor's, else these bytes
        bool html;
        bool texte;
        bool formate;       // the formatting is expected to come along
        bool parMenu = false;  // Édition, Coller instead of Ctrl+V
        const char* genreRtf = "text/rtf";  // the name the RTF is offered under
    };
    const Cas cas[] = {
        {"RTF, HTML and text, as a word processor gives them", "lo", true, true, true},
        {"RTF alone", "lo", false, false, true},
        {"RTF alone, from the Edit menu", "lo", false, false, true, true},
        {"RTF alone, offered as text/richtext", "lo", false, false, true, false, "text/richtext"},
        {"HTML alone", "", true, false, true},
        {"text alone", "", false, true, false},
        {"an RTF our reader refuses, and text", "{\\rtf1 {{{", false, true, false},
    };
    VersEtape("433");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* donnees = new QMimeData;
        const std::string rtf = std::string_view(c.rtf) == "lo" ? rtfLibreOffice : std::string(c.rtf);
        if (!rtf.empty()) donnees->setData(QString::fromLatin1(c.genreRtf), QByteArray::fromStdString(rtf));
        if (c.html) donnees->setHtml(QString::fromUtf8(htmlLibreOffice.data(), static_cast<qsizetype>(htmlLibreOffice.size())));
        if (c.texte) donnees->setText(texteBrut);
        QApplication::clipboard()->setMimeData(donnees);

        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        if (c.parMenu) {
            p.Programme().Recepteur().MenuColler();
        } else {
            Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);
        }
        const Lu lu = Texte();
        const std::string brut = Boite().Texte();
        EXPECT_NE(brut.find("Pr\xe9visions prudentes valid\xe9""es en hausse"), std::string::npos) << brut;
        EXPECT_NE(brut.find("Deuxi\xe8me paragraphe, \xe0 gauche."), std::string::npos) << brut;
        const rtf::Morceau* gras = lu.Morceau(U"Pr\u00e9visions");
        const rtf::Morceau* italique = lu.Morceau(U"prudentes");
        const rtf::Morceau* souligne = lu.Morceau(U"valid\u00e9es");
        const rtf::Morceau* rouge = lu.Morceau(U"en hausse");
        const rtf::Morceau* petit = lu.Morceau(U"Deuxi\u00e8me");
        ASSERT_TRUE(gras && italique && souligne && rouge && petit);
        if (!c.formate) {
            EXPECT_FALSE(gras->format.gras);
            continue;
        }
        EXPECT_TRUE(gras->format.gras);
        EXPECT_FALSE(italique->format.gras);
        EXPECT_TRUE(italique->format.italique);
        EXPECT_TRUE(souligne->format.souligne);
        ASSERT_GT(rouge->format.couleur, 0);
        const rtf::CouleurRtf& couleur = lu.document.couleurs.at(static_cast<std::size_t>(rouge->format.couleur));
        EXPECT_EQ(couleur, (rtf::CouleurRtf{false, 0xcc, 0, 0}));
        EXPECT_EQ(lu.Police(*gras), "Liberation Serif");
        EXPECT_EQ(gras->format.taille, 28);
        EXPECT_EQ(lu.Police(*petit), "Liberation Sans");
        EXPECT_EQ(petit->format.taille, 18);
        ASSERT_GE(lu.document.paragraphes.size(), 2u);
        EXPECT_EQ(lu.document.paragraphes[0].format.alignement, rtf::Alignement::Centre);
        EXPECT_EQ(lu.document.paragraphes[1].format.alignement, rtf::Alignement::Gauche);
        // The table's cells come in as their text.
        EXPECT_NE(brut.find("Loyer"), std::string::npos) << brut;
        EXPECT_NE(brut.find("1200"), std::string::npos) << brut;
        EXPECT_NE(brut.find("Fin."), std::string::npos) << brut;
    }
}

// A font and a size typed in the toolbar's lists, then Enter, with nothing
// selected: what the caret types next.
void PoliceEtTailleChoisir(QComboBox* police, QComboBox* taille, const QString& nomPolice, const QString& points) {
    for (const auto& [liste, texte] : {std::pair{police, nomPolice}, std::pair{taille, points}}) {
        QLineEdit* saisie = liste->lineEdit();
        saisie->setFocus(Qt::MouseFocusReason);
        Touche(saisie, Qt::Key_A, Qt::ControlModifier);
        Taper(saisie, texte);
        Touche(saisie, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
}

// A web page's HTML that names no font or size: its styles come in, in the
// caret's font and size, here not the box's first font.
TEST_F(RedactionQt, PastedHtmlWithoutFontsTakesTheCaretsFont) {
    VersEtape("433");
    CliquerALaFin();
    ASSERT_TRUE(Liste(0) && Liste(1));
    ASSERT_NE(Liste(0)->currentText(), QStringLiteral("Courier New"));
    PoliceEtTailleChoisir(Liste(0), Liste(1), QStringLiteral("Courier New"), QStringLiteral("16"));
    ASSERT_TRUE(Boite().hasFocus());
    const QString police = Liste(0)->currentText(), taille = Liste(1)->currentText();
    ASSERT_EQ(police, QStringLiteral("Courier New"));
    ASSERT_EQ(taille, QStringLiteral("16"));
    auto* donnees = new QMimeData;
    donnees->setHtml(QStringLiteral("<p>Une <b>marge</b> nette</p>"));
    QApplication::clipboard()->setMimeData(donnees);
    Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);
    const Lu lu = Texte();
    const rtf::Morceau* marge = lu.Morceau(U"marge");
    ASSERT_NE(marge, nullptr);
    EXPECT_TRUE(marge->format.gras);
    EXPECT_EQ(QString::fromStdString(lu.Police(*marge)), police);
    EXPECT_EQ(marge->format.taille, 2 * taille.toInt());
}

// What a web page shows comes in from its HTML: a heading keeps its size,
// set from the caret's as the page sets it from its text's; a size in
// pixels comes in points at 96 pixels an inch; a list item keeps its
// bullet or number as text, then a tab, as an RTF paste brings it; a
// picture leaves nothing behind.
TEST_F(RedactionQt, PastedHtmlKeepsWhatAWebPageShows) {
    struct Cas {
        const char* nom;
        const char* html;
        std::function<void(const Lu&, const std::string& brut)> verifier;
    };
    // The caret types 10 points.
    const Cas cas[] = {
        {"a level-one heading", "<h1>Grand titre</h1><p>Texte courant</p>",
         [](const Lu& lu, const std::string&) {
             const rtf::Morceau* titre = lu.Morceau(U"Grand titre");
             const rtf::Morceau* courant = lu.Morceau(U"Texte courant");
             ASSERT_TRUE(titre && courant);
             EXPECT_TRUE(titre->format.gras);
             EXPECT_EQ(titre->format.taille, 40);
             EXPECT_EQ(courant->format.taille, 20);
         }},
        {"a level-three heading and a <small>", "<h3>Sous titre</h3><p>Un <small>petit</small> mot</p>",
         [](const Lu& lu, const std::string&) {
             const rtf::Morceau* titre = lu.Morceau(U"Sous titre");
             const rtf::Morceau* petit = lu.Morceau(U"petit");
             ASSERT_TRUE(titre && petit);
             EXPECT_EQ(titre->format.taille, 24);
             EXPECT_EQ(petit->format.taille, 16);
         }},
        {"a size in pixels", "<p><span style=\"font-size:16px\">Seize pixels</span></p>",
         [](const Lu& lu, const std::string&) {
             const rtf::Morceau* m = lu.Morceau(U"Seize pixels");
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->format.taille, 24);
         }},
        {"a bulleted list", "<ul><li>Loyer</li><li><b>Stock</b> initial</li></ul>",
         [](const Lu& lu, const std::string& brut) {
             EXPECT_NE(brut.find("\x95\tLoyer\r\n\x95\tStock initial"), std::string::npos) << brut;
             const rtf::Morceau* puce = lu.Morceau(U"\u2022\tStock");
             const rtf::Morceau* stock = lu.Morceau(U"Stock");
             ASSERT_TRUE(stock && stock != puce) << "the bullet took the bold of the item's first word";
             EXPECT_TRUE(stock->format.gras);
         }},
        {"a numbered list", "<ol><li>Un</li><li>Deux</li></ol>",
         [](const Lu&, const std::string& brut) {
             EXPECT_NE(brut.find("1.\tUn\r\n2.\tDeux"), std::string::npos) << brut;
         }},
        {"a picture", "<p>Logo <img src=\"logo.png\" width=\"20\" height=\"20\"> fin</p>",
         [](const Lu& lu, const std::string& brut) {
             EXPECT_NE(brut.find("Logo  fin"), std::string::npos) << brut;
             for (const auto& para : lu.document.paragraphes) {
                 for (const auto& m : para.morceaux) EXPECT_EQ(m.texte.find(U'\uFFFC'), std::u32string::npos);
             }
         }},
    };
    VersEtape("433");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        PoliceEtTailleChoisir(Liste(0), Liste(1), QStringLiteral("Arial"), QStringLiteral("10"));
        ASSERT_TRUE(Boite().hasFocus());
        auto* donnees = new QMimeData;
        donnees->setHtml(QString::fromUtf8(c.html));
        QApplication::clipboard()->setMimeData(donnees);
        Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);
        c.verifier(Texte(), Boite().Texte());
    }
}

// HTML headings, numbered lists and lists in lists come in as a web page
// shows them, at a 12-point caret: each heading bold and a size of its own,
// h6 the smallest, to the half point, a weight of its own kept; a numbered
// list counts from its `start`; an
// item of a list in a list stands one indent further in, with its own mark.
// The plan saved and opened again shows them the same.
TEST_F(RedactionQt, PastedHtmlHeadingsAndListsComeInAsAWebPageShowsThem) {
    const auto paragraphe = [](const Lu& lu, std::u32string_view mot) -> const rtf::Paragraphe* {
        for (const auto& para : lu.document.paragraphes) {
            for (const auto& m : para.morceaux) {
                if (m.texte.find(mot) != std::u32string::npos) return &para;
            }
        }
        return nullptr;
    };
    // The mark a paragraph starts with, up to its tab.
    const auto marque = [](const rtf::Paragraphe& para) {
        std::u32string t;
        for (const auto& m : para.morceaux) t += m.texte;
        return t.substr(0, t.find(U'\t'));
    };
    struct Cas {
        const char* nom;
        const char* html;
        std::function<void(const Lu&)> verifier;
    };
    const Cas cas[] = {
        {"headings", "<h1>Un</h1><h3>Trois</h3><h4>Quatre</h4><h5>Cinq</h5><h6>Six</h6><p>Texte</p>",
         [](const Lu& lu) {
             const char32_t* mots[] = {U"Un", U"Trois", U"Quatre", U"Cinq", U"Six", U"Texte"};
             const int attendu[] = {48, 29, 24, 19, 17, 24};  // half points: 24, 14.4, 12, 9.6, 8.4 to the half
             for (int i = 0; i < 6; ++i) {
                 const rtf::Morceau* m = lu.Morceau(mots[i]);
                 ASSERT_NE(m, nullptr) << i;
                 EXPECT_EQ(m->format.taille, attendu[i]) << i;
                 EXPECT_EQ(m->format.gras, i < 5) << i;
             }
         }},
        {"headings of a weight of their own",
         "<h2>Deux</h2><h6><span style=\"font-weight:normal\">Fin</span> et <i>Six</i></h6>"
         "<h5 style=\"font-weight:normal\">Cinq</h5>",
         [](const Lu& lu) {
             const std::pair<const char32_t*, bool> mots[] = {
                 {U"Deux", true}, {U"Fin", false}, {U"Six", true}, {U" et ", true}, {U"Cinq", false}};
             for (const auto& [mot, gras] : mots) {
                 const rtf::Morceau* m = lu.Morceau(mot);
                 ASSERT_NE(m, nullptr);
                 EXPECT_EQ(m->format.gras, gras) << rtf::TexteUtf8(mot);
             }
         }},
        {"numbered from 3", "<ol start=\"3\"><li>Trois</li><li>Quatre</li></ol><ol><li>Un</li></ol>",
         [&](const Lu& lu) {
             const rtf::Paragraphe* trois = paragraphe(lu, U"Trois");
             const rtf::Paragraphe* quatre = paragraphe(lu, U"Quatre");
             const rtf::Paragraphe* un = paragraphe(lu, U"Un");
             ASSERT_TRUE(trois && quatre && un);
             EXPECT_EQ(marque(*trois), U"3.");
             EXPECT_EQ(marque(*quatre), U"4.");
             EXPECT_EQ(marque(*un), U"1.") << "a list without start counts from 1";
         }},
        {"letters and numerals from a start",
         "<ol type=\"a\" start=\"2\"><li>Bb</li><li>Cc</li></ol><ol type=\"I\" start=\"4\"><li>Iv</li></ol>",
         [&](const Lu& lu) {
             const rtf::Paragraphe* b = paragraphe(lu, U"Bb");
             const rtf::Paragraphe* c = paragraphe(lu, U"Cc");
             const rtf::Paragraphe* iv = paragraphe(lu, U"Iv");
             ASSERT_TRUE(b && c && iv);
             EXPECT_EQ(marque(*b), U"b.");
             EXPECT_EQ(marque(*c), U"c.");
             EXPECT_EQ(marque(*iv), U"IV.");
         }},
        {"a list in a list", "<ul><li>Pain<ul><li>Baguette<ul><li>Tradition</li></ul></li></ul></li><li>Croissant</li></ul>",
         [&](const Lu& lu) {
             const rtf::Paragraphe* pain = paragraphe(lu, U"Pain");
             const rtf::Paragraphe* baguette = paragraphe(lu, U"Baguette");
             const rtf::Paragraphe* tradition = paragraphe(lu, U"Tradition");
             const rtf::Paragraphe* croissant = paragraphe(lu, U"Croissant");
             ASSERT_TRUE(pain && baguette && tradition && croissant);
             EXPECT_EQ(marque(*pain), U"\u2022");
             EXPECT_EQ(marque(*baguette), U"\u25E6");
             EXPECT_EQ(marque(*tradition), U"\u25AA");
             EXPECT_EQ(marque(*croissant), U"\u2022");
             EXPECT_GT(baguette->format.retraitGauche, pain->format.retraitGauche);
             EXPECT_EQ(tradition->format.retraitGauche - baguette->format.retraitGauche,
                       baguette->format.retraitGauche - pain->format.retraitGauche)
                 << "one step a level";
             EXPECT_EQ(croissant->format.retraitGauche, pain->format.retraitGauche);
         }},
        {"numbered lists in a numbered list", "<ol start=\"5\"><li>Cinq<ol><li>Sous</li></ol></li><li>Six</li></ol>",
         [&](const Lu& lu) {
             const rtf::Paragraphe* cinq = paragraphe(lu, U"Cinq");
             const rtf::Paragraphe* sous = paragraphe(lu, U"Sous");
             const rtf::Paragraphe* six = paragraphe(lu, U"Six");
             ASSERT_TRUE(cinq && sous && six);
             EXPECT_EQ(marque(*cinq), U"5.");
             EXPECT_EQ(marque(*sous), U"1.");
             EXPECT_EQ(marque(*six), U"6.");
             EXPECT_GT(sous->format.retraitGauche, cinq->format.retraitGauche);
         }},
    };
    int numero = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        VersEtape("433");
        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        PoliceEtTailleChoisir(Liste(0), Liste(1), QStringLiteral("Arial"), QStringLiteral("12"));
        ASSERT_TRUE(Boite().hasFocus());
        auto* donnees = new QMimeData;
        donnees->setHtml(QString::fromUtf8(c.html));
        QApplication::clipboard()->setMimeData(donnees);
        Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);
        const Lu colle = Texte();
        c.verifier(colle);
        const std::string rtf = Boite().TexteRtf();
        const std::vector<CaractereMontre> montre = Montre(Boite());

        EnregistrerEtRouvrir(("html" + std::to_string(++numero) + ".tvr").c_str(), "433");
        EXPECT_EQ(Boite().TexteRtf(), rtf) << "the text saved and opened again";
        EXPECT_EQ(Montre(Boite()), montre);
        c.verifier(Texte());
        engine::SauteALaPage(p.Moteur(), 1);
        p.ExecuterJusquARepos();
    }
}

// Where the items of a list stand in a layout (pixels on screen, twips in
// print): the end of each mark, the start of its text after the tab, the
// start of the item's further lines, and the paragraph's left indent.
struct Item {
    QString texte;
    qreal finMarque, debutTexte, suite, retrait;
};

std::vector<Item> Items(QTextDocument& q) {
    std::vector<Item> items;
    q.documentLayout()->documentSize();
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        const int tab = static_cast<int>(b.text().indexOf(QLatin1Char('\t')));
        const QTextLayout* l = b.layout();
        if (tab < 0 || l == nullptr || l->lineCount() < 1) continue;
        const QTextLine ligne = l->lineForTextPosition(tab);
        const QTextLine suite = l->lineAt(l->lineCount() - 1);
        items.push_back({b.text().mid(tab + 1), ligne.cursorToX(tab), ligne.cursorToX(tab + 1),
                         l->lineCount() > 1 ? suite.cursorToX(suite.textStart()) : -1,
                         b.blockFormat().leftMargin()});
    }
    return items;
}

// Pasted list items stand as a web page shows them, on screen and in
// print: the text just after its bullet or number, a blank's width from
// it, at the list's indent, and an item's further lines under its text;
// the mark hangs in front. So for a number of one digit and of two, a
// bullet, and an item of a list in a list.
TEST_F(RedactionQt, PastedListTextStandsJustAfterItsMarkOnScreenAndInPrint) {
    VersEtape("433");
    CliquerALaFin();
    Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
    Touche(&Boite(), Qt::Key_Delete);
    PoliceEtTailleChoisir(Liste(0), Liste(1), QStringLiteral("Arial"), QStringLiteral("12"));
    ASSERT_TRUE(Boite().hasFocus());
    auto* donnees = new QMimeData;
    donnees->setHtml(QStringLiteral(
        "<ol start=\"9\"><li>Neuf</li><li>Dix, un article assez long pour que le texte passe a la ligne "
        "dans la boite de redaction comme sur la page imprimee</li></ol>"
        "<ul><li>Puce<ul><li>Sous puce</li></ul></li></ul>"));
    QApplication::clipboard()->setMimeData(donnees);
    Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);

    // A blank of the 12-point text is about 3.3 points: 4.4 pixels, 67 twips.
    const auto verifier = [](const std::vector<Item>& items, qreal blanc, qreal pas) {
        ASSERT_EQ(items.size(), 4u);
        for (const Item& i : items) {
            SCOPED_TRACE(i.texte.toStdString());
            EXPECT_GT(i.debutTexte - i.finMarque, 0.4 * blanc);
            EXPECT_LT(i.debutTexte - i.finMarque, 2.0 * blanc) << "the text just after its mark";
            EXPECT_NEAR(i.debutTexte, i.retrait, 1.0) << "at the list's indent";
            if (i.suite >= 0) {
                EXPECT_NEAR(i.suite, i.debutTexte, 1.0) << "further lines under the text";
            }
        }
        EXPECT_GT(items[1].suite, 0) << "the long item takes two lines";
        EXPECT_NEAR(items[0].debutTexte, pas, 1.0);
        EXPECT_NEAR(items[3].debutTexte, 2 * pas, 1.0) << "a list in a list, one step further in";
    };
    {
        SCOPED_TRACE("on screen");
        verifier(Items(*Boite().document()), 4.4, 40);
    }
    {
        SCOPED_TRACE("in print");
        print::TexteMisEnPage imprime(Boite().TexteRtf());
        verifier(Items(imprime.Largeur(7000)), 67, 600);
    }
}

// A list pasted from a word processor (RTF: a bullet, a tab, the text, the
// first line hanging in front of the left indent, a tab stop there) shows
// as the word processor shows it, on screen and in print: the text after
// the tab at the left indent, 720 twips, where its further lines start,
// not a hanging indent further on.
TEST_F(RedactionQt, PastedWordProcessorListTextStandsAtItsIndentOnScreenAndInPrint) {
    VersEtape("433");
    CliquerALaFin();
    Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
    Touche(&Boite(), Qt::Key_Delete);
    auto* donnees = new QMimeData;
    donnees->setData(QStringLiteral("text/rtf"),
                     QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                                       "\\pard\\fi-360\\li720\\tx720\\plain\\f0\\fs24 \\'95\\tab Article un, assez "
                                       "long pour que le texte passe a la ligne dans la boite de redaction comme sur "
                                       "la page imprimee\\par}"));
    QApplication::clipboard()->setMimeData(donnees);
    Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);
    const auto verifier = [](const std::vector<Item>& items, qreal retrait) {
        ASSERT_FALSE(items.empty());
        const Item& i = items[0];
        EXPECT_NEAR(i.debutTexte, retrait, retrait / 720) << "the text at the left indent";
        EXPECT_GT(i.suite, 0) << "the item takes two lines";
        EXPECT_NEAR(i.suite, retrait, retrait / 720) << "further lines under the text";
    };
    {
        SCOPED_TRACE("on screen");
        verifier(Items(*Boite().document()), 48);
    }
    {
        SCOPED_TRACE("in print");
        print::TexteMisEnPage imprime(Boite().TexteRtf());
        verifier(Items(imprime.Largeur(4000)), 720);
    }
}

// A mark whose glyphs print wider than the screen draws them (the many
// letters of a small font, each a fraction of a pixel wider at the
// printer's resolution): its text prints just after it, at the stop the
// mark was measured for, and stands there on screen too, not sent on to
// the next tab stop.
TEST_F(RedactionQt, PastedListTextPrintsJustAfterAMarkWiderInPrintThanOnScreen) {
    for (const char* police : {"Arial", "Times New Roman"}) {
        SCOPED_TRACE(police);
        VersEtape("433");
        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        PoliceEtTailleChoisir(Liste(0), Liste(1), QString::fromLatin1(police), QStringLiteral("7"));
        ASSERT_TRUE(Boite().hasFocus());
        auto* donnees = new QMimeData;
        donnees->setHtml(QStringLiteral("<ol type=\"i\" start=\"3888\"><li>Article</li></ol>"));
        QApplication::clipboard()->setMimeData(donnees);
        Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Boite().Texte(), "mmmdccclxxxviii.\tArticle");
        const Lu lu = Texte();
        ASSERT_EQ(lu.document.paragraphes.size(), 1u);
        ASSERT_FALSE(lu.document.paragraphes[0].morceaux.empty());
        ASSERT_EQ(lu.document.paragraphes[0].morceaux[0].format.taille, 14);

        // A blank of the 7-point text is about 2 points: 39 twips.
        print::TexteMisEnPage imprime(Boite().TexteRtf());
        const std::vector<Item> imprimes = Items(imprime.Largeur(7000));
        ASSERT_EQ(imprimes.size(), 1u);
        const Item& i = imprimes[0];
        EXPECT_GT(i.debutTexte - i.finMarque, 0.4 * 39);
        EXPECT_LT(i.debutTexte - i.finMarque, 2.0 * 39) << "in print, the text just after its mark";
        const std::vector<Item> affiches = Items(*Boite().document());
        ASSERT_EQ(affiches.size(), 1u);
        EXPECT_GT(affiches[0].debutTexte - affiches[0].finMarque, 0.4 * 2.6);
        EXPECT_NEAR(affiches[0].debutTexte * 15, i.debutTexte, 15) << "on screen, where it prints";
    }
}

// A centred paragraph pasted inside a left-aligned one goes on in it: the
// paragraph it goes into keeps its alignment, at the caret and over a
// selection from the middle of one paragraph into the next.
TEST_F(RedactionQt, APasteInsideAParagraphKeepsItsAlignment) {
    struct Cas {
        const char* nom;
        int selection;  // characters selected from after "abc"
        const char* attendu;
    };
    const Cas cas[] = {
        {"at the caret", 0, "abcCentre def\r\nghi jkl"},
        {"over a selection to the start of the next paragraph", 5, "abcCentreghi jkl"},
        {"over a selection into the next paragraph", 9, "abcCentrejkl"},
    };
    VersEtape("433");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* donnees = new QMimeData;
        donnees->setData(QStringLiteral("text/rtf"),
                         QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\plain\\f0\\fs20 Centre}"));
        QApplication::clipboard()->setMimeData(donnees);
        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        Taper(&Boite(), QStringLiteral("abc def"));
        Touche(&Boite(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        Taper(&Boite(), QStringLiteral("ghi jkl"));
        Touche(&Boite(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) Touche(&Boite(), Qt::Key_Right);
        for (int i = 0; i < c.selection; ++i) Touche(&Boite(), Qt::Key_Right, Qt::ShiftModifier);
        Touche(&Boite(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Boite().Texte(), c.attendu);
        const Lu lu = Texte();
        for (const auto& para : lu.document.paragraphes) EXPECT_EQ(para.format.alignement, rtf::Alignement::Gauche);
    }
}

// A drag from a web page offers HTML alone: the box takes it, formatted.
TEST_F(RedactionQt, ADropOfHtmlAloneComesInFormatted) {
    VersEtape("433");
    CliquerALaFin();
    Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
    Touche(&Boite(), Qt::Key_Delete);
    QMimeData donnees;
    donnees.setHtml(QStringLiteral("<p>Un <b>glisser</b> du web</p>"));
    const QPoint point(20, 10);
    QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Vue(), &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDragMoveEvent survol(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Vue(), &survol);
    EXPECT_TRUE(survol.isAccepted());
    QDropEvent lache(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Vue(), &lache);
    EXPECT_TRUE(lache.isAccepted());
    EXPECT_EQ(Boite().Texte(), "Un glisser du web");
    const Lu lu = Texte();
    const rtf::Morceau* glisser = lu.Morceau(U"glisser");
    ASSERT_NE(glisser, nullptr);
    EXPECT_TRUE(glisser->format.gras);
}

// A box the page shows read-only takes no paste, from the Edit menu either.
TEST_F(RedactionQt, AReadOnlyBoxTakesNoPasteFromTheEditMenu) {
    engine::Moteur& m = p.Moteur();
    const int page = engine::NumeroDePage(m.scene, "REDACTION");
    const int notes = engine::NumeroObjet(m.scene, page, "NOTES");
    ASSERT_GT(notes, 0);
    m.scene.Page(page).Objet(notes).A3 = 2;  // read-only
    engine::SauteALaPage(m, page);
    p.ExecuterJusquARepos();
    ASSERT_TRUE(panneau.EstVisible());
    ASSERT_TRUE(Boite().Verrouille());
    QApplication::processEvents();
    const std::string avant = Boite().TexteRtf();
    QApplication::clipboard()->setText(QStringLiteral("coll\u00e9"));
    Cliquer(Vue(), QPoint(10, 10));
    ASSERT_TRUE(Boite().hasFocus());
    p.Programme().Recepteur().MenuColler();
    EXPECT_EQ(Boite().TexteRtf(), avant);
}

// Emptied by the user, the box types on in the font and size it showed,
// and its text names no font it does not use.
TEST_F(RedactionQt, AnEmptiedBoxTypesOnInItsOwnFont) {
    struct Cas {
        const char* nom;
        std::function<void(plan::QtTexteRiche&)> vider;
    };
    const Cas cas[] = {
        {"a paste, then Ctrl+A and Delete",
         [](plan::QtTexteRiche& b) {
             QApplication::clipboard()->setText(QStringLiteral("Texte coll\u00e9\nsur deux lignes"));
             Touche(&b, Qt::Key_V, Qt::ControlModifier);
             Touche(&b, Qt::Key_A, Qt::ControlModifier);
             Touche(&b, Qt::Key_Delete);
         }},
        {"Ctrl+A and Backspace", [](plan::QtTexteRiche& b) {
             Touche(&b, Qt::Key_A, Qt::ControlModifier);
             Touche(&b, Qt::Key_Backspace);
         }},
        {"Backspace to the start", [](plan::QtTexteRiche& b) {
             while (b.Longueur() > 0) Touche(&b, Qt::Key_Backspace);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        VersEtape("8");
        CliquerALaFin();
        QComboBox* police = Liste(0);
        QComboBox* taille = Liste(1);
        ASSERT_TRUE(police && taille);
        const QString policeDepart = police->currentText(), tailleDepart = taille->currentText();
        ASSERT_FALSE(policeDepart.isEmpty());
        c.vider(Boite());
        ASSERT_EQ(Boite().Longueur(), 0);
        Taper(&Boite(), QStringLiteral("ghi"));
        EXPECT_EQ(police->currentText(), policeDepart);
        EXPECT_EQ(taille->currentText(), tailleDepart);
        const Lu lu = Texte();
        const rtf::Morceau* ghi = lu.Morceau(U"ghi");
        ASSERT_NE(ghi, nullptr);
        EXPECT_EQ(QString::fromStdString(lu.Police(*ghi)), policeDepart);
        EXPECT_EQ(ghi->format.taille, 2 * tailleDepart.toInt());
        for (const rtf::Police& f : lu.document.polices) EXPECT_EQ(QString::fromStdString(f.nom), policeDepart);
        engine::SauteALaPage(p.Moteur(), 1);
        p.ExecuterJusquARepos();
    }
}


// Lines typed under a line of the box, with Enter: each new paragraph,
// an empty one left between them too, takes the format of the one it comes
// from; the toolbar shows it; and the box shows the same, character by
// character, when the saved plan is opened again.
TEST_F(RedactionQt, NewParagraphsKeepTheirFormatAndAReopenedPlanShowsTheSame) {
    struct Cas {
        const char* nom;
        std::vector<const char*> lignes;  // typed, Enter between them; "" an empty paragraph
    };
    const Cas cas[] = {
        {"a line, then two lines under it", {"Nous vendons du pain", "- pain de campagne", "- croissants"}},
        {"an empty paragraph between the lines", {"Nous vendons du pain", "", "- pain de campagne", "", "", "- croissants"}},
        {"Enter first in the emptied box", {"", "- pain de campagne"}},
    };
    int numero = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string nom = "plan" + std::to_string(++numero) + ".tvr";
        VersEtape("0");
        CliquerALaFin();
        Touche(&Boite(), Qt::Key_A, Qt::ControlModifier);
        Touche(&Boite(), Qt::Key_Delete);
        const QString police = Liste(0)->currentText(), taille = Liste(1)->currentText();
        ASSERT_EQ(police, QStringLiteral("Arial"));
        ASSERT_EQ(taille, QStringLiteral("10"));
        bool premiere = true;
        for (const char* ligne : c.lignes) {
            if (!premiere) Touche(&Boite(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            premiere = false;
            Taper(&Boite(), QString::fromUtf8(ligne));
            EXPECT_EQ(Liste(0)->currentText().toStdString(), police.toStdString()) << "after \"" << ligne << '"';
            EXPECT_EQ(Liste(1)->currentText().toStdString(), taille.toStdString()) << "after \"" << ligne << '"';
        }
        EXPECT_EQ(Boite().document()->blockCount(), static_cast<int>(c.lignes.size())) << "one paragraph an Enter";
        const std::vector<CaractereMontre> avant = Montre(Boite());
        for (const CaractereMontre& m : avant) {
            if (m.c == QChar(u'\n')) continue;
            EXPECT_EQ(m.police.toStdString(), police.toStdString()) << "at " << QString(m.c).toStdString();
            EXPECT_EQ(m.taille, taille.toDouble()) << "at " << QString(m.c).toStdString();
        }
        const std::string rtf = Boite().TexteRtf();

        EnregistrerEtRouvrir(nom.c_str(), "0");
        EXPECT_EQ(Montre(Boite()), avant) << "what the box shows after the reopen";
        EXPECT_EQ(Boite().TexteRtf(), rtf);
        EXPECT_EQ(p.JournalErreurs(), "");
        engine::SauteALaPage(p.Moteur(), 1);
        p.ExecuterJusquARepos();
    }
}

}  // namespace
}  // namespace korv::programme
