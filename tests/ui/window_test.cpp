// The window's manners: colours and the rules overlay, the scroll bars when
// the view is larger than the board, the wheel, Escape on the choosers,
// names the save dialog refuses, the dialogs' patterns and boxes that keep
// within the screen.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include "form_fixture.h"
#include "model/rounding.h"
#include "ui/form_printing.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace ui;

namespace {

bool Yellowish(QRgb p) {
  return qRed(p) > 160 && qGreen(p) > 160 && qBlue(p) < 100;
}

int CountPixels(const QImage& image, bool (*test)(QRgb)) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
  }
  return n;
}

// The patterns a dialog filter ends with, as "caption (a b)".
QStringList Patterns(const QString& filter) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(filter);
  return m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

class WindowTest : public FormTestCase {
  Q_OBJECT

  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(form.get(), Qt::Key(key), mods);
  }
  void Wheel(QPoint angle, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF at(form->image()->width() / 2, form->image()->height() / 2);
    QWheelEvent e(at, form->image()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->image(), &e);
  }
  // Clicks a bar's arrow at its far (true) or near end.
  void ClickArrow(QScrollBar* bar, bool far) {
    const bool tate = bar->orientation() == Qt::Vertical;
    const QPoint at = tate ? QPoint(bar->width() / 2, far ? bar->height() - 4 : 4)
                           : QPoint(far ? bar->width() - 4 : 4, bar->height() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  }
  void PressEscape() {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                    Qt::Key_Escape);
  }

 private slots:
  void theYellowStaysOffTheBoardSideAndTheOverlay() {
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    QCOMPARE(form->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(form->MemoSetsumei->palette().color(QPalette::Text), text);
    for (QWidget* w : std::initializer_list<QWidget*>{form->ScrollBarTate, form->ScrollBarYoko,
                                                      form->TrackBarUnit}) {
      QCOMPARE(w->palette().color(QPalette::ButtonText), text);
      QCOMPARE(w->palette().color(QPalette::WindowText), text);
    }
    // As drawn: text in the overlay, none of it yellow.
    QTest::mousePress(form->ButtonSetsumei, Qt::LeftButton);
    const QImage memo = form->MemoSetsumei->grab().toImage();
    QTest::mouseRelease(form->ButtonSetsumei, Qt::LeftButton);
    QCOMPARE(CountPixels(memo, Yellowish), 0);
    QVERIFY(CountPixels(memo, [](QRgb p) { return qGray(p) < 80; }) > 1000);
    form->ScrollBarTate->show();
    QCOMPARE(CountPixels(form->ScrollBarTate->grab().toImage(), Yellowish), 0);
  }

  void theOverlayShowsEveryLineOfTextWithinTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("roomy") << QSize(1200, 800);
    QTest::newRow("tall enough for the whole text") << QSize(1200, 2400);
    QTest::newRow("designed size") << QSize(884, 462);
  }
  void theOverlayShowsEveryLineOfTextWithinTheWindow() {
    QFETCH(QSize, size);
    form->resize(size);
    QCoreApplication::processEvents();
    QPlainTextEdit* memo = form->MemoSetsumei;
    QTest::mousePress(form->ButtonSetsumei, Qt::LeftButton);
    QVERIFY(memo->isVisible());
    QCOMPARE(memo->width(), 682);
    QVERIFY(form->rect().contains(memo->geometry()));
    QTextBlock last = memo->document()->findBlockByNumber(22);
    QVERIFY(last.text().contains(QStringLiteral("爪を端まで移動すると")));
    QTextCursor end(last);
    end.movePosition(QTextCursor::EndOfBlock);
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    const int bottom = memo->cursorRect(end).bottom();
    if (size.height() >= 800) {
      QVERIFY2(bottom < memo->viewport()->height(), qPrintable(QString::number(bottom)));
    }
    if (size.height() >= 2000) {
      // Grown to the whole text about its designed middle.
      const int middle = 23 + 409 / 2 + (form->height() - 462) / 2;
      QVERIFY(std::abs(memo->geometry().center().y() - middle) <= 1);
      QVERIFY(memo->height() < form->height());
    } else {
      QCOMPARE(memo->height(), form->height());  // as tall as it may be
    }
    QTest::mouseRelease(form->ButtonSetsumei, Qt::LeftButton);
    QVERIFY(memo->isHidden());
  }

  void theRulesTellOfEveryAddedFeatureAndKeyAndScrollToTheirEnd_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("roomy") << QSize(1200, 800);
    QTest::newRow("designed size") << QSize(884, 462);
  }
  void theRulesTellOfEveryAddedFeatureAndKeyAndScrollToTheirEnd() {
    QFETCH(QSize, size);
    form->resize(size);
    QCoreApplication::processEvents();
    QPlainTextEdit* memo = form->MemoSetsumei;
    const QString added = memo->toPlainText().split('\n').mid(35).join('\n');
    for (const char* told : {"キーボード",   "Delete",     "BackSpace",    "Ctrl+矢印",
                             "Ctrl+Z",       "Shift+数字", "「候補」",     "「候補を消す」",
                             "「誤り表示」", "「ヒント」", "「検証」",     "「自動作成」",
                             "Esc",          "「対称」",   "Ctrl+C",       "Ctrl+V",
                             "Ctrl+P",       "Ctrl+0",     "「全体表示」", "矢印キー",
                             "ドラッグ",     "ホイール"}) {
      QVERIFY2(added.contains(QString::fromUtf8(told)), told);
    }
    // Held down, the wheel on the button brings the last line into view.
    QTest::mousePress(form->ButtonSetsumei, Qt::LeftButton);
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    for (int i = 0; i < 40; ++i) {
      QWheelEvent notch(QPointF(5, 5), form->ButtonSetsumei->mapToGlobal(QPointF(5, 5)), QPoint(),
                        QPoint(0, -120), Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(form->ButtonSetsumei, &notch);
    }
    QTextCursor end(memo->document()->lastBlock());
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect last = memo->cursorRect(end);
    QVERIFY2(last.top() >= 0 && last.bottom() < memo->viewport()->height(),
             qPrintable(QStringLiteral("%1..%2 in %3")
                            .arg(last.top())
                            .arg(last.bottom())
                            .arg(memo->viewport()->height())));
    QTest::mouseRelease(form->ButtonSetsumei, Qt::LeftButton);
    // Shown again, from the top.
    QTest::mousePress(form->ButtonSetsumei, Qt::LeftButton);
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QTest::mouseRelease(form->ButtonSetsumei, Qt::LeftButton);
  }

  void everyAddedControlSaysWhatItDoesAndItsKey() {
    const struct {
      QWidget* control;
      const char* key;  // null: none
    } controls[] = {
        {form->ButtonKensho, nullptr},     {form->ButtonJidoSakusei, "Esc"},
        {form->CheckBoxTaisho, nullptr},   {form->ButtonHint, nullptr},
        {form->CheckBoxAyamari, nullptr},  {form->ButtonKouho, "Shift+数字"},
        {form->ButtonKouhoClear, nullptr}, {form->ButtonZentai, "Ctrl+0"},
        {form->ButtonUndo, "Ctrl+Z"},      {form->ButtonRedo, "Ctrl+Y"},
    };
    for (const auto& c : controls) {
      const QString tip = c.control->toolTip();
      QVERIFY2(tip.size() > 8, qPrintable(c.control->objectName()));
      if (c.key) QVERIFY2(tip.contains(QString::fromUtf8(c.key)), qPrintable(tip));
    }
  }

  void aBarClickMovesTheViewAlongItsOwnAxisOnly() {
    // Where the world's middle is drawn, in surface pixels.
    auto origin = [this] {
      int32_t x, y;
      form->image()->WorldToScreen(x, y, 0, 0);
      return QPoint(x, y);
    };
    // A window whose start-up fit shows the built-in puzzle a little
    // shorter and much narrower than the view.
    form->resize(1284, 797);
    QCoreApplication::processEvents();
    form->FitBoard();
    const double halfHeight = (form->view().ViewBottom - form->view().ViewTop) / 2;
    QVERIFY2(halfHeight > board().Rows + 3 && halfHeight < board().Rows + 5,
             qPrintable(QString::number(halfHeight)));
    QVERIFY(form->ScrollBarTate->isHidden());
    QVERIFY(form->ScrollBarYoko->isHidden());
    const QPoint fitted = origin();
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    const int unit = form->image()->Unit;
    QCOMPARE(origin(), fitted + QPoint(0, 4 * unit));
    QVERIFY(form->ScrollBarTate->isVisible());

    // One unit down; sideways at most the snap of the middle to a whole unit.
    ClickArrow(form->ScrollBarTate, true);
    QCOMPARE(origin().y(), fitted.y() + 3 * unit);
    QVERIFY2(std::abs(origin().x() - fitted.x()) <= unit / 2 + 1,
             qPrintable(QString::number(origin().x() - fitted.x())));
    QCOMPARE(form->ScrollBarTate->value(), RoundHalfEven<int>(form->view().ViewCentreY).value());

    // Out to where the horizontal bar shows too, and back by it.
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(form->ScrollBarYoko->isVisible());
    const QPoint before = origin();
    ClickArrow(form->ScrollBarYoko, false);
    QCOMPARE(origin().x(), before.x() + unit);
    QVERIFY(std::abs(origin().y() - before.y()) <= unit / 2 + 1);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(form->ScrollBarTate),
                            static_cast<QScrollBar*>(form->ScrollBarYoko)}) {
      QVERIFY(bar->minimum() < bar->maximum());
      const double centre =
          bar == form->ScrollBarTate ? form->view().ViewCentreY : form->view().ViewCentreX;
      QCOMPARE(bar->value(), RoundHalfEven<int>(centre).value());
    }
  }

  void theWheelMovesAndZoomsTheBoard() {
    struct Case {
      const char* name;
      Qt::KeyboardModifiers mods;
      std::vector<QPoint> deltas;
      double dx, dy;  // world units the view's middle moves
    };
    const std::vector<Case> cases = {
        {"away", Qt::NoModifier, {{0, 120}}, 0, -2},
        {"towards, two notches", Qt::NoModifier, {{0, -240}}, 0, 4},
        {"shift", Qt::ShiftModifier, {{0, 120}}, -2, 0},
        {"shift sent sideways", Qt::ShiftModifier, {{-120, 0}}, 2, 0},
        {"tilted", Qt::NoModifier, {{120, 0}}, -2, 0},
        {"fine, three quarters", Qt::NoModifier, {{0, 30}, {0, 30}, {0, 30}}, 0, 0},
        {"fine, four quarters", Qt::NoModifier, {{0, 30}, {0, 30}, {0, 30}, {0, 30}}, 0, -2},
    };
    for (const Case& c : cases) {
      form->FitBoard();
      const double x = form->view().ViewCentreX, y = form->view().ViewCentreY;
      const int unit = form->image()->Unit;
      for (QPoint d : c.deltas) Wheel(d, c.mods);
      QVERIFY2(std::abs(form->view().ViewCentreX - (x + c.dx)) < 1e-9 &&
                   std::abs(form->view().ViewCentreY - (y + c.dy)) < 1e-9,
               qPrintable(QStringLiteral("%1: %2 %3 -> %4 %5")
                              .arg(c.name)
                              .arg(x)
                              .arg(y)
                              .arg(form->view().ViewCentreX)
                              .arg(form->view().ViewCentreY)));
      QVERIFY2(form->image()->Unit == unit, c.name);
    }
    // Ctrl zooms through the track bar, keeping the middle.
    form->FitBoard();
    const QPoint middle = MiddleCell();
    const int unit = form->image()->Unit;
    Wheel({0, 240}, Qt::ControlModifier);
    QCOMPARE(form->image()->Unit, unit + 2);
    QCOMPARE(form->TrackBarUnit->value(), unit + 2);
    QCOMPARE(MiddleCell(), middle);
    Wheel({0, -120}, Qt::ControlModifier);
    QCOMPARE(form->image()->Unit, unit + 1);
  }

  void escapeClosesTheDigitAndSizeChoosersChoosingNothing() {
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    Click(2, 2);
    QVERIFY(form->RadioGroupKazu->isVisible());
    PressEscape();
    QVERIFY(form->RadioGroupKazu->isHidden());
    QCOMPARE(int(board().Cells[2][2].Digit), 0);
    QCOMPARE(int(board().MoveCount), 0);
    Click(2, 2);  // and the chooser still works
    Choose(form->RadioGroupKazu, 4);
    QCOMPARE(int(board().Cells[2][2].Digit), 4);

    Press(form->ButtonPause);
    form->session().game().board->Dirty = false;  // no question when leaving play
    Choose(form->RadioGroupMenu, 0);
    Press(form->ButtonNew);
    QVERIFY(form->RadioGroupSize->isVisible());
    PressEscape();
    QVERIFY(form->RadioGroupSize->isHidden());
    QCOMPARE(int(board().Rows), 22);
    QCOMPARE(int(board().Cols), 32);
  }

  void escapeOnTheSumChooserLeavesTheCellAsItWas_data() {
    QTest::addColumn<int>("firstSum");  // -1: Escape before any choice
    QTest::newRow("first stage") << -1;
    QTest::newRow("second stage, down sum written") << 12;
  }
  void escapeOnTheSumChooserLeavesTheCellAsItWas() {
    QFETCH(int, firstSum);
    Choose(form->RadioGroupMenu, 0);
    TCell& cell = form->session().game().board->Cells[5][5];  // a cell no edit makes
    cell = TCell{ckBlack, 0, 0, 4, 5, 0};
    const TCell before = cell;
    Click(5, 5);
    if (firstSum >= 0) {
      Choose(form->RadioGroupSum, firstSum);
      QCOMPARE(int(cell.DownSum), firstSum);
    }
    PressEscape();
    QVERIFY(form->RadioGroupSum->isHidden());
    QCOMPARE(form->RadioGroupSum->Tag, 1);
    QCOMPARE(int(cell.Kind), int(before.Kind));
    QCOMPARE(int(cell.DownSum), 4);
    QCOMPARE(int(cell.AcrossSum), 5);
    QVERIFY(!board().Dirty);
    QVERIFY(!board().LayoutChanged);  // play needs no new runs for a pick taken back
    QVERIFY(prompter->pointerMoves.empty());

    // The next pick starts at the first stage and completes as usual.
    Click(5, 5);
    QCOMPARE(form->RadioGroupSum->title(), QStringLiteral("下方向の和"));
    Choose(form->RadioGroupSum, 10);
    Choose(form->RadioGroupSum, 7);
    QCOMPARE(int(cell.DownSum), 10);
    QCOMPARE(int(cell.AcrossSum), 7);
    QVERIFY(board().Dirty);
    QCOMPARE(prompter->pointerMoves.size(), size_t{1});
  }

  void saveRefusesWildcardNamesAndAsksAgain() {
    Choose(form->RadioGroupMenu, 0);
    prompter->files = {QStringLiteral("Tesuna*.txt"), QStringLiteral("a?b.txt"),
                       QStringLiteral("Mine.txt")};
    const QString offered = QString::fromStdString(game().PuzzleName);
    Press(form->ButtonSave);
    QCOMPARE(prompter->offered.size(), 3);
    QCOMPARE(prompter->offered.first(), offered);
    QCOMPARE(prompter->errors.size(), 2);
    for (const QString& e : prompter->errors) {
      QVERIFY2(e.contains(QStringLiteral("使えません")), qPrintable(e));
    }
    QVERIFY(prompter->errors[0].contains(QStringLiteral("Tesuna*.txt")));
    prompter->errors.clear();
    const QStringList written = QDir(dir.path()).entryList(QDir::Files);
    QVERIFY(written.contains(QStringLiteral("Mine.txt")));
    QVERIFY2(written.filter(QRegularExpression(QStringLiteral("[*?]"))).isEmpty(),
             qPrintable(written.join(' ')));
    QCOMPARE(game().PuzzleName, std::string("Mine"));

    // Refused, then cancelled: nothing written, the name kept.
    prompter->files = {QStringLiteral("Tesuna*.txt"), QString()};
    Press(form->ButtonSave);
    QCOMPARE(prompter->errors.size(), 1);
    prompter->errors.clear();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), written);
    QCOMPARE(game().PuzzleName, std::string("Mine"));
  }

  void theOfferedWildcardIsSelectedSoThatTypingReplacesIt_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("problem") << true << "Tesuna*"
                             << "Tesuna7.txt";
    QTest::newRow("position") << true << "Tesuna*_"
                              << "Tesuna7_.txt";
    QTest::newRow("open") << false << "Tesuna*"
                          << "Tesuna7.txt";
  }
  void theOfferedWildcardIsSelectedSoThatTypingReplacesIt() {
    QFETCH(bool, save);
    QFETCH(QString, offered);
    QFETCH(QString, chosen);
    Write(dir.filePath(chosen), "x");  // the open dialog takes only a file that is there
    // The real dialog, driven once it is up: a "7" typed, then Enter.
    QString selected;
    std::function<void(int)> drive = [&](int triesLeft) {
      auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* edit = box ? box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      // Showing selects the whole name first; the wildcard alone comes after.
      const bool settled = edit && edit->hasSelectedText() && edit->selectedText() != edit->text();
      if (!settled && triesLeft > 0) {
        QTimer::singleShot(0, [&, triesLeft] { drive(triesLeft - 1); });
        return;
      }
      if (!edit) return box ? box->reject() : void();
      selected = edit->selectedText();
      QTest::keyClicks(edit, QStringLiteral("7"));
      // Overwriting the file written above asks, inside Enter: yes. A
      // dialog still open after that has refused the name.
      QTimer::singleShot(0, [] {
        if (auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          ask->button(QMessageBox::Yes)->click();
        }
        QTimer::singleShot(0, [] {
          if (auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            box->reject();
          }
        });
      });
      QTest::keyClick(edit, Qt::Key_Return);
    };
    QTimer::singleShot(0, [&] { drive(50); });
    FileDialogState dialog;
    dialog.save = save;
    dialog.filters = form->dialogs().SaveDialog.filters;
    dialog.fileName = offered;
    Prompter real;
    QVERIFY(real.RunFileDialog(form.get(), dialog));
    QCOMPARE(selected, QStringLiteral("*"));
    QCOMPARE(dialog.fileName, dir.filePath(chosen));
  }

  void printingOffersThePuzzlesNameInItsFolder() {
    // What the print dialog's file field holds once it is up; then Cancel.
    auto offered = [this] {
      QString text;
      std::function<void(int)> read = [&](int turns) {
        if (turns > 0) return QTimer::singleShot(0, [&, turns] { read(turns - 1); });
        auto* box = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        if (auto* edit = box->findChild<QLineEdit*>(QStringLiteral("filename"))) {
          text = edit->text();
        }
        box->reject();
      };
      // The key goes to the active window only; a closed dialog may leave none.
      form->activateWindow();
      if (!QTest::qWaitForWindowActive(form.get())) return QStringLiteral("(inactive)");
      QTimer::singleShot(0, [&] { read(3); });
      QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
      for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();  // no dialog: the reads end here
      return text;
    };
    Choose(form->RadioGroupMenu, 0);
    Press(form->ButtonNew);
    Choose(form->RadioGroupSize, 1);  // 16 x 16: TesunaG*
    QCOMPARE(offered(), dir.filePath("Tesuna.pdf"));

    QDir(dir.path()).mkdir("sub");
    Write(dir.filePath("sub/TesunaG5_mine.txt"), kTinyProblemFile);
    prompter->answers = {true};  // the new board is unsaved
    prompter->files = {QStringLiteral("sub/TesunaG5_mine.txt")};
    Press(form->ButtonOpen);
    QCOMPARE(offered(), dir.filePath("sub/TesunaG5.pdf"));
    QCOMPARE(PrintFileName("Tesuna000"), QDir::current().absoluteFilePath("Tesuna000.pdf"));
  }

  void dialogPatternsMatchAsTheCaptionsPromise() {
    const QStringList files = {"Tesuna1.txt", "tesunaG2.TXT", "TESUNAH3.Txt", "TesunaS4.txt",
                               "README",      "notes.md",     "other.txt"};
    QDir(dir.path()).mkdir("files");
    QDir folder(dir.filePath("files"));
    for (const QString& f : files) Write(folder.filePath(f), "x");
    const QStringList open = DialogNameFilters(form->dialogs().OpenDialog);
    const QStringList save = DialogNameFilters(form->dialogs().SaveDialog);
    const struct {
      QString filter;
      QString caption;
      QStringList matched;
    } cases[] = {
        {open.value(0),
         "テスナ（すべて）",
         {"TESUNAH3.Txt", "Tesuna1.txt", "TesunaS4.txt", "tesunaG2.TXT"}},
        {open.value(1), "テスナ（中）", {"tesunaG2.TXT"}},
        {open.value(2), "テスナ（大）", {"TESUNAH3.Txt"}},
        {open.value(3), "テスナ（特大）", {"TesunaS4.txt"}},
        {open.value(4), "すべて", files},
        {save.value(0),
         "テスナ問題",
         {"TESUNAH3.Txt", "Tesuna1.txt", "TesunaS4.txt", "tesunaG2.TXT"}},
        {save.value(1), "すべて", files},
        {save.value(2),
         "puzz.link（pzprv3）",
         {"TESUNAH3.Txt", "Tesuna1.txt", "TesunaS4.txt", "tesunaG2.TXT", "other.txt"}},
    };
    QCOMPARE(open.size(), 5);
    QCOMPARE(save.size(), 3);
    for (const auto& c : cases) {
      QVERIFY2(c.filter.startsWith(c.caption + " ("), qPrintable(c.filter));
      // Case-sensitive here, as the file system is.
      QStringList got = folder.entryList(Patterns(c.filter), QDir::Files | QDir::CaseSensitive);
      QStringList want = c.matched;
      got.sort();
      want.sort();
      QCOMPARE(got, want);
    }
  }

  void longTextsAreCutToTheScreen() {
    QStringList lines;
    for (int i = 1; i <= 10; ++i) lines << QString::number(i);
    const QString ten = lines.join('\n');
    QCOMPARE(FirstLines(ten, 10), ten);
    QCOMPARE(FirstLines(ten, 20), ten);
    QCOMPARE(FirstLines(ten, 4), QStringLiteral("1\n2\n3\n（ほか 7 行は省略しました）"));

    // A real box with 2,500 findings stays on the screen.
    lines.clear();
    for (int i = 1; i <= 2500; ++i)
      lines << QStringLiteral("(%1, 5) の和に届く数がありません").arg(i);
    int boxHeight = -1;
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      boxHeight = box->frameGeometry().height();
      shown = box->text();
      box->accept();
    });
    Prompter().Tell(form.get(), lines.join('\n'));
    QVERIFY(boxHeight > 0);
    QVERIFY2(boxHeight <= form->screen()->availableGeometry().height(),
             qPrintable(QString::number(boxHeight)));
    QVERIFY(shown.startsWith(lines[0] + '\n' + lines[1]));
    QVERIFY(shown.contains(QRegularExpression(QStringLiteral("（ほか \\d+ 行は省略しました）$"))));
  }

  void aBoxWithAShortTextIsWideEnoughForItsTitle() {
    // Each kind of box, with a text far narrower than its title.
    const std::function<void()> boxes[] = {
        [this] { Prompter().Tell(form.get(), QStringLiteral("OK")); },
        [this] { Prompter().Ask(form.get(), QStringLiteral("?")); },
        [this] { Prompter().ShowError(form.get(), QStringLiteral("!")); },
    };
    for (const auto& run : boxes) {
      int width = -1, titleWidth = 0;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        box->reject();
      });
      run();
      // The title, with room for the title bar's icon and buttons.
      QVERIFY2(width > titleWidth + 100,
               qPrintable(QStringLiteral("%1 for %2").arg(width).arg(titleWidth)));
    }
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
