// The play and file commands of the two panels: the window's part is the
// confirmation, the dialog and the current folder; the rest is the core's.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <ctime>

#include "files/file_commands.h"
#include "files/puzzle_name.h"
#include "files/records.h"
#include "model/clock.h"
#include "solver/solver.h"
#include "ui/form_main.h"
#include "ui/solve_report_ja.h"

namespace {

std::string Std(const QString& s) {
  return s.toUtf8().toStdString();
}

// Every published puzzle needs a few hundred nodes at most and the hardest
// large board about 265,000; past this limit (a second or two) the answer
// is "undecided" rather than a window that stops responding.
constexpr uint64_t kCheckNodeLimit = 500000;

}  // namespace

void TFormMain::ButtonStartClick() {
  StartPlay(game, *this, MonotonicSeconds());
}

void TFormMain::ButtonPauseClick() {
  PausePlay(game, *this);
}

void TFormMain::ButtonContinueClick() {
  ContinuePlay(game, *this, MonotonicSeconds());
}

void TFormMain::TimerTimer() {
  ClockTick(game, *this, MonotonicSeconds());
}

void TFormMain::CheckSolved() {
  ::CheckSolved(game, *this);
}

void TFormMain::StoreBestTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ::StoreBestTime(game, local);
  // The caption shows the puzzle's best time: now the new one.
  SetCaption(CaptionText(game.PuzzleName, game.clock.BestSeconds));
}

void TFormMain::ButtonOpenClick(int Tag) {
  if (game.board->Dirty && !prompter_->Ask(this, QString::fromUtf8(kAskOpenUnsaved))) return;
  if (!prompter_->RunFileDialog(this, OpenDialog)) return;
  // Relative names (the record file, answer files) now resolve here.
  QDir::setCurrent(QFileInfo(OpenDialog.fileName).absolutePath());
  RadioGroupKazu->Hide();
  OpenPuzzleFile(game, *this, MemoMondai, Std(OpenDialog.fileName), Tag == 2);
}

void TFormMain::ButtonSaveClick(int Tag) {
  SaveDialog.fileName = QString::fromStdString(SaveDialogFileName(game, Tag == 2));
  for (;;) {
    if (!prompter_->RunFileDialog(this, SaveDialog)) return;
    // The offered name may still hold the wildcard of a puzzle's name
    // ("Tesuna*"): such a file could never be chosen by a pattern again.
    const QString name = QFileInfo(SaveDialog.fileName).fileName();
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) break;
    prompter_->ShowError(this, QStringLiteral("ファイル名に「*」や「?」は使えません：") + name);
  }
  QDir::setCurrent(QFileInfo(SaveDialog.fileName).absolutePath());
  SavePuzzleAs(game, *this, Std(SaveDialog.fileName), Tag == 2);
}

void TFormMain::ButtonNewClick() {
  if (game.board->Dirty && !prompter_->Ask(this, QString::fromUtf8(kAskNewUnsaved))) return;
  RadioGroupSize->SetItemIndex(-1);
  RadioGroupSize->show();
}

void TFormMain::RadioGroupSizeClick() {
  NewBoard(game, *this, RadioGroupSize->ItemIndex());
  RadioGroupSize->Hide();
}

void TFormMain::ButtonKenshoClick() {
  if (!solver_) solver_ = std::make_unique<solver::Solver>();
  prompter_->Tell(
      this, QString::fromStdString(SolveReportJa(solver_->Solve(*game.board, kCheckNodeLimit))));
}
