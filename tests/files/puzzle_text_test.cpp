// The puzzle text format: the built-in puzzle, the reading rules, positions,
// failing texts that must change nothing, and safe saving.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/builtin.h"
#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/records.h"
#include "files/session.h"
#include "files/text_file.h"
#include "model/errors.h"
#include "model/moves.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

namespace {

std::string Written(const Game& g, bool withProgress) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  const bool ok = WritePuzzleText(f, *g.board, g.clock, withProgress);
  std::fclose(f);
  std::string text(data, size);
  std::free(data);
  EXPECT_TRUE(ok);
  return text;
}

class Reader : public ::testing::Test {
 protected:
  RecordingView host;
  Session session{host};
  Game& g = session.game();
  Board& b = *g.board;
  LoadObserver quiet;
};

}  // namespace

TEST_F(Reader, StartUpLoadOfTheBuiltinPuzzle) {
  TempFolder folder;  // where the start-up looks for its record file
  g.clock = Clock{0, 5, 6, 7};
  session.StartUp(BuiltinPuzzleLines());
  EXPECT_EQ(g.PuzzleName, "Tesuna000");
  EXPECT_EQ(b.Rows, 22);
  EXPECT_EQ(b.Cols, 32);
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_FALSE(b.Dirty);
  EXPECT_EQ(g.clock.BaseSeconds, 0);
  EXPECT_EQ(g.clock.ElapsedSeconds, 0);
  EXPECT_EQ(g.clock.BestSeconds, 0);  // the empty last line reads as 0 seconds
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"state loaded", "fit", "board", "events", "time 0",
                                      "state position", "time 0", "save off"}));
  // Read if there, never made: a best time makes it.
  EXPECT_TRUE(TempFolder::Names(folder.path).empty());
  EXPECT_EQ(g.RecordFileName, (folder.path / kRecordFile).string());
  // Line 1: "00" "40" "G0"; line 2: "03" ".." "..".
  EXPECT_EQ(b.Cells[1][1].Kind, ckBlack);
  EXPECT_EQ(b.Cells[1][2].DownSum, 4);
  EXPECT_EQ(b.Cells[1][3].DownSum, 16);
  EXPECT_EQ(b.Cells[2][1].AcrossSum, 3);
  EXPECT_EQ(b.Cells[2][2].Kind, ckWhite);
}

TEST_F(Reader, StartUpReportsRecordsItCannotHaveAndStillLoads) {
  TempFolder folder;
  fs::create_directory(folder.path / kRecordFile);  // no file to read
  session.StartUp(BuiltinPuzzleLines());
  ASSERT_GE(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0], "state loaded");
  EXPECT_EQ(host.calls[1].rfind("failed ", 0), 0u) << host.calls[1];
  EXPECT_NE(host.calls[1].find(kRecordFile), std::string::npos) << host.calls[1];
  EXPECT_EQ(b.Rows, 22);
  EXPECT_EQ(host.calls.back(), "save off");
}

TEST_F(Reader, BuiltinWritesBackWithoutItsEmptyLastLine) {
  session.LoadPuzzleFromLines(BuiltinPuzzleLines(), true);
  Lines expected = BuiltinPuzzleLines();
  expected.pop_back();
  EXPECT_EQ(Written(g, false), CrLf(expected));

  // Reading the written text gives the same cells.
  const Lines again = SplitLines(Written(g, false));
  Game h;
  LoadPuzzleFromLines(h, quiet, again, false);
  for (int r = 0; r <= b.Rows + 1; ++r) {
    for (int c = 0; c <= b.Cols + 1; ++c) {
      const TCell &x = b.Cells[r][c], &y = h.board->Cells[r][c];
      ASSERT_TRUE(x.Kind == y.Kind && x.DownSum == y.DownSum && x.AcrossSum == y.AcrossSum &&
                  x.DownRun == y.DownRun && x.AcrossRun == y.AcrossRun)
          << r << "," << c;
    }
  }
}

