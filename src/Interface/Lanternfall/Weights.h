#pragma once

// The weight screen: thirteen rows of valuation settings moved in fixed
// steps within their ranges, then confirmed with an engine run or cancelled
// back to the configuration of the moment the screen was opened.

#include <functional>
#include <string_view>
#include <vector>

#include "Config/UserConfig.h"
#include "Core/Rational.h"
#include "Interface/Lanternfall/AppState.h"
#include "Interface/Lanternfall/RunRequest.h"

namespace Interface::Lanternfall {

struct WeightRow {
  std::string_view label;  // exactly nine characters
  std::function<Core::Rational(const Config::RewardConfig&)> read;
  std::function<Config::RewardConfig(Config::RewardConfig, const Core::Rational&)> write;
};

inline constexpr int weightRowCount = 13;

// The rows in screen order; built once.
const std::vector<WeightRow>& weightRows();

// The rows 9 to 12, ascending.
const std::vector<int>& lastWeightRowIndices();

// 1 for row 0, 1/10 for rows 1 to 8, 10 from row 9 on.
Core::Rational weightStep(std::int64_t index);
// 50 for row 0, 500 for 9, 5000 for 10, 2000 for 11, 5 for every other row.
Core::Rational weightUpperBound(std::int64_t index);

inline constexpr std::string_view weightScreenHelp =
    "+/-: adjust  Enter: confirm & re-run  Esc: cancel";

// From the spine-group screen: a fresh snapshot, the first row focused.
AppState enterWeightScreen(AppState state);
// Moves the focused row's value by the step, kept within 0 and the row's
// upper bound; only the reward settings of asConfig change.
AppState adjustWeight(AppState state, const Core::Rational& step);
AppState weightFocusUp(AppState state);
AppState weightFocusDown(AppState state);
// Runs the engine on the edited configuration, without the pre-owned check
// and without writing the file, and shows the spine-group screen.
AppState confirmWeights(AppState state, const EngineRun& runEngine);
// Restores the snapshot and shows the last run's spine groups again.
AppState cancelWeights(AppState state);

}  // namespace Interface::Lanternfall
