#include "session/impression_lue.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/qt_cp1252.h"

namespace korv::session {

std::vector<std::string> Mots(std::string_view texte) {
    std::vector<std::string> m;
    std::string mot;
    auto Fin = [&] {
        if (!mot.empty()) m.push_back(mot);
        mot.clear();
    };
    for (std::size_t k = 0; k < texte.size(); ++k) {
        const char c = texte[k];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\xA0') {
            Fin();
        } else {
            mot += c;
        }
    }
    Fin();
    return m;
}

std::optional<std::string> TextePdf(const std::string& chemin) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(chemin), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    // In the program's code page, as its cells hold their texts.
    return platform::DepuisQString(QString::fromUtf8(p.readAllStandardOutput()));
}

namespace {

std::vector<std::vector<std::string>> LignesDuTexte(std::string_view texte) {
    std::vector<std::vector<std::string>> lignes;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        lignes.push_back(Mots(texte.substr(debut, fin - debut)));
        debut = fin + 1;
    }
    return lignes;
}

std::string EnTexte(const std::vector<std::string>& mots) {
    std::string s;
    for (const std::string& m : mots) s += (s.empty() ? "" : " ") + m;
    return s;
}

}  // namespace

std::string LignesImprimees(const std::vector<GrilleAttendue>& grilles, std::string_view texte) {
    const auto lignes = LignesDuTexte(texte);
    std::size_t k = 0;
    for (const GrilleAttendue& g : grilles) {
        for (std::size_t r = 0; r < g.lignes.size(); ++r) {
            if (g.lignes[r].empty()) continue;
            std::size_t j = k;
            while (j < lignes.size() && lignes[j] != g.lignes[r]) ++j;
            if (j == lignes.size()) {
                return "  " + g.nom + " row " + std::to_string(r + 1) + " \"" + EnTexte(g.lignes[r]) +
                       "\" is no line of the printed text (after its line " + std::to_string(k + 1) + ")\n";
            }
            k = j + 1;
        }
    }
    return {};
}

std::string MotsImprimes(const std::vector<GrilleAttendue>& grilles, std::string_view texte) {
    std::map<std::string, int> trouves;
    for (const std::string& m : Mots(texte)) ++trouves[m];
    std::map<std::string, int> attendus;
    for (const GrilleAttendue& g : grilles) {
        for (const auto& l : g.lignes) {
            for (const std::string& m : l) ++attendus[m];
        }
    }
    std::string d;
    int n = 0;
    for (const auto& [m, fois] : attendus) {
        const int vus = trouves.contains(m) ? trouves[m] : 0;
        if (vus < fois && ++n <= 6) {
            d += "  \"" + m + "\" printed " + std::to_string(vus) + " times, the grids show it " + std::to_string(fois) +
                 " times\n";
        }
    }
    if (n > 6) d += "  ... " + std::to_string(n - 6) + " more\n";
    return d;
}

}  // namespace korv::session
