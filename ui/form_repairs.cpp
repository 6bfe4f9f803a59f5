// The repair proposals of "検証": sought on a worker, each put on the board
// with its answer, kept or taken back.
#include "compose/repairs.h"
#include "ui/compose_text.h"
#include "ui/form_main.h"

using namespace model;

namespace ui {

namespace {

const char kSeeking[] = "解が一つになる修正案を探しています…（Esc で中止）";
const char kNoneFound[] = "一つか二つの変更で解が一つになる修正案は見つかりませんでした。";
const char kTooHard[] = "盤が大きく解が多すぎるため，修正案を探せませんでした。";

}  // namespace

bool TFormMain::RepairSearching() const {
  return repairSearch_->Busy();
}

void TFormMain::StartRepairSearch() {
  compose::RepairOptions options;
  options.Symmetric = session_.Symmetric();
  const Board& b = session_.board();
  draftDirty_ = b.Dirty;
  draftLayoutChanged_ = b.LayoutChanged;
  LabelShusei->setText(QString::fromUtf8(kSeeking));
  for (QPushButton* button :
       {ButtonShuseiPrev, ButtonShuseiNext, ButtonShuseiApply, ButtonShuseiCancel}) {
    button->setEnabled(false);
  }
  ButtonShuseiCancel->setEnabled(true);
  repairs_.clear();
  repairShown_ = -1;
  PanelShusei->show();
  // Where the window is low the column scrolls: the proposals come into view.
  ScrollMain->ensureWidgetVisible(PanelShusei, 0, 0);
  repairSearch_->Start(b, options, [this](RepairSearch::Outcome& outcome) {
    Guard([&] { RepairsFound(outcome); });
  });
}

void TFormMain::RepairsFound(RepairSearch::Outcome& outcome) {
  if (outcome.Error) {
    EndRepairs();
    std::rethrow_exception(outcome.Error);
  }
  if (outcome.Cancelled) return;
  repairs_ = std::move(outcome.Result.Repairs);
  if (repairs_.empty()) {
    LabelShusei->setText(QString::fromUtf8(
        outcome.Result.Outcome == compose::RepairOutcome::TooHard ? kTooHard : kNoneFound));
    return;
  }
  // Onto the board only when asked: the composer may be looking at the
  // marks of "検証" still.
  LabelShusei->setText(QStringLiteral("修正案が %1 件あります。「次」（PageDown）で盤に示します。")
                           .arg(repairs_.size()));
  ButtonShuseiNext->setEnabled(true);
}

void TFormMain::PutRepair(const compose::Repair& repair, bool after) {
  std::vector<std::pair<CellIndex, TCell>> cells;
  for (const compose::CellChange& c : repair.Cells) {
    TCell to = after ? c.After : c.Before;
    if (to.Kind != ckWhite) to.Digit = 0;
    cells.push_back({{c.Row, c.Col}, to});
  }
  ownEdit_ = true;
  session_.SetEditedCells(cells, after || draftDirty_, after || draftLayoutChanged_);
  ownEdit_ = false;
}

void TFormMain::ShowRepair(int index) {
  if (index < 0 || index >= static_cast<int>(repairs_.size())) return;
  if (repairShown_ >= 0) PutRepair(repairs_[repairShown_], false);
  repairShown_ = index;
  PutRepair(repairs_[index], true);
  std::vector<MarkedCell> marks;
  for (const compose::CellChange& c : repairs_[index].Cells)
    marks.push_back({FindingMark::Repaired, c.Row, c.Col});
  ShowFindingMarks(std::move(marks));
  LabelShusei->setText(
      QStringLiteral("修正案 %1 / %2（答えを表示）\n").arg(index + 1).arg(repairs_.size()) +
      QString::fromStdString(RepairJa(repairs_[index])));
  ButtonShuseiPrev->setEnabled(index > 0);
  ButtonShuseiNext->setEnabled(index + 1 < static_cast<int>(repairs_.size()));
  ButtonShuseiApply->setEnabled(true);
  ButtonShuseiCancel->setEnabled(true);
}

void TFormMain::ButtonShuseiPrevClick() {
  ShowRepair(repairShown_ - 1);
}

void TFormMain::ButtonShuseiNextClick() {
  ShowRepair(repairShown_ + 1);
}

void TFormMain::KeepRepair() {
  if (repairShown_ < 0) return;
  // Kept apart from the list, which the next "検証" replaces.
  kept_ = std::make_unique<compose::Repair>(repairs_[repairShown_]);
  repairShown_ = -1;  // stays on the board
  EndRepairs();
  ShowFindingMarks({});
}

void TFormMain::TakeBackRepair() {
  if (repairShown_ >= 0) {
    PutRepair(repairs_[repairShown_], false);
    repairShown_ = -1;
  }
  EndRepairs();
  ShowFindingMarks({});
}

void TFormMain::EndRepairs() {
  repairSearch_->Cancel();
  // A repair still shown stays: the edit that ends the list is made on it.
  repairShown_ = -1;
  PanelShusei->hide();
}

bool TFormMain::RepairKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  // An open chooser answers its keys first: its Escape takes back its own
  // pick, which the board of a repair shown has to keep.
  if (session_.game().Mode != game::mdEdit || RadioGroupSum->isVisible() ||
      RadioGroupSize->isVisible())
    return false;
  if (Key == Qt::Key_Z && Shift == Qt::ControlModifier && kept_) {
    PutRepair(*kept_, false);
    kept_.reset();
    return true;
  }
  if (!PanelShusei->isVisible() || (Shift & (Qt::ControlModifier | Qt::AltModifier))) return false;
  switch (Key) {
    case Qt::Key_Escape:
      TakeBackRepair();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (repairShown_ < 0) return false;
      KeepRepair();
      return true;
    case Qt::Key_PageDown:
      ShowRepair(repairShown_ + 1);
      return true;
    case Qt::Key_PageUp:
      ShowRepair(repairShown_ - 1);
      return true;
    default:
      return false;
  }
}

}  // namespace ui
