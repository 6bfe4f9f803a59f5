// The repair search's thread.
#include "ui/repair_search.h"

#include <memory>
#include <utility>

#include "solver/solver.h"

namespace ui {

RepairSearch::RepairSearch(QObject* parent) : QObject(parent), worker_(new Worker<Outcome>(this)) {}

void RepairSearch::Start(const model::Board& draft, compose::RepairOptions options, Done done) {
  Cancel();
  // The search reads its own copy, so the caller may edit or destroy draft meanwhile. Holding it
  // by shared pointer means that copying the lambda does not copy the board again.
  std::shared_ptr<const model::Board> copy = std::make_shared<model::Board>(draft);
  worker_->Start(
      [copy, options](Outcome& outcome, const std::atomic<bool>& cancel) mutable {
        // Set on the lambda's own copy of options, replacing any flag the caller passed.
        options.Cancel = &cancel;
        solver::Solver exact;
        outcome.Result = compose::ProposeRepairs(exact, *copy, options);
      },
      [done = std::move(done)](Outcome& outcome, bool cancelled) {
        outcome.Cancelled = cancelled;
        done(outcome);
      });
}

}  // namespace ui
