// The text of the combinations panel: for the down and the across run
// through a cell, the clue and length, every digit set of the run with the
// ones the placed digits rule out struck, and the digits all the rest share.
#pragma once

#include <QString>

#include "model/board.h"

namespace ui {

// The panel's rich text for cell (row, col); empty for anything but a
// white cell of the board. Precondition: none.
QString RunCombosHtml(const model::Board& b, int row, int col);

}  // namespace ui
