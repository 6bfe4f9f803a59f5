// What the journal costs a move: a placement and its undo with and without
// a journal (two lines written), and what waiting for the disk would cost
// had the flush not gone to its thread. Run it from a folder on the disk
// that matters: the journal is made under the current folder, and a tmpfs
// would show no disk at all.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "files/builtin.h"
#include "game/journal_writer.h"
#include "game/session.h"
#include "model/moves.h"

namespace {

class NoView : public game::SessionView {
 public:
  void CellChanged(int, int) override {}
  void BoardChanged() override {}
  void BoardResized() override {}
  void PaintPending() override {}
  void TimeChanged(int32_t) override {}
  void ClockRunning(bool) override {}
  void NameChanged(const std::string&, int32_t) override {}
  void UndoAvailable(bool) override {}
  void ProblemSaveAvailable(bool) override {}
  void StateChanged(game::SessionState) override {}
  void Congratulate() override {}
  bool ConfirmRestart() override { return true; }
  void Failed(std::exception_ptr) override {}
};

// A journal folder of its own under the current folder, gone afterwards.
struct Folder {
  std::string path;
  Folder() {
    std::string pattern = (std::filesystem::current_path() / "journal-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

void PlaceAndUndo(benchmark::State& state, bool journaled) {
  Folder folder;
  NoView view;
  game::Session session(view);
  std::unique_ptr<game::JournalWriter> journal;
  if (journaled) {
    journal = std::make_unique<game::JournalWriter>(folder.path);
    if (!journal->Owned()) return state.SkipWithError("no journal folder");
    session.SetJournal(journal.get());
  }
  session.StartUp(files::BuiltinPuzzleLines());
  session.Start(0);
  // The first white cell and a digit its runs take.
  const model::Board& b = session.board();
  int row = 0, col = 0, digit = 0;
  for (int r = 1; r <= b.Rows && !row; ++r) {
    for (int c = 1; c <= b.Cols && !row; ++c) {
      if (model::IsPlayCell(b, r, c)) row = r, col = c;
    }
  }
  for (int d = 1; d <= 9 && !digit; ++d) {
    session.Place(row, col, d);
    if (b.MoveCount == 1) digit = d, session.Undo();
  }
  if (!digit) return state.SkipWithError("no move");
  for (auto _ : state) {
    session.Place(row, col, digit);
    session.Undo();
  }
  if (b.MoveCount != 0) state.SkipWithError("the undo did not hold");
  state.SetItemsProcessed(state.iterations() * 2);  // moves: the digit and its undo
  if (journal) journal->Flush();
}

void BM_MoveWithoutJournal(benchmark::State& state) {
  PlaceAndUndo(state, false);
}
BENCHMARK(BM_MoveWithoutJournal);

void BM_MoveWithJournal(benchmark::State& state) {
  PlaceAndUndo(state, true);
}
BENCHMARK(BM_MoveWithJournal);

// The flush the thread does, waited for: what each move would cost if it
// waited on the disk.
void BM_LineWaitingForTheDisk(benchmark::State& state) {
  Folder folder;
  game::JournalWriter journal(folder.path);
  if (!journal.Begin("head\n")) return state.SkipWithError("no journal folder");
  for (auto _ : state) {
    journal.Append("m 2 2 5 100\n");
    journal.Flush();
  }
  journal.End();
}
BENCHMARK(BM_LineWaitingForTheDisk)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
