#include "session/session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include "description.h"
#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/recherche.h"
#include "engine/scene.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/document/document_plan.h"
#include "plan/entree_page.h"
#include "plan/etat_plan.h"
#include "print/plage_impression.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/qt_peintre_imprimante.h"
#include "programme/pilote_programme.h"
#include "session/scene_session.h"
#include "support/entree_jeu.h"

namespace korv::session {

namespace fs = std::filesystem;
namespace genre = testsupport::genre_souris;

namespace {

std::string LireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + chemin);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

SceneJouee FaireExemple() {
    SceneJouee s;
    s.nom = "exemple";
    s.description = LireFichier(KORV_SAMPLE_SCENE);
    s.exemple = true;
    s.depart = "DEBUT";
    s.chemins = {{"FINANCES", "VERS_FINANCES"},     {"GRAPHIQUE", "VERS_GRAPHIQUE"},
                 {"MONNAIES", "VERS_MONNAIES"},     {"IMPRESSION", "VERS_IMPRESSION"},
                 {"EXPORTER", "VERS_EXPORTER"},     {"REDACTION", "VERS_REDACTION"},
                 {"TEXTE_RICHE", "VERS_TEXTE_RICHE"}};
    // The method's pages and the tools, each through one node of the plan
    // tree (the automatic pages through one step's node each).
    s.arbre = {{"METMENU", "METMENU"},          {"METSOMMAIRE", "METSOMMAIRE"},
               {"METAUTOMET", "METAUTO.5"},     {"METSOUSMENU", "METAUTO.2"}, {"METSOUSMENU1", "METAUTO.1"},
               {"TABIDENT", "METAUTO.12"},      {"TABSWOT", "TABSWOT"},       {"TABRD", "TABRD"},
               {"TABANVAR", "TABANVAR"},        {"TABCONC", "TABCONC"},       {"TABPLANACTION", "TABPLANACTION"},
               {"TABUNIT", "TABUNIT"},          {"TABEFF", "TABEFF"},         {"TDBPAC", "TDBPAC$2"},
               {"TABREC01", "TABREC01"},        {"TABREC0605", "TABREC0605"}};
    // The glossary from the contents; a step's example and further reading
    // through their tabs, cells the method page's tab grid clicks.
    s.sousChemins = {{"GLOSSAIRE", {"METSOMMAIRE", "VERS_GLOSSAIRE"}},
                     {"METAUTOEXP", {"METAUTOMET", "ONGLETAUTO", 3, 1}},
                     {"METAUTOSAV", {"METAUTOMET", "ONGLETAUTO", 4, 1}}};
    s.boutons = {{"FINANCES", "MOIS_SUIVANTS", ""},       {"FINANCES", "MOIS_PRECEDENTS", ""},
                 {"GRAPHIQUE", "ACTUALISER", ""},         {"IMPRESSION", "IMPRIMER_PLAN", ""},
                 {"IMPRESSION", "IMPRIMER_PREVISIONS", ""}, {"EXPORTER", "TABLEAUX", "tableaux.txt"},
                 {"EXPORTER", "TABLEAUX", "tableaux.xls"},
                 {"EXPORTER", "TEXTES", "textes.rtf"},
                 {"IMPRESSION", "IMPRIMER_REDIGE", ""}, {"EXPORTER", "EXPORTER_REDIGE", "redige.rtf"},
                 {"MONNAIES", "CONVERTIR", ""},     {"TEXTE_RICHE", "SUIVANTE", ""},
                 {"TEXTE_RICHE", "PRECEDENTE", ""}, {"GLOSSAIRE", "SUIVANTE", ""},
                 {"GLOSSAIRE", "PRECEDENTE", ""},  {"METAUTOMET", "SUIVANTE", ""},
                 {"METAUTOMET", "PRECEDENTE", ""}};
    // The currency table's conversion enters figures.
    s.saisissants = {"CONVERTIR"};
    // The currency table's last entry, typed in place, lives in the program's
    // table for the session only: a plan does not save it, and opening one
    // or starting a new one leaves it as it is.
    s.nonEnregistrees = {"MONNAIES.TABLE[5,10]", "MONNAIES.TABLE[6,10]"};
    s.selonNonEnregistrees = {"MONNAIES.CONVERSION"};
    s.impressions = {{"IMPRESSION", "IMPRIMER_PLAN"}, {"IMPRESSION", "IMPRIMER_PREVISIONS"}};
    // The forecast page closes its months when shown; the start page acts on no cell.
    s.lecture = "DEBUT";
    return s;
}

SceneJouee FairePropre() {
    SceneJouee s;
    s.nom = "propre";
    s.description = kSceneSession;
    s.depart = "DEBUT";
    s.chemins = {{"AUTRE", "VERS_AUTRE"}, {"OUTILS", "VERS_OUTILS"}, {"TEXTES", "VERS_TEXTES"}, {"BLOCS", "VERS_BLOCS"}};
    s.boutons = {{"DEBUT", "B_TRI", ""},    {"DEBUT", "B_CACHE", ""},   {"DEBUT", "B_REVELE", ""},
                 {"DEBUT", "B_CONV", ""},   {"DEBUT", "B_FIXE", ""},    {"DEBUT", "B_SCRIPT", ""},
                 {"DEBUT", "B_SAUVE", "partie"}, {"DEBUT", "B_CHARGE", "partie"}, {"DEBUT", "B_CHARGE", "preparee"}, {"DEBUT", "B_IMPRIME", ""}, {"DEBUT", "B_EXPORTE", "export.txt"},
                 {"DEBUT", "B_EXPORTE", "export.xls"}, {"DEBUT", "B_INVALIDE", ""},
                 {"OUTILS", "B_ENLEVE", ""}, {"OUTILS", "B_AJOUTE", ""}, {"OUTILS", "B_INVALIDE", ""},
                 {"OUTILS", "PLIER", ""}, {"OUTILS", "DEPLIER", ""}, {"OUTILS", "B_MEMO", ""},
                 {"OUTILS", "B_RAPPEL", ""}, {"OUTILS", "B_CADRE", ""}, {"OUTILS", "B_FUSION", ""},
                 {"OUTILS", "B_IMPRIME_O", ""}, {"OUTILS", "B_MARGES_NEG", ""}, {"OUTILS", "B_MARGES_ZERO", ""},
                 {"OUTILS", "B_MARGES_TROP", ""}, {"OUTILS", "B_IMPR_NON", ""}, {"OUTILS", "B_IMPR_TOUT", ""},
                 {"OUTILS", "B_IMPR_SAISIE", ""}, {"OUTILS", "B_IMPR_GRAS", ""}, {"TEXTES", "SUIVANTE", ""},
                 {"TEXTES", "PRECEDENTE", ""}, {"TEXTES", "SUIVANTE_L", ""}, {"TEXTES", "PRECEDENTE_L", ""},
                 {"BLOCS", "B_ENLEVE_B", ""},   {"BLOCS", "B_AJOUTE_B", ""},   {"BLOCS", "B_MEMO_B", ""},
                 {"BLOCS", "B_RAPPEL_B", ""},   {"TEXTES", "B_SANS_ACCENT", ""}, {"TEXTES", "B_ACCENT", ""},
                 {"TEXTES", "B_CACHER", ""},    {"TEXTES", "B_MONTRER", ""}, {"TEXTES", "B_REDESSINE", ""},
                 {"TEXTES", "B_CACHER_D", ""}, {"TEXTES", "B_MONTRER_D", ""}, {"BLOCS", "B_TONNES", ""}};
    s.impressions = {{"DEBUT", "B_IMPRIME"}, {"OUTILS", "B_IMPRIME_O"}};
    // The start page closes months of M each time it is shown.
    s.lecture = "AUTRE";
    s.fichiers["LONG.TXT"] = TexteLongSession();
    return s;
}

std::string NomObjet(const engine::Scene& s, int page, int objet) { return s.Page(page).Objet(objet).nom; }

}  // namespace

