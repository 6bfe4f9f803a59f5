// The best-time records: loading and creating the file, the sorted lookup,
// saving a best time, the cases where the file's layout alone would lose or
// misplace a record, and the name a puzzle takes from its path.
#include "files/records.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "files/position.h"
#include "files/puzzle_name.h"
#include "files/text_file.h"
#include "model/clock.h"
#include "model/errors.h"
#include "record_lines.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

namespace {

// What the records are kept for: a position under a name.
struct Named : Position, RecordBook {
  std::string PuzzleName;
};

class Records : public ::testing::Test {
 protected:
  TempFolder folder;
  Named g;
  const std::string file = (folder.path / "RecTesuna.txt").string();

  // Names the puzzle with records as lines; BestSeconds as SetPuzzleName leaves it.
  void LookUp(const std::string& name, std::vector<std::string> lines) {
    g.RecordLines = std::move(lines);
    g.RecordFileName = file;
    g.PuzzleName = name;
    g.clock.BestSeconds = kNoBestTime;
    FindRecord(g, g.PuzzleName, g.clock.BestSeconds);
  }
};

}  // namespace

TEST_F(Records, LoadCreatesTheFileFromTheLinesHeldOrReadsItsBytes) {
  // Start-up: no file, no lines: an empty file.
  LoadRecords(g);
  EXPECT_EQ(g.RecordFileName, file);
  EXPECT_TRUE(fs::path(g.RecordFileName).is_absolute());
  EXPECT_EQ(TempFolder::Read(file), "");

  // A folder without a file takes over the lines of the last one.
  fs::create_directory("other");
  fs::current_path("other");
  g.RecordLines = {Line("Tesuna001", 754)};
  LoadRecords(g);
  EXPECT_EQ(TempFolder::Read(folder.path / "other" / "RecTesuna.txt"), CrLf(g.RecordLines));

  // Any line ending reads; odd lines (blank, short, broken Shift-JIS) come
  // in as their bytes.
  const std::string bytes = "\x82\r\n\rab\nTesuna001 \x83\x5c\r\n" + Line("x", 1);
  TempFolder::Write("RecTesuna.txt", bytes);
  LoadRecords(g);
  EXPECT_EQ(g.RecordLines,
            (std::vector<std::string>{"\x82", "", "ab", "Tesuna001 \x83\x5c", Line("x", 1)}));
}

TEST_F(Records, AFileThatCannotBeReadOrCreatedChangesNothing) {
  g.RecordLines = {Line("Tesuna001", 754)};
  g.RecordFileName = "/elsewhere/RecTesuna.txt";

  fs::create_directory("RecTesuna.txt");  // exists, but cannot be read as a file
  EXPECT_THROW(LoadRecords(g), InOutError);
  EXPECT_EQ(g.RecordLines, std::vector<std::string>{Line("Tesuna001", 754)});
  EXPECT_EQ(g.RecordFileName, "/elsewhere/RecTesuna.txt");

  fs::create_directory("gone");  // cannot be created: the folder is gone
  fs::current_path("gone");
  fs::remove(folder.path / "gone");
  EXPECT_THROW(LoadRecords(g), InOutError);
  EXPECT_EQ(g.RecordFileName, "/elsewhere/RecTesuna.txt");
  fs::current_path(folder.path);
}

