// The picture reader's worker.
#include "ui/picture_job.h"

#include <utility>

namespace ui {

PictureJob::PictureJob(QObject* parent) : QObject(parent), worker_(new Worker<Outcome>(this)) {}

void PictureJob::Start(const QByteArray& bytes, Done done) {
  // The reading stops for nothing: a cancel only keeps done from being called.
  worker_->Start(
      [bytes](Outcome& outcome, const std::atomic<bool>&) {
        auto board = std::make_unique<model::Board>();
        scan::ReadPuzzlePicture(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                size_t(bytes.size()), *board, outcome.Reading);
        outcome.Read = std::move(board);
      },
      [done = std::move(done)](Outcome& outcome, bool) {
        if (done) done(outcome);
      });
}

}  // namespace ui
