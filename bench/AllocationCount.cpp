/*
 * Sends the global operator new and GMP's allocations through functions that add to one shared
 * counter and then take memory from the malloc family. The counter is never reset and frees leave
 * it alone, so a measurement is the difference between two readings.
 */
#include "AllocationCount.h"

#include <gmp.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so allocations made by other files' static constructors are counted too.
std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhaustion here.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  auto alignment = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment: 100 bytes aligned to 64 become 128.
  std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* block = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return block;
  throw std::bad_alloc();
}

void* gmpAllocate(std::size_t size) { return allocate(size); }

// A resize counts once, even if the block stays in place.
void* gmpReallocate(void* block, std::size_t, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* moved = std::realloc(block, size)) return moved;
  throw std::bad_alloc();
}

void gmpFree(void* block, std::size_t) { std::free(block); }

// GMP numbers made before this runs were allocated by malloc, which the
// functions here free and reallocate alike.
const bool kGmpCounted = [] {
  mp_set_memory_functions(gmpAllocate, gmpReallocate, gmpFree);
  return true;
}();

}  // namespace

namespace Bench {

std::uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace Bench

// The array and non-throwing forms of the standard library call these.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
// Memory from aligned_alloc is also released with free.
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
