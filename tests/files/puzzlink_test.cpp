// puzz.link addresses: the published example both ways, edge cases of the
// format, sums the address cannot hold, refused addresses and a sample of the
// published puzzles through file, address and file.
#include "files/puzzlink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/text_file.h"
#include "model/errors.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

namespace {

// The example the player publishes, and the same problem in our format.
const std::string kExampleUrl = "https://puzz.link/p?kakuro/6/5/Dclh4t9fl3-p-gl-alJeC3BgG";
const Lines kExample = {
    "   6   7",        //
    "0000T0E000M030",  // down 29, 14, 22, 3 over columns 3, 4, 6, 7
    "00NC....H4....",  //
    "0L............",  //
    "0G....9F....30",  //
    "0Q............",  //
    "000G....0A....",
};

std::string Written(const Board& b) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  const bool ok = WritePuzzleText(f, b, Clock{}, false);
  std::fclose(f);
  std::string text(data, size);
  std::free(data);
  EXPECT_TRUE(ok);
  return text;
}

// The problem text of lines as the writer gives it back.
std::string Loaded(const Lines& lines) {
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, lines, false);
  return Written(*game.board);
}

std::string Decoded(const std::string& url) {
  files::Position game;
  DecodePuzzLink(*game.board, url);
  return Written(*game.board);
}

std::string Encoded(const Lines& lines, int* lost = nullptr) {
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, lines, false);
  return EncodePuzzLink(*game.board, lost);
}

TEST(PuzzLink, PublishedExampleBothWays) {
  EXPECT_EQ(Encoded(kExample), kExampleUrl);
  EXPECT_EQ(Decoded(kExampleUrl), Loaded(kExample));

  // Decoding lays the board out as a load does, runs included.
  files::Position fromUrl, fromFile;
  LoadObserver quiet;
  DecodePuzzLink(*fromUrl.board, kExampleUrl);
  LoadPuzzleFromLines(fromFile, quiet, kExample, false);
  const Board &x = *fromUrl.board, &y = *fromFile.board;
  ASSERT_EQ(x.RunCount, y.RunCount);
  for (int k = 1; k <= x.RunCount; ++k) {
    EXPECT_EQ(x.Runs[k].ClueRow, y.Runs[k].ClueRow);
    EXPECT_EQ(x.Runs[k].ClueCol, y.Runs[k].ClueCol);
    EXPECT_EQ(x.Runs[k].Length, y.Runs[k].Length);
    EXPECT_EQ(x.Runs[k].Target, y.Runs[k].Target);
  }
  EXPECT_EQ(x.MoveCount, 0);
  EXPECT_FALSE(x.Dirty);
}

struct Case {
  const char* name;
  std::string url;        // as read
  Lines lines;            // the problem it stands for
  std::string canonical;  // as written back
};

const std::string kLongRow = "https://puzz.link/p?kakuro/17/1/zk" + std::string(18, '-');

const Case kCases[] = {
    {"smallest board, white",
     "https://puzz.link/p?kakuro/1/1/k5-",
     {"   2   2", "0050", "00.."},
     "https://puzz.link/p?kakuro/1/1/k5-"},
    {"smallest board, black",
     "https://puzz.link/p?kakuro/1/1/.",
     {"   2   2", "0000", "0000"},
     "https://puzz.link/p?kakuro/1/1/."},
    // A run crosses row ends and is split at 16: 25 = 'z' 16 + 's' 9.
    {"run over rows longer than 16",
     "https://puzz.link/p?kakuro/5/5/zsffffffffff",
     {"   6   6", "00F0F0F0F0F0", "0F..........", "0F..........", "0F..........", "0F..........",
      "0F.........."},
     "https://puzz.link/p?kakuro/5/5/zsffffffffff"},
    {"one row of 17 white cells without sums",
     kLongRow,
     {"   2  18", "000000000000000000000000000000000000", "00" + std::string(34, '.')},
     kLongRow},
    // Older addresses write 0 for "no sum", in the cells and in the sums.
    {"old zero form",
     "https://puzz.link/p?kakuro/3/1/00l30",
     {"   2   4", "00003000", "0000...."},
     "https://puzz.link/p?kakuro/3/1/.l3-"},
    {"black cell with two blank sums",
     "https://puzz.link/p?kakuro/2/1/--k-",
     {"   2   3", "000000", "0000.."},
     "https://puzz.link/p?kakuro/2/1/.k-"},
    // Every range of the sum digits: 9, 10, 19, 20, 45, and the final white run.
    {"sum digits and a final white run",
     "https://puzz.link/p?kakuro/3/2/9ajAZ-.l",
     {"   3   4", "00000000", "009AJKj0", "0000...."},
     "https://puzz.link/p?kakuro/3/2/9ajAZ-.l"},
    {"pzv.jp, http, blanks and a final slash",
     "  http://pzv.jp/p.html?kakuro/1/1/k5-/\n",
     {"   2   2", "0050", "00.."},
     "https://puzz.link/p?kakuro/1/1/k5-"},
    {"no scheme",
     "puzz.link/p?kakuro/1/1/k-7",
     {"   2   2", "0000", "07.."},
     "https://puzz.link/p?kakuro/1/1/k-7"},
    {"the editor's link",
     "https://puzz.link/p?kakuro_edit/1/1/k5-",
     {"   2   2", "0050", "00.."},
     "https://puzz.link/p?kakuro/1/1/k5-"},
    {"the player's link on p.html, no scheme",
     "puzz.link/p.html?kakuro_play/1/1/k5-",
     {"   2   2", "0050", "00.."},
     "https://puzz.link/p?kakuro/1/1/k5-"},
    {"the engine's options before the puzzle",
     "http://pzv.jp/p?type=editor&kakuro/1/1/k5-",
     {"   2   2", "0050", "00.."},
     "https://puzz.link/p?kakuro/1/1/k5-"},
};

