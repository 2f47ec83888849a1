#include "platform/path_resolver.h"

#include "platform/cp1252.h"

#include <sys/inotify.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace korv::platform {

namespace fs = std::filesystem;

namespace {

// Strict UTF-8 decoding; nullopt for anything malformed (overlong forms,
// surrogates, values past U+10FFFF, cut sequences).
std::optional<std::u32string> DecodeUtf8(std::string_view octets) {
    std::u32string r;
    std::size_t i = 0;
    while (i < octets.size()) {
        const auto b0 = static_cast<std::uint8_t>(octets[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 < 0x80) {
            r.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            n = 1, cp = b0 & 0x1Fu, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            n = 2, cp = b0 & 0x0Fu, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            n = 3, cp = b0 & 0x07u, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + n >= octets.size()) return std::nullopt;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto b = static_cast<std::uint8_t>(octets[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        r.push_back(cp);
        i += n + 1;
    }
    return r;
}

// A name found on disk in Windows-1252: UTF-8 names converted, names in
// another encoding (files copied raw from Windows media) taken as they are.
// nullopt for a name with characters the code page lacks: no program name
// can match it.
std::optional<std::string> NomDisqueCp1252(const std::string& natif) {
    const auto points = DecodeUtf8(natif);
    if (!points) return natif;
    std::string r;
    r.reserve(points->size());
    for (const char32_t cp : *points) {
        const auto octet = PointCodeVersCp1252(cp);
        if (!octet) return std::nullopt;
        r.push_back(static_cast<char>(*octet));
    }
    return r;
}

bool EstSeparateur(char c) { return c == '\\' || c == '/'; }

std::vector<std::string_view> Composants(std::string_view nom) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < nom.size()) {
        while (i < nom.size() && EstSeparateur(nom[i])) ++i;
        std::size_t j = i;
        while (j < nom.size() && !EstSeparateur(nom[j])) ++j;
        if (j > i) r.push_back(nom.substr(i, j - i));
        i = j;
    }
    return r;
}

bool EstRepertoire(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p.empty() ? fs::path(".") : p, ec);
}

bool Existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The entry of `dossier` named `composant` (Windows-1252), or nullopt.
// `dossierVoulu` asks for a folder, for components that lead further.
std::optional<fs::path> TrouveEntree(const fs::path& dossier, std::string_view composant,
                                     bool dossierVoulu) {
    const std::string exact = Cp1252VersUtf8(composant);
    const fs::path exactChemin = dossier / exact;
    if (Existe(exactChemin) && (!dossierVoulu || EstRepertoire(exactChemin))) return exactChemin;

    std::optional<std::string> meilleur;
    std::error_code ec;
    fs::directory_iterator it(dossier.empty() ? fs::path(".") : dossier, ec);
    if (ec) return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string natif = it->path().filename().native();
        const auto nom = NomDisqueCp1252(natif);
        if (!nom || !EgalSansCasseCp1252(*nom, composant)) continue;
        if (dossierVoulu && !EstRepertoire(dossier / natif)) continue;
        // Several spellings can coexist on Linux: take the same one every time.
        if (!meilleur || natif < *meilleur) meilleur = natif;
    }
    if (!meilleur) return std::nullopt;
    return dossier / *meilleur;
}

