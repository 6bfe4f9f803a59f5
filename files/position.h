// A board on view with what a saved position holds beside it, and the spare
// a load is tried on first.
#pragma once

#include <memory>

#include "model/board.h"
#include "model/clock.h"
#include "model/marks.h"

namespace files {

struct Position {
  std::unique_ptr<model::Board> board = std::make_unique<model::Board>();
  // A load is tried here first, so that a text that fails leaves the board,
  // the runs, the stack and the clock exactly as they were.
  std::unique_ptr<model::Board> spare = std::make_unique<model::Board>();
  // The player's pencil marks: saved with a position, but no part of the
  // board's moves, so undo and the move list never touch them.
  std::unique_ptr<model::Marks> marks = std::make_unique<model::Marks>();
  std::unique_ptr<model::Marks> spareMarks = std::make_unique<model::Marks>();  // as spare
  model::Clock clock;
};

}  // namespace files
