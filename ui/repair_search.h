// Looking for repairs of a draft away from the window's thread, so that
// the window keeps answering; a newer search or the window's end cancels
// the one under way.
#pragma once

#include <QObject>
#include <exception>
#include <functional>

#include "compose/repairs.h"
#include "model/board.h"
#include "ui/worker.h"

namespace ui {

class RepairSearch : public QObject {
 public:
  struct Outcome {
    bool Cancelled = false;
    std::exception_ptr Error;  // what the search raised, if anything
    compose::RepairResult Result;
  };
  using Done = std::function<void(Outcome&)>;

  // A search under way when it ends is cancelled and waited for; done is
  // not called.
  explicit RepairSearch(QObject* parent);

  // Searches draft (copied) with options (its Cancel is the search's own);
  // done runs on this thread when it has ended, unless Cancel came first.
  // Precondition: none; a search under way is cancelled first.
  void Start(const model::Board& draft, compose::RepairOptions options, Done done);
  // The search under way, if any, ends without calling done. Precondition: none.
  void Cancel() { worker_->Cancel(); }
  bool Busy() const { return worker_->Busy(); }

 private:
  Worker<Outcome>* worker_;
};

}  // namespace ui
