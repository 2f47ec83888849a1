/*
 * Maps the font names scenes use to Qt families, checks which families the machine has, builds the
 * QFonts for format states and measures text in twips for the tag coder. `ChoixPolices` keeps one
 * availability answer per name asked, and any font it builds uses the default font when the named
 * one is missing. `MesureurQt` holds a current font: `AppliquerFormatage` replaces it, and
 * `Largeur`, `Metriques` and `LargeurAvantPremierCaractere` measure with it. The measurer must
 * therefore get each run's format before that run is measured. Its measurements come in pixels
 * from a one-pixel image whose resolution matches the surface, and are then scaled to twips.
 */
#include "display/texte_police.h"

#include <algorithm>
#include <string_view>

#include <QFontDatabase>
#include <QFontMetrics>

#include "display/surface.h"
#include "platform/qt_cp1252.h"

namespace korv::display {

QString FamillePolice(std::string_view nom) {
    // Names are compared in upper case, so "arial" and "Arial" map alike; only these three names
    // are replaced.
    const std::string n = text::Majuscules(nom);
    if (n == "ARIAL") return QStringLiteral("Liberation Sans");
    if (n == "TIMES NEW ROMAN") return QStringLiteral("Liberation Serif");
    if (n == "COURIER NEW") return QStringLiteral("Liberation Mono");
    return platform::VersQString(nom);
}

bool PoliceDisponible(std::string_view nom) {
    if (nom.empty()) return false;
    const QString famille = FamillePolice(nom);
    const QStringList familles = QFontDatabase::families();
    // The mapped family is looked up case-insensitively among the installed families.
    return familles.contains(famille, Qt::CaseInsensitive);
}

std::string PoliceParDefaut(std::string_view autre) {
    // A machine with no font at all still gets a name to write, drawn as
    // any font it lacks.
    if (PoliceDisponible("TIMES NEW ROMAN") || autre.empty()) return "TIMES NEW ROMAN";
    return text::Majuscules(autre);
}

bool ChoixPolices::Disponible(std::string_view nom) {
    // The cache is keyed by the name exactly as given, so the same font asked in another case gets
    // its own entry; `std::less<>` lets a `string_view` be looked up without building a string.
    const auto i = disponibles_.find(nom);
    if (i != disponibles_.end()) return i->second;
    const bool d = PoliceDisponible(nom);
    disponibles_.emplace(std::string(nom), d);
    return d;
}

QFont ChoixPolices::Police(const text::FormatageTexte& f) {
    // The default name is used without checking it, so a missing default goes to Qt's own
    // substitution.
    const std::string_view nom = Disponible(f.police) ? std::string_view(f.police) : std::string_view(policeDefaut_);
    QFont police(FamillePolice(nom));
    // Sizes the window toolkit refuses are held to what it draws (1 to 1000 points).
    police.setPointSizeF(std::clamp<double>(f.taille, 1.0, 1000.0));
    police.setBold(f.gras);
    police.setItalic(f.italique);
    police.setUnderline(f.souligne);
    police.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return police;
}

MesureurQt::MesureurQt(const Surface& surface, ChoixPolices& polices)
    : etalon_(1, 1, QImage::Format_RGB32),
      tppX_(surface.TwipsParPixelX()),
      tppY_(surface.TwipsParPixelY()),
      polices_(polices) {
    // The surface's twips per pixel become dots per metre: 1440 twips per inch divided by tpp is
    // pixels per inch, times 39.37 inches per metre; tpp 15 gives 96 px/in and 3780 dots/m, so
    // metrics on `etalon_` come out in surface pixels.
    etalon_.setDotsPerMeterX(static_cast<int>(1440.0 / tppX_ * 39.3700787 + 0.5));
    etalon_.setDotsPerMeterY(static_cast<int>(1440.0 / tppY_ * 39.3700787 + 0.5));
    text::FormatageTexte defaut;
    defaut.police = polices_.PoliceDefaut();
    police_ = polices_.Police(defaut);
}

void MesureurQt::AppliquerFormatage(const text::FormatageTexte& formatage) {
    police_ = polices_.Police(formatage);
}

std::int32_t MesureurQt::Largeur(std::string_view texte) {
    const QFontMetrics m(police_, &etalon_);
    // Pixels times twips per pixel: a 40-pixel run at tpp 15 is 600 twips.
    return m.horizontalAdvance(platform::VersQString(texte)) * tppX_;
}

text::MetriquesTexte MesureurQt::Metriques() {
    // The line pitch is the font's own: the accents of capitals that ink
    // over the ascent are drawn past the line's top, never laid out.
    const QFontMetrics m(police_, &etalon_);
    // Height, ascent and descent, each scaled by the vertical twips per pixel.
    return {m.height() * tppY_, m.ascent() * tppY_, m.descent() * tppY_};
}

std::int32_t MesureurQt::LargeurAvantPremierCaractere(std::string_view texte) {
    if (texte.empty()) return 0;
    const QFontMetrics m(police_, &etalon_);
    // Only the first byte of the text is taken as the first character.
    const QString q = platform::VersQString(texte.substr(0, 1));
    const int a = m.leftBearing(q.at(0));
    // The bearing's absolute value is returned, so a glyph that overhangs to the left and one that
    // starts after a gap both count as a positive width.
    return (a < 0 ? -a : a) * tppX_;
}

}  // namespace korv::display
