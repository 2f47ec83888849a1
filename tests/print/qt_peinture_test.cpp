#include "print/qt_peinture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QPalette>

#include "application_impression.h"
#include "feuille_factice.h"
#include "grid/feuille.h"

namespace korv::print {
namespace {

class FeuilleReelle final : public FeuilleImprimee {
public:
    FeuilleReelle() {
        f.Texte(1, 1, "Titre");
        f.Nombre(2, 1, 12.5);
    }
    int DerniereLigne() const override { return 2; }
    int DerniereColonne() const override { return 1; }
    bool LigneTitre(int l) const override { return l == 1; }
    int ColonnesTitre() const override { return 0; }
    std::int32_t HauteurLigne(int) const override { return kHauteurLigneDefaut; }
    std::int32_t LargeurColonne(int) const override { return kLargeurColonneDefaut; }
    bool SautApresLigne(int) const override { return false; }
    bool SautApresColonne(int) const override { return false; }
    bool LigneTitreImpression() const override { return !f.titreImpression.empty(); }
    const grid::Feuille* Feuille() const override { return &f; }
    grid::Feuille f;
};

// The first column holding a dark pixel, or -1.
int PremiereColonneSombre(const QImage& im) {
    for (int x = 0; x < im.width(); ++x)
        for (int y = 0; y < im.height(); ++y)
            if (qGray(im.pixel(x, y)) < 128) return x;
    return -1;
}

// Page 1 of the job painted at screen scale (15 twips a pixel) over white.
QImage PagePeinte(const ImpressionTravail& t, int largeur, int hauteur) {
    QImage im(largeur, hauteur, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    VuePage v;
    v.pixelsParTwip = 1.0 / 15.0;
    PeindrePage(t, 1, p, v);
    p.end();
    return im;
}

// A grid piece of sheet 1 on page 1: rows and columns from 1, at
// (1500, 1500) in default-sized cells.
ImpressionElement PieceGrille(int lignes, int colonnes) {
    ImpressionElement g;
    g.Page = 1;
    g.ObjetTableau = 1;
    g.PremLig = 1;
    g.DernLig = lignes;
    g.PremCol = 1;
    g.DernCol = colonnes;
    g.rectangle = {1500, 1500, 1500 + colonnes * kLargeurColonneDefaut, 1500 + lignes * kHauteurLigneDefaut};
    return g;
}

ImpressionTravail TravailGrille(bool sansBords) {
    ImpressionTravail t;
    t.feuilles.push_back(std::make_unique<FeuilleReelle>());
    ImpressionElement corps;
    corps.Page = 1;
    corps.Genre = GenreElement::Corps;
    corps.rectangle = {0, 0, 9000, 9000};
    t.Elements.push_back(corps);
    ImpressionElement g;
    g.Page = 1;
    g.ObjetTableau = 1;
    g.PremLig = 2;
    g.DernLig = 2;
    g.PremCol = 1;
    g.DernCol = 1;
    g.SansBords = sansBords;
    g.rectangle = {1500, 1500, 1500 + kLargeurColonneDefaut, 1500 + 2 * kHauteurLigneDefaut};
    t.Elements.push_back(g);
    return t;
}

TEST(QtPeinture, AGridAtTwiceTheZoomStartsAtTwiceItsPlaceAndScrollingMovesIt) {
    Application();
    const ImpressionTravail t = TravailGrille(false);
    struct Cas {
        double zoom;
        double defilementTwips;
        int attendu;
    };
    for (const Cas c : {Cas{100, 0, 100}, Cas{200, 0, 200}, Cas{200, 150, 180}}) {
        QImage im(800, 800, QImage::Format_RGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        VuePage v;
        v.pixelsParTwip = c.zoom / 100.0 / 15.0;
        v.defilement = QPointF(c.defilementTwips * c.zoom / 100.0 / 15.0, 0);
        PeindrePage(t, 1, p, v);
        p.end();
        EXPECT_EQ(PremiereColonneSombre(im), c.attendu) << c.zoom;
    }
}

TEST(QtPeinture, HeaderTextIsDrawnInItsPlaceOnEveryPageOfItsOwn) {
    Application();
    ImpressionTravail t;
    t.PremierNumero = 1;
    t.NombreDePages = 2;
    t.EnTetePied.EnTetePremierePage = true;
    t.EnTetePied.EnTeteTexte = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Page <#NUMERO DE PAGE>}";
    t.EnTeteRectangle = {3000, 1500, 9000, 1900};
    ImpressionElement h;
    h.Page = 2;
    h.Genre = GenreElement::EnTete;
    h.ElementTexte = -1;
    t.Elements.push_back(h);
    QImage im(800, 800, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    VuePage v;
    v.pixelsParTwip = 1.0 / 15.0;
    PeindrePage(t, 1, p, v);  // nothing on page 1
    EXPECT_EQ(PremiereColonneSombre(im), -1);
    PeindrePage(t, 2, p, v);
    p.end();
    const int x = PremiereColonneSombre(im);
    EXPECT_GE(x, 200);
    EXPECT_LT(x, 220);
}

// A text in two pieces: none of its lines fitted on page 1, all on page 2.
ImpressionTravail TravailTexteRepousse() {
    ImpressionTravail t;
    ImpressionElement vide;
    vide.Page = 1;
    vide.Texte = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Premier\\par Second}";
    vide.ElementTexte = 1;
    vide.CaractereDebut = 0;
    vide.CaractereFin = 0;
    vide.rectangle = {1500, 8900, 9000, 8900};
    t.Elements.push_back(vide);
    ImpressionElement suite;
    suite.Page = 2;
    suite.ElementTexte = 1;
    suite.CaractereDebut = 0;
    suite.CaractereFin = 15;
    suite.rectangle = {1500, 1500, 9000, 2200};
    t.Elements.push_back(suite);
    return t;
}

// The piece of no line paints nothing: the text is not printed twice, the
// first time below the body.
TEST(QtPeinture, APieceWithoutLinesPaintsNothing) {
    Application();
    const ImpressionTravail t = TravailTexteRepousse();
    EXPECT_EQ(PremiereColonneSombre(PagePeinte(t, 800, 800)), -1);
}

// Under a dark desktop theme, whose text colour is white, a run without a
// colour of its own still prints black on the white page.
TEST(QtPeinture, ATextWithoutItsOwnColourIsBlackUnderADarkTheme) {
    Application();
    const QPalette avant = QGuiApplication::palette();
    QPalette sombre = avant;
    sombre.setColor(QPalette::Text, Qt::white);
    sombre.setColor(QPalette::WindowText, Qt::white);
    sombre.setColor(QPalette::Base, Qt::black);
    sombre.setColor(QPalette::Window, Qt::black);
    QApplication::setPalette(sombre);
    const ImpressionTravail t = TravailTexteRepousse();
    QImage im(800, 800, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    VuePage v;
    v.pixelsParTwip = 1.0 / 15.0;
    PeindrePage(t, 2, p, v);
    p.end();
    QApplication::setPalette(avant);
    const int x = PremiereColonneSombre(im);
    EXPECT_GE(x, 100);
    EXPECT_LT(x, 110);
}

TEST(QtPeinture, AGridWithoutBordersHasNoFrame) {
    Application();
    const ImpressionTravail t = TravailGrille(true);
    const QImage im = PagePeinte(t, 800, 800);
    // No frame line at the grid's left edge (x 100): the first ink is the
    // title text, set in from the edge.
    EXPECT_GT(PremiereColonneSombre(im), 100);
}

// A number cell's text placed by the sheet's alignment code: 2 left, 3
// centred, 4 right, 1 (general) right as a number.
TEST(QtPeinture, AGridCellIsPlacedByItsAlignmentCode) {
    Application();
    struct Cas {
        int code;
        int debutMin, debutMax;  // the text's first dark column, pixels
    };
    // The cell spans x 100 to 177; the text is kept 3 pixels off its edges.
    for (const Cas c : {Cas{2, 103, 106}, Cas{3, 118, 135}, Cas{4, 140, 170}, Cas{1, 140, 170}}) {
        ImpressionTravail t = TravailGrille(true);
        auto& f = static_cast<FeuilleReelle&>(*t.feuilles.front()).f;
        f.Alignement(grid::PlageFeuille{2, 1, 2, 1}, c.code, true, 2);
        const QImage im = PagePeinte(t, 800, 800);
        // Row 2 only (y 117 to 134): the title row above keeps its own alignment.
        const int x = PremiereColonneSombre(im.copy(0, 118, im.width(), 15));
        EXPECT_GE(x, c.debutMin) << c.code;
        EXPECT_LE(x, c.debutMax) << c.code;
    }
}

// A sheet copy painted with its formats: a title row above the frame, a
// grey row, a border, a red text, a centred text over a merged run. At 15
// twips a pixel a column is 77 pixels wide and a row 17 high; the piece
// starts at (100, 100).
TEST(QtPeinture, AGridPaintsTheFormatsOfItsSheet) {
    Application();
    auto classeur = std::make_unique<grid::Classeur>();
    grid::Feuille& f = classeur->FeuilleNumero(1);
    f.titreImpression = "Titre";
    f.Texte(1, 1, "Titre");
    f.Police(grid::PlageFeuille{1, 1, 1, 1}, grid::PoliceFeuille{"ARIAL", 10, true});
    f.Texte(2, 2, "M");
    f.Alignement(grid::PlageFeuille{2, 2, 2, 3}, 3, true, 2);
    f.fusions.push_back({2, 2, 2, 3});
    f.Bords(grid::PlageFeuille{2, 1, 3, 1}, grid::BordsFeuille{-1, 1, -1, -1});
    const std::int32_t gris = 200 | 200 << 8 | 200 << 16;
    f.Remplir(grid::PlageFeuille{3, 1, 3, 3}, grid::RemplissageFeuille{1, gris, gris});
    f.Texte(3, 3, "X");
    f.CouleurTexte(grid::PlageFeuille{3, 3, 3, 3}, 0x0000FF);
    ImpressionTravail t;
    t.feuilles.push_back(FeuilleDuClasseur(std::move(classeur), 1));
    ImpressionElement g = PieceGrille(3, 3);
    t.Elements.push_back(g);

    const auto sombre = [](QRgb c) { return qGray(c) < 128; };
    const auto rouge = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100; };
    const auto grise = [](QRgb c) { return c == qRgb(200, 200, 200); };
    struct Cas {
        const char* quoi;
        bool sansBords;
        QRect zone;
        bool (*critere)(QRgb);
        bool attendu;  // some pixel of the zone meets the test
        std::pair<int, int> lignesFixes;
        int premiereLigne = 1;  // of the piece: above 1, a later page's
    };
    const Cas cas[] = {
        {"no line above the title row", false, QRect(110, 98, 200, 3), +sombre, false, {0, 0}},
        {"the frame's top edge under it", false, QRect(130, 116, 10, 3), +sombre, true, {0, 0}},
        {"the border right of column 1", false, QRect(175, 121, 3, 8), +sombre, true, {0, 0}},
        {"no border without borders", true, QRect(175, 121, 3, 8), +sombre, false, {0, 0}},
        {"the grey row", true, QRect(180, 136, 20, 4), +grise, true, {0, 0}},
        {"the red text", false, QRect(255, 135, 76, 16), +rouge, true, {0, 0}},
        {"the merged run's text across its middle", false, QRect(240, 118, 30, 15), +sombre, true, {0, 0}},
        {"and not in its first column's middle", false, QRect(195, 118, 30, 15), +sombre, false, {0, 0}},
        // A piece that starts with the rows repeated on every piece shows them once.
        {"row 1 repeated: the grey row in its place", true, QRect(180, 136, 20, 4), +grise, true, {1, 1}},
        {"and no row below it", true, QRect(180, 153, 20, 10), +grise, false, {1, 1}},
        // A later page repeats rows 1 and 2 above its own row 3: the frame
        // takes in row 2, as on the first page.
        {"rows 1 and 2 repeated: the frame's top edge above row 2", false, QRect(130, 116, 10, 3), +sombre, true,
         {1, 2}, 3},
        {"and none between rows 2 and 3", false, QRect(130, 132, 10, 4), +sombre, false, {1, 2}, 3},
    };
    for (const Cas& c : cas) {
        t.Elements.front().SansBords = c.sansBords;
        t.Elements.front().PremLig = c.premiereLigne;
        f.lignesFixes = c.lignesFixes;
        const QImage im = PagePeinte(t, 500, 300);
        bool trouve = false;
        for (int x = c.zone.left(); x <= c.zone.right(); ++x)
            for (int y = c.zone.top(); y <= c.zone.bottom(); ++y) trouve = trouve || c.critere(im.pixel(x, y));
        EXPECT_EQ(trouve, c.attendu) << c.quoi;
    }
}

// Without a print title, row 1 is the grid's own first row: the frame
// takes it in, on the band that starts with it and on a later band. With a
// print title, the title's row stands above the frame.
TEST(QtPeinture, WithoutAPrintTitleRowOneIsInsideTheFrame) {
    Application();
    struct Cas {
        const char* quoi;
        bool titre;
        int premiereColonne;  // of the band
        bool cadre;           // a line along the piece's top edge
    };
    for (const Cas& c : {Cas{"first band", false, 1, true}, Cas{"later band", false, 2, true},
                         Cas{"with a print title", true, 1, false}}) {
        auto classeur = std::make_unique<grid::Classeur>();
        grid::Feuille& f = classeur->FeuilleNumero(1);
        if (c.titre) f.titreImpression = "h1";
        for (int col = 1; col <= 3; ++col) {
            f.Texte(1, col, "h" + std::to_string(col));
            f.Texte(2, col, "v" + std::to_string(col));
        }
        ImpressionTravail t;
        t.feuilles.push_back(FeuilleDuClasseur(std::move(classeur), 1));
        ImpressionElement g = PieceGrille(2, 3);
        g.PremCol = c.premiereColonne;
        t.Elements.push_back(g);
        const QImage im = PagePeinte(t, 500, 300);
        // Right of the heading's text, along the top edge (y 100).
        bool trait = false;
        for (int x = 160; x <= 170; ++x)
            for (int y = 99; y <= 101; ++y) trait = trait || qGray(im.pixel(x, y)) < 128;
        EXPECT_EQ(trait, c.cadre) << c.quoi;
    }
}

// A cell's fill prints the shade of its pattern: the share of the
// foreground colour over the background (black over white here, but for
// the red case).
TEST(QtPeinture, AFillPrintsTheShadeOfItsPattern) {
    Application();
    constexpr std::int32_t kNoir = 0, kBlanc = 0xFFFFFF, kRouge = 0x0000FF;
    struct Cas {
        int motif;
        std::int32_t avant;
        QRgb attendu;
    };
    for (const Cas c : {Cas{0, kNoir, qRgb(255, 255, 255)}, Cas{1, kNoir, qRgb(0, 0, 0)},
                        Cas{2, kNoir, qRgb(128, 128, 128)}, Cas{3, kNoir, qRgb(64, 64, 64)},
                        Cas{4, kNoir, qRgb(191, 191, 191)}, Cas{17, kNoir, qRgb(223, 223, 223)},
                        Cas{18, kNoir, qRgb(239, 239, 239)}, Cas{3, kRouge, qRgb(255, 64, 64)}}) {
        auto classeur = std::make_unique<grid::Classeur>();
        classeur->FeuilleNumero(1).Remplir(grid::PlageFeuille{1, 1, 1, 1},
                                           grid::RemplissageFeuille{c.motif, c.avant, kBlanc});
        ImpressionTravail t;
        t.feuilles.push_back(FeuilleDuClasseur(std::move(classeur), 1));
        ImpressionElement g = PieceGrille(1, 1);
        g.SansBords = true;
        t.Elements.push_back(g);
        const QImage im = PagePeinte(t, 300, 300);
        // The cell spans x 100 to 177 and y 100 to 117.
        EXPECT_EQ(QColor(im.pixel(138, 108)), QColor(c.attendu)) << c.motif << " " << c.avant;
    }
}

}  // namespace
}  // namespace korv::print

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "print/qt_imprimante.h"
#include "print/qt_peintre_imprimante.h"

namespace korv::print {
namespace {

int PagesPdf(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray d = f.readAll();
    // The page tree's count, which the writer leaves uncompressed.
    const qsizetype i = d.indexOf("/Count ");
    if (i < 0) return -1;
    return d.mid(i + 7, 6).split('\n').front().trimmed().toInt();
}

TEST(QtPeinture, PagesTwoToThreeOfAJobGoToAPdfOfTwoPages) {
    Application();
    QTemporaryDir dossier;
    QtImprimante imprimante;
    const QString chemin = dossier.filePath("plage.pdf");
    imprimante.FichierPdf(chemin);
    ImpressionTravail t = TravailGrille(false);
    t.NombreDePages = 4;
    QtPeintreImprimante peintre(imprimante.Printer(), t);
    EXPECT_EQ(ImprimerPlage(peintre, t.NombreDePages, PlageAImprimer(4, ChoixPages::DeA, "3", "2", "")), "");
    EXPECT_EQ(PagesPdf(chemin), 2);
}

// A print to a file that cannot be written says why, in the words of the
// plan's save, and leaves no file.
TEST(QtPeinture, APrinterThatCannotStartGivesAMessageAndNoFile) {
    Application();
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir("sous.pdf"));
    const struct {
        QString chemin;
        std::string raison;
    } cas[] = {
        {"/nonexistent-folder/x/plage.pdf", "Le dossier n'existe pas."},
        {dossier.filePath("sous.pdf"), "C'est un dossier, pas un fichier."},
    };
    for (const auto& c : cas) {
        QtImprimante imprimante;
        imprimante.FichierPdf(c.chemin);
        const ImpressionTravail t = TravailGrille(false);
        QtPeintreImprimante peintre(imprimante.Printer(), t);
        EXPECT_EQ(ImprimerPlage(peintre, 1, {1, 1}),
                  "L'impression n'a pas pu commencer dans le fichier '" + c.chemin.toStdString() + "'.\n" + c.raison);
    }
    EXPECT_FALSE(QFile::exists("/nonexistent-folder/x/plage.pdf"));
    EXPECT_TRUE(QFileInfo(dossier.filePath("sous.pdf")).isDir());
}

// The same for a folder the user may not write in, where permission bits
// apply.
TEST(QtPeinture, APrinterInAFolderWithoutTheRightToWriteSaysSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in a folder whatever its permission bits";
    Application();
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir("ferme"));
    const QString ferme = dossier.filePath("ferme");
    ASSERT_TRUE(QFile::setPermissions(ferme, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString chemin = ferme + "/plage.pdf";
    QtImprimante imprimante;
    imprimante.FichierPdf(chemin);
    const ImpressionTravail t = TravailGrille(false);
    QtPeintreImprimante peintre(imprimante.Printer(), t);
    EXPECT_EQ(ImprimerPlage(peintre, 1, {1, 1}), "L'impression n'a pas pu commencer dans le fichier '" +
                                                     chemin.toStdString() +
                                                     "'.\nVous n'avez pas le droit d'écrire dans ce dossier.");
    EXPECT_FALSE(QFile::exists(chemin));
    QFile::setPermissions(ferme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace korv::print

#include <QScreen>

#include "print/qt_apercu.h"

namespace korv::print {
namespace {

TEST(QtApercuFenetre, AnEmptyJobClosesTheWindowAfterPaginatingOnce) {
    Application();
    QtImprimante imprimante;
    QtApercu apercu(nullptr, imprimante, {});
    ImpressionTravail t;
    int paginations = 0;
    ContexteApercu c{t, [&paginations] {
                         ++paginations;
                         return 0;
                     }};
    apercu.Montrer(c);  // returns: the window closed itself
    EXPECT_EQ(paginations, 1);
}

// On a screen smaller than the window's usual size (the test platform's is
// 800 by 600) the window fits in it, its scroll bars in sight.
TEST(QtApercuFenetre, TheWindowFitsTheScreen) {
    Application();
    QtImprimante imprimante;
    QtApercu apercu(nullptr, imprimante, {});
    ImpressionTravail t;
    QSize taille, ecran;
    ContexteApercu c{t, [&] {
                         if (const QWidget* w = QApplication::activeModalWidget()) {
                             taille = w->size();
                             ecran = w->screen()->availableGeometry().size();
                         }
                         return 0;
                     }};
    apercu.Montrer(c);
    ASSERT_TRUE(taille.isValid());
    EXPECT_LE(taille.width(), ecran.width());
    EXPECT_LE(taille.height(), ecran.height());
}

TEST(QtApercuFenetre, ThePageBoxFallsBackToTheFirstPage) {
    struct Cas {
        const char* texte;
        std::int32_t page;
    };
    for (const Cas c : {Cas{"3", 3}, Cas{"0", 1}, Cas{"99", 1}, Cas{"abc", 1}, Cas{" 5 ", 5}})
        EXPECT_EQ(PageDemandee(c.texte, 5), c.page) << c.texte;
}

}  // namespace
}  // namespace korv::print

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "platform/cp1252.h"

namespace korv::print {
namespace {

// A job of three pages on an A4-like page image, the grid on page 1.
ImpressionTravail TravailTroisPages() {
    ImpressionTravail t = TravailGrille(false);
    t.ImprimanteDroite = 11000;
    t.ImprimanteBas = 16000;
    return t;
}

struct FenetreDeTest {
    explicit FenetreDeTest(ImpressionTravail& t)
        : contexte{t, [&t, this] {
                       ++paginations;
                       t.NombreDePages = 3;
                       return t.NombreDePages;
                   }},
          fenetre(nullptr, contexte, imprimante, {}) {
        fenetre.resize(600, 500);
        fenetre.Activer();
    }
    int paginations = 0;
    QtImprimante imprimante;
    ContexteApercu contexte;
    QtFenetreApercu fenetre;
};

QImage Affichage(const QtFenetreApercu& f) {
    QImage im(f.Affichage()->size(), QImage::Format_RGB32);
    QPainter p(&im);
    f.PeindreAffichage(p);
    return im;
}

TEST(QtApercuFenetre, TheLayoutFollowsTheWindowAndTheZoomAndReturnsToTheTopLeft) {
    Application();
    ImpressionTravail t = TravailTroisPages();
    FenetreDeTest w(t);
    QtFenetreApercu& f = w.fenetre;
    EXPECT_EQ(w.paginations, 1);
    EXPECT_EQ(f.NombrePages()->text(), "/3");
    EXPECT_EQ(f.BarrePages()->maximum(), 3);
    // The window's widgets are where the layout of its measures puts them.
    const DispositionApercu attendu = ApercuDisposer(f.Mesures(), "100");
    EXPECT_EQ(f.Affichage()->geometry(), QRect(5, static_cast<int>(std::lround(attendu.affichage.haut / 15)),
                                                std::lround(11000 / 15.0), std::lround(16000 / 15.0)));
    EXPECT_EQ(f.BarreVerticale()->geometry().right(), f.width() - 1);
    EXPECT_EQ(f.BarreHorizontale()->geometry().bottom(), f.height() - 1);
    EXPECT_EQ(f.BarreHorizontale()->maximum(), attendu.horizontale.maximum);
    EXPECT_EQ(f.BarreVerticale()->maximum(), attendu.verticale.maximum);
    EXPECT_EQ(f.BarreHorizontale()->singleStep(), 15);
    EXPECT_EQ(f.BarreHorizontale()->pageStep(), 150);

    f.BarreHorizontale()->setValue(100);
    f.BarreVerticale()->setValue(50);
    f.Zoom()->setCurrentText("200");
    emit f.Zoom()->lineEdit()->returnPressed();
    EXPECT_EQ(f.Affichage()->width(), std::lround(22000 / 15.0));
    EXPECT_EQ(f.BarreHorizontale()->value(), 0);
    EXPECT_EQ(f.BarreVerticale()->value(), 0);
    // A zoom that is no number lays the page out at 1 %, one above 1000 at 1000 %.
    f.Zoom()->setCurrentText("abc");
    emit f.Zoom()->lineEdit()->returnPressed();
    EXPECT_EQ(f.Affichage()->width(), std::lround(110 / 15.0));
    f.Zoom()->setCurrentText("1500");
    emit f.Zoom()->lineEdit()->returnPressed();
    EXPECT_EQ(f.Affichage()->width(), std::lround(110000 / 15.0));
    // A larger window, shown: the bars follow its edges.
    f.show();
    f.resize(800, 700);
    EXPECT_EQ(f.BarreVerticale()->geometry().right(), 799);
    EXPECT_EQ(f.BarreHorizontale()->geometry().bottom(), 699);
}

TEST(QtApercuFenetre, ScrollingOneUnitMovesThePageTenTwips) {
    Application();
    ImpressionTravail t = TravailTroisPages();
    FenetreDeTest w(t);
    QtFenetreApercu& f = w.fenetre;
    const int avant = PremiereColonneSombre(Affichage(f));
    ASSERT_EQ(avant, 100);  // the grid at 1500 twips
    f.BarreHorizontale()->setValue(30);  // 300 twips: 20 pixels
    EXPECT_EQ(PremiereColonneSombre(Affichage(f)), 80);
    f.Zoom()->setCurrentText("200");
    emit f.Zoom()->lineEdit()->returnPressed();
    EXPECT_EQ(PremiereColonneSombre(Affichage(f)), 200);
    f.BarreHorizontale()->setValue(30);  // not zoomed: still 20 pixels
    EXPECT_EQ(PremiereColonneSombre(Affichage(f)), 180);
}

// "150%" typed in the zoom box: the page is laid out at 150 % and its grid
// drawn at that zoom, as for "150".
TEST(QtApercuFenetre, AZoomTypedWithItsPercentSignLaysOutAndDrawsThePageAtIt) {
    Application();
    ImpressionTravail t = TravailTroisPages();
    FenetreDeTest w(t);
    QtFenetreApercu& f = w.fenetre;
    for (const char* zoom : {"150", "150%", "150 %"}) {
        f.Zoom()->setCurrentText(zoom);
        emit f.Zoom()->lineEdit()->returnPressed();
        EXPECT_EQ(f.Affichage()->width(), std::lround(16500 / 15.0)) << zoom;
        EXPECT_EQ(PremiereColonneSombre(Affichage(f)), 150) << zoom;  // the grid at 1500 twips
    }
}

// Whether a line edit shows `texte` whole: drawn with the caret at its
// start and at its end, it is the same (a text too long scrolls to keep
// the caret in view).
bool MontreEntier(QLineEdit& e, const QString& texte) {
    e.setText(texte);
    e.setCursorPosition(0);
    const QImage debut = e.grab().toImage();
    e.setCursorPosition(static_cast<int>(texte.size()));
    const QImage fin = e.grab().toImage();
    return e.text() == texte && debut == fin;
}

// What the user types into the zoom box and the page box shows whole, its
// sign and percent sign included, at the window's font and at a larger one
// chosen later: the boxes are sized from the font for the widest text they
// hold.
TEST(QtApercuFenetre, WhatIsTypedIntoTheZoomAndPageBoxesShowsWhole) {
    Application();
    ImpressionTravail t = TravailTroisPages();
    FenetreDeTest w(t);
    QtFenetreApercu& f = w.fenetre;
    f.show();
    QLineEdit& zoom = *f.Zoom()->lineEdit();
    const QString widest = QString(8, QChar(0x2014));  // eight em dashes
    for (const int points : {0, 18}) {
        SCOPED_TRACE(points);
        if (points > 0) {
            QFont police = f.font();
            police.setPointSize(points);
            f.setFont(police);
        }
        QApplication::processEvents();
        for (const char* texte : {"150%", "-150%", "1000 %", "-1000 %", "-1000,5%", "WWWWWWWW"}) {
            EXPECT_TRUE(MontreEntier(zoom, QString::fromLatin1(texte))) << texte;
        }
        EXPECT_TRUE(MontreEntier(zoom, widest));
        for (const char* texte : {"3", "123456", "WWWWWW"}) {
            EXPECT_TRUE(MontreEntier(*f.NumeroPage(), QString::fromLatin1(texte))) << texte;
        }
    }
    // The zoom typed with its sign still lays the page out.
    f.Zoom()->setCurrentText("150%");
    emit f.Zoom()->lineEdit()->returnPressed();
    EXPECT_EQ(f.Affichage()->width(), std::lround(16500 / 15.0));
}

// Any character of the code page, typed as many times as each box holds,
// shows whole in its box: the widest of them ("‰" in most fonts) as well as
// the digits, at the window's font and at a larger one chosen later.
TEST(QtApercuFenetre, AnyCharacterTypedToTheBoxesLengthShowsWhole) {
    Application();
    ImpressionTravail t = TravailTroisPages();
    FenetreDeTest w(t);
    QtFenetreApercu& f = w.fenetre;
    f.show();
    QLineEdit& zoom = *f.Zoom()->lineEdit();
    for (const int points : {0, 18}) {
        SCOPED_TRACE(points);
        if (points > 0) {
            QFont police = f.font();
            police.setPointSize(points);
            f.setFont(police);
        }
        QApplication::processEvents();
        for (int octet = 0x20; octet <= 0xFF; ++octet) {
            const char32_t c = platform::Cp1252VersPointCode(static_cast<std::uint8_t>(octet));
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;  // controls, typed as nothing
            const QString un = QString::fromUcs4(&c, 1);
            EXPECT_TRUE(MontreEntier(zoom, un.repeated(zoom.maxLength()))) << "zoom: " << octet;
            EXPECT_TRUE(MontreEntier(*f.NumeroPage(), un.repeated(f.NumeroPage()->maxLength()))) << "page: " << octet;
        }
    }
}

TEST(QtApercuFenetre, ThePageBoxAndBarTurnThePages) {
    Application();
    ImpressionTravail t = TravailTroisPages();
    FenetreDeTest w(t);
    QtFenetreApercu& f = w.fenetre;
    struct Cas {
        const char* texte;
        int page;
    };
    for (const Cas c : {Cas{"2", 2}, Cas{"0", 1}, Cas{"3", 3}, Cas{"99", 1}, Cas{"abc", 1}}) {
        f.NumeroPage()->setText(c.texte);
        emit f.NumeroPage()->returnPressed();
        EXPECT_EQ(f.BarrePages()->value(), c.page) << c.texte;
        EXPECT_EQ(f.NumeroPage()->text(), QString::number(c.page)) << c.texte;
    }
    // Page 2 holds nothing: the grid of page 1 is gone.
    f.BarrePages()->setValue(2);
    EXPECT_EQ(f.NumeroPage()->text(), "2");
    EXPECT_EQ(PremiereColonneSombre(Affichage(f)), -1);
    // Enter in the boxes presses no button; Fermer closes the window.
    EXPECT_FALSE(f.Imprimer()->autoDefault());
    EXPECT_FALSE(f.Fermer()->autoDefault());
    f.show();
    f.Fermer()->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(w.paginations, 1);
}

// The preview paints on its page widget, whose painter starts with the
// widget's text colour: white under a dark desktop theme. A run without a
// colour of its own still shows black on the white page, under the
// desktop's usual theme and under a dark one.
TEST(QtApercuFenetre, ATextWithoutItsOwnColourIsBlackInThePreviewUnderAnyTheme) {
    Application();
    const QPalette avant = QGuiApplication::palette();
    QPalette sombre = avant;
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        sombre.setColor(role, Qt::white);
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) sombre.setColor(role, Qt::black);
    struct Cas {
        const char* theme;
        QPalette palette;
    };
    for (const Cas& c : {Cas{"usual", avant}, Cas{"dark", sombre}}) {
        QApplication::setPalette(c.palette);
        ImpressionTravail t = TravailTexteRepousse();
        t.ImprimanteDroite = 11000;
        t.ImprimanteBas = 16000;
        FenetreDeTest w(t);
        w.fenetre.BarrePages()->setValue(2);  // the text's page
        const QImage im = w.fenetre.Affichage()->grab().toImage();
        // "Premier" from the text's left edge, 1500 twips: 100 pixels.
        int sombres = 0;
        for (int x = 95; x < 200 && x < im.width(); ++x)
            for (int y = 95; y < 130 && y < im.height(); ++y) sombres += qGray(im.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(sombres, 20) << c.theme;
        EXPECT_GT(qGray(im.pixel(300, 400)), 200) << c.theme << ": the page is white";
    }
    QApplication::setPalette(avant);
}

// Presses the button of `role` in the print-range dialog once it is up.
void SurPlage(QDialogButtonBox::ButtonRole role) {
    QTimer::singleShot(10, [role] {
        QWidget* d = QApplication::activeModalWidget();
        QDialogButtonBox* boutons = d != nullptr ? d->findChild<QDialogButtonBox*>() : nullptr;
        if (boutons == nullptr) {
            SurPlage(role);
            return;
        }
        for (QAbstractButton* b : boutons->buttons())
            if (boutons->buttonRole(b) == role) b->click();
    });
}

// The print button: once the pages are chosen, it asks where they go before
// it paints any; a cancelled range asks nothing, and a cancelled choice
// prints nothing.
TEST(QtApercuFenetre, ThePrintButtonAsksWhereThePagesGoOnceTheyAreChosen) {
    Application();
    struct Cas {
        const char* nom;
        QDialogButtonBox::ButtonRole plage;
        bool sortie;  // the answer of the choice of where the pages go
        int demandes;
        int pages;  // of the PDF written; -1: none
    };
    for (const Cas c : {Cas{"OK, chosen", QDialogButtonBox::AcceptRole, true, 1, 3},
                        Cas{"OK, cancelled", QDialogButtonBox::AcceptRole, false, 1, -1},
                        Cas{"range cancelled", QDialogButtonBox::RejectRole, true, 0, -1}}) {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath("apercu.pdf");
        ImpressionTravail t = TravailTroisPages();
        FenetreDeTest w(t);
        w.imprimante.FichierPdf(pdf);
        int demandes = 0;
        w.contexte.sortieChoisir = [&demandes, &c, &pdf] {
            ++demandes;
            EXPECT_FALSE(QFile::exists(pdf)) << c.nom;  // nothing painted yet
            return c.sortie;
        };
        SurPlage(c.plage);
        w.fenetre.Imprimer()->click();
        EXPECT_EQ(demandes, c.demandes) << c.nom;
        EXPECT_EQ(PagesPdf(pdf), c.pages) << c.nom;
    }
}

}  // namespace
}  // namespace korv::print

namespace korv::print {
namespace {

// A chart is drawn at the screen's size of its rectangle, then stretched
// over it on the device: on a printer its texts keep their size against it.
TEST(QtPeinture, AChartIsDrawnAtScreenSizeAndStretchedOverItsRectangle) {
    Application();
    ImpressionTravail t;
    t.graphiques.emplace_back();
    ImpressionElement g;
    g.Page = 1;
    g.ObjetGraphique = 1;
    g.rectangle = {1500, 1500, 1500 + 4500, 1500 + 3000};
    t.Elements.push_back(g);
    struct Cas {
        double pixelsParTwip;
    };
    for (const Cas c : {Cas{1.0 / 15}, Cas{600.0 / 1440}, Cas{2.0 / 15}}) {
        QSize taille;
        const DessinGraphique noir = [&taille](const grid::ContenuGraphique&, QImage& cible, const QRect& r) {
            taille = r.size();
            cible.fill(Qt::black);
        };
        const int w = static_cast<int>(std::lround(9000 * c.pixelsParTwip));
        QImage im(w, w, QImage::Format_RGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        VuePage v;
        v.pixelsParTwip = c.pixelsParTwip;
        PeindrePage(t, 1, p, v, noir);
        p.end();
        EXPECT_EQ(taille, QSize(300, 200)) << c.pixelsParTwip;
        const int x0 = static_cast<int>(std::lround(1500 * c.pixelsParTwip));
        const int x1 = static_cast<int>(std::lround(6000 * c.pixelsParTwip));
        EXPECT_EQ(PremiereColonneSombre(im), x0) << c.pixelsParTwip;
        EXPECT_LT(qGray(im.pixel(x1 - 2, x0 + 2)), 128) << c.pixelsParTwip;
        EXPECT_GT(qGray(im.pixel(x1 + 2, x0 + 2)), 128) << c.pixelsParTwip;
    }
}

}  // namespace
}  // namespace korv::print
