// A trial ("仮置き"): the digits placed from its start are a guess, drawn
// apart from the others and then kept or taken back together.
#pragma once

#include <cstdint>
#include <memory>

#include "game/session.h"
#include "model/board.h"

namespace game {

class Trial {
 public:
  Trial();

  bool Active() const { return active_; }
  // The place on the undo stack the trial began at: its moves lie above it.
  uint16_t StartMove() const { return start_; }
  // The digits [row][col] as the trial found them, so that a painter can
  // tell the guessed ones; null while no trial runs.
  const uint8_t (*Base() const)[model::kGridSize];

  // Begins a trial at b's present position. Precondition: no trial runs
  // (one level only: a second start would lose where the first began).
  void Begin(const model::Board& b);
  // "確定": the guessed digits stay as ordinary moves.
  void Commit() { active_ = false; }
  // "取り消し": takes back every move since the start through the session's
  // undo, so that the move list, and what can be redone, stay true.
  // Precondition: none; without a trial it does nothing.
  void Cancel(Session& session);
  // The board has moved on without the trial's help: an undo past its start
  // leaves nothing to take back, and the trial ends as kept. True when it
  // ended here. Precondition: none.
  bool Follow(const model::Board& b);

 private:
  bool active_ = false;
  uint16_t start_ = 0;
  std::unique_ptr<uint8_t[][model::kGridSize]> base_;
};

}  // namespace game
