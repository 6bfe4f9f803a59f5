// The search for the only solution on a worker thread: the thread works on
// its own copy of the board and publishes the result through a flag.
#include "solver/background_solve.h"

#include "solver/solver.h"

using namespace model;
namespace solver {

struct BackgroundSolve::Search {
  std::unique_ptr<Board> board = std::make_unique<Board>();
  SolveResult result;
  std::atomic<bool> cancel{false};
  std::atomic<bool> ended{false};
};

namespace {

// What the solver reads of a board: its size and each cell's kind and sums.
std::vector<uint8_t> ClueKey(const Board& b) {
  std::vector<uint8_t> key{b.Rows, b.Cols};
  key.reserve(2 + 3 * (b.Rows + 2) * (b.Cols + 2));
  for (int r = 0; r <= b.Rows + 1; ++r) {
    for (int c = 0; c <= b.Cols + 1; ++c) {
      const TCell& cell = b.Cells[r][c];
      key.push_back(cell.Kind);
      key.push_back(cell.DownSum);
      key.push_back(cell.AcrossSum);
    }
  }
  return key;
}

}  // namespace

BackgroundSolve::~BackgroundSolve() {
  for (auto& [thread, search] : threads_) search->cancel.store(true, std::memory_order_relaxed);
  for (auto& [thread, search] : threads_) thread.join();
}

void BackgroundSolve::Request(const Board& b, uint64_t nodeLimit, std::function<void()> done) {
  std::vector<uint8_t> clues = ClueKey(b);
  if (current_ && clues == clues_) return;
  clues_ = std::move(clues);
  if (current_) current_->cancel.store(true, std::memory_order_relaxed);
  JoinEnded(threads_);
  auto search = std::make_shared<Search>();
  *search->board = b;
  current_ = search;
  threads_.emplace_back(
      [search, nodeLimit, done = std::move(done)] {
        try {
          Solver solver;
          solver.SetCancel(&search->cancel);
          search->result = solver.Solve(*search->board, nodeLimit);
        } catch (...) {
          // A board the solver refuses has no solution to show: the result
          // stays Unknown.
        }
        search->ended.store(true, std::memory_order_release);
        if (done) done();
      },
      search);
}

const uint8_t (*BackgroundSolve::Unique() const)[kGridSize] {
  if (!Settled() || current_->result.Count != SolutionCount::One) return nullptr;
  return current_->result.Digits;
}

bool BackgroundSolve::Settled() const {
  return current_ && current_->ended.load(std::memory_order_acquire);
}

}  // namespace solver
