// The sprite table on a real page buffer: creation from the object, saved
// backgrounds, moves with and without a trail, picture series, deletion,
// track percentages, masks, and the polyline outline.

#include "display/sprites.h"

#include <gtest/gtest.h>

#include "page_fabrique.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <QImage>
#include <QTemporaryDir>

#include "display/affichage.h"
#include "display/polylignes.h"
#include "display/surface_application.h"
#include "engine/moteur.h"
#include "engine/polyligne.h"
#include "engine/texte_casse.h"

namespace korv::display {
namespace {

using engine::ObjetPage;
using engine::TypeObjet;

// Pure colours for one-colour pictures, so that one pixel read tells which picture was drawn.
constexpr Couleur kRouge = Rgb(255, 0, 0);
constexpr Couleur kBleu = Rgb(0, 0, 255);
constexpr Couleur kVert = Rgb(0, 160, 0);

// The test's pictures, in a folder removed at exit.
std::filesystem::path Dossier() {
    // Static, so the whole run shares one folder, made on the first call. XXXXXX becomes a unique
    // suffix, and the folder is removed when the object is destroyed at exit.
    static const QTemporaryDir d(QString::fromStdString(::testing::TempDir()) + "korv_sprites_XXXXXX");
    return d.path().toStdString();
}

// A plain picture file, named as a scene names it (upper case, "\").
std::string Image(const std::string& nom, Couleur c) {
    const auto chemin = Dossier() / nom;
    // A picture is written only once per name, so later calls reuse it; a file removed by a test
    // is written again on the next call.
    if (!std::filesystem::exists(chemin)) {
        QImage i(20, 20, QImage::Format_RGB32);
        i.fill(VersQRgb(c));
        EXPECT_TRUE(i.save(QString::fromStdString(chemin.string()), "BMP"));
    }
    // The returned path is upper-cased and uses backslashes, so the display must resolve it back
    // to the real file on the file system.
    std::string s = engine::MajusculeCp1252(chemin.string());
    for (char& ch : s) {
        if (ch == '/') ch = '\\';
    }
    return s;
}

// Counts what reaches the window.
class FenetreComptee final : public FenetreAffichage {
public:
    // Each refresh is counted and its rectangle added to the region, letting a test check which
    // areas reached the window.
    void Rafraichir(const QRect& zone) override {
        ++rafraichis;
        zones += zone;
    }
    int rafraichis = 0;
    QRegion zones;
};

// A page of 200 x 150 pixels with a grey-green pattern, so that a restored
// background is told from a white one.
struct Banc {
    engine::Moteur moteur;
    std::unique_ptr<AffichagePage> a;
    std::unique_ptr<TableSprites> t;
    FenetreComptee fenetre;

    // nt sets SystemeWindowsNT, which changes how polygons are lightened.
    explicit Banc(bool nt = true) {
        test::ApplicationAffichage();
        // With the background object 3000 x 2250 twips on a 200 x 150 page, 1 pixel is 15 twips.
        // So 1500 twips lands at pixel 100.
        moteur.scene.entete.pageLargeur = 200;
        moteur.scene.entete.pageHauteur = 150;
        moteur.scene.pages.resize(1);
        ReglagesAffichage r;
        r.systeme.SystemeWindowsNT = nt;
        a = std::make_unique<AffichagePage>(moteur, r);
        // The window is set before the table exists, so every refresh the sprites cause is
        // counted.
        a->DefinirFenetre(&fenetre);
        t = std::make_unique<TableSprites>(*a);
        // Connects the display's hooks (crochets) to this table: a sprite drawn through them is
        // added here, as the tests below count.
        BrancherSprites(*a, *t);
        test::AjouterObjet(moteur.scene, TypeObjet::Fond, 0, 0, 3000, 2250);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Red is x, green is 255 - y, and blue is the low byte of x*y. (0,0) is (0,255,0).
                // Pure red never appears because x < 200, and pure blue never appears because x =
                // 0 makes blue 0.
                a->PageTampon.DefinirPixel(x, y, Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(255 - y),
                                                     static_cast<std::uint8_t>((x * y) & 0xFF)));
            }
        }
    }
    // A sprite object showing `fichier`, its frame step painting nothing.
    ObjetPage& Sprite(int g, int h, int l, int ht, const std::string& fichier) {
        ObjetPage& o = test::AjouterObjet(moteur.scene, TypeObjet::Sprite, g, h, l, ht);
        o.C1 = 8;
        o.fichier = fichier;
        return o;
    }
    // Objects are numbered from 1, so the count is also the number of the object added last.
    int Dernier() const { return moteur.scene.Page(1).ObjetNb(); }
    Couleur P(int x, int y) const { return a->PageTampon.Pixel(x, y); }
};

