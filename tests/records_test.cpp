// The best-time records: loading and creating the file, the sorted lookup,
// saving a best time, and the cases where the file's layout alone would
// lose or misplace a record.
#include "files/records.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "files/puzzle_name.h"
#include "files/session.h"
#include "files/text_file.h"
#include "model/clock.h"
#include "model/errors.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

namespace {

// A line as FindRecord inserts it: the name field, then the time field.
std::string Line(const std::string& name, int32_t seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%-20s%10d", name.c_str(), seconds);
  return text;
}

std::tm Stamp() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 15;
  t.tm_hour = 14;
  t.tm_min = 3;
  t.tm_sec = 22;
  return t;
}

const std::string kStamp = " 2026/12/15 14:03:22";

class Records : public ::testing::Test {
 protected:
  TempFolder folder;
  RecordingView host;
  Session session{host, Stamp};  // best times are stamped at a fixed moment
  Game& g = session.game();
  const std::string file = (folder.path / "RecTesuna.txt").string();

  // Names the puzzle with records as lines; BestSeconds as SetPuzzleName leaves it.
  void LookUp(const std::string& name, std::vector<std::string> lines) {
    g.RecordLines = std::move(lines);
    g.RecordFileName = file;
    g.PuzzleName = name;
    g.clock.BestSeconds = kNoBestTime;
    FindRecord(g);
  }

