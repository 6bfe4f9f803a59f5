// The clauses of a region. The selectors per digit set give a SAT solver
// what our run revision knows (a digit outside every set left is out, a
// digit in all of them is in); without them it learns that again on every
// run and is many times slower on large boards.
#include "solver/sat_encoding.h"

#include <algorithm>

#include "solver/digit_sets.h"
#include "solver/solver_scratch.h"

namespace solver {

namespace {

void AddClause(SatEncoding& out, std::initializer_list<int> literals) {
  out.Clauses.insert(out.Clauses.end(), literals);
  out.Clauses.push_back(0);
}

void AtMostOne(SatEncoding& out, const std::vector<int>& vars) {
  for (size_t i = 0; i < vars.size(); ++i) {
    for (size_t j = i + 1; j < vars.size(); ++j) AddClause(out, {-vars[i], -vars[j]});
  }
}

// What the run's digit sets say of two digits at once, as clauses between
// its "used" variables: that they are never both used, that one brings the
// other, that at least one of them is. The selectors imply all of it, but
// only once the solver has tried the sets one by one; as binary clauses
// each digit placed or ruled out tells at once what it means for the
// others, which on large lean boards halves CaDiCaL's time or better.
// (Three digits at once, and "at most one set", made it slower.)
void AddPairFacts(SatEncoding& out, const std::vector<uint16_t>& sets, int firstUsed) {
  uint16_t any = 0;
  for (uint16_t set : sets) any |= set;
  for (int a = 1; a <= 9; ++a) {
    for (int b = 1; b <= 9; ++b) {
      // A digit in no set is ruled out by a clause of its own.
      if (a == b || !((any >> a) & 1) || !((any >> b) & 1)) continue;
      bool both = false, aWithoutB = false, neither = false;
      for (uint16_t set : sets) {
        const bool hasA = (set >> a) & 1, hasB = (set >> b) & 1;
        both |= hasA && hasB;
        aWithoutB |= hasA && !hasB;
        neither |= !hasA && !hasB;
      }
      const int usedA = firstUsed + a - 1, usedB = firstUsed + b - 1;
      if (a < b && !both) AddClause(out, {-usedA, -usedB});
      if (!aWithoutB) AddClause(out, {-usedA, usedB});
      if (a < b && !neither) AddClause(out, {usedA, usedB});
    }
  }
}

}  // namespace

void EncodeRegion(const SolverScratch& s, int32_t region, const uint16_t* mask, SatEncoding& out) {
  const int32_t* begin = s.RegionCells + s.RegionStart[region];
  const int32_t* end = s.RegionCells + s.RegionStart[region + 1];
  out.Cells.assign(begin, end);
  out.Clauses.clear();
  std::vector<int32_t> localOf(static_cast<size_t>(s.CellCount), -1);
  for (size_t i = 0; i < out.Cells.size(); ++i) {
    localOf[static_cast<size_t>(out.Cells[i])] = static_cast<int32_t>(i);
  }
  out.VarCount = DigitVar(static_cast<int32_t>(out.Cells.size()), 0);

  std::vector<int> vars;
  for (size_t i = 0; i < out.Cells.size(); ++i) {
    const uint16_t m = mask[out.Cells[i]];
    vars.clear();
    for (int d = 1; d <= 9; ++d) {
      if (m & (1u << d)) vars.push_back(DigitVar(static_cast<int32_t>(i), d));
    }
    out.Clauses.insert(out.Clauses.end(), vars.begin(), vars.end());
    out.Clauses.push_back(0);  // empty when the cell has none left: unsatisfiable
    AtMostOne(out, vars);
  }

  // Each run once: through the first of its cells in the region.
  std::vector<int32_t> runs;
  for (int32_t cell : out.Cells) {
    for (int32_t run : s.Cells[cell].Run) {
      if (run >= 0 && s.Runs[run].Cells[0] == cell) runs.push_back(run);
    }
  }
  std::sort(runs.begin(), runs.end());
  for (int32_t run : runs) {
    const SearchRun& r = s.Runs[run];
    uint16_t any = 0, placed = 0;
    for (int k = 0; k < r.Length; ++k) {
      const uint16_t m = mask[r.Cells[k]];
      any |= m;
      if (IsSingle(m)) placed |= m;
    }
    // The digit sets of the run's length and sum within its candidates.
    std::vector<uint16_t> sets;
    for (uint16_t set = 0; set < 1024; set = static_cast<uint16_t>(set + 2)) {
      if (DigitCount(set) != r.Length || (set & ~any) != 0 || (set & placed) != placed) continue;
      int sum = 0;
      for (int d = 1; d <= 9; ++d) sum += (set >> d) & 1 ? d : 0;
      if (sum == r.Target) sets.push_back(set);
    }
    const int firstSelector = out.VarCount + 1;
    const int firstUsed = firstSelector + static_cast<int>(sets.size());
    out.VarCount = firstUsed + 8;
    for (size_t k = 0; k < sets.size(); ++k)
      out.Clauses.push_back(firstSelector + static_cast<int>(k));
    out.Clauses.push_back(0);  // empty when no set is left: unsatisfiable
    for (int d = 1; d <= 9; ++d) {
      const int used = firstUsed + d - 1;
      vars.clear();
      for (int k = 0; k < r.Length; ++k) {
        if (mask[r.Cells[k]] & (1u << d))
          vars.push_back(DigitVar(localOf[static_cast<size_t>(r.Cells[k])], d));
      }
      AtMostOne(out, vars);
      // used <=> some cell of the run holds d
      for (int v : vars) AddClause(out, {-v, used});
      out.Clauses.push_back(-used);
      out.Clauses.insert(out.Clauses.end(), vars.begin(), vars.end());
      out.Clauses.push_back(0);
      // used <=> the chosen set holds d
      out.Clauses.push_back(-used);
      for (size_t k = 0; k < sets.size(); ++k) {
        if ((sets[k] >> d) & 1) out.Clauses.push_back(firstSelector + static_cast<int>(k));
      }
      out.Clauses.push_back(0);
      for (size_t k = 0; k < sets.size(); ++k) {
        const int selector = firstSelector + static_cast<int>(k);
        AddClause(out, {-selector, (sets[k] >> d) & 1 ? used : -used});
      }
    }
    AddPairFacts(out, sets, firstUsed);
  }
}

}  // namespace solver
