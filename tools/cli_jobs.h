// The --jobs option that solve and generate share: how many threads work.
#pragma once

// The most threads --jobs takes: far beyond any machine's cores, and low
// enough that a typo does not start thousands.
constexpr int kMaxJobs = 256;

// Reads a --jobs value, 1 to kMaxJobs, into jobs; false for anything else.
// Precondition: text is not null.
bool ParseJobs(const char* text, int& jobs);

// The threads to use: jobs, or the machine's cores for 0.
// Precondition: 0 <= jobs <= kMaxJobs.
int JobsOrCores(int jobs);
