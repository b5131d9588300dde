#pragma once

// Turns the user's valuation settings into the weight map the engine values
// nodes with.

#include "Config/UserConfig.h"
#include "Core/Types.h"

namespace Config {

// Always the same 43 keys: 32 tomes (four tiers with the generic, the leader
// and each faction flavour), three Tinker's gems and the eight categories
// without a tier. Reads only the rewardConfig; pure and total.
Core::WeightMap mergeConfig(const UserConfig& config);

// The same operation under a second name.
Core::WeightMap resolvedWeightMap(const UserConfig& config);

}  // namespace Config
