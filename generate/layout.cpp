// The generator's layouts: black cells scattered in a half-turn symmetry,
// long runs cut, then reshaped cell by cell until the runs by length and
// the black share are near the aim; and the checks of a finished layout.
#include "generate/layout.h"

#include <algorithm>
#include <cstdlib>

#include "generate/generator.h"

using namespace model;
using namespace solver;

namespace generate {

namespace {

// Each layout draws its black share this many per thousand either side of
// the aim, so that a batch spreads as the published puzzles do.
constexpr int kBlackSpread = 25;
// A run of 6 or more cells is cut at random with this chance per thousand
// before the reshaping, so that it starts near the aim.
constexpr int kCutLongPermille = 350;
// Cells the reshaping tries to turn, per inner cell. Past this the shares
// hardly move.
constexpr int kReshapeTries = 16;

const int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Whether the white cells around (atR, atC) stay connected through its ring
// of eight when it and the cell (r, c) and its mirror m turn black: a
// cheap, cautious stand-in for a check of the whole board, true when the
// ring, walked round, holds one stretch of white cells at most.
bool RingHoldsOneStretch(const Board& b, int atR, int atC, int r, int c, Cell m) {
  auto white = [&](int rr, int cc) {
    return IsWhite(b, rr, cc) && !(rr == r && cc == c) && !(rr == m.Row && cc == m.Col);
  };
  const int ringR[8] = {-1, -1, 0, 1, 1, 1, 0, -1}, ringC[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  int stretches = 0;
  for (int k = 0; k < 8; ++k) {
    const bool here = white(atR + ringR[k], atC + ringC[k]);
    const bool before = white(atR + ringR[(k + 7) % 8], atC + ringC[(k + 7) % 8]);
    stretches += here && !before;
  }
  return stretches <= 1;
}

// Whether the white cells stay joined now that the cells turned (one or
// two) are black: they were joined before, so it is enough that the white
// neighbours of the turned cells reach one another, and the walk stops as
// soon as they do. A walk of bounded length would be quicker, but it turns
// down the cuts whose way round is long, and long runs stay uncut. Each call
// stamps seen with a new mark, so that it is cleared once per layout, not
// per call.
bool WhiteJoined(const Board& b, const Cell (&turned)[2], std::vector<int>& seen, int& mark,
                 std::vector<Cell>& queue) {
  ++mark;
  queue.clear();
  int targets = 0;
  for (const Cell at : turned) {
    for (const auto& step : kStep) {
      const int nr = at.Row + step[0], nc = at.Col + step[1];
      if (!IsWhite(b, nr, nc) || seen[nr * kGridSize + nc] == -mark) continue;
      seen[nr * kGridSize + nc] = -mark;
      ++targets;
      if (queue.empty()) queue.push_back(Cell{static_cast<uint8_t>(nr), static_cast<uint8_t>(nc)});
    }
  }
  if (queue.empty()) return true;
  int found = 1;
  seen[queue[0].Row * kGridSize + queue[0].Col] = mark;
  for (size_t k = 0; k < queue.size() && found < targets; ++k) {
    const Cell at = queue[k];
    for (const auto& step : kStep) {
      const int nr = at.Row + step[0], nc = at.Col + step[1];
      if (!IsWhite(b, nr, nc) || seen[nr * kGridSize + nc] == mark) continue;
      found += seen[nr * kGridSize + nc] == -mark;
      seen[nr * kGridSize + nc] = mark;
      queue.push_back(Cell{static_cast<uint8_t>(nr), static_cast<uint8_t>(nc)});
    }
  }
  return found == targets;
}

// Cuts the runs above 9 cells, and some of 6 or more, by a black cell that
// leaves at least 2 cells on each side.
template <bool kAcross>
bool CutLongRuns(Board& b, Random& random) {
  bool changed = false;
  const int lines = kAcross ? b.Rows : b.Cols;
  const int length = kAcross ? b.Cols : b.Rows;
  for (int line = 2; line <= lines; ++line) {
    auto white = [&](int i) { return kAcross ? IsWhite(b, line, i) : IsWhite(b, i, line); };
    int i = 2;
    while (i <= length) {
      if (!white(i)) {
        ++i;
        continue;
      }
      int end = i;
      while (white(end + 1)) ++end;
      const int n = end - i + 1;
      const bool mustCut = n > kMaxRunLength;
      if (mustCut || (n >= 6 && random.Below(1000) < kCutLongPermille)) {
        // A cut that leaves no single cell across the run is looked for
        // from a random place on; a run too long must be cut anyway.
        const int span = n - 4, from = random.Below(span);
        int at = 0;
        for (int k = 0; k < span && at == 0; ++k) {
          const int i2 = i + 2 + (from + k) % span;
          if (kAcross ? CanBlacken(b, line, i2) : CanBlacken(b, i2, line)) at = i2;
        }
        if (at == 0 && mustCut) at = i + 2 + from;
        if (at != 0) {
          if (kAcross) {
            SetBlack(b, line, at);
          } else {
            SetBlack(b, at, line);
          }
          changed = true;
        }
      }
      i = end + 1;
    }
  }
  return changed;
}

// The runs of a layout by length, and those no layout may have (of one
// cell or of ten and more), kept up to date as cells turn.
struct Tally {
  int Runs[5] = {};
  int Bad = 0;
  int Black = 0;

  void Count(int n, int sign) {
    if (n == 0) return;
    if (n == 1 || n > kMaxRunLength) {
      Bad += sign;
    } else {
      Runs[std::min(n, 6) - 2] += sign;
    }
  }
};

int WhiteFrom(const Board& b, int r, int c, int dr, int dc) {
  int n = 0;
  for (r += dr, c += dc; IsWhite(b, r, c); r += dr, c += dc) ++n;
  return n;
}

// Turns the one cell (r, c) and counts only the two runs through it, which
// are all that change: a whole board counted again per try would make a
// large board's reshaping a thousand times slower.
void Turn(Board& b, int r, int c, Tally& t) {
  const bool white = IsWhite(b, r, c);
  const int sign = white ? 1 : -1;  // pieces gained when it turns black
  for (int axis = 0; axis < 2; ++axis) {
    const int* back = kStep[2 * axis];
    const int* ahead = kStep[2 * axis + 1];
    const int before = WhiteFrom(b, r, c, back[0], back[1]);
    const int after = WhiteFrom(b, r, c, ahead[0], ahead[1]);
    t.Count(before + after + 1, -sign);
    t.Count(before, sign);
    t.Count(after, sign);
  }
  b.Cells[r][c] = TCell{white ? ckBlack : ckWhite, 0, 0, 0, 0, 0};
  t.Black += sign;
}

// How far a layout is from the aim: the squared misses of the run counts
// and of the black count, each over its total so that both weigh alike on
// every size. The squares are whole numbers and each is divided once, so
// the result, and with it the layout for a seed, is the same on every
// machine.
double Miss(const Tally& t, const LayoutAim& aim, int targetBlack, int inner) {
  const int64_t total = t.Runs[0] + t.Runs[1] + t.Runs[2] + t.Runs[3] + t.Runs[4];
  int64_t squares = 0;  // of the misses in hundredths of a run
  for (int k = 0; k < 5; ++k) {
    const int64_t d = 100 * static_cast<int64_t>(t.Runs[k]) - aim.RunPercent[k] * total;
    squares += d * d;
  }
  const int64_t dBlack = 100 * static_cast<int64_t>(t.Black - targetBlack);
  return static_cast<double>(squares) / static_cast<double>(std::max<int64_t>(total, 1)) +
         static_cast<double>(dBlack * dBlack) / inner;
}

// Turns cells (with their mirrors) black or white where that brings the
// runs and the black share no farther from the aim, keeping the layout
// rules: a change that leaves a run of one cell or of ten, or white cells
// apart, is undone (a cell turned white joins runs of 2 or more, so only
// black ones can part the white cells).
void Reshape(Board& b, const LayoutAim& aim, int targetBlack, Random& random,
             const std::atomic<bool>* cancel, std::vector<int>& seen, std::vector<Cell>& queue) {
  const int inner = (b.Rows - 1) * (b.Cols - 1);
  Tally t;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (!IsWhite(b, r, c)) {
        ++t.Black;
        continue;
      }
      if (!IsWhite(b, r, c - 1)) t.Count(1 + WhiteFrom(b, r, c, 0, 1), 1);
      if (!IsWhite(b, r - 1, c)) t.Count(1 + WhiteFrom(b, r, c, 1, 0), 1);
    }
  }
  seen.assign(kGridSize * kGridSize, 0);
  int mark = 0;
  double miss = Miss(t, aim, targetBlack, inner);
  for (int tries = kReshapeTries * inner; tries > 0; --tries) {
    if ((tries & 4095) == 0 && cancel != nullptr && cancel->load(std::memory_order_relaxed)) return;
    const int r = 2 + random.Below(b.Rows - 1), c = 2 + random.Below(b.Cols - 1);
    const Cell m = MirrorOf(b, r, c);
    const bool pair = m.Row != r || m.Col != c;
    // Where the rings around the two cells overlap or hold several
    // stretches, only a walk over the whole board tells whether the white
    // cells stay joined; it is left until the change is otherwise taken.
    const bool walk =
        IsWhite(b, r, c) && ((pair && std::abs(r - m.Row) <= 2 && std::abs(c - m.Col) <= 2) ||
                             !RingHoldsOneStretch(b, r, c, r, c, m) ||
                             (pair && !RingHoldsOneStretch(b, m.Row, m.Col, r, c, m)));
    Tally next = t;
    Turn(b, r, c, next);
    if (pair) Turn(b, m.Row, m.Col, next);
    bool take = next.Bad == 0;
    const double nextMiss = take ? Miss(next, aim, targetBlack, inner) : miss;
    take = take && nextMiss <= miss;
    const Cell turned[2] = {Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)}, m};
    take = take && (!walk || WhiteJoined(b, turned, seen, mark, queue));
    if (!take) {
      Tally undo = next;
      if (pair) Turn(b, m.Row, m.Col, undo);
      Turn(b, r, c, undo);
      continue;
    }
    t = next;
    miss = nextMiss;
  }
}

}  // namespace

