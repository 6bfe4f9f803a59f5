// A window of a filling: every cell around a rectangle of the board kept at
// its digit, so the exact solver can ask cheaply whether the rectangle has
// another filling that fits the same clues.
#pragma once

#include <algorithm>

#include "model/board.h"

namespace generate {

// Inner cells Row0..Row1 by Col0..Col1, both ends included.
struct Window {
  int Row0, Row1, Col0, Col1;
};

// The inner cells a repair changed, as a box; with none its ends are the
// wrong way round.
struct Changes {
  Window Box{model::kGridSize, 0, model::kGridSize, 0};
  bool Any() const { return Box.Row0 <= Box.Row1; }
  void Touch(int r, int c) {
    Box.Row0 = std::min(Box.Row0, r);
    Box.Row1 = std::max(Box.Row1, r);
    Box.Col0 = std::min(Box.Col0, c);
    Box.Col1 = std::max(Box.Col1, c);
  }
};

// Where a crop lies on the board it was cut from: crop cell (r, c) is board
// cell (r + RowShift, c + ColShift).
struct CropShift {
  int RowShift, ColShift;
};

// Cuts from b, whose white cells all hold digits, the window with every
// cell within reach of a run through it, into crop: kinds and digits as in
// b but the window's white cells empty, and every clue the sum of the
// digits after it. The runs through the window lie whole in the crop, so a
// solution of the crop that keeps its digits (Solver::SolveKeeping) is a
// solution of b's clues that differs from b's digits inside the window
// only. Only the cells, Rows and Cols of crop are written.
// Precondition: the window lies inside b; b's digits repeat in no run.
CropShift CropAround(const model::Board& b, const Window& w, model::Board& crop);

}  // namespace generate
