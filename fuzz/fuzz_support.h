// What the fuzz targets share: a check that stops the run with the broken
// property named, so that libFuzzer keeps the input as a crash, a game made
// new for each input without allocating its boards again, and the
// comparison of a board with the one it was read back into.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game.h"

// Prints what failed and aborts, in every build type: a fuzz target that
// only asserts in debug builds would let the fuzzer walk past a fault.
#define FUZZ_CHECK(condition, what)                                                   \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

// Puts game back as a session starts it, keeping its boards: a fresh
// megabyte-sized board for every input would leave the fuzzer measuring
// page faults. Precondition: game owns both boards.
inline game::Game& Fresh(game::Game& game) {
  std::memset(game.board.get(), 0, sizeof(model::Board));
  std::memset(game.spare.get(), 0, sizeof(model::Board));
  game.clock = model::Clock{};
  game.Mode = game::mdIdle;
  game.PuzzleName.clear();
  game.RecordLines.clear();
  game.RecordFileName.clear();
  game.RecordIndex = 0;
  return game;
}

// Stops the run unless x and y hold the same layout, sums, run links and
// run count, and with digits the same digits too.
inline void CheckSameLayout(const model::Board& x, const model::Board& y, bool withDigits) {
  FUZZ_CHECK(x.Rows == y.Rows && x.Cols == y.Cols, "the size changed");
  for (int r = 0; r <= x.Rows + 1; ++r) {
    for (int c = 0; c <= x.Cols + 1; ++c) {
      const model::TCell &p = x.Cells[r][c], &q = y.Cells[r][c];
      FUZZ_CHECK(p.Kind == q.Kind, "a cell's kind changed");
      FUZZ_CHECK(p.DownSum == q.DownSum && p.AcrossSum == q.AcrossSum, "a sum changed");
      FUZZ_CHECK(p.DownRun == q.DownRun && p.AcrossRun == q.AcrossRun, "a run link changed");
      if (withDigits) FUZZ_CHECK(p.Digit == q.Digit, "a digit changed");
    }
  }
  FUZZ_CHECK(x.RunCount == y.RunCount, "the run count changed");
}
