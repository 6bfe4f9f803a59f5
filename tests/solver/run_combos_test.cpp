// The combinations of a run: the sets, which of them the placed digits
// strike out and the digits common to the rest; and the run found through a
// cell from the clues alone.
#include "solver/run_combos.h"

#include <gtest/gtest.h>

#include <string>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "model/moves.h"

using namespace model;
using namespace files;
using namespace solver;

namespace {

uint16_t Digits(const std::string& digits) {
  uint16_t mask = 0;
  for (char d : digits) mask |= static_cast<uint16_t>(1u << (d - '0'));
  return mask;
}

// The sets as "127 136 -235": a struck set after a minus.
std::string Written(const RunCombos& combos) {
  std::string text;
  for (const ComboFit& set : combos.Sets) {
    if (!text.empty()) text += ' ';
    if (!set.Fits) text += '-';
    for (int d = 1; d <= 9; ++d) {
      if (set.Digits & (1u << d)) text += static_cast<char>('0' + d);
    }
  }
  return text;
}

TEST(RunCombos, PlacedDigitsStrikeSetsAndNarrowTheCommonDigits) {
  struct Case {
    int sum, length;
    const char* placed;
    const char* sets;
    const char* common;
  };
  const Case cases[] = {
      {16, 2, "", "79", "79"},                     // a single set: all common
      {10, 3, "", "127 136 145 235", ""},          // nothing in every set
      {10, 3, "1", "127 136 145 -235", "1"},       // 1 strikes the set without it
      {10, 3, "32", "-127 -136 -145 235", "235"},  // the last set left
      {10, 3, "9", "-127 -136 -145 -235", ""},     // a digit no set holds
      {12, 4, "", "1236 1245", "12"},              // common digits of two sets
      {12, 4, "6", "1236 -1245", "1236"},
      {6, 3, "123", "123", "123"},  // a full run
      {45, 9, "5", "123456789", "123456789"},
      {3, 3, "", "", ""},     // too small for its length
      {46, 9, "", "", ""},    // beyond any run
      {5, 0, "", "", ""},     // no cells
      {5, 10, "", "", ""},    // too long
      {4, 1, "0", "4", "4"},  // 0 is no digit
  };
  for (const Case& c : cases) {
    const RunCombos combos = CombosOfRun(c.sum, c.length, Digits(c.placed));
    EXPECT_EQ(Written(combos), c.sets) << c.sum << "/" << c.length << " " << c.placed;
    EXPECT_EQ(combos.Common, Digits(c.common)) << c.sum << "/" << c.length << " " << c.placed;
  }
}

// A 4 x 5 board (-- black without sums, d down sum, a across sum):
//          col 1    2     3     4     5
//   row 1      --   d10   d7    d3    --
//   row 2      a10  .     .     .     --
//   row 3      a6   .     .     --    --
//   row 4      --   .     --    --    --
const Lines kSmall = {
    "   4   5", "00A0703000", "0A......00", "06....0000", "00..000000",
};

TEST(RunCombos, RunThroughACellComesFromItsClueAndCells) {
  files::Position g;
  Board& b = *g.board;
  LoadObserver quiet;
  LoadPuzzleFromLines(g, quiet, kSmall, true);
  PlaceDigit(b, quiet, 2, 2, 1);
  PlaceDigit(b, quiet, 3, 3, 4);

  struct Case {
    int row, col;
    bool across;
    bool exists;
    int sum, length;
    const char* placed;
  };
  const Case cases[] = {
      {2, 3, true, true, 10, 3, "1"},  // from the middle of a run
      {2, 3, false, true, 7, 2, "4"},  // its down run, the digit below
      {3, 2, true, true, 6, 2, "4"},
      {4, 2, true, false, 0, 0, ""},    // behind a clue cell without an across sum
      {4, 2, false, true, 10, 3, "1"},  // the last cell of a run
      {1, 2, false, false, 0, 0, ""},   // a clue cell
      {4, 3, true, false, 0, 0, ""},    // a black cell
      {0, 0, true, false, 0, 0, ""},    // the frame
  };
  for (const Case& c : cases) {
    const RunAt run = RunThrough(b, c.row, c.col, c.across);
    const std::string where = std::to_string(c.row) + "," + std::to_string(c.col);
    EXPECT_EQ(run.Exists, c.exists) << where;
    EXPECT_EQ(run.Sum, c.sum) << where;
    EXPECT_EQ(run.Length, c.length) << where;
    EXPECT_EQ(run.Placed, Digits(c.placed)) << where;
  }
}

}  // namespace
