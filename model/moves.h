// The move engine: the one path by which digits enter and leave cells. It
// keeps every run's total, free digits and solved flag, the solved-run count
// and the undo stack in step.
#pragma once

#include <cstdint>

#include "model/board.h"

namespace model {

// What the move engine tells whoever keeps the board on view: each cell it
// changed, clues included, and each placement it accepted. The defaults do
// nothing, for a board nobody watches.
struct MoveObserver {
  virtual ~MoveObserver() = default;
  virtual void CellChanged(int row, int col) { (void)row, (void)col; }
  virtual void Placed() {}
};

// Puts digit (0 empties) into cell (row, col) unless one of the cell's runs
// already holds it; a refusal is silent and changes nothing.
// Precondition: row, col <= 127 and digit <= 9, else RangeError.
// A full undo stack raises OverflowError and changes nothing.
void PlaceDigit(Board& b, MoveObserver& observer, int row, int col, int digit);

// Applies one cell's change from oldDigit to newDigit to run. A total that
// would leave 0..45 raises RangeError before anything changes.
void UpdateRun(Board& b, MoveObserver& observer, TRun& run, int oldDigit, int newDigit);

// Empties every white cell, frees every digit in runs 0..RunCount and
// empties the undo stack. Precondition: none.
void ResetPlay(Board& b);

// Takes back the last move through PlaceDigit; nothing when there is none.
void UndoMove(Board& b, MoveObserver& observer);

// Fills the white cells row by row with digits[row][col] through PlaceDigit,
// so that the undo stack holds one move per white cell and a position saved
// from it replays to the filled board (the solver's answer, say).
// Precondition: digits holds a solution of this board's cells, whose runs
// are built and whose play state is reset (ResetPlay).
void PlaceSolution(Board& b, MoveObserver& observer, const uint8_t (&digits)[kGridSize][kGridSize]);

}  // namespace model
