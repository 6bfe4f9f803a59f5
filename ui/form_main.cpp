// The window's life: creation, the first resize that sets everything up,
// the mode menu, the command buttons, closing, the rules overlay, and how
// the window shows what the session reports.
#include "ui/form_main.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/board_painter.h"
#include "drawing/cell_marks.h"
#include "drawing/colors.h"
#include "files/builtin.h"
#include "files/text_file.h"
#include "logic/logic_solver.h"
#include "solver/solver.h"
#include "ui/error_text.h"
#include "ui/form_printing.h"
#include "ui/hint_overlay.h"
#include "ui/image_widget.h"
#include "ui/puzzle_maker.h"
#include "ui/texts.h"
#include "ui/time_text.h"

using namespace model;
using namespace files;
using namespace game;
using namespace drawing;
using namespace solver;
using namespace logic;
using namespace widgets;
namespace ui {

namespace {

// The size the window was laid out at, inside its frame: the rules overlay
// keeps its place relative to the middle of this.
constexpr int kDesignWidth = 884;
constexpr int kDesignHeight = 462;
constexpr int kPanelMainWidth = 134;
constexpr int kMemoHeight = 409;

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

}  // namespace

TFormMain::TFormMain(std::unique_ptr<Prompter> prompter) : prompter_(std::move(prompter)) {
  setObjectName(QStringLiteral("FormMain"));
  memoMondai_ = BuiltinPuzzleLines();
  BuildControls();
  BuildMenu();
  BuildThemeMenu();  // under "メニュー"
  BuildStatsMenu();
  maker_ = new ui::PuzzleMaker(this);
  repairSearch_ = new ui::RepairSearch(this);
  qApp->installEventFilter(this);  // the window sees every key before the focused control
  ButtonSetsumei->installEventFilter(this);
  AddPrintShortcut(*this);
  FormCreate();
}

TFormMain::~TFormMain() {
  qApp->removeEventFilter(this);
}

void TFormMain::FormCreate() {
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  setWindowState(windowState() | Qt::WindowMaximized);
  InitButtonTable();
}

void TFormMain::InitButtonTable() {
  QPushButton* const table[kButtonCount] = {ButtonOpen,     ButtonNew,     ButtonSave,
                                            ButtonStart,    ButtonUndo,    ButtonPause,
                                            ButtonContinue, ButtonSaveAll, ButtonOpenAll};
  std::copy(std::begin(table), std::end(table), Buttons);
}

void TFormMain::EnableButtons(uint16_t Mask) {
  for (int i = 0; i < kButtonCount; ++i) Buttons[i]->setEnabled(Mask & Bit(CommandButton(i)));
  UpdateRedo();
}

void TFormMain::UpdateRedo() {
  // While the clock runs, as the moves it would put back are made.
  ButtonRedo->setEnabled(session_.game().Mode == mdPlay && session_.Redoable() > 0);
}

void TFormMain::resizeEvent(QResizeEvent*) {
  PlaceColumn();
  PlaceMemoSetsumei();
  // Qt delivers a resize at the designed size before the window is shown
  // and the window manager maximises it; the set-up waits for the size the
  // window is shown at, so that the board is fitted to that.
  if (isVisible()) Guard([this] { FormResize(); });
}

bool TFormMain::PlaceColumn() {
  const int room = std::max(0, height() - kCloseHeight);
  const int needed = PanelMain->NeededHeight();
  const bool scrolls = needed > room;
  // A bar over the column would cover the right end of its buttons.
  const int bar = scrolls ? ScrollMain->verticalScrollBar()->sizeHint().width() : 0;
  const int column = kPanelMainWidth + bar;
  ScrollMain->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  ScrollMain->setGeometry(width() - column, 0, column, room);
  PanelMain->resize(kPanelMainWidth, std::max(room, needed));
  PanelClose->setGeometry(width() - column, room, column, height() - room);
  const QRect board(0, 0, width() - column, height());
  if (PanelImage->geometry() == board) return false;
  PanelImage->setGeometry(board);
  return true;
}

void TFormMain::ColumnNeedsChanged() {
  // The board keeps its middle, as when the window changes size.
  if (PlaceColumn() && view_.Image) FormResize();
}

void TFormMain::paintEvent(QPaintEvent* e) {
  // Without a window manager no resize follows the showing: the first paint
  // then does the set-up, at the size the window has.
  if (!view_.Image && !setUpQueued_) {
    setUpQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      if (!view_.Image) Guard([this] { FormResize(); });
    });
  }
  QWidget::paintEvent(e);
}

