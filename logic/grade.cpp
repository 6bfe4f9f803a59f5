// The grade of a puzzle from the techniques its logical solve needed: the
// hardest one sets the band, and a technique needed only once or twice
// counts as the band below. The thresholds spread the 999 janko puzzles
// over the five grades about 38, 30, 19, 12 and 1.6 per cent.
#include "logic/logic_solver.h"

using namespace model;
using namespace solver;

namespace logic {

namespace {

// From this many uses on, a technique is no longer a lucky exception.
constexpr int kOften = 3;

}  // namespace

Technique HardestFreelyUsed(int grade) {
  // Kept beside GradeOf: each entry is the technique below the one whose
  // uses (kOften or any) raise a puzzle past the grade.
  static constexpr Technique kHardest[6] = {
      Technique::Trial,        Technique::CrossSingle,
      Technique::HiddenSingle, Technique::CombinationExclusion,
      Technique::BlockSum,     Technique::Trial,
  };
  return kHardest[grade];
}

int GradeOf(const int (&counts)[kTechniqueCount]) {
  const auto count = [&](Technique t) { return counts[static_cast<int>(t)]; };
  if (count(Technique::Trial) > 0) return 5;
  // The sum of a block asks as much of a person as filling a run in their
  // head: both weigh a run's cells against what crosses it.
  const int runFillings = count(Technique::LockedSubset) + count(Technique::CombinationPlacement) +
                          count(Technique::BlockSum);
  if (runFillings >= kOften) return 4;
  if (runFillings > 0 || count(Technique::CombinationExclusion) >= kOften) return 3;
  if (count(Technique::CombinationExclusion) > 0 || count(Technique::HiddenSingle) >= kOften) {
    return 2;
  }
  return 1;
}

}  // namespace logic
