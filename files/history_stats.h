// The figures drawn from the history: per grade the games, the best and the
// median time and how many were played lately; the games of each week; a
// grade's times over the days with their running median.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/history.h"

namespace files {

struct GradeFigures {
  int Grade = 0;  // 1 to 5, or 0 for the games whose grade is not known
  int Games = 0;
  int32_t Best = 0;
  double Median = 0;  // of all its games' times
  int Last7 = 0;      // games on the last 7 days, today among them
  int Last30 = 0;
};

// A week as ISO 8601 counts them: Monday to Sunday, numbered in the year
// of its Thursday, so that the days around New Year fall in one week.
struct WeekCount {
  int64_t Monday = 0;  // its day count since 1970
  std::string Label;   // e.g. "2026-W53"
  int Games = 0;
};

struct HistoryStats {
  int Games = 0;
  std::vector<GradeFigures> Grades;  // the grades played, 1 to 5, then 0
  // Every week from the first game's to the last game's, quiet ones too,
  // so that a picture of them shows the gaps; at most kWeeksKept, the
  // latest, with the games of the weeks before them in EarlierGames.
  std::vector<WeekCount> Weeks;
  int EarlierGames = 0;
};

// Three years of weeks: enough to see a habit, and a date mistyped into a
// far year by hand costs no more than that.
constexpr int kWeeksKept = 156;

// The figures of entries with today (a day count) the last of the last days.
// Precondition: none.
HistoryStats ComputeStats(const std::vector<HistoryEntry>& entries, int64_t today);

// The median of values; 0 for none. Precondition: none.
double Median(std::vector<int32_t> values);

// The ISO 8601 week of day: its Monday and its label. Precondition: day
// lies in the years 1 to 9998.
WeekCount WeekOf(int64_t day);

// One game of a grade on the picture of times: when, its time, and the
// median of it and the games of its grade before it, up to kRunningWindow.
struct TimePoint {
  int64_t When = 0;
  int32_t Seconds = 0;
  double Running = 0;
};
// Enough games to smooth a run of luck, few enough to follow progress.
constexpr size_t kRunningWindow = 7;

// The games of grade in the order they were played. Precondition: none.
std::vector<TimePoint> GradeSeries(const std::vector<HistoryEntry>& entries, int grade);

// Minutes and seconds, "m:ss", or "h:mm:ss" from an hour on.
// Precondition: seconds >= 0.
std::string ClockText(int64_t seconds);

}  // namespace files
