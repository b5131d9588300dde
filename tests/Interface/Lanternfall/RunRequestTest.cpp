/*
 * Checks the step between pressing the run key and running the engine: claimed nodes are validated
 * against their parents, and only a valid set reaches the engine. validateClaimed returns the
 * offending nodes, invalidSelectionText turns them into the status line, and requestRun joins the
 * two with the engine call. A small tree built here covers both unlock modes; the built-in tree
 * covers real parent links. RecordingRun keeps the states the engine was called with, so a refusal
 * can be seen as an empty call list.
 */
#include "Interface/Lanternfall/RunRequest.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "ActionFixtures.h"
#include "Core/Tree.h"

namespace Interface::Lanternfall {
namespace {

using testing::RecordingRun;

// Ids must be below 32, the width of the shifted value; {0, 2} gives 0b101.
Core::NodeMask maskOf(std::initializer_list<unsigned> ids) {
  std::uint32_t bits = 0;
  for (unsigned id : ids) bits |= 1u << id;
  return Core::NodeMask{bits};
}

// Cost, reward and position are filler here; only the parents differ between the nodes.
Core::NodeData nodeWithParents(Core::NodeMask parents) {
  return Core::NodeData{Core::TicketCost{10}, Core::Coins, Core::RewardQty{1},
                        Core::NodePosition{Core::Row{1}, Core::Col{1}}, parents};
}

// Node 1 has the parent 0; node 5 has the parents 1 and 2; 0 and 2 are roots.
Core::EventTree smallTree(Core::UnlockMode mode) {
  Core::EventTree tree;
  tree.unlockMode = mode;
  tree.nodeTable = {
      {Core::NodeId{0}, nodeWithParents(Core::emptyMask)},
      {Core::NodeId{1}, nodeWithParents(maskOf({0}))},
      {Core::NodeId{2}, nodeWithParents(Core::emptyMask)},
      {Core::NodeId{5}, nodeWithParents(maskOf({1, 2}))},
  };
  // Counts the table's entries, not the highest id, since ids 3 and 4 are left out. It and allMask
  // must be changed together with the table.
  tree.totalNodes = 4;
  tree.allMask = maskOf({0, 1, 2, 5});
  return tree;
}

// Keeps the given order, which matters because the expected offenders are compared as a sequence.
std::vector<Core::NodeId> ids(std::initializer_list<std::uint8_t> values) {
  std::vector<Core::NodeId> out;
  for (std::uint8_t v : values) out.push_back(Core::NodeId{v});
  return out;
}

// A parent counts as soon as it is claimed, even if it is an offender itself: with {1, 5},
// AnyParent accepts node 5 through node 1 and reports just node 1. AllParents also reports 5, as
// parent 2 is missing. Id 20 is not in the tree and is passed over.
TEST(ValidateClaimed, NamesEveryOwnedNodeWhoseParentsDoNotUnlockIt) {
  struct Case {
    Core::UnlockMode mode;
    Core::NodeMask claimed;
    std::vector<Core::NodeId> offenders;
  };
  const Case cases[] = {
      {Core::UnlockMode::AllParents, maskOf({0, 1}), {}},
      {Core::UnlockMode::AllParents, maskOf({1}), ids({1})},
      {Core::UnlockMode::AllParents, maskOf({0, 1, 5}), ids({5})},
      {Core::UnlockMode::AllParents, maskOf({1, 5}), ids({1, 5})},
      {Core::UnlockMode::AllParents, Core::emptyMask, {}},
      {Core::UnlockMode::AllParents, maskOf({0, 2}), {}},
      {Core::UnlockMode::AnyParent, maskOf({1, 5}), ids({1})},
      {Core::UnlockMode::AnyParent, maskOf({0, 2}), {}},  // roots need no parent
      {Core::UnlockMode::AnyParent, maskOf({0, 1, 5}), {}},
      {Core::UnlockMode::AllParents, maskOf({0, 20}), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(validateClaimed(smallTree(c.mode), c.claimed), c.offenders)
        << c.claimed.unNodeMask;
  }
}

// Node 3 passes with 0 and 1 claimed but not with 0 alone, so its direct parent has to be there,
// not just some root.
TEST(ValidateClaimed, BuiltInTreeChecksDirectParents) {
  const Core::EventTree& tree = testing::startState().asTree;
  EXPECT_EQ(validateClaimed(tree, maskOf({3})), ids({3}));
  EXPECT_EQ(validateClaimed(tree, maskOf({0, 1, 3})), ids({}));
  EXPECT_EQ(validateClaimed(tree, maskOf({0, 3})), ids({3}));
  EXPECT_EQ(validateClaimed(tree, maskOf({3, 7})), ids({3, 7}));
  EXPECT_EQ(validateClaimed(tree, maskOf({0, 1, 2})), ids({}));
}

TEST(InvalidSelectionText, LabelsAscendingSeparatedByOneBlank) {
  EXPECT_EQ(invalidSelectionText(ids({1, 5})),
            "Invalid selection: N1 N5 -- all parents must be claimed (AND-unlock)");
  EXPECT_EQ(invalidSelectionText(ids({14})),
            "Invalid selection: N14 -- all parents must be claimed (AND-unlock)");
}

// The small tree replaces the built-in one so that {1, 5} breaks the rule at both nodes, which the
// status must then name.
TEST(RequestRun, RefusalSetsTheStatusAloneAndRunsNothing) {
  RecordingRun engine;
  AppState state = testing::startState();
  state.asTree = smallTree(Core::UnlockMode::AllParents);
  state.asClaimed = maskOf({1, 5});
  AppState refused = requestRun(state, engine.run());
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(refused.asScreen, Screen::InputScreen);
  EXPECT_EQ(refused.asClaimed, state.asClaimed);
  EXPECT_EQ(refused.asStatus,
            "Invalid selection: N1 N5 -- all parents must be claimed (AND-unlock)");
}

TEST(RequestRun, AValidSetRunsOnTheWholeStateAndShowsTheSpineGroups) {
  RecordingRun engine;
  AppState state = testing::startState();
  state.asClaimed = maskOf({0, 1, 3});
  AppState done = requestRun(state, engine.run());
  // Stops the test here if there was no call, because the next lines read the first one.
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].asClaimed, state.asClaimed);
  // The engine receives the state from before the switch of screens; the spine screen is set on
  // what comes back.
  EXPECT_EQ(engine.calls[0].asScreen, Screen::InputScreen);
  EXPECT_EQ(done.asScreen, Screen::SpineScreen);
  EXPECT_EQ(done.asStatus, "ran");
}

}  // namespace
}  // namespace Interface::Lanternfall
