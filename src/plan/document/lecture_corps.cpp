#include "plan/document/lecture_corps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "grid/tableau.h"
#include "plan/methode/etapes_methode.h"
#include "platform/binary_reader.h"

namespace korv::plan {

namespace {

// How many steps the search of an earlier layout may take: a damaged
// document is refused in bounded time.
constexpr long kPasRecherche = 200'000;

struct RecordLu {
    std::size_t fin = 0;
    std::string texte;
    grid::DonneesUtilisateur donnees;
};

class Lecteur {
public:
    Lecteur(std::string_view octets, std::vector<EmplacementDocument> emplacements,
            const grid::OptionsChargementUtilisateur& options, const MethodeEtapes* etapes)
        : octets_(octets), emplacements_(std::move(emplacements)), options_(options), etapes_(etapes) {}

    const std::vector<EmplacementDocument>& Emplacements() const { return emplacements_; }

    // The record of slot `i` read at `pos`; throws ReadError.
    RecordLu Lire(std::size_t i, std::size_t pos) const {
        BinaryReader in(octets_);
        in.seek(pos);
        const EmplacementDocument& e = emplacements_[i];
        RecordLu r;
        if (e.grille) {
            grid::OptionsChargementUtilisateur o = options_;
            o.pageEnChargement = e.page;
            r.donnees = e.grille->LireUtilisateur(in, o);
        } else {
            r.texte = in.fileString();
        }
        r.fin = in.position();
        return r;
    }

    // The steps from `pos`: all of them, ending the document; else none.
    std::optional<std::vector<EtapeLue>> EtapesCompletes(std::size_t pos) const {
        if (!etapes_) return pos == octets_.size() ? std::optional<std::vector<EtapeLue>>(std::in_place) : std::nullopt;
        try {
            BinaryReader in(octets_);
            in.seek(pos);
            std::vector<EtapeLue> lues = etapes_->EtapesLireFichier(in);
            if (!in.atEnd() || static_cast<int>(lues.size()) != etapes_->NombreEtapes()) return std::nullopt;
            return lues;
        } catch (const ReadError&) {
            return std::nullopt;
        }
    }

    // Whether the step records from `pos` fit the document's end, by their
    // lengths and marks alone: the search asks it at every reading it tries,
    // and a refused reading must not cost an exception each time.
    bool EtapesTiennent(std::size_t pos) {
        if (const auto it = etapesTiennent_.find(pos); it != etapesTiennent_.end()) return it->second;
        std::size_t p = pos;
        const int n = etapes_ ? etapes_->NombreEtapes() : 0;
        bool tient = true;
        for (int i = 0; i < n && tient; ++i) {
            for (int chaine = 0; chaine < 2 && tient; ++chaine) {
                const std::optional<std::int32_t> longueur = Long(p);
                tient = longueur && *longueur >= 0 && static_cast<std::size_t>(*longueur) <= octets_.size() - p - 4;
                if (tient) p += 4 + static_cast<std::size_t>(*longueur);
            }
            if (!tient || octets_.size() - p < 2) return etapesTiennent_[pos] = false;
            const auto vu = static_cast<std::int16_t>(static_cast<std::uint8_t>(octets_[p]) |
                                                      (static_cast<std::uint8_t>(octets_[p + 1]) << 8));
            tient = vu >= -1 && vu <= 1;
            p += 2;
        }
        return etapesTiennent_[pos] = tient && p == octets_.size();
    }

    // Whether a reading could end here at all: a whole plan ends on its last
    // step's seen mark (-1, 0 or 1). A cut document is refused at once.
    bool FinPossible() const {
        if (!etapes_ || etapes_->NombreEtapes() == 0) return true;
        if (octets_.size() < 10) return false;
        const std::size_t p = octets_.size() - 2;
        const auto vu = static_cast<std::int16_t>(static_cast<std::uint8_t>(octets_[p]) |
                                                  (static_cast<std::uint8_t>(octets_[p + 1]) << 8));
        return vu >= -1 && vu <= 1;
    }

