// The hard board classes, built on the random board generator.
#include "bench/hard_boards.h"

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "bench/board_generator.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"

using namespace model;
using namespace files;

namespace {

// Raises one across sum by 1, picked by seed among those whose run can
// still reach the new sum, so that no run on its own shows the fault.
void RaiseOneSum(Board& b, uint32_t seed) {
  std::vector<TCell*> clues;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckBlack || cell.AcrossSum == 0) continue;
      // The scan has no column bound: it stops at the first cell that is not white, so the cell
      // past the last column must not be white either.
      int length = 0;
      while (b.Cells[r][c + length + 1].Kind == ckWhite) ++length;
      // The largest sum of length different digits is 9 + 8 + ..., or length * (19 - length) / 2.
      // For two cells that is 17, so a clue of 16 qualifies and a clue of 17 does not.
      if (cell.AcrossSum + 1 <= length * (19 - length) / 2) clues.push_back(&cell);
    }
  }
  if (clues.empty()) return;
  std::mt19937 random(seed);
  // A plain remainder, not a standard distribution, picks the same clue for a seed with every
  // standard library.
  TCell& clue = *clues[random() % clues.size()];
  clue.AcrossSum = static_cast<uint8_t>(clue.AcrossSum + 1);
}

}  // namespace

const Board* PublishedTileLayout() {
  static const std::unique_ptr<Board> layout = [] {
    const std::filesystem::path file =
        std::filesystem::path(TESUNA_PUZZLES) / "janko" / "001_10x12.txt";
    if (!std::filesystem::exists(file)) return std::unique_ptr<Board>();
    files::Position game;
    LoadObserver quiet;
    LoadPuzzleFromLines(game, quiet, ReadLines(file.string()), false);
    // The board is copied because game ends with this lambda; the static pointer keeps the copy
    // for the whole process.
    return std::make_unique<Board>(*game.board);
  }();
  return layout.get();
}

// hard_solve matches its arguments against these names and splits them at colons, so they must
// stay distinct and free of colons.
const char* HardClassName(HardClass kind) {
  switch (kind) {
    case HardClass::Even:
      return "even";
    case HardClass::Small:
      return "small";
    case HardClass::OffByOne:
      return "off-by-one";
    case HardClass::Tiled:
      return "tiled";
    case HardClass::LongRuns:
      return "long-runs";
  }
  return "?";
}

void MakeHardBoard(Board& b, HardClass kind, int size, int blackPercent, uint32_t seed,
                   const Board* layout) {
  BoardRecipe recipe;
  recipe.Rows = recipe.Cols = size;
  recipe.Seed = seed;
  recipe.BlackPercent = blackPercent;
  recipe.MaxRun = 9;
  recipe.LeanFill = false;
  recipe.SmallDigits = kind == HardClass::Small;
  // Replaces the caller's blackPercent, which HardCases gives as 0 for this class.
  if (kind == HardClass::LongRuns) recipe.BlackPercent = 3;
  if (kind != HardClass::Tiled) {
    GenerateBoard(b, recipe);
    // Up to here the recipe is the one Even gets for the same arguments.
    if (kind == HardClass::OffByOne) RaiseOneSum(b, seed);
    return;
  }
  b.Rows = b.Cols = static_cast<uint8_t>(size);
  InitGrid(b);
  for (int r = 1; r <= size; ++r) {
    for (int c = 1; c <= size; ++c) {
      // Wraps 1-based indexes: with 10 layout rows, board row 10 takes row 10 and board row 11
      // takes (11 - 1) % 10 + 1 = 1.
      const TCell& from = layout->Cells[(r - 1) % layout->Rows + 1][(c - 1) % layout->Cols + 1];
      b.Cells[r][c].Kind = from.Kind == ckWhite ? ckWhite : ckBlack;
    }
  }
  FillLaidOutBoard(b, recipe);
}

std::vector<HardCase> HardCases() {
  std::vector<HardCase> cases;
  const int sizes[] = {8, 16, 32, 64, 126};
  for (HardClass kind : {HardClass::Even, HardClass::Small, HardClass::OffByOne}) {
    for (int size : sizes) {
      for (int black : {15, 25, 35}) cases.push_back(HardCase{kind, size, black, 1});
    }
  }
  for (HardClass kind : {HardClass::Tiled, HardClass::LongRuns}) {
    // The 0 only fills the field and the written file's name; neither class takes its black share
    // from it.
    for (int size : sizes) cases.push_back(HardCase{kind, size, 0, 1});
  }
  return cases;
}
