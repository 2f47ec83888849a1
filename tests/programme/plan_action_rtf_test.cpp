// The sample's project calendar (method step 5, an action plan) exported
// from its method page to RTF: each bar of months is one table cell over
// its months, framed as the print frames it, and a word
// processor shows its text whole on one line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "grid/feuille.h"
#include "plan/entree_page.h"
#include "plan/methode/etapes_methode.h"
#include "platform/cp1252.h"
#include "print/format_cellule.h"
#include "print/travail.h"
#include "programme/exemple_pilote.h"
#include "programme/libreoffice.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

namespace fs = std::filesystem;
using testsupport::ChargerExemple;
using testsupport::PiloteProgramme;

// A bar of the calendar: its text as the RTF writes it (Windows-1252
// escapes), as a reader shows it, and its first and last months.
struct Barre {
    const char* rtf;
    const char* texte;
    const char* premierMois;
    const char* dernierMois;
};
const Barre kBarres[] = {
    {"Travaux", "Travaux", "Janvier", "F\\'e9vrier"},
    {"Livraison", "Livraison", "F\\'e9vrier", "Mars"},
    {"Deux embauches", "Deux embauches", "Mars", "Avril"},
    {"Affiches et d\\'e9gustations", "Affiches et dégustations", "Mars", "Juin"},
};

// One row of an RTF table: each cell's definition (what precedes its
// right edge), its right edge and its text.
struct Cellule {
    std::string definition;
    long droite = 0;
    std::string texte;
};
using Rangee = std::vector<Cellule>;

std::vector<Rangee> Rangees(const std::string& rtf) {
    std::vector<Rangee> r;
    for (std::size_t debut = rtf.find("\\trowd"); debut != std::string::npos; debut = rtf.find("\\trowd", debut + 1)) {
        const std::size_t fin = rtf.find("\\row", debut + 6);
        if (fin == std::string::npos) break;
        const std::string ligne = rtf.substr(debut, fin - debut);
        const std::size_t pard = ligne.find("\\pard");
        Rangee rangee;
        for (std::size_t d = 0, a = ligne.find("\\cellx"); a < pard;
             d = ligne.find_first_not_of("0123456789", a + 6), a = ligne.find("\\cellx", a + 1))
            rangee.push_back({ligne.substr(d, a - d), std::stol(ligne.substr(a + 6)), {}});
        // Each text follows the cell's "{\f11\cgrid0", its bold and a blank.
        std::size_t k = 0;
        for (std::size_t a = ligne.find("\\cgrid0", pard); a != std::string::npos && k < rangee.size();
             a = ligne.find("\\cgrid0", a + 1), ++k) {
            std::size_t t = a + 7;
            if (ligne.compare(t, 2, "\\b") == 0) t += 2;
            const std::size_t e = ligne.find("\\cell ", t);
            if (e == std::string::npos) break;
            std::string x = ligne.substr(t + 1, e - t - 1);
            if (!x.empty() && x.back() == ' ') x.pop_back();
            rangee[k].texte = x;
        }
        r.push_back(std::move(rangee));
    }
    return r;
}

class PlanActionRtf : public ::testing::Test {
protected:
    PlanActionRtf() {
        const fs::path programme = fs::path(KORV_SAMPLE_SCE).parent_path().parent_path();
        fs::copy_file(programme / "boulertf.txt", fs::path(p.DossierProgramme()) / "boulertf.txt",
                      fs::copy_options::overwrite_existing);
        p.Moteur().Plan().PlanAffaireInitialisations();
        ChargerExemple(p);
    }

