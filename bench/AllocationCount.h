#pragma once

// Heap allocations made by this program: every operator new and every
// allocation or reallocation of a GMP number's limbs.

#include <cstdint>

namespace Bench {

std::uint64_t allocationCount();

}  // namespace Bench