void TFormMain::PlaceMemoSetsumei() {
  // The designed 409 pixels hold only about 16 lines of the font as drawn
  // here, and no scroll bar can be used while "説明表示" is held: the box
  // grows to the last line with text, about its designed middle, but never
  // past the window.
  QTextBlock last = MemoSetsumei->document()->lastBlock();
  while (last.isValid() && last.text().trimmed().isEmpty()) last = last.previous();
  const QTextDocument* text = MemoSetsumei->document();
  qreal bottom = text->documentMargin();
  for (QTextBlock b = text->firstBlock(); last.isValid() && b != last.next(); b = b.next()) {
    bottom += text->documentLayout()->blockBoundingRect(b).height();
  }
  const int needed = static_cast<int>(std::ceil(bottom)) + 2 * MemoSetsumei->frameWidth();
  int height = std::max(kMemoHeight, needed);
  height = std::min(height, this->height());
  const int middle = 23 + kMemoHeight / 2 + (this->height() - kDesignHeight) / 2;
  const int top = std::clamp(middle - height / 2, 0, this->height() - height);
  MemoSetsumei->setGeometry(40 + (width() - kDesignWidth) / 2, top, MemoSetsumei->width(), height);
}

void TFormMain::FormResize() {
  if (view_.Image) {
    // Every later resize keeps the world point in the middle in the middle.
    int32_t SX, SY;
    view_.Image->WorldToScreen(SX, SY, view_.ViewCentreX, view_.ViewCentreY);
    view_.Image->ShiftOrigin(view_.Image->width() / 2 - SX, view_.Image->height() / 2 - SY);
    UpdateScrollBars();
    RedrawBoard();
    return;
  }
  view_.Image = new ImageWidget(PanelImage);
  view_.Image->setObjectName(QStringLiteral("Image"));
  PanelImage->Dock(view_.Image, DockPanel::Fill);
  view_.Image->show();  // made after the window was shown, so not shown with it
  // The constructor centred the origin on the whole panel; docking has since
  // given the surface only what the track bar and the scroll bars leave.
  PrepareBoardSurface(*view_.Image, 20, &colors_);
  view_.Image->OnMouseDown = [this](QMouseEvent* e) {
    Guard([&] { ImageMouseDown(e->button(), e->modifiers(), e->pos().x(), e->pos().y()); });
  };
  view_.Image->OnMouseMove = [this](QMouseEvent* e) {
    Guard([&] { ImageMouseMove(e->modifiers(), e->pos().x(), e->pos().y()); });
  };
  view_.Image->OnMouseUp = [this](QMouseEvent*) { Guard([&] { ImageMouseUp(); }); };
  view_.Image->OnPaintOver = [this](QPainter& painter) {
    // While dragging only the background moves; the marks follow the cells.
    if (findingMarks_.empty() || view_.Dragging) return;
    std::vector<drawing::CellMark> cells;
    std::vector<drawing::AreaMark> areas;
    for (const ui::MarkedCell& m : findingMarks_) {
      if (m.Area >= 0) {
        areas.push_back({m.Row, m.Col, m.Area, ui::FindingMarkColor(m.Kind, colors_.Aids)});
      } else {
        cells.push_back({m.Row, m.Col, ui::FindingMarkColor(m.Kind, colors_.Aids)});
      }
    }
    drawing::PaintAreaMarks(painter, *view_.Image, session_.board(), areas);
    drawing::PaintCellMarks(painter, *view_.Image, session_.board(), cells);
    if (repairShown_ >= 0) {
      // The answer the repair leads to, in the white cells as it leaves them.
      const Board& b = session_.board();
      const compose::Repair& r = repairs_[repairShown_];
      std::vector<drawing::CellDigit> digits;
      for (int row = 1; row <= b.Rows; ++row) {
        for (int col = 1; col <= b.Cols; ++col) {
          const int d = r.Answer[row * kGridSize + col];
          if (d > 0 && b.Cells[row][col].Kind == ckWhite)
            digits.push_back({row, col, d, colors_.Aids.Trial});
        }
      }
      drawing::PaintCellDigits(painter, *view_.Image, b, digits);
    }
  };
  view_.Image->OnRescale = [this] { Guard([this] { RedrawBoard(); }); };
  session_.StartUp(memoMondai_);
  if (!fileAtStart_.isEmpty()) {
    const QString file = std::exchange(fileAtStart_, QString());
    Guard([&] { OpenInPlay(file); });
  } else if (journal_) {
    QTimer::singleShot(0, this, [this] { Guard([this] { OfferResume(); }); });
  }
}

