#include "print/pagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feuille_factice.h"
#include "formula/valeur.h"
#include "print/texte_travail.h"
#include "rtf/document.h"

namespace korv::print::test {
namespace {

constexpr std::int32_t kPixel = 15;

// A job on a page of that printable extent, no margins, no offsets.
ImpressionTravail Travail(double largeur, double hauteur) {
    ImpressionTravail t;
    t.EchelleLargeur = largeur;
    t.EchelleHauteur = hauteur;
    t.PremierNumero = 1;
    return t;
}

int AjouteFeuille(ImpressionTravail& t, std::unique_ptr<FeuilleFactice> f) {
    t.feuilles.push_back(std::move(f));
    const int n = static_cast<int>(t.feuilles.size());
    t.TextesAImprimer.emplace_back(EntreeTableau{n});
    return n;
}

std::string Brut(const std::string& rtf) {
    TexteTravail t;
    t.DefinirRtf(rtf);
    return rtf::TexteUtf8(t.TexteBrut());
}

// Items as "page:genre" plus the content's range.
struct Piece {
    std::int32_t page, debut, fin;
    bool operator==(const Piece&) const = default;
};
std::vector<Piece> PiecesTexte(const ImpressionTravail& t) {
    std::vector<Piece> r;
    for (const auto& e : t.Elements) {
        if (e.Genre == GenreElement::Contenu && e.ObjetTableau == 0 && e.ObjetGraphique == 0) {
            r.push_back({e.Page, e.CaractereDebut, e.CaractereFin});
        }
    }
    return r;
}
struct Morceau {
    std::int32_t page, premCol, dernCol, premLig, dernLig;
    bool operator==(const Morceau&) const = default;
};
std::vector<Morceau> Morceaux(const ImpressionTravail& t) {
    std::vector<Morceau> r;
    for (const auto& e : t.Elements) {
        if (e.ObjetTableau != 0) r.push_back({e.Page, e.PremCol, e.DernCol, e.PremLig, e.DernLig});
    }
    return r;
}
std::ostream& operator<<(std::ostream& o, const Piece& p) { return o << p.page << ":" << p.debut << "-" << p.fin; }
std::ostream& operator<<(std::ostream& o, const Morceau& m) {
    return o << m.page << ":c" << m.premCol << "-" << m.dernCol << ",r" << m.premLig << "-" << m.dernLig;
}

TEST(Pagination, PageGeometry) {
    struct Cas {
        double haut, bas, gauche, droite, ox, oy;
        Rectangle r;
    };
    const Cas cas[] = {
        // Both margins come off the height and the width.
        {850.5, 850.5, 1134, 1134, 360.045, 360.045, {774, 490, 8556, 14057}},
        // A margin inside the unprintable edge: the edge.
        {100, 0, 0, 0, 360, 200, {360, 200, 10824, 15818}},
    };
    for (const auto& c : cas) {
        ImpressionTravail t = Travail(11184, 16118);
        t.MargeHaut = c.haut;
        t.MargeBas = c.bas;
        t.MargeGauche = c.gauche;
        t.MargeDroite = c.droite;
        t.DecalageXTwips = c.ox;
        t.DecalageYTwips = c.oy;
        EXPECT_EQ(ImprimantePageGeometrie(t), c.r);
    }
}

// No length of the page is ever cast past a Long, and a body with no room
// left, or past the page's edges, is no print: pagination stops with the
// overflow error instead of placing pages that print blank or off the paper.
TEST(Pagination, APageWithoutRoomOrPastALongIsTheOverflowError) {
    struct Cas {
        const char* quoi;
        double gauche, haut, droite, bas;  // margins, twips
        bool entete = false;               // a header of one line, 200 twips below the top
        double ecartEnTete = 0;
        bool pied = false;                 // a footer of one line, measured as the header
        double ecartPied = 0;
    };
    const Cas cas[] = {
        {"sides past a Long together", 1.134E9, 0, 1.134E9, 0},
        {"top and bottom past a Long together", 0, 1.701E9, 0, 1.701E9},
        {"a top margin taller than the page", 0, 17010, 0, 850.5},
        {"a left margin wider than the page", 12500, 0, 0, 0},
        {"a header gap that takes the body", 0, 850.5, 0, 850.5, true, 14000},
        {"a header gap past a Long", 0, 0, 0, 0, true, 2.1E9},
        {"margins that leave exactly no height", 0, 5000, 0, 6118},
        {"margins that leave exactly no width", 5000, 0, 1184, 0},
        // Header and footer each take 200 twips: 200 + 15718 + 200 is the page.
        {"a header and footer that leave exactly no height", 0, 0, 0, 0, true, 0, true, 15718},
        // Kept from a larger page, or a gap below 0: the body past the
        // page's edges.
        {"a right margin below 0 past the page's edge", 0, 0, -2000, 0},
        {"a bottom margin below 0 past the page's foot", 0, 0, 0, -2000},
        {"a header gap below 0 that lifts the body above the page", 0, 0, 0, 0, true, -1000},
        {"a footer gap below 0 that drops the body below the page", 0, 0, 0, 0, false, 0, true, -1000},
    };
    for (const Cas& c : cas) {
        MesureurFixe m(100, 200);
        ImpressionTravail t = Travail(11184, 16118);
        t.MargeGauche = c.gauche;
        t.MargeHaut = c.haut;
        t.MargeDroite = c.droite;
        t.MargeBas = c.bas;
        t.EcartEnTete = c.ecartEnTete;
        t.EcartPied = c.ecartPied;
        if (c.entete) ImprimeEnTeteFixe(t, "En-tete", true, true);
        if (c.pied) ImprimePiedDePageFixe(t, "Pied", true, true);
        t.TextesAImprimer.emplace_back(std::string("Texte"));
        EXPECT_THROW(ApercuPaginer(t, m, kPixel), formula::ErreurExecution) << c.quoi;
        EXPECT_EQ(t.NombreDePages, 0) << c.quoi;
        for (const auto& e : t.Elements) EXPECT_NE(e.Genre, GenreElement::Contenu) << c.quoi;
    }
    // Tall margins that leave a body: the text prints in it.
    MesureurFixe m(100, 200);
    ImpressionTravail t = Travail(11184, 16118);
    t.MargeHaut = 7000;
    t.MargeGauche = 5000;
    t.TextesAImprimer.emplace_back(std::string("Texte"));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 1);
    EXPECT_EQ(t.Elements[0].rectangle, (Rectangle{5000, 7000, 6184, 9118}));
    EXPECT_EQ(PiecesTexte(t), (std::vector<Piece>{{1, 0, 5}}));
}

TEST(Pagination, HeaderAndFooterMeasuresAndPages) {
    MesureurFixe m(100, 300);
    ImpressionTravail t = Travail(12000, 16000);
    t.MargeHaut = 1000;  // the body's top at 1000 (both margins off the height)
    t.EcartEnTete = 200;
    t.EcartPied = 100;
    ImprimeEnTeteFixe(t, "En-tete", true, false);  // not on page 1
    ImprimePiedDePageFixe(t, "Pied", true, true);
    ImprimeEnTeteFixe(t, "En-tete", true, false);
    t.TextesAImprimer.emplace_back(std::string("Page un"));
    t.TextesAImprimer.emplace_back(std::string(marqueur::SautDePage));
    t.TextesAImprimer.emplace_back(std::string("Page deux"));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 2);
    // The extent is the bottom the text reaches, top margin included.
    EXPECT_EQ(t.EnTetePied.EnTeteHauteur, 1300);
    EXPECT_EQ(t.EnTeteRectangle, (Rectangle{0, 1000, 12000, 2300}));
    EXPECT_EQ(t.EnTetePied.PiedHauteur, 1300);
    EXPECT_EQ(t.PiedRectangle, (Rectangle{0, 13700, 12000, 15000}));
    std::vector<std::pair<std::int32_t, GenreElement>> genres;
    for (const auto& e : t.Elements) genres.emplace_back(e.Page, e.Genre);
    const std::vector<std::pair<std::int32_t, GenreElement>> attendu = {
        {1, GenreElement::Pied}, {1, GenreElement::Corps}, {1, GenreElement::Contenu},
        {2, GenreElement::EnTete}, {2, GenreElement::Pied}, {2, GenreElement::Corps}, {2, GenreElement::Contenu}};
    EXPECT_EQ(genres, attendu);
    EXPECT_EQ(t.Elements[1].rectangle, (Rectangle{0, 1000, 12000, 15000 - 100 - 1300}));
    EXPECT_EQ(t.Elements[5].rectangle.haut, 2300 + 200);
    // An empty header measures 0 and is never placed.
    ImprimeEnTeteFixe(t, "", true, true);
    ApercuPaginer(t, m, kPixel);
    EXPECT_EQ(t.EnTetePied.EnTeteHauteur, 0);
    for (const auto& e : t.Elements) EXPECT_NE(e.Genre, GenreElement::EnTete);
}