  // Plays the tiny puzzle to the end in seconds, as the window would.
  void Solve(int seconds) {
    session.LoadPuzzleFromLines(kTiny, true);
    session.Start(0);
    session.Tick(seconds);
    for (const TinyMove& m : kTinySolution) session.Place(m.row, m.col, m.digit);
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
  SetPuzzleName(g, "a.txt");
  EXPECT_EQ(g.clock.BestSeconds, 1);
  try {
    SetPuzzleName(g, "c.txt");
    ADD_FAILURE() << "found";
  } catch (const OverflowError& e) {
    EXPECT_EQ(e.file(), file) << e.what();
  }
  g.PuzzleName = "b";
  g.clock.ElapsedSeconds = 5;
  EXPECT_THROW(StoreBestTime(g, Stamp()), OverflowError);
  EXPECT_EQ(g.RecordLines, many);
  EXPECT_EQ(TempFolder::Read(file), CrLf(many));
}

TEST_F(Records, ANewBestReplacesTheLineInPlaceAndWritesTheAnswerFile) {
  // Odd lines go back byte for byte, a lone LF now ending in CR LF.
  TempFolder::Write("RecTesuna.txt",
                    "\r\n" + CrLf({Line("Tesuna00", 5), Line("Tesuna002", 9)}) + "\x82\n");
  LoadRecords(g);
  SetPuzzleName(g, folder.path / "Tesuna001_.txt");
  Solve(754);
  EXPECT_EQ(g.clock.BestSeconds, 754);
  EXPECT_EQ(TempFolder::Read(file), CrLf({"", Line("Tesuna00", 5), Line("Tesuna001", 754) + kStamp,
                                          Line("Tesuna002", 9), "\x82"}));
  EXPECT_EQ(g.RecordLines[2].size(), 50u);

  // The answer file holds the solved position at the time recorded.
  const Lines answer = ReadLines("Tesuna001_Kotae.txt");
  ASSERT_EQ(answer.size(), 4u + 1 + 6);
  EXPECT_EQ(answer[4], "   6 754");
  EXPECT_FALSE(g.board->Dirty);

  // The same time again is no new best: nothing is written.
  fs::remove("Tesuna001_Kotae.txt");
  Solve(754);
  EXPECT_FALSE(fs::exists("Tesuna001_Kotae.txt"));
}

// A save to another folder moves the current folder but keeps the records
// read; the answer stays with the record that holds its time.
TEST_F(Records, TheAnswerFileGoesBesideItsRecord) {
  LoadRecords(g);
  SetPuzzleName(g, folder.path / "Tesuna001.txt");
  fs::create_directory("elsewhere");
  fs::current_path("elsewhere");
  Solve(30);
  fs::current_path(folder.path);
  EXPECT_TRUE(fs::exists("Tesuna001_Kotae.txt"));
  EXPECT_TRUE(TempFolder::Names(folder.path / "elsewhere").empty());
}

TEST_F(Records, AFailedWriteLosesNoLine) {
  const std::vector<std::string> others = {Line("Tesuna00", 5), Line("Tesuna002", 9)};
  TempFolder::Write("RecTesuna.txt", CrLf(others));
  LoadRecords(g);
  SetPuzzleName(g, "Tesuna001.txt");

  // The record file has become a folder: the write fails, no answer file
  // is written, no temporary file is left, and the list keeps every line,
  // as it still stands on disk.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_THROW(Solve(100), InOutError);
  EXPECT_EQ(TempFolder::Names(folder.path), std::vector<std::string>{"RecTesuna.txt"});
  EXPECT_EQ(g.RecordLines,
            (std::vector<std::string>{others[0], Line("Tesuna001", 3600000), others[1]}));
  EXPECT_EQ(g.clock.BestSeconds, 3600000);

  // So a slower solve once the file can be written again is still a best time.
  fs::remove(file);
  TempFolder::Write(file, CrLf(others));
  Solve(120);
  EXPECT_EQ(TempFolder::Read(file), CrLf({others[0], Line("Tesuna001", 120) + kStamp, others[1]}));

  // Its folder is gone.
  g.RecordFileName = (folder.path / "gone" / "RecTesuna.txt").string();
  g.clock.ElapsedSeconds = 99;
  EXPECT_THROW(StoreBestTime(g, Stamp()), InOutError);
  EXPECT_EQ(TempFolder::Names(folder.path),
            (std::vector<std::string>{"RecTesuna.txt", "Tesuna001_Kotae.txt"}));
  EXPECT_EQ(g.clock.BestSeconds, 120);
}

TEST_F(Records, ReadOnlyFilesAreKeptAndLinksWrittenThrough) {
  // Both files are links into another folder, and stay links.
  const std::vector<std::string> others = {Line("Tesuna00", 5), Line("Tesuna002", 9)};
  fs::create_directory("store");
  TempFolder::Write("store/rec.txt", CrLf(others));
  fs::create_symlink("store/rec.txt", "RecTesuna.txt");
  fs::create_symlink("store/answer.txt", "Tesuna001_Kotae.txt");
  LoadRecords(g);
  SetPuzzleName(g, "Tesuna001.txt");
  Solve(300);
  EXPECT_TRUE(fs::is_symlink("RecTesuna.txt"));
  EXPECT_TRUE(fs::is_symlink("Tesuna001_Kotae.txt"));
  const std::string records = CrLf({others[0], Line("Tesuna001", 300) + kStamp, others[1]});
  EXPECT_EQ(TempFolder::Read("store/rec.txt"), records);
  EXPECT_EQ(ReadLines("store/answer.txt")[4], "   6 300");

  // A read-only record file: no best time is kept, nor an answer written.
  fs::permissions("store/rec.txt", fs::perms(0444));
  const std::string answer = TempFolder::Read("store/answer.txt");
  try {
    Solve(200);
    FAIL() << "a read-only record file was replaced";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), file);
  }
  EXPECT_EQ(g.clock.BestSeconds, 300);
  EXPECT_EQ(TempFolder::Read("store/rec.txt"), records);
  EXPECT_EQ(TempFolder::Read("store/answer.txt"), answer);

  // A read-only answer file: the best time is kept, the answer file refused.
  fs::permissions("store/rec.txt", fs::perms(0644));
  fs::permissions("store/answer.txt", fs::perms(0444));
  try {
    Solve(200);
    FAIL() << "a read-only answer file was replaced";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), (folder.path / "Tesuna001_Kotae.txt").string());
  }
  EXPECT_EQ(g.clock.BestSeconds, 200);
  EXPECT_EQ(TempFolder::Read("store/rec.txt"),
            CrLf({others[0], Line("Tesuna001", 200) + kStamp, others[1]}));
  EXPECT_EQ(TempFolder::Read("store/answer.txt"), answer);
  EXPECT_EQ(TempFolder::Names("store"), (std::vector<std::string>{"answer.txt", "rec.txt"}));
  EXPECT_EQ(TempFolder::Names(folder.path),
            (std::vector<std::string>{"RecTesuna.txt", "Tesuna001_Kotae.txt", "store"}));
}

