#pragma once
// A plan document as the program's 2.2 to 2.29 versions wrote it, written
// by the tests' own writer of that format: the version word, the save kind
// and the part page, then every page of the old layout in its order (each
// page's items: a rich text, or a grid record written for the old grid's
// size), nothing for the conversion page, which the old writer skipped,
// then the method steps. What each item holds is the caller's.
//
// Header only: the support library does not link the plan layer.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "plan/document/chargeur_ancien.h"
#include "platform/binary_writer.h"

namespace korv::testsupport {

// A user entry of an old grid record.
struct EntreeCaseAncienne {
    std::uint8_t colonne = 1, ligne = 1;
    std::string texte;
};

// One grid record: its scroll, its fold flags (the old size's; missing
// ones are written 0) and its entries. It lists no results, files,
// invalidations, colours nor merges.
struct EnregistrementAncien {
    std::uint8_t decalageColonne = 1, decalageLigne = 1;
    std::vector<std::int16_t> plisColonnes, plisLignes;
    std::vector<EntreeCaseAncienne> entrees;
};

// The written text, the title and the seen mark of a method step.
struct EtapeDocumentAncien {
    std::string texte, titre;
    std::int16_t vu = 0;
};

// What the document holds, item k (from 1) of each entry of the layout.
struct ContenuAncien {
    std::function<std::string(const plan::EntreeAncienne&, int k)> texte;
    std::function<EnregistrementAncien(const plan::EntreeAncienne&, int k)> grille;
    int etapes = 45;
    std::map<int, EtapeDocumentAncien> etapesEcrites;  // by index; the others blank
};

inline std::string EcrireDocumentAncien(std::int32_t version, std::int16_t genre, const ContenuAncien& contenu) {
    BinaryWriter w;
    w.i32(version);
    w.i16(genre);
    w.i16(0);
    for (const plan::EntreeAncienne& e : plan::EntreesD22()) {
        if (e.nom == plan::kPageConversion) continue;
        int k = 0;
        for (const plan::ElementAncien& x : e.elements) {
            ++k;
            if (x.genre == plan::GenreElementAncien::Texte) {
                w.fileString(contenu.texte ? contenu.texte(e, k) : std::string());
                continue;
            }
            const EnregistrementAncien g = contenu.grille ? contenu.grille(e, k) : EnregistrementAncien{};
            w.u8(g.decalageColonne);
            w.u8(g.decalageLigne);
            for (std::size_t c = 0; c < x.colonnes; ++c) w.i16(c < g.plisColonnes.size() ? g.plisColonnes[c] : 0);
            for (std::size_t r = 0; r < x.lignes; ++r) w.i16(r < g.plisLignes.size() ? g.plisLignes[r] : 0);
            for (const EntreeCaseAncienne& c : g.entrees) {
                w.u8(c.colonne);
                w.u8(c.ligne);
                w.fileString(c.texte);
            }
            // The ends of the entries, results, files, invalidations and
            // colours lists; merges from version 23 on.
            w.zeros(5);
            if (version > 22) w.u8(0);
        }
    }
    for (int i = 1; i <= contenu.etapes; ++i) {
        const auto it = contenu.etapesEcrites.find(i);
        const EtapeDocumentAncien vide;
        const EtapeDocumentAncien& etape = it != contenu.etapesEcrites.end() ? it->second : vide;
        w.fileString(etape.texte);
        w.fileString(etape.titre);
        w.i16(etape.vu);
    }
    return w.take();
}

}  // namespace korv::testsupport
