// The session's rules: play, the clock, completion, clue edits and the
// file commands, each reported to the view.
#include "game/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "files/grade_cache.h"
#include "files/history.h"
#include "files/puzzle_name.h"
#include "files/puzzle_writer.h"
#include "files/puzzlink.h"
#include "files/pzprv3.h"
#include "files/records.h"
#include "files/text_file.h"
#include "game/file_commands.h"
#include "model/clue_edits.h"
#include "model/errors.h"
#include "model/moves.h"
#include "solver/candidates.h"

using namespace model;
using namespace files;
namespace game {

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

Session::Session(SessionView& view, std::function<std::tm()> localTime)
    : view_(view), localTime_(std::move(localTime)) {
  // Some size for the board until the start-up load gives it its own.
  game_.board->Rows = 10;
  game_.board->Cols = 10;
}

void Session::StartUp(const Lines& memo) {
  view_.StateChanged(SessionState::Loaded);
  // The built-in puzzle is still drawn when the records cannot be had.
  try {
    LoadRecords(game_);
  } catch (const std::exception&) {
    view_.Failed(std::current_exception());
  }
  game_.PuzzleName = "Tesuna000";
  sourceFile_.clear();
  // The built-in puzzle is no game of the player's: a kept one stays for the
  // question whether to take it up.
  JournalWriter* const journal = std::exchange(journal_, nullptr);
  try {
    LoadPuzzleFromLines(memo, true);
  } catch (...) {
    journal_ = journal;
    throw;
  }
  journal_ = journal;
  game_.board->Dirty = false;
  view_.ProblemSaveAvailable(false);
}

void Session::LoadPuzzleFromLines(const Lines& lines, bool withProgress) {
  replayed_ = false;
  // Before the load reports the commands; a load refused leaves the board,
  // and so what can be redone on it.
  const uint16_t redoable = redoable_;
  redoable_ = 0;
  loading_ = true;
  try {
    files::LoadPuzzleFromLines(game_, *this, lines, withProgress);
  } catch (...) {
    loading_ = false;
    redoable_ = redoable;
    throw;
  }
  loading_ = false;
  // Another board: the game that was kept is abandoned.
  EndJournal();
  ResetTally();
  // A saved game goes on counting, so its history line is whole when it
  // ends: a mistake shown before the save and still standing then counts
  // again when it is shown again, as the save keeps no more than counts.
  tally_ = game_.aids;
  mistakesBefore_ = tally_.Mistakes;
  // The stack is the loaded one; no move of it took out the loaded marks.
  strippedMarks_.clear();
  // The marks come after the moves, when the board is drawn already.
  if (model::AnyMarks(*game_.marks)) view_.BoardChanged();
  // The time the replayed moves were saved at.
  if (replayed_) view_.TimeChanged(game_.clock.BaseSeconds);
}

namespace {

// Passes the cells a move changed on, and nothing else: the completion
// check waits until the whole move is done.
class CellsOnly : public MoveObserver {
 public:
  explicit CellsOnly(SessionView& view) : view_(view) {}
  void CellChanged(int row, int col) override { view_.CellChanged(row, col); }

