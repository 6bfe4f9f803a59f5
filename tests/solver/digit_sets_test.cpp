// The digit-set tables against a plain enumeration of every set of digits.
#include "solver/digit_sets.h"

#include <gtest/gtest.h>

#include <vector>

using namespace solver;

using namespace solver;

TEST(DigitSets, EverySlotMatchesEnumeration) {
  // Lengths and sums run past what digits 1 to 9 can make (9 cells, 45), so slots out of range
  // must answer with empty sets too.
  for (int length = 0; length <= 10; ++length) {
    for (int sum = -1; sum <= 47; ++sum) {
      uint16_t usable = 0, required = 0x3FE;
      std::vector<uint16_t> sets;
      // Steps of 2 keep bit 0 clear, and the empty set is never visited, so length 0 with sum 0
      // expects no set.
      for (int set = 2; set < 1024; set += 2) {
        int n = 0, s = 0;
        for (int d = 1; d <= 9; ++d) {
          if (set & (1 << d)) ++n, s += d;
        }
        if (n != length || s != sum) continue;
        sets.push_back(static_cast<uint16_t>(set));
        // For length 2 and sum 5 the sets are 0b10010 and 0b1100: usable ends as 0b11110 and
        // required as 0.
        usable |= set;
        required &= set;
      }
      // With no set to narrow it, required would still hold all nine digits.
      if (sets.empty()) required = 0;
      ASSERT_EQ(UsableDigits(length, sum), usable) << length << " " << sum;
      ASSERT_EQ(RequiredDigits(length, sum), required) << length << " " << sum;
      const DigitCombos combos = CombosOf(length, sum);
      // The vectors compare in order, so the table must list its sets by rising mask value.
      ASSERT_EQ(std::vector<uint16_t>(combos.begin, combos.end), sets) << length << " " << sum;
    }
  }
}

TEST(DigitSets, KnownSlots) {
  struct Case {
    int length, sum;
    uint16_t usable, required;
  };
  const Case cases[] = {
      {1, 3, 1 << 3, 1 << 3},               // one cell takes its sum
      {2, 2, 0, 0},                         // 1 + 1 repeats
      {2, 3, 0b110, 0b110},                 // 1 + 2
      {2, 17, 0b1100000000, 0b1100000000},  // 8 + 9
      {2, 10, 0b1111011110, 0},             // 1+9 2+8 3+7 4+6, never 5+5
      {3, 6, 0b1110, 0b1110},               // 1 + 2 + 3
      {9, 45, 0x3FE, 0x3FE},                // every digit once
      {4, 46, 0, 0},                        // above any sum
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsableDigits(c.length, c.sum), c.usable) << c.length << " " << c.sum;
    EXPECT_EQ(RequiredDigits(c.length, c.sum), c.required) << c.length << " " << c.sum;
  }
}

TEST(DigitSets, CountAndSumOfEveryMask) {
  for (int mask = 0; mask < 1024; ++mask) {
    int n = 0, s = 0;
    // Bit 0 counts as a digit worth 0: mask 0b1011 has count 3 and sum 4.
    for (int d = 0; d <= 9; ++d) {
      if (mask & (1 << d)) ++n, s += d;
    }
    ASSERT_EQ(DigitCount(static_cast<uint16_t>(mask)), n) << mask;
    ASSERT_EQ(DigitSum(static_cast<uint16_t>(mask)), s) << mask;
  }
}
