// The sample's monthly forecast is closed at its closing date wherever it
// is read: the print and the tab-delimited export give the year's forecast
// the FINANCES page shows (the closed months' forecasts left out), from the
// program's start as after a visit to the page.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "grid/feuille.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/etat_plan.h"
#include "platform/cp1252.h"
#include "print/export_tableau_rtf.h"
#include "print/feuille_imprimee.h"
#include "print/travail.h"
#include "programme/exemple_pilote.h"
#include "programme/pilote_programme.h"

namespace korv::programme {
namespace {

namespace fs = std::filesystem;
using testsupport::ChargerExemple;
using testsupport::PiloteProgramme;

// The forecast's row of sales forecasts and its first columns: the year's
// total, then January to March, the months closed at the sample's date.
constexpr const char* kVentesPrevues = "Ventes pr\xE9vues";
constexpr int kColonnesLues = 5;
// The text colours of that row from the total to April, as the page shows
// them: the closed months in the closing treatment's blue.
constexpr std::int32_t kBleuClos = 13107200;
const std::vector<std::int32_t> kCouleursEcran{0, kBleuClos, kBleuClos, kBleuClos, 0};

// A row of the forecast: its texts and its cells' text colours.
struct LigneLue {
    std::vector<std::string> textes;
    std::vector<std::int32_t> couleurs;
};

class PrevisionsCloture : public ::testing::Test {
protected:
    PrevisionsCloture() {
        ChargerExemple(p);
    }

    std::string PageCourante() {
        const auto& m = p.Moteur();
        return m.scene.PageExiste(m.jeu.PageCourante) ? m.scene.Page(m.jeu.PageCourante).Objet(1).nom : "";
    }
    void Cliquer(const char* objet) {
        const auto& m = p.Moteur();
        const int o = engine::NumeroObjet(m.scene, m.jeu.PageCourante, objet);
        ASSERT_GT(o, 0) << objet << " on " << PageCourante();
        const engine::ObjetPage& r = m.scene.Page(m.jeu.PageCourante).Objet(o);
        const std::int64_t t = p.Horloge().Maintenant();
        p.Clic(t + 10, r.gauche + r.largeur / 2, r.haut + r.hauteur / 2);
        p.ExecuterJusqua(t + 400);
    }

    // The year's forecast as the FINANCES page shows it (the text of its
    // total, the colours), then back to the start.
    LigneLue Ecran() {
        Cliquer("VERS_FINANCES");
        EXPECT_EQ(PageCourante(), "FINANCES");
        engine::Moteur& m = p.Moteur();
        const int page = m.jeu.PageCourante;
        auto* g = dynamic_cast<grid::TableauClasse*>(
            m.Tableaux().GrilleDe(page, engine::NumeroObjet(m.scene, page, "PREVISIONS")));
        LigneLue r;
        r.textes.push_back(g ? g->CaseValeurAAfficher(2, 8) : "no forecast grid");
        for (int c = 2; g && c <= kColonnesLues + 1; ++c) r.couleurs.push_back(g->CaseCouleurTexte(c, 8));
        Cliquer("RETOUR");
        return r;
    }

    // "Imprimer les prévisions": the forecast row of the printed sheet.
    LigneLue Impression() {
        Cliquer("VERS_IMPRESSION");
        Cliquer("IMPRIMER_PREVISIONS");
        const print::ImpressionTravail& t = p.Programme().TravailImpression();
        LigneLue r;
        if (t.feuilles.size() != 1 || t.feuilles.front()->Feuille() == nullptr) {
            ADD_FAILURE() << "one grid printed";
            return r;
        }
        const grid::Feuille& f = *t.feuilles.front()->Feuille();
        for (int l = 1; l <= f.LignesUtilisees(); ++l) {
            const grid::CelluleFeuille* x = f.Cellule(l, 1);
            if (x == nullptr || x->texte != kVentesPrevues) continue;
            for (int c = 2; c <= kColonnesLues + 1; ++c) {
                const grid::CelluleFeuille* y = f.Cellule(l, c);
                if (c <= kColonnesLues) r.textes.push_back(y ? print::TexteCelluleFeuille(*y) : std::string());
                r.couleurs.push_back(y ? y->couleurTexte : 0);
            }
        }
        Cliquer("RETOUR");
        return r;
    }