void FichiersDeLExemple(engine::Scene& s) {
    const std::string base = engine::FichierNomChemin(KORV_SAMPLE_SCE);
    s.entete.repertoireScene = base;
    for (auto& page : s.pages) {
        for (auto& o : page.objets) {
            if (!o.fichier.empty()) o.fichier = engine::NomFichierAbsolu(o.fichier, base);
        }
    }
}

void FichiersDeLaScene(const SceneJouee& jouee, engine::Scene& s) {
    if (jouee.exemple) FichiersDeLExemple(s);
    if (jouee.fichiers.empty()) return;
    // One folder for the process, each file written once: every session and
    // the program that draws texts read the same files. It goes at exit.
    struct Dossier {
        fs::path chemin = fs::temp_directory_path() / ("korv-session-" + std::to_string(::getpid()) + "-fichiers");
        std::set<std::string> ecrits;
        ~Dossier() {
            std::error_code ec;
            fs::remove_all(chemin, ec);
        }
    };
    static Dossier dossier;
    for (const auto& [nom, contenu] : jouee.fichiers) {
        if (!dossier.ecrits.insert(nom).second) continue;
        fs::create_directories(dossier.chemin);
        std::ofstream(dossier.chemin / nom, std::ios::binary) << contenu;
    }
    for (auto& page : s.pages) {
        for (auto& o : page.objets) {
            if (jouee.fichiers.contains(o.fichier)) o.fichier = (dossier.chemin / o.fichier).string();
        }
    }
}

const engine::Scene& SceneConstruite(const SceneJouee& jouee) {
    // By description, not by name: a scene is its text.
    static std::map<std::string, engine::Scene> construites;
    auto k = construites.find(jouee.description);
    if (k == construites.end()) {
        k = construites.emplace(jouee.description, scenetool::ConstruitScene(jouee.description, engine::FormeObjets::Bloc))
                .first;
    }
    return k->second;
}

const SceneJouee& SceneExemple() {
    static const SceneJouee s = FaireExemple();
    return s;
}
const SceneJouee& ScenePropre() {
    static const SceneJouee s = FairePropre();
    return s;
}