TEST(Sprites, CreeDepuisLObjet) {
    Banc b;
    b.Sprite(1500, 750, 600, 300, Image("ROUGE.BMP", kRouge));
    // Takes the page and object numbers and returns the new sprite's number, here 1.
    const int n = b.t->SpriteCreer(1, b.Dernier());
    ASSERT_EQ(n, 1);
    const SpriteDescripteur& s = b.t->Entree(n);
    // 1500 / 15 = 100 and 750 / 15 = 50 pixels. 600 and 300 twips give a 39 x 19 sprite.
    EXPECT_EQ(s.X, 100);
    EXPECT_EQ(s.Y, 50);
    EXPECT_EQ(s.largeur, 39);
    EXPECT_EQ(s.hauteur, 19);
    EXPECT_EQ(b.t->SpriteNObjetVersNSprite(1, b.Dernier()), 1);
    // An object number not on the page makes no sprite and returns 0.
    EXPECT_EQ(b.t->SpriteCreer(1, 99), 0);

    // Under a pixel and a half: an empty sprite that draws nothing.
    b.Sprite(300, 300, 20, 22, Image("ROUGE.BMP", kRouge));
    const QImage avant = b.a->PageTampon.Image().copy();
    const int m = b.t->SpriteCreer(1, b.Dernier());
    EXPECT_EQ(b.t->Entree(m).largeur, 0);
    EXPECT_EQ(b.t->Entree(m).hauteur, 0);
    b.t->SpriteAfficher(m);
    b.t->SpriteDeplacer(m, 30, 30);
    b.t->SpriteDisparait(m);
    EXPECT_EQ(b.a->PageTampon.Image(), avant);
}

TEST(Sprites, DessousSauveEtRendu) {
    Banc b;
    b.Sprite(300, 300, 450, 450, Image("ROUGE.BMP", kRouge));
    const QImage avant = b.a->PageTampon.Image().copy();
    // Drawing through the hook saves the background under the sprite first, at pixels 20 to 49 on
    // each axis.
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    EXPECT_EQ(b.P(25, 25), kRouge);
    b.t->SpriteDisparait(1);
    EXPECT_EQ(b.a->PageTampon.Image(), avant) << "the page comes back pixel for pixel";
}

TEST(Sprites, DeplacerAvecEtSansTrainee) {
    for (const bool trainee : {false, true}) {
        Banc b;
        ObjetPage& o = b.Sprite(0, 0, 300, 300, Image("ROUGE.BMP", kRouge));
        // H3 set to 1 leaves the old picture behind on each move instead of restoring the saved
        // background.
        o.H3 = trainee ? 1 : 0;
        b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
        const Couleur fond = Rgb(0, 255, 0);  // the pattern at (0, 0)
        // Three moves, so x 40 and 80 are earlier places that hold red only with a trail.
        for (const int x : {40, 80, 120}) b.t->SpriteDeplacer(1, x, 60);
        EXPECT_EQ(b.P(120, 60), kRouge);
        EXPECT_EQ(b.a->PageEcran.Pixel(120, 60), kRouge) << "shown at once";
        for (const int x : {40, 80}) EXPECT_EQ(b.P(x, 60) == kRouge, trainee) << x << (trainee ? " trail" : "");
        EXPECT_EQ(b.P(0, 0) == kRouge, trainee);
        if (!trainee) {
            // Without a trail, the first place shows the pattern again, which is green at (0,0).
            EXPECT_EQ(b.P(0, 0), fond);
        }
        EXPECT_EQ(b.a->PageEcran.Pixel(40, 60), b.P(40, 60)) << "the old place is shown too";
    }
}

