// The controller of a game: it owns the board, the clock, the mode and the
// records, runs the rules on them and tells a SessionView what happened.
#pragma once

#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "files/journal.h"
#include "files/puzzle_reader.h"
#include "game/game.h"
#include "game/journal_writer.h"
#include "game/session_view.h"
#include "model/board_geometry.h"
#include "model/marks.h"

namespace game {

// The local time, broken down: what a best time is stamped with.
std::tm LocalTimeNow();

class Session : private files::LoadObserver {
 public:
  // localTime gives the stamp of a best time; tests give a fixed one.
  explicit Session(SessionView& view, std::function<std::tm()> localTime = LocalTimeNow);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const Game& game() const { return game_; }
  // The plain state, for tests that set up a game the operations would
  // take long to reach (a clock far on, a best time).
  Game& game() { return game_; }
  const model::Board& board() const { return *game_.board; }
  // A board edited or made and not saved since.
  bool Unsaved() const { return game_.board->Dirty; }

  // Start-up: the record file of the current folder (read, never made),
  // then the built-in puzzle in memo, named "Tesuna000" without a record
  // lookup. A record file that cannot be read goes to the view's Failed,
  // and the puzzle is loaded all the same. Precondition: none.
  void StartUp(const files::Lines& memo);

  // Parses lines into the game as LoadPuzzleFromLines does, reporting the
  // drawing, the command set and, with progress, the time shown.
  // Precondition: none; a fault leaves the game and the view as they were.
  void LoadPuzzleFromLines(const files::Lines& lines, bool withProgress);

  // A digit chosen for (row, col) in play, through PlaceDigit, or by a
  // hint; a cell that takes no digits (IsPlayCell) refuses it as a repeated
  // digit is refused. Once the move is complete (marks stripped along its
  // runs), CheckSolved, and undo is offered when a move is left to take
  // back, also when CheckSolved raised an error.
  // Precondition: digit <= 9, else RangeError.
  void Place(int row, int col, int digit);
  // "一手戻る": takes back the last move; nothing when there is none.
  void Undo();
  // "一手進む": puts back the last move undone, through PlaceDigit, as a
  // move of its own with its marks stripped and CheckSolved; nothing when
  // there is none. A new move, a load and a fresh game leave none.
  void Redo();
  // How many undone moves Redo can put back, the latest undone first.
  int Redoable() const { return redoable_; }

  // The player's aids, each only in play while the clock runs (mdPlay) and
  // on a white cell of the board; otherwise they do nothing and say false.
  // The cursor cell: where typing goes when the pointer is off the board. It
  // follows clicks unseen, and is framed once the keyboard has been used, so
  // that a player who never types sees the board as it always was.
  struct Cursor {
    int Row = 0, Col = 0;  // 0: none yet
    bool Shown = false;
  };
  const Cursor& cursor() const { return cursor_; }
  const model::Marks& marks() const { return *game_.marks; }
  // A white cell clicked in play: the cursor moves there, unseen.
  bool CellClicked(int row, int col);
  // A digit typed for (row, col), 0 erasing: exactly Place, and the cell
  // becomes the cursor cell.
  bool Type(int row, int col, int digit);
  // The cursor to the next white cell one step of (dRow, dCol) at a time,
  // over black cells; from none yet, to the first white cell. True when the
  // cursor is in play (whether or not a cell lay that way).
  // Precondition: (dRow, dCol) is one of the four unit steps.
  bool MoveCursor(int dRow, int dCol);
  // Shift+digit: notes digit 1..9 in (row, col), or takes it away.
  bool ToggleMark(int row, int col, int digit);
  // "候補": every empty white cell's marks become the digits its runs still allow.
  bool FillCandidates();
  // Every mark goes.
  bool ClearMarks();
  // Ends play when every run meets its clue: stops the clock,
  // congratulates, reports the solved state and keeps a time that beats
  // the best one (StoreBestTime), unless the board is not yet named; the
  // name is then reported with the best time the record file holds, also
  // when the store raised its error. Precondition: none; an unsolved
  // board, and a board without runs, are left alone.
  void CheckSolved();

  // "開始": with moves on the board, asks first and does nothing on No;
  // then clears the play, redraws and starts the clock at now.
  void Start(double now);
  // "中断": stops the clock at the time of the last tick.
  void Pause();
  // "続行": runs the clock again from now, on top of the paused time.
  void Continue(double now);
  // The 1000 ms tick. A time past kClockEnd stops the clock there; one
  // below the signed 32-bit range (or NaN) raises OverflowError and changes
  // nothing.
  void Tick(double now);
  // Another puzzle takes the board: the clock stops for good, so that no
  // time runs on into it and "続行" is not offered for it. An editing mode
  // is kept.
  void Stop();

