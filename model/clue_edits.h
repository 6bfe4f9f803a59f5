// The composer's clue edits, cell by cell, and the fresh game that makes an
// edited board playable.
#pragma once

#include "model/board.h"
#include "model/board_geometry.h"

namespace model {

// The down sum of the sum chooser: makes (row, col) black with down sum sum
// (0: none); a digit the cell held goes with its whiteness.
// Precondition: 1 <= row <= Rows, 1 <= col <= Cols, 0 <= sum <= 45, else
// RangeError and nothing changes.
void SetDownSum(Board& b, int row, int col, int sum);

// The across sum of the sum chooser, after its down sum: (row, col) black
// with across sum sum (0: none). Precondition: as SetDownSum.
void SetAcrossSum(Board& b, int row, int col, int sum);

// "□" of the sum chooser: no sums, and the cell white, except in row 1 and
// column 1, which are made black. Precondition: as SetDownSum without sum.
void ClearCell(Board& b, int row, int col);

// The right click: no sums, and the cell white, except in row 1 and column
// 1, which keep their kind. Precondition: as ClearCell.
void ClearSums(Board& b, int row, int col);

// The cell opposite (row, col) through the middle of the playing area
// (rows 2..Rows, columns 2..Cols); {0, 0} for a cell of the clue row or
// column, which has none. Precondition: as ClearCell.
CellIndex SymmetricPartner(const Board& b, int row, int col);

// Symmetry while composing: the partner of (row, col) takes the cell's
// kind, turning black without sums or white without sums; a partner that
// already has that kind keeps its sums. Returns the partner when it changed,
// else {0, 0}. Precondition: as ClearCell.
CellIndex MatchPartner(Board& b, int row, int col);

// Rebuilds the runs from the clues as edited and clears the play on them:
// no digits, no moves, no solved runs. The trial build goes on spare.
// Precondition: none. A run of more than 9 cells raises RangeError and
// leaves b as it was.
void PlayEditedBoard(Board& b, Board& spare);

}  // namespace model
