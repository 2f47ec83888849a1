#include "session/saisie_lue.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace korv::session {

namespace {

bool Blanc(char k) { return k == ' ' || k == '\t' || k == '\xA0'; }
bool Chiffre(char k) { return k >= '0' && k <= '9'; }

std::string_view Elague(std::string_view t) {
    while (!t.empty() && Blanc(t.front())) t.remove_prefix(1);
    while (!t.empty() && Blanc(t.back())) t.remove_suffix(1);
    return t;
}

int JoursDuMois(int annee, int mois) {
    static constexpr std::array<int, 12> kJours{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    return mois == 2 && bissextile ? 29 : kJours[static_cast<std::size_t>(mois - 1)];
}

// A year written with one or two digits: of this century up to 29, of the
// last from 30.
int AnneeComplete(int annee, std::size_t chiffres) {
    return chiffres <= 2 ? annee + (annee < 30 ? 2000 : 1900) : annee;
}

// "d/m/y" with one or two digits for the day and the month and two or four
// for the year, the separator "/", "-" or ".": the date, when it is one.
std::optional<double> DateEcrite(std::string_view t) {
    t = Elague(t);
    std::vector<std::string_view> parts;
    char separateur = 0;
    std::size_t debut = 0;
    for (std::size_t k = 0; k <= t.size(); ++k) {
        if (k < t.size() && Chiffre(t[k])) continue;
        if (k < t.size() && separateur == 0 && (t[k] == '/' || t[k] == '-' || t[k] == '.')) separateur = t[k];
        if (k < t.size() && t[k] != separateur) return std::nullopt;
        parts.push_back(t.substr(debut, k - debut));
        debut = k + 1;
    }
    if (parts.size() != 3 || parts[0].empty() || parts[0].size() > 2 || parts[1].empty() || parts[1].size() > 2 ||
        (parts[2].size() != 2 && parts[2].size() != 4)) {
        return std::nullopt;
    }
    const int jour = std::atoi(std::string(parts[0]).c_str());
    const int mois = std::atoi(std::string(parts[1]).c_str());
    const int annee = AnneeComplete(std::atoi(std::string(parts[2]).c_str()), parts[2].size());
    if (mois < 1 || mois > 12 || jour < 1 || jour > JoursDuMois(annee, mois)) return std::nullopt;
    return JourSerie(annee, mois, jour);
}

struct Ymd {
    int annee, mois, jour;
};

// Day numbers count from 30 December 1899, 25569 days before 1 January
// 1970, from which the civil calendar's days are counted here.
constexpr long kJour1970 = 25569;

Ymd DeSerie(double serie) {
    const long z = static_cast<long>(std::floor(serie)) - kJour1970 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// A month word, in upper case as typed (accents kept).
int MoisDuMot(const std::string& mot) {
    static const std::array<std::vector<std::string>, 12> kMots{{
        {"JANVIER", "JAN", "JV", "JANV"},
        {"FEVRIER", "FEV", "F\xC9V", "FV", "FVR", "F\xC9VRIER"},
        {"MARS", "MR", "MS"},
        {"AV", "AVR", "AVRIL"},
        {"MAI"},
        {"JUIN", "JUN"},
        {"JUILLET", "JLLT", "JUIL"},
        {"AOUT", "AO\xDBT", "AOU"},
        {"SEPTEMBRE", "SEP", "SEPT", "SEPTBR"},
        {"OCTOBRE", "OCT", "OCTBR"},
        {"NOVEMBRE", "NOV", "NOVBR"},
        {"DECEMBRE", "D\xC9" "CEMBRE", "DEC", "D\xC9" "C"},
    }};
    for (std::size_t m = 0; m < kMots.size(); ++m) {
        for (const std::string& w : kMots[m]) {
            if (w == mot) return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

std::string Majuscules(std::string_view t) {
    std::string s(t);
    for (char& k : s) {
        const auto u = static_cast<unsigned char>(k);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) k = static_cast<char>(u - 32);
    }
    return s;
}

// The day a date cell reads in a typed text, before its sub-format moves
// it to its month's first day; empty when the model leaves the text out.
std::optional<double> JourLu(std::string_view t, double aujourdhui) {
    const Ymd auj = DeSerie(aujourdhui);
    if (const auto d = DateEcrite(t)) return d;
    if (!NombreFrancais(t)) {
        const int m = MoisDuMot(Majuscules(t));
        return m != 0 ? JourSerie(auj.annee, m, 1) : aujourdhui;
    }
    // A number: a month, a year, or nothing (today). Only whole numbers
    // written plainly are read here.
    std::string_view n = Elague(t);
    const bool negatif = !n.empty() && n.front() == '-';
    if (negatif) n.remove_prefix(1);
    if (n.empty() || n.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const long v = std::atol(std::string(n).c_str());
    if (negatif || v == 0 || v >= 9999) return aujourdhui;
    if (v <= 12) return JourSerie(auj.annee, static_cast<int>(v), 1);
    if (v <= 99) return JourSerie(AnneeComplete(static_cast<int>(v), 2), auj.mois, 1);
    if (v >= 1900) return JourSerie(static_cast<int>(v), auj.mois, 1);
    return std::nullopt;
}

// A formula typed into a cell of figures is computed once: only sums and
// differences of figures are read here.
std::optional<std::string> FormuleCalculee(std::string_view f) {
    double total = 0;
    std::size_t debut = 0;
    char signe = '+';
    for (std::size_t k = 0; k <= f.size(); ++k) {
        if (k < f.size() && f[k] != '+' && !(f[k] == '-' && k > debut)) continue;
        const auto v = NombreFrancais(f.substr(debut, k - debut));
        if (!v) return std::nullopt;
        total += signe == '+' ? *v : -*v;
        if (k < f.size()) signe = f[k];
        debut = k + 1;
    }
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.15g", total);
    std::string s = tampon;
    for (char& k : s) k = k == '.' ? ',' : k;
    return s;
}

}  // namespace

std::optional<double> NombreFrancais(std::string_view t) {
    t = Elague(t);
    std::string s;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) s += t[i++] == '-' ? "-" : "";
    std::size_t tete = 0;
    while (i < t.size() && Chiffre(t[i])) s += t[i++], ++tete;
    while (tete >= 1 && tete <= 3 && i + 4 <= t.size() && Blanc(t[i]) && Chiffre(t[i + 1]) && Chiffre(t[i + 2]) &&
           Chiffre(t[i + 3]) && (i + 4 == t.size() || !Chiffre(t[i + 4]))) {
        s += t.substr(i + 1, 3);
        i += 4;
    }
    std::size_t decimales = 0;
    if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
        s += '.';
        ++i;
        while (i < t.size() && Chiffre(t[i])) s += t[i++], ++decimales;
    }
    if (tete == 0 && decimales == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        s += 'e';
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) s += t[i++];
        std::size_t exposant = 0;
        while (i < t.size() && Chiffre(t[i])) s += t[i++], ++exposant;
        if (exposant == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    return std::strtod(s.c_str(), nullptr);
}

double JourSerie(int annee, int mois, int jour) {
    const long y = annee - (mois <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (mois > 2 ? mois - 3 : mois + 9) + 2) / 5 + jour - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<double>(era * 146097 + doe - 719468 + kJour1970);
}

double Aujourdhui() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    return JourSerie(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<Lecture> LireSaisie(std::string_view saisi, int type, int sousFormat, bool formule, double aujourdhui) {
    std::string t(saisi);
    if (!t.empty() && t.front() == '=' && type != 0) {
        const auto v = FormuleCalculee(std::string_view(t).substr(1));
        if (!v) return std::nullopt;
        t = *v;
    }
    const auto Nombre = [](double x) { return Lecture{Lecture::Genre::Nombre, x, {}}; };
    switch (type) {
    case 1:
    case 2: {
        for (char& k : t) k = k == '.' ? ',' : k;
        if (type == 2) std::erase(t, '%');
        if (type == 1 && !t.empty() && t.back() == '%') {
            // A percentage typed into a cell of figures is its hundredth;
            // of no number, nothing.
            const auto v = NombreFrancais(std::string_view(t).substr(0, t.size() - 1));
            if (!v) return Lecture{};
            return Nombre(*v / 100);
        }
        if (Elague(t).empty()) return Lecture{};
        if (const auto v = NombreFrancais(t)) return Nombre(*v);
        return Lecture{Lecture::Genre::NonNumerique, 0, t};
    }
    case 3: {
        // An empty text leaves a formula to compute; a plain cell reads it
        // as any text no date reads: today.
        if (t.empty() && formule) return Lecture{};
        const auto jour = JourLu(t, aujourdhui);
        if (!jour) return std::nullopt;
        if (sousFormat == 3) return Nombre(*jour);
        const Ymd d = DeSerie(*jour);
        return Nombre(JourSerie(d.annee, d.mois, 1));
    }
    default:
        if (sousFormat == 5) {
            const std::string_view net = Elague(t);
            if (Majuscules(net).starts_with("DONT ")) t = std::string(net.substr(5));
        }
        // An entry never makes a formula of a plain cell.
        if (!formule) t.erase(0, t.find_first_not_of('='));
        if (t.empty()) return Lecture{};
        return Lecture{Lecture::Genre::Texte, 0, t};
    }
}

}  // namespace korv::session
