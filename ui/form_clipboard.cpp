// Sharing problems through the clipboard as puzz.link addresses: Ctrl+C
// copies the problem on the board, Ctrl+V opens the one on the clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/puzzlink.h"
#include "ui/error_text.h"
#include "ui/form_main.h"
#include "ui/texts.h"

using namespace model;
using namespace files;
namespace ui {

void TFormMain::CopyProblemUrl() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(EncodePuzzLink(session_.board())));
}

void TFormMain::PasteProblemUrl() {
  // A picture of a puzzle (a screenshot copied) is read as one.
  if (PastePicture()) return;
  const std::string url = QGuiApplication::clipboard()->text().trimmed().toStdString();
  if (url.empty()) {
    prompter_->ShowError(this, QStringLiteral("クリップボードにパズルのアドレスがありません。"));
    return;
  }
  // Tried on a board of its own first, so that a text that does not decode
  // or load asks nothing and changes nothing.
  try {
    const LinkedPuzzle linked = ReadPuzzLink(url);
    Position trial;
    LoadObserver quiet;
    LoadPuzzleFromLines(trial, quiet, linked.Text, linked.Position);
  } catch (const std::exception& e) {
    prompter_->ShowError(
        this, QStringLiteral("クリップボードの内容を問題として開けません。\n") + ErrorText(e));
    return;
  }
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskOpenUnsaved))) return;
  CloseChoosers();
  session_.OpenPuzzLink(memoMondai_, url);
}

}  // namespace ui
