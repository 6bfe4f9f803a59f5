// The search for repairs: candidate steps from the draft's own solutions,
// each tried by a solve of the board with the step applied and taken back.
#include "compose/repairs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <tuple>

#include "generate/layout.h"
#include "model/clue_edits.h"
#include "solver/solver.h"

namespace compose {

namespace {

using model::Board;
using model::ckBlack;
using model::ckWhite;
using model::kGridSize;
using model::TCell;
using solver::SolutionCount;
using solver::SolveResult;

using Digits = uint8_t[kGridSize][kGridSize];

bool White(const Board& b, int r, int c) {
  return b.Cells[r][c].Kind == ckWhite;
}

struct Clue {
  int Row, Col;
  bool Across;
  bool operator<(const Clue& o) const {
    return std::tie(Row, Col, Across) < std::tie(o.Row, o.Col, o.Across);
  }
};

// The black cell heading the run through white (r, c), {0, 0} where there is none.
Clue ClueOf(const Board& b, int r, int c, bool across) {
  const int dr = across ? 0 : 1, dc = across ? 1 : 0;
  while (White(b, r, c)) r -= dr, c -= dc;
  return b.Cells[r][c].Kind == ckBlack ? Clue{r, c, across} : Clue{0, 0, across};
}

int RunLength(const Board& b, const Clue& k) {
  const int dr = k.Across ? 0 : 1, dc = k.Across ? 1 : 0;
  int n = 0;
  for (int r = k.Row + dr, c = k.Col + dc; White(b, r, c); r += dr, c += dc) ++n;
  return n;
}

// What the digits after clue add up to along its run.
int SumAfter(const Board& b, const Clue& k, const Digits& digits) {
  const int dr = k.Across ? 0 : 1, dc = k.Across ? 1 : 0;
  int sum = 0;
  for (int r = k.Row + dr, c = k.Col + dc; White(b, r, c); r += dr, c += dc) sum += digits[r][c];
  return sum;
}

uint8_t& SumOf(Board& b, const Clue& k) {
  return k.Across ? b.Cells[k.Row][k.Col].AcrossSum : b.Cells[k.Row][k.Col].DownSum;
}

// A step: cells and what they become. Applied to the work board and taken
// back after its solve.
using Step = std::vector<CellChange>;

void Apply(Board& b, const Step& step, bool after) {
  for (const CellChange& c : step) {
    TCell& cell = b.Cells[c.Row][c.Col];
    const TCell& to = after ? c.After : c.Before;
    cell.Kind = to.Kind;
    cell.DownSum = to.DownSum;
    cell.AcrossSum = to.AcrossSum;
  }
}

// The sums a run of length cells can have: distinct digits 1 to 9.
std::pair<int, int> SumRange(int length) {
  return {length * (length + 1) / 2, 45 - (9 - length) * (10 - length) / 2};
}

// Another sum on clue's run, nearest the present one first.
void SumSteps(const Board& b, const Clue& k, std::vector<Step>& out) {
  const int length = RunLength(b, k);
  if (length == 0 || length > model::kMaxRunLength) return;
  const auto [low, high] = SumRange(length);
  const TCell& cell = b.Cells[k.Row][k.Col];
  const int now = k.Across ? cell.AcrossSum : cell.DownSum;
  std::vector<int> sums;
  for (int s = low; s <= high; ++s) {
    if (s != now) sums.push_back(s);
  }
  std::stable_sort(sums.begin(), sums.end(),
                   [now](int x, int y) { return std::abs(x - now) < std::abs(y - now); });
  for (const int s : sums) {
    TCell after = cell;
    (k.Across ? after.AcrossSum : after.DownSum) = static_cast<uint8_t>(s);
    out.push_back({{k.Row, k.Col, cell, after}});
  }
}

// (r, c), with its partner when symmetric, made black; the runs they cut
// take their sums from digits, which still meet them. Empty when a cell to
// blacken is not white. Works on b and leaves it as it was.
Step BlackenStep(Board& b, int r, int c, const Digits& digits, bool symmetric) {
  std::vector<std::pair<int, int>> black{{r, c}};
  if (symmetric) {
    const generate::Cell m = generate::MirrorOf(b, r, c);
    if (m.Row != r || m.Col != c) {
      if (!White(b, m.Row, m.Col) && b.Cells[m.Row][m.Col].Kind != ckBlack) return {};
      if (White(b, m.Row, m.Col)) black.push_back({m.Row, m.Col});
    }
  }
  // The cells whose sums change: the new black ones and the clues heading
  // the runs they cut, found before the cut.
  std::set<Clue> clues;
  for (const auto& [br, bc] : black) {
    for (const bool across : {true, false}) {
      const Clue k = ClueOf(b, br, bc, across);
      if (k.Row > 0) clues.insert(k);
      clues.insert({br, bc, across});
    }
  }
  Step step;
  std::set<std::pair<int, int>> touched;
  for (const Clue& k : clues) touched.insert({k.Row, k.Col});
  for (const auto& [tr, tc] : touched) step.push_back({tr, tc, b.Cells[tr][tc], b.Cells[tr][tc]});
  for (const auto& [br, bc] : black) {
    TCell& cell = b.Cells[br][bc];
    cell.Kind = ckBlack;
    cell.DownSum = cell.AcrossSum = 0;
  }
  for (const Clue& k : clues) SumOf(b, k) = static_cast<uint8_t>(SumAfter(b, k, digits));
  for (CellChange& ch : step) {
    ch.After = b.Cells[ch.Row][ch.Col];
    ch.After.Digit = ch.Before.Digit;
  }
  Apply(b, step, false);
  return step;
}

struct Search {
  solver::Solver& solver;
  const RepairOptions& options;
  std::unique_ptr<Board> work;
  int solves = 0;
  bool cancelled = false;
  std::set<std::vector<std::tuple<int, int, int, int, int>>> seen;

