// The clock the drawing and window benchmarks time with.
#pragma once

#include <time.h>

// The thread's processor time in seconds: the machine is shared, and time
// spent waiting for a core is not the code's.
inline double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
