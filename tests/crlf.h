// The text of lines as the program writes them, each ending in CR LF; plain
// C++, so the GoogleTest and the Qt Test suites share it.
#pragma once

#include <string>
#include <vector>

inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}
