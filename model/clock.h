// The play clock: its fields and the arithmetic of a tick.
#pragma once

#include <climits>
#include <cstdint>

namespace model {

constexpr int32_t kNoBestTime = 3600000;  // 1000 hours: no time recorded

struct Clock {
  double StartTime = 0;  // seconds on a monotonic clock, at Start or Continue
  int32_t BaseSeconds = 0;
  int32_t ElapsedSeconds = 0;
  int32_t BestSeconds = 0;
};

// Seconds on the steady clock: what the window passes as "now" unless a
// test gives it another clock. Only differences count, and a change of the
// wall clock or of daylight saving cannot move them.
double MonotonicSeconds();

// The last second the clock can show: a signed 32-bit time, as saved.
constexpr int32_t kClockEnd = INT32_MAX;

// Whether a tick at now would show a time past kClockEnd (also one beyond
// 64 bits). Precondition: none.
bool RunsPastClockEnd(const Clock& clock, double now);

// The elapsed time a tick at now shows: recomputed from StartTime, never
// counted, so a late tick shows a jump but no drift. Precondition: none; a
// time outside the signed 32-bit range raises OverflowError.
int32_t ElapsedAt(const Clock& clock, double now);

}  // namespace model
