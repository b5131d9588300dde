/*
 * Turns the event tree into per-node entries and answers what a node costs and brings, given what
 * is already claimed. buildIndex walks the table once in map order and derives each chain from the
 * parents' chains recorded earlier in that walk. The query functions then look up an entry, strip
 * the claimed ids from its chain and add up the rest, keeping no state between calls.
 */
#include "Engine/Index.h"

#include "Core/ProgramError.h"
#include "Core/Show.h"

namespace Engine {

namespace {

using Core::NodeId;
using Core::NodeMask;

// Sum of the table's own costs over the chain members of a mask.
std::uint32_t tableChainCost(const Core::EventTree& tree, NodeMask mask) {
  std::uint32_t sum = 0;
  for (NodeId id : maskBits(mask)) {
    auto it = tree.nodeTable.find(id);
    if (it != tree.nodeTable.end()) sum += it->second.ndCost.unTicketCost;
  }
  return sum;
}

NodeMask lookupChain(const std::map<NodeId, NodeMask>& chains, NodeId parent) {
  auto it = chains.find(parent);
  return it == chains.end() ? Core::emptyMask : it->second;
}

// The parent's own chain plus the parent itself: parent 3 with chain {0, 1} gives 0b0011 | 0b1000
// = 0b1011.
NodeMask candidateOf(const std::map<NodeId, NodeMask>& chains, NodeId parent) {
  return NodeMask{lookupChain(chains, parent).unNodeMask | Core::nodeBit(parent)};
}

// Under AllParents the chain is the union of every parent's candidate, otherwise the cheapest
// single candidate. Parents are read through maskBits, so a chain holds ids 0 to 27 only.
NodeMask chainOf(const Core::EventTree& tree, const std::map<NodeId, NodeMask>& chains,
                 NodeMask parents) {
  if (parents.unNodeMask == 0) return Core::emptyMask;
  if (tree.unlockMode == Core::UnlockMode::AllParents) {
    NodeMask chain = Core::emptyMask;
    for (NodeId p : maskBits(parents)) chain.unNodeMask |= candidateOf(chains, p).unNodeMask;
    return chain;
  }
  MaskBits listed = maskBits(parents);
  if (listed.begin() == listed.end()) throw Core::ProgramError("minimumBy: empty structure");
  NodeMask best;
  std::uint32_t bestCost = 0;
  bool first = true;
  for (NodeId p : listed) {
    NodeMask candidate = candidateOf(chains, p);
    std::uint32_t cost = tableChainCost(tree, candidate);
    // The strict comparison keeps the lower id on a tie: candidates costing 7 and 7 leave the
    // first one chosen.
    if (first || cost < bestCost) {
      best = candidate;
      bestCost = cost;
      first = false;
    }
  }
  return best;
}

const NodeEntry* findEntry(const NodeIndex& index, NodeId node) {
  auto it = index.niEntries.find(node);
  return it == index.niEntries.end() ? nullptr : &it->second;
}

NodeMask unclaimedChain(const NodeEntry& entry, NodeMask claimed) {
  return NodeMask{entry.neChainMask.unNodeMask & ~claimed.unNodeMask};
}

}  // namespace

NodeIndex buildIndex(const Core::EventTree& tree) {
  NodeIndex index;
  std::map<NodeId, NodeMask> chains;
  for (const auto& [id, node] : tree.nodeTable) {
    // A parent that comes later in the walk has no recorded chain yet and contributes its own bit
    // alone.
    NodeMask chain = chainOf(tree, chains, node.ndParentMask);
    chains.emplace(id, chain);
    index.niEntries.emplace(id, NodeEntry{node.ndCost.unTicketCost, chain});
  }
  return index;
}

std::uint32_t nodeEffCost(const NodeIndex& index, NodeMask claimed, NodeId node) {
  const NodeEntry* entry = findEntry(index, node);
  if (entry == nullptr) return kMissingNodeCost;
  // The own cost counts even when the node is claimed. With own cost 5 and chain members costing 2
  // and 3, the first of them claimed, the result is 5 + 3 = 8.
  std::uint32_t sum = entry->neCost;
  for (NodeId member : maskBits(unclaimedChain(*entry, claimed))) {
    // A chain member without an entry adds no cost, whereas nodeEffValue still asks for its value.
    if (const NodeEntry* m = findEntry(index, member)) sum += m->neCost;
  }
  return sum;
}

Core::Rational nodeEffValue(const NodeIndex& index, const ValueFunction& value, NodeMask claimed,
                            NodeId node) {
  const NodeEntry* entry = findEntry(index, node);
  if (entry == nullptr) return Core::Rational();
  Core::Rational sum = value(node);
  for (NodeId member : maskBits(unclaimedChain(*entry, claimed))) sum += value(member);
  return sum;
}

Core::Rational nodeAdjustedEff(const NodeIndex& index, const ValueFunction& value,
                               NodeMask claimed, NodeId node) {
  std::uint32_t cost = nodeEffCost(index, claimed, node);
  if (cost == 0) return Core::Rational();
  return nodeEffValue(index, value, claimed, node) / Core::Rational(static_cast<long>(cost));
}

void showsPrec(int prec, const NodeEntry& entry, std::string& out) {
  Core::RecordShow(prec, "NodeEntry", out)
      .field("neCost", entry.neCost)
      .field("neChainMask", entry.neChainMask)
      .done();
}

void showsPrec(int prec, const NodeIndex& index, std::string& out) {
  Core::RecordShow(prec, "NodeIndex", out).field("niEntries", index.niEntries).done();
}

}  // namespace Engine