TEST_F(Records, LongNamesKeepOneLineAndTheirBestTime) {
  const std::string longName = "Tesuna-for-the-long-winter";  // 26 bytes
  const std::string prefix = "Tesuna-for-the-long-";          // its first 20
  TempFolder::Write("RecTesuna.txt", CrLf({Line(prefix, 5)}));
  LoadRecords(g);
  SetPuzzleName(g, longName + ".txt");
  EXPECT_EQ(g.RecordIndex, 1);  // the prefix sorts before the whole name
  EXPECT_EQ(g.RecordLines[1], longName + "   3600000");
  Solve(300);
  EXPECT_EQ(TempFolder::Read(file), CrLf({Line(prefix, 5), longName + "       300" + kStamp}));

  // After a reload, the lookup finds that line: the time carries over and
  // no second line appears. The 20-byte prefix keeps its own line.
  LoadRecords(g);
  SetPuzzleName(g, longName + "_.txt");
  EXPECT_EQ(g.clock.BestSeconds, 300);
  EXPECT_EQ(g.RecordIndex, 1);
  EXPECT_EQ(g.RecordLines.size(), 2u);
  SetPuzzleName(g, prefix + ".txt");
  EXPECT_EQ(g.clock.BestSeconds, 5);

  // A longer name that starts with the long one is another puzzle.
  SetPuzzleName(g, longName + "s.txt");
  EXPECT_EQ(g.clock.BestSeconds, kNoBestTime);
  EXPECT_EQ(g.RecordLines.size(), 3u);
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
    StoreBestTime(g, Stamp());
    EXPECT_EQ(TempFolder::Read(file), CrLf(c.after)) << c.what;
    EXPECT_EQ(g.clock.BestSeconds, c.elapsed) << c.what;
  }

  // A lookup that failed on a broken time: the best time lands on the
  // name's own line and mends it.
  TempFolder::Write("RecTesuna.txt", CrLf({list[0], "Tesuna005           broken"}));
  LoadRecords(g);
  g.RecordIndex = 0;
  EXPECT_THROW(SetPuzzleName(g, "Tesuna005.txt"), ConvertError);
  EXPECT_EQ(g.RecordIndex, 0);
  g.clock.ElapsedSeconds = 450;
  StoreBestTime(g, Stamp());
  EXPECT_EQ(TempFolder::Read(file), CrLf({list[0], Line("Tesuna005", 450) + kStamp}));
}

// Each process stores into the file as it is when it stores, not as it was
// when that process read it: two windows in one folder keep both lines, and
// the better time on disk stands.
TEST_F(Records, StoresFromOtherProcessesAreKept) {
  TempFolder::Write(file, CrLf({Line("Tesuna00", 5)}));
  LoadRecords(g);  // read before any of the stores below
  SetPuzzleName(g, "Tesuna009.txt");

  // Another process, one after the other: it stores a puzzle of its own and
  // a better time for this one.
  const auto storeElsewhere = [](const std::vector<std::pair<std::string, int32_t>>& stores) {
    const pid_t pid = fork();
    if (pid == 0) {
      int failed = 0;
      for (const auto& [name, seconds] : stores) {
        Game other;
        try {
          LoadRecords(other);
          SetPuzzleName(other, name + ".txt");
          other.clock.ElapsedSeconds = seconds;
          StoreBestTime(other, Stamp());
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
  StoreBestTime(g, Stamp());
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
  StoreBestTime(g, Stamp());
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

// The record and answer files are written where nobody named them, so a link
// in their place is followed only as the kernel follows protected symlinks:
// in a sticky, world-writable folder only one of the user's own or of the
// folder's owner. A file the user names is written through any link.
TEST_F(Records, LinksPlantedInASharedFolderAreRefused) {
  constexpr uid_t kOther = 54321;
  fs::create_directory("probe");
  fs::create_symlink("x", "probe/link");
  if (lchown("probe/link", kOther, kOther) != 0 || geteuid() == kOther) {
    GTEST_SKIP() << "links of another user cannot be made here (not root)";
  }
  const struct {
    const char* what;
    fs::perms mode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared folder", fs::perms(01777), 0, kOther, false},
      {"the user's own link there", fs::perms(01777), 0, geteuid(), true},
      {"the folder owner's link", fs::perms(01777), kOther, kOther, true},
      {"a folder not sticky", fs::perms(0777), 0, kOther, true},
      {"a sticky folder only its owner writes", fs::perms(01755), 0, kOther, true},
  };
  const std::string victim = (folder.path / "victim.txt").string();
  int n = 0;
  for (const auto& c : cases) {
    const fs::path shared = folder.path / ("shared" + std::to_string(++n));
    fs::create_directory(shared);
    fs::current_path(shared);
    for (const char* name : {"RecTesuna.txt", "Tesuna001_Kotae.txt"}) {
      fs::create_symlink(victim, name);
      ASSERT_EQ(lchown(name, c.linkOwner, c.linkOwner), 0);
    }
    ASSERT_EQ(chown(shared.c_str(), c.folderOwner == 0 ? geteuid() : c.folderOwner, 0), 0);
    fs::permissions(shared, c.mode);
    for (const char* name : {"RecTesuna.txt", "Tesuna001_Kotae.txt"}) {
      TempFolder::Write(victim, "the victim's own text\r\n");
      g.RecordLines.clear();
      g.RecordFileName = (shared / "RecTesuna.txt").string();
      g.PuzzleName = "Tesuna001";
      g.clock.ElapsedSeconds = 60;
      g.clock.BestSeconds = kNoBestTime;
      // The other file of the pair is no link here.
      const std::string other =
          std::string(name) == "RecTesuna.txt" ? "Tesuna001_Kotae.txt" : "RecTesuna.txt";
      fs::rename(other, "parked");
      try {
        StoreBestTime(g, Stamp());
        EXPECT_TRUE(c.followed) << c.what << ": " << name << " written through";
        EXPECT_NE(TempFolder::Read(victim), "the victim's own text\r\n") << c.what;
      } catch (const InOutError& e) {
        EXPECT_FALSE(c.followed) << c.what << ": " << e.what();
        EXPECT_EQ(e.fault(), Fault::LinkNotFollowed) << e.what();
        EXPECT_EQ(e.file(), (shared / name).string());
        EXPECT_EQ(TempFolder::Read(victim), "the victim's own text\r\n") << c.what;
      }
      EXPECT_TRUE(fs::is_symlink(name)) << c.what;
      fs::remove(other);
      fs::rename("parked", other);
    }
    // Saved under a name the user chose, the same link is written through.
    TempFolder::Write(victim, "");
    session.SavePuzzleAs((shared / "Tesuna001_Kotae.txt").string(), true);
    EXPECT_NE(TempFolder::Read(victim), "") << c.what;
    fs::permissions(shared, fs::perms(0755));
  }
  fs::current_path(folder.path);
}

// A folder the user may not write, going by its bits (root included), is
// read as any other; the best time stored there is refused naming the
// file, and the game is as after any other move.
TEST_F(Records, AStoreRefusedInAReadOnlyFolderLeavesTheMoveComplete) {
  fs::create_directory("ro");
  fs::current_path("ro");
  LoadRecords(g);
  SetPuzzleName(g, "Tesuna001.txt");
  fs::permissions(".", fs::perms(0555));
  session.LoadPuzzleFromLines(kTiny, true);
  session.Start(0);
  session.Tick(30);
  for (int i = 0; i < 5; ++i) {
    session.Place(kTinySolution[i].row, kTinySolution[i].col, kTinySolution[i].digit);
  }
  // A pencil mark the last digit rules out.
  g.marks->Digits[2][4] = 1u << 2;
  host.calls.clear();
  try {
    session.Place(3, 4, 2);
    ADD_FAILURE() << "stored";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), (folder.path / "ro" / "RecTesuna.txt").string()) << e.what();
    EXPECT_EQ(e.err(), EACCES);
  }
  fs::permissions(".", fs::perms(0755));
  EXPECT_EQ(g.marks->Digits[2][4], 0);
  EXPECT_EQ(host.calls.back(), "undo on");
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "save off"), 1);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "name Tesuna001 3600000"), 1);
  EXPECT_EQ(g.Mode, mdIdle);
  EXPECT_TRUE(TempFolder::Names(".").empty());
  fs::current_path(folder.path);
}

