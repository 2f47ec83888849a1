// The short sequences the checker found failing, played again as it
// printed them: each must now hold every invariant. `Tenus` are the
// checker's own model mended; `Mendees` are the program's faults mended.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "session/operation.h"
#include "session/session.h"
#include "session/verificateur.h"

namespace korv::session {
namespace {

struct Rejeu {
    const char* nom;
    const char* scene;  // "propre" or "exemple"
    std::string lignes;
};

// A text of `n` words' groups in the replay's quoting, lines of ten groups
// each starting with an accented capital: "Étude 1 du marché local 2 …".
std::string EtudesCitees(int n) {
    std::string t;
    for (int k = 1; k <= n; ++k) {
        t += k == 1 ? "" : k % 10 == 1 ? "\\r\\n" : " ";
        t += k % 10 == 1 ? "\xC9tude " + std::to_string(k) : "du march\xE9 local " + std::to_string(k);
    }
    return t;
}

void PrintTo(const Rejeu& r, std::ostream* os) { *os << r.nom; }
std::string NomRejeu(const ::testing::TestParamInfo<Rejeu>& i) { return i.param.nom; }

class SessionRejeux : public ::testing::TestWithParam<Rejeu> {};

TEST_P(SessionRejeux, HoldsEveryInvariant) {
    const Rejeu r = GetParam();
    const SceneJouee& scene = std::string(r.scene) == "exemple" ? SceneExemple() : ScenePropre();
    const std::string dossier =
        (std::filesystem::temp_directory_path() / ("korv-rejeu-" + std::to_string(::getpid()) + "-" + r.nom)).string();
    Verificateur v(scene, Options{}, dossier);
    const auto e = v.Rejouer(LireSequence(r.lignes));
    if (e) FAIL() << "step " << e->etape + 1 << ": " << e->invariant << "\n" << e->detail;
}

// The sequences the checker's own cases reach on today's code.
INSTANTIATE_TEST_SUITE_P(
    Tenus, SessionRejeux,
    ::testing::Values(
        // Keys typed over formulas that read another grid keep their rows:
        // Delete gives each row its own figure back, beside its label.
        Rejeu{"DeleteOnATypedKeyGivesItsOwnRowsFigureBack", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nsaisir OUTILS TRIF 2 1 \"35\"\nsaisir OUTILS TRIF 2 3 \"5\"\n"
              "effacer OUTILS TRIF 2 1 2 1 \"oui\"\neffacer OUTILS TRIF 2 3 2 3 \"oui\"\n"},
        // Tab on the last column of a grid whose columns all show: the
        // cursor stays, and the view may scroll by one or stay.
        Rejeu{"TabOnTheLastColumnOfAGridThatShowsWholeKeepsTheCursor", "propre",
              "saisir DEBUT M 5 3 \"250\"\ntouche DEBUT CHIFFRES 5 1 \"tab\"\n"},
        // The plan keeps a grid's scroll, but a key that scrolls changes no
        // entry: the plan stays unmarked.
        Rejeu{"AKeyThatScrollsLeavesThePlanUnmarked", "propre", "touche DEBUT CHIFFRES 5 2 \"droite\"\n"},
        // A part loaded marks the plan modified, whether or not it changed
        // an entry.
        Rejeu{"APartLoadedTwiceMarksThePlanModified", "propre",
              "bouton DEBUT B_CHARGE \"preparee\"\nenregistrer \"b\"\nbouton DEBUT B_CHARGE \"preparee\"\n"},
        // The texts a script changes, hides, shows and redraws, held to the
        // page drawn anew.
        Rejeu{"ATextChangedByAScriptLeavesTheScreenAsDrawnAnew", "propre",
              "bouton DEBUT VERS_TEXTES \"\"\nbouton TEXTES B_SANS_ACCENT \"\"\n"},
        Rejeu{"ATextHiddenAndShownLeavesTheScreenAsDrawnAnew", "propre",
              "bouton DEBUT VERS_TEXTES \"\"\nbouton TEXTES B_CACHER \"\"\nbouton TEXTES B_MONTRER \"\"\n"},
        Rejeu{"ATextRedrawnAboveAnotherLeavesTheScreenAsDrawnAnew", "propre",
              "bouton DEBUT VERS_TEXTES \"\"\nbouton TEXTES B_REDESSINE \"\"\n"},
        // A merged run widens the fill's selection: the fill reads the
        // run's first column.
        Rejeu{"FillOverAMergedRunReadsItsFirstColumn", "propre", "remplir DEBUT CHIFFRES 4 3 5 5\n"},
        // The currency table's last entry, typed in place, is not saved,
        // and a plan opened leaves it as it is.
        Rejeu{"TheCurrencyTablesLastEntryIsNotSaved", "exemple",
              "bouton DEBUT VERS_MONNAIES \"\"\nsaisir MONNAIES TABLE 5 10 \"\xC9nergie\"\nsaisir MONNAIES TABLE 6 10 "
              "\"12 500\"\nouvrir \"fixe\"\n"},
        // A part saved twice: the replace question is the operation's own.
        Rejeu{"APartSavedTwiceAsksToReplaceIt", "propre",
              "bouton DEBUT B_SAUVE \"partie\"\nbouton DEBUT B_SAUVE \"partie\"\nbouton DEBUT B_CHARGE \"partie\"\n"},
        // A plan saved on the page whose script locks cells, opened on
        // another page, lists the same cells: which cells a plan lists
        // does not follow the pages shown since.
        Rejeu{"APlanOpenedOnAnotherPageListsTheCellsItWasSavedWith", "propre",
              "enregistrer \"a\"\nbouton DEBUT VERS_AUTRE \"\"\nouvrir \"a\"\n"},
        // Opened on the forecast page, a plan saved before any visit has its
        // closed months greyed by the page shown again: it saves what a fresh
        // program saves that opens it there, not the bytes it was read from.
        Rejeu{"APlanOpenedOnTheForecastPageSavesWhatAFreshProgramSavesThere", "exemple",
              "enregistrer \"a\"\nbouton DEBUT VERS_FINANCES \"\"\nouvrir \"a\"\n"},
        // A fill whose source row holds a formula reading the cells filled:
        // that source follows them, the entries keep their values.
        Rejeu{"AFillFromAFormulaThatReadsItsTargets", "propre", "remplir DEBUT CHIFFRES 1 5 2 6\n"},
        // A click while a cell's box is open only ends the edit: the button
        // clicked does not show its page (a click on a zone's first cell
        // opens that cell's box, so the paste after it is not played).
        Rejeu{"AButtonClickedWhileACellIsEditedOnlyEndsTheEdit", "propre",
              "laisser DEBUT CHIFFRES 1 1 \"ailleurs\"\nbouton DEBUT VERS_AUTRE \"\"\n"},
        // Nor does a print or an export button act, and what its question
        // would have been answered goes to no later question.
        Rejeu{"AnExportClickedWhileACellIsEditedOnlyEndsTheEdit", "propre",
              "laisser DEBUT CHIFFRES 1 1 \"ailleurs\"\nbouton DEBUT B_EXPORTE \"export.txt\"\n"},
        Rejeu{"ASaveClickedWhileACellIsEditedLeavesTheExportItsFile", "propre",
              "laisser DEBUT CHIFFRES 5 2 \"ailleurs\"\nbouton DEBUT B_SAUVE \"partie\"\nbouton DEBUT B_EXPORTE "
              "\"export.txt\"\n"},
        Rejeu{"AClickOnADeletedZonesFirstCellOpensItsBox", "exemple",
              "effacer DEBUT TRESORERIE 2 2 3 3 \"oui\"\ncoller DEBUT TRESORERIE 2 2 \"5\"\nbouton DEBUT "
              "VERS_GRAPHIQUE \"\"\n"},
        // A copy is read as the fill reads its source, and over what the
        // press selected: a merged run widens it to the run's first column.
        Rejeu{"ACopyOfAnEmptyRowPastedKeepsWhatTheTargetsHeld", "propre",
              "copier DEBUT M 3 3 5 3\ncoller DEBUT CHIFFRES 1 5 \"\"\n"},
        Rejeu{"ACopyFromInsideAMergedRunStartsAtTheRunsFirstColumn", "propre",
              "copier DEBUT CHIFFRES 4 4 5 5\nbouton DEBUT VERS_AUTRE \"\"\ncoller AUTRE H 1 1 \"\"\n"},
        Rejeu{"AFillOverTwoRowsGivesEachItsOwnSource", "propre", "remplir DEBUT M 3 2 5 3\n"},
        // In a block that sorts itself, what an entry reaches moves with
        // its row: neither a paste nor a retyped figure is looked for where
        // it was typed.
        Rejeu{"APasteIntoASortedBlocksRowGoesWithTheRow", "propre", "copier DEBUT T 1 4 3 4\ncoller DEBUT T 1 2 \"\"\n"},
        Rejeu{"AFigureRetypedInASortedBlockGoesWithItsRow", "propre",
              "nouveau\nsaisir DEBUT CHIFFRES 1 1 \"15340,15\"\nretaper DEBUT T 2 2\n"},
        // A fill in a block that sorts itself: its source goes with its row.
        Rejeu{"AFillInASortedBlockMovesItsSourceWithItsRow", "propre", "bouton DEBUT B_TRI \"\"\nremplir DEBUT T 2 1 2 2\n"},
        // A text copied goes over on one line: its line breaks become
        // blanks, as its clipboard field holds it.
        Rejeu{"ATwoLineTextCopiedAndPastedGoesOverOnOneLine", "exemple",
              "bouton DEBUT VERS_GRAPHIQUE \"\"\nsaisir GRAPHIQUE DONNEES 4 2 \"deux\\r\\nlignes\"\n"
              "copier GRAPHIQUE DONNEES 4 2 4 2\ncoller GRAPHIQUE DONNEES 4 2 \"\"\n"},
        // A figure the screen shows as nought, pasted from a percentage into
        // a number cell, is exported as the print writes it: nought at two
        // decimals, so blank.
        Rejeu{"AFigureNoughtAtTwoDecimalsIsExportedBlank", "propre",
              "copier DEBUT T 3 3 3 3\ncoller DEBUT M 3 2 \"\"\nbouton DEBUT B_EXPORTE \"export.txt\"\n"},
        // A removal takes out the rows of the grid's last selection, which
        // a click elsewhere leaves remembered though no longer shown.
        Rejeu{"RemovalAfterAFillAndANewPlanTakesTheFilledRows", "propre",
              "remplir DEBUT T 2 3 4 4\nnouveau\nbouton DEBUT B_CACHE \"\"\n"},
        Rejeu{"RemovalAfterAnEntryElsewhereTakesTheLastRowEntered", "propre",
              "saisir DEBUT T 2 4 \"1,23456\"\nsaisir DEBUT CHIFFRES 4 2 \"31/12/2024\"\nbouton DEBUT B_CACHE \"\"\n"},
        // Months moved out of view are folded columns: a paste's tab goes
        // to the next month shown, and so does the copy pasted back.
        Rejeu{"LinesPastedAfterTheMonthsMovedGoToTheMonthsShown", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nbouton FINANCES MOIS_SUIVANTS \"\"\ncoller FINANCES PREVISIONS 1 4 "
              "\"1 234,5\\t-2\\r\\n0,125\\t7\"\n"},
        Rejeu{"ACopyAfterTheMonthsMovedPastesTheMonthsShown", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nbouton FINANCES MOIS_SUIVANTS \"\"\ncopier FINANCES PREVISIONS 1 4 3 4\n"
              "coller FINANCES PREVISIONS 4 5 \"\"\n"},
        // A reveal past the block's last row says so.
        Rejeu{"ARevealPastTheBlocksEndSaysSo", "propre",
              "bouton DEBUT B_REVELE \"\"\nbouton DEBUT B_REVELE \"\"\n"},
        // A paste starts on the selection's top-left cell: pressed inside a
        // merged run, on the run's first column. Each line starts again
        // under that column, one shown row down (a folded row is not
        // shown); cells not open to entry, the run's among them, take nothing.
        Rejeu{"PasteOfTwoLinesFromAMergedRunChangesOnlyItsTargets", "propre",
              "coller DEBUT CHIFFRES 5 4 \"1 234,5\\t-2\\r\\n0,125\\t7\"\n"},
        Rejeu{"ACopyPastedInsideAMergedRunStartsAtTheRunsFirstColumn", "propre",
              "copier DEBUT T 1 2 3 3\ncoller DEBUT CHIFFRES 4 4 \"\"\n"},
        Rejeu{"ALinePastedOverAMergedRunTakesNothing", "propre", "coller DEBUT CHIFFRES 4 4 \"1 234,5\\t-2\"\n"},
        Rejeu{"ABlockPastedAcrossAMergedRunFillsTheRowsAroundIt", "propre",
              "coller DEBUT CHIFFRES 2 3 \"500\\t5\\t50\\r\\n1\\t2\\t3\\r\\n4\\t5\\t6\"\n"},
        Rejeu{"LinesPastedIntoASortedBlockGoWithTheirRows", "propre",
              "coller DEBUT T 2 2 \"1 234,5\\t-2\\r\\n0,125\\t7\"\n"},
        Rejeu{"LinesPastedOverAFoldedRowGoToTheRowShownBelow", "propre", "coller DEBUT T 2 4 \"500\\r\\n5\\r\\n50\"\n"},
        // A copy over a folded row gives the rows shown, one line each.
        Rejeu{"ACopyOverAFoldedRowPastesTheRowsItShows", "propre", "copier DEBUT T 2 4 2 6\ncoller DEBUT M 5 2 \"\"\n"},
        // A fill down a column that sorts itself: its source goes with its
        // row, and is not looked for where it was.
        Rejeu{"AFillDownASortedColumnMovesItsSourceWithItsRow", "propre",
              "saisir DEBUT T 2 3 \"-15\"\nbouton DEBUT B_TRI \"\"\nremplir DEBUT T 2 2 2 3\n"},
        // The PDF file printed shows each row of the grids as the screen
        // does, with the print's own figures; a line break prints a blank.
        Rejeu{"ThePrintedPdfShowsTheScreensRows", "propre",
              "saisir DEBUT CHIFFRES 3 5 \"deux\\r\\nlignes\"\nsaisir DEBUT T 3 3 \"12,5%\"\n"
              "saisir DEBUT CHIFFRES 2 5 \"0\"\nsaisir DEBUT CHIFFRES 4 5 \"-0,5\"\nsaisir DEBUT T 2 3 \"1234,56\"\n"
              "saisir DEBUT CHIFFRES 1 1 \"1,23456\"\nbouton DEBUT B_IMPRIME \"\"\nbouton DEBUT B_EXPORTE \"export.txt\"\n"},
        // A press that selects an arrow cell lands past its arrows: it
        // steps nothing, and the copy it makes changes no cell.
        Rejeu{"APressThatSelectsAnArrowCellStepsNothing", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS CASES 3 1 3 1\ncopier OUTILS CASES 3 3 3 3\n"},
        // What is typed into a merged run goes to its first cell.
        Rejeu{"TextTypedIntoAMergedRunGoesToItsFirstCell", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nfrapper OUTILS CASES 4 2 \"deux\\r\\nlignes\"\n"},
        // A plan opened starts afresh: the writing page shown before it,
        // whose box writes its text back on leaving, plays no part in it.
        Rejeu{"APageShownBeforeAnOpenPlaysNoPartInThePlanOpened", "exemple",
              "bouton DEBUT VERS_REDACTION \"\"\nbouton REDACTION RETOUR \"\"\nouvrir \"fixe\"\n"},
        // A tool page the plan tree shows goes back in the history.
        Rejeu{"AToolPageGoesBackWhereTheTreeWasClicked", "exemple",
              "bouton DEBUT VERS_EXPORTER \"\"\narbre \"TABEFF\"\nbouton TABEFF RETOUR \"\"\n"},
        // A paste across an editable merged run gives each field its own
        // cell: the run's first takes the first, the cell it hides the next.
        Rejeu{"APasteAcrossAnEditableMergedRunGoesCellByCell", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncoller OUTILS CASES 4 2 \"1 234,5\\t-2\\r\\n0,125\\t7\"\n"},
        // A print of chosen pages runs its grids' print events as its
        // button does.
        Rejeu{"APrintOfChosenPagesRunsThePrintEvents", "exemple",
              "bouton DEBUT VERS_IMPRESSION \"\"\nimprimer IMPRESSION IMPRIMER_PLAN \"1;\"\n"},
        // A check cell that starts the selection is ticked by one press: a
        // press on a selection's first cell is a second press on it.
        Rejeu{"ACheckCellStartingTheSelectionIsTickedByOnePress", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS CASES 2 1 3 2\ncocher OUTILS CASES 2 1\n"
              "copier OUTILS CASES 2 1 3 2\ntouche OUTILS CASES 2 1 \"bas\"\n"},
        // A copy pasted over an editable merged run writes each field into
        // the cell it reaches, the cell the run hides included.
        Rejeu{"ACopyPastedOverAnEditableMergedRunGoesCellByCell", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS HF 1 1 1 2\ncoller OUTILS CASES 5 1 \"\"\n"},
        // A press on a tab makes no copy: the clipboard keeps what it held.
        Rejeu{"APressOnATabMakesNoCopy", "exemple",
              "arbre \"METAUTO.5\"\neffacer METAUTOMET ONGLETAUTO 5 1 5 1 \"oui\"\n"
              "coller TABPLANACTION ACTION 1 6 \"abc\\r\\n\"\nbouton TABPLANACTION RETOUR \"\"\n"
              "copier METAUTOMET ONGLETAUTO 6 1 7 1\n"},
        // A press on a method page's tab shows its page: the copy it began
        // is not made there.
        Rejeu{"APressOnATabEndsTheOperationOnItsPage", "exemple",
              "arbre \"METAUTO.5\"\neffacer METAUTOMET ONGLETAUTO 3 1 3 1 \"oui\"\ncopier METAUTOEXP ONGLETAUTO 5 1 7 1\n"},
        // The writing box stands over the page's rich text: what shows
        // there is the box's.
        Rejeu{"TheRichTextUnderTheWritingBoxIsTheBoxs", "exemple", "bouton DEBUT VERS_REDACTION \"\"\n"},
        // The currency table's conversion asks for a currency when the
        // number typed names none of its table.
        Rejeu{"AConversionToNoCurrencyOfTheTableIsSaid", "exemple",
              "bouton DEBUT VERS_MONNAIES \"\"\nsaisir MONNAIES CONVERSION 2 2 \"250\"\nbouton MONNAIES CONVERTIR "
              "\"\"\n"},
        // A key at the view's edge scrolls by one and takes the column then
        // at the edge: the locked label column stays where it is.
        Rejeu{"LeftFromTheLabelColumnScrollsTheMonthsBack", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nbouton FINANCES MOIS_SUIVANTS \"\"\ntouche FINANCES PREVISIONS 1 5 "
              "\"gauche\"\n"},
        Rejeu{"ShiftRightAtTheViewsEdgeScrollsTheMonths", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nbouton FINANCES MOIS_PRECEDENTS \"\"\ntouche FINANCES PREVISIONS 6 8 "
              "\"droite+maj\"\n"},
        // A tab of a method page shows its page: a fresh program reaches it
        // the same way.
        Rejeu{"AMethodPagesTabShowsItsPage", "exemple",
              "arbre \"METAUTO.5\"\ntouche METAUTOMET ONGLETAUTO 4 1 \"droite\"\n"},
        // A SWOT finding's box keeps Enter: Ctrl+Enter ends it.
        Rejeu{"ASwotFindingIsEndedWithCtrlEnter", "exemple",
              "arbre \"TABSWOT\"\nsaisir TABSWOT SWOT 2 3 \"deux\\r\\nlignes\"\nbouton TABSWOT RETOUR \"\"\n"},
        // A finding of two lines in the written plan's print: its line
        // break is one blank in the sheet copied, as on every other path.
        Rejeu{"ATwoLineSwotFindingPrintsOnOneLineInTheWrittenPlan", "exemple",
              "arbre \"TABSWOT\"\nsaisir TABSWOT SWOT 2 3 \"deux\\r\\nlignes\"\nbouton TABSWOT RETOUR \"\"\n"
              "bouton DEBUT VERS_IMPRESSION \"\"\nbouton IMPRESSION IMPRIMER_REDIGE \"\"\n"},
        // The sample's print buttons and its export of the grids as text
        // show the screen's figures, the export's titles first.
        Rejeu{"TheSamplesPrintsAndExportShowTheScreensFigures", "exemple",
              "saisir DEBUT TRESORERIE 2 2 \"12 500\"\nsaisir DEBUT TRESORERIE 2 3 \"-0,5\"\n"
              "bouton DEBUT VERS_EXPORTER \"\"\nbouton EXPORTER TABLEAUX \"tableaux.txt\"\nbouton EXPORTER RETOUR \"\"\n"
              "bouton DEBUT VERS_IMPRESSION \"\"\nbouton IMPRESSION IMPRIMER_PLAN \"\"\n"
              "bouton IMPRESSION IMPRIMER_PREVISIONS \"\"\nbouton IMPRESSION RETOUR \"\"\n"
              "bouton DEBUT VERS_EXPORTER \"\"\nbouton EXPORTER TEXTES \"textes.rtf\"\n"},
        // A box left as it was offered stores nothing, so it sorts nothing.
        Rejeu{"ABoxLeftAsOfferedInASortedColumnSortsNothing", "propre", "bouton DEBUT B_TRI \"\"\nlaisser DEBUT T 2 4 \"\"\n"},
        // An empty entry in a block that sorts itself goes with its row; on
        // a formula's place that row holds no entry, and the formula
        // computes its own figure.
        Rejeu{"AnEmptyEntrySortedOntoAFormulasPlaceLeavesItComputing", "propre",
              "frapper DEBUT T 2 2 \"Caf\xE9 cr\xE8me\"\nsaisir DEBUT T 2 2 \"-15\"\ncoller DEBUT T 2 1 \"12,5%\"\n"
              "saisir DEBUT T 2 4 \"\"\n"},
        // A fill down over a folded row and a closed cell enters nothing,
        // and sorts nothing.
        Rejeu{"AFillOverAFoldedRowAndAClosedCellSortsNothing", "propre",
              "bouton DEBUT B_TRI \"\"\nremplir DEBUT T 2 4 2 6\n"},
        // A typed paste not played leaves the program's copy on the
        // clipboard: pasted next, it carries its values.
        Rejeu{"APasteNotPlayedLeavesTheCopyToCarryItsValues", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\ncopier FINANCES PREVISIONS 4 2 5 2\nbouton FINANCES RETOUR \"\"\n"
              "remplir DEBUT TRESORERIE 2 3 3 4\ncoller DEBUT TRESORERIE 2 3 \"01/02/2025\\r\\n15/03/2025\"\n"
              "coller DEBUT TRESORERIE 1 2 \"\"\n"},
        // A fill enters each cell it reaches, inside a merged run too, and
        // an action-plan cell keeps the control character its text began
        // with before the fill.
        Rejeu{"AFillAcrossAMergedActionPlanRunEntersEachCell", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nfrapper OUTILS CASES 5 1 \"=1+1\"\nbouton OUTILS B_CADRE \"\"\n"
              "remplir OUTILS CASES 4 1 4 3\n"},
        Rejeu{"AFillIntoAnActionPlanCellKeepsItsControlCharacterOnce", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nsaisir OUTILS CASES 4 2 \"\xC9nergie\"\nbouton OUTILS B_CADRE \"\"\n"
              "remplir OUTILS CASES 5 2 5 3\n"},
        // A check cell first in the selection is ticked by one press: the
        // press on the selection's first cell acts on it.
        Rejeu{"ACheckCellFirstInTheSelectionIsTickedByOnePress", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS CASES 2 1 4 2\ncocher OUTILS CASES 2 1\n"},
        // A fill from a source with no value enters nothing, and sorts
        // nothing.
        Rejeu{"AFillFromNoValueSortsNothing", "propre", "bouton DEBUT B_TRI \"\"\nremplir DEBUT T 2 3 2 4\n"},
        // A press on the first cell of a selection a button took the focus
        // from is a second press: a check cell there is ticked by it.
        Rejeu{"ACheckCellFirstInASelectionAButtonLeftIsTickedByOnePress", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS CASES 2 2 3 3\nbouton OUTILS B_FUSION \"\"\n"
              "cocher OUTILS CASES 2 2\n"},
        // A copy on a page none of whose grids a press selected says there
        // is nothing to copy, and leaves the clipboard as it was.
        Rejeu{"ACopyWithNoGridSelectedSaysThereIsNothingToCopy", "exemple",
              "arbre \"METAUTO.5\"\ncopier METAUTOMET ONGLETAUTO 3 1 4 1\n"},
        // A rate typed into the currency table's last entry stays in the
        // program's table: a fresh program opening the plan computes the
        // conversion from its own.
        Rejeu{"AConversionReadingTheTablesLastEntryIsNotComparedWithAFreshProgramsTable", "exemple",
              "bouton DEBUT VERS_MONNAIES \"\"\ncopier MONNAIES TABLE 4 10 5 11\ncoller MONNAIES CONVERSION 2 3 \"\"\n"
              "saisir MONNAIES TABLE 6 10 \"1,23456\"\n"},
        // A fill into the currency table's last entry goes by the cell's
        // script to the program's table, and the cell shows the table.
        Rejeu{"AFillIntoTheCurrencyTablesLastEntryGoesToTheTable", "exemple",
              "bouton DEBUT VERS_MONNAIES \"\"\nremplir MONNAIES TABLE 5 10 6 11\n"},
        // A text cell holding one token wider than its column prints it
        // broken over several lines of a grown row, no character lost: a
        // pasted figure in a label column, a percentage typed into an
        // action-plan cell, pasted dates, with and without a page range.
        Rejeu{"AFigurePastedIntoALabelPrintsBrokenInsideItsColumn", "propre",
              "coller DEBUT M 4 1 \"123456789012\\t-0,0125\\r\\n-98765432109,25\\t\xC9t\xE9\"\n"
              "bouton DEBUT VERS_OUTILS \"\"\ncoller OUTILS CASES 1 1 \"\"\nbouton OUTILS B_IMPRIME_O \"\"\n"},
        Rejeu{"APercentageTypedIntoAnActionCellPrintsBrokenInsideItsColumn", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nsaisir OUTILS CASES 5 1 \"-1234,5678%\"\nbouton OUTILS B_IMPRIME_O \"\"\n"},
        Rejeu{"PastedDatesInALabelColumnPrintBrokenInARange", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncoller OUTILS CASES 1 1 \"01/02/2025\\r\\n15/03/2025\"\n"
              "imprimer OUTILS B_IMPRIME_O \"2;3\"\n"},
        Rejeu{"PastedDatesInActionCellsPrintBrokenInARange", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncoller OUTILS CASES 4 1 \"01/02/2025\\r\\n15/03/2025\"\n"
              "imprimer OUTILS B_IMPRIME_O \"3;1\"\n"},
        Rejeu{"PastedFiguresInActionCellsPrintBrokenInARange", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\n"
              "coller OUTILS CASES 4 1 \"123456789012\\t-0,0125\\r\\n-98765432109,25\\t\xC9t\xE9\"\n"
              "imprimer OUTILS B_IMPRIME_O \"1;\"\n"},
        // A fill across a merged run writes into the run's second cell, which
        // the screen does not show: the run prints its first cell's text once.
        // A text of six lines typed into the action plan, exported to a
        // workbook and to a tab-delimited text: the workbook's cell keeps its
        // first 255 characters, the text holds it whole.
        Rejeu{"ALongActionExportedToAWorkbookKeepsItsStart", "exemple",
              "bouton DEBUT VERS_EXPORTER \"\"\narbre \"TDBPAC$2\"\nsaisir TDBPAC PAC 1 2 \""
              "\xC9""tude 1 du march\xE9"" local 2 du march\xE9"" local 3 du march\xE9"" local 4 du march\xE9"" local 5 du march\xE9"" local 6 du march\xE9"" local 7 du march\xE9"" local 8 du march\xE9"" local 9 du march\xE9"" local 10\\r\\n"
              "\xC9""tude 11 du march\xE9"" local 12 du march\xE9"" local 13 du march\xE9"" local 14 du march\xE9"" local 15 du march\xE9"" local 16 du march\xE9"" local 17 du march\xE9"" local 18 du march\xE9"" local 19 du march\xE9"" local 20\\r\\n"
              "\xC9""tude 21 du march\xE9"" local 22 du march\xE9"" local 23 du march\xE9"" local 24 du march\xE9"" local 25 du march\xE9"" local 26 du march\xE9"" local 27 du march\xE9"" local 28 du march\xE9"" local 29 du march\xE9"" local 30\\r\\n"
              "\xC9""tude 31 du march\xE9"" local 32 du march\xE9"" local 33 du march\xE9"" local 34 du march\xE9"" local 35 du march\xE9"" local 36 du march\xE9"" local 37 du march\xE9"" local 38 du march\xE9"" local 39 du march\xE9"" local 40\\r\\n"
              "\xC9""tude 41 du march\xE9"" local 42 du march\xE9"" local 43 du march\xE9"" local 44 du march\xE9"" local 45 du march\xE9"" local 46 du march\xE9"" local 47 du march\xE9"" local 48 du march\xE9"" local 49 du march\xE9"" local 50\\r\\n"
              "\xC9""tude 51 du march\xE9"" local 52 du march\xE9"" local 53 du march\xE9"" local 54 du march\xE9"" local 55 du march\xE9"" local 56 du march\xE9"" local 57 du march\xE9"" local 58 du march\xE9"" local 59 du march\xE9"" local 60"
              "\"\nbouton TDBPAC RETOUR \"\"\nbouton EXPORTER TABLEAUX \"tableaux.xls\"\n"
              "bouton EXPORTER TABLEAUX \"tableaux.txt\"\n"},
        Rejeu{"AFillAcrossAMergedRunPrintsTheRunsTextOnce", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nremplir OUTILS CASES 4 1 6 2\nbouton OUTILS B_IMPRIME_O \"\"\n"},
        // An action's figure too wide for its column prints broken over
        // the row's lines, beside a cell showing its first digit alone.
        Rejeu{"ABrokenActionBesideACellOfItsFirstDigit", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nsaisir OUTILS CASES 5 1 \"-98765432109,25\"\n"
              "bouton OUTILS B_IMPRIME_O \"\"\n"},
        // Cells emptied, then framed by a script: the frame's sides are
        // drawn, the character that holds them is no text.
        Rejeu{"EmptiedCellsFramedByAScriptPrintNoText", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\neffacer OUTILS CASES 4 2 6 2 \"oui\"\nbouton OUTILS B_CADRE \"\"\n"
              "bouton OUTILS B_IMPRIME_O \"\"\n"},
        // A revealed row whose only words are an action's prints them from
        // its top: the rows below it stay where the heights above put them.
        Rejeu{"ARevealedRowOfAnActionAloneIsPlacedByItsTop", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncoller OUTILS CASES 5 3 \"500\\r\\n5\\r\\n50\"\n"
              "bouton OUTILS B_AJOUTE \"\"\ncoller OUTILS CASES 4 2 \"\"\nimprimer OUTILS B_IMPRIME_O \"0;9\"\n"},
        // A text of sixty lines in a label of a plan of the previous
        // version: its row, taller than a page, prints cut at the page's
        // bottom, the user told so, and the rows below follow on the next
        // page: the first of them, whose arrow cell shows the same figure
        // as the cut row's, is its own row.
        Rejeu{"ARowTallerThanAPageEndsWithItsPage", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nouvrir \"ancien\"\nfleche OUTILS CASES 3 1 \"gauche\"\n"
              "saisir OUTILS CASES 1 1 \"" + EtudesCitees(60) +
              "\"\nbouton OUTILS B_IMPRIME_O \"\"\n"}),
    NomRejeu);

// Faults the checker found, mended since: each short sequence holds now.
INSTANTIATE_TEST_SUITE_P(
    Mendees, SessionRejeux,
    ::testing::Values(
        // A paste, a Delete or a fill that enters nothing leaves the plan
        // unmarked: closing then asks nothing, as nothing would be lost.
        Rejeu{"APasteIntoCellsNotOpenToEntryLeavesThePlanUnmarked", "propre",
              "coller DEBUT M 1 3 \"500\\r\\n5\\r\\n50\"\n"},
        Rejeu{"ADeleteOverAFixedLabelLeavesThePlanUnmarked", "propre", "effacer DEBUT T 1 1 1 1 \"oui\"\n"},
        Rejeu{"AFillFromAnEmptySourceLeavesThePlanUnmarked", "propre", "remplir DEBUT M 2 2 4 2\n"},
        // A new plan, or a plan opened, after a page script switched which
        // cells are editable gives what a fresh program gives.
        Rejeu{"NewPlanAfterTheForecastPageKeepsItsClosedForecasts", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nnouveau\n"},
        Rejeu{"NewPlanAfterAScriptFilledAClosedCellKeepsIt", "propre", "bouton DEBUT B_SCRIPT \"\"\nnouveau\n"},
        Rejeu{"PlanOpenedAfterTheForecastPageSavesItsEntriesAsAFreshProgram", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nbouton FINANCES RETOUR \"\"\n"},
        Rejeu{"PlanOpenedAfterTheClosingDateMovedSavesTheBytesItWasReadFrom", "propre",
              "enregistrer \"a\"\nsaisir DEBUT CHIFFRES 2 4 \"01/02/2025\"\nbouton DEBUT VERS_AUTRE \"\"\nouvrir \"a\"\n"},
        // A closing date typed on the forecast page moves its closed months
        // at once, as the plan reopened shows them.
        Rejeu{"ClosingDateTypedOnTheForecastPageShowsThePlanReopened", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nsaisir FINANCES PREVISIONS 2 9 \"01/02/2025\"\n"},
        Rejeu{"KeyTypedIntoTheClosingDateShowsThePlanReopened", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nfrapper FINANCES PREVISIONS 2 9 \"1\"\n"},
        // A visit to the forecast page, whose closing date greys the months
        // it closes each time it is shown, leaves nothing of it in a plan
        // opened or begun after it: read on a page that acts on no cell,
        // the plan saves what it was read from.
        Rejeu{"FixedPlanOpenedAfterTheForecastPageSavesAsAFreshProgram", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\nnouveau\nouvrir \"fixe\"\n"},
        Rejeu{"ResetOfAClosedCellIsGivenBackByTheReopenedPlan", "propre", "effacer DEBUT M 4 3 4 3 \"oui\"\n"},
        Rejeu{"PlanSavedBeforeTheForecastPageOpenedAfterItSavesAsAFreshProgram", "exemple",
              "enregistrer \"b\"\nbouton DEBUT VERS_FINANCES \"\"\nnouveau\nouvrir \"b\"\n"},
        // A figure a button's script made invalid is left out of its sum in
        // the plan opened again, as in the plan saved.
        Rejeu{"AFigureAScriptMadeInvalidStaysOutOfItsSumInThePlanReopened", "propre",
              "bouton DEBUT B_INVALIDE \"\"\n"},
        // Made invalid just after its entry, the figure leaves its sum.
        Rejeu{"AFigureAScriptMadeInvalidJustAfterItsEntryLeavesItsSum", "propre",
              "saisir DEBUT CHIFFRES 2 5 \"-0,5\"\nbouton DEBUT B_INVALIDE \"\"\n"},
        // A Delete over the forecast page's months leaves a month the closing
        // date closed greyed, as the plan reopened shows it.
        Rejeu{"ADeleteOverClosedMonthsLeavesThemClosed", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\neffacer FINANCES PREVISIONS 3 7 3 9 \"oui\"\n"},
        Rejeu{"ADeleteOverOpenMonthsForecastsShowsThePlanReopened", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\neffacer FINANCES PREVISIONS 5 8 6 8 \"oui\"\n"},
        // A Delete over the closing date: its script sees the date as the
        // reset leaves it (empty), not the today an empty entry reads as.
        Rejeu{"ADeleteOverTheClosingDateShowsThePlanReopened", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\neffacer FINANCES PREVISIONS 2 9 2 9 \"oui\"\n"},
        Rejeu{"ADeleteOverTheClosingDateAndItsSumShowsThePlanReopened", "exemple",
              "bouton DEBUT VERS_FINANCES \"\"\neffacer FINANCES PREVISIONS 1 8 3 10 \"oui\"\n"},
        // A text longer than a workbook cell holds is exported cut to its
        // first 255 characters, and the user is told so.
        Rejeu{"ATextTooLongForAWorkbookCellIsToldCut", "exemple",
              "bouton DEBUT VERS_GRAPHIQUE \"\"\nsaisir GRAPHIQUE DONNEES 4 2 \"" + EtudesCitees(20) +
              "\"\nbouton GRAPHIQUE RETOUR \"\"\nbouton DEBUT VERS_EXPORTER \"\"\n"
              "bouton EXPORTER TABLEAUX \"tableaux.xls\"\n"},
        // Rows moved by an entry into a column that sorts itself, by TRI or
        // by a removal keep their entries together; formulas keep their places.
        Rejeu{"EntryIntoASelfSortingColumnKeepsEveryRow", "propre", "saisir DEBUT T 2 4 \"99\"\n"},
        // The row keyed by its formula's figure keeps its place among the
        // rows keyed by entries: its figure is not hidden under theirs.
        Rejeu{"EntryIntoASelfSortingColumnKeepsTheFormulasFigure", "propre", "saisir DEBUT T 2 1 \"350\"\n"},
        Rejeu{"TriKeepsEveryRow", "propre", "bouton DEBUT B_TRI \"\"\n"},
        Rejeu{"RemovalKeepsTheFormulasOfTheRowsBelow", "propre", "copier DEBUT T 3 3 4 4\nbouton DEBUT B_CACHE \"\"\n"},
        // A date filled, pasted or fixed keeps its date, whatever its
        // sub-format shows.
        Rejeu{"DateFilledDownKeepsItsDate", "propre", "remplir DEBUT CHIFFRES 2 2 2 3\n"},
        Rejeu{"MonthNameFilledDownKeepsItsDate", "propre", "remplir DEBUT CHIFFRES 1 2 1 3\n"},
        Rejeu{"YearFilledDownKeepsItsDate", "propre", "remplir DEBUT CHIFFRES 4 2 4 3\n"},
        Rejeu{"DateCopiedAndPastedKeepsItsDate", "propre", "copier DEBUT CHIFFRES 2 2 2 2\ncoller DEBUT CHIFFRES 2 3 \"\"\n"},
        Rejeu{"MidMonthDateCopiedAndPastedKeepsItsDay", "propre",
              "copier DEBUT CHIFFRES 2 3 2 3\ncoller DEBUT CHIFFRES 2 2 \"\"\n"},
        Rejeu{"MonthNameCopiedAndPastedKeepsItsDate", "propre",
              "copier DEBUT CHIFFRES 1 3 1 3\ncoller DEBUT CHIFFRES 1 2 \"\"\n"},
        Rejeu{"YearCopiedAndPastedKeepsItsDate", "propre",
              "copier DEBUT CHIFFRES 4 3 4 3\ncoller DEBUT CHIFFRES 4 2 \"\"\n"},
        Rejeu{"DateFormulaFixedKeepsItsDate", "propre", "bouton DEBUT B_FIXE \"\"\n"},
        // A fill passes over a cell not open to entry: it keeps what it held
        // before the fill.
        Rejeu{"AFillPassesOverACellNotOpenToEntry", "propre", "remplir DEBUT CHIFFRES 2 5 2 6\n"},
        // A fill gives its targets the source's figure, not the rounded
        // text it shows.
        Rejeu{"FigureFilledRightKeepsItsDecimals", "propre",
              "saisir DEBUT CHIFFRES 2 5 \"1,23456\"\nremplir DEBUT CHIFFRES 2 5 3 5\n"},
        // The figure a formula shows, typed again in its box, becomes the
        // cell's entry.
        Rejeu{"FigureRetypedOverItsFormulaIsKept", "propre", "retaper DEBUT CHIFFRES 2 1\n"},
        // A print or an export formats each figure's value, not the
        // rounded text the screen shows.
        Rejeu{"PrintedFiguresAreTheirValues", "propre", "bouton DEBUT B_IMPRIME \"\"\n"},
        Rejeu{"ExportedFiguresAreTheirValues", "propre", "bouton DEBUT B_EXPORTE \"export.txt\"\n"},
        // A grid left with no row to print is not printed nor exported; the
        // next grid's sheet follows.
        Rejeu{"AGridWithNoRowToPrintIsLeftOutOfThePrintAndTheExports", "propre",
              "nouveau\nbouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_IMPR_SAISIE \"\"\nnouveau\n"
              "bouton DEBUT B_IMPRIME \"\"\nbouton DEBUT B_EXPORTE \"export.txt\"\nbouton DEBUT B_EXPORTE \"export.xls\"\n"},
        // The rows and columns a script sets not to print, or to print only
        // where they hold an entry, are left out of the print and the
        // exports, the others following on without a gap; a row set to
        // print in bold prints so.
        Rejeu{"RowsAndColumnsAScriptLeavesOutAreNotPrinted", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_IMPR_NON \"\"\nbouton OUTILS RETOUR \"\"\n"
              "bouton DEBUT B_IMPRIME \"\"\nbouton DEBUT B_EXPORTE \"export.txt\"\nbouton DEBUT B_EXPORTE \"export.xls\"\n"
              "effacer DEBUT CHIFFRES 2 5 5 5 \"oui\"\nbouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_IMPR_SAISIE \"\"\n"
              "bouton OUTILS RETOUR \"\"\nbouton DEBUT B_IMPRIME \"\"\nbouton DEBUT B_EXPORTE \"export.xls\"\n"
              "bouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_IMPR_TOUT \"\"\nbouton OUTILS B_IMPR_GRAS \"\"\n"
              "bouton OUTILS RETOUR \"\"\nbouton DEBUT B_IMPRIME \"\"\n"},
        // The writing box left as it was keeps its text's bytes: a plan
        // opened, or a new plan made, on the writing page saves as read.
        Rejeu{"APlanOpenedOnTheWritingPageSavesWhatItWasReadFrom", "exemple",
              "enregistrer \"a\"\nbouton DEBUT VERS_REDACTION \"\"\nouvrir \"a\"\n"},
        Rejeu{"ANewPlanOnTheWritingPageSavesAsAFreshProgram", "exemple", "bouton DEBUT VERS_REDACTION \"\"\nnouveau\n"},
        // Texts sized exactly to their lines show them all, descenders
        // included; a paged text's page and a rich text show the accents of
        // their first line whole, as the same line below another.
        Rejeu{"TheTextsPageShowsEveryLineAndAccentWhole", "propre",
              "bouton DEBUT VERS_TEXTES \"\"\nbouton TEXTES SUIVANTE \"\"\nbouton TEXTES PRECEDENTE \"\"\n"},
        // A long text's later pages start at the box's top, as its first.
        Rejeu{"ALongTextsLaterPagesStartAtTheBoxTop", "propre",
              "bouton DEBUT VERS_TEXTES \"\"\nbouton TEXTES SUIVANTE_L \"\"\nbouton TEXTES SUIVANTE_L \"\"\n"
              "bouton TEXTES PRECEDENTE_L \"\"\n"},
        // A button's script that makes figures invalid is saved with the
        // plan: the plan opened again sums them as the screen did.
        Rejeu{"AButtonScriptsInvalidationIsSavedWithThePlan", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_INVALIDE \"\"\n"},
        // A framed action-plan cell filled into another gives its content,
        // not its frame: the target keeps its own.
        Rejeu{"AFillFromAFramedCellCarriesNoFrame", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncoller OUTILS CASES 4 3 \"01/02/2025\\r\\n15/03/2025\"\n"
              "bouton OUTILS B_CADRE \"\"\ntouche OUTILS CASES 4 5 \"droite\"\nremplir OUTILS CASES 4 3 5 5\n"},
        // A box ticked recalculates what counts the boxes, as the plan
        // opened again shows it.
        Rejeu{"ATickedBoxIsCountedAtOnce", "propre", "bouton DEBUT VERS_OUTILS \"\"\ncocher OUTILS CASES 2 3\n"},
        // A column that sorts itself on formulas only loses none of their
        // figures to an entry typed over one.
        Rejeu{"AnEntryOverAFormulaKeyKeepsEveryFigureOfTheColumn", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nsaisir OUTILS TRIF 2 2 \"-15\"\n"},
        // A removal leaves no tick nor fixed text behind in the rows it frees.
        Rejeu{"ARemovalLeavesNoTickBehind", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_AJOUTE \"\"\ncocher OUTILS CASES 2 4\n"
              "copier OUTILS CASES 1 1 1 1\nbouton OUTILS B_ENLEVE \"\"\nbouton OUTILS B_AJOUTE \"\"\n"},
        Rejeu{"ARemovalOfTsRowsLeavesNoLabelBehind", "propre", "saisir DEBUT T 2 4 \"250\"\nbouton DEBUT B_CACHE \"\"\n"},
        Rejeu{"ARemovalLeavesNoArrowValueBehind", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS CASES 3 3 4 5\nbouton OUTILS B_ENLEVE \"\"\n"},
        // Margins that put the body off the paper are refused.
        Rejeu{"NegativeMarginsAreRefused", "propre", "bouton DEBUT VERS_OUTILS \"\"\nbouton OUTILS B_MARGES_NEG \"\"\n"},
        // Enter in a grid's last row scrolls no row out, and a new plan
        // starts the grid as a fresh program does.
        Rejeu{"EnterInTheLastRowLeavesANewPlanAsAFreshProgram", "exemple",
              "bouton DEBUT VERS_GRAPHIQUE \"\"\nfrapper GRAPHIQUE DONNEES 2 2 \"-0,5\"\nnouveau\n"},
        // A removal after a scroll down leaves no room below the last row
        // shown: the grid scrolls back, as the plan opened again shows it.
        Rejeu{"ARemovalAfterAScrollDownScrollsBackAsThePlanReopened", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\nsaisir BLOCS B 1 4 \"abc\"\nbouton BLOCS B_ENLEVE_B \"\"\n"}),
    NomRejeu);

// Held until the program meets them: a removal keeps what the scene gives
// every row of a block (the text alike on every row, the white code) and a
// restored fold memory keeps the freed rows folded; in a column that sorts
// itself, Delete on a typed key gives the row its own label's figure.
INSTANTIATE_TEST_SUITE_P(
    LignesLiberees, SessionRejeux,
    ::testing::Values(
        Rejeu{"DeleteOnATypedKeyKeepsTheLabelWithItsFigure", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\nsaisir OUTILS TRIF 2 1 \"35\"\nsaisir OUTILS TRIF 2 2 \"5\"\n"
              "effacer OUTILS TRIF 2 1 2 1 \"oui\"\n"},
        Rejeu{"AFreedRowKeepsTheTextsEveryRowOfTheBlockHolds", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\ncopier BLOCS B 1 2 1 2\nbouton BLOCS B_ENLEVE_B \"\"\n"},
        Rejeu{"AFreedRowStaysFoldedWhenTheFoldMemoryIsRestored", "propre",
              "bouton DEBUT VERS_OUTILS \"\"\ncopier OUTILS CASES 1 1 1 1\nbouton OUTILS B_MEMO \"\"\n"
              "bouton OUTILS B_ENLEVE \"\"\nbouton OUTILS B_RAPPEL \"\"\n"}),
    NomRejeu);

// Held until the program meets them: an entry that leaves its own cell as
// it was but whose script writes another grid marks the plan (a paste, a
// fill, a Delete of an empty cell); a removal's freed row shows the text a
// script wrote on every row of the block; a self-sorting column keyed by a
// formula reading a per-place formula of its own row moves no label away
// from its figure.
INSTANTIATE_TEST_SUITE_P(
    Formes, SessionRejeux,
    ::testing::Values(
        Rejeu{"APasteOfTheSameValueWhoseScriptWritesAnotherGridMarksThePlan", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\ncoller BLOCS S 1 1 \"5\"\n"},
        Rejeu{"AFillOfTheSameValueWhoseScriptWritesAnotherGridMarksThePlan", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\nremplir BLOCS S 1 1 1 2\n"},
        Rejeu{"ADeleteOfAnEmptyCellWhoseScriptWritesAnotherGridMarksThePlan", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\neffacer BLOCS S 1 3 1 3 \"oui\"\n"},
        Rejeu{"AFreedRowShowsTheTextAScriptWroteOnEveryRow", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\nbouton BLOCS B_TONNES \"\"\ncopier BLOCS B 1 1 1 1\n"
              "bouton BLOCS B_ENLEVE_B \"\"\n"},
        Rejeu{"AKeyReadingAPerPlaceFormulaKeepsItsLabel", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\nsaisir BLOCS G 2 1 \"250\"\n"},
        Rejeu{"AKeyTypedOverAPerPlaceFormulaReadKeepsItsLabel", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\nsaisir BLOCS HG 1 1 \"35\"\nsaisir BLOCS G 2 3 \"5\"\n"}),
    NomRejeu);

// Keys at a view's edge, each way: the cursor goes to the next stored cell
// and the view scrolls to show it, or the cursor stays at the grid's end.
// A text hidden and shown above an accented capital; an arrow and a tick
// whose script writes another grid. Prints of chosen pages: ranges in order, reversed, out of the job, not
// numbers, on OUTILS's three pages and on the sample's IMPRESSION jobs.
INSTANTIATE_TEST_SUITE_P(
    Bords, SessionRejeux,
    ::testing::Values(
        Rejeu{"RightPastTheLastColumnInViewScrollsToIt", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\ntouche BLOCS B 9 2 \"droite\"\n"},
        Rejeu{"TabPastTheLastColumnInViewScrollsToIt", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\ntouche BLOCS B 9 3 \"tab\"\n"},
        Rejeu{"DownPastTheLastRowInViewScrollsToIt", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\ntouche BLOCS B 1 4 \"bas\"\ntouche BLOCS B 1 6 \"haut\"\n"},
        Rejeu{"LeftAtTheFirstColumnInViewScrollsBack", "propre",
              "touche DEBUT CHIFFRES 5 2 \"droite+maj\"\ntouche DEBUT CHIFFRES 2 3 \"gauche+maj\"\n"},
        Rejeu{"LeftBackFromTheLastColumnScrolledTo", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\ntouche BLOCS B 9 2 \"droite\"\ntouche BLOCS B 10 2 \"gauche\"\n"
              "touche BLOCS B 13 2 \"gauche+maj\"\n"},
        Rejeu{"ATextHiddenAndShownAboveAnAccentLeavesTheScreenAsDrawnAnew", "propre",
              "bouton DEBUT VERS_TEXTES \"\"\nbouton TEXTES B_CACHER_D \"\"\nbouton TEXTES B_MONTRER_D \"\"\n"},
        // The text above shown again comes last in the shown list; the area
        // of a text over its lower edge, hidden then, is drawn again from
        // that list: the accent under the border stays whole.
        Rejeu{"ATextOverTheBorderHiddenAfterTheTextAboveWasShownAgainLeavesTheScreenAsDrawnAnew", "propre",
              "bouton DEBUT VERS_TEXTES \"\"\nbouton TEXTES B_CACHER_D \"\"\nbouton TEXTES B_MONTRER_D \"\"\n"
              "bouton TEXTES B_CACHER_P \"\"\nbouton TEXTES B_MONTRER_P \"\"\n"},
        Rejeu{"AScriptEntryOfTheSameValueByArrowAndTick", "propre",
              "bouton DEBUT VERS_BLOCS \"\"\nfleche BLOCS S 3 1 \"gauche\"\nremplir BLOCS S 2 1 2 2\ncocher BLOCS S 2 3\n"},
        Rejeu{"APrintRangeInOrder", "propre", "bouton DEBUT VERS_OUTILS \"\"\nimprimer OUTILS B_IMPRIME_O \"2;3\"\n"},
        Rejeu{"APrintRangeReversed", "propre", "bouton DEBUT VERS_OUTILS \"\"\nimprimer OUTILS B_IMPRIME_O \"3;1\"\n"},
        Rejeu{"APrintRangeOfOnePage", "propre", "bouton DEBUT VERS_OUTILS \"\"\nimprimer OUTILS B_IMPRIME_O \"2;2\"\n"},
        Rejeu{"APrintRangePastTheJob", "propre", "bouton DEBUT VERS_OUTILS \"\"\nimprimer OUTILS B_IMPRIME_O \"0;9\"\n"},
        Rejeu{"APrintRangeNotNumbers", "propre", "bouton DEBUT VERS_OUTILS \"\"\nimprimer OUTILS B_IMPRIME_O \"x;\"\n"},
        Rejeu{"APrintOfOnePageOfTheOwnScene", "propre", "imprimer DEBUT B_IMPRIME \"1;1\"\n"},
        Rejeu{"ARangeOfTheSamplesPlan", "exemple",
              "bouton DEBUT VERS_IMPRESSION \"\"\nimprimer IMPRESSION IMPRIMER_PLAN \"2;3\"\n"},
        Rejeu{"ARangeOfTheSamplesForecastsReversed", "exemple",
              "bouton DEBUT VERS_IMPRESSION \"\"\nimprimer IMPRESSION IMPRIMER_PREVISIONS \"4;2\"\n"}),
    NomRejeu);

}  // namespace
}  // namespace korv::session
