// What the open, save and new commands need besides the session: the sizes
// a new board may have and the name the save dialog offers.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"

namespace game {

// The sizes a new board may have, by the item of the size chooser.
constexpr int kBoardSizeCount = 4;
struct BoardSize {
  uint8_t Rows, Cols;  // clue row and column included
};
extern const BoardSize BoardSizes[kBoardSizeCount];
// What follows "Tesuna" in the file names of each size: "", "G", "H", "S".
extern const char* const SizeLetters[kBoardSizeCount];
// The size letter of a board of any size: that of the smallest size above
// that holds it, "S" beyond them all. Precondition: none.
const char* SizeLetterOf(int rows, int cols);

// What the save dialog offers: the name, or the name and "_" for a position.
// Precondition: none.
std::string SaveDialogFileName(const Game& game, bool withProgress);

}  // namespace game