TEST(PuzzLink, EdgeCasesBothWays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    try {
      EXPECT_EQ(Decoded(c.url), Loaded(c.lines));
      EXPECT_EQ(Encoded(c.lines), c.canonical);
    } catch (const TesunaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(PuzzLink, SumsHeadingNoWhiteCellAreLeftOutAndCounted) {
  // The corner's sums, an across sum in the clue row, a down sum in the
  // clue column and a clue row sum over a black cell head nothing.
  const Lines lines = {"   3   3", "117350", "0400..", "06...."};
  int lost = -1;
  EXPECT_EQ(Encoded(lines, &lost), "https://puzz.link/p?kakuro/2/2/.m56");
  EXPECT_EQ(lost, 5);
  EXPECT_EQ(Encoded(kExample, &lost), kExampleUrl);
  EXPECT_EQ(lost, 0);
}

TEST(PuzzLink, RefusesBoardsTheAddressCannotHold) {
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, {"   1   3", "000000"}, false);
  EXPECT_THROW(EncodePuzzLink(*game.board), RangeError);
  LoadPuzzleFromLines(game, quiet, {"   2   2", "00..", "00.."}, false);
  EXPECT_THROW(EncodePuzzLink(*game.board), RangeError);  // a white clue row cell
}

struct Bad {
  std::string url;
  bool convert;  // ConvertError, else RangeError
  const char* says;
};

const Bad kBad[] = {
    {"", true, "not a puzz.link or pzv.jp puzzle address"},
    {"https://example.com/p?kakuro/1/1/k5-", true, "not a puzz.link or pzv.jp"},
    {"https://puzz.link/list.html?kakuro/1/1/k5-", true, "not a puzz.link or pzv.jp"},
    {"https://puzz.link/p?nurikabe/5/5/g", true, "'nurikabe' puzzle, not a cross-sum"},
    {"https://puzz.link/p?slither_edit/5/5/g", true, "'slither' puzzle, not a cross-sum"},
    {"puzz.link/p?type=player&heyawake_play/5/5/g", true, "'heyawake' puzzle"},
    {"https://puzz.link/p?kakuro_edits/1/1/k5-", true, "'kakuro_edits' puzzle"},
    {"https://puzz.link/p?pzprv3/kakuro/1/1/0%205%20/0%20.%20/.%20/", true,
     "holds a whole pzprv3 file"},
    {"https://puzz.link/p?kakuro/1/1", true, "2 parts after 'kakuro'; it needs 3"},
    {"https://puzz.link/p?kakuro/1/1/k5-/x", true, "4 parts after 'kakuro'"},
    {"https://puzz.link/p?kakuro/x/1/k5-", true, "number of columns is 'x', not a number"},
    {"https://puzz.link/p?kakuro/1/-1/k5-", true, "number of rows is '-1'"},
    {"https://puzz.link/p?kakuro/0/1/", false, "0 columns; from 1 to 125"},
    {"https://puzz.link/p?kakuro/1/126/", false, "126 rows; from 1 to 125"},
    {"https://puzz.link/p?kakuro/99999999999/1/", false, "99999999999 columns"},
    {"https://puzz.link/p?", true, "names no puzzle"},
    {"https://puzz.link/p?kakuro/2/2/l", false, "the cells end after 2 of 4"},
    {"https://puzz.link/p?kakuro/1/1/l--", false, "2 white cells ('l') at character 1 goes past"},
    {"https://puzz.link/p?kakuro/1/1/#", true, "'#' at character 1 is not a run of white cells"},
    {"https://puzz.link/p?kakuro/1/1/3", false, "ends before the across sum of cell (2, 2)"},
    {"https://puzz.link/p?kakuro/1/1/3k", true, "across sum of cell (2, 2) is 'k' (character 2)"},
    {"https://puzz.link/p?kakuro/1/1/k5", false, "ends before the across sum of row 2"},
    {"https://puzz.link/p?kakuro/1/1/k.-", true, "down sum of column 2 is '.'"},
    {"https://puzz.link/p?kakuro/1/1/k5-5", false, "1 characters follow the last sum"},
    // Ten white cells under one sum: the address is fine, the board is not.
    {"https://puzz.link/p?kakuro/10/1/t" + std::string(10, '-') + "J", false,
     "the run of clue (2, 1) has 10 cells"},
};

TEST(PuzzLink, BadAddressesSayWhatIsWrong) {
  files::Position game;
  for (const Bad& bad : kBad) {
    SCOPED_TRACE(bad.url);
    try {
      DecodePuzzLink(*game.board, bad.url);
      ADD_FAILURE() << "accepted";
    } catch (const TesunaError& e) {
      EXPECT_EQ(dynamic_cast<const ConvertError*>(&e) != nullptr, bad.convert) << e.what();
      EXPECT_NE(e.detail().find(bad.says), std::string::npos) << e.what();
    }
  }
}

TEST(PuzzLink, PublishedPuzzlesSurviveFileUrlFile) {
  // Every 50th of the collection, sizes from 6 x 6 up; scripts/url_roundtrip
  // runs all of them.
  const fs::path root = TESUNA_PUZZLES;
  // A missing folder fails rather than skips, so CI cannot pass without them.
  ASSERT_TRUE(fs::is_directory(root / "janko")) << "the published puzzles are not at " << root;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(root / "janko")) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 999u);
  for (size_t i = 0; i < files.size(); i += 50) {
    SCOPED_TRACE(files[i].string());
    const Lines lines = ReadLines(files[i].string());
    const std::string url = Encoded(lines);
    EXPECT_EQ(Decoded(url), Loaded(lines));
    // The problem text itself, not only the board it loads to.
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    EXPECT_EQ(Decoded(url), text);
  }
}

}  // namespace

