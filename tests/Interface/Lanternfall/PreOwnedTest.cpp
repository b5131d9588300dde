/*
 * Checks that toggling flips just the focused node's bit in the claimed mask and leaves the status
 * and the screen alone.
 */
#include "Interface/Lanternfall/PreOwned.h"

#include <gtest/gtest.h>

#include "ActionFixtures.h"

namespace Interface::Lanternfall {
namespace {

AppState focusedAt(std::int64_t focus) {
  AppState state = testing::startState();
  state.asFocusNode = focus;
  return state;
}

TEST(TogglePreOwned, FlipsTheFocusedNodeTakenModuloTheNodeCount) {
  struct Case {
    std::int64_t focus;
    std::uint32_t bit;
  };
  // The focus wraps in both directions over 18 nodes: -19 plus 36 is 17.
  const Case cases[] = {{0, 0}, {17, 17}, {5, 5}, {18, 0}, {-1, 17}, {-19, 17}};
  for (const Case& c : cases) {
    EXPECT_EQ(togglePreOwned(focusedAt(c.focus)).asClaimed, Core::NodeMask{1u << c.bit})
        << c.focus;
  }
}

TEST(TogglePreOwned, TwiceGivesBackTheMaskAndAppliesNoUnlockRule) {
  AppState state = focusedAt(7);  // node 7's parents are unmarked
  state.asClaimed = Core::NodeMask{0b101};
  // A status left by an earlier action, used to show that toggling does not clear it.
  state.asStatus = "Invalid selection: N7 -- all parents must be claimed (AND-unlock)";
  AppState once = togglePreOwned(state);
  EXPECT_EQ(once.asClaimed, Core::NodeMask{0b101 | 1u << 7});
  EXPECT_EQ(once.asStatus, state.asStatus);
  EXPECT_EQ(once.asScreen, Screen::InputScreen);
  EXPECT_EQ(togglePreOwned(once).asClaimed, state.asClaimed);
}

TEST(TogglePreOwned, AnEmptyTreeFlipsNothing) {
  AppState state = focusedAt(3);
  // With no nodes there is nothing to take the focus modulo of, so the mask must stay empty.
  state.asTree.nodeTable = {};
  EXPECT_EQ(togglePreOwned(state).asClaimed, Core::emptyMask);
}

}  // namespace
}  // namespace Interface::Lanternfall