TEST(Pagination, TextsChainTheirRangesOverPages) {
    MesureurFixe m(10, 1000);  // 3 lines to a page of 3000
    ImpressionTravail t = Travail(12000, 3000);
    t.TextesAImprimer.emplace_back(std::string(80, 'x'));
    t.TextesAImprimer.emplace_back(std::string("suite"));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 4);
    EXPECT_EQ(PiecesTexte(t), (std::vector<Piece>{{1, 0, 30}, {2, 30, 60}, {3, 60, 80}, {3, 0, 0}, {4, 0, 5}}));
    // Later pieces point at the first, which holds the text.
    EXPECT_EQ(t.Elements[1].ElementTexte, 2);
    EXPECT_EQ(t.Elements[3].ElementTexte, 2);
    EXPECT_EQ(t.Elements[3].Texte, "");
    EXPECT_EQ(t.Elements[5].rectangle, (Rectangle{0, 0, 12000, 2000}));
    // The next text starts one pixel below; nothing fits, it goes on.
    EXPECT_EQ(t.Elements[6].rectangle.haut, 2000 + kPixel);
}

TEST(Pagination, GridBandsRepeatTheTitleColumn) {
    MesureurFixe m(100, 300);
    ImpressionTravail t = Travail(12000, 16000);
    auto f = std::make_unique<FeuilleFactice>(4, 7, 300, 3000);
    f->colonnesTitre = 1;
    f->largeurs[1] = 2000;
    AjouteFeuille(t, std::move(f));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 1);
    ASSERT_EQ(t.TextesAImprimer.size(), 3u);
    EXPECT_EQ(std::get<TableauAImprimer>(t.TextesAImprimer[1]), (TableauAImprimer{1, 1, 2, 4}));
    EXPECT_EQ(std::get<TableauAImprimer>(t.TextesAImprimer[2]), (TableauAImprimer{1, 2, 5, 7}));
    EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{1, 2, 4, 1, 4}, {1, 5, 7, 2, 4}}));
    // Each band's rectangle has the title column's width too.
    EXPECT_EQ(t.Elements[1].rectangle, (Rectangle{0, 0, 11000, 1200}));
    EXPECT_EQ(t.Elements[2].rectangle, (Rectangle{0, 1200 + 150, 11000, 1350 + 900}));
    // A column break set in the grid ends a band only when the band is full.
    ImpressionTravail u = Travail(12000, 16000);
    auto g = std::make_unique<FeuilleFactice>(4, 7, 300, 3000);
    g->colonnesTitre = 1;
    g->largeurs[1] = 2000;
    g->sautsColonnes = {3};
    AjouteFeuille(u, std::move(g));
    ApercuPaginer(u, m, kPixel);
    EXPECT_EQ(Morceaux(u), (std::vector<Morceau>{{1, 2, 3, 1, 4}, {1, 4, 6, 2, 4}, {1, 7, 7, 2, 4}}));
    // Columns that fill the body exactly make one band.
    ImpressionTravail v = Travail(12000, 16000);
    AjouteFeuille(v, std::make_unique<FeuilleFactice>(4, 4, 300, 3000));
    ApercuPaginer(v, m, kPixel);
    EXPECT_EQ(Morceaux(v), (std::vector<Morceau>{{1, 1, 4, 1, 4}}));
}

