// Looking for repairs of a draft away from the window's thread, so that
// the window keeps answering; a newer search or the window's end cancels
// the one under way.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

#include "compose/repairs.h"
#include "model/board.h"

class QThread;

namespace ui {

class RepairSearch : public QObject {
 public:
  struct Outcome {
    bool Cancelled = false;
    std::exception_ptr Error;  // what the search raised, if anything
    compose::RepairResult Result;
  };
  using Done = std::function<void(Outcome&)>;

  explicit RepairSearch(QObject* parent);
  // A search under way is cancelled and waited for; done is not called.
  ~RepairSearch() override;

  // Searches draft (copied) with options (its Cancel is the search's own);
  // done runs on this thread when it has ended, unless Cancel came first.
  // Precondition: none; a search under way is cancelled first.
  void Start(const model::Board& draft, compose::RepairOptions options, Done done);
  // The search under way, if any, ends without calling done. Precondition: none.
  void Cancel();
  bool Busy() const { return job_ != nullptr; }

 private:
  struct Job;
  void Finish(const std::shared_ptr<Job>& job);

  std::shared_ptr<Job> job_;  // shared with the thread, which may outlast a cancel
  QThread* thread_ = nullptr;
  Done done_;
};

}  // namespace ui
