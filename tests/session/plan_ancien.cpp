/*
 * Writes a plan in the 2.2 format from a session holding a new plan, gives the same contents to a
 * fresh reference session, and checks the session that opened it. EcrirePlanAncien fills a
 * testsupport::ContenuAncien. It copies the step texts from the new plan, overrides step "9", and
 * sets two callbacks. Given an old page and an item index, each callback finds the item's place in
 * today's scene through CibleDe and returns that object's text, or a grid record with its scroll,
 * its folds and the entries from kEntrees that fit there. DonnerPlanAncien replays those entries
 * and steps and recomputes every grid. EtatPlanAncien checks the steps, the name, the caption and
 * the modified mark. AncienAuLieuDeFixe swaps some fixed-plan opens for the old plan.
 */
#include "session/plan_ancien.h"

#include <algorithm>
#include <stdexcept>

#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scene.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/etat_plan.h"
#include "plan/methode/etapes_methode.h"
#include "programme/pilote_programme.h"
#include "session/session.h"

namespace korv::session {

namespace {

// The entries the checker gives a 2.2 plan, on pages the old layout lists
// and the sample has: a SWOT finding, an action of the commercial action
// plan and its figure. A scene without the page takes none.
const PlanAncien::Entree kEntrees[] = {
    {"TABSWOT", "SWOT", 2, 2, "Un four \xE0 bois"},
    {"TDBPAC", "PAC", 1, 2, "Salon du chocolat"},
    {"TDBPAC", "PAC", 3, 2, "900"},
};

// The step whose written text and mark the plan gives.
constexpr const char* kEtapeEcrite = "9";

// The old layout's pages always read into the scratch grid, whatever the
// scene holds.
bool Brouillon(const std::string& nom) { return nom == "IMPRESSION" || nom == "HDBIL"; }

// A rich text the plan saves: the object's flag of value 2.
bool TexteDuPlan(const engine::ObjetPage& o) { return o.Type() == engine::TypeObjet::TexteRtf && (o.G[2] & 2) != 0; }

// A page of 0 means no target, which is the scratch grid. Pages and objects count from 1.
struct Cible {
    int page = 0, objet = 0;
};

// Where item k of an old page goes in today's scene: to the page of the
// same name, each item to the page's next object of its kind in object
// order; nowhere (the scratch grid) when the page is gone or has no such
// object left.
Cible CibleDe(Session& s, const plan::EntreeAncienne& e, int k) {
    const engine::Scene& scene = s.Pilote().Moteur().scene;
    // A scratch page never maps to a page, even when the scene has one of that name. A number
    // below 1 means the page is missing.
    const int page = Brouillon(e.nom) ? 0 : engine::NumeroDePage(scene, e.nom);
    if (page < 1) return {};
    const plan::GenreElementAncien genre = e.elements[static_cast<std::size_t>(k - 1)].genre;
    int rang = 0;
    // rang counts the earlier items of the same kind. For example, with items grid, text, grid, k
    // = 3 gets rang 1 and so goes to the page's second grid.
    for (int i = 0; i + 1 < k; ++i) rang += e.elements[static_cast<std::size_t>(i)].genre == genre ? 1 : 0;
    const engine::PageScene& p = scene.Page(page);
    for (int o = 1; o <= p.ObjetNb(); ++o) {
        // A grid object with no grid in the store is not counted, so it neither takes an item nor
        // moves the others along.
        const bool prend = genre == plan::GenreElementAncien::Texte
                               ? TexteDuPlan(p.Objet(o))
                               : p.Objet(o).Type() == engine::TypeObjet::Tableau &&
                                     s.Pilote().Programme().Grilles().Grille(static_cast<std::int16_t>(page),
                                                                            static_cast<std::int16_t>(o)) != nullptr;
        // The post-decrement returns the (rang + 1)-th matching object.
        if (prend && rang-- == 0) return {page, o};
    }
    return {};
}

grid::TableauClasse* GrilleDe(Session& s, Cible c) {
    return s.Pilote().Programme().Grilles().Grille(static_cast<std::int16_t>(c.page), static_cast<std::int16_t>(c.objet));
}

std::string NomObjet(Session& s, int page, int objet) { return s.Pilote().Moteur().scene.Page(page).Objet(objet).nom; }

}  // namespace

const std::string& BoitePlanAncien() {
    // The text the program's box is compared with, built once. Its line breaks are \r\n.
    static const std::string b =
        "Vous lisez un fichier SELVO version 2.2\r\nIl sera converti au format de la version 2.3\r\n"
        "lors du prochain enregistrement.\r\n\r\nSi vous aviez saisi le haut de bilan d'ouverture\r\n"
        "vous pouvez d\xE9sormais compl\xE9ter le bas\r\ndu bilan.";
    return b;
}

PlanAncien EcrirePlanAncien(Session& neuve) {
    PlanAncien plan;
    const plan::MethodeEtapes& etapes = neuve.Pilote().Programme().Etapes();
    testsupport::ContenuAncien contenu;
    // The steps are indexed from 1, so there are count + 1 slots. Slots beyond the session's step
    // count stay default.
    plan.etapes.resize(static_cast<std::size_t>(contenu.etapes) + 1);
    for (int i = 1; i <= contenu.etapes && i <= etapes.NombreEtapes(); ++i) {
        const plan::EtapeMethode& e = etapes.Etape(i);
        plan.etapes[static_cast<std::size_t>(i)] = {e.TexteRedige, e.TitreRTF, e.Vu};
    }
    // Step "9" is given its text and a mark of -1 only when its index falls within what the file
    // holds.
    if (const int i = etapes.NumeroEtape(kEtapeEcrite); i >= 1 && i <= contenu.etapes) {
        plan.etapes[static_cast<std::size_t>(i)].texte = "{\\rtf1 R\\'e9sum\\'e9 d'un plan ancien}";
        plan.etapes[static_cast<std::size_t>(i)].vu = -1;
    }
    // This must follow the override above, so that the file's steps and plan.etapes agree.
    for (int i = 1; i <= contenu.etapes; ++i) contenu.etapesEcrites[i] = plan.etapes[static_cast<std::size_t>(i)];

    // Both callbacks capture neuve and plan by reference, and are used only inside this call by
    // EcrireDocumentAncien.
    contenu.texte = [&](const plan::EntreeAncienne& e, int k) {
        const Cible c = CibleDe(neuve, e, k);
        return c.page >= 1 ? neuve.Pilote().Moteur().scene.Page(c.page).Objet(c.objet).texte : std::string();
    };
    contenu.grille = [&](const plan::EntreeAncienne& e, int k) {
        testsupport::EnregistrementAncien r;
        const Cible c = CibleDe(neuve, e, k);
        grid::TableauClasse* g = c.page >= 1 ? GrilleDe(neuve, c) : nullptr;
        // An item with no target, or no grid, gets an empty record.
        if (g == nullptr) return r;
        const plan::ElementAncien& x = e.elements[static_cast<std::size_t>(k - 1)];
        r.decalageColonne = g->DecalageColonne();
        r.decalageLigne = g->DecalageLigne();
        // The fold counts follow the old item's size, not the grid's. Columns or rows past the
        // grid's own get 0, and any extra ones the grid has are dropped.
        for (int i = 1; i <= x.colonnes; ++i) r.plisColonnes.push_back(i <= g->ColonneNb() ? g->Colonne(i).Pliee : 0);
        for (int i = 1; i <= x.lignes; ++i) r.plisLignes.push_back(i <= g->LigneNb() ? g->Ligne(i).Pliee : 0);
        const std::string page = NomObjet(neuve, c.page, 1), objet = NomObjet(neuve, c.page, c.objet);
        for (const PlanAncien::Entree& a : kEntrees) {
            if (a.page != page || a.objet != objet) continue;
            // The checker's table against the scene: an entry the record
            // cannot hold, or a cell a user cannot type into, is its fault.
            if (a.c > x.colonnes || a.r > x.lignes || !g->DansGrille(a.c, a.r) || !g->CaseEstEditable(a.c, a.r)) {
                throw std::logic_error("the 2.2 plan's entry " + page + "." + objet + " is not a cell the record holds");
            }
            r.entrees.push_back({static_cast<std::uint8_t>(a.c), static_cast<std::uint8_t>(a.r), a.texte});
            // Only entries actually written are kept. A scene lacking TDBPAC therefore gives
            // plan.entrees no action-plan entries.
            plan.entrees.push_back(a);
        }
        return r;
    };
    plan.octets = testsupport::EcrireDocumentAncien(22, 1, contenu);
    return plan;
}

void DonnerPlanAncien(Session& reference, const PlanAncien& plan) {
    // Entries whose grid is missing in the reference are skipped.
    for (const PlanAncien::Entree& a : plan.entrees) {
        if (grid::TableauClasse* g = reference.Grille(a.page, a.objet)) {
            g->CaseUtilisateurChange(static_cast<std::uint8_t>(a.c), static_cast<std::uint8_t>(a.r), a.texte, true);
        }
    }
    plan::MethodeEtapes& etapes = reference.Pilote().Programme().Etapes();
    // Steps are copied up to the smaller of the file's step count and the program's.
    for (std::size_t i = 1; i < plan.etapes.size() && static_cast<int>(i) <= etapes.NombreEtapes(); ++i) {
        plan::EtapeMethode& e = etapes.Etape(static_cast<int>(i));
        e.TexteRedige = plan.etapes[i].texte;
        e.TitreRTF = plan.etapes[i].titre;
        e.Vu = plan.etapes[i].vu;
    }
    engine::Moteur& m = reference.Pilote().Moteur();
    // Every grid is recomputed after the entries and steps are given, so its figures come from
    // them.
    for (int p = 1; p <= m.scene.PageNb(); ++p) {
        for (int o = 1; o <= m.scene.Page(p).ObjetNb(); ++o) {
            if (m.scene.Page(p).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
            if (grid::TableauClasse* g = GrilleDe(reference, {p, o})) g->RecalculAvecInit();
        }
    }
}

std::map<std::string, std::string> TextesDuPlan(Session& s) {
    std::map<std::string, std::string> m;
    const engine::Scene& scene = s.Pilote().Moteur().scene;
    for (int p = 1; p <= scene.PageNb(); ++p) {
        for (int o = 1; o <= scene.Page(p).ObjetNb(); ++o) {
            // The key is "PAGE.OBJET", with the page named by its first object. Only the texts
            // TexteDuPlan selects are kept.
            if (TexteDuPlan(scene.Page(p).Objet(o))) m[NomObjet(s, p, 1) + "." + NomObjet(s, p, o)] = scene.Page(p).Objet(o).texte;
        }
    }
    return m;
}

// Returns one line for each step that differs from the file. It also reports a name other than
// `chemin`, a caption without it, a Save command not offered, or a plan not marked modified.
std::string EtatPlanAncien(Session& s, const PlanAncien& plan, const std::string& chemin) {
    std::string d;
    const plan::MethodeEtapes& etapes = s.Pilote().Programme().Etapes();
    for (std::size_t i = 1; i < plan.etapes.size() && static_cast<int>(i) <= etapes.NombreEtapes(); ++i) {
        const plan::EtapeMethode& e = etapes.Etape(static_cast<int>(i));
        const testsupport::EtapeDocumentAncien& a = plan.etapes[i];
        if (e.TexteRedige != a.texte || e.TitreRTF != a.titre || e.Vu != a.vu) {
            d += "  step " + std::to_string(i) + " (" + e.Code + "): written text \"" + e.TexteRedige + "\", mark " +
                 std::to_string(e.Vu) + "; the file holds \"" + a.texte + "\", mark " + std::to_string(a.vu) +
                 (e.TitreRTF != a.titre ? ", and another title" : "") + "\n";
        }
    }
    const plan::EtatPlan& etat = s.Pilote().Programme().Plan();
    if (etat.NomFichierPlan != chemin) d += "  the plan is named \"" + etat.NomFichierPlan + "\", not its file's\n";
    // A whole plan read: the window names its file and offers to save it.
    const auto& fenetre = s.Pilote().FenetreDocument();
    // The caption must embed the path exactly as it is given.
    if (fenetre.legende != "Corvanne Rarevive Zaru (" + chemin + ")") d += "  the window reads \"" + fenetre.legende + "\"\n";
    if (!fenetre.enregistrerActif) d += "  \"Enregistrer\" is not offered\n";
    if (!etat.PlanAffaireModifie()) d += "  the converted plan is not marked modified: its next save would not be today's version\n";
    return d;
}

void AncienAuLieuDeFixe(Operation& o, int index) {
    // Only an open of "fixe" at an odd index changes. For example, index 3 opens the old plan
    // while index 4 still opens the fixed one.
    if (o.genre == Genre::Ouvrir && o.texte == "fixe" && index % 2 == 1) o.texte = kPlanAncien;
}

}  // namespace korv::session