  // Editing chosen: a running game pauses as with "中断".
  void EnterEditing();
  // Play chosen: a board whose clues were edited is played from runs built
  // anew and a fresh game at 0 seconds. A run of more than 9 cells raises
  // RangeError and leaves the game as it was, still in editing.
  void EnterPlay();
  // "対称": while on, each clue edit also gives the cell's 180-degree
  // partner its kind (MatchPartner). Off at the start.
  void SetSymmetric(bool on) { symmetric_ = on; }
  bool Symmetric() const { return symmetric_; }
  // The clue edits of model/clue_edits, each redrawing its cell and, with
  // symmetry on, a partner that changed. Precondition: as the edit's.
  void EditDownSum(int row, int col, int sum);
  void EditAcrossSum(int row, int col, int sum);
  void EditClearCell(int row, int col);
  void EditClearSums(int row, int col);
  // Cells given their kinds and sums at once, without symmetry's partners
  // (a repair proposal brings them along, or takes them back), each redrawn
  // with the clues before it; Dirty and LayoutChanged then as given.
  // Precondition: the cells are inside the board.
  void SetEditedCells(const std::vector<std::pair<model::CellIndex, model::TCell>>& cells,
                      bool dirty, bool layoutChanged);
  // (row, col) picked for the sum chooser: the problem can be saved from
  // now, and the cell is remembered as it is. Precondition: a cell of the board.
  void ClueEditBegun(int row, int col);
  // The sum chooser closed: the board counts as changed.
  void ClueEditEnded();
  // The pick taken back (Escape): the cell, and whether the board counts as
  // changed, are as ClueEditBegun found them. Precondition: ClueEditBegun ran.
  void ClueEditTakenBack();

  // Reads the file at path and the records of its folder (writing none),
  // parses the text (with its progress when withProgress), keeps it in
  // memo, makes path's folder current, stops the clock, shows the loaded
  // time, names the puzzle after path and clears Dirty. Precondition: none.
  // A file, records or text that fail raise their error with the game, the
  // records, memo and the current folder as they were; a failed lookup of
  // the name stops there, as SetPuzzleName does.
  void OpenPuzzleFile(files::Lines& memo, const std::string& path, bool withProgress);
  // Writes the problem, or the position with its progress, to path; a
  // plain save then names the puzzle after path. With pzprv3 the file is
  // the puzz.link engine's (files/pzprv3.h), a position's digits its
  // answers; the sums it has no place for are counted in the result (0 for
  // our own format). Precondition: none. A failed write raises InOutError
  // (RangeError for a board the engine's file cannot hold) and keeps the
  // earlier file, the name and Dirty.
  int SavePuzzleAs(const std::string& path, bool withProgress, bool pzprv3 = false);
  // Lays out the problem of a puzz.link address (files/puzzlink.h) as a
  // new problem: through memo as a file's text, without moves or time (an
  // address holding a whole file with answers loads them as a position, at
  // 0 seconds), named as a new board of the smallest size that holds it,
  // and unsaved.
  // Precondition: none. An address that does not decode raises its error
  // before anything changes.
  void OpenPuzzLink(files::Lines& memo, const std::string& url);
  // The same for a problem read elsewhere (from a picture): its clues are
  // laid out as OpenPuzzLink lays out an address's.
  // Precondition: problem holds Rows, Cols and the cells' clues.
  void OpenProblem(files::Lines& memo, const model::Board& problem);
  // Lays out an empty board of size index without runs, moves or time (the
  // clock stopped), names it "Tesuna" + letter + "*", marks it unsaved and
  // offers the problem's save.
  // Precondition: 0 <= index < kBoardSizeCount, else RangeError.
  void NewBoard(int index);
  // "自動作成": takes made's clues and runs as a problem would be loaded,
  // then names, marks and reports it as NewBoard does, with the size letter
  // of SizeLetterOf. Precondition: made is laid out with its runs built and
  // no digits (as the generator leaves it).
  void NewMadeBoard(const model::Board& made);
  // Names the puzzle after path, looks up its best time and reports both.
  // Precondition: none. When the lookup fails, the name is already set and
  // nothing is reported.
  void SetPuzzleName(const std::string& path);
  // Names a new board "Tesuna" + letter + "*", the wildcard the save dialog
  // offers, under which no record is kept. Precondition: none.
  void OfferName(const char* letter);
  // After a problem that no file holds has loaded (a link, a picture): no
  // source file, the clock stopped at 0, a name offered by its size, and
  // unsaved.
  void TakeUnnamedProblem();

