// A piece of work on a thread of its own, its outcome handed back on the
// thread of the object that started it, so that the window keeps answering
// while a search, a generator or a reading runs.
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace ui {

// Outcome is what the work fills in; its Error receives what the work
// raised. One piece of work at a time.
template <typename Outcome>
class Worker : public QObject {
 public:
  // The work fills in the outcome and reads the cancel, which lives as long
  // as it runs.
  using Work = std::function<void(Outcome&, const std::atomic<bool>& cancel)>;
  // Told whether a cancel was asked for, however the work ended.
  using Done = std::function<void(Outcome&, bool cancelled)>;

  explicit Worker(QObject* parent) : QObject(parent) {}
  // The work under way is cancelled and waited for; done is not called.
  ~Worker() override {
    if (!thread_) return;
    job_->cancel = true;
    thread_->wait();
    delete thread_;
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs work on a thread of its own, then done on this object's thread
  // unless Cancel came first. Precondition: !Busy().
  void Start(Work work, Done done) {
    job_ = std::make_shared<Job>();
    done_ = std::move(done);
    std::shared_ptr<Job> job = job_;
    thread_ = QThread::create([job, work = std::move(work)] {
      try {
        work(job->outcome, job->cancel);
      } catch (...) {
        job->outcome.Error = std::current_exception();
      }
    });
    connect(thread_, &QThread::finished, this, [this, job] { Finish(job); });
    thread_->start();
  }

  // Asks the work under way to stop; done is still called once it has.
  // False when there is none, or it was asked already. Precondition: none.
  bool AskToCancel() {
    if (!job_ || job_->cancel) return false;
    job_->cancel = true;
    return true;
  }

  // The work under way, if any, is cancelled and waited for, and done is
  // not called. Precondition: none.
  void Cancel() {
    if (!thread_) return;
    job_->cancel = true;
    // Waiting keeps one piece of work at a time; its Finish finds the job
    // gone.
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    job_.reset();
  }

  bool Busy() const { return job_ != nullptr; }

 private:
  struct Job {
    std::atomic<bool> cancel{false};
    Outcome outcome;
  };

  void Finish(const std::shared_ptr<Job>& job) {
    if (job != job_) return;  // cancelled: newer work, or none, is in hand
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    Outcome outcome = std::move(job->outcome);
    const bool cancelled = job->cancel;
    job_.reset();
    Done done = std::move(done_);
    if (done) done(outcome, cancelled);
  }

  std::shared_ptr<Job> job_;  // shared with the thread, which may outlast a cancel
  QThread* thread_ = nullptr;
  Done done_;
};

}  // namespace ui
