#pragma once

// What a fuzz target does when a property fails: says which and aborts, so
// that the fuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", property);
  std::abort();
}

}  // namespace Fuzz
