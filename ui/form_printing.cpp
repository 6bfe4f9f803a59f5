// Printing the board from the window.
#include "ui/form_printing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QTimer>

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
  const std::vector<PrintedPuzzle> puzzles{
      PrintedPuzzleOf(form.board(), form.session().game().PuzzleName)};
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // The dialog offers the page turned when the sums read only that way.
  const bool landscape = ChooseLegibleLayout(puzzles, PrintOptions{}).Options.Landscape;
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setFullPage(true);  // the layout keeps margins of its own
  const QString file = PrintFileName(form.session().game().PuzzleName);
  printer.setDocName(QFileInfo(file).completeBaseName());
  QPrintDialog dialog(&printer, &form);
  dialog.setWindowTitle(QStringLiteral("印刷"));
  // The toolkit's dialog would offer the file in the home folder whenever
  // the current one lies outside it; set once the dialog is shown, which
  // fills the field anew.
  QTimer::singleShot(0, &dialog, [&dialog, file] {
    if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) edit->setText(file);
  });
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (!accepted) return;
  PrintBoardOn(form, printer);
}

}  // namespace

QString PrintFileName(const std::string& puzzleName) {
  // A new board's name holds the wildcard of its pattern (Tesuna*), which
  // no file should.
  const bool named = !puzzleName.empty() && puzzleName.find_first_of("*?") == std::string::npos;
  const QString name = named ? QString::fromStdString(puzzleName) : QStringLiteral("Tesuna");
  return QDir::current().absoluteFilePath(name + QStringLiteral(".pdf"));
}

void PrintBoardOn(TFormMain& form, QPrinter& printer) {
  const std::vector<PrintedPuzzle> puzzles{
      PrintedPuzzleOf(form.board(), form.session().game().PuzzleName)};
  // The paper and its turn are the player's choice from here; a sum too
  // small to read is refused rather than printed.
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  const SmallestSum sum = SmallestSumOf(puzzles, {paper.width(), paper.height()}, 1);
  if (sum.Mm < kMinSumMm) throw InOutError(Fault::PrintIllegible, {PointsText(sum.Mm)});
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
