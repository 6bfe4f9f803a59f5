// Cross-sum problems as puzz.link addresses, the form the web player shares
// puzzles in, both ways.
#pragma once

#include <string>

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
// cross-sum address, with or without its scheme, blanks around it or a final
// '/'. An address of another form or puzzle raises ConvertError, one whose
// sizes or contents do not fit raises RangeError, each saying what is wrong;
// b is then left half laid out, so decode into a board the user does not see.
// Precondition: none.
void DecodePuzzLink(model::Board& b, const std::string& Url);

}  // namespace files
