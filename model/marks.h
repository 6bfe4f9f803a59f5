// Pencil marks: the digits a player notes in white cells while solving. They
// are notes, not moves: neither the move list nor undo ever sees them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/board.h"
#include "model/board_geometry.h"
#include "model/moves.h"

namespace model {

// About 32 KB: allocate it beside the board, never on the stack.
struct Marks {
  uint16_t Digits[kGridSize][kGridSize];  // bit d = digit d noted; bit 0 never set
};

// Precondition: none.
void ClearMarks(Marks& m);

// Whether any cell holds a mark. Precondition: none.
bool AnyMarks(const Marks& m);

// Notes digit in (row, col), or takes it away when it is noted.
// Precondition: row, col in 0..127 and digit in 1..9, else RangeError.
void ToggleMark(Marks& m, int row, int col, int digit);

// digit has just gone into (row, col): no other cell of its across or down
// run can hold it any more, so it leaves their marks. The cell keeps its own
// marks, hidden under the digit until it is erased.
// Each cell whose marks changed goes to observer's CellChanged, and is
// returned, so that undo can give the digit back to them (RestoreMarks).
// Precondition: (row, col) is a cell of b's grid and digit in 0..9 (0 does nothing).
std::vector<CellIndex> StripAlongRuns(const Board& b, Marks& m, MoveObserver& observer, int row,
                                      int col, int digit);

// Notes digit again in each of cells, reporting each to observer's
// CellChanged. Precondition: cells lie in the grid and digit in 1..9.
void RestoreMarks(Marks& m, MoveObserver& observer, const std::vector<CellIndex>& cells, int digit);

// Whether (row, col) takes digits in play: a white cell of b off the clue
// row and column, the cells a click offers the digits for. The keyboard,
// the cursor, marks and hints keep to the same cells, so that a white cell
// a file leaves in row 1 or column 1 takes nothing by any way.
// Precondition: none.
bool IsPlayCell(const Board& b, int row, int col);

// The next cell that takes digits from (row, col) one step of (dRow, dCol)
// at a time, over the cells that do not; (row, col) itself when there is
// none. Precondition: (dRow, dCol) is one of the four unit steps.
void NextWhiteCell(const Board& b, int& row, int& col, int dRow, int dCol);

}  // namespace model