TEST_F(Reader, PositionAfter75SecondsWithOneMove) {
  session.LoadPuzzleFromLines(BuiltinPuzzleLines(), true);
  session.Place(2, 2, 1);
  g.clock.ElapsedSeconds = 75;
  Lines expected = BuiltinPuzzleLines();
  expected.back() = "   1 75";
  expected.push_back("   2   2   1");
  EXPECT_EQ(Written(g, true), CrLf(expected));

  // Read back: the move replays, the clock holds the saved time, and the
  // best time equals it so that the replay records nothing.
  RecordingView seen;
  Session other{seen};
  const Game& h = other.game();
  other.LoadPuzzleFromLines(expected, true);
  EXPECT_EQ(h.board->MoveCount, 1);
  EXPECT_EQ(h.board->Cells[2][2].Digit, 1);
  EXPECT_FALSE(h.board->Dirty);
  EXPECT_EQ(h.clock.BaseSeconds, 75);
  EXPECT_EQ(h.clock.ElapsedSeconds, 75);
  EXPECT_EQ(h.clock.BestSeconds, 75);
  EXPECT_EQ(seen.calls.back(), "time 75");
}

TEST_F(Reader, ProgressHeaderForNoMovesAndForManyMoves) {
  session.LoadPuzzleFromLines(kTiny, true);
  EXPECT_NE(Written(g, true).find("\r\n   0 0\r\n"), std::string::npos);

  for (int i = 0; i < 10000; ++i) PlaceDigit(b, quiet, 2, 2, (i & 1) ? 0 : 1);
  g.clock.ElapsedSeconds = 12;
  const Lines lines = SplitLines(Written(g, true));
  ASSERT_EQ(lines.size(), 4u + 1 + 10000);
  EXPECT_EQ(lines[4], "10000 12");
  Game h;
  LoadPuzzleFromLines(h, quiet, lines, true);
  EXPECT_EQ(h.board->MoveCount, 10000);
  EXPECT_EQ(h.clock.ElapsedSeconds, 12);
}

TEST_F(Reader, HeaderReadingRules) {
  const struct {
    const char* header;
    int rows, cols;
  } cases[] = {
      {"   3", 3, 3},                      // one number: the second read sees it again
      {"  2  3", 2, 3},    {"2,3", 2, 3},  // any stopping character separates
      {" 300   3", 44, 3},                 // low 8 bits
      {"+2 -254", 2, 2},                   // -254 is 2 in the low 8 bits
  };
  for (const auto& c : cases) {
    Game h;
    Lines lines = {c.header};
    for (int r = 0; r < c.rows; ++r) lines.push_back(std::string(2 * c.cols, '.'));
    LoadPuzzleFromLines(h, quiet, lines, false);
    EXPECT_EQ(h.board->Rows, c.rows) << c.header;
    EXPECT_EQ(h.board->Cols, c.cols) << c.header;
  }
}

TEST_F(Reader, RowReadingRules) {
  // A white cell at the end may be a single "."; characters past the last
  // pair are ignored; any pair not starting with "." is black.
  session.LoadPuzzleFromLines({"   2   3", "000000", "0A...xyz"}, false);
  EXPECT_EQ(b.Cells[2][1].AcrossSum, 10);
  EXPECT_EQ(b.Cells[2][3].Kind, ckWhite);
  session.LoadPuzzleFromLines({"   2   3", "00.z00", "0A..."}, false);
  EXPECT_EQ(b.Cells[1][2].Kind, ckWhite);  // ".z": the second character is not read
  EXPECT_EQ(b.Cells[2][3].Kind, ckWhite);
}

TEST_F(Reader, ProblemReadWithProgressResetsPlayButLeavesButtons) {
  session.LoadPuzzleFromLines(kTiny, true);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"fit", "board", "events", "time 0"}));

  // An extra empty line makes it a position with no moves at 0 seconds.
  host.calls.clear();
  Lines position = kTiny;
  position.push_back("");
  g.clock.BestSeconds = 99;
  session.LoadPuzzleFromLines(position, true);
  EXPECT_EQ(host.calls[4], "state position");
  EXPECT_EQ(g.clock.BestSeconds, 0);

  // Without progress the command set is the problem's.
  host.calls.clear();
  session.LoadPuzzleFromLines(position, false);
  EXPECT_EQ(host.calls.back(), "state loaded");
}

