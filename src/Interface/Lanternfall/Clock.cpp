/*
 * Turns the operating system's seconds and nanoseconds into one count of picoseconds, remembering
 * the last reading for when a call fails.
 */
#include "Interface/Lanternfall/Clock.h"

#include <time.h>

namespace Interface::Lanternfall {

mpz_class SystemProcessorClock::processorPicoseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return last_;
  mpz_class picoseconds = static_cast<long>(now.tv_sec);
  // Scaled as a big integer, so no product can overflow: 2 s and 5 ns give 2000000005 ns, then
  // 2000000005000 ps.
  picoseconds *= 1000000000L;
  picoseconds += static_cast<long>(now.tv_nsec);
  picoseconds *= 1000L;
  last_ = picoseconds;
  return picoseconds;
}

ProcessorClock& systemProcessorClock() {
  static SystemProcessorClock clock;
  return clock;
}

}  // namespace Interface::Lanternfall
