// The stats command: per grade the games, best, median and recent counts,
// then the games of each ISO week; --csv the lines themselves (RFC 4180).
#include "tools/cli_stats.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "files/history.h"
#include "files/history_stats.h"
#include "model/errors.h"

using namespace files;

namespace {

// A field as RFC 4180 quotes it: within double quotes, its own doubled,
// when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + '"';
}

bool PrintCsv(const HistoryRead& history) {
  // CR LF ends each record, as the RFC asks and spreadsheets expect.
  bool ok =
      std::fputs("date,name,clues,rows,cols,grade,seconds,hints,mistakes,undos\r\n", stdout) >= 0;
  for (const HistoryEntry& e : history.Entries) {
    // The line's own fields, so that the CSV says what the file says.
    const std::string line = HistoryLine(e);
    char clues[24];
    std::snprintf(clues, sizeof clues, "%016llx", static_cast<unsigned long long>(e.Clues));
    const std::string row = line.substr(0, line.find('\t')) + ',' + CsvField(e.Name) + ',' + clues +
                            ',' + std::to_string(e.Rows) + ',' + std::to_string(e.Cols) + ',' +
                            (e.Grade ? std::to_string(e.Grade) : std::string()) + ',' +
                            std::to_string(e.Seconds) + ',' + std::to_string(e.Hints) + ',' +
                            std::to_string(e.Mistakes) + ',' + std::to_string(e.Undos) + "\r\n";
    ok = ok && std::fputs(row.c_str(), stdout) >= 0;
  }
  return ok;
}

bool PrintFigures(const HistoryStats& stats, const std::string& path) {
  bool ok = std::printf("history: %s\ngames: %d\n", path.c_str(), stats.Games) >= 0;
  if (stats.Games == 0) return ok && std::fflush(stdout) == 0;
  ok = ok && std::printf("%-6s %6s %9s %9s %7s %8s\n", "grade", "games", "best", "median", "last 7",
                         "last 30") >= 0;
  for (const GradeFigures& g : stats.Grades) {
    const std::string grade = g.Grade ? std::to_string(g.Grade) : std::string("-");
    ok = ok && std::printf("%-6s %6d %9s %9s %7d %8d\n", grade.c_str(), g.Games,
                           ClockText(g.Best).c_str(), ClockText(std::llround(g.Median)).c_str(),
                           g.Last7, g.Last30) >= 0;
  }
  ok = ok && std::puts("games per week:") >= 0;
  if (stats.EarlierGames > 0) {
    ok = ok && std::printf("earlier weeks: %d\n", stats.EarlierGames) >= 0;
  }
  for (const WeekCount& w : stats.Weeks) {
    ok = ok && std::printf("%s %s %d\n", w.Label.c_str(), DayText(w.Monday * 86400).c_str(),
                           w.Games) >= 0;
  }
  return ok && std::fflush(stdout) == 0;
}

}  // namespace

int StatsCommand(int argc, char** argv, int (*usage)()) {
  bool csv = false;
  std::string path = HistoryPath();
  int64_t today = DayOf(static_cast<int64_t>(std::time(nullptr)));
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--csv") == 0) {
      csv = true;
    } else if (std::strcmp(argv[i], "--history") == 0 && i + 1 < argc) {
      path = argv[++i];
    } else if (std::strcmp(argv[i], "--today") == 0 && i + 1 < argc) {
      if (!ParseDay(argv[++i], today)) return usage();
    } else {
      return usage();
    }
  }
  if (path.empty()) {
    std::fputs("error: no history file: neither XDG_DATA_HOME nor HOME is set\n", stderr);
    return 1;
  }
  HistoryRead history;
  try {
    history = ReadHistory(path);
  } catch (const model::TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  for (const size_t line : history.Damaged) {
    std::fprintf(stderr, "note: %s: line %zu is damaged and skipped\n", path.c_str(), line);
  }
  const bool ok = csv ? PrintCsv(history) && std::fflush(stdout) == 0
                      : PrintFigures(ComputeStats(history.Entries, today), path);
  return ok ? 0 : 1;
}
