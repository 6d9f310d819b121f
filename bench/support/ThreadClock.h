#pragma once

#include <time.h>

namespace bench {

// Seconds of CPU time of the calling thread: the sides of a ratio measured in one run stay comparable when
// other work shares the machine, which wall time would charge to whichever side it happened to hit.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
