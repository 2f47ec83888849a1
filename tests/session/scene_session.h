/*
 * Builds a five-page checker scene as one text literal, plus the long paged text that the TEXTES
 * page loads from LONG.TXT. Each page begins with its fond object, then tables, actions and
 * buttons in listing order. A table lists its grid, column and row sizes first, then cell values,
 * then attributes. Buttons reach actions and objects by page and object position, not by name, so
 * the order of objects within a page is part of the scene. Formulas chain values across pages: T
 * reads CHIFFRES, CHIFFRES reads AUTRE and T, and AUTRE reads T back.
 */
#pragma once
// The checker's own scene: what the sample lacks, on five pages.
//
// DEBUT
//   T  a block of rows 1 to 4 whose column 2 sorts itself (ascending), with
//      a formula among its entries (row 2 reads CHIFFRES); percentages in
//      column 3; constant formulas in column 4; rows 1 to 5 are the block
//      CACHERLIGNE and REVELERLIGNE act on, row 5 folded; row 6 sums
//      column 2.
//   CHIFFRES  figures, an editable formula cell (2, 1), a cell reading page
//      AUTRE, a percentage; dates of every sub-format in rows 2 and 3 (one
//      sub-format a column, so that a fill down keeps the format); a date
//      (1, 4); the closing date (2, 4), whose script switches which cells
//      of M are editable; a merged run (3..5, 4); a date formula (1, 5) and
//      figures in row 5, summed in (1, 6).
//   M  months in row 1; actual figures in row 2 open to entry in closed
//      months, forecasts in row 3 in open months.
//   Buttons: TRI, removal and reveal of rows, a currency conversion,
//   SAISIEOUCALCULFIXE, a script that changes cells, saving and loading the
//   part of page AUTRE, a script that makes a figure CHIFFRES sums
//   invalid, and the ways to AUTRE, OUTILS and TEXTES.
// AUTRE
//   H  entries and formulas reading T and H itself; the way back.
// OUTILS
//   CASES  a block of rows 1 to 4 (named CHAUT and CBAS, row 4 folded) with
//      editable labels, check cells counted in row 5, arrow cells, action-
//      plan cells with an editable merged run (4..5, 2); column 6 takes the
//      block's folds.
//   TRIF  a column that sorts itself whose keys are all editable formulas
//      reading HF.
//   INV  figures and their sums, which a button's script invalidates.
//   Buttons: removal and reveal of CASES's rows, the invalidating script,
//   fold and unfold buttons, MEMORISEPLIAGE and REMEMOREPLIAGE, frames and
//   merges of CASES's selection, a print of three pages, and margins a
//   script author could write (negative, zero, too wide).
// TEXTES
//   A text box sized exactly to its three lines, one of four Arial lines
//   starting with "É", a paged text whose pages start with "É" and its
//   buttons, a rich text starting with "État", a button caption of two
//   Times bold lines, and a long text, coded into files of its own, whose
//   pages all start with the same line, and its buttons. A text just above
//   one reading "Étape", redrawn by a script; a text a script changes
//   to "Etape" and back, and redraws, and buttons that hide and show it,
//   and the text above "Étape"; a small text PLI over the border of those
//   two, on the accent of "Étape", and buttons that hide and show it: its
//   area is drawn again from the shown list, where the text above comes
//   last once shown again.
// BLOCS
//   B  a block of rows 1 to 5 (named BHAUT and BBAS, row 5 folded) whose
//      columns hold every kind of cell a block may hold: a typed figure, a
//      formula reading it, a fixed text alike on every row ("kg") and one
//      that differs by row, a white text (its display code) alike on every
//      row, a check cell, an arrow cell, a date, a percentage, an
//      action-plan cell, a merged run, and the fold memory column 13; row
//      6 sums columns 1 and 6.
//   G  a column that sorts itself (2) whose keys are editable formulas
//      reading column 3 of their own row, itself a formula per place
//      reading HG: a row moves only where what its key reads moves too.
//   S  figures (alike on two rows, the third empty), check cells and
//      arrow cells whose script, at the end of each entry, writes "copie"
//      into CIBLE: a change the plan saves made by an entry that may
//      leave its own cell as it was.
//   Buttons: removal and reveal of its rows, MEMORISEPLIAGE and
//   REMEMOREPLIAGE on column 13, and a script that writes "t" over the
//   fixed "kg" of every row of the block.

#include <string>