std::string Differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b,
                        const std::set<std::string>& ignorees) {
    std::string r;
    int n = 0;
    auto Ajouter = [&](const std::string& cle, const std::string* x, const std::string* y) {
        if (ignorees.contains(cle)) return;
        if (++n > 6) return;
        r += "  " + cle + ": expected \"" + (x ? *x : "<none>") + "\", got \"" + (y ? *y : "<none>") + "\"\n";
    };
    for (const auto& [k, v] : a) {
        auto i = b.find(k);
        if (i == b.end()) {
            Ajouter(k, &v, nullptr);
        } else if (i->second != v) {
            Ajouter(k, &v, &i->second);
        }
    }
    for (const auto& [k, v] : b) {
        if (!a.contains(k)) Ajouter(k, nullptr, &v);
    }
    if (n > 6) r += "  ... " + std::to_string(n - 6) + " more\n";
    return r;
}

Session::Session(const SceneJouee& scene, std::string dossier, bool imprimante)
    : scene_(scene),
      dossier_(std::move(dossier)),
      // The printer needs the application first.
      imprimante_(imprimante ? (testsupport::ApplicationProgramme(), std::make_unique<print::QtImprimante>()) : nullptr),
      mesureur_(imprimante ? std::make_unique<print::QtMesureur>() : nullptr),
      p_(std::make_unique<testsupport::PiloteProgramme>(imprimante_.get(), mesureur_.get())) {
    testsupport::PiloteProgramme& p = *p_;
    // The preview answered as a user who prints every page at once.
    if (imprimante_) imprimante_->FichierPdf(QString::fromStdString(Pdf()));
    // A range typed in the preview's boxes prints those pages, and every
    // page beside them for the checker to compare.
    if (imprimante_) p.Apercu().reponse = [this](print::ContexteApercu& c) {
        const print::ImpressionTravail& t = c.travail;
        const auto Imprimer = [&](print::PlagePages plage) {
            print::QtPeintreImprimante peintre(imprimante_->Printer(), t);
            return print::ImprimerPlage(peintre, t.NombreDePages, plage);
        };
        if (plage_) {
            imprimante_->FichierPdf(QString::fromStdString(PdfComplet()));
            Imprimer(print::PlageAImprimer(t.NombreDePages, print::ChoixPages::Toutes, "", "", ""));
            imprimante_->FichierPdf(QString::fromStdString(Pdf()));
            erreurImpression_ = Imprimer(
                print::PlageAImprimer(t.NombreDePages, print::ChoixPages::DeA, plage_->first, plage_->second, ""));
            return;
        }
        erreurImpression_ = Imprimer(print::PlageAImprimer(t.NombreDePages, print::ChoixPages::Toutes, "", "", ""));
    };
    // As the program starts: the currency table and the method's defaults first.
    p.Moteur().Plan().PlanAffaireInitialisations();
    p.ChargerScene(SceneConstruite(scene_));
    FichiersDeLaScene(scene_, p.Moteur().scene);
    p.ExecuterJusquARepos();
    t_ = p.Horloge().Maintenant();
    Avancer(100);
}

Session::~Session() = default;

void Session::Avancer(int ms) {
    t_ = std::max(t_, p_->Horloge().Maintenant()) + ms;
    p_->ExecuterJusqua(t_);
    if (const std::string page = PageCourante(); std::find(montrees_.begin(), montrees_.end(), page) == montrees_.end()) {
        montrees_.push_back(page);
    }
}

void Session::Cliquer(int x, int y) {
    const std::int64_t t = std::max(t_, p_->Horloge().Maintenant()) + 10;
    p_->Souris(t, genre::Enfonce, 1, 0, x, y);
    p_->Souris(t + 80, genre::Relache, 1, 0, x, y);
    t_ = t + 80;
    Avancer(300);
}

std::string Session::PageCourante() {
    const engine::Moteur& m = p_->Moteur();
    return m.scene.PageExiste(m.jeu.PageCourante) ? NomObjet(m.scene, m.jeu.PageCourante, 1) : "";
}

// A plan's name without its extension; other files with theirs.
std::string Session::Chemin(const std::string& nom) const {
    return (fs::path(dossier_) / (nom.find('.') == std::string::npos ? nom + ".tvr" : nom)).string();
}

grid::TableauClasse* Session::Grille(const std::string& page, const std::string& objet) {
    const engine::Moteur& m = p_->Moteur();
    const int n = engine::NumeroDePage(m.scene, page);
    if (n < 1) return nullptr;
    const int o = engine::NumeroObjet(m.scene, n, objet);
    if (o < 1) return nullptr;
    return p_->Programme().Grilles().Grille(static_cast<std::int16_t>(n), static_cast<std::int16_t>(o));
}

