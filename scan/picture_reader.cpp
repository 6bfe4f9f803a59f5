// The stages pass their results on: bytes to grey pixels, pixels to a
// straightened grid, the grid to cell readings, the readings to a board the
// solver settles.
#include "scan/picture_reader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <queue>
#include <tuple>

#include "model/errors.h"
#include "scan/clue_reader.h"
#include "scan/grid_finder.h"
#include "scan/picture_file.h"
#include "solver/digit_sets.h"

using namespace model;
using namespace solver;

namespace scan {

namespace {

// Below this margin between the first two readings a sum is reported as
// doubtful, unless the rules leave it no other reading.
constexpr float kDoubtfulMargin = 0.12f;
// A picture with several sums read wrong (at least kPoorChanges, and one
// in kPoorShare), whether guessed or mended by the rules, was read poorly,
// and its sums kept as read are then less certain too.
constexpr float kPoorDoubtfulMargin = 0.6f;
constexpr int kPoorChanges = 3;
constexpr int kPoorShare = 20;
// A check must not hang on a board that is hard to solve: the picture's
// board is then taken as read.
constexpr uint64_t kCheckNodes = 200000;
// The search for a board with one solution spends at most this many solver
// nodes, each solve charged at least its white cells (the propagation it
// does before it branches), and a single board at most kTrialNodes: a board
// that needs more is no likelier than the next.
constexpr uint64_t kSearchBudget = 1500000;
constexpr uint64_t kTrialNodes = 20000;
// Boards of readings looked at (most are ruled out by the clue totals
// before a solve) and changes at once from the first readings.
constexpr size_t kBoardsTried = 40000;
constexpr size_t kChangesTried = 160;
constexpr size_t kMostChanged = 6;
// A second board with one solution that costs at most this much more than
// the first (about 4.5 times less likely) leaves the sums where they differ
// doubtful.
constexpr float kCloseCost = 1.5f;
// Guesses for one solution that cost more than this together (-log p: a
// chance of about 1 in 400) leave the whole board in doubt.
constexpr float kUnlikelyGuesses = 6.0f;
// What a reading the glyphs did not suggest costs beyond the least likely
// one they did: a digit swapped for its look-alike, or a digit lost or
// gained (a thin 1 blurred away, a fleck).
constexpr float kLookAlikeCost = 1.0f;
constexpr float kDigitLostCost = 2.0f;

// The digits that print, blur and cameras turn into each other.
const std::pair<int, int> kLookAlikes[] = {{3, 8}, {8, 3}, {1, 7}, {7, 1}, {6, 5}, {5, 6},
                                           {8, 6}, {6, 8}, {9, 8}, {8, 9}, {0, 8}, {8, 0},
                                           {8, 9}, {4, 1}, {1, 4}, {2, 7}, {7, 2}};

constexpr uint16_t kAllDigits = 0x3FE;  // bits 1 to 9

uint8_t& SumOf(Board& b, uint8_t row, uint8_t col, bool across) {
  TCell& cell = b.Cells[row][col];
  return across ? cell.AcrossSum : cell.DownSum;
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

// A digit lost from seen (one digit read of two) or gained (a fleck read
// as a digit beside it), or its digits swapped.
std::vector<uint8_t> DigitLostOrGained(int seen) {
  std::vector<uint8_t> sums;
  if (seen < 10) {
    for (int d = 0; d <= 9 && seen * 10 + d <= 45; ++d) sums.push_back(uint8_t(seen * 10 + d));
    for (int d = 1; d * 10 + seen <= 45; ++d) sums.push_back(uint8_t(d * 10 + seen));
  } else {
    if (seen % 10 > 0) sums.push_back(uint8_t(seen % 10));
    sums.push_back(uint8_t(seen / 10));
  }
  // Or its two digits taken in the wrong order.
  if (seen >= 10 && seen % 10 > 0 && (seen % 10) * 10 + seen / 10 <= 45)
    sums.push_back(uint8_t((seen % 10) * 10 + seen / 10));
  return sums;
}

// Whether cell can take a digit of digits, moving the cells before it to
// others where that frees one (a matching by augmenting paths).
bool PlaceCell(const std::vector<uint16_t>& allowed, uint16_t digits, size_t cell, int owner[10],
               uint16_t& tried) {
  for (int d = 1; d <= 9; ++d) {
    if (!((allowed[cell] & digits) >> d & 1) || (tried >> d & 1)) continue;
    tried = uint16_t(tried | 1 << d);
    if (owner[d] < 0 || PlaceCell(allowed, digits, size_t(owner[d]), owner, tried)) {
      owner[d] = int(cell);
      return true;
    }
  }
  return false;
}

// Whether the cells, each allowed the digits of its mask, can take distinct
// digits of digits, one each.
bool CellsTakeDigits(const std::vector<uint16_t>& allowed, uint16_t digits) {
  int owner[10];
  std::fill(owner, owner + 10, -1);
  for (size_t cell = 0; cell < allowed.size(); ++cell) {
    uint16_t tried = 0;
    if (!PlaceCell(allowed, digits, cell, owner, tried)) return false;
  }
  return true;
}

struct Reading {
  uint8_t Sum;
  float Cost;
};

// A run after a clue cell, with the sums it may have.
struct Run {
  uint8_t Row, Col;
  bool Across;
  std::vector<std::pair<uint8_t, uint8_t>> Cells;
  std::vector<Reading> Readings;  // cheapest first; one for a sum not read from the picture
  int Slot = -1;                  // the slot it was read into, if any
  bool Open = false;              // no sum seen where a run follows
  bool RuledFirst = false;        // the rules ruled out what it looked like
  int Region = -1;                // its cells' connected region of white cells
  // Its likeliest reading its own length allows, which needs no other run
  // read right: the board falls back on these when none has one solution.
  uint8_t Alone = 0;
  bool ByRules = false;  // settled at a reading the rules, not uniqueness, chose
};

class Settler {
 public:
  Settler(Board& board, std::vector<SumSlot>& slots) : board_(board), slots_(slots) {}
  void Settle(PictureReading& reading);

 private:
  void FindRuns();
  void AddReadings();
  bool Propagate(std::vector<std::vector<Reading>>& kept, int& emptied) const;
  void ApplyRules();
  void FindRegions();
  SolutionCount Try(const std::vector<size_t>& choice, uint64_t limit, SolveResult& result);
  bool TotalsAgree(const std::vector<size_t>& choice) const;
  SolutionCount Judge(const std::vector<size_t>& choice, uint64_t limit,
                      std::vector<uint8_t>& filled);
  void Fill(const SolveResult& result, std::vector<uint8_t>& filled) const;
  void Search();

  Board& board_;
  std::vector<SumSlot>& slots_;
  std::vector<Run> runs_;
  std::vector<uint8_t> seen_;  // per run: the sum the picture looked most like
  std::vector<bool> regionClosed_;
  Solver solver_;
  uint64_t spent_ = 0;
  int whiteCells_ = 0;
  // The board settled on, as a reading per run, and its count.
  std::vector<size_t> best_;
  SolutionCount count_ = SolutionCount::Unknown;
  float bestCost_ = 0;
  std::vector<int> close_;       // per run: the reading of a close second board, or -1
  std::vector<uint8_t> filled_;  // per open run: the total it was given, or 0
  bool open_ = false;            // some run has no sum seen
};

void Settler::FindRuns() {
  std::map<std::tuple<int, int, bool>, int> slotOf;
  for (size_t i = 0; i < slots_.size(); ++i)
    slotOf[{slots_[i].Row, slots_[i].Col, slots_[i].Across}] = int(i);
  for (int r = 1; r <= board_.Rows; ++r)
    for (int c = 1; c <= board_.Cols; ++c) {
      if (board_.Cells[r][c].Kind != ckBlack) continue;
      for (bool across : {false, true}) {
        Run run{uint8_t(r), uint8_t(c), across, {}, {}};
        for (int y = r + !across, x = c + across;
             y <= board_.Rows && x <= board_.Cols && board_.Cells[y][x].Kind == ckWhite;
             y += !across, x += across)
          run.Cells.push_back({uint8_t(y), uint8_t(x)});
        const auto slot = slotOf.find({r, c, across});
        run.Slot = slot == slotOf.end() ? -1 : slot->second;
        const uint8_t sum = SumOf(board_, uint8_t(r), uint8_t(c), across);
        if (run.Slot < 0 && sum == 0) {
          if (run.Cells.empty()) continue;
          run.Open = true;
          open_ = true;
        }
        if (run.Slot < 0 && sum > 0) run.Readings.push_back({sum, 0});
        seen_.push_back(sum);
        runs_.push_back(std::move(run));
      }
    }
  for (int r = 1; r <= board_.Rows; ++r)
    for (int c = 1; c <= board_.Cols; ++c) whiteCells_ += board_.Cells[r][c].Kind == ckWhite;
}

// Each slot's readings with their prices beside the first: a reading the
// glyphs did not suggest costs more than all those they did.
void Settler::AddReadings() {
  for (Run& run : runs_) {
    if (run.Slot < 0) continue;
    const SumSlot& slot = slots_[size_t(run.Slot)];
    const bool costed = slot.Costs.size() == slot.Sums.size() && !slot.Costs.empty();
    auto add = [&](uint8_t sum, float cost) {
      for (const Reading& r : run.Readings)
        if (r.Sum == sum) return;
      run.Readings.push_back({sum, cost});
    };
    // The classifier's costs are how unlikely it finds each reading
    // (-log p), so that their differences price the readings against the
    // first; without them the order and the margin do.
    for (size_t k = 0; k < slot.Sums.size(); ++k)
      add(slot.Sums[k], k == 0   ? 0
                        : costed ? slot.Costs[k] - slot.Costs[0]
                                 : slot.Margin + 0.01f * float(k));
    // Without costs, a reading the glyphs did not suggest is taken for as
    // unlike the first as a second board may be and still be close.
    const float beyond = costed ? slot.Costs.back() - slot.Costs[0] : kCloseCost;
    const uint8_t seen = slot.Sums.empty() ? 0 : slot.Sums[0];
    for (uint8_t s : LookAlikes(seen)) add(s, beyond + kLookAlikeCost);
    for (uint8_t s : DigitLostOrGained(seen)) add(s, beyond + kDigitLostCost);
    // No run follows: whatever was seen there is no sum.
    if (run.Cells.empty()) {
      run.Readings = {{0, 0}};
      run.RuledFirst = seen != 0;
    }
    std::stable_sort(run.Readings.begin(), run.Readings.end(),
                     [](const Reading& a, const Reading& b) { return a.Cost < b.Cost; });
    run.Alone = run.Readings[0].Sum;
    for (const Reading& r : run.Readings)
      if (solver::UsableDigits(int(run.Cells.size()), r.Sum) != 0) {
        run.Alone = r.Sum;
        break;
      }
  }
}

// Narrows every run's readings to those whose digits the runs across it
// leave, and their cells' digits to those some reading leaves, until
// nothing changes. False, with emptied the run, when a run keeps none.
bool Settler::Propagate(std::vector<std::vector<Reading>>& kept, int& emptied) const {
  std::map<std::pair<int, int>, uint16_t> digits;
  for (const Run& run : runs_)
    for (const auto& cell : run.Cells) digits[cell] = kAllDigits;
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < runs_.size(); ++i) {
      const Run& run = runs_[i];
      if (run.Open || run.Cells.empty() || kept[i].empty()) continue;
      std::vector<uint16_t> allowed;
      for (const auto& cell : run.Cells) allowed.push_back(digits[cell]);
      std::vector<uint16_t> left(run.Cells.size(), 0);
      std::vector<Reading> still;
      for (const Reading& reading : kept[i]) {
        bool fits = false;
        const solver::DigitCombos sets = solver::CombosOf(int(run.Cells.size()), reading.Sum);
        for (const uint16_t* set = sets.begin; set != sets.end; ++set)
          if (CellsTakeDigits(allowed, *set)) {
            fits = true;
            for (size_t k = 0; k < left.size(); ++k) left[k] |= allowed[k] & *set;
          }
        if (fits) still.push_back(reading);
      }
      if (still.empty()) {
        emptied = int(i);
        return false;
      }
      if (still.size() != kept[i].size()) {
        kept[i] = std::move(still);
        changed = true;
      }
      for (size_t k = 0; k < left.size(); ++k)
        if (left[k] != allowed[k]) {
          digits[run.Cells[k]] = left[k];
          changed = true;
        }
    }
  }
  return true;
}

// A run none of whose readings fits is left out of the rules (its true sum
// is not among them, or a run across it is read wrong past all its
// readings), and the rules are applied again without it.
void Settler::ApplyRules() {
  std::vector<bool> wild(runs_.size(), false);
  for (size_t round = 0; round <= runs_.size(); ++round) {
    std::vector<std::vector<Reading>> kept(runs_.size());
    for (size_t i = 0; i < runs_.size(); ++i)
      if (!wild[i]) kept[i] = runs_[i].Readings;
    int emptied = -1;
    if (Propagate(kept, emptied)) {
      for (size_t i = 0; i < runs_.size(); ++i) {
        if (wild[i] || runs_[i].Open || runs_[i].Cells.empty()) continue;
        runs_[i].RuledFirst = kept[i][0].Sum != runs_[i].Readings[0].Sum;
        runs_[i].Readings = std::move(kept[i]);
      }
      return;
    }
    wild[size_t(emptied)] = true;
  }
}

void Settler::FindRegions() {
  std::map<std::pair<int, int>, std::vector<size_t>> runsAt;
  for (size_t i = 0; i < runs_.size(); ++i)
    for (const auto& cell : runs_[i].Cells) runsAt[cell].push_back(i);
  int regions = 0;
  for (size_t first = 0; first < runs_.size(); ++first) {
    if (runs_[first].Region >= 0 || runs_[first].Cells.empty()) continue;
    bool closed = true;
    std::vector<size_t> todo = {first};
    runs_[first].Region = regions;
    while (!todo.empty()) {
      const Run& run = runs_[todo.back()];
      todo.pop_back();
      closed &= !run.Open;
      for (const auto& cell : run.Cells) {
        const std::vector<size_t>& through = runsAt[cell];
        closed &= through.size() == 2;
        for (size_t j : through)
          if (runs_[j].Region < 0) {
            runs_[j].Region = regions;
            todo.push_back(j);
          }
      }
    }
    regionClosed_.push_back(closed);
    ++regions;
  }
}

// The board with run i at its reading choice[i], counted; what the solve
// cost is charged to the budget.
SolutionCount Settler::Try(const std::vector<size_t>& choice, uint64_t limit, SolveResult& result) {
  for (size_t i = 0; i < runs_.size(); ++i)
    if (!runs_[i].Open)
      SumOf(board_, runs_[i].Row, runs_[i].Col, runs_[i].Across) = runs_[i].Readings[choice[i]].Sum;
  result = solver_.Solve(board_, limit);
  spent_ += result.Nodes + uint64_t(whiteCells_);
  return result.Count;
}

// The clue totals of every closed region agree: its across sums and its
// down sums count the same digits.
bool Settler::TotalsAgree(const std::vector<size_t>& choice) const {
  std::vector<int> difference(regionClosed_.size(), 0);
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    if (run.Region < 0 || !regionClosed_[size_t(run.Region)]) continue;
    difference[size_t(run.Region)] += (run.Across ? 1 : -1) * run.Readings[choice[i]].Sum;
  }
  for (int d : difference)
    if (d != 0) return false;
  return true;
}

