// The sets of distinct digits 1 to 9 that a run of each length can hold for
// each sum, worked out once at compile time (bit d = digit d, as in TRun::Free).
#pragma once

#include <cstdint>

namespace solver {

struct DigitCombos {
  const uint16_t* begin;
  const uint16_t* end;
};

// Digits that at least one set of length distinct digits adding up to sum
// uses; 0 when no such set exists (a sum no run of that length can make).
// Precondition: none; a length outside 1..9 or a sum outside 1..45 gives 0.
uint16_t UsableDigits(int length, int sum);

// Digits that every such set uses; 0 when there is no set.
// Precondition: none; out-of-range arguments give 0.
uint16_t RequiredDigits(int length, int sum);

namespace digit_sets_detail {
constexpr auto MakeCounts() {
  struct {
    uint8_t n[1024];
  } t{};
  for (int set = 1; set < 1024; ++set) t.n[set] = static_cast<uint8_t>(t.n[set >> 1] + (set & 1));
  return t;
}
inline constexpr auto kCounts = MakeCounts();
}  // namespace digit_sets_detail

// The number of digits in a set (bits 0 to 9); a table, since the portable
// x86-64 build has no popcount instruction and this sits in the search's
// innermost loop.
// Precondition: none; bits above 9 are ignored.
inline int DigitCount(uint16_t mask) {
  return digit_sets_detail::kCounts.n[mask & 1023];
}

// The sum of the digits in a set.
// Precondition: mask < 1024.
int DigitSum(uint16_t mask);

// Every set of length distinct digits adding up to sum, as digit masks in
// ascending order; empty when there is none.
// Precondition: none; out-of-range arguments give an empty range.
DigitCombos CombosOf(int length, int sum);

}  // namespace solver
