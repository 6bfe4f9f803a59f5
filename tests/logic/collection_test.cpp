// The bundled collection against its index: every puzzle listed is there,
// has one solution, and the logic solver grades it as the index says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/puzzle_name.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "logic/logic_solver.h"
#include "solver/solver.h"

using namespace files;
using namespace solver;
namespace fs = std::filesystem;

namespace {

// Every test reads the index afresh into these entries and compares it with something else: the
// directory's file names, the wanted spread of grades and sizes, or what the two solvers find on
// the loaded board.
struct Listed {
  std::string Name;
  int Rows = 0, Cols = 0, Grade = 0;
};

std::vector<Listed> ReadIndex() {
  std::vector<Listed> listed;
  std::ifstream in(std::string(TESUNA_COLLECTION) + "/INDEX");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Listed l;
    char x = 0;
    fields >> l.Name >> l.Rows >> x >> l.Cols >> l.Grade;
    // A line holds name, rows, an x, columns and grade. A malformed one fails the test but is
    // still listed, with the numbers it lacks left at 0.
    EXPECT_TRUE(fields && x == 'x') << "index line: " << line;
    listed.push_back(l);
  }
  return listed;
}

TEST(CollectionTest, IndexNamesEveryFileOnceUnderItsOwnName) {
  const std::vector<Listed> listed = ReadIndex();
  // An index that cannot be opened gives an empty list, which stops the test here.
  ASSERT_GE(listed.size(), 120u);
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(TESUNA_COLLECTION)) {
    if (e.path().filename() != "INDEX") files.insert(e.path().filename().string());
  }
  std::set<std::string> names;
  for (const Listed& l : listed) {
    const std::string file = l.Name + ".txt";
    EXPECT_EQ(files.count(file), 1u) << file << " is listed but missing";
    // Struck off once matched, so what remains at the end is unlisted. A name listed twice
    // therefore also fails the count above on its second turn.
    files.erase(file);
    // Each keeps a best time of its own: the name the game gives the file
    // is the listed one, and no two share it.
    EXPECT_EQ(PuzzleNameOf(file), l.Name);
    EXPECT_TRUE(names.insert(l.Name).second) << l.Name << " twice";
  }
  // The message is evaluated only on failure, so begin() is never dereferenced on an empty set.
  EXPECT_TRUE(files.empty()) << *files.begin() << " is not in the index";
}

TEST(CollectionTest, EveryGradeTenTimesOverTheFourNewBoardSizesAndLarger) {
  std::map<int, int> grades;
  std::set<std::pair<int, int>> sizes;
  bool larger = false;
  for (const Listed& l : ReadIndex()) {
    ++grades[l.Grade];
    sizes.insert({l.Rows, l.Cols});
    // Compared by area: 31 x 46 is 1426 cells, above 1344, though it has fewer rows.
    larger = larger || l.Rows * l.Cols > 32 * 42;
  }
  // A grade nobody lists reads as 0 from the map and fails.
  for (int grade = 1; grade <= 5; ++grade) EXPECT_GE(grades[grade], 10) << "grade " << grade;
  for (const auto& size : {std::pair{12, 12}, {16, 16}, {22, 32}, {32, 42}}) {
    EXPECT_EQ(sizes.count(size), 1u) << size.first << " x " << size.second;
  }
  EXPECT_TRUE(larger);
}

TEST(CollectionTest, EveryPuzzleIsUniqueAndGradedAsListed) {
  Position position;
  LoadObserver quiet;
  Solver exact;
  logic::LogicSolver logic;
  for (const Listed& l : ReadIndex()) {
    SCOPED_TRACE(l.Name);
    LoadPuzzleFromLines(position, quiet,
                        ReadLines(std::string(TESUNA_COLLECTION) + "/" + l.Name + ".txt"), false);
    const model::Board& b = *position.board;
    EXPECT_EQ(b.Rows, l.Rows);
    EXPECT_EQ(b.Cols, l.Cols);
    EXPECT_EQ(exact.Solve(b).Count, SolutionCount::One);
    // An unsolved board is graded 0, so a listed grade of 1 to 5 also demands that logic finishes
    // it.
    EXPECT_EQ(logic.Solve(b, false).Grade, l.Grade);
  }
}

}  // namespace
