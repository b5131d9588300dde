#pragma once

// Small event trees and value functions for the engine's tests.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Core/Types.h"
#include "Engine/Enumerate.h"
#include "Engine/ValueFunction.h"

namespace EngineTest {

struct NodeSpec {
  std::uint8_t id;
  std::uint16_t cost;
  std::uint32_t parents;  // parent mask
};

inline Core::EventTree makeTree(Core::UnlockMode mode, std::initializer_list<NodeSpec> nodes) {
  Core::EventTree tree;
  tree.unlockMode = mode;
  std::map<Core::NodeId, Core::NodeData> table;
  for (const NodeSpec& n : nodes) {
    Core::NodeData data;
    data.ndCost = Core::TicketCost{n.cost};
    data.ndParentMask = Core::NodeMask{n.parents};
    table.emplace(Core::NodeId{n.id}, data);
    if (n.id < 32) tree.allMask.unNodeMask |= std::uint32_t{1} << n.id;
  }
  tree.nodeTable = std::move(table);
  tree.totalNodes = static_cast<std::uint8_t>(tree.nodeTable.size());
  return tree;
}

inline Core::NodeMask maskOf(std::initializer_list<int> ids) {
  std::uint32_t mask = 0;
  for (int id : ids) mask |= std::uint32_t{1} << id;
  return Core::NodeMask{mask};
}

// Joins texts; spares the tests prepending to strings, which GCC 12 misreads at -O2.
inline std::string concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

inline Core::NodeId nid(int id) { return Core::NodeId{static_cast<std::uint8_t>(id)}; }

inline Core::Rational q(long n, long d = 1) { return Core::ratio(n, d); }

// Values by id; ids not listed are worth 0. Counts its calls when asked to.
inline Engine::ValueFunction valuesOf(std::map<int, Core::Rational> values, int* calls = nullptr) {
  return [values = std::move(values), calls](Core::NodeId id) {
    if (calls != nullptr) ++*calls;
    auto it = values.find(id.unNodeId);
    return it == values.end() ? Core::Rational() : it->second;
  };
}

inline Engine::ValueFunction constantValue(const Core::Rational& v) {
  return [v](Core::NodeId) { return v; };
}

// The shape of the event's tree: costs and parents of its 18 nodes.
inline Core::EventTree eventShapedTree() {
  return makeTree(Core::UnlockMode::AllParents,
                  {{0, 500, 0},          {1, 750, 0},           {2, 500, 0},
                   {3, 1500, 0b11},      {4, 1000, 0b11},       {5, 1500, 0b110},
                   {6, 1000, 0b110},     {7, 1000, 0b11000},    {8, 3000, 0b110000},
                   {9, 1500, 0b1100000}, {10, 6000, 0b110000000}, {11, 4000, 0b1100000000},
                   {12, 6000, 1u << 10}, {13, 4000, 1u << 11},  {14, 10000, (1u << 12) | (1u << 13)},
                   {15, 10000, 1u << 14}, {16, 15000, 1u << 15}, {17, 1, 1u << 16}});
}

inline Engine::Path path(Core::NodeMask claimed, std::uint32_t spent) {
  return Engine::Path{claimed, Core::Budget{spent}};
}

// The paths of a walk, all of them or the first `limit`.
template <class Walk>
std::vector<Engine::Path> collect(Walk walk, std::size_t limit = SIZE_MAX) {
  std::vector<Engine::Path> paths;
  walk([&](const Engine::Path& p) {
    paths.push_back(p);
    return paths.size() < limit;
  });
  return paths;
}

}  // namespace EngineTest
