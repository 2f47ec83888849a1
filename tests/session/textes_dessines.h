#pragma once
// Drawn texts held whole. Each time the session shows a page, or turns a
// text's page, every text, button caption and rich text the page shows is
// drawn again offscreen, alone on a white page of a program of its own:
// in its box (as the user sees it), each of its lines alone in its box
// grown away from the side its lines hang from (nothing clipped there),
// each line as a text of its own, and with a blank line before its first
// line shown. It must show:
//   - each line its box holds whole: when the lines, at their fonts' own
//     pitch, fit in the box, the box shows what its lines drawn one by one
//     show together, and a line with letters inks;
//   - each line of a text whose lines hang from the top as the same line
//     drawn as a text of its own, all its ink, where the lines above it end
//     at their fonts' pitch (its own baseline), whatever the other lines;
//   - its first line shown, whatever page of the text it starts, as the
//     same line shows below another one: no row of its accents or its
//     letters cut at the box's top;
//   - a text read from a file, on a later page or scrolled, its first line
//     at the box's top as on its first page, when both start with the
//     same line.

#include <memory>
#include <optional>
#include <string>

#include "engine/objets_affiches.h"
#include "engine/scene.h"

class QImage;

namespace korv::testsupport {
class PiloteProgramme;
}

namespace korv::session {

class Session;
struct SceneJouee;

class TextesDessines {
public:
    explicit TextesDessines(const SceneJouee& scene);
    ~TextesDessines();
    TextesDessines(const TextesDessines&) = delete;
    TextesDessines& operator=(const TextesDessines&) = delete;

    // "" when the texts of the page `s` shows are drawn whole, or when that
    // page and its texts' pages are those held last; else the texts cut.
    std::string Verifier(Session& s);
    // "" when the screen and the page buffer show, over every text, picture
    // and grid of the page `s` shows (shown or hidden, the rows a text's
    // accents may ink above it included), what a fresh program shows
    // drawing that page anew with the same objects shown, holding the same
    // texts at the same pieces and drawing each grid as the session holds
    // it (cells, selection, scroll, folds): a text changed, hidden or
    // redrawn, or redrawn above another, leaves nothing of its old ink and
    // cuts nothing of its neighbour's; a grid shows what it holds. Held on
    // pages of backgrounds, texts, buttons, pictures and grids. Without
    // `grilles` the grids' boxes are left out: a script that changes a grid
    // leaves its redrawing to its author (a script's own redraw, or the
    // next entry, which redraws every grid of the page).
    std::string Ecran(Session& s, bool grilles);
    // A new sequence: its pages are held again.
    void Reprendre() { dernier_.clear(); }

private:
    struct Dessin;
    std::string Tenir(Session& s, int page, int objet);
    void Demarrer();
    // `illisible`: set when the coded file of a long text cannot be read.
    std::optional<int> PasDeLaPremiereLigne(int page, int objet, const engine::ObjetAffiche& etat, const QImage& image,
                                            bool& illisible);

    const SceneJouee& scene_;
    // The program that draws, started on demand, and its scene as loaded,
    // before any text of it was coded for its box.
    std::unique_ptr<testsupport::PiloteProgramme> p_;
    engine::Scene source_;
    std::string dernier_;
};

}  // namespace korv::session
