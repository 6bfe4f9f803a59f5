// Clue edits and the fresh game on an edited board.
#include "model/clue_edits.h"

#include <cstring>
#include <string>

#include "model/errors.h"
#include "model/moves.h"

namespace model {

namespace {

void CheckCell(const Board& b, int row, int col) {
  if (row < 1 || row > b.Rows || col < 1 || col > b.Cols) {
    throw RangeError(Fault::EditCellOffBoard, {row, col, b.Rows, b.Cols});
  }
}

TCell& EditedCell(Board& b, int row, int col) {
  CheckCell(b, row, col);
  return b.Cells[row][col];
}

uint8_t CheckedSum(int sum) {
  if (sum < 0 || sum > kMaxSum) throw RangeError(Fault::EditSumOutOfRange, {sum});
  return static_cast<uint8_t>(sum);
}

// Only a real change makes the runs stale: a right click on a plain white
// cell leaves a game in progress alone.
void Change(Board& b, TCell& cell, uint8_t kind, uint8_t down, uint8_t across) {
  if (cell.Kind == kind && cell.DownSum == down && cell.AcrossSum == across) return;
  cell.Kind = kind;
  cell.DownSum = down;
  cell.AcrossSum = across;
  // A digit hidden in a black cell would be saved as a move and count in
  // the runs its clue heads.
  if (kind == ckBlack) cell.Digit = 0;
  b.LayoutChanged = true;
}

bool InClueLine(int row, int col) {
  return row == 1 || col == 1;
}

// BuildRuns only sets the links of cells in runs; the links of the board
// before the edits must go first.
void RebuildRuns(Board& b) {
  for (int r = 0; r <= b.Rows + 1; ++r) {
    for (int c = 0; c <= b.Cols + 1; ++c) {
      b.Cells[r][c].DownRun = 0;
      b.Cells[r][c].AcrossRun = 0;
    }
  }
  BuildRuns(b);
}

}  // namespace

void SetDownSum(Board& b, int row, int col, int sum) {
  TCell& cell = EditedCell(b, row, col);
  Change(b, cell, ckBlack, CheckedSum(sum), cell.AcrossSum);
}

void SetAcrossSum(Board& b, int row, int col, int sum) {
  TCell& cell = EditedCell(b, row, col);
  Change(b, cell, ckBlack, cell.DownSum, CheckedSum(sum));
}

void ClearCell(Board& b, int row, int col) {
  TCell& cell = EditedCell(b, row, col);
  Change(b, cell, InClueLine(row, col) ? ckBlack : ckWhite, 0, 0);
}

void ClearSums(Board& b, int row, int col) {
  TCell& cell = EditedCell(b, row, col);
  Change(b, cell, InClueLine(row, col) ? cell.Kind : uint8_t{ckWhite}, 0, 0);
}

CellIndex SymmetricPartner(const Board& b, int row, int col) {
  CheckCell(b, row, col);
  if (InClueLine(row, col)) return {0, 0};
  return {b.Rows + 2 - row, b.Cols + 2 - col};
}

CellIndex MatchPartner(Board& b, int row, int col) {
  const CellIndex p = SymmetricPartner(b, row, col);
  if (p.Row == 0) return p;
  const uint8_t kind = b.Cells[row][col].Kind;
  TCell& partner = b.Cells[p.Row][p.Col];
  // Sums are the composer's choice for each clue: the partner gets none.
  if (partner.Kind == kind) return {0, 0};
  Change(b, partner, kind, 0, 0);
  return p;
}

void PlayEditedBoard(Board& b, Board& trial) {
  // Tried on the spare board first: a run too long is found before the
  // links of the board in use are cleared.
  std::memcpy(trial.Cells, b.Cells, sizeof b.Cells);
  trial.Rows = b.Rows;
  trial.Cols = b.Cols;
  RebuildRuns(trial);
  RebuildRuns(b);
  ResetPlay(b);
}

}  // namespace model