std::optional<Session::Point> Session::Centre(grid::TableauClasse& g, int c, int r) {
    if (!g.DansGrille(c, r)) return std::nullopt;
    const int ca = g.ColonneStockeeVersAffichee(c), ra = g.LigneStockeeVersAffichee(r);
    if (ca < 1 || ca > g.ColonnesAfficheesNb() || ra < 1 || ra > g.LignesAfficheesNb()) return std::nullopt;
    if (g.Colonne(c).Pliee != 0 || g.Ligne(r).Pliee != 0) return std::nullopt;
    int x = g.RectangleGauche() + (g.ColonneGauche(c) + g.ColonneDroite(c)) / 2;
    const int y = g.RectangleHaut() + (g.LigneHaut(r) + g.LigneBas(r)) / 2;
    if (g.ColonneDroite(c) - g.ColonneGauche(c) < 400 || g.LigneBas(r) - g.LigneHaut(r) < 150) return std::nullopt;
    // An arrow cell's first 496 twips are its arrows: a press there steps
    // its value. It is aimed at past them.
    if (g.CaseFichier(c, r) == "?") {
        if (g.ColonneDroite(c) - g.ColonneGauche(c) < 700) return std::nullopt;
        x = g.RectangleGauche() + (g.ColonneGauche(c) + 496 + g.ColonneDroite(c)) / 2;
    }
    if (x >= g.RectangleDroite() || y >= g.RectangleBas()) return std::nullopt;
    return Point{x, y};
}

bool Session::Selectionnee(grid::TableauClasse& g, int c, int r) {
    const grid::SelectionTableau& s = g.Selection();
    return s.Valide != 0 && g.ColonneAfficheeVersStockee(s.HautGaucheColonne) == c &&
           g.LigneAfficheeVersStockee(s.HautGaucheLigne) == r && s.HautGaucheColonne == s.BasDroiteColonne &&
           s.HautGaucheLigne == s.BasDroiteLigne;
}

bool Session::EnTete(grid::TableauClasse& g, int c, int r) {
    const grid::SelectionTableau& s = g.Selection();
    return g.ColonneAfficheeVersStockee(s.HautGaucheColonne) == c && g.LigneAfficheeVersStockee(s.HautGaucheLigne) == r;
}

bool Session::SelectionnerCase(grid::TableauClasse& g, int c, int r) {
    const auto q = Centre(g, c, r);
    if (!q) return false;
    if (!Selectionnee(g, c, r)) {
        if (EnTete(g, c, r)) {
            for (int autre = 1; autre <= g.LigneNb(); ++autre) {
                if (autre == r) continue;
                if (const auto a = Centre(g, c, autre)) {
                    Cliquer(a->x, a->y);
                    break;
                }
            }
        }
        Cliquer(q->x, q->y);
    }
    return Selectionnee(g, c, r) || g.CaseFusion(c, r) != 0;
}

bool Session::SelectionnerZone(grid::TableauClasse& g, int c, int r, int c2, int r2) {
    const auto a = Centre(g, c, r), b = Centre(g, c2, r2);
    if (!a || !b) return false;
    if (c == c2 && r == r2) return SelectionnerCase(g, c, r);
    // A press on the selected cell would open its box: another cell first.
    if (EnTete(g, c, r)) Cliquer(b->x, b->y);
    const std::int64_t t = std::max(t_, p_->Horloge().Maintenant()) + 10;
    p_->Souris(t, genre::Enfonce, 1, 0, a->x, a->y);
    p_->Souris(t + 40, genre::Deplace, 1, 0, b->x, b->y);
    p_->Souris(t + 80, genre::Relache, 1, 0, b->x, b->y);
    t_ = t + 80;
    Avancer(200);
    return true;
}

// Enter ends a cell's edit; a box that only Ctrl+Enter ends (a SWOT
// finding's, an object whose entry mode says so) keeps Enter, and the
// user ends it with Ctrl+Enter.
void Session::Valider(platform::BoiteEditionFactice& boite) {
    boite.Terminer(13);
    if (boite.visible) boite.Touche(13, plan::kMajCtrl);
}

// The cell selected, then a press on it: its box opens.
bool Session::OuvrirBoite(grid::TableauClasse& g, int c, int r) {
    if (!SelectionnerCase(g, c, r)) return false;
    if (p_->BoiteEdition().visible) return true;
    const auto q = Centre(g, c, r);
    if (!q) return false;
    Cliquer(q->x, q->y);
    return p_->BoiteEdition().visible;
}

void Session::Montrer(const std::string& page) {
    if (PageCourante() == page) return;
    auto Bouton = [&](const std::string& nom) {
        const engine::Moteur& m = p_->Moteur();
        const int o = engine::NumeroObjet(m.scene, m.jeu.PageCourante, nom);
        if (o < 1) return;
        const engine::ObjetPage& r = m.scene.Page(m.jeu.PageCourante).Objet(o);
        Cliquer(r.gauche + r.largeur / 2, r.haut + r.hauteur / 2);
    };
    if (const auto k = scene_.arbre.find(page); k != scene_.arbre.end()) {
        Noeud(k->second);
        return;
    }
    if (const auto k = scene_.sousChemins.find(page); k != scene_.sousChemins.end()) {
        const SceneJouee::Voie& v = k->second;
        Montrer(v.page);
        if (PageCourante() != v.page) return;
        if (v.c == 0) {
            Bouton(v.objet);
        } else if (grid::TableauClasse* g = Grille(v.page, v.objet)) {
            if (const auto q = Centre(*g, v.c, v.r)) Cliquer(q->x, q->y);
        }
        return;
    }
    // The start page's ways come back to it; a page the tree or another
    // page showed goes back to the page shown before it.
    for (int k = 0; k < 8 && PageCourante() != scene_.depart; ++k) Bouton("RETOUR");
    for (const auto& [cible, bouton] : scene_.chemins) {
        if (cible == page) Bouton(bouton);
    }
}

