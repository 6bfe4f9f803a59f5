// The history of finished games: its lines both ways, damaged lines, two
// processes appending at once, and the figures drawn from a small history.
#include "files/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "files/grade_cache.h"
#include "files/history_stats.h"
#include "files/puzzle_reader.h"
#include "model/errors.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace {

// Builds one finished game with fixed figures, so that a test names just the three values it cares
// about. The clue hash starts with a zero digit on purpose: it must still come out as 16 hex
// digits.
HistoryEntry Game(const std::string& name, int grade, int32_t seconds) {
  HistoryEntry e;
  ParseDay("2027-01-02", e.When);
  // ParseDay leaves a count of days in When. Scaling it by 86400 and adding 38573 seconds
  // (10:42:53) turns it into the moment in seconds that the history lines write out as UTC.
  e.When = e.When * 86400 + 10 * 3600 + 42 * 60 + 53;
  e.Name = name;
  e.Clues = 0x0123456789abcdefull;
  e.Rows = 22;
  e.Cols = 32;
  e.Grade = grade;
  e.Seconds = seconds;
  e.Hints = 2;
  e.Mistakes = 1;
  e.Undos = 5;
  return e;
}

// Compares field by field, so a failure names the field that was lost on the way through the text.
// A field added to HistoryEntry needs a line here, or the round trip goes unchecked for it.
void ExpectSame(const HistoryEntry& a, const HistoryEntry& b) {
  EXPECT_EQ(a.When, b.When);
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Clues, b.Clues);
  EXPECT_EQ(a.Rows, b.Rows);
  EXPECT_EQ(a.Cols, b.Cols);
  EXPECT_EQ(a.Grade, b.Grade);
  EXPECT_EQ(a.Seconds, b.Seconds);
  EXPECT_EQ(a.Hints, b.Hints);
  EXPECT_EQ(a.Mistakes, b.Mistakes);
  EXPECT_EQ(a.Undos, b.Undos);
}

}  // namespace

TEST(HistoryLine, IsTheDocumentedLineAndReadsBackWhateverTheName) {
  EXPECT_EQ(HistoryLine(Game("Tesuna001", 3, 754)),
            "2027-01-02T10:42:53Z\tTesuna001\t0123456789abcdef\t22x32\t3\t754\t2\t1\t5");
  // Tab, carriage return, line feed and backslash in a name are written as two-character escapes,
  // because a raw tab would split the field and a raw line break the line. Grade 0, meaning no
  // known grade, is written as "-".
  EXPECT_EQ(HistoryLine(Game("a\tb\\n\r\nc", 0, 0)),
            "2027-01-02T10:42:53Z\ta\\tb\\\\n\\r\\nc\t0123456789abcdef\t22x32\t-\t0\t2\t1\t5");
  // Beyond the two lines above, this reads back a name outside ASCII, the largest seconds value
  // that fits, and an empty name, which leaves two tabs side by side.
  for (const HistoryEntry& e : {Game("Tesuna001", 3, 754), Game("a\tb\\n\r\nc", 0, 0),
                                Game("テスナ 1", 5, INT32_MAX), Game("", 1, 1)}) {
    HistoryEntry back;
    ASSERT_TRUE(ParseHistoryLine(HistoryLine(e), back)) << HistoryLine(e);
    ExpectSame(back, e);
  }
  // The first and the last moments of a day, and of a year.
  HistoryEntry e = Game("x", 1, 1);
  ParseDay("2026-12-31", e.When);
  // 86399 is 23:59:59, the last second before the day number would go up by one.
  e.When = e.When * 86400 + 86399;
  HistoryEntry back;
  ASSERT_TRUE(ParseHistoryLine(HistoryLine(e), back));
  EXPECT_EQ(HistoryLine(e).substr(0, 20), "2026-12-31T23:59:59Z");
  EXPECT_EQ(back.When, e.When);
}

