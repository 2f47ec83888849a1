// Preparing and drawing the sample scene's GALERIE page (BMP background,
// masked and unmasked pictures, a JPEG as it is and stretched, blends,
// 3D buttons, outlines and shadows) as the program does it: the engine's
// page preparation with the real page display, against one full-page copy
// of the buffer to the visible page. The page shown again (its pictures
// kept), and its first showing (nothing kept).
//
// As on a user's machine, where the program's folder sits under a home or
// the temporary folder that other programs write to, a file is made and
// renamed over another in the folder above the scene every 0.2 s while the
// benchmarks run (KORV_BENCH_CALME=1 leaves the machine quiet). Beside the
// ratios the run prints the file-system calls a showing makes, and the
// reads of the folders' change queue that replace the folders' states.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include <QGuiApplication>

#include "display/affichage.h"
#include "display/zone.h"
#include "engine/moteur.h"
#include "engine/page_jeu.h"
#include "engine/recherche.h"
#include "engine/scene_charge.h"
#include "platform/path_resolver.h"
#include "ratio_reporter.h"

namespace {

using namespace korv;

struct Galerie {
    engine::Moteur moteur;
    display::AffichagePage affichage{moteur};
    int page = 0;

    Galerie() {
        moteur.Services().affichage = &affichage;
        engine::ServicesChargement chargement;
        chargement.majTailleFenetre = [this] { affichage.MajTailleFenetre(true); };
        if (!engine::SceneCharge(moteur.scene, KORV_SAMPLE_SCE, chargement)) return;
        moteur.jeu.ModeProgramme = engine::kModeJeu;
        page = engine::NumeroDePage(moteur.scene, "GALERIE");
    }

    void PreparerEtDessiner() { engine::SauteALaPage(moteur, page); }
};

Galerie& LaGalerie() {
    static Galerie galerie;
    return galerie;
}

// Writes in a folder every 0.2 s, the way programs save files (a new file
// renamed over the old one, so the folder's entries change), until stopped
// or for two minutes at most.
class EcrivainDossier {
public:
    explicit EcrivainDossier(std::filesystem::path dossier) : dossier_(std::move(dossier)), fil_([this] { Ecrire(); }) {}
    ~EcrivainDossier() {
        {
            const std::lock_guard verrou(m_);
            fin_ = true;
        }
        cv_.notify_all();
        fil_.join();
    }
    EcrivainDossier(const EcrivainDossier&) = delete;
    EcrivainDossier& operator=(const EcrivainDossier&) = delete;
    int Ecritures() const { return ecritures_; }

private:
    void Ecrire() {
        const auto fichier = dossier_ / "bench_page_draw.ecrit";
        const auto nouveau = dossier_ / "bench_page_draw.ecrit.nouveau";
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        std::unique_lock verrou(m_);
        while (!fin_ && std::chrono::steady_clock::now() < limite) {
            std::ofstream(nouveau) << ecritures_;
            std::error_code ec;
            std::filesystem::rename(nouveau, fichier, ec);
            ++ecritures_;
            cv_.wait_for(verrou, std::chrono::milliseconds(200), [this] { return fin_; });
        }
        std::error_code ec;
        std::filesystem::remove(fichier, ec);
        std::filesystem::remove(nouveau, ec);
    }