    // A reading that lacks at most `absents` records, each missing one among
    // the last records of its page, the missing ones on pages as late as
    // they can be; `presents` gets, per slot, its record or none.
    bool Chercher(std::size_t debut, std::span<const std::size_t> premierDePage, int absents,
                  std::vector<std::optional<RecordLu>>& presents, long& pas) {
        premiers_.assign(premierDePage.begin(), premierDePage.end());
        premiers_.push_back(emplacements_.size());
        presents.assign(emplacements_.size(), std::nullopt);
        return Suivre(0, debut, absents, presents, pas);
    }

private:
    // The Long at `pos`, none past the end.
    std::optional<std::int32_t> Long(std::size_t pos) const {
        if (pos > octets_.size() || octets_.size() - pos < 4) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(octets_[pos + static_cast<std::size_t>(i)]);
        return static_cast<std::int32_t>(v);
    }

    const std::optional<RecordLu>& LireEnCache(std::size_t i, std::size_t pos) {
        const auto cle = std::pair{i, pos};
        if (const auto it = lus_.find(cle); it != lus_.end()) return it->second;
        std::optional<RecordLu> r;
        // A text longer than what remains is refused without reading it.
        const std::optional<std::int32_t> longueur = emplacements_[i].grille ? std::optional<std::int32_t>(0) : Long(pos);
        if (longueur && *longueur >= 0 && static_cast<std::size_t>(*longueur) <= octets_.size() - pos) {
            try {
                r = Lire(i, pos);
            } catch (const ReadError&) {
            }
        }
        return lus_.emplace(cle, std::move(r)).first->second;
    }

    // Page `k` onwards from `pos`.
    bool Suivre(std::size_t k, std::size_t pos, int absents, std::vector<std::optional<RecordLu>>& presents,
                long& pas) {
        if (k + 1 == premiers_.size()) return etapes_ ? EtapesTiennent(pos) : pos == octets_.size();
        const auto cle = std::pair{k, pos};
        // A page and place that failed with as many absences allowed fails again.
        if (const auto it = echecs_.find(cle); it != echecs_.end() && it->second >= absents) return false;
        const std::size_t premier = premiers_[k], fin = premiers_[k + 1];
        for (std::size_t lus = fin - premier + 1; lus-- > 0;) {
            const int manquants = static_cast<int>(fin - premier - lus);
            if (manquants > absents) break;
            if (--pas < 0) return false;
            std::size_t p = pos;
            bool lu = true;
            for (std::size_t i = premier; i < premier + lus && lu; ++i) {
                const std::optional<RecordLu>& r = LireEnCache(i, p);
                lu = r.has_value();
                if (lu) p = r->fin;
            }
            if (!lu || !Suivre(k + 1, p, absents - manquants, presents, pas)) continue;
            for (std::size_t i = premier; i < fin; ++i) {
                if (i >= premier + lus) continue;
                presents[i] = LireEnCache(i, pos);
                pos = presents[i]->fin;
            }
            return true;
        }
        if (pas >= 0) echecs_[cle] = std::max(echecs_[cle], absents);
        return false;
    }