namespace korv::session {

// A button's target is written as element page=P object=N, both counted from 1 in listing order,
// with the fond as object 1. B_TRI's object=5 is TRIE (DEBUT, T, CHIFFRES, M, TRIE), and
// VERS_OUTILS's page=3 is OUTILS, so inserting an object mid-page shifts every later target on
// that page. In this raw literal, \xE9, \r\n and \'c9 stay as the characters written, and the text
// must never contain )S". Case[c,r] takes the column first: T has no column 6, so Case[2,6] is
// column 2, row 6. T's Somme[2,1,2,5] range holds 100, 250, 300, 400 and the folded 500, which
// total 1550.
inline constexpr const char* kSceneSession = R"S(
scene esc=1
page
object kind=fond name="DEBUT" rect=0,0,9600,7200
object kind=tableau name="T" rect=300,300,6000,2700
  grid cols=4 rows=6 coloffset=1 rowoffset=1
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  column 2 width=1500 sort=-1 print=0,1,0,0,0,0,0,0
  column 3 width=1500 print=0,1,0,0,0,0,0,0
  column 4 width=1500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  row 4 height=450 print=0,1,0,0,0,0,0,0
  row 5 height=450 fold=-1 print=0,1,0,0,0,0,0,0
  row 6 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="Un"
  cell col=1 row=2 text="Deux"
  cell col=1 row=3 text="Trois"
  cell col=1 row=4 text="Quatre"
  cell col=1 row=5 text="Cinq"
  cell col=1 row=6 text="Total des ventes pr\xE9vues au plan"
  cell col=2 row=1 text="100"
  cell col=2 row=2 text="=DEBUT.CHIFFRES.Case[1,1]"
  cell col=2 row=3 text="300"
  cell col=2 row=4 text="400"
  cell col=2 row=5 text="500"
  cell col=2 row=6 text="=DEBUT.T.Somme[2,1,2,5]"
  cell col=3 row=1 text="0,125"
  cell col=3 row=2 text="0,5"
  cell col=3 row=3 text="0,25"
  cell col=3 row=4 text="1"
  cell col=3 row=5 text="0,75"
  cell col=4 row=1 text="=30,3-20,2-10,1"
  cell col=4 row=3 text="=AUTRE.H.Case[1,1]+1"
  attribute col=1 row=1 name="LIGTRIDEB"
  attribute col=1 row=4 name="LIGTRIFIN"
  attribute col=4 row=1 type=1 name="HAUT"
  attribute col=4 row=5 name="BAS"
  attribute col=4 row=3 type=1
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 editable=-1 type=1 bg=16777215
  attribute col=2 row=4 editable=-1 type=1 bg=16777215
  attribute col=2 row=5 editable=-1 type=1 bg=16777215
  attribute col=2 row=6 type=1
  attribute col=3 row=1 editable=-1 type=2 bg=16777215
  attribute col=3 row=2 editable=-1 type=2 bg=16777215
  attribute col=3 row=3 editable=-1 type=2 bg=16777215
  attribute col=3 row=4 editable=-1 type=2 bg=16777215
  attribute col=3 row=5 editable=-1 type=2 bg=16777215
object kind=tableau name="CHIFFRES" rect=300,3150,6000,1800
  grid cols=5 rows=6 coloffset=1 rowoffset=1
  column 1 width=1200 print=0,1,0,0,0,0,0,0
  column 2 width=1200 print=0,1,0,0,0,0,0,0
  column 3 width=1200 print=0,1,0,0,0,0,0,0
  column 4 width=1200 print=0,1,0,0,0,0,0,0
  column 5 width=1200 print=0,1,0,0,0,0,0,0
  row 1 height=300 print=0,1,0,0,0,0,0,0
  row 2 height=300 print=0,1,0,0,0,0,0,0
  row 3 height=300 print=0,1,0,0,0,0,0,0
  row 4 height=300 print=0,1,0,0,0,0,0,0
  row 5 height=300 print=0,1,0,0,0,0,0,0
  row 6 height=300 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="250"
  cell col=2 row=1 text="=DEBUT.CHIFFRES.Case[1,1]*2"
  cell col=3 row=1 text="=AUTRE.H.Case[1,1]+AUTRE.H.Case[1,2]"
  cell col=4 row=1 text="0,125"
  cell col=5 row=1 text="=DEBUT.T.Case[2,6]"
  cell col=1 row=2 text="45689"
  cell col=2 row=2 text="45689"
  cell col=3 row=2 text="45689"
  cell col=4 row=2 text="45689"
  cell col=5 row=2 text="45689"
  cell col=1 row=3 text="45366"
  cell col=2 row=3 text="45366"
  cell col=3 row=3 text="45366"
  cell col=4 row=3 text="45366"
  cell col=5 row=3 text="45366"
  cell col=1 row=4 text="45689"
  cell col=2 row=4 text="45747"
  cell col=3 row=4 text="Fusion"
  cell col=1 row=5 text="=45689"
  cell col=2 row=5 text="1234,56"
  cell col=3 row=5 text="-15"
  cell col=4 row=5 text="0,5"
  cell col=1 row=6 text="=DEBUT.CHIFFRES.Somme[2,5,5,5]"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=3 row=1 type=1
  attribute col=4 row=1 editable=-1 type=2 bg=16777215
  attribute col=5 row=1 type=1
  attribute col=1 row=2 editable=-1 type=3 subformat=1 bg=16777215
  attribute col=2 row=2 editable=-1 type=3 subformat=2 bg=16777215
  attribute col=3 row=2 editable=-1 type=3 subformat=3 bg=16777215
  attribute col=4 row=2 editable=-1 type=3 subformat=4 bg=16777215
  attribute col=5 row=2 editable=-1 type=3 subformat=5 bg=16777215
  attribute col=1 row=3 editable=-1 type=3 subformat=1 bg=16777215
  attribute col=2 row=3 editable=-1 type=3 subformat=2 bg=16777215
  attribute col=3 row=3 editable=-1 type=3 subformat=3 bg=16777215
  attribute col=4 row=3 editable=-1 type=3 subformat=4 bg=16777215
  attribute col=5 row=3 editable=-1 type=3 subformat=5 bg=16777215
  attribute col=1 row=4 editable=-1 type=3 bg=16777215
  attribute col=2 row=4 editable=-1 type=3 name="CLOTURE" bg=16777215 script="SUR FINEDITION\r\nQUE PASSEVALEUR = CLOTUREDATESAISIE('DEBUT';'M';2;2;5;2;DEBUT.CHIFFRES.Case[2,4];1)\r\nQUE PASSEVALEUR = RECALCULPAGE('DEBUT')"
  attribute col=3 row=4 merge=1
  attribute col=4 row=4 merge=2
  attribute col=5 row=4 merge=2
  attribute col=1 row=5 editable=-1 type=3 bg=16777215
  attribute col=2 row=5 editable=-1 type=1 bg=16777215
  attribute col=3 row=5 editable=-1 type=1 bg=16777215
  attribute col=4 row=5 editable=-1 type=1 bg=16777215
  attribute col=5 row=5 editable=-1 type=1 bg=16777215
  attribute col=1 row=6 type=1
object kind=tableau name="M" rect=300,5100,6000,1350
  grid cols=5 rows=3 coloffset=1 rowoffset=1
  column 1 width=1200 print=0,1,0,0,0,0,0,0
  column 2 width=1200 print=0,1,0,0,0,0,0,0
  column 3 width=1200 print=0,1,0,0,0,0,0,0
  column 4 width=1200 print=0,1,0,0,0,0,0,0
  column 5 width=1200 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=2 text="Réel"
  cell col=1 row=3 text="Prévu"
  cell col=2 row=1 text="45658"
  cell col=3 row=1 text="45689"
  cell col=4 row=1 text="45717"
  cell col=5 row=1 text="45748"
  cell col=2 row=3 text="10"
  cell col=3 row=3 text="20"
  cell col=4 row=3 text="30"
  cell col=5 row=3 text="40"
  attribute col=2 row=1 type=3 subformat=2
  attribute col=3 row=1 type=3 subformat=2
  attribute col=4 row=1 type=3 subformat=2
  attribute col=5 row=1 type=3 subformat=2
  attribute col=2 row=2 editable=-1 type=1 bg=16777215
  attribute col=3 row=2 editable=-1 type=1 bg=16777215
  attribute col=4 row=2 editable=-1 type=1 bg=16777215
  attribute col=5 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 editable=-1 type=1 bg=16777215
  attribute col=3 row=3 editable=-1 type=1 bg=16777215
  attribute col=4 row=3 editable=-1 type=1 bg=16777215
  attribute col=5 row=3 editable=-1 type=1 bg=16777215
object kind=action name="TRIE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = TRI('DEBUT';'T';1;1;4;4;3;1;0)
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B_TRI" rect=6600,300,2400,450 C1=1 D1=12632256 text="Trier"
  element page=1 object=5 param=0 events=2
object kind=action name="CACHE" A1=11 B3=1 text="QUE PASSEVALEUR = CACHERLIGNE('DEBUT';'T';'HAUT';'BAS')"
object kind=bouton name="B_CACHE" rect=6600,900,2400,450 C1=1 D1=12632256 text="Enlever"
  element page=1 object=7 param=0 events=2
object kind=action name="REVELE" A1=11 B3=1 text="QUE PASSEVALEUR = REVELERLIGNE('DEBUT';'T';'HAUT';'BAS')"
object kind=bouton name="B_REVELE" rect=6600,1500,2400,450 C1=1 D1=12632256 text="Ajouter"
  element page=1 object=9 param=0 events=2
object kind=action name="CONVERTIT" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = CONVUSERTAUX(18;8)
QUE PASSEVALEUR = CONVUSERTAUX(19;2)
QUE PASSEVALEUR = CONVINIT(18;19)
QUE PASSEVALEUR = CONVCHANGE('DEBUT';'CHIFFRES';2;5;5;5)
QUE PASSEVALEUR = CONVFIN()
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B_CONV" rect=6600,2100,2400,450 C1=1 D1=12632256 text="Convertir"
  element page=1 object=11 param=0 events=2
object kind=action name="FIXE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = SAISIEOUCALCULFIXE('DEBUT';'CHIFFRES';2;1;2;1)
QUE PASSEVALEUR = SAISIEOUCALCULFIXE('DEBUT';'CHIFFRES';1;5;1;5)
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B_FIXE" rect=6600,2700,2400,450 C1=1 D1=12632256 text="Fixer"
  element page=1 object=13 param=0 events=2
object kind=action name="SCRIPT" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = DEBUT.CHIFFRES.CaseChange[5.5,'42']
QUE PASSEVALEUR = DEBUT.M.CaseChange[2.3,'15']
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B_SCRIPT" rect=6600,3300,2400,450 C1=1 D1=12632256 text="Script"
  element page=1 object=15 param=0 events=2
object kind=action name="SAUVE" A1=11 B3=1 text="QUE PASSEVALEUR = PAGESAUVE('AUTRE')"
object kind=bouton name="B_SAUVE" rect=6600,3900,2400,450 C1=1 D1=12632256 text="Sauver"
  element page=1 object=17 param=0 events=2
object kind=action name="CHARGE" A1=11 B3=1 text="QUE PASSEVALEUR = PAGECHARGE('AUTRE')"
object kind=bouton name="B_CHARGE" rect=6600,4500,2400,450 C1=1 D1=12632256 text="Charger"
  element page=1 object=19 param=0 events=2
object kind=action name="CLOTURE_MOIS" A1=11 text="QUE PASSEVALEUR = CLOTUREDATESAISIE('DEBUT';'M';2;2;5;2;DEBUT.CHIFFRES.Case[2,4];1)"
object kind=bouton name="VERS_AUTRE" rect=6600,5100,2400,450 C1=1 D1=12632256 text="Autre"
  element page=2 object=1 param=0 events=2
object kind=action name="IMPRIME" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = IMPRIMEPREPAREDEBUT(1)
QUE PASSEVALEUR = IMPRIMEOBJET('DEBUT';'T';0)
QUE PASSEVALEUR = IMPRIMEOBJET('DEBUT';'CHIFFRES';0)
QUE PASSEVALEUR = IMPRIMEOBJET('DEBUT';'M';0)
QUE PASSEVALEUR = IMPRIMEPREPAREFIN(1)
FIN
object kind=bouton name="B_IMPRIME" rect=6600,5700,2400,450 C1=1 D1=12632256 text="Imprimer"
  element page=1 object=23 param=0 events=2
object kind=action name="EXPORTE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = EXPORTEDEBUT(1)
QUE PASSEVALEUR = EXPORTEOBJET('DEBUT';'T')
QUE PASSEVALEUR = EXPORTEOBJET('DEBUT';'CHIFFRES')
QUE PASSEVALEUR = EXPORTEOBJET('DEBUT';'M')
QUE PASSEVALEUR = EXPORTEFIN(1)
FIN
object kind=bouton name="B_EXPORTE" rect=6600,6300,2400,450 C1=1 D1=12632256 text="Exporter"
  element page=1 object=25 param=0 events=2
object kind=action name="INVALIDE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = DEBUT.CHIFFRES.Invalide[2,5,2,5]
QUE PASSEVALEUR = RECALCULPAGE('DEBUT')
FIN
object kind=bouton name="B_INVALIDE" rect=300,6600,2400,450 C1=1 D1=12632256 text="Invalider"
  element page=1 object=27 param=0 events=2
object kind=bouton name="VERS_OUTILS" rect=2900,6600,1800,450 C1=1 D1=12632256 text="Outils"
  element page=3 object=1 param=0 events=2
object kind=bouton name="VERS_TEXTES" rect=4800,6600,1700,450 C1=1 D1=12632256 text="Textes"
  element page=4 object=1 param=0 events=2
object kind=bouton name="VERS_BLOCS" rect=6600,6800,2400,350 C1=1 D1=12632256 text="Blocs"
  element page=5 object=1 param=0 events=2
page
object kind=fond name="AUTRE" rect=0,0,9600,7200
object kind=tableau name="H" rect=300,300,4800,1350
  grid cols=2 rows=3 coloffset=1 rowoffset=1
  column 1 width=2400
  column 2 width=2400
  row 1 height=450
  row 2 height=450
  row 3 height=450
  cell col=1 row=1 text="10"
  cell col=1 row=2 text="20"
  cell col=1 row=3 text="=DEBUT.T.Case[2,6]"
  cell col=2 row=1 text="=AUTRE.H.Case[1,1]+AUTRE.H.Case[1,2]"
  cell col=2 row=2 text="Note"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
  attribute col=1 row=2 editable=-1 type=1 bg=16777215
  attribute col=1 row=3 type=1
  attribute col=2 row=1 type=1
  attribute col=2 row=2 editable=-1 bg=16777215
object kind=bouton name="RETOUR" rect=600,6000,2400,600 C1=1 D1=12632256 text="Retour"
  element page=1 object=1 param=0 events=2
page
object kind=fond name="OUTILS" rect=0,0,9600,7200
object kind=tableau name="CASES" rect=300,300,6000,2250
  grid cols=6 rows=5 coloffset=1 rowoffset=1
  column 1 width=1000 print=0,1,0,0,0,0,0,0
  column 2 width=1000 print=0,1,0,0,0,0,0,0
  column 3 width=1000 print=0,1,0,0,0,0,0,0
  column 4 width=1000 print=0,1,0,0,0,0,0,0
  column 5 width=1000 print=0,1,0,0,0,0,0,0
  column 6 width=1000 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  row 4 height=450 fold=-1 print=0,1,0,0,0,0,0,0
  row 5 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="x"
  cell col=1 row=2 text="y"
  cell col=1 row=3 text="z"
  cell col=1 row=5 text="Total"
  cell col=2 row=1 text="0"
  cell col=2 row=2 text="0"
  cell col=2 row=3 text="1"
  cell col=2 row=4 text="0"
  cell col=2 row=5 text="=OUTILS.CASES.Somme[2,1,2,4]"
  cell col=3 row=1 text="2"
  cell col=3 row=2 text="1"
  cell col=3 row=3 text="5"
  cell col=4 row=1 text="Action"
  cell col=4 row=2 text="Fusion"
  cell col=4 row=3 text="Suite"
  cell col=5 row=1 text="Qui"
  cell col=5 row=3 text="Quand"
  attribute col=1 row=1 editable=-1 name="CHAUT" bg=16777215
  attribute col=1 row=2 editable=-1 bg=16777215
  attribute col=1 row=3 editable=-1 bg=16777215
  attribute col=1 row=4 editable=-1 name="CBAS" bg=16777215
  attribute col=2 row=1 bg=-14
  attribute col=2 row=2 bg=-14
  attribute col=2 row=3 bg=-14
  attribute col=2 row=4 bg=-14
  attribute col=2 row=5 type=1
  attribute col=3 row=1 file="?"
  attribute col=3 row=2 file="?"
  attribute col=3 row=3 file="?"
  attribute col=3 row=4 file="?"
  attribute col=4 row=1 editable=-1 bg=-18
  attribute col=5 row=1 editable=-1 bg=-19
  attribute col=4 row=2 editable=-1 bg=-21 merge=1
  attribute col=5 row=2 editable=-1 bg=-21 merge=2
  attribute col=4 row=3 editable=-1 bg=-18
  attribute col=5 row=3 editable=-1 bg=-22
  attribute col=4 row=4 editable=-1 bg=-18
  attribute col=5 row=4 editable=-1 bg=-18
object kind=tableau name="TRIF" rect=300,2700,3000,1350
  grid cols=2 rows=3 coloffset=1 rowoffset=1
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  column 2 width=1500 sort=-1 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="a"
  cell col=1 row=2 text="b"
  cell col=1 row=3 text="c"
  cell col=2 row=1 text="=OUTILS.HF.Case[1,1]"
  cell col=2 row=2 text="=OUTILS.HF.Case[1,2]"
  cell col=2 row=3 text="=OUTILS.HF.Case[1,3]"
  attribute col=1 row=1 name="LIGTRIDEB"
  attribute col=1 row=3 name="LIGTRIFIN"
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 editable=-1 type=1 bg=16777215
object kind=tableau name="HF" rect=3600,2700,1500,1350
  grid cols=1 rows=3 coloffset=1 rowoffset=1
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="10"
  cell col=1 row=2 text="20"
  cell col=1 row=3 text="30"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
  attribute col=1 row=2 editable=-1 type=1 bg=16777215
  attribute col=1 row=3 editable=-1 type=1 bg=16777215
object kind=tableau name="INV" rect=300,4200,3000,1800
  grid cols=2 rows=4 coloffset=1 rowoffset=1
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  column 2 width=1500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  row 4 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="100"
  cell col=1 row=2 text="200"
  cell col=1 row=3 text="300"
  cell col=1 row=4 text="=OUTILS.INV.Somme[1,1,1,3]"
  cell col=2 row=1 text="1"
  cell col=2 row=2 text="2"
  cell col=2 row=4 text="=OUTILS.INV.Somme[2,1,2,3]"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
  attribute col=1 row=2 editable=-1 type=1 bg=16777215
  attribute col=1 row=3 editable=-1 type=1 bg=16777215
  attribute col=1 row=4 type=1
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 editable=-1 type=1 bg=16777215
  attribute col=2 row=4 type=1
object kind=action name="ENLEVE" A1=11 B3=1 text="QUE PASSEVALEUR = CACHERLIGNE('OUTILS';'CASES';'CHAUT';'CBAS')"
object kind=bouton name="B_ENLEVE" rect=6600,300,2400,400 C1=1 D1=12632256 text="Enlever"
  element page=3 object=6 param=0 events=2
object kind=action name="AJOUTE" A1=11 B3=1 text="QUE PASSEVALEUR = REVELERLIGNE('OUTILS';'CASES';'CHAUT';'CBAS')"
object kind=bouton name="B_AJOUTE" rect=6600,750,2400,400 C1=1 D1=12632256 text="Ajouter"
  element page=3 object=8 param=0 events=2
object kind=action name="INVALIDE" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = OUTILS.INV.Invalide[1,1,1,1]
QUE PASSEVALEUR = ZONEGRISEAUTO('OUTILS';'INV';1;1;1;1;2;2;2;2;1)
QUE PASSEVALEUR = RECALCULPAGE('OUTILS')
FIN
object kind=bouton name="B_INVALIDE" rect=6600,1200,2400,400 C1=1 D1=12632256 text="Invalider"
  element page=3 object=10 param=0 events=2
object kind=bouton name="PLIER" rect=6600,1650,2400,400 C1=1 D1=12632256 text="Plier"
  element page=3 object=2 param=4 value="2,0,3,0" events=2
object kind=bouton name="DEPLIER" rect=6600,2100,2400,400 C1=1 D1=12632256 text="D\xE9plier"
  element page=3 object=2 param=5 value="1,0,3,0" events=2
object kind=action name="MEMO" A1=11 B3=1 text="QUE PASSEVALEUR = MEMORISEPLIAGE('OUTILS';'CASES';'CHAUT';'CBAS';6)"
object kind=bouton name="B_MEMO" rect=6600,2550,2400,400 C1=1 D1=12632256 text="M\xE9moriser"
  element page=3 object=14 param=0 events=2
object kind=action name="RAPPEL" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = REMEMOREPLIAGE('OUTILS';'CASES';'CHAUT';'CBAS';6)
QUE PASSEVALEUR = OUTILS.CASES.Reaffiche
FIN
object kind=bouton name="B_RAPPEL" rect=6600,3000,2400,400 C1=1 D1=12632256 text="Rappeler"
  element page=3 object=16 param=0 events=2
object kind=action name="CADRE" A1=11 B3=1 text="QUE PASSEVALEUR = CADREZONECHANGER('OUTILS';'CASES')"
object kind=bouton name="B_CADRE" rect=6600,3450,2400,400 C1=1 D1=12632256 text="Cadre"
  element page=3 object=18 param=0 events=2
object kind=action name="FUSION" A1=11 B3=1 text="QUE PASSEVALEUR = ZONEFUSIONCHANGER('OUTILS';'CASES')"
object kind=bouton name="B_FUSION" rect=6600,3900,2400,400 C1=1 D1=12632256 text="Fusion"
  element page=3 object=20 param=0 events=2
object kind=action name="IMPRIME_O" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = IMPRIMEPREPAREDEBUT(1)
QUE PASSEVALEUR = IMPRIMEOBJET('OUTILS';'CASES';0)
QUE PASSEVALEUR = IMPRIMESAUTEPAGE(0)
QUE PASSEVALEUR = IMPRIMEOBJET('OUTILS';'TRIF';0)
QUE PASSEVALEUR = IMPRIMESAUTEPAGE(0)
QUE PASSEVALEUR = IMPRIMEOBJET('OUTILS';'INV';0)
QUE PASSEVALEUR = IMPRIMEPREPAREFIN(1)
FIN
object kind=bouton name="B_IMPRIME_O" rect=6600,4350,2400,400 C1=1 D1=12632256 text="Imprimer"
  element page=3 object=22 param=0 events=2
object kind=action name="MARGES_NEG" A1=11 B3=1 text="QUE PASSEVALEUR = IMPRIMEMARGES(-20;15;-20;15;5;5)"
object kind=bouton name="B_MARGES_NEG" rect=6600,4800,2400,400 C1=1 D1=12632256 text="Marges n\xE9gatives"
  element page=3 object=24 param=0 events=2
object kind=action name="MARGES_ZERO" A1=11 B3=1 text="QUE PASSEVALEUR = IMPRIMEMARGES(0;0;0;0;0;0)"
object kind=bouton name="B_MARGES_ZERO" rect=6600,5250,2400,400 C1=1 D1=12632256 text="Marges nulles"
  element page=3 object=26 param=0 events=2
object kind=action name="MARGES_TROP" A1=11 B3=1 text="QUE PASSEVALEUR = IMPRIMEMARGES(150;10;150;10;5;5)"
object kind=bouton name="B_MARGES_TROP" rect=6600,5700,2400,400 C1=1 D1=12632256 text="Marges trop larges"
  element page=3 object=28 param=0 events=2
object kind=bouton name="RETOUR" rect=6600,6300,2400,450 C1=1 D1=12632256 text="Retour"
  element page=1 object=1 param=0 events=2
object kind=action name="IMPR_NON" A1=11 B3=1 text="QUE PASSEVALEUR = ZONENONIMPRIMABLE('DEBUT';'CHIFFRES';2;2;2;3)"
object kind=bouton name="B_IMPR_NON" rect=3600,4200,2700,400 C1=1 D1=12632256 text="Ne pas imprimer"
  element page=3 object=31 param=0 events=2
object kind=action name="IMPR_TOUT" A1=11 B3=1 text="QUE PASSEVALEUR = ZONEIMPRIMABLE('DEBUT';'CHIFFRES';-1;-1;-1;-1)"
object kind=bouton name="B_IMPR_TOUT" rect=3600,4650,2700,400 C1=1 D1=12632256 text="Tout imprimer"
  element page=3 object=33 param=0 events=2
object kind=action name="IMPR_SAISIE" A1=11 B3=1 text="QUE PASSEVALEUR = ZONEIMPRIMABLESISAISIE('DEBUT';'CHIFFRES';2;1;5;6)"
object kind=bouton name="B_IMPR_SAISIE" rect=3600,5100,2700,400 C1=1 D1=12632256 text="Imprimer si saisi"
  element page=3 object=35 param=0 events=2
object kind=action name="IMPR_GRAS" A1=11 B3=1 text="QUE PASSEVALEUR = ZONEFORMAT('DEBUT';'CHIFFRES';0;1;0;1;1)"
object kind=bouton name="B_IMPR_GRAS" rect=3600,5550,2700,400 C1=1 D1=12632256 text="Imprimer la 1re ligne en gras"
  element page=3 object=37 param=0 events=2
page
object kind=fond name="TEXTES" rect=0,0,9600,7200
object kind=texte name="EXACT" rect=600,600,2400,720 text="gypjq ligne 1<Cr>gypjq ligne 2<Cr>gypjq ligne 3"
object kind=texte name="ARIAL" rect=3600,600,3000,900 text="<Police Arial><Taille10>\xC9gypjq un<Cr>\xC9gypjq deux<Cr>\xC9gypjq trois<Cr>\xC9gypjq quatre"
object kind=texte name="PAGINE" rect=600,1800,3000,450 C2=1 text="<PageNombre000002><PageNumero1>\xC9tape un<PageNumero2>\xC9tape deux"
object kind=bouton name="SUIVANTE" rect=600,2400,1800,450 C1=1 D1=12632256 G4=3 text="Suivante"
  element page=4 object=4 param=1 events=2
object kind=bouton name="PRECEDENTE" rect=2700,2400,1800,450 C1=1 D1=12632256 G4=4 text="Pr\xE9c\xE9dente"
  element page=4 object=4 param=2 events=2
object kind=rtf name="RICHE" rect=600,3000,2400,900 G3=2 text=<<FIN
{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\pard\plain\f0\fs20 \'c9t\'e9 \'c0 propos\par
\pard\plain\f0\fs20 \'c9tat des lieux\par
}
FIN
object kind=bouton name="LEGENDE" rect=3600,3000,2400,510 C2=0 D1=16777215 text="<VerticalAligne2><Police Times New Roman><Taille12><Gras1>gypjq un<Cr>gypjq deux"
object kind=bouton name="RETOUR" rect=600,6000,2400,600 C1=1 D1=12632256 text="Retour"
  element page=1 object=1 param=0 events=2
object kind=texte name="LONG" rect=600,4200,4200,900 C2=1 file="LONG.TXT"
object kind=bouton name="SUIVANTE_L" rect=5100,4200,1800,450 C1=1 D1=12632256 G4=3 text="Suivante"
  element page=4 object=10 param=1 events=2
object kind=bouton name="PRECEDENTE_L" rect=5100,4800,1800,450 C1=1 D1=12632256 G4=4 text="Pr\xE9c\xE9dente"
  element page=4 object=10 param=2 events=2
object kind=texte name="DESSUS" rect=7000,600,2400,900 text="<Police Arial><Taille12>Au-dessus"
object kind=texte name="ETAPE" rect=7000,1500,2400,600 text="<Police Arial><Taille12>\xC9tape"
object kind=texte name="CHANGE" rect=7000,2250,2400,600 text="<Police Arial><Taille12>\xC9tape"
object kind=action name="SANS_ACCENT" A1=11 B3=1 text="QUE PASSEVALEUR = TEXTES.CHANGE.TexteChange['<Police Arial><Taille12>Etape']\r\nQUE PASSEVALEUR = TEXTES.CHANGE.Reaffiche"
object kind=bouton name="B_SANS_ACCENT" rect=7000,3000,2400,400 C1=1 D1=12632256 text="Sans accent"
  element page=4 object=16 param=0 events=2
object kind=action name="ACCENT" A1=11 B3=1 text="QUE PASSEVALEUR = TEXTES.CHANGE.TexteChange['<Police Arial><Taille12>\xC9tape']\r\nQUE PASSEVALEUR = TEXTES.CHANGE.Reaffiche"
object kind=bouton name="B_ACCENT" rect=7000,3450,2400,400 C1=1 D1=12632256 text="Accent"
  element page=4 object=18 param=0 events=2
object kind=bouton name="B_CACHER" rect=7000,3900,2400,400 C1=1 D1=12632256 text="Cacher"
  element page=4 object=15 param=9 events=2
object kind=bouton name="B_MONTRER" rect=7000,4350,2400,400 C1=1 D1=12632256 text="Montrer"
  element page=4 object=15 param=0 events=2
object kind=action name="REDESSINE" A1=11 B3=1 text="QUE PASSEVALEUR = TEXTES.DESSUS.Reaffiche"
object kind=bouton name="B_REDESSINE" rect=7000,4800,2400,400 C1=1 D1=12632256 text="Redessiner"
  element page=4 object=22 param=0 events=2
object kind=bouton name="B_CACHER_D" rect=7000,5250,2400,400 C1=1 D1=12632256 text="Cacher le dessus"
  element page=4 object=13 param=9 events=2
object kind=bouton name="B_MONTRER_D" rect=7000,5700,2400,400 C1=1 D1=12632256 text="Montrer le dessus"
  element page=4 object=13 param=0 events=2
object kind=texte name="PLI" rect=6900,1350,900,300 text="<Police Arial><Taille8>pli"
object kind=bouton name="B_CACHER_P" rect=7000,6150,2400,400 C1=1 D1=12632256 text="Cacher le pli"
  element page=4 object=26 param=9 events=2
object kind=bouton name="B_MONTRER_P" rect=7000,6600,2400,400 C1=1 D1=12632256 text="Montrer le pli"
  element page=4 object=26 param=0 events=2
page
object kind=fond name="BLOCS" rect=0,0,9600,7200
object kind=tableau name="B" rect=150,300,6300,1700
  grid cols=13 rows=6 coloffset=1 rowoffset=1
  column 1 width=700 print=0,1,0,0,0,0,0,0
  column 2 width=700 print=0,1,0,0,0,0,0,0
  column 3 width=700 print=0,1,0,0,0,0,0,0
  column 4 width=700 print=0,1,0,0,0,0,0,0
  column 5 width=700 print=0,1,0,0,0,0,0,0
  column 6 width=700 print=0,1,0,0,0,0,0,0
  column 7 width=700 print=0,1,0,0,0,0,0,0
  column 8 width=700 print=0,1,0,0,0,0,0,0
  column 9 width=700 print=0,1,0,0,0,0,0,0
  column 10 width=700 print=0,1,0,0,0,0,0,0
  column 11 width=700 print=0,1,0,0,0,0,0,0
  column 12 width=700 print=0,1,0,0,0,0,0,0
  column 13 width=700 print=0,1,0,0,0,0,0,0
  row 1 height=400 print=0,1,0,0,0,0,0,0
  row 2 height=400 print=0,1,0,0,0,0,0,0
  row 3 height=400 print=0,1,0,0,0,0,0,0
  row 4 height=400 print=0,1,0,0,0,0,0,0
  row 5 height=400 fold=-1 print=0,1,0,0,0,0,0,0
  row 6 height=400 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="10"
  cell col=2 row=1 text="=BLOCS.B.Case[1,1]*2"
  cell col=3 row=1 text="kg"
  cell col=4 row=1 text="Un"
  cell col=5 row=1 text="K"
  cell col=6 row=1 text="0"
  cell col=7 row=1 text="1"
  cell col=8 row=1 text="45689"
  cell col=9 row=1 text="0,1"
  cell col=10 row=1 text="Agir 1"
  cell col=11 row=1 text="Fusion 1"
  cell col=1 row=2 text="20"
  cell col=2 row=2 text="=BLOCS.B.Case[1,2]*2"
  cell col=3 row=2 text="kg"
  cell col=4 row=2 text="Deux"
  cell col=5 row=2 text="K"
  cell col=6 row=2 text="1"
  cell col=7 row=2 text="2"
  cell col=8 row=2 text="45720"
  cell col=9 row=2 text="0,2"
  cell col=10 row=2 text="Agir 2"
  cell col=11 row=2 text="Fusion 2"
  cell col=1 row=3 text="30"
  cell col=2 row=3 text="=BLOCS.B.Case[1,3]*2"
  cell col=3 row=3 text="kg"
  cell col=4 row=3 text="Trois"
  cell col=5 row=3 text="K"
  cell col=6 row=3 text="0"
  cell col=7 row=3 text="3"
  cell col=8 row=3 text="45751"
  cell col=9 row=3 text="0,3"
  cell col=10 row=3 text="Agir 3"
  cell col=11 row=3 text="Fusion 3"
  cell col=1 row=4 text="40"
  cell col=2 row=4 text="=BLOCS.B.Case[1,4]*2"
  cell col=3 row=4 text="kg"
  cell col=4 row=4 text="Quatre"
  cell col=5 row=4 text="K"
  cell col=6 row=4 text="1"
  cell col=7 row=4 text="4"
  cell col=8 row=4 text="45782"
  cell col=9 row=4 text="0,4"
  cell col=10 row=4 text="Agir 4"
  cell col=11 row=4 text="Fusion 4"
  cell col=1 row=5 text="50"
  cell col=2 row=5 text="=BLOCS.B.Case[1,5]*2"
  cell col=3 row=5 text="kg"
  cell col=4 row=5 text="Cinq"
  cell col=5 row=5 text="K"
  cell col=6 row=5 text="0"
  cell col=7 row=5 text="1"
  cell col=8 row=5 text="45813"
  cell col=9 row=5 text="0,5"
  cell col=10 row=5 text="Agir 5"
  cell col=11 row=5 text="Fusion 5"
  cell col=1 row=6 text="=BLOCS.B.Somme[1,1,1,5]"
  cell col=6 row=6 text="=BLOCS.B.Somme[6,1,6,5]"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=1 type=1
  attribute col=5 row=1 bg=-15
  attribute col=6 row=1 bg=-14
  attribute col=7 row=1 file="?"
  attribute col=8 row=1 editable=-1 type=3 bg=16777215
  attribute col=9 row=1 editable=-1 type=2 bg=16777215
  attribute col=10 row=1 editable=-1 bg=-18
  attribute col=11 row=1 editable=-1 bg=16777215 merge=1
  attribute col=12 row=1 editable=-1 bg=16777215 merge=2
  attribute col=1 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 type=1
  attribute col=5 row=2 bg=-15
  attribute col=6 row=2 bg=-14
  attribute col=7 row=2 file="?"
  attribute col=8 row=2 editable=-1 type=3 bg=16777215
  attribute col=9 row=2 editable=-1 type=2 bg=16777215
  attribute col=10 row=2 editable=-1 bg=-18
  attribute col=11 row=2 editable=-1 bg=16777215 merge=1
  attribute col=12 row=2 editable=-1 bg=16777215 merge=2
  attribute col=1 row=3 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 type=1
  attribute col=5 row=3 bg=-15
  attribute col=6 row=3 bg=-14
  attribute col=7 row=3 file="?"
  attribute col=8 row=3 editable=-1 type=3 bg=16777215
  attribute col=9 row=3 editable=-1 type=2 bg=16777215
  attribute col=10 row=3 editable=-1 bg=-18
  attribute col=11 row=3 editable=-1 bg=16777215 merge=1
  attribute col=12 row=3 editable=-1 bg=16777215 merge=2
  attribute col=1 row=4 editable=-1 type=1 bg=16777215
  attribute col=2 row=4 type=1
  attribute col=5 row=4 bg=-15
  attribute col=6 row=4 bg=-14
  attribute col=7 row=4 file="?"
  attribute col=8 row=4 editable=-1 type=3 bg=16777215
  attribute col=9 row=4 editable=-1 type=2 bg=16777215
  attribute col=10 row=4 editable=-1 bg=-18
  attribute col=11 row=4 editable=-1 bg=16777215 merge=1
  attribute col=12 row=4 editable=-1 bg=16777215 merge=2
  attribute col=1 row=5 editable=-1 type=1 bg=16777215
  attribute col=2 row=5 type=1
  attribute col=5 row=5 bg=-15
  attribute col=6 row=5 bg=-14
  attribute col=7 row=5 file="?"
  attribute col=8 row=5 editable=-1 type=3 bg=16777215
  attribute col=9 row=5 editable=-1 type=2 bg=16777215
  attribute col=10 row=5 editable=-1 bg=-18
  attribute col=11 row=5 editable=-1 bg=16777215 merge=1
  attribute col=12 row=5 editable=-1 bg=16777215 merge=2
  attribute col=13 row=1 name="BHAUT"
  attribute col=13 row=5 name="BBAS"
  attribute col=1 row=6 type=1
  attribute col=6 row=6 type=1
object kind=action name="ENLEVE_B" A1=11 B3=1 text="QUE PASSEVALEUR = CACHERLIGNE('BLOCS';'B';'BHAUT';'BBAS')"
object kind=bouton name="B_ENLEVE_B" rect=150,3300,2100,450 C1=1 D1=12632256 text="Enlever"
  element page=5 object=3 param=0 events=2
object kind=action name="AJOUTE_B" A1=11 B3=1 text="QUE PASSEVALEUR = REVELERLIGNE('BLOCS';'B';'BHAUT';'BBAS')"
object kind=bouton name="B_AJOUTE_B" rect=2450,3300,2100,450 C1=1 D1=12632256 text="Ajouter"
  element page=5 object=5 param=0 events=2
object kind=action name="MEMO_B" A1=11 B3=1 text="QUE PASSEVALEUR = MEMORISEPLIAGE('BLOCS';'B';'BHAUT';'BBAS';13)"
object kind=bouton name="B_MEMO_B" rect=4750,3300,2100,450 C1=1 D1=12632256 text="M\xE9moriser"
  element page=5 object=7 param=0 events=2
object kind=action name="RAPPEL_B" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = REMEMOREPLIAGE('BLOCS';'B';'BHAUT';'BBAS';13)
QUE PASSEVALEUR = BLOCS.B.Reaffiche
FIN
object kind=bouton name="B_RAPPEL_B" rect=7050,3300,2100,450 C1=1 D1=12632256 text="Rappeler"
  element page=5 object=9 param=0 events=2
object kind=bouton name="RETOUR" rect=600,6000,2400,600 C1=1 D1=12632256 text="Retour"
  element page=1 object=1 param=0 events=2
object kind=action name="TONNES" A1=11 B3=1 text=<<FIN
QUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'B';3;1;'t')
QUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'B';3;2;'t')
QUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'B';3;3;'t')
QUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'B';3;4;'t')
QUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'B';3;5;'t')
FIN
object kind=bouton name="B_TONNES" rect=3300,6000,2100,450 C1=1 D1=12632256 text="En tonnes"
  element page=5 object=12 param=0 events=2
