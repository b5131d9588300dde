/*
 * Works on the mask's 32-bit word with bitwise operations and returns new masks; nodes 1 and 3
 * make the word 10, for which nodeCount gives 2.
 */
#include "Core/NodeMask.h"

#include <bit>

#include "Core/ProgramError.h"

namespace Core {

NodeMask maskUnion(NodeMask a, NodeMask b) { return {a.unNodeMask | b.unNodeMask}; }

NodeMask maskIntersect(NodeMask a, NodeMask b) { return {a.unNodeMask & b.unNodeMask}; }

bool maskMember(NodeId id, NodeMask mask) { return (mask.unNodeMask & nodeBit(id)) != 0; }

NodeMask maskInsert(NodeId id, NodeMask mask) { return {mask.unNodeMask | nodeBit(id)}; }

NodeMask singletonMask(NodeId id) { return {nodeBit(id)}; }

std::int64_t nodeCount(NodeMask mask) { return std::popcount(mask.unNodeMask); }

void failNonPositiveMultiplier() { throw ProgramError("stimes: positive multiplier expected"); }

NodeMask maskRepeat(const mpz_class& count, NodeMask mask) {
  // The union of a mask with itself is the same mask, so only the sign matters and no loop runs,
  // however large the count.
  if (sgn(count) <= 0) failNonPositiveMultiplier();
  return mask;
}

}  // namespace Core