TEST_F(Records, LookupFindsOrInsertsInOrderWithoutSorting) {
  const std::string blank20(20, ' ');
  const struct {
    const char* what;
    std::string name;
    std::vector<std::string> before;
    size_t index;
    int32_t best;
    std::vector<std::string> after;  // empty: as before
  } cases[] = {
      {"empty list: a 30-byte line",
       "Tesuna001",
       {},
       0,
       kNoBestTime,
       {"Tesuna001" + std::string(11, ' ') + "   3600000"}},
      {"own line",
       "Tesuna001",
       {Line("Tesuna00", 5), Line("Tesuna001", 754), Line("Tesuna002", 9)},
       1,
       754,
       {}},
      {"Tesuna00 sorts before Tesuna001",
       "Tesuna001",
       {Line("Tesuna00", 5), Line("Tesuna002", 9)},
       1,
       kNoBestTime,
       {Line("Tesuna00", 5), Line("Tesuna001", kNoBestTime), Line("Tesuna002", 9)}},
      {"a prefix goes first",
       "Tesuna00",
       {Line("Tesuna001", 754)},
       0,
       kNoBestTime,
       {Line("Tesuna00", kNoBestTime), Line("Tesuna001", 754)}},
      {"after every line",
       "TesunaS1",
       {Line("Tesuna001", 754), Line("TesunaG1", 8)},
       2,
       kNoBestTime,
       {Line("Tesuna001", 754), Line("TesunaG1", 8), Line("TesunaS1", kNoBestTime)}},
      {"empty name: its own line of 20 blanks",
       "",
       {blank20 + "        55", Line("a", 1)},
       0,
       55,
       {}},
      {"empty name stops at the start",
       "",
       {Line("a", 1)},
       0,
       kNoBestTime,
       {Line("", kNoBestTime), Line("a", 1)}},
      {"out of order: stops at the first line not smaller",
       "Tesuna001",
       {Line("Tesuna005", 5), Line("Tesuna001", 754)},
       0,
       kNoBestTime,
       {Line("Tesuna001", kNoBestTime), Line("Tesuna005", 5), Line("Tesuna001", 754)}},
      {"odd lines stay as they are",
       "b",
       {"", "a", "a\x82", "c\x83"},
       3,
       kNoBestTime,
       {"", "a", "a\x82", Line("b", kNoBestTime), "c\x83"}},
      {"bytes compare unsigned",
       "z",
       {Line("a", 1), Line("\x83\x65\x83\x58", 2)},
       1,
       kNoBestTime,
       {Line("a", 1), Line("z", kNoBestTime), Line("\x83\x65\x83\x58", 2)}},
      {"widths count Shift-JIS bytes",
       "テスナ問題集その一",
       {Line("\x83\x65\x83\x58\x83\x69\x96\xe2\x91\xe8\x8f\x57\x82\xbb\x82\xcc\x88\xea", -3)},
       0,
       -3,
       {}},
  };
  for (const auto& c : cases) {
    g.RecordIndex = 77;
    LookUp(c.name, c.before);
    EXPECT_EQ(g.RecordIndex, c.index) << c.what;
    EXPECT_EQ(g.clock.BestSeconds, c.best) << c.what;
    EXPECT_EQ(g.RecordLines, c.after.empty() ? c.before : c.after) << c.what;
  }
}

TEST_F(Records, LookupErrorsLeaveTheIndexAndTheLines) {
  const struct {
    const char* what;
    std::string name;
    std::vector<std::string> lines;
  } cases[] = {
      {"time not a number", "Tesuna001", {Line("Tesuna0", 1), "Tesuna001           12x"}},
      {"two numbers", "Tesuna001", {Line("Tesuna0", 1), "Tesuna001              12 3456"}},
      {"no time at all", "Tesuna001", {Line("Tesuna0", 1), "Tesuna001" + std::string(11, ' ')}},
  };
  for (const auto& c : cases) {
    g.RecordIndex = 7;
    try {
      LookUp(c.name, c.lines);
      ADD_FAILURE() << c.what << ": found";
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.file(), file) << c.what;
      EXPECT_EQ(e.line(), 2) << c.what;
    }
    EXPECT_EQ(g.RecordIndex, 7) << c.what;
    EXPECT_EQ(g.clock.BestSeconds, kNoBestTime) << c.what;
    EXPECT_EQ(g.RecordLines, c.lines) << c.what;
  }

  // The index is 16 bits: 65535 smaller lines still leave a place, 65536 do
  // not. A record file that long still loads and serves the names it can;
  // the others are refused naming the file, and no best time is written.
  std::vector<std::string> many(65535, Line("a", 1));
  LookUp("b", many);
  EXPECT_EQ(g.RecordIndex, 65535);
  many.push_back(Line("a", 1));
  many.push_back(Line("c", 2));
  TempFolder::Write(file, CrLf(many));
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, "a.txt");
  EXPECT_EQ(g.clock.BestSeconds, 1);
  try {
    SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, "c.txt");
    ADD_FAILURE() << "found";
  } catch (const OverflowError& e) {
    EXPECT_EQ(e.file(), file) << e.what();
  }
  g.PuzzleName = "b";
  g.clock.ElapsedSeconds = 5;
  EXPECT_THROW(StoreBestTime(g, g.PuzzleName, *g.board, g.clock, Stamp()), OverflowError);
  EXPECT_EQ(g.RecordLines, many);
  EXPECT_EQ(TempFolder::Read(file), CrLf(many));
}

