#pragma once

// A container that never changes once made, held in one block that all its
// copies share: a copy costs a count, never the elements. Made anew to change.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "Core/Show.h"

namespace Core {

template <class C>
class Frozen {
 public:
  using value_type = typename C::value_type;
  using const_iterator = typename C::const_iterator;

  // Empty.
  Frozen() = default;
  Frozen(C items) : block_(std::make_shared<const C>(std::move(items))) {}
  Frozen(std::initializer_list<value_type> items) : Frozen(C(items)) {}

  // A moved-from value reads as empty.
  const C& operator*() const { return block_ ? *block_ : emptyValue(); }
  const C* operator->() const { return &**this; }

  const_iterator begin() const { return (**this).begin(); }
  const_iterator end() const { return (**this).end(); }
  std::size_t size() const { return (**this).size(); }
  bool empty() const { return (**this).empty(); }
  const value_type& front() const { return (**this).front(); }
  const value_type& operator[](std::size_t index) const { return (**this)[index]; }

  template <class Key>
  const_iterator find(const Key& key) const {
    return (**this).find(key);
  }
  template <class Key>
  const auto& at(const Key& key) const {
    return (**this).at(key);
  }

 private:
  static const C& emptyValue() {
    static const C none;
    return none;
  }

  std::shared_ptr<const C> block_;
};

// The printed form of the elements.
template <class C>
void showsPrec(int prec, const Frozen<C>& items, std::string& out) {
  showsPrec(prec, *items, out);
}

}  // namespace Core
