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

int32_t ElapsedAt(const Clock& clock, double now) {
  const std::optional<int64_t> rounded = RoundHalfEven<int64_t>(now - clock.StartTime);
  if (!rounded) throw OverflowError(Fault::PlayTimeBeyond64Bits);
  const int64_t s = *rounded;
  // Far values are refused before adding, so the sum cannot leave 64 bits.
  constexpr int64_t kFar = int64_t{1} << 40;
  const int64_t elapsed = clock.BaseSeconds + (s > kFar ? kFar : s < -kFar ? -kFar : s);
  if (elapsed > INT32_MAX || elapsed < INT32_MIN) {
    throw OverflowError(Fault::PlayTimeBeyond32Bits, {clock.BaseSeconds, s});
  }
  return static_cast<int32_t>(elapsed);
}

}  // namespace model
