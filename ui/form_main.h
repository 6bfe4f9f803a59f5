// The program's one window: its controls, the view of the board, and the
// handlers that turn the user's actions into calls on the session.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "files/puzzle_reader.h"
#include "files/session.h"
#include "model/clock.h"
#include "ui/command_sets.h"
#include "ui/dock_panel.h"
#include "ui/prompter.h"
#include "ui/radio_group.h"
#include "ui/scroll_bar.h"

class QMouseEvent;
namespace drawing {
class TMyImage;
}  // namespace drawing
namespace solver {
class Solver;
}  // namespace solver

namespace ui {

class TFormMain : public QWidget, private files::SessionView {
 public:
  explicit TFormMain(std::unique_ptr<Prompter> prompter = std::make_unique<Prompter>());
  ~TFormMain() override;

  // The view of the board: the drawing surface (made at the first resize),
  // a drag under way, the world rectangle on view and the cells' font size.
  struct ViewState {
    drawing::TMyImage* Image = nullptr;
    bool Dragging = false;
    int32_t DragX = 0, DragY = 0;
    double ViewLeft = 0, ViewTop = 0, ViewRight = 0, ViewBottom = 0;
    double ViewCentreX = 0, ViewCentreY = 0;
    uint8_t CellFontSize = 0;
  };
  // The cell a chooser was opened for.
  struct Selection {
    uint8_t SelRow = 0, SelCol = 0;
  };
  // What the file dialogs remember between uses: the file and the filter last chosen.
  struct DialogMemory {
    FileDialogState OpenDialog, SaveDialog;
  };

  drawing::TMyImage* image() const { return view_.Image; }
  const ViewState& view() const { return view_; }
  const Selection& selection() const { return selection_; }
  const DialogMemory& dialogs() const { return dialogs_; }
  files::Session& session() { return session_; }
  const model::Board& board() const { return session_.board(); }
  // Where "now" comes from for the clock: seconds on a monotonic clock.
  // Tests put a clock of their own here.
  void SetClock(std::function<double()> now) { now_ = std::move(now); }

  QPushButton* Buttons[kButtonCount] = {};

  // Controls, named as their object names.
  DockPanel* PanelImage;
  QSlider* TrackBarUnit;
  TRadioGroup* RadioGroupSum;
  TScrollBar* ScrollBarYoko;
  TScrollBar* ScrollBarTate;
  DockPanel* PanelMain;
  TRadioGroup* RadioGroupMenu;
  DockPanel* PanelMondai;
  QLabel* LabelMondai;
  QPushButton *ButtonOpen, *ButtonNew, *ButtonSave, *ButtonKensho;
  TRadioGroup* RadioGroupSize;
  DockPanel* PanelPuzzle;
  QLabel* LabelPuzzle;
  QPushButton *ButtonOpenAll, *ButtonStart, *ButtonContinue, *ButtonUndo, *ButtonPause,
      *ButtonSaveAll;
  QLabel* PanelTime;
  QLabel* LabelHint;
  DockPanel* PanelClose;
  QPushButton *ButtonSetsumei, *ButtonClose;
  QPlainTextEdit* MemoSetsumei;
  TRadioGroup* RadioGroupKazu;
  QTimer* Timer;

  void InitButtonTable();
  void EnableButtons(uint16_t Mask);

  // Handlers, each behind the guard that reports the program's errors.
  void FormCreate();
  void FormResize();
  void RadioGroupMenuClick();
  void ButtonCloseClick();
  void ButtonSetsumeiMouseDown();
  void ButtonSetsumeiMouseUp();
  void ButtonUndoClick();
  void ButtonBmpClick();
  // The clock.
  void ButtonStartClick();
  void ButtonPauseClick();
  void ButtonContinueClick();
  void TimerTimer();
  // The file commands; Tag 1 is the problem only, 2 the position.
  void ButtonOpenClick(int Tag);
  // The file named on the command line: opened in play mode as the play
  // panel's "開く" opens a chosen one, once the window is set up. An error
  // box names it when it does not load, and the board stays as it was.
  // Precondition: none; any path.
  void OpenFileAtStart(const QString& path);
  void ButtonSaveClick(int Tag);
  void ButtonNewClick();
  void RadioGroupSizeClick();
  // "検証": whether the board as edited has one solution, none or several.
  void ButtonKenshoClick();
  // View navigation.
  void FitBoard();
  void UpdateScrollBars();
  void TrackBarUnitChange();
  void ScrollBarTateScroll();
  bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);  // true when the key was consumed
  // Delta in eighths of a degree, as the toolkit gives it; any size.
  void ImageMouseWheel(Qt::KeyboardModifiers Shift, QPoint Delta);
  // Cell picking and the choosers.
  void ImageMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void ImageMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
  void ImageMouseUp();
  void RadioGroupKazuClick();
  void RadioGroupKazuExit();
  void RadioGroupSumClick();
  void RadioGroupSumExit();
  // Escape: closes whichever chooser is open, choosing nothing. True when
  // one was open.
  bool CloseChoosers();

  // Runs a handler; the program's own errors become an error box and the
  // program goes on with the state reached so far.
  void Guard(const std::function<void()>& handler);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // SessionView: what the session reports, as the window shows it.
  void CellChanged(int row, int col) override;
  void BoardChanged() override;
  void BoardResized() override;
  void PaintPending() override;
  void TimeChanged(int32_t seconds) override;
  void ClockRunning(bool running) override;
  void NameChanged(const std::string& name, int32_t bestSeconds) override;
  void UndoAvailable(bool available) override;
  void ProblemSaveAvailable(bool available) override;
  void StateChanged(files::SessionState state) override;
  void Congratulate() override;
  bool ConfirmRestart() override;
  void Failed(std::exception_ptr error) override;

  void BuildControls();
  void RedrawBoard();
  void RedrawBackground();
  void CellAt(int X, int Y, int& Row, int& Col) const;
  QPoint ChooserPlace(int Row, int Col, const QWidget* chooser, int rightLimit) const;
  void PlaceMemoSetsumei();
  // Opens path (no dialog) as the open command of Tag does.
  void OpenPuzzle(const QString& path, int Tag);
  void OpenInPlay(const QString& file);  // an absolute path

  ViewState view_;
  Selection selection_;
  DialogMemory dialogs_;
  files::Session session_{*this};
  files::Lines memoMondai_;  // the problem text buffer; holds the built-in puzzle at start
  std::function<double()> now_ = model::MonotonicSeconds;
  std::unique_ptr<Prompter> prompter_;
  std::unique_ptr<solver::Solver> solver_;  // its few megabytes only once asked for
  int menuItem_ = -1;                       // the mode whose panel is shown
  bool closeConfirmed_ = false;
  bool setUpQueued_ = false;
  QString fileAtStart_;    // waits for the set-up
  int wheelRest_[3] = {};  // parts of a wheel notch not yet acted on: up, across, zoom
};

}  // namespace ui
