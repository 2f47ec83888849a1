/*
 * Connects the print job's work record `travail_` to the running scene. `Sources` reads objects,
 * files, grids and charts for the object adder and for export, and `Sommaire` holds the contents
 * box's caret. Printing runs prepare, margins, header/footer and added objects, then `Imprime`,
 * which paginates directly or through the preview. `Brancher` must be called to create the
 * method-writing module; until then the step, contents and writing calls do nothing. The export
 * calls throw unless an export module is set. The current-page commands run scene scripts with the
 * mode word set, then redraw the page.
 */
#include "programme/impression_programme.h"

#include <exception>
#include <stdexcept>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/affichage.h"
#include "display/grille_pinceau.h"
#include "display/zone.h"
#include "engine/page_jeu.h"
#include "engine/scripts_moteur.h"
#include "formula/fonctions_texte_riche.h"
#include "plan/methode/etapes_methode.h"
#include "plan/methode/lignes_page.h"
#include "plan/methode/redaction_imprimee.h"
#include "plan/methode/textes_methode.h"
#include "engine/liste_std.h"
#include "engine/fichier_nom.h"
#include "engine/moteur.h"
#include "engine/recherche.h"
#include "formula/monnaies.h"
#include "formula/valeur.h"
#include "grid/copie_feuille.h"
#include "grid/feuille.h"
#include "grid/graphique.h"
#include "grid/grille_dessin.h"
#include "grid/magasin_grilles.h"
#include "grid/tableau.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/path_resolver.h"
#include "print/apercu.h"
#include "print/fichier_impression.h"
#include "print/hauteurs_lignes.h"
#include "print/imprimante.h"
#include "print/mesureur.h"
#include "print/pagination.h"
#include "programme/exportation_programme.h"
#include "rtf/texte_balise.h"

namespace korv::programme {

namespace {

// The object type numbers the scene gives grids and charts, as compared against `type` below.
constexpr int kGrille = 12;
constexpr int kGraphique = 14;
// The mode words written into `ModeImpressionExport` while the current page's print or export
// scripts run.
constexpr std::int16_t kModePageImprimee = 2;
constexpr std::int16_t kModePageExportee = 4;
constexpr std::string_view kTitre = "Corvanne Rarevive Zaru";
// Windows-1252, as every text the message box shows.
constexpr std::string_view kLigneCoupee =
    "Une case du tableau est plus haute qu'une page : son texte est imprim\xE9 coup\xE9 au bas de la page.";

// Splits on each separator and keeps empty fields, so an empty list gives one empty element. For
// example, "a,,b" gives "a", "" and "b".
std::vector<std::string> Elements(std::string_view liste, char separateur) {
    std::vector<std::string> r(1);
    for (char c : liste) {
        if (c == separateur) {
            r.emplace_back();
        } else {
            r.back() += c;
        }
    }
    return r;
}

}  // namespace

// The scene's objects, grids and charts as the job reads them.
class ImpressionProgramme::Sources final : public print::SourcesExport {
public:
    // Only holds references to the engine, grid store, display, work record and measurer, all of
    // which must outlive it.
    Sources(engine::Moteur& moteur, grid::MagasinGrilles& magasin, display::AffichagePage& affichage,
            print::ImpressionTravail& travail, print::MesureurTexte& mesureur)
        : moteur_(moteur), magasin_(magasin), affichage_(affichage), travail_(travail), mesureur_(mesureur) {}

    // A missing page counts as having no objects.
    int NombreObjets(int page) override {
        return moteur_.scene.PageExiste(page) ? moteur_.scene.Page(page).ObjetNb() : 0;
    }

    std::optional<Objet> ObjetPage(int page, int objet) override {
        if (!moteur_.scene.ObjetExiste(page, objet)) return std::nullopt;
        const engine::ObjetPage& o = moteur_.scene.Page(page).Objet(objet);
        return Objet{o.type, o.G[2], o.texte, o.fichier};
    }

