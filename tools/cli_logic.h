// tesuna-cli's logic and hint commands: the logic solver on a puzzle file.
#pragma once

// `logic FILE`: solves the problem in FILE by the techniques and prints the
// outcome, the grade, the step count and the steps per technique. Exit 0
// solved, 3 stuck, 4 when FILE does not load.
// Precondition: none; file is a path, "-" or "--builtin".
int LogicCommand(const char* file);

// `hint FILE`: the next step from the position in FILE (its progress
// replayed). Exit 0, 3 when no step is found, 4 when FILE does not load.
// Precondition: none.
int HintCommand(const char* file);
