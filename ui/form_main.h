// The program's one window: its controls, the state of a session, and the
// handlers that turn the user's actions into calls on the core.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "files/puzzle_reader.h"
#include "model/commands.h"
#include "model/game.h"
#include "model/host.h"
#include "ui/dock_panel.h"
#include "ui/prompter.h"
#include "ui/radio_group.h"
#include "ui/scroll_bar.h"

class TMyImage;
namespace solver {
class Solver;
}  // namespace solver
class QMouseEvent;

class TFormMain : public QWidget, public Host {
 public:
  explicit TFormMain(std::unique_ptr<Prompter> prompter = std::make_unique<Prompter>());
  ~TFormMain() override;

  // State of the session (the rules' side) and of the view.
  Game game;
  Lines MemoMondai;  // the problem text buffer; holds the built-in puzzle at start
  TMyImage* Image = nullptr;
  bool Dragging = false;
  int32_t DragX = 0, DragY = 0;
  double ViewLeft = 0, ViewTop = 0, ViewRight = 0, ViewBottom = 0, ViewCentreX = 0, ViewCentreY = 0;
  uint8_t SelRow = 0, SelCol = 0;
  uint8_t CellFontSize = 0;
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
  FileDialogState OpenDialog, SaveDialog;

  void InitButtonTable();
  void EnableButtons(uint16_t Mask) override;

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
  void ButtonSaveClick(int Tag);
  void ButtonNewClick();
  void RadioGroupSizeClick();
  // "検証": whether the board as edited has one solution, none or several.
  void ButtonKenshoClick();
  // View navigation.
  void FitBoard() override;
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

  // Host: what the core asks of the window.
  void DrawCell(int row, int col) override;
  void DrawBoard() override;
  void SetButtonEnabled(int button, bool enabled) override;
  void SetTimeText(const std::string& text) override;
  void CheckSolved() override;
  void StoreBestTime() override;
  void ProcessEvents() override;
  void SetTimerEnabled(bool enabled) override;
  void SetCaption(const std::string& text) override;
  bool Ask(const std::string& text) override;
  void Tell(const std::string& text) override;

  // Runs a handler; the program's own errors become an error box and the
  // program goes on with the state reached so far.
  void Guard(const std::function<void()>& handler);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildControls();
  void DrawBackground();
  void CellAt(int X, int Y, int& Row, int& Col) const;
  QPoint ChooserPlace(int Row, int Col, const QWidget* chooser, int rightLimit) const;
  void PlaceMemoSetsumei();

  std::unique_ptr<Prompter> prompter_;
  std::unique_ptr<solver::Solver> solver_;  // its few megabytes only once asked for
  int menuItem_ = -1;                       // the mode whose panel is shown
  bool closeConfirmed_ = false;
  bool setUpQueued_ = false;
  int wheelRest_[3] = {};  // parts of a wheel notch not yet acted on: up, across, zoom
  TCell sumCellBefore_{};  // the cell as it was when the sum chooser opened
  bool sumDirtyBefore_ = false;
  bool sumLayoutChangedBefore_ = false;
};
