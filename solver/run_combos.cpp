// The combinations of a run, read from the digit-set tables.
#include "solver/run_combos.h"

#include <algorithm>
#include <cstddef>

#include "solver/digit_sets.h"

using namespace model;
namespace solver {

RunCombos CombosOfRun(int sum, int length, uint16_t placed) {
  RunCombos result;
  placed &= 0x3FE;
  uint16_t common = 0x3FE;
  bool anyFits = false;
  const DigitCombos combos = CombosOf(length, sum);
  result.Sets.reserve(static_cast<std::size_t>(combos.end - combos.begin));
  for (const uint16_t* set = combos.begin; set != combos.end; ++set) {
    const bool fits = (*set & placed) == placed;
    result.Sets.push_back({*set, fits});
    if (fits) {
      common &= *set;
      anyFits = true;
    }
  }
  // Read as people write them, smallest digits first: 127 before 136 before 235.
  std::sort(result.Sets.begin(), result.Sets.end(), [](ComboFit a, ComboFit b) {
    const unsigned differ = a.Digits ^ b.Digits;
    return (a.Digits & differ & (0u - differ)) != 0;
  });
  result.Common = anyFits ? common : 0;
  return result;
}

RunAt RunThrough(const Board& b, int row, int col, bool across) {
  RunAt run;
  if (row < 1 || row > b.Rows || col < 1 || col > b.Cols) return run;
  if (b.Cells[row][col].Kind != ckWhite) return run;
  const int dr = across ? 0 : 1, dc = across ? 1 : 0;
  // Back to the cell before the first white one: the clue cell, if any.
  int r = row, c = col;
  while (b.Cells[r][c].Kind == ckWhite) r -= dr, c -= dc;
  const TCell& head = b.Cells[r][c];
  if (head.Kind != ckBlack) return run;
  run.Sum = across ? head.AcrossSum : head.DownSum;
  if (run.Sum == 0) return run;
  run.Exists = true;
  // The frame of ckOutside cells stops the walk at the board's edge.
  for (r += dr, c += dc; b.Cells[r][c].Kind == ckWhite; r += dr, c += dc) {
    ++run.Length;
    run.Placed |= static_cast<uint16_t>(1u << b.Cells[r][c].Digit);
  }
  run.Placed &= 0x3FE;
  return run;
}

}  // namespace solver
