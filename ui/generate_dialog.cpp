// The size and grade dialog of "自動作成".
#include "ui/generate_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include "game/file_commands.h"
#include "model/board.h"
#include "ui/texts.h"

using namespace model;
using namespace game;
namespace ui {

const char* const kGradeNames[5] = {"やさしい", "ふつう", "むずかしい", "とてもむずかしい",
                                    "超難問"};

bool RunGenerateDialog(QWidget* parent, GenerateRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("自動作成"));
  auto* form = new QFormLayout(&dialog);

  auto* size = new QComboBox(&dialog);
  int sizeIndex = kBoardSizeCount;  // the typed size, unless the request is one of the chooser's
  for (int i = 0; i < kBoardSizeCount; ++i) {
    size->addItem(QString::fromUtf8(SizeCaptions[i]));
    if (BoardSizes[i].Rows == request.Rows && BoardSizes[i].Cols == request.Cols) sizeIndex = i;
  }
  size->addItem(QStringLiteral("行数・列数を指定"));
  size->setCurrentIndex(sizeIndex);
  form->addRow(QStringLiteral("サイズ"), size);

  auto spin = [&](int value) {
    auto* box = new QSpinBox(&dialog);
    box->setRange(3, kMaxBoardSize);
    box->setValue(value);
    return box;
  };
  QSpinBox* rows = spin(request.Rows);
  QSpinBox* cols = spin(request.Cols);
  form->addRow(QStringLiteral("行数"), rows);
  form->addRow(QStringLiteral("列数"), cols);
  // A size of the chooser fills the two boxes; typing is for the last item.
  auto sizeChosen = [=](int index) {
    const bool typed = index == kBoardSizeCount;
    rows->setEnabled(typed);
    cols->setEnabled(typed);
    if (!typed) {
      rows->setValue(BoardSizes[index].Rows);
      cols->setValue(BoardSizes[index].Cols);
    }
  };
  sizeChosen(sizeIndex);
  QObject::connect(size, qOverload<int>(&QComboBox::currentIndexChanged), &dialog, sizeChosen);

  auto* grade = new QComboBox(&dialog);
  for (int g = 1; g <= 5; ++g) {
    grade->addItem(QString::number(g) + QLatin1Char(' ') + QString::fromUtf8(kGradeNames[g - 1]));
  }
  grade->setCurrentIndex(std::clamp(request.Grade, 1, 5) - 1);
  form->addRow(QStringLiteral("難しさ"), grade);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("作成"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);

  if (dialog.exec() != QDialog::Accepted) return false;
  request.Rows = rows->value();
  request.Cols = cols->value();
  request.Grade = grade->currentIndex() + 1;
  // Every request a puzzle of its own; the seed is what a test fixes.
  request.Seed = QRandomGenerator::global()->generate64();
  return true;
}

}  // namespace ui
