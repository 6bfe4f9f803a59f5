// The player's aids of the window: the combinations panel that follows the
// pointer, and the mistakes drawn on request.
#include <QMetaObject>

#include "ui/form_main.h"
#include "ui/image_widget.h"
#include "ui/run_combos_text.h"

using namespace model;
using namespace drawing;
namespace ui {

void TFormMain::ShowRunCombos(int row, int col) {
  combosRow_ = row;
  combosCol_ = col;
  MemoKumiawase->setHtml(RunCombosHtml(session_.board(), row, col));
}

void TFormMain::CheckBoxAyamariClick() {
  RedrawBoard();
}

void TFormMain::RequestSolution() {
  // The search ends on its own thread; the board is drawn again on this one,
  // whoever asked first, as a later request for the same clues starts none.
  solutions_.Request(session_.board(), kMistakeNodeLimit, [this] {
    QMetaObject::invokeMethod(
        this, [this] { Guard([this] { RedrawBoard(); }); }, Qt::QueuedConnection);
  });
}

const MistakeView* TFormMain::Mistakes(bool request) {
  const Board& b = session_.board();
  if (!CheckBoxAyamari->isChecked() || b.LayoutChanged) return nullptr;
  if (request) RequestSolution();
  mistakeView_.Solution = solutions_.Unique();
  return &mistakeView_;
}

}  // namespace ui
