// Making a puzzle away from the window's thread: the generator runs on a
// thread of its own behind a progress box that cancels it.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

#include "generate/generator.h"
#include "model/board.h"

class QProgressDialog;
class QThread;
class QWidget;

namespace ui {

class PuzzleMaker : public QObject {
 public:
  struct Outcome {
    bool Cancelled = false;
    std::exception_ptr Error;  // what the generator raised, if anything
    generate::GenerateResult Result;
    std::unique_ptr<model::Board> Made;  // the puzzle, unless cancelled or failed
  };
  using Done = std::function<void(Outcome&)>;

  // The progress box is window-modal over window. Precondition: window outlives the maker.
  explicit PuzzleMaker(QWidget* window);
  // A generation under way is cancelled and waited for; done is not called.
  ~PuzzleMaker() override;

  // Starts the generator with options (its Cancel is the maker's own) and
  // shows the progress box; done runs on this thread once the generator has
  // returned, been cancelled or failed. Precondition: !Busy().
  void Start(generate::GeneratorOptions options, Done done);
  bool Busy() const { return job_ != nullptr; }
  // The progress box while Busy, else null.
  QProgressDialog* progress() const { return progress_; }

 private:
  struct Job;
  void Finish();

  QWidget* window_;
  std::shared_ptr<Job> job_;  // shared with the thread, which may outlast a cancel
  QThread* thread_ = nullptr;
  QProgressDialog* progress_ = nullptr;
  Done done_;
};

}  // namespace ui
