// tesuna-cli's generate command: new puzzles written to a folder.
#pragma once

// `generate ROWS COLS [--grade G] [--seed S] [--count K] OUTDIR`: writes K
// new puzzles as OUTDIR/TesunaROWSxCOLSsSnN.txt (N from 1) and prints
// `PATH grade G` for each. Exit 0, 1 when a puzzle cannot be made or
// written, 2 for a usage error (then it prints nothing).
// Precondition: argv[1] is "generate".
int GenerateCommand(int argc, char** argv);
