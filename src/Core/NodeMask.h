#pragma once

// Set operations on node masks. A mask holds the nodes 0 to 31; an id of 32
// or more selects no bit: it is never a member and adding it changes nothing.
// Union is the masks' combination, with emptyMask as its identity.

#include <gmpxx.h>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <utility>

#include "Core/NodeTypes.h"

namespace Core {

// The bit of a node in a mask; 0 for an id of 32 or more.
constexpr std::uint32_t nodeBit(NodeId id) {
  return id.unNodeId < 32 ? std::uint32_t{1} << id.unNodeId : 0;
}

NodeMask maskUnion(NodeMask a, NodeMask b);
NodeMask maskIntersect(NodeMask a, NodeMask b);
bool maskMember(NodeId id, NodeMask mask);
NodeMask maskInsert(NodeId id, NodeMask mask);
NodeMask singletonMask(NodeId id);  // empty for an id of 32 or more
std::int64_t nodeCount(NodeMask mask);

template <class R>
concept MaskRange =
    std::ranges::input_range<R> && std::same_as<std::ranges::range_value_t<R>, NodeMask>;

// The union of all masks; emptyMask for none. `mconcat` is the same operation.
// A braced list of masks is taken as an initializer list.
template <MaskRange R = std::initializer_list<NodeMask>>
NodeMask maskUnionList(R&& masks) {
  NodeMask all = emptyMask;
  for (NodeMask mask : masks) all = maskUnion(all, mask);
  return all;
}
template <MaskRange R = std::initializer_list<NodeMask>>
NodeMask mconcat(R&& masks) {
  return maskUnionList(std::forward<R>(masks));
}

// Fails with "stimes: positive multiplier expected" (no origin).
[[noreturn]] void failNonPositiveMultiplier();

// The mask combined with itself `count` times, which is the mask itself for
// every positive count; a count of 0 or less is a program error. `stimes` is
// the same operation.
template <std::integral N>
  requires(!std::same_as<N, bool>)
NodeMask maskRepeat(N count, NodeMask mask) {
  if (!(count > N{0})) failNonPositiveMultiplier();
  return mask;
}
NodeMask maskRepeat(const mpz_class& count, NodeMask mask);

template <std::integral N>
  requires(!std::same_as<N, bool>)
NodeMask stimes(N count, NodeMask mask) {
  return maskRepeat(count, mask);
}
inline NodeMask stimes(const mpz_class& count, NodeMask mask) { return maskRepeat(count, mask); }

}  // namespace Core
