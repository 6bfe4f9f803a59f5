// Printing the board from the window.
#include "ui/printing.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QTranslator>

#include "drawing/print_painter.h"
#include "ui/form_main.h"

namespace {

void PrintBoard(TFormMain& form) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(true);  // the layout keeps margins of its own
  printer.setDocName(QString::fromStdString(form.game.PuzzleName));
  // Qt's dialog in Japanese like the rest of the window, for its lifetime
  // only: the other boxes keep the texts they have always had.
  QTranslator japanese;
  const bool translated = japanese.load(QStringLiteral("qtbase_ja"),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                          QCoreApplication::installTranslator(&japanese);
  QPrintDialog dialog(&printer, &form);
  dialog.setWindowTitle(QStringLiteral("印刷"));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (translated) QCoreApplication::removeTranslator(&japanese);
  if (!accepted) return;
  const std::vector<PrintedPuzzle> puzzles{PrintedPuzzleOf(*form.game.board, form.game.PuzzleName)};
  if (!PrintToDevice(printer, puzzles, PrintOptions{})) form.Tell("印刷できませんでした。");
}

}  // namespace

void AddPrintShortcut(TFormMain& form) {
  auto* shortcut = new QShortcut(QKeySequence::Print, &form);
  QObject::connect(shortcut, &QShortcut::activated, &form,
                   [&form] { form.Guard([&form] { PrintBoard(form); }); });
}
