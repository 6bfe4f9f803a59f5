// The only solution of a board's clues, looked for on a thread of its own so
// that a window stays responsive, and kept until the clues change.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "model/board.h"

namespace solver {

// Joins the threads of threads (pairs of a thread and its search, whose
// `ended` flag the thread sets last) that have ended, and keeps the others
// for a later call or the destructor: a search cannot be stopped, so no
// thread is waited on while it runs. Precondition: none.
template <typename Search>
void JoinEnded(std::vector<std::pair<std::thread, std::shared_ptr<Search>>>& threads) {
  for (auto it = threads.begin(); it != threads.end();) {
    if (it->second->ended.load(std::memory_order_acquire)) {
      it->first.join();
      it = threads.erase(it);
    } else {
      ++it;
    }
  }
}

class BackgroundSolve {
 public:
  BackgroundSolve() = default;
  // Cancels the searches still under way and waits for them, which is
  // quick: a cancelled solve ends within a few milliseconds.
  ~BackgroundSolve();
  BackgroundSolve(const BackgroundSolve&) = delete;
  BackgroundSolve& operator=(const BackgroundSolve&) = delete;

  // Looks for the solution of a copy of b's clues, unless they are the
  // clues last asked for; the search for other clues is cancelled. done
  // runs on the search's thread when it ends.
  // Precondition: b.Rows, b.Cols <= 126; done, if any, is safe to call from
  // another thread.
  void Request(const model::Board& b, uint64_t nodeLimit, std::function<void()> done = nullptr);

  // The digits [row][col] of the only solution of the clues last asked
  // for; null while the search runs and when they have none, several, or
  // more than the node limit allowed to tell.
  const uint8_t (*Unique() const)[model::kGridSize];

  // Whether the search for the clues last asked for has ended.
  bool Settled() const;

 private:
  struct Search;
  std::vector<uint8_t> clues_;  // the clues last asked for, as ClueKey writes them
  std::shared_ptr<Search> current_;
  // Searches for clues given up on, cancelled and joined once ended.
  std::vector<std::pair<std::thread, std::shared_ptr<Search>>> threads_;
};

}  // namespace solver
