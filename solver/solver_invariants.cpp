// Facts that hold for every solution whatever its digits: a region's across
// sums and its down sums both count each of its digits once, and so do the
// runs within a block of whole rows and the parts of the runs that cross it.
#include <algorithm>

#include "solver/solver_scratch.h"

using namespace model;

namespace solver {

namespace {

int MinSum(int cells) {
  return cells * (cells + 1) / 2;
}

int MaxSum(int cells) {
  return cells * (19 - cells) / 2;
}

// The least and most that inside of run's cells can add up to: distinct
// digits there, and the rest of the run distinct digits making up its target.
void PartBounds(const SearchRun& run, int inside, int& low, int& high) {
  const int outside = run.Length - inside;
  low = std::max(MinSum(inside), run.Target - MaxSum(outside));
  high = std::min(MaxSum(inside), run.Target - MinSum(outside));
}

}  // namespace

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

bool CheckBlockSums(SolverScratch& s, int rows, int cols, std::vector<Finding>& findings) {
  for (int dir = 0; dir < 2; ++dir) {
    // Lines are rows for across (dir 0), columns for down.
    const int lines = dir == 0 ? rows : cols, along = dir == 0 ? cols : rows;
    for (int first = 1; first <= lines; ++first) {
      // A block is named from its first line with a white cell.
      bool white = false;
      for (int a = 1; a <= along && !white; ++a) {
        white = (dir == 0 ? s.CellAt[first][a] : s.CellAt[a][first]) >= 0;
      }
      if (!white) continue;
      std::fill(s.Inside, s.Inside + s.RunCount, 0);
      int total = 0, low = 0, high = 0;
      bool covered = true;
      for (int last = first; last <= lines && covered; ++last) {
        for (int a = 1; a <= along; ++a) {
          const int32_t cell = dir == 0 ? s.CellAt[last][a] : s.CellAt[a][last];
          if (cell < 0) continue;
          const int32_t own = s.Cells[cell].Run[dir], cross = s.Cells[cell].Run[1 - dir];
          if (own == kNoRun || cross == kNoRun) {
            covered = false;
            break;
          }
          if (s.Runs[own].Cells[0] == cell) total += s.Runs[own].Target;
          const SearchRun& run = s.Runs[cross];
          int was[2] = {0, 0}, now[2];
          if (s.Inside[cross] > 0) PartBounds(run, s.Inside[cross], was[0], was[1]);
          PartBounds(run, ++s.Inside[cross], now[0], now[1]);
          low += now[0] - was[0];
          high += now[1] - was[1];
        }
        if (!covered || (total >= low && total <= high)) continue;
        Finding f{FindingKind::BlockSumsDiffer, dir == 0, 0, 0, 0, 0};
        (dir == 0 ? f.Row : f.Col) = static_cast<uint8_t>(first);
        f.Last = static_cast<uint8_t>(last);
        f.AcrossTotal = total;
        f.Low = low;
        f.High = high;
        findings.push_back(f);
        SortFindings(findings);
        return true;
      }
    }
  }
  return false;
}

}  // namespace solver