TEST(HistoryLine, ALineOfAnyOtherShapeDoesNotRead) {
  const std::string good = HistoryLine(Game("Tesuna001", 3, 754));
  HistoryEntry e;
  ASSERT_TRUE(ParseHistoryLine(good, e));
  // Returns the good line with one field replaced, so that each bad line differs in a single
  // place. Fields count from 0: time, name, clue hash, size, grade, seconds, hints, mistakes,
  // undos.
  const auto with = [&good](size_t field, const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = good.find('\t', from)) != std::string::npos; from = tab + 1) {
      fields.push_back(good.substr(from, tab - from));
    }
    // The last field has no tab after it, so the loop ends before taking it.
    fields.push_back(good.substr(from));
    fields[field] = text;
    std::string line = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) line += '\t' + fields[i];
    return line;
  };
  // The first three have no fields, eight fields and ten fields instead of nine. Among the rest, a
  // "0" grade is refused because an unknown grade is spelled "-", 2147483648 is one above the
  // largest 32-bit value, and "07" is refused for its leading zero.
  for (const std::string& bad : {std::string(),
                                 good.substr(0, good.rfind('\t')),
                                 good + "\t0",
                                 with(0, "2027-02-29T10:42:53Z"),  // no such day
                                 with(0, "2027-01-02 10:42:53Z"),
                                 with(0, "2027-01-02T24:00:00Z"),
                                 with(0, "2027-1-02T10:42:53Z"),
                                 with(0, "0000-01-01T00:00:00Z"),
                                 with(0, "9999-12-31T00:00:00Z"),
                                 with(1, "trailing\\"),
                                 with(1, "\\x"),
                                 with(2, "0123456789ABCDEF"),
                                 with(2, "0123456789abcde"),
                                 with(3, "22*32"),
                                 with(3, "22x"),
                                 with(3, "200x32"),
                                 with(4, "6"),
                                 with(4, "0"),
                                 with(5, "-1"),
                                 with(5, "2147483648"),
                                 with(5, "07"),
                                 with(6, ""),
                                 with(7, "1.5"),
                                 with(8, " 5")}) {
    EXPECT_FALSE(ParseHistoryLine(bad, e)) << bad;
  }
}

TEST(HistoryFile, DamagedLinesAreSkippedAndNotedAndKeptByAnAppend) {
  TempFolder folder;
  const std::string path = (folder.path / "data" / "tesuna" / "history.txt").string();
  EXPECT_TRUE(ReadHistory(path).Entries.empty());  // none yet: an empty history
  AppendHistory(path, Game("Tesuna001", 3, 754));  // makes the folders and the header
  EXPECT_EQ(TempFolder::Read(path),
            std::string(kHistoryHeader) + "\n" + HistoryLine(Game("Tesuna001", 3, 754)) + "\n");

  // A line cut short by hand, a stray word and a blank line among them.
  TempFolder::Write(path, TempFolder::Read(path) + "2027-01-02T10:42:53Z\tcut\nhello\n\n");
  // The append must add its line after the damaged ones and leave them byte for byte as they were,
  // since someone may still want to repair them by hand.
  AppendHistory(path, Game("Tesuna002", 1, 60));
  const std::string kept = TempFolder::Read(path);
  EXPECT_NE(kept.find("\tcut\nhello\n\n2027"), std::string::npos) << kept;
  const HistoryRead read = ReadHistory(path);
  ASSERT_EQ(read.Entries.size(), 2u);
  EXPECT_EQ(read.Entries[0].Name, "Tesuna001");
  EXPECT_EQ(read.Entries[1].Name, "Tesuna002");
  // Line numbers count from 1 and include the header: 1 is the header, 2 the first game, 3 to 5
  // the damaged lines, 6 the second game.
  EXPECT_EQ(read.Damaged, (std::vector<size_t>{3, 4, 5}));
}

TEST(HistoryFile, AFailedWriteRaisesNamingTheFileAndKeepsIt) {
  TempFolder folder;
  const std::string path = (folder.path / "history.txt").string();
  AppendHistory(path, Game("Tesuna001", 3, 754));
  const std::string before = TempFolder::Read(path);
  // Takes away the right to create or replace entries in the folder, while the history file keeps
  // its own mode. The append is expected to fail on the folder alone.
  chmod(folder.path.c_str(), 0500);
  try {
    AppendHistory(path, Game("Tesuna002", 1, 60));
    ADD_FAILURE() << "no error";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), path);
  }
  // Gives the write permission back, without which the folder's contents could not be removed
  // afterwards.
  chmod(folder.path.c_str(), 0700);
  EXPECT_EQ(TempFolder::Read(path), before);
}

