// Swappable rectangles: an index of the runs' digits, the trade test on four
// corners, and a new digit for one of them.
#include "generate/rectangles.h"

#include <algorithm>

using namespace model;

namespace generate {

namespace {

// Scans for swappable rectangles after a change: each repair may make a
// new one, and a few scans settle nearly all.
constexpr int kRectanglePasses = 8;

}  // namespace

void RectangleBreaker::IndexRuns(const Board& b) {
  const size_t n = kGridSize * kGridSize;
  acrossHead_.assign(n, -1);
  downHead_.assign(n, -1);
  acrossUsed_.assign(n, 0);
  downUsed_.assign(n, 0);
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (!IsWhite(b, r, c)) continue;
      const int i = r * kGridSize + c;
      acrossHead_[i] = IsWhite(b, r, c - 1) ? acrossHead_[i - 1] : i;
      downHead_[i] = IsWhite(b, r - 1, c) ? downHead_[i - kGridSize] : i;
      acrossUsed_[acrossHead_[i]] |= static_cast<uint16_t>(1u << b.Cells[r][c].Digit);
      downUsed_[downHead_[i]] |= static_cast<uint16_t>(1u << b.Cells[r][c].Digit);
    }
  }
}

// Whether the four corners of a rectangle, two cells of one across run
// over two of another, each pair also sharing a down run, can trade t
// between them (a up, b down, c down, d up) with every run keeping its
// sum and no run repeating a digit: a second solution. Indexes as
// IndexRuns.
bool RectangleBreaker::Swappable(const Board& b, int a, int bi, int c, int d) const {
  const auto digit = [&](int i) { return b.Cells[i / kGridSize][i % kGridSize].Digit; };
  const int da = digit(a), db = digit(bi), dc = digit(c), dd = digit(d);
  const auto others = [](uint16_t used, int x, int y) {
    return static_cast<unsigned>(used & ~(1u << x) & ~(1u << y));
  };
  const unsigned top = others(acrossUsed_[acrossHead_[a]], da, db);
  const unsigned bottom = others(acrossUsed_[acrossHead_[c]], dc, dd);
  const unsigned leftSide = others(downUsed_[downHead_[a]], da, dc);
  const unsigned rightSide = others(downUsed_[downHead_[bi]], db, dd);
  const int low = std::max(std::max(1 - da, db - 9), std::max(dc - 9, 1 - dd));
  const int high = std::min(std::min(9 - da, db - 1), std::min(dc - 1, 9 - dd));
  for (int t = low; t <= high; ++t) {
    if (t == 0) continue;
    const int na = da + t, nb = db - t, nc = dc - t, nd = dd + t;
    if (na == nb || nc == nd || na == nc || nb == nd) continue;
    if (((top >> na) | (top >> nb) | (bottom >> nc) | (bottom >> nd) | (leftSide >> na) |
         (leftSide >> nc) | (rightSide >> nb) | (rightSide >> nd)) &
        1u) {
      continue;
    }
    return true;
  }
  return false;
}

// Gives one of the cells another digit its runs do not hold, keeping the
// run indexes up to date. False when none of them has one.
bool RectangleBreaker::Redigit(Board& b, const int (&corners)[4], Stream& s, Changes& changes) {
  const int from = s.Rand.Below(4);
  for (int k = 0; k < 4; ++k) {
    const int i = corners[(from + k) % 4];
    const int r = i / kGridSize, c = i % kGridSize;
    const int old = b.Cells[r][c].Digit;
    const uint16_t free = static_cast<uint16_t>(FreeDigits(b, r, c) & ~(1u << old));
    if (free == 0) continue;
    const int digit = PickDigit(free, s.Leaning.HighAt(r, c), kStrongest, s.Rand);
    b.Cells[r][c].Digit = static_cast<uint8_t>(digit);
    changes.Touch(r, c);
    const uint16_t change = static_cast<uint16_t>((1u << old) | (1u << digit));
    acrossUsed_[acrossHead_[i]] ^= change;
    downUsed_[downHead_[i]] ^= change;
    return true;
  }
  return false;
}

void RectangleBreaker::Break(Board& b, int r0, int r1, int c0, int c1, Stream& s,
                             Changes& changes) {
  IndexRuns(b);
  r0 = std::max(2, r0);
  c0 = std::max(2, c0);
  r1 = std::min<int>(b.Rows, r1);
  c1 = std::min<int>(b.Cols, c1);
  for (int pass = 0; pass < kRectanglePasses; ++pass) {
    bool redigited = false;
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (!IsWhite(b, r, c)) continue;
        const int a = r * kGridSize + c;
        for (int c2 = c + 1; IsWhite(b, r, c2); ++c2) {
          const int bi = r * kGridSize + c2;
          for (int r2 = r + 1; IsWhite(b, r2, c); ++r2) {
            const int cc = r2 * kGridSize + c, d = r2 * kGridSize + c2;
            if (!IsWhite(b, r2, c2) || acrossHead_[d] != acrossHead_[cc] ||
                downHead_[d] != downHead_[bi] || !Swappable(b, a, bi, cc, d)) {
              continue;
            }
            const int corners[4] = {a, bi, cc, d};
            redigited = Redigit(b, corners, s, changes) || redigited;
          }
        }
      }
    }
    if (!redigited) return;
  }
}

}  // namespace generate