// Without a print title, row 1 is the grid's own first row (its headings):
// every band prints it, as the RTF export writes it. A grid cut over pages
// prints it once per band, in the band's first piece.
TEST(Pagination, WithoutAPrintTitleEveryBandStartsAtRowOne) {
    MesureurFixe m(100, 300);
    ImpressionTravail t = Travail(12000, 16000);
    auto f = std::make_unique<FeuilleFactice>(4, 7, 300, 3000);
    f->colonnesTitre = 1;
    f->largeurs[1] = 2000;
    f->ligneTitreImpression = false;
    AjouteFeuille(t, std::move(f));
    ApercuPaginer(t, m, kPixel);
    EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{1, 2, 4, 1, 4}, {1, 5, 7, 1, 4}}));
    // The later band is as tall as the first.
    EXPECT_EQ(t.Elements[2].rectangle, (Rectangle{0, 1200 + 150, 11000, 1350 + 1200}));

    ImpressionTravail u = Travail(5000, 3000);
    auto g = std::make_unique<FeuilleFactice>(14, 3, 300, 2000);
    g->ligneTitreImpression = false;
    AjouteFeuille(u, std::move(g));
    EXPECT_EQ(ApercuPaginer(u, m, kPixel), 4);
    EXPECT_EQ(Morceaux(u), (std::vector<Morceau>{{1, 1, 2, 1, 10}, {2, 1, 2, 11, 14}, {3, 3, 3, 1, 10}, {4, 3, 3, 11, 14}}));
}