TEST_F(Reader, ReplayRefusesOnlyWhatTheRunsRefuseAndReadsMissingLinesAsFrameMoves) {
  Lines lines = kTiny;
  lines.push_back("  10 30");
  lines.push_back("   2   2   1");
  lines.push_back("   2   3   1");  // 1 already in the run: refused
  lines.push_back(" 258 259   2");  // low 8 bits: (2, 3)
  // Clue cells replay as they stand: each digit counts in the runs the clue
  // heads, and here makes them meet their clues.
  lines.push_back("   1   2   2");
  lines.push_back("   2   1   1");  // 1 already in the across run: refused
  lines.push_back("   2   1   3");
  lines.push_back("   0   3   5");  // a frame cell has no runs: kept as it stands
  lines.push_back(" 127  40   4");  // beyond the board, inside the grid: likewise
  // two lines missing: each replays as (0, 0, 0)
  session.LoadPuzzleFromLines(lines, true);
  EXPECT_EQ(b.MoveCount, 8);
  EXPECT_EQ(b.Cells[2][3].Digit, 2);
  EXPECT_EQ(b.Cells[1][2].Digit, 2);
  EXPECT_EQ(b.Cells[2][1].Digit, 3);
  EXPECT_EQ(b.Cells[127][40].Digit, 4);
  EXPECT_EQ(b.Runs[b.Cells[1][2].DownRun].Total, 3);
  EXPECT_EQ(b.Runs[b.Cells[2][1].AcrossRun].Total, 6);
  EXPECT_EQ(b.SolvedCount, 2);
  const TMove want[] = {{2, 2, 0, 1}, {2, 3, 0, 2},    {1, 2, 0, 2}, {2, 1, 0, 3},
                        {0, 3, 0, 5}, {127, 40, 0, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  for (int i = 1; i <= 8; ++i) {
    const TMove& m = b.Moves[i];
    const TMove& w = want[i - 1];
    EXPECT_TRUE(m.Row == w.Row && m.Col == w.Col && m.OldDigit == w.OldDigit &&
                m.NewDigit == w.NewDigit)
        << "move " << i;
  }
}

// A position written by a program that keeps moves on cells played and
// later made black, or on cells past a board that shrank, loads to the same
// position and saves back the same move list.
TEST_F(Reader, MovesOnBlackAndFarCellsSaveBackAsTheyWereRead) {
  const Lines position = {"   3   4",     "00304050",     "06....00",     "00......",    "   4 61",
                          "   2   2   1", "   2   4   5", "   3   2   2", "   5   5   7"};
  // An earlier, larger board leaves white cells with links to its runs
  // beyond the frame of this one: the move there must not reach them.
  session.LoadPuzzleFromLines(BuiltinPuzzleLines(), true);
  PlaceDigit(b, quiet, 5, 5, 3);
  session.LoadPuzzleFromLines(position, true);
  EXPECT_EQ(b.MoveCount, 4);
  EXPECT_EQ(b.Cells[2][4].Digit, 5);  // black now, with no runs of its own
  EXPECT_EQ(b.Runs[b.Cells[2][1].AcrossRun].Total, 1);
  EXPECT_EQ(b.Runs[b.Cells[1][2].DownRun].Total, 3);
  EXPECT_EQ(b.SolvedCount, 1);
  EXPECT_EQ(b.Cells[5][5].Digit, 7);
  EXPECT_EQ(Written(g, true), CrLf(position));

  // The same text on a fresh game gives the same cells.
  Game fresh;
  LoadPuzzleFromLines(fresh, quiet, position, true);
  for (int r = 0; r < kGridSize; ++r) {
    for (int c = 0; c < kGridSize; ++c) {
      const TCell &x = fresh.board->Cells[r][c], &y = b.Cells[r][c];
      ASSERT_TRUE(x.Kind == y.Kind && x.Digit == y.Digit && x.DownRun == y.DownRun &&
                  x.AcrossRun == y.AcrossRun)
          << r << "," << c;
    }
  }
}

// Every text that fails to load names its line and leaves the board, the
// runs, the undo stack, the clock and the buttons as they were.
TEST_F(Reader, FailingTextsChangeNothing) {
  auto with = [](Lines base, const Lines& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const struct {
    const char* what;
    Lines text;
    int line;
  } cases[] = {
      {"size above 126", {" 127   3"}, 1},
      // No rows or no columns: an empty file, or one that is no puzzle.
      {"empty text", {}, 1},
      {"no number", {"\x89PNG"}, 1},
      {"no columns", {"   3   0", "", "", ""}, 1},
      {"size 256 is 0", {" 256"}, 1},
      {"size -1 is 255", {"  -1   3"}, 1},
      {"short row line", {"   3   4", "00304050", "06....", "00......"}, 3},
      {"missing row line", {"   3   4", "00304050", "06......"}, 4},
      {"character outside the alphabet", {"   3   4", "00304050", "0-......", "00......"}, 3},
      {"non-ASCII byte", {"   3   4", "00304050", "0\x82......", "00......"}, 3},
      {"sum above 45", {"   3   4", "00304050", "0k......", "00......"}, 3},
      {"z as a down sum", {"   3   4", "z0304050", "06......", "00......"}, 2},
      {"run of ten cells", {"   2  12", "000000000000000000000000", "0j......................"}, 3},
      {"move digit above 9", with(kTiny, {"   1   0", "   2   2  10"}), 6},
      {"move row above 127", with(kTiny, {"   1   0", " 128   2   1"}), 6},
      {"move column above 127", with(kTiny, {"   2   0", "   2   2   1", "   2 200   1"}), 7},
      {"number too long", with(kTiny, {"99999999999 0"}), 5},
      {"mark on a black cell", with(kTiny, {"   0 0", "marks 1", "   1   2 1"}), 7},
      {"mark digit 0", with(kTiny, {"   0 0", "marks 1", "   2   2 10"}), 7},
      {"fewer marks than counted", with(kTiny, {"   1 0", "   2   2   1", "marks 2", "   2   3 2"}),
       9},
  };
  LoadPuzzleFromLines(g, quiet, BuiltinPuzzleLines(), true);
  PlaceDigit(b, quiet, 2, 2, 1);
  g.marks->Digits[2][3] = 6;
  g.clock = Clock{1.5, 10, 11, 12};
  std::vector<unsigned char> before(sizeof(Board));
  std::memcpy(before.data(), &b, sizeof(Board));

  for (const auto& c : cases) {
    host.calls.clear();
    try {
      session.LoadPuzzleFromLines(c.text, true);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const TesunaError& e) {
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
    }
    EXPECT_TRUE(host.calls.empty()) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), &b, sizeof(Board)), 0) << c.what;
    EXPECT_EQ(g.clock.BaseSeconds, 10) << c.what;
    EXPECT_EQ(g.clock.ElapsedSeconds, 11) << c.what;
    EXPECT_EQ(g.clock.BestSeconds, 12) << c.what;
    EXPECT_EQ(g.marks->Digits[2][3], 6) << c.what;
  }
}

