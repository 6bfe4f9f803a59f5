// The techniques, each a search over the runs (or cells) changed since it
// last found nothing, and the bounded trial that falls back on them.
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "logic/engine.h"
#include "model/board.h"
#include "solver/digit_sets.h"
#include "solver/work_share.h"

using namespace model;
using namespace solver;

namespace logic {

const char* EnglishName(Technique t) {
  switch (t) {
    case Technique::RunCombinations:
      return "run-combinations";
    case Technique::CrossSingle:
      return "cross-single";
    case Technique::HiddenSingle:
      return "hidden-single";
    case Technique::CombinationExclusion:
      return "combination-exclusion";
    case Technique::LockedSubset:
      return "locked-subset";
    case Technique::CombinationPlacement:
      return "combination-placement";
    case Technique::BlockSum:
      return "block-sum";
    case Technique::Trial:
      return "trial";
  }
  return "?";
}

namespace {

constexpr uint16_t Bit(int d) {
  return static_cast<uint16_t>(1u << d);
}

// What a technique found on one run or cell.
enum Found { kNothing, kStep, kContradiction };

// A run's placed digits and its open cells, as the techniques see them.
struct RunView {
  uint16_t placed = 0;
  bool repeat = false;
  int32_t open[9];
  int openCount = 0;
  uint16_t openUnion = 0;
};

RunView View(const State& s, const LogicRun& run) {
  RunView v;
  for (int i = 0; i < run.Length; ++i) {
    const int32_t cell = run.Cells[i];
    if (s.Placed[cell]) {
      v.repeat |= (v.placed & s.Cand[cell]) != 0;
      v.placed |= s.Cand[cell];
    } else {
      v.open[v.openCount++] = cell;
      v.openUnion |= s.Cand[cell];
    }
  }
  return v;
}

void MarkCell(const Layout& l, State& s, int32_t cell) {
  for (int32_t run : l.Cells[cell].Run) {
    if (run < 0) continue;
    for (DirtyList& d : s.RunDirty) d.Mark(static_cast<size_t>(run));
  }
  s.CellDirty.Mark(static_cast<size_t>(cell));
  s.BlocksDirty = true;
}

void AddCell(Step& step, const Layout& l, int32_t cell) {
  step.Cells[step.CellCount++] = CellRef{l.Cells[cell].Row, l.Cells[cell].Col};
}

Step StepAt(Technique t, const Layout& l, int32_t cell) {
  Step step;
  step.Tech = t;
  step.Row = l.Cells[cell].Row;
  step.Col = l.Cells[cell].Col;
  return step;
}

// A removal from the first open cell that holds a digit outside allowed.
Found RemoveOutside(const Layout& l, const State& s, Technique t, const LogicRun& run,
                    const RunView& v, uint16_t allowed, Step& step) {
  for (int i = 0; i < v.openCount; ++i) {
    const int32_t cell = v.open[i];
    const uint16_t removed = s.Cand[cell] & ~allowed;
    if (!removed) continue;
    step = StepAt(t, l, cell);
    step.Removed = removed;
    step.Digits = allowed;
    AddRun(step, s, run);
    return kStep;
  }
  return kNothing;
}

// The combinations of the run that hold every placed digit and whose other
// digits the open cells can take, into out; returns how many.
int RemainingCombos(const LogicRun& run, const RunView& v, uint16_t* out) {
  int n = 0;
  const DigitCombos combos = CombosOf(run.Length, run.Sum);
  for (const uint16_t* c = combos.begin; c != combos.end; ++c) {
    if ((*c & v.placed) == v.placed && (*c & ~v.placed & ~v.openUnion) == 0) out[n++] = *c;
  }
  return n;
}

Found RunCombinations(const Layout& l, const State& s, const LogicRun& run, Step& step) {
  const RunView v = View(s, run);
  if (v.repeat) return kContradiction;
  uint16_t allowed = 0;
  const DigitCombos combos = CombosOf(run.Length, run.Sum);
  for (const uint16_t* c = combos.begin; c != combos.end; ++c) {
    if ((*c & v.placed) == v.placed) allowed |= *c;
  }
  if (!allowed) return kContradiction;
  if (RemoveOutside(l, s, Technique::RunCombinations, run, v, allowed & ~v.placed, step) ==
      kNothing) {
    return kNothing;
  }
  for (int i = 0; i < run.Length && step.CellCount < 9; ++i) {
    if (s.Placed[run.Cells[i]]) AddCell(step, l, run.Cells[i]);
  }
  return kStep;
}

Found CrossSingle(const Layout& l, const State& s, int32_t cell, Step& step) {
  if (s.Placed[cell]) return kNothing;
  const uint16_t cand = s.Cand[cell];
  if (cand == 0) return kContradiction;
  if (DigitCount(cand) != 1) return kNothing;
  step = StepAt(Technique::CrossSingle, l, cell);
  step.Placed = static_cast<uint8_t>(__builtin_ctz(cand));
  step.Digits = cand;
  for (int32_t run : l.Cells[cell].Run) {
    if (run >= 0) AddRun(step, s, l.Runs[run]);
  }
  return kStep;
}

Found HiddenSingle(const Layout& l, const State& s, const LogicRun& run, Step& step) {
  const RunView v = View(s, run);
  if (v.openCount == 0) return kNothing;
  uint16_t combos[12];
  const int n = RemainingCombos(run, v, combos);
  if (n == 0) return kContradiction;
  uint16_t required = kAllDigits;
  for (int i = 0; i < n; ++i) required &= combos[i];
  required &= ~v.placed;
  for (int d = 1; d <= 9; ++d) {
    if (!(required & Bit(d))) continue;
    int where = -1, count = 0;
    for (int i = 0; i < v.openCount; ++i) {
      if (s.Cand[v.open[i]] & Bit(d)) where = i, ++count;
    }
    if (count == 0) return kContradiction;
    if (count > 1 || s.Cand[v.open[where]] == Bit(d)) continue;
    step = StepAt(Technique::HiddenSingle, l, v.open[where]);
    step.Placed = static_cast<uint8_t>(d);
    step.Digits = Bit(d);
    AddRun(step, s, run);
    for (int i = 0; i < v.openCount; ++i) {
      if (i != where) AddCell(step, l, v.open[i]);
    }
    return kStep;
  }
  return kNothing;
}

Found CombinationExclusion(const Layout& l, const State& s, const LogicRun& run, Step& step) {
  const RunView v = View(s, run);
  if (v.openCount == 0) return kNothing;
  uint16_t combos[12];
  const int n = RemainingCombos(run, v, combos);
  uint16_t allowed = 0;
  for (int i = 0; i < n; ++i) {
    const uint16_t rest = combos[i] & ~v.placed;
    bool fits = true;
    for (int j = 0; j < v.openCount && fits; ++j) fits = (s.Cand[v.open[j]] & rest) != 0;
    if (fits) allowed |= rest;
  }
  if (!allowed) return kContradiction;
  if (RemoveOutside(l, s, Technique::CombinationExclusion, run, v, allowed, step) == kNothing) {
    return kNothing;
  }
  const CellRef changed{step.Row, step.Col};
  for (int i = 0; i < v.openCount; ++i) {
    const LogicCell& c = l.Cells[v.open[i]];
    if (c.Row != changed.Row || c.Col != changed.Col) AddCell(step, l, v.open[i]);
  }
  return kStep;
}

// Naked pairs, triples and quadruples: k open cells whose candidates
// together are k digits hold exactly those digits.
Found LockedSubset(const Layout& l, const State& s, const LogicRun& run, Step& step) {
  const RunView v = View(s, run);
  const int n = v.openCount;
  for (int k = 2; k <= std::min(4, n - 1); ++k) {
    for (unsigned pick = 0; pick < (1u << n); ++pick) {
      if (DigitCount(static_cast<uint16_t>(pick)) != k) continue;
      uint16_t digits = 0;
      for (int i = 0; i < n; ++i) {
        if (pick & (1u << i)) digits |= s.Cand[v.open[i]];
      }
      const int count = DigitCount(digits);
      if (count < k) return kContradiction;
      if (count > k) continue;
      for (int i = 0; i < n; ++i) {
        if ((pick & (1u << i)) || !(s.Cand[v.open[i]] & digits)) continue;
        step = StepAt(Technique::LockedSubset, l, v.open[i]);
        step.Removed = s.Cand[v.open[i]] & digits;
        step.Digits = digits;
        AddRun(step, s, run);
        for (int j = 0; j < n; ++j) {
          if (pick & (1u << j)) AddCell(step, l, v.open[j]);
        }
        return kStep;
      }
    }
  }
  return kNothing;
}

// For each open cell, the digits it takes in some filling of the open cells
// with the rest of one combination, distinct and from their candidates.
// Works over the sets of digits used by the first cells, forwards and
// backwards, instead of listing the fillings (up to 9! of them).
void PlacementsOf(const State& s, const RunView& v, uint16_t rest, uint16_t* allowed) {
  // reach[i][set]: the first i open cells can take exactly set;
  // finish[i][set]: with set used by the first i, the others can take the rest.
  static thread_local uint8_t reach[10][1024], finish[10][1024];
  // Both hold already; saying so keeps the compiler's bounds check quiet.
  const int n = std::clamp(v.openCount, 0, 9);
  rest &= 0x3FE;
  // Every subset of rest, walked upwards so each set comes after its subsets.
  uint16_t subsets[512];
  int count = 0;
  for (uint16_t set = 0;; set = static_cast<uint16_t>((set - rest) & rest)) {
    subsets[count++] = set;
    if (set == rest) break;
  }
  for (int i = 0; i <= n; ++i) {
    for (int k = 0; k < count; ++k) reach[i][subsets[k]] = finish[i][subsets[k]] = 0;
  }
  reach[0][0] = 1;
  for (int i = 0; i < n; ++i) {
    const uint16_t cand = s.Cand[v.open[i]] & rest;
    for (int k = 0; k < count; ++k) {
      const uint16_t set = subsets[k];
      if (!reach[i][set]) continue;
      for (uint16_t free = cand & ~set; free; free &= free - 1) {
        reach[i + 1][set | (free & -free)] = 1;
      }
    }
  }
  finish[n][rest] = 1;
  for (int i = n - 1; i >= 0; --i) {
    const uint16_t cand = s.Cand[v.open[i]] & rest;
    for (int k = 0; k < count; ++k) {
      const uint16_t set = subsets[k];
      if (!reach[i][set]) continue;
      for (uint16_t free = cand & ~set; free; free &= free - 1) {
        const uint16_t d = free & -free;
        if (!finish[i + 1][set | d]) continue;
        finish[i][set] = 1;
        allowed[i] |= d;
      }
    }
  }
}

Found CombinationPlacement(const Layout& l, const State& s, const LogicRun& run, Step& step) {
  const RunView v = View(s, run);
  if (v.openCount == 0) return kNothing;
  uint16_t combos[12];
  const int n = RemainingCombos(run, v, combos);
  uint16_t allowed[9] = {};
  for (int i = 0; i < n; ++i) PlacementsOf(s, v, combos[i] & ~v.placed, allowed);
  for (int i = 0; i < v.openCount; ++i) {
    if (!allowed[i]) return kContradiction;
  }
  for (int i = 0; i < v.openCount; ++i) {
    const uint16_t removed = s.Cand[v.open[i]] & ~allowed[i];
    if (!removed) continue;
    step = StepAt(Technique::CombinationPlacement, l, v.open[i]);
    step.Removed = removed;
    step.Digits = allowed[i];
    AddRun(step, s, run);
    for (int j = 0; j < v.openCount; ++j) {
      if (j != i) AddCell(step, l, v.open[j]);
    }
    return kStep;
  }
  return kNothing;
}

// Looks through the runs marked for technique number k (in kRunTechniques);
// a run where nothing is found is unmarked.
template <class Technique1>
bool ScanRuns(const Layout& l, State& s, int k, Technique1 find, Step& step) {
  DirtyList& d = s.RunDirty[k];
  for (size_t i = d.Next(0); i < l.Runs.size(); i = d.Next(i + 1)) {
    const Found found = find(l, s, l.Runs[i], step);
    if (found == kStep) return true;
    if (found == kContradiction) {
      s.Contradiction = true;
      s.Where = l.Runs[i].Cells[0];
      return false;
    }
    d.Clear(i);
  }
  return false;
}

bool ScanCells(const Layout& l, State& s, Step& step) {
  DirtyList& d = s.CellDirty;
  for (size_t i = d.Next(0); i < l.Cells.size(); i = d.Next(i + 1)) {
    const Found found = CrossSingle(l, s, static_cast<int32_t>(i), step);
    if (found == kStep) return true;
    if (found == kContradiction) {
      s.Contradiction = true;
      s.Where = static_cast<int32_t>(i);
      return false;
    }
    d.Clear(i);
  }
  return false;
}

void Place(const Layout& l, State& s, int32_t cell, int digit) {
  s.Cand[cell] = Bit(digit);
  s.Placed[cell] = 1;
  --s.OpenCount;
  MarkCell(l, s, cell);
}

// How far a trial follows its assumption: a chain a person can still hold
// in mind, and a bound on the work on a large board where nothing is found.
// On the janko puzzles 30 steps find every contradiction that 100,000 do.
constexpr int kTrialSteps = 100;

// Assumes each candidate of each open cell in turn, fewest candidates first
// as people do, and follows it with the simpler techniques only (one level
// deep and at most kTrialSteps steps, so the trial stays something a person
// can follow). Each assumption tried uses up one of the solve's trials.
// The runs' own techniques only: with the block sums as well a trial finds
// no contradiction more on the janko puzzles, and takes half as long again.
bool FindTrial(const Layout& l, State& s, Step& step) {
  // The assumptions in the order a person tries them, as many as the
  // solve has left. Each is followed on a copy of the state, so they may
  // be tried on several threads at once and the first to meet a
  // contradiction is the one a single thread would find.
  struct Assumption {
    int32_t cell;
    int digit;
  };
  // What the assumptions are followed from, copied: a helper may still be
  // in one after this solve has gone on (see FindFirst). Only this thread
  // reads the caller's cancel, whose flag may not outlive the solve, and
  // passes it on to the helpers.
  struct Trials {
    std::shared_ptr<const Layout> l;
    State start;
    std::vector<Assumption> tries;
    std::unique_ptr<std::atomic<int32_t>[]> where;
    std::atomic<bool> cancelled{false};
    std::thread::id owner = std::this_thread::get_id();
  };
  const auto shared = std::make_shared<Trials>();
  std::vector<Assumption>& tries = shared->tries;
  const size_t budget = static_cast<size_t>(std::max(s.TrialsLeft, 0));
  for (int want = 2; want <= 9 && tries.size() < budget; ++want) {
    for (size_t cell = 0; cell < l.Cells.size() && tries.size() < budget; ++cell) {
      if (s.Placed[cell] || DigitCount(s.Cand[cell]) != want) continue;
      for (int d = 1; d <= 9 && tries.size() < budget; ++d) {
        if (s.Cand[cell] & Bit(d)) tries.push_back(Assumption{static_cast<int32_t>(cell), d});
      }
    }
  }
  if (tries.empty()) return false;
  shared->l = s.Held != nullptr ? s.Held : std::make_shared<const Layout>(l);
  shared->start = s;
  shared->start.Share = nullptr;
  shared->start.Cancel = nullptr;
  // Copied with every assumption's state, its count would be a line
  // written by every thread at once.
  shared->start.Held = nullptr;
  shared->where = std::make_unique<std::atomic<int32_t>[]>(tries.size());
  const std::atomic<bool>* cancel = s.Cancel;
  const size_t first =
      FindFirst(s.Share, tries.size(), [shared, cancel](size_t i, const FirstSoFar& firstSoFar) {
        Trials& x = *shared;
        if (std::this_thread::get_id() == x.owner && cancel != nullptr &&
            cancel->load(std::memory_order_relaxed)) {
          x.cancelled.store(true, std::memory_order_relaxed);
        }
        if (x.cancelled.load(std::memory_order_relaxed)) return false;
        const Layout& tl = *x.l;
        // Each thread's own, reused: its vectors keep their memory from one
        // assumption to the next. No assumption is followed inside another
        // (the trial's steps stop short of the trial).
        thread_local State t;
        t = x.start;
        Place(tl, t, x.tries[i].cell, x.tries[i].digit);
        Step inner;
        for (int n = 0; n < kTrialSteps && FindStep(tl, t, Technique::CombinationPlacement, inner);
             ++n) {
          // An earlier assumption has met a contradiction, or the trial
          // was cancelled: this one's end no longer matters.
          if (firstSoFar.load(std::memory_order_relaxed) < i ||
              x.cancelled.load(std::memory_order_relaxed)) {
            return false;
          }
          ApplyStep(tl, t, inner);
        }
        x.where[i].store(t.Where, std::memory_order_relaxed);
        return t.Contradiction;
      });
  if (shared->cancelled.load(std::memory_order_relaxed)) {
    s.Cancelled = true;
    return false;
  }
  if (first == tries.size()) {
    s.TrialsLeft -= static_cast<int>(tries.size());
    return false;
  }
  s.TrialsLeft -= static_cast<int>(first + 1);
  const int32_t cell = tries[first].cell;
  step = StepAt(Technique::Trial, l, cell);
  step.Removed = Bit(tries[first].digit);
  step.Digits = Bit(tries[first].digit);
  for (int32_t run : l.Cells[cell].Run) {
    if (run >= 0) AddRun(step, s, l.Runs[run]);
  }
  AddCell(step, l, shared->where[first].load(std::memory_order_relaxed));
  return true;
}

}  // namespace

void AddRun(Step& step, const State& s, const LogicRun& run) {
  RunRef ref = run.Ref;
  for (int i = 0; i < run.Length; ++i) {
    if (s.Placed[run.Cells[i]]) ref.Placed |= s.Cand[run.Cells[i]];
  }
  const DigitCombos combos = CombosOf(run.Length, run.Sum);
  for (const uint16_t* c = combos.begin; c != combos.end; ++c) {
    if ((*c & ref.Placed) == ref.Placed) ref.Allowed |= *c & ~ref.Placed;
  }
  step.Runs[step.RunCount++] = ref;
}

State FreshState(const Layout& layout) {
  State s;
  const size_t cells = layout.Cells.size(), runs = layout.Runs.size();
  s.Cand.assign(cells, kAllDigits & ~1u);
  s.Placed.assign(cells, 0);
  for (DirtyList& d : s.RunDirty) d.Fill(runs);
  s.CellDirty.Fill(cells);
  s.OpenCount = static_cast<int>(cells);
  return s;
}

void Give(const Layout& layout, State& state, int32_t cell, int digit) {
  Place(layout, state, cell, digit);
}

bool FindStep(const Layout& l, State& s, Technique last, Step& step) {
  if (s.Contradiction) return false;
  if (ScanRuns(l, s, 0, RunCombinations, step)) return true;
  if (s.Contradiction || last < Technique::CrossSingle) return false;
  if (ScanCells(l, s, step)) return true;
  if (s.Contradiction || last < Technique::HiddenSingle) return false;
  if (ScanRuns(l, s, 1, HiddenSingle, step)) return true;
  if (s.Contradiction || last < Technique::CombinationExclusion) return false;
  if (ScanRuns(l, s, 2, CombinationExclusion, step)) return true;
  if (s.Contradiction || last < Technique::LockedSubset) return false;
  if (ScanRuns(l, s, 3, LockedSubset, step)) return true;
  if (s.Contradiction || last < Technique::CombinationPlacement) return false;
  if (ScanRuns(l, s, 4, CombinationPlacement, step)) return true;
  if (s.Contradiction || last < Technique::BlockSum) return false;
  if (FindBlockSum(l, s, step)) return true;
  if (s.Contradiction || last < Technique::Trial || s.OpenCount == 0) return false;
  return FindTrial(l, s, step);
}

void ApplyStep(const Layout& l, State& s, const Step& step) {
  // Steps name their cell by row and column; the layout numbers cells row
  // by row, so a binary search finds it.
  const auto it = std::lower_bound(l.Cells.begin(), l.Cells.end(), step,
                                   [](const LogicCell& c, const Step& st) {
                                     return c.Row != st.Row ? c.Row < st.Row : c.Col < st.Col;
                                   });
  const int32_t cell = static_cast<int32_t>(it - l.Cells.begin());
  if (step.Placed) {
    Place(l, s, cell, step.Placed);
  } else {
    s.Cand[cell] &= ~step.Removed;
    MarkCell(l, s, cell);
  }
}

}  // namespace logic