TEST(Pagination, GridPiecesRepeatTheTitleRows) {
    MesureurFixe m(100, 300);
    ImpressionTravail t = Travail(12000, 3000);
    auto f = std::make_unique<FeuilleFactice>(20, 2);
    f->titres = {2};
    AjouteFeuille(t, std::move(f));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 3);
    EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{1, 1, 2, 1, 10}, {2, 1, 2, 11, 19}, {3, 1, 2, 20, 20}}));
    EXPECT_EQ(t.Elements[1].rectangle, (Rectangle{0, 0, 2000, 3000}));
    EXPECT_EQ(t.Elements[3].rectangle, (Rectangle{0, 0, 2000, 300 + 9 * 300}));
}

TEST(Pagination, AGridThatDoesNotFitBelowATextMovesWhole) {
    MesureurFixe m(100, 1000);
    ImpressionTravail t = Travail(12000, 3000);
    t.TextesAImprimer.emplace_back(std::string("Avant"));
    t.TextesAImprimer.emplace_back(std::string(marqueur::TitreTableau));
    t.TextesAImprimer.emplace_back(std::string("Titre"));
    AjouteFeuille(t, std::make_unique<FeuilleFactice>(8, 2));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 2);
    EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{2, 1, 2, 1, 8}}));
    // The title follows its grid to its page, just above its first row: not
    // where the cursor stood on page 1.
    const auto& titre = t.Elements[2];
    ASSERT_EQ(titre.Genre, GenreElement::TitreTableau);
    EXPECT_EQ(titre.Page, 2);
    EXPECT_EQ(titre.rectangle.haut, 0 + 6 * kPixel);
    EXPECT_EQ(titre.rectangle.bas, 2400);
}

TEST(Pagination, ARowBreakMovesTheCut) {
    MesureurFixe m(100, 300);
    ImpressionTravail t = Travail(12000, 4000);
    auto f = std::make_unique<FeuilleFactice>(60, 2, 100);
    f->sautsLignes = {30};
    AjouteFeuille(t, std::move(f));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 2);
    EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{1, 1, 2, 1, 30}, {2, 1, 2, 31, 60}}));
}

