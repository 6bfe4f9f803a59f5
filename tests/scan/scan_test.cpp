// The picture reader on pictures made here: our window's and our print's
// styles drawn by the programs themselves, the web players' style, a
// turned and blurred photo, and the pictures it must refuse.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bench/scan_pictures.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "model/errors.h"
#include "scan/picture_file.h"
#include "scan/picture_reader.h"
#include "temp_folder.h"

using namespace model;
using namespace scan;

namespace {

const std::string kPuzzle = std::string(TESUNA_PUZZLES) + "/janko/334_12x12.txt";

void LoadPuzzle(files::Position& game, const std::string& path) {
  files::LoadObserver quiet;
  files::LoadPuzzleFromLines(game, quiet, files::ReadLines(path), false);
}

// The cells that differ, as "r,c" words, so that a failure shows where.
std::string Differences(const Board& read, const Board& truth) {
  if (read.Rows != truth.Rows || read.Cols != truth.Cols)
    return "size " + std::to_string(read.Rows) + " x " + std::to_string(read.Cols);
  std::string out;
  for (int r = 1; r <= truth.Rows; ++r)
    for (int c = 1; c <= truth.Cols; ++c) {
      const TCell &a = read.Cells[r][c], &b = truth.Cells[r][c];
      const bool black = b.Kind == ckBlack;
      if ((a.Kind == ckBlack) != black ||
          (black && (a.DownSum != b.DownSum || a.AcrossSum != b.AcrossSum)))
        out += std::to_string(r) + "," + std::to_string(c) + " ";
    }
  return out;
}

void ReadBytes(const std::vector<uint8_t>& bytes, Board& board, PictureReading& reading) {
  ReadPuzzlePicture(bytes.data(), bytes.size(), board, reading);
}

Fault FaultOf(const std::vector<uint8_t>& bytes) {
  auto board = std::make_unique<Board>();
  PictureReading reading;
  try {
    ReadBytes(bytes, *board, reading);
  } catch (const TesunaError& e) {
    return e.fault();
  }
  return Fault::Count;
}

struct StyleCase {
  const char* name;
  cv::Mat (*draw)(const Board& truth, const std::string& folder);
  pictures::Harm harm;
};

// Draws c's picture of truth in the current folder, harmed as c says (on a
// desk around it) when harm is set, reads it, and tells what was read
// otherwise than truth holds.
std::string ReadBackDifferences(const StyleCase& c, const Board& truth, bool harm,
                                PictureReading& reading) {
  cv::Mat picture = c.draw(truth, std::filesystem::current_path().string());
  if (picture.empty()) return "no picture drawn";
  if (harm) picture = pictures::DoHarm(picture, c.harm, 1);
  auto board = std::make_unique<Board>();
  ReadBytes(pictures::Encode(picture, 0), *board, reading);
  return Differences(*board, truth);
}

TEST(PictureReader, ReadsEachStyleBackClueForClue) {
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  const StyleCase cases[] = {
      {"window",
       [](const Board& b, const std::string& folder) {
         return pictures::DrawWindowStyle(TESUNA_RENDER, kPuzzle, b.Rows, b.Cols, 20, folder);
       },
       {}},
      {"print at 150 dpi",
       [](const Board&, const std::string& folder) {
         return pictures::DrawPrintStyle(TESUNA_CLI, kPuzzle, 150, folder);
       },
       {}},
      {"triangles in Nimbus Sans",
       [](const Board& b, const std::string&) {
         return pictures::DrawTriangleStyle(
             b, 40, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
       },
       {}},
      {"print turned, slanted and blurred",
       [](const Board&, const std::string& folder) {
         return pictures::DrawPrintStyle(TESUNA_CLI, kPuzzle, 200, folder);
       },
       {3.5, 0.03, 0.8, 0, 0}},
  };
  TempFolder folder;
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    PictureReading reading;
    EXPECT_EQ(ReadBackDifferences(c, *truth.board, true, reading), "");
    EXPECT_EQ(reading.Count, solver::SolutionCount::One);
  }
}

// Sums 5 to 7 pixels high: the web players' style in 24-pixel cells, in a
// font the classifier was not trained on, where the faint strokes of a 1
// or a 2 break up and sums stand against the lines; and the window's
// smallest unit, whose discs the blur of straightening joins to the
// cells' outlines.
TEST(PictureReader, ReadsTheSmallSumsOfSmallCells) {
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  const StyleCase cases[] = {
      {"triangles in Liberation Sans, 24-pixel cells",
       [](const Board& b, const std::string&) {
         return pictures::DrawTriangleStyle(
             b, 24, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
       },
       {}},
      {"triangles in Liberation Sans Bold, 24-pixel cells",
       [](const Board& b, const std::string&) {
         return pictures::DrawTriangleStyle(
             b, 24, "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf");
       },
       {}},
      {"window at unit 14",
       [](const Board& b, const std::string& folder) {
         return pictures::DrawWindowStyle(TESUNA_RENDER, kPuzzle, b.Rows, b.Cols, 14, folder);
       },
       {}},
  };
  TempFolder folder;
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    PictureReading reading;
    EXPECT_EQ(ReadBackDifferences(c, *truth.board, false, reading), "");
  }
}

// A turned, slanted window picture: the corners of its blurred frame are
// rounded off, and the cells cut from them alone drift a few pixels
// toward the far side, so that a disc's last digit is cut at the cell's
// edge.
TEST(PictureReader, FindsEachLineOfATurnedWindowPicture) {
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  TempFolder folder;
  const struct {
    int unit;
    pictures::Harm harm;
  } cases[] = {
      {16, {4.5, 0.04, 0.6, 2, 0}},
      {18, {-3.0, 0.05, 0.8, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " at " + std::to_string(c.harm.Degrees) + " degrees");
    const cv::Mat picture =
        pictures::DrawWindowStyle(TESUNA_RENDER, kPuzzle, truth.board->Rows, truth.board->Cols,
                                  c.unit, std::filesystem::current_path().string());
    ASSERT_FALSE(picture.empty());
    auto board = std::make_unique<Board>();
    PictureReading reading;
    ReadBytes(pictures::Encode(pictures::DoHarm(picture, c.harm, 3), c.harm.JpegQuality), *board,
              reading);
    EXPECT_EQ(Differences(*board, *truth.board), "");
  }
}

// Every fifth line of a board 20 cells wide finds only true lines, where the
// true count's cells also hold the sums' strokes: the count must still be 20.
TEST(PictureReader, CountsCellsNotAFractionOfThem) {
  const std::string puzzle = std::string(TESUNA_PUZZLES) + "/janko/201_14x20.txt";
  files::Position truth;
  LoadPuzzle(truth, puzzle);
  TempFolder folder;
  for (int unit : {17, 24, 30}) {
    SCOPED_TRACE(unit);
    const cv::Mat picture =
        pictures::DrawWindowStyle(TESUNA_RENDER, puzzle, truth.board->Rows, truth.board->Cols, unit,
                                  std::filesystem::current_path().string());
    ASSERT_FALSE(picture.empty());
    auto board = std::make_unique<Board>();
    PictureReading reading;
    ReadBytes(pictures::Encode(picture, 0), *board, reading);
    EXPECT_EQ(int(board->Cols), 20);
    EXPECT_EQ(int(board->Rows), 14);
  }
}

// Turned and blurred, the rims of the window's discs run along the middles
// of the cells, where twice the count of rows has its added lines: they are
// no lines, and the board keeps its 12 rows.
TEST(PictureReader, CountsCellsNotTwiceThem) {
  const std::string puzzle = std::string(TESUNA_PUZZLES) + "/janko/136_12x20.txt";
  files::Position truth;
  LoadPuzzle(truth, puzzle);
  TempFolder folder;
  const cv::Mat picture =
      pictures::DrawWindowStyle(TESUNA_RENDER, puzzle, truth.board->Rows, truth.board->Cols, 16,
                                std::filesystem::current_path().string());
  ASSERT_FALSE(picture.empty());
  auto board = std::make_unique<Board>();
  PictureReading reading;
  try {
    ReadBytes(pictures::Encode(pictures::DoHarm(picture, {-4.2, 0.018, 1.1, 3.9, 0}, 2526), 0),
              *board, reading);
  } catch (const TesunaError&) {
    // Some sums of a picture this blurred may stay unread; the count is
    // what is asked here.
  }
  EXPECT_EQ(int(board->Rows), 12);
  EXPECT_EQ(int(board->Cols), 20);
}

TEST(PictureReader, RefusesWhatIsNoReadablePicture) {
  // A page with a few strokes but no frame of cells.
  cv::Mat page(300, 400, CV_8UC1, cv::Scalar(255));
  cv::line(page, {20, 30}, {380, 250}, cv::Scalar(0), 3);
  cv::circle(page, {200, 150}, 60, cv::Scalar(0), 4);
  const std::vector<uint8_t> noGrid = pictures::Encode(page, 0);
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  std::vector<uint8_t> cut =
      pictures::Encode(pictures::DrawTriangleStyle(
                           *truth.board, 32, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                       0);
  cut.resize(cut.size() / 2);
  // A PNG header that claims 100000 x 100000 pixels, with nothing after it.
  std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13,
                               'I',  'H', 'D', 'R', 0,    1,    0x86, 0xA0, 0, 1, 0x86, 0xA0};
  // One whose sides, 2^32 - 1 each, multiply past any integer type.
  std::vector<uint8_t> widest(huge.begin(), huge.begin() + 16);
  widest.insert(widest.end(), 8, 0xFF);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    Fault fault;
  } cases[] = {
      {"no grid", noGrid, Fault::PictureNoGrid},
      {"sides whose product overflows", widest, Fault::PictureTooManyPixels},
      {"truncated PNG", cut, Fault::PictureDamaged},
      {"pixel count past the limit", huge, Fault::PictureTooManyPixels},
      {"text", {'h', 'e', 'l', 'l', 'o'}, Fault::PictureNotKnown},
      {"JPEG without a frame", {0xFF, 0xD8, 0xFF, 0xD9}, Fault::PictureDamaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultOf(c.bytes), c.fault);
  }
}

TEST(PictureReader, SolverCheckMendsAPlantedMisreading) {
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  // Every sum read right, but one 3 (or a 13) seen as an 8 (an 18), and
  // another sum read first as one its run cannot reach.
  auto board = std::make_unique<Board>(*truth.board);
  std::vector<SumSlot> slots;
  SumSlot* planted = nullptr;
  for (int r = 1; r <= board->Rows; ++r)
    for (int c = 1; c <= board->Cols; ++c)
      for (bool across : {false, true}) {
        uint8_t& sum = across ? board->Cells[r][c].AcrossSum : board->Cells[r][c].DownSum;
        if (board->Cells[r][c].Kind != ckBlack || sum == 0) continue;
        slots.push_back({uint8_t(r), uint8_t(c), across, {sum}, 0.9f});
      }
  for (SumSlot& slot : slots) {
    uint8_t& sum = slot.Across ? board->Cells[slot.Row][slot.Col].AcrossSum
                               : board->Cells[slot.Row][slot.Col].DownSum;
    if (!planted && sum % 10 == 3 && sum + 5 <= 45) {
      planted = &slot;
      sum = uint8_t(sum + 5);
      slot.Sums = {sum};
      slot.Margin = 0.5f;
    }
  }
  ASSERT_NE(planted, nullptr);
  const SumSlot plantedCopy = *planted;
  SumSlot& unreachable = &slots.front() == planted ? slots.back() : slots.front();
  uint8_t& far = unreachable.Across ? board->Cells[unreachable.Row][unreachable.Col].AcrossSum
                                    : board->Cells[unreachable.Row][unreachable.Col].DownSum;
  unreachable.Sums = {45, far};
  far = 45;
  PictureReading reading;
  SettleSums(*board, slots, reading);
  EXPECT_EQ(Differences(*board, *truth.board), "");
  EXPECT_EQ(reading.Count, solver::SolutionCount::One);
  bool named = false;
  for (const Doubt& d : reading.Doubts)
    if (d.Row == plantedCopy.Row && d.Col == plantedCopy.Col && d.Across == plantedCopy.Across)
      named = d.Seen == plantedCopy.Sums[0] && d.Sum == plantedCopy.Sums[0] - 5;
  EXPECT_TRUE(named);
}

// Every sum of board as a slot read without doubt.
std::vector<SumSlot> SlotsOf(const Board& board) {
  std::vector<SumSlot> slots;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      for (bool across : {false, true}) {
        const TCell& cell = board.Cells[r][c];
        const uint8_t sum = across ? cell.AcrossSum : cell.DownSum;
        if (cell.Kind == ckBlack && sum > 0)
          slots.push_back({uint8_t(r), uint8_t(c), across, {sum}, 0.9f});
      }
  return slots;
}

uint8_t& SumAt(Board& board, const SumSlot& slot) {
  TCell& cell = board.Cells[slot.Row][slot.Col];
  return slot.Across ? cell.AcrossSum : cell.DownSum;
}

// Misreadings the check once left as they were, with one solution claimed
// for a clue short or none at all: each must come back to the published
// puzzle, the sum it mended named and why.
TEST(PictureReader, SolverCheckMendsWhatThePictureLostOrAdded) {
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  const Board& right = *truth.board;
  using Plant = std::optional<SumSlot> (*)(Board&, std::vector<SumSlot>&);
  const struct {
    const char* name;
    Plant plant;  // the misreading planted; the slot as it was, or where
    DoubtKind kind;
  } cases[] = {
      // The reader makes no slot where it saw no glyph.
      {"a sum not seen",
       [](Board& board, std::vector<SumSlot>& slots) -> std::optional<SumSlot> {
         const SumSlot lost = slots.back();
         SumAt(board, lost) = 0;
         slots.pop_back();
         return lost;
       },
       DoubtKind::NotSeen},
      {"a second digit lost",
       [](Board& board, std::vector<SumSlot>& slots) -> std::optional<SumSlot> {
         for (SumSlot& slot : slots)
           if (slot.Sums[0] >= 20 && slot.Sums[0] % 10 != 0) {
             const SumSlot was = slot;
             slot.Sums = {uint8_t(slot.Sums[0] / 10), 7};
             slot.Margin = 0.5f;
             SumAt(board, slot) = slot.Sums[0];
             return was;
           }
         return std::nullopt;
       },
       DoubtKind::Uniqueness},
      {"a fleck where no run follows",
       [](Board& board, std::vector<SumSlot>& slots) -> std::optional<SumSlot> {
         for (int r = 1; r <= board.Rows; ++r)
           for (int c = 1; c < board.Cols; ++c)
             if (board.Cells[r][c].Kind == ckBlack && board.Cells[r][c + 1].Kind == ckBlack) {
               slots.push_back({uint8_t(r), uint8_t(c), true, {7}, 0.9f});
               board.Cells[r][c].AcrossSum = 7;
               return slots.back();
             }
         return std::nullopt;
       },
       DoubtKind::Rules},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = std::make_unique<Board>(right);
    std::vector<SumSlot> slots = SlotsOf(*board);
    const std::optional<SumSlot> planted = c.plant(*board, slots);
    ASSERT_TRUE(planted.has_value());
    PictureReading reading;
    SettleSums(*board, slots, reading);
    EXPECT_EQ(Differences(*board, right), "");
    EXPECT_EQ(reading.Count, solver::SolutionCount::One);
    ASSERT_EQ(reading.Doubts.size(), 1u);
    const Doubt& d = reading.Doubts[0];
    EXPECT_EQ(std::make_tuple(d.Row, d.Col, d.Across),
              std::make_tuple(planted->Row, planted->Col, planted->Across));
    EXPECT_EQ(d.Kind, c.kind);
  }
}

// An across and a down sum that cross, both raised or lowered by step
// (so that the clue totals still agree), with one solution still.
struct CrossingPair {
  SumSlot *Across = nullptr, *Down = nullptr;
  int Step = 0;
};

CrossingPair FindCrossingPair(Board& board, std::vector<SumSlot>& slots) {
  SumSlot *across = nullptr, *down = nullptr;
  int step = 0;
  for (SumSlot& a : slots)
    for (SumSlot& d : slots) {
      if (!a.Across || d.Across || across) continue;
      const bool cross = d.Col > a.Col && d.Row < a.Row;
      bool meet = cross;
      for (int c = a.Col + 1; meet && c < d.Col; ++c) meet = board.Cells[a.Row][c].Kind == ckWhite;
      for (int r = d.Row + 1; meet && r <= a.Row; ++r) meet = board.Cells[r][d.Col].Kind == ckWhite;
      if (!meet) continue;
      for (int k : {1, -1, 2, -2}) {
        SumAt(board, a) = uint8_t(a.Sums[0] + k);
        SumAt(board, d) = uint8_t(d.Sums[0] + k);
        const bool one = solver::SolveBoard(board).Count == solver::SolutionCount::One;
        SumAt(board, a) = a.Sums[0];
        SumAt(board, d) = d.Sums[0];
        if (one) {
          across = &a;
          down = &d;
          step = k;
          break;
        }
      }
    }
  return {across, down, step};
}

// Two crossing sums the puzzle has one solution with either way, each read
// nearly as like the one as the other: the check cannot tell the boards
// apart, and must say so however sure the margins looked, not take the
// first board that is whole.
TEST(PictureReader, SolverCheckNamesSumsTwoBoardsSettleAlike) {
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  const Board& right = *truth.board;
  auto board = std::make_unique<Board>(right);
  std::vector<SumSlot> slots = SlotsOf(*board);
  const auto [across, down, step] = FindCrossingPair(*board, slots);
  ASSERT_NE(across, nullptr);
  for (SumSlot* slot : {across, down}) {
    slot->Sums = {slot->Sums[0], uint8_t(slot->Sums[0] + step)};
    slot->Costs = {1.0f, 1.5f};
  }
  PictureReading reading;
  SettleSums(*board, slots, reading);
  EXPECT_EQ(Differences(*board, right), "");
  EXPECT_EQ(reading.Count, solver::SolutionCount::One);
  ASSERT_EQ(reading.Doubts.size(), 2u);
  for (const Doubt& d : reading.Doubts) {
    const SumSlot& slot = d.Across ? *across : *down;
    EXPECT_EQ(std::make_tuple(d.Row, d.Col, d.Kind),
              std::make_tuple(slot.Row, slot.Col, DoubtKind::Close));
    ASSERT_FALSE(d.Others.empty());
    EXPECT_EQ(d.Others[0], slot.Sums[1]);
  }
}

// A picture with several sums its runs cannot hold was read poorly even
// where the rules mended them all: a pair of crossing sums misread alike,
// which leaves one solution and no reading as likely beside it, must not
// pass unnamed on a margin that would do for a picture read well.
TEST(PictureReader, SolverCheckDoubtsWhatAPoorPictureKeptAsRead) {
  files::Position truth;
  LoadPuzzle(truth, kPuzzle);
  auto board = std::make_unique<Board>(*truth.board);
  std::vector<SumSlot> slots = SlotsOf(*board);
  const auto [across, down, step] = FindCrossingPair(*board, slots);
  ASSERT_NE(across, nullptr);
  for (SumSlot* slot : {across, down}) {
    slot->Sums = {uint8_t(slot->Sums[0] + step)};
    slot->Margin = 0.4f;
    SumAt(*board, *slot) = slot->Sums[0];
  }
  // One sum in twenty (and at least three) first seen as 45, which no run
  // short of nine cells holds, its true sum the next reading.
  int mended = 0;
  const int needed = std::max(3, int(slots.size() + 19) / 20);
  for (SumSlot& slot : slots) {
    if (&slot == across || &slot == down || slot.Sums[0] > 40 || mended == needed) continue;
    slot.Sums = {45, slot.Sums[0]};
    SumAt(*board, slot) = 45;
    ++mended;
  }
  ASSERT_EQ(mended, needed);
  PictureReading reading;
  SettleSums(*board, slots, reading);
  EXPECT_EQ(reading.Count, solver::SolutionCount::One);
  for (const SumSlot* slot : {across, down}) {
    bool named = false;
    for (const Doubt& d : reading.Doubts)
      named |= d.Row == slot->Row && d.Col == slot->Col && d.Across == slot->Across;
    EXPECT_TRUE(named) << int(slot->Row) << "," << int(slot->Col)
                       << (slot->Across ? " across" : " down");
  }
}

}  // namespace
