#pragma once

// The tome multipliers a configuration's faction weights give, shown together
// with the weights they come from.

#include <array>
#include <string>
#include <vector>

#include "Config/UserConfig.h"
#include "Core/Rational.h"
#include "Core/Types.h"

namespace Config {

// The six factions in declaration order.
inline constexpr std::array<Core::Tag, 6> kFactionsInTagOrder = {
    Core::Tag::Alliance, Core::Tag::Horde,    Core::Tag::Blackrock,
    Core::Tag::Undead,   Core::Tag::Cenarion, Core::Tag::Beast};

struct FactionMultiplier {
  Core::Tag fmFaction = Core::Tag::Alliance;
  Core::Rational fmWeight;      // 0 when the faction has no entry
  Core::Rational fmMultiplier;  // the faction tome multiplier

  friend bool operator==(const FactionMultiplier&, const FactionMultiplier&) = default;
};

struct LeaderMultiplier {
  Core::Rational lmWeight;      // the leader weight
  Core::Rational lmMultiplier;  // the leader tome multiplier

  friend bool operator==(const LeaderMultiplier&, const LeaderMultiplier&) = default;
};

// One record per faction, Alliance first and Beast last.
std::vector<FactionMultiplier> factionMultipliers(const UserConfig& config);

LeaderMultiplier leaderMultiplier(const UserConfig& config);

void showsPrec(int prec, const FactionMultiplier& record, std::string& out);
void showsPrec(int prec, const LeaderMultiplier& record, std::string& out);

}  // namespace Config
