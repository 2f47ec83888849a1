/*
 * Reads colour tables from picture files through the display's path resolver. PaletteFichierCreer
 * decodes each time it is called, while CachePalettes::Charger returns its kept palette when the
 * same path still has the same file state and that state was confirmed, and otherwise decodes and
 * keeps the result. EtatPalette only records the current palette and a selected flag.
 */
#include "display/palettes.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/path_resolver.h"

namespace korv::display {

namespace {

// Counts the opening with the resolver before decoding; a picture with no colour table gives an
// empty palette, not a failure.
std::optional<Palette> Decoder(const std::filesystem::path& chemin, std::string_view fichier,
                               const JournalAffichage& journal, platform::ResolveurChemins& resolveur) {
    std::string erreur;
    resolveur.NoterOuverture();
    const QImage image = DecoderImage(chemin, erreur, true);
    if (image.isNull()) {
        if (journal) journal("PaletteFichierCreer : A104 : " + std::string(fichier) + " (" + erreur + ")");
        return std::nullopt;
    }
    Palette palette;
    for (const QRgb c : image.colorTable()) palette.couleurs.push_back(DepuisQRgb(c));
    return palette;
}

}  // namespace

std::optional<Palette> PaletteFichierCreer(std::string_view fichier, const JournalAffichage& journal,
                                           platform::ResolveurChemins& resolveur) {
    const auto [chemin, etat] = resolveur.Trouver(fichier);
    // A name that does not resolve to a regular file is nullopt, with nothing logged.
    if (!chemin || !etat || !etat->fichierOrdinaire) return std::nullopt;
    return Decoder(*chemin, fichier, journal, resolveur);
}

std::optional<Palette> CachePalettes::Charger(std::string_view fichier, const JournalAffichage& journal,
                                              platform::ResolveurChemins& resolveur) {
    const auto [chemin, etat] = resolveur.Trouver(fichier);
    if (!chemin || !etat || !etat->fichierOrdinaire) return std::nullopt;
    // The kept palette is used only if it was confirmed and both path and state still match.
    if (gardee_ && gardee_->confirmee && gardee_->chemin == *chemin && gardee_->etat == *etat) return gardee_->palette;
    // The clock before the read: a file changed within the step of its
    // times is read again next time, until a read comes late enough.
    const std::int64_t lu = platform::MaintenantNs();
    auto palette = Decoder(*chemin, fichier, journal, resolveur);
    if (palette) {
        // EtatConfirme judges the state against the clock taken before the read; an unconfirmed
        // palette is decoded again next time.
        gardee_ = Gardee{*chemin, *etat, platform::EtatConfirme(*etat, lu), *palette};
    } else {
        // A failed decode drops the kept palette, so the next call reads the file again.
        gardee_.reset();
    }
    return palette;
}

void EtatPalette::Remplacer(const SystemeAffichage& systeme, std::optional<Palette> palette) {
    PaletteLiberer(systeme);
    actuelle_ = std::move(palette);
}

void EtatPalette::PaletteActuelleAssignerAuxFenetres(const SystemeAffichage& systeme) {
    // Otherwise the selected flag is left as it was.
    if (systeme.EcranPalette && actuelle_) selectionnee_ = true;
}

void EtatPalette::PaletteLiberer(const SystemeAffichage& systeme) {
    (void)systeme;
    // Releasing clears the selection together with the palette.
    selectionnee_ = false;
    actuelle_.reset();
}

}  // namespace korv::display
