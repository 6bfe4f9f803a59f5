// The board as the modern and dark themes draw it: the toolkit's painter
// with anti-aliased lines, discs and text over the canvas's picture, cells
// where board_painter.h puts them. The classic picture never comes here.
#pragma once

#include "drawing/board_painter.h"
#include "drawing/palette.h"
#include "drawing/surface.h"
#include "model/board.h"

namespace drawing {

// The frame colour all over, and the base with its border.
void SmoothBackground(TMyImage2& Image, const model::Board& b, const Palette& p);
// Cell (Row, Col) as DrawCell paints it, in p's colours, with its sums and
// digits sized for the cell: readable where the classic font would be a few
// pixels high. Precondition: as DrawCell's, checked there.
void SmoothCell(TMyImage2& Image, const model::Board& b, int Row, int Col, const PlayAids& aids,
                const Palette& p);
// The line around the playing area.
void SmoothFrame(TMyImage2& Image, const model::Board& b, const Palette& p);

}  // namespace drawing
