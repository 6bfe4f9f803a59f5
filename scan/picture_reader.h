// A puzzle from a picture: a photo of a page, a scan, a screenshot. The
// grid is found, the clue cells and their sums are read, and the exact
// solver checks the reading: where the puzzle as read has no single
// solution, the doubtful sums are tried in what else they could be until
// it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/board.h"
#include "solver/solver.h"

namespace scan {

// Why a sum is worth a second look.
enum class DoubtKind : uint8_t {
  Close,       // another reading is about as likely, and the rules do not tell them apart
  Rules,       // what it looked like its run cannot hold, given the runs across it
  Uniqueness,  // changed only so that the puzzle has one solution
  NotSeen,     // a run with no sum seen: Sum is its digits' total in the only solution, or 0
};

// A sum worth a second look: read with little to choose between it and
// another, or changed to make the puzzle solvable.
struct Doubt {
  uint8_t Row, Col;  // the clue cell
  bool Across;
  uint8_t Sum;                  // the sum now in the board
  uint8_t Seen;                 // the sum the picture looked most like (0: none seen)
  std::vector<uint8_t> Others;  // what else it could be, likeliest first
  DoubtKind Kind = DoubtKind::Close;
};

struct PictureReading {
  std::vector<Doubt> Doubts;                                     // row-major, down before across
  solver::SolutionCount Count = solver::SolutionCount::Unknown;  // of the board as read
  // Sums were changed only for one solution, to readings the glyphs made
  // unlikely together: the one solution may then hide misreadings elsewhere.
  bool UnlikelyGuesses = false;
  float Corners[8] = {};  // the grid's frame in the picture: x, y of top left, top right,
                          // bottom right, bottom left
};

// Reads the picture (PNG or JPEG bytes) into board, a problem without
// digits. Precondition: none. Raises InOutError with a Picture fault:
// too large, neither format, damaged, no grid, no cells, or sums that
// cannot be read; board is then untouched.
void ReadPuzzlePicture(const uint8_t* data, size_t size, model::Board& board,
                       PictureReading& reading);

// Drops the readings the rules rule out (a sum its run cannot reach, or
// whose digits the runs across it do not leave), then searches the
// readings left, cheapest first, for the least costly board with exactly
// one solution, within a budget of solver nodes; a run after a clue cell
// where no sum was seen gets its digits' total in that solution. slots[i]
// holds the readings of sum i. Exposed for the tests that plant a
// misreading. Precondition: board holds the clues of slots[i].Sums[0]; each
// slot names a black cell of it.
struct SumSlot {
  uint8_t Row, Col;
  bool Across;
  std::vector<uint8_t> Sums;  // likeliest first
  float Margin;               // 0: the first two readings alike; 1: nothing like the first
  // How unlike the glyphs each reading of Sums is, where the classifier
  // gave one: the likeliest change is the one that costs least.
  std::vector<float> Costs = {};
};
void SettleSums(model::Board& board, std::vector<SumSlot>& slots, PictureReading& reading);

}  // namespace scan
