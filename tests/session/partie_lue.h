#pragma once
// The checker's own reading of a part of a plan, as PAGESAUVE writes it:
// the header (300, kind 2, the page), then the page's objects in their
// order, a kept rich text as its string and a grid as its user record
// (offsets, folds, then the six lists). Read against the scene's shape
// only, so that a save or a load is held to the file's bytes rather than
// to the program's own reader.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korv::session {

class Session;
struct Instantane;

struct GrilleDeLaPartie {
    std::string objet;
    std::vector<std::int16_t> plisColonnes, plisLignes;
    std::map<std::pair<int, int>, std::string> entrees;     // list A
    std::map<std::pair<int, int>, std::string> surFormules;  // list B
};

struct PartieLue {
    std::string erreur;  // "" when the whole file was read
    int page = 0;
    std::vector<GrilleDeLaPartie> grilles;
    std::vector<std::string> textes;  // kept rich texts, in object order
};

// `octets` read against the page `page` of the scene `s` plays.
PartieLue LirePartie(Session& s, std::string_view octets, const std::string& page);

// A part saved from `page`: its grids hold the page's entries as `apres`
// has them, every one of them, and the folds the grids show. "" when it
// does, else the first differences.
std::string PartieContrePage(Session& s, const PartieLue& p, const Instantane& apres);

// A part loaded into its page: each entry the file holds is the page's.
std::string PageContrePartie(Session& s, const PartieLue& p, const Instantane& apres);

}  // namespace korv::session
