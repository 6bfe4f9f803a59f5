// A trial ("仮置き") kept or taken back, and the way back to the first
// mistake: both walk the undo stack, so the move list stays what was played.
#include <memory>

#include "model/mistakes.h"
#include "solver/solver.h"
#include "ui/form_main.h"

using namespace model;
namespace ui {

namespace {

const char* const kTellNoOnlySolution =
    "この問題は解が一つに決まらないため，最初の誤りを決められません。";
const char* const kTellNoMistake = "正解と違う数は置かれていません。";

}  // namespace

void TFormMain::ButtonKariClick() {
  if (trial_.Active() || session_.game().Mode != game::mdPlay) return;
  trial_.Begin(session_.board());
  UpdateTrial();
}

void TFormMain::ButtonKakuteiClick() {
  EndTrial();
}

void TFormMain::ButtonTorikeshiClick() {
  if (!trial_.Active()) return;
  trial_.Cancel(session_);
  // A digit the trial overwrote came back in the trial's colour's stead.
  RedrawBoard();
  UpdateTrial();
}

void TFormMain::ButtonAyamariModoruClick() {
  const Board& b = session_.board();
  if (session_.game().Mode != game::mdPlay || b.LayoutChanged) return;
  // The search "誤り表示" keeps serves here too; while it has not ended, the
  // same bounded search runs here, as the answer is wanted now.
  RequestSolution();
  const uint8_t(*solution)[kGridSize] = solutions_.Unique();
  std::unique_ptr<solver::SolveResult> own;
  if (!solutions_.Settled()) {
    own = std::make_unique<solver::SolveResult>(solver::SolveBoard(b, kMistakeNodeLimit));
    if (own->Count == solver::SolutionCount::One) solution = own->Digits;
  }
  if (!solution) {
    prompter_->Tell(this, QString::fromUtf8(kTellNoOnlySolution));
    return;
  }
  const uint16_t first = FirstWrongMove(b, solution);
  if (first == 0) {
    prompter_->Tell(this, QString::fromUtf8(kTellNoMistake));
    return;
  }
  ClearHint();
  while (b.MoveCount >= first) {
    const uint16_t before = b.MoveCount;
    session_.Undo();
    if (b.MoveCount >= before) break;  // nothing more to take back
  }
}

void TFormMain::UpdateTrial() {
  if (trial_.Follow(session_.board())) RedrawBoard();
  const bool playing = session_.game().Mode == game::mdPlay && Timer->isActive();
  ButtonKari->setEnabled(playing && !trial_.Active());
  ButtonKakutei->setEnabled(playing && trial_.Active());
  ButtonTorikeshi->setEnabled(playing && trial_.Active());
  ButtonAyamariModoru->setEnabled(playing && session_.board().MoveCount > 0);
  ButtonKari->setVisible(!trial_.Active());
  ButtonAyamariModoru->setVisible(!trial_.Active());
  ButtonKakutei->setVisible(trial_.Active());
  ButtonTorikeshi->setVisible(trial_.Active());
}

void TFormMain::EndTrial() {
  if (!trial_.Active()) return;
  trial_.Commit();
  RedrawBoard();
  UpdateTrial();
}

}  // namespace ui