    std::filesystem::path dossier_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    int ecritures_ = 0;
    std::thread fil_;
};

// The calls of the showings measured again, for the closing lines.
struct AppelsMesures {
    platform::AppelsFichiers appels;
    std::int64_t affichages = 0;
};
AppelsMesures& AppelsReaffichage() {
    static AppelsMesures a;
    return a;
}

void CopieTamponVersFenetre(benchmark::State& state) {
    Galerie& g = LaGalerie();
    for (auto _ : state) {
        display::MajFenetreJeu(g.affichage);
        benchmark::DoNotOptimize(g.affichage.PageEcran.Image().constBits());
    }
}
BENCHMARK(CopieTamponVersFenetre)->Unit(benchmark::kMicrosecond);

void PreparerEtDessinerPage(benchmark::State& state) {
    Galerie& g = LaGalerie();
    const platform::ResolveurChemins& resolveur = g.affichage.images.cache.Resolveur();
    const platform::AppelsFichiers avant = resolveur.Appels();
    for (auto _ : state) {
        g.PreparerEtDessiner();
        benchmark::DoNotOptimize(g.affichage.PageTampon.Image().constBits());
    }
    const platform::AppelsFichiers& apres = resolveur.Appels();
    const auto parAffichage = [&state](std::size_t n) {
        return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
    };
    state.counters["etats"] = parAffichage(apres.etats - avant.etats);
    state.counters["ouvertures"] = parAffichage(apres.ouvertures - avant.ouvertures);
    state.counters["lecturesDossier"] = parAffichage(apres.lecturesDossier - avant.lecturesDossier);
    state.counters["evenements"] = parAffichage(apres.lecturesEvenements - avant.lecturesEvenements);
    AppelsMesures& m = AppelsReaffichage();
    m.appels.etats += apres.etats - avant.etats;
    m.appels.ouvertures += apres.ouvertures - avant.ouvertures;
    m.appels.lecturesDossier += apres.lecturesDossier - avant.lecturesDossier;
    m.appels.lecturesEvenements += apres.lecturesEvenements - avant.lecturesEvenements;
    m.appels.surveillances += apres.surveillances - avant.surveillances;
    m.affichages += state.iterations();
}
BENCHMARK(PreparerEtDessinerPage)->Unit(benchmark::kMicrosecond);

// The first showing: no picture decoded and no name resolved yet.
void PremierAffichagePage(benchmark::State& state) {
    Galerie& g = LaGalerie();
    for (auto _ : state) {
        state.PauseTiming();
        g.affichage.images.cache.Vider();
        g.affichage.images.cache.Resolveur() = platform::ResolveurChemins();
        state.ResumeTiming();
        g.PreparerEtDessiner();
        benchmark::DoNotOptimize(g.affichage.PageTampon.Image().constBits());
    }
}
BENCHMARK(PremierAffichagePage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char nom[] = "bench_page_draw";
    char* qtArgv[] = {nom, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    if (LaGalerie().page <= 0) {
        std::fprintf(stderr, "GALERIE page of %s not found\n", KORV_SAMPLE_SCE);
        return 1;
    }
    LaGalerie().PreparerEtDessiner();  // pictures decoded and cached before any timing
    const char* calme = std::getenv("KORV_BENCH_CALME");
    std::optional<EcrivainDossier> ecrivain;
    // The folder that holds the scene's folder.
    const auto dessus = std::filesystem::path(KORV_SAMPLE_SCE).parent_path().parent_path();
    if (calme == nullptr || std::string_view(calme) != "1") ecrivain.emplace(dessus);
    const int r = korv::bench::RunWithRatios(argc, argv, "CopieTamponVersFenetre");
    const bool ecrivainActif = ecrivain.has_value();
    const int ecritures = ecrivain ? ecrivain->Ecritures() : 0;
    ecrivain.reset();
    const AppelsMesures& m = AppelsReaffichage();
    if (m.affichages > 0) {
        const auto par = [&m](std::size_t n) { return static_cast<double>(n) / static_cast<double>(m.affichages); };
        std::printf("calls per PreparerEtDessinerPage: stats %.3g, opens %.3g, folder reads %.3g (%lld showings)\n",
                    par(m.appels.etats), par(m.appels.ouvertures), par(m.appels.lecturesDossier),
                    static_cast<long long>(m.affichages));
        // Not states: the folders' change queue read once a showing (a
        // read(2) that finds nothing, or the changes to apply), and
        // folders put under watch again.
        std::printf("  and reads of the folders' change queue %.3g, folders put under watch %.3g\n",
                    par(m.appels.lecturesEvenements), par(m.appels.surveillances));
    }
    if (ecrivainActif) {
        std::printf("folder above the scene (%s) written %d times, every 0.2 s\n", dessus.c_str(), ecritures);
    } else {
        std::printf("quiet: nothing written above the scene\n");
    }
    return r;
}
