/*
 * Holds the table of editable reward settings and the state changes of the weight screen. A row
 * pairs a label with a reader and a writer, so adjustWeight can read, step, bound and store a
 * value without knowing where it lives. The functions take the state by value and return the
 * changed copy. enterWeightScreen has to come first, because cancelWeights puts back the snapshot
 * taken there, while confirmWeights keeps the edits and runs the engine on them.
 */
#include "Interface/Lanternfall/Weights.h"

#include <algorithm>
#include <utility>

namespace Interface::Lanternfall {
namespace {

using Config::RewardConfig;
using Core::Rational;

// The field is a template argument, so the two lambdas need no capture and a new plain setting
// takes one line in buildWeightRows.
template <Rational RewardConfig::*field>
WeightRow scalarRow(std::string_view label) {
  return WeightRow{
      label,
      [](const RewardConfig& rc) { return rc.*field; },
      [](RewardConfig rc, const Rational& value) {
        rc.*field = value;
        return rc;
      },
  };
}

// The XP coefficient is never stored below 1.
WeightRow xpCoefficientRow(std::string_view label) {
  return WeightRow{
      label,
      [](const RewardConfig& rc) { return rc.rcXPCoefficient; },
      [](RewardConfig rc, const Rational& value) {
        // This lower limit applies after the bounds of adjustWeight: a step from 1 down to 0
        // passes there as 0 and is stored here as 1.
        rc.rcXPCoefficient = std::max(Rational(1), value);
        return rc;
      },
  };
}

// A faction without an entry reads as 1; a write inserts or replaces its entry.
WeightRow factionRow(std::string_view label, Core::Tag faction) {
  return WeightRow{
      label,
      [faction](const RewardConfig& rc) {
        // find leaves the map as it is, so showing a faction that has no entry does not create
        // one.
        auto entry = rc.rcFactionWeights.find(faction);
        return entry == rc.rcFactionWeights.end() ? Rational(1) : entry->second;
      },
      [faction](RewardConfig rc, const Rational& value) {
        rc.rcFactionWeights.insert_or_assign(faction, value);
        return rc;
      },
  };
}

std::vector<WeightRow> buildWeightRows() {
  using Core::Tag;
  // The position in this list is the row index that weightStep, weightUpperBound and the drawn
  // groups rely on, so moving a row means changing them too. The first and last rows edit the same
  // coefficient, and a change in one shows in both.
  return {
      xpCoefficientRow("XP Coeff "),
      factionRow("Alliance ", Tag::Alliance),
      factionRow("Horde    ", Tag::Horde),
      factionRow("Undead   ", Tag::Undead),
      factionRow("Blackrock", Tag::Blackrock),
      factionRow("Cenarion ", Tag::Cenarion),
      factionRow("Beast    ", Tag::Beast),
      scalarRow<&RewardConfig::rcLeaderWeight>("Leader   "),
      scalarRow<&RewardConfig::rcAEValue>("AE Value "),
      scalarRow<&RewardConfig::rcBRBValue>("BRB Value"),
      scalarRow<&RewardConfig::rcRareOMaticValue>("ROM Value"),
      scalarRow<&RewardConfig::rcStarTomeValue>("StarTome "),
      xpCoefficientRow("GemXPCof "),
  };
}

// The focus as a row index; the focus is kept within the rows, and a stray
// value is clamped rather than read outside the table.
std::size_t rowIndex(std::int64_t focus) {
  return static_cast<std::size_t>(std::clamp<std::int64_t>(focus, 0, weightRowCount - 1));
}

}  // namespace

const std::vector<WeightRow>& weightRows() {
  static const std::vector<WeightRow> rows = buildWeightRows();
  return rows;
}

const std::vector<int>& lastWeightRowIndices() {
  static const std::vector<int> indices = {9, 10, 11, 12};
  return indices;
}

Rational weightStep(std::int64_t index) {
  if (index == 0) return Rational(1);
  if (index >= 1 && index <= 8) return Core::ratio(1, 10);
  return Rational(10);
}

Rational weightUpperBound(std::int64_t index) {
  switch (index) {
    case 0: return Rational(50);
    case 9: return Rational(500);
    case 10: return Rational(5000);
    case 11: return Rational(2000);
    default: return Rational(5);
  }
}

AppState enterWeightScreen(AppState state) {
  state.asScreen = Screen::WeightScreen;
  // Taken before any edit on this screen, so that cancelling can undo all of them at once.
  state.asConfigSnapshot = state.asConfig;
  state.asWeightFocus = 0;
  state.asStatus = std::string(weightScreenHelp);
  return state;
}

AppState adjustWeight(AppState state, const Rational& step) {
  std::size_t index = rowIndex(state.asWeightFocus);
  const WeightRow& row = weightRows()[index];
  RewardConfig& rc = state.asConfig.rewardConfig;
  Rational candidate = row.read(rc) + step;
  // The upper bound is applied first, then 0. In row 1 a value of 5 plus 1/10 stays 5, and 0 minus
  // 1/10 stays 0.
  Rational bounded =
      std::max(Rational(0), std::min(weightUpperBound(static_cast<std::int64_t>(index)), candidate));
  // rc refers into the state, so its value is moved out only after the candidate was read, and the
  // writer's result is assigned back in its place.
  rc = row.write(std::move(rc), bounded);
  return state;
}

AppState weightFocusUp(AppState state) {
  state.asWeightFocus = std::max<std::int64_t>(0, state.asWeightFocus - 1);
  return state;
}

AppState weightFocusDown(AppState state) {
  state.asWeightFocus = std::min<std::int64_t>(weightRowCount - 1, state.asWeightFocus + 1);
  return state;
}

AppState confirmWeights(AppState state, const EngineRun& runEngine) {
  // The engine goes first and the screen is set on its result, so the spine-group screen is shown
  // whichever screen the run leaves behind.
  AppState next = runEngine(std::move(state));
  next.asScreen = Screen::SpineScreen;
  return next;
}

AppState cancelWeights(AppState state) {
  state.asScreen = Screen::SpineScreen;
  // The whole configuration goes back, not just the reward settings.
  state.asConfig = state.asConfigSnapshot;
  state.asStatus = "Weight adjustment cancelled.";
  return state;
}

}  // namespace Interface::Lanternfall
