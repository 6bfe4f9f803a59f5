// Listing a folder for the library: a parse per file (quick), grades later.
#include "game/library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/journal.h"
#include "files/position.h"
#include "files/puzzle_name.h"
#include "files/puzzle_reader.h"
#include "files/records.h"
#include "files/text_file.h"

namespace game {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& name, const char* tail) {
  const size_t n = std::strlen(tail);
  return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
}

bool IsPuzzleFileName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The record file, and the answers and positions the game writes beside
  // a puzzle under its name: they are no puzzles of their own.
  return EndsWith(name, ".txt") && name != "rectesuna.txt" && !EndsWith(name, "_kotae.txt") &&
         !EndsWith(name, "_.txt");
}

// Reads path's problem into position; its error, with the file named, when
// it does not read.
std::optional<model::TesunaError> LoadProblem(files::Position& position, const std::string& path) {
  try {
    files::LoadObserver quiet;
    files::LoadPuzzleFromLines(position, quiet, files::ReadLines(path), false, false);
  } catch (model::TesunaError& e) {
    if (e.file().empty()) e.SetFile(path);
    return e;
  }
  return std::nullopt;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::string JournaledFile(const std::string& journalFolder) {
  if (journalFolder.empty()) return {};
  std::ifstream in(journalFolder + "/journal", std::ios::binary);
  if (!in) return {};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<files::JournalGame> game = files::ParseJournal(text);
  return game ? game->File : std::string();
}

std::string GradeCacheFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/tesuna/grades";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/tesuna/grades";
  return {};
}

std::string CollectionPlayFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/tesuna/collection";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/tesuna/collection";
  return {};
}

std::string PlayCopy(const std::string& path, const std::string& playFolder) {
  const fs::path copy = fs::path(playFolder) / fs::path(path).filename();
  std::error_code ec;
  if (fs::exists(copy, ec)) return copy.string();
  fs::create_directories(playFolder, ec);
  // Written whole or not at all: a half copy would be a puzzle of its own.
  const std::vector<std::string> lines = files::ReadLines(path);
  files::ReplaceProgramFile(copy.string(),
                            [&lines](std::FILE* out) { return files::WriteCrLfLines(out, lines); });
  return copy.string();
}

LibraryListing ScanLibraryFolder(const std::string& folder, const std::string& journaledFile,
                                 const files::GradeCache* cache, const std::string& playFolder) {
  LibraryListing listing;
  listing.Folder = folder;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    std::string name = it->path().filename().string();
    if (IsPuzzleFileName(name)) names.push_back(std::move(name));
  }
  if (ec) {
    listing.Error = model::InOutError(model::Fault::CannotOpen, {}, ec.value());
    listing.Error->SetFile(folder);
    return listing;
  }
  std::sort(names.begin(), names.end());

  files::RecordBook book;
  bool haveRecords = true;
  try {
    files::LoadRecords(book, playFolder.empty() ? folder : playFolder);
  } catch (const model::TesunaError& e) {
    listing.Error = e;
    haveRecords = false;
  }
  const std::string journalName =
      journaledFile.empty() ? std::string() : fs::path(journaledFile).filename().string();

  // One position for the whole folder: a board is over a megabyte.
  files::Position position;
  listing.Entries.reserve(names.size());
  for (std::string& name : names) {
    LibraryEntry entry;
    entry.Path = (fs::path(folder) / name).string();
    const std::string played =
        playFolder.empty() ? entry.Path : (fs::path(playFolder) / name).string();
    entry.Name = files::PuzzleNameOf(name);
    entry.FileName = std::move(name);
    entry.Error = LoadProblem(position, entry.Path);
    if (!entry.Error) {
      const model::Board& b = *position.board;
      entry.Rows = b.Rows;
      entry.Cols = b.Cols;
      entry.Hash = files::ClueHash(b);
      entry.Kinds.reserve(static_cast<size_t>(b.Rows) * b.Cols);
      for (int row = 1; row <= b.Rows; ++row) {
        for (int col = 1; col <= b.Cols; ++col) entry.Kinds.push_back(b.Cells[row][col].Kind);
      }
      if (cache) entry.Grade = cache->Find(entry.Hash).value_or(-1);
    }
    if (haveRecords) {
      try {
        files::FindRecord(book, entry.Name, entry.BestSeconds);
      } catch (const model::TesunaError&) {
        // A hand-cut line: the game would stop at it too; no time to show.
        entry.BestSeconds = model::kNoBestTime;
      }
    }
    if (!journalName.empty() && entry.FileName == journalName && SameFile(played, journaledFile)) {
      entry.State = PuzzleState::InProgress;
    } else if (entry.BestSeconds < model::kNoBestTime) {
      entry.State = PuzzleState::Solved;
    }
    listing.Entries.push_back(std::move(entry));
  }
  return listing;
}

void GradeEntries(const std::vector<LibraryEntry>& entries, files::GradeCache& cache,
                  const std::function<int(const model::Board&)>& grade,
                  const std::function<void(size_t, int)>& graded, const std::atomic<bool>* cancel) {
  files::Position position;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (cancel && cancel->load()) return;
    const LibraryEntry& entry = entries[i];
    if (entry.Error || entry.Grade >= 0) continue;
    // Another look at the same content (a copy in the folder) costs nothing either.
    if (const std::optional<int> known = cache.Find(entry.Hash)) {
      graded(i, *known);
      continue;
    }
    // The file may have changed since the listing: its grade is kept by
    // what it holds now.
    if (LoadProblem(position, entry.Path)) continue;
    const int g = grade(*position.board);
    // A grading cut short by the cancel gives no grade to keep.
    if (cancel && cancel->load()) return;
    cache.Put(files::ClueHash(*position.board), g);
    if (files::ClueHash(*position.board) == entry.Hash) graded(i, g);
  }
}

}  // namespace game
