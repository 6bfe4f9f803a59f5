// The program's one window: its controls, the view of the board, and the
// handlers that turn the user's actions into calls on the session. One class
// over the files ui/form_*.cpp, a file per concern: main (its life and what
// the session reports), layout (the controls), commands, making, hints,
// aids, picking (the mouse on the board), keyboard, navigation, clipboard,
// printing and trial. The controls it is built from are in widgets/.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/board_painter.h"
#include "files/puzzle_reader.h"
#include "game/session.h"
#include "game/trial.h"
#include "logic/background_hint.h"
#include "logic/logic_solver.h"
#include "model/clock.h"
#include "solver/background_solve.h"
#include "ui/command_sets.h"
#include "ui/finding_marks.h"
#include "ui/generate_dialog.h"
#include "ui/history_writer.h"
#include "ui/prompter.h"
#include "ui/repair_search.h"
#include "widgets/dock_panel.h"
#include "widgets/radio_group.h"
#include "widgets/scroll_bar.h"

class QMenu;
class QMouseEvent;
namespace logic {
class LogicSolver;
}  // namespace logic
namespace solver {
class Solver;
}  // namespace solver

namespace ui {

class HintOverlay;
struct HintMarks;
class ImageWidget;
class LibraryWindow;
class PuzzleMaker;
class StatsDialog;
class PictureJob;

class TFormMain : public QWidget, private game::SessionView {
 public:
  explicit TFormMain(std::unique_ptr<Prompter> prompter = std::make_unique<Prompter>());
  ~TFormMain() override;

  // The view of the board: the drawing surface (made at the first resize),
  // a drag under way, the world rectangle on view and the cells' font size.
  struct ViewState {
    ImageWidget* Image = nullptr;
    bool Dragging = false;
    int32_t DragX = 0, DragY = 0;
    double ViewLeft = 0, ViewTop = 0, ViewRight = 0, ViewBottom = 0;
    double ViewCentreX = 0, ViewCentreY = 0;
    uint8_t CellFontSize = 0;
    // Where the pointer last was over the surface, while it is there: typed
    // digits go to the white cell under it.
    bool PointerOver = false;
    int32_t PointerX = 0, PointerY = 0;
    // The digit chooser closed since: the pointer may rest over the board
    // where it covered it, and no move has told where.
    bool PointerUnknown = false;
  };
  // The cell a chooser was opened for.
  struct Selection {
    uint8_t SelRow = 0, SelCol = 0;
  };
  // What the file dialogs remember between uses: the file and the filter last chosen.
  struct DialogMemory {
    FileDialogState OpenDialog, SaveDialog, PictureDialog;
  };

  ImageWidget* image() const { return view_.Image; }
  const ViewState& view() const { return view_; }
  const Selection& selection() const { return selection_; }
  const DialogMemory& dialogs() const { return dialogs_; }
  game::Session& session() { return session_; }
  const model::Board& board() const { return session_.board(); }
  // Where "now" comes from for the clock: seconds on a monotonic clock.
  // Tests put a clock of their own here.
  void SetClock(std::function<double()> now) { now_ = std::move(now); }

  QPushButton* Buttons[kButtonCount] = {};

  drawing::Theme theme() const { return theme_; }
  drawing::AidScheme aidScheme() const { return aidScheme_; }
  const drawing::Palette& colors() const { return colors_; }

