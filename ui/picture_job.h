// Reading a puzzle from a picture on a thread of its own, so that the
// window keeps painting while a large photo is read.
#pragma once

#include <QByteArray>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

#include "model/board.h"
#include "scan/picture_reader.h"
#include "ui/worker.h"

namespace ui {

class PictureJob : public QObject {
 public:
  struct Outcome {
    std::exception_ptr Error;            // set when the picture could not be read
    std::unique_ptr<model::Board> Read;  // the problem, when it could
    scan::PictureReading Reading;
  };
  using Done = std::function<void(Outcome&)>;

  // A reading under way when the job ends is waited for; done is not called.
  explicit PictureJob(QObject* parent);

  // Reads bytes on the worker, then calls done on this object's thread.
  // Precondition: !Running().
  void Start(const QByteArray& bytes, Done done);
  bool Running() const { return worker_->Busy(); }

 private:
  Worker<Outcome>* worker_;
};

}  // namespace ui