// The count of the board with choice, the runs where no sum was seen left
// open (any digits) and filled from its solution: the true sums allow the
// true solution, so if it is the only one of the open board it is the
// puzzle's. Where it has several, the first one's totals are tried, which
// leave at least that solution, and stand if they leave no other.
SolutionCount Settler::Judge(const std::vector<size_t>& choice, uint64_t limit,
                             std::vector<uint8_t>& filled) {
  filled.assign(runs_.size(), 0);
  if (!TotalsAgree(choice)) return SolutionCount::None;
  SolveResult result;
  SolutionCount count = Try(choice, limit, result);
  if (!open_ || (count != SolutionCount::One && count != SolutionCount::Several)) return count;
  Fill(result, filled);
  if (count == SolutionCount::One) return count;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].Open) SumOf(board_, runs_[i].Row, runs_[i].Col, runs_[i].Across) = filled[i];
  result = solver_.Solve(board_, limit);
  spent_ += result.Nodes + uint64_t(whiteCells_);
  for (size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].Open) SumOf(board_, runs_[i].Row, runs_[i].Col, runs_[i].Across) = 0;
  if (result.Count != SolutionCount::One) filled.assign(runs_.size(), 0);
  return result.Count == SolutionCount::One ? SolutionCount::One : SolutionCount::Several;
}

