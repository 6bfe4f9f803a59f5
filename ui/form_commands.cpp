// The play and file commands of the two panels: the window's part is the
// confirmation, the dialog and the current folder of a save; the rest is
// the session's.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "compose/house_rules.h"
#include "compose/stalls.h"
#include "game/file_commands.h"
#include "logic/logic_solver.h"
#include "solver/solver.h"
#include "ui/compose_text.h"
#include "ui/form_main.h"
#include "ui/solve_report_ja.h"
#include "ui/texts.h"

using namespace model;
using namespace files;
using namespace game;
using namespace solver;
using namespace logic;
namespace ui {

namespace {

std::string Std(const QString& s) {
  return s.toUtf8().toStdString();
}

// Every published puzzle needs a few hundred nodes at most and the hardest
// large board about 265,000; past this limit (a second or two) the answer
// is "undecided" rather than a window that stops responding.
constexpr uint64_t kCheckNodeLimit = 500000;
// A check answered sooner shows no box: nearly every board.
constexpr int kCheckQuietMs = 300;

// Solves on a thread of its own while the window waits; past kCheckQuietMs
// a modal box with "中止" (or Escape) lets the check be cancelled, which the
// solver answers within milliseconds with "undecided". The box keeps clicks
// off the board being checked.
SolveResult SolveCancellably(QWidget* window, Solver& solver, const Board& b) {
  std::atomic<bool> cancel{false}, ended{false};
  SolveResult result;
  std::exception_ptr error;
  solver.SetCancel(&cancel);
  std::thread worker([&] {
    try {
      result = solver.Solve(b, kCheckNodeLimit);
    } catch (...) {
      error = std::current_exception();
    }
    ended.store(true, std::memory_order_release);
  });
  // Until the box shows, the window handles no event at all, as when the
  // check ran on the window's thread.
  for (int waited = 0; waited < kCheckQuietMs && !ended.load(std::memory_order_acquire); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!ended.load(std::memory_order_acquire)) {
    QEventLoop loop;
    QProgressDialog progress(QStringLiteral("検証しています…"), QStringLiteral("中止"), 0, 0,
                             window);
    progress.setObjectName(QStringLiteral("ProgressChecking"));
    progress.setWindowTitle(QStringLiteral("検証"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    auto stop = [&] {
      cancel = true;
      progress.setLabelText(QStringLiteral("中止しています…"));
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, stop);
    QObject::connect(&progress, &QDialog::rejected, &loop, stop);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (ended.load(std::memory_order_acquire)) loop.quit();
    });
    poll.start(10);
    progress.show();
    loop.exec();
  }
  worker.join();
  solver.SetCancel(nullptr);
  if (error) std::rethrow_exception(error);
  return result;
}

}  // namespace

void TFormMain::ButtonStartClick() {
  ResetFinish();
  session_.Start(now_());
  // A game started afresh has no trial left; one declined goes on.
  if (session_.board().MoveCount == 0) EndTrial();
}

void TFormMain::ButtonPauseClick() {
  session_.Pause();
}

void TFormMain::ButtonContinueClick() {
  session_.Continue(now_());
}

void TFormMain::TimerTimer() {
  session_.Tick(now_());
}

void TFormMain::ButtonOpenClick(int Tag) {
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskOpenUnsaved))) return;
  if (!prompter_->RunFileDialog(this, dialogs_.OpenDialog)) return;
  RememberDialog(dialogs_.OpenDialog);
  OpenPuzzle(dialogs_.OpenDialog.fileName, Tag);
}

void TFormMain::OpenPuzzle(const QString& path, int Tag) {
  RadioGroupKazu->Hide();
  // In full: the session makes its folder current only once the open holds.
  session_.OpenPuzzleFile(memoMondai_, Std(QFileInfo(path).absoluteFilePath()), Tag == 2);
  AddRecentFile(path);
}

void TFormMain::OpenFileAtStart(const QString& path) {
  // Made absolute while the folder it was named in is still current.
  const QString file = QFileInfo(path).absoluteFilePath();
  if (view_.Image) {
    Guard([&] { OpenInPlay(file); });
  } else {
    fileAtStart_ = file;
  }
}

void TFormMain::OpenInPlay(const QString& file) {
  if (menuItem_ != 1) {
    RadioGroupMenu->SetItemIndex(1);
    RadioGroupMenuClick();
    if (menuItem_ != 1) return;  // the user kept unsaved changes
  }
  // The next dialog starts at this file, as after choosing it there.
  dialogs_.OpenDialog.fileName = file;
  OpenPuzzle(file, ButtonOpenAll->property("Tag").toInt());
}

