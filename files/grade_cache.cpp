// The grade cache file, read whole and written whole.
#include "files/grade_cache.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "files/text_file.h"
#include "model/errors.h"

namespace files {

namespace {

// A new version of the logic solver may grade differently: raising this
// makes every kept grade stale at once.
constexpr char kHeading[] = "tesuna-grades 1";

// The exclusive or comes before the multiplication, and the product wraps modulo 2^64. Kept grades
// are looked up by this value, so changing the order or the constants would leave every saved
// entry unfound.
void Mix(uint64_t& hash, uint8_t byte) {
  hash ^= byte;
  hash *= 0x100000001B3ull;
}

}  // namespace

uint64_t ClueHash(const model::Board& b) {
  uint64_t hash = 0xCBF29CE484222325ull;
  // The size goes in first, so that boards of different shape whose cells form the same sequence,
  // such as 2 x 6 and 3 x 4, feed different bytes.
  Mix(hash, b.Rows);
  Mix(hash, b.Cols);
  for (int row = 1; row <= b.Rows; ++row) {
    for (int col = 1; col <= b.Cols; ++col) {
      const model::TCell& cell = b.Cells[row][col];
      Mix(hash, cell.Kind);
      Mix(hash, cell.DownSum);
      Mix(hash, cell.AcrossSum);
    }
  }
  return hash;
}

GradeCache::GradeCache(std::string path) : path_(std::move(path)) {}

void GradeCache::Load() {
  grades_.clear();
  changed_ = false;
  if (path_.empty()) return;
  std::ifstream in(path_, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != kHeading) return;
  while (std::getline(in, line)) {
    uint64_t hash = 0;
    int grade = -1;
    char rest = 0;
    // The %c catches anything after the grade: a line ending in "3x" converts three items instead
    // of two and is refused.
    if (std::sscanf(line.c_str(), "%16" SCNx64 " %d%c", &hash, &grade, &rest) != 2 || grade < 0 ||
        grade > 5) {
      // Half a file is not trusted: a grade read wrong would stay wrong.
      grades_.clear();
      return;
    }
    grades_[hash] = static_cast<uint8_t>(grade);
  }
}

std::optional<int> GradeCache::Find(uint64_t hash) const {
  const auto it = grades_.find(hash);
  if (it == grades_.end()) return std::nullopt;
  return it->second;
}

void GradeCache::Put(uint64_t hash, int grade) {
  const auto it = grades_.find(hash);
  // Putting the grade already held leaves changed_ alone, so Save has nothing to write.
  if (it != grades_.end() && it->second == grade) return;
  grades_[hash] = static_cast<uint8_t>(grade);
  changed_ = true;
}

bool GradeCache::Save() {
  if (path_.empty() || !changed_) return true;
  try {
    // A folder that cannot be made is not reported here; the write below decides the result.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    ReplaceProgramFile(path_, [this](std::FILE* out) {
      if (std::fprintf(out, "%s\n", kHeading) < 0) return false;
      for (const auto& [hash, grade] : grades_) {
        if (std::fprintf(out, "%016" PRIx64 " %d\n", hash, grade) < 0) return false;
      }
      return true;
    });
  } catch (const model::TesunaError&) {
    return false;
  }
  // Cleared only after the file is replaced, so a failed Save is tried again by the next call.
  changed_ = false;
  return true;
}

}  // namespace files
