// The worker of the history: its own copy of the board, its own logic
// solver, and a flag that it has ended so that the next game can join it.
#include "ui/history_writer.h"

#include <optional>

#include "files/grade_cache.h"
#include "logic/logic_solver.h"
#include "model/moves.h"
#include "solver/background_solve.h"

using namespace model;
namespace ui {

struct HistoryWriter::Job {
  std::unique_ptr<Board> board = std::make_unique<Board>();
  std::atomic<bool> ended{false};
};

void HistoryWriter::Record(const Board& b, files::HistoryEntry entry, Done done) {
  solver::JoinEnded(threads_);
  auto job = std::make_shared<Job>();
  *job->board = b;
  threads_.emplace_back(
      [job, path = path_, cacheFile = cacheFile_, entry, done = std::move(done),
       stop = &stop_]() mutable {
        try {
          // The library's cache: a puzzle it listed is graded already, and
          // one graded here is known to it next time.
          files::GradeCache cache(cacheFile);
          cache.Load();
          if (const std::optional<int> known = cache.Find(entry.Clues)) {
            entry.Grade = *known;
          } else {
            // The problem is graded, not the solved position, which the
            // solver would not grade at all.
            ResetPlay(*job->board);
            logic::LogicSolver logic;
            logic.SetCancel(stop);
            const logic::LogicResult graded = logic.Solve(*job->board, false);
            entry.Grade = graded.Cancelled ? 0 : graded.Grade;
            if (!graded.Cancelled) {
              cache.Put(entry.Clues, entry.Grade);
              cache.Save();  // a grade not kept is only made again
            }
          }
        } catch (...) {
          entry.Grade = 0;  // a board the solver cannot grade is kept without
        }
        std::exception_ptr error;
        try {
          files::AppendHistory(path, entry);
        } catch (...) {
          error = std::current_exception();
        }
        done(error);
        job->ended.store(true, std::memory_order_release);
      },
      job);
}

void HistoryWriter::Flush() {
  for (auto& [thread, job] : threads_) thread.join();
  threads_.clear();
}

}  // namespace ui
