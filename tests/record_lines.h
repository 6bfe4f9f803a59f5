// The record lines as the program writes them, and the fixed moment the
// tests stamp best times with, so that the lines they expect can be spelled.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

// A line as FindRecord inserts it: the name field, then the time field.
inline std::string Line(const std::string& name, int32_t seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%-20s%10d", name.c_str(), seconds);
  return text;
}

inline std::tm Stamp() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 15;
  t.tm_hour = 14;
  t.tm_min = 3;
  t.tm_sec = 22;
  return t;
}

// What Stamp() adds to a line that holds a new best time.
inline const std::string kStamp = " 2026/12/15 14:03:22";
