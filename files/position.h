// A board on view with what a saved position holds beside it, and the spare
// a load is tried on first.
#pragma once

#include <memory>

#include "model/board.h"
#include "model/clock.h"
#include "model/marks.h"

namespace files {

// What a game has used of the aids so far, for the line the history keeps
// of it: hints shown, mistakes shown (each once), moves taken back. Saved
// with a position, so that a game taken up again counts on from there.
struct AidsUsed {
  int Hints = 0, Mistakes = 0, Undos = 0;
};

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
  // As the last load read them: none for a problem or a position saved
  // without any.
  AidsUsed aids;
};

}  // namespace files