  // Controls, named as their object names.
  widgets::DockPanel* PanelImage;
  QSlider* TrackBarUnit;
  widgets::TRadioGroup* RadioGroupSum;
  widgets::TScrollBar* ScrollBarYoko;
  widgets::TScrollBar* ScrollBarTate;
  // The command column: PanelMain in ScrollMain, which scrolls it where
  // the window is too low, and PanelClose at its foot.
  QScrollArea* ScrollMain;
  widgets::DockPanel* PanelMain;
  widgets::TRadioGroup* RadioGroupMenu;
  widgets::DockPanel* PanelMondai;
  QLabel* LabelMondai;
  QPushButton *ButtonOpen, *ButtonNew, *ButtonSave, *ButtonKensho, *ButtonJidoSakusei;
  QCheckBox* CheckBoxTaisho;  // "対称"
  QLabel* LabelLegend;        // the colours of the marks "検証" left on the board
  QLabel* LabelMade;  // the size and grade "自動作成" made; hidden once the board changes
  // The repair proposals of "検証" and their buttons; hidden unless some are
  // sought or on the board.
  widgets::DockPanel* PanelShusei;
  QPushButton *ButtonShuseiPrev, *ButtonShuseiNext, *ButtonShuseiApply, *ButtonShuseiCancel;
  QLabel* LabelShusei;
  widgets::TRadioGroup* RadioGroupSize;
  widgets::DockPanel* PanelPuzzle;
  QLabel* LabelPuzzle;
  QPushButton *ButtonOpenAll, *ButtonStart, *ButtonContinue, *ButtonUndo, *ButtonPause,
      *ButtonSaveAll;
  // "一手進む": outside the command sets, enabled in play while an undone
  // move can be put back (see UpdateRedo).
  QPushButton* ButtonRedo;
  QLabel* PanelTime;
  QPushButton* ButtonHint;
  QScrollArea* ScrollReason;  // the reason's fixed place
  QLabel* LabelReason;        // the reason of the hint on view; hidden without one
  QLabel* LabelHint;
  // The player's aids, below the play panel: "候補" and "候補を消す".
  widgets::DockPanel* PanelHojo;
  QPushButton *ButtonKouho, *ButtonKouhoClear;
  // "誤り表示": mistakes drawn on the board while checked.
  QCheckBox* CheckBoxAyamari;
  // "仮置き" with "確定" and "取り消し", and "最初の誤りまで戻る", below the aids.
  widgets::DockPanel* PanelKari;
  QPushButton *ButtonKari, *ButtonKakutei, *ButtonTorikeshi, *ButtonAyamariModoru;
  // "表示", under "…": the board's theme and the aids' colours.
  QMenu* MenuHyouji;
  QAction *ActionClassic, *ActionModern, *ActionDark, *ActionOkabeIto;
  // The finish: time, best time, whether it is new, hints and mistakes used.
  QLabel* LabelFinish;
  // "強調表示" (Ctrl+H): the highlighting drawn on the board while down.
  QPushButton* ButtonKyocho;  // checkable
  // Ends the flash of the cell that refused a digit; single shot.
  QTimer* FlashTimer;
  widgets::DockPanel* PanelClose;
  QPushButton *ButtonZentai, *ButtonSetsumei, *ButtonClose;
  QPlainTextEdit* MemoSetsumei;
  // The small menu at the column's foot: "最近使ったファイル" and "バージョン情報".
  QToolButton* ButtonMenu;
  QMenu *MenuMain, *MenuRecent;
  widgets::TRadioGroup* RadioGroupKazu;
  QTimer* Timer;
  // The combinations of the runs through the cell under the pointer.
  QTextEdit* MemoKumiawase;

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
  void ButtonRedoClick();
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
  // Keeps the game in play in a journal in folder (see game::JournalWriter);
  // at start-up, unless a file is named, a kept game is offered back.
  // Precondition: called before the window is first shown.
  void UseJournal(const std::string& folder);
  // Appends a line for every game finished on the clock to the history
  // file path (see files/history.h), graded on a worker, through the grade
  // cache at cacheFile (in memory when empty); "統計" shows it. None (the
  // default) keeps no history. Precondition: none.
  void UseHistory(const std::string& path, const std::string& cacheFile = std::string());
  HistoryWriter* history() const { return history_.get(); }
  // "統計" (F9): the history's pictures in a box of their own, in the
  // board's theme; Escape closes it.
  void ShowStats();
  QAction* ActionTokei;
  void ButtonSaveClick(int Tag);
  void ButtonNewClick();
  void RadioGroupSizeClick();
  // "検証": whether the board as edited has one solution, none or several,
  // in a box, and the cells its findings name marked on the board.
  void ButtonKenshoClick();
  // The marks of the last "検証"; empty once the board or the mode changed.
  const std::vector<ui::MarkedCell>& findingMarks() const { return findingMarks_; }
  void CheckBoxTaishoClick();
  // The repairs of a board "検証" found with several solutions or none,
  // sought on a worker (symmetric while "対称" is on). "次" and "前"
  // (PageDown, PageUp) put one on the board with its answer, in place of
  // the one shown; "適用" (Enter) keeps it and
  // "取消" (Escape) takes it back, as does Ctrl+Z the one kept while the
  // board is as it left it. Any other edit keeps the one shown.
  void ButtonShuseiPrevClick();
  void ButtonShuseiNextClick();
  void KeepRepair();
  void TakeBackRepair();
  const std::vector<compose::Repair>& repairs() const { return repairs_; }
  int repairShown() const { return repairShown_; }  // -1: none on the board
  bool RepairSearching() const;
  // Ctrl+C: the problem's puzz.link address to the clipboard. Ctrl+V: the
  // address on the clipboard opened as a new, unsaved problem.
  void CopyProblemUrl();
  void PasteProblemUrl();
  // "画像から読み込む" (Ctrl+I): a picture file read on a worker, then shown
  // beside the board read from it; only when the user accepts does it open
  // as a new, unsaved problem. Ctrl+V does the same with an image on the
  // clipboard (PastePicture: false when the clipboard holds none).
  void ReadPictureFile();
  bool PastePicture();
  bool ReadingPicture() const;
  // Reads bytes on the worker; picture is what the review shows of them.
  void ReadPicture(const QByteArray& bytes, const QImage& picture);
  // "自動作成": asks for a size and a grade, then makes the puzzle on a
  // thread of its own; the board changes only when one is made.
  void ButtonJidoSakuseiClick();
  bool Making() const;
  PuzzleMaker* maker() const { return maker_; }
  // "ヒント": the first press names the next step's technique and its run
  // or block (a wrong digit first), the second shows its cells, the third
  // carries it out. The step is looked for on a worker: until it comes the
  // button is off and HintPending holds.
  void ButtonHintClick();
  bool HintPending() const { return hintPending_; }
  // The hint on view, if any.
  const std::optional<logic::Hint>& shownHint() const { return shownHint_; }
  HintOverlay* hintOverlay() const { return hintOverlay_; }
  // View navigation.
  // "全体表示" and Ctrl+0: the board fitted to the surface, as at start-up.
  void ButtonZentaiClick();
  void FitBoard();
  void UpdateScrollBars();
  void TrackBarUnitChange();
  void ScrollBarTateScroll();
  bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);  // true when the key was consumed
  // Ctrl+O, Ctrl+S, Ctrl+N and Ctrl+Q as the open, save, new and close
  // buttons on view, F1 the rules until F1 or Escape again, Ctrl++ and
  // Ctrl+- a step of the zoom. True when the key was consumed.
  bool StandardKeyDown(int Key, Qt::KeyboardModifiers Shift);
  // "バージョン情報": the version, the licence and Qt's version, in a box.
  void ShowAbout();
  // The files last opened or saved, the latest first, as the settings hold them.
  QStringList RecentFiles() const;
  // A recent file opened in play as the play panel's "開く" opens a chosen one.
  void OpenRecent(const QString& file);
  // "ライブラリ" (Ctrl+L): the collection and the player's folders, listed.
  void ShowLibrary();
  LibraryWindow* library() const { return library_; }
  // A puzzle chosen there, opened as OpenRecent opens a file (its copy in
  // playFolder, when one is given), with a box instead while the clock runs.
  void OpenFromLibrary(const QString& file, const QString& playFolder = QString());
  // Typing in play: digits, erasing, marks, the cursor cell and Ctrl+Z;
  // ScanCode is the key's place on the keyboard (0 when unknown). True when
  // the key was consumed; any other key is left to FormKeyDown.
  bool PlayKeyDown(int Key, Qt::KeyboardModifiers Shift, quint32 ScanCode);
  // "候補" and "候補を消す".
  void ButtonKouhoClick();
  void ButtonKouhoClearClick();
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
  // The combinations panel shows the runs through cell (row, col), and
  // follows that cell's runs as digits and clues change; any other cell
  // empties it. Precondition: none.
  void ShowRunCombos(int row, int col);
  // "誤り表示" toggled: the board is drawn again, with or without mistakes.
  void CheckBoxAyamariClick();
  // "強調表示" toggled: the board is drawn again, with or without it.
  void ButtonKyochoClick();
  // What "強調表示" adds to the picture; null while it is off or not in play.
  const drawing::HighlightView* Highlight() const;
  // The flash's end: the cell that refused a digit drawn as before.
  void EndFlash();
  // The search for the puzzle's only solution behind "誤り表示".
  const solver::BackgroundSolve& solutionSearch() const { return solutions_; }
  // "仮置き": digits placed from now on are a trial, drawn in purple; "確定"
  // keeps them, "取り消し" takes the board back to the trial's start as undo
  // moves. Each only while the clock runs.
  void ButtonKariClick();
  void ButtonKakuteiClick();
  void ButtonTorikeshiClick();
  const game::Trial& trial() const { return trial_; }
  // "最初の誤りまで戻る": with the puzzle's only solution known, undoes to just
  // before the first move that put a digit other than the solution's; a box
  // says why when there is no such move or no only solution.
  void ButtonAyamariModoruClick();

