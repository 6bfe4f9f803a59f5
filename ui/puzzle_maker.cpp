// The generator's thread and its progress box.
#include "ui/puzzle_maker.h"

#include <QProgressDialog>
#include <utility>

using namespace model;
namespace ui {

PuzzleMaker::PuzzleMaker(QWidget* window)
    : QObject(window), window_(window), worker_(new Worker<Outcome>(this)) {}

void PuzzleMaker::Start(generate::GeneratorOptions options, Done done) {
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
    if (worker_->AskToCancel()) progress_->setLabelText(QStringLiteral("中止しています…"));
  };
  connect(progress_, &QProgressDialog::canceled, this, cancel);
  connect(progress_, &QDialog::rejected, this, cancel);

  worker_->Start(
      [options](Outcome& outcome, const std::atomic<bool>& cancel) mutable {
        options.Cancel = &cancel;
        outcome.Made = std::make_unique<Board>();
        generate::Generator generator;
        outcome.Result = generator.Generate(*outcome.Made, options);
      },
      [this, done = std::move(done)](Outcome& outcome, bool cancelled) {
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
        outcome.Cancelled =
            cancelled || outcome.Result.Outcome == generate::GenerateOutcome::Cancelled;
        if (outcome.Cancelled || outcome.Error ||
            outcome.Result.Outcome == generate::GenerateOutcome::Failed) {
          outcome.Made.reset();
        }
        done(outcome);
      });
  progress_->show();
}

}  // namespace ui
