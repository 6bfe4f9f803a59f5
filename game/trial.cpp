// The trial's start, its end either way, and the undo that takes it back.
#include "game/trial.h"

using namespace model;
namespace game {

// The base is 16 KB; made once, as the board is.
Trial::Trial() : base_(std::make_unique<uint8_t[][kGridSize]>(kGridSize)) {}

const uint8_t (*Trial::Base() const)[kGridSize] {
  return active_ ? base_.get() : nullptr;
}

void Trial::Begin(const Board& b) {
  for (int r = 0; r < kGridSize; ++r) {
    for (int c = 0; c < kGridSize; ++c) base_[r][c] = b.Cells[r][c].Digit;
  }
  start_ = b.MoveCount;
  active_ = true;
}

void Trial::Cancel(Session& session) {
  if (!active_) return;
  // Ended first, so that the cells the undo redraws are drawn as ordinary ones.
  active_ = false;
  while (session.board().MoveCount > start_) {
    const uint16_t before = session.board().MoveCount;
    session.Undo();
    // An undo that took nothing back would spin here for ever.
    if (session.board().MoveCount >= before) break;
  }
}

bool Trial::Follow(const Board& b) {
  if (!active_ || b.MoveCount >= start_) return false;
  active_ = false;
  return true;
}

}  // namespace game
