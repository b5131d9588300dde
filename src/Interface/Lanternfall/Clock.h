#pragma once

// The processor-time clock an engine run reads to time its enumeration.

#include <gmpxx.h>

namespace Interface::Lanternfall {

// Processor time used so far by the program's process, in picoseconds.
class ProcessorClock {
 public:
  virtual ~ProcessorClock() = default;
  virtual mpz_class processorPicoseconds() = 0;
};

// The operating system's per-process processor-time clock. When the system
// refuses a reading, the previous one (0 at first) stands in for it, so a
// difference of two readings is never negative.
class SystemProcessorClock final : public ProcessorClock {
 public:
  mpz_class processorPicoseconds() override;

 private:
  mpz_class last_;
};

// One shared system clock for the interface's engine runs.
ProcessorClock& systemProcessorClock();

}  // namespace Interface::Lanternfall
