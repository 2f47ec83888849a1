#pragma once
// The checker: plays a sequence of operations on a fresh program and holds
// it, after each step, to the invariants; shrinks a failing sequence to a
// short one that still fails.
//
// Invariants:
//   reopen        the plan saved now and opened in a fresh program on a
//                 page whose scripts act on no cell saves the same bytes;
//                 the session's pages then shown, it holds the same texts
//                 and entries over formulas in every cell of every page,
//                 computes the same figures, and shows the same texts (a
//                 page's script run when it is shown changes what the plan
//                 saves: bytes are compared only between programs whose
//                 pages ran alike since the plan was read);
//   rebuilt       the program holds the entries the checker's record of
//                 the steps played gives, none lost nor shown twice; a
//                 fresh program given only what the user entered (the
//                 entries, ticks, arrows' levels and folds as they stand)
//                 shows what the session shows; every other cell holds the
//                 scene's text but where a rule of the scene moves or
//                 writes it (reconstruction.h);
//   independence  a plan opened, or a new plan, gives what a fresh program
//                 gives on the same page, cell by cell and byte for byte; a
//                 plan opened shows what the session held when it saved
//                 it, and saves the bytes it was read from, or what a fresh
//                 program saves that opens it on the same page;
//   conservation  an operation that enters nothing (a print and an export
//                 among them) changes no entry, no computed figure and
//                 nothing shown; a sort, a removal or a reveal keeps the
//                 rows' contents; an entry changes only its target cells
//                 (and, in a column that sorts itself, the order of its
//                 block's rows, whose sorted column loses no figure but
//                 those the entry replaced);
//   entry         a text typed or pasted holds what its cell's format reads
//                 in it; a button's script leaves the entries it writes,
//                 fixes and converts;
//   sort          a block sorted (by TRI, or by an entry into a column that
//                 sorts itself) has its key column in order, but for the
//                 rows the sort's rule keeps in place;
//   copy          a copy's clipboard holds the selection's shown rows and
//                 columns, each field what its cell shows on one line;
//   part          a part loaded gives back its page's entries as saved;
//   round trip    a value copied or filled keeps its value within its kind
//                 (a percentage a hundredth among numbers), goes as its
//                 shown text, typed, into another kind; an empty field or a
//                 source with no value enters nothing; a fill's sources keep
//                 their values;
//   print         the sheets a print copies, its PDF file read back with
//                 pdftotext and the tab-delimited export show every
//                 printable row of the printed grids, blank ones included,
//                 with their display texts, but for the print's own rules:
//                 a figure with two decimals and no thousands blank, a
//                 percentage with "%", a figure of exactly 0, a greyed,
//                 invisible or white cell blank, a line break one blank;
//                 no word of the PDF printed over another; a grid read by
//                 its words has each counted exactly in its own lines;
//   no fault      no error logged, no message box the operation does not
//                 call for, no plan marked modified by an operation that
//                 changed nothing;
//   texts         each text, caption and rich text of a page shown shows
//                 the lines its box holds whole, its first line too
//                 (textes_dessines.h);
//   screen        on a page of texts, buttons, pictures and grids, the
//                 screen and the page buffer show over every text and
//                 picture what the page drawn anew shows: a text changed,
//                 hidden or redrawn by a script, or one redrawn above it,
//                 leaves nothing else; over every grid, once an entry
//                 redrew the page's grids since a script last ran, what the
//                 grid drawn anew as it stands shows (textes_dessines.h).
//   old plan      a 2.2 plan opened (the checker's own document of the old
//                 format, plan_ancien.h) holds what its file holds: what a
//                 fresh program holds that began a new plan and was given
//                 the file's entries and steps; named after its file and
//                 marked modified.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/attentes.h"
#include "session/attentes_operations.h"
#include "session/comparaison.h"
#include "session/operation.h"
#include "session/plan_ancien.h"
#include "session/reconstruction.h"
#include "session/session.h"
#include "session/textes_dessines.h"

namespace korv::session {

struct Echec {
    int etape = 0;  // index of the operation after which it failed
    std::string invariant;
    std::string detail;
};

struct Options {
    // The reopen invariant every that many steps (it starts a program),
    // and always after the last one.
    int reouvrirChaque = 4;
    // The plan rebuilt from its entries at the steps whose number (from 1)
    // is `reconstruireDecalage` modulo `reconstruireChaque`: every fourth
    // step, halfway between two reopens (it starts a program too), and
    // after the last one; 0: only after the last one.
    int reconstruireChaque = 4;
    int reconstruireDecalage = 2;
    // Only that invariant is held (a replay showing what it finds alone).
    bool seulementReconstruction = false;
};

class Verificateur {
public:
    Verificateur(const SceneJouee& scene, Options options, std::string dossier);
    // The folder and the plans in it are removed.
    ~Verificateur();
    Verificateur(const Verificateur&) = delete;
    Verificateur& operator=(const Verificateur&) = delete;

