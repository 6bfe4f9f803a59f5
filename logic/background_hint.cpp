// The hint on a worker thread: the thread works on its own copy of the board
// and its own solver's memory, and says through a flag that it has ended so
// that the next request can join it.
#include "logic/background_hint.h"

#include <atomic>

#include "solver/background_solve.h"

using namespace model;
namespace logic {

struct BackgroundHint::Search {
  std::unique_ptr<Board> board = std::make_unique<Board>();
  std::atomic<bool> ended{false};
};

BackgroundHint::~BackgroundHint() {
  for (auto& [thread, search] : threads_) thread.join();
}

void BackgroundHint::Request(const Board& b, Done done) {
  solver::JoinEnded(threads_);
  auto search = std::make_shared<Search>();
  *search->board = b;
  threads_.emplace_back(
      [search, done = std::move(done)] {
        Hint hint;
        std::exception_ptr error;
        try {
          hint = HintFor(*search->board);
        } catch (...) {
          error = std::current_exception();
        }
        done(hint, error);
        search->ended.store(true, std::memory_order_release);
      },
      search);
}

}  // namespace logic