TEST(Pagination, ChartsStartAPageAndTakeTheirShare) {
    MesureurFixe m(100, 1000);
    ImpressionTravail t = Travail(12000, 10000);
    t.graphiques.resize(2);
    t.graphiques[0].Tag = "75% PAGE";
    t.TextesAImprimer.emplace_back(EntreeGraphique{1});
    t.TextesAImprimer.emplace_back(std::string("Texte"));
    t.TextesAImprimer.emplace_back(EntreeGraphique{2});
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 2);
    EXPECT_EQ(t.Elements[1].rectangle, (Rectangle{0, 0, 12000, 8500}));  // 85 % of 10000
    EXPECT_EQ(t.Elements[1].ObjetGraphique, 1);
    EXPECT_EQ(t.Elements[2].Page, 1);  // the text below it
    EXPECT_EQ(t.Elements[4].ObjetGraphique, 2);
    EXPECT_EQ(t.Elements[4].Page, 2);
    EXPECT_EQ(t.Elements[4].rectangle, (Rectangle{0, 0, 12000, 10000}));
}

TEST(Pagination, SummaryPageNumbers) {
    MesureurFixe m(100, 1000);
    ImpressionTravail t = Travail(12000, 6000);
    const std::string sommaire =
        "<NUMERO DE PAGE RUBRIQUE A>\r\n<NUMERO DE PAGE RUBRIQUE B>\r\n<NUMERO DE PAGE RUBRIQUE C>";
    t.TextesAImprimer.emplace_back(std::string("Imprimer cette page <NUMERO DE PAGE RUBRIQUE X>"));
    t.TextesAImprimer.emplace_back(sommaire);
    for (const char* e : {"SAUTDEPAGE", "MAJPAGESOMMAIRE <NUMERO DE PAGE RUBRIQUE A>", "a", "SAUTDEPAGE",
                          "MAJPAGESOMMAIRE <NUMERO DE PAGE RUBRIQUE B>", "b",
                          "MAJPAGESOMMAIRE <NUMERO DE PAGE RUBRIQUE C>", "c"}) {
        t.TextesAImprimer.emplace_back(std::string(e));
    }
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 3);
    // Page 1 is an unnumbered cover: page 3 is numbered 2. The second entry
    // of a page gets no number; a placeholder no entry filled is removed.
    EXPECT_EQ(Brut(t.Elements[2].Texte), "page 1\r\npage 2\r\n");
    EXPECT_EQ(Brut(t.Elements[1].Texte), "Imprimer cette page ");
    t.EnTetePied.PiedAffiche = true;
    t.EnTetePied.PiedPremierePage = true;
    ApercuPaginer(t, m, kPixel);
    EXPECT_EQ(Brut(t.Elements[2].Texte), "page 2\r\npage 3\r\n");
}

// A contents line takes the page where its step's title is printed: a title
// with no room left on the page goes to the next, and so does its number,
// which is then the first of its page.
TEST(Pagination, SummaryEntriesTakeThePageOfWhatFollowsThem) {
    struct Cas {
        const char* nom;
        std::vector<std::string> entrees;  // after the contents text
        std::string attendu;               // the contents text, printed numbers
    };
    const std::string a = "MAJPAGESOMMAIRE <NUMERO DE PAGE RUBRIQUE A>";
    const std::string b = "MAJPAGESOMMAIRE <NUMERO DE PAGE RUBRIQUE B>";
    for (const Cas& c : {
             Cas{"a title without room", {"l1", a, "a"}, "page 2\r\n"},
             Cas{"after an entry of the page", {a, "a", b, "b"}, "page 1\r\npage 2"},
             Cas{"before a page break", {"l1", a, "SAUTDEPAGE", "a"}, "page 2\r\n"},
             Cas{"second of its page", {"SAUTDEPAGE", a, "a", b, "b"}, "page 2\r\n"},
             Cas{"nothing after it", {"l1", a}, "page 1\r\n"},
         }) {
        MesureurFixe m(100, 1000);  // the contents and one text of a line to a page
        ImpressionTravail t = Travail(12000, 3100);
        t.EnTetePied.EnTetePremierePage = true;  // page 1 is numbered 1
        t.TextesAImprimer.emplace_back(std::string("<NUMERO DE PAGE RUBRIQUE A>\r\n<NUMERO DE PAGE RUBRIQUE B>"));
        for (const std::string& e : c.entrees) t.TextesAImprimer.emplace_back(e);
        ApercuPaginer(t, m, kPixel);
        EXPECT_EQ(Brut(t.Elements[1].Texte), c.attendu) << c.nom;
    }
}

