// The mistakes a player can be shown on request: runs whose digits already
// break their clue, and digits that differ from the puzzle's only solution.
#pragma once

#include <cstdint>

#include "model/board.h"

namespace model {

// Whether run's digits already break its clue: every cell filled to another
// total, or a total past the clue while cells are still empty.
// Precondition: run's play state is kept by the move engine.
bool RunBreaksClue(const TRun& run);

// Whether the digit in white cell (row, col) differs from solution, the
// only solution's digits [row][col]; an empty cell never does.
// Precondition: row, col <= 127.
inline bool DigitDiffers(const Board& b, const uint8_t (*solution)[kGridSize], int row, int col) {
  const uint8_t digit = b.Cells[row][col].Digit;
  return digit != 0 && digit != solution[row][col];
}

// The place on the undo stack (1..MoveCount) of the first move in force that
// put a digit other than solution's in its cell; 0 when none did. A later
// move that mended the cell does not make the first one right: the play
// after it was built on the wrong digit.
// Precondition: the moves name cells of the board.
uint16_t FirstWrongMove(const Board& b, const uint8_t (*solution)[kGridSize]);

}  // namespace model
