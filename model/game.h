// The whole state of a game, which the session owns: the board with its
// undo stack, the clock, the mode, the puzzle's name and the records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/clock.h"
#include "model/marks.h"

namespace model {

struct Game {
  std::unique_ptr<Board> board = std::make_unique<Board>();
  // A load is tried here first, so that a text that fails leaves the board,
  // the runs, the stack and the clock exactly as they were.
  std::unique_ptr<Board> spare = std::make_unique<Board>();
  // The player's pencil marks: saved with a position, but no part of the
  // board's moves, so undo and the move list never touch them.
  std::unique_ptr<model::Marks> marks = std::make_unique<model::Marks>();
  std::unique_ptr<model::Marks> spareMarks = std::make_unique<model::Marks>();  // as spare
  Clock clock;
  uint8_t Mode = mdIdle;
  // The clock was stopped with the game still to go on, so "続行" is offered
  // again when play is chosen after editing.
  bool Paused = false;
  std::string PuzzleName;
  // PuzzleName is still the wildcard offered for a new, made or pasted
  // board ("Tesuna*"): a pattern, not a name, so no record or answer file
  // is kept under it until a save names the board.
  bool Unnamed = false;

  // The best-time records: the lines of the record file as its bytes
  // (Shift-JIS), the file they go back to, and the current puzzle's line.
  std::vector<std::string> RecordLines;
  std::string RecordFileName;
  uint16_t RecordIndex = 0;
};

}  // namespace model
