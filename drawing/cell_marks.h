// Marks on cells of the board on view, painted over the surface's picture
// as it reaches the screen, so that taking them away restores the board as
// drawn.
#pragma once

#include <QPainter>
#include <vector>

#include "drawing/colors.h"
#include "drawing/surface.h"
#include "model/board.h"

namespace drawing {

struct CellMark {
  int Row, Col;  // any cell; those off the picture paint nothing
  TColor Color;
};

// Tints each marked cell and frames it inside its square in its colour; a
// cell marked again gets its next frame inside the last, so that every mark
// on it shows. Precondition: Image is set up for b (PrepareBoardSurface).
void PaintCellMarks(QPainter& painter, const TMyImage2& Image, const model::Board& b,
                    const std::vector<CellMark>& marks);

struct CellDigit {
  int Row, Col;
  int Digit;  // 1 to 9
  TColor Color;
};

// Writes each digit in the middle of its cell, over whatever the picture
// shows there: an answer shown without being placed. Precondition: Image
// is set up for b (PrepareBoardSurface).
void PaintCellDigits(QPainter& painter, const TMyImage2& Image, const model::Board& b,
                     const std::vector<CellDigit>& digits);

// An area of cells marked as one: the cells of one area share a number.
struct AreaMark {
  int Row, Col;
  int Area;
  TColor Color;
};

// Tints every cell of each area and frames the area along its outline
// only, so that a large area reads as one mark, not as many.
// Precondition: Image is set up for b (PrepareBoardSurface).
void PaintAreaMarks(QPainter& painter, const TMyImage2& Image, const model::Board& b,
                    const std::vector<AreaMark>& marks);

}  // namespace drawing
