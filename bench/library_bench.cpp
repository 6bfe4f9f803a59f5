// What the library costs for a folder of 1,000 puzzles (the 999 published
// janko puzzles and one of the collection): the list the window shows at
// once, the whole look with every grade made (a cold cache), the same with
// the grade cache warm, and the window's own listing of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "files/grade_cache.h"
#include "game/library.h"
#include "logic/logic_solver.h"
#include "ui/library_window.h"

namespace fs = std::filesystem;

namespace {

// The thousand puzzles in a temporary folder of their own, made once.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tesuna-library-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string();
    const fs::path janko = fs::path(TESUNA_PUZZLES) / "janko";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(janko, ec)) {
      fs::copy_file(e.path(), fs::path(pattern) / e.path().filename(), ec);
    }
    fs::copy_file(fs::path(TESUNA_COLLECTION) / "Tesuna101.txt",
                  fs::path(pattern) / "Tesuna101.txt", ec);
    std::atexit([] { fs::remove_all(Folder()); });
    return pattern;
  }();
  return folder;
}

bool ThousandListed(benchmark::State& state, const game::LibraryListing& listing) {
  if (listing.Entries.size() == 1000) return true;
  state.SkipWithError("the folder does not hold 1,000 puzzles (TESUNA_PUZZLES?)");
  return false;
}

int Grade(logic::LogicSolver& logic, const model::Board& b) {
  return logic.Solve(b, false).Grade;
}

// The list as the window shows it at once: every file read and parsed,
// best times and states, no grade made.
void BM_LibraryListCold(benchmark::State& state) {
  for (auto _ : state) {
    files::GradeCache empty;
    const game::LibraryListing listing = game::ScanLibraryFolder(Folder(), "", &empty);
    if (!ThousandListed(state, listing)) return;
    benchmark::DoNotOptimize(listing.Entries.data());
  }
}
BENCHMARK(BM_LibraryListCold)->Unit(benchmark::kMillisecond);

// Everything the worker adds with an empty cache: each puzzle graded.
void BM_LibraryGradeCold(benchmark::State& state) {
  logic::LogicSolver logic;
  for (auto _ : state) {
    files::GradeCache cache;
    game::LibraryListing listing = game::ScanLibraryFolder(Folder(), "", &cache);
    if (!ThousandListed(state, listing)) return;
    int graded = 0;
    game::GradeEntries(
        listing.Entries, cache, [&](const model::Board& b) { return Grade(logic, b); },
        [&](size_t, int) { ++graded; });
    benchmark::DoNotOptimize(graded);
  }
}
BENCHMARK(BM_LibraryGradeCold)->Unit(benchmark::kMillisecond);

// The second look: the cache file read, every grade found in it, none made.
void BM_LibraryGradeWarm(benchmark::State& state) {
  const std::string cacheFile = Folder() + "/cache/grades";
  {
    logic::LogicSolver logic;
    files::GradeCache cache(cacheFile);
    game::LibraryListing listing = game::ScanLibraryFolder(Folder(), "", &cache);
    game::GradeEntries(
        listing.Entries, cache, [&](const model::Board& b) { return Grade(logic, b); },
        [](size_t, int) {});
    cache.Save();
  }
  for (auto _ : state) {
    files::GradeCache cache(cacheFile);
    cache.Load();
    game::LibraryListing listing = game::ScanLibraryFolder(Folder(), "", &cache);
    if (!ThousandListed(state, listing)) return;
    int made = 0;
    game::GradeEntries(
        listing.Entries, cache,
        [&](const model::Board&) {
          ++made;
          return 0;
        },
        [](size_t, int) {});
    if (made != 0) state.SkipWithError("a grade was made again");
  }
}
BENCHMARK(BM_LibraryGradeWarm)->Unit(benchmark::kMillisecond);

// The window: from the call to the list in its table. The worker it starts
// is stopped, with the window, outside the time.
void BM_LibraryWindowShowFolder(benchmark::State& state) {
  const QString folder = QString::fromStdString(Folder());
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<ui::LibraryWindow>(nullptr, std::string(), std::string());
    state.ResumeTiming();
    window->ShowFolder(folder);
    state.PauseTiming();
    const size_t listed = window->entries().size();
    window.reset();
    state.ResumeTiming();
    if (listed != 1000) {
      state.SkipWithError("the folder does not hold 1,000 puzzles");
      return;
    }
  }
}
BENCHMARK(BM_LibraryWindowShowFolder)->Unit(benchmark::kMillisecond);

}  // namespace
