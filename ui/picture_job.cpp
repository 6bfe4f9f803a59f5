// The picture reader's worker.
#include "ui/picture_job.h"

#include <QThread>

namespace ui {

struct PictureJob::Work {
  QByteArray bytes;
  Outcome outcome;
};

PictureJob::PictureJob(QObject* parent) : QObject(parent) {}

PictureJob::~PictureJob() {
  if (!thread_) return;
  thread_->wait();
  delete thread_;
}

void PictureJob::Start(const QByteArray& bytes, Done done) {
  work_ = std::make_shared<Work>();
  work_->bytes = bytes;
  done_ = std::move(done);
  std::shared_ptr<Work> work = work_;
  thread_ = QThread::create([work] {
    try {
      auto board = std::make_unique<model::Board>();
      scan::ReadPuzzlePicture(reinterpret_cast<const uint8_t*>(work->bytes.constData()),
                              size_t(work->bytes.size()), *board, work->outcome.Reading);
      work->outcome.Read = std::move(board);
    } catch (...) {
      work->outcome.Error = std::current_exception();
    }
  });
  connect(thread_, &QThread::finished, this, [this] {
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    std::shared_ptr<Work> finished = std::move(work_);
    Done done = std::move(done_);
    if (done) done(finished->outcome);
  });
  thread_->start();
}

}  // namespace ui