// The resolution, reading the file system afresh.
std::optional<fs::path> ResoudreDirect(std::string_view nomWindows) {
    if (nomWindows.empty() || nomWindows.find('\0') != std::string_view::npos) return std::nullopt;

    fs::path courant;
    std::string_view reste = nomWindows;
    if (reste.size() >= 2 && reste[1] == ':') {
        const char lecteur = reste[0];
        if (lecteur != 'C' && lecteur != 'c') return std::nullopt;
        courant = "/";
        reste.remove_prefix(2);
    } else if (EstSeparateur(reste.front())) {
        courant = "/";
    }

    const auto composants = Composants(reste);
    for (std::size_t k = 0; k < composants.size(); ++k) {
        const std::string_view c = composants[k];
        const bool dernier = k + 1 == composants.size();
        if (c == ".") continue;
        if (c == "..") {
            // Let the file system go up, so that ".." at the root stays there.
            if (!EstRepertoire(courant)) return std::nullopt;
            courant /= "..";
            continue;
        }
        if (!EstRepertoire(courant)) return std::nullopt;
        if (auto trouve = TrouveEntree(courant, c, !dernier)) {
            courant = std::move(*trouve);
        } else if (dernier) {
            courant /= Cp1252VersUtf8(c);
        } else {
            return std::nullopt;
        }
    }
    if (courant.empty()) courant = ".";
    return courant;
}

}  // namespace

std::optional<fs::path> ResoudreChemin(std::string_view nomWindows) { return ResoudreDirect(nomWindows); }

bool FichierExiste(std::string_view nomWindows) {
    const auto chemin = ResoudreChemin(nomWindows);
    if (!chemin) return false;
    std::error_code ec;
    return fs::is_regular_file(*chemin, ec);
}

bool RepertoireExiste(std::string_view nomWindows) {
    const auto chemin = ResoudreChemin(nomWindows);
    if (!chemin) return false;
    std::error_code ec;
    return fs::is_directory(*chemin, ec);
}

namespace {

// The start of a name: the root for "C:" and a leading separator, the
// current folder otherwise; nullopt for the names that never resolve.
struct Depart {
    fs::path courant;
    std::string_view reste;
};
std::optional<Depart> DepartDe(std::string_view nomWindows) {
    if (nomWindows.empty() || nomWindows.find('\0') != std::string_view::npos) return std::nullopt;
    Depart d{{}, nomWindows};
    if (d.reste.size() >= 2 && d.reste[1] == ':') {
        if (d.reste[0] != 'C' && d.reste[0] != 'c') return std::nullopt;
        d.courant = "/";
        d.reste.remove_prefix(2);
    } else if (EstSeparateur(d.reste.front())) {
        d.courant = "/";
    }
    return d;
}

std::string EnMinuscules(std::string_view cp1252) {
    std::string r(cp1252);
    for (char& c : r) c = static_cast<char>(MinusculeCp1252(static_cast<std::uint8_t>(c)));
    return r;
}

}  // namespace

ResolveurChemins::ResolveurChemins(std::function<std::int64_t()> maintenant, Suivi suivi)
    : maintenant_(maintenant ? std::move(maintenant) : std::function<std::int64_t()>(MaintenantNs)),
      surveillance_(suivi == Suivi::Notifications) {}

void ResolveurChemins::OuvrirPassage() {
    // The changes reported before the showing are taken in once for it.
    if (passages_++ == 0) Drainer();
}

void ResolveurChemins::FermerPassage() noexcept {
    if (passages_ > 0 && --passages_ == 0) {
        etatsDuPassage_.clear();
        nomsDuPassage_.clear();
    }
}

void ResolveurChemins::Drainer() {
    if (!surveillance_.Ouverte()) return;
    for (const auto& ev : surveillance_.Lire(appels_.lecturesEvenements)) {
        if ((ev.masque & IN_Q_OVERFLOW) != 0) {
            // Changes were lost: what was watched is checked by its state.
            Retrograder();
            return;
        }
        const auto it = surveilles_.find(ev.descripteur);
        if (it == surveilles_.end()) continue;
        const std::vector<std::string> dossiers = it->second;  // applying may forget the watch
        for (const auto& d : dossiers) AppliquerEvenement(d, ev);
    }
}