void Settler::Fill(const SolveResult& result, std::vector<uint8_t>& filled) const {
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (!runs_[i].Open) continue;
    int total = 0;
    for (const auto& [r, c] : runs_[i].Cells) total += result.Digits[r][c];
    filled[i] = uint8_t(total);
  }
}

// Best-first over the boards the readings make, cheapest first: a change
// is a run at another reading, a board a set of changes in different runs,
// and the sets are taken in order of their total cost (each either the one
// before with the next change added, or with its last change replaced by
// the next), so that the first board with one solution is the cheapest.
void Settler::Search() {
  struct Change {
    float Cost;
    size_t Run, Reading;
  };
  std::vector<Change> changes;
  for (size_t i = 0; i < runs_.size(); ++i)
    for (size_t k = 1; k < runs_[i].Readings.size(); ++k)
      changes.push_back({runs_[i].Readings[k].Cost - runs_[i].Readings[0].Cost, i, k});
  std::stable_sort(changes.begin(), changes.end(),
                   [](const Change& a, const Change& b) { return a.Cost < b.Cost; });
  if (changes.size() > kChangesTried) changes.resize(kChangesTried);
  std::vector<size_t> choice(runs_.size(), 0);
  std::vector<uint8_t> filled;
  best_ = choice;
  count_ = Judge(choice, kCheckNodes, filled_);
  bool found = count_ == SolutionCount::One;
  struct Pick {
    float Cost;
    std::vector<uint16_t> Changes;
  };
  auto later = [](const Pick& a, const Pick& b) {
    return a.Cost != b.Cost ? a.Cost > b.Cost : a.Changes > b.Changes;
  };
  std::priority_queue<Pick, std::vector<Pick>, decltype(later)> queue(later);
  if (!changes.empty()) queue.push({changes[0].Cost, {0}});
  for (size_t boards = 0; !queue.empty() && boards < kBoardsTried && spent_ < kSearchBudget;
       ++boards) {
    const Pick next = queue.top();
    queue.pop();
    if (found && next.Cost > bestCost_ + kCloseCost) break;
    const size_t last = next.Changes.back();
    bool apart = true;
    for (size_t k = 0; k + 1 < next.Changes.size(); ++k)
      apart &= changes[next.Changes[k]].Run != changes[last].Run;
    if (last + 1 < changes.size()) {
      const float step = changes[last + 1].Cost - changes[last].Cost;
      Pick replaced = next;
      replaced.Changes.back() = uint16_t(last + 1);
      replaced.Cost += step;
      queue.push(replaced);
      if (apart && next.Changes.size() < kMostChanged) {
        Pick added = next;
        added.Changes.push_back(uint16_t(last + 1));
        added.Cost += changes[last + 1].Cost;
        queue.push(added);
      }
    }
    if (!apart) continue;
    std::fill(choice.begin(), choice.end(), 0);
    for (uint16_t k : next.Changes) choice[changes[k].Run] = changes[k].Reading;
    if (Judge(choice, kTrialNodes, filled) != SolutionCount::One) continue;
    if (!found) {
      found = true;
      best_ = choice;
      bestCost_ = next.Cost;
      filled_ = filled;
      count_ = SolutionCount::One;
      continue;
    }
    // A second board about as likely: the picture cannot tell them apart.
    for (size_t i = 0; i < runs_.size(); ++i)
      if (choice[i] != best_[i]) close_[i] = int(choice[i]);
    break;
  }
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& run = runs_[i];
    uint8_t& sum = SumOf(board_, run.Row, run.Col, run.Across);
    if (run.Open) {
      sum = filled_[i];
    } else if (found) {
      sum = run.Readings[best_[i]].Sum;
      run.ByRules = run.RuledFirst && best_[i] == 0;
    } else {
      // What crossing runs rule out holds only if they were read right
      // among their readings, which no board with one solution bore out.
      sum = run.Alone;
      run.ByRules = true;
    }
  }
  if (!found) count_ = solver_.Solve(board_, kCheckNodes).Count;
}

