// The stages pass their results on: bytes to grey pixels, pixels to a
// straightened grid, the grid to cell readings, the readings to a board the
// solver settles.
#include "scan/picture_reader.h"

#include <algorithm>
#include <memory>

#include "model/errors.h"
#include "scan/clue_reader.h"
#include "scan/grid_finder.h"
#include "scan/picture_file.h"

using namespace model;
using namespace solver;

namespace scan {

namespace {

// Below this margin between the first two readings a sum is reported as
// doubtful, and it is among the first the solver's check changes.
constexpr float kDoubtfulMargin = 0.12f;
// A check must not hang on a board that is hard to solve: the picture's
// board is then taken as read.
constexpr uint64_t kCheckNodes = 200000;
// How many of the least certain sums are tried in their other readings.
constexpr size_t kSumsTried = 16;
constexpr size_t kReadingsTried = 4;
constexpr size_t kChangesTried = 64;

// The digits that print, blur and cameras turn into each other.
const std::pair<int, int> kLookAlikes[] = {{3, 8}, {8, 3}, {1, 7}, {7, 1}, {6, 5}, {5, 6},
                                           {8, 6}, {6, 8}, {9, 8}, {8, 9}, {0, 8}, {8, 0},
                                           {8, 9}, {4, 1}, {1, 4}, {2, 7}, {7, 2}};

int RunLength(const Board& b, int row, int col, bool across) {
  int length = 0;
  for (int r = row + !across, c = col + across;
       r <= b.Rows && c <= b.Cols && b.Cells[r][c].Kind == ckWhite; r += !across, c += across)
    ++length;
  return length;
}

bool Reachable(int sum, int length) {
  return length == 0 ||
         (length <= 9 && sum >= length * (length + 1) / 2 && sum <= length * (19 - length) / 2);
}

uint8_t& SumOf(Board& b, const SumSlot& slot) {
  TCell& cell = b.Cells[slot.Row][slot.Col];
  return slot.Across ? cell.AcrossSum : cell.DownSum;
}

// The sums a reading of seen could be, beyond those the glyphs suggest:
// each of its digits swapped for its look-alikes.
std::vector<uint8_t> LookAlikes(int seen) {
  std::vector<uint8_t> sums;
  const int tens = seen / 10, units = seen % 10;
  for (const auto& [from, to] : kLookAlikes) {
    if (units == from) {
      const int s = tens * 10 + to;
      if (s >= 1 && s <= 45) sums.push_back(uint8_t(s));
    }
    if (tens > 0 && tens == from && to > 0) {
      const int s = to * 10 + units;
      if (s <= 45) sums.push_back(uint8_t(s));
    }
  }
  return sums;
}

}  // namespace

void SettleSums(Board& board, std::vector<SumSlot>& slots, PictureReading& reading) {
  std::vector<uint8_t> seen(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    SumSlot& slot = slots[i];
    seen[i] = SumOf(board, slot);
    // Readings the glyphs suggest come first, the look-alikes after them.
    slot.Costs.resize(slot.Sums.size(), slot.Costs.empty() ? 0.0f : slot.Costs.back());
    const float beyond = slot.Costs.empty() ? 0.0f : slot.Costs.back() + 1.0f;
    for (uint8_t s : LookAlikes(seen[i]))
      if (std::find(slot.Sums.begin(), slot.Sums.end(), s) == slot.Sums.end()) {
        slot.Sums.push_back(s);
        slot.Costs.push_back(beyond);
      }
    // A sum its run cannot reach is no reading at all.
    const int length = RunLength(board, slot.Row, slot.Col, slot.Across);
    std::vector<uint8_t> kept;
    std::vector<float> keptCosts;
    for (size_t k = 0; k < slot.Sums.size(); ++k)
      if (Reachable(slot.Sums[k], length)) {
        kept.push_back(slot.Sums[k]);
        keptCosts.push_back(slot.Costs[k]);
      }
    if (!kept.empty()) {
      if (kept[0] != slot.Sums[0]) slot.Margin = 0;
      slot.Sums = kept;
      slot.Costs = keptCosts;
      SumOf(board, slot) = kept[0];
    }
  }
  auto solver = std::make_unique<Solver>();
  SolveResult result = solver->Solve(board, kCheckNodes);
  if (result.Count != SolutionCount::One) {
    std::vector<size_t> order(slots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return slots[a].Margin < slots[b].Margin; });
    if (order.size() > kSumsTried) order.resize(kSumsTried);
    bool settled = false;
    // One sum changed, the change that costs the glyphs least first: of
    // two changes that both make the puzzle whole, the likelier is right.
    struct Change {
      float Cost;
      size_t Slot, Reading;
    };
    std::vector<Change> changes;
    for (size_t i = 0; i < slots.size(); ++i)
      for (size_t k = 1; k < slots[i].Sums.size() && k <= kReadingsTried; ++k)
        changes.push_back({slots[i].Costs[k] - slots[i].Costs[0] + slots[i].Margin, i, k});
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.Cost < b.Cost; });
    if (changes.size() > kChangesTried) changes.resize(kChangesTried);
    for (const Change& change : changes) {
      SumSlot& slot = slots[change.Slot];
      const uint8_t was = SumOf(board, slot);
      SumOf(board, slot) = slot.Sums[change.Reading];
      if (solver->Solve(board, kCheckNodes).Count == SolutionCount::One) {
        settled = true;
        break;
      }
      SumOf(board, slot) = was;
    }
    // Then two at once, among the least certain.
    const size_t pairs = std::min<size_t>(order.size(), 8);
    for (size_t a = 0; a < pairs && !settled; ++a) {
      for (size_t b = a + 1; b < pairs && !settled; ++b) {
        SumSlot& first = slots[order[a]];
        SumSlot& second = slots[order[b]];
        const uint8_t wasFirst = SumOf(board, first), wasSecond = SumOf(board, second);
        for (size_t i = 1; i < first.Sums.size() && i <= 2 && !settled; ++i) {
          for (size_t j = 1; j < second.Sums.size() && j <= 2 && !settled; ++j) {
            SumOf(board, first) = first.Sums[i];
            SumOf(board, second) = second.Sums[j];
            if (solver->Solve(board, kCheckNodes).Count == SolutionCount::One) settled = true;
          }
        }
        if (!settled) {
          SumOf(board, first) = wasFirst;
          SumOf(board, second) = wasSecond;
        }
      }
    }
    result = solver->Solve(board, kCheckNodes);
  }
  reading.Count = result.Count;
  reading.Doubts.clear();
  for (size_t i = 0; i < slots.size(); ++i) {
    const SumSlot& slot = slots[i];
    const uint8_t now = SumOf(board, slot);
    if (now == seen[i] && slot.Margin >= kDoubtfulMargin) continue;
    Doubt doubt{slot.Row, slot.Col, slot.Across, now, seen[i], {}};
    for (uint8_t s : slot.Sums)
      if (s != now && doubt.Others.size() < 3) doubt.Others.push_back(s);
    reading.Doubts.push_back(doubt);
  }
  std::sort(reading.Doubts.begin(), reading.Doubts.end(), [](const Doubt& a, const Doubt& b) {
    return std::tie(a.Row, a.Col, a.Across) < std::tie(b.Row, b.Col, b.Across);
  });
}

