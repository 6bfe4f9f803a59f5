// "ヒント": the next step from the player's position, shown on the board and
// in the play panel, and carried out by a second press.
#include <QScrollBar>

#include "ui/form_main.h"
#include "ui/hint_overlay.h"
#include "ui/hint_text.h"
#include "ui/image_widget.h"

using namespace model;
namespace ui {

void TFormMain::ButtonHintClick() {
  if (shownHint_) {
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
  // A hint on the largest published boards takes a few milliseconds: the
  // window's thread can afford it.
  if (!logic_) logic_ = std::make_unique<logic::LogicSolver>();
  const logic::Hint hint = logic_->NextHint(session_.board());
  // Only a step or a wrong digit has something for a second press to do.
  if (hint.Kind == logic::HintKind::Step || hint.Kind == logic::HintKind::Wrong) {
    shownHint_ = hint;
  }
  if (!hintOverlay_) {
    hintOverlay_ = new HintOverlay(view_.Image, [this]() -> const Board& { return board(); });
    hintOverlay_->SetColors(colors_.Aids);
  }
  ++hintsShown_;
  hintOverlay_->Show(HintMarksOf(hint));
  LabelReason->setText(QString::fromStdString(HintTextJa(hint)));
  LabelReason->show();
  ScrollReason->verticalScrollBar()->setValue(0);
}

void TFormMain::ClearHint() {
  shownHint_.reset();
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
