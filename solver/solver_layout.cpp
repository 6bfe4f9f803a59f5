// The solver's view of a board: its runs derived from the clues as they
// stand, the structural findings, and the regions that are solved apart.
#include <algorithm>

#include "solver/digit_sets.h"
#include "solver/solver_scratch.h"

using namespace model;

namespace solver {

namespace {

// Row and column steps of the two directions: across, then down.
constexpr int kStepRow[2] = {0, 1};
constexpr int kStepCol[2] = {1, 0};

uint8_t SumOf(const TCell& cell, int dir) {
  return dir == 0 ? cell.AcrossSum : cell.DownSum;
}

// Whether the move engine's run building looks at a clue here: the first
// cell of a line always, the last one never.
bool ClueIsExamined(int along, int lineEnd) {
  // On a board one column wide, along and lineEnd are both 1, so an across sum there still counts
  // as examined and ends up as an EmptyRun, which is unsolvable, not as a ClueFormsNoRun.
  return along == 1 || along < lineEnd;
}

Finding MakeFinding(FindingKind kind, int dir, int row, int col, int sum, int length) {
  return Finding{kind,
                 dir == 0,
                 static_cast<uint8_t>(row),
                 static_cast<uint8_t>(col),
                 static_cast<uint8_t>(sum),
                 static_cast<uint8_t>(std::min(length, 255))};
}

}  // namespace

bool LayOutBoard(const Board& board, SolverScratch& s, std::vector<Finding>& findings) {
  const int rows = board.Rows, cols = board.Cols;
  s.CellCount = 0;
  s.RunCount = 0;
  // A white cell of the clue row or column takes no digit in play: taken
  // as a cell, it would let a clue there look met by a digit no one can
  // place.
  const int first = s.PlayCellsOnly ? 2 : 1;
  for (int r = 0; r <= rows + 1; ++r) {
    for (int c = 0; c <= cols + 1; ++c) {
      const bool white =
          r >= first && r <= rows && c >= first && c <= cols && board.Cells[r][c].Kind == ckWhite;
      s.CellAt[r][c] = white ? s.CellCount++ : -1;
      if (white) {
        s.Cells[s.CellAt[r][c]] =
            SearchCell{static_cast<uint8_t>(r), static_cast<uint8_t>(c), {kNoRun, kNoRun}};
      }
    }
  }

  bool unsolvable = false;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const TCell& clue = board.Cells[r][c];
      if (clue.Kind != ckBlack) continue;
      for (int dir = 0; dir < 2; ++dir) {
        const int sum = SumOf(clue, dir);
        if (sum == 0) continue;
        const int along = dir == 0 ? c : r, lineEnd = dir == 0 ? cols : rows;
        if (!ClueIsExamined(along, lineEnd)) {
          findings.push_back(MakeFinding(FindingKind::ClueFormsNoRun, dir, r, c, sum, 0));
          continue;
        }
        int length = 0;
        for (int rr = r + kStepRow[dir], cc = c + kStepCol[dir]; s.CellAt[rr][cc] >= 0;
             rr += kStepRow[dir], cc += kStepCol[dir]) {
          ++length;
        }
        FindingKind fault;
        const uint16_t usable = length <= kMaxRunLength ? UsableDigits(length, sum) : 0;
        if (length == 0) {
          fault = FindingKind::EmptyRun;
        } else if (length > kMaxRunLength) {
          fault = FindingKind::RunTooLong;
        } else if (usable == 0) {
          fault = FindingKind::ImpossibleSum;
        } else {
          SearchRun& run = s.Runs[s.RunCount];
          run.Length = static_cast<uint8_t>(length);
          run.Target = static_cast<uint8_t>(sum);
          run.Usable = usable;
          for (int i = 0; i < length; ++i) {
            const int cell = s.CellAt[r + (i + 1) * kStepRow[dir]][c + (i + 1) * kStepCol[dir]];
            run.Cells[i] = cell;
            s.Cells[cell].Run[dir] = s.RunCount;
          }
          ++s.RunCount;
          continue;
        }
        findings.push_back(MakeFinding(fault, dir, r, c, sum, length));
        unsolvable = true;
        // The cells still count as covered: the clue is there, only wrong.
        for (int i = 1; i <= length; ++i) {
          s.Cells[s.CellAt[r + i * kStepRow[dir]][c + i * kStepCol[dir]]].Run[dir] = kFaultyRun;
        }
      }
    }
  }

  for (int cell = 0; cell < s.CellCount; ++cell) {
    SearchCell& sc = s.Cells[cell];
    for (int dir = 0; dir < 2; ++dir) {
      if (sc.Run[dir] == kNoRun) {
        findings.push_back(MakeFinding(dir == 0 ? FindingKind::NoAcrossRun : FindingKind::NoDownRun,
                                       dir, sc.Row, sc.Col, 0, 0));
      } else if (sc.Run[dir] == kFaultyRun) {
        sc.Run[dir] = kNoRun;  // nothing is searched on a faulty board anyway
      }
    }
  }
  SortFindings(findings);
  return unsolvable;
}

void SortFindings(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    if (a.Row != b.Row) return a.Row < b.Row;
    if (a.Col != b.Col) return a.Col < b.Col;
    return a.Across > b.Across;
  });
}

// Flood fill through shared runs, expanding each run once. A cell without runs becomes a region of
// its own.
void FindRegions(SolverScratch& s) {
  std::fill(s.Seen, s.Seen + s.CellCount, false);
  std::fill(s.RunSeen, s.RunSeen + s.RunCount, false);
  s.RegionCount = 0;
  int32_t filled = 0;
  for (int32_t seed = 0; seed < s.CellCount; ++seed) {
    if (s.Seen[seed]) continue;
    s.RegionStart[s.RegionCount++] = filled;
    s.Seen[seed] = true;
    s.RegionCells[filled++] = seed;
    s.RegionOf[seed] = s.RegionCount - 1;
    // The region's own slice of RegionCells is the breadth-first queue.
    for (int32_t head = s.RegionStart[s.RegionCount - 1]; head < filled; ++head) {
      for (int32_t run : s.Cells[s.RegionCells[head]].Run) {
        if (run == kNoRun || s.RunSeen[run]) continue;
        s.RunSeen[run] = true;
        const SearchRun& sr = s.Runs[run];
        for (int i = 0; i < sr.Length; ++i) {
          if (s.Seen[sr.Cells[i]]) continue;
          s.Seen[sr.Cells[i]] = true;
          s.RegionOf[sr.Cells[i]] = s.RegionCount - 1;
          s.RegionCells[filled++] = sr.Cells[i];
        }
      }
    }
  }
  // Closes the last region, so that RegionStart[i + 1] is valid for every region.
  s.RegionStart[s.RegionCount] = filled;
}

}  // namespace solver