TEST(Sprites, UnDeplacementNeToucheQueSesDeuxRectangles) {
    Banc b;
    b.Sprite(300, 300, 300, 300, Image("ROUGE.BMP", kRouge));
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    // The visible page is made white and the window's region cleared, so only what the move sends
    // shows up.
    b.a->PageEcran.Remplir(kBlanc);
    b.fenetre.zones = QRegion();
    b.t->SpriteDeplacer(1, 100, 80);
    // The old 19 x 19 rectangle at 300 / 15 = 20 pixels and the new one at (100, 80).
    const QRegion attendu = QRegion(20, 20, 19, 19) + QRegion(100, 80, 19, 19);
    EXPECT_EQ(b.fenetre.zones, attendu);
    QRegion change;
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (b.a->PageEcran.Pixel(x, y) != kBlanc) change += QRect(x, y, 1, 1);
        }
    }
    EXPECT_FALSE(change.isEmpty());
    EXPECT_TRUE((change - attendu).isEmpty()) << "nothing else of the page reaches the window";
}

TEST(Sprites, DeplacerSurPlaceNeDessineRien) {
    Banc b;
    b.Sprite(300, 300, 300, 300, Image("ROUGE.BMP", kRouge));
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    const QImage tampon = b.a->PageTampon.Image().copy();
    const QImage ecran = b.a->PageEcran.Image().copy();
    const int rafraichis = b.fenetre.rafraichis;
    // (20, 20) is where the sprite already is, so the buffer, the visible page and the refresh
    // count stay as they were.
    b.t->SpriteDeplacer(1, 20, 20);
    EXPECT_EQ(b.a->PageTampon.Image(), tampon);
    EXPECT_EQ(b.a->PageEcran.Image(), ecran);
    EXPECT_EQ(b.fenetre.rafraichis, rafraichis);
}

TEST(Sprites, LimitesDePosition) {
    Banc b;
    b.Sprite(300, 300, 300, 300, Image("ROUGE.BMP", kRouge));
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    // The position is held to the range -32000 to 32000.
    b.t->SpriteDeplacer(1, 70000, -70000);
    EXPECT_EQ(b.t->Entree(1).X, 32000);
    EXPECT_EQ(b.t->Entree(1).Y, -32000);
}

TEST(Sprites, SerieDImagesALaSuite) {
    Banc b;
    const std::string un = Image("SER1.BMP", kRouge);
    const std::string deux = Image("SER2.BMP", kBleu);
    const std::string trois = Image("SER3.BMP", kVert);
    ObjetPage& o = b.Sprite(0, 0, 300, 300, deux);
    // A3 and A4 bound the series numbers. Starting at 2, the moves show 3, then wrap past A4 to A3
    // (1), then 2.
    o.A3 = 1;
    o.A4 = 3;
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    std::vector<std::string> vus;
    for (const int x : {30, 60, 90}) {
        b.t->SpriteDeplacer(1, x, 0);
        vus.push_back(b.t->Entree(1).fichier);
    }
    EXPECT_EQ(vus, (std::vector<std::string>{trois, un, deux}));
    // The third move drew picture 2 at x 90, so (95,5) lies inside it.
    EXPECT_EQ(b.P(95, 5), kBleu);
    // Without picture 3, the move from 2 shows 1.
    std::filesystem::remove(Dossier() / "SER3.BMP");
    // From picture 2 the next one, 3, is missing, so the series goes back to A3.
    b.t->SpriteDeplacer(1, 120, 0);
    EXPECT_EQ(b.t->Entree(1).fichier, un);
}

