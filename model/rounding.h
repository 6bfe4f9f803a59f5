// Rounding to the nearest whole number with an exact half going to the even
// neighbour, worked out by hand so that the floating-point rounding mode,
// which a library may leave changed, cannot move a pixel or a second.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace model {

// The whole number nearest v, halves to the even neighbour; nullopt when v
// is NaN or the result does not fit Int, so that each caller chooses what a
// failure means. Precondition: none.
template <typename Int>
std::optional<Int> RoundHalfEven(double v) {
  static_assert(std::is_signed_v<Int> && sizeof(Int) <= sizeof(int64_t));
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The range test comes first and also refuses NaN; past it the value fits
  // 64 bits, where the floor and the parity of the lower neighbour are cheap.
  if (!(v >= -kLimit && v < kLimit)) return std::nullopt;
  // Without branches: the surface rounds every pixel here, whether one
  // rounds up is as good as random, and a mispredicted branch costs more
  // than the arithmetic.
  auto r = static_cast<int64_t>(v);  // toward zero; one less makes it the floor below 0
  r -= static_cast<int64_t>(static_cast<double>(r) > v);
  const double frac = v - static_cast<double>(r);
  r += static_cast<int64_t>(frac > 0.5) | (static_cast<int64_t>(frac == 0.5) & (r & 1));
  if (r < std::numeric_limits<Int>::min() || r > std::numeric_limits<Int>::max()) {
    return std::nullopt;
  }
  return static_cast<Int>(r);
}

}  // namespace model