object kind=tableau name="G" rect=150,3900,4500,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  column 2 width=1500 sort=-1 print=0,1,0,0,0,0,0,0
  column 3 width=1500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="a"
  cell col=1 row=2 text="b"
  cell col=1 row=3 text="c"
  cell col=2 row=1 text="=BLOCS.G.Case[3,1]*10"
  cell col=2 row=2 text="=BLOCS.G.Case[3,2]*10"
  cell col=2 row=3 text="=BLOCS.G.Case[3,3]*10"
  cell col=3 row=1 text="=BLOCS.HG.Case[1,1]"
  cell col=3 row=2 text="=BLOCS.HG.Case[1,2]"
  cell col=3 row=3 text="=BLOCS.HG.Case[1,3]"
  attribute col=1 row=1 name="LIGTRIDEB"
  attribute col=1 row=3 name="LIGTRIFIN"
  attribute col=2 row=1 editable=-1 type=1 bg=16777215
  attribute col=2 row=2 editable=-1 type=1 bg=16777215
  attribute col=2 row=3 editable=-1 type=1 bg=16777215
  attribute col=3 row=1 type=1
  attribute col=3 row=2 type=1
  attribute col=3 row=3 type=1
object kind=tableau name="HG" rect=4800,3900,1500,1350
  grid cols=1 rows=3 coloffset=1 rowoffset=1
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="10"
  cell col=1 row=2 text="20"
  cell col=1 row=3 text="30"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215
  attribute col=1 row=2 editable=-1 type=1 bg=16777215
  attribute col=1 row=3 editable=-1 type=1 bg=16777215
