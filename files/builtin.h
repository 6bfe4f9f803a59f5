// The puzzle shown at start-up.
#pragma once

#include "files/puzzle_reader.h"

namespace files {

// The 24 lines of the built-in 22 x 32 puzzle; the last one is empty, so it
// reads as a position with no moves at 0 seconds.
const Lines& BuiltinPuzzleLines();

}  // namespace files
