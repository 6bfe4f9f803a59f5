// The generator's black cells: a random layout in a half-turn symmetry,
// reshaped until its runs by length and its black share look like a
// published puzzle's, and the small board operations the repairs share.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "generate/seeded_random.h"
#include "model/board.h"

namespace generate {

struct Cell {
  uint8_t Row, Col;
};

// What a layout aims at: black cells per thousand inner cells, and the
// shares in per cent of runs of 2, 3, 4, 5 and 6 or more cells.
struct LayoutAim {
  int BlackPermille = 270;
  int RunPercent[5] = {40, 26, 16, 10, 8};
};

// The published puzzles' shape for grades 0 and 3 to 5. Grade 2 aims
// blacker and at more runs of 2, still inside the published black band:
// its puzzles need many runs whose sums allow few sets of digits, and the
// repairs reach one far more often from such a layout; so does grade 1
// without ownRepair. With its own repair (ownRepair), grade 1 aims a little
// lighter instead, since that repair cuts a few runs with black cells and
// ends near the published shape.
// Precondition: 0 <= grade <= 5.
LayoutAim AimFor(int grade, bool ownRepair = true);

inline bool IsWhite(const model::Board& b, int r, int c) {
  return b.Cells[r][c].Kind == model::ckWhite;
}

// The cell a half turn of the inner board (rows and columns from 2) puts
// where (r, c) is. Precondition: (r, c) is inside.
inline Cell MirrorOf(const model::Board& b, int r, int c) {
  return Cell{static_cast<uint8_t>(b.Rows + 2 - r), static_cast<uint8_t>(b.Cols + 2 - c)};
}

// Turns (r, c) and its mirror black. Precondition: (r, c) is inside.
void SetBlack(model::Board& b, int r, int c);

// Blackens the white cells alone in their row or column; true when any was.
// Precondition: b's cell kinds are symmetric.
bool CloseSingles(model::Board& b);

// Whether (r, c) and its mirror can turn black without leaving a white
// neighbour in a run of one cell or cutting the white cells apart (judged
// from the ring of neighbours, so it errs on the side of no).
// Precondition: (r, c) is inside.
bool CanBlacken(const model::Board& b, int r, int c);

// Keeps the largest group of connected white cells and blackens the rest.
// False when the largest group is not its own mirror image (two mirrored
// halves), which no blackening mends. Precondition: b's kinds are symmetric.
bool KeepLargestGroup(model::Board& b, std::vector<int>& label, std::vector<Cell>& queue);

// Lays out the black cells of a rows x cols board (InitGrid, then the
// kinds; no sums) toward aim. False when the layout came out in two halves;
// otherwise it meets MeetsLayoutRules. A set cancel cuts the reshaping
// short. Precondition: 3 <= rows, cols <= 126.
bool LayOutBlackCells(model::Board& b, int rows, int cols, const LayoutAim& aim, Random& random,
                      const std::atomic<bool>* cancel, std::vector<int>& label,
                      std::vector<Cell>& queue);

}  // namespace generate
