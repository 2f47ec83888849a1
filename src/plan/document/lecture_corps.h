#pragma once
// The body of a plan document (its pages' records, then the method steps of
// a whole plan) read against today's scene, also when an earlier version of
// the scene wrote it. The document holds no names or counts: a scene that
// gained a kept text or a grid on a page, or pages after its last one,
// leaves the plans saved before without those records. Such a plan is read
// with the records it lacks left at their defaults: of all readings that
// take every byte and every step and lack only records that end their pages
// (a scene grows by objects added after the others, and by pages), the one
// lacking the fewest, and among those the one whose missing records are on
// the latest pages.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "plan/document/format_document.h"

namespace korv::plan {

class MethodeEtapes;

// One record a page's user data holds: a kept text, or the user record of
// a grid (`grille` set).
struct EmplacementDocument {
    std::int16_t page = 0;
    std::int16_t objet = 0;
    const grid::TableauClasse* grille = nullptr;
};
// The records of a page in the order the document holds them (none for a
// page below 1 or named "CHARGEV2" in any case). Version-230 documents hold
// only the first 8 objects of page 121.
std::vector<EmplacementDocument> EmplacementsPage(const SceneDocument& s, int page, bool version230);

struct CorpsLu {
    // One per page asked, in their order, holding the records read.
    std::vector<PageLue> pages;
    // Read only for a whole plan.
    std::optional<std::vector<EtapeLue>> etapes;
};

struct ResultatCorps {
    std::optional<CorpsLu> corps;
    // Where a body that cannot be read stopped today's layout: the page, or
    // 0 for the method steps.
    int pageArret = 0;
};

// Reads `octets` from `debut` to their end. `etapes` null: a part,
// which holds no steps. `pourcentage` gets each page's share 1..50 as
// today's layout reads it.
ResultatCorps LireCorps(std::string_view octets, std::size_t debut, const SceneDocument& s,
                        std::span<const int> pages, const grid::OptionsChargementUtilisateur& options,
                        const MethodeEtapes* etapes, const std::function<void(int)>& pourcentage = {});

}  // namespace korv::plan
