#pragma once

// An ordered set of enumeration values: each value at most once, held and
// iterated in the enumeration's declaration order.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "Core/Enum.h"
#include "Core/Show.h"

namespace DomainKnowledge {

template <Core::NamedEnum E>
class EnumSet {
 public:
  EnumSet() = default;

  // The distinct values of the list, in declaration order.
  static EnumSet fromList(std::vector<E> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    EnumSet set;
    set.members_ = std::move(values);
    return set;
  }

  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  bool contains(E value) const {
    return std::binary_search(members_.begin(), members_.end(), value);
  }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

  // Sizes first, then the members pairwise in ascending order.
  bool operator==(const EnumSet&) const = default;

 private:
  std::vector<E> members_;
};

template <Core::NamedEnum E>
EnumSet<E> fromList(std::initializer_list<E> values) {
  return EnumSet<E>::fromList(std::vector<E>(values));
}

// "fromList [a,b]"; enclosed at 11 or more.
template <Core::NamedEnum E>
void showsPrec(int prec, const EnumSet<E>& set, std::string& out) {
  Core::showFromList(prec, set, out);
}

}  // namespace DomainKnowledge