void ResolveurChemins::AppliquerEvenement(const std::string& dossier, const SurveillanceDossiers::Evenement& ev) {
    if (ev.nom.empty()) {
        // The folder itself removed or moved, or its watch gone. (Its times
        // or permissions do not change its entries: a folder that can no
        // longer be searched shows in its files' states.)
        if ((ev.masque & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0) {
            OublierListing(dossier);
        }
        return;
    }
    const bool arrive = (ev.masque & (IN_CREATE | IN_MOVED_TO)) != 0;
    const bool parti = (ev.masque & (IN_DELETE | IN_MOVED_FROM)) != 0;
    if (!arrive && !parti) return;
    // Whatever was kept under that entry was another folder's.
    OublierListing((fs::path(dossier) / ev.nom).native());
    const auto it = listings_.find(dossier);
    if (it == listings_.end()) return;
    const auto nom = NomDisqueCp1252(ev.nom);
    if (!nom) return;  // no program name can match it
    auto& parNom = it->second.parNom;
    const std::string cle = EnMinuscules(*nom);
    if (arrive) {
        Entree& e = parNom[cle];
        const auto place = std::lower_bound(e.noms.begin(), e.noms.end(), ev.nom);
        if (place == e.noms.end() || *place != ev.nom) e.noms.insert(place, ev.nom);
        e.version = prochaineVersion_++;
    } else if (const auto e = parNom.find(cle); e != parNom.end()) {
        std::erase(e->second.noms, ev.nom);
        if (e->second.noms.empty()) {
            parNom.erase(e);
        } else {
            e->second.version = prochaineVersion_++;
        }
    }
}

void ResolveurChemins::OublierSurveillance(const std::string& dossier, int descripteur) {
    if (descripteur < 0) return;
    const auto it = surveilles_.find(descripteur);
    if (it == surveilles_.end()) return;
    std::erase(it->second, dossier);
    if (it->second.empty()) {
        surveilles_.erase(it);
        surveillance_.Oublier(descripteur);
    }
}

void ResolveurChemins::OublierListing(const std::string& dossier) {
    const auto it = listings_.find(dossier);
    if (it == listings_.end()) return;
    OublierSurveillance(dossier, it->second.surveillance);
    listings_.erase(it);
    // The folders under it were reached through it.
    const std::string prefixe = dossier.ends_with('/') ? dossier : dossier + '/';
    for (auto l = listings_.begin(); l != listings_.end();) {
        if (l->first.starts_with(prefixe)) {
            OublierSurveillance(l->first, l->second.surveillance);
            l = listings_.erase(l);
        } else {
            ++l;
        }
    }
}

void ResolveurChemins::Retrograder() {
    for (auto& [dossier, l] : listings_) {
        if (l.surveillance < 0) continue;
        l.surveillance = -1;
        l.confirme = EtatConfirme(l.etat, l.lu);
    }
    surveilles_.clear();
    surveillance_.Recommencer();
}

ResolveurChemins::Surveillable ResolveurChemins::PeutSurveiller(const fs::path& dossier) {
    if (!dossier.is_absolute() || !surveillance_.Disponible()) return Surveillable::Jamais;
    if (dossier == dossier.root_path()) return Surveillable::Oui;
    for (const auto& c : dossier) {
        if (c == "." || c == "..") return Surveillable::Jamais;
    }
    // Watched only below a watched folder: a change of the way to it (a
    // folder above moved or replaced) is then reported too.
    const auto parent = listings_.find(dossier.parent_path().native());
    if (parent == listings_.end() || parent->second.surveillance < 0) return Surveillable::PasEncore;
    // Through a link, what lies under it changes with folders not watched.
    ++appels_.etats;
    struct stat st {};
    if (::lstat(dossier.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Surveillable::Jamais;
    return Surveillable::Oui;
}

std::optional<int> ResolveurChemins::Surveiller(const fs::path& dossier) {
    ++appels_.surveillances;
    return surveillance_.Surveiller(dossier);
}

ResolveurChemins::EtatLu ResolveurChemins::LireEtat(const fs::path& chemin) {
    const auto lire = [&] {
        EtatLu e;
        e.lu = maintenant_();
        ++appels_.etats;
        e.etat = EtatDe(chemin);
        return e;
    };
    // A relative path depends on the current folder, which may change.
    if (passages_ == 0 || !chemin.is_absolute()) return lire();
    const auto [it, nouveau] = etatsDuPassage_.try_emplace(chemin.native());
    if (nouveau) it->second = lire();
    return it->second;
}

std::optional<EtatFichier> ResolveurChemins::Etat(const fs::path& chemin) { return LireEtat(chemin).etat; }

const ResolveurChemins::Listing* ResolveurChemins::ListingGarde(const fs::path& dossier) {
    const auto it = listings_.find(dossier.native());
    if (it == listings_.end()) return nullptr;
    Listing& l = it->second;
    // Watched: every change reported so far is in it.
    if (l.surveillance >= 0) return &l;
    if (!l.confirme) return nullptr;
    const auto etat = LireEtat(dossier).etat;
    if (!etat || *etat != l.etat) return nullptr;
    if (!l.surveillanceRefusee) {
        // Watched from now on where it can be: its state read again once the
        // watch is set tells that nothing changed before.
        const Surveillable s = PeutSurveiller(dossier);
        if (s == Surveillable::Jamais) l.surveillanceRefusee = true;
        if (s == Surveillable::Oui) {
            if (const auto d = Surveiller(dossier)) {
                ++appels_.etats;
                const auto apres = EtatDe(dossier);
                if (!apres || *apres != l.etat) {
                    if (!surveilles_.contains(*d)) surveillance_.Oublier(*d);
                    OublierListing(dossier.native());
                    return nullptr;
                }
                l.surveillance = *d;
                surveilles_[*d].push_back(dossier.native());
            } else {
                l.surveillanceRefusee = true;
            }
        }
    }
    return &l;
}

const ResolveurChemins::Listing* ResolveurChemins::LireListing(const fs::path& dossier,
                                                               std::optional<Surveillable> surveillable) {
    const std::string& cle = dossier.native();
    // Read again, it replaces the one before and its watch.
    if (const auto avant = listings_.find(cle); avant != listings_.end()) {
        OublierSurveillance(cle, avant->second.surveillance);
        listings_.erase(avant);
    }
    // A bound for programs that go through many folders once each.
    constexpr std::size_t kListingsMax = 1024;
    if (listings_.size() >= kListingsMax) {
        listings_.clear();
        surveilles_.clear();
        surveillance_.Recommencer();
    }
    // Watched before it is read: a change made after the read is reported.
    std::optional<int> surveillance;
    bool refusee = false;
    switch (surveillable ? *surveillable : PeutSurveiller(dossier)) {
        case Surveillable::Oui:
            surveillance = Surveiller(dossier);
            refusee = !surveillance;
            break;
        case Surveillable::Jamais: refusee = true; break;
        case Surveillable::PasEncore: break;
    }
    const auto abandonner = [&]() -> const Listing* {
        if (surveillance && !surveilles_.contains(*surveillance)) surveillance_.Oublier(*surveillance);
        return nullptr;
    };
    const EtatLu e = LireEtat(dossier);
    if (!e.etat || !e.etat->repertoire) return abandonner();
    // Read after the state: a change in between shows in the next state.
    Listing l;
    l.etat = *e.etat;
    l.lu = e.lu;
    l.confirme = EtatConfirme(*e.etat, e.lu);
    l.surveillanceRefusee = refusee;
    ++appels_.lecturesDossier;
    const std::uint64_t version = prochaineVersion_++;
    std::error_code ec;
    fs::directory_iterator it(dossier, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string natif = it->path().filename().native();
        const auto nom = NomDisqueCp1252(natif);
        if (!nom) continue;  // no program name can match it
        Entree& entree = l.parNom[EnMinuscules(*nom)];
        entree.noms.push_back(std::move(natif));
        entree.version = version;
    }
    if (ec) return abandonner();
    for (auto& [n, entree] : l.parNom) std::sort(entree.noms.begin(), entree.noms.end());
    if (surveillance) {
        l.surveillance = *surveillance;
        surveilles_[*surveillance].push_back(cle);
    }
    return &listings_.insert_or_assign(cle, std::move(l)).first->second;
}

ResolveurChemins::Trouve ResolveurChemins::Parcourir(fs::path courant, const std::vector<std::string_view>& composants,
                                                     Chemin* releve) {
    const auto ici = [&courant] { return courant.empty() ? fs::path(".") : courant; };
    // An entry of the current folder, relative names staying relative.
    const auto dans = [&courant](const std::string& n) { return courant.empty() ? fs::path(n) : courant / n; };
    Trouve r;
    bool absent = false;
    bool etatConnu = false;
    // The way is kept only when every step was decided by a confirmed
    // listing of a folder named from the root.
    bool gardable = releve != nullptr && courant.is_absolute();
    for (std::size_t k = 0; k < composants.size(); ++k) {
        const std::string_view c = composants[k];
        const bool dernier = k + 1 == composants.size();
        etatConnu = false;
        if (c == ".") continue;
        if (c == "..") {
            gardable = false;
            // Let the file system go up, so that ".." at the root stays there.
            const auto e = LireEtat(ici()).etat;
            if (!e || !e->repertoire) return {};
            courant /= "..";
            continue;
        }
        const std::string exact = Cp1252VersUtf8(c);
        const Listing* listing = ListingGarde(ici());
        // A folder that can be watched is read once and then costs nothing:
        // the ways through it are kept.
        const Surveillable surveillable =
            listing || !courant.is_absolute() ? Surveillable::Jamais : PeutSurveiller(ici());
        if (!listing && surveillable == Surveillable::Oui) {
            listing = LireListing(ici(), surveillable);
        } else if (!listing) {
            // Without a kept listing, the spelling as written first: when it
            // is there it wins, and the folder need not be read. (The
            // folder's own state is then read as the entry of its parent.)
            const auto e = LireEtat(dans(exact)).etat;
            if (e && (dernier || e->repertoire)) {
                gardable = false;
                courant = dans(exact);
                r.etat = e;
                etatConnu = true;
                continue;
            }
            listing = LireListing(ici(), surveillable);
        }
        const std::string cle = EnMinuscules(c);
        const Entree* entree = nullptr;
        if (listing) {
            if (const auto it = listing->parNom.find(cle); it != listing->parNom.end()) entree = &it->second;
        }
        if (gardable && listing != nullptr && (listing->surveillance >= 0 || listing->confirme)) {
            releve->dossiers.push_back(
                {ici(), listing->etat, cle, entree ? entree->version : 0, listing->surveillance >= 0});
        } else {
            gardable = false;
        }
        std::vector<std::string> candidats;
        if (listing) {
            if (entree) {
                // The spelling as written wins; then the same one every time.
                if (std::find(entree->noms.begin(), entree->noms.end(), exact) != entree->noms.end()) {
                    candidats.push_back(exact);
                }
                for (const auto& n : entree->noms) {
                    if (n != exact) candidats.push_back(n);
                }
            }
        } else {
            // Not a folder, or one whose entries can be reached but not
            // listed: only the spelling as written (a dangling link too).
            const auto e = LireEtat(ici()).etat;
            if (!e || !e->repertoire) return {};
            ++appels_.etats;
            if (Existe(dans(exact))) candidats.push_back(exact);
        }
        const std::string* trouve = nullptr;
        for (const auto& n : candidats) {
            if (!dernier) {
                // A watched listing there is a folder's: a change of kind
                // would have been reported in this folder.
                const fs::path suivant = dans(n);
                if (const auto l = listings_.find(suivant.native()); l != listings_.end() && l->second.surveillance >= 0) {
                    trouve = &n;
                    break;
                }
                const auto e = LireEtat(suivant).etat;
                if (!e || !e->repertoire) {
                    gardable = false;  // the way then depends on that entry's kind too
                    continue;
                }
            }
            trouve = &n;
            break;
        }
        if (trouve) {
            courant = dans(*trouve);
        } else if (dernier) {
            courant = dans(exact);
            absent = true;
        } else {
            return {};
        }
    }
    r.chemin = ici();
    // The folder's listing tells that nothing is there.
    if (absent) {
        r.etat.reset();
    } else if (!etatConnu) {
        r.etat = LireEtat(*r.chemin).etat;
    }
    // A missing name is kept too: its folder's listing tells when it comes.
    if (gardable && (absent || r.etat)) {
        releve->chemin = *r.chemin;
        releve->absent = absent;
    } else if (releve != nullptr) {
        releve->dossiers.clear();
    }
    return r;
}

ResolveurChemins::Trouve ResolveurChemins::Chercher(std::string_view nomWindows) {
    const auto depart = DepartDe(nomWindows);
    if (!depart) return {};
    // Outside a showing each question takes in the changes reported.
    if (passages_ == 0) Drainer();
    const auto composants = Composants(depart->reste);
    const std::string nom(nomWindows);
    if (!parcourus_.contains(nom)) {
        fs::path telQuel = depart->courant;
        for (const std::string_view c : composants) {
            if (c != ".") telQuel /= Cp1252VersUtf8(c);
        }
        if (telQuel.empty()) telQuel = ".";
        // There as spelled: every component is its exact match.
        if (auto e = LireEtat(telQuel).etat) return {std::move(telQuel), e};
        // A bound for programs that name many files once each.
        constexpr std::size_t kParcourusMax = 4096;
        if (parcourus_.size() >= kParcourusMax) parcourus_.clear();
        parcourus_.insert(nom);
    }
    if (const auto it = chemins_.find(nom); it != chemins_.end()) {
        const Chemin& garde = it->second;
        const bool inchange = std::all_of(garde.dossiers.begin(), garde.dossiers.end(), [this](const Etape& d) {
            if (d.surveille) {
                // Watched: the entry taken has had no change reported.
                const auto l = listings_.find(d.dossier.native());
                if (l == listings_.end() || l->second.surveillance < 0) return false;
                // (Version 0: the entry was missing, and still is.)
                const auto e = l->second.parNom.find(d.cle);
                return e == l->second.parNom.end() ? d.version == 0 : e->second.version == d.version;
            }
            const auto e = LireEtat(d.dossier).etat;
            return e && *e == d.etat;
        });
        if (inchange) {
            if (garde.absent) return {garde.chemin, std::nullopt};
            if (auto e = LireEtat(garde.chemin).etat) return {garde.chemin, e};
        }
        chemins_.erase(it);
    }
    Chemin releve;
    Trouve r = Parcourir(depart->courant, composants, &releve);
    if (!releve.dossiers.empty()) {
        // A bound for programs that name many files once each.
        constexpr std::size_t kCheminsMax = 4096;
        if (chemins_.size() >= kCheminsMax) chemins_.clear();
        chemins_.insert_or_assign(nom, std::move(releve));
    }
    return r;
}

ResolveurChemins::Trouve ResolveurChemins::Trouver(std::string_view nomWindows) {
    // Within a showing a name found from the root holds for the showing.
    const bool garder = passages_ > 0 && DepartDe(nomWindows) && !DepartDe(nomWindows)->courant.empty();
    if (garder) {
        if (const auto it = nomsDuPassage_.find(std::string(nomWindows)); it != nomsDuPassage_.end()) {
            return it->second;
        }
    }
    Trouve r = Chercher(nomWindows);
    if (garder) nomsDuPassage_.insert_or_assign(std::string(nomWindows), r);
    return r;
}

std::optional<fs::path> ResolveurChemins::Resoudre(std::string_view nomWindows) { return Trouver(nomWindows).chemin; }

bool ResolveurChemins::FichierExiste(std::string_view nomWindows) {
    const auto etat = Trouver(nomWindows).etat;
    return etat && etat->fichierOrdinaire;
}

}  // namespace korv::platform
