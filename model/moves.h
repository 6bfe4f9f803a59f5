// The move engine: the one path by which digits enter and leave cells. It
// keeps every run's total, free digits and solved flag, the solved-run count
// and the undo stack in step.
#pragma once

#include <cstdint>

#include "model/board.h"
#include "model/clock.h"
#include "model/host.h"

// Puts digit (0 empties) into cell (row, col) unless one of the cell's runs
// already holds it; a refusal is silent and changes nothing.
// Precondition: row, col <= 127 and digit <= 9, else RangeError.
// A full undo stack raises OverflowError and changes nothing.
void PlaceDigit(Board& b, Host& host, int row, int col, int digit);

// Applies one cell's change from oldDigit to newDigit to run. A total that
// would leave 0..45 raises RangeError before anything changes.
void UpdateRun(Board& b, Host& host, TRun& run, int oldDigit, int newDigit);

// Empties every white cell, frees every digit in runs 0..RunCount, empties
// the undo stack and shows clock.BaseSeconds as the time.
void ResetPlay(Board& b, const Clock& clock, Host& host);

// Takes back the last move through PlaceDigit; nothing when there is none.
void UndoMove(Board& b, Host& host);

// Fills the white cells row by row with digits[row][col] through PlaceDigit,
// so that the undo stack holds one move per white cell and a position saved
// from it replays to the filled board (the solver's answer, say).
// Precondition: digits holds a solution of this board's cells, whose runs
// are built and whose play state is reset (ResetPlay).
void PlaceSolution(Board& b, Host& host, const uint8_t (&digits)[kGridSize][kGridSize]);
