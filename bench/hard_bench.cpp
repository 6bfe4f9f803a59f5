// Speed of the exact solver on the hard board classes, from 8 x 8 to
// 126 x 126, each solve stopped after 100,000 nodes: a class whose boards end
// "unknown" is one the search cannot settle. Each board is solved by our
// search alone ("own") and with CaDiCaL beside it ("portfolio"), one solver
// a core, which join a region after 50,000 nodes and are stopped with our
// search at the limit.
// Release build only.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/hard_boards.h"
#include "solver/solve_report.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;

namespace {

constexpr uint64_t kNodeLimit = 100000;

void BM_Hard(benchmark::State& state) {
  const auto kind = static_cast<HardClass>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const int black = static_cast<int>(state.range(2));
  const Board* layout = PublishedTileLayout();
  if (kind == HardClass::Tiled && layout == nullptr) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  auto board = std::make_unique<Board>();
  MakeHardBoard(*board, kind, size, black, static_cast<uint32_t>(state.range(3)), layout);
  solver::Solver solver;
  const auto mode = static_cast<SearchMode>(state.range(4));
  solver.SetSearchMode(mode);
  solver::SolveResult result;
  for (auto _ : state) {
    result = solver.Solve(*board, kNodeLimit);
    benchmark::DoNotOptimize(result.Count);
  }
  state.counters["nodes"] = static_cast<double>(result.Nodes);
  state.SetLabel(std::string(HardClassName(kind)) + " " + std::to_string(size) + " " +
                 std::to_string(black) + "% " + (mode == SearchMode::Own ? "own" : "portfolio") +
                 ": solutions " + solver::CountText(result.Count));
}

void HardArgs(benchmark::internal::Benchmark* b) {
  for (const HardCase& c : HardCases()) {
    for (SearchMode mode : {SearchMode::Own, SearchMode::Portfolio}) {
      b->Args({static_cast<int>(c.Kind), c.Size, c.BlackPercent, static_cast<int>(c.Seed),
               static_cast<int>(mode)});
    }
  }
}

// class, size, black percent, seed, search mode
BENCHMARK(BM_Hard)->Apply(HardArgs)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
