#include "platform/path_resolver.h"

#include "platform/cp1252.h"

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

ResolveurChemins::ResolveurChemins(std::function<std::int64_t()> maintenant)
    : maintenant_(maintenant ? std::move(maintenant) : std::function<std::int64_t()>(MaintenantNs)) {}

void ResolveurChemins::FermerPassage() noexcept {
    if (passages_ > 0 && --passages_ == 0) {
        etatsDuPassage_.clear();
        nomsDuPassage_.clear();
    }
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
    if (it == listings_.end() || !it->second.confirme) return nullptr;
    const auto etat = LireEtat(dossier).etat;
    return etat && *etat == it->second.etat ? &it->second : nullptr;
}

const ResolveurChemins::Listing* ResolveurChemins::LireListing(const fs::path& dossier) {
    const EtatLu e = LireEtat(dossier);
    if (!e.etat || !e.etat->repertoire) return nullptr;
    // Read after the state: a change in between shows in the next state.
    Listing l;
    l.etat = *e.etat;
    l.confirme = EtatConfirme(*e.etat, e.lu);
    ++appels_.lecturesDossier;
    std::error_code ec;
    fs::directory_iterator it(dossier, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string natif = it->path().filename().native();
        const auto nom = NomDisqueCp1252(natif);
        if (!nom) continue;  // no program name can match it
        l.parNom[EnMinuscules(*nom)].push_back(std::move(natif));
    }
    if (ec) {
        listings_.erase(dossier.native());
        return nullptr;
    }
    for (auto& [cle, noms] : l.parNom) std::sort(noms.begin(), noms.end());
    // A bound for programs that go through many folders once each.
    constexpr std::size_t kListingsMax = 1024;
    if (listings_.size() >= kListingsMax) listings_.clear();
    return &listings_.insert_or_assign(dossier.native(), std::move(l)).first->second;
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
        if (!listing) {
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
            listing = LireListing(ici());
        }
        if (gardable && listing != nullptr && listing->confirme) {
            releve->dossiers.emplace_back(ici(), listing->etat);
        } else {
            gardable = false;
        }
        std::vector<std::string> candidats;
        if (listing) {
            if (const auto it = listing->parNom.find(EnMinuscules(c)); it != listing->parNom.end()) {
                // The spelling as written wins; then the same one every time.
                if (std::find(it->second.begin(), it->second.end(), exact) != it->second.end()) {
                    candidats.push_back(exact);
                }
                for (const auto& n : it->second) {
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
                const auto e = LireEtat(dans(n)).etat;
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
    if (gardable && !absent && r.etat) {
        releve->chemin = *r.chemin;
    } else if (releve != nullptr) {
        releve->dossiers.clear();
    }
    return r;
}

ResolveurChemins::Trouve ResolveurChemins::Chercher(std::string_view nomWindows) {
    const auto depart = DepartDe(nomWindows);
    if (!depart) return {};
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
        const bool inchange = std::all_of(garde.dossiers.begin(), garde.dossiers.end(), [this](const auto& d) {
            const auto e = LireEtat(d.first).etat;
            return e && *e == d.second;
        });
        if (inchange) {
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
