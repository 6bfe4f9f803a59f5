// The random board generator.
#include "bench/board_generator.h"

#include <random>

using namespace model;

namespace {

// Closes white cells that would form a run of one cell; true when any was.
bool CloseSingleCells(Board& b) {
  bool changed = false;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckWhite) continue;
      const bool aloneAcross =
          b.Cells[r][c - 1].Kind != ckWhite && b.Cells[r][c + 1].Kind != ckWhite;
      const bool aloneDown = b.Cells[r - 1][c].Kind != ckWhite && b.Cells[r + 1][c].Kind != ckWhite;
      if (aloneAcross || aloneDown) {
        cell.Kind = ckBlack;
        changed = true;
      }
    }
  }
  return changed;
}

// True for patches leaning to large digits: a hash of the patch and seed.
bool LeansHigh(int patchRow, int patchCol, uint32_t seed) {
  uint32_t h =
      (static_cast<uint32_t>(patchRow) * 131u + static_cast<uint32_t>(patchCol)) * 2654435761u;
  h ^= seed;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h & 1;
}

void LayOut(Board& b, const BoardRecipe& recipe, std::mt19937& random) {
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      int across = 0, down = 0;
      for (int cc = c - 1; b.Cells[r][cc].Kind == ckWhite; --cc) ++across;
      for (int rr = r - 1; b.Cells[rr][c].Kind == ckWhite; --rr) ++down;
      if (static_cast<int>(random() % 100) < recipe.BlackPercent || across == recipe.MaxRun ||
          down == recipe.MaxRun) {
        b.Cells[r][c].Kind = ckBlack;
      }
    }
  }
  while (CloseSingleCells(b)) {
  }
}

void Fill(Board& b, const BoardRecipe& recipe, std::mt19937& random) {
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckWhite) continue;
      uint16_t used = 1;  // bit 0: no digit 0
      for (int cc = c - 1; b.Cells[r][cc].Kind == ckWhite; --cc) used |= 1u << b.Cells[r][cc].Digit;
      for (int rr = r - 1; b.Cells[rr][c].Kind == ckWhite; --rr) used |= 1u << b.Cells[rr][c].Digit;
      if (used == kAllDigits) {
        cell.Kind = ckBlack;  // no digit fits: both runs end here
        continue;
      }
      const bool high = !recipe.SmallDigits && LeansHigh(r / 6, c / 6, recipe.Seed);
      uint32_t weights[10] = {}, total = 0;
      for (int d = 1; d <= 9; ++d) {
        if (used & (1u << d)) continue;
        const uint32_t w = high ? d : 10 - d;
        weights[d] = recipe.LeanFill || recipe.SmallDigits ? w * w * w * w : 1;
        total += weights[d];
      }
      // mt19937 draws the same everywhere; <random>'s distributions do not,
      // so the draw is reduced by hand.
      uint32_t pick = random() % total;
      int d = 1;
      while (weights[d] == 0 || pick >= weights[d]) pick -= weights[d++];
      cell.Digit = static_cast<uint8_t>(d);
    }
  }
}

// Fills the laid-out board and gives each black cell the sums of the
// filled runs after it.
void FillAndSum(Board& b, const BoardRecipe& recipe, std::mt19937& random) {
  Fill(b, recipe, random);
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckBlack) continue;
      int across = 0, down = 0;
      for (int cc = c + 1; b.Cells[r][cc].Kind == ckWhite; ++cc) across += b.Cells[r][cc].Digit;
      for (int rr = r + 1; b.Cells[rr][c].Kind == ckWhite; ++rr) down += b.Cells[rr][c].Digit;
      cell.AcrossSum = static_cast<uint8_t>(across);
      cell.DownSum = static_cast<uint8_t>(down);
    }
  }
}

}  // namespace

void GenerateBoard(Board& b, const BoardRecipe& recipe) {
  b.Rows = static_cast<uint8_t>(recipe.Rows);
  b.Cols = static_cast<uint8_t>(recipe.Cols);
  InitGrid(b);
  std::mt19937 random(recipe.Seed);
  LayOut(b, recipe, random);
  FillAndSum(b, recipe, random);
}

void FillLaidOutBoard(Board& b, const BoardRecipe& recipe) {
  std::mt19937 random(recipe.Seed);
  while (CloseSingleCells(b)) {
  }
  FillAndSum(b, recipe, random);
}