TEST(Replay, OverflowingTheUndoStackFailsTheWholeLoad) {
  Lines lines = kTiny;
  lines.push_back("65536 0");  // every missing move line is an accepted (0, 0, 0)
  Game g;
  LoadObserver quiet;
  LoadPuzzleFromLines(g, quiet, BuiltinPuzzleLines(), true);
  try {
    LoadPuzzleFromLines(g, quiet, lines, true);
    FAIL() << "loaded";
  } catch (const OverflowError& e) {
    EXPECT_EQ(e.line(), 5 + 65536);
  }
  EXPECT_EQ(g.board->Rows, 22);
}

class Saving : public ::testing::Test {
 protected:
  TempFolder folder;
  const fs::path& dir = folder.path;
  Game g;
  LoadObserver quiet;

  void SetUp() override { LoadPuzzleFromLines(g, quiet, kTiny, true); }
};

TEST_F(Saving, WritesTheTextAndClearsDirty) {
  g.board->Dirty = true;
  const fs::path target = dir / "Tesuna001.txt";
  SavePuzzleFile(*g.board, g.clock, target.string(), false);
  EXPECT_FALSE(g.board->Dirty);
  EXPECT_EQ(TempFolder::Read(target), CrLf(kTiny));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Saving, FailedWritesKeepTheEarlierFileAndDirty) {
  const fs::path target = dir / "Tesuna001.txt";
  std::ofstream(target, std::ios::binary) << "earlier";
  g.board->Dirty = true;

  // The writer fails half way: the earlier file stays whole, no temporary is left.
  try {
    ReplaceFile(target.string(), [](std::FILE* f) {
      std::fputs("half", f);
      return false;
    });
    FAIL() << "reported success";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), target.string());
  }
  EXPECT_EQ(TempFolder::Read(target), "earlier");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // A folder that does not exist, and a target that is a folder.
  for (const fs::path& bad : {dir / "missing" / "x.txt", dir / "sub"}) {
    fs::create_directories(dir / "sub");
    EXPECT_THROW(SavePuzzleFile(*g.board, g.clock, bad.string(), true), InOutError) << bad;
    EXPECT_TRUE(g.board->Dirty);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
}