void Settler::Settle(PictureReading& reading) {
  solver_.SetSearchMode(SearchMode::Own);
  FindRuns();
  AddReadings();
  ApplyRules();
  FindRegions();
  close_.assign(runs_.size(), -1);
  Search();
  reading.Count = count_;
  reading.Doubts.clear();
  // Guesses count, not the readings the rules mended.
  auto guessed = [&](size_t i) {
    const uint8_t now = SumOf(board_, runs_[i].Row, runs_[i].Col, runs_[i].Across);
    return runs_[i].Open || (now != seen_[i] && !runs_[i].ByRules);
  };
  // A sum the rules mended was misread all the same, by the glyphs that
  // gave the sums kept as read: it tells of the picture as a guess does.
  int changed = 0, sums = 0;
  float price = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    changed += run.Open || SumOf(board_, run.Row, run.Col, run.Across) != seen_[i];
    sums += runs_[i].Slot >= 0 || runs_[i].Open;
    if (guessed(i) && !runs_[i].Open) price += runs_[i].Readings[best_[i]].Cost;
  }
  reading.UnlikelyGuesses = count_ == SolutionCount::One && price > kUnlikelyGuesses;
  const bool poor = changed >= kPoorChanges && changed * kPoorShare >= sums;
  const float doubtful =
      count_ == SolutionCount::One && poor ? kPoorDoubtfulMargin : kDoubtfulMargin;
  // A sum changed only for one solution, or a run's total taken from it,
  // would have come as well from a misreading of a run across it that
  // another reading of its own made up for: those are less certain too.
  std::map<std::pair<int, int>, bool> nearGuess;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (guessed(i))
      for (const auto& cell : runs_[i].Cells) nearGuess[cell] = true;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    if (run.Slot < 0 && !run.Open) continue;
    const uint8_t now = SumOf(board_, run.Row, run.Col, run.Across);
    Doubt doubt{run.Row, run.Col, run.Across, now, seen_[i], {}};
    if (run.Open) {
      doubt.Kind = DoubtKind::NotSeen;
    } else if (now != seen_[i]) {
      doubt.Kind = run.ByRules ? DoubtKind::Rules : DoubtKind::Uniqueness;
    } else if (close_[i] < 0 && run.Readings.size() > 1) {
      bool crossed = false;
      for (const auto& cell : run.Cells) crossed |= nearGuess.count(cell) > 0;
      if (slots_[size_t(run.Slot)].Margin >= (crossed ? kPoorDoubtfulMargin : doubtful)) continue;
    } else if (close_[i] < 0) {
      continue;
    }
    if (close_[i] >= 0) doubt.Others.push_back(run.Readings[size_t(close_[i])].Sum);
    for (const Reading& r : run.Readings)
      if (r.Sum != now && doubt.Others.size() < 3 &&
          std::find(doubt.Others.begin(), doubt.Others.end(), r.Sum) == doubt.Others.end())
        doubt.Others.push_back(r.Sum);
    reading.Doubts.push_back(doubt);
  }
  std::sort(reading.Doubts.begin(), reading.Doubts.end(), [](const Doubt& a, const Doubt& b) {
    return std::tie(a.Row, a.Col, a.Across) < std::tie(b.Row, b.Col, b.Across);
  });
}

}  // namespace

void SettleSums(Board& board, std::vector<SumSlot>& slots, PictureReading& reading) {
  auto settler = std::make_unique<Settler>(board, slots);
  settler->Settle(reading);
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
