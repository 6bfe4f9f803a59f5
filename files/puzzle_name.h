// How a puzzle is named after its file, and the naming that looks up its
// best time.
#pragma once

#include <cstdint>
#include <string>

#include "files/records.h"

namespace files {

// The file name of path without its folders ("/" and "\" both separate),
// cut before its first "_" or, when it has none, before its first ".".
// Precondition: none; a path of any length is fine.
std::string PuzzleNameOf(const std::string& path);

// Names the puzzle puzzleName after Path (a path or a bare name) and looks
// up its best time in book (FindRecord). Precondition: none. When the lookup fails, the name is
// already set.
void SetPuzzleName(std::string& puzzleName, RecordBook& book, int32_t& bestSeconds,
                   const std::string& Path);

}  // namespace files
