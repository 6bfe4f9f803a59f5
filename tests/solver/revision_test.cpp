// A run's revision against a plain enumeration of its fillings: it must keep
// exactly the digits some filling uses. Keeping a digit too many leaves every
// answer right but changes the search's path, which no answer shows.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "solver/solver_scratch.h"

using namespace solver;

namespace {

// Every way to give cells i.. distinct digits of their masks, outside used,
// that brings sum to target: the digits each cell takes in one, or-ed into
// keep.
void Enumerate(const uint16_t* masks, int length, int i, int sum, uint16_t used, int target,
               uint16_t* taken, uint16_t* keep, bool& any) {
  if (i == length) {
    if (sum != target) return;
    any = true;
    for (int k = 0; k < length; ++k) keep[k] |= taken[k];
    return;
  }
  for (int d = 1; d <= 9 && sum + d <= target; ++d) {
    const uint16_t bit = static_cast<uint16_t>(1u << d);
    if (!(masks[i] & bit) || (used & bit)) continue;
    taken[i] = bit;
    Enumerate(masks, length, i + 1, sum + d, static_cast<uint16_t>(used | bit), target, taken, keep,
              any);
  }
}

TEST(RunRevision, KeepsExactlyTheDigitsOfSomeFilling) {
  auto s = std::make_unique<SolverScratch>();
  std::mt19937 random(7);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  int met = 0, unmet = 0;
  for (int round = 0; round < 4000; ++round) {
    const int length = 1 + static_cast<int>(random() % 9);
    // A filling to lean the masks on, so that about half the runs can be met.
    int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digits, digits + 9, random);
    int target = 0;
    for (int i = 0; i < length; ++i) target += digits[i];
    if (chance(10)) target += 1 + static_cast<int>(random() % 3);
    // Few candidates a cell in the long runs, so that many digits are left
    // to one or two digit sets, as deep in a search.
    const int others = length >= 7 ? 15 : 35;
    uint16_t masks[9];
    for (int i = 0; i < length; ++i) {
      uint16_t m = chance(85) ? static_cast<uint16_t>(1u << digits[i]) : 0;
      for (int d = 1; d <= 9; ++d) {
        if (chance(others)) m |= static_cast<uint16_t>(1u << d);
      }
      if (m == 0) m = static_cast<uint16_t>(1u << (1 + random() % 9));
      if (chance(20)) m = static_cast<uint16_t>(m & -m);  // decided
      masks[i] = m;
    }
    uint16_t expected[9] = {}, taken[9];
    bool any = false;
    Enumerate(masks, length, 0, 0, 0, target, taken, expected, any);

    s->CellCount = length;
    s->RunCount = 1;
    s->FactCount = 0;
    s->NogoodCount = 0;
    s->TrailSize = s->Woken = 0;
    s->QueueHead = s->QueueSize = 0;
    SearchRun& run = s->Runs[0];
    run.Length = static_cast<uint8_t>(length);
    run.Target = static_cast<uint8_t>(target);
    for (int i = 0; i < length; ++i) {
      run.Cells[i] = i;
      s->Cells[i].Run[0] = 0;
      s->Cells[i].Run[1] = kNoRun;
      s->PlaceOf[i] = i;
      s->Mask[i] = masks[i];
    }
    EnqueueRun(*s, 0);
    const bool ok = Propagate(*s);
    ASSERT_EQ(ok, any) << "round " << round;
    (any ? met : unmet)++;
    if (!ok) continue;
    for (int i = 0; i < length; ++i) {
      ASSERT_EQ(s->Mask[i], expected[i]) << "round " << round << " cell " << i;
    }
  }
  // Both outcomes, and so both paths of the comparison, were met often.
  EXPECT_GT(met, 1000);
  EXPECT_GT(unmet, 300);
}

}  // namespace
