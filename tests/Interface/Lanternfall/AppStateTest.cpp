/*
 * Checks the state a session begins with: the budget appears both as a number and as draft text,
 * the configuration is held twice, and there is no result, log or selection yet. The lists already
 * carry their names and row height while empty. The last test fixes the printed form and the order
 * of those names.
 */
#include "Interface/Lanternfall/AppState.h"

#include <gtest/gtest.h>

#include "ActionFixtures.h"
#include "Builder/Lanternfall/Manual.h"
#include "Core/Show.h"

namespace Interface::Lanternfall {
namespace {

using testing::configWithBudget;

TEST(InitialAppState, StartsOnTheTreeScreenWithNothingOwnedAndNoResult) {
  Config::UserConfig config = configWithBudget(51251);
  AppState state = initialAppState(config, Core::Budget{51251});
  EXPECT_EQ(state.asScreen, Screen::InputScreen);
  EXPECT_EQ(state.asClaimed, Core::emptyMask);
  EXPECT_EQ(state.asBudget, Core::Budget{51251});
  EXPECT_EQ(state.asBudgetDraft, "51251");
  EXPECT_EQ(state.asConfig, config);
  // The snapshot starts equal to the configuration; later edits can make the two differ.
  EXPECT_EQ(state.asConfigSnapshot, config);
  EXPECT_FALSE(state.asCluster.has_value());
  EXPECT_EQ(state.asFocusNode, 0);
  EXPECT_EQ(state.asWeightFocus, 0);
  EXPECT_TRUE(state.asLogBuffer.empty());
  EXPECT_EQ(state.asStatus,
            "Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit");
  // Only the node count is compared, which is enough to tell that the built-in tree was loaded.
  EXPECT_EQ(state.asTree.nodeTable.size(), Builder::Lanternfall::lfTreeUnsafe().nodeTable.size());
}

TEST(InitialAppState, ListsAreEmptyUnselectedAndNamed) {
  AppState state = initialAppState(configWithBudget(51251), Core::Budget{51251});
  EXPECT_EQ(state.asSpineList.size(), 0u);
  EXPECT_FALSE(state.asSpineList.selected().has_value());
  EXPECT_EQ(state.asSpineList.name(), Name::SpineList);
  EXPECT_EQ(state.asSpineList.itemHeight(), 1);
  EXPECT_EQ(state.asPathList.size(), 0u);
  EXPECT_FALSE(state.asPathList.selected().has_value());
  EXPECT_EQ(state.asPathList.name(), Name::PathList);
  EXPECT_EQ(state.asPathList.itemHeight(), 1);
}

// Zero is written as a digit; an empty draft would be drawn as an underscore instead.
TEST(InitialAppState, ZeroBudgetGivesTheDraftZero) {
  AppState state = initialAppState(configWithBudget(0), Core::Budget{0});
  EXPECT_EQ(state.asBudgetDraft, "0");
}

TEST(Name, PrintsItsConstructorAndOrdersByDeclaration) {
  EXPECT_EQ(Core::show(Name::PathList), "PathList");
  EXPECT_EQ(Core::show(Name::SpineList), "SpineList");
  EXPECT_EQ(Core::show(Name::WeightList), "WeightList");
  EXPECT_EQ(Core::show(Name::LogList), "LogList");
  // The order follows the declaration, not the alphabet: SpineList comes before PathList.
  EXPECT_LT(Name::SpineList, Name::PathList);
  EXPECT_LT(Name::WeightList, Name::LogList);
}

}  // namespace
}  // namespace Interface::Lanternfall