LayoutAim AimFor(int grade, bool ownRepair) {
  if (grade == 1) {
    return ownRepair ? LayoutAim{255, {37, 26, 17, 11, 9}} : LayoutAim{320, {48, 25, 14, 8, 5}};
  }
  if (grade == 2) return LayoutAim{310, {45, 26, 15, 8, 6}};
  return LayoutAim{};
}

void SetBlack(Board& b, int r, int c) {
  const Cell m = MirrorOf(b, r, c);
  b.Cells[r][c] = TCell{ckBlack, 0, 0, 0, 0, 0};
  b.Cells[m.Row][m.Col] = TCell{ckBlack, 0, 0, 0, 0, 0};
}

// A white cell alone in its row or column cannot be in a run there.
bool CloseSingles(Board& b) {
  bool changed = false;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (!IsWhite(b, r, c)) continue;
      if ((!IsWhite(b, r, c - 1) && !IsWhite(b, r, c + 1)) ||
          (!IsWhite(b, r - 1, c) && !IsWhite(b, r + 1, c))) {
        SetBlack(b, r, c);
        changed = true;
      }
    }
  }
  return changed;
}

bool CanBlacken(const Board& b, int r, int c) {
  const Cell m = MirrorOf(b, r, c);
  auto white = [&](int rr, int cc) {
    return IsWhite(b, rr, cc) && !(rr == r && cc == c) && !(rr == m.Row && cc == m.Col);
  };
  const Cell both[2] = {Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)}, m};
  if (std::abs(r - m.Row) <= 2 && std::abs(c - m.Col) <= 2 && !(r == m.Row && c == m.Col)) {
    return false;  // the two rings overlap: not worth a test of their own
  }
  for (const Cell at : both) {
    for (const auto& step : kStep) {
      const int nr = at.Row + step[0], nc = at.Col + step[1];
      if (!white(nr, nc)) continue;
      // The neighbour keeps a run along the line it shares with the cell.
      if (!white(nr + step[0], nc + step[1])) return false;
    }
    if (!RingHoldsOneStretch(b, at.Row, at.Col, r, c, m)) return false;
  }
  return true;
}

