// The sum of a closed block of rows or columns: the blocks of a layout whose
// runs fix the sum of a few cells, and the steps that sum allows.
#include <algorithm>
#include <vector>

#include "logic/engine.h"

namespace logic {

namespace {

constexpr uint16_t Bit(int d) {
  return static_cast<uint16_t>(1u << d);
}

// The cells of a block's crossing runs that lie inside it (or, with
// outside, outside it), sorted, into block.
void CollectCells(const Layout& l, const std::vector<int32_t>& crossing, int dir, int first,
                  int last, bool outside, LogicBlock& block) {
  block.CellCount = 0;
  for (int32_t r : crossing) {
    const LogicRun& run = l.Runs[r];
    for (int i = 0; i < run.Length; ++i) {
      const LogicCell& c = l.Cells[run.Cells[i]];
      const int line = dir == 0 ? c.Row : c.Col;
      if ((line < first || line > last) == outside) block.Cells[block.CellCount++] = run.Cells[i];
    }
  }
  std::sort(block.Cells, block.Cells + block.CellCount);
}

bool ShareRun(const LogicCell& a, const LogicCell& b) {
  return (a.Run[0] >= 0 && a.Run[0] == b.Run[0]) || (a.Run[1] >= 0 && a.Run[1] == b.Run[1]);
}

Step BlockStep(const Layout& l, const State& s, const LogicBlock& block, int32_t cell,
               const int32_t* open, int openCount) {
  Step step;
  step.Tech = Technique::BlockSum;
  step.Row = l.Cells[cell].Row;
  step.Col = l.Cells[cell].Col;
  step.Block = block.Ref;
  step.Total = static_cast<uint8_t>(block.Total);
  for (int i = 0; i < block.CellCount; ++i) {
    if (block.Cells[i] == cell) continue;
    const LogicCell& c = l.Cells[block.Cells[i]];
    step.Cells[step.CellCount++] = CellRef{c.Row, c.Col};
  }
  // The runs that cross the block: a row block's down runs, a column
  // block's across runs.
  const int cross = block.Ref.Rows ? 1 : 0;
  int32_t named = -1;
  for (int i = 0; i < openCount; ++i) {
    const int32_t run = l.Cells[open[i]].Run[cross];
    if (run < 0 || run == named) continue;
    AddRun(step, s, l.Runs[run]);
    named = run;
  }
  return step;
}

enum class BlockFound { kNothing, kStep, kContradiction };

BlockFound TryBlock(const Layout& l, const State& s, const LogicBlock& block, Step& step) {
  int32_t open[9];
  int openCount = 0, rest = block.Total, low = 0, high = 0;
  for (int i = 0; i < block.CellCount; ++i) {
    const int32_t cell = block.Cells[i];
    const uint16_t cand = s.Cand[cell];
    if (s.Placed[cell]) {
      rest -= __builtin_ctz(cand);
      continue;
    }
    if (cand == 0) return BlockFound::kContradiction;
    open[openCount++] = cell;
    low += __builtin_ctz(cand);
    high += 31 - __builtin_clz(cand);
  }
  if (rest < low || rest > high) return BlockFound::kContradiction;
  if (openCount == 1) {
    const int32_t cell = open[0];
    if (s.Cand[cell] == Bit(rest)) return BlockFound::kNothing;
    // low <= rest <= high, so rest is a digit; it may still be a crossed-out one.
    if (!(s.Cand[cell] & Bit(rest))) return BlockFound::kContradiction;
    step = BlockStep(l, s, block, cell, open, openCount);
    step.Placed = static_cast<uint8_t>(rest);
    step.Digits = Bit(rest);
    return BlockFound::kStep;
  }
  if (openCount != 2) return BlockFound::kNothing;
  const bool distinct = ShareRun(l.Cells[open[0]], l.Cells[open[1]]);
  uint16_t allowed[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const uint16_t mine = s.Cand[open[i]], other = s.Cand[open[1 - i]];
    for (int d = 1; d <= 9; ++d) {
      const int e = rest - d;
      if (!(mine & Bit(d)) || e < 1 || e > 9 || !(other & Bit(e))) continue;
      if (!(distinct && d == e)) allowed[i] |= Bit(d);
    }
    if (!allowed[i]) return BlockFound::kContradiction;
  }
  for (int i = 0; i < 2; ++i) {
    const uint16_t removed = s.Cand[open[i]] & ~allowed[i];
    if (!removed) continue;
    step = BlockStep(l, s, block, open[i], open, openCount);
    step.Removed = removed;
    step.Digits = allowed[i];
    return BlockFound::kStep;
  }
  return BlockFound::kNothing;
}

}  // namespace

void AddBlocks(Layout& l) {
  l.Blocks.clear();
  int rows = 0, cols = 0;
  for (const LogicCell& c : l.Cells) {
    rows = std::max(rows, int{c.Row});
    cols = std::max(cols, int{c.Col});
  }
  std::vector<int32_t> at(static_cast<size_t>((rows + 1) * (cols + 1)), -1);
  for (size_t i = 0; i < l.Cells.size(); ++i) {
    at[static_cast<size_t>(l.Cells[i].Row * (cols + 1) + l.Cells[i].Col)] = static_cast<int32_t>(i);
  }
  std::vector<uint8_t> inside(l.Runs.size(), 0);
  std::vector<int32_t> touched, crossing;
  for (int dir = 0; dir < 2; ++dir) {
    // Rows hold their across runs whole (dir 0), columns their down runs.
    const int lines = dir == 0 ? rows : cols, along = dir == 0 ? cols : rows;
    const auto cellAt = [&](int line, int a) {
      return dir == 0 ? at[static_cast<size_t>(line * (cols + 1) + a)]
                      : at[static_cast<size_t>(a * (cols + 1) + line)];
    };
    for (int first = 1; first <= lines; ++first) {
      // A block is named from its first line with a white cell.
      bool named = false;
      for (int a = 1; a <= along && !named; ++a) named = cellAt(first, a) >= 0;
      if (!named) continue;
      for (int32_t r : touched) inside[static_cast<size_t>(r)] = 0;
      touched.clear();
      // The sums of the runs held whole, of the crossing runs held whole,
      // and of every crossing run that enters the block.
      int wholeTotal = 0, crossInside = 0, crossTouching = 0;
      int inCells = 0, outCells = 0;  // cells inside and outside of the runs sticking out
      int32_t anchor = -1;            // the block's first cell, to name it
      for (int last = first; last <= lines; ++last) {
        bool white = false, covered = true;
        for (int a = 1; a <= along && covered; ++a) {
          const int32_t cell = cellAt(last, a);
          if (cell < 0) continue;
          white = true;
          if (anchor < 0) anchor = cell;
          const int32_t own = l.Cells[cell].Run[dir], cross = l.Cells[cell].Run[1 - dir];
          // A cell that one direction leaves uncovered counts in one total only.
          if (own < 0 || cross < 0) {
            covered = false;
            break;
          }
          if (l.Runs[own].Cells[0] == cell) wholeTotal += l.Runs[own].Sum;
          const LogicRun& run = l.Runs[cross];
          uint8_t& k = inside[static_cast<size_t>(cross)];
          if (k == 0) {
            touched.push_back(cross);
            crossTouching += run.Sum;
          } else {
            inCells -= k;
            outCells -= run.Length - k;
          }
          if (++k < run.Length) {
            inCells += k;
            outCells += run.Length - k;
          } else {
            crossInside += run.Sum;
          }
        }
        if (!covered) break;
        // A line without white cells adds nothing the block before it lacks.
        if (!white) continue;
        if (inCells == 0) {
          // Nothing sticks out: both directions count the same cells.
          if (wholeTotal != crossInside) {
            l.Blocks.push_back(LogicBlock{
                {dir == 0, false, static_cast<uint8_t>(first), static_cast<uint8_t>(last)},
                wholeTotal - crossInside,
                0,
                {anchor}});
          }
          continue;
        }
        if (inCells > 9 && outCells > 9) continue;
        crossing.clear();
        for (int32_t r : touched) {
          if (inside[static_cast<size_t>(r)] < l.Runs[r].Length) crossing.push_back(r);
        }
        for (const bool outside : {false, true}) {
          if ((outside ? outCells : inCells) > 9) continue;
          LogicBlock block{
              {dir == 0, outside, static_cast<uint8_t>(first), static_cast<uint8_t>(last)},
              outside ? crossTouching - wholeTotal : wholeTotal - crossInside,
              0,
              {}};
          CollectCells(l, crossing, dir, first, last, outside, block);
          l.Blocks.push_back(block);
        }
      }
    }
  }
  // The fewest cells first, as a person tries them; of blocks that fix the
  // same cells alike, the first found is kept.
  const auto less = [](const LogicBlock& x, const LogicBlock& y) {
    if (x.CellCount != y.CellCount) return x.CellCount < y.CellCount;
    const int32_t *xs = x.Cells, *ys = y.Cells;
    const auto [xd, yd] = std::mismatch(xs, xs + x.CellCount, ys);
    if (xd != xs + x.CellCount) return *xd < *yd;
    return x.Total < y.Total;
  };
  std::stable_sort(l.Blocks.begin(), l.Blocks.end(), less);
  l.Blocks.erase(std::unique(l.Blocks.begin(), l.Blocks.end(),
                             [&](const LogicBlock& x, const LogicBlock& y) {
                               return !less(x, y) && !less(y, x);
                             }),
                 l.Blocks.end());
}

bool FindBlockSum(const Layout& l, State& s, Step& step) {
  if (!s.BlocksDirty) return false;
  for (const LogicBlock& block : l.Blocks) {
    switch (TryBlock(l, s, block, step)) {
      case BlockFound::kStep:
        return true;
      case BlockFound::kContradiction:
        s.Contradiction = true;
        // A block with no cells keeps the cell that names it first.
        s.Where = block.Cells[0];
        return false;
      case BlockFound::kNothing:
        break;
    }
  }
  s.BlocksDirty = false;
  return false;
}

}  // namespace logic
