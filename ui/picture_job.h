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

class QThread;

namespace ui {

class PictureJob : public QObject {
 public:
  struct Outcome {
    std::exception_ptr Error;            // set when the picture could not be read
    std::unique_ptr<model::Board> Read;  // the problem, when it could
    scan::PictureReading Reading;
  };
  using Done = std::function<void(Outcome&)>;

  explicit PictureJob(QObject* parent);
  // A reading under way is waited for; done is not called.
  ~PictureJob() override;

  // Reads bytes on the worker, then calls done on this object's thread.
  // Precondition: !Running().
  void Start(const QByteArray& bytes, Done done);
  bool Running() const { return thread_ != nullptr; }

 private:
  struct Work;
  std::shared_ptr<Work> work_;
  Done done_;
  QThread* thread_ = nullptr;
};

}  // namespace ui
