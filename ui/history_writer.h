// The history lines of finished games, written on a worker thread: a game
// whose grade is not known is graded first by the logic solver, which on a
// large board takes longer than the window may wait.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/history.h"
#include "model/board.h"

namespace ui {

class HistoryWriter {
 public:
  // Called on the worker once the line is written, with no error, or with
  // the InOutError naming the file when it could not be.
  using Done = std::function<void(std::exception_ptr error)>;

  // Writes to the history file path, taking grades from the grade cache
  // at cacheFile and keeping new ones there (in memory only when empty).
  // Precondition: none.
  HistoryWriter(std::string path, std::string cacheFile)
      : path_(std::move(path)), cacheFile_(std::move(cacheFile)) {}
  // Waits for the lines still to be written: a window closed at once after
  // a finish keeps its game, though not a grade still being made.
  ~HistoryWriter() {
    StopGrading();
    Flush();
  }
  HistoryWriter(const HistoryWriter&) = delete;
  HistoryWriter& operator=(const HistoryWriter&) = delete;

  const std::string& Path() const { return path_; }

  // Appends entry with its grade: the one the cache keeps for its clues,
  // else graded from a copy of b's clues, so b may change at once. Precondition: b's runs are
  // built; done is safe to call from another thread.
  void Record(const model::Board& b, files::HistoryEntry entry, Done done);

  // Waits until every line asked for is written (for tests). Precondition: none.
  void Flush();

  // Cuts short the gradings under way and skips those of lines asked for
  // later: their lines are written with grade 0 (not known) and nothing is
  // kept in the cache. Precondition: none.
  void StopGrading() { stop_.store(true, std::memory_order_relaxed); }

 private:
  struct Job;
  std::string path_, cacheFile_;
  std::vector<std::pair<std::thread, std::shared_ptr<Job>>> threads_;
  std::atomic<bool> stop_{false};  // read by the workers, which it outlives
};

}  // namespace ui
