/*
 * Runs one export: each added page object goes into a rich-text work document (a tagged text, a
 * rich text with its references replaced, or a grid as a placeholder), and each grid copy is kept
 * in feuilles_, whose 1-based position is the sheet number the placeholder carries. charge_ marks
 * an open run, and adding before any opening first loads a fresh document. The end,
 * ExporteTextesOuTableaux, writes either the text as RTF, with each placeholder expanded by
 * TexteRtfFinal into its sheet's tables, or the sheets as a workbook or delimited text. It then
 * resets the run whatever happened, and exceptions thrown while writing become the echec message.
 */
#include "print/exportation.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "grid/feuille.h"
#include "platform/cp1252.h"
#include "platform/file_dialog.h"
#include "print/export_classeur.h"
#include "print/export_fichier.h"
#include "print/export_remplacements.h"
#include "print/export_tableau_rtf.h"
#include "print/export_texte_delimite.h"
#include "print/feuille_imprimee.h"
#include "rtf/assemblage.h"
#include "rtf/lecteur.h"
#include "rtf/marqueurs.h"

namespace korv::print {

namespace {

// Object kinds as the switch of TexteRTFInsereTableaux reads them, then the drapeaux bit saying a
// rich text lies in the object's own text rather than in a file.
constexpr int kTexteBalise = 4;
constexpr int kGrille = 12;
constexpr int kTexteRiche = 13;
constexpr int kTexteDansChamp = 2;
// Twips of left and right indent that TexteRtfFinal gives every paragraph.
constexpr std::int32_t kRetraitTexte = 500;

// Only ASCII a to z are raised, so Windows-1252 accented bytes pass unchanged; spaces are then
// trimmed at both ends, e.g. " tabIdent " gives "TABIDENT".
std::string Majuscules(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    });
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

// Case-insensitive test of the last four characters: "rapport.Txt" is true, "txt" alone is false.
bool FinitParTxt(std::string_view nom) {
    return nom.size() >= 4 && Majuscules(std::string(nom.substr(nom.size() - 4))) == ".TXT";
}

}  // namespace

void TexteExportInitialiser(TexteTravail& texte) {
    texte.Vider();
    rtf::Document& d = texte.Document();
    d.polices = {rtf::Police{0, "fswiss", 0, "Arial"}, rtf::Police{11, "fswiss", 0, "Arial"}};
    d.policeDefaut = 0;
    const rtf::CouleurRtf noir{false, 0, 0, 0}, blanc{false, 255, 255, 255};
    // Index 0 is the default colour, then 1 black, 2 white, 3 to 7 black and 8 white, the numbers
    // the RTF table writer refers to.
    d.couleurs = {rtf::CouleurRtf{}, noir, blanc, noir, noir, noir, noir, noir, blanc};
}

Exportation::Exportation(ImpressionTravail& travail, SourcesExport& sources, EnvironnementExport environnement)
    : travail_(travail), sources_(sources), env_(std::move(environnement)) {
    // charge_ stays false here, so the first added object loads the document once more through
    // Charger.
    TexteExportInitialiser(texte_);
}

Exportation::~Exportation() = default;

// Clearing feuilles_ restarts the sheet numbering of the placeholders at 1.
void Exportation::Charger() {
    TexteExportInitialiser(texte_);
    feuilles_.clear();
    charge_ = true;
}

void Exportation::ExportationFenetreOuvre(std::int16_t mode) {
    // Grille reads this word back, keeping a mode 4 set here for grids put into the text.
    travail_.ModeImpressionExport = mode;
    if (env_.progressionOuvre) env_.progressionOuvre();
    // A second opening drops what an unfinished run gathered.
    Charger();
}

void Exportation::TexteAjouter(std::string_view texte) {
    if (!charge_) Charger();
    rtf::AjouterTexte(texte_.Document(), platform::Cp1252VersU32(texte));
}

