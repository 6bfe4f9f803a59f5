// The colours a board is painted in, as data the painter takes: the board's
// own (frame, base, cells, clues, digits) and the player's aids' (cursor,
// pencil marks, mistakes, hints, findings, highlighting). The classic
// palette is the picture the program has always drawn, colour for colour;
// the others are offered beside it and change nothing until chosen.
#pragma once

#include <cstdint>

#include "drawing/colors.h"

namespace drawing {

enum class Theme : uint8_t { Classic, Modern, Dark };
// The aids' colours: the program's own, or Okabe and Ito's set, which
// readers with any of the common colour vision deficiencies tell apart.
enum class AidScheme : uint8_t { Standard, OkabeIto };

// Highlighting: fills under the digits, each of which must stay readable on
// them, and the clues' own marks.
struct HighlightColors {
  TColor Cell;     // the highlighted cell
  TColor Run;      // the other cells of its runs
  TColor Twin;     // the other cells holding its digit
  TColor Flash;    // the cell whose digit refused a move
  TColor Need;     // the figures of what a clue still needs, on the clue cell
  TColor Done;     // the disc of a run full and right
  TColor DoneSum;  // and its sum
};

struct AidColors {
  TColor Cursor;     // the frame of the cursor cell
  TColor Marks;      // pencil marks
  TColor Warning;    // mistakes shown on request
  TColor Focus;      // the cells a hint is about
  TColor FocusLine;  // and their frame
  TColor Wrong;      // a hint's wrong digit
  TColor WrongLine;  // and its frame
  TColor Support;    // the cells a hint's reason rests on
  TColor RunLine;    // the run a hint names
  TColor BlockLine;  // the block a hint names
  HighlightColors Highlight;
  TColor Trial;  // the digits of a trial
  // The kinds of finding the check marks on the board, in the order of
  // ui's FindingMark.
  TColor Findings[10];
};

struct Palette {
  TColor Frame;     // around the board
  TColor Base;      // the base under the cells, and the outside cells
  TColor Border;    // the base's border, the grid and the playing area's frame
  TColor ClueCell;  // a black cell
  TColor ClueLine;  // its outline and diagonal
  TColor Disc;      // the disc under a clue sum
  TColor Sum;       // a sum not yet met
  TColor SumMet;    // a sum the digits after it meet
  TColor Cell;      // a white cell
  TColor CellLine;  // its outline
  TColor Digit;     // a placed digit
  TColor Caption;   // the surface's own text (the built-in title)
  // Lines, discs and text anti-aliased and the sums sized for the cell
  // rather than the font: off for the classic picture, whose seed fills
  // need exact colours.
  bool Smooth;
  AidColors Aids;
};

// Theme's palette with the aids in Scheme's colours. Classic with Standard
// is the classic picture.
Palette MakePalette(Theme Theme, AidScheme Scheme);

// The classic picture's palette, the one a painter takes when given none.
const Palette& ClassicPalette();

}  // namespace drawing
