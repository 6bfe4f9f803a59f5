// The size and grade dialog of "自動作成".
#include "ui/generate_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include "game/file_commands.h"
#include "generate/generator.h"
#include "model/board.h"
#include "ui/texts.h"

using namespace model;
using namespace game;
namespace ui {

const char* const kGradeNames[5] = {"やさしい", "ふつう", "むずかしい", "とてもむずかしい",
                                    "超難問"};

QString MadeText(int rows, int cols, int grade, int asked) {
  auto name = [](int g) {
    return g >= 1 && g <= 5 ? QString::fromUtf8(kGradeNames[g - 1]) : QStringLiteral("難易度なし");
  };
  QString text = QStringLiteral("作成: %1×%2\n%3").arg(rows).arg(cols).arg(name(grade));
  if (grade != asked) text += QStringLiteral("\n（指定は%1）").arg(name(asked));
  return text;
}

QString ReachNote(int rows, int cols, int grade) {
  if (grade < 1 || grade > 5 || generate::GradeWithinReach(rows, cols, grade)) return QString();
  return QStringLiteral(
             "この大きさでは「%1」の問題はほとんどできません。できないときは、"
             "いちばん近い難しさの問題になります。")
      .arg(QString::fromUtf8(kGradeNames[grade - 1]));
}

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

  // Said before the start: otherwise the player learns it only from the
  // harder puzzle that comes instead.
  auto* note = new QLabel(&dialog);
  note->setObjectName(QStringLiteral("LabelOutOfReach"));
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Its room is kept while it is empty: a dialog does not grow when a label
  // fills, and the buttons stay where they are.
  note->setMinimumWidth(note->fontMetrics().horizontalAdvance(QStringLiteral("あ")) * 24);
  note->setMinimumHeight(note->fontMetrics().lineSpacing() * 4);
  QPalette red = note->palette();
  red.setColor(QPalette::WindowText, QColor(192, 0, 0));
  note->setPalette(red);
  form->addRow(note);
  auto check = [=] {
    const QString text = ReachNote(rows->value(), cols->value(), grade->currentIndex() + 1);
    note->setText(text);
  };
  check();
  QObject::connect(size, qOverload<int>(&QComboBox::currentIndexChanged), &dialog, check);
  QObject::connect(rows, qOverload<int>(&QSpinBox::valueChanged), &dialog, check);
  QObject::connect(cols, qOverload<int>(&QSpinBox::valueChanged), &dialog, check);
  QObject::connect(grade, qOverload<int>(&QComboBox::currentIndexChanged), &dialog, check);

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
