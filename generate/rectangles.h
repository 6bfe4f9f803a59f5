// The commonest second solution by far, found without a solver: four cells
// at the corners of a rectangle that can trade a difference around it.
#pragma once

#include <cstdint>
#include <vector>

#include "generate/fill.h"
#include "generate/window.h"
#include "model/board.h"

namespace generate {

// Keeps an index of b's runs between its own calls, so a scan allocates once.
class RectangleBreaker {
 public:
  // Breaks every swappable rectangle whose top left corner lies within
  // r0..r1, c0..c1 (clipped to the inner board) by giving one of its corners
  // another digit, noted in changes; a changed digit may make a new
  // rectangle nearby, so the scan is repeated a few times. Leaves the
  // exact solves the ambiguities that take more cells.
  // Precondition: b's white cells hold digits that repeat in no run.
  void Break(model::Board& b, int r0, int r1, int c0, int c1, Stream& s, Changes& changes);

 private:
  // Notes for each white cell the first cells of its runs, and for each run
  // (by its first cell) the digits it holds.
  void IndexRuns(const model::Board& b);
  bool Swappable(const model::Board& b, int a, int bi, int c, int d) const;
  bool Redigit(model::Board& b, const int (&corners)[4], Stream& s, Changes& changes);

  std::vector<int> acrossHead_, downHead_;  // by row * kGridSize + column
  std::vector<uint16_t> acrossUsed_, downUsed_;
};

}  // namespace generate
