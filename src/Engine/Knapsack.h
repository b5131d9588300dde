#pragma once

// The fractional-knapsack relaxation behind the search bound.

#include <cstdint>
#include <vector>

#include "Core/Rational.h"

namespace Engine {

struct KnapsackItem {
  Core::Rational ratio;  // the caller's ordering key; not read here
  Core::Rational value;
  std::uint32_t cost = 0;
};

// Takes the items whole in list order while capacity remains and each fits,
// then the fitting share of the first that does not; neither sorts nor skips.
Core::Rational fractionalKnapsack(const Core::Rational& capacity,
                                  const std::vector<KnapsackItem>& items);

}  // namespace Engine
