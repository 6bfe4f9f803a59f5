// Speed of the exact solver on the hard board classes, from 8 x 8 to
// 126 x 126, each solve stopped after 100,000 nodes: a class whose boards end
// "unknown" is one the search cannot settle. Release build only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/hard_boards.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "model/game.h"
#include "solver/solve_report.h"
#include "solver/solver.h"

namespace {

constexpr uint64_t kNodeLimit = 100000;

// The layout the tiled class repeats: a published 10 x 12 puzzle.
const Board* TileLayout() {
  static const std::unique_ptr<Board> layout = [] {
    const std::filesystem::path file =
        std::filesystem::path(TESUNA_PUZZLES) / "janko" / "001_10x12.txt";
    if (!std::filesystem::exists(file)) return std::unique_ptr<Board>();
    Game game;
    Host quiet;
    LoadPuzzleFromLines(game, quiet, ReadLines(file.string()), false);
    return std::make_unique<Board>(*game.board);
  }();
  return layout.get();
}

void BM_Hard(benchmark::State& state) {
  const auto kind = static_cast<HardClass>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const int black = static_cast<int>(state.range(2));
  const Board* layout = TileLayout();
  if (kind == HardClass::Tiled && layout == nullptr) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  auto board = std::make_unique<Board>();
  MakeHardBoard(*board, kind, size, black, static_cast<uint32_t>(state.range(3)), layout);
  solver::Solver solver;
  solver::SolveResult result;
  for (auto _ : state) {
    result = solver.Solve(*board, kNodeLimit);
    benchmark::DoNotOptimize(result.Count);
  }
  state.counters["nodes"] = static_cast<double>(result.Nodes);
  state.SetLabel(std::string(HardClassName(kind)) + " " + std::to_string(size) + " " +
                 std::to_string(black) + "%: solutions " + solver::CountText(result.Count));
}

void HardArgs(benchmark::internal::Benchmark* b) {
  const int sizes[] = {8, 16, 32, 64, 126};
  for (HardClass kind : {HardClass::Even, HardClass::Small, HardClass::OffByOne}) {
    for (int size : sizes) {
      for (int black : {15, 25, 35}) b->Args({static_cast<int>(kind), size, black, 1});
    }
  }
  // The black share of these comes from the layout itself.
  for (HardClass kind : {HardClass::Tiled, HardClass::LongRuns}) {
    for (int size : sizes) b->Args({static_cast<int>(kind), size, 0, 1});
  }
}

// class, size, black percent, seed
BENCHMARK(BM_Hard)->Apply(HardArgs)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
