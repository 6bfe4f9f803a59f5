// Speed of the puzzle core: loading (which builds the runs) and a placement
// with its undo. Each benchmark also counts heap allocations per iteration,
// which must stay 0 on these paths.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "files/builtin.h"
#include "files/puzzle_reader.h"
#include "model/game.h"
#include "model/moves.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacements of the global allocation functions; GCC takes the
// malloc/free pair inside them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// A 126 x 126 board of runs of 4: every fifth cell is a clue cell.
Lines LargeBoard() {
  Lines lines = {" 126 126"};
  for (int r = 1; r <= 126; ++r) {
    std::string row;
    for (int c = 1; c <= 126; ++c) {
      const bool clue = r == 1 || c == 1 || (r - 1) % 5 == 0 || (c - 1) % 5 == 0;
      row += clue ? "AA" : "..";
    }
    lines.push_back(row);
  }
  return lines;
}

void CountAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_LoadBuiltin(benchmark::State& state) {
  Game g;
  Host quiet;
  const Lines& lines = BuiltinPuzzleLines();
  const long before = allocations.load();
  for (auto _ : state) {
    LoadPuzzleFromLines(g, quiet, lines, true);
    benchmark::DoNotOptimize(g.board->RunCount);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_LoadBuiltin);

void BM_Load126(benchmark::State& state) {
  Game g;
  Host quiet;
  const Lines lines = LargeBoard();
  const long before = allocations.load();
  for (auto _ : state) {
    LoadPuzzleFromLines(g, quiet, lines, false);
    benchmark::DoNotOptimize(g.board->RunCount);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Load126);

void BM_PlaceAndUndo(benchmark::State& state) {
  Game g;
  Host quiet;
  LoadPuzzleFromLines(g, quiet, BuiltinPuzzleLines(), true);
  Board& b = *g.board;
  const long before = allocations.load();
  for (auto _ : state) {
    PlaceDigit(b, quiet, 2, 2, 1);
    UndoMove(b, quiet);
  }
  benchmark::DoNotOptimize(b.MoveCount);
  CountAllocations(state, before);
}
BENCHMARK(BM_PlaceAndUndo);

}  // namespace

BENCHMARK_MAIN();
