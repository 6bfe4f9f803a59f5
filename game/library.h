// The puzzles of a folder as the library lists them: each file's size, the
// content its grade is kept by, its best time in the folder's records and
// how far the player has got with it. Grades come later, from a grader the
// caller gives, since they take a solve each.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/grade_cache.h"
#include "model/board.h"
#include "model/clock.h"
#include "model/errors.h"

namespace game {

enum class PuzzleState : uint8_t {
  NotBegun,    // no best time, and not the game kept in the journal
  InProgress,  // the game the journal keeps: it is taken up at the next start
  Solved,      // a best time is recorded for its name
};

struct LibraryEntry {
  std::string Path;      // as found in the folder, the folder included
  std::string FileName;  // without the folder
  std::string Name;      // the puzzle's name, the key of its best time
  int Rows = 0, Cols = 0;
  uint64_t Hash = 0;  // files::ClueHash of the problem
  // Why the file does not read (with its line, when there is one); the
  // entry is then listed without size, picture or grade.
  std::optional<model::TesunaError> Error;
  int32_t BestSeconds = model::kNoBestTime;
  PuzzleState State = PuzzleState::NotBegun;
  int Grade = -1;  // -1 not known yet, 0 not solved by the techniques, 1 to 5
  // Rows x Cols cell kinds, row by row, for the picture.
  std::vector<uint8_t> Kinds;
};

struct LibraryListing {
  std::string Folder;
  std::vector<LibraryEntry> Entries;  // by file name
  // Why the folder or its record file could not be read; the entries are
  // then listed without best times (or none, for the folder).
  std::optional<model::TesunaError> Error;
};

// The file the game kept in journalFolder's journal came from; empty when
// none is kept or the journal does not read. Precondition: none.
std::string JournaledFile(const std::string& journalFolder);

// $XDG_CACHE_HOME/tesuna/grades, or ~/.cache/tesuna/grades; empty without
// a home. A cache, not data: losing it costs the time to grade again.
// Precondition: none.
std::string GradeCacheFile();

// $XDG_DATA_HOME/tesuna/collection, or ~/.local/share/tesuna/collection:
// where a puzzle of the installed collection, which nobody may write
// beside, is played from as a copy of its own, with its records and
// answers. Empty without a home. Precondition: none.
std::string CollectionPlayFolder();

// Lists the puzzle texts of folder: every *.txt file but the record file
// and the answers and positions the game writes beside a puzzle (NAME_Kotae.txt,
// NAME_.txt), each read and parsed for its size, picture
// and hash, its best time looked up in the records (read only), its grade
// from cache when it is there, its state against journaledFile. With a
// playFolder the puzzles are played from copies there (PlayCopy): the
// records and the journal are those of the copies.
// Precondition: none; a file that does not read is an entry with its Error.
LibraryListing ScanLibraryFolder(const std::string& folder, const std::string& journaledFile,
                                 const files::GradeCache* cache,
                                 const std::string& playFolder = std::string());

// The copy of path in playFolder that a game is played from, made (with
// the folder) when there is none; a copy there already is kept, since its
// best time and answer belong to it. Precondition: none. A copy that
// cannot be made raises InOutError naming it.
std::string PlayCopy(const std::string& path, const std::string& playFolder);

// Grades the entries whose grade is not known with grade (the logic
// solver's, given by the caller), each read from its file again, puts each
// into cache and reports it through graded(index, grade); stops soon after
// cancel is set, keeping and reporting nothing of a grading under way then
// (grade may give up on the same cancel). Precondition: entries is not
// changed meanwhile; grade and graded may be called on this thread only.
void GradeEntries(const std::vector<LibraryEntry>& entries, files::GradeCache& cache,
                  const std::function<int(const model::Board&)>& grade,
                  const std::function<void(size_t, int)>& graded,
                  const std::atomic<bool>* cancel = nullptr);

}  // namespace game
