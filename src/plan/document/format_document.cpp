/*
 * Writes and reads the plan's user data page by page against the scene: for each page, in object
 * order, the text of each plan rich-text object and the user entries of each grid. DocumentEcrire
 * writes a header (version, whole-or-part kind, page), then the pages, then the steps when the
 * whole plan is saved. EmplacementsPage gives the reader the same order that PageUtilisateurEcrire
 * writes, so PageUtilisateurLire takes the fields back as they were laid down. Both sides skip
 * pages below 1, pages not in the scene and the conversion page.
 */
#include "plan/document/format_document.h"

#include <algorithm>
#include <cmath>

#include "engine/recherche.h"
#include "engine/scene.h"
#include "grid/tableau.h"
#include "plan/document/lecture_corps.h"
#include "platform/binary_reader.h"
#include "platform/binary_writer.h"
#include "platform/cp1252.h"

namespace korv::plan {

namespace {

// A page whose first object has this name, compared without case, holds no user data and is
// skipped.
constexpr std::string_view kPageConversion = "CHARGEV2";
// In a version-230 document, only this page's first eight objects are read from the file.
constexpr int kPage230Tronquee = 121;
constexpr int kObjets230Tronquee = 8;

bool PageSautee(const engine::Scene& scene, int page) {
    return page < 1 || !scene.PageExiste(page) || platform::EgalSansCasseCp1252(NomPage(scene, page), kPageConversion);
}

}  // namespace

// A page is named by its first object; the name is empty for a page that is not there or has no
// objects.
std::string NomPage(const engine::Scene& scene, int page) {
    if (!scene.PageExiste(page) || scene.Page(page).ObjetNb() < 1) return {};
    return scene.Page(page).Objet(1).nom;
}

std::vector<int> PagesDeLaPartie(const engine::Scene& scene, int page) {
    std::vector<int> pages{page};
    // Saving or reading the "BILDON" part also covers BILANA and then RENTANA, for each of them
    // that exists.
    if (NomPage(scene, page) == "BILDON") {
        for (const char* nom : {"BILANA", "RENTANA"}) {
            if (const int p = engine::NumeroDePage(scene, nom); p >= 1) pages.push_back(p);
        }
    }
    return pages;
}

bool ObjetTexteDuPlan(const engine::Scene& scene, int page, int objet) {
    if (!scene.ObjetExiste(page, objet)) return false;
    const engine::ObjetPage& o = scene.Page(page).Objet(objet);
    // A plan text is a rich-text object whose G[2] has the plan-text flag set.
    return o.Type() == engine::TypeObjet::TexteRtf && (o.G[2] & kDrapeauTextePlan) != 0;
}

void PageUtilisateurEcrire(BinaryWriter& out, const SceneDocument& s, int page) {
    if (PageSautee(s.scene, page)) return;
    const engine::PageScene& p = s.scene.Page(page);
    for (int i = 1; i <= p.ObjetNb(); ++i) {
        // A grid object writes nothing when s.grille gives no grid for it.
        if (ObjetTexteDuPlan(s.scene, page, i)) out.fileString(p.Objet(i).texte);
        if (p.Objet(i).Type() == engine::TypeObjet::Tableau) {
            if (const grid::TableauClasse* g = s.grille(page, i)) g->SauverUtilisateur(out);
        }
    }
}

std::vector<EmplacementDocument> EmplacementsPage(const SceneDocument& s, int page, bool version230) {
    std::vector<EmplacementDocument> emplacements;
    if (PageSautee(s.scene, page)) return emplacements;
    const engine::PageScene& p = s.scene.Page(page);
    int n = p.ObjetNb();
    if (version230 && page == kPage230Tronquee) n = std::min(n, kObjets230Tronquee);
    for (int i = 1; i <= n; ++i) {
        const auto objet = static_cast<std::int16_t>(i);
        if (ObjetTexteDuPlan(s.scene, page, i)) emplacements.push_back({static_cast<std::int16_t>(page), objet});
        if (p.Objet(i).Type() == engine::TypeObjet::Tableau) {
            if (const grid::TableauClasse* g = s.grille(page, i)) {
                emplacements.push_back({static_cast<std::int16_t>(page), objet, g});
            }
        }
    }
    return emplacements;
}

PageLue PageUtilisateurLire(BinaryReader& in, const SceneDocument& s, int page,
                            const grid::OptionsChargementUtilisateur& options) {
    PageLue lue;
    lue.page = static_cast<std::int16_t>(page);
    // The copy tells the grids which page is being read and leaves the caller's options unchanged.
    grid::OptionsChargementUtilisateur o = options;
    o.pageEnChargement = static_cast<std::int16_t>(page);
    for (const EmplacementDocument& e : EmplacementsPage(s, page, options.version230)) {
        if (e.grille) {
            lue.grilles.push_back({e.objet, e.grille->LireUtilisateur(in, o)});
        } else {
            lue.textes.push_back({e.objet, in.fileString()});
        }
    }
    return lue;
}

std::string DocumentEcrire(const SceneDocument& s, const MethodeEtapes& etapes, std::int16_t page,
                           const std::function<void(int)>& pourcentage) {
    BinaryWriter out;
    out.i32(kVersionDocument);
    out.i16(page == 0 ? kSauvegardeComplete : kSauvegardePartie);
    out.i16(page);
    const int premiere = page == 0 ? 1 : page;
    const int derniere = page == 0 ? s.scene.PageNb() : page;
    for (int i = premiere; i <= derniere; ++i) {
        if (pourcentage) {
            // With pages 1 to 4, the percentages are 25, 50, 75 and 100. A part has a single step,
            // so it reports 100.
            pourcentage(static_cast<int>(std::nearbyint((i - premiere + 1) * 100.0 / (derniere - premiere + 1))));
        }
        if (page == 0) {
            PageUtilisateurEcrire(out, s, i);
        } else {
            // For a part, the loop runs once, with i equal to page, and writes every page of the
            // part.
            for (const int p : PagesDeLaPartie(s.scene, page)) PageUtilisateurEcrire(out, s, p);
        }
    }
    // The steps follow the pages only in a whole-plan document.
    if (page == 0) etapes.EtapesEcrireFichier(out);
    return out.take();
}

}  // namespace korv::plan
