// The history's figures: medians, bests, recent counts and ISO weeks.
#include "files/history_stats.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>

namespace files {

// Turns finished games into figures. ComputeStats goes once over the entries, grouping times by
// grade and counts by the Monday WeekOf finds, then builds its lists from those maps. GradeSeries
// follows a single grade and shares Median with it, which takes its values by copy because it
// reorders them. No state is kept between calls.
double Median(std::vector<int32_t> values) {
  if (values.empty()) return 0;
  const size_t half = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(half), values.end());
  const double upper = values[half];
  if (values.size() % 2) return upper;
  // nth_element left nothing larger than upper in front of it, so the lower middle is the largest
  // there: 9, 3, 5, 7 gives upper 7, lower 5 and a median of 6.
  const double lower =
      *std::max_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(half));
  return (lower + upper) / 2;
}

WeekCount WeekOf(int64_t day) {
  // 1970-01-01 was a Thursday: Monday is 0.
  const int64_t weekday = ((day + 3) % 7 + 7) % 7;
  WeekCount week;
  week.Monday = day - weekday;
  // The Thursday picks the year, for the label and the count alike: day 0 has Monday -3 and
  // Thursday 0, which is New Year 1970, so 1970-W01.
  const int64_t thursday = week.Monday + 3;
  const std::string date = DayText(thursday * 86400);
  int64_t newYear = 0;
  ParseDay(date.substr(0, 4) + "-01-01", newYear);
  const int64_t number = (thursday - newYear) / 7 + 1;
  char label[16];
  std::snprintf(label, sizeof label, "%s-W%02d", date.substr(0, 4).c_str(),
                static_cast<int>(number));
  week.Label = label;
  return week;
}

HistoryStats ComputeStats(const std::vector<HistoryEntry>& entries, int64_t today) {
  HistoryStats stats;
  stats.Games = static_cast<int>(entries.size());
  std::map<int, std::vector<int32_t>> times;
  std::map<int, GradeFigures> grades;
  int64_t first = INT64_MAX, last = INT64_MIN;
  std::map<int64_t, int> perWeek;
  for (const HistoryEntry& e : entries) {
    const int grade = e.Grade >= 1 && e.Grade <= 5 ? e.Grade : 0;
    GradeFigures& g = grades[grade];
    g.Grade = grade;
    // The first game sets Best outright; the initial 0 would otherwise win every min.
    g.Best = g.Games == 0 ? e.Seconds : std::min(g.Best, e.Seconds);
    ++g.Games;
    times[grade].push_back(e.Seconds);
    const int64_t day = DayOf(e.When);
    // Today and the six days before it; a game dated after today counts in neither span.
    if (day <= today && day > today - 7) ++g.Last7;
    if (day <= today && day > today - 30) ++g.Last30;
    const int64_t monday = WeekOf(day).Monday;
    ++perWeek[monday];
    first = std::min(first, monday);
    last = std::max(last, monday);
  }
  for (auto& [grade, g] : grades) {
    g.Median = Median(times[grade]);
    if (grade != 0) stats.Grades.push_back(g);
  }
  // The map sorts 0 first, so the unknown grade is held back to come last.
  if (grades.count(0)) stats.Grades.push_back(grades[0]);
  // Without games, first and last still hold their extreme start values, and the subtraction below
  // would overflow.
  if (entries.empty()) return stats;
  // Both ends count, so going back 155 weeks from the last keeps 156.
  const int64_t from = std::max(first, last - 7 * (kWeeksKept - 1));
  for (const auto& [monday, games] : perWeek) {
    if (monday < from) stats.EarlierGames += games;
  }
  for (int64_t monday = from; monday <= last; monday += 7) {
    WeekCount week = WeekOf(monday);
    const auto it = perWeek.find(monday);
    week.Games = it == perWeek.end() ? 0 : it->second;
    stats.Weeks.push_back(std::move(week));
  }
  return stats;
}

std::vector<TimePoint> GradeSeries(const std::vector<HistoryEntry>& entries, int grade) {
  std::vector<const HistoryEntry*> games;
  for (const HistoryEntry& e : entries) {
    if ((e.Grade >= 1 && e.Grade <= 5 ? e.Grade : 0) == grade) games.push_back(&e);
  }
  // Appends keep the file in order of play, but a clock set back, or lines
  // moved by hand, need not.
  std::stable_sort(games.begin(), games.end(),
                   [](const HistoryEntry* a, const HistoryEntry* b) { return a->When < b->When; });
  std::vector<TimePoint> series;
  std::vector<int32_t> window;
  for (const HistoryEntry* e : games) {
    window.push_back(e->Seconds);
    // The eighth game pushes out the first; earlier points take the median of fewer games.
    if (window.size() > kRunningWindow) window.erase(window.begin());
    series.push_back({e->When, e->Seconds, Median(window)});
  }
  return series;
}

std::string ClockText(int64_t seconds) {
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
  }
  return text;
}

}  // namespace files
