// "自動作成": the dialog, the generator on its thread, and the new problem.
#include "game/file_commands.h"
#include "solver/in_order.h"
#include "ui/form_main.h"
#include "ui/puzzle_maker.h"
#include "ui/texts.h"

namespace ui {

namespace {

const char kMakeFailed[] =
    "この大きさと難しさの問題を作成できませんでした。大きさか難しさを変えてください。";

// Told when no puzzle of the grade asked for came up within the attempts.
QString NearestText(int grade) {
  return QStringLiteral("指定の難しさの問題はできませんでした。いちばん近い「") +
         QString::fromUtf8(kGradeNames[grade - 1]) + QStringLiteral("」の問題を表示します。");
}

}  // namespace

bool TFormMain::Making() const {
  return maker_->Busy();
}

void TFormMain::ButtonJidoSakuseiClick() {
  if (maker_->Busy()) return;
  // As "新規": the board in hand is left only with the user's leave.
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskQuitUnsaved))) return;
  if (!prompter_->AskGenerate(this, generateRequest_)) return;
  if (RadioGroupSize->isVisible()) RadioGroupSize->Hide();
  generate::GeneratorOptions options;
  options.Rows = generateRequest_.Rows;
  options.Cols = generateRequest_.Cols;
  options.Grade = generateRequest_.Grade;
  options.Seed = generateRequest_.Seed;
  // Candidates are tried on every core; the puzzle of a seed stays the same.
  options.Jobs = solver::MachineCores();
  maker_->Start(options, [this](PuzzleMaker::Outcome& made) {
    Guard([&] {
      if (made.Error) std::rethrow_exception(made.Error);
      if (made.Cancelled) return;
      if (!made.Made) {
        prompter_->ShowError(this, QString::fromUtf8(kMakeFailed));
        return;
      }
      const int asked = generateRequest_.Grade;
      session_.NewMadeBoard(*made.Made);
      // Beside the board once the progress box has gone, until the board changes.
      LabelMade->setText(MadeText(made.Made->Rows, made.Made->Cols, made.Result.Grade, asked));
      LabelMade->show();
      if (made.Result.Outcome == generate::GenerateOutcome::Nearest && made.Result.Grade >= 1 &&
          made.Result.Grade <= 5) {
        prompter_->Tell(this, NearestText(made.Result.Grade));
      }
    });
  });
}

}  // namespace ui