void TFormMain::RadioGroupMenuClick() {
  const int item = RadioGroupMenu->ItemIndex();
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskMoveUnsaved))) {
    // The menu goes back to the mode still in force.
    RadioGroupMenu->SetItemIndex(menuItem_);
    return;
  }
  // An edited board is played from runs built anew and a fresh game.
  if (item == 1) {
    try {
      session_.EnterPlay();
    } catch (...) {
      // The board cannot be played as edited: editing goes on.
      RadioGroupMenu->SetItemIndex(menuItem_);
      throw;
    }
  }
  menuItem_ = item;
  BoardOutdated();
  PanelMondai->setVisible(item == 0);
  PanelPuzzle->setVisible(item == 1);
  PanelHojo->setVisible(item == 1);
  PanelKari->setVisible(item == 1);
  if (item == 0) {
    session_.EnterEditing();
    EnableButtons(kSetEditing);
  } else {
    // The size chooser of "新規" is editing's: left open, a pick would make a
    // new board under the player's game.
    if (RadioGroupSize->isVisible()) RadioGroupSize->Hide();
    EnableButtons(session_.game().Paused ? kSetPaused : kSetPlayChosen);
  }
  if (ButtonKyocho->isChecked()) RedrawBoard();  // highlighting belongs to play alone
}

void TFormMain::ButtonCloseClick() {
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskQuitUnsaved))) return;
  closeConfirmed_ = true;
  close();
}

void TFormMain::closeEvent(QCloseEvent* e) {
  // Closing by the window frame asks like "終了", so no change is lost.
  if (!closeConfirmed_ && session_.Unsaved() &&
      !prompter_->Ask(this, QString::fromUtf8(kAskQuitUnsaved))) {
    e->ignore();
    return;
  }
  closeConfirmed_ = false;
  e->accept();
}

void TFormMain::ButtonSetsumeiMouseDown() {
  MemoSetsumei->show();
  PlaceMemoSetsumei();  // the lines are laid out at the box's width only once it is shown
  MemoSetsumei->verticalScrollBar()->setValue(0);  // from the top, each time
  MemoSetsumei->raise();
}

void TFormMain::ButtonSetsumeiMouseUp() {
  MemoSetsumei->hide();
}

void TFormMain::ButtonUndoClick() {
  session_.Undo();
}

void TFormMain::ButtonRedoClick() {
  session_.Redo();
}

