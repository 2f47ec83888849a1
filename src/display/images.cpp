/*
 * Loads, caches and draws the pictures that scene files name. CacheImages::Charger resolves a name
 * to a path, keeps one decoded QImage per resolved path under a byte budget with
 * least-recently-used eviction, and reports each missing name only once until it turns up again.
 * ChargeImage draws only BMP and mask files and refuses to run inside itself, using a flag in
 * ContexteImages, while DessinerImage sends JPEG straight to the cache. For transparency,
 * AfficherTransparent first merges a mask into the target, taken from a .MSK file or built from
 * the picture's non-white pixels, and then DessinerTransparent ANDs the picture over it.
 */
#include "display/images.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/fichier_nom.h"
#include "platform/path_resolver.h"

namespace korv::display {

namespace {

// Each char goes through unsigned char first, because std::toupper on a negative char value is
// undefined.
std::string EnMajuscules(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Byte size of the decoded pixels, counted against the cache budget.
std::size_t OctetsImage(const QImage& image) { return static_cast<std::size_t>(image.sizeInBytes()); }

// Holds the re-entry guard of ChargeImage for one call.
class GardeChargement {
public:
    // Only the guard that finds the flag clear takes it and clears it again on destruction; a
    // nested guard sees it set, is not Libre, and leaves it alone.
    explicit GardeChargement(bool& enCours) : enCours_(enCours), libre_(!enCours) {
        if (libre_) enCours_ = true;
    }
    ~GardeChargement() {
        if (libre_) enCours_ = false;
    }
    GardeChargement(const GardeChargement&) = delete;
    GardeChargement& operator=(const GardeChargement&) = delete;
    bool Libre() const { return libre_; }

private:
    bool& enCours_;
    bool libre_;
};

}  // namespace

// Compares the last three characters case-insensitively, so "a.jpg" gives "JPG" and "photo.jpeg"
// gives "PEG"; names shorter than three characters are never JPEG.
bool EstNomJpeg(std::string_view nom) {
    if (nom.size() < 3) return false;
    const std::string fin = EnMajuscules(nom.substr(nom.size() - 3));
    return fin == "JPG" || fin == "PEG";
}

// JPEG is tested first so that four-letter ".jpeg" names are caught before the extension test.
GenreImage GenreDepuisNom(std::string_view nom) {
    if (EstNomJpeg(nom)) return GenreImage::Jpeg;
    const std::string extension = engine::FichierNomExtension(nom);
    if (extension == "BMP") return GenreImage::Bmp;
    if (extension == "MSK") return GenreImage::Masque;
    return GenreImage::Autre;
}

// The mask of a picture is its name without extension, as FichierNomSansExtension gives it, plus
// ".MSK".
std::string NomMasque(std::string_view nomImage) { return engine::FichierNomSansExtension(nomImage) + ".MSK"; }

// --- Cache ---

CacheImages::CacheImages(JournalAffichage journal, std::size_t budgetOctets)
    : journal_(std::move(journal)), budget_(budgetOctets) {}

// A cache built without a journal logs nothing.
void CacheImages::Journaliser(std::string_view message) const {
    if (journal_) journal_(message);
}

// Keeps the byte total, the usage list and the map in step; `it` must be a valid entry.
void CacheImages::Retirer(std::map<std::string, Entree>::iterator it) {
    octets_ -= OctetsImage(it->second.image);
    usage_.erase(it->second.usage);
    entrees_.erase(it);
}

// Also forgets which names were reported missing, so they are reported again.
void CacheImages::Vider() {
    entrees_.clear();
    usage_.clear();
    octets_ = 0;
    absentsSignales_.clear();
}

QImage CacheImages::Charger(std::string_view nomWindows, std::string_view procedure) {
    const std::string nom(nomWindows);
    const auto [chemin, etat] = resolveur_.Trouver(nomWindows);
    // A name that does not resolve to a regular file gives a null image; insert().second is true
    // only the first time, so each missing name is logged once.
    if (!chemin || !etat || !etat->fichierOrdinaire) {
        if (absentsSignales_.insert(nom).second) {
            Journaliser(std::string(procedure) + " : image introuvable : " + nom);
        }
        return {};
    }
    // Once found, the name may be reported again if it later disappears.
    absentsSignales_.erase(nom);
    // Keyed by resolved path, so two names reaching the same file share one entry.
    const std::string cle = chemin->string();
    std::string erreur;
    std::optional<std::vector<std::uint8_t>> octets;
    if (auto it = entrees_.find(cle); it != entrees_.end()) {
        Entree& e = it->second;
        // A kept entry is reused only while the file's recorded state is unchanged.
        if (e.etat == *etat) {
            // With no recent bytes kept, the state alone is trusted: the entry moves to the front
            // of the usage list.
            if (!e.octetsRecents) {
                usage_.splice(usage_.begin(), usage_, e.usage);
                return e.image;
            }
            // Bytes are still kept because the state was not settled when read; a rewrite that
            // leaves the state unchanged is caught by comparing contents.
            resolveur_.NoterOuverture();
            octets = LireFichierImage(*chemin, erreur);
            if (octets && *octets == *e.octetsRecents) {
                // Once the state counts as settled, the bytes are dropped and later calls trust
                // the state alone.
                if (platform::EtatRassis(*etat)) e.octetsRecents.reset();
                usage_.splice(usage_.begin(), usage_, e.usage);
                return e.image;
            }
        }
        // A changed state or changed bytes discards the entry; bytes already read are reused below
        // rather than read twice.
        Retirer(it);
    }
    if (!octets) {
        resolveur_.NoterOuverture();
        octets = LireFichierImage(*chemin, erreur);
    }
    // A failed read or decode still yields an entry holding a null image, so an unreadable file is
    // not read again while its state stays the same.
    QImage image = octets ? DecoderImageOctets(*octets, erreur) : QImage();
    ++decodages_;
    if (image.isNull()) Journaliser(std::string(procedure) + " : image illisible : " + nom + " (" + erreur + ")");
    // The new entry becomes the most recently used.
    usage_.push_front(cle);
    Entree entree{*etat, std::nullopt, image, usage_.begin()};
    // Raw bytes are kept only while the file state is not yet settled.
    if (octets && !platform::EtatRassis(*etat)) entree.octetsRecents = std::move(*octets);
    octets_ += OctetsImage(entree.image);
    entrees_.emplace(cle, std::move(entree));
    // The picture just read stays even when it alone exceeds the budget.
    while (octets_ > budget_ && usage_.size() > 1) Retirer(entrees_.find(usage_.back()));
    return image;
}

// --- Drawing ---

void DessinerImageDecodee(const QImage& image, Surface& cible, const PlacementImage& p, OperationRaster op) {
    if (image.isNull()) return;
    // A size of -1 means the picture's own width or height; a zero or negative result draws
    // nothing.
    const int largeur = p.largeur == -1 ? image.width() : p.largeur;
    const int hauteur = p.hauteur == -1 ? image.height() : p.hauteur;
    if (largeur <= 0 || hauteur <= 0) return;
    // Stretching maps the whole picture onto the rectangle; otherwise a rectangle of the same size
    // is copied from sourceX, sourceY at natural scale.
    if (p.etirer) {
        cible.TransfererEtire(QRect(p.x, p.y, largeur, hauteur), image, image.rect(), op);
    } else {
        cible.Transferer(QPoint(p.x, p.y), image, QRect(p.sourceX, p.sourceY, largeur, hauteur), op);
    }
}

void ChargeImage(ContexteImages& contexte, std::string_view fichier, Surface& cible, const PlacementImage& placement,
                 OperationRaster op) {
    // Holds the re-entry flag until return; a call made while one is in progress draws nothing.
    const GardeChargement garde(contexte.ChargeImageEnCours);
    if (!garde.Libre()) return;
    const GenreImage genre = GenreDepuisNom(fichier);
    // JPEG and other kinds are not drawn here.
    if (genre != GenreImage::Bmp && genre != GenreImage::Masque) return;
    DessinerImageDecodee(contexte.cache.Charger(fichier, "ChargeImage"), cible, placement, op);
}

void DessinerImage(ContexteImages& contexte, std::string_view fichier, Surface& cible,
                   const PlacementImage& placement, OperationRaster op) {
    // Non-JPEG names go through ChargeImage and its guard and kind filter; JPEG bypasses both.
    if (GenreDepuisNom(fichier) != GenreImage::Jpeg) {
        ChargeImage(contexte, fichier, cible, placement, op);
        return;
    }
    DessinerImageDecodee(contexte.cache.Charger(fichier, "DessinerImage"), cible, placement, op);
}

QImage MasqueDepuisImage(const QImage& image, Couleur transparent) {
    // Works on 32-bit RGB scanlines, converting first when needed.
    const QImage source =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QImage masque(source.size(), QImage::Format_MonoLSB);
    if (masque.isNull()) return masque;
    // QImage leaves new pixel data uninitialised, so all bits start cleared.
    masque.fill(0);
    // Alpha is ignored: only the 24 colour bits are compared.
    const QRgb cle = VersQRgb(transparent) & 0xFFFFFF;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* m = masque.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // Format_MonoLSB stores pixel x in bit (x & 7) of byte (x >> 3); x = 10 sets bit 2 of
            // byte 1.
            if ((s[x] & 0xFFFFFF) == cle) m[x >> 3] = static_cast<uchar>(m[x >> 3] | (1u << (x & 7)));
        }
    }
    return masque;
}

