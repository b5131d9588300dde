#pragma once

// Asks a (pure) value function at most once per node id.

#include <array>
#include <optional>

#include "Core/Rational.h"
#include "Core/Types.h"
#include "Engine/ValueFunction.h"

namespace Engine {

class ValueCache {
 public:
  explicit ValueCache(const ValueFunction& value) : value_(value) {}

  const Core::Rational& operator()(Core::NodeId id) {
    std::optional<Core::Rational>& slot = values_[id.unNodeId];
    if (!slot) slot = value_(id);
    return *slot;
  }

 private:
  const ValueFunction& value_;
  std::array<std::optional<Core::Rational>, 256> values_;
};

}  // namespace Engine
