// Candidates from the [length][sum] digit sets and the placed digits.
#include "solver/candidates.h"

#include <cstddef>
#include <vector>

#include "solver/digit_sets.h"

using namespace model;
namespace solver {

uint16_t RunCandidates(const TRun& run) {
  // A digit is placed in the run exactly when the move engine took it out of Free.
  const uint16_t placed = static_cast<uint16_t>(~run.Free & 0x3FE);
  uint16_t fits = 0;
  const DigitCombos combos = CombosOf(run.Length, run.Target);
  for (const uint16_t* set = combos.begin; set != combos.end; ++set) {
    if ((*set & placed) == placed) fits |= *set;
  }
  return static_cast<uint16_t>(fits & ~placed);
}

void FillCandidates(const Board& b, model::Marks& m) {
  // Each run once, not once for each of its cells.
  std::vector<uint16_t> allowed(std::size_t{b.RunCount} + 1);
  allowed[0] = 0x3FE;  // no run in that direction: nothing to narrow
  for (int k = 1; k <= b.RunCount; ++k) allowed[k] = RunCandidates(b.Runs[k]);
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckWhite || cell.Digit != 0) continue;
      m.Digits[r][c] = allowed[cell.AcrossRun] & allowed[cell.DownRun];
    }
  }
}

}  // namespace solver
