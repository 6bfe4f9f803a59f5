// pzprv3 files: a solved board both ways, the forms the engine writes, what
// is refused and where, sums the format cannot hold, and published puzzles
// through our text, pzprv3 and our text again. The engine itself reads and
// writes these files in tests/pzpr.
#include "files/pzprv3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/text_file.h"
#include "model/errors.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

namespace {

// kUnique solved, as the engine saves it.
const std::string kUniqueSolved =
    "pzprv3\n"
    "kakuro\n"
    "2\n"
    "2\n"
    "0 4 3 \n"
    "4 . . \n"
    "3 . . \n"
    "3 1 \n"
    "1 2 \n";

Lines Text(const Lines& lines, bool withProgress) {
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, lines, withProgress);
  return PuzzleTextLines(*game.board, withProgress ? &game.clock : nullptr);
}

}  // namespace

TEST(Pzprv3, SolvedBoardBothWays) {
  const Lines file = SplitLines(kUniqueSolved);
  ASSERT_TRUE(IsPzprv3Text(file));
  EXPECT_FALSE(IsPzprv3Text(kUnique));

  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, file, true);
  const Board& b = *game.board;
  // The answers are a position: a move per digit, row by row, at 0 seconds.
  EXPECT_EQ(Text(kUnique, false), Text(file, false));
  ASSERT_EQ(b.MoveCount, 4);
  EXPECT_EQ(b.Moves[1].Row, 2);
  EXPECT_EQ(b.Moves[1].Col, 2);
  EXPECT_EQ(b.Moves[1].NewDigit, 3);
  EXPECT_EQ(b.Moves[4].Row, 3);
  EXPECT_EQ(b.Moves[4].Col, 3);
  EXPECT_EQ(b.Moves[4].NewDigit, 2);
  EXPECT_EQ(b.SolvedCount, b.RunCount);
  EXPECT_EQ(game.clock.ElapsedSeconds, 0);

  EXPECT_EQ(Pzprv3Text(b, true), kUniqueSolved);
  std::string problem = kUniqueSolved;
  problem.replace(problem.size() - 10, 10, ". . \n. . \n");
  EXPECT_EQ(Pzprv3Text(b, false), problem);

  // Read as a problem, the answers are not played.
  LoadPuzzleFromLines(game, quiet, file, false);
  EXPECT_EQ(game.board->MoveCount, 0);
  EXPECT_EQ(game.board->Cells[2][2].Digit, 0);
}

struct Form {
  const char* name;
  std::string file;
  Lines text;  // the puzzle text it stands for
};

// One board in the ways the engine may write it: 1 x 2 inside, a down sum
// over column 2, an across sum before row 2, and a black cell inside.
const Form kForms[] = {
    {"zero for no sum",
     "pzprv3\nkakuro\n1\n2\n0 7 0 \n7 . 0,0 \n. . \n",
     {"   2   3", "007000", "07..00"}},
    {"-1 for no sum, as read from an address",
     "pzprv3\nkakuro\n1\n2\n0 7 -1 \n7 . -1,-1 \n. . \n",
     {"   2   3", "007000", "07..00"}},
    {"sums on a black cell: across first",
     "pzprv3\nkakuro\n1\n2\n0 7 0 \n7 . 9,3 \n. . \n",
     {"   2   3", "007000", "07..39"}},
    {"a version, CR LF and a history after the answers",
     "pzprv3.1\r\nkakuro\r\n1\r\n2\r\n0 7 0 \r\n7 . 0,0 \r\n. . \r\nhistory:{\r\n \"type\": "
     "\"pzpr\"\r\n}\r\n",
     {"   2   3", "007000", "07..00"}},
    {"marks beside no answer, corner numbers, no final blank",
     "pzprv3\nkakuro\n1\n2\n0 7 0\n7 . 0,0\n+[1,,,] c\n",
     {"   2   3", "007000", "07..00"}},
    {"an answer, and one on a black cell that is no move",
     "pzprv3\nkakuro\n1\n2\n0 7 0 \n7 . 0,0 \n7 5 \n",
     {"   2   3", "007000", "07..00", "   1 0", "   2   2   7"}},
};

