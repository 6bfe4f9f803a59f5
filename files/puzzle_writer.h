// Writing the board, and on request its progress, as a puzzle text.
#pragma once

#include <cstdio>
#include <string>

#include "model/board.h"
#include "model/clock.h"

namespace files {

// Writes the text with CR LF line ends; false when a write failed.
bool WritePuzzleText(std::FILE* out, const model::Board& b, const model::Clock& clock,
                     bool WithProgress);

// Replaces FileName with the text and clears Dirty. A failure raises
// InOutError naming the file, keeps the earlier file whole and leaves Dirty.
void SavePuzzleFile(model::Board& b, const model::Clock& clock, const std::string& FileName,
                    bool WithProgress);

}  // namespace files
