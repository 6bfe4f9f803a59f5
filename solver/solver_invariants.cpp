// Facts that hold for every solution whatever its digits: a region's across
// sums and its down sums both count each of its digits once, and so do the
// runs within a block of whole rows and the parts of the runs that cross it.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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
    // The white cells of each line in order, gathered once: every block
    // walks the lines after its first again.
    int32_t filled = 0;
    for (int line = 1; line <= lines; ++line) {
      s.LineStart[line] = filled;
      for (int a = 1; a <= along; ++a) {
        const int32_t cell = dir == 0 ? s.CellAt[line][a] : s.CellAt[a][line];
        if (cell >= 0) s.LineCells[filled++] = cell;
      }
    }
    s.LineStart[lines + 1] = filled;
    for (int first = 1; first <= lines; ++first) {
      // A block is named from its first line with a white cell.
      if (s.LineStart[first] == s.LineStart[first + 1]) continue;
      std::fill(s.Inside, s.Inside + s.RunCount, 0);
      int total = 0, low = 0, high = 0;
      bool covered = true;
      for (int last = first; last <= lines && covered; ++last) {
        for (int32_t i = s.LineStart[last]; i < s.LineStart[last + 1]; ++i) {
          const int32_t cell = s.LineCells[i];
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

namespace {

// The line a cell lies on across the lines of a block: its row for dir 0.
int LineOf(const SolverScratch& s, int dir, int32_t cell) {
  return dir == 0 ? s.Cells[cell].Row : s.Cells[cell].Col;
}

// Whether a fact with key's cells and total is kept already; if not, and
// there is room, it will be kept as fact s.FactCount.
bool KnownFact(SolverScratch& s, const FactKey& key) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (int i = 0; i < key.Length; ++i) {
    hash = (hash ^ static_cast<uint32_t>(key.Items[i])) * 0x100000001B3ull;
  }
  for (uint32_t slot = static_cast<uint32_t>(hash ^ (hash >> 32)) % kFactSlots;;
       slot = (slot + 1) % kFactSlots) {
    FactSlot& at = s.FactSlots[slot];
    if (at.Stamp != s.FactStamp) {
      at = FactSlot{s.FactStamp, s.FactCount};
      return false;
    }
    const FactKey& other = s.FactKeys[at.Fact];
    if (other.Length == key.Length && std::equal(key.Items, key.Items + key.Length, other.Items)) {
      return true;
    }
  }
}

// Keeps the fact that the cells of the partial runs inside lines
// first..last add up to inside (the side with fewer cells: inside, or
// outside with the rest of their sums), once, and only within one region.
void KeepFact(SolverScratch& s, int dir, int first, int last, const int32_t* partial, int count,
              int inside) {
  int in = 0, all = 0, targets = 0;
  for (int k = 0; k < count; ++k) {
    const SearchRun& run = s.Runs[partial[k]];
    targets += run.Target;
    all += run.Length;
    for (int i = 0; i < run.Length; ++i) {
      const int line = LineOf(s, dir, run.Cells[i]);
      in += line >= first && line <= last;
    }
  }
  if (s.RegionOf[s.Runs[partial[0]].Cells[0]] != s.RegionOf[s.Runs[partial[count - 1]].Cells[0]]) {
    return;  // regions are searched apart
  }
  const bool keepInside = 2 * in <= all;
  SumFact fact{};
  fact.Total = static_cast<int16_t>(keepInside ? inside : targets - inside);
  fact.PartCount = static_cast<uint8_t>(count);
  FactKey key;
  key.Length = 0;
  for (int k = 0; k < count; ++k) {
    const SearchRun& run = s.Runs[partial[k]];
    uint8_t n = 0;
    for (int i = 0; i < run.Length; ++i) {
      const int line = LineOf(s, dir, run.Cells[i]);
      if ((line >= first && line <= last) != keepInside) continue;
      fact.Cells[k][n++] = run.Cells[i];
      key.Items[key.Length++] = run.Cells[i];
    }
    fact.Length[k] = n;
  }
  std::sort(key.Items, key.Items + key.Length);
  key.Items[key.Length++] = fact.Total;
  // Past the table's end a fact is left out, which costs only narrowing.
  if (s.FactCount < kMaxSumFacts && !KnownFact(s, key)) {
    s.FactKeys[s.FactCount] = key;
    s.Facts[s.FactCount++] = fact;
  }
}

}  // namespace

// A block of lines holds in part only the runs that cross the line before
// its first or the line after its last, so only blocks bounded where at
// most two runs cross are looked at: few on most boards.
void FindSumFacts(SolverScratch& s, int rows, int cols) {
  if (s.FactsFound) return;
  s.FactsFound = true;
  s.FactCount = 0;
  std::fill(s.FactStart, s.FactStart + s.CellCount + 1, 0);
  if (!s.UseSumFacts) return;
  if (++s.FactStamp == 0) {
    // Once in four billion boards: the slots' stamps could match again.
    std::fill(s.FactSlots, s.FactSlots + kFactSlots, FactSlot{0, 0});
    s.FactStamp = 1;
  }
  for (int dir = 0; dir < 2; ++dir) {
    const int lines = dir == 0 ? rows : cols;
    // The crossing runs, and per gap between lines k and k + 1 how many
    // cross it, with the first two; per line, the sums of the runs along
    // it whose first cell some run crosses.
    std::vector<FactCrossing>& crossing = s.Crossing;
    std::vector<int>& crossCount = s.GapCount;
    std::vector<std::array<int32_t, 2>>& crossRuns = s.GapRuns;
    std::vector<int>& own = s.LineTargets;
    crossing.clear();
    crossCount.assign(static_cast<size_t>(lines + 1), 0);
    crossRuns.resize(static_cast<size_t>(lines + 1));
    own.assign(static_cast<size_t>(lines + 2), 0);
    for (int32_t r = 0; r < s.RunCount; ++r) {
      const SearchRun& run = s.Runs[r];
      const int32_t other = s.Cells[run.Cells[0]].Run[1 - dir];
      if (other != r) {
        // A run along the lines; one left uncovered the other way opens
        // its line below.
        if (other != kNoRun) own[static_cast<size_t>(LineOf(s, dir, run.Cells[0]))] += run.Target;
        continue;
      }
      const FactCrossing c{r, LineOf(s, dir, run.Cells[0]),
                           LineOf(s, dir, run.Cells[run.Length - 1])};
      crossing.push_back(c);
      for (int k = c.Low; k < c.High; ++k) {
        const size_t gap = static_cast<size_t>(k);
        if (crossCount[gap] < 2) crossRuns[gap][static_cast<size_t>(crossCount[gap])] = r;
        ++crossCount[gap];
      }
    }
    // A fact needs a run crossing the gap before its block's first line or
    // the one after its last, and at most two crossing each: only gaps
    // within the board are crossed, and on most boards each by more.
    if (std::none_of(crossCount.begin() + 1, crossCount.end() - 1, [](int n) { return n <= 2; })) {
      continue;
    }
    // Per line, whether a cell of it is left uncovered some way: then no
    // block holding it adds up.
    std::vector<uint8_t>& open = s.LineOpen;
    open.assign(static_cast<size_t>(lines + 2), 0);
    for (int32_t cell = 0; cell < s.CellCount; ++cell) {
      if (s.Cells[cell].Run[0] == kNoRun || s.Cells[cell].Run[1] == kNoRun) {
        open[static_cast<size_t>(LineOf(s, dir, cell))] = 1;
      }
    }
    // Sorted by last line into buckets, as the sweep below only adds up
    // the runs that end by each line; sorted[passed[h - 1]] is the first
    // run ending on line h or later.
    std::vector<int>& passed = s.EndedBy;
    std::vector<FactCrossing>& sorted = s.CrossingSorted;
    passed.assign(static_cast<size_t>(lines + 1), 0);
    for (const FactCrossing& c : crossing) ++passed[static_cast<size_t>(c.High)];
    for (int line = 1, at = 0; line <= lines; ++line) {
      const int n = passed[static_cast<size_t>(line)];
      passed[static_cast<size_t>(line)] = at;
      at += n;
    }
    sorted.resize(crossing.size());
    for (const FactCrossing& c : crossing) {
      sorted[static_cast<size_t>(passed[static_cast<size_t>(c.High)]++)] = c;
    }
    for (int first = 1; first <= lines; ++first) {
      const size_t before = static_cast<size_t>(first - 1);
      if (crossCount[before] > 2) continue;
      int along = 0, whole = 0;
      // The first crossing run not yet past; those ending before first lie
      // outside every block from it.
      size_t next = static_cast<size_t>(passed[before]);
      for (int last = first; last <= lines && !open[static_cast<size_t>(last)]; ++last) {
        along += own[static_cast<size_t>(last)];
        for (; next < sorted.size() && sorted[next].High <= last; ++next) {
          if (sorted[next].Low >= first) whole += s.Runs[sorted[next].Run].Target;
        }
        const size_t after = static_cast<size_t>(last);
        if (crossCount[after] > 2) continue;
        int32_t partial[4];
        int count = 0;
        for (size_t gap : {before, after}) {
          for (int k = 0; k < crossCount[gap]; ++k) {
            const int32_t run = crossRuns[gap][static_cast<size_t>(k)];
            if (std::find(partial, partial + count, run) == partial + count) partial[count++] = run;
          }
        }
        if (count == 0 || count > 2) continue;
        KeepFact(s, dir, first, last, partial, count, along - whole);
        if (s.FactCount == kMaxSumFacts) break;
      }
      if (s.FactCount == kMaxSumFacts) break;
    }
  }
  // The facts of each cell, counted and then placed.
  for (int32_t f = 0; f < s.FactCount; ++f) {
    for (int k = 0; k < s.Facts[f].PartCount; ++k) {
      for (int i = 0; i < s.Facts[f].Length[k]; ++i) ++s.FactStart[s.Facts[f].Cells[k][i] + 1];
    }
  }
  for (int32_t c = 0; c < s.CellCount; ++c) s.FactStart[c + 1] += s.FactStart[c];
  std::fill(s.Queued + s.RunCount, s.Queued + s.RunCount + s.FactCount, false);
  std::vector<int32_t>& placed = s.FactPlaced;
  placed.assign(s.FactStart, s.FactStart + s.CellCount);
  for (int32_t f = 0; f < s.FactCount; ++f) {
    for (int k = 0; k < s.Facts[f].PartCount; ++k) {
      for (int i = 0; i < s.Facts[f].Length[k]; ++i) {
        s.FactOf[placed[static_cast<size_t>(s.Facts[f].Cells[k][i])]++] = f;
      }
    }
  }
}

}  // namespace solver