TEST(Pzprv3, ReadsTheFormsTheEngineWrites) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    try {
      EXPECT_EQ(PuzzleTextFromPzprv3(SplitLines(form.file)), form.text);
    } catch (const TesunaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

struct Refused {
  std::string file;
  bool convert;  // ConvertError, else RangeError
  int line;
  const char* says;
};

const std::string kHead = "pzprv3\nkakuro\n1\n2\n";

const Refused kRefused[] = {
    {"pzprv3\nslither\n5\n5\n", true, 0, "holds a 'slither' puzzle, not a cross-sum"},
    {"pzprv3\n", true, 0, "names no puzzle on its second line"},
    {"pzprv3\nkakuro\nx\n2\n", false, 3, "number of rows 'x' is not 1 to 125"},
    {"pzprv3\nkakuro\n1\n126\n", false, 4, "number of columns '126'"},
    {"pzprv3\nkakuro\n0\n2\n", false, 3, "number of rows '0'"},
    {kHead + "0 7 \n", false, 5, "clues of row 1 have 2 items; the board needs 3"},
    {kHead + "0 7 0 \n", false, 6, "clues of row 2 have 0 items"},
    {kHead + "0 7 0 \n7 . x \n. . \n", true, 6, "cell (2, 3) holds 'x'"},
    {kHead + "0 7 0 \n7 . 3;4 \n. . \n", true, 6, "cell (2, 3) holds '3;4'"},
    {kHead + "0 7 0 \n7 . 1,-2 \n. . \n", true, 6, "cell (2, 3) holds '-2'"},
    {kHead + "0 46 0 \n7 . 0,0 \n. . \n", false, 5, "cell (1, 2) has the sum 46, above 45"},
    {kHead + "0 7 0 \n7 . 0,0 \n. \n", false, 7, "answers of row 2 have 1 items"},
    {kHead + "0 7 0 \n7 . 0,0 \n0 . \n", true, 7, "answer of cell (2, 2) is '0'"},
    {kHead + "0 7 0 \n7 . 0,0 \n12 . \n", true, 7, "answer of cell (2, 2) is '12'"},
    {kHead + "0 7 0 \n7 . 0,0 \n.[1 . \n", true, 7, "answer of cell (2, 2) is '.[1'"},
    // Ten white cells after one clue: the file is read, the board refuses
    // it at the line of that row's clues.
    {"pzprv3\nkakuro\n1\n10\n0 0 0 0 0 0 0 0 0 0 0 \n45 . . . . . . . . . . \n"
     ". . . . . . . . . . \n",
     false, 6, "the run of clue (2, 1) has 10 cells"},
};

TEST(Pzprv3, RefusedFilesSayWhatAndWhere) {
  for (const Refused& bad : kRefused) {
    SCOPED_TRACE(bad.file);
    files::Position game;
    LoadObserver quiet;
    try {
      LoadPuzzleFromLines(game, quiet, SplitLines(bad.file), true);
      ADD_FAILURE() << "accepted";
    } catch (const TesunaError& e) {
      EXPECT_EQ(dynamic_cast<const ConvertError*>(&e) != nullptr, bad.convert) << e.what();
      EXPECT_EQ(e.line(), bad.line) << e.what();
      EXPECT_NE(e.detail().find(bad.says), std::string::npos) << e.what();
    }
  }
}

TEST(Pzprv3, SumsWithoutAPlaceAreLeftOutAndCounted) {
  // The corner's sums, an across sum in the clue row and a down sum in the
  // clue column; a down sum over a black cell is kept, unlike in an address.
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, {"   3   3", "117350", "4600..", "16...."}, false);
  int lost = -1;
  EXPECT_EQ(Pzprv3Text(*game.board, false, &lost),
            "pzprv3\nkakuro\n2\n2\n0 7 5 \n6 0,0 . \n6 . . \n. . \n. . \n");
  EXPECT_EQ(lost, 5);

  LoadPuzzleFromLines(game, quiet, {"   1   3", "000000"}, false);
  EXPECT_THROW(Pzprv3Text(*game.board, false), RangeError);
  LoadPuzzleFromLines(game, quiet, {"   2   2", "00..", "00.."}, false);
  try {
    Pzprv3Text(*game.board, false);
    ADD_FAILURE() << "a white clue row cell was written";
  } catch (const RangeError& e) {
    EXPECT_NE(e.detail().find("cell (1, 2) is white"), std::string::npos) << e.what();
  }
}

TEST(Pzprv3, SavedFileClearsDirtyAndReadsBack) {
  TempFolder folder;
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, TinySolvedPosition(75), true);
  game.board->Dirty = true;
  SavePzprv3File(*game.board, "tiny.txt", true);
  EXPECT_FALSE(game.board->Dirty);
  files::Position again;
  LoadPuzzleFromLines(again, quiet, ReadLines("tiny.txt"), true);
  EXPECT_EQ(again.board->SolvedCount, again.board->RunCount);
  EXPECT_EQ(again.board->MoveCount, 6);
  EXPECT_EQ(again.clock.ElapsedSeconds, 0);
  EXPECT_EQ(PuzzleTextLines(*again.board), PuzzleTextLines(*game.board));
}

TEST(Pzprv3, PublishedPuzzlesSurviveTextPzprv3Text) {
  const fs::path root = TESUNA_PUZZLES;
  // A missing folder fails rather than skips, so CI cannot pass without them.
  ASSERT_TRUE(fs::is_directory(root / "janko")) << "the published puzzles are not at " << root;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(root / "janko")) files.push_back(entry.path());
  for (const auto& entry : fs::directory_iterator(root / "large")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i < files.size(); i += 40) {
    SCOPED_TRACE(files[i].string());
    const Lines original = Text(ReadLines(files[i].string()), false);
    files::Position game;
    LoadObserver quiet;
    LoadPuzzleFromLines(game, quiet, original, false);
    int lost = -1;
    const Lines file = SplitLines(Pzprv3Text(*game.board, false, &lost));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Text(file, false), original);
  }
}
