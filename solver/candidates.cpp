// Candidates from the [length][sum] digit sets and the placed digits.
#include "solver/candidates.h"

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
  // Worked out afresh for each cell's two runs, which costs less than
  // allocating a table of every run's candidates on a large board.
  auto allowed = [&](uint16_t run) -> uint16_t {
    return run == 0 ? 0x3FE : RunCandidates(b.Runs[run]);
  };
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (!model::IsPlayCell(b, r, c) || cell.Digit != 0) continue;
      m.Digits[r][c] = allowed(cell.AcrossRun) & allowed(cell.DownRun);
    }
  }
}

}  // namespace solver