// RecordIndex comes from the last lookup that succeeded; a best time must
// still land on the current name's line and nowhere else.
TEST_F(Records, ABestTimeNeverOverwritesAnotherPuzzlesLine) {
  const std::vector<std::string> list = {Line("Tesuna001", 500), Line("Tesuna005", 600)};
  const struct {
    const char* what;
    std::string name;
    uint16_t index;
    int32_t elapsed;
    std::vector<std::string> after;
  } cases[] = {
      {"the built-in puzzle, never looked up",
       "Tesuna000",
       0,
       -4,
       {Line("Tesuna000", -4) + kStamp, list[0], list[1]}},
      {"an index left by another name",
       "Tesuna005",
       0,
       400,
       {list[0], Line("Tesuna005", 400) + kStamp}},
      {"an index past the end",
       "Tesuna003",
       9,
       70,
       {list[0], Line("Tesuna003", 70) + kStamp, list[1]}},
      {"a better time found on the line stays", "Tesuna005", 0, 600, list},
  };
  for (const auto& c : cases) {
    TempFolder::Write("RecTesuna.txt", CrLf(list));
    LoadRecords(g);
    g.PuzzleName = c.name;
    g.RecordIndex = c.index;
    g.clock.ElapsedSeconds = c.elapsed;
    g.clock.BestSeconds = kNoBestTime;
    StoreBestTime(g, g.PuzzleName, *g.board, g.clock, Stamp());
    EXPECT_EQ(TempFolder::Read(file), CrLf(c.after)) << c.what;
    EXPECT_EQ(g.clock.BestSeconds, c.elapsed) << c.what;
  }

  // A lookup that failed on a broken time: the best time lands on the
  // name's own line and mends it.
  TempFolder::Write("RecTesuna.txt", CrLf({list[0], "Tesuna005           broken"}));
  LoadRecords(g);
  g.RecordIndex = 0;
  EXPECT_THROW(SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, "Tesuna005.txt"), ConvertError);
  EXPECT_EQ(g.RecordIndex, 0);
  g.clock.ElapsedSeconds = 450;
  StoreBestTime(g, g.PuzzleName, *g.board, g.clock, Stamp());
  EXPECT_EQ(TempFolder::Read(file), CrLf({list[0], Line("Tesuna005", 450) + kStamp}));
}