// One problem, 1 x 1 inside with an across sum of 5, in every form of link;
// those carrying a whole file carry its answer too.
const Lines kOneCell = {"   2   2", "0050", "00.."};
const Lines kOneCellSolved = {"   2   2", "0050", "00..", "   1 0", "   2   2   5"};

struct LinkForm {
  std::string url;
  Lines text;  // what it reads as
  bool position;
};

const LinkForm kLinkForms[] = {
    {"https://puzz.link/p?kakuro/1/1/k5-", kOneCell, false},
    {"puzz.link/p?kakuro_edit/1/1/k5-", kOneCell, false},
    {"http://pzv.jp/p.html?kakuro_play/1/1/k5-/", kOneCell, false},
    {"https://puzz.link/p?pzprv3/kakuro/1/1/0%205%20/0%20.%20/.%20/", kOneCell, false},
    {"https://puzz.link/p?pzprv3/kakuro/1/1/0%205%20/0%20.%20/5%20/", kOneCellSolved, true},
    {"pzv.jp/p.html?type=player&pzprv3.1/kakuro/1/1/0 5 /0 . /5 /history:%7B%7D/", kOneCellSolved,
     true},
};

TEST(PuzzLink, EveryLinkFormReads) {
  for (const LinkForm& form : kLinkForms) {
    SCOPED_TRACE(form.url);
    try {
      const LinkedPuzzle linked = ReadPuzzLink(form.url);
      EXPECT_EQ(linked.Text, form.text);
      EXPECT_EQ(linked.Position, form.position);
    } catch (const TesunaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(PuzzLink, BadFileLinksSayWhatIsWrongWithoutALine) {
  const Bad kBadFiles[] = {
      {"https://puzz.link/p?pzprv3/slither/5/5/", true, "'slither' puzzle, not a cross-sum"},
      {"https://puzz.link/p?pzprv3/kakuro/1/1/0%2G", true, "'%2G' in the address"},
      {"https://puzz.link/p?pzprv3/kakuro/1/1/0%2", true, "'%2' in the address"},
      {"https://puzz.link/p?pzprv3/kakuro/1/1/0%205%20/0%20x%20/.%20/", true,
       "cell (2, 2) holds 'x'"},
      {"https://puzz.link/p?pzprv3/kakuro/1/1/0%205%20/0%20.%20/", false,
       "answers of row 2 have 0 items"},
      {"https://puzz.link/p?nurikabe/5/5/g", true, "'nurikabe' puzzle"},
  };
  for (const Bad& bad : kBadFiles) {
    SCOPED_TRACE(bad.url);
    try {
      ReadPuzzLink(bad.url);
      ADD_FAILURE() << "accepted";
    } catch (const TesunaError& e) {
      EXPECT_EQ(dynamic_cast<const ConvertError*>(&e) != nullptr, bad.convert) << e.what();
      EXPECT_EQ(e.line(), 0) << e.what();
      EXPECT_NE(e.detail().find(bad.says), std::string::npos) << e.what();
    }
  }
}