void Session::Noeud(const std::string& cle) {
    p_->Programme().Recepteur().NoeudPlan(cle);
    Avancer(300);
}

std::string Session::Pdf() const { return (fs::path(dossier_) / "impression.pdf").string(); }
std::string Session::PdfComplet() const { return (fs::path(dossier_) / "impression-complete.pdf").string(); }

void Session::OublierPdf() {
    std::error_code e;
    fs::remove(Pdf(), e);
    fs::remove(PdfComplet(), e);
    erreurImpression_ = "not printed";
}

std::string Session::Octets() { return p_->Programme().Document().Octets(0); }
bool Session::Modifie() { return p_->Programme().Plan().PlanAffaireModifie(); }
void Session::Marquer(bool modifie) { p_->Programme().Plan().PlanAffaireModifieFixer(modifie); }
std::size_t Session::NombreMessages() { return p_->Messages().messages.size(); }
std::string Session::Message(std::size_t i) { return p_->Messages().messages.at(i).texte; }
std::string Session::Journal() { return p_->JournalErreurs(); }
// A plan opened, or a new plan, starts the plan's state afresh: the pages
// shown before it play no part in what it saves.
void Session::Ouvrir(const std::string& chemin) {
    p_->Programme().Document().PlanAffaireOuvrir(chemin, false, 0);
    montrees_.clear();
    Avancer(100);
}
void Session::Nouveau() {
    p_->Programme().Document().PlanAffaireEditionValider();
    p_->Programme().Document().PlanAffaireNouveau();
    montrees_.clear();
    Avancer(100);
}

