#include "print/hauteurs_lignes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "grid/feuille.h"
#include "print/mesureur.h"

namespace korv::print {
namespace {

// Every character 100 twips wide, every line 200 high: a text needs as
// many lines as its width takes at the room it is given. Remembers the
// room each text was measured at.
class MesureurLargeur final : public MesureurTexte {
public:
    std::int32_t Longueur(std::string_view) override { return 0; }
    MesureTexte Mesurer(std::string_view, const Rectangle& r, std::int32_t, bool) override { return {0, r.haut}; }
    std::int32_t HauteurCellule(const FormatCellule& c, std::int32_t largeur) override {
        places[c.texte] = largeur;
        const auto n = static_cast<std::int32_t>(c.texte.size());
        const std::int32_t lignes = c.retourLigne ? std::max(1, (n * 100 + largeur - 1) / largeur) : 1;
        return lignes * 200;
    }
    std::map<std::string, std::int32_t> places;
};

// Columns of 1090 twips leave 1000 between the margins: ten characters a line.
TEST(HauteursLignes, ARowGrowsToItsTallestTextAtTheRoomItsCellLeaves) {
    grid::Feuille f;
    f.largeurs = {{1, 1090}, {2, 1090}, {3, 1090}};
    auto texte = [&](int l, int c, const std::string& t) {
        f.Texte(l, c, t);
        f.Alignement(grid::PlageFeuille{l, c, l, c}, 3, true, 2);
    };
    f.titreImpression = std::string(40, 'T');
    f.Texte(1, 1, f.titreImpression);  // the print title, on one line across the sheet
    texte(2, 1, "dix lettre");           // one line: the row keeps its height
    texte(3, 1, std::string(25, 'a'));   // three lines
    texte(3, 2, std::string(15, 'b'));   // two: the tallest cell wins
    texte(4, 1, std::string(25, 'c'));   // a merged run of two columns: 2090 twips, two lines
    f.fusions.push_back({4, 1, 4, 2});
    texte(5, 3, std::string(12, 'd'));   // two lines, in a row given 600 twips: it keeps them
    f.hauteurs[5] = 600;
    f.Texte(6, 1, std::string(25, 'e'));  // a cell that does not wrap: one line
    MesureurLargeur m;
    HauteursLignesAjuster(f, m);

    EXPECT_EQ(f.hauteurs.count(1), 0u);
    EXPECT_EQ(f.hauteurs.count(2), 0u);
    EXPECT_EQ(f.hauteurs.at(3), 3 * 200 + 30) << "with a pixel's room above and below";
    EXPECT_EQ(f.hauteurs.at(4), 2 * 200 + 30);
    EXPECT_EQ(f.hauteurs.at(5), 600);
    EXPECT_EQ(f.hauteurs.count(6), 0u);
    EXPECT_EQ(m.places.at(std::string(25, 'a')), 1000);
    EXPECT_EQ(m.places.at(std::string(25, 'c')), 2 * 1090 - 90);
    EXPECT_EQ(m.places.at(f.titreImpression), 3 * 1090 - 90);
}

// The fixed measurer counts a wrapping cell's lines by its characters and
// its line breaks, and a cell that does not wrap by its line breaks only.
TEST(HauteursLignes, TheFixedMeasurerCountsACellsLines) {
    MesureurFixe m(10, 240);
    FormatCellule c;
    c.retourLigne = true;
    for (const auto& [texte, lignes] : std::initializer_list<std::pair<const char*, int>>{
             {"", 1}, {"court", 1}, {"exactement", 1}, {"onze lettre", 2}, {"un\r\ndeux", 2}, {"a\nb\rc", 3}}) {
        c.texte = texte;
        EXPECT_EQ(m.HauteurCellule(c, 1000), lignes * 240) << texte;
    }
    c.retourLigne = false;
    c.texte = "une ligne bien plus longue que dix";
    EXPECT_EQ(m.HauteurCellule(c, 1000), 240);
    c.texte = "un\r\ndeux";
    EXPECT_EQ(m.HauteurCellule(c, 1000), 480);
}

}  // namespace
}  // namespace korv::print
