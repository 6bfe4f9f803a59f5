// A 3 x 4 problem small enough to solve in a test: an across run of 3 in
// row 2 (clue 6) and three down runs of 2 (clues 3, 4, 5); row 3 has no
// across clue. One of its two solutions is 2 1 3 over 1 3 2.
#pragma once

#include "files/puzzle_reader.h"
#include "model/moves.h"

const files::Lines kTiny = {
    "   3   4",
    "00304050",
    "06......",
    "00......",
};

// A 3 x 3 board with one solution, 3 1 over 1 2:
//          col 1    2    3
//   row 1      --   d4   d3
//   row 2      a4   .    .
//   row 3      a3   .    .
const files::Lines kUnique = {"   3   3", "004030", "04....", "03...."};

struct TinyMove {
  int row, col, digit;
};
constexpr TinyMove kTinySolution[] = {{2, 2, 2}, {2, 3, 1}, {2, 4, 3},
                                      {3, 2, 1}, {3, 3, 3}, {3, 4, 2}};

// kTiny with its solution as a saved position after seconds.
inline files::Lines TinySolvedPosition(int seconds) {
  files::Lines lines = kTiny;
  lines.push_back("   6 " + std::to_string(seconds));
  for (const TinyMove& m : kTinySolution) {
    lines.push_back("   " + std::to_string(m.row) + "   " + std::to_string(m.col) + "   " +
                    std::to_string(m.digit));
  }
  return lines;
}
