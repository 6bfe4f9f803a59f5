// The repairs: the loosest cells of an ambiguity refilled, every other one
// blackened, and the cells of one solve's differences grouped by their runs.
#include "generate/repair.h"

#include <algorithm>

#include "solver/digit_sets.h"

using namespace model;
using namespace solver;

namespace generate {

namespace {

// Every other repair turns a cell black where it can, rather than changing
// digits: it cuts the runs a stubborn ambiguity lives in.
constexpr int kBlackenEvery = 2;
// A repair refills the runs through one cell of an ambiguity per this many
// of its cells: a wide one takes many repairs, and each solve of the whole
// board that shows it costs more than the refills.
constexpr size_t kCellsPerRefill = 8;

// The digit sets the two runs through (r, c) allow together: how loosely
// their sums pin the cell.
int Combos(const Board& b, int r, int c) {
  int across = 0, down = 0, sumA = 0, sumD = 0;
  int k = c;
  while (IsWhite(b, r, k - 1)) --k;
  for (; IsWhite(b, r, k); ++k) ++across, sumA += b.Cells[r][k].Digit;
  k = r;
  while (IsWhite(b, k - 1, c)) --k;
  for (; IsWhite(b, k, c); ++k) ++down, sumD += b.Cells[k][c].Digit;
  const DigitCombos x = CombosOf(across, sumA), y = CombosOf(down, sumD);
  return static_cast<int>((x.end - x.begin) * (y.end - y.begin));
}

}  // namespace

bool Blacken(Board& b, Cell at, Changes& changes, std::vector<int>& label,
             std::vector<Cell>& queue) {
  const Cell mirror = MirrorOf(b, at.Row, at.Col);
  changes.Touch(at.Row, at.Col);
  changes.Touch(mirror.Row, mirror.Col);
  SetBlack(b, at.Row, at.Col);
  while (CloseSingles(b)) {
  }
  return KeepLargestGroup(b, label, queue);
}

bool Repairer::Repair(Board& b, const std::vector<CellDifference>& differences, Stream& s,
                      Changes& changes) {
  const CellDifference& pick = differences[s.Rand.Below(static_cast<int>(differences.size()))];
  if (++mends_ % kBlackenEvery == 0 && CanBlacken(b, pick.Row, pick.Col)) {
    return Blacken(b, Cell{pick.Row, pick.Col}, changes, label_, queue_);
  }
  // A wide ambiguity has room for several: the loosest cells of it, one
  // per kCellsPerRefill of its cells.
  const size_t refills = 1 + differences.size() / kCellsPerRefill;
  order_.clear();
  for (size_t i = 0; i < differences.size(); ++i) {
    order_.push_back(Loose{Combos(b, differences[i].Row, differences[i].Col), i});
  }
  std::stable_sort(order_.begin(), order_.end(),
                   [](const Loose& x, const Loose& y) { return x.Combos > y.Combos; });
  bool any = false;
  for (size_t k = 0; k < refills && k < order_.size(); ++k) {
    if (s.Cancel()) return false;
    const CellDifference& d = differences[order_[k].Index];
    if (!IsWhite(b, d.Row, d.Col)) continue;  // blackened by an earlier repair
    spot_.assign(1, Cell{d.Row, d.Col});
    if (Refill(b, spot_, kStrongest, s, refilled_)) {
      for (const Cell x : refilled_.Cells) changes.Touch(x.Row, x.Col);
      any = true;
    }
  }
  return any || !s.Cancel.Seen();
}

int Repairer::GroupByRuns(const Board& b, const std::vector<CellDifference>& found) {
  // Breadth-first from each ungrouped cell along the runs through it.
  const size_t n = found.size();
  foundAt_.assign(kGridSize * kGridSize, -1);
  for (size_t k = 0; k < n; ++k)
    foundAt_[found[k].Row * kGridSize + found[k].Col] = static_cast<int>(k);
  group_.assign(n, -1);
  int groups = 0;
  for (size_t first = 0; first < n; ++first) {
    if (group_[first] >= 0) continue;
    group_[first] = groups;
    members_.clear();
    members_.push_back(first);
    for (size_t k = 0; k < members_.size(); ++k) {
      const CellDifference& x = found[members_[k]];
      for (int across = 0; across < 2; ++across) {
        const int dr = across ? 0 : 1, dc = across ? 1 : 0;
        int r = x.Row, c = x.Col;
        while (IsWhite(b, r - dr, c - dc)) r -= dr, c -= dc;
        for (; IsWhite(b, r, c); r += dr, c += dc) {
          const int j = foundAt_[r * kGridSize + c];
          if (j < 0 || group_[j] >= 0) continue;
          group_[j] = groups;
          members_.push_back(static_cast<size_t>(j));
        }
      }
    }
    ++groups;
  }
  return groups;
}

bool Repairer::RepairEach(Board& b, const SolveResult& result, Stream& s, Changes& changes) {
  found_.clear();
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      const uint8_t mine = b.Cells[r][c].Digit;
      if (IsWhite(b, r, c) && result.Digits[r][c] != mine) {
        found_.push_back(CellDifference{static_cast<uint8_t>(r), static_cast<uint8_t>(c), mine,
                                        result.Digits[r][c]});
      }
    }
  }
  if (found_.empty()) return Repair(b, result.Differences, s, changes);
  return RepairGroups(b, found_, s, changes);
}

bool Repairer::RepairGroups(Board& b, const std::vector<CellDifference>& found, Stream& s,
                            Changes& changes) {
  const int groups = GroupByRuns(b, found);
  const size_t n = found.size();
  for (int g = 0; g < groups; ++g) {
    part_.clear();
    bool white = true;
    for (size_t k = 0; k < n; ++k) {
      if (group_[k] != g) continue;
      part_.push_back(found[k]);
      white = white && IsWhite(b, found[k].Row, found[k].Col);
    }
    // An earlier repair may have blackened a cell of this group.
    if (white && !Repair(b, part_, s, changes)) return false;
  }
  return true;
}

}  // namespace generate
