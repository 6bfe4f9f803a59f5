// The whole state of a game, which the session owns: the position with its
// undo stack and clock, the mode, the puzzle's name and the records.
#pragma once

#include <cstdint>
#include <string>

#include "files/position.h"
#include "files/records.h"

namespace game {

// What a click on the board does.
enum : uint8_t { mdIdle = 0, mdEdit = 1, mdPlay = 2 };

// The parts are bases, not members, so that a format function takes the
// game as the one part it works on and nothing else.
struct Game : files::Position, files::RecordBook {
  uint8_t Mode = mdIdle;
  // The clock was stopped with the game still to go on, so "続行" is offered
  // again when play is chosen after editing.
  bool Paused = false;
  std::string PuzzleName;
  // PuzzleName is still the wildcard offered for a new, made or pasted
  // board ("Tesuna*"): a pattern, not a name, so no record or answer file
  // is kept under it until a save names the board.
  bool Unnamed = false;
};

}  // namespace game
