// The run rule of the mistakes shown on request.
#include "model/mistakes.h"

namespace model {

bool RunBreaksClue(const TRun& run) {
  if (run.Total > run.Target) return true;
  // The engine refuses a digit twice in a run, so the digits taken out of
  // Free count the filled cells.
  int filled = 0;
  for (int d = 1; d <= 9; ++d) filled += (run.Free >> d & 1) ? 0 : 1;
  return filled == run.Length && run.Total != run.Target;
}

}  // namespace model