  // Runs a handler; the program's own errors become an error box and the
  // program goes on with the state reached so far.
  void Guard(const std::function<void()>& handler);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The question whether to take up the kept game, after the built-in
  // puzzle is shown; a journal that does not read is set aside with a box.
  void OfferResume();
  // The editing panel ends under "対称".
  static constexpr int kEditPanelHeight = 224;
  // The play panel: its buttons and time, then "ヒント" and the place of the
  // hint's reason (four lines), then the hover label's 47 pixels and the
  // row of "誤り表示".
  static constexpr int kHintTextTop = 294;
  static constexpr int kReasonHeight = 76;
  static constexpr int kAidsHeight = 28;
  static constexpr int kPlayPanelHeight = kHintTextTop + kReasonHeight + 47 + kAidsHeight;
  // "全体表示", "説明表示" and "終了" at the column's foot.
  static constexpr int kCloseHeight = 117;
  // The combinations panel's least height: a run's header and two lines of
  // sets, which scroll in it. Low enough that the column fits whole in a
  // window maximised on a 1200 x 800 screen, in play as with the repairs.
  static constexpr int kCombosMinHeight = 80;
  // About a few tenths of a second of search: published puzzles need far
  // fewer nodes, and a board that needs more is shown without its wrong
  // digits rather than waited for.
  static constexpr uint64_t kMistakeNodeLimit = 200000;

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
  void StateChanged(game::SessionState state) override;
  void Congratulate() override;
  bool ConfirmRestart() override;
  void Failed(std::exception_ptr error) override;
  void GameFinished(const files::HistoryEntry& entry) override;

