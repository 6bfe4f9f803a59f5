// Loading a tool's puzzle argument.
#include "tools/puzzle_source.h"

#include <cstdio>

#include "files/builtin.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "model/errors.h"

using namespace model;
using namespace files;

namespace {

Lines ReadSource(const std::string& file) {
  if (file == "--builtin") return BuiltinPuzzleLines();
  if (file == "-") return ReadStreamLines(stdin, file);
  return ReadLines(file);
}

}  // namespace

void LoadPuzzleSource(files::Position& position, const std::string& file, bool WithProgress) {
  LoadObserver quiet;
  try {
    LoadPuzzleFromLines(position, quiet, ReadSource(file), WithProgress);
  } catch (TesunaError& e) {
    if (e.file().empty()) e.SetFile(file);
    throw;
  }
}

bool LoadOrReport(files::Position& position, const std::string& file, bool WithProgress) {
  try {
    LoadPuzzleSource(position, file, WithProgress);
    return true;
  } catch (const model::TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return false;
  }
}