bool KeepLargestGroup(Board& b, std::vector<int>& label, std::vector<Cell>& queue) {
  label.assign(kGridSize * kGridSize, 0);
  int groups = 0, best = 0, bestSize = 0;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (!IsWhite(b, r, c) || label[r * kGridSize + c] != 0) continue;
      ++groups;
      int size = 0;
      queue.clear();
      queue.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
      label[r * kGridSize + c] = groups;
      for (size_t k = 0; k < queue.size(); ++k) {
        ++size;
        const Cell at = queue[k];
        for (const auto& step : kStep) {
          const int nr = at.Row + step[0], nc = at.Col + step[1];
          if (!IsWhite(b, nr, nc) || label[nr * kGridSize + nc] != 0) continue;
          label[nr * kGridSize + nc] = groups;
          queue.push_back(Cell{static_cast<uint8_t>(nr), static_cast<uint8_t>(nc)});
        }
      }
      if (size > bestSize) {
        bestSize = size;
        best = groups;
      }
    }
  }
  if (groups == 0) return false;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (label[r * kGridSize + c] != best) continue;
      const Cell m = MirrorOf(b, r, c);
      if (label[m.Row * kGridSize + m.Col] != best) return false;
    }
  }
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (IsWhite(b, r, c) && label[r * kGridSize + c] != best) SetBlack(b, r, c);
    }
  }
  return true;
}