void TFormMain::ButtonBmpClick() {
  const Board& b = session_.board();
  SaveRegionBmp(*view_.Image, session_.game().PuzzleName, -b.Cols, b.Cols + 2, b.Rows + 2, -b.Rows,
                ReplaceFile);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* e) {
  // Its keys go on to the board's keys below, as every other control's do.
  if (watched == ButtonSetsumei && e->type() != QEvent::KeyPress) {
    // Any mouse button shows the rules while it is held; the keyboard does not.
    if (e->type() == QEvent::MouseButtonPress) Guard([this] { ButtonSetsumeiMouseDown(); });
    if (e->type() == QEvent::MouseButtonRelease) Guard([this] { ButtonSetsumeiMouseUp(); });
    // The pointer stays on the button while it is held, so the wheel there
    // scrolls the rules: the later lines pass the bottom of most windows.
    if (e->type() == QEvent::Wheel && MemoSetsumei->isVisible()) {
      QScrollBar* bar = MemoSetsumei->verticalScrollBar();
      const int notches = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
      bar->setValue(bar->value() - notches * 3 * bar->singleStep());
      return true;
    }
    return false;
  }
  if (view_.Image && watched == view_.Image && e->type() == QEvent::Leave) {
    view_.PointerOver = false;
    view_.PointerUnknown = false;
    Guard([this] { FollowHighlight(true); });
    return false;
  }
  if (watched == RadioGroupKazu && e->type() == QEvent::Hide) {
    view_.PointerUnknown = true;
    return false;
  }
  if (view_.Image && watched == view_.Image && e->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(e);
    Guard([&] { ImageMouseWheel(wheel->modifiers(), wheel->angleDelta()); });
    return true;
  }
  if (e->type() == QEvent::KeyPress && isActiveWindow()) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->window() == this) {
      auto* key = static_cast<QKeyEvent*>(e);
      bool consumed = false;
      Guard([&] {
        consumed = RepairKeyDown(key->key(), key->modifiers()) ||
                   StandardKeyDown(key->key(), key->modifiers()) ||
                   (key->key() == Qt::Key_Escape
                        ? CloseChoosers()
                        : PlayKeyDown(key->key(), key->modifiers(), key->nativeScanCode()) ||
                              FormKeyDown(key->key(), key->modifiers()));
      });
      return consumed;
    }
  }
  return false;
}

void TFormMain::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    prompter_->ShowError(this, ErrorText(e));
  }
}

// Drawing.

void TFormMain::RedrawBoard() {
  if (view_.Image) DrawBoard(*view_.Image, session_.board(), view_.CellFontSize, Aids(true));
  CountShownMistakes();
}

void TFormMain::RedrawBackground() {
  if (view_.Image) DrawBackground(*view_.Image, session_.board(), &colors_);
}

void TFormMain::ShowFindingMarks(std::vector<ui::MarkedCell> marks) {
  if (marks.empty() && findingMarks_.empty()) return;
  findingMarks_ = std::move(marks);
  QString legend;
  bool shown[ui::kFindingMarkCount] = {};
  for (const ui::MarkedCell& m : findingMarks_) {
    bool& listed = shown[static_cast<int>(m.Kind)];
    if (listed) continue;
    listed = true;
    const QColor colour = QColor::fromRgb(ToPixel(ui::FindingMarkColor(m.Kind, colors_.Aids)));
    legend += QStringLiteral("<span style=\"color:%1\">■</span> %2<br>")
                  .arg(colour.name(), Q(ui::FindingMarkName(m.Kind)));
  }
  LabelLegend->setText(legend);
  LabelLegend->setVisible(!findingMarks_.empty());
  if (view_.Image) view_.Image->update();  // the marks are painted over the picture
}

// SessionView. Any change of the board outdates the marks of "検証".

void TFormMain::BoardOutdated() {
  if (ownEdit_) return;  // a repair's preview brings marks of its own
  if (!pickTakenBack_) {
    EndRepairs();
    kept_.reset();
  }
  ShowFindingMarks({});
  ClearHint();
  LabelMade->hide();
}

