/*
 * Checks the editing of reward weights: the table of rows, stepping a value, moving the focus, and
 * opening, cancelling or confirming the weight screen. Each row of weightRows has a label and a
 * read and write function for its setting, and adjustWeight works on the row that asWeightFocus
 * points at. Opening the screen copies the configuration into a snapshot; edits change only the
 * live configuration, cancelling restores the snapshot, and confirming runs the engine on the
 * edits.
 */
#include "Interface/Lanternfall/Weights.h"

#include <gtest/gtest.h>

#include <string>

#include "ActionFixtures.h"
#include "Core/Show.h"

namespace Interface::Lanternfall {
namespace {

using Core::ratio;
using Core::Rational;
using testing::RecordingRun;
using testing::startState;

// Opens the weight screen by default, so a snapshot has been taken before any edit. Passing a
// state instead keeps its earlier edits, which lets a test change several rows in turn.
AppState focusedOn(int row, AppState state = enterWeightScreen(startState())) {
  state.asWeightFocus = row;
  return state;
}

// The row must be from 0 to 12, since the table is indexed without a check.
Rational rowValue(const AppState& state, int row) {
  return weightRows()[static_cast<std::size_t>(row)].read(state.asConfig.rewardConfig);
}

// Writes through the row directly and so skips the range limits of adjustWeight; tests use this to
// start from values such as 700 or -3.
AppState withRowValue(AppState state, int row, const Rational& value) {
  state.asConfig.rewardConfig =
      weightRows()[static_cast<std::size_t>(row)].write(state.asConfig.rewardConfig, value);
  return state;
}

// The step belongs to the focused row, so the focus must be set before raising or lowering.
AppState raise(const AppState& s) { return adjustWeight(s, weightStep(s.asWeightFocus)); }
AppState lower(const AppState& s) { return adjustWeight(s, -weightStep(s.asWeightFocus)); }

// Labels are padded to nine characters to keep the value column straight. The last row has a step
// of 10 but an upper bound of 5, so a single step up always reaches the bound.
TEST(WeightRows, LabelsStepsAndBoundsByRow) {
  const char* labels[] = {"XP Coeff ", "Alliance ", "Horde    ", "Undead   ", "Blackrock",
                          "Cenarion ", "Beast    ", "Leader   ", "AE Value ", "BRB Value",
                          "ROM Value", "StarTome ", "GemXPCof "};
  const Rational steps[] = {1, ratio(1, 10), ratio(1, 10), ratio(1, 10), ratio(1, 10),
                            ratio(1, 10), ratio(1, 10), ratio(1, 10), ratio(1, 10),
                            10, 10, 10, 10};
  const Rational bounds[] = {50, 5, 5, 5, 5, 5, 5, 5, 5, 500, 5000, 2000, 5};
  ASSERT_EQ(weightRows().size(), 13u);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(weightRows()[static_cast<std::size_t>(i)].label, labels[i]) << i;
    EXPECT_EQ(weightStep(i), steps[i]) << i;
    EXPECT_EQ(weightUpperBound(i), bounds[i]) << i;
  }
  EXPECT_EQ(lastWeightRowIndices(), (std::vector<int>{9, 10, 11, 12}));
}

// Comparing the whole configuration shows that no other field changed. Rows 0 and 12 name the same
// field; the faction rows are missing here because they write to a map.
TEST(WeightRows, EachScalarRowWritesItsFieldAlone) {
  const Config::RewardConfig base = Config::defaultConfig().rewardConfig;
  struct Case {
    int row;
    Rational Config::RewardConfig::*field;
  };
  const Case cases[] = {
      {0, &Config::RewardConfig::rcXPCoefficient}, {7, &Config::RewardConfig::rcLeaderWeight},
      {8, &Config::RewardConfig::rcAEValue},       {9, &Config::RewardConfig::rcBRBValue},
      {10, &Config::RewardConfig::rcRareOMaticValue},
      {11, &Config::RewardConfig::rcStarTomeValue}, {12, &Config::RewardConfig::rcXPCoefficient},
  };
  for (const Case& c : cases) {
    Config::RewardConfig written = weightRows()[static_cast<std::size_t>(c.row)].write(base, 3);
    Config::RewardConfig expected = base;
    expected.*c.field = Rational(3);
    EXPECT_EQ(written, expected) << c.row;
    EXPECT_EQ(weightRows()[static_cast<std::size_t>(c.row)].read(written), Rational(3));
  }
}

// Reading a missing faction gives 1 and adds nothing, as the size check shows. Writing 0 stores a
// real zero entry, which differs from having none.
TEST(WeightRows, FactionRowsReadOneForAMissingEntryAndInsertOnWrite) {
  Config::RewardConfig rc = Config::defaultConfig().rewardConfig;
  rc.rcFactionWeights.erase(Core::Tag::Horde);
  const WeightRow& horde = weightRows()[2];
  EXPECT_EQ(horde.read(rc), Rational(1));
  Config::RewardConfig written = horde.write(rc, 0);
  EXPECT_EQ(written.rcFactionWeights.at(Core::Tag::Horde), Rational(0));
  EXPECT_EQ(written.rcFactionWeights.size(), rc.rcFactionWeights.size() + 1);
}

struct AdjustCase {
  const char* name;
  int row;
  Rational start;
  bool up;
  Rational expected;
};

// The step is applied first and the limits afterwards: 505 lowered by 10 gives 495, where limiting
// first would give 490. 700 lowered gives 690 and is then cut to 500. The lower limit is 1 for the
// XP coefficient and 0 for the other rows tried. Tenths are exact fractions, so 1/5 + 1/10 is
// exactly 3/10.
TEST(AdjustWeight, StepsStayWithinTheRowRange) {
  const AdjustCase cases[] = {
      {"xp raise", 0, 20, true, 21},
      {"xp at top", 0, 50, true, 50},
      {"xp floor of one", 0, 1, false, 1},
      {"ae raise exact", 8, ratio(1, 5), true, ratio(3, 10)},
      {"ae at top", 8, 5, true, 5},
      {"ae at zero", 8, 0, false, 0},
      {"ae down to a tenth", 8, ratio(1, 5), false, ratio(1, 10)},
      {"brb raise", 9, 80, true, 90},
      {"brb to top", 9, 495, true, 500},
      {"brb above range raised", 9, 700, true, 500},
      {"brb above range lowered", 9, 700, false, 500},
      {"brb just above range lowered", 9, 505, false, 495},
      {"rom to top", 10, 4995, true, 5000},
      {"star tome lowered", 11, 315, false, 305},
      {"negative faction raised", 1, -3, true, 0},
      {"faction at zero lowered", 4, 0, false, 0},
      {"gem row raise from 20", 12, 20, true, 5},
      {"gem row lower from 20", 12, 20, false, 5},
      {"gem row floor of one", 12, 1, false, 1},
  };
  for (const AdjustCase& c : cases) {
    AppState state = withRowValue(focusedOn(c.row), c.row, c.start);
    AppState next = c.up ? raise(state) : lower(state);
    EXPECT_EQ(rowValue(next, c.row), c.expected) << c.name;
  }
}

TEST(AdjustWeight, ChangesOnlyTheRewardSettings) {
  AppState state = focusedOn(9);
  state.asStatus = "help";
  AppState next = raise(state);
  EXPECT_EQ(next.asConfig.budgetTickets, state.asConfig.budgetTickets);
  EXPECT_EQ(next.asConfig.topN, state.asConfig.topN);
  // The snapshot must not follow the edits, because cancelling depends on it.
  EXPECT_EQ(next.asConfigSnapshot, state.asConfigSnapshot);
  EXPECT_EQ(next.asStatus, "help");
  EXPECT_EQ(next.asWeightFocus, 9);
  EXPECT_EQ(next.asScreen, Screen::WeightScreen);
}

// The step starts from the 1 that a missing entry reads as, and the outcome is then stored as a
// new entry.
TEST(AdjustWeight, MissingFactionStoresElevenOrNineTenths) {
  AppState state = focusedOn(6);
  state.asConfig.rewardConfig.rcFactionWeights.erase(Core::Tag::Beast);
  EXPECT_EQ(raise(state).asConfig.rewardConfig.rcFactionWeights.at(Core::Tag::Beast), ratio(11, 10));
  EXPECT_EQ(lower(state).asConfig.rewardConfig.rcFactionWeights.at(Core::Tag::Beast), ratio(9, 10));
}

// 20 + 10 is cut to row 12's bound of 5, and row 0 shows 5 as well although its own bound is 50.
TEST(AdjustWeight, GemRowAndXpRowShareTheCoefficient) {
  AppState state = withRowValue(focusedOn(12), 0, 20);
  AppState next = raise(state);
  EXPECT_EQ(rowValue(next, 0), Rational(5));
  EXPECT_EQ(rowValue(next, 12), Rational(5));
}

// The focus does not wrap around at either end.
TEST(WeightFocus, StopsAtTheFirstAndLastRows) {
  EXPECT_EQ(weightFocusUp(focusedOn(0)).asWeightFocus, 0);
  EXPECT_EQ(weightFocusUp(focusedOn(5)).asWeightFocus, 4);
  EXPECT_EQ(weightFocusDown(focusedOn(5)).asWeightFocus, 6);
  EXPECT_EQ(weightFocusDown(focusedOn(12)).asWeightFocus, 12);
}

TEST(WeightScreen, OpeningTakesASnapshotAndFocusesTheFirstRow) {
  AppState state = testing::onScreen(startState(), Screen::SpineScreen);
  // A focus other than 0 and a changed value make it visible that opening resets the one and
  // copies the other.
  state.asWeightFocus = 7;
  state.asConfig.rewardConfig.rcBRBValue = Rational(123);
  AppState open = enterWeightScreen(state);
  EXPECT_EQ(open.asScreen, Screen::WeightScreen);
  EXPECT_EQ(open.asWeightFocus, 0);
  EXPECT_EQ(open.asConfigSnapshot, state.asConfig);
  EXPECT_EQ(open.asStatus, "+/-: adjust  Enter: confirm & re-run  Esc: cancel");
}

TEST(WeightScreen, CancelRestoresEveryEditIncludingAddedEntries) {
  AppState open = enterWeightScreen(testing::onScreen(startState(), Screen::SpineScreen));
  open.asConfig.rewardConfig.rcFactionWeights.erase(Core::Tag::Undead);
  // The snapshot was taken before the erase, so it is brought in line; otherwise cancelling would
  // restore the Undead entry.
  open.asConfigSnapshot = open.asConfig;
  // Raising row 3 adds the missing Undead entry. Cancelling has to remove it again, which takes a
  // restore of the whole configuration and not just of the old values.
  AppState edited = raise(focusedOn(3, open));
  edited = raise(focusedOn(9, edited));
  edited = lower(focusedOn(0, edited));
  AppState cancelled = cancelWeights(edited);
  EXPECT_EQ(cancelled.asConfig, open.asConfig);
  EXPECT_EQ(cancelled.asScreen, Screen::SpineScreen);
  EXPECT_EQ(cancelled.asStatus, "Weight adjustment cancelled.");
  EXPECT_EQ(cancelled.asWeightFocus, 0);
}

// Node 5 is claimed without its parents, which requestRun would refuse, yet the engine must be
// called here, and with the edited weights.
TEST(WeightScreen, ConfirmRunsTheEngineOnTheEditsWithoutTheOwnedCheck) {
  RecordingRun engine;
  AppState edited = raise(focusedOn(9));
  edited.asClaimed = Core::NodeMask{1u << 5};  // would fail the tree screen's check
  AppState done = confirmWeights(edited, engine.run());
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].asConfig, edited.asConfig);
  EXPECT_EQ(done.asScreen, Screen::SpineScreen);
  EXPECT_EQ(done.asStatus, "ran");
  EXPECT_EQ(done.asConfig, edited.asConfig);
  // Confirming leaves the snapshot as it was; the next opening of the screen takes a new one.
  EXPECT_EQ(done.asConfigSnapshot, edited.asConfigSnapshot);
}

}  // namespace
}  // namespace Interface::Lanternfall