// A contents entry followed by a grid takes the page where the grid is
// placed, not that of what comes after the grid: here the grid finds no
// room below the text and moves to page 2, and a text follows on page 3.
TEST(Pagination, ASummaryEntryBeforeAGridTakesTheGridsPage) {
    MesureurFixe m(100, 1000);
    ImpressionTravail t = Travail(12000, 3100);
    t.EnTetePied.EnTetePremierePage = true;  // page 1 is numbered 1
    t.TextesAImprimer.emplace_back(std::string("<NUMERO DE PAGE RUBRIQUE A>"));
    t.TextesAImprimer.emplace_back(std::string("MAJPAGESOMMAIRE <NUMERO DE PAGE RUBRIQUE A>"));
    t.TextesAImprimer.emplace_back(std::string(marqueur::TitreTableau));
    t.TextesAImprimer.emplace_back(std::string("Titre"));
    AjouteFeuille(t, std::make_unique<FeuilleFactice>(8, 2));
    t.TextesAImprimer.emplace_back(std::string(marqueur::SautDePage));
    t.TextesAImprimer.emplace_back(std::string("Suite"));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 3);
    EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{2, 1, 2, 1, 8}}));
    EXPECT_EQ(Brut(t.Elements[1].Texte), "page 2");
}

// A page number written into a text cut over pages shifts the ranges of
// its later pieces, so that no line is lost or printed twice.
TEST(Pagination, PageNumbersShiftTheLaterPieces) {
    MesureurFixe m(10, 1000);  // 3 lines to a page
    ImpressionTravail t = Travail(12000, 3000);
    t.TextesAImprimer.emplace_back(std::string("<NUMERO DE PAGE RUBRIQUE A>\r\nLIGNE2\r\nLIGNE3\r\nLIGNE4"));
    t.TextesAImprimer.emplace_back(std::string("MAJPAGESOMMAIRE <NUMERO DE PAGE RUBRIQUE A>"));
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 2);
    const auto pieces = PiecesTexte(t);
    ASSERT_EQ(pieces.size(), 2u);
    const std::string texte = Brut(t.Elements[1].Texte);
    EXPECT_EQ(texte, "page 1\r\nLIGNE2\r\nLIGNE3\r\nLIGNE4");
    EXPECT_EQ(texte.substr(0, static_cast<std::size_t>(pieces[0].fin)), "page 1\r\n");
    EXPECT_EQ(texte.substr(static_cast<std::size_t>(pieces[1].debut)), "LIGNE2\r\nLIGNE3\r\nLIGNE4");
}

TEST(Pagination, TabMarkersReplacedBeforeMeasuring) {
    MesureurFixe m(100, 1000);
    ImpressionTravail t = Travail(12000, 3000);
    t.TextesAImprimer.emplace_back(std::string("A<TABULATION>B"));
    ApercuPaginer(t, m, kPixel);
    EXPECT_EQ(Brut(t.Elements[1].Texte), "A\tB");
    EXPECT_EQ(t.Elements[1].CaractereFin, 3);
}