bool LayOutBlackCells(Board& b, int rows, int cols, const LayoutAim& aim, Random& random,
                      const std::atomic<bool>* cancel, std::vector<int>& label,
                      std::vector<Cell>& queue) {
  b.Rows = static_cast<uint8_t>(rows);
  b.Cols = static_cast<uint8_t>(cols);
  InitGrid(b);
  const int inner = (b.Rows - 1) * (b.Cols - 1);
  const int permille = aim.BlackPermille - kBlackSpread + random.Below(2 * kBlackSpread + 1);
  const int target = inner * permille / 1000;
  int black = 0;
  for (int tries = 0; black < target && tries < 8 * inner; ++tries) {
    const int r = 2 + random.Below(b.Rows - 1), c = 2 + random.Below(b.Cols - 1);
    if (IsWhite(b, r, c) && CanBlacken(b, r, c)) {
      SetBlack(b, r, c);
      black += r == MirrorOf(b, r, c).Row && c == MirrorOf(b, r, c).Col ? 1 : 2;
    }
  }
  bool changed = true;
  while (changed) {
    changed = CutLongRuns<true>(b, random);
    changed = CutLongRuns<false>(b, random) || changed;
    changed = CloseSingles(b) || changed;
  }
  if (!KeepLargestGroup(b, label, queue)) return false;
  Reshape(b, aim, target, random, cancel, label, queue);
  return true;
}

bool MeetsLayoutRules(const Board& b) {
  int white = 0;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      const Cell m = MirrorOf(b, r, c);
      if (IsWhite(b, r, c) != IsWhite(b, m.Row, m.Col)) return false;
      if (!IsWhite(b, r, c)) continue;
      ++white;
      // The runs through the cell, measured both ways.
      const int across = 1 + WhiteFrom(b, r, c, 0, -1) + WhiteFrom(b, r, c, 0, 1);
      const int down = 1 + WhiteFrom(b, r, c, -1, 0) + WhiteFrom(b, r, c, 1, 0);
      if (across < 2 || down < 2 || across > kMaxRunLength || down > kMaxRunLength) return false;
    }
  }
  if (white == 0) return false;
  // Every white cell reached from the first one.
  std::vector<bool> seen(kGridSize * kGridSize, false);
  std::vector<Cell> queue;
  for (int r = 2; r <= b.Rows && queue.empty(); ++r) {
    for (int c = 2; c <= b.Cols && queue.empty(); ++c) {
      if (IsWhite(b, r, c)) {
        queue.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
        seen[r * kGridSize + c] = true;
      }
    }
  }
  for (size_t k = 0; k < queue.size(); ++k) {
    const Cell at = queue[k];
    for (const auto& step : kStep) {
      const int nr = at.Row + step[0], nc = at.Col + step[1];
      if (!IsWhite(b, nr, nc) || seen[nr * kGridSize + nc]) continue;
      seen[nr * kGridSize + nc] = true;
      queue.push_back(Cell{static_cast<uint8_t>(nr), static_cast<uint8_t>(nc)});
    }
  }
  return static_cast<int>(queue.size()) == white;
}

LayoutStats StatsOf(const Board& b) {
  LayoutStats s;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      ++s.InnerCells;
      s.BlackCells += !IsWhite(b, r, c);
      // A run counted at its first cell, each way.
      if (!IsWhite(b, r, c)) continue;
      if (!IsWhite(b, r, c - 1)) {
        const int n = 1 + WhiteFrom(b, r, c, 0, 1);
        if (n >= 2) ++s.Runs[std::min(n, 6) - 2];
      }
      if (!IsWhite(b, r - 1, c)) {
        const int n = 1 + WhiteFrom(b, r, c, 1, 0);
        if (n >= 2) ++s.Runs[std::min(n, 6) - 2];
      }
    }
  }
  return s;
}

}  // namespace generate
