// The search over one region: depth-first branching on the cell with the
// fewest candidates for the failures around it, with each branch narrowed
// to a fixed point, restarted now and then, and stopped at the second
// solution. After a long search each restart keeps, as nogoods, the
// branches its pass ruled out, so that the passes after it do not search
// them again.
#include <algorithm>

#include "solver/digit_sets.h"
#include "solver/solver_scratch.h"

using namespace model;

namespace solver {

namespace {

constexpr int kAborted = -1;  // the node limit ran out, or the search was halted
constexpr int kPaused = -2;   // a search for a second solution handed over
// Digits tried in the shortest restart; see Luby.
constexpr uint64_t kRestartUnit = 100;
// Passes that branch the same way each time before ties go at random.
constexpr uint64_t kSteadyPasses = 3;
// Digits our search tries in a region before CaDiCaL joins it, about a
// fifth of a second. Every published puzzle is settled sooner, and so pays
// no thread; measured on the hard boards, the regions our search settles
// within this are settled later by CaDiCaL (32 x 32 ones take it 0.1 to 2
// s), and a second thread that starts sooner only slows ours down.
constexpr uint64_t kSatAfterNodes = 50000;

struct Budget {
  uint64_t used;
  uint64_t limit;
};

// A step of the search's own xorshift generator: the same board always
// takes the same path.
uint64_t NextRandom(SolverScratch& s) {
  s.Random ^= s.Random << 13;
  s.Random ^= s.Random >> 7;
  s.Random ^= s.Random << 17;
  return s.Random;
}

// The open cell with the fewest candidates per failure of its runs (the
// weights count revisions that failed); -1 when every cell is decided.
// With s.Shuffle, ties go to a random one of the tied cells: a search that
// restarts the same way each time keeps meeting the same dead end.
int32_t ChooseCell(SolverScratch& s, const int32_t* begin, const int32_t* end) {
  int32_t best = -1;
  uint64_t bestCount = 10, bestWeight = 1, ties = 0;
  const int32_t words = static_cast<int32_t>((end - begin + 63) >> 6);
  for (int32_t w = 0; w < words; ++w) {
    for (uint64_t bits = s.OpenBits[w]; bits; bits &= bits - 1) {
      const int32_t p = begin[w * 64 + __builtin_ctzll(bits)];
      const uint64_t count = static_cast<uint64_t>(DigitCount(s.Mask[p]));
      const uint64_t weight = s.CellWeight[p];  // a cell without runs is still open
      // count / weight < bestCount / bestWeight, without division
      const uint64_t mine = count * bestWeight, theirs = bestCount * weight;
      if (best < 0 || mine < theirs) {
        best = p;
        bestCount = count;
        bestWeight = weight;
        ties = 1;
      } else if (s.Shuffle && mine == theirs && NextRandom(s) % ++ties == 0) {
        best = p;
      }
    }
  }
  return best;
}

// One depth-first pass over the region from its narrowed start. found says
// whether First holds a solution already (from this pass or an earlier one);
// meeting it again counts nothing. Returns 2 with a different solution in
// Second, the final count when the pass ran to its end (then the answer is
// exact), or kAborted when the budget ran out first.
int Search(SolverScratch& s, const int32_t* begin, const int32_t* end, bool& found,
           Budget& budget) {
  s.Depth = 0;
  for (;;) {
    // Here the candidates are at a fixed point without a contradiction.
    const int32_t cell = ChooseCell(s, begin, end);
    if (cell >= 0) {
      s.Frames[s.Depth++] = Frame{cell, s.Mask[cell], s.Mask[cell], 0, s.TrailSize};
    } else if (!found) {
      for (const int32_t* p = begin; p != end; ++p) s.First[*p] = DigitOf(s.Mask[*p]);
      found = true;
    } else {
      bool same = true;
      for (const int32_t* p = begin; p != end && same; ++p)
        same = DigitOf(s.Mask[*p]) == s.First[*p];
      if (!same) {
        for (const int32_t* p = begin; p != end; ++p) s.Second[*p] = DigitOf(s.Mask[*p]);
        return 2;
      }
    }
    // Try the next digit of the deepest branching point that has one left,
    // the digit the cell took last time first: after a restart the search
    // goes back to where it was, with the branching order it has learnt.
    bool descended = false;
    while (s.Depth > 0 && !descended) {
      Frame& f = s.Frames[s.Depth - 1];
      UndoTo(s, f.TrailMark);
      if (f.Rest == 0) {
        --s.Depth;
        continue;
      }
      if (budget.used == budget.limit || Halted(s)) return kAborted;
      ++budget.used;
      if (++s.RegionNodes == s.SatAfter) s.Sat.Member.Start(s, s.Region, s.RootMask, s.Sat.Settled);
      const uint16_t phase = static_cast<uint16_t>(1u << s.Phase[f.Cell]);
      const uint16_t digit = (f.Rest & phase) ? phase : static_cast<uint16_t>(f.Rest & -f.Rest);
      f.Rest &= static_cast<uint16_t>(~digit);
      f.Digit = DigitOf(digit);
      s.Phase[f.Cell] = f.Digit;
      SetMask(s, f.Cell, digit);
      descended = Propagate(s);
    }
    if (!descended) return found ? 1 : 0;
  }
}

// The restart lengths 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ... (times the unit):
// short passes often, long ones rarely, so the search neither stays long in
// a bad start nor keeps cutting a long proof short.
uint64_t Luby(uint64_t i) {
  for (;;) {
    int k = 1;
    while ((uint64_t{1} << k) - 1 < i) ++k;
    if ((uint64_t{1} << k) - 1 == i) return uint64_t{1} << (k - 1);
    i -= (uint64_t{1} << (k - 1)) - 1;
  }
}

// Literals the nogoods of a region may hold in all, and nogoods: 36 MB,
// taken only by a search that has gone on for long. A nogood holds every
// decision above its branch, hundreds on a large board, so a long search
// fills them; then it forgets its own nogoods for newer ones.
constexpr size_t kMaxLearntLits = size_t{1} << 22;
constexpr size_t kMaxNogoods = size_t{1} << 20;

void ForgetNogoods(SolverScratch& s, const int32_t* begin, const int32_t* end) {
  Nogoods& n = s.Learnt;
  n.Lits.clear();
  n.Start.assign(1, 0);
  n.WatchAt.clear();
  n.WatchNext.clear();
  n.RootUnits.clear();
  s.NogoodCount = 0;
  for (const int32_t* p = begin; p != end; ++p) s.WatchHead[*p] = -1;
}

void Watch(SolverScratch& s, int32_t slot) {
  Nogoods& n = s.Learnt;
  const int32_t cell = n.Lits[n.WatchAt[static_cast<size_t>(slot)]] >> 4;
  n.WatchNext[static_cast<size_t>(slot)] = s.WatchHead[cell];
  s.WatchHead[cell] = slot;
}

// Keeps the first count nogoods and units units, from the root of a
// search that has ended: the watch lists are laid again.
void TruncateNogoods(SolverScratch& s, const int32_t* begin, const int32_t* end, uint32_t count,
                     size_t units) {
  Nogoods& n = s.Learnt;
  n.RootUnits.resize(units);
  if (count == s.NogoodCount) return;
  s.NogoodCount = count;
  n.Lits.resize(n.Start[count]);
  n.Start.resize(count + 1);
  n.WatchAt.resize(2 * size_t{count});
  n.WatchNext.resize(2 * size_t{count});
  for (const int32_t* p = begin; p != end; ++p) s.WatchHead[*p] = -1;
  for (uint32_t i = 0; i < 2 * count; ++i) Watch(s, static_cast<int32_t>(i));
}

// After a pass that ran out of nodes, from the frames it left: every digit
// a frame has tried to the end found no solution but the first under the
// digits of the frames above it, which together make a nogood. The last
// frame's current digit is done too, as a pass stops only before the next.
// Called at the root, where each of those cells is open.
void LearnFromPass(SolverScratch& s, const int32_t* begin, const int32_t* end, uint32_t floor) {
  Nogoods& n = s.Learnt;
  if (n.Lits.capacity() == 0) {
    n.Lits.reserve(kMaxLearntLits);
    n.Start.reserve(kMaxNogoods + 1);
    n.WatchAt.reserve(2 * kMaxNogoods);
    n.WatchNext.reserve(2 * kMaxNogoods);
  }
  for (int32_t j = 0; j < s.Depth; ++j) {
    const Frame& f = s.Frames[j];
    uint16_t done = static_cast<uint16_t>(f.Open & ~f.Rest);
    if (j + 1 < s.Depth) done &= static_cast<uint16_t>(~(1u << f.Digit));
    for (; done; done &= static_cast<uint16_t>(done - 1)) {
      const int32_t last = f.Cell * 16 + __builtin_ctz(done);
      if (j == 0) {
        n.RootUnits.push_back(last);
        continue;
      }
      if (n.Lits.size() + static_cast<size_t>(j) + 1 > kMaxLearntLits ||
          s.NogoodCount == kMaxNogoods) {
        // Full: the nogoods of this search make room for newer ones.
        if (s.NogoodCount == floor) return;
        TruncateNogoods(s, begin, end, floor, n.RootUnits.size());
        if (n.Lits.size() + static_cast<size_t>(j) + 1 > kMaxLearntLits) return;
      }
      for (int32_t k = 0; k < j; ++k) n.Lits.push_back(s.Frames[k].Cell * 16 + s.Frames[k].Digit);
      n.Lits.push_back(last);
      n.Start.push_back(static_cast<uint32_t>(n.Lits.size()));
      // The two deepest decisions, the last to be taken again.
      const uint32_t size = static_cast<uint32_t>(n.Lits.size());
      n.WatchAt.push_back(size - 1);
      n.WatchAt.push_back(size - 2);
      n.WatchNext.resize(n.WatchAt.size());
      Watch(s, static_cast<int32_t>(2 * s.NogoodCount));
      Watch(s, static_cast<int32_t>(2 * s.NogoodCount + 1));
      ++s.NogoodCount;
    }
  }
}

// Takes the root units out of the candidates at hand and narrows them
// again. False when that leaves no solution but the first.
bool TakeRootUnits(SolverScratch& s) {
  for (int32_t lit : s.Learnt.RootUnits) {
    const uint16_t bit = static_cast<uint16_t>(1u << (lit & 15)), mask = s.Mask[lit >> 4];
    if (!(mask & bit)) continue;
    if (mask == bit) return false;
    SetMask(s, lit >> 4, static_cast<uint16_t>(mask & ~bit));
  }
  return Propagate(s);
}

// Restarted passes from the candidates at hand until one settles the
// count, the node limit runs out (kAborted) or, once First holds a
// solution, pause nodes were used (kPaused; 0: never pause). Each pass
// keeps clear of what the passes before it ruled out; keep says whether
// those nogoods outlast the call, which they may only where the candidates
// it starts from hold for every later call. Leaves the candidates as it
// found them.
int SearchWithRestarts(SolverScratch& s, const int32_t* begin, const int32_t* end, bool& found,
                       uint64_t& nodes, uint64_t nodeLimit, uint64_t pause, bool keep) {
  const uint32_t start = s.TrailSize;
  const uint32_t nogoods = s.NogoodCount;
  const size_t units = s.Learnt.RootUnits.size();
  uint64_t used = 0;
  int count = kAborted;
  for (uint64_t round = 1;; ++round) {
    uint64_t limit = kRestartUnit * Luby(round);
    const bool last = nodeLimit != 0 && nodeLimit - std::min(nodeLimit, nodes) <= limit;
    if (last) limit = nodeLimit - std::min(nodeLimit, nodes);
    // Even with no node left, a region that needs no branching is answered.
    Budget budget{0, limit};
    // The first passes settle most regions as they always have.
    s.Shuffle = round > kSteadyPasses;
    count = TakeRootUnits(s) ? Search(s, begin, end, found, budget) : found ? 1 : 0;
    nodes += budget.used;
    used += budget.used;
    UndoTo(s, start);
    if (count != kAborted) break;
    if (last || Halted(s)) break;
    if (s.RegionNodes >= s.LearnAfter) LearnFromPass(s, begin, end, nogoods);
    if (pause != 0 && found && used >= pause) {
      count = kPaused;
      break;
    }
  }
  if (!keep) TruncateNogoods(s, begin, end, nogoods, units);
  return count;
}

}  // namespace

SolutionCount SolveRegion(SolverScratch& s, int32_t region, uint64_t& nodes, uint64_t nodeLimit) {
  const int32_t* begin = s.RegionCells + s.RegionStart[region];
  const int32_t* end = s.RegionCells + s.RegionStart[region + 1];
  s.TrailSize = s.Woken = 0;
  s.QueueHead = s.QueueSize = 0;
  s.NogoodCount = 0;  // the last region's, until this one learns its own
  for (const int32_t* p = begin; p != end; ++p) {
    uint16_t mask = s.Given[*p] != 0 ? static_cast<uint16_t>(1u << s.Given[*p]) : kDigits1To9;
    s.CellWeight[*p] = 1;
    for (int32_t run : s.Cells[*p].Run) {
      if (run == kNoRun) continue;
      mask &= s.Runs[run].Usable;
      s.RunWeight[run] = 1;
      ++s.CellWeight[*p];
      EnqueueRun(s, run);
    }

    s.Mask[*p] = mask;
    s.Phase[*p] = 0;
  }
  std::fill(s.OpenBits, s.OpenBits + ((end - begin + 63) >> 6), 0);
  for (const int32_t* p = begin; p != end; ++p) {
    const int32_t at = static_cast<int32_t>(p - begin);
    s.PlaceOf[*p] = at;
    if (!IsSingle(s.Mask[*p])) s.OpenBits[at >> 6] |= uint64_t{1} << (at & 63);
  }
  if (!Propagate(s)) return SolutionCount::None;
  if (std::any_of(begin, end, [&s](int32_t cell) { return !IsSingle(s.Mask[cell]); })) {
    FindSumFacts(s, s.BoardRows, s.BoardCols);
    for (const int32_t* p = begin; p != end; ++p) {
      for (int32_t i = s.FactStart[*p]; i < s.FactStart[*p + 1]; ++i) {
        EnqueueRun(s, s.RunCount + s.FactOf[i]);
      }
    }
    if (!Propagate(s)) return SolutionCount::None;
  }
  const uint32_t start = s.TrailSize;
  s.Random = 0x9E3779B97F4A7C15ull;
  bool found = false;
  for (const int32_t* p = begin; p != end; ++p) s.RootMask[*p] = s.Mask[*p];
  s.Region = region;
  s.RegionNodes = 0;
  s.Sat.Settled.store(false, std::memory_order_relaxed);
  s.SatAfter = s.Mode == SearchMode::Portfolio ? kSatAfterNodes : 0;
  int count = kAborted;
  if (s.Mode == SearchMode::SatOnly) {
    if (std::any_of(begin, end, [&s](int32_t cell) { return !IsSingle(s.Mask[cell]); })) {
      s.Sat.Member.Start(s, region, s.RootMask, s.Sat.Settled);
    } else {
      count = 1;
      for (const int32_t* p = begin; p != end; ++p) s.First[*p] = DigitOf(s.Mask[*p]);
    }
  } else {
    ForgetNogoods(s, begin, end);
    count = SearchWithRestarts(s, begin, end, found, nodes, nodeLimit, s.CellwiseAfter, true);
  }
  if (count == kPaused) {
    // Searching the whole tree for any second solution learns nothing from
    // the parts it has ruled out, and on large lean boards it never ends.
    // Instead each open cell is asked in turn whether a solution gives it
    // another digit than the first: if none does, its digit is a fact from
    // then on, and each such fact narrows every later question.
    count = 1;
    for (const int32_t* p = begin; p != end && count == 1; ++p) {
      const uint16_t mask = s.Mask[*p], own = static_cast<uint16_t>(1u << s.First[*p]);
      if (IsSingle(mask)) continue;
      const uint32_t mark = s.TrailSize;
      SetMask(s, *p, static_cast<uint16_t>(mask & ~own));
      if (Propagate(s))
        count = SearchWithRestarts(s, begin, end, found, nodes, nodeLimit, 0, false);
      UndoTo(s, mark);
      if (count != 1) break;
      SetMask(s, *p, own);
      // The first solution meets the runs, but the nogoods may rule it
      // out: then no other is left either.
      if (!Propagate(s)) break;
    }
  }
  UndoTo(s, start);
  // A scratch copied for a thread then copies no stale nogoods.
  if (!s.Learnt.Lits.empty() || !s.Learnt.RootUnits.empty()) ForgetNogoods(s, begin, end);
  if (s.Sat.Member.Running()) {
    // Our own answer, when there is one, keeps its solutions: the same
    // board shows the same two solutions whichever member was quicker.
    const bool own = count != kAborted;
    const int sat = s.Sat.Member.Finish(own || s.Mode != SearchMode::SatOnly,
                                        own ? nullptr : s.First, own ? nullptr : s.Second);
    if (!own && sat >= 0) count = sat;
  }
  if (count == 0) return SolutionCount::None;
  if (count == 1) return SolutionCount::One;
  if (count == 2) return SolutionCount::Several;
  return SolutionCount::Unknown;
}

}  // namespace solver
