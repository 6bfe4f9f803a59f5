// The grade of a puzzle from the techniques its logical solve needed: the
// hardest one decides the band, how often it was needed moves it up one.
#include "solver/logic_solver.h"

namespace solver {

int GradeOf(const int (&counts)[kTechniqueCount]) {
  const auto count = [&](Technique t) { return counts[static_cast<int>(t)]; };
  if (count(Technique::Trial) > 0) return 5;
  if (count(Technique::LockedSubset) > 0) return 4;
  if (count(Technique::CombinationExclusion) > 0) return 3;
  if (count(Technique::HiddenSingle) > 0) return 2;
  return 1;
}

}  // namespace solver