// Every case that could loop for ever ends, the oversized thing on a band,
// a piece or a page of its own.
TEST(Pagination, EveryWalkEnds) {
    MesureurFixe m(10, 1000);
    {
        ImpressionTravail t = Travail(12000, 16000);
        auto f = std::make_unique<FeuilleFactice>(3, 3);
        f->largeurs[2] = 20000;
        AjouteFeuille(t, std::move(f));
        ApercuPaginer(t, m, kPixel);
        EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{1, 1, 1, 1, 3}, {1, 2, 2, 2, 3}, {1, 3, 3, 2, 3}}));
    }
    {
        ImpressionTravail t = Travail(12000, 3000);
        auto f = std::make_unique<FeuilleFactice>(6, 2);
        f->hauteurs[3] = 50000;
        AjouteFeuille(t, std::move(f));
        EXPECT_EQ(ApercuPaginer(t, m, kPixel), 3);
        EXPECT_EQ(Morceaux(t), (std::vector<Morceau>{{1, 1, 2, 1, 2}, {2, 1, 2, 3, 3}, {3, 1, 2, 4, 6}}));
    }
    {
        // Title rows taller than the page.
        ImpressionTravail t = Travail(12000, 3000);
        auto f = std::make_unique<FeuilleFactice>(4, 2, 300);
        f->titres = {2};
        f->hauteurs[2] = 5000;
        AjouteFeuille(t, std::move(f));
        EXPECT_EQ(ApercuPaginer(t, m, kPixel), 4);  // a row to a page under the clipped titles
    }
    {
        // A line taller than the body: a page for each line, clipped.
        MesureurFixe haut(10, 5000);
        ImpressionTravail t = Travail(12000, 3000);
        t.TextesAImprimer.emplace_back(std::string(25, 'x'));
        EXPECT_EQ(ApercuPaginer(t, haut, kPixel), 3);
        EXPECT_EQ(PiecesTexte(t), (std::vector<Piece>{{1, 0, 10}, {2, 10, 20}, {3, 20, 25}}));
    }
    {
        // Nothing but page breaks: the empty job.
        ImpressionTravail t = Travail(12000, 3000);
        for (int i = 0; i < 3; ++i) t.TextesAImprimer.emplace_back(std::string(marqueur::SautDePage));
        EXPECT_EQ(ApercuPaginer(t, m, kPixel), 0);
        EXPECT_EQ(t.NombreDePages, 0);
    }
    {
        // A printer without a page leaves no room: the overflow error, not
        // pages printed blank.
        ImpressionTravail t = Travail(0, 0);
        t.TextesAImprimer.emplace_back(std::string(25, 'x'));
        AjouteFeuille(t, std::make_unique<FeuilleFactice>(3, 3));
        EXPECT_THROW(ApercuPaginer(t, m, kPixel), formula::ErreurExecution);
    }
}

TEST(Pagination, ASecondPaginationGivesTheSameItems) {
    MesureurFixe m(10, 1000);
    ImpressionTravail t = Travail(5000, 3000);
    t.TextesAImprimer.emplace_back(std::string("Un texte de quelques lignes"));
    AjouteFeuille(t, std::make_unique<FeuilleFactice>(12, 9));
    const std::int32_t pages = ApercuPaginer(t, m, kPixel);
    const auto elements = t.Elements;
    const auto liste = t.TextesAImprimer.size();
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), pages);
    EXPECT_EQ(t.Elements, elements);
    EXPECT_EQ(t.TextesAImprimer.size(), liste);
}

TEST(Pagination, AnEmptyJobHasNoPages) {
    MesureurFixe m(10, 1000);
    ImpressionTravail t = Travail(12000, 3000);
    EXPECT_EQ(ApercuPaginer(t, m, kPixel), 0);
    EXPECT_TRUE(t.ApercuPrepare);
    ASSERT_EQ(t.Elements.size(), 1u);  // page 1's body
    EXPECT_EQ(t.Elements[0].Genre, GenreElement::Corps);
}

}  // namespace
}  // namespace korv::print::test
