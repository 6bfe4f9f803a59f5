// Printing the board from the window.
#include "ui/printing.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>

#include "drawing/print_painter.h"
#include "files/text_file.h"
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
  PrintBoardOn(form, printer);
}

}  // namespace

void PrintBoardOn(TFormMain& form, QPrinter& printer) {
  const std::vector<PrintedPuzzle> puzzles{
      PrintedPuzzleOf(form.board(), form.session().game().PuzzleName)};
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    // Qt's own PDF output reports no failed write and leaves a cut file: a
    // file goes through the same replacement as the texts, whole or not at
    // all, and a failure is an error box naming it.
    const QByteArray pdf =
        PdfOf(puzzles, PrintOptions{}, printer.docName(), printer.creator(), printer.pageLayout());
    if (pdf.isEmpty()) throw InOutError(Fault::PrintFailed, {});
    ReplaceFileBytes(QFile::encodeName(printer.outputFileName()).toStdString(),
                     std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
    return;
  }
  if (!PrintToDevice(printer, puzzles, PrintOptions{})) throw InOutError(Fault::PrintFailed, {});
}

void AddPrintShortcut(TFormMain& form) {
  auto* shortcut = new QShortcut(QKeySequence::Print, &form);
  QObject::connect(shortcut, &QShortcut::activated, &form,
                   [&form] { form.Guard([&form] { PrintBoard(form); }); });
}

}  // namespace ui
