// tesuna-cli's stats command: the history's figures in English, or its
// lines as CSV for players who keep their own sheets.
#pragma once

// argv as main has it, argv[1] being "stats". Returns the exit status: 0,
// 1 when the history cannot be read, or usage() for a usage error.
// Precondition: argc >= 2.
int StatsCommand(int argc, char** argv, int (*usage)());
