/*
 * Checks the small value types around nodes: paying a ticket cost from a budget, row widths, level
 * limits, position order and printed forms. Most cases sit in tables that pair an input with its
 * expected result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/ShowAt.h"
#include "Core/Types.h"

using namespace Core;

TEST(Tickets, AffordabilityAndWhatIsLeft) {
  struct Case {
    std::uint32_t budget;
    std::uint16_t cost;
    // No value means that the cost exceeds the budget. For 500 and 501 a plain unsigned
    // subtraction would wrap to 4294967295 instead.
    std::optional<std::uint32_t> left;
  } cases[] = {
      {0, 0, 0},          {65535, 65535, 0},     {100, 101, std::nullopt},
      {500, 500, 0},      {500, 501, std::nullopt}, {67251, 15000, 52251},
      {4294967295u, 65535, 4294901760u}, {0, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.budget) + " - " + std::to_string(c.cost));
    Budget budget{c.budget};
    TicketCost cost{c.cost};
    // canAfford and subtractCost must agree: one says yes exactly when the other returns a
    // remainder, which may be 0.
    EXPECT_EQ(canAfford(budget, cost), c.left.has_value());
    std::optional<Budget> left = subtractCost(budget, cost);
    ASSERT_EQ(left.has_value(), c.left.has_value());
    if (left) {
      EXPECT_EQ(left->unBudget, *c.left);
    }
  }
}

// Even rows are 3 wide and odd rows 4, up to 255.
TEST(NodeTypes, RowWidthByLowestBit) {
  EXPECT_EQ(rowWidth(Row{0}), 3);
  EXPECT_EQ(rowWidth(Row{1}), 4);
  EXPECT_EQ(rowWidth(Row{2}), 3);
  EXPECT_EQ(rowWidth(Row{255}), 4);
}

TEST(NodeTypes, LevelConstants) {
  EXPECT_EQ(ticketsPerAE, 20);
  EXPECT_EQ(maxXPLevel, 20);
  EXPECT_EQ(maxBonusLevelsSlot, 4);
  EXPECT_EQ(maxBonusLevelsRarity, 4);
  EXPECT_EQ(maxBonusLevelsTalents, 3);
  // The sum of the limits above: 20 + 4 + 4 + 3 = 31.
  EXPECT_EQ(absoluteMaxLevel, 31);
}

TEST(NodeTypes, PositionsOrderByRowThenColumn) {
  NodePosition r1c4{Row{1}, Col{4}};
  NodePosition r2c1{Row{2}, Col{1}};
  NodePosition r2c3{Row{2}, Col{3}};
  // The row decides first, so column 4 of row 1 still precedes column 1 of row 2.
  EXPECT_LT(r1c4, r2c1);
  EXPECT_LT(r2c1, r2c3);
  EXPECT_EQ(r2c3, (NodePosition{Row{2}, Col{3}}));
  EXPECT_NE(r2c1, r2c3);
}

// Parentheses appear at precedence 11 but not at 10. Fields inside a record stay unenclosed.
TEST(NodeTypes, PrintableForms) {
  struct Case {
    std::string form, expected;
  } cases[] = {
      {show(NodeId{17}), "NodeId {unNodeId = 17}"},
      {show(Row{1}), "Row {unRow = 1}"},
      {show(Col{4}), "Col {unCol = 4}"},
      {show(TicketCost{15000}), "TicketCost {unTicketCost = 15000}"},
      {show(RewardQty{2}), "RewardQty {unRewardQty = 2}"},
      {show(Budget{51251}), "Budget {unBudget = 51251}"},
      {show(Budget{4294967295u}), "Budget {unBudget = 4294967295}"},
      {show(NodeId{255}), "NodeId {unNodeId = 255}"},
      {show(NodePosition{Row{2}, Col{3}}),
       "NodePosition {npRow = Row {unRow = 2}, npCol = Col {unCol = 3}}"},
      {showAt(11, NodePosition{Row{2}, Col{3}}),
       "(NodePosition {npRow = Row {unRow = 2}, npCol = Col {unCol = 3}})"},
      {showAt(10, Row{0}), "Row {unRow = 0}"},
      {showAt(11, Row{0}), "(Row {unRow = 0})"},
      {showAt(11, TicketCost{0}), "(TicketCost {unTicketCost = 0})"},
      {show(std::vector<NodeId>{NodeId{1}, NodeId{2}}),
       "[NodeId {unNodeId = 1},NodeId {unNodeId = 2}]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form, c.expected);
}
