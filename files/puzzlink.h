// Cross-sum problems as puzz.link addresses, the form the web player shares
// puzzles in, both ways.
#pragma once

#include <string>
#include <vector>

#include "model/board.h"

namespace files {

// The address https://puzz.link/p?kakuro/COLS/ROWS/BODY of b's problem;
// digits and moves are not part of it. A sum in the clue row or column that
// heads no white cell (one above or left of a black cell, and any across sum
// in the clue row or down sum in the clue column) has no place in the
// address: it is left out and counted in *LostSums when that is given.
// Precondition: b holds a problem of at least 2 x 2 with its clue row and
// column black and sums up to 45; anything else raises RangeError.
std::string EncodePuzzLink(const model::Board& b, int* LostSums = nullptr);

// Lays out in b the problem of Url as a load does: InitGrid, the cells, then
// BuildRuns, with no moves and Dirty clear. Url is a puzz.link or pzv.jp
// cross-sum address (the page p or p.html, the player's "kakuro", the
// editor's "kakuro_edit" or "kakuro_play", after any "type=...&"), with or
// without its scheme, blanks around it or a final '/'. An address of another
// form or puzzle (named by its type) raises ConvertError, one whose sizes or
// contents do not fit raises RangeError, each saying what is wrong; b is
// then left half laid out, so decode into a board the user does not see. An
// address that holds a whole pzprv3 file raises LinkHoldsFile: ReadPuzzLink
// reads every form. Precondition: none.
void DecodePuzzLink(model::Board& b, const std::string& Url);

// What an address holds, as the lines of a puzzle text: its problem or,
// for an address that carries a whole pzprv3 file (the engine's "p?pzprv3/
// kakuro/...", each line escaped and the lines joined by '/'), that file's
// problem with its answers as a position (files/pzprv3.h).
struct LinkedPuzzle {
  std::vector<std::string> Text;
  bool Position = false;  // Text has a progress section
};

// The puzzle Url holds, in any form DecodePuzzLink takes or as a whole
// file. Its faults are DecodePuzzLink's, and those of PuzzleTextFromPzprv3
// without a line. Precondition: none.
LinkedPuzzle ReadPuzzLink(const std::string& Url);

}  // namespace files
