// The largest board of the speed runs, 126 x 126, as a puzzle file holds it:
// a clue cell every fifth row and column, so every run has four cells, and a
// clue of 10 wherever a run follows.
#pragma once

#include <string>

#include "files/puzzle_reader.h"

inline files::Lines LargeBoardLines() {
  constexpr int kSize = 126;
  auto clue = [](int r, int c) { return (r - 1) % 5 == 0 || (c - 1) % 5 == 0; };
  auto white = [&](int r, int c) { return r <= kSize && c <= kSize && !clue(r, c); };
  files::Lines lines = {" 126 126"};
  for (int r = 1; r <= kSize; ++r) {
    std::string row;
    for (int c = 1; c <= kSize; ++c) {
      if (!clue(r, c)) {
        row += "..";
        continue;
      }
      row += white(r + 1, c) ? 'A' : '0';
      row += white(r, c + 1) ? 'A' : '0';
    }
    lines.push_back(row);
  }
  return lines;
}