    std::string_view octets_;
    std::vector<EmplacementDocument> emplacements_;
    grid::OptionsChargementUtilisateur options_;
    const MethodeEtapes* etapes_;
    std::map<std::pair<std::size_t, std::size_t>, std::optional<RecordLu>> lus_;
    std::map<std::pair<std::size_t, std::size_t>, int> echecs_;
    std::vector<std::size_t> premiers_;  // each page's first slot, then the end
    std::map<std::size_t, bool> etapesTiennent_;
};

CorpsLu Assembler(const Lecteur& lecteur, std::span<const int> pages, std::vector<std::optional<RecordLu>>& lus) {
    CorpsLu corps;
    for (const int p : pages) corps.pages.push_back(PageLue{static_cast<std::int16_t>(p), {}, {}});
    const auto& emplacements = lecteur.Emplacements();
    for (std::size_t i = 0; i < emplacements.size(); ++i) {
        if (!lus[i]) continue;
        const EmplacementDocument& e = emplacements[i];
        const auto page = std::find_if(corps.pages.begin(), corps.pages.end(),
                                       [&](const PageLue& x) { return x.page == e.page; });
        if (e.grille) {
            page->grilles.push_back({e.objet, std::move(lus[i]->donnees)});
        } else {
            page->textes.push_back({e.objet, std::move(lus[i]->texte)});
        }
    }
    return corps;
}

}  // namespace

ResultatCorps LireCorps(std::string_view octets, std::size_t debut, const SceneDocument& s,
                        std::span<const int> pages, const grid::OptionsChargementUtilisateur& options,
                        const MethodeEtapes* etapes, const std::function<void(int)>& pourcentage) {
    std::vector<EmplacementDocument> emplacements;
    std::vector<std::size_t> premierDePage;  // each page's first slot
    for (const int p : pages) {
        premierDePage.push_back(emplacements.size());
        for (const EmplacementDocument& e : EmplacementsPage(s, p, options.version230)) emplacements.push_back(e);
    }
    Lecteur lecteur(octets, std::move(emplacements), options, etapes);
    const std::size_t n = lecteur.Emplacements().size();

    // Today's layout first.
    std::vector<std::optional<RecordLu>> lus(n);
    std::optional<int> arret;
    std::size_t pos = debut;
    for (std::size_t k = 0; k < pages.size() && !arret; ++k) {
        if (pourcentage) {
            pourcentage(static_cast<int>(
                std::nearbyint((static_cast<double>(k) + 1) * 50.0 / static_cast<double>(pages.size()))));
        }
        const std::size_t fin = k + 1 < pages.size() ? premierDePage[k + 1] : n;
        for (std::size_t i = premierDePage[k]; i < fin; ++i) {
            try {
                lus[i] = lecteur.Lire(i, pos);
                pos = lus[i]->fin;
            } catch (const ReadError&) {
                arret = pages[k];
                break;
            }
        }
    }
    std::optional<std::vector<EtapeLue>> etapesLues;
    if (!arret) {
        if (const auto completes = lecteur.EtapesCompletes(pos)) {
            CorpsLu corps = Assembler(lecteur, pages, lus);
            if (etapes) corps.etapes = *completes;
            return {std::move(corps), 0};
        }
    }

    // A layout an earlier scene gave: some records missing.
    long pas = lecteur.FinPossible() ? kPasRecherche : 0;
    std::vector<std::optional<RecordLu>> presents;
    for (int absents = 1; absents <= static_cast<int>(n) && pas > 0; ++absents) {
        if (!lecteur.Chercher(debut, premierDePage, absents, presents, pas)) continue;
        std::size_t fin = debut;
        for (const auto& r : presents) {
            if (r) fin = r->fin;
        }
        std::optional<std::vector<EtapeLue>> lues = lecteur.EtapesCompletes(fin);
        if (!lues) break;
        CorpsLu corps = Assembler(lecteur, pages, presents);
        if (etapes) corps.etapes = std::move(lues);
        return {std::move(corps), 0};
    }

    // Today's layout with fewer steps, or bytes after them, as before.
    if (!arret) {
        try {
            BinaryReader in(octets);
            in.seek(pos);
            if (etapes) etapesLues = etapes->EtapesLireFichier(in);
        } catch (const ReadError&) {
            return {std::nullopt, 0};
        }
        CorpsLu corps = Assembler(lecteur, pages, lus);
        corps.etapes = std::move(etapesLues);
        return {std::move(corps), 0};
    }
    return {std::nullopt, *arret};
}

}  // namespace korv::plan
