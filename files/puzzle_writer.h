// Writing the board, and on request its progress, as a puzzle text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/text_file.h"
#include "model/board.h"
#include "model/clock.h"
#include "model/marks.h"

namespace files {

// Writes the text with CR LF line ends; false when a write failed. With
// progress and marks holding any mark, a marks section follows the move
// list (see kMarksHeading), and then with aids using any the aids line
// (kAidsHeading); otherwise the text is as it always was.
bool WritePuzzleText(std::FILE* out, const model::Board& b, const model::Clock& clock,
                     bool WithProgress, const model::Marks* marks = nullptr,
                     const AidsUsed* aids = nullptr);

// The problem of b, or with clock its position (and marks), as the bytes
// of its file. Precondition: none; only memory can fail, with bad_alloc.
std::string PuzzleText(const model::Board& b, const model::Clock* clock = nullptr,
                       const model::Marks* marks = nullptr, const AidsUsed* aids = nullptr);

// The same as the lines of its file. Precondition: none; only memory can
// fail, with bad_alloc.
std::vector<std::string> PuzzleTextLines(const model::Board& b, const model::Clock* clock = nullptr,
                                         const model::Marks* marks = nullptr,
                                         const AidsUsed* aids = nullptr);

// Replaces FileName with the text (ReplaceFile, as chosen) and clears
// Dirty. A failure raises InOutError naming the file, keeps the earlier
// file whole and leaves Dirty.
void SavePuzzleFile(model::Board& b, const model::Clock& clock, const std::string& FileName,
                    bool WithProgress, const model::Marks* marks = nullptr,
                    Chosen chosen = Chosen::ByUser, const AidsUsed* aids = nullptr);

}  // namespace files
