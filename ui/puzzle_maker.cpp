// The generator's thread and its progress box.
#include "ui/puzzle_maker.h"

#include <QProgressDialog>
#include <QThread>
#include <atomic>

using namespace model;
namespace ui {

struct PuzzleMaker::Job {
  std::atomic<bool> cancel{false};
  generate::GeneratorOptions options;
  std::exception_ptr error;
  generate::GenerateResult result;
  std::unique_ptr<Board> made = std::make_unique<Board>();
};

PuzzleMaker::PuzzleMaker(QWidget* window) : QObject(window), window_(window) {}

PuzzleMaker::~PuzzleMaker() {
  if (!thread_) return;
  job_->cancel = true;
  thread_->wait();
  delete thread_;
}

void PuzzleMaker::Start(generate::GeneratorOptions options, Done done) {
  job_ = std::make_shared<Job>();
  options.Cancel = &job_->cancel;
  job_->options = options;
  done_ = std::move(done);

  progress_ = new QProgressDialog(QStringLiteral("問題を作成しています…"), QStringLiteral("中止"),
                                  0, 0, window_);
  progress_->setObjectName(QStringLiteral("ProgressMaking"));
  progress_->setWindowTitle(QStringLiteral("自動作成"));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(0);
  // The cancel button, Escape and closing the box all end up here; the
  // generator and the exact solve under way see the flag at once.
  auto cancel = [this] {
    if (!job_ || job_->cancel) return;
    job_->cancel = true;
    progress_->setLabelText(QStringLiteral("中止しています…"));
  };
  connect(progress_, &QProgressDialog::canceled, this, cancel);
  connect(progress_, &QDialog::rejected, this, cancel);

  std::shared_ptr<Job> job = job_;
  thread_ = QThread::create([job] {
    try {
      generate::Generator generator;
      job->result = generator.Generate(*job->made, job->options);
    } catch (...) {
      job->error = std::current_exception();
    }
  });
  connect(thread_, &QThread::finished, this, [this] { Finish(); });
  thread_->start();
  progress_->show();
}

void PuzzleMaker::Finish() {
  thread_->wait();
  thread_->deleteLater();
  thread_ = nullptr;
  progress_->hide();
  progress_->deleteLater();
  progress_ = nullptr;
  Outcome outcome;
  outcome.Cancelled = job_->cancel || job_->result.Outcome == generate::GenerateOutcome::Cancelled;
  outcome.Error = job_->error;
  outcome.Result = job_->result;
  if (!outcome.Cancelled && !outcome.Error &&
      job_->result.Outcome != generate::GenerateOutcome::Failed) {
    outcome.Made = std::move(job_->made);
  }
  job_.reset();
  Done done = std::move(done_);
  done(outcome);
}

}  // namespace ui
