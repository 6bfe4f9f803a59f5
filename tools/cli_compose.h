// tesuna-cli's check and repair commands: the composer's checks of a draft.
#pragma once

// `check [--sizes LIST] FILE`: the solutions, the house rules broken (one
// line each), and for a unique puzzle its grade and where the logic solver
// stalls. Exit 0 when every rule holds, 1 when one does not, 4 when FILE
// does not load, 2 for a usage error.
// Precondition: argv[1] is "check".
int CheckCommand(int argc, char** argv);

// `repair [--symmetric] FILE OUT`: writes to OUT the first repair that
// gives FILE's clues one solution and prints what it changed. Exit 0 when
// written (or FILE already unique, then OUT is not written), 1 when no
// repair was found, 4 when FILE does not load or OUT cannot be written, 2
// for a usage error. Precondition: argv[1] is "repair".
int RepairCommand(int argc, char** argv);
