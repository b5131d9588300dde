/*
 * Spends the capacity on the items in turn: with 10 available, an item of cost 4 goes in whole and
 * a following one of cost 8 gives 6/8 of its value.
 */
#include "Engine/Knapsack.h"

namespace Engine {

Core::Rational fractionalKnapsack(const Core::Rational& capacity,
                                  const std::vector<KnapsackItem>& items) {
  Core::Rational left = capacity;
  Core::Rational total;
  for (const KnapsackItem& item : items) {
    // Once nothing is left, even an item of cost 0 adds no value.
    if (left.sign() <= 0) break;
    Core::Rational cost(static_cast<long>(item.cost));
    if (cost <= left) {
      total += item.value;
      left -= cost;
    } else {
      total += item.value * (left / cost);  // cost > left > 0
      break;
    }
  }
  return total;
}

}  // namespace Engine