    // A fresh program plays the sequence.
    std::optional<Echec> Rejouer(const std::vector<Operation>& sequence);
    // A fresh program plays `n` operations drawn with the seed; `sequence`
    // gets what was drawn (all of it, or up to the failing step).
    std::optional<Echec> Tirer(std::uint64_t graine, int n, std::vector<Operation>& sequence);
    // A shorter sequence that still fails with the same invariant, within
    // `budget` replays.
    std::vector<Operation> Reduire(std::vector<Operation> sequence, const Echec& echec, int budget = 150);

    long sequences = 0;
    long etapes = 0;
    // What the drawn sequences played: each kind of operation, and each
    // page object ("PAGE.OBJET") an operation acted on.
    std::map<std::string, long> genresTires;
    std::set<std::string> objetsTires;

private:
    std::unique_ptr<Session> Demarrer(const std::string& sousDossier);
    std::optional<Echec> Pas(Session& s, const Operation& o, int index, bool dernier);
    std::optional<Echec> Reouvrir(Session& s, int index);
    std::optional<Echec> Reconstruire(Session& s, int index);
    // `faire`: the plan is opened (or a new plan started) here first.
    std::optional<Echec> Independance(Session& s, const std::string& plan, int index, bool faire);
    // The 2.2 plan just opened, held to what its file holds
    // (verificateur_ancien.cpp).
    std::optional<Echec> PlanAncienOuvert(Session& s, int index);

    std::set<std::string> ClotureesHorsPage(const std::string& page) const;
    // The grids whose figures read the cells a plan does not save, when
    // those differ between the two programs compared; else none.
    std::set<std::string> SelonNonEnregistrees(const Instantane& a, const Instantane& b) const;
    // The same plan as two programs hold it (saved and opened, or begun
    // alike), the figures of the grids `sansFigures` names left out, and
    // those that read cells a plan does not save when these differ.
    std::optional<Ecart> ComparerPlans(const Instantane& a, const Instantane& b, std::set<std::string> sansFigures) const;

    const SceneJouee& scene_;
    Options options_;
    std::shared_ptr<const Reconstruction> reconstruction_;
    std::string dossier_;
    std::string fixe_;  // the bytes of a fresh program's plan
    PlanAncien ancien_;  // the 2.2 plan written for the scene
    std::map<std::string, ReferenceAncienne> referencesAnciennes_;  // by page
    // A part of page AUTRE saved beforehand, and the entries it holds.
    std::string partiePreparee_;
    Instantane partiePrepareeTenue_;
    std::set<std::string> cloturees_;  // the grids closing-date scripts act on
    // The scene's blocks: every cell's text in a fresh program, the fold
    // memory columns, and the rows removals freed that are still folded.
    std::map<std::string, std::string> textesScene_;
    std::set<std::pair<std::string, int>> memoires_;
    std::map<std::string, std::set<int>> liberees_;
    int numero_ = 0;
    // What a fresh program holds with a plan ("" a new plan) on a page: the
    // same for every checker of the scene, kept for the process.
    struct Reference {
        Instantane vue;
        std::string octets;
    };
    static std::map<std::string, Reference>& ReferencesDe(const SceneJouee& scene);
    std::map<std::string, Reference>& references_;
    // Draws the texts of each page shown again, to hold them whole.
    TextesDessines textes_;
    // Every grid of the page shown was redrawn by an entry since the last
    // script ran: the screen check holds the grids too.
    bool grillesDessinees_ = false;
    // What the steps played entered, by the checker's own record, and the
    // record each plan was saved with (reconstruction.h).
    EntreesTenues tenues_;
    std::map<std::string, EntreesTenues> plansTenus_;
    // What the last copy took, as it was: each field of its text, by
    // (field, line), names its stored cell, whose value is kept.
    struct Copie {
        std::string page, objet;
        std::string texte;  // the clipboard the copy left
        std::map<std::pair<int, int>, std::pair<int, int>> champs;
        std::map<std::pair<int, int>, Portee> valeurs;
        bool valide = false;
    } copie_;
    // What the session held when it saved each plan, and each part's page.
    std::map<std::string, Instantane> plans_, parties_;
};

}  // namespace korv::session