  bool Spent() {
    if (options.Cancel && options.Cancel->load()) cancelled = true;
    return cancelled || solves >= options.SolveBudget;
  }

  // Solves the work board with steps applied; the result in result.
  SolveResult Try(const std::vector<const Step*>& steps) {
    for (const Step* s : steps) Apply(*work, *s, true);
    ++solves;
    SolveResult result = solver.Solve(*work, options.NodeLimit);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) Apply(*work, **it, false);
    return result;
  }

  // The repair of steps, once per set of altered cells.
  bool Keep(const std::vector<const Step*>& steps, const SolveResult& result,
            std::vector<Repair>& out) {
    Repair repair;
    repair.Steps = static_cast<int>(steps.size());
    for (const Step* s : steps) {
      for (const CellChange& c : *s) {
        auto same =
            std::find_if(repair.Cells.begin(), repair.Cells.end(),
                         [&](const CellChange& x) { return x.Row == c.Row && x.Col == c.Col; });
        if (same == repair.Cells.end()) {
          repair.Cells.push_back(c);
        } else {
          same->After = c.After;  // the second step over the first
        }
      }
    }
    std::sort(repair.Cells.begin(), repair.Cells.end(),
              [](const CellChange& x, const CellChange& y) {
                return std::tie(x.Row, x.Col) < std::tie(y.Row, y.Col);
              });
    std::vector<std::tuple<int, int, int, int, int>> key;
    for (const CellChange& c : repair.Cells)
      key.emplace_back(c.Row, c.Col, c.After.Kind, c.After.DownSum, c.After.AcrossSum);
    if (!seen.insert(key).second) return false;
    repair.Answer.assign(&result.Digits[0][0], &result.Digits[0][0] + kGridSize * kGridSize);
    out.push_back(std::move(repair));
    return true;
  }
};

// A step that leaves several solutions, kept for a second one.
struct Partial {
  Step First;
  SolveResult Result;
};

void Blackenings(Search& s, const SolveResult& from, std::vector<Step>& out) {
  // The second solution: the first with the differing cells changed.
  Digits second;
  std::memcpy(second, from.Digits, sizeof second);
  for (const solver::CellDifference& d : from.Differences) second[d.Row][d.Col] = d.Second;
  const Digits* both[2] = {&from.Digits, &second};
  for (const Digits* digits : both) {
    for (const solver::CellDifference& d : from.Differences) {
      Step step = BlackenStep(*s.work, d.Row, d.Col, *digits, s.options.Symmetric);
      if (!step.empty()) out.push_back(std::move(step));
    }
  }
}

// A cell's digit changed in a solution: its across and down sums move by
// the same amount, which that solution, so changed, then meets. Two sums
// altered, where a single one would leave the region's across and down
// totals apart.
void DigitChanges(Search& s, const SolveResult& from, std::vector<Step>& out) {
  Digits second;
  std::memcpy(second, from.Digits, sizeof second);
  for (const solver::CellDifference& d : from.Differences) second[d.Row][d.Col] = d.Second;
  const Digits* both[2] = {&from.Digits, &second};
  const Board& b = *s.work;
  for (const Digits* digits : both) {
    for (const solver::CellDifference& d : from.Differences) {
      const Clue across = ClueOf(b, d.Row, d.Col, true), down = ClueOf(b, d.Row, d.Col, false);
      if (across.Row == 0 || down.Row == 0) continue;
      // The digits the cell's runs hold elsewhere.
      int used = 0;
      for (const Clue& k : {across, down}) {
        const int dr = k.Across ? 0 : 1, dc = k.Across ? 1 : 0;
        for (int r = k.Row + dr, c = k.Col + dc; White(b, r, c); r += dr, c += dc) {
          if (r != d.Row || c != d.Col) used |= 1 << (*digits)[r][c];
        }
      }
      const int was = (*digits)[d.Row][d.Col];
      for (int y = 1; y <= 9; ++y) {
        if (y == was || (used & (1 << y))) continue;
        const TCell& a = b.Cells[across.Row][across.Col];
        const TCell& w = b.Cells[down.Row][down.Col];
        if (a.AcrossSum == 0 || w.DownSum == 0) continue;
        TCell a2 = a, w2 = w;
        a2.AcrossSum = static_cast<uint8_t>(a.AcrossSum + y - was);
        w2.DownSum = static_cast<uint8_t>(w.DownSum + y - was);
        Step step{{across.Row, across.Col, a, a2}, {down.Row, down.Col, w, w2}};
        if (down.Row < across.Row || (down.Row == across.Row && down.Col < across.Col))
          std::swap(step[0], step[1]);
        out.push_back(std::move(step));
      }
    }
  }
}

// Tries steps one by one; unique ones go to found (up to PerKind), those
// that leave several solutions to partial.
void TryEach(Search& s, const std::vector<Step>& steps, int stepsEach, std::vector<Repair>& found,
             std::vector<Partial>* partial) {
  size_t kept = 0;
  std::set<std::vector<std::tuple<int, int, int, int>>> tried;
  for (const Step& step : steps) {
    if (kept >= s.options.PerKind || s.Spent()) return;
    std::vector<std::tuple<int, int, int, int>> key;
    for (const CellChange& c : step)
      key.emplace_back(c.Row, c.Col, c.After.DownSum, c.After.AcrossSum + 64 * c.After.Kind);
    if (!tried.insert(key).second) continue;
    const SolveResult result = s.Try({&step});
    if (result.Count == SolutionCount::One) {
      kept += s.Keep({&step}, result, found);
      if (!found.empty()) found.back().Steps = stepsEach;
    } else if (result.Count == SolutionCount::Several && partial) {
      partial->push_back({step, result});
    }
  }
}

}  // namespace

