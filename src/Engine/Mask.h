#pragma once

// Bit-level helpers on node masks shared by the engine's walks.

#include <bit>
#include <cstdint>

#include "Core/Types.h"

namespace Engine {

// Only ids 0 to 27 take part in chains and are listed by maskBits.
inline constexpr std::uint32_t kChainBits = 0x0FFFFFFFu;

// Index of the lowest set bit; the mask must not be 0.
constexpr std::uint32_t lowestBit(std::uint32_t mask) {
  return static_cast<std::uint32_t>(std::countr_zero(mask));
}

// The node ids of a mask in ascending order, bits 0 to 27 only, produced on demand.
class MaskBits {
 public:
  class Iterator {
   public:
    using value_type = Core::NodeId;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(std::uint32_t rest) : rest_(rest) {}
    Core::NodeId operator*() const { return Core::NodeId{static_cast<std::uint8_t>(lowestBit(rest_))}; }
    Iterator& operator++() {
      rest_ &= rest_ - 1;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator&) const = default;

   private:
    std::uint32_t rest_ = 0;
  };

  explicit MaskBits(Core::NodeMask mask) : bits_(mask.unNodeMask & kChainBits) {}
  Iterator begin() const { return Iterator(bits_); }
  Iterator end() const { return Iterator(0); }

 private:
  std::uint32_t bits_;
};

inline MaskBits maskBits(Core::NodeMask mask) { return MaskBits(mask); }

}  // namespace Engine