  void BuildControls();
  void BuildStatsMenu();
  void BuildMenu();
  void UpdateRedo();
  void RedrawBoard();
  void RedrawBackground();
  void CellAt(int X, int Y, int& Row, int& Col) const;
  // The white cell typing goes to: under the pointer, else the cursor cell.
  // False when there is neither.
  bool TargetCell(int& Row, int& Col) const;
  // Scrolls the view, when needed, until cell (Row, Col) shows whole.
  void ShowCell(int Row, int Col);
  // The aids the board is drawn with; request as for Mistakes.
  drawing::PlayAids Aids(bool request);
  QPoint ChooserPlace(int Row, int Col, const QWidget* chooser, int rightLimit) const;
  void PlaceMemoSetsumei();
  // Lays out the column and the board area beside it: the column scrolls,
  // a bar's width wider, where the window is lower than its controls
  // need. True when the board area changed its size.
  bool PlaceColumn();
  // A panel of the column was shown, hidden or resized.
  void ColumnNeedsChanged();
  // What "誤り表示" adds to the picture; null while it is off or the runs
  // are not built. request: look for the only solution if the clues are new.
  const drawing::MistakeView* Mistakes(bool request);
  // Looks for the only solution of the clues on view, unless already asked.
  void RequestSolution();
  void ShowFindingMarks(std::vector<ui::MarkedCell> marks);
  // The repair search for the board as it stands, and its end.
  void StartRepairSearch();
  void RepairsFound(RepairSearch::Outcome& outcome);
  // Puts repair index on the board in place of the one shown.
  void ShowRepair(int index);
  // The cells of repair as they were before it, or as it makes them.
  void PutRepair(const compose::Repair& repair, bool after);
  // The panel hidden and a search under way given up; the board as it is.
  void EndRepairs();
  bool RepairKeyDown(int Key, Qt::KeyboardModifiers Shift);
  // Any change of the board: the marks of "検証" and the note of what
  // "自動作成" made no longer hold.
  void BoardOutdated();
  // Takes the hint off the board and the panel: the position it was about is gone.
  void ClearHint();
  // The worker's answer for the request of ticket; dropped unless that is
  // the request still awaited.
  void HintFound(uint64_t ticket, const logic::Hint& hint, std::exception_ptr error);
  void ShowHint(HintMarks marks, const std::string& reason);
  // A removal the hint carried out: the digits no longer possible in (row, col).
  void HintRemovedCandidates(int row, int col, uint16_t digits);
  // The trial's buttons as the clock and the trial allow; a trial the board
  // has left behind (another game, an undo past its start) ends first.
  void UpdateTrial();
  // Ends a trial under way as kept, its digits drawn as the others again.
  void EndTrial();
  // Opens path (no dialog) as the open command of Tag does.
  void OpenPuzzle(const QString& path, int Tag);
  void OpenInPlay(const QString& file);  // an absolute path
  void AddRecentFile(const QString& path);
  void FillRecentMenu();
  // A dialog's folder and filter for the next run of the program.
  void RememberDialog(FileDialogState& dialog);
  // Themes: the choice of "表示", kept in the settings and read at start.
  void BuildThemeMenu();
  void SetTheme(drawing::Theme theme, drawing::AidScheme scheme);
  void CycleTheme();
  // The finish shown beside the congratulation, and the aids it counts.
  void ShowFinish();
  void ResetFinish();
  // Adds the mistakes "誤り表示" shows now to those the game has shown.
  void CountShownMistakes();
  // The highlighted cell to the white cell under the pointer, else the
  // framed cursor cell; redraw: the board drawn again when it moved.
  void FollowHighlight(bool redraw);
  // After a digit typed or chosen for (row, col): when highlighting is on and
  // no move was made (MoveCount still movesBefore), the cell of its runs that
  // already holds digit flashes.
  void FlashRefused(int row, int col, int digit, uint16_t movesBefore);