    // Returns nothing when the resolver finds no path, no state or no ordinary file, or when
    // opening fails. Otherwise it notes the opening and reads the whole file as raw bytes.
    std::optional<std::string> FichierLu(std::string_view fichier) override {
        platform::ResolveurChemins& resolveur = affichage_.images.cache.Resolveur();
        const auto [chemin, etat] = resolveur.Trouver(fichier);
        if (!chemin || !etat || !etat->fichierOrdinaire) return std::nullopt;
        resolveur.NoterOuverture();
        std::ifstream f(*chemin, std::ios::binary);
        if (!f) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Copies the grid into a new one-sheet workbook and then fixes the sizes and row heights. A
    // missing grid gives nothing.
    std::optional<CopieGrille> CopierGrille(int page, int objet) override {
        grid::TableauClasse* g = magasin_.Cherche(page, objet);
        if (g == nullptr) return std::nullopt;
        auto classeur = std::make_unique<grid::Classeur>();
        grid::ContexteCopie ctx;
        // Read before the temporary switch below, so the copy context keeps the export modes 3 and
        // 4 while scripts see 0 and 2.
        ctx.mode = travail_.ModeImpressionExport;
        ctx.monnaie = Monnaie();
        ctx.twipsParPixelX = affichage_.PageTampon.TwipsParPixelX();
        ctx.twipsParPixelY = affichage_.PageTampon.TwipsParPixelY();
        ctx.texteAffiche = [this](grid::TableauClasse& t, int c, int r) { return magasin_.TexteAffiche(t, c, r); };
        // A print shows a figure as the screen does, measured in the screen's
        // font and pixels; an export keeps the figure.
        if (imprime_) ctx.chiffreTropLarge = [this](grid::TableauClasse& t, int c, int r) {
            display::PinceauSurface pinceau(affichage_.PageTampon, affichage_.images,
                                            moteur_.scene.entete.repertoireScene);
            grid::DessinGrille dessin(
                t, pinceau, [this, &t](int k, int l) { return magasin_.TexteAffiche(t, k, l); }, true);
            return dessin.ChiffreTropLarge(c, r);
        };
        {
            // While the grid's print event runs, scripts read the export
            // modes 3 and 4 as 0 and 2.
            const std::int16_t mode = travail_.ModeImpressionExport;
            if (mode == 3) travail_.ModeImpressionExport = 0;
            if (mode == 4) travail_.ModeImpressionExport = 2;
            // The destructor puts the mode back even when the copy throws.
            struct Retablir {
                print::ImpressionTravail& t;
                std::int16_t mode;
                ~Retablir() { t.ModeImpressionExport = mode; }
            } retablir{travail_, mode};
            grid::CopierVersBook(*g, *classeur, 1, ctx);
        }
        // Uses the context's mode, the one in force before the switch, to choose whether folded
        // rows and columns count.
        TaillesDeLaGrille(*g, classeur->FeuilleNumero(1), ctx.mode);
        // Then the rows grow to hold their texts, as the spreadsheet sizes
        // them before the copy reads their heights back.
        print::HauteursLignesAjuster(classeur->FeuilleNumero(1), mesureur_);
        CopieGrille r;
        // The title comes from the grid's print title and the currency symbol found for the plan.
        r.titre = grid::TitreImpressionFeuille(g->ImprimeTitreRetourne(), ctx.monnaie);
        r.feuille = print::FeuilleDuClasseur(std::move(classeur), 1);
        return r;
    }

    // Off the current page, the `sansEffet` guard stays alive for the whole copy; on the current
    // page the copy runs without it.
    grid::ContenuGraphique CopierGraphique(int page, int objet) override {
        // The chart's own reads compute what is still waiting: off its page
        // they too leave the cells that act to the page's preparation.
        if (page != moteur_.jeu.PageCourante) {
            const grid::CalculSansEffet sansEffet = magasin_.SansEffet();
            return CopierGraphiqueDeLaPage(page, objet);
        }
        return CopierGraphiqueDeLaPage(page, objet);
    }

    grid::ContenuGraphique CopierGraphiqueDeLaPage(int page, int objet) {
        const engine::Scene& scene = moteur_.scene;
        // The chart shows the current values of its page's grids (off the
        // current page, without the cells that act).
        for (int k = 1; k <= NombreObjets(page); ++k) {
            if (scene.Page(page).Objet(k).type != kGrille) continue;
            if (grid::TableauClasse* g = magasin_.Cherche(page, k)) g->RecalculPourCopie();
        }
        grid::EnvironnementGraphique env;
        // Resolves a page and object name pair to a grid, and gives null when either name matches
        // nothing.
        env.grille = [this, &scene](std::string_view nomPage, std::string_view nomObjet) -> grid::TableauClasse* {
            const int p = engine::NumeroDePage(scene, nomPage);
            if (p < 1) return nullptr;
            const int n = engine::NumeroObjet(scene, p, nomObjet);
            return n < 1 ? nullptr : magasin_.Cherche(p, n);
        };
        // Relative file names are made absolute against the folder that holds the scene file.
        const std::string dossier = std::filesystem::path(scene.entete.cheminScene).parent_path().string();
        env.nomAbsolu = [dossier](std::string_view f) { return engine::NomFichierAbsolu(f, dossier); };
        env.fichierExiste = [this](const std::string& f) { return affichage_.images.cache.Resolveur().FichierExiste(f); };
        const std::string& texte = scene.Page(page).Objet(objet).texte;
        grid::GraphiqueClasse c;
        // The chart's data comes from list elements 1 and 2 of the object's text.
        c.MajDonnees(engine::ListeStdElementValeur(texte, 1), engine::ListeStdElementValeur(texte, 2), true, env);
        return c.Contenu();
    }

    // Reads a "page,object,cell" reference, and ignores any fields after the third. Nothing is
    // returned when a name matches nothing, the object is not a grid, or the cell name does not
    // give a column and row of at least 1.
    std::optional<std::string> CaseReferenceValeur(std::string_view reference) override {
        const auto e = Elements(reference, ',');
        if (e.size() < 3) return std::nullopt;
        const engine::Scene& scene = moteur_.scene;
        const int page = engine::NumeroDePage(scene, e[0]);
        if (page < 1) return std::nullopt;
        const int objet = engine::NumeroObjet(scene, page, e[1]);
        if (objet < 1 || scene.Page(page).Objet(objet).type != kGrille) return std::nullopt;
        grid::TableauClasse* g = magasin_.Cherche(page, objet);
        if (g == nullptr) return std::nullopt;
        const auto coord = g->CaseNomCoordonnees(e[2]);
        if (!coord || coord->colonne < 1 || coord->ligne < 1) return std::nullopt;
        return g->CaseValeurAAfficher(coord->colonne, coord->ligne);
    }

    std::string NomObjet(int page, int objet) override {
        return moteur_.scene.ObjetExiste(page, objet) ? moteur_.scene.Page(page).Objet(objet).nom : std::string();
    }

    // Converts the tagged text starting in `policeDefaut`, at the page buffer's vertical twips per
    // pixel.
    rtf::Document TexteBaliseRtf(std::string_view texte) override {
        return rtf::TexteInterneVersRTF(texte, policeDefaut, affichage_.PageTampon.TwipsParPixelY());
    }

    // The font a tagged text starts in.
    std::string policeDefaut = "Arial";

private:
    // The plan's currency symbol, from cell (1, 2) of PREVISION.COMPTE.
    std::string Monnaie() {
        // Returns an empty symbol when the page, the object or the grid is missing, or when the
        // grid has no column 1 or no row 2. Otherwise the value there is read as text and turned
        // from a currency name into its symbol.
        const engine::Scene& scene = moteur_.scene;
        const int page = engine::NumeroDePage(scene, "PREVISION");
        if (page < 1) return {};
        const int objet = engine::NumeroObjet(scene, page, "COMPTE");
        grid::TableauClasse* g = objet < 1 ? nullptr : magasin_.Cherche(page, objet);
        if (g == nullptr || g->ColonneNb() < 1 || g->LigneNb() < 2) return {};
        return formula::TableMonnaies::MonnaieSymboleDuNom(g->CaseValeurInternePendantCalcul(1, 2).EnTexte());
    }

    // Rows and columns the copy gave no size keep the grid's own.
    static void TaillesDeLaGrille(grid::TableauClasse& g, grid::Feuille& f, int mode) {
        // In modes 2 and 4, folded rows and columns (`Pliee == -1`) are left out like unprintable
        // ones, so `n` counts only those the sheet receives. `try_emplace` keeps any size the copy
        // already set.
        const bool sansPlis = mode == 2 || mode == 4;
        int n = 0;
        for (int c = 1; c <= g.ColonneNb(); ++c) {
            const auto& x = g.Colonne(c);
            if (x.AttributImpression.Imprimable == 0 || (sansPlis && x.Pliee == -1)) continue;
            ++n;
            if (x.Taille > 0) f.largeurs.try_emplace(n, x.Taille);
        }
        // When a print title exists, it takes sheet row 1 and grid rows start at sheet row 2. For
        // example, with rows 1 and 3 printable and row 2 not, grid row 1 becomes sheet row 2 and
        // grid row 3 becomes sheet row 3.
        n = f.titreImpression.empty() ? 0 : 1;
        for (int r = 1; r <= g.LigneNb(); ++r) {
            const auto& x = g.Ligne(r);
            if (x.AttributImpression.Imprimable == 0 || (sansPlis && x.Pliee == -1)) continue;
            ++n;
            if (x.Taille > 0) f.hauteurs.try_emplace(n, x.Taille);
        }
    }

    engine::Moteur& moteur_;
    grid::MagasinGrilles& magasin_;
    display::AffichagePage& affichage_;
    print::ImpressionTravail& travail_;
    print::MesureurTexte& mesureur_;

public:
    // While an object is added to the print job (not to an export).
    bool imprime_ = false;
};

// The contents box: the contents last built, and the selection that
// TEXTERECHERCHEPAGE moves over it.
class ImpressionProgramme::Sommaire final : public formula::BoiteSommaire {
public:
    explicit Sommaire(ImpressionProgramme& p) : p_(p) {}
    std::u32string TexteBrut() const override {
        // Without the method-writing module the contents are empty.
        return p_.redaction_ ? p_.redaction_->Sommaire().TexteBrut() : std::u32string();
    }
    std::int32_t SelectionDebut() const override { return debut_; }
    // Only the start is kept; the length is dropped.
    void Selectionner(std::int32_t debut, std::int32_t) override { debut_ = debut; }
    // A new contents puts the caret back at its start.
    void Remplace() { debut_ = 0; }

private:
    ImpressionProgramme& p_;
    std::int32_t debut_ = 0;
};

// `sources_` is created here, and `ajout_` and `sommaire_` hold references to it and to this
// object.
ImpressionProgramme::ImpressionProgramme(engine::Moteur& moteur, grid::MagasinGrilles& magasin,
                                         display::AffichagePage& affichage,
                                         platform::BoiteMessage* messages, platform::DialogueFichier* dialogues,
                                         print::Imprimante& imprimante, print::MesureurTexte& mesureur)
    : moteur_(moteur),
      magasin_(magasin),
      affichage_(affichage),
      messages_(messages),
      dialogues_(dialogues),
      imprimante_(imprimante),
      mesureur_(mesureur),
      sources_(std::make_unique<Sources>(moteur, magasin, affichage, travail_, mesureur)),
      ajout_(travail_, *sources_),
      sommaire_(std::make_unique<Sommaire>(*this)) {}

// Defined here, where `Sources` and `Sommaire` are complete types, as their `unique_ptr` deleters
// require.
ImpressionProgramme::~ImpressionProgramme() = default;

// Opens the progress window, which `MessageFenetreFerme` closes, and starts the job with the
// printer's current characteristics.
void ImpressionProgramme::ImprimePrepareDebut(std::uint8_t mode) {
    display::MessageFenetreOuvre(affichage_, "Pr\xE9paration aper\xE7u", "En cours...");
    print::ImprimePrepareDebut(travail_, mode, imprimante_.Caracteristiques());
}

void ImpressionProgramme::ImprimeMargesFixe(double gauche, double haut, double droite, double bas, double pied,
                                            double entete) {
    // Checked against the page the printer gives now, which the next
    // job starts on.
    if (!print::ImprimeMargesFixe(travail_, imprimante_.Caracteristiques(), gauche, haut, droite, bas, pied, entete))
        formula::LeveErreur(formula::erreur::kDepassement);
}

void ImpressionProgramme::ImprimeEnTeteFixe(std::string_view texte, bool affiche, bool premierePage) {
    print::ImprimeEnTeteFixe(travail_, std::string(texte), affiche, premierePage);
}

void ImpressionProgramme::ImprimePiedDePageFixe(std::string_view texte, bool affiche, bool premierePage) {
    print::ImprimePiedDePageFixe(travail_, std::string(texte), affiche, premierePage);
}

void ImpressionProgramme::ImprimeAjouteObjet(int page, int objet, std::string_view texte,
                                             std::span<const formula::Valeur> options) {
    // Marks the sources as printing for the whole addition and clears the mark even when the
    // addition throws.
    struct Imprime {
        Sources& s;
        explicit Imprime(Sources& x) : s(x) { s.imprime_ = true; }
        ~Imprime() { s.imprime_ = false; }
    } imprime{*sources_};
    ajout_.ImprimeAjouteObjet(page, objet, texte, options);
}

void ImpressionProgramme::ImprimeAjoutePage(std::uint8_t argument) {
    // A page is added through the object path with page -1, the argument in the object's place,
    // and no text or options.
    ajout_.ImprimeAjouteObjet(-1, argument, {}, {});
}

void ImpressionProgramme::Imprime() {
    // With a preview, the preview calls back for pagination (answered with the page count) and for
    // the choice of output. Without one, the job is paginated directly.
    if (apercu_ != nullptr) {
        print::ContexteApercu c{travail_,
                                [this] {
                                    Paginer();
                                    return travail_.NombreDePages;
                                },
                                [this] { return SortieChoisir(); }};
        apercu_->Montrer(c);
        return;
    }
    Paginer();
}

bool ImpressionProgramme::SortieChoisir() {
    const std::optional<std::string> dernier = imprimante_.FichierSortie();
    // With no output file on the printer, printing goes ahead with no question asked. Otherwise
    // the user is asked with the last file as default, and a cancel stops the print.
    if (!dernier) return true;
    const std::optional<std::string> fichier = print::FichierImpressionDemander(dialogues_, messages_, *dernier);
    if (!fichier) return false;
    imprimante_.FichierSortieFixer(*fichier);
    return true;
}

void ImpressionProgramme::Paginer() {
    // A job whose preview is already prepared is not paginated again.
    if (travail_.ApercuPrepare) return;
    const auto signaler = [this](std::string_view description) {
        if (messages_) {
            messages_->Afficher(std::string("Erreur pendant l'impression\r\n") + std::string(description),
                                platform::style::Ok, "Corvanne Rarevive Zaru");
        }
    };
    // Errors are shown in a box and are not passed on to the caller.
    try {
        print::ApercuPaginer(travail_, mesureur_, affichage_.PageTampon.TwipsParPixelY());
        // No word typed is lost without the user knowing it.
        if (travail_.LigneCoupee && messages_) {
            messages_->Afficher(kLigneCoupee, platform::style::Ok, kTitre);
        }
    } catch (const formula::ErreurExecution& e) {
        // A run-time error's description is UTF-8; the box shows Windows-1252.
        signaler(platform::Utf8VersCp1252(e.what()));
    } catch (const std::exception& e) {
        signaler(e.what());
    }
}

void ImpressionProgramme::MessageFenetreFerme() { display::MessageFenetreFerme(affichage_); }

print::SourcesExport& ImpressionProgramme::SourcesExport() { return *sources_; }
void ImpressionProgramme::PoliceTexteBalise(std::string police) { sources_->policeDefaut = std::move(police); }

// Each export call goes through `Exportation()`, which throws when no export module is set.
void ImpressionProgramme::ExportationFenetreOuvre(std::int16_t mode) { Exportation().ExportationFenetreOuvre(mode); }
void ImpressionProgramme::ExporteTextesOuTableaux(std::int16_t option) {
    Exportation().ExporteTextesOuTableaux(option);
}
void ImpressionProgramme::MethodeTextesExporte(std::string_view texte) {
    if (redaction_) redaction_->MethodeTextesExporte(texte);
}
void ImpressionProgramme::TexteRTFInsereTableaux(int page, int objet, bool rtf) {
    Exportation().TexteRTFInsereTableaux(page, objet, rtf);
}

ExportationProgramme& ImpressionProgramme::Exportation() {
    if (exportation_ == nullptr) throw std::logic_error("export run without its module");
    return *exportation_;
}
void ImpressionProgramme::RedactionImprimeExporte(std::string_view variante, bool exporte) {
    if (redaction_) redaction_->RedactionImprimeExporte(variante, exporte);
}
std::int16_t ImpressionProgramme::NumeroEtape(std::string_view code) {
    if (plan_.etapes == nullptr) return 0;
    // Gives 0 without a step table. An empty code means the current step.
    return static_cast<std::int16_t>(plan_.etapes->NumeroEtape(code.empty() ? plan_.etapes->EtapeCouranteCode() : code));
}
void ImpressionProgramme::EtapeImprimeExporte(std::int16_t etape, bool exporte) {
    if (redaction_) redaction_->EtapeImprimeExporte(etape, exporte, {});
}
void ImpressionProgramme::SommaireMettreAJour(int page, int objet, std::int16_t numeros) {
    if (!redaction_) return;
    // Only a `numeros` of 1 asks for numbered contents, and a rebuilt contents puts the box's
    // caret back at 0.
    redaction_->SommaireMettreAJour(page, objet, numeros == 1);
    sommaire_->Remplace();
}

formula::BoiteSommaire& ImpressionProgramme::BoiteSommaire() { return *sommaire_; }

void ImpressionProgramme::Message(std::string_view texte) {
    if (messages_) messages_->Afficher(texte, platform::style::Ok, kTitre);
}

// Each call replaces the plan and builds a new method-writing module over its services.
void ImpressionProgramme::Brancher(Plan plan) {
    plan_ = std::move(plan);
    plan::ServicesRedactionImprimee s;
    s.scene = &moteur_.scene;
    s.etapes = plan_.etapes;
    s.travail = this;
    s.modeFixer = [this](std::int16_t mode) { travail_.ModeImpressionExport = mode; };
    s.scriptExecuter = [this](std::string_view script) {
        // Scripts run on the current page with object -1.
        moteur_.ScriptsDuMoteur().ProgScriptExecute(script, moteur_.jeu.PageCourante, -1, "");
    };
    s.grilleSaisie = [this](int page, int objet) {
        const grid::TableauClasse* g = magasin_.Cherche(page, objet);
        return g != nullptr && g->TableauEstIlSaisi();
    };
    // The export's only plain text is the page-break marker.
    s.exportTexteAjouter = [this](std::string_view) { Exportation().SautDePageAjouter(); };
    s.texteMethodeLire = [this](std::string_view code, std::string_view genre) {
        // Named from an empty folder, then resolved against the scene's own.
        const std::string nom = plan::EtapeFichierTexteChemin("", code, genre);
        return sources_->FichierLu(engine::NomFichierAbsolu(nom, moteur_.scene.entete.repertoireScene));
    };
    s.signaler = [this](std::string_view texte) { Message(texte); };
    redaction_ = std::make_unique<plan::RedactionImprimee>(std::move(s));
}

void ImpressionProgramme::ScriptsPageCourante(std::initializer_list<std::string_view> scripts, std::int16_t mode) {
    // Scripts see the mode for their whole run, and it goes back to 0 once they have all run.
    travail_.ModeImpressionExport = mode;
    const int page = moteur_.jeu.PageCourante;
    for (const std::string_view script : scripts) moteur_.ScriptsDuMoteur().ProgScriptExecute(script, page, -1, "");
    travail_.ModeImpressionExport = 0;
    // A chart is drawn again by going to its page; anything else by a redraw.
    const engine::Scene& scene = moteur_.scene;
    // A single chart on the page is enough to choose the page redraw; any other page is redrawn in
    // full by the display.
    if (scene.PageExiste(page)) {
        for (const engine::ObjetPage& o : scene.Page(page).objets) {
            if (o.type == kGraphique) {
                engine::PageCouranteReafficher(moteur_);
                return;
            }
        }
    }
    display::PageJeuReafficheEnEntier(affichage_);
}

void ImpressionProgramme::PageCouranteImprimer() {
    // Pending editing is validated first, and the writing panel's text is saved when the page has
    // one.
    if (plan_.editionValider) plan_.editionValider();
    const engine::Scene& scene = moteur_.scene;
    const int page = moteur_.jeu.PageCourante;
    if (!scene.PageExiste(page)) return;
    const std::string code = plan_.etapes ? plan_.etapes->EtapeCouranteCode() : std::string();
    const plan::LignesPage l = plan::LignesImpressionPage(scene.Page(page), code);
    if (l.panneau > 0 && plan_.redactionSauver) plan_.redactionSauver(std::string(scene.Page(page).Objet(l.panneau).texte));
    // A page with no printable lines shows a message and runs nothing.
    if (l.lignes.empty()) {
        Message("Cette page ne contient pas d'objet imprimable en dehors d'un dossier");
        return;
    }
    // The scene's own start and end of a print job around the page's lines.
    const int p = engine::NumeroDePage(scene, "IMPRIMEPAGE");
    if (p < 1) return;
    const int d = engine::NumeroObjet(scene, p, "DEBUT");
    if (d < 1) return;
    const int f = engine::NumeroObjet(scene, p, "FIN");
    if (f < 1) return;
    const std::string debut = scene.Page(p).Objet(d).texte;
    const std::string fin = scene.Page(p).Objet(f).texte;
    ScriptsPageCourante({debut, l.lignes, fin}, kModePageImprimee);
}

void ImpressionProgramme::PageCouranteExporteRTF() {
    if (plan_.editionValider) plan_.editionValider();
    const engine::Scene& scene = moteur_.scene;
    const int page = moteur_.jeu.PageCourante;
    if (!scene.PageExiste(page)) return;
    const std::string code = plan_.etapes ? plan_.etapes->EtapeCouranteCode() : std::string();
    const plan::LignesPage l = plan::ScriptExportPage(scene.Page(page), code);
    if (l.panneau > 0 && plan_.redactionSauver) plan_.redactionSauver(std::string(scene.Page(page).Objet(l.panneau).texte));
    if (l.lignes.empty()) {
        Message("Cette page ne contient pas d'objet exportable en dehors d'un dossier");
        return;
    }
    // Unlike printing, export runs only the page's own lines, with no wrapping scripts, in mode 4.
    ScriptsPageCourante({l.lignes}, kModePageExportee);
}

}  // namespace korv::programme
