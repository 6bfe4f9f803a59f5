// A batch of puzzles on several threads, taken in order.
#include "generate/batch.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "solver/in_order.h"

using namespace model;

namespace generate {

namespace {

struct Made {
  std::unique_ptr<Board> board = std::make_unique<Board>();
  GenerateResult result;
};

}  // namespace

uint64_t BatchSeed(uint64_t seed, size_t index) {
  return seed * 0x100000001B3ull + (static_cast<uint64_t>(index) + 1);
}

void GenerateBatch(const GeneratorOptions& options, size_t count, int jobs,
                   const std::function<bool(size_t, model::Board&, const GenerateResult&)>& take) {
  // Whole puzzles share out best: a puzzle's candidates wait on the first
  // of them, so only threads a small batch leaves over go to candidates.
  const int puzzleJobs = static_cast<int>(std::min<size_t>(count, static_cast<size_t>(jobs)));
  const int candidateJobs = std::max(1, jobs / std::max(1, puzzleJobs));
  solver::RunInOrder<Made>(
      count, std::max(1, puzzleJobs),
      [&](size_t i, const std::atomic<bool>& unwanted) {
        // A generator's memory is a few MB a thread: one a thread, kept
        // from puzzle to puzzle.
        thread_local Generator generator;
        GeneratorOptions mine = options;
        mine.Seed = BatchSeed(options.Seed, i);
        mine.Jobs = candidateJobs;
        // A puzzle no longer wanted stops as if cancelled. (With a cancel
        // of the caller's, that one is read instead and such a puzzle runs
        // to its end.)
        mine.Cancel = options.Cancel != nullptr ? options.Cancel : &unwanted;
        Made made;
        made.result = generator.Generate(*made.board, mine);
        return made;
      },
      [&](size_t i, Made& made) { return take(i, *made.board, made.result); });
}

}  // namespace generate
