// The play clock's arithmetic.
#include "model/clock.h"

#include <chrono>
#include <string>

#include "model/errors.h"
#include "model/rounding.h"

namespace model {

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Far values are cut before adding, so the sum cannot leave 64 bits.
int64_t SecondsPlayed(const Clock& clock, int64_t s) {
  constexpr int64_t kFar = int64_t{1} << 40;
  return clock.BaseSeconds + (s > kFar ? kFar : s < -kFar ? -kFar : s);
}

}  // namespace

bool RunsPastClockEnd(const Clock& clock, double now) {
  const double since = now - clock.StartTime;
  const std::optional<int64_t> rounded = RoundHalfEven<int64_t>(since);
  if (!rounded) return since > 0;  // false for NaN, which is no time at all
  return SecondsPlayed(clock, *rounded) > kClockEnd;
}

int32_t ElapsedAt(const Clock& clock, double now) {
  const std::optional<int64_t> rounded = RoundHalfEven<int64_t>(now - clock.StartTime);
  if (!rounded) throw OverflowError(Fault::PlayTimeBeyond64Bits);
  const int64_t s = *rounded;
  const int64_t elapsed = SecondsPlayed(clock, s);
  if (elapsed > INT32_MAX || elapsed < INT32_MIN) {
    throw OverflowError(Fault::PlayTimeBeyond32Bits, {clock.BaseSeconds, s});
  }
  return static_cast<int32_t>(elapsed);
}

}  // namespace model
