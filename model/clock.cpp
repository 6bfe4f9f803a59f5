// The play clock's arithmetic.
#include "model/clock.h"

#include <chrono>
#include <cmath>
#include <string>

#include "model/errors.h"

namespace {

// Halves go to the even neighbour, whatever the floating-point rounding
// mode happens to be.
int64_t RoundHalfEven(double x) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(x >= -kLimit && x < kLimit)) {
    throw OverflowError(Fault::PlayTimeBeyond64Bits);
  }
  double r = std::floor(x);
  const double fraction = x - r;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return static_cast<int64_t>(r);
}

}  // namespace

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int32_t ElapsedAt(const Clock& clock, double now) {
  const int64_t s = RoundHalfEven(now - clock.StartTime);
  // Far values are refused before adding, so the sum cannot leave 64 bits.
  constexpr int64_t kFar = int64_t{1} << 40;
  const int64_t elapsed = clock.BaseSeconds + (s > kFar ? kFar : s < -kFar ? -kFar : s);
  if (elapsed > INT32_MAX || elapsed < INT32_MIN) {
    throw OverflowError(Fault::PlayTimeBeyond32Bits, {clock.BaseSeconds, s});
  }
  return static_cast<int32_t>(elapsed);
}