void TFormMain::ButtonSaveClick(int Tag) {
  dialogs_.SaveDialog.fileName =
      QString::fromStdString(SaveDialogFileName(session_.game(), Tag == 2));
  for (;;) {
    if (!prompter_->RunFileDialog(this, dialogs_.SaveDialog)) return;
    // The offered name may still hold the wildcard of a puzzle's name
    // ("Tesuna*"): such a file could never be chosen by a pattern again.
    const QString name = QFileInfo(dialogs_.SaveDialog.fileName).fileName();
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) break;
    prompter_->ShowError(this, QStringLiteral("ファイル名に「*」や「?」は使えません：") + name);
  }
  RememberDialog(dialogs_.SaveDialog);
  QDir::setCurrent(QFileInfo(dialogs_.SaveDialog.fileName).absolutePath());
  const bool pzprv3 = dialogs_.SaveDialog.filterIndex == kPzprv3Filter;
  const int lost = session_.SavePuzzleAs(Std(dialogs_.SaveDialog.fileName), Tag == 2, pzprv3);
  AddRecentFile(dialogs_.SaveDialog.fileName);
  if (lost > 0) prompter_->Tell(this, Pzprv3LostSumsText(lost));
}

void TFormMain::ButtonNewClick() {
  // The question of closing: New, too, leaves the board as it is.
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskQuitUnsaved))) return;
  RadioGroupSize->SetItemIndex(-1);
  RadioGroupSize->show();
  ScrollMain->ensureWidgetVisible(RadioGroupSize, 0, 0);
}

void TFormMain::RadioGroupSizeClick() {
  session_.NewBoard(RadioGroupSize->ItemIndex());
  RadioGroupSize->Hide();
}

void TFormMain::ButtonKenshoClick() {
  EndRepairs();  // a repair on the board is checked as it stands
  ShowFindingMarks({});
  if (!solver_) solver_ = std::make_unique<solver::Solver>();
  const solver::SolveResult result = SolveCancellably(this, *solver_, session_.board());
  int grade = 0;
  if (result.Count == solver::SolutionCount::One) {
    if (!logic_) logic_ = std::make_unique<logic::LogicSolver>();
    grade = logic_->Solve(session_.board(), false).Grade;
  }
  const Board& b = session_.board();
  // The house rules and the stalls are the composer's: a draft that breaks
  // them still plays, so they add to the answer rather than change it.
  // While areas have no sums at all the box says only what is missing: the
  // house rules of a draft with gaps would name every gap again.
  std::vector<ui::MarkedCell> marks = ui::MarkedCells(result);
  const bool gaps = !marks.empty() && marks.front().Kind == ui::FindingMark::CluelessArea;
  std::vector<compose::RuleFinding> rules;
  if (!gaps) rules = compose::CheckHouseRules(b, compose::DefaultMagazineSizes());
  compose::StallReport stalls;
  if (result.Count == solver::SolutionCount::One) stalls = compose::FindStalls(*logic_, b);
  ui::AddComposerMarks(marks, rules, stalls.Stalled);
  // On the board before the box, which names only the first few cells.
  ShowFindingMarks(std::move(marks));
  bool anyClue = false;
  for (int row = 1; row <= b.Rows && !anyClue; ++row) {
    for (int col = 1; col <= b.Cols && !anyClue; ++col) {
      anyClue = b.Cells[row][col].DownSum > 0 || b.Cells[row][col].AcrossSum > 0;
    }
  }
  std::string text = SolveReportJa(result, grade, anyClue);
  if (!gaps) text += "\n" + HouseRulesJa(rules, b);
  const std::string stalled = StallsJa(stalls);
  if (!stalled.empty()) text += "\n" + stalled;
  const bool repairable = !gaps && (result.Count == solver::SolutionCount::Several ||
                                    result.Count == solver::SolutionCount::None);
  if (repairable) text += "\n解が一つになる修正案を探します（左の欄に示します）";
  prompter_->Tell(this, QString::fromStdString(text));
  // After the box, so that the first proposal comes onto the board in view.
  if (repairable) StartRepairSearch();
}

void TFormMain::CheckBoxTaishoClick() {
  session_.SetSymmetric(CheckBoxTaisho->isChecked());
}

}  // namespace ui
