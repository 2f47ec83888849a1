// The sample's written plan printed to a PDF file through the program's own
// printer and text measurer, read back with pdftotext page by page: a
// grid's title prints just above its grid, on the grid's page, also when
// the grid found no room below the text before it and moved to the next
// page; and no grid moves on while it fits where it stands.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>

#include "display/graphiques.h"
#include "engine/moteur.h"
#include "grid/feuille.h"
#include "plan/methode/etapes_methode.h"
#include "print/feuille_imprimee.h"
#include "print/plage_impression.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/qt_peintre_imprimante.h"
#include "print/texte_travail.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"
#include "programme/poppler.h"

namespace korv::programme {
namespace {

using testsupport::PiloteProgramme;
using testsupport::Poppler;

QString Brut(const std::string& rtf) {
    print::TexteTravail t;
    t.DefinirRtf(rtf);
    const std::u32string u = t.TexteBrut();
    return QString::fromUcs4(u.data(), static_cast<qsizetype>(u.size())).trimmed();
}

// What the test reads of one grid of the job: its title, the first text of
// its own rows, its first piece's page and whether that piece was moved on
// to a new page though the item before it is on the page before.
struct Tableau {
    QString titre, entete;
    std::int32_t page = 0;
    bool deplace = false;
    bool tenait = false;  // it would have fitted below the item before it
};

std::vector<Tableau> Tableaux(const print::ImpressionTravail& t) {
    std::vector<Tableau> r;
    const auto& el = t.Elements;
    const auto corps = [&el](std::int32_t page) {
        for (const auto& e : el)
            if (e.Page == page && e.Genre == print::GenreElement::Corps) return e.rectangle;
        return print::Rectangle{};
    };
    for (std::size_t k = 0; k < el.size(); ++k) {
        if (el[k].Genre != print::GenreElement::TitreTableau) continue;
        std::size_t j = k + 1;
        while (j < el.size() && el[j].ObjetTableau == 0) ++j;
        if (j == el.size()) continue;
        Tableau x;
        x.titre = Brut(el[k].Texte);
        x.page = el[j].Page;
        const grid::Feuille* f = t.feuilles[static_cast<std::size_t>(el[j].ObjetTableau - 1)]->Feuille();
        for (int l = 1; f != nullptr && l <= f->LignesUtilisees() && x.entete.isEmpty(); ++l) {
            for (int c = 1; c <= f->ColonnesUtilisees() && x.entete.isEmpty(); ++c) {
                const grid::CelluleFeuille* cel = f->Cellule(l, c);
                if (cel == nullptr || cel->genre != grid::CelluleFeuille::Genre::Texte) continue;
                const QString s = QString::fromLatin1(cel->texte.c_str()).trimmed();
                if (!s.isEmpty() && s != x.titre) x.entete = s.section(' ', 0, 0);
            }
        }
        // The last content placed before the title.
        for (std::size_t a = k; a-- > 0;) {
            if (el[a].Genre != print::GenreElement::Contenu) continue;
            if (el[a].Page < x.page) {
                x.deplace = true;
                // Where the cursor stood below it: a pixel below a text, ten
                // below a grid.
                const std::int64_t ecart = el[a].ObjetTableau != 0 ? 150 : 15;
                const std::int64_t hauteur = static_cast<std::int64_t>(el[j].rectangle.bas) - el[j].rectangle.haut;
                x.tenait = el[a].rectangle.bas + ecart + hauteur <= corps(el[a].Page).bas;
            }
            break;
        }
        r.push_back(x);
    }
    return r;
}

TEST(TitresTableauxPdf, AGridsTitlePrintsJustAboveItOnItsPage) {
    testsupport::ApplicationProgramme();
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("redige.pdf");
    print::QtImprimante imprimante;
    imprimante.FichierPdf(pdf);
    print::QtMesureur mesureur;
    PiloteProgramme p(&imprimante, &mesureur);
    std::ifstream f(KORV_SAMPLE_SCENE, std::ios::binary);
    p.ChargerScene(std::string(std::istreambuf_iterator<char>(f), {}));
    p.ExecuterJusquARepos();
    plan::MethodeEtapes& e = p.Programme().Etapes();
    if (e.NombreEtapes() == 0) e.MethodePlanDefautCreer();
    // Every step written; the unit cost's step at a length where its table
    // finds no room below the text and moves to the next page.
    std::vector<Tableau> tableaux;
    int pages = 0;
    std::string erreur = "not printed";
    bool deplace = false;
    p.Apercu().reponse = [&](print::ContexteApercu& c) {
        const print::ImpressionTravail& t = c.travail;
        tableaux = Tableaux(t);
        deplace = false;
        for (const Tableau& x : tableaux)
            deplace = deplace || (x.deplace && x.titre == QStringLiteral("Coût de revient unitaire"));
        if (!deplace) return;
        pages = t.NombreDePages;
        print::QtPeintreImprimante peintre(imprimante.Printer(), t,
                                           [](const grid::ContenuGraphique& g, QImage& cible, const QRect& r) {
                                               display::GraphiqueDessiner(g, cible, r);
                                           });
        erreur = print::ImprimerPlage(peintre, t.NombreDePages,
                                      print::PlageAImprimer(t.NombreDePages, print::ChoixPages::Toutes, "", "", ""));
    };
    testsupport::CliquerObjet(p, "DEBUT", "VERS_IMPRESSION");
    for (int mots = 240; mots <= 480 && !deplace; mots += 20) {
        for (int i = 1; i <= e.NombreEtapes(); ++i) {
            std::string texte;
            const int n = e.Etape(i).Code == "433" ? mots : 60;
            for (int k = 0; k < n; ++k) texte += "mot ";
            e.Etape(i).TexteRedige = plan::TexteRtfArial10(texte, false);
        }
        testsupport::CliquerObjet(p, "IMPRESSION", "IMPRIMER_REDIGE");
    }
    ASSERT_TRUE(deplace) << "no length moved the unit cost's table";
    ASSERT_EQ(erreur, "");
    ASSERT_GE(tableaux.size(), 5u);
    for (const Tableau& x : tableaux) {
        const std::string quoi = x.titre.toStdString();
        EXPECT_FALSE(x.tenait) << quoi << ": moved on though it fitted";
        if (x.titre.isEmpty()) continue;
        ASSERT_FALSE(x.entete.isEmpty()) << quoi;
        const QString n = QString::number(x.page);
        QStringList lignes = Poppler("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"}).split('\n');
        lignes.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
        const auto titre = std::find_if(lignes.begin(), lignes.end(),
                                        [&x](const QString& l) { return l.trimmed() == x.titre; });
        ASSERT_NE(titre, lignes.end()) << quoi << " not alone on a line of page " << x.page << ":\n"
                                       << lignes.join('\n').toStdString();
        // The next line is the grid's first row.
        ASSERT_NE(titre + 1, lignes.end()) << quoi;
        EXPECT_TRUE((titre + 1)->contains(x.entete))
            << quoi << ": " << (titre + 1)->toStdString() << " instead of " << x.entete.toStdString() << "\n"
            << lignes.join('\n').toStdString();
    }
    EXPECT_GT(pages, 5);
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
