// What the session tells the window: intents, not texts or buttons. The
// window turns each into a command set, a text or a box; tests record them.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "files/history.h"

namespace game {

// The points of a game that each have their own command set.
enum class SessionState {
  Loaded,          // a problem loaded; start-up
  PositionLoaded,  // a position loaded, its moves still to replay
  Playing,         // the clock runs
  Paused,
  Solved,
};

class SessionView {
 public:
  virtual ~SessionView() = default;

  virtual void CellChanged(int row, int col) = 0;
  virtual void BoardChanged() = 0;
  // The board has a new size: fit it to the view, which draws it.
  virtual void BoardResized() = 0;
  // A load has drawn the board: let it be seen before the rest of the load.
  virtual void PaintPending() = 0;
  virtual void TimeChanged(int32_t seconds) = 0;
  virtual void ClockRunning(bool running) = 0;
  virtual void NameChanged(const std::string& name, int32_t bestSeconds) = 0;
  virtual void UndoAvailable(bool available) = 0;
  virtual void ProblemSaveAvailable(bool available) = 0;
  virtual void StateChanged(SessionState state) = 0;
  virtual void Congratulate() = 0;
  // Start with moves on the board: true to throw them away.
  virtual bool ConfirmRestart() = 0;
  // A failure the session reports and goes on after (the record file at
  // start-up); error holds the exception.
  virtual void Failed(std::exception_ptr error) = 0;
  // A game played to the end on the clock: the history line it makes, its
  // grade still 0 (the session has no logic solver). A view that keeps no
  // history leaves it.
  virtual void GameFinished(const files::HistoryEntry& entry) { (void)entry; }
};

}  // namespace game
