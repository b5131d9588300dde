#pragma once

// A processor clock for tests: hands out set readings in order and counts
// how often it was read.

#include <gmpxx.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Interface/Lanternfall/Clock.h"

namespace Interface::Lanternfall::testing {

class ScriptedClock : public ProcessorClock {
 public:
  explicit ScriptedClock(std::vector<mpz_class> readings) : readings_(std::move(readings)) {}

  // The next set reading; after the last one, the last again.
  mpz_class processorPicoseconds() override {
    ++reads_;
    if (readings_.empty()) return 0;
    return readings_[std::min(reads_, readings_.size()) - 1];
  }

  std::size_t reads() const { return reads_; }

 private:
  std::vector<mpz_class> readings_;
  std::size_t reads_ = 0;
};

}  // namespace Interface::Lanternfall::testing
