// Printing the board from the window.
#include "ui/printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>

#include "drawing/print_painter.h"
#include "model/errors.h"
#include "ui/form_main.h"

using namespace model;
using namespace files;
using namespace drawing;
namespace ui {

namespace {

void PrintBoard(TFormMain& form) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(true);  // the layout keeps margins of its own
  printer.setDocName(QString::fromStdString(form.session().game().PuzzleName));
  QPrintDialog dialog(&printer, &form);
  dialog.setWindowTitle(QStringLiteral("印刷"));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (!accepted) return;
  const std::vector<PrintedPuzzle> puzzles{
      PrintedPuzzleOf(form.board(), form.session().game().PuzzleName)};
  if (!PrintToDevice(printer, puzzles, PrintOptions{})) throw InOutError(Fault::PrintFailed, {});
}

}  // namespace

void AddPrintShortcut(TFormMain& form) {
  auto* shortcut = new QShortcut(QKeySequence::Print, &form);
  QObject::connect(shortcut, &QShortcut::activated, &form,
                   [&form] { form.Guard([&form] { PrintBoard(form); }); });
}

}  // namespace ui