 private:
  SessionView& view_;
};

}  // namespace

void Session::Place(int row, int col, int digit) {
  Move(row, col, digit, 0);
}

void Session::Move(int row, int col, int digit, uint16_t redoable) {
  Board& b = *game_.board;
  const uint16_t before = b.MoveCount;
  CellsOnly cells(view_);
  if (model::IsPlayCell(b, row, col)) PlaceDigit(b, cells, row, col, digit);
  // A refused digit rules nothing out, and is no move that ends the redoing.
  if (b.MoveCount == before) return;
  // The entry pushed has taken the slot of the next undone move.
  redoable_ = redoable;
  std::vector<CellIndex> stripped = model::StripAlongRuns(b, *game_.marks, *this, row, col, digit);
  if (!stripped.empty()) strippedMarks_.push_back({b.MoveCount, digit, std::move(stripped)});
  Journal({JournalEntry::Move, row, col, digit, game_.clock.ElapsedSeconds});
  // Once the move is complete, so that a best time that cannot be stored
  // leaves the marks and undo as after any other move; undo is offered
  // after the solved state, which would take it back.
  try {
    CheckSolved();
  } catch (...) {
    view_.UndoAvailable(b.MoveCount > 0);
    throw;
  }
  view_.UndoAvailable(b.MoveCount > 0);
}

bool Session::CellClicked(int row, int col) {
  if (game_.Mode != mdPlay || !model::IsPlayCell(*game_.board, row, col)) return false;
  const Cursor was = cursor_;
  cursor_.Row = row;
  cursor_.Col = col;
  if (was.Shown) view_.CellChanged(was.Row, was.Col);
  if (cursor_.Shown) view_.CellChanged(row, col);
  if (was.Row != row || was.Col != col) JournalCursor();
  return true;
}

bool Session::Type(int row, int col, int digit) {
  if (!CellClicked(row, col)) return false;
  const bool appears = !cursor_.Shown;
  cursor_.Shown = true;
  if (appears) view_.CellChanged(row, col), JournalCursor();
  Place(row, col, digit);
  return true;
}

bool Session::MoveCursor(int dRow, int dCol) {
  if (game_.Mode != mdPlay) return false;
  const Board& b = *game_.board;
  int row = cursor_.Row, col = cursor_.Col;
  if (!model::IsPlayCell(b, row, col)) {
    // No cursor yet: the first white cell, row by row, is where it starts.
    col = 0;
    for (int r = 1; r <= b.Rows && col == 0; ++r) {
      row = r;
      model::NextWhiteCell(b, row, col, 0, 1);
    }
    if (col == 0) return false;
  } else {
    model::NextWhiteCell(b, row, col, dRow, dCol);
  }
  const Cursor was = cursor_;
  cursor_ = {row, col, true};
  if (was.Shown) view_.CellChanged(was.Row, was.Col);
  view_.CellChanged(row, col);
  JournalCursor();
  return true;
}

bool Session::ToggleMark(int row, int col, int digit) {
  if (!CellClicked(row, col)) return false;
  cursor_.Shown = true;
  model::ToggleMark(*game_.marks, row, col, digit);
  Journal({JournalEntry::Mark, row, col, digit, 0});
  game_.board->Dirty = true;
  view_.CellChanged(row, col);
  return true;
}

bool Session::FillCandidates() {
  if (game_.Mode != mdPlay) return false;
  solver::FillCandidates(*game_.board, *game_.marks);
  // The marks are made anew: none of them is what an earlier move took out.
  strippedMarks_.clear();
  game_.board->Dirty = true;
  view_.BoardChanged();
  if (journaling_) BeginJournal();  // a line a mark would be many
  return true;
}

bool Session::ClearMarks() {
  if (game_.Mode != mdPlay) return false;
  strippedMarks_.clear();  // undo must not bring back marks the player took away
  if (!model::AnyMarks(*game_.marks)) return true;
  model::ClearMarks(*game_.marks);
  game_.board->Dirty = true;
  view_.BoardChanged();
  if (journaling_) BeginJournal();
  return true;
}

void Session::Undo() {
  const uint16_t undone = game_.board->MoveCount;
  UndoMove(*game_.board, *this);
  // The digit is free again along its runs: the marks it took out come back.
  if (game_.board->MoveCount < undone && !strippedMarks_.empty() &&
      strippedMarks_.back().Move == undone) {
    const StrippedMarks& last = strippedMarks_.back();
    model::RestoreMarks(*game_.marks, *this, last.Cells, last.Digit);
    strippedMarks_.pop_back();
  }
  if (game_.board->MoveCount < undone) {
    ++redoable_;
    ++tally_.Undos;
    Journal({JournalEntry::Undo, 0, 0, 0, game_.clock.ElapsedSeconds});
  }
  view_.UndoAvailable(false);
  view_.UndoAvailable(game_.board->MoveCount > 0);
}

void Session::Redo() {
  Board& b = *game_.board;
  if (redoable_ == 0) return;
  // Undo placed the old digit back through PlaceDigit, whose entry took the
  // undone one's slot: its old digit is the one the undone move placed.
  const TMove undone = b.Moves[b.MoveCount + 1];
  const uint16_t before = b.MoveCount;
  Move(undone.Row, undone.Col, undone.OldDigit, static_cast<uint16_t>(redoable_ - 1));
  if (b.MoveCount > before) return;
  // Refused: the board is not the one the moves were undone on.
  redoable_ = 0;
  view_.UndoAvailable(b.MoveCount > 0);
}

void Session::HintShown() {
  ++tally_.Hints;
  AidsChanged();
}

void Session::MistakeShown(int row, int col, int digit) {
  if (!mistakesShown_.insert({row, col, digit}).second) return;
  tally_.Mistakes = mistakesBefore_ + static_cast<int>(mistakesShown_.size());
  mistakesUnjournaled_ = true;
}

void Session::MistakeShown(const model::TRun& run, int index) {
  // A run over its clue at another total is another mistake; at the same
  // one, drawn again, it is not.
  if (!mistakesShown_.insert({-index, run.Total, 0}).second) return;
  tally_.Mistakes = mistakesBefore_ + static_cast<int>(mistakesShown_.size());
  mistakesUnjournaled_ = true;
}

void Session::MistakesCounted() {
  // A drawing may show dozens at once; the journal's start is written and
  // synced once for them.
  if (!mistakesUnjournaled_) return;
  mistakesUnjournaled_ = false;
  AidsChanged();
}

void Session::AidsChanged() {
  // The journal keeps the counts in the position it starts from: written
  // whole again, a game taken up from it counts on from here. Hints and
  // new mistakes are few, unlike the moves it adds a line for.
  if (journaling_) BeginJournal();
}

void Session::ResetTally() {
  tally_ = {};
  mistakesShown_.clear();
  mistakesBefore_ = 0;
  mistakesUnjournaled_ = false;
}

void Session::CheckSolved() {
  const Board& b = *game_.board;
  // A board without a single clue (a new one, say) has nothing to solve; it
  // would otherwise be congratulated, and timed, at its first digit.
  if (b.RunCount == 0) return;
  if (b.SolvedCount < b.RunCount) return;
  // Only a game on the clock is one the player finished: a position whose
  // replay solves the board was finished before.
  const bool played = game_.Mode == mdPlay && !loading_;
  // Off before the box: no tick may change the time while it is up.
  view_.ClockRunning(false);
  view_.Congratulate();
  view_.StateChanged(SessionState::Solved);
  game_.Mode = mdIdle;
  game_.Paused = false;
  EndJournal();  // a solved game is not one to pick up again
  if (played) {
    files::HistoryEntry entry;
    entry.When = utcNow_();
    entry.Name = game_.PuzzleName;
    entry.Clues = ClueHash(b);
    entry.Rows = b.Rows;
    entry.Cols = b.Cols;
    entry.Seconds = game_.clock.ElapsedSeconds;
    entry.Hints = tally_.Hints;
    entry.Mistakes = tally_.Mistakes;
    entry.Undos = tally_.Undos;
    view_.GameFinished(entry);
  }
  // The time of the last tick is the one compared and kept. A board not
  // yet named keeps none.
  if (!game_.Unnamed && game_.clock.ElapsedSeconds < game_.clock.BestSeconds) {
    try {
      StoreBestTime(game_, game_.PuzzleName, *game_.board, game_.clock, localTime_());
    } catch (...) {
      // The caption shows what the record file now holds, stored or not.
      view_.NameChanged(game_.PuzzleName, game_.clock.BestSeconds);
      view_.ProblemSaveAvailable(false);
      throw;
    }
    view_.NameChanged(game_.PuzzleName, game_.clock.BestSeconds);
  }
  view_.ProblemSaveAvailable(false);
}

void Session::Start(double now) {
  if (game_.board->MoveCount > 0 && !view_.ConfirmRestart()) return;
  ResetPlay(*game_.board);
  redoable_ = 0;
  ResetTally();
  // A fresh game: the notes of the last one would give it away.
  model::ClearMarks(*game_.marks);
  strippedMarks_.clear();
  view_.TimeChanged(game_.clock.BaseSeconds);
  view_.BoardChanged();
  game_.Mode = mdPlay;
  game_.Paused = false;
  game_.clock.StartTime = now;
  view_.ClockRunning(true);
  view_.StateChanged(SessionState::Playing);
  BeginJournal();
}

void Session::Pause() {
  game_.Mode = mdIdle;
  view_.ClockRunning(false);
  // What the last tick showed; the part of a second since then is dropped.
  game_.clock.BaseSeconds = game_.clock.ElapsedSeconds;
  game_.Paused = true;
  view_.StateChanged(SessionState::Paused);
  Journal({JournalEntry::Time, 0, 0, 0, game_.clock.BaseSeconds});
}

void Session::Continue(double now) {
  game_.Mode = mdPlay;
  game_.Paused = false;
  game_.clock.StartTime = now;
  view_.ClockRunning(true);
  view_.StateChanged(SessionState::Playing);
  view_.UndoAvailable(game_.board->MoveCount > 0);
  // Written whole again: the moves, marks and time as they now stand.
  BeginJournal();
}

void Session::Tick(double now) {
  if (RunsPastClockEnd(game_.clock, now)) {
    // A position saved near the clock's end: it stops there, once, rather
    // than failing at every tick from then on. Play goes on; a time there
    // beats no best time.
    game_.clock.ElapsedSeconds = kClockEnd;
    view_.ClockRunning(false);
    view_.TimeChanged(kClockEnd);
    return;
  }
  game_.clock.ElapsedSeconds = ElapsedAt(game_.clock, now);
  view_.TimeChanged(game_.clock.ElapsedSeconds);
  Journal({JournalEntry::Time, 0, 0, 0, game_.clock.ElapsedSeconds});
}

void Session::Stop() {
  view_.ClockRunning(false);
  game_.Paused = false;
  if (game_.Mode == mdPlay) game_.Mode = mdIdle;
}

void Session::EnterEditing() {
  // "続行" takes the game up again after editing.
  if (game_.Mode == mdPlay) Pause();
  game_.Mode = mdEdit;
}

void Session::EnterPlay() {
  if (game_.board->LayoutChanged) {
    PlayEditedBoard(*game_.board, *game_.spare);
    FreshPlay();
    view_.BoardChanged();
  }
  game_.Mode = mdIdle;
}

void Session::EditDownSum(int row, int col, int sum) {
  SetDownSum(*game_.board, row, col, sum);
  CellEdited(row, col);
  MatchPartnerOf(row, col);
}

void Session::EditAcrossSum(int row, int col, int sum) {
  SetAcrossSum(*game_.board, row, col, sum);
  CellEdited(row, col);
  MatchPartnerOf(row, col);
}

void Session::EditClearCell(int row, int col) {
  ClearCell(*game_.board, row, col);
  CellEdited(row, col);
  MatchPartnerOf(row, col);
}

void Session::EditClearSums(int row, int col) {
  Board& b = *game_.board;
  const TCell before = b.Cells[row][col];
  ClearSums(b, row, col);
  const TCell& after = b.Cells[row][col];
  // A right click that changed the layout is an edit like any other: without
  // this, closing or opening another problem would drop it without asking.
  if (after.Kind != before.Kind || after.DownSum != before.DownSum ||
      after.AcrossSum != before.AcrossSum) {
    b.Dirty = true;
  }
  CellEdited(row, col);
  MatchPartnerOf(row, col);
}

void Session::SetEditedCells(const std::vector<std::pair<CellIndex, TCell>>& cells, bool dirty,
                             bool layoutChanged) {
  Board& b = *game_.board;
  for (const auto& [at, cell] : cells) {
    TCell& to = b.Cells[at.Row][at.Col];
    to.Kind = cell.Kind;
    to.DownSum = cell.DownSum;
    to.AcrossSum = cell.AcrossSum;
    to.Digit = cell.Digit;
  }
  b.Dirty = dirty;
  b.LayoutChanged = layoutChanged;
  for (const auto& [at, cell] : cells) CellEdited(at.Row, at.Col);
}

void Session::MatchPartnerOf(int row, int col) {
  if (!symmetric_) return;
  const CellIndex p = MatchPartner(*game_.board, row, col);
  if (p.Row != 0) CellEdited(p.Row, p.Col);
}

void Session::CellEdited(int row, int col) {
  view_.CellChanged(row, col);
  // The clues before the cell along its row and its column now head runs
  // that end there or reach past it, and their digits may meet them or not.
  const Board& b = *game_.board;
  for (const auto& [dRow, dCol] : {std::pair{0, -1}, {-1, 0}}) {
    int r = row + dRow, c = col + dCol;
    while (r > 0 && c > 0 && b.Cells[r][c].Kind == ckWhite) r += dRow, c += dCol;
    if (r > 0 && c > 0 && b.Cells[r][c].Kind == ckBlack) view_.CellChanged(r, c);
  }
}

void Session::ClueEditBegun(int row, int col) {
  const Board& b = *game_.board;
  editRow_ = row;
  editCol_ = col;
  editCellBefore_ = b.Cells[row][col];
  editPartner_ = symmetric_ ? SymmetricPartner(b, row, col) : CellIndex{0, 0};
  if (editPartner_.Row != 0) editPartnerBefore_ = b.Cells[editPartner_.Row][editPartner_.Col];
  editDirtyBefore_ = b.Dirty;
  editLayoutChangedBefore_ = b.LayoutChanged;
  view_.ProblemSaveAvailable(true);
}

void Session::ClueEditEnded() {
  game_.board->Dirty = true;
}

void Session::ClueEditTakenBack() {
  Board& b = *game_.board;
  // The whole pick goes, also a down sum already written in its second stage.
  b.Cells[editRow_][editCol_] = editCellBefore_;
  b.Dirty = editDirtyBefore_;
  b.LayoutChanged = editLayoutChangedBefore_;
  CellEdited(editRow_, editCol_);
  if (editPartner_.Row != 0) {
    b.Cells[editPartner_.Row][editPartner_.Col] = editPartnerBefore_;
    CellEdited(editPartner_.Row, editPartner_.Col);
  }
}

void Session::OpenPuzzleFile(Lines& memo, const std::string& path, bool withProgress) {
  Lines text = ReadLines(path);
  // A refused open leaves the folder, the records and the puzzle as they
  // were: the record file of the puzzle's folder is read aside, and the
  // load tries the text on the spare board before it touches the board.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::vector<std::string> lines = game_.RecordLines;
  const std::string recordFile = game_.RecordFileName;
  auto restore = [&] {
    game_.RecordLines = std::move(lines);
    game_.RecordFileName = recordFile;
  };
  try {
    LoadRecords(game_, folder);
    LoadPuzzleFromLines(text, withProgress);
  } catch (TesunaError& e) {
    restore();
    if (e.file().empty()) e.SetFile(path);
    throw;
  } catch (...) {
    restore();
    throw;
  }
  memo = std::move(text);
  // Relative names (the answer files) now resolve beside the puzzle and its
  // records. The folder was just read, so a failure here is one the next
  // write reports.
  std::error_code ec;
  if (!folder.empty()) std::filesystem::current_path(folder, ec);
  // The loaded puzzle has its own time; a paused one must not go on into it.
  Stop();
  view_.TimeChanged(game_.clock.ElapsedSeconds);
  SetPuzzleName(path);
  sourceFile_ = path;
  game_.board->Dirty = false;
}

int Session::SavePuzzleAs(const std::string& path, bool withProgress, bool pzprv3) {
  int lost = 0;
  if (pzprv3) {
    SavePzprv3File(*game_.board, path, withProgress, &lost);
  } else {
    SavePuzzleFile(*game_.board, game_.clock, path, withProgress, game_.marks.get(),
                   files::Chosen::ByUser, &tally_);
  }
  sourceFile_ = path;
  // A position keeps the puzzle's name; a problem is named after its file.
  if (!withProgress) SetPuzzleName(path);
  return lost;
}

void Session::OpenPuzzLink(Lines& memo, const std::string& url) {
  // Through the text, as a file would be loaded: one path checks and lays
  // out every problem.
  LinkedPuzzle linked = ReadPuzzLink(url);
  LoadPuzzleFromLines(linked.Text, linked.Position);
  memo = std::move(linked.Text);
  TakeUnnamedProblem();
}

void Session::OpenProblem(Lines& memo, const Board& problem) {
  // Through the text, as a file would be loaded: one path checks and lays
  // out every problem.
  Lines text = PuzzleTextLines(problem);
  LoadPuzzleFromLines(text, false);
  memo = std::move(text);
  TakeUnnamedProblem();
}

void Session::TakeUnnamedProblem() {
  sourceFile_.clear();
  // A problem loads at 0 seconds; a paused game must not go on into it.
  Stop();
  view_.TimeChanged(game_.clock.ElapsedSeconds);
  int size = kBoardSizeCount - 1;
  for (int i = kBoardSizeCount - 1; i >= 0; --i) {
    if (game_.board->Rows <= BoardSizes[i].Rows && game_.board->Cols <= BoardSizes[i].Cols) {
      size = i;
    }
  }
  OfferName(SizeLetters[size]);
  game_.board->Dirty = true;
  view_.ProblemSaveAvailable(true);
}

void Session::NewBoard(int index) {
  if (index < 0 || index >= kBoardSizeCount) {
    throw RangeError(Fault::BoardSizeItem, {index});
  }
  Board& b = *game_.board;
  b.Rows = BoardSizes[index].Rows;
  b.Cols = BoardSizes[index].Cols;
  InitGrid(b);
  // Nothing of the last puzzle's game may stay: its solved count would
  // finish the new board at once, and its moves would be saved with it.
  b.RunCount = 0;
  ShowNewBoard(SizeLetters[index]);
}

void Session::NewMadeBoard(const Board& made) {
  Board& b = *game_.board;
  std::memcpy(b.Cells, made.Cells, sizeof b.Cells);
  std::copy(made.Runs, made.Runs + made.RunCount + 1, b.Runs);
  b.Rows = made.Rows;
  b.Cols = made.Cols;
  b.RunCount = made.RunCount;
  b.LayoutChanged = false;
  ShowNewBoard(SizeLetterOf(b.Rows, b.Cols));
}

void Session::FreshPlay() {
  EndJournal();
  sourceFile_.clear();
  model::ClearMarks(*game_.marks);
  strippedMarks_.clear();
  redoable_ = 0;
  ResetTally();
  cursor_ = {};
  Stop();
  game_.clock.BaseSeconds = 0;
  game_.clock.ElapsedSeconds = 0;
  view_.TimeChanged(0);
}

void Session::ShowNewBoard(const char* letter) {
  Board& b = *game_.board;
  b.SolvedCount = 0;
  b.MoveCount = 0;
  FreshPlay();
  view_.BoardResized();
  view_.BoardChanged();
  OfferName(letter);
  b.Dirty = true;
  view_.ProblemSaveAvailable(true);
}

void Session::SetPuzzleName(const std::string& path) {
  game_.Unnamed = false;
  files::SetPuzzleName(game_.PuzzleName, game_, game_.clock.BestSeconds, path);
  view_.NameChanged(game_.PuzzleName, game_.clock.BestSeconds);
}

void Session::OfferName(const char* letter) {
  SetPuzzleName(std::string("Tesuna") + letter + "*");
  game_.Unnamed = true;
}

void Session::BeginJournal() {
  journaling_ = false;
  if (!journal_) return;
  JournalGame head;
  head.File = sourceFile_;
  head.Name = game_.PuzzleName;
  head.Unnamed = game_.Unnamed;
  // The time the last tick showed is the one a position keeps.
  Clock clock = game_.clock;
  clock.BaseSeconds = clock.ElapsedSeconds;
  head.Position = PuzzleTextLines(*game_.board, &clock, game_.marks.get(), &tally_);
  journaling_ = journal_->Begin(JournalHead(head));
  if (cursor_.Row != 0) JournalCursor();
}

void Session::Journal(const JournalEntry& entry) {
  if (journaling_) journal_->Append(JournalLine(entry));
}

void Session::JournalCursor() {
  Journal({JournalEntry::Cursor, cursor_.Row, cursor_.Col, cursor_.Shown ? 1 : 0, 0});
}

void Session::EndJournal() {
  journaling_ = false;
  if (journal_) journal_->End();
}

bool Session::Resume(Lines& memo, std::string_view journalText) {
  std::optional<JournalGame> kept = ParseJournal(journalText);
  if (!kept) return false;
  // The replay writes nothing: the journal is kept as it is until play goes on.
  JournalWriter* const journal = std::exchange(journal_, nullptr);
  try {
    LoadPuzzleFromLines(kept->Position, true);
  } catch (const std::exception&) {
    journal_ = journal;
    return false;
  }
  Stop();
  const uint8_t mode = std::exchange(game_.Mode, mdPlay);
  int32_t seconds = game_.clock.BaseSeconds;
  for (const JournalEntry& e : kept->Entries) {
    switch (e.What) {
      case JournalEntry::Move:
        game_.clock.ElapsedSeconds = e.Seconds;
        Place(e.Row, e.Col, e.Digit);
        seconds = e.Seconds;
        break;
      case JournalEntry::Undo:
        Undo();
        seconds = e.Seconds;
        break;
      case JournalEntry::Mark:
        if (e.Digit >= 1) ToggleMark(e.Row, e.Col, e.Digit);
        break;
      case JournalEntry::Cursor:
        if (model::IsPlayCell(*game_.board, e.Row, e.Col)) cursor_ = {e.Row, e.Col, e.Digit != 0};
        break;
      case JournalEntry::Time:
        seconds = e.Seconds;
        break;
    }
    // The last move solved it after all: nothing is left to take up.
    if (game_.Mode != mdPlay) break;
  }
  const bool solved = game_.Mode != mdPlay;
  if (!solved) game_.Mode = mode;
  journal_ = journal;
  if (solved) {
    EndJournal();
  } else {
    game_.clock.BaseSeconds = game_.clock.ElapsedSeconds = seconds;
    view_.TimeChanged(seconds);
    view_.StateChanged(SessionState::PositionLoaded);
  }
  memo = std::move(kept->Position);
  // Named as it was, with the records of its folder when it came from a file.
  sourceFile_ = kept->File;
  if (!sourceFile_.empty()) {
    const std::string folder = std::filesystem::path(sourceFile_).parent_path().string();
    try {
      LoadRecords(game_, folder + "/");
      std::error_code ec;
      std::filesystem::current_path(folder, ec);
    } catch (const std::exception&) {
      // Without its records the game is still the player's.
    }
    try {
      SetPuzzleName(sourceFile_);
    } catch (const std::exception&) {
      game_.PuzzleName = kept->Name;
    }
  } else if (kept->Unnamed) {
    game_.PuzzleName = kept->Name;
    game_.Unnamed = true;
    view_.NameChanged(game_.PuzzleName, game_.clock.BestSeconds);
  } else {
    SetPuzzleName(kept->Name);
  }
  view_.BoardChanged();
  return true;
}

void Session::CellChanged(int row, int col) {
  view_.CellChanged(row, col);
}

void Session::Placed() {
  CheckSolved();
}

void Session::BoardSized() {
  // Another board: the cursor's cell may not even be white on it.
  cursor_ = {};
  view_.BoardResized();
}

void Session::CluesRead() {
  view_.BoardChanged();
}

void Session::PaintPending() {
  view_.PaintPending();
}

void Session::PlayCleared() {
  view_.TimeChanged(game_.clock.BaseSeconds);
}

void Session::Loaded(bool position) {
  replayed_ = position;
  view_.StateChanged(position ? SessionState::PositionLoaded : SessionState::Loaded);
}

}  // namespace game
