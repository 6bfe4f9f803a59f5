// The --jobs option of tesuna-cli.
#include "tools/cli_jobs.h"

#include <cerrno>
#include <cstdlib>

#include "solver/in_order.h"

// Reads the thread count from text and turns 0 into the machine's cores.
bool ParseJobs(const char* text, int& jobs) {
  // strtoul skips leading spaces and takes a sign, so " 4" and "-1" must be refused before it
  // runs.
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long n = std::strtoul(text, &end, 10);
  if (*end != '\0' || errno != 0 || n < 1 || n > kMaxJobs) return false;
  jobs = static_cast<int>(n);
  return true;
}

int JobsOrCores(int jobs) {
  return jobs > 0 ? jobs : solver::MachineCores();
}
