// The run rule of the mistakes shown on request, and the first wrong move.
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

uint16_t FirstWrongMove(const Board& b, const uint8_t (*solution)[kGridSize]) {
  for (int i = 1; i <= b.MoveCount; ++i) {
    const TMove& m = b.Moves[i];
    if (m.NewDigit != 0 && m.NewDigit != solution[m.Row][m.Col]) return static_cast<uint16_t>(i);
  }
  return 0;
}

}  // namespace model