// A series' next picture is asked of the display's resolver, which keeps
// what it found: moved again and again, the sprite reads no folder; a
// picture removed meanwhile is missed at the next move.
TEST(Sprites, SerieDemandeeAuResolveurDeLAffichage) {
    Banc b;
    const std::string un = Image("RES1.BMP", kRouge);
    const std::string deux = Image("RES2.BMP", kBleu);
    Image("RES3.BMP", kVert);
    ObjetPage& o = b.Sprite(0, 0, 300, 300, un);
    o.A3 = 1;
    o.A4 = 3;
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    // Starting at 1, these moves show 2, 3 and 1, so the resolver has met each picture once.
    for (const int x : {10, 20, 30}) b.t->SpriteDeplacer(1, x, 0);  // each picture found once
    const platform::ResolveurChemins& resolveur = b.a->images.cache.Resolveur();
    // A snapshot of the resolver's counts, to compare with after the next moves.
    const platform::AppelsFichiers avant = resolveur.Appels();
    for (const int x : {40, 50, 60}) b.t->SpriteDeplacer(1, x, 0);
    // Per move at least the next picture's existence and its load.
    EXPECT_GE(resolveur.Appels().etats - avant.etats, 6u);
    EXPECT_EQ(resolveur.Appels().lecturesDossier, avant.lecturesDossier);
    // Six moves through a series of three come back to picture 1.
    EXPECT_EQ(b.t->Entree(1).fichier, un);
    std::filesystem::remove(Dossier() / "RES2.BMP");
    b.t->SpriteDeplacer(1, 70, 0);
    EXPECT_EQ(b.t->Entree(1).fichier, un) << "2 missing: back to the first, not " << deux;
    EXPECT_EQ(b.P(75, 5), kRouge);
}

TEST(Sprites, AnimerMontreUneAutreImageSurPlace) {
    Banc b;
    b.Sprite(0, 0, 300, 300, Image("ROUGE.BMP", kRouge));
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    // Shows another file at the sprite's own place, so (5,5) turns blue without a move.
    b.t->SpriteAnimer(1, Image("BLEU.BMP", kBleu));
    EXPECT_EQ(b.P(5, 5), kBleu);
    b.t->SpriteAnimer(1, "C:\\ABSENT.BMP");
    EXPECT_EQ(b.P(5, 5), kRouge) << "a missing picture: the object's own";
}

TEST(Sprites, SupprimerDeplaceLeDernier) {
    Banc b;
    for (int i = 0; i < 4; ++i) {
        // Four sprites 300 twips apart, each added to the table by the drawing hook.
        b.Sprite(300 * i, 0, 300, 300, Image("ROUGE.BMP", kRouge));
        b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    }
    ASSERT_EQ(b.t->Nombre(), 4);
    const int quatrieme = b.t->Entree(4).objet;
    // Deleting sprite 2 moves the last entry into slot 2 rather than shifting the ones after it.
    b.t->SpriteSupprimer(2);
    EXPECT_EQ(b.t->Nombre(), 3);
    EXPECT_EQ(b.t->Entree(2).objet, quatrieme);
    // A number past the count leaves the table as it is.
    b.t->SpriteSupprimer(9);
    EXPECT_EQ(b.t->Nombre(), 3);
    // Deleting through the display empties the sprite table too.
    b.a->SpriteSupprimerTous();
    EXPECT_EQ(b.t->Nombre(), 0);
}