    // The export page's "Tableaux (.xls ou .txt)" to a .txt file: the
    // forecast row's fields.
    std::vector<std::string> Export(const fs::path& fichier) {
        Cliquer("VERS_EXPORTER");
        p.RepondreFichier(fichier.string());
        Cliquer("TABLEAUX");
        std::ifstream in(fichier, std::ios::binary);
        const std::string texte{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> r;
        const std::size_t k = texte.find(std::string(kVentesPrevues) + "\t");
        if (k == std::string::npos) {
            ADD_FAILURE() << "no forecast row in\n" << texte;
        } else {
            const std::string ligne = texte.substr(k, texte.find("\r\n", k) - k);
            std::size_t a = ligne.find('\t');
            for (int c = 2; c <= kColonnesLues && a != std::string::npos; ++c) {
                const std::size_t b = ligne.find('\t', a + 1);
                r.push_back(ligne.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
                a = b;
            }
        }
        Cliquer("RETOUR");
        return r;
    }

    PiloteProgramme p;
};

// Printed and exported (numbers with two decimals), the year's total
// leaves the closed months out, and their forecasts are blank; the print
// colours the closed months as the page does.
TEST_F(PrevisionsCloture, PrintAndExportGiveTheForecastTheScreenShows) {
    QTemporaryDir dossier;
    for (const bool visite : {false, true}) {
        SCOPED_TRACE(visite ? "after a visit to the page" : "from the start");
        if (visite) {
            const LigneLue ecran = Ecran();
            EXPECT_EQ(ecran.textes, (std::vector<std::string>{"108 000,0"}));
            EXPECT_EQ(ecran.couleurs, kCouleursEcran);
        }
        const LigneLue imprimee = Impression();
        EXPECT_EQ(imprimee.textes, (std::vector<std::string>{"108000,00", "", "", ""}));
        EXPECT_EQ(imprimee.couleurs, kCouleursEcran);
        const fs::path txt = fs::path(dossier.path().toStdString()) / (visite ? "apres.txt" : "debut.txt");
        EXPECT_EQ(Export(txt), (std::vector<std::string>{"108000,00", "", "", ""}));
        EXPECT_EQ(PageCourante(), "DEBUT");
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

// Every cell of the FINANCES page's grids as the screen shows it: its text,
// whether it takes an entry, its text colour, whether it is hidden.
std::vector<std::string> GrillesFinances(PiloteProgramme& p) {
    engine::Moteur& m = p.Moteur();
    const int page = engine::NumeroDePage(m.scene, "FINANCES");
    std::vector<std::string> v;
    for (int o = 1; o <= m.scene.Page(page).ObjetNb(); ++o) {
        if (m.scene.Page(page).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
        auto* g = dynamic_cast<grid::TableauClasse*>(m.Tableaux().GrilleDe(page, o));
        if (g == nullptr) continue;
        for (int c = 1; c <= g->ColonneNb(); ++c) {
            for (int r = 1; r <= g->LigneNb(); ++r) {
                const auto x = static_cast<std::uint8_t>(c);
                const auto y = static_cast<std::uint8_t>(r);
                const grid::TableauCaseAttributClasse& a = g->Attribut(c, r);
                v.push_back(m.scene.Page(page).Objet(o).nom + "[" + std::to_string(c) + "," + std::to_string(r) +
                            "] '" + g->CaseValeurAAfficher(x, y) + "' editable " +
                            std::to_string(g->CaseEstEditable(x, y)) + " texte " +
                            std::to_string(g->CaseCouleurTexte(x, y)) + " invisible " + std::to_string(a.Invisible));
            }
        }
    }
    return v;
}

// A new closing date typed on the page moves the closed months at once:
// the page shows what the same plan, saved and opened in a fresh program,
// shows on that page.
TEST_F(PrevisionsCloture, ClosingDateTypedOnThePageShowsWhatThePlanReopenedShows) {
    Cliquer("VERS_FINANCES");
    ASSERT_EQ(PageCourante(), "FINANCES");
    engine::Moteur& m = p.Moteur();
    const int page = m.jeu.PageCourante;
    const int objet = engine::NumeroObjet(m.scene, page, "PREVISIONS");
    auto* g = dynamic_cast<grid::TableauClasse*>(m.Tableaux().GrilleDe(page, objet));
    ASSERT_NE(g, nullptr);
    const engine::ObjetPage& rect = m.scene.Page(page).Objet(objet);
    std::int64_t t = p.Horloge().Maintenant();
    p.Clic(t + 10, rect.gauche + (g->ColonneGauche(2) + g->ColonneDroite(2)) / 2,
           rect.haut + (g->LigneHaut(9) + g->LigneBas(9)) / 2);
    p.Frappe(t += 400, '0', '0');
    p.ExecuterJusqua(t += 50);
    platform::BoiteEditionFactice& boite = p.BoiteEdition();
    ASSERT_TRUE(boite.visible);
    boite.SelectionFixer(0, static_cast<int>(boite.texte.size()));
    boite.Taper("01/02/2025");
    boite.Terminer(13);
    p.ExecuterJusqua(t + 300);
    ASSERT_EQ(PageCourante(), "FINANCES");
    const std::vector<std::string> ecran = GrillesFinances(p);

    QTemporaryDir dossier;
    const std::string fichier = (fs::path(dossier.path().toStdString()) / "plan").string();
    ASSERT_EQ(p.Programme().Document().PlanAffaireEnregistrer(fichier, false, 0, false), plan::kEnregistre);
    PiloteProgramme frais;
    frais.Moteur().Plan().PlanAffaireInitialisations();
    ChargerExemple(frais);
    frais.Programme().Document().PlanAffaireOuvrir(fichier, false, 0);
    engine::SauteALaPage(frais.Moteur(), page);
    frais.ExecuterJusqua(frais.Horloge().Maintenant() + 400);
    const std::vector<std::string> rouvert = GrillesFinances(frais);
    ASSERT_EQ(ecran.size(), rouvert.size());
    for (std::size_t i = 0; i < ecran.size(); ++i) EXPECT_EQ(ecran[i], rouvert[i]);
    EXPECT_EQ(p.JournalErreurs(), "");
    EXPECT_EQ(frais.JournalErreurs(), "");
}

// The page's closing treatment greys the closed months' forecasts each
// time the page is shown, and the plan saves them as the page left them.
// A plan opened on the start page, which acts on no cell, saves the bytes
// it was read from whatever pages were shown before, after a new plan as
// after another plan; the page greys its forecasts again once shown.
TEST_F(PrevisionsCloture, ClosedForecastsGreyedByThePageAreSavedAsShownAndAPlanOpenedGivesItsOwnBack) {
    QTemporaryDir dossier;
    plan::DocumentPlan& d = p.Programme().Document();
    const std::string chemin = (fs::path(dossier.path().toStdString()) / "b.tvr").string();
    ASSERT_EQ(d.PlanAffaireEnregistrer(chemin, false, 0, false), plan::kEnregistre);
    const std::string debut = d.Octets(0);
    EXPECT_EQ(Ecran().couleurs, kCouleursEcran);
    engine::Moteur& m = p.Moteur();
    const int page = engine::NumeroDePage(m.scene, "FINANCES");
    const auto* g = dynamic_cast<const grid::TableauClasse*>(
        m.Tableaux().GrilleDe(page, engine::NumeroObjet(m.scene, page, "PREVISIONS")));
    ASSERT_NE(g, nullptr);
    for (int c = 3; c <= kColonnesLues; ++c) {
        EXPECT_EQ(g->Attribut(c, 8).Invalidation & grid::invalidation::kEtat, 2) << "a closed month's forecast, column " << c;
    }
    const std::string grisees = d.Octets(0);
    EXPECT_NE(grisees, debut) << "the forecasts the page greyed are saved greyed";
    const std::vector<std::pair<const char*, std::function<void()>>> chemins{
        {"a new plan and the plan opened", [&] {
             d.PlanAffaireNouveau();
             d.PlanAffaireOuvrir(chemin, false, 0);
         }},
        {"the plan opened", [&] { d.PlanAffaireOuvrir(chemin, false, 0); }},
    };
    for (const auto& [nom, action] : chemins) {
        SCOPED_TRACE(nom);
        action();
        EXPECT_EQ(d.Octets(0), debut);
        EXPECT_EQ(Ecran().couleurs, kCouleursEcran);
        EXPECT_EQ(d.Octets(0), grisees);
    }
    EXPECT_EQ(p.JournalErreurs(), "");
}

}  // namespace
}  // namespace korv::programme
