/*
 * Builds the headless play driver. The constructor plugs every fake and recording service into the
 * engine, creates a temporary program folder, and prepares the alternating thread that runs either
 * Joue on the document or a test body. Timed input is queued on the fake pump as closures that
 * trace first and then deliver through Livrer. Each Executer run installs a stop condition that
 * the pump checks, and surArret hands control back to the test when it holds. Scenes, compositions
 * and bodies must be set before the thread first starts.
 */
#include "support/pilote_jeu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "description.h"
#include "engine/erreur.h"
#include "engine/jeu.h"
#include "engine/souris.h"
#include "platform/event_pump.h"

namespace korv::testsupport {

namespace fs = std::filesystem;

// What the main window does with input when the test plugs in nothing else.
class PiloteJeu::EntreeParDefaut final : public EntreeJeu {
public:
    explicit EntreeParDefaut(engine::Moteur& moteur) : moteur_(moteur) {}
    void Souris(int genre, int bouton, int maj, int x, int y) override {
        engine::AuBord(moteur_, "Ec", [&] { engine::EvenementSourisSurvient(moteur_, genre, bouton, maj, x, y); });
    }
    void Touche(int code, int maj) override {
        if (code == kEchap) {
            engine::AppuieToucheEsc(moteur_);
        } else {
            engine::TableauxAppuieTouche(moteur_, code, maj, false);
        }
    }

private:
    static constexpr int kEchap = 27;
    engine::Moteur& moteur_;
};

// entreeParDefaut_ is declared after moteur_, so the engine it refers to already exists.
PiloteJeu::PiloteJeu() : entreeParDefaut_(std::make_unique<EntreeParDefaut>(moteur_)) {
    auto& s = moteur_.Services();
    s.messages = &messages_;
    s.dialogues = &dialogues_;
    s.horloge = &horloge_;
    s.pompe = &pompe_;
    s.fenetre = &fenetre_;
    s.affichage = &affichage_;
    s.plan = &plan_;
    s.scripts = &scripts_;
    s.declencheur = &declencheur_;
    // The same recorder serves as both the trigger and the editing service.
    s.edition = &declencheur_;
    auto& declenchement = moteur_.Declenchement().Configuration();
    declenchement.lanceur = &lanceur_;
    declenchement.navigateur = &navigateur_;

    // mkdtemp overwrites the trailing XXXXXX in place, so after the call `modele` holds the
    // created folder's name.
    std::string modele = (fs::temp_directory_path() / "korv-pilote-XXXXXX").string();
    if (!mkdtemp(modele.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    moteur_.dossierProgramme = modele;

    // Without a condition no run is in progress, so the pump never stops. With
    // LimiteDeclenchements 100000 and a run started at 5 firings, reaching 100006 gives 100001 >
    // 100000: the run stops and sansRepos_ makes Executer throw.
    pompe_.arreter = [this](std::int64_t vise) {
        if (!condition_) return false;
        if (declencheur_.declenchements - declenchementsDebut_ > LimiteDeclenchements) {
            sansRepos_ = true;
            return true;
        }
        return condition_(vise);
    };
    // Yields the play thread inside the pump's wait; the next Reprendre resumes it right there.
    pompe_.surArret = [this] { fil_->Ceder(); };
    // corps_ and document_ are read only when the thread first runs, so Corps and Document still
    // apply if called before the first run.
    fil_ = std::make_unique<FilAlterne>([this] {
        if (corps_) {
            corps_(moteur_);
        } else {
            engine::Joue(moteur_, document_);
        }
    });
}

PiloteJeu::~PiloteJeu() {
    // The thread is abandoned first, while the composition and services it unwinds through still
    // exist. The error_code keeps a failed folder removal from throwing out of the destructor.
    fil_.reset();
    composition_.reset();
    std::error_code ec;
    fs::remove_all(moteur_.dossierProgramme, ec);
}

void PiloteJeu::ChargerScene(std::string_view description, engine::FormeObjets forme) {
    if (fil_->Demarre()) throw std::logic_error("pilote : scène chargée après le début du jeu");
    ChargerScene(scenetool::ConstruitScene(description, forme));
}

void PiloteJeu::ChargerScene(engine::Scene scene) {
    if (fil_->Demarre()) throw std::logic_error("pilote : scène chargée après le début du jeu");
    moteur_.scene = std::move(scene);
    // As a scene load does once the tables are in place.
    moteur_.Tableaux().GrillesConstruire(moteur_.scene);
}

PiloteJeu::Bord PiloteJeu::BordPlateforme() {
    return {&horloge_, &pompe_, &messages_, &dialogues_, &lanceur_, &navigateur_, &fenetre_};
}

void PiloteJeu::Composer(const std::function<std::shared_ptr<void>(engine::Moteur&)>& composer) {
    if (fil_->Demarre()) throw std::logic_error("pilote : composition après le début du jeu");
    // The composition may install its own trigger and script services. The recorders are then put
    // back in front, each forwarding to what the composition set.
    composition_ = composer(moteur_);
    auto& s = moteur_.Services();
    declencheur_.suivant = s.declencheur;
    s.declencheur = &declencheur_;
    scripts_.suivant = s.scripts;
    s.scripts = &scripts_;
}

void PiloteJeu::Document(std::string document) { document_ = std::move(document); }
void PiloteJeu::Corps(std::function<void(engine::Moteur&)> corps) { corps_ = std::move(corps); }
void PiloteJeu::DeclenchementReel() { declencheur_.suivant = &moteur_.Declenchement(); }

void PiloteJeu::RepondreMessage(int reponse) { boite_.reponses.push_back(reponse); }
void PiloteJeu::RepondreFichier(std::optional<std::string> chemin) { dialogue_.reponses.push_back(std::move(chemin)); }
void PiloteJeu::RepondreEnregistrer(int reponse) { plan_.reponsesEnregistrer.push_back(reponse); }

void PiloteJeu::Livrer(std::function<void(EntreeJeu&)> livraison) {
    livraison(entree_ ? *entree_ : *entreeParDefaut_);
}

void PiloteJeu::Souris(std::int64_t instantMs, int genre, int bouton, int maj, int x, int y) {
    // Captures by value, since the closure runs later on the play thread after this call has
    // returned.
    pompe_.Programmer(instantMs, [=, this] {
        trace_.Ajouter("mouse " + std::to_string(genre) + " " + std::to_string(bouton) + " " + std::to_string(maj) + " " +
                       std::to_string(x) + " " + std::to_string(y));
        Livrer([=](EntreeJeu& e) { e.Souris(genre, bouton, maj, x, y); });
    });
}

void PiloteJeu::Clic(std::int64_t instantMs, int x, int y) {
    constexpr int kGauche = 1;
    Souris(instantMs, genre_souris::Enfonce, kGauche, 0, x, y);
    Souris(instantMs, genre_souris::Relache, kGauche, 0, x, y);
}

void PiloteJeu::Touche(std::int64_t instantMs, int code, int maj) {
    pompe_.Programmer(instantMs, [=, this] {
        trace_.Ajouter("key " + std::to_string(code) + " " + std::to_string(maj));
        Livrer([=](EntreeJeu& e) { e.Touche(code, maj); });
    });
}

void PiloteJeu::Frappe(std::int64_t instantMs, int code, char caractere, int maj) {
    // Going through unsigned char traces CP1252 0xE9 as 233 rather than -23.
    const int k = static_cast<unsigned char>(caractere);
    pompe_.Programmer(instantMs, [=, this] {
        trace_.Ajouter("key " + std::to_string(code) + " " + std::to_string(maj) + " char " + std::to_string(k));
        Livrer([=](EntreeJeu& e) { e.Frappe(code, maj, k); });
    });
}

// Stores the start count so the firing limit applies per run. The condition is cleared on both the
// throwing and returning paths, so a paused pump never stops on a stale predicate.
void PiloteJeu::Executer(std::function<bool(std::int64_t)> condition) {
    condition_ = std::move(condition);
    declenchementsDebut_ = declencheur_.declenchements;
    sansRepos_ = false;
    try {
        fil_->Reprendre();
    } catch (...) {
        condition_ = nullptr;
        throw;
    }
    condition_ = nullptr;
    if (sansRepos_) {
        throw std::runtime_error("pilote : plus de " + std::to_string(LimiteDeclenchements) +
                                 " déclenchements sans repos");
    }
}

void PiloteJeu::ExecuterJusquARepos() {
    // With the clock at 1000, a wait to 1000 goes on, while a wait to 1001 stops the run.
    Executer([this](std::int64_t vise) { return vise > horloge_.Maintenant(); });
}

void PiloteJeu::ExecuterJusqua(std::int64_t instantMs) {
    // With events at 500 and 900, ExecuterJusqua(700) handles the 500 event and stops before the
    // wait to 900. The clock is then set to 700 itself.
    if (instantMs < horloge_.Maintenant()) throw std::invalid_argument("pilote : instant déjà passé");
    Executer([instantMs](std::int64_t vise) { return vise > instantMs; });
    if (!JeuTermine()) horloge_.Regler(instantMs);
}

long PiloteJeu::ExecuterNDeclenchements(long n) {
    const long debut = declencheur_.declenchements;
    Executer([this, debut, n](std::int64_t vise) {
        // kJamais means nothing is scheduled any more, so waiting further could never fire another
        // entry.
        return declencheur_.declenchements - debut >= n || vise == platform::kJamais;
    });
    return declencheur_.declenchements - debut;
}

bool PiloteJeu::ExecuterJusquaFin(std::int64_t limiteMs) {
    const std::int64_t fin = horloge_.Maintenant() + limiteMs;
    // With the clock at 2000 and the default limit, the run stops for any wait beyond 3602000.
    Executer([fin](std::int64_t vise) { return vise == platform::kJamais || vise > fin; });
    return JeuTermine();
}

std::string PiloteJeu::JournalErreurs() const {
    // A missing file leaves the stream failed, and the iterators then yield an empty string.
    std::ifstream f(fs::path(moteur_.dossierProgramme) / "ERROR.TXT", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace korv::testsupport