// Each process stores into the file as it is when it stores, not as it was
// when that process read it: two windows in one folder keep both lines, and
// the better time on disk stands.
TEST_F(Records, StoresFromOtherProcessesAreKept) {
  TempFolder::Write(file, CrLf({Line("Tesuna00", 5)}));
  LoadRecords(g);  // read before any of the stores below
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, "Tesuna009.txt");

  // Another process, one after the other: it stores a puzzle of its own and
  // a better time for this one.
  const auto storeElsewhere = [](const std::vector<std::pair<std::string, int32_t>>& stores) {
    const pid_t pid = fork();
    if (pid == 0) {
      int failed = 0;
      for (const auto& [name, seconds] : stores) {
        Named other;
        try {
          LoadRecords(other);
          SetPuzzleName(other.PuzzleName, other, other.clock.BestSeconds, name + ".txt");
          other.clock.ElapsedSeconds = seconds;
          StoreBestTime(other, other.PuzzleName, *other.board, other.clock, Stamp());
        } catch (...) {
          failed = 1;
        }
      }
      _exit(failed);
    }
    return pid;
  };
  const auto finished = [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  ASSERT_TRUE(finished(storeElsewhere({{"Tesuna001", 70}, {"Tesuna009", 30}})));

  // This window, still holding the list it read, solves slower: the 30 s
  // on disk stay, the caption's best time becomes it, and no answer file is
  // written for a time that is no best.
  const std::string answer = TempFolder::Read("Tesuna009_Kotae.txt");  // the other's
  g.clock.ElapsedSeconds = 50;
  StoreBestTime(g, g.PuzzleName, *g.board, g.clock, Stamp());
  EXPECT_EQ(g.clock.BestSeconds, 30);
  const std::vector<std::string> three = {Line("Tesuna00", 5), Line("Tesuna001", 70) + kStamp,
                                          Line("Tesuna009", 30) + kStamp};
  EXPECT_EQ(TempFolder::Read(file), CrLf(three));
  EXPECT_EQ(g.RecordLines, three);
  EXPECT_EQ(TempFolder::Read("Tesuna009_Kotae.txt"), answer);
  EXPECT_NE(answer, "");

  // A faster one replaces it, and a puzzle stored elsewhere since is kept.
  ASSERT_TRUE(finished(storeElsewhere({{"Tesuna002", 80}})));
  g.clock.ElapsedSeconds = 20;
  StoreBestTime(g, g.PuzzleName, *g.board, g.clock, Stamp());
  EXPECT_EQ(TempFolder::Read(file), CrLf({three[0], three[1], Line("Tesuna002", 80) + kStamp,
                                          Line("Tesuna009", 20) + kStamp}));
  EXPECT_EQ(g.RecordIndex, 3);

  // Many at once: the lock lets each read what the others wrote.
  std::vector<pid_t> pids;
  for (int i = 0; i < 8; ++i) {
    std::vector<std::pair<std::string, int32_t>> stores;
    for (int k = 0; k < 5; ++k) stores.push_back({"P" + std::to_string(i) + std::to_string(k), i});
    pids.push_back(storeElsewhere(stores));
  }
  for (const pid_t pid : pids) EXPECT_TRUE(finished(pid));
  const Lines lines = ReadLines(file);
  EXPECT_EQ(lines.size(), 4u + 8 * 5);
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 5; ++k) {
      const std::string line = Line("P" + std::to_string(i) + std::to_string(k), i) + kStamp;
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
  }
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
}

TEST(RecordStampTest, FitsTwentyBytes) {
  EXPECT_EQ(RecordStamp(Stamp()), "2026/12/15 14:03:22");
  std::tm far = Stamp();
  far.tm_year = 123456 - 1900;
  EXPECT_EQ(RecordStamp(far), "123456/12/15 14:03:2");
}

TEST(PuzzleNameTest, FoldersGoThenTheNameEndsAtUnderscoreOrDot) {
  const struct {
    std::string path, name;
  } cases[] = {
      {"C:\\puz\\TesunaG012.txt", "TesunaG012"},
      {"C:\\a_b\\Tesuna001_x.txt", "Tesuna001"},  // folders go before "_" is looked for
      {"/home/me/a_b.d/Tesuna001_.txt", "Tesuna001"},
      {"/home/me\\mixed/Tesuna001_Kotae.txt", "Tesuna001"},
      {"my.puzzle.txt", "my"},
      {"Tesuna_1.2.txt", "Tesuna"},  // "_" before "."
      {"Tesuna001", "Tesuna001"},
      {"_x.txt", ""},
      {"/home/me/puzzles/", ""},
      {"TesunaH*", "TesunaH*"},
      {"/tmp/テスナ問題_1.txt", "テスナ問題"},
      {"/" + std::string(300, 'd') + "/" + std::string(270, 'n') + ".txt", std::string(270, 'n')},
  };
  for (const auto& c : cases) EXPECT_EQ(PuzzleNameOf(c.path), c.name) << c.path;
}
