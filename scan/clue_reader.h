// Reading the cells of a straightened grid: which are clue cells, and the
// one or two sums each clue cell shows, every sum with the readings it
// could also be, cheapest first.
#pragma once

#include <cstdint>
#include <vector>

#include "scan/grid_finder.h"

namespace scan {

struct SumChoice {
  int Sum;     // 1 to 45
  float Cost;  // the glyphs' distances to their digits' templates, added
};

// One sum as read: empty Choices when the triangle holds no glyph.
struct SumReading {
  std::vector<SumChoice> Choices;  // cheapest first
  bool Unreadable = false;         // glyphs there, but no sum of 1 to 45 fits them
  bool Doubtful = false;           // more glyphs than a sum has: the likeliest two were read
};

struct CellReading {
  bool Black = false;
  SumReading Down, Across;
};

// Row-major, Rows * Cols readings for the cells from (1, 1).
// Precondition: grid is what FindGrid returned.
std::vector<CellReading> ReadCells(const Grid& grid);

}  // namespace scan
