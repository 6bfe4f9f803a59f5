// The puzzle text format on a plain game: a replay too long for the undo
// stack, safe saving, and the line ends a text may use.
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
#include "files/text_file.h"
#include "model/errors.h"
#include "model/moves.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

TEST(Replay, OverflowingTheUndoStackFailsTheWholeLoad) {
  Lines lines = kTiny;
  lines.push_back("65536 0");  // every missing move line is an accepted (0, 0, 0)
  files::Position g;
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
  files::Position g;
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
