/*
 * Turns a fixed table of 18 nodes into the forms the engine works with: a node list, a map by id,
 * an event tree and a value function. The list is built from the table once, and the map and the
 * tree are each derived from that list on first use and then kept, so references to them stay
 * valid while the program runs. Values come from the map together with weights the caller
 * supplies, so changing weights never touches the tree.
 */
#include "Builder/Lanternfall/Manual.h"

#include "Core/ProgramError.h"

namespace Builder::Lanternfall {

using Core::NodeData;
using Core::NodeId;

namespace {

// Bit i of the parent mask stands for node i: 24 is 8 + 16, so node 7 hangs below nodes 3 and 4. A
// mask of 0 marks a node without parents.
struct TableRow {
  std::uint8_t id;
  Core::RewardCategory category;
  std::uint16_t cost, qty;
  std::uint8_t row, col;
  std::uint32_t parents;
};

constexpr Core::RewardCategory majorGem = Core::TinkersGem(Core::TomeTier::Major);

// Id, category, cost, quantity, row, column, parent mask.
constexpr TableRow kTable[] = {
    {0, Core::BigRedButton, 500, 1, 1, 1, 0},
    {1, modestGem, 750, 1, 1, 2, 0},
    {2, Core::BigRedButton, 500, 1, 1, 3, 0},
    {3, Core::BigRedButton, 1500, 2, 2, 1, 3},
    {4, modestGem, 1000, 1, 2, 2, 3},
    {5, Core::BigRedButton, 1500, 2, 2, 3, 6},
    {6, modestGem, 1000, 1, 2, 4, 6},
    {7, modestGem, 1000, 1, 3, 1, 24},
    {8, majorGem, 3000, 1, 3, 2, 48},
    {9, Core::BigRedButton, 1500, 2, 3, 3, 96},
    {10, Core::StarTome, 6000, 1, 4, 1, 384},
    {11, megaGem, 4000, 1, 4, 2, 768},
    {12, Core::StarTome, 6000, 1, 5, 1, 1024},
    {13, megaGem, 4000, 1, 5, 2, 2048},
    {14, megaGem, 10000, 1, 6, 1, 12288},
    {15, megaGem, 10000, 1, 7, 1, 16384},
    {16, Core::RareOMatic, 15000, 1, 8, 1, 32768},
    {17, megaGem, 1, 1, 9, 1, 65536},
};

// Keeps the order of the table.
std::vector<std::pair<NodeId, NodeData>> buildNodes() {
  std::vector<std::pair<NodeId, NodeData>> nodes;
  for (const TableRow& r : kTable) {
    nodes.emplace_back(NodeId{r.id},
                       NodeData{Core::TicketCost{r.cost}, r.category, Core::RewardQty{r.qty},
                                Core::NodePosition{Core::Row{r.row}, Core::Col{r.col}},
                                Core::NodeMask{r.parents}});
  }
  return nodes;
}

}  // namespace

const std::vector<std::pair<NodeId, NodeData>>& lfNodes() {
  static const auto nodes = buildNodes();
  return nodes;
}

const std::map<NodeId, NodeData>& lfNodeMap() {
  static const auto map = [] {
    std::map<NodeId, NodeData> m;
    // If an id came twice the later row would win; the table has each id once.
    for (const auto& [id, node] : lfNodes()) m.insert_or_assign(id, node);
    return m;
  }();
  return map;
}

const std::optional<Core::EventTree>& lfTree() {
  // An empty result is kept as well, so a malformed table fails the same way on every call.
  static const auto tree = Core::mkEventTree(Core::UnlockMode::AllParents, lfNodes());
  return tree;
}

// The result refers into the optional passed in, which must outlive it; lfTree's static does.
const Core::EventTree& requireStaticTree(const std::optional<Core::EventTree>& built) {
  if (!built) {
    throw Core::ProgramError(
        "Builder.Lanternfall.Manual.lfTreeUnsafe: static node data is malformed",
        Core::Origin{"src\\Builder\\Lanternfall\\Manual", 171, 16});
  }
  return *built;
}

const Core::EventTree& lfTreeUnsafe() { return requireStaticTree(lfTree()); }

// The weight of the node's category times its quantity: node 3 has quantity 2, so a category
// weight of 5 gives 10. An id outside the table gets a default weight instead of an error.
Core::Weight lfValueFunction(const Core::WeightMap& weights, NodeId id) {
  const auto& table = lfNodeMap();
  auto it = table.find(id);
  if (it == table.end()) return Core::Weight{};
  const NodeData& node = it->second;
  Core::Rational weight = Core::lookupWeight(node.ndCategory, weights).unWeight;
  return Core::Weight{weight * Core::Rational(static_cast<long>(node.ndQty.unRewardQty))};
}

std::function<Core::Rational(NodeId)> lfValueFunctionFor(Core::WeightMap weights) {
  // The function owns its weights, so it stays usable after the caller's map is gone, and copying
  // it copies the map.
  return [weights = std::move(weights)](NodeId id) { return lfValueFunction(weights, id).unWeight; };
}

}  // namespace Builder::Lanternfall
