// The filling: weighted digit draws, a bounded depth-first search, and the
// refills the repairs and the easing are made of.
#include "generate/fill.h"

#include <algorithm>

#include "solver/digit_sets.h"

using namespace model;
using namespace solver;

namespace generate {

namespace {

// Weights of digits 1 to 9 by the strength of the lean toward small digits.
constexpr uint32_t kWeights[kStrongest + 1][10] = {
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 9, 8, 7, 6, 5, 4, 3, 2, 1},
    {0, 81, 64, 49, 36, 25, 16, 9, 4, 1},
    {0, 729, 512, 343, 216, 125, 64, 27, 8, 1},
    {0, 6561, 4096, 2401, 1296, 625, 256, 81, 16, 1},
};

}  // namespace

// Walks outward from the cell in four directions until a cell that is not white; its own digit is
// never read. Bit 0 starts set, so empty neighbours change nothing. With 3 and 5 across and 5
// down, the digits left are 1, 2, 4, 6, 7, 8 and 9.
uint16_t FreeDigits(const Board& b, int r, int c) {
  unsigned used = 1;  // bit 0 stands for an empty cell
  for (int k = c - 1; IsWhite(b, r, k); --k) used |= 1u << b.Cells[r][k].Digit;
  for (int k = c + 1; IsWhite(b, r, k); ++k) used |= 1u << b.Cells[r][k].Digit;
  for (int k = r - 1; IsWhite(b, k, c); --k) used |= 1u << b.Cells[k][c].Digit;
  for (int k = r + 1; IsWhite(b, k, c); ++k) used |= 1u << b.Cells[k][c].Digit;
  return static_cast<uint16_t>(kAllDigits & ~used);
}

int PickDigit(uint16_t digits, bool high, int strength, Random& random) {
  uint32_t total = 0;
  for (int d = 1; d <= 9; ++d) {
    if (digits & (1u << d)) total += kWeights[strength][high ? 10 - d : d];
  }
  // At strength 1 leaning low, digits 1, 2 and 3 weigh 9, 8 and 7, in total 24; a pick of 10
  // passes 1, leaves 1 and lands on 2. An empty set would make total 0 and this a division by
  // zero.
  uint32_t pick = static_cast<uint32_t>(random.Next() % total);
  for (int d = 1; d <= 9; ++d) {
    if (!(digits & (1u << d))) continue;
    const uint32_t w = kWeights[strength][high ? 10 - d : d];
    if (pick < w) return d;
    pick -= w;
  }
  return 0;  // not reached: pick < total
}

bool Fill(Board& b, const std::vector<Cell>& todo, int strength, Stream& s) {
  const size_t n = todo.size();
  if (n == 0) return true;
  std::vector<uint16_t> left(n, 0);
  // Placing a digit and stepping back cost one step each: 10 cells get 224. The cancel is read
  // only when the count left is a multiple of 1024, 0 included.
  long steps = 64 + 16 * static_cast<long>(n);
  size_t i = 0;
  left[0] = FreeDigits(b, todo[0].Row, todo[0].Col);
  while (i < n) {
    if (--steps < 0 || ((steps & 1023) == 0 && s.Cancel())) return false;
    const Cell at = todo[i];
    // No digit is left to try here. The cell must be emptied before stepping back, or FreeDigits
    // would count its stale digit against cells tried later.
    if (left[i] == 0) {
      b.Cells[at.Row][at.Col].Digit = 0;
      if (i == 0) return false;
      --i;
      continue;
    }
    const int d = PickDigit(left[i], s.Leaning.HighAt(at.Row, at.Col), strength, s.Rand);
    // Struck off before moving on, so that coming back to this cell draws a different digit.
    left[i] = static_cast<uint16_t>(left[i] & ~(1u << d));
    b.Cells[at.Row][at.Col].Digit = static_cast<uint8_t>(d);
    if (++i < n) left[i] = FreeDigits(b, todo[i].Row, todo[i].Col);
  }
  return true;
}

bool FillAll(Board& b, Stream& s) {
  std::vector<Cell> todo;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (IsWhite(b, r, c)) todo.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
    }
  }
  return Fill(b, todo, s.Leaning.Strength, s);
}

void Refilled::Undo(Board& b) const {
  for (size_t k = 0; k < Cells.size(); ++k) b.Cells[Cells[k].Row][Cells[k].Col].Digit = Saved[k];
}

bool Refill(Board& b, const std::vector<Cell>& around, int strength, Stream& s, Refilled& out) {
  out.Cells.clear();
  out.Saved.clear();
  for (const Cell at : around) {
    if (!IsWhite(b, at.Row, at.Col)) continue;
    const bool across = s.Rand.Below(2) == 0;
    const int dr = across ? 0 : 1, dc = across ? 1 : 0;
    int r = at.Row, c = at.Col;
    while (IsWhite(b, r - dr, c - dc)) r -= dr, c -= dc;
    for (; IsWhite(b, r, c); r += dr, c += dc) {
      // Already emptied through an earlier cell's run; skipping it keeps each cell listed once
      // with its true old digit.
      if (b.Cells[r][c].Digit == 0) continue;
      out.Saved.push_back(b.Cells[r][c].Digit);
      b.Cells[r][c].Digit = 0;
      out.Cells.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
    }
  }
  // Only the copy is sorted: out.Cells must keep matching out.Saved by index for Undo.
  std::vector<Cell> todo = out.Cells;
  std::sort(todo.begin(), todo.end(),
            [](Cell x, Cell y) { return x.Row != y.Row ? x.Row < y.Row : x.Col < y.Col; });
  if (Fill(b, todo, strength, s)) return true;
  // Boxed in by the digits around: the old ones stay.
  out.Undo(b);
  return false;
}

// A black cell with no white cell after it gets 0. Nine different digits add up to 45, which fits
// the byte.
void DeriveSums(Board& b) {
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckBlack) continue;
      int across = 0, down = 0;
      for (int k = c + 1; IsWhite(b, r, k); ++k) across += b.Cells[r][k].Digit;
      for (int k = r + 1; IsWhite(b, k, c); ++k) down += b.Cells[k][c].Digit;
      cell.AcrossSum = static_cast<uint8_t>(across);
      cell.DownSum = static_cast<uint8_t>(down);
    }
  }
}

}  // namespace generate