void TFormMain::CellChanged(int row, int col) {
  BoardOutdated();
  const Board& b = session_.board();
  if (view_.Image) {
    // Clues change only with the runs unbuilt, and then no mistakes show:
    // the solution asked for at the last full drawing still holds.
    const PlayAids aids = Aids(false);
    DrawCell(*view_.Image, b, row, col, view_.CellFontSize, aids);
    if (aids.Mistakes) CountShownMistakes();
    if (aids.Highlight && row == highlight_.Row && col == highlight_.Col) {
      // Its digit changed, and with it the cells that share it.
      RedrawBoard();
    } else if ((aids.Mistakes || aids.Highlight) && b.Cells[row][col].Kind == ckWhite) {
      // A digit can break the clue of either run it is in, and changes what
      // both still need.
      for (const uint16_t run : {b.Cells[row][col].AcrossRun, b.Cells[row][col].DownRun}) {
        if (run == 0) continue;
        DrawCell(*view_.Image, b, b.Runs[run].ClueRow, b.Runs[run].ClueCol, view_.CellFontSize,
                 aids);
      }
    }
  }
  // Only a cell in line with the panel's cell can be in one of its runs or
  // head one; a replayed position changes many cells, mostly elsewhere.
  if (row == combosRow_ || col == combosCol_) ShowRunCombos(combosRow_, combosCol_);
}

void TFormMain::BoardChanged() {
  BoardOutdated();
  RedrawBoard();
  if (combosRow_ >= 0) ShowRunCombos(combosRow_, combosCol_);
}

void TFormMain::BoardResized() {
  BoardOutdated();
  highlight_ = {};  // its cells may not even be white on the new board
  FitBoard();
}

void TFormMain::PaintPending() {
  // Paint what was drawn so far; the user's input waits until the load ends.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormMain::TimeChanged(int32_t seconds) {
  PanelTime->setText(Q(TimeText(seconds)));
}

void TFormMain::ClockRunning(bool running) {
  if (running) {
    Timer->start();
  } else {
    Timer->stop();
  }
  // The marks are the player's, while playing.
  ButtonKouho->setEnabled(running);
  ButtonKouhoClear->setEnabled(running);
  UpdateTrial();
}

void TFormMain::NameChanged(const std::string& name, int32_t bestSeconds) {
  setWindowTitle(CaptionText(name, bestSeconds));
}

void TFormMain::UndoAvailable(bool available) {
  Buttons[kButtonUndo]->setEnabled(available);
  UpdateRedo();
  UpdateTrial();
}

void TFormMain::ProblemSaveAvailable(bool available) {
  Buttons[kButtonSave]->setEnabled(available);
}

void TFormMain::StateChanged(SessionState state) {
  // A hint is for a game under way, and for the position it was given on.
  ClearHint();
  ButtonHint->setEnabled(state == SessionState::Playing);
  // A trial belongs to the game under way: another one, or its end, keeps it.
  if (state != SessionState::Playing && state != SessionState::Paused) EndTrial();
  switch (state) {
    case SessionState::Loaded:
      ResetFinish();
      EnableButtons(kSetLoaded);
      break;
    case SessionState::PositionLoaded:
      ResetFinish();
      EnableButtons(kSetPositionLoaded);
      break;
    case SessionState::Playing:
      EnableButtons(kSetPlaying);
      break;
    case SessionState::Paused:
      EnableButtons(kSetPaused);
      break;
    case SessionState::Solved:
      EnableButtons(kSetSolved);
      break;
  }
}

void TFormMain::Congratulate() {
  ShowFinish();
  prompter_->Tell(this, QString::fromUtf8(kCongratulation));
}

bool TFormMain::ConfirmRestart() {
  return prompter_->Ask(this, QString::fromUtf8(kAskRestart));
}

void TFormMain::Failed(std::exception_ptr error) {
  Guard([&] { std::rethrow_exception(error); });
}

}  // namespace ui
