// "画像から読み込む": a puzzle read from a picture file or from an image on
// the clipboard, read on a worker and reviewed beside the picture before it
// is opened as a new, unsaved problem.
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include "scan/picture_file.h"
#include "ui/error_text.h"
#include "ui/form_main.h"
#include "ui/picture_job.h"
#include "ui/texts.h"

using namespace model;
using namespace game;
namespace ui {

void TFormMain::ReadPictureFile() {
  if (session_.game().Mode == mdPlay || Making() || ReadingPicture()) return;
  if (!prompter_->RunFileDialog(this, dialogs_.PictureDialog)) return;
  QFile file(dialogs_.PictureDialog.fileName);
  // The reader refuses larger files itself; this keeps a huge one unread.
  if (file.size() > qint64(scan::kMaxPictureBytes) + 1 || !file.open(QIODevice::ReadOnly)) {
    prompter_->ShowError(this, QStringLiteral("画像ファイルを読めません。\n") + file.fileName());
    return;
  }
  const QByteArray bytes = file.read(qint64(scan::kMaxPictureBytes) + 1);
  ReadPicture(bytes, QImage::fromData(bytes));
}

bool TFormMain::PastePicture() {
  const QImage picture = QGuiApplication::clipboard()->image();
  if (picture.isNull()) return false;
  if (session_.game().Mode == mdPlay || Making() || ReadingPicture()) return true;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  ReadPicture(bytes, picture);
  return true;
}

bool TFormMain::ReadingPicture() const {
  return pictureJob_ && pictureJob_->Running();
}

void TFormMain::ReadPicture(const QByteArray& bytes, const QImage& picture) {
  if (!pictureJob_) pictureJob_ = new PictureJob(this);
  setCursor(Qt::BusyCursor);
  pictureJob_->Start(bytes, [this, picture](PictureJob::Outcome& outcome) {
    unsetCursor();
    Guard([&] {
      if (outcome.Error) {
        try {
          std::rethrow_exception(outcome.Error);
        } catch (const std::exception& e) {
          prompter_->ShowError(this,
                               QStringLiteral("画像から問題を読み取れません。\n") + ErrorText(e));
        }
        return;
      }
      if (!prompter_->ReviewPicture(this, picture, *outcome.Read, outcome.Reading)) return;
      if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskOpenUnsaved))) return;
      CloseChoosers();
      session_.OpenProblem(memoMondai_, *outcome.Read);
    });
  });
}

}  // namespace ui
