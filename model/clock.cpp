// The play clock and the completion check.
#include "model/clock.h"

#include <chrono>
#include <string>

#include "model/commands.h"
#include "model/errors.h"
#include "model/game.h"
#include "model/host.h"
#include "model/moves.h"
#include "model/rounding.h"
#include "model/time_text.h"

const char kAskRestart[] = "途中ですが，最初からやり直しますか ? ";
const char kCongratulation[] = "　　お　め　で　と　う　　";

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void StartPlay(Game& game, Host& host, double now) {
  if (game.board->MoveCount > 0 && !host.Ask(kAskRestart)) return;
  ResetPlay(*game.board, game.clock, host);
  host.DrawBoard();
  game.Mode = mdPlay;
  game.Paused = false;
  game.clock.StartTime = now;
  host.SetTimerEnabled(true);
  host.EnableButtons(kSetPlaying);
}

void PausePlay(Game& game, Host& host) {
  game.Mode = mdIdle;
  host.SetTimerEnabled(false);
  // What the last tick showed; the part of a second since then is dropped.
  game.clock.BaseSeconds = game.clock.ElapsedSeconds;
  game.Paused = true;
  host.EnableButtons(kSetPaused);
}

void StopClock(Game& game, Host& host) {
  host.SetTimerEnabled(false);
  game.Paused = false;
  if (game.Mode == mdPlay) game.Mode = mdIdle;
}

void ContinuePlay(Game& game, Host& host, double now) {
  game.Mode = mdPlay;
  game.Paused = false;
  game.clock.StartTime = now;
  host.SetTimerEnabled(true);
  host.EnableButtons(kSetPlaying);
  host.SetButtonEnabled(kButtonUndo, game.board->MoveCount > 0);
}

void ClockTick(Game& game, Host& host, double now) {
  const std::optional<int64_t> rounded = RoundHalfEven<int64_t>(now - game.clock.StartTime);
  if (!rounded) throw OverflowError("the play time does not fit in 64 bits");
  const int64_t s = *rounded;
  // Far values are refused before adding, so the sum cannot leave 64 bits.
  constexpr int64_t kFar = int64_t{1} << 40;
  const int64_t elapsed = game.clock.BaseSeconds + (s > kFar ? kFar : s < -kFar ? -kFar : s);
  if (elapsed > INT32_MAX || elapsed < INT32_MIN) {
    throw OverflowError("the play time of " + std::to_string(game.clock.BaseSeconds) + " + " +
                        std::to_string(s) + " seconds does not fit in 32 bits");
  }
  game.clock.ElapsedSeconds = static_cast<int32_t>(elapsed);
  host.SetTimeText(TimeText(game.clock.ElapsedSeconds));
}

void CheckSolved(Game& game, Host& host) {
  // A board without a single clue (a new one, say) has nothing to solve; it
  // would otherwise be congratulated, and timed, at its first digit.
  if (game.board->RunCount == 0) return;
  if (game.board->SolvedCount < game.board->RunCount) return;
  // Off before the box: no tick may change the time while it is up.
  host.SetTimerEnabled(false);
  host.Tell(kCongratulation);
  host.EnableButtons(kSetSolved);
  game.Mode = mdIdle;
  game.Paused = false;
  // The time of the last tick is the one compared and kept.
  if (game.clock.ElapsedSeconds < game.clock.BestSeconds) host.StoreBestTime();
  host.SetButtonEnabled(kButtonSave, false);
}