  ViewState view_;
  Selection selection_;
  DialogMemory dialogs_;
  std::unique_ptr<game::JournalWriter> journal_;  // none unless UseJournal
  game::Session session_{*this};
  files::Lines memoMondai_;  // the problem text buffer; holds the built-in puzzle at start
  std::function<double()> now_ = model::MonotonicSeconds;
  std::unique_ptr<Prompter> prompter_;
  std::unique_ptr<solver::Solver> solver_;     // its few megabytes only once asked for
  std::unique_ptr<logic::LogicSolver> logic_;  // likewise, for the grade and the hints
  std::vector<ui::MarkedCell> findingMarks_;
  HintOverlay* hintOverlay_ = nullptr;  // made with the surface
  std::optional<logic::Hint> shownHint_;
  bool hintCellsShown_ = false;  // the second press came
  bool hintPending_ = false;
  uint64_t hintTicket_ = 0;  // counts the requests and the answers given up on
  PuzzleMaker* maker_ = nullptr;
  RepairSearch* repairSearch_ = nullptr;
  std::vector<compose::Repair> repairs_;
  int repairShown_ = -1;
  std::unique_ptr<compose::Repair> kept_;  // what Ctrl+Z takes back; none once the board changed
  bool draftDirty_ = false, draftLayoutChanged_ = false;  // the board before the repairs
  bool ownEdit_ = false;              // the board is changed by a repair, not by the user
  bool pickTakenBack_ = false;        // the board goes back to what it was before a pick
  LibraryWindow* library_ = nullptr;  // made when first shown
  PictureJob* pictureJob_ = nullptr;  // made at the first picture read
  GenerateRequest generateRequest_;   // the last one asked for, offered again
  int menuItem_ = -1;                 // the mode whose panel is shown
  bool closeConfirmed_ = false;
  bool setUpQueued_ = false;
  QString fileAtStart_;    // waits for the set-up
  int wheelRest_[3] = {};  // parts of a wheel notch not yet acted on: up, across, zoom
  int combosRow_ = -1, combosCol_ = -1;  // the cell whose runs the panel shows
  drawing::MistakeView mistakeView_;
  drawing::Theme theme_ = drawing::Theme::Classic;
  drawing::AidScheme aidScheme_ = drawing::AidScheme::Standard;
  drawing::Palette colors_ = drawing::ClassicPalette();
  game::Trial trial_;
  drawing::HighlightView highlight_;
  // Last, so that they are destroyed first: their searches end, and call
  // back, while the rest of the window still stands.
  solver::BackgroundSolve solutions_;
  logic::BackgroundHint hints_;
  std::unique_ptr<HistoryWriter> history_;
};

}  // namespace ui