void Exportation::TexteRTFInsereTableaux(int page, int objet, bool dansTexte) {
    if (!charge_) Charger();
    // Once anything is gathered, each object is preceded by a blank line pair, added even when the
    // object then turns out to be missing.
    if (!texte_.TexteBrut().empty()) rtf::AjouterTexte(texte_.Document(), U"\r\n\r\n");
    const auto o = sources_.ObjetPage(page, objet);
    if (!o) return;
    switch (o->type) {
    case kTexteBalise: rtf::AjouterDocument(texte_.Document(), sources_.TexteBaliseRtf(o->texte)); break;
    case kTexteRiche: TexteRiche(*o); break;
    case kGrille: Grille(page, objet, dansTexte); break;
    // Any other kind adds nothing but that separator.
    default: break;
    }
}

void Exportation::TexteRiche(const SourcesImpression::Objet& o) {
    std::optional<std::string> contenu;
    // The flag wins over a file name; with neither, nothing is added.
    if ((o.drapeaux & kTexteDansChamp) != 0) {
        contenu = o.texte;
    } else if (!o.fichier.empty()) {
        contenu = sources_.FichierLu(o.fichier);
    }
    if (!contenu) return;
    auto document = rtf::LireTexteRiche(*contenu);
    if (!document) return;
    // Screen pages are not turned in the exported document.
    rtf::MarqueursRetirer(*document);
    // The references are looked for in what was just added only: a value
    // put in earlier is never read as a reference again.
    const std::size_t debut = texte_.TexteBrut().size();
    rtf::AjouterDocument(texte_.Document(), *document);
    ReferencesRemplacer(texte_, debut, [this](const std::string& r) { return sources_.CaseReferenceValeur(r); });
}

// The mode word becomes 1 for a sheet-only grid and 3 for a grid in the text, unless it is already
// 4.
void Exportation::Grille(int page, int objet, bool dansTexte) {
    if (!dansTexte) {
        travail_.ModeImpressionExport = 1;
    } else if (travail_.ModeImpressionExport != 4) {
        travail_.ModeImpressionExport = 3;
    }
    auto copie = sources_.CopierGrille(page, objet);
    if (!copie || !copie->feuille) return;
    const grid::Feuille* f = copie->feuille->Feuille();
    // An empty copy leaves the sheet count as it was.
    if (f == nullptr || f->LignesUtilisees() < 1 || f->ColonnesUtilisees() < 1) return;
    // A title of a single space is what allows the identity layout below.
    const bool identite = copie->titre == " ";
    // The sheet is kept even when it is not put into the text, so a tables export still writes it.
    feuilles_.push_back(std::move(*copie));
    if (!dansTexte) return;
    const std::string nomPage = Majuscules(sources_.NomObjet(page, 1));
    const std::string nomObjet = Majuscules(sources_.NomObjet(page, objet));
    // The suffix is the ModeTableauRTF value: the third grid kept, as ACTION on page
    // TABPLANACTION, gives "$TABLEAU_RTF,3,1$".
    const char* suffixe = ",0";
    if (nomObjet == "ACTION" && nomPage == "TABPLANACTION") {
        suffixe = ",1";
    } else if (nomObjet == "IDENT" && nomPage == "TABIDENT" && identite) {
        suffixe = ",2";
    }
    rtf::AjouterTexte(texte_.Document(),
                      platform::Cp1252VersU32("$TABLEAU_RTF," + std::to_string(feuilles_.size()) + suffixe + "$"));
    // The grid's commentary follows it.
    const auto [p, o] = PageTexteRicheCherche(sources_, page);
    // A page of 0 means no commentary; the recursive call adds it with its own blank line pair
    // before it.
    if (p != 0) TexteRTFInsereTableaux(p, o, true);
}

std::string Exportation::TexteRtfFinal() {
    // Every paragraph but a one-character text is indented on both sides.
    if (texte_.TexteBrut().size() > 1) {
        // The indents are set on the work document itself, not on a copy.
        for (auto& p : texte_.Document().paragraphes) {
            p.format.retraitGauche = kRetraitTexte;
            p.format.retraitDroit = kRetraitTexte;
        }
    }
    const std::int64_t largeur = env_.largeurUtile ? env_.largeurUtile() : 0;
    return TexteExporteRTF(texte_.Rtf(), [&](int feuille, ModeTableauRTF mode) -> std::string {
        // A placeholder whose sheet number is outside 1 to the count of kept sheets expands to
        // nothing.
        if (feuille < 1 || static_cast<std::size_t>(feuille) > feuilles_.size()) return {};
        const grid::Feuille* f = feuilles_[static_cast<std::size_t>(feuille - 1)].feuille->Feuille();
        return f ? TableauVersRTF(*f, mode, largeur) : std::string();
    });
}

