// The library's listing of a folder: the states a real game leaves (its
// journal, its best time), the grade cache, and files that do not read.
#include "game/library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "files/grade_cache.h"
#include "game/journal_writer.h"
#include "game/session.h"
#include "record_lines.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class LibraryTest : public ::testing::Test {
 protected:
  TempFolder temp;
  fs::path folder = temp.path / "puzzles";
  std::string state = (temp.path / "state" / "tesuna").string();
  void SetUp() override { fs::create_directories(folder); }
  std::string Put(const std::string& name, const files::Lines& lines) {
    TempFolder::Write(folder / name, CrLf(lines));
    return (folder / name).string();
  }
  LibraryListing Scan(const files::GradeCache* cache = nullptr) {
    return ScanLibraryFolder(folder.string(), JournaledFile(state), cache);
  }
};

std::vector<std::string> FileNames(const LibraryListing& listing) {
  std::vector<std::string> names;
  for (const LibraryEntry& e : listing.Entries) names.push_back(e.FileName);
  return names;
}

TEST_F(LibraryTest, StatesFollowTheGameJournalAndTheBestTimes) {
  const std::string a = Put("TesunaA.txt", kTiny);
  const std::string b = Put("TesunaB.txt", kUnique);
  Put("TesunaC.txt", kTiny);
  RecordingView view;
  JournalWriter journal(state);
  Session session(view, Stamp);
  session.SetJournal(&journal);
  files::Lines memo;

  // B solved in 42 seconds: its record and answer files are written beside it.
  session.OpenPuzzleFile(memo, b, false);
  session.Start(1000);
  for (const auto& [row, col, digit] : {TinyMove{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
    session.Tick(1042);
    session.Place(row, col, digit);
  }
  // A begun: the journal keeps it.
  session.OpenPuzzleFile(memo, a, false);
  session.Start(2000);
  session.Place(2, 2, 2);
  journal.Flush();
  ASSERT_TRUE(fs::exists(folder / "RecTesuna.txt"));
  ASSERT_TRUE(fs::exists(folder / "TesunaB_Kotae.txt"));

  LibraryListing listing = Scan();
  EXPECT_FALSE(listing.Error);
  // The record file and the answer are no puzzles of their own.
  ASSERT_EQ(FileNames(listing),
            (std::vector<std::string>{"TesunaA.txt", "TesunaB.txt", "TesunaC.txt"}));
  EXPECT_EQ(listing.Entries[0].State, PuzzleState::InProgress);
  EXPECT_EQ(listing.Entries[1].State, PuzzleState::Solved);
  EXPECT_EQ(listing.Entries[1].BestSeconds, 42);
  EXPECT_EQ(listing.Entries[2].State, PuzzleState::NotBegun);
  EXPECT_EQ(listing.Entries[2].BestSeconds, model::kNoBestTime);
  EXPECT_EQ(listing.Entries[0].Name, "TesunaA");
  EXPECT_EQ(listing.Entries[0].Rows, 3);
  EXPECT_EQ(listing.Entries[0].Cols, 4);
  EXPECT_EQ(listing.Entries[0].Kinds.size(), 12u);

  // A solved: the journal goes, the best time comes.
  for (const TinyMove& m : kTinySolution) {
    if (m.row != 2 || m.col != 2) session.Place(m.row, m.col, m.digit);
  }
  listing = Scan();
  EXPECT_EQ(listing.Entries[0].State, PuzzleState::Solved);
  EXPECT_EQ(listing.Entries[2].State, PuzzleState::NotBegun);
}

TEST_F(LibraryTest, ACollectionIsPlayedFromCopiesThatKeepItsStates) {
  const std::string original = Put("TesunaA.txt", kTiny);
  Put("TesunaB.txt", kUnique);
  const std::string play = (temp.path / "data" / "collection").string();
  const std::string copy = PlayCopy(original, play);
  EXPECT_EQ(copy, play + "/TesunaA.txt");
  EXPECT_EQ(TempFolder::Read(copy), TempFolder::Read(original));
  // A copy played already is kept: its game and answer belong to it.
  TempFolder::Write(copy, CrLf(kUnique));
  EXPECT_EQ(PlayCopy(original, play), copy);
  EXPECT_EQ(TempFolder::Read(copy), CrLf(kUnique));

  RecordingView view;
  JournalWriter journal(state);
  Session session(view, Stamp);
  session.SetJournal(&journal);
  files::Lines memo;
  session.OpenPuzzleFile(memo, copy, false);
  session.Start(1000);
  session.Place(2, 2, 3);
  journal.Flush();
  TempFolder::Write(fs::path(play) / "RecTesuna.txt", CrLf({Line("TesunaB", 75)}));
  const LibraryListing listing =
      ScanLibraryFolder(folder.string(), JournaledFile(state), nullptr, play);
  ASSERT_EQ(listing.Entries.size(), 2u);
  EXPECT_EQ(listing.Entries[0].Path, original);
  EXPECT_EQ(listing.Entries[0].State, PuzzleState::InProgress);
  EXPECT_EQ(listing.Entries[1].State, PuzzleState::Solved);
  EXPECT_EQ(listing.Entries[1].BestSeconds, 75);
  // The same folder without its copies: nothing played there.
  for (const LibraryEntry& e : Scan().Entries) EXPECT_EQ(e.State, PuzzleState::NotBegun);
}

TEST_F(LibraryTest, GradesAreKeptByContentAndMadeOnlyForNewContent) {
  Put("one.txt", kTiny);
  Put("two.txt", kUnique);
  Put("copy.txt", kTiny);
  const std::string cacheFile = (temp.path / "cache" / "tesuna" / "grades").string();
  int calls = 0;
  const auto grader = [&](const model::Board& b) {
    ++calls;
    return b.Cols - 2;  // 1 for the 3 x 3 board, 2 for the 3 x 4 one
  };
  const auto gradeAll = [&](std::vector<LibraryEntry>& entries, files::GradeCache& cache) {
    GradeEntries(entries, cache, grader, [&](size_t i, int g) { entries[i].Grade = g; });
  };

  {
    files::GradeCache cache(cacheFile);
    cache.Load();
    LibraryListing listing = Scan(&cache);
    for (const LibraryEntry& e : listing.Entries) EXPECT_EQ(e.Grade, -1) << e.FileName;
    gradeAll(listing.Entries, cache);
    EXPECT_EQ(calls, 2);  // the copy's content was graded already
    for (const LibraryEntry& e : listing.Entries) EXPECT_EQ(e.Grade, e.Cols - 2) << e.FileName;
    ASSERT_TRUE(cache.Save());
  }

  // Another look, as another run: every grade from the file, none made.
  files::GradeCache cache(cacheFile);
  cache.Load();
  LibraryListing listing = Scan(&cache);
  for (const LibraryEntry& e : listing.Entries) EXPECT_EQ(e.Grade, e.Cols - 2) << e.FileName;
  gradeAll(listing.Entries, cache);
  EXPECT_EQ(calls, 2);

  // A changed clue is another puzzle: graded anew, the others not.
  files::Lines changed = kTiny;
  changed[2] = "07......";
  Put("copy.txt", changed);
  listing = Scan(&cache);
  EXPECT_EQ(listing.Entries[0].FileName, "copy.txt");
  EXPECT_EQ(listing.Entries[0].Grade, -1);
  EXPECT_EQ(listing.Entries[1].Grade, 2);
  gradeAll(listing.Entries, cache);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(listing.Entries[0].Grade, 2);

  // A cache file cut in the middle of a line is not half trusted.
  TempFolder::Write(cacheFile, TempFolder::Read(cacheFile) + "12ab");
  cache.Load();
  EXPECT_EQ(cache.Size(), 0u);
}

// The window's cancel also stops the logic solver in the middle of a
// grading, which then gives 0: that is no grade to keep or show, and the
// entries after it are left.
TEST_F(LibraryTest, AGradingCutShortByTheCancelKeepsNothing) {
  Put("one.txt", kTiny);
  Put("two.txt", kUnique);
  files::GradeCache cache;
  LibraryListing listing = Scan(&cache);
  std::atomic<bool> cancel{false};
  int calls = 0;
  std::vector<size_t> graded;
  GradeEntries(
      listing.Entries, cache,
      [&](const model::Board&) {
        ++calls;
        cancel = true;
        return 0;
      },
      [&](size_t i, int) { graded.push_back(i); }, &cancel);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(graded.empty());
  EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(LibraryTest, AFileThatDoesNotReadIsListedWithItsLine) {
  Put("good_3x3.txt", kUnique);
  Put("good_.txt", kUnique);  // a position saved beside it
  Put("bad.txt", {"   3   3", "004030", "04.", "03...."});
  std::vector<LibraryEntry> entries = Scan().Entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].Name, "good");
  const LibraryEntry& bad = entries[0];
  ASSERT_EQ(bad.FileName, "bad.txt");
  ASSERT_TRUE(bad.Error);
  EXPECT_EQ(bad.Error->line(), 3);
  EXPECT_EQ(bad.Error->fault(), model::Fault::RowTooShort);
  EXPECT_EQ(bad.Rows, 0);
  EXPECT_FALSE(entries[1].Error);

  files::GradeCache cache;
  std::vector<std::string> graded;
  GradeEntries(
      entries, cache,
      [&](const model::Board&) {
        graded.push_back("a board");
        return 3;
      },
      [&](size_t i, int) { graded.push_back(entries[i].FileName); });
  EXPECT_EQ(graded, (std::vector<std::string>{"a board", "good_3x3.txt"}));
}

}  // namespace