void ReadPuzzlePicture(const uint8_t* data, size_t size, Board& board, PictureReading& reading) {
  const cv::Mat grey = DecodePicture(data, size);
  const Grid grid = FindGrid(grey);
  const std::vector<CellReading> cells = ReadCells(grid);
  int clueCells = 0, unreadable = 0, firstRow = 0, firstCol = 0;
  for (int r = 0; r < grid.Rows; ++r) {
    for (int c = 0; c < grid.Cols; ++c) {
      const CellReading& cell = cells[size_t(r) * grid.Cols + c];
      if (!cell.Black) continue;
      ++clueCells;
      if (cell.Down.Unreadable || cell.Across.Unreadable) {
        if (unreadable++ == 0) {
          firstRow = r + 1;
          firstCol = c + 1;
        }
      }
    }
  }
  if (unreadable > 0)
    throw InOutError(Fault::PictureUnreadable,
                     {grid.Rows, grid.Cols, clueCells, unreadable, firstRow, firstCol});
  // Built on a board of our own, so that a failure leaves the caller's.
  auto built = std::make_unique<Board>();
  built->Rows = uint8_t(grid.Rows);
  built->Cols = uint8_t(grid.Cols);
  InitGrid(*built);
  std::vector<SumSlot> slots;
  for (int r = 1; r <= grid.Rows; ++r) {
    for (int c = 1; c <= grid.Cols; ++c) {
      const CellReading& cell = cells[size_t(r - 1) * grid.Cols + c - 1];
      TCell& target = built->Cells[r][c];
      target.Kind = cell.Black ? ckBlack : ckWhite;
      for (bool across : {false, true}) {
        const SumReading& sum = across ? cell.Across : cell.Down;
        if (sum.Choices.empty()) continue;
        SumSlot slot{uint8_t(r), uint8_t(c), across, {}, 1.0f};
        for (const SumChoice& choice : sum.Choices) {
          slot.Sums.push_back(uint8_t(choice.Sum));
          slot.Costs.push_back(choice.Cost);
        }
        if (sum.Doubtful) {
          slot.Margin = 0;
        } else if (sum.Choices.size() > 1) {
          const float best = sum.Choices[0].Cost, next = sum.Choices[1].Cost;
          slot.Margin = (next - best) / (next + 1e-3f);
        }
        (across ? target.AcrossSum : target.DownSum) = slot.Sums[0];
        slots.push_back(slot);
      }
    }
  }
  PictureReading settled;
  SettleSums(*built, slots, settled);
  for (int i = 0; i < 4; ++i) {
    settled.Corners[2 * i] = grid.Corners[i].x;
    settled.Corners[2 * i + 1] = grid.Corners[i].y;
  }
  board = *built;
  reading = std::move(settled);
}

}  // namespace scan
