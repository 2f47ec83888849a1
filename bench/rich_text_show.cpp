// Showing a rich text in the writing box, reading it back from the box, and
// measuring and drawing it as a page's rich-text object, and laying it out
// for the printer page, against reading the same RTF with our reader alone.
// Texts: one paragraph of 1,000, 2,500 and 5,000 runs (bold and plain by
// turns), 5,000 paragraphs spaced after, and a 2 MB text of 21,621
// paragraphs. Each figure is reported as a ratio to the read of its own text.
// A print job of a text of 10 and of 100 pages, paginated and printed whole
// to a PDF file as the preview prints it, reports the ratio of the two:
// close to 10 when the time grows in proportion to the text.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "plan/qt_redaction.h"
#include "print/pagination.h"
#include "print/plage_impression.h"
#include "print/qt_imprimante.h"
#include "print/qt_mesureur.h"
#include "print/qt_peintre_imprimante.h"
#include "print/qt_texte_twips.h"
#include "print/travail.h"
#include "rtf/lecteur.h"
#include "rtf/qt_document.h"
#include "ratio_reporter.h"

namespace {

using namespace korv;

constexpr std::int32_t kTpp = 15;
constexpr char kEntete[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain\\f0\\fs20 ";

std::string Paragraphe(int morceaux) {
    std::string r = kEntete;
    for (int i = 0; i < morceaux; ++i) r += (i % 2 ? "\\b0 mot" : "\\b mot") + std::to_string(i) + " ";
    return r + "\\par}";
}

// Each paragraph has its spacing after, which the printer's layout scales.
std::string ParagraphesEspaces(int paragraphes) {
    std::string r = kEntete;
    for (int i = 0; i < paragraphes; ++i) r += "\\pard\\sa120 Paragraphe " + std::to_string(i) + " du plan.\\par\n";
    return r + "}";
}

std::string TexteLong(int paragraphes = 21621) {
    std::string r = kEntete;
    for (int i = 0; i < paragraphes; ++i) {
        r += "Ligne " + std::to_string(i) +
             " d'un long texte du plan, {\\b en gras} puis {\\i en italique} et la suite ordinaire.\\par\n";
    }
    return r + "}";
}

// The texts by name, built once.
const std::map<std::string, std::string>& Textes() {
    static const std::map<std::string, std::string> textes{
        {"runs_1000", Paragraphe(1000)},
        {"runs_2500", Paragraphe(2500)},
        {"runs_5000", Paragraphe(5000)},
        {"spaced_5000", ParagraphesEspaces(5000)},
        {"text_2MB", TexteLong()},
    };
    return textes;
}

// Texts of about 10 and 100 printed pages (the 2 MB text prints on 307).
const std::map<std::string, std::string>& TextesImprimes() {
    static const std::map<std::string, std::string> textes{
        {"pages_10", TexteLong(704)},
        {"pages_100", TexteLong(7043)},
    };
    return textes;
}

// The writing box as the page shows it: on screen, at a writing width. It
// goes before the application does.
std::unique_ptr<plan::QtTexteRiche>& BoiteDuBanc() {
    static std::unique_ptr<plan::QtTexteRiche> boite;
    return boite;
}

plan::QtTexteRiche& Boite() {
    auto& b = BoiteDuBanc();
    if (!b) {
        b = std::make_unique<plan::QtTexteRiche>(nullptr, kTpp);
        b->resize(600, 400);
        b->show();
    }
    return *b;
}

// Laid out to its end and painted, as the user sees it and scrolls it.
void Montrer(plan::QtTexteRiche& b) {
    QCoreApplication::processEvents();
    QTextDocument& q = *b.document();
    benchmark::DoNotOptimize(q.documentLayout()->blockBoundingRect(q.lastBlock()));
    b.viewport()->repaint();
}

void Lire(benchmark::State& state, const std::string& nom) {
    const std::string& rtf = Textes().at(nom);
    for (auto _ : state) benchmark::DoNotOptimize(rtf::LireRtf(rtf));
}

void BoiteMontrer(benchmark::State& state, const std::string& nom) {
    const std::string& rtf = Textes().at(nom);
    plan::QtTexteRiche& b = Boite();
    for (auto _ : state) {
        if (!b.TexteRtfFixer(rtf)) state.SkipWithError("texte refusé");
        Montrer(b);
    }
    b.TexteRtfFixer("");
}

void BoiteRelire(benchmark::State& state, const std::string& nom) {
    plan::QtTexteRiche& b = Boite();
    if (!b.TexteRtfFixer(Textes().at(nom))) state.SkipWithError("texte refusé");
    Montrer(b);
    for (auto _ : state) benchmark::DoNotOptimize(b.TexteRtf());
    b.TexteRtfFixer("");
}

// A page's rich-text object: its height measured, then its top drawn.
void ObjetDessiner(benchmark::State& state, const std::string& nom) {
    const auto lu = rtf::LireRtf(Textes().at(nom));
    if (!lu.document) {
        state.SkipWithError("texte refusé");
        return;
    }
    QImage image(400, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtf::HauteurPixels(*lu.document, 400 * kTpp, kTpp));
        rtf::Rendre(*lu.document, image, image.rect(), 0, -1, kTpp);
    }
}

// Laid out in twips for the printer page, as the print measures and paints
// a text.
void Imprimer(benchmark::State& state, const std::string& nom) {
    const auto lu = rtf::LireRtf(Textes().at(nom));
    if (!lu.document) {
        state.SkipWithError("texte refusé");
        return;
    }
    for (auto _ : state) {
        QTextDocument q;
        QImage resolution;
        print::MettreEnPageTwips(*lu.document, q, resolution);
        benchmark::DoNotOptimize(q.size());
    }
}

// A whole print job of the text: paginated with the program's measurer,
// then every page printed to a PDF file.
void TravailImprimer(benchmark::State& state, const std::string& nom) {
    const std::string& rtf = TextesImprimes().at(nom);
    QTemporaryDir dossier;
    print::QtImprimante imprimante;
    imprimante.FichierPdf(dossier.filePath("travail.pdf"));
    std::int32_t pages = 0;
    for (auto _ : state) {
        print::ImpressionTravail t;
        print::ImprimePrepareDebut(t, 1, imprimante.Caracteristiques());
        if (!print::ImprimeMargesFixe(t, imprimante.Caracteristiques(), 10, 15, 10, 15, 5, 5)) {
            state.SkipWithError("margins refused");
            break;
        }
        t.TextesAImprimer.emplace_back(rtf);
        print::QtMesureur mesureur;
        pages = print::ApercuPaginer(t, mesureur, kTpp);
        print::QtPeintreImprimante peintre(imprimante.Printer(), t);
        const std::string erreur = print::ImprimerPlage(
            peintre, pages, print::PlageAImprimer(pages, print::ChoixPages::Toutes, "", "", ""));
        if (!erreur.empty()) state.SkipWithError(erreur.c_str());
    }
    state.counters["pages"] = pages;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QApplication application(qtArgc, qtArgv);
    for (const auto& [nom, rtf] : Textes()) {
        benchmark::RegisterBenchmark(("Read/" + nom).c_str(), Lire, nom)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Show/" + nom).c_str(), BoiteMontrer, nom)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReadBack/" + nom).c_str(), BoiteRelire, nom)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PageObject/" + nom).c_str(), ObjetDessiner, nom)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Print/" + nom).c_str(), Imprimer, nom)->Unit(benchmark::kMillisecond);
    }
    for (const auto& [nom, rtf] : TextesImprimes())
        benchmark::RegisterBenchmark(("PrintJob/" + nom).c_str(), TravailImprimer, nom)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // Each figure against the read of its own text: "Show/runs_5000" against
    // "Read/runs_5000"; the long print job against the short one.
    bench::RatioReporter reporter([](const std::string& nom) {
        if (nom.starts_with("PrintJob/")) return std::string("PrintJob/pages_10");
        return "Read/" + nom.substr(nom.find('/') + 1);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BoiteDuBanc().reset();
    return 0;
}
