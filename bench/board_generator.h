// Random boards for speed runs: black cells laid out at random, the white
// cells filled without a repeat in any run, and the clues derived from that
// filling, so every generated board has at least one solution.
#pragma once

#include <cstdint>

#include "model/board.h"

struct BoardRecipe {
  int Rows = 32, Cols = 42;
  uint32_t Seed = 1;
  int BlackPercent = 20;  // chance of a black inner cell before the rules below
  int MaxRun = 5;         // a run that reaches it is closed by a black cell
  // Fill each 6 x 6 patch of the board leaning to small or to large digits,
  // so that sums sit near the ends of their range, where few digit sets
  // reach them, as in composed puzzles. Without it every free digit is as
  // likely, the sums sit in the middle, and the boards have so many near
  // solutions that they are far harder to settle.
  bool LeanFill = true;
  // Lean every patch to small digits instead: low sums everywhere, which
  // few digit sets reach but many cells share.
  bool SmallDigits = false;
};

// Lays out the board of recipe in b. Runs of a single cell are closed up as
// composers do, and a cell where no digit fits turns black. The filling
// stays in the white cells' Digit; the solver does not read it.
// Precondition: 2 <= Rows, Cols <= 126, 0 <= BlackPercent <= 100, 2 <= MaxRun <= 9.
void GenerateBoard(model::Board& b, const BoardRecipe& recipe);

// Fills the white cells of a board already laid out in b (Rows, Cols and
// each cell's Kind), closing runs of one cell first, and derives every clue
// from the filling, as GenerateBoard does after its own layout.
// Precondition: b's frame is ckOutside (InitGrid ran for its size).
void FillLaidOutBoard(model::Board& b, const BoardRecipe& recipe);