// A name Shift-JIS cannot hold, or with a line break, keeps its record under
// one stand-in per such character, in the file's own format; its answer
// file keeps the name itself.
TEST_F(Records, NamesShiftJisCannotHoldAreRecordedWithStandIns) {
  const struct {
    std::string name, recorded;
  } cases[] = {
      {"Tesuna\xF0\x9F\x98\x80", "Tesuna?"},  // an emoji: 4 bytes, one stand-in
      {"caf\xC3\xA9", "caf?"},
      {"a\nb", "a?b"},
      {"\ra\r\n", "?a??"},
      {"bad\xff\xC3", "bad??"},  // not UTF-8: a stray and a cut byte
      {"\xE3\x83\x86\xF0\x9F\x98\x80\xE5\x95\x8F", "\x83\x65?\x96\xe2"},  // テ😀問
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordName(c.name), c.recorded);
    fs::remove(file);
    LoadRecords(g);
    SetPuzzleName(g, c.name + ".txt");
    EXPECT_EQ(g.RecordLines, std::vector<std::string>{Line(c.recorded, kNoBestTime)});
    Solve(42);
    EXPECT_EQ(TempFolder::Read(file), CrLf({Line(c.recorded, 42) + kStamp}));
    EXPECT_TRUE(fs::exists(c.name + "_Kotae.txt"));
    fs::remove(c.name + "_Kotae.txt");
    // Found again after a reload.
    LoadRecords(g);
    SetPuzzleName(g, c.name + "_.txt");
    EXPECT_EQ(g.clock.BestSeconds, 42);
  }
}

TEST(RecordStampTest, FitsTwentyBytes) {
  EXPECT_EQ(RecordStamp(Stamp()), "2026/12/15 14:03:22");
  std::tm far = Stamp();
  far.tm_year = 123456 - 1900;
  EXPECT_EQ(RecordStamp(far), "123456/12/15 14:03:2");
}
