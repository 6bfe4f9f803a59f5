// The digit-set tables, built by the compiler from the 511 non-empty sets of
// digits 1 to 9: each set belongs to exactly one [length][sum] slot.
#include "solver/digit_sets.h"

namespace solver {

namespace {

constexpr int kLengths = 10;  // 0..9
constexpr int kSums = 46;     // 0..45

struct Tables {
  uint16_t usable[kLengths][kSums] = {};
  uint16_t required[kLengths][kSums] = {};
  uint16_t start[kLengths][kSums + 1] =
      {};  // combos of [l][s] are combos[start[l][s]..start[l][s+1])
  uint16_t combos[511] = {};
  uint8_t sum[1024] = {};
};

constexpr int LengthOf(int set) {
  int n = 0;
  for (int d = 1; d <= 9; ++d) n += (set >> d) & 1;
  return n;
}

constexpr int SumOf(int set) {
  int s = 0;
  for (int d = 1; d <= 9; ++d) s += ((set >> d) & 1) * d;
  return s;
}

constexpr Tables MakeTables() {
  Tables t;
  for (int l = 0; l < kLengths; ++l) {
    for (int s = 0; s < kSums; ++s) t.required[l][s] = 0x3FE;
  }
  // Counting sort by (length, sum), so that each slot's sets lie together.
  int count[kLengths][kSums] = {};
  for (int set = 2; set < 1024; set += 2) {
    const int l = LengthOf(set), s = SumOf(set);
    ++count[l][s];
    t.usable[l][s] |= static_cast<uint16_t>(set);
    t.required[l][s] &= static_cast<uint16_t>(set);
  }
  int next = 0;
  for (int l = 0; l < kLengths; ++l) {
    for (int s = 0; s < kSums; ++s) {
      t.start[l][s] = static_cast<uint16_t>(next);
      next += count[l][s];
      if (count[l][s] == 0) t.required[l][s] = 0;
    }
    t.start[l][kSums] = static_cast<uint16_t>(next);
  }
  for (int set = 0; set < 1024; ++set) {
    t.sum[set] = static_cast<uint8_t>(SumOf(set));
  }
  int fill[kLengths][kSums] = {};
  for (int set = 2; set < 1024; set += 2) {
    const int l = LengthOf(set), s = SumOf(set);
    t.combos[t.start[l][s] + fill[l][s]++] = static_cast<uint16_t>(set);
  }
  return t;
}

constexpr Tables kTables = MakeTables();

bool InRange(int length, int sum) {
  return length >= 1 && length <= 9 && sum >= 1 && sum <= 45;
}

}  // namespace

uint16_t UsableDigits(int length, int sum) {
  return InRange(length, sum) ? kTables.usable[length][sum] : 0;
}

uint16_t RequiredDigits(int length, int sum) {
  return InRange(length, sum) ? kTables.required[length][sum] : 0;
}

int DigitSum(uint16_t mask) {
  return kTables.sum[mask & 1023];
}

DigitCombos CombosOf(int length, int sum) {
  if (!InRange(length, sum)) return {kTables.combos, kTables.combos};
  const uint16_t* base = kTables.combos;
  return {base + kTables.start[length][sum], base + kTables.start[length][sum + 1]};
}

}  // namespace solver
