/*
 * Fills in the method's automatic pages in the engine's scene, just before a page is shown. Method
 * texts are hidden, each VUPASVU mark gets the current step's seen picture, titles are fixed and
 * the writing module builds its panel. A panel the user can write in turns on the page's print and
 * export commands. The uppercased name of the page's first object then chooses the rest. A menu
 * page gets titles and sub-step lines from the current step's code. An automatic page loads the
 * step's rich text of its kind and folds the tabs of its tab grid. Every builder reads the current
 * step from the same step list and writes straight into the scene's objects.
 */
#include "programme/methode_pages_programme.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/objets_affiches.h"
#include "engine/texte_casse.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "plan/methode/etapes_methode.h"
#include "plan/methode/textes_methode.h"
#include "platform/message_box.h"
#include "programme/methode_programme.h"
#include "programme/redaction_programme.h"
#include "programme/textes_methode_programme.h"
#include "rtf/ecrivain.h"
#include "rtf/lecteur.h"

namespace korv::programme {

namespace {
constexpr std::size_t kMotCondition = 3;  // G4
constexpr std::int16_t kSansCondition = 0;
constexpr std::int16_t kSiPageSuivante = 3;
constexpr std::int16_t kActionPanneauMethode = 16;
constexpr std::int16_t kSaisieLectureSeule = 2;
constexpr std::string_view kGras = "<Gras1>";
constexpr std::string_view kTitreAide = "<Taille11><Gras1><HorizontalAligneGauche>";

// A name shorter than the prefix gives back the whole name, which cannot equal the longer prefix,
// so the test fails without reading past the end.
bool Commence(std::string_view nom, std::string_view prefixe) { return nom.substr(0, prefixe.size()) == prefixe; }

// Exact comparison: the caller passes the first object's name already uppercased.
bool PageMenu(std::string_view nom) {
    return nom == "METSOUSMENU" || nom == "METSOUSMENU1" || nom == "METMENU" || nom == "METSOUSMENUEDITETITRES" ||
           nom == "METMENUEDITETITRES";
}

// The kind of explanation text an automatic page shows; nullopt for a page
// that is none, "" for the page without a text file.
std::optional<std::string_view> GenreTexte(std::string_view nom) {
    if (nom == "METAUTOMET") return "MET";
    if (nom == "METAUTOEXP") return "EXP";
    if (nom == "METAUTOSAV") return "SAV";
    if (nom == "EXPLICGENERIQUE") return "AIDE";
    // METAUTOTXT yields an empty kind, which TexteMetCharger turns into an empty file path, so the
    // object's text is left as it was.
    if (nom == "METAUTOTXT") return "";
    return std::nullopt;
}

// The number an "INVIS..." name holds from its tenth character; none when
// no digit stands there (such an object is left alone).
std::optional<int> NumeroInvis(std::string_view nom) {
    // The tenth character is index 9. "INVISTEXT" and "INVISVUES" are nine characters long, so
    // their bare names give nullopt.
    if (nom.size() < 10) return std::nullopt;
    std::string_view reste = nom.substr(9);
    while (!reste.empty() && reste.front() == ' ') reste.remove_prefix(1);
    int n = 0;
    std::size_t i = 0;
    // At most five digits are read after the spaces are skipped: "INVISTEXT3" gives 3, "INVISVUES
    // 12" gives 12, and "INVISTEXTA" gives nullopt.
    for (; i < reste.size() && i < 5 && reste[i] >= '0' && reste[i] <= '9'; ++i) n = n * 10 + (reste[i] - '0');
    if (i == 0) return std::nullopt;
    return n;
}

// Object numbers run from 1, so 0 means the page has no action object with the method-panel
// action; callers test for a value above 0.
int PanneauMethode(const engine::PageScene& p) {
    for (int i = 1; i <= p.ObjetNb(); ++i) {
        const engine::ObjetPage& o = p.Objet(i);
        if (o.Type() == engine::TypeObjet::Action && o.A1 == kActionPanneauMethode) return i;
    }
    return 0;
}
}  // namespace

MethodePagesProgramme::MethodePagesProgramme(engine::Moteur& moteur, plan::MethodeEtapes& etapes,
                                             grid::MagasinGrilles& grilles, RedactionProgramme& redaction,
                                             TextesMethodeProgramme& textes)
    : moteur_(moteur), etapes_(etapes), grilles_(grilles), redaction_(redaction), textes_(textes) {}

// A page number the scene does not hold leaves everything untouched, including the method texts.
void MethodePagesProgramme::PageMethodeAutoConstruire(int page) {
    if (!moteur_.scene.PageExiste(page)) return;
    textes_.Cacher();
    {
        const engine::PageScene& p = moteur_.scene.Page(page);
        for (int i = 1; i <= p.ObjetNb(); ++i) {
            // Marks are matched on the name as written, with case counting, unlike the first
            // object's name below.
            if (p.Objet(i).nom == "VUPASVU") EtapeImageVuPasVu(page, i);
        }
    }
    PageMethodeTitresFixer(moteur_.scene, page, etapes_);

    // Titles are fixed before the writing module builds its panel. Each block takes its own
    // reference to the page, so no reference is held across these calls.
    redaction_.PageConstruire(page);
    {
        // A writing panel the user may write in opens the page's export and
        // print commands.
        const engine::PageScene& p = moteur_.scene.Page(page);
        const int panneau = PanneauMethode(p);
        // This only turns the two commands on; nothing in this method turns them off.
        if (panneau > 0 && p.Objet(panneau).A3 != kSaisieLectureSeule) {
            moteur_.Fenetre().MenuActif(engine::Menu::ExporterPageRtf, true);
            moteur_.Fenetre().MenuActif(engine::Menu::ImprimerPage, true);
        }
    }

    const engine::PageScene& p = moteur_.scene.Page(page);
    // A page with no objects gets an empty name, which is neither a menu name nor a text kind, so
    // no builder runs.
    const std::string nomPage = p.ObjetNb() >= 1 ? engine::MajusculeCp1252(p.Objet(1).nom) : std::string();
    if (PageMenu(nomPage)) {
        // Only METMENU counts as the main menu, which skips the hiding of spare sub-step lines.
        MenuConstruire(page, nomPage == "METMENU");
    } else if (GenreTexte(nomPage)) {
        AutoConstruire(page, nomPage);
    }
}

void MethodePagesProgramme::EtapeImageVuPasVu(int page, int objet) {
    if (!moteur_.scene.ObjetExiste(page, objet)) return;
    // A current code that matches no step gives a number below 1, and the mark keeps its picture.
    const int i = etapes_.NumeroEtape(etapes_.EtapeCouranteCode());
    if (i < 1) return;
    // Only Vu equal to 1 counts as seen; every other value takes the not-seen picture.
    const std::string_view image = etapes_.Etape(i).Vu == 1 ? plan::kImageVu : plan::kImagePasVu;
    moteur_.scene.Page(page).Objet(objet).fichier =
        plan::ImageMethodeChemin(moteur_.scene.entete.repertoireScene, image);
    // A mark already shown shows its new picture at once; a page being
    // built draws it with the page.
    if (moteur_.jeu.ModeProgramme == engine::kModeJeu && page == moteur_.jeu.PageCourante) {
        if (const int k = engine::ObjetAfficheNObjetVersNAffiche(moteur_.affiches, page, objet); k > 0) {
            moteur_.Ecran().MajZoneObjetJeu(k, 0);
            moteur_.Ecran().MajFenetreJeu();
        }
    }
}

void MethodePagesProgramme::MenuConstruire(int page, bool menuPrincipal) {
    // k is the first step whose code equals the current one. liste gathers the children, whose
    // codes are one character longer and begin with the current code: for current "B2", "B2a" and
    // "B23" qualify, but "B2ab" does not.
    const std::string courant = etapes_.EtapeCouranteCode();
    int k = 0;
    std::string titreA, titreB;
    std::vector<int> liste;
    for (int i = 1; i <= etapes_.NombreEtapes(); ++i) {
        const plan::EtapeMethode& e = etapes_.Etape(i);
        if (k == 0 && e.Code == courant) {
            k = i;
            if (e.Parent < 1) {
                titreA = etapes_.EtapeNumeroTexte(i);
            } else {
                titreA = etapes_.EtapeNumeroTexte(e.Parent);
                titreB = etapes_.EtapeNumeroTexte(i);
            }
        }
        if (e.Code.size() == courant.size() + 1 && Commence(e.Code, courant)) liste.push_back(i);
    }
    // With no matching step, aParent is false and the child-title objects below are left alone.
    const bool aParent = k > 0 && etapes_.Etape(k).Parent >= 1;
    const std::string dossier = moteur_.scene.entete.repertoireScene;

    engine::PageScene& p = moteur_.scene.Page(page);
    std::size_t j = 0;
    for (int i = 1; i <= p.ObjetNb(); ++i) {
        engine::ObjetPage& o = p.Objet(i);
        const std::string nom = engine::MajusculeCp1252(o.nom);
        if (nom == "METTITRE") {
            o.texte = std::string(kGras) + titreA;
        } else if (Commence(nom, "METTITREENFANT") && k > 0) {
            if (!aParent) {
                o.G[kMotCondition] = kSiPageSuivante;
            } else {
                o.G[kMotCondition] = kSansCondition;
                if (nom == "METTITREENFANT") o.texte = std::string(kGras) + titreB;
            }
        } else if (Commence(o.nom, "INVISTEXT")) {
            // j counts INVISTEXT objects in page order, so the n-th one gets the n-th child's
            // title; objects beyond the number of children keep their text.
            ++j;
            if (j <= liste.size()) o.texte = std::string(kGras) + etapes_.EtapeNumeroTexte(liste[j - 1]);
        } else if (Commence(o.nom, "INVISVUES")) {
            // The suffix from the tenth character is appended to the current code: "INVISVUES3"
            // under "B2" looks up step "B23".
            const int s = etapes_.NumeroEtape(courant + o.nom.substr(9));
            if (s > 0) {
                const std::int16_t vu = etapes_.Etape(s).Vu;
                if (vu == 0) o.fichier = plan::ImageMethodeChemin(dossier, plan::kImagePasVuSousEtape);
                if (vu == 1) o.fichier = plan::ImageMethodeChemin(dossier, plan::kImageVuSousEtape);
                // A Vu other than 0 or 1 leaves the file name unchanged, but it still goes through
                // SceneRemonter.
                o.fichier = plan::SceneRemonter(o.fichier);
            }
        }
    }
    if (menuPrincipal) return;
    // A sub-menu built with room for more sub-steps than the step has shows
    // only as many lines.
    for (int i = 1; i <= p.ObjetNb(); ++i) {
        engine::ObjetPage& o = p.Objet(i);
        if (!Commence(o.nom, "INVIS")) continue;
        const std::optional<int> n = NumeroInvis(o.nom);
        if (!n) continue;
        // With three children, INVISTEXT2 gets kSansCondition and INVISTEXT4 gets kSiPageSuivante.
        // Names with no digit at the tenth character keep their condition.
        o.G[kMotCondition] = static_cast<std::size_t>(*n) <= liste.size() ? kSansCondition : kSiPageSuivante;
    }
}

void MethodePagesProgramme::AutoConstruire(int page, const std::string& nomPage) {
    const int k = etapes_.NumeroEtape(etapes_.EtapeCouranteCode());
    // With no current step found, the titles become just the bold tag.
    const std::string titre = k > 0 ? etapes_.EtapeNumeroTexte(k) : std::string();
    // The object count is read once; TexteMetCharger only changes texts, not the number of
    // objects.
    const int nombre = moteur_.scene.Page(page).ObjetNb();
    for (int i = 1; i <= nombre; ++i) {
        engine::ObjetPage& o = moteur_.scene.Page(page).Objet(i);
        const std::string nom = engine::MajusculeCp1252(o.nom);
        if (nom == "METTITRE") {
            o.texte = std::string(kGras) + titre;
        } else if (nom == "EXPLICTITRE") {
            o.texte = std::string(kTitreAide) + etapes_.ExplicationTitre;
        } else if (o.nom == "TEXTEMET") {
            TexteMetCharger(page, i, nomPage);
        }
    }
    // Tab grids are folded in a second pass, after every text object on the page has been filled.
    for (int i = 1; i <= nombre; ++i) {
        if (moteur_.scene.Page(page).Objet(i).nom == "ONGLETAUTO") OngletsPlier(page, i);
    }
}

void MethodePagesProgramme::TexteMetCharger(int page, int objet, const std::string& nomPage) {
    // Only a non-empty kind builds a path, from the scene folder, the current step code and the
    // kind.
    const std::string_view genre = GenreTexte(nomPage).value_or("");
    const std::string chemin =
        genre.empty() ? std::string()
                      : plan::EtapeFichierTexteChemin(moteur_.scene.entete.repertoireScene, etapes_.EtapeCouranteCode(),
                                                      genre);
    engine::ObjetPage& o = moteur_.scene.Page(page).Objet(objet);
    // The object's file is set even when it stays empty or names no existing file.
    o.fichier = chemin;
    // A step without a text of that kind is normal: the text stays.
    if (chemin.empty() || !moteur_.Ecran().FileExist(chemin)) return;
    const std::optional<rtf::Document> texte = rtf::LireTexteRiche(plan::FichierMethodeLire(chemin));
    // An unreadable file empties the text. A message is shown only when the engine has a message
    // box.
    if (!texte) {
        o.texte.clear();
        if (platform::BoiteMessage* m = moteur_.Services().messages) {
            m->Afficher("Impossible de lire le fichier RTF", platform::style::Ok, platform::kTitreProduit);
        }
        return;
    }
    // The text read is written back as RTF, so the object holds its re-encoded form.
    o.texte = rtf::EcrireRtf(*texte);
    if (genre != "SAV") return;
    // A SAV text is split in two: the menu part goes to every MENUSAV object, and the sections
    // replace the RTF just stored in the text object.
    const plan::MenuSavTextes decoupe = plan::MenuSavConstruire(*texte, etapes_.BouleRTF);
    engine::PageScene& p = moteur_.scene.Page(page);
    for (int i = 1; i <= p.ObjetNb(); ++i) {
        if (p.Objet(i).nom == "MENUSAV") p.Objet(i).texte = decoupe.menu;
    }
    p.Objet(objet).texte = decoupe.sections;
}

void MethodePagesProgramme::OngletsPlier(int page, int objet) {
    grid::TableauClasse* g = grilles_.Cherche(page, objet);
    // A tab object with no grid in the store is left alone.
    if (!g) return;
    const std::string& dossier = moteur_.scene.entete.repertoireScene;
    const std::string& code = etapes_.EtapeCouranteCode();
    // The tabs folded for the step shown are not the plan's.
    g->PliagesDuPlanRetenir();
    // Everything is unfolded first so that a step with all its texts shows every tab; each missing
    // text then folds its column again.
    g->ZoneDeplier(1, 1, 7, 2);
    // Columns 2 to 4 lead to the step's texts, 5 to its tool tables.
    const std::pair<std::uint8_t, std::string_view> textes[] = {{2, "MET"}, {3, "EXP"}, {4, "SAV"}};
    for (const auto& [colonne, genre] : textes) {
        if (!moteur_.Ecran().FileExist(plan::EtapeFichierTexteChemin(dossier, code, genre))) {
            g->ZonePlier(colonne, 0, colonne, 0);
        }
    }
    // A step without tools folds column 5.
    if (!plan::EtapeAOutils(code)) g->ZonePlier(5, 0, 5, 0);
}

}  // namespace korv::programme
