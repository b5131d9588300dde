#include "Core/NodeMask.h"

#include <bit>

#include "Core/ProgramError.h"

namespace Core {

namespace {
constexpr unsigned kMaskBits = 32;

// The bit of a node, 0 for ids that a mask cannot hold.
std::uint32_t bitOf(NodeId id) {
  return id.unNodeId < kMaskBits ? std::uint32_t{1} << id.unNodeId : 0;
}
}  // namespace

NodeMask maskUnion(NodeMask a, NodeMask b) { return {a.unNodeMask | b.unNodeMask}; }

NodeMask maskIntersect(NodeMask a, NodeMask b) { return {a.unNodeMask & b.unNodeMask}; }

bool maskMember(NodeId id, NodeMask mask) { return (mask.unNodeMask & bitOf(id)) != 0; }

NodeMask maskInsert(NodeId id, NodeMask mask) { return {mask.unNodeMask | bitOf(id)}; }

NodeMask singletonMask(NodeId id) { return {bitOf(id)}; }

std::int64_t nodeCount(NodeMask mask) { return std::popcount(mask.unNodeMask); }

void failNonPositiveMultiplier() { throw ProgramError("stimes: positive multiplier expected"); }

NodeMask maskRepeat(const mpz_class& count, NodeMask mask) {
  if (sgn(count) <= 0) failNonPositiveMultiplier();
  return mask;
}

}  // namespace Core
