// Cross-sum files in pzprv3, the format the puzz.link engine saves, both
// ways: read as our puzzle text, written from the board.
#pragma once

#include <string>
#include <vector>

#include "files/text_file.h"
#include "model/board.h"

namespace files {

// True when the first line is the format's header ("pzprv3", or "pzprv3."
// and its version). Precondition: none.
bool IsPzprv3Text(const std::vector<std::string>& lines);

// The puzzle text that a pzprv3 cross-sum file stands for: its clues and,
// when it carries answer digits, a progress section of one move per digit,
// row by row, at 0 seconds. What follows the answers (the engine's history
// and metadata) is not read. A file of another puzzle raises ConvertError
// naming its type; anything else that does not fit raises RangeError or
// ConvertError with the 1-based line of lines. *answers, when given, tells
// whether a progress section was made. Precondition: none.
std::vector<std::string> PuzzleTextFromPzprv3(const std::vector<std::string>& lines,
                                              bool* answers = nullptr);

// The 1-based line of a pzprv3 file that holds the clues of board row row
// (1 being the clue row), for a fault the board finds in them. Precondition:
// none.
int Pzprv3LineOfRow(int row);

// The pzprv3 text of b with LF line ends, as the engine writes it; with
// answers, the digits of its white cells are the answers. A sum the format
// cannot hold (an across sum in the clue row, a down sum in the clue column,
// the corner's) is left out and counted in *LostSums when that is given.
// Precondition: b is at least 2 x 2 with its clue row and column black and
// sums up to 45; anything else raises RangeError.
std::string Pzprv3Text(const model::Board& b, bool withAnswers, int* LostSums = nullptr);

// Replaces FileName with Pzprv3Text(b, withAnswers) (ReplaceFile) and
// clears Dirty. A failure raises InOutError naming the file, or RangeError
// for a board the format cannot hold, keeps the earlier file whole and
// leaves Dirty. Precondition: none.
void SavePzprv3File(model::Board& b, const std::string& FileName, bool withAnswers,
                    int* LostSums = nullptr);

}  // namespace files
