/*
 * Keeps one grid per page object in a map ordered by (page, object), so a page's grids are
 * adjacent and visited in object order. Construit wires each new grid to the store, to the formula
 * services, to the tooltip timer and to the shared `etat_`. Bumping the generation in `etat_`
 * clears the recalculation marks of every grid at once. Methods that run a cell's script look
 * their grid up again afterwards, because a script may rebuild the whole map and leave earlier
 * pointers dangling.
 */
#include "grid/magasin_grilles.h"

#include <limits>
#include <vector>

#include "engine/scene.h"
#include "grid/grid_record.h"
#include "formula/services.h"
#include "grid/service_absent.h"

namespace korv::grid {

void MagasinGrilles::Construit(const engine::Scene& scene) {
    // The new grids are built aside and swapped in at the end, so the old map stays in place until
    // every new grid is loaded.
    decltype(grilles_) nouvelles;
    for (int p = 1; p <= scene.PageNb(); ++p) {
        const auto& page = scene.Page(p);
        for (int o = 1; o <= page.ObjetNb(); ++o) {
            const engine::ObjetPage& objet = page.Objet(o);
            // Only objects of the grid type that carry a grid record get a grid; others are
            // skipped.
            if (objet.Type() != engine::TypeObjet::Tableau || !objet.grille) continue;
            auto g = std::make_unique<TableauClasse>();
            g->Identite(static_cast<std::int16_t>(p), static_cast<std::int16_t>(o));
            g->Environnement(this);
            g->Calcul(services_.calcul);
            g->ChronoBulle(services_.chronoBulle);
            // Every grid shares the store's one state, so a single generation bump reaches them
            // all.
            g->EtatCalculPartage(&etat_);
            g->InitialiseRectangleParent(objet.gauche, objet.haut, objet.gauche + objet.largeur,
                                         objet.haut + objet.hauteur);
            g->Charge(*objet.grille, objet.formules);
            nouvelles.emplace(std::pair{static_cast<std::int16_t>(p), static_cast<std::int16_t>(o)}, std::move(g));
        }
    }
    grilles_ = std::move(nouvelles);
}

MagasinGrilles::MarqueSiChange::MarqueSiChange(MagasinGrilles& m, const TableauClasse& g)
    : m_(m), page_(g.Page()), objet_(g.Objet()) {
    // Without the save service no snapshot is taken, and the destructor then always counts the
    // operation as a change.
    if (m.services_.enregistrementPlan) avant_ = m.services_.enregistrementPlan();
}

MagasinGrilles::MarqueSiChange::~MarqueSiChange() {
    const ServicesGrilles& s = m_.services_;
    // The grid is looked up before the save is compared, so a grid a script removed counts as
    // changed without comparing texts.
    const bool change = !avant_ || m_.Grille(page_, objet_) == nullptr || s.enregistrementPlan() != *avant_;
    if (change && s.planModifie) s.planModifie();
}

TableauClasse* MagasinGrilles::Grille(std::int16_t page, std::int16_t objet) {
    const auto it = grilles_.find({page, objet});
    return it == grilles_.end() ? nullptr : it->second.get();
}

TableauClasse* MagasinGrilles::Cherche(int page, int objet) {
    constexpr int max = std::numeric_limits<std::int16_t>::max();
    // The range check comes before narrowing. A value such as 40000 would otherwise wrap to a
    // negative int16 and could reach another key.
    if (page < 1 || page > max || objet < 1 || objet > max) return nullptr;
    return Grille(static_cast<std::int16_t>(page), static_cast<std::int16_t>(objet));
}

// The marks of every grid hold the generation they were set in.
void MagasinGrilles::ParcouruRecalculReinitTous() { ++etat_.generation; }

bool MagasinGrilles::FinEditionCase(int page, int objet, int colonne, int ligne, std::string texte) {
    TableauClasse* g = Cherche(page, objet);
    // True here means there is nothing to stop: no grid, or a cell outside it.
    if (!g || !g->DansGrille(colonne, ligne)) return true;
    ParcouruRecalculReinitTous();
    g->CaseUtilisateurChangeRef(colonne, ligne, texte, true);
    // The cell's change may run a script that rebuilt the store; the old pointer is then not used
    // again.
    if (Cherche(page, objet) != g) return false;
    // Returns false when the end-of-edit trigger reports true.
    return !g->CaseUtilisateurChangeDeclenche(colonne, ligne);
}

void MagasinGrilles::RecalculerPage(int page) {
    if (page < 1 || page > std::numeric_limits<std::int16_t>::max()) return;
    const auto p = static_cast<std::int16_t>(page);
    // Starting from {p, 0} and stopping at the first key of another page visits exactly that
    // page's grids, by ascending object.
    for (auto it = grilles_.lower_bound({p, 0}); it != grilles_.end() && it->first.first == p; ++it) {
        it->second->RecalculSansInit();
    }
}

void MagasinGrilles::RedessineSiAffiche(std::int16_t page, std::int16_t objet) {
    if (!services_.redessine) ServiceAbsent("RedessineSiAffiche (affichage des grilles)");
    services_.redessine(page, objet);
}

void MagasinGrilles::PageCouranteRecalculSansInit() {
    if (!services_.pageCourante) ServiceAbsent("PageCourante (grilles de la page)");
    RecalculerPage(services_.pageCourante());
}

bool MagasinGrilles::ASelection(int page, int objet) {
    const TableauClasse* g = Cherche(page, objet);
    return g && g->SelectionEstValide();
}

void MagasinGrilles::SelectionnerRien(int page, int objet) {
    if (TableauClasse* g = Cherche(page, objet)) g->SelectionnerRien();
}

// Every list is emptied before any formula adds to one.
void MagasinGrilles::ReferencesRecreer(const engine::Scene&) { TableauxReferencesRecreer(); }

void MagasinGrilles::TableauxReferencesRecreer() {
    if (!services_.calcul) ServiceAbsent("ReferencesRecreer (aucun service de formules)");
    // Every grid's references are removed before any is created, so a reference one grid adds to
    // another is not wiped by that grid's own clearing.
    for (auto& [cle, g] : grilles_) g->ReferenceDeSupprimerToutes();
    auto& scene = services_.calcul->Formules().scene;
    for (auto& [cle, g] : grilles_) g->ReferenceDeCreer(cle.first, cle.second, scene);
}

// Formulas that read no cell are computed again each time their page is
// shown. The marks are reset first: those left by the last change on
// another page would stop the invalidation of this page's dependants.
void MagasinGrilles::PreparerPourPage(int page, int objet) {
    TableauClasse* g = Cherche(page, objet);
    if (!g) return;
    g->SelectionnerRien();
    ParcouruRecalculReinitTous();
    g->RecalculInvaliderCalculIndependants();
    g->RecalculSansInit();
}

void MagasinGrilles::Recalculer(int page, int objet) {
    if (TableauClasse* g = Cherche(page, objet)) g->RecalculSansInit();
}

// Each grid is looked up again: a cell's script may have rebuilt the store.
void MagasinGrilles::RecalculerHorsPage(int page) {
    std::vector<std::pair<std::int16_t, std::int16_t>> cles;
    // Keys are copied before any recalculation, because a script may replace the map while it is
    // being iterated.
    cles.reserve(grilles_.size());
    for (const auto& [cle, g] : grilles_) {
        if (cle.first != page) cles.push_back(cle);
    }
    ParcouruRecalculReinitTous();
    for (const auto& [p, o] : cles) {
        if (TableauClasse* g = Grille(p, o)) g->RecalculHorsPage();
    }
}

void MagasinGrilles::BoutonAscenseurMaj(int, int) { ServiceAbsent("BoutonAscenseurMaj (ascenseurs)"); }

void MagasinGrilles::Affiche(int page, int objet) {
    if (Cherche(page, objet)) RedessineSiAffiche(static_cast<std::int16_t>(page), static_cast<std::int16_t>(objet));
}

std::string MagasinGrilles::TexteAffiche(TableauClasse& g, int c, int r) {
    if (services_.texteAffiche) return services_.texteAffiche(g, c, r);
    // Without the display service, the grid's own text is used, with indexes narrowed to 8 bits.
    return g.CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
}

formula::ServiceGrille* MagasinGrilles::GrilleDe(int page, int objet) {
    // Same range check as Cherche, with 32767 as the int16 maximum.
    if (page < 1 || page > 32767 || objet < 1 || objet > 32767) return nullptr;
    return Grille(static_cast<std::int16_t>(page), static_cast<std::int16_t>(objet));
}

}  // namespace korv::grid
