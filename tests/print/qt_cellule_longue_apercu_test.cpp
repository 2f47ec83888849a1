// A grid cell's long text in the preview, at every zoom: it wraps inside
// its column and stays inside its row, as the print lays it out; the row
// sized by the measurer holds all its lines.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include <memory>

#include "application_impression.h"
#include "grid/feuille.h"
#include "print/feuille_imprimee.h"
#include "print/hauteurs_lignes.h"
#include "print/pagination.h"
#include "print/qt_apercu.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/qt_peinture.h"

namespace korv::print {
namespace {

constexpr std::int32_t kGauche = 1500, kHaut = 1500;  // the piece, twips
constexpr std::int32_t kLargeur = 3000;                // its one column

// A job of one page holding a grid of one column: row 1 empty, row 2 a
// text several times the column's width, `hauteur` twips high (0: as the
// program's measurer sizes it); no borders.
ImpressionTravail TravailTexteLong(std::int32_t hauteur) {
    auto classeur = std::make_unique<grid::Classeur>();
    grid::Feuille& f = classeur->FeuilleNumero(1);
    f.Texte(2, 1,
            "Un texte bien plus long que sa colonne, qui doit passer \xE0 la ligne entre ses mots "
            "et rester dans sa case sans toucher \xE0 ses voisines");
    f.Alignement(grid::PlageFeuille{2, 1, 2, 1}, 3, true, 2);
    f.largeurs[1] = kLargeur;
    if (hauteur != 0) {
        f.hauteurs[2] = hauteur;
    } else {
        QtMesureur mesureur;
        HauteursLignesAjuster(f, mesureur);
    }
    ImpressionTravail t;
    t.ImprimanteDroite = 11000;
    t.ImprimanteBas = 16000;
    t.feuilles.push_back(FeuilleDuClasseur(std::move(classeur), 1));
    ImpressionElement corps;
    corps.Page = 1;
    corps.Genre = GenreElement::Corps;
    corps.rectangle = {0, 0, 9000, 9000};
    t.Elements.push_back(corps);
    ImpressionElement g;
    g.Page = 1;
    g.ObjetTableau = 1;
    g.PremLig = 1;
    g.DernLig = 2;
    g.PremCol = 1;
    g.DernCol = 1;
    g.SansBords = true;
    g.rectangle = TableauMorceauDimension(*t.feuilles.front(), 1, 1, 1, 2, kGauche, kHaut);
    t.Elements.push_back(g);
    return t;
}

// The box holding the dark pixels of `im`; empty when there are none.
QRect Encre(const QImage& im) {
    QRect r;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(CelluleLongueApercu, ALongTextWrapsInsideItsCellAtEveryZoom) {
    Application();
    constexpr std::int32_t kHauteur = 1500;  // room for five lines of 10 points
    ImpressionTravail t = TravailTexteLong(kHauteur);
    ContexteApercu contexte{t, [&t] {
                                t.NombreDePages = 1;
                                return 1;
                            }};
    QtImprimante imprimante;
    QtFenetreApercu fenetre(nullptr, contexte, imprimante, {});
    fenetre.resize(600, 500);
    fenetre.Activer();
    for (const int zoom : {50, 100, 200}) {
        SCOPED_TRACE(zoom);
        fenetre.Zoom()->setCurrentText(QString::number(zoom));
        emit fenetre.Zoom()->lineEdit()->returnPressed();
        QImage im(fenetre.Affichage()->size(), QImage::Format_RGB32);
        im.fill(Qt::white);
        {
            QPainter p(&im);
            fenetre.PeindreAffichage(p);
        }
        const double k = zoom / 100.0 / 15.0;  // pixels a twip
        const QRectF cellule(kGauche * k, (kHaut + kHauteurLigneDefaut) * k, kLargeur * k, kHauteur * k);
        const QRect encre = Encre(im);
        ASSERT_FALSE(encre.isEmpty());
        EXPECT_GE(encre.left(), cellule.left()) << "the text stays inside its column";
        EXPECT_LE(encre.right(), cellule.right());
        EXPECT_GE(encre.top(), cellule.top()) << "and inside its row";
        EXPECT_LE(encre.bottom(), cellule.bottom());
        EXPECT_GT(encre.height(), 2 * 200 * k) << "on lines of its own";
    }
}

// The row the measurer sized holds every line the painter draws, at the
// preview's zooms and at a printer's resolution.
TEST(CelluleLongueApercu, TheRowTheMeasurerSizesHoldsThePaintedLines) {
    Application();
    ImpressionTravail t = TravailTexteLong(0);
    const std::int32_t hauteur = t.feuilles.front()->HauteurLigne(2);
    EXPECT_GT(hauteur, 3 * 200) << "several lines of 10 points";
    EXPECT_LT(hauteur, 8 * 240) << "and not many more";
    for (const double k : {1.0 / 30, 1.0 / 15, 2.0 / 15, 600.0 / 1440}) {
        SCOPED_TRACE(k);
        QImage im(static_cast<int>(9000 * k), static_cast<int>(9000 * k), QImage::Format_RGB32);
        im.fill(Qt::white);
        {
            QPainter p(&im);
            VuePage v;
            v.pixelsParTwip = k;
            PeindrePage(t, 1, p, v);
        }
        const QRect encre = Encre(im);
        ASSERT_FALSE(encre.isEmpty());
        EXPECT_GE(encre.left(), kGauche * k);
        EXPECT_LE(encre.right(), (kGauche + kLargeur) * k);
        // The lines fill the row but for its room above and below.
        EXPECT_GE(encre.top(), (kHaut + kHauteurLigneDefaut) * k);
        EXPECT_LE(encre.bottom(), (kHaut + kHauteurLigneDefaut + hauteur) * k);
        EXPECT_GT(encre.height(), (hauteur - 2 * 240) * k);
    }
}

}  // namespace
}  // namespace korv::print
