// Writes a plan as the program of this commit saves it, on the sample scene
// or on the session checker's own scene, with entries on every page a user
// types on, and beside it what this program shows for that plan once
// opened again (tests/support/lecture_plan.h). Built by generer.sh, also
// against older commits: it uses only what the program had at 4149841.
//
//   generer_plans exemple <sample.scene> <built sample folder> <out folder>
//   generer_plans propre <out folder>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/fichier_nom.h"
#include "grid/case_attribut.h"
#include "programme/pilote_programme.h"
#include "session/scene_session.h"
#include "support/lecture_plan.h"

namespace {

using namespace korv;

// A kept text as the writing box leaves it.
std::string TexteRiche(const std::string& mots) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n\\pard\\plain\\f0\\fs20 " +
           mots + "\\par\n\\pard\\plain\\f0\\fs20\\b Seconde ligne\\par\n}";
}

// What a user types in a cell, by its kind; `n` varies the figures.
std::string Saisie(const grid::TableauCaseAttributClasse& a, const std::string& lieu, int n) {
    static const char* const chiffres[] = {"7", "-1234,56", "123456789012", "0,125", "98765,4321", "-3"};
    switch (a.TypeAffichage) {
    case 1: return chiffres[n % 6];
    case 2: return n % 2 == 0 ? "12,5" : "-3";
    case 3: return n % 2 == 0 ? "15/03/2024" : "29/02/2028";
    default: return "\xC9lan " + lieu;  // an accented capital first
    }
}

void Saisir(programme::Programme& prog, engine::Scene& scene) {
    for (int p = 1; p <= scene.PageNb(); ++p) {
        for (int o = 1; o <= scene.Page(p).ObjetNb(); ++o) {
            engine::ObjetPage& objet = scene.Page(p).Objet(o);
            const std::string lieu = plan::NomPage(scene, p) + " " + objet.nom;
            if (plan::ObjetTexteDuPlan(scene, p, o)) objet.texte = TexteRiche("\\'c9crit sur " + lieu);
            if (objet.Type() != engine::TypeObjet::Tableau) continue;
            grid::TableauClasse* g = prog.Grilles().Cherche(p, o);
            if (!g) continue;
            // The cells a user changes: typed, ticked, or an action plan's bar.
            std::vector<std::pair<int, int>> cases;
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                for (int r = 1; r <= g->LigneNb(); ++r) {
                    const grid::TableauCaseAttributClasse& a = g->Attribut(c, r);
                    if (a.Editable != 0 || a.CouleurFond == grid::kFondBascule || grid::EstFondPlanAction(a.CouleurFond)) {
                        cases.emplace_back(c, r);
                    }
                }
            }
            const std::size_t pas = cases.size() > 6 ? cases.size() / 6 : 1;
            for (std::size_t i = 0, n = 0; i < cases.size() && n < 6; i += pas, ++n) {
                const auto [c, r] = cases[i];
                const auto uc = static_cast<std::uint8_t>(c), ur = static_cast<std::uint8_t>(r);
                const grid::TableauCaseAttributClasse& a = g->Attribut(c, r);
                if (grid::EstFondPlanAction(a.CouleurFond)) {
                    g->CaseCouleurFondChange(uc, ur, -19 - static_cast<int>(n % 5));
                } else if (a.CouleurFond == grid::kFondBascule) {
                    g->CaseUtilisateurChange(uc, ur, g->Case(c, r)->Texte == "1" ? "0" : "1", false);
                } else {
                    g->CaseUtilisateurChange(uc, ur, Saisie(a, lieu + " " + std::to_string(c) + "," + std::to_string(r),
                                                            static_cast<int>(n)), false);
                }
            }
        }
    }
    plan::MethodeEtapes& etapes = prog.Etapes();
    for (int i = 1; i <= etapes.NombreEtapes(); i += 7) {
        plan::EtapeMethode& e = etapes.Etape(i);
        e.TexteRedige = TexteRiche("\\'c9tape " + e.Code + " r\\'e9dig\\'e9e");
        e.TitreRTF = TexteRiche("Titre " + e.Code);
        e.Vu = 1;
    }
}

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool exemple = !args.empty() && args[0] == "exemple";
    if (args.size() != (exemple ? 4U : 2U) || (!exemple && args[0] != "propre")) {
        std::cerr << "generer_plans exemple <sample.scene> <built sample folder> <out folder>\n"
                     "generer_plans propre <out folder>\n";
        return 2;
    }
    testsupport::PiloteProgramme p;
    // The plan layer's start-up, as the program's: the method's steps.
    p.Moteur().Plan().PlanAffaireInitialisations();
    if (exemple) {
        p.ChargerScene(Lire(args[1]));
        engine::Scene& scene = p.Moteur().scene;
        scene.entete.repertoireScene = args[2];
        for (auto& page : scene.pages) {
            for (auto& o : page.objets) {
                if (!o.fichier.empty()) o.fichier = engine::NomFichierAbsolu(o.fichier, args[2]);
            }
        }
    } else {
        p.ChargerScene(session::kSceneSession);
    }
    p.ExecuterJusquARepos();
    programme::Programme& prog = p.Programme();
    engine::Scene& scene = p.Moteur().scene;
    Saisir(prog, scene);
    const std::string octets = prog.Document().Octets(0);
    // What this program shows for the plan once opened again.
    prog.Document().PlanAffaireNouveau();
    if (const std::string refus = prog.Document().Charger(octets, 0); !refus.empty()) {
        std::cerr << "le plan ecrit ne se relit pas: " << refus << "\n";
        return 1;
    }
    const std::string dossier = args.back();
    std::ofstream(dossier + "/" + args[0] + ".tvr", std::ios::binary) << octets;
    std::ofstream lecture(dossier + "/" + args[0] + ".txt", std::ios::binary);
    for (const std::string& l : testsupport::LecturePlan(scene, prog.Grilles(), prog.Etapes())) lecture << l << "\n";
    return lecture ? 0 : 1;
}