TEST(Sprites, PourcentageDeLaPiste) {
    Banc b;
    ObjetPage& piste = test::AjouterObjet(b.moteur.scene, TypeObjet::Image, 1500, 300, 1500, 300);
    // The sprite's object number is known before it is added, so the track's link can name it.
    const int sprite = b.Dernier() + 1;
    // The track object lists the sprite with the kLienChemin link.
    piste.elements.push_back({1, static_cast<std::int16_t>(sprite), engine::kLienChemin, "", "", 0});
    b.Sprite(1500, 300, 300, 300, Image("ROUGE.BMP", kRouge));
    b.a->crochets.ObjetSpriteDessine(1, sprite);
    const auto x = [&](double p) {
        b.t->SpriteDeplacerPourcentageX(1, p);
        return b.t->Entree(1).X;
    };
    EXPECT_EQ(x(100), 181);  // (1500 - 19 x 15) + 1500 twips
    // Percentages are held to 0..100: 0 puts the sprite at the track's left, 1500 / 15 = 100
    // pixels.
    EXPECT_EQ(x(-5), x(0));
    EXPECT_EQ(x(0), 100);
    EXPECT_EQ(x(150), x(100));
}

TEST(Sprites, MasqueCacheLeSprite) {
    Banc b;
    // Two points mask nothing; a triangle is cut out of the page.
    ObjetPage& masque = test::AjouterObjet(b.moteur.scene, TypeObjet::Polyligne, 0, 0, 0, 0);
    // A polyline-shaped object linked to the sprite with kLienMasque acts as its mask.
    masque.decoupe = engine::kFormePolyligne;
    masque.chemin.points = {{0, 0}, {40, 0}};
    const int sprite = b.Dernier() + 1;
    masque.elements.push_back({1, static_cast<std::int16_t>(sprite), engine::kLienMasque, "", "", 0});
    b.Sprite(0, 0, 600, 600, Image("ROUGE.BMP", kRouge));
    EXPECT_FALSE(PolyligneSpriteClipping(*b.a, 1, sprite));

    // Object 2 is the mask, after the background object 1.
    b.moteur.scene.Page(1).Objet(2).chemin.points = {{0, 0}, {20, 0}, {0, 20}};
    const auto region = PolyligneSpriteClipping(*b.a, 1, sprite);
    ASSERT_TRUE(region);
    EXPECT_FALSE(region->contains(QPoint(5, 5)));
    EXPECT_TRUE(region->contains(QPoint(35, 35)));
    EXPECT_TRUE(region->contains(QPoint(199, 149)));
    EXPECT_FALSE(region->contains(QPoint(200, 10))) << "within the page";

    const Couleur dessous = b.P(5, 5);
    // Drawing the sprite now leaves (5,5), inside the triangle, untouched and paints (15,15),
    // beyond its edge x + y = 20.
    b.a->crochets.ObjetSpriteDessine(1, sprite);
    EXPECT_EQ(b.P(5, 5), dessous) << "masked";
    EXPECT_EQ(b.P(15, 15), kRouge);
}

TEST(Sprites, ContourOuvertOuFerme) {
    for (const bool ferme : {false, true}) {
        Banc b;
        ObjetPage& p = test::AjouterObjet(b.moteur.scene, TypeObjet::Polyligne, 0, 0, 0, 0);
        p.chemin.points = {{10, 10}, {50, 10}, {50, 50}};
        // -1 closes the outline, adding the edge from (50,50) back to (10,10) through (30,30).
        p.chemin.fermee = ferme ? -1 : 0;
        b.a->PageTampon.Remplir(kBlanc);
        PolyligneAfficher(*b.a, b.a->PageTampon, 1, b.Dernier(), kNoir, 1);
        EXPECT_EQ(b.P(30, 10), kNoir);
        EXPECT_EQ(b.P(50, 30), kNoir);
        EXPECT_EQ(b.P(30, 30) == kNoir, ferme) << "the closing edge";
    }
}

