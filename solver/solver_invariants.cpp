// Facts that hold for every solution whatever its digits: a region's across
// sums and its down sums both count each of its digits once.
#include "solver/solver_scratch.h"

namespace solver {

bool CheckSumTotals(SolverScratch& s, std::vector<Finding>& findings) {
  bool differ = false;
  for (int32_t region = 0; region < s.RegionCount; ++region) {
    int32_t total[2] = {0, 0};
    bool covered = true;
    for (int32_t i = s.RegionStart[region]; i < s.RegionStart[region + 1] && covered; ++i) {
      const int32_t cell = s.RegionCells[i];
      for (int dir = 0; dir < 2; ++dir) {
        const int32_t run = s.Cells[cell].Run[dir];
        if (run == kNoRun) {
          covered = false;
        } else if (s.Runs[run].Cells[0] == cell) {
          total[dir] += s.Runs[run].Target;  // once per run, at its first cell
        }
      }
    }
    if (!covered || total[0] == total[1]) continue;
    // The seed of a region is its lowest-numbered cell, so the first in the
    // board's order.
    const SearchCell& first = s.Cells[s.RegionCells[s.RegionStart[region]]];
    Finding f{FindingKind::SumTotalsDiffer, true, first.Row, first.Col, 0, 0};
    f.AcrossTotal = total[0];
    f.DownTotal = total[1];
    findings.push_back(f);
    differ = true;
  }
  if (differ) SortFindings(findings);
  return differ;
}

}  // namespace solver