TEST_F(Saving, AReadOnlyTargetIsRefusedAndKept) {
  // Without a write bit for the owner, whoever saves, root included; a
  // write bit for others only does not help the owner.
  for (const fs::perms mode : {fs::perms(0444), fs::perms(0466)}) {
    const fs::path target = dir / "Tesuna001.txt";
    fs::remove(target);
    std::ofstream(target, std::ios::binary) << "earlier";
    fs::permissions(target, mode);
    g.board->Dirty = true;
    try {
      SavePuzzleFile(*g.board, g.clock, target.string(), true);
      FAIL() << "saved over mode " << std::oct << static_cast<int>(mode);
    } catch (const InOutError& e) {
      EXPECT_EQ(e.file(), target.string());
    }
    EXPECT_EQ(TempFolder::Read(target), "earlier");
    EXPECT_EQ(fs::status(target).permissions(), mode);
    EXPECT_TRUE(g.board->Dirty);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
}

TEST_F(Saving, LinksAreWrittenThroughAndStayLinks) {
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "real.txt", std::ios::binary) << "earlier";
  fs::permissions(dir / "real.txt", fs::perms(0640));
  // Each relative link is read from its own folder: sub/b.txt names dir/real.txt.
  fs::create_symlink("../real.txt", dir / "sub" / "b.txt");
  fs::create_symlink("sub/b.txt", dir / "a.txt");
  fs::create_symlink(dir / "real.txt", dir / "absolute.txt");
  fs::create_symlink("new.txt", dir / "dangling.txt");

  struct Case {
    const char* link;
    const char* file;  // what the link leads to
  };
  for (const Case& c : {Case{"a.txt", "real.txt"}, Case{"absolute.txt", "real.txt"},
                        Case{"dangling.txt", "new.txt"}}) {
    SavePuzzleFile(*g.board, g.clock, (dir / c.link).string(), false);
    EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
    EXPECT_EQ(TempFolder::Read(dir / c.file), CrLf(kTiny)) << c.link;
    std::ofstream(dir / c.file, std::ios::binary) << "earlier";
  }
  EXPECT_TRUE(fs::is_symlink(dir / "sub" / "b.txt"));
  EXPECT_EQ(fs::read_symlink(dir / "a.txt"), "sub/b.txt");
  EXPECT_EQ(fs::status(dir / "real.txt").permissions(), fs::perms(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);

  // A read-only file behind a link, and a link into a missing folder: refused
  // and the link kept.
  fs::permissions(dir / "real.txt", fs::perms(0444));
  fs::create_symlink("missing/new.txt", dir / "nowhere.txt");
  for (const char* link : {"a.txt", "nowhere.txt"}) {
    try {
      SavePuzzleFile(*g.board, g.clock, (dir / link).string(), false);
      FAIL() << "saved through " << link;
    } catch (const InOutError& e) {
      EXPECT_EQ(e.file(), (dir / link).string());
    }
    EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
  }
  EXPECT_EQ(TempFolder::Read(dir / "real.txt"), "earlier");
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 7);
}

TEST_F(Saving, ALinkLoopIsRefused) {
  fs::create_symlink("b.txt", dir / "a.txt");
  fs::create_symlink("a.txt", dir / "b.txt");
  EXPECT_THROW(SavePuzzleFile(*g.board, g.clock, (dir / "a.txt").string(), false), InOutError);
  EXPECT_TRUE(fs::is_symlink(dir / "a.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "b.txt"));
}

// Millions of empty lines are counted and refused before they are built.
TEST_F(Saving, AFileOfMoreLinesThanAnyPuzzleIsRefused) {
  const std::string atTheCap(kMaxTextLines, '\n');
  const fs::path file = dir / "many.txt";
  struct Case {
    std::string text;
    bool refused;
  };
  for (const Case& c :
       {Case{atTheCap, false}, Case{std::string(kMaxTextLines - 1, '\n') + "x", false},
        Case{atTheCap + "\n", true}, Case{atTheCap + "x", true},
        Case{std::string(kMaxTextLines, '\r') + "\r\n", true}}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    try {
      const Lines lines = ReadLines(file.string());
      EXPECT_FALSE(c.refused) << c.text.size() << " bytes";
      EXPECT_EQ(lines.size(), kMaxTextLines);
    } catch (const InOutError& e) {
      EXPECT_TRUE(c.refused) << c.text.size() << " bytes";
      EXPECT_EQ(e.file(), file.string());
      EXPECT_NE(e.detail().find("too many lines"), std::string::npos) << e.detail();
    }
  }
}

TEST(TextFile, SplitsOnEveryKindOfLineEnd) {
  const std::pair<std::string, Lines> cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n\r", {"", ""}},
      {"\r\r\n\n", {"", "", ""}},
      {"", {}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& [text, lines] : cases) {
    EXPECT_EQ(SplitLines(text), lines) << text;
    // The count that guards a read must be the count of the lines built.
    EXPECT_EQ(CountLines(text), lines.size()) << text;
  }
}