RepairResult ProposeRepairs(solver::Solver& solver, const Board& b, const RepairOptions& options) {
  struct Settings {
    solver::Solver& solver;
    Settings(solver::Solver& s, const std::atomic<bool>* cancel) : solver(s) {
      solver.SetSearchMode(solver::SearchMode::Own);
      solver.SetCancel(cancel);
    }
    ~Settings() {
      solver.SetCancel(nullptr);
      solver.SetSearchMode(solver::SearchMode::Portfolio);
    }
  } settings(solver, options.Cancel);
  RepairResult out;
  Search s{solver, options, std::make_unique<Board>(b), 0, false, {}};
  Board& work = *s.work;
  const SolveResult first = s.Try({});
  if (first.Count == SolutionCount::One) {
    out.Outcome = RepairOutcome::AlreadyUnique;
    return out;
  }
  if (first.Count == SolutionCount::Unknown) {
    // A cancel stops that solve too, which is then no measure of the draft.
    out.Outcome = s.Spent() && s.cancelled ? RepairOutcome::Cancelled : RepairOutcome::TooHard;
    return out;
  }
  // The runs to change: through the cells where solutions differ, or all.
  std::set<Clue> clues;
  if (first.Count == SolutionCount::Several) {
    for (const solver::CellDifference& d : first.Differences) {
      for (const bool across : {true, false}) {
        const Clue k = ClueOf(work, d.Row, d.Col, across);
        if (k.Row > 0) clues.insert(k);
      }
    }
  } else {
    for (int r = 1; r <= work.Rows; ++r) {
      for (int c = 1; c <= work.Cols; ++c) {
        if (work.Cells[r][c].Kind != ckBlack) continue;
        if (White(work, r, c + 1)) clues.insert({r, c, true});
        if (White(work, r + 1, c)) clues.insert({r, c, false});
      }
    }
  }
  std::vector<Step> sumSteps;
  for (const Clue& k : clues) SumSteps(work, k, sumSteps);
  // Nearest sums first over all runs, so that a tight budget still tries
  // every run's neighbours before any far sum.
  std::stable_sort(sumSteps.begin(), sumSteps.end(), [&](const Step& x, const Step& y) {
    const auto far = [](const CellChange& c) {
      return std::abs(c.After.AcrossSum - c.Before.AcrossSum) +
             std::abs(c.After.DownSum - c.Before.DownSum);
    };
    return far(x[0]) < far(y[0]);
  });
  std::vector<Repair> sums, digits, blacks, pairs;
  std::vector<Partial> partial;
  TryEach(s, sumSteps, 1, sums, &partial);
  if (first.Count == SolutionCount::Several) {
    std::vector<Step> digitSteps, blackSteps;
    DigitChanges(s, first, digitSteps);
    TryEach(s, digitSteps, 2, digits, nullptr);
    Blackenings(s, first, blackSteps);
    TryEach(s, blackSteps, 1, blacks, &partial);
  }
  if (sums.empty() && digits.empty() && blacks.empty()) {
    // The steps that left the fewest cells in doubt come first.
    std::stable_sort(partial.begin(), partial.end(), [](const Partial& x, const Partial& y) {
      return x.Result.Differences.size() < y.Result.Differences.size();
    });
    for (const Partial& p : partial) {
      if (pairs.size() >= options.PerKind || s.Spent()) break;
      Apply(work, p.First, true);
      std::vector<Step> seconds;
      Blackenings(s, p.Result, seconds);
      Apply(work, p.First, false);
      for (const Step& second : seconds) {
        if (pairs.size() >= options.PerKind || s.Spent()) break;
        // The second step was derived on the board the first left, so its
        // Before is that board's: it is applied after the first.
        Apply(work, p.First, true);
        const SolveResult result = s.Try({&second});
        Apply(work, p.First, false);
        if (result.Count == SolutionCount::One) s.Keep({&p.First, &second}, result, pairs);
      }
    }
  }
  // A pair's cells keep the Before of the draft, not of the board between.
  for (Repair& r : pairs) {
    for (CellChange& c : r.Cells) {
      const TCell& was = b.Cells[c.Row][c.Col];
      c.Before.Kind = was.Kind;
      c.Before.DownSum = was.DownSum;
      c.Before.AcrossSum = was.AcrossSum;
    }
  }
  for (auto* kind : {&sums, &digits, &blacks, &pairs}) {
    for (Repair& r : *kind) out.Repairs.push_back(std::move(r));
  }
  std::stable_sort(out.Repairs.begin(), out.Repairs.end(), [](const Repair& x, const Repair& y) {
    return std::make_pair(x.Cells.size(), x.Steps) < std::make_pair(y.Cells.size(), y.Steps);
  });
  out.Outcome = !out.Repairs.empty() ? RepairOutcome::Found
                : s.cancelled        ? RepairOutcome::Cancelled
                                     : RepairOutcome::NoneFound;
  return out;
}

