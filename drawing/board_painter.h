// Painting the board on the drawing surface: the surface's set-up, the
// background with its base, border and grid, single cells, and the whole
// board. Cells lie where model/board_geometry.h puts them, with world y
// growing downward (the surface's axes scaled by (1, -1)).
#pragma once

#include <cstdint>
#include <string>

#include "drawing/palette.h"
#include "drawing/surface.h"
#include "model/board.h"
#include "model/marks.h"

namespace drawing {

// The texts of the cell digits, indexed by Digit: two blanks for an empty
// cell, else the full-width digit (UTF-8).
extern const std::string DigitText[10];

// Clears the picture to maroon and paints the aqua base with its black
// border and the grid lines of the playing area.
// In Colors's colours, the classic ones when null.
void DrawBackground(TMyImage2& Image, const model::Board& b, const Palette* Colors = nullptr);

// What the mistakes shown on request add to the picture: the clue discs of
// runs that break their clue and, when the puzzle's only solution is known,
// the digits that differ from it, both in clWarning. Without one (null) the
// board looks as it always has.
struct MistakeView {
  const uint8_t (*Solution)[model::kGridSize] = nullptr;  // [row][col]; null when not known
};

// What highlighting adds while it is on: the cell (Row, Col) in a strong
// fill, the other cells of its two runs in a pale one, the other cells
// holding its digit in another; the cell (FlashRow, FlashCol) that holds a
// refused digit; and beside each clue what its run still needs, the sum
// and the cells left, or the clue greyed once its run is full and right.
struct HighlightView {
  int Row = -1, Col = -1;            // -1: no cell highlighted, the clues' needs only
  int FlashRow = -1, FlashCol = -1;  // -1: nothing flashes
};

// What the player's aids add to the board: the pencil marks and the framed
// cursor cell, the mistakes and the highlighting when shown. The default adds
// nothing, and the board looks as it always did.
struct PlayAids {
  const model::Marks* Marks = nullptr;
  int CursorRow = -1, CursorCol = -1;     // -1: no frame
  const MistakeView* Mistakes = nullptr;  // null: mistakes not shown
  // While a trial runs, the digits [row][col] at its start: a digit that
  // differs is the trial's and drawn in clTrial, unless shown as a mistake.
  const uint8_t (*TrialBase)[model::kGridSize] = nullptr;
  const Palette* Colors = nullptr;           // null: the classic picture
  const HighlightView* Highlight = nullptr;  // null: highlighting off
};

// The fill of white cell (r, c) under highlighting h in colors; plain when
// it is not lit.
TColor HighlightFill(const model::Board& b, int r, int c, const HighlightView& h,
                     const HighlightColors& colors, TColor plain);

// What run Run still needs: the sum and the number of cells left empty.
// Precondition: Run in 1..RunCount and the runs built.
struct RunNeeds {
  int Sum = 0, Cells = 0;
  bool Done() const { return Sum == 0 && Cells == 0; }
};
RunNeeds NeedsOfRun(const model::Board& b, int Run);

// Paints cell (Row, Col) by its kind; digits at CellFontSize points, clue
// sums at half of it; an empty white cell's marks small and grey, each digit
// at its place of a 3 x 3 square (1 top left), unless too small to read;
// mistakes as MistakeView and highlighting as HighlightView say when the
// aids give them.
// Precondition: Row, Col in 0..127 and a white cell's Digit in 0..9, else
// RangeError; with mistakes, the runs are built.
void DrawCell(TMyImage2& Image, const model::Board& b, int Row, int Col, int CellFontSize,
              const PlayAids& aids = {});

// Sets Image up for boards as every picture of one is drawn: world (0, 0)
// in the middle, a maroon picture, Unit pixels per world unit, world y
// downward (see model/board_geometry.h), bold olive text. Precondition:
// Unit > 0.
void PrepareBoardSurface(TMyImage2& Image, int Unit, const Palette* Colors = nullptr);

// DrawBackground, every cell including the frame, then the black frame line
// around the playing area, with the aids as DrawCell. Precondition: Rows + 1, Cols + 1 <= 127, else
// RangeError after the background.
void DrawBoard(TMyImage2& Image, const model::Board& b, int CellFontSize,
               const PlayAids& aids = {});

}  // namespace drawing