  // What the game in play has used of the aids, for its history line:
  // hints shown, mistakes "誤り表示" showed (each once), moves taken back.
  // Counted afresh at "開始"; a load starts from what its position kept (a
  // problem from none), and "続行" goes on counting.
  using Tally = files::AidsUsed;
  const Tally& tally() const { return tally_; }
  // A hint was shown: its first stage, however many of them are seen.
  void HintShown();
  // A mistake "誤り表示" shows, each counted once however often it is
  // drawn: digit wrong in (row, col), or the run of index breaking its clue
  // at its total now. The journal learns of them at MistakesCounted, once
  // for all the mistakes one drawing shows. Precondition: none.
  void MistakeShown(int row, int col, int digit);
  void MistakeShown(const model::TRun& run, int index);
  void MistakesCounted();
  // Where the moment of a finish comes from, in seconds since 1970 (UTC);
  // tests give a fixed one.
  void SetUtcClock(std::function<int64_t()> now) { utcNow_ = std::move(now); }
  int64_t UtcNow() const { return utcNow_(); }

  // The journal the game in play is written to as it goes, from "開始" or
  // "続行" until it is solved or another board takes its place; none (the
  // default) keeps nothing. Precondition: journal outlives the session.
  void SetJournal(JournalWriter* journal) { journal_ = journal; }
  // A kept game back from its journal's text: the position it began from,
  // its entries played on it as the player made them, then the game named
  // as before and left paused as an opened position is, so that "続行"
  // takes it up. The journal stays as it is until then. False for a text
  // that does not read, and nothing has changed. Precondition: none.
  bool Resume(files::Lines& memo, std::string_view journalText);

 private:
  // LoadObserver: the move engine and the reader report here.
  void CellChanged(int row, int col) override;
  void Placed() override;
  void BoardSized() override;
  void CluesRead() override;
  void PaintPending() override;
  void PlayCleared() override;
  void Loaded(bool position) override;
  void MatchPartnerOf(int row, int col);
  // Redraws edited cell (row, col) and the clues whose runs it may end or extend.
  void CellEdited(int row, int col);

  // The common end of the new boards: no moves or time, drawn, named
  // "Tesuna" + letter + "*" and unsaved.
  void ShowNewBoard(const char* letter);
  // No marks, no cursor and a stopped clock at 0, as a board nobody has
  // played yet starts.
  void FreshPlay();
  // The journal anew from the game as it stands, and then one entry of it;
  // EndJournal: none is kept.
  void BeginJournal();
  void Journal(const files::JournalEntry& entry);
  void JournalCursor();
  void EndJournal();
  // Place with redoable the count of undone moves left once it is made.
  void Move(int row, int col, int digit, uint16_t redoable);

  SessionView& view_;
  std::function<std::tm()> localTime_;
  Game game_;
  bool replayed_ = false;  // the load under way is a position with moves
  bool loading_ = false;   // a load is under way: its moves replay a game, not play one
  // The undone moves wait above MoveCount on the undo stack, where undo
  // leaves them turned round; this many of them are still to be had.
  uint16_t redoable_ = 0;
  // The marks each move took out of the other cells of its runs, for undo to
  // give back; marks stay out of the move list all the same. Only moves
  // that took some out have an entry, the latest last.
  struct StrippedMarks {
    uint16_t Move;  // the move's place on the undo stack
    int Digit;
    std::vector<model::CellIndex> Cells;
  };
  std::vector<StrippedMarks> strippedMarks_;
  Cursor cursor_;
  // The picked cell as it was, for taking the pick back.
  int editRow_ = 0, editCol_ = 0;
  model::TCell editCellBefore_{};
  bool editDirtyBefore_ = false;
  bool editLayoutChangedBefore_ = false;
  bool symmetric_ = false;
  void ResetTally();
  // After a count of tally_ that no journal line keeps has changed.
  void AidsChanged();
  Tally tally_;
  std::set<std::tuple<int, int, int>> mistakesShown_;  // as MistakeShown takes them
  bool mistakesUnjournaled_ = false;                   // counted since MistakesCounted
  // The mistakes a loaded position kept, shown before it was saved; those
  // of mistakesShown_ count on from there.
  int mistakesBefore_ = 0;
  std::function<int64_t()> utcNow_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
  JournalWriter* journal_ = nullptr;
  bool journaling_ = false;  // a game of this board is being written
  std::string sourceFile_;   // the file the board came from or went to last
  // The picked cell's partner as it was, when symmetry may change it.
  model::CellIndex editPartner_{0, 0};
  model::TCell editPartnerBefore_{};
};

}  // namespace game
