// Puzzle names.
#include "files/puzzle_name.h"

#include "files/records.h"

using namespace model;
namespace files {

std::string PuzzleNameOf(const std::string& path) {
  // Files written on either system may be named with either separator.
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // "_" first: a position (Tesuna001_.txt) and an answer file
  // (Tesuna001_Kotae.txt) share their problem's name and record.
  size_t cut = name.find('_');
  if (cut == std::string::npos) cut = name.find('.');
  if (cut != std::string::npos) name.resize(cut);
  return name;
}

void SetPuzzleName(std::string& puzzleName, RecordBook& book, int32_t& bestSeconds,
                   const std::string& Path) {
  puzzleName = PuzzleNameOf(Path);
  bestSeconds = kNoBestTime;
  FindRecord(book, puzzleName, bestSeconds);
}

}  // namespace files