void Exportation::ExporteTextesOuTableaux(std::int16_t genre) {
    // The progress window is closed before any dialog opens.
    if (env_.progressionFerme) env_.progressionFerme();
    std::string echec, avis;
    try {
        if (genre != 0) {
            avis = EcrireTableaux();
        } else {
            EcrireTextes();
        }
    } catch (const std::exception& e) {
        echec = e.what();
    }
    // The end, on every path.
    charge_ = false;
    TexteExportInitialiser(texte_);
    feuilles_.clear();
    if (env_.pageReafficher) env_.pageReafficher();
    travail_.ModeImpressionExport = 0;
    // A write failure is told instead of the notice, never both.
    if (!echec.empty()) {
        if (env_.echec) env_.echec(echec);
    } else if (!avis.empty() && env_.avis) {
        env_.avis(avis);
    }
}

std::string Exportation::Cible(std::string_view titre, std::string_view filtre, std::string_view extension) {
    platform::DemandeFichier d;
    d.TitreDialogue = std::string(titre);
    d.Filtre = std::string(filtre);
    d.IndexFiltre = 1;
    d.RepertoireInitial.clear();
    d.ExtensionDefaut = std::string(extension);
    // A missing dialog callback, a cancel or an empty name all stop with "".
    if (!env_.enregistrer || !env_.enregistrer(d) || d.NomFichier.empty()) return {};
    // The dialog gives Windows-1252 bytes; the filesystem calls use the UTF-8 path.
    const std::string chemin = platform::Cp1252VersUtf8(d.NomFichier);
    std::error_code e;
    // An error while testing existence counts as no file; an existing file with no ecraser
    // callback stops the export.
    if (std::filesystem::exists(chemin, e) && !(env_.ecraser && env_.ecraser())) return {};
    return chemin;
}

void Exportation::Ecrire(const std::string& chemin, const std::string& octets) {
    // An empty result means the bytes were written; any other text is the reason given.
    const std::string erreur = EcrireFichierExport(chemin, octets);
    if (erreur.empty()) return;
    throw std::runtime_error("Le fichier " + platform::Utf8VersCp1252(chemin) + " n'a pas pu \xEAtre \xE9" "crit.\r\n" +
                             platform::Utf8VersCp1252(erreur));
}

std::string Exportation::EcrireTableaux() {
    // The path is asked for before the sheets are gathered.
    const std::string chemin = Cible(kTitreExportTableaux, kFiltreExportTableaux, "xls");
    if (chemin.empty()) return {};
    std::vector<const grid::Feuille*> feuilles;
    std::vector<std::string> titres;
    for (const auto& c : feuilles_) {
        feuilles.push_back(c.feuille->Feuille());
        titres.push_back(c.titre);
    }
    // The ".txt" ending picks the delimited text whichever filter was chosen.
    if (FinitParTxt(chemin)) {
        Ecrire(chemin, TexteDelimite(feuilles));
        return {};
    }
    const std::vector<std::string> noms = NomsFeuillesExport(titres);
    std::vector<FeuilleClasseur> classeur;
    // noms is read at the indices of titres, so it needs a name for each sheet.
    for (std::size_t i = 0; i < feuilles.size(); ++i) classeur.push_back({feuilles[i], noms[i]});
    std::string erreur;
    bool coupe = false;
    const std::string octets = FichierClasseurExcel5(classeur, erreur, &coupe);
    if (!erreur.empty()) throw std::runtime_error(platform::Utf8VersCp1252(erreur));
    Ecrire(chemin, octets);
    // A cut text yields the notice told once the run is closed.
    return coupe ? std::string(kTexteCoupeClasseur) : std::string();
}

void Exportation::EcrireTextes() {
    // The RTF is built before the dialog, so its indent pass is done even when the user cancels.
    const std::string rtf = TexteRtfFinal();
    const std::string chemin = Cible(kTitreExportTextes, kFiltreExportTextes, "rtf");
    if (chemin.empty()) return;
    Ecrire(chemin, rtf);
}

}  // namespace korv::print