TEST(Sprites, PolygoneEclairciSeulementHorsNT) {
    for (const bool nt : {true, false}) {
        Banc b(nt);
        ObjetPage& p = test::AjouterObjet(b.moteur.scene, TypeObjet::Image, 150, 150, 600, 600);
        p.decoupe = engine::kFormePolyligne;
        p.chemin.points = {{10, 10}, {50, 10}, {10, 50}};
        b.a->PageEcran.Remplir(Rgb(100, 100, 100));
        PolyligneEclaircir(*b.a, b.a->PageEcran, 1, b.Dernier());
        // Lightening raises 100 to 150 only when SystemeWindowsNT is false. (15,15) is inside the
        // triangle, whose long edge is x + y = 60.
        EXPECT_EQ(b.a->PageEcran.Pixel(15, 15), nt ? Rgb(100, 100, 100) : Rgb(150, 150, 150)) << nt;
        EXPECT_EQ(b.a->PageEcran.Pixel(45, 45), Rgb(100, 100, 100)) << "outside the polygon";
        // The clip pushed for the polygon is popped again.
        EXPECT_EQ(b.a->PageEcran.ProfondeurClip(), 0u);
        if (nt) continue;
        // Scrolled by 8 pixels: the visible page is in page pixels, so the
        // lightened polygon stays where the polygon is.
        b.a->DecalageAffichageX = 8;
        b.a->DecalageAffichageY = 5;
        b.a->PageEcran.Remplir(Rgb(100, 100, 100));
        PolyligneEclaircir(*b.a, b.a->PageEcran, 1, b.Dernier());
        // A polygon shifted by (-8,-5) would leave (48,11) outside it and cover (3,15). These
        // points tell the two placements apart.
        EXPECT_EQ(b.a->PageEcran.Pixel(11, 11), Rgb(150, 150, 150)) << "the polygon's own corner";
        EXPECT_EQ(b.a->PageEcran.Pixel(48, 11), Rgb(150, 150, 150)) << "the far corner";
        EXPECT_EQ(b.a->PageEcran.Pixel(3, 15), Rgb(100, 100, 100)) << "nothing left of the polygon";
    }
}

// The outline drawn on the visible page (the hover box of a polygon) lies on
// the polygon whatever the scroll origin.
TEST(Sprites, ContourSurLaPageVisibleSansDecalage) {
    Banc b;
    ObjetPage& p = test::AjouterObjet(b.moteur.scene, TypeObjet::Polyligne, 0, 0, 0, 0);
    p.chemin.points = {{10, 10}, {50, 10}, {50, 50}};
    b.a->DecalageAffichageX = 8;
    b.a->DecalageAffichageY = 6;
    b.a->PageEcran.Remplir(kBlanc);
    PolyligneAfficher(*b.a, b.a->PageEcran, 1, b.Dernier(), kNoir, 1);
    EXPECT_EQ(b.a->PageEcran.Pixel(30, 10), kNoir);
    EXPECT_EQ(b.a->PageEcran.Pixel(50, 30), kNoir);
    // (22,4) and (42,24) are (30,10) and (50,30) shifted by the scroll origin, so they must stay
    // white.
    EXPECT_EQ(b.a->PageEcran.Pixel(22, 4), kBlanc) << "not moved by the scroll origin";
    EXPECT_EQ(b.a->PageEcran.Pixel(42, 24), kBlanc);
}

TEST(Sprites, LaRedessinDeZoneLeveEtRemetLesSprites) {
    Banc b;
    b.Sprite(300, 300, 300, 300, Image("ROUGE.BMP", kRouge));
    b.a->crochets.ObjetSpriteDessine(1, b.Dernier());
    // Lifting all sprites puts their saved backgrounds back, so the red is gone.
    b.a->crochets.SpritesDisparaissent();
    EXPECT_NE(b.P(25, 25), kRouge);
    b.a->PageTampon.Remplir(kBleu);  // what a redraw lays beneath
    // Putting sprites back saves what now lies beneath them and then draws them again.
    b.a->crochets.SpritesReapparaissent();
    EXPECT_EQ(b.P(25, 25), kRouge);
    b.t->SpriteDisparait(1);
    EXPECT_EQ(b.P(25, 25), kBleu) << "the saved background is the redrawn page";
}

}  // namespace
}  // namespace korv::display
