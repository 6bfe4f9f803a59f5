// Where a board lies in the world: cell (r, c) is the square of side 2
// centred on (2c - Cols, 2r - Rows), so the board's middle is the world's
// origin whatever its size; and the unit at which a board fits a surface.
#pragma once

#include <algorithm>

#include "model/board.h"
#include "model/rounding.h"

namespace model {

// The zoom range of the window's track bar, in pixels per world unit: below
// 3 a digit is unreadable, above 40 a cell outgrows the window.
constexpr int kMinUnit = 3;
constexpr int kMaxUnit = 40;

struct WorldPoint {
  double X, Y;
};

struct CellIndex {
  int Row, Col;
};

// The world point at the centre of cell (row, col); any row and column,
// frame and beyond included. Precondition: none.
inline WorldPoint CellCentre(const Board& b, int row, int col) {
  return {static_cast<double>(2 * col - b.Cols), static_cast<double>(2 * row - b.Rows)};
}

// The cell whose square holds the world point (x, y), a point on an edge
// going to the even neighbour. A coordinate far beyond any board gives -1,
// so callers need only test the range they use. Precondition: none.
inline CellIndex CellAtPoint(const Board& b, double x, double y) {
  auto index = [](double v) {
    const std::optional<int> i = RoundHalfEven<int>(v);
    return i && *i > -1000000 && *i < 1000000 ? *i : -1;
  };
  return {index((b.Rows + y) / 2), index((b.Cols + x) / 2)};
}

// The largest unit at which the board, its frame and a margin of two units
// on every side fit width x height pixels, held within kMinUnit..kMaxUnit.
// Precondition: width, height >= 0.
inline int FitUnit(const Board& b, int width, int height) {
  const int a = height / (2 * b.Rows + 6), c = width / (2 * b.Cols + 6);
  return std::clamp(std::min(a, c), kMinUnit, kMaxUnit);
}

}  // namespace model