object kind=tableau name="S" rect=6600,3900,2700,1350
  grid cols=3 rows=3 coloffset=1 rowoffset=1
  column 1 width=900 print=0,1,0,0,0,0,0,0
  column 2 width=900 print=0,1,0,0,0,0,0,0
  column 3 width=900 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  row 2 height=450 print=0,1,0,0,0,0,0,0
  row 3 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="5"
  cell col=1 row=2 text="5"
  cell col=2 row=1 text="0"
  cell col=2 row=2 text="0"
  cell col=2 row=3 text="1"
  cell col=3 row=1 text="1"
  cell col=3 row=2 text="1"
  cell col=3 row=3 text="2"
  attribute col=1 row=1 editable=-1 type=1 bg=16777215 script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=1 row=2 editable=-1 type=1 bg=16777215 script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=1 row=3 editable=-1 type=1 bg=16777215 script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=2 row=1 bg=-14 script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=2 row=2 bg=-14 script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=2 row=3 bg=-14 script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=3 row=1 file="?" script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=3 row=2 file="?" script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
  attribute col=3 row=3 file="?" script="SUR FINEDITION\r\nQUE PASSEVALEUR = CASECHANGEVARIABLE('BLOCS';'CIBLE';1;1;'copie')"
object kind=tableau name="CIBLE" rect=6600,5400,1500,450
  grid cols=1 rows=1 coloffset=1 rowoffset=1
  column 1 width=1500 print=0,1,0,0,0,0,0,0
  row 1 height=450 print=0,1,0,0,0,0,0,0
  cell col=1 row=1 text="vide"
)S";

