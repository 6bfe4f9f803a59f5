// "ヒント": the next step from the player's position, in three presses: the
// technique and the run or block it works on, then its cells, then the step
// carried out. The step is looked for on a worker thread.
#include <QScrollBar>

#include "ui/form_main.h"
#include "ui/hint_overlay.h"
#include "ui/hint_text.h"
#include "ui/image_widget.h"

using namespace model;
namespace ui {

void TFormMain::ButtonHintClick() {
  if (shownHint_ && hintCellsShown_) {
    const logic::Hint hint = *shownHint_;
    ClearHint();
    if (hint.Kind == logic::HintKind::Wrong) {
      // The wrong digit goes as a move, so undo brings it back.
      session_.Place(hint.Digit.Row, hint.Digit.Col, 0);
    } else if (hint.Next.Placed) {
      session_.Place(hint.Next.Row, hint.Next.Col, hint.Next.Placed);
    } else {
      HintRemovedCandidates(hint.Next.Row, hint.Next.Col, hint.Next.Removed);
    }
    return;
  }
  if (shownHint_) {
    hintCellsShown_ = true;
    ShowHint(HintMarksOf(*shownHint_), HintTextJa(*shownHint_));
    return;
  }
  if (hintPending_) return;
  // Most hints take a millisecond or two, but one that needs trials, or a
  // board far larger than the published ones, can take much longer: the
  // window's thread never waits for one. The button stays off until the
  // answer comes, and an answer for a position that has gone is dropped.
  hintPending_ = true;
  ButtonHint->setEnabled(false);
  const uint64_t ticket = ++hintTicket_;
  hints_.Request(session_.board(),
                 [this, ticket](const logic::Hint& hint, std::exception_ptr error) {
                   QMetaObject::invokeMethod(
                       this, [this, ticket, hint, error] { HintFound(ticket, hint, error); },
                       Qt::QueuedConnection);
                 });
}

void TFormMain::HintFound(uint64_t ticket, const logic::Hint& hint, std::exception_ptr error) {
  if (!hintPending_ || ticket != hintTicket_) return;
  hintPending_ = false;
  ButtonHint->setEnabled(true);
  if (error) return Failed(error);
  // Only a step or a wrong digit has more to show and something to carry out.
  if (hint.Kind == logic::HintKind::Step || hint.Kind == logic::HintKind::Wrong) {
    shownHint_ = hint;
    hintCellsShown_ = false;
  }
  session_.HintShown();  // once a hint, however many of its stages are seen
  ShowHint(HintPlaceMarksOf(hint, session_.board()), HintPlaceJa(hint));
}

void TFormMain::ShowHint(HintMarks marks, const std::string& reason) {
  if (!hintOverlay_) {
    hintOverlay_ = new HintOverlay(view_.Image, [this]() -> const Board& { return board(); });
    hintOverlay_->SetColors(colors_.Aids);
  }
  hintOverlay_->Show(std::move(marks));
  LabelReason->setText(QString::fromStdString(reason));
  LabelReason->show();
  ScrollReason->verticalScrollBar()->setValue(0);
}

void TFormMain::ClearHint() {
  shownHint_.reset();
  hintCellsShown_ = false;
  if (hintPending_) {
    // The answer on its way is for this position; the caller says whether
    // the button is on for the next (the state changes after this).
    hintPending_ = false;
    ++hintTicket_;
    ButtonHint->setEnabled(true);
  }
  if (hintOverlay_) hintOverlay_->Clear();
  if (LabelReason->isHidden()) return;
  LabelReason->hide();
  LabelReason->clear();
}

void TFormMain::HintRemovedCandidates(int row, int col, uint16_t digits) {
  // Only the marks the player keeps are crossed out: a cell without marks
  // is not filled with the digits that remain.
  const uint16_t kept = session_.marks().Digits[row][col];
  for (int d = 1; d <= 9; ++d) {
    if (kept & digits & (1u << d)) session_.ToggleMark(row, col, d);
  }
}

}  // namespace ui
