// The grades the logic solver gave, kept by the content of each puzzle's
// clues, so that a folder looked at again is not graded again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "model/board.h"

namespace files {

// A 64-bit hash (FNV-1a) of the size and every cell's kind and sums: what a
// grade depends on. Digits, moves and the file name leave it alone, so a
// puzzle copied or renamed keeps its grade and a changed clue gets a new
// one. Precondition: b.Rows, b.Cols at most 126.
uint64_t ClueHash(const model::Board& b);

// The cache file: a heading line with its version, then "HASH GRADE" per
// line, the hash in 16 hexadecimal digits. A grade is 0 for a puzzle the
// logic solver does not solve, 1 to 5 otherwise.
class GradeCache {
 public:
  // path: the file it is read from and saved to; empty keeps it in memory.
  explicit GradeCache(std::string path = std::string());

  // Reads the file. A missing file, one of another version or one that
  // does not read leaves the cache empty: every grade can be made again.
  // Precondition: none.
  void Load();
  // Precondition: none.
  std::optional<int> Find(uint64_t hash) const;
  // Precondition: 0 <= grade <= 5.
  void Put(uint64_t hash, int grade);
  // Writes the file whole when a grade was put since the load (in place of
  // the old one at once, so that another window reading it finds the old
  // or the new), making its folder. False when it could not be written;
  // the grades are then made again next time. Precondition: none.
  bool Save();

  size_t Size() const { return grades_.size(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::unordered_map<uint64_t, uint8_t> grades_;
  bool changed_ = false;
};

}  // namespace files
