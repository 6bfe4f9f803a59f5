// The digit sets a run can hold, weighed against the digits already in it:
// what the combinations panel shows for the runs through a cell.
#pragma once

#include <cstdint>
#include <vector>

#include "model/board.h"

namespace solver {

struct ComboFit {
  uint16_t Digits;  // bit d = digit d
  bool Fits;        // holds every digit placed in the run
};

struct RunCombos {
  // Every set of distinct digits of the run's length adding up to its sum,
  // smallest digits first (127, 136, 145, 235).
  std::vector<ComboFit> Sets;
  // The digits every fitting set holds; 0 when none fits.
  uint16_t Common = 0;
};

// The sets of length distinct digits adding up to sum, each marked by
// whether it holds every digit of placed (bit d = digit d; bit 0 ignored).
// Precondition: none; a length or sum no run can have gives no sets.
RunCombos CombosOfRun(int sum, int length, uint16_t placed);

// A run through a white cell as its clue and cells stand on the board,
// found from the clue cell without the run table, so that it holds for a
// board being edited too.
struct RunAt {
  bool Exists = false;  // a black cell heads the cells in line with a clue
  int Sum = 0;          // the clue
  int Length = 0;       // white cells from the clue to the next other cell
  uint16_t Placed = 0;  // digits in those cells
};

// The across (across true) or down run through cell (row, col).
// Precondition: none; anything but a white cell of the board gives no run.
RunAt RunThrough(const model::Board& b, int row, int col, bool across);

}  // namespace solver
