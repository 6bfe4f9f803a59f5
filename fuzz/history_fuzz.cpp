// Fuzz target: the history of finished games. The input is the file's
// text; every line that reads must be written back to a line that reads
// the same, a line that does not is named as damaged, and the figures of
// what was read must account for every game.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/history.h"
#include "files/history_stats.h"
#include "files/text_file.h"
#include "fuzz/fuzz_support.h"

using namespace files;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const HistoryRead read = ParseHistory(lines);
  size_t comments = 0;
  for (const std::string& line : lines) comments += !line.empty() && line[0] == '#';
  FUZZ_CHECK(read.Entries.size() + read.Damaged.size() + comments == lines.size(),
             "a line was neither a game, damaged nor a comment");
  for (const HistoryEntry& e : read.Entries) {
    const std::string line = HistoryLine(e);
    HistoryEntry back;
    FUZZ_CHECK(ParseHistoryLine(line, back), "a written line does not read");
    FUZZ_CHECK(HistoryLine(back) == line, "a written line reads back to another");
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line holds a line break");
  }
  // Today as the last game's day, or before the first: either way no game
  // counts twice or goes missing.
  const int64_t today = read.Entries.empty() ? 0 : DayOf(read.Entries.back().When);
  const HistoryStats stats = ComputeStats(read.Entries, today);
  int perGrade = 0, perWeek = 0;
  for (const GradeFigures& g : stats.Grades) {
    perGrade += g.Games;
    FUZZ_CHECK(g.Best <= g.Median && g.Last7 <= g.Last30 && g.Last30 <= g.Games,
               "a grade's figures disagree");
  }
  for (const WeekCount& w : stats.Weeks) perWeek += w.Games;
  FUZZ_CHECK(stats.Weeks.size() <= size_t{kWeeksKept}, "more weeks than are kept");
  FUZZ_CHECK(perGrade == stats.Games && perWeek + stats.EarlierGames == stats.Games,
             "a game was lost or counted twice");
  return 0;
}
