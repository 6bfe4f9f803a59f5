// Speed of the puzzle core: loading (which builds the runs), a placement
// with its undo, and reading the largest text file taken. The core cases
// also count heap allocations per iteration, which must stay 0 on those paths.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "bench/large_board.h"
#include "files/builtin.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "model/errors.h"
#include "model/moves.h"
#include "solver/candidates.h"

using namespace model;
using namespace files;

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

void CountAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_LoadBuiltin(benchmark::State& state) {
  files::Position g;
  LoadObserver quiet;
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
  files::Position g;
  LoadObserver quiet;
  const Lines lines = LargeBoardLines();
  const long before = allocations.load();
  for (auto _ : state) {
    LoadPuzzleFromLines(g, quiet, lines, false);
    benchmark::DoNotOptimize(g.board->RunCount);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Load126);

void BM_PlaceAndUndo(benchmark::State& state) {
  files::Position g;
  LoadObserver quiet;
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

// "候補" over the largest board, in play with a digit in every fifth run so
// that placed digits narrow some sets.
void BM_Candidates126(benchmark::State& state) {
  files::Position g;
  LoadObserver quiet;
  LoadPuzzleFromLines(g, quiet, LargeBoardLines(), true);
  Board& b = *g.board;
  for (int r = 2; r <= b.Rows; r += 5) {
    for (int c = 2; c <= b.Cols; c += 5) {
      if (b.Cells[r][c].Kind == ckWhite) PlaceDigit(b, quiet, r, c, 1);
    }
  }
  const long before = allocations.load();
  for (auto _ : state) {
    solver::FillCandidates(b, *g.marks);
    benchmark::DoNotOptimize(g.marks->Digits[2][3]);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Candidates126)->Unit(benchmark::kMillisecond);

// A file of kMaxTextFileSize bytes made of copies of line, cut at the
// size; removed when the benchmark ends.
class BigFile {
 public:
  explicit BigFile(const std::string& line)
      : path_(std::filesystem::temp_directory_path() /
              ("tesuna-bench-" + std::to_string(::getpid()) + ".txt")) {
    // Written in pieces of whole lines, so that the file costs little memory.
    std::string piece;
    while (piece.size() < 65536) piece += line;
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) std::abort();
    for (int64_t left = kMaxTextFileSize; left > 0;) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(left, piece.size()));
      if (std::fwrite(piece.data(), 1, n, f) != n) std::abort();
      left -= static_cast<int64_t>(n);
    }
    if (std::fclose(f) != 0) std::abort();
  }
  ~BigFile() { std::filesystem::remove(path_); }
  BigFile(const BigFile&) = delete;
  BigFile& operator=(const BigFile&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// ReadLines on a file at the size cap. A refusal for too many lines is an
// outcome too. peak_MiB is the process's high-water mark, so it belongs to
// this case only when the run is filtered to it.
void ReadBigFile(benchmark::State& state, const std::string& line) {
  const BigFile file(line);
  size_t lines = 0;
  bool refused = false;
  for (auto _ : state) {
    try {
      lines = ReadLines(file.path()).size();
    } catch (const InOutError&) {
      refused = true;
    }
    benchmark::DoNotOptimize(lines);
  }
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["refused"] = refused ? 1 : 0;
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// The shortest lines that fill the size cap within the line cap.
std::string LineNearTheCap() {
  constexpr int64_t kLines = kMaxTextLines;
  return std::string((kMaxTextFileSize + kLines - 1) / kLines - 2, 'x') + "\r\n";
}

BENCHMARK_CAPTURE(ReadBigFile, crlf_breaks, std::string("\r\n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadBigFile, lf_breaks, std::string("\n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadBigFile, lines_of_30_bytes, "  12   3   4" + std::string(16, ' ') + "\r\n")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadBigFile, long_lines, LineNearTheCap())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
