// Narrowing the candidates: each run keeps in its cells exactly the digits
// that some filling of the run with distinct candidates reaching its clue
// uses, revised run by run until nothing changes.
#include "solver/digit_sets.h"
#include "solver/solver_scratch.h"

using namespace model;

namespace solver {

void EnqueueRun(SolverScratch& s, int32_t run) {
  if (run == kNoRun) return;
  s.Changed[run] = true;
  if (s.Queued[run]) return;
  s.Queued[run] = true;
  s.Queue[(s.QueueHead + s.QueueSize++) % kMaxQueued] = run;
}

void SetMask(SolverScratch& s, int32_t cell, uint16_t mask) {
  const uint16_t before = s.Mask[cell];
  s.Trail[s.TrailSize++] = TrailEntry{cell, before};
  s.Mask[cell] = mask;
  if (IsSingle(mask) && !IsSingle(before)) {
    const int32_t at = s.PlaceOf[cell];
    s.OpenBits[at >> 6] &= ~(uint64_t{1} << (at & 63));
  }
  EnqueueRun(s, s.Cells[cell].Run[0]);
  EnqueueRun(s, s.Cells[cell].Run[1]);
  if (s.FactCount == 0) return;
  for (int32_t i = s.FactStart[cell]; i < s.FactStart[cell + 1]; ++i) {
    EnqueueRun(s, s.RunCount + s.FactOf[i]);
  }
}

void UndoTo(SolverScratch& s, uint32_t mark) {
  while (s.TrailSize > mark) {
    const TrailEntry& e = s.Trail[--s.TrailSize];
    if (IsSingle(s.Mask[e.Cell]) && !IsSingle(e.Mask)) {
      const int32_t at = s.PlaceOf[e.Cell];
      s.OpenBits[at >> 6] |= uint64_t{1} << (at & 63);
    }
    s.Mask[e.Cell] = e.Mask;
  }
  if (s.Woken > mark) s.Woken = mark;
}

namespace {

int32_t Dequeue(SolverScratch& s) {
  const int32_t run = s.Queue[s.QueueHead];
  s.QueueHead = (s.QueueHead + 1) % kMaxQueued;
  --s.QueueSize;
  s.Queued[run] = false;
  return run;
}

// Sets of digit sets: bit s of the 512 stands for the digit set whose bit
// d - 1 is digit d.
struct SetOfSets {
  uint64_t w[8];
};

// Positions of a word whose index lacks bit b, for b below 6.
constexpr uint64_t kLacking[6] = {0x5555555555555555ull, 0x3333333333333333ull,
                                  0x0F0F0F0F0F0F0F0Full, 0x00FF00FF00FF00FFull,
                                  0x0000FFFF0000FFFFull, 0x00000000FFFFFFFFull};

// into |= { set + d : set in from, d not in set }, with b = d - 1.
void AddDigit(SetOfSets& into, const SetOfSets& from, int b) {
  if (b < 6) {
    for (int i = 0; i < 8; ++i) into.w[i] |= (from.w[i] & kLacking[b]) << (1 << b);
  } else {
    const int k = 1 << (b - 6);
    for (int i = 0; i < 8; ++i) {
      if (!(i & k)) into.w[i | k] |= from.w[i];
    }
  }
}

// { set - d : set in from, d in set }, with b = d - 1.
SetOfSets RemoveDigit(const SetOfSets& from, int b) {
  SetOfSets out{};
  if (b < 6) {
    for (int i = 0; i < 8; ++i) out.w[i] = (from.w[i] >> (1 << b)) & kLacking[b];
  } else {
    const int k = 1 << (b - 6);
    for (int i = 0; i < 8; ++i) {
      if (!(i & k)) out.w[i] = from.w[i | k];
    }
  }
  return out;
}

// Each digit set mirrored: bit 18 - d for digit d. Shifted right by 18 - s,
// it holds bit b exactly when s - b is in the set: the digits that make up
// s with one of the set.
constexpr auto MakeMirrors() {
  struct {
    uint32_t n[1024];
  } t{};
  for (int set = 0; set < 1024; ++set) {
    for (int d = 1; d <= 9; ++d) {
      if (set & (1 << d)) t.n[set] |= 1u << (18 - d);
    }
  }
  return t;
}
constexpr auto kMirrors = MakeMirrors();

// The digits of a that make up sum with a different digit of b.
inline uint16_t PairedWith(uint16_t a, uint16_t b, int sum) {
  if (sum < 3 || sum > 17) return 0;
  uint16_t out = static_cast<uint16_t>(a & (kMirrors.n[b & 1023] >> (18 - sum)));
  if (!(sum & 1)) out &= static_cast<uint16_t>(~(1u << (sum / 2)));
  return out;
}

// ReviseRun for runs with at most three open cells: every way to give them
// distinct digits that makes up the rest of the clue, found by mirrored
// sets rather than digit by digit.
bool ReviseFewOpen(SolverScratch& s, const SearchRun& run, const int* open, int openCount,
                   uint16_t decided) {
  const int rest = run.Target - DigitSum(decided);
  uint16_t m[3] = {}, keep[3] = {};
  for (int j = 0; j < openCount; ++j) m[j] = s.Mask[run.Cells[open[j]]] & ~decided;
  if (openCount == 0) return rest == 0;
  if (openCount == 1) {
    if (rest >= 1 && rest <= 9 && (m[0] & (1u << rest)))
      keep[0] = static_cast<uint16_t>(1u << rest);
  } else if (openCount == 2) {
    keep[0] = PairedWith(m[0], m[1], rest);
    keep[1] = PairedWith(m[1], m[0], rest);
  } else {
    for (uint16_t a = m[0]; a; a &= a - 1) {
      const int da = __builtin_ctz(a);
      const uint16_t bit = static_cast<uint16_t>(1u << da);
      const int pair = rest - da;
      // The digits of the second cell that make up the rest with one of the
      // third, neither of them da.
      const uint16_t second = static_cast<uint16_t>(m[1] & ~bit),
                     third = static_cast<uint16_t>(m[2] & ~bit);
      const uint16_t b = PairedWith(second, third, pair);
      if (!b) continue;
      keep[0] |= bit;
      keep[1] |= b;
      keep[2] |= PairedWith(third, b, pair);
    }
  }
  for (int j = 0; j < openCount; ++j) {
    const int32_t cell = run.Cells[open[j]];
    if (keep[j] == 0) return false;
    if (keep[j] != s.Mask[cell]) SetMask(s, cell, keep[j]);
  }
  return true;
}

// Sets of digits a run's open cells may end on beyond which ReviseRun walks
// them all at once rather than one by one, where they hold seven digits or
// more between them (measured on the hard boards).
constexpr int kSetBySet = 2;

// The walk of ReviseRun over sets of the digits that the run's open cells
// may still take, numbered from 0 in rising order: with k of them the sets
// fill 2^k bits, a single word up to six, where the sets of all nine digits
// would take eight. Words is 2^(k - 6), at least 1. digit[b] is the digit
// numbered b, at[d] the number of digit d.
template <int Words>
struct SmallSets {
  uint64_t w[Words];
};

template <int Words>
void AddSmall(SmallSets<Words>& into, const SmallSets<Words>& from, int b) {
  if (b < 6) {
    for (int i = 0; i < Words; ++i) into.w[i] |= (from.w[i] & kLacking[b]) << (1 << b);
  } else {
    const int k = 1 << (b - 6);
    for (int i = 0; i < Words; ++i) {
      if (!(i & k)) into.w[i | k] |= from.w[i];
    }
  }
}

template <int Words>
SmallSets<Words> RemoveSmall(const SmallSets<Words>& from, int b) {
  SmallSets<Words> out{};
  if (b < 6) {
    for (int i = 0; i < Words; ++i) out.w[i] = (from.w[i] >> (1 << b)) & kLacking[b];
  } else {
    const int k = 1 << (b - 6);
    for (int i = 0; i < Words; ++i) {
      if (!(i & k)) out.w[i] = from.w[i | k];
    }
  }
  return out;
}

// Sets in keep the digits of each open cell that some filling ending on
// one of rests takes: rests are digit sets as numbered by at, m the open
// cells' candidates less the decided digits. False when none is met.
template <int Words>
bool WalkKeep(int openCount, const uint16_t* m, const uint16_t* rests, int restCount,
              const int8_t* at, uint16_t* keep) {
  SmallSets<Words> reach[kMaxRunLength + 1];
  reach[0] = SmallSets<Words>{};
  reach[0].w[0] = 1;
  for (int j = 0; j < openCount; ++j) {
    reach[j + 1] = SmallSets<Words>{};
    for (uint16_t d = m[j]; d; d &= d - 1) AddSmall(reach[j + 1], reach[j], at[__builtin_ctz(d)]);
  }
  SmallSets<Words> ending{};
  bool any = false;
  for (int i = 0; i < restCount; ++i) {
    const int set = rests[i];
    const uint64_t bit = 1ull << (set & 63);
    if (reach[openCount].w[set >> 6] & bit) {
      ending.w[set >> 6] |= bit;
      any = true;
    }
  }
  if (!any) return false;
  for (int j = openCount - 1; j >= 0; --j) {
    SmallSets<Words> before{};
    keep[j] = 0;
    for (uint16_t d = m[j]; d; d &= d - 1) {
      const int digit = __builtin_ctz(d);
      const SmallSets<Words> back = RemoveSmall(ending, at[digit]);
      uint64_t meets = 0;
      for (int i = 0; i < Words; ++i) {
        const uint64_t both = back.w[i] & reach[j].w[i];
        before.w[i] |= both;
        meets |= both;
      }
      if (meets) keep[j] |= static_cast<uint16_t>(1u << digit);
    }
    ending = before;
  }
  return true;
}

// Gives cell j a digit of its candidates m[j] not in tried, moving the cell
// that holds it on to another: Kuhn's augmenting path. taken holds the
// digits matched so far.
bool Augment(int j, const uint16_t* m, int8_t* owner, uint16_t& taken, uint16_t& tried) {
  const uint16_t free = static_cast<uint16_t>(m[j] & ~taken);
  if (free) {
    const int digit = __builtin_ctz(free);
    owner[digit] = static_cast<int8_t>(j);
    taken |= static_cast<uint16_t>(1u << digit);
    return true;
  }
  for (uint16_t d = static_cast<uint16_t>(m[j] & ~tried); d;
       d = static_cast<uint16_t>(m[j] & ~tried)) {
    const int digit = __builtin_ctz(d);
    tried |= static_cast<uint16_t>(1u << digit);
    if (Augment(owner[digit], m, owner, taken, tried)) {
      owner[digit] = static_cast<int8_t>(j);
      return true;
    }
  }
  return false;
}

// WalkKeep for open cells that must take exactly the digits they have
// between them, as many as they are: a filling is a perfect matching of
// cells to digits, and a digit a cell has not been matched to takes part
// in another one exactly when the cell and the digit's owner each reach
// the other by candidates that are matched elsewhere. m holds the digits,
// not numbered.
bool MatchKeep(int openCount, const uint16_t* m, uint16_t* keep) {
  int8_t owner[16];  // the cell matched to each digit
  uint16_t taken = 0;
  for (int j = 0; j < openCount; ++j) {
    uint16_t tried = 0;
    if (!Augment(j, m, owner, taken, tried)) return false;
  }
  uint16_t own[kMaxRunLength];  // each cell's matched digit, as a bit
  for (uint16_t d = taken; d; d &= d - 1) {
    own[owner[__builtin_ctz(d)]] = static_cast<uint16_t>(d & -d);
  }
  // reach[j]: the cells j leads to, through a candidate matched to them.
  uint16_t reach[kMaxRunLength];
  for (int j = 0; j < openCount; ++j) {
    reach[j] = 0;
    for (uint16_t d = static_cast<uint16_t>(m[j] & ~own[j]); d; d &= d - 1)
      reach[j] |= static_cast<uint16_t>(1u << owner[__builtin_ctz(d)]);
  }
  for (int k = 0; k < openCount; ++k) {
    for (int j = 0; j < openCount; ++j) {
      reach[j] |= static_cast<uint16_t>((0u - ((reach[j] >> k) & 1u)) & reach[k]);
    }
  }
  for (int j = 0; j < openCount; ++j) {
    keep[j] = own[j];
    for (uint16_t d = static_cast<uint16_t>(m[j] & ~own[j]); d; d &= d - 1) {
      const int digit = __builtin_ctz(d), k = owner[digit];
      if ((reach[k] >> j) & 1) keep[j] |= static_cast<uint16_t>(1u << digit);
    }
  }
  return true;
}

// The digits of each open cell that some filling ending on exactly the
// digits of rest takes, added to keep; false when none does.
bool KeepForRest(int openCount, const uint16_t* m, uint16_t rest, uint16_t* keep) {
  uint16_t mine[kMaxRunLength], got[kMaxRunLength];
  for (int j = 0; j < openCount; ++j) {
    mine[j] = static_cast<uint16_t>(m[j] & rest);
    if (mine[j] == 0) return false;
  }
  if (openCount >= 7) {
    if (!MatchKeep(openCount, mine, got)) return false;
  } else {
    int8_t at[16] = {};
    int count = 0;
    for (uint16_t d = rest; d; d &= d - 1) at[__builtin_ctz(d)] = static_cast<int8_t>(count++);
    const uint16_t all = static_cast<uint16_t>((1u << count) - 1);
    if (!WalkKeep<1>(openCount, mine, &all, 1, at, got)) return false;
  }
  for (int j = 0; j < openCount; ++j) keep[j] |= got[j];
  return true;
}

// Keeps in each cell of the run exactly the digits that take part in some
// filling of its cells with distinct candidates that reaches the clue. The
// digit sets reachable after each open cell are walked forwards, those that
// can still end on the clue backwards, over only the digits that some set
// of the clue holding the decided digits leaves to the open cells; where
// that leaves many digits to few sets, set by set. False when the run
// cannot be met.
bool ReviseRun(SolverScratch& s, int32_t r) {
  const SearchRun& run = s.Runs[r];
  uint16_t decided = 0;
  int open[kMaxRunLength];
  int openCount = 0;
  for (int i = 0; i < run.Length; ++i) {
    const uint16_t m = s.Mask[run.Cells[i]];
    if (IsSingle(m)) {
      if (decided & m) return false;  // the same digit twice
      decided |= m;
    } else {
      open[openCount++] = i;
    }
  }
  // Up to three open cells, the usual case, are cheaper to try out in full
  // than to walk.
  if (openCount <= 3) return ReviseFewOpen(s, run, open, openCount, decided);
  uint16_t m[kMaxRunLength];
  uint16_t avail = 0;
  for (int j = 0; j < openCount; ++j) {
    m[j] = static_cast<uint16_t>(s.Mask[run.Cells[open[j]]] & ~decided);
    avail |= m[j];
  }
  // The digits the open cells may end on, by each set of the clue that
  // holds the decided ones and only digits they have.
  uint16_t rests[16];  // no clue has more than 12 sets
  int restCount = 0;
  uint16_t used = 0;
  const DigitCombos combos = CombosOf(run.Length, run.Target);
  for (const uint16_t* k = combos.begin; k != combos.end; ++k) {
    const uint16_t rest = static_cast<uint16_t>(*k & ~decided);
    if ((*k & decided) != decided || (rest & ~avail)) continue;
    rests[restCount++] = rest;
    used |= rest;
  }
  if (restCount == 0) return false;
  uint16_t keep[kMaxRunLength] = {};
  const int count = DigitCount(used);
  if (count > 6 && restCount <= kSetBySet) {
    // Walking seven digits or more takes several words a step; a few sets
    // of them cost less one by one.
    bool any = false;
    for (int i = 0; i < restCount; ++i) any |= KeepForRest(openCount, m, rests[i], keep);
    if (!any) return false;
  } else {
    for (int j = 0; j < openCount; ++j) m[j] &= used;
    int8_t at[16] = {};
    int n = 0;
    for (uint16_t d = used; d; d &= d - 1) at[__builtin_ctz(d)] = static_cast<int8_t>(n++);
    for (int i = 0; i < restCount; ++i) {
      uint16_t numbered = 0;
      for (uint16_t d = rests[i]; d; d &= d - 1)
        numbered |= static_cast<uint16_t>(1u << at[__builtin_ctz(d)]);
      rests[i] = numbered;
    }
    bool any;
    if (count <= 6) {
      any = WalkKeep<1>(openCount, m, rests, restCount, at, keep);
    } else if (count == 7) {
      any = WalkKeep<2>(openCount, m, rests, restCount, at, keep);
    } else if (count == 8) {
      any = WalkKeep<4>(openCount, m, rests, restCount, at, keep);
    } else {
      any = WalkKeep<8>(openCount, m, rests, restCount, at, keep);
    }
    if (!any) return false;
  }
  for (int j = 0; j < openCount; ++j) {
    const int32_t cell = run.Cells[open[j]];
    if (keep[j] == s.Mask[cell]) continue;
    if (keep[j] == 0) return false;
    SetMask(s, cell, keep[j]);
  }
  return true;
}

// The sum of each set of digits, bit d - 1 for digit d.
constexpr auto MakeSetSums() {
  struct {
    uint8_t n[512];
  } t{};
  for (int set = 1; set < 512; ++set) {
    t.n[set] =
        static_cast<uint8_t>(t.n[set & (set - 1)] + __builtin_ctz(static_cast<unsigned>(set)) + 1);
  }
  return t;
}
constexpr auto kSetSums = MakeSetSums();

// Keeps in each cell of a fact exactly the digits that take part in some
// filling of its parts, distinct within each, whose sums make its total:
// each part's reachable sets are walked forwards as in ReviseRun, the sums
// one part allows the other decide which of them may end, and those are
// walked backwards. False when the total cannot be made.
bool ReviseFact(SolverScratch& s, const SumFact& f) {
  SetOfSets reach[2][kMaxRunLength + 1];
  uint64_t sums[2] = {0, 0};
  for (int k = 0; k < f.PartCount; ++k) {
    reach[k][0] = SetOfSets{};
    reach[k][0].w[0] = 1;
    for (int j = 0; j < f.Length[k]; ++j) {
      reach[k][j + 1] = SetOfSets{};
      for (uint16_t m = s.Mask[f.Cells[k][j]]; m; m &= m - 1) {
        AddDigit(reach[k][j + 1], reach[k][j], __builtin_ctz(m) - 1);
      }
    }
    const SetOfSets& done = reach[k][f.Length[k]];
    for (int i = 0; i < 8; ++i) {
      for (uint64_t w = done.w[i]; w; w &= w - 1)
        sums[k] |= 1ull << kSetSums.n[i * 64 + __builtin_ctzll(w)];
    }
  }
  // The sums each part may end on.
  uint64_t allowed[2] = {0, 0};
  if (f.PartCount == 1) {
    if (f.Total >= 0 && f.Total < 64) allowed[0] = sums[0] & (1ull << f.Total);
  } else {
    for (uint64_t a = sums[0]; a; a &= a - 1) {
      const int other = f.Total - __builtin_ctzll(a);
      if (other >= 0 && other < 64 && (sums[1] & (1ull << other))) {
        allowed[0] |= a & -a;
        allowed[1] |= 1ull << other;
      }
    }
  }
  if (allowed[0] == 0) return false;
  for (int k = 0; k < f.PartCount; ++k) {
    SetOfSets ending{};
    const SetOfSets& done = reach[k][f.Length[k]];
    for (int i = 0; i < 8; ++i) {
      for (uint64_t w = done.w[i]; w; w &= w - 1) {
        if (allowed[k] & (1ull << kSetSums.n[i * 64 + __builtin_ctzll(w)])) ending.w[i] |= w & -w;
      }
    }
    uint16_t keep[kMaxRunLength];
    for (int j = f.Length[k] - 1; j >= 0; --j) {
      SetOfSets before{};
      keep[j] = 0;
      for (uint16_t m = s.Mask[f.Cells[k][j]]; m; m &= m - 1) {
        const int b = __builtin_ctz(m) - 1;
        const SetOfSets back = RemoveDigit(ending, b);
        uint64_t meets = 0;
        for (int i = 0; i < 8; ++i) {
          const uint64_t both = back.w[i] & reach[k][j].w[i];
          before.w[i] |= both;
          meets |= both;
        }
        if (meets) keep[j] |= static_cast<uint16_t>(2u << b);
      }
      ending = before;
    }
    for (int j = 0; j < f.Length[k]; ++j) {
      const int32_t cell = f.Cells[k][j];
      if (keep[j] == s.Mask[cell]) continue;
      if (keep[j] == 0) return false;
      SetMask(s, cell, keep[j]);
    }
  }
  return true;
}

// A cell has just taken digit: each nogood watching it for that digit
// watches another of its literals that is not yet true instead, or, with
// none left, takes the other watched digit from its cell (or fails when
// that is decided too). A watched digit the cell did not take leaves its
// nogood met. False at a contradiction.
bool WakeNogoods(SolverScratch& s, int32_t cell, int digit) {
  Nogoods& n = s.Learnt;
  int32_t* link = &s.WatchHead[cell];
  while (*link >= 0) {
    const int32_t w = *link;
    const uint32_t at = n.WatchAt[static_cast<size_t>(w)];
    if ((n.Lits[at] & 15) != digit) {
      link = &n.WatchNext[static_cast<size_t>(w)];
      continue;
    }
    const uint32_t other = n.WatchAt[static_cast<size_t>(w ^ 1)];
    const uint32_t i = static_cast<uint32_t>(w) >> 1;
    bool moved = false;
    for (uint32_t k = n.Start[i]; k < n.Start[i + 1]; ++k) {
      if (k == at || k == other) continue;
      const int32_t lit = n.Lits[k];
      if (s.Mask[lit >> 4] == (1u << (lit & 15))) continue;
      n.WatchAt[static_cast<size_t>(w)] = k;
      *link = n.WatchNext[static_cast<size_t>(w)];
      n.WatchNext[static_cast<size_t>(w)] = s.WatchHead[lit >> 4];
      s.WatchHead[lit >> 4] = w;
      moved = true;
      break;
    }
    if (moved) continue;
    link = &n.WatchNext[static_cast<size_t>(w)];
    const int32_t lit = n.Lits[other];
    const uint16_t bit = static_cast<uint16_t>(1u << (lit & 15)), mask = s.Mask[lit >> 4];
    if (!(mask & bit)) continue;
    if (mask == bit) return false;
    SetMask(s, lit >> 4, static_cast<uint16_t>(mask & ~bit));
  }
  return true;
}

}  // namespace

// Revises queued runs until none is left, and wakes the nogoods of the
// cells decided meanwhile; false, with an empty queue, at a contradiction.
bool Propagate(SolverScratch& s) {
  for (;;) {
    while (s.QueueSize > 0) {
      const int32_t run = Dequeue(s);
      // A revision keeps exactly the digits some filling uses, so a second
      // one with no cell narrowed since would keep them all: skipping it
      // leaves the queue's order, and so the search's path, as it was.
      if (!s.Changed[run]) continue;
      if (run >= s.RunCount) {
        if (ReviseFact(s, s.Facts[run - s.RunCount])) {
          s.Changed[run] = false;
          continue;
        }
        while (s.QueueSize > 0) Dequeue(s);
        return false;
      }
      if (!ReviseRun(s, run)) {
        ++s.RunWeight[run];  // branching goes where revisions fail
        for (int i = 0; i < s.Runs[run].Length; ++i) ++s.CellWeight[s.Runs[run].Cells[i]];
        while (s.QueueSize > 0) Dequeue(s);
        return false;
      }
      s.Changed[run] = false;
    }
    if (s.NogoodCount == 0) {
      s.Woken = s.TrailSize;
      return true;
    }
    if (s.Woken == s.TrailSize) return true;
    while (s.Woken < s.TrailSize) {
      const TrailEntry& e = s.Trail[s.Woken++];
      const uint16_t mask = s.Mask[e.Cell];
      if (!IsSingle(mask) || IsSingle(e.Mask)) continue;
      if (!WakeNogoods(s, e.Cell, DigitOf(mask))) {
        while (s.QueueSize > 0) Dequeue(s);
        return false;
      }
    }
  }
}

}  // namespace solver
