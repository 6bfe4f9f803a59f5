// Solves hard boards by our own search alone, without a node limit but
// cancelled after a given time, and prints each one's answer, nodes and
// seconds: the long solves that the benchmark's node limit cuts short.
// Usage: hard_solve [--learn-after N] SECONDS CLASS:SIZE:BLACK[:SEED]...
// (e.g. even:64:25); the seed is the benchmark's, 1, unless given, and
// --learn-after sets Solver::LearnNogoodsAfter (18446744073709551615: the
// search as it was before it learnt).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "bench/hard_boards.h"
#include "solver/solve_report.h"
#include "solver/solver.h"

using namespace model;

namespace {

bool ParseCase(const std::string& text, HardCase& c) {
  const size_t a = text.find(':'), b = text.find(':', a + 1);
  if (a == std::string::npos || b == std::string::npos) return false;
  const size_t d = text.find(':', b + 1);
  const std::string name = text.substr(0, a);
  for (HardClass kind : {HardClass::Even, HardClass::Small, HardClass::OffByOne, HardClass::Tiled,
                         HardClass::LongRuns}) {
    if (name != HardClassName(kind)) continue;
    c = HardCase{
        kind, std::atoi(text.substr(a + 1, b - a - 1).c_str()),
        std::atoi(text.substr(b + 1, d - b - 1).c_str()),
        d == std::string::npos ? 1u : static_cast<uint32_t>(std::atol(text.c_str() + d + 1))};
    return c.Size >= 8 && c.Size <= 126;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool learnSet = false;
  uint64_t learnAfter = 0;
  if (argc > 2 && std::string(argv[1]) == "--learn-after") {
    learnSet = true;
    learnAfter = std::strtoull(argv[2], nullptr, 10);
    first = 3;
  }
  if (argc < first + 2) {
    std::fprintf(stderr,
                 "usage: hard_solve [--learn-after N] SECONDS CLASS:SIZE:BLACK[:SEED]...\n");
    return 2;
  }
  const double seconds = std::atof(argv[first]);
  auto board = std::make_unique<Board>();
  for (int i = first + 1; i < argc; ++i) {
    HardCase c{};
    if (!ParseCase(argv[i], c)) {
      std::fprintf(stderr, "not a hard case: %s\n", argv[i]);
      return 2;
    }
    const Board* layout = PublishedTileLayout();
    if (c.Kind == HardClass::Tiled && layout == nullptr) {
      std::fprintf(stderr, "the published puzzles are missing, nothing to tile: %s\n", argv[i]);
      return 2;
    }
    MakeHardBoard(*board, c.Kind, c.Size, c.BlackPercent, c.Seed, layout);
    solver::Solver solver;
    solver.SetSearchMode(solver::SearchMode::Own);
    if (learnSet) solver.LearnNogoodsAfter(learnAfter);
    std::atomic<bool> cancel{false};
    solver.SetCancel(&cancel);
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread timer([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (!done.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return finished; }))
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const solver::SolveResult result = solver.Solve(*board);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
      std::lock_guard<std::mutex> lock(mutex);
      finished = true;
    }
    done.notify_one();
    timer.join();
    std::printf("%-18s %-8s %12llu nodes %9.4f s\n", argv[i], solver::CountText(result.Count),
                static_cast<unsigned long long>(result.Nodes), took);
    std::fflush(stdout);
  }
  return 0;
}
