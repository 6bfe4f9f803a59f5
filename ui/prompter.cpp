// The real message boxes.
#include "ui/prompter.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ui/picture_review.h"

namespace ui {

namespace {

const QString kTitle = QStringLiteral("ヨムラパズル　テスナ");

// A window manager's title bar and frame, which the box's own size leaves out.
constexpr int kFrameRoom = 40;

// A window manager's title bar beside the title: its icon and buttons.
constexpr int kTitleBarRoom = 120;

// Sets the box's text, cut to as many lines as let the box fit on the
// parent's screen, and makes the box wide enough for its whole title.
void SetFittedText(QMessageBox& box, QWidget* parent, const QString& text) {
  box.setText(text);
  // A message box sizes itself to its text alone; a short text would leave
  // the title cut ("ヨムラパ…テスナ"). The title bar's face is the window
  // manager's: measured in the window's own, bold, as most draw it.
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int titleWidth =
      QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) * 5 / 4 + kTitleBarRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const int room = screen->availableGeometry().height() - kFrameRoom;
  int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  // Lines may wrap and fonts differ per script: measure the box itself.
  for (int height = box.sizeHint().height(); height > room && lines > 2;
       height = box.sizeHint().height()) {
    lines = std::max(2, std::min(lines - 1, static_cast<int>(int64_t{lines} * room / height)));
    box.setText(FirstLines(text, lines));
  }
}

// A letter matches either case: [Tt].
QString CaseBlind(const QString& pattern) {
  QString blind;
  for (const QChar c : pattern) {
    if (c.toLower() != c.toUpper()) {
      blind += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
    } else {
      blind += c;
    }
  }
  return blind;
}

}  // namespace

QString FirstLines(const QString& text, int maxLines) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() <= maxLines) return text;
  const int shown = maxLines - 1;
  return lines.mid(0, shown).join(QLatin1Char('\n')) +
         QStringLiteral("\n（ほか %1 行は省略しました）").arg(lines.size() - shown);
}

QStringList DialogNameFilters(const FileDialogState& dialog) {
  QStringList filters;
  for (int i = 0; i + 1 < dialog.filters.size(); i += 2) {
    // "*.*" means every file, as on the system the captions come from.
    const QString& pattern = dialog.filters[i + 1];
    const QString matched =
        pattern == QStringLiteral("*.*") ? QStringLiteral("*") : CaseBlind(pattern);
    filters << dialog.filters[i] + QStringLiteral(" (") + matched + QLatin1Char(')');
  }
  return filters;
}

void OfferFileName(QFileDialog& box, const QString& name) {
  box.selectFile(name);
  auto* edit = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const int wildcard = static_cast<int>(name.indexOf(QRegularExpression(QStringLiteral("[*?]"))));
  if (!edit || wildcard < 0) return;
  edit->setFocus();
  edit->setSelection(wildcard, 1);
}

bool Prompter::Ask(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QString(), QMessageBox::NoButton,
                  parent);
  SetFittedText(box, parent, text);
  QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.exec();
  return box.clickedButton() == yes;
}

void Prompter::Tell(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kTitle, QString(), QMessageBox::Ok, parent);
  SetFittedText(box, parent, text);
  box.exec();
}

void Prompter::ShowError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"), QString(), QMessageBox::Ok,
                  parent);
  SetFittedText(box, parent, text);
  box.exec();
}

void Prompter::MoveMouse(const QPoint& global) {
  QCursor::setPos(global);
}

bool Prompter::RunFileDialog(QWidget* parent, FileDialogState& dialog) {
  const QStringList filters = DialogNameFilters(dialog);
  QFileDialog box(parent);
  // The toolkit's own dialog, whose name field can hold a selection; set
  // before anything else, as the toolkit asks.
  box.setOption(QFileDialog::DontUseNativeDialog);
  // The captions alone, as they are written; the patterns behind them are
  // the dialog's business.
  box.setOption(QFileDialog::HideNameFilterDetails);
  box.setAcceptMode(dialog.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(dialog.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const bool remembered = !dialog.folder.isEmpty() && QDir(dialog.folder).exists();
  box.setDirectory(remembered ? QDir(dialog.folder) : QDir::current());
  box.setNameFilters(filters);
  box.selectNameFilter(filters.value(dialog.filterIndex));
  box.setDefaultSuffix(dialog.defaultSuffix);
  const QString offered = QFileInfo(dialog.fileName).fileName();
  box.selectFile(offered);
  // Once shown: showing selects the whole name.
  QTimer::singleShot(0, &box, [&box, offered] { OfferFileName(box, offered); });
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
  dialog.fileName = QFileInfo(box.selectedFiles().first()).absoluteFilePath();
  dialog.filterIndex = std::max(0, static_cast<int>(filters.indexOf(box.selectedNameFilter())));
  return true;
}

bool Prompter::ReviewPicture(QWidget* parent, const QImage& picture, const model::Board& board,
                             const scan::PictureReading& reading) {
  return RunPictureReview(parent, picture, board, reading);
}

bool Prompter::AskGenerate(QWidget* parent, GenerateRequest& request) {
  return RunGenerateDialog(parent, request);
}

}  // namespace ui