TEST(HistoryFile, TwoProcessesAppendingAtOnceLoseNoLine) {
  TempFolder folder;
  const std::string path = (folder.path / "history.txt").string();
  constexpr int kWriters = 2, kGames = 40;
  pid_t pids[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    // Each child works on its own copy of the test's memory, so the history file is all the two
    // writers share. A failed expectation in a child would not reach the parent, hence the exit
    // status as the report.
    pids[w] = fork();
    if (pids[w] == 0) {
      int failed = 0;
      for (int i = 0; i < kGames; ++i) {
        try {
          AppendHistory(path, Game("W" + std::to_string(w) + "-" + std::to_string(i), 1, i));
        } catch (...) {
          failed = 1;
        }
      }
      // Leaves without running destructors or exit handlers. A normal return would carry the child
      // on into the rest of the test, with its own copy of the folder object and of the test
      // runner.
      _exit(failed);
    }
  }
  // Both children must have ended before the file is read, or lines still to be written would look
  // lost.
  for (const pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const HistoryRead read = ReadHistory(path);
  EXPECT_TRUE(read.Damaged.empty());
  ASSERT_EQ(read.Entries.size(), size_t{kWriters * kGames});
  // Each writer's games whole and in its own order.
  int next[kWriters] = {};
  // The character after "W" is the writer's number, which holds for up to ten writers. Since
  // next[w] is the game expected from that writer, a lost, doubled or swapped line breaks the
  // match: after "W0-16" only "W0-17" will do, however many W1 lines lie between.
  for (const HistoryEntry& e : read.Entries) {
    const int w = e.Name[1] - '0';
    EXPECT_EQ(e.Name, "W" + std::to_string(w) + "-" + std::to_string(next[w]));
    ++next[w];
  }
  EXPECT_EQ(TempFolder::Read(path).find(kHistoryHeader), 0u);
}

TEST(HistoryFile, ThePathFollowsTheBaseDirectoryRules) {
  const char* oldData = std::getenv("XDG_DATA_HOME");
  // The text is copied because a later setenv may invalidate what getenv returned. Afterwards
  // oldData only tells whether the variable was set at all, so that unset and empty are restored
  // differently.
  const std::string saved = oldData ? oldData : "";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/var/data", 1);
  EXPECT_EQ(HistoryPath(), "/var/data/tesuna/history.txt");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(HistoryPath(), "/home/p/.local/share/tesuna/history.txt");
  oldData ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome.empty() ? unsetenv("HOME") : setenv("HOME", oldHome.c_str(), 1);
}

TEST(ClueHash, TellsCluesApartButNotDigits) {
  Position a, b;
  LoadObserver quiet;
  LoadPuzzleFromLines(a, quiet, kTiny, false);
  LoadPuzzleFromLines(b, quiet, kTiny, false);
  const uint64_t hash = ClueHash(*a.board);
  // A digit is the player's progress, so a puzzle keeps its hash while it is being solved. A
  // changed sum makes it another puzzle.
  b.board->Cells[2][2].Digit = 2;
  EXPECT_EQ(ClueHash(*b.board), hash);
  b.board->Cells[1][2].DownSum = 4;
  EXPECT_NE(ClueHash(*b.board), hash);
  LoadPuzzleFromLines(b, quiet, kUnique, false);
  EXPECT_NE(ClueHash(*b.board), hash);
}

TEST(HistoryStats, FromTheFixture) {
  const HistoryRead read = ReadHistory(TESUNA_HISTORY_FIXTURE);
  EXPECT_EQ(read.Damaged, std::vector<size_t>{5});
  int64_t today;
  // The day is fixed rather than taken from the clock, because the counts for the last 7 and 30
  // days depend on it.
  ASSERT_TRUE(ParseDay("2027-01-21", today));
  const HistoryStats stats = ComputeStats(read.Entries, today);
  EXPECT_EQ(stats.Games, 6);
  struct Want {
    int grade, games;
    int32_t best;
    double median;
    int last7, last30;
  };
  // Grade 1: 300, 240, 200 s; grade 3: 900, 700 s (an even count: the mean
  // of the middle two); one game of no known grade, listed last.
  const Want want[] = {{1, 3, 200, 240, 0, 3}, {3, 2, 700, 800, 1, 2}, {0, 1, 1500, 1500, 1, 1}};
  ASSERT_EQ(stats.Grades.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const GradeFigures& g = stats.Grades[i];
    EXPECT_EQ(g.Grade, want[i].grade);
    EXPECT_EQ(g.Games, want[i].games) << g.Grade;
    EXPECT_EQ(g.Best, want[i].best) << g.Grade;
    EXPECT_DOUBLE_EQ(g.Median, want[i].median) << g.Grade;
    EXPECT_EQ(g.Last7, want[i].last7) << g.Grade;
    EXPECT_EQ(g.Last30, want[i].last30) << g.Grade;
  }
  // 28 December 2026 to 3 January 2027 is one week, the 53rd of 2026; the
  // quiet second week of 2027 is there too, with none.
  std::vector<std::pair<std::string, int>> weeks;
  // Flattened to pairs so that one comparison covers the labels, the counts and their order. The
  // counts add up to the six games.
  for (const WeekCount& w : stats.Weeks) weeks.emplace_back(w.Label, w.Games);
  EXPECT_EQ(weeks, (std::vector<std::pair<std::string, int>>{
                       {"2026-W53", 3}, {"2027-W01", 1}, {"2027-W02", 0}, {"2027-W03", 2}}));

  // The running median of grade 1 follows its games in order.
  std::vector<double> running;
  for (const TimePoint& t : GradeSeries(read.Entries, 1)) running.push_back(t.Running);
  // One point per game: 300 alone, then (300 + 240) / 2 = 270, then the middle of 200, 240 and
  // 300.
  EXPECT_EQ(running, (std::vector<double>{300, 270, 240}));
}

TEST(HistoryStats, AnEmptyHistoryHasNoFigures) {
  // Without games there is not even a week row for today, and the median of nothing is 0 rather
  // than an error.
  const HistoryStats stats = ComputeStats({}, 20000);
  EXPECT_EQ(stats.Games, 0);
  EXPECT_TRUE(stats.Grades.empty());
  EXPECT_TRUE(stats.Weeks.empty());
  EXPECT_EQ(Median({}), 0);
}

TEST(HistoryStats, WeeksAndTheRunningWindow) {
  struct Case {
    const char* day;
    const char* week;
  };
  // ISO weeks: the year of the week's Thursday.
  for (const Case& c : {Case{"2021-01-03", "2020-W53"},
                        {"2021-01-04", "2021-W01"},
                        {"2024-12-30", "2025-W01"},
                        {"2027-01-03", "2026-W53"},
                        {"2027-01-04", "2027-W01"},
                        {"2026-06-15", "2026-W25"}}) {
    int64_t day;
    ASSERT_TRUE(ParseDay(c.day, day));
    // 2021-01-03 is a Sunday whose week has its Thursday on 2020-12-31, so it belongs to 2020.
    // 2024-12-30 is a Monday whose Thursday is 2025-01-02, so it already counts as 2025.
    EXPECT_EQ(WeekOf(day).Label, c.week) << c.day;
    // Dates written year first sort as text in calendar order, so these two lines check that the
    // day lies from its week's Monday up to, but not including, the next Monday.
    EXPECT_LE(DayText(WeekOf(day).Monday * 86400), c.day);
    EXPECT_GT(DayText(WeekOf(day).Monday * 86400 + 7 * 86400), c.day);
  }
  // A game years before the rest: the weeks kept end at the last game's,
  // and the earlier games are counted apart.
  std::vector<HistoryEntry> spread = {Game("old", 1, 60), Game("new", 1, 60), Game("new", 1, 60)};
  // Moves the first game back 7300 days, over a thousand weeks, which is more than the weeks kept.
  spread[0].When -= 20 * 365 * 86400;
  const HistoryStats far = ComputeStats(spread, DayOf(spread[2].When));
  ASSERT_EQ(far.Weeks.size(), size_t{kWeeksKept});
  EXPECT_EQ(far.Weeks.back().Label, "2026-W53");
  EXPECT_EQ(far.Weeks.back().Games, 2);
  EXPECT_EQ(far.EarlierGames, 1);
  // Past the window, the oldest game leaves the median.
  std::vector<HistoryEntry> games;
  // Three slow games are followed by exactly one window's length of fast ones, a second apart to
  // fix their order. At the third game the median sees only 1000s, and at the last game the window
  // holds only 100s.
  for (int i = 0; i < static_cast<int>(kRunningWindow) + 3; ++i) {
    games.push_back(Game("g", 2, i < 3 ? 1000 : 100));
    games.back().When += i;
  }
  const std::vector<TimePoint> series = GradeSeries(games, 2);
  ASSERT_EQ(series.size(), kRunningWindow + 3);
  EXPECT_EQ(series[2].Running, 1000);
  EXPECT_EQ(series.back().Running, 100);
}
