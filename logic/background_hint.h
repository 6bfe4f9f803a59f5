// The next hint from a position, looked for on a thread of its own: a hint
// on a large board, or one that needs trials, may take longer than a window
// can wait without stalling.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "logic/logic_solver.h"
#include "model/board.h"

namespace logic {

class BackgroundHint {
 public:
  // A hint found, or the error that stopped the search (then hint is None).
  using Done = std::function<void(const Hint& hint, std::exception_ptr error)>;

  BackgroundHint() = default;
  // Waits for the searches still under way; each ends within its trial limit.
  ~BackgroundHint();
  BackgroundHint(const BackgroundHint&) = delete;
  BackgroundHint& operator=(const BackgroundHint&) = delete;

  // Looks for the next hint from a copy of b, so b may change at once;
  // done runs on the search's thread when it ends. A caller that no longer
  // wants an earlier answer ignores it: a search cannot be stopped.
  // Precondition: b's runs are built; done is safe to call from another thread.
  void Request(const model::Board& b, Done done);

 private:
  struct Search;
  std::vector<std::pair<std::thread, std::shared_ptr<Search>>> threads_;
};

}  // namespace logic
