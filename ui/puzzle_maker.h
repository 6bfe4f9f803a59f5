// Making a puzzle away from the window's thread: the generator runs on a
// thread of its own behind a progress box that cancels it.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

#include "generate/generator.h"
#include "model/board.h"
#include "ui/worker.h"

class QProgressDialog;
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

  // The progress box is window-modal over window. A generation under way
  // when the maker ends is cancelled and waited for; done is not called.
  // Precondition: window outlives the maker.
  explicit PuzzleMaker(QWidget* window);

  // Starts the generator with options (its Cancel is the maker's own) and
  // shows the progress box; done runs on this thread once the generator has
  // returned, been cancelled or failed. Precondition: !Busy().
  void Start(generate::GeneratorOptions options, Done done);
  bool Busy() const { return worker_->Busy(); }
  // The progress box while Busy, else null.
  QProgressDialog* progress() const { return progress_; }

 private:
  QWidget* window_;
  Worker<Outcome>* worker_;
  QProgressDialog* progress_ = nullptr;
};

}  // namespace ui
