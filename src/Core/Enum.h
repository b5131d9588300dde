#pragma once

// One behaviour for every closed enumeration: order, stepping, index
// conversion, bounds and the four runs, with fixed failure texts.
//
// A type opts in by specialising EnumInfo:
//   template <> struct EnumInfo<Tag> {
//     static constexpr std::string_view typeName = "Tag";
//     static constexpr std::array<std::string_view, 27> names = {...};
//     static constexpr bool enumerable = true;   // false: names only
//     static inline const Origin origin{"src\\Core\\Types", 284, 39};
//   };

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Core/ProgramError.h"

namespace Core {

template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumInfo<E>::typeName;
  EnumInfo<E>::names;
};

template <class E>
concept Enumerable = NamedEnum<E> && EnumInfo<E>::enumerable;

template <NamedEnum E>
constexpr std::string_view enumName(E value) {
  return EnumInfo<E>::names[static_cast<std::size_t>(value)];
}

// Enumeration members print as their names at every precedence.
template <NamedEnum E>
void showsPrec(int, E value, std::string& out) {
  out += enumName(value);
}

template <Enumerable E>
constexpr std::int64_t lastIndex() {
  return static_cast<std::int64_t>(EnumInfo<E>::names.size()) - 1;
}

template <Enumerable E>
std::int64_t fromEnum(E value) {
  return static_cast<std::int64_t>(value);
}

// The text of an out-of-range index: "n) is outside of enumeration's range (0,L)".
template <Enumerable E>
std::string positionRangeText(std::int64_t n) {
  return std::to_string(n) + ") is outside of enumeration's range (0," +
         std::to_string(lastIndex<E>()) + ")";
}

template <Enumerable E>
E toEnum(std::int64_t n) {
  if (n < 0 || n > lastIndex<E>()) {
    throw ProgramError("toEnum{" + std::string(EnumInfo<E>::typeName) + "}: tag (" +
                           positionRangeText<E>(n),
                       EnumInfo<E>::origin);
  }
  return static_cast<E>(n);
}

template <Enumerable E>
E succ(E value) {
  if (fromEnum(value) == lastIndex<E>()) {
    throw ProgramError("succ{" + std::string(EnumInfo<E>::typeName) +
                           "}: tried to take `succ' of last tag in enumeration",
                       EnumInfo<E>::origin);
  }
  return static_cast<E>(fromEnum(value) + 1);
}

template <Enumerable E>
E pred(E value) {
  if (fromEnum(value) == 0) {
    throw ProgramError("pred{" + std::string(EnumInfo<E>::typeName) +
                           "}: tried to take `pred' of first tag in enumeration",
                       EnumInfo<E>::origin);
  }
  return static_cast<E>(fromEnum(value) - 1);
}

template <Enumerable E>
constexpr E minBound() {
  return static_cast<E>(0);
}

template <Enumerable E>
constexpr E maxBound() {
  return static_cast<E>(lastIndex<E>());
}

// The arithmetic progression start, start + step, ... of indexes that do not
// pass `limit`; endless when step is 0. Produced on demand. The run also ends
// where an index leaves the enumeration, so every element is a member.
template <Enumerable E>
class EnumRun : public std::ranges::view_interface<EnumRun<E>> {
 public:
  EnumRun(std::int64_t start, std::int64_t step, std::int64_t limit)
      : start_(start), step_(std::clamp(step, -kWidth, kWidth)), limit_(limit) {}

  class iterator {
   public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(std::int64_t index, std::int64_t step, std::int64_t limit)
        : index_(index), step_(step), limit_(limit) {}
    E operator*() const { return static_cast<E>(index_); }
    iterator& operator++() {
      index_ += step_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(std::default_sentinel_t) const {
      if (index_ < 0 || index_ > lastIndex<E>()) return true;
      return step_ >= 0 ? index_ > limit_ : index_ < limit_;
    }

   private:
    std::int64_t index_ = 0, step_ = 1, limit_ = -1;
  };

  iterator begin() const { return iterator(start_, step_, limit_); }
  std::default_sentinel_t end() const { return {}; }
  bool endless() const { return step_ == 0 && !(begin() == end()); }

  // The first n members of the run (fewer when it ends sooner).
  std::vector<E> take(std::size_t n) const {
    std::vector<E> out;
    for (auto it = begin(); out.size() < n && !(it == end()); ++it) out.push_back(*it);
    return out;
  }
  // Every member of a run that ends; an endless run is a program error.
  std::vector<E> toVector() const {
    if (endless()) {
      throw ProgramError("toVector{" + std::string(EnumInfo<E>::typeName) +
                         "}: the run repeats one member without end");
    }
    return take(static_cast<std::size_t>(-1));
  }

 private:
  // A longer step leaves the enumeration after the first element all the same;
  // the clamp keeps index arithmetic far from overflow.
  static constexpr std::int64_t kWidth = lastIndex<E>() + 1;
  std::int64_t start_, step_, limit_;
};

template <Enumerable E>
EnumRun<E> enumFrom(E x) {
  return EnumRun<E>(fromEnum(x), 1, lastIndex<E>());
}

template <Enumerable E>
EnumRun<E> enumFromTo(E x, E z) {
  return EnumRun<E>(fromEnum(x), 1, fromEnum(z));
}

template <Enumerable E>
EnumRun<E> enumFromThenTo(E x, E y, E z) {
  return EnumRun<E>(fromEnum(x), fromEnum(y) - fromEnum(x), fromEnum(z));
}

template <Enumerable E>
EnumRun<E> enumFromThen(E x, E y) {
  return enumFromThenTo(x, y, fromEnum(x) <= fromEnum(y) ? maxBound<E>() : minBound<E>());
}

}  // namespace Core
