#pragma once

// The record types of the roster of minis: plain immutable values compared
// field by field and printed in record syntax.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Core/Enum.h"
#include "Core/Rational.h"
#include "Core/Show.h"
#include "Core/Types.h"
#include "DomainKnowledge/EnumSet.h"

namespace DomainKnowledge {

enum class MiniType : std::uint8_t { Leader, Troop };
enum class SplitBehaviour : std::uint8_t { Simultaneous, Alternating };

}  // namespace DomainKnowledge

template <>
struct Core::EnumInfo<DomainKnowledge::MiniType> {
  static constexpr std::string_view typeName = "MiniType";
  static constexpr std::array<std::string_view, 2> names = {"Leader", "Troop"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\DomainKnowledge\\MiniRoster", 22, 1};
};

template <>
struct Core::EnumInfo<DomainKnowledge::SplitBehaviour> {
  static constexpr std::string_view typeName = "SplitBehaviour";
  static constexpr std::array<std::string_view, 2> names = {"Simultaneous", "Alternating"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\DomainKnowledge\\MiniRoster", 23, 1};
};

namespace DomainKnowledge {

using Core::showsPrec;

using OptionalRational = std::optional<Core::Rational>;

// The combat figures of one body, each as stored, none derived from another.
struct CombatProfile {
  std::uint16_t cpHealth = 0;
  std::uint16_t cpDamage = 0;
  OptionalRational cpDPS;
  OptionalRational cpAtkSpeed;
  OptionalRational cpRange;
  std::optional<std::uint16_t> cpHealing;
  bool operator==(const CombatProfile&) const = default;
};

// An attack made of a left and a right half.
struct SplitAttack {
  SplitBehaviour saBehaviour = SplitBehaviour::Simultaneous;
  std::string saLeftLabel;
  std::uint16_t saLeftDmg = 0;
  OptionalRational saLeftDPS;
  std::string saRightLabel;
  std::uint16_t saRightDmg = 0;
  OptionalRational saRightDPS;
  bool operator==(const SplitAttack&) const = default;
};

// The five variants of a mini's combat data; their values are positional.
struct CombatStats {
  CombatProfile profile;
  std::optional<SplitAttack> split;
  bool operator==(const CombatStats&) const = default;
};

// Two bodies of one mini, each labelled.
struct DualStats {
  std::string firstLabel;
  CombatProfile first;
  std::string secondLabel;
  CombatProfile second;
  bool operator==(const DualStats&) const = default;
};

// Two phases of one mini, the first one first.
struct PhasedStats {
  std::string firstLabel;
  CombatProfile first;
  std::string secondLabel;
  CombatProfile second;
  bool operator==(const PhasedStats&) const = default;
};

// The names of the minis that it summons.
struct SummonerStats {
  std::vector<std::string> summoned;
  bool operator==(const SummonerStats&) const = default;
};

// A spell's five unnamed figures.
struct SpellStats {
  std::optional<std::uint16_t> first;
  std::optional<std::uint16_t> second;
  OptionalRational third;
  OptionalRational fourth;
  OptionalRational fifth;
  bool operator==(const SpellStats&) const = default;
};

// Values of different variants are never equal.
using MiniStats = std::variant<CombatStats, DualStats, PhasedStats, SummonerStats, SpellStats>;

// One roster entry.
struct MiniData {
  std::string mdName;
  std::vector<Core::Tag> mdFactions;  // one or two factions, in the entry's own order
  MiniType mdType = MiniType::Troop;
  std::uint8_t mdCost = 0;
  bool mdCollectable = false;
  std::optional<Core::MoveSpeed> mdSpeed;
  EnumSet<Core::Tag> mdTags;  // traits and roles, never a faction
  EnumSet<Core::Ability> mdAbilities;
  MiniStats mdStats;
  bool operator==(const MiniData&) const = default;
};

void showsPrec(int prec, const CombatProfile& profile, std::string& out);
void showsPrec(int prec, const SplitAttack& attack, std::string& out);
void showsPrec(int prec, const CombatStats& stats, std::string& out);
void showsPrec(int prec, const DualStats& stats, std::string& out);
void showsPrec(int prec, const PhasedStats& stats, std::string& out);
void showsPrec(int prec, const SummonerStats& stats, std::string& out);
void showsPrec(int prec, const SpellStats& stats, std::string& out);
void showsPrec(int prec, const MiniStats& stats, std::string& out);
void showsPrec(int prec, const MiniData& mini, std::string& out);

}  // namespace DomainKnowledge