void AfficherTransparent(ContexteImages& contexte, std::string_view fichier, Surface& tampon,
                         const PlacementImage& placement) {
    // Nothing is drawn for a name that does not exist.
    if (!contexte.cache.Resolveur().FichierExiste(fichier)) return;
    const std::string masque = NomMasque(fichier);
    // A mask file, when present, is merged as it stands.
    if (contexte.cache.Resolveur().FichierExiste(masque)) {
        ChargeImage(contexte, masque, tampon, placement, OperationRaster::MergePaint);
        return;
    }
    // Without a mask file the shape is every pixel that is not the white of
    // the work surface the picture is laid on. Pictures that ChargeImage does
    // not draw (JPEG) leave that surface all white: nothing is punched.
    const GenreImage genre = GenreDepuisNom(fichier);
    QImage image;
    if (genre == GenreImage::Bmp || genre == GenreImage::Masque) {
        image = contexte.cache.Charger(fichier, "AfficherTransparent");
        if (image.isNull()) return;
    }
    const int largeur = placement.largeur == -1 ? image.width() : placement.largeur;
    const int hauteur = placement.hauteur == -1 ? image.height() : placement.hauteur;
    // JPEG leaves `image` null, so it returns here and punches nothing.
    if (largeur <= 0 || hauteur <= 0 || image.isNull()) return;
    // A white work surface the size of the drawn area receives the picture at its origin, with the
    // same source offset and stretch.
    Surface travail(largeur, hauteur, kBlanc);
    PlacementImage dansTravail = placement;
    dansTravail.x = 0;
    dansTravail.y = 0;
    dansTravail.largeur = largeur;
    dansTravail.hauteur = hauteur;
    DessinerImageDecodee(image, travail, dansTravail, OperationRaster::SrcCopy);
    // Pixels still white on the work surface become mask bits, and the mask is merged at the
    // placement position.
    tampon.TransfererMono(QPoint(placement.x, placement.y), MasqueDepuisImage(travail.Image(), kBlanc),
                          QRect(0, 0, largeur, hauteur), OperationRaster::MergePaint, kNoir, kBlanc);
}

void DessinerTransparent(ContexteImages& contexte, std::string_view fichier, Surface& tampon,
                         const PlacementImage& placement) {
    // The mask must be merged first; the picture is then ANDed over that shape.
    AfficherTransparent(contexte, fichier, tampon, placement);
    DessinerImage(contexte, fichier, tampon, placement, OperationRaster::SrcAnd);
}

}  // namespace korv::display
