// The review of a puzzle read from a picture: the picture beside the board
// as read, the doubtful sums framed and listed, before anything is loaded.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "model/board.h"
#include "scan/picture_reader.h"

namespace ui {

// The board as read, drawn as a plain book page (grid, clue cells with
// their diagonal and sums) with each doubtful cell framed in red, side
// pixels to a cell. Precondition: board.Rows, board.Cols >= 1; side >= 8.
QImage DrawReadBoard(const model::Board& board, const scan::PictureReading& reading, int side);

// One line for each doubtful sum: where, what was read, what else it
// could be. Precondition: none.
QString DoubtText(const scan::PictureReading& reading);

// The review box: OK (Enter) takes the puzzle, Cancel (Escape) leaves it.
// Precondition: parent may be null.
bool RunPictureReview(QWidget* parent, const QImage& picture, const model::Board& board,
                      const scan::PictureReading& reading);

}  // namespace ui
