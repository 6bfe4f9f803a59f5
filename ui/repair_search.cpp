// The repair search's thread.
#include "ui/repair_search.h"

#include <QThread>
#include <atomic>

#include "solver/solver.h"

namespace ui {

struct RepairSearch::Job {
  std::atomic<bool> cancel{false};
  compose::RepairOptions options;
  std::unique_ptr<model::Board> draft;
  std::exception_ptr error;
  compose::RepairResult result;
};

RepairSearch::RepairSearch(QObject* parent) : QObject(parent) {}

RepairSearch::~RepairSearch() {
  if (!thread_) return;
  job_->cancel = true;
  thread_->wait();
  delete thread_;
}

void RepairSearch::Cancel() {
  if (!thread_) return;
  job_->cancel = true;
  // The thread sees the flag within one solve; waiting keeps one search at
  // a time, and its Finish finds the job gone.
  thread_->wait();
  thread_->deleteLater();
  thread_ = nullptr;
  job_.reset();
}

void RepairSearch::Start(const model::Board& draft, compose::RepairOptions options, Done done) {
  Cancel();
  job_ = std::make_shared<Job>();
  options.Cancel = &job_->cancel;
  job_->options = options;
  job_->draft = std::make_unique<model::Board>(draft);
  done_ = std::move(done);
  std::shared_ptr<Job> job = job_;
  thread_ = QThread::create([job] {
    try {
      solver::Solver exact;
      job->result = compose::ProposeRepairs(exact, *job->draft, job->options);
    } catch (...) {
      job->error = std::current_exception();
    }
  });
  connect(thread_, &QThread::finished, this, [this, job] { Finish(job); });
  thread_->start();
}

void RepairSearch::Finish(const std::shared_ptr<Job>& job) {
  if (job != job_) return;  // cancelled: a newer search, or none, is in hand
  thread_->wait();
  thread_->deleteLater();
  thread_ = nullptr;
  Outcome outcome;
  outcome.Cancelled = job->cancel;
  outcome.Error = job->error;
  outcome.Result = std::move(job->result);
  job_.reset();
  Done done = std::move(done_);
  done(outcome);
}

}  // namespace ui
