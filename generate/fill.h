// The generator's digits: a filling drawn with a lean toward small or large
// digits patch by patch, the refilling of a few runs, and the clues that
// follow from a filling; with the random stream every stage draws from.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "generate/layout.h"
#include "generate/seeded_random.h"
#include "model/board.h"

namespace generate {

constexpr int kStrongest = 4;  // the leanest filling
constexpr int kPatch = 5;      // cells per side of a patch leaning one way

// Which way each patch of the board leans, and how hard: a cell prefers
// small digits in a low patch and large ones in a high patch. Sums near the
// ends of their range have few digit sets, which is what makes a puzzle
// unique without guessing; a flat filling gives middling sums and many
// near solutions.
struct Lean {
  bool High[model::kGridSize / kPatch + 1][model::kGridSize / kPatch + 1] = {};
  int Strength = kStrongest;
  // 0 or 1: every cell leans low or high whatever its patch; -1 for none.
  int All = -1;
  bool HighAt(int r, int c) const { return All >= 0 ? All != 0 : High[r / kPatch][c / kPatch]; }
};

// The caller's request to stop, read between steps, and the generator's own
// when a candidate run ahead on another thread is no longer wanted. Once
// seen it stays seen, so that every stage after it gives up at once.
class CancelCheck {
 public:
  explicit CancelCheck(const std::atomic<bool>* flag, const std::atomic<bool>* unwanted = nullptr)
      : flag_(flag), unwanted_(unwanted) {}
  // Precondition: none.
  bool operator()() { return seen_ = seen_ || Set(flag_) || Set(unwanted_); }
  bool Seen() const { return seen_; }

 private:
  static bool Set(const std::atomic<bool>* f) {
    return f != nullptr && f->load(std::memory_order_relaxed);
  }
  const std::atomic<bool>* flag_;
  const std::atomic<bool>* unwanted_;
  bool seen_ = false;
};

// What every stage of one generation draws on: the one random stream, whose
// draws in their order make the puzzle of a seed, the lean of the current
// candidate's digits, and the cancel.
struct Stream {
  Stream(uint64_t seed, const std::atomic<bool>* cancel,
         const std::atomic<bool>* unwanted = nullptr)
      : Rand(seed), Cancel(cancel, unwanted) {}
  Random Rand;
  Lean Leaning;
  CancelCheck Cancel;
};

// The digits no other cell of the two runs through (r, c) holds.
// Precondition: (r, c) is inside b.
uint16_t FreeDigits(const model::Board& b, int r, int c);

// One of digits, drawn with the weights of strength toward small digits
// (with high, toward large ones). Precondition: digits holds one of 1 to 9
// and 0 <= strength <= kStrongest.
int PickDigit(uint16_t digits, bool high, int strength, Random& random);

// Fills the listed cells (row-major, empty) by depth-first search, each
// cell trying its free digits in an order drawn by the lean. False when
// the search runs out of steps or is cancelled, the cells then partly
// filled. Precondition: the cells are white cells of b.
bool Fill(model::Board& b, const std::vector<Cell>& todo, int strength, Stream& s);

// Fills every white cell of b with the lean's own strength. False as Fill.
// Precondition: b's white cells are empty.
bool FillAll(model::Board& b, Stream& s);

// What a refill emptied: its cells in the order emptied, and their digits.
struct Refilled {
  std::vector<Cell> Cells;
  std::vector<uint8_t> Saved;
  // Puts the old digits back. Precondition: b is the board refilled.
  void Undo(model::Board& b) const;
};

// Empties the across or the down run through each listed cell and fills
// them again with the given strength; out lists what was emptied. False
// when the digits around box them in: the old ones then stay.
// Precondition: the cells are inside b and b's white cells hold digits.
bool Refill(model::Board& b, const std::vector<Cell>& around, int strength, Stream& s,
            Refilled& out);

// Gives every clue cell of b the sums of the digits after it.
// Precondition: none.
void DeriveSums(model::Board& b);

}  // namespace generate
