#pragma once

// The small number types of the event tree: node ids, node sets, ticket
// costs and budgets, reward quantities, rows, columns and positions. Each is
// a distinct type over one unsigned number, compared as that number.

#include <compare>
#include <cstdint>
#include <string>

namespace Core {

struct NodeId {
  std::uint8_t unNodeId = 0;
  auto operator<=>(const NodeId&) const = default;
};
struct Row {
  std::uint8_t unRow = 0;  // counted from 1
  auto operator<=>(const Row&) const = default;
};
struct Col {
  std::uint8_t unCol = 0;  // counted from 1 within the row
  auto operator<=>(const Col&) const = default;
};
struct TicketCost {
  std::uint16_t unTicketCost = 0;
  auto operator<=>(const TicketCost&) const = default;
};
struct RewardQty {
  std::uint16_t unRewardQty = 0;
  auto operator<=>(const RewardQty&) const = default;
};
// A budget, tickets spent or tickets left.
struct Budget {
  std::uint32_t unBudget = 0;
  auto operator<=>(const Budget&) const = default;
};
// Bit i set when node i is in the set; ordered as numbers, not by inclusion.
// Only nodes 0 to 31 can be members (Core/NodeMask.h).
struct NodeMask {
  std::uint32_t unNodeMask = 0;
  auto operator<=>(const NodeMask&) const = default;
};
inline constexpr NodeMask emptyMask{0};

// Ordered by row, then column.
struct NodePosition {
  Row npRow;
  Col npCol;
  auto operator<=>(const NodePosition&) const = default;
};

// Level constants of minis.
inline constexpr std::uint8_t ticketsPerAE = 20;
inline constexpr std::uint8_t maxXPLevel = 20;
inline constexpr std::uint8_t maxBonusLevelsSlot = 4;
inline constexpr std::uint8_t maxBonusLevelsRarity = 4;
inline constexpr std::uint8_t maxBonusLevelsTalents = 3;
inline constexpr std::uint8_t absoluteMaxLevel =
    maxXPLevel + maxBonusLevelsSlot + maxBonusLevelsRarity + maxBonusLevelsTalents;

// Nodes in a drawn row: 4 in odd rows, 3 in even ones (row 0 included).
constexpr std::uint8_t rowWidth(Row row) { return (row.unRow & 1) != 0 ? 4 : 3; }

void showsPrec(int prec, NodeId v, std::string& out);
void showsPrec(int prec, Row v, std::string& out);
void showsPrec(int prec, Col v, std::string& out);
void showsPrec(int prec, TicketCost v, std::string& out);
void showsPrec(int prec, RewardQty v, std::string& out);
void showsPrec(int prec, Budget v, std::string& out);
void showsPrec(int prec, NodeMask v, std::string& out);
void showsPrec(int prec, const NodePosition& v, std::string& out);

}  // namespace Core
