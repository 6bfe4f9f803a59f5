// Where the command-line tools load a puzzle from: a file, standard input or
// the built-in puzzle.
#pragma once

#include <string>

#include "files/position.h"

// Loads into position the puzzle of file, of standard input for "-", or the
// built-in puzzle for "--builtin", with its progress section when
// WithProgress is set. A failure raises its error with the file named.
void LoadPuzzleSource(files::Position& position, const std::string& file, bool WithProgress);

// As LoadPuzzleSource, for a command: a failure prints its error line
// ("error: FILE:LINE: what") on standard error and gives false.
bool LoadOrReport(files::Position& position, const std::string& file, bool WithProgress);
