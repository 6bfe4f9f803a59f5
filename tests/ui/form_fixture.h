// A window on the offscreen platform in a temporary current folder, with
// scripted answers, and the ways tests reach its board and controls.
#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

#include "crlf.h"
#include "model/board_geometry.h"
#include "scripted_prompter.h"
#include "tiny_puzzle.h"
#include "ui/command_sets.h"
#include "ui/form_main.h"
#include "ui/image_widget.h"

// The 3 x 4 problem of tiny_puzzle.h, as a file holds it.
inline const QByteArray kTinyProblemFile = QByteArray::fromStdString(CrLf(kTiny));

// A 4 x 5 problem (-- black without sums, d down sum, a across sum):
//          col 1    2     3     4     5
//   row 1      --   d10   d7    d3    --
//   row 2      a10  .     .     .     --
//   row 3      a6   .     .     --    --
//   row 4      --   .     --    --    --
// Cell (4, 2) has no across run.
inline const files::Lines kSmall = {"   4   5", "00A0703000", "0A......00", "06....0000",
                                    "00..000000"};

// A file's bytes; "(unreadable)" when it cannot be read.
inline QByteArray Slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

inline void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct FormFixture {
  std::unique_ptr<ui::TFormMain> form;
  ScriptedPrompter* prompter = nullptr;
  QTemporaryDir dir;
  QString oldDir;
  // The window's clock: it stands still unless a test moves it, so that no
  // test depends on the wall clock or on when a tick comes.
  double now = 1000;
  bool freshSettings = true;
  // Runs once the window is made, before it is shown and set up.
  std::function<void()> beforeShow;

  // Starts the window in dir, as the program starts in the user's folder,
  // with fileAtStart as named on the command line.
  bool Start(const QString& fileAtStart = QString()) {
    if (!dir.isValid()) return false;
    oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The window's settings in the test's own folder, never the user's.
    QCoreApplication::setOrganizationName(QStringLiteral("tesuna-test"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
    // Empty at each test's first start; a window started again in the same
    // test finds what the last one left.
    if (std::exchange(freshSettings, false)) QSettings().clear();
    auto p = std::make_unique<ScriptedPrompter>();
    prompter = p.get();
    form = std::make_unique<ui::TFormMain>(std::move(p));
    form->SetClock([this] { return now; });
    if (beforeShow) beforeShow();
    if (!fileAtStart.isEmpty()) form->OpenFileAtStart(fileAtStart);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) return false;
    form->setWindowState(Qt::WindowNoState);
    form->resize(1200, 800);
    QCoreApplication::processEvents();
    return form->image() != nullptr;
  }
  void Stop() {
    form->session().game().board->Dirty = false;  // lets the window close without a question
    form.reset();
    QDir::setCurrent(oldDir);
  }

  const model::Board& board() { return form->board(); }
  const game::Game& game() { return form->session().game(); }
  // Unsaved changes, as closing the sum chooser leaves them.
  void MakeUnsaved() { form->session().ClueEditEnded(); }
  QPoint CellPoint(int row, int col) {
    const model::WorldPoint centre = model::CellCentre(board(), row, col);
    int32_t x, y;
    form->image()->WorldToScreen(x, y, centre.X, centre.Y);
    return QPoint(x, y);
  }
  void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(form->image(), button, mods, CellPoint(row, col));
  }
  // To whichever control has the focus, as the user's keys go.
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form.get(), Qt::Key(key), mods);
  }
  // The pointer over a cell, and off the board, as the widget hears it.
  void Hover(int row, int col) {
    const QPoint at = CellPoint(row, col);
    QMouseEvent move(QEvent::MouseMove, at, form->image()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->image(), &move);
  }
  void Leave() {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form->image(), &leave);
  }
  // Clicks an item's circle, which the blank items have too.
  void Choose(widgets::TRadioGroup* group, int index) {
    QRadioButton* b = group->Button(index);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }
  void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  uint16_t EnabledSet() {
    uint16_t mask = 0;
    for (int i = 0; i < ui::kButtonCount; ++i) mask |= form->Buttons[i]->isEnabled() ? 1u << i : 0;
    return mask;
  }
  QPoint MiddleCell() {
    double x, y;
    form->image()->ScreenToWorld(form->image()->width() / 2, form->image()->height() / 2, x, y);
    const model::CellIndex cell = model::CellAtPoint(board(), x, y);
    return QPoint(cell.Col, cell.Row);
  }
};

// A Qt Test case whose every test starts a fresh window and ends by checking
// that no error box appeared that the test did not expect (a test that
// expects one clears the list).
class FormTestCase : public QObject, public FormFixture {
  Q_OBJECT

 private slots:
  void init() {
    freshSettings = true;
    QVERIFY(Start());
  }
  void cleanup() {
    QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
    Stop();
  }
};
