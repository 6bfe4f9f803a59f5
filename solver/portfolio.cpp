// CaDiCaL counting a region's solutions: a first solution, then the same
// clauses with one more that forbids it (a second solution must differ in
// some open cell), so that "one" and "none" are proofs, as our search's are.
// Several solvers count at once on threads of their own, each with another
// seed: a SAT solver's time on one of these boards varies by a factor of
// three or more with its seed, and the first to settle answers.
#include "solver/portfolio.h"

#include <algorithm>
#include <cadical.hpp>
#include <mutex>

#include "solver/solver_scratch.h"

namespace solver {

// What the members share: the clauses, built once, and the answer of the
// first to settle.
struct SatMember::Run {
  std::atomic<bool> stop{false};  // Finish asked, or one member settled
  const std::atomic<bool>* cancel = nullptr;
  bool Stopped() const {
    return stop.load(std::memory_order_relaxed) ||
           (cancel != nullptr && cancel->load(std::memory_order_relaxed));
  }

  SatEncoding encoding;
  std::vector<uint16_t> mask;  // the region's candidates, by its own order
  std::mutex mutex;            // guards the answer
  int count = -1;
  std::vector<uint8_t> first, second;
};

namespace {

struct Stopper : CaDiCaL::Terminator {
  Stopper(const std::atomic<bool>& stop, const std::atomic<bool>* cancel)
      : stop_(stop), cancel_(cancel) {}
  bool terminate() override {
    return stop_.load(std::memory_order_relaxed) ||
           (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed));
  }
  const std::atomic<bool>& stop_;
  const std::atomic<bool>* cancel_;
};

// The digit the solver gave the region's i-th cell.
uint8_t DigitIn(CaDiCaL::Solver& sat, int32_t i, uint16_t mask) {
  for (int d = 1; d <= 9; ++d) {
    if ((mask & (1u << d)) && sat.val(DigitVar(i, d)) > 0) return static_cast<uint8_t>(d);
  }
  return 0;  // cannot happen: each cell has one of its candidates
}

}  // namespace

void SatMember::Count(Run& run, int seed, std::atomic<bool>& settled) {
  CaDiCaL::Solver sat;
  // Every other member is tuned for proofs: "none", and "no second", are
  // as common an answer here as a solution.
  if (seed % 2 == 1) sat.configure("unsat");
  sat.set("quiet", 1);
  sat.set("seed", seed);
  // Most digits are not in a cell: tried false first, a one-hot encoding
  // like this one reaches a solution sooner.
  sat.set("phase", 0);
  Stopper stopper(run.stop, run.cancel);
  sat.connect_terminator(&stopper);
  sat.reserve(run.encoding.VarCount);
  // Handing over the clauses of a large board takes tens of milliseconds,
  // longer than a cancel may wait.
  const std::vector<int>& clauses = run.encoding.Clauses;
  for (size_t i = 0; i < clauses.size(); ++i) {
    if (i % 65536 == 0 && run.Stopped()) return;
    sat.add(clauses[i]);
  }
  const size_t n = run.encoding.Cells.size();
  int count = 0;
  std::vector<uint8_t> solutions[2];
  for (std::vector<uint8_t>& solution : solutions) {
    const int answer = sat.solve();
    if (answer == 20) break;   // unsatisfiable: the count stands
    if (answer != 10) return;  // stopped
    solution.resize(n);
    for (size_t i = 0; i < n; ++i) {
      solution[i] = DigitIn(sat, static_cast<int32_t>(i), run.mask[i]);
    }
    ++count;
    if (count == 2) break;
    bool open = false;
    for (size_t i = 0; i < n; ++i) {
      if (IsSingle(run.mask[i])) continue;
      sat.add(-DigitVar(static_cast<int32_t>(i), solutions[0][i]));
      open = true;
    }
    if (!open) break;  // every cell fixed: no other solution
    sat.add(0);
  }
  sat.disconnect_terminator();
  std::lock_guard<std::mutex> lock(run.mutex);
  if (run.count >= 0) return;  // another member was quicker
  run.count = count;
  run.first = std::move(solutions[0]);
  run.second = std::move(solutions[1]);
  run.stop.store(true, std::memory_order_relaxed);
  settled.store(true, std::memory_order_release);
}

SatMember::SatMember() = default;

SatMember::~SatMember() {
  Finish(true, nullptr, nullptr);
}

void SatMember::Start(const SolverScratch& s, int32_t region, const uint16_t* mask,
                      std::atomic<bool>& settled) {
  run_ = std::make_unique<Run>();
  Run& run = *run_;
  run.cancel = s.Cancel;
  for (int32_t i = s.RegionStart[region]; i < s.RegionStart[region + 1]; ++i) {
    run.mask.push_back(mask[s.RegionCells[i]]);
  }
  spare_ = s.SatSpare;
  extra_ = spare_ == nullptr ? 0 : spare_->exchange(0);
  const int members = 1 + extra_;
  thread_ = std::thread([&s, region, mask, &run, &settled, members] {
    EncodeRegion(s, region, mask, run.encoding);
    if (run.Stopped()) return;
    std::vector<std::thread> others;
    for (int seed = 1; seed < members; ++seed) {
      others.emplace_back([&run, &settled, seed] { Count(run, seed, settled); });
    }
    Count(run, 0, settled);
    for (std::thread& other : others) other.join();
  });
}

int SatMember::Finish(bool stop, uint8_t* first, uint8_t* second) {
  if (!thread_.joinable()) return -1;
  if (stop) run_->stop.store(true, std::memory_order_relaxed);
  thread_.join();
  if (spare_ != nullptr) spare_->fetch_add(extra_);
  extra_ = 0;
  const Run& run = *run_;
  if (first != nullptr && run.count >= 1) {
    for (size_t i = 0; i < run.encoding.Cells.size(); ++i) {
      first[run.encoding.Cells[i]] = run.first[i];
      if (run.count == 2) second[run.encoding.Cells[i]] = run.second[i];
    }
  }
  const int count = run.count;
  run_.reset();
  return count;
}

}  // namespace solver