void ApplyRepair(Board& b, const Repair& repair) {
  for (const CellChange& c : repair.Cells) {
    TCell& cell = b.Cells[c.Row][c.Col];
    cell.Kind = c.After.Kind;
    cell.DownSum = c.After.DownSum;
    cell.AcrossSum = c.After.AcrossSum;
    if (cell.Kind != ckWhite) cell.Digit = 0;
  }
  b.LayoutChanged = true;
}

std::string RepairText(const Repair& repair) {
  std::string text;
  for (const CellChange& c : repair.Cells) {
    if (!text.empty()) text += "; ";
    text += std::to_string(c.Row) + "," + std::to_string(c.Col) + ":";
    const bool blackened = c.Before.Kind == ckWhite && c.After.Kind == ckBlack;
    if (blackened) text += " made black";
    bool any = false;
    for (const bool across : {false, true}) {
      const int before = across ? c.Before.AcrossSum : c.Before.DownSum;
      const int after = across ? c.After.AcrossSum : c.After.DownSum;
      if (blackened) {
        if (after == 0) continue;
        text += std::string(", ") + (across ? "across" : "down") + " sum " + std::to_string(after);
      } else if (before != after) {
        text += std::string(any ? "," : "") + (across ? " across" : " down") + " sum " +
                (before ? std::to_string(before) : "none") + " to " +
                (after ? std::to_string(after) : "none");
        any = true;
      }
    }
  }
  return text;
}

}  // namespace compose