// The long text LONG.TXT of TEXTES: four pages of 300 lines, a form feed
// before each page but the first; each page starts with the same line.
inline std::string TexteLongSession() {
    // This is an ordinary literal, so the text built here holds real bytes, unlike the escapes
    // left as written in the raw scene above. The font tags are written only once, ahead of page
    // 1, and nothing repeats them after a form feed. Any font change on a later page would need
    // its own tags after that page's separator.
    std::string t = "<Police Arial><Taille10>";
    // p runs from 1 to 4, giving four pages. It also numbers the line labels, so each page's lines
    // can be told apart even though every page opens with the same line.
    for (int p = 1; p <= 4; ++p) {
        // The separator is added only before pages 2 to 4, so there are three form feeds and no
        // leading one. The previous page's last line has no trailing \r\n, so the form feed comes
        // right after text such as "ligne 1.299 gypjq".
        if (p > 1) t += '\f';
        // This shared opening line is what makes every page begin alike. \xC9 becomes one byte
        // here, and the escape stops at 't' because 't' is not a hex digit. If the word after it
        // started with a digit or a letter from a to f, that character would be absorbed into the
        // escape instead.
        t += "\xC9tape gypjq";
        // l runs from 1 to 299, so with the opening line each page has 300 lines. Each added line
        // starts with \r\n, so the page never ends with a line break. For p=2 and l=7 this appends
        // "\r\nligne 2.7 gypjq". std::to_string adds no padding, so the labels widen from "1.9" to
        // "1.10" and again at "1.100".
        for (int l = 1; l < 300; ++l) t += "\r\nligne " + std::to_string(p) + "." + std::to_string(l) + " gypjq";
    }
    // The result holds 4 pages of 300 lines, 1200 lines in all, with three form feeds and a single
    // font prefix. It is returned by value and rebuilt on every call.
    return t;
}

}  // namespace korv::session
