// "ライブラリ" from the window: the command that shows it, and a chosen
// puzzle opened as a recent file is, through the play panel's "開く".
#include "game/journal_writer.h"
#include "game/library.h"
#include "ui/form_main.h"
#include "ui/library_window.h"
#include "ui/texts.h"

using namespace game;
namespace ui {

void TFormMain::ShowLibrary() {
  if (!library_) {
    library_ = new LibraryWindow(this, GradeCacheFile(), JournalFolder());
    // A window of its own beside the board, not a box over it: the player
    // may keep it open and come back to it after a game.
    library_->setWindowFlag(Qt::Window);
    connect(library_, &LibraryWindow::OpenRequested, this,
            [this](const QString& file, const QString& playFolder) {
              Guard([&] { OpenFromLibrary(file, playFolder); });
            });
  }
  library_->show();
  library_->raise();
  library_->activateWindow();
}

void TFormMain::OpenFromLibrary(const QString& file, const QString& playFolder) {
  // As "開く": not while the clock runs or a puzzle is being made.
  if (session_.game().Mode == mdPlay || Making()) {
    prompter_->Tell(
        library_,
        QStringLiteral("時計が動いている間は開けません。「中断」してから選んでください。"));
    return;
  }
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskOpenUnsaved))) return;
  const QString played =
      playFolder.isEmpty()
          ? file
          : QString::fromStdString(PlayCopy(file.toStdString(), playFolder.toStdString()));
  library_->hide();
  activateWindow();  // the board's keys are the window's again
  OpenInPlay(played);
}

}  // namespace ui