std::vector<std::pair<int, int>> Session::Defilements() {
    std::vector<std::pair<int, int>> v;
    engine::Moteur& m = p_->Moteur();
    for (int pg = 1; pg <= static_cast<int>(m.scene.pages.size()); ++pg) {
        if (!m.scene.PageExiste(pg)) continue;
        for (int o = 1; o <= m.scene.Page(pg).ObjetNb(); ++o) {
            if (m.scene.Page(pg).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
            if (grid::TableauClasse* g =
                    p_->Programme().Grilles().Grille(static_cast<std::int16_t>(pg), static_cast<std::int16_t>(o))) {
                v.emplace_back(g->DecalageColonne(), g->DecalageLigne());
            }
        }
    }
    return v;
}

Instantane Session::Prendre() {
    Instantane i;
    engine::Moteur& m = p_->Moteur();
    i.page = PageCourante();
    for (int pg = 1; pg <= static_cast<int>(m.scene.pages.size()); ++pg) {
        if (!m.scene.PageExiste(pg)) continue;
        const std::string nomPage = NomObjet(m.scene, pg, 1);
        for (int o = 1; o <= m.scene.Page(pg).ObjetNb(); ++o) {
            if (m.scene.Page(pg).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
            grid::TableauClasse* g =
                p_->Programme().Grilles().Grille(static_cast<std::int16_t>(pg), static_cast<std::int16_t>(o));
            if (g == nullptr) continue;
            const std::string base = nomPage + "." + NomObjet(m.scene, pg, o);
            const bool courante = pg == m.jeu.PageCourante;
            for (int c = 1; c <= g->ColonneNb(); ++c) {
                for (int r = 1; r <= g->LigneNb(); ++r) {
                    const std::string cle = base + "[" + std::to_string(c) + "," + std::to_string(r) + "]";
                    const grid::CaseTableau* x = g->Case(c, r);
                    i.textes[cle] = x ? x->Texte : std::string();
                    const bool formule = x != nullptr && grid::EstFormule(x->Texte);
                    const std::uint8_t etat = x ? x->ResultatType : grid::resultat::kEntree;
                    if (formule && etat == grid::resultat::kEntreeSurFormule) i.entreesSurFormules[cle] = x->Valeur;
                    if (formule && etat == grid::resultat::kCalcule) i.calculees[cle] = x->Valeur;
                    // Off the current page a formula waiting for its value
                    // shows a figure that may be out of date.
                    const bool connue = !formule || etat == grid::resultat::kEntreeSurFormule ||
                                        etat == grid::resultat::kCalcule || etat == grid::resultat::kErreur;
                    if (courante || connue) {
                        i.ecran[cle] = g->CaseValeurAAfficher(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
                    }
                }
            }
        }
    }
    return i;
}

bool Session::Jouer(const Operation& o) {
    testsupport::PiloteProgramme& p = *p_;
    messagesDuPas_ = NombreMessages();
    if (o.genre == Genre::Enregistrer) {
        return p.Programme().Document().PlanAffaireEnregistrer(Chemin(o.texte), false, 0, false) == plan::kEnregistre;
    }
    if (o.genre == Genre::Ouvrir) {
        if (!fs::exists(Chemin(o.texte))) return false;
        Ouvrir(Chemin(o.texte));
        return true;
    }
    if (o.genre == Genre::Nouveau) {
        Nouveau();
        return true;
    }
    // Only the nodes the scene lists: a fresh program shows their pages again.
    if (o.genre == Genre::Arbre) {
        if (std::none_of(scene_.arbre.begin(), scene_.arbre.end(), [&](const auto& x) { return x.second == o.texte; })) {
            return false;
        }
        Noeud(o.texte);
        return true;
    }
    if (PageCourante() != o.page) return false;
    if (o.genre == Genre::Imprimer) return JouerImpression(o);
    if (o.genre == Genre::Bouton) {
        const engine::Moteur& m = p.Moteur();
        const int n = engine::NumeroObjet(m.scene, m.jeu.PageCourante, o.objet);
        if (n < 1) return false;
        const engine::ObjetPage& r = m.scene.Page(m.jeu.PageCourante).Objet(n);
        // A part is loaded only from a file saved before.
        if (o.objet == "B_CHARGE" && !fs::exists(Chemin(o.texte))) return false;
        // What a print gives is read from the file this press writes.
        OublierPdf();
        if (!o.texte.empty()) p.RepondreFichier(Chemin(o.texte));
        // A file written again: the replace question, answered yes.
        if (!o.texte.empty() && o.objet != "B_CHARGE" && fs::exists(Chemin(o.texte))) p.RepondreMessage(6);
        Cliquer(r.gauche + r.largeur / 2, r.haut + r.hauteur / 2);
        // A click that only ended a cell's edit asked nothing: its answers
        // must not reach the next button's questions.
        p.Dialogues().reponses.clear();
        p.Messages().reponses.clear();
        return true;
    }
    grid::TableauClasse* g = Grille(o.page, o.objet);
    if (g == nullptr) return false;
    // A press whose cell's script shows another page (a method page's
    // tabs) ends the operation there: what follows the press is not played.
    if (o.genre == Genre::Cocher || o.genre == Genre::Fleche || o.genre == Genre::Touche) return JouerGeste(o, *g);
    platform::BoiteEditionFactice& boite = p.BoiteEdition();
    switch (o.genre) {
    case Genre::Saisir:
    case Genre::Laisser:
    case Genre::Retaper:
        if (!g->CaseEstEditable(o.c, o.r) || !OuvrirBoite(*g, o.c, o.r)) return false;
        boite.PrendreFocus();
        if (o.genre != Genre::Laisser) {
            const std::string t = o.genre == Genre::Saisir ? o.texte : boite.texte;
            texteOffert_ = boite.texte;
            boite.SelectionFixer(0, static_cast<int>(boite.texte.size()));
            boite.Taper(t);
        }
        // Left open: the next operation's click ends it.
        if (o.genre == Genre::Laisser && o.texte == "ailleurs") return true;
        Valider(boite);
        Avancer();
        return true;
    case Genre::Frapper: {
        if (!g->CaseEstEditable(o.c, o.r) || o.texte.empty() || !SelectionnerCase(*g, o.c, o.r)) return false;
        // The click on the selection's first cell opened its box: the text
        // goes there.
        if (boite.visible) {
            boite.PrendreFocus();
            boite.SelectionFixer(0, static_cast<int>(boite.texte.size()));
            boite.Taper(o.texte);
            Valider(boite);
            Avancer();
            return true;
        }
        const char k = o.texte.front();
        int code = 0xBA;
        if (k >= 'a' && k <= 'z') code = k - 32;
        if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == ' ') code = k;
        if (k == '-') code = 0x6D;
        p.Frappe(std::max(t_, p.Horloge().Maintenant()) + 10, code, k);
        Avancer(100);
        if (!boite.visible) return true;
        boite.PrendreFocus();
        boite.Taper(o.texte.substr(1));
        Valider(boite);
        Avancer();
        return true;
    }
    case Genre::Effacer: {
        if (!SelectionnerZone(*g, o.c, o.r, o.c2, o.r2)) return false;
        if (PageCourante() != o.page) return true;
        if (boite.visible) {
            boite.Terminer(27);
            Avancer();
        }
        p.RepondreMessage(o.texte == "oui" ? 6 : 7);
        const std::size_t avant = p.Messages().reponses.size();
        p.Touche(std::max(t_, p.Horloge().Maintenant()) + 10, 46);
        Avancer(100);
        // An answer the program did not ask for is not left for a later question.
        if (p.Messages().reponses.size() == avant) p.Messages().reponses.clear();
        return true;
    }
    case Genre::Copier:
        if (!SelectionnerZone(*g, o.c, o.r, o.c2, o.r2) || boite.visible) return false;
        if (PageCourante() != o.page) return true;
        p.Programme().Recepteur().MenuCopier();
        Avancer();
        return true;
    case Genre::Coller:
        if (!SelectionnerCase(*g, o.c, o.r) || boite.visible) return false;
        if (PageCourante() != o.page) return true;
        if (!o.texte.empty()) p.PressePapier().texte = o.texte;
        p.Programme().Recepteur().MenuColler();
        Avancer();
        return true;
    case Genre::Remplir: {
        if (!SelectionnerCase(*g, o.c, o.r) || boite.visible) return false;
        if (PageCourante() != o.page) return true;
        const auto b = Centre(*g, o.c2, o.r2);
        if (!b) return false;
        const int x = g->RectangleGauche() + g->ColonneDroite(o.c) - 45;
        const int y = g->RectangleHaut() + g->LigneBas(o.r) - 45;
        const std::int64_t t = std::max(t_, p.Horloge().Maintenant()) + 10;
        p.Souris(t, genre::Enfonce, 1, 0, x, y);
        p.Souris(t + 40, genre::Deplace, 1, 0, b->x, b->y);
        p.Souris(t + 80, genre::Relache, 1, 0, b->x, b->y);
        t_ = t + 80;
        Avancer(200);
        return true;
    }
    default: return false;
    }
}

namespace {

// A text longer than a printed page in a column of a grid, of words, its
// lines starting with an accented capital.
std::string TexteTresLong() {
    std::string t;
    for (int k = 1; k <= 60; ++k) {
        t += (k == 1 ? "" : k % 10 == 1 ? "\r\n" : " ");
        t += k % 10 == 1 ? "\xC9tude " + std::to_string(k) : "du march\xE9 local " + std::to_string(k);
    }
    return t;
}

}  // namespace

std::string Session::TexteSaisi(Tirage& t, grid::TableauClasse& g, int c, int r) {
    // What users type, to the edges of its range: figures up to twelve
    // digits, negative, with two or more decimals; texts from a word to
    // longer than a page, of several lines each starting with an accented
    // capital.
    static const std::vector<std::string> kNombres{
        "1234,56", "-15", "-0,5", "12 500", "0", "99", "1,23456", "15340,15", "1e3", "250",
        "123456789012", "-98765432109,25", "12345678", "1234567,89", "-0,0125", "987 654 321,125"};
    static const std::vector<std::string> kPourcents{"0,125", "12,5%", "-3%", "1", "0,333", "-1234,5678%", "0,00125"};
    static const std::vector<std::string> kDates{"01/02/2025", "15/03/2025", "31/12/2024", "1/4/25", "29/02/2024",
                                                 "45700"};
    static const std::vector<std::string> kTextes{"abc", "deux\r\nlignes", "", "\xC9nergie", "Caf\xE9 cr\xE8me",
                                                  "=1+1", "haut<br>bas",
                                                  "\xC9t\xE9\r\n\xC0 venir\r\n\xC9tape trois",
                                                  "Mot", TexteTresLong()};
    // Any kind of value in any kind of cell: the lists one after the other.
    static const std::vector<std::string> kTous = [] {
        std::vector<std::string> v;
        for (const auto* l : {&kNombres, &kPourcents, &kDates, &kTextes}) v.insert(v.end(), l->begin(), l->end());
        return v;
    }();
    const int type = g.Attribut(c, r).TypeAffichage;
    if (t.Pile(15)) return t.Parmi(kTous);
    switch (type) {
    case 1: return t.Parmi(kNombres);
    case 2: return t.Parmi(kPourcents);
    case 3: return t.Parmi(kDates);
    default: return t.Parmi(kTextes);
    }
}

Operation Session::Tirer(Tirage& t) {
    engine::Moteur& m = p_->Moteur();
    const std::string page = PageCourante();
    // The grids of the page and their cells shown.
    // Check cells: those not open to entry (ticked as an entry), and all of
    // them (a drag's source).
    std::vector<CaseVue> vues, editables, coches, cochables;
    const auto Viser = [](Operation& op, const CaseVue& v) {
        op.objet = v.objet;
        op.c = v.c;
        op.r = v.r;
    };
    // What is typed into a merged run goes to its first cell: a press on
    // any of its cells selects the run, and its box opens there.
    const auto Saisie = [](Operation& op, const CaseVue& v) {
        op.objet = v.objet;
        op.c = v.g->CaseFusion(v.c, v.r) != 0 ? v.g->FusionPremiereColonne(v.c, v.r) : v.c;
        op.r = v.r;
    };
    const int pg = m.jeu.PageCourante;
    for (int o = 1; m.scene.PageExiste(pg) && o <= m.scene.Page(pg).ObjetNb(); ++o) {
        if (m.scene.Page(pg).Objet(o).Type() != engine::TypeObjet::Tableau) continue;
        grid::TableauClasse* g =
            p_->Programme().Grilles().Grille(static_cast<std::int16_t>(pg), static_cast<std::int16_t>(o));
        if (g == nullptr) continue;
        for (int c = 1; c <= g->ColonneNb(); ++c) {
            for (int r = 1; r <= g->LigneNb(); ++r) {
                if (!Centre(*g, c, r)) continue;
                vues.push_back({NomObjet(m.scene, pg, o), g, c, r});
                if (g->CaseEstEditable(c, r)) editables.push_back(vues.back());
                if (!g->CaseEstEditable(c, r) && g->CaseCouleurFond(c, r) == grid::kFondBascule) coches.push_back(vues.back());
                if (g->CaseCouleurFond(c, r) == grid::kFondBascule) cochables.push_back(vues.back());
            }
        }
    }
    std::vector<std::string> boutons;
    for (const auto& [cible, bouton] : scene_.chemins) {
        if (page == scene_.depart) boutons.push_back(bouton);
    }
    if (page != scene_.depart) boutons.push_back("RETOUR");
    std::vector<std::string> fichiers(boutons.size()), imprimantes;
    for (const SceneJouee::Bouton& b : scene_.boutons) {
        if (b.page == page) {
            boutons.push_back(b.objet);
            fichiers.push_back(b.fichier);
        }
    }
    for (const auto& [p, b] : scene_.impressions) {
        if (p == page) imprimantes.push_back(b);
    }

    Operation op;
    op.page = page;
    for (;;) {
        // Past 100: a gesture on a cell, or a print of chosen pages.
        const int d = t.Entier(112);
        if (d >= 100) {
            if (auto geste = TirerGeste(t, vues, imprimantes)) return *geste;
            continue;
        }
        if (d < 18 && !boutons.empty()) {
            const int k = t.Entier(static_cast<int>(boutons.size()));
            op.genre = Genre::Bouton;
            op.objet = boutons[static_cast<std::size_t>(k)];
            op.texte = fichiers[static_cast<std::size_t>(k)];
            return op;
        }
        // A check cell is ticked as often as a cell is typed into: its
        // second press is its entry.
        if (d < 50 && (!editables.empty() || !coches.empty())) {
            const int k = t.Entier(static_cast<int>(editables.size() + coches.size()));
            if (k >= static_cast<int>(editables.size())) {
                op.genre = Genre::Cocher;
                Viser(op, coches[static_cast<std::size_t>(k) - editables.size()]);
                return op;
            }
            const CaseVue& v = editables[static_cast<std::size_t>(k)];
            op.genre = t.Pile(30) ? Genre::Frapper : Genre::Saisir;
            Saisie(op, v);
            op.texte = TexteSaisi(t, *v.g, op.c, op.r);
            if (op.genre == Genre::Frapper && (op.texte.empty() || static_cast<unsigned char>(op.texte[0]) >= 0x80)) {
                op.genre = Genre::Saisir;
            }
            return op;
        }
        if (d < 60 && !editables.empty()) {
            const CaseVue& v = t.Parmi(editables);
            op.genre = t.Pile(50) ? Genre::Laisser : Genre::Retaper;
            Saisie(op, v);
            if (op.genre == Genre::Laisser && t.Pile(40)) op.texte = "ailleurs";
            return op;
        }
        if (d < 90 && !vues.empty()) {
            const CaseVue& v = t.Parmi(d < 75 ? vues : (editables.empty() ? vues : editables));
            Viser(op, v);
            op.c2 = std::min<int>(v.c + t.Entier(3), v.g->ColonneNb());
            op.r2 = std::min<int>(v.r + t.Entier(3), v.g->LigneNb());
            if (!Centre(*v.g, op.c2, op.r2)) {
                op.c2 = v.c;
                op.r2 = v.r;
            }
            if (d < 66) {
                op.genre = Genre::Effacer;
                op.texte = t.Pile(70) ? "oui" : "non";
            } else if (d < 72) {
                op.genre = Genre::Copier;
            } else if (d < 82) {
                op.genre = Genre::Coller;
                static const std::vector<std::string> kCollages{
                    "", "", "500\r\n5\r\n50", "1 234,5\t-2\r\n0,125\t7", "01/02/2025\r\n15/03/2025", "abc\r\n",
                    "12,5%", "123456789012\t-0,0125\r\n-98765432109,25\t\xC9t\xE9", "\xC9lan\r\n\xC0 venir"};
                op.texte = t.Parmi(kCollages);
            } else {
                op.genre = Genre::Remplir;
                if (op.c2 == op.c && op.r2 == op.r) continue;
            }
            if (op.genre != Genre::Effacer && op.genre != Genre::Copier) op.c2 = op.c, op.r2 = op.r;
            if (op.genre == Genre::Remplir) {
                // A user drags from a check cell as from any other: its fill
                // is drawn as often as a third of the fills where there is one.
                const CaseVue* source = &v;
                if (!cochables.empty() && t.Pile(33)) {
                    source = &t.Parmi(cochables);
                    Viser(op, *source);
                }
                op.c2 = std::min<int>(source->c + t.Entier(3), source->g->ColonneNb());
                op.r2 = std::min<int>(source->r + t.Entier(3), source->g->LigneNb());
                if ((op.c2 == op.c && op.r2 == op.r) || !Centre(*source->g, op.c2, op.r2)) continue;
            }
            return op;
        }
        if (d >= 90) {
            op.page.clear();
            op.objet.clear();
            if (d < 94) {
                op.genre = Genre::Enregistrer;
                op.texte = t.Pile(50) ? "a" : "b";
            } else if (d < 98) {
                op.genre = Genre::Ouvrir;
                static const std::vector<std::string> kPlans{"a", "b", "fixe"};
                op.texte = t.Parmi(kPlans);
            } else {
                op.genre = Genre::Nouveau;
            }
            return op;
        }
    }
}

}  // namespace korv::session
