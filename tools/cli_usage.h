// tesuna-cli's usage text and its usage error, for tesuna-cli and the
// helper that prints for it.
#pragma once

constexpr int kUsageExit = 2;

// The text --help prints.
extern const char kUsage[];

// A usage error: the text goes to standard error, beside the error output;
// returns kUsageExit. Precondition: none.
int Usage();
