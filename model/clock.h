// The play clock: its fields, and Start, Pause, Continue, the tick and the
// completion check that ends play on a solved board.
#pragma once

#include <cstdint>

constexpr int32_t kNoBestTime = 3600000;  // 1000 hours: no time recorded

struct Clock {
  double StartTime = 0;  // seconds on a monotonic clock, at Start or Continue
  int32_t BaseSeconds = 0;
  int32_t ElapsedSeconds = 0;
  int32_t BestSeconds = 0;
};

struct Game;
class Host;

// Asked before Start throws away the moves made so far.
extern const char kAskRestart[];
// Shown when the board is solved.
extern const char kCongratulation[];

// Seconds on the steady clock: what the window passes as "now". Only
// differences count, and a change of the wall clock or of daylight saving
// cannot move them.
double MonotonicSeconds();

// "開始": with moves on the board, asks first and does nothing on Cancel;
// then clears the play, redraws, sets mdPlay and starts the clock at now.
// Precondition: none.
void StartPlay(Game& game, Host& host, double now);

// "中断": stops the clock at the time of the last tick.
void PausePlay(Game& game, Host& host);

// Another puzzle takes the board: the clock stops for good, so that no time
// runs on into the new puzzle and "続行" is not offered for it.
// Precondition: none; an editing mode is kept.
void StopClock(Game& game, Host& host);

// "続行": runs the clock again from now, on top of the paused time.
void ContinuePlay(Game& game, Host& host, double now);

// The 1000 ms tick: the elapsed time is recomputed from StartTime, never
// counted, so a late tick shows a jump but no drift. An elapsed time outside
// the signed 32-bit range raises OverflowError and changes nothing.
void ClockTick(Game& game, Host& host, double now);

// Ends play when every run meets its clue: stops the clock, congratulates,
// applies the solved command set and asks the host to keep a time that
// beats the best one. Precondition: none; an unsolved board, and a board
// without runs, are left alone.
void CheckSolved(Game& game, Host& host);
