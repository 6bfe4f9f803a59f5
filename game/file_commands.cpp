// The board sizes and the offered save name.
#include "game/file_commands.h"

using namespace model;
namespace game {

// Kept in ascending order, since SizeLetterOf takes the first size that fits; SizeLetters shares
// the index.
const BoardSize BoardSizes[kBoardSizeCount] = {{12, 12}, {16, 16}, {22, 32}, {32, 42}};
const char* const SizeLetters[kBoardSizeCount] = {"", "G", "H", "S"};

const char* SizeLetterOf(int rows, int cols) {
  for (int i = 0; i < kBoardSizeCount; ++i) {
    // Both sides must fit: 16 x 20 is too wide for 16 x 16, so it gets "H".
    if (rows <= BoardSizes[i].Rows && cols <= BoardSizes[i].Cols) return SizeLetters[i];
  }
  return SizeLetters[kBoardSizeCount - 1];
}

std::string SaveDialogFileName(const Game& game, bool withProgress) {
  // The library listing passes over names ending in "_.txt".
  return withProgress ? game.PuzzleName + "_" : game.PuzzleName;
}

}  // namespace game
