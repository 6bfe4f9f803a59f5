// The stalls: a solve without trials, each cell's hardest step, and the
// parts those needs make.
#include "compose/stalls.h"

#include <algorithm>

namespace compose {

using logic::Technique;
using model::Board;
using model::CellIndex;

// What every puzzle needs: a cell narrowed or placed by no more than these
// belongs to no part, else every cell would be a part of its own.
constexpr int kPlain = static_cast<int>(Technique::CrossSingle);

StallReport FindStalls(logic::LogicSolver& solver, const Board& b) {
  StallReport report;
  solver.LimitTrials(0);
  const logic::LogicResult plain = solver.Solve(b, false);
  solver.LimitTrials(logic::kDefaultTrials);
  // -1: not a white cell; every white cell gets a need, at least the
  // simplest technique, which places the cells no step narrowed.
  std::vector<std::vector<int>> need(b.Rows + 2, std::vector<int>(b.Cols + 2, -1));
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind != model::ckWhite) continue;
      if (plain.Digits[r][c] == 0) {
        need[r][c] = static_cast<int>(Technique::Trial);
        report.Stalled.push_back({r, c});
      } else {
        need[r][c] = 0;
      }
    }
  }
  for (const logic::Step& s : plain.Steps) {
    int& n = need[s.Row][s.Col];
    n = std::max(n, static_cast<int>(s.Tech));
  }
  std::vector<std::vector<bool>> seen(b.Rows + 2, std::vector<bool>(b.Cols + 2));
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (need[r][c] <= kPlain || seen[r][c]) continue;
      LogicPart part{static_cast<Technique>(need[r][c]), {{r, c}}};
      seen[r][c] = true;
      for (size_t i = 0; i < part.Cells.size(); ++i) {
        const CellIndex at = part.Cells[i];
        for (const CellIndex next :
             {CellIndex{at.Row - 1, at.Col}, CellIndex{at.Row + 1, at.Col},
              CellIndex{at.Row, at.Col - 1}, CellIndex{at.Row, at.Col + 1}}) {
          const int n = need[next.Row][next.Col];
          if (n > kPlain && !seen[next.Row][next.Col]) {
            seen[next.Row][next.Col] = true;
            part.Cells.push_back(next);
            part.Need = std::max(part.Need, static_cast<Technique>(n));
          }
        }
      }
      std::sort(part.Cells.begin(), part.Cells.end(), [](const CellIndex& x, const CellIndex& y) {
        return x.Row != y.Row ? x.Row < y.Row : x.Col < y.Col;
      });
      report.Parts.push_back(std::move(part));
    }
  }
  std::stable_sort(report.Parts.begin(), report.Parts.end(),
                   [](const LogicPart& x, const LogicPart& y) { return x.Need > y.Need; });
  return report;
}

}  // namespace compose