    // Step 5's method page, "Exporter cette page au format RTF" into `fichier`.
    std::string ExporterEtape5(const fs::path& fichier) {
        engine::Moteur& m = p.Moteur();
        p.Programme().Etapes().EtapeCouranteCode() = "5";
        engine::SauteALaPage(m, engine::NumeroDePage(m.scene, "METAUTOMET"));
        p.ExecuterJusquARepos();
        p.RepondreFichier(fichier.string());
        p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ExporterPageRtf);
        p.ExecuterJusquARepos();
        EXPECT_EQ(p.JournalErreurs(), "");
        std::ifstream in(fichier, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Step 5's method page, "Imprimer cette page": the job's sheet copies.
    const print::ImpressionTravail& ImprimerEtape5() {
        engine::Moteur& m = p.Moteur();
        p.Programme().Etapes().EtapeCouranteCode() = "5";
        engine::SauteALaPage(m, engine::NumeroDePage(m.scene, "METAUTOMET"));
        p.ExecuterJusquARepos();
        p.Programme().Recepteur().MenuPlan(plan::CommandePlan::ImprimerPage);
        p.ExecuterJusquARepos();
        EXPECT_EQ(p.JournalErreurs(), "");
        return p.Programme().TravailImpression();
    }

    PiloteProgramme p;
};

// The drawn sides among top, bottom and left: "haut bas gauche" when all are.
std::string Cotes(bool haut, bool bas, bool gauche) {
    std::string r;
    for (const auto& [trace, nom] : {std::pair{haut, "haut"}, {bas, "bas"}, {gauche, "gauche"}}) {
        if (!trace) continue;
        if (!r.empty()) r += ' ';
        r += nom;
    }
    return r;
}

// Each bar is one cell: it starts where its first month starts (the cell
// before it ends there) and ends where its last month ends, its text whole.
TEST_F(PlanActionRtf, EachBarIsOneCellOverItsMonths) {
    QTemporaryDir dossier;
    const std::vector<Rangee> rangees = Rangees(ExporterEtape5(fs::path(dossier.path().toStdString()) / "5.rtf"));
    const Rangee* mois = nullptr;
    for (const Rangee& r : rangees)
        if (r.size() > 2 && r[2].texte == "Janvier") mois = &r;
    ASSERT_NE(mois, nullptr) << "the months' row";
    auto bords = [](const Rangee& r, const std::string& texte) -> std::pair<long, long> {
        for (std::size_t i = 1; i < r.size(); ++i)
            if (r[i].texte == texte) return {r[i - 1].droite, r[i].droite};
        return {-1, -1};
    };
    for (const Barre& b : kBarres) {
        SCOPED_TRACE(b.texte);
        const Rangee* rangee = nullptr;
        for (const Rangee& r : rangees)
            if (bords(r, b.rtf).second >= 0) rangee = &r;
        ASSERT_NE(rangee, nullptr);
        const auto [gauche, droite] = bords(*rangee, b.rtf);
        EXPECT_EQ(gauche, bords(*mois, b.premierMois).first);
        EXPECT_EQ(droite, bords(*mois, b.dernierMois).second);
    }
}

// Each bar is framed on its four sides as printed: the page painter reads
// the borders of the job's sheet copy, its top and bottom over every month,
// its left at its first month, its right at its last. Exported, its table
// cell over its months has the four borders too.
TEST_F(PlanActionRtf, EachBarIsFramedPrintedAndExported) {
    const print::ImpressionTravail& t = ImprimerEtape5();
    ASSERT_FALSE(t.feuilles.empty());
    ASSERT_NE(t.feuilles.front()->Feuille(), nullptr);
    const grid::Feuille& f = *t.feuilles.front()->Feuille();
    QTemporaryDir dossier;
    const std::vector<Rangee> rangees = Rangees(ExporterEtape5(fs::path(dossier.path().toStdString()) / "5.rtf"));
    for (const Barre& b : kBarres) {
        SCOPED_TRACE(b.texte);
        const grid::PlageFeuille* zone = nullptr;
        for (const grid::PlageFeuille& z : f.fusions) {
            const grid::CelluleFeuille* x = f.Cellule(z.ligne1, z.colonne1);
            if (x && platform::Cp1252VersUtf8(x->texte) == b.texte) zone = &z;
        }
        ASSERT_NE(zone, nullptr) << "the printed bar";
        auto bords = [&](int c) { return print::FormatCelluleFeuille(f, zone->ligne1, c).bords; };
        bool haut = true, bas = true;
        for (int c = zone->colonne1; c <= zone->colonne2; ++c) {
            haut = haut && bords(c).haut >= 0;
            bas = bas && bords(c).bas >= 0;
        }
        EXPECT_EQ(Cotes(haut, bas, bords(zone->colonne1).gauche >= 0), "haut bas gauche") << "printed";
        EXPECT_GE(bords(zone->colonne2).droite, 0) << "printed right side";

        const Cellule* cellule = nullptr;
        for (const Rangee& r : rangees)
            for (const Cellule& x : r)
                if (x.texte == b.rtf) cellule = &x;
        ASSERT_NE(cellule, nullptr) << "the exported bar";
        auto a = [&](const char* mot) { return cellule->definition.find(mot) != std::string::npos; };
        EXPECT_EQ(Cotes(a("\\clbrdrt"), a("\\clbrdrb"), a("\\clbrdrl")), "haut bas gauche")
            << "exported: " << cellule->definition;
        EXPECT_TRUE(a("\\clbrdrr")) << "exported right side: " << cellule->definition;
    }
}

// Opened by LibreOffice and laid out as a PDF, each bar's text stands on
// one line, not wrapped in its first month and cut by the fixed row height.
TEST_F(PlanActionRtf, LibreOfficeShowsEachBarsTextOnOneLine) {
    if (!testsupport::LibreOfficePresent()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dossier;
    const fs::path rtf = fs::path(dossier.path().toStdString()) / "etape5.rtf";
    ASSERT_FALSE(ExporterEtape5(rtf).empty());

    const auto pdf = testsupport::ConvertiParLibreOffice(dossier, rtf, QStringLiteral("pdf"));
    ASSERT_TRUE(pdf.has_value());
    QProcess texte;
    texte.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), *pdf, QStringLiteral("-")});
    ASSERT_TRUE(texte.waitForFinished(60000) && texte.exitCode() == 0) << texte.readAllStandardError().toStdString();
    const QStringList lignes = QString::fromUtf8(texte.readAllStandardOutput()).split('\n');
    for (const Barre& b : kBarres) {
        bool entier = false;
        for (const QString& l : lignes) entier = entier || l.contains(QString::fromUtf8(b.texte));
        EXPECT_TRUE(entier) << b.texte << " in\n" << lignes.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace korv::programme
