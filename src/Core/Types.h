#pragma once

// The shared vocabulary of game and event.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Core/Enum.h"
#include "Core/Rational.h"
#include "Core/Show.h"

namespace Core {

// ---- Closed enumerations -------------------------------------------------

enum class EpicCoreBaseline : std::uint8_t { ECDailyOffers, ECStoreExchange };
template <>
struct EnumInfo<EpicCoreBaseline> {
  static constexpr std::string_view typeName = "EpicCoreBaseline";
  static constexpr std::array<std::string_view, 2> names = {
      "ECDailyOffers", "ECStoreExchange"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Defaults", 113, 39};
};

enum class GRIDRarity : std::uint8_t { GRIDCommon, GRIDUncommon, GRIDRare, GRIDEpic };
template <>
struct EnumInfo<GRIDRarity> {
  static constexpr std::string_view typeName = "GRIDRarity";
  static constexpr std::array<std::string_view, 4> names = {
      "GRIDCommon", "GRIDUncommon", "GRIDRare", "GRIDEpic"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Defaults", 145, 39};
};

enum class MoveSpeed : std::uint8_t { MSStationary, MSSlow, MSMedium, MSMedFast, MSFast };
template <>
struct EnumInfo<MoveSpeed> {
  static constexpr std::string_view typeName = "MoveSpeed";
  static constexpr std::array<std::string_view, 5> names = {
      "MSStationary", "MSSlow", "MSMedium", "MSMedFast", "MSFast"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 208, 39};
};

enum class Tag : std::uint8_t { Alliance, Horde, Blackrock, Undead, Cenarion, Beast, Melee, Ranged, Flying, Tank, Healer, Siege, Squad, Armored, Elemental, Resistant, Stealth, Unbound, Miner, Fast, Cycle, AoE, Summoner, Poisonous, Spell, OneTarget, SiegeDamage };
template <>
struct EnumInfo<Tag> {
  static constexpr std::string_view typeName = "Tag";
  static constexpr std::array<std::string_view, 27> names = {
      "Alliance", "Horde", "Blackrock", "Undead", "Cenarion", "Beast", "Melee", "Ranged", "Flying", "Tank", "Healer", "Siege", "Squad", "Armored", "Elemental", "Resistant", "Stealth", "Unbound", "Miner", "Fast", "Cycle", "AoE", "Summoner", "Poisonous", "Spell", "OneTarget", "SiegeDamage"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 284, 39};
};

enum class Ability : std::uint8_t { Bombard, Cannibalize, Bloodlust, Rebirth, Longshot, Haunt, Hook, Dismounts, Eclipse, Ambush, Nullify, Detect, Fury, Charge, Carrion, Hatching, Surge, MakGora, CheapShot, Possession, DeployStun, AttackStun, AttackRoot, PercentDamage, FieryWeaponEnchant, Frost, Revive, Vulnerable, BlastWave, Tranquility, Brambles, SafeArbor, Braze, EmeraldDream, SeedsOfProtection, EarthAndMoon, HealSquadmate };
template <>
struct EnumInfo<Ability> {
  static constexpr std::string_view typeName = "Ability";
  static constexpr std::array<std::string_view, 37> names = {
      "Bombard", "Cannibalize", "Bloodlust", "Rebirth", "Longshot", "Haunt", "Hook", "Dismounts", "Eclipse", "Ambush", "Nullify", "Detect", "Fury", "Charge", "Carrion", "Hatching", "Surge", "MakGora", "CheapShot", "Possession", "DeployStun", "AttackStun", "AttackRoot", "PercentDamage", "FieryWeaponEnchant", "Frost", "Revive", "Vulnerable", "BlastWave", "Tranquility", "Brambles", "SafeArbor", "Braze", "EmeraldDream", "SeedsOfProtection", "EarthAndMoon", "HealSquadmate"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 320, 39};
};

enum class TomeTier : std::uint8_t { Modest, Major, Mega, Mythic };
template <>
struct EnumInfo<TomeTier> {
  static constexpr std::string_view typeName = "TomeTier";
  static constexpr std::array<std::string_view, 4> names = {
      "Modest", "Major", "Mega", "Mythic"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 337, 39};
};

enum class SlotTier : std::uint8_t { Bronze, Silver, Gold, Diamond };
template <>
struct EnumInfo<SlotTier> {
  static constexpr std::string_view typeName = "SlotTier";
  static constexpr std::array<std::string_view, 4> names = {
      "Bronze", "Silver", "Gold", "Diamond"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 537, 39};
};

enum class SlotGroup : std::uint8_t { LeaderSlot, TopSlot, BottomSlot };
template <>
struct EnumInfo<SlotGroup> {
  static constexpr std::string_view typeName = "SlotGroup";
  static constexpr std::array<std::string_view, 3> names = {
      "LeaderSlot", "TopSlot", "BottomSlot"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 546, 39};
};

// Ordered and printable, but not enumerable.
enum class UnlockMode : std::uint8_t { AnyParent, AllParents };
template <>
struct EnumInfo<UnlockMode> {
  static constexpr std::string_view typeName = "UnlockMode";
  static constexpr std::array<std::string_view, 2> names = {"AnyParent", "AllParents"};
  static constexpr bool enumerable = false;
};

// ---- Small number wrappers -----------------------------------------------

struct NodeId {
  std::uint8_t unNodeId = 0;
  auto operator<=>(const NodeId&) const = default;
};
struct Row {
  std::uint8_t unRow = 0;
  auto operator<=>(const Row&) const = default;
};
struct Col {
  std::uint8_t unCol = 0;
  auto operator<=>(const Col&) const = default;
};
struct TicketCost {
  std::uint16_t unTicketCost = 0;
  auto operator<=>(const TicketCost&) const = default;
};
struct RewardQty {
  std::uint16_t unRewardQty = 0;
  auto operator<=>(const RewardQty&) const = default;
};
struct Budget {
  std::uint32_t unBudget = 0;
  auto operator<=>(const Budget&) const = default;
};
// Bit i set when node i is in the set; ordered as numbers, not by inclusion.
struct NodeMask {
  std::uint32_t unNodeMask = 0;
  auto operator<=>(const NodeMask&) const = default;
};
inline constexpr NodeMask emptyMask{0};

struct NodePosition {
  Row npRow;
  Col npCol;
  auto operator<=>(const NodePosition&) const = default;
};

struct ArmySlot {
  SlotTier slotTier = SlotTier::Bronze;
  SlotGroup slotGroup = SlotGroup::LeaderSlot;
  Tag slotTag = Tag::Alliance;
  auto operator<=>(const ArmySlot&) const = default;
};

// ---- Exact-rational wrappers ---------------------------------------------

struct Weight {
  Rational unWeight;
  auto operator<=>(const Weight&) const = default;
};
struct Score {
  Rational unScore;
  auto operator<=>(const Score&) const = default;
};
struct Efficiency {
  Rational unEfficiency;
  auto operator<=>(const Efficiency&) const = default;
};

// ---- Reward categories ---------------------------------------------------

enum class FlavourKind : std::uint8_t { FactionFlavour, LeaderFlavour, GenericFlavour };

// FactionFlavour with its Tag, LeaderFlavour or GenericFlavour. The tag of the
// two field-less variants is always Alliance, so equality and order are
// those of (variant, tag).
struct TomeFlavour {
  FlavourKind kind = FlavourKind::GenericFlavour;
  Tag faction = Tag::Alliance;
  auto operator<=>(const TomeFlavour&) const = default;
};
constexpr TomeFlavour FactionFlavour(Tag tag) { return {FlavourKind::FactionFlavour, tag}; }
inline constexpr TomeFlavour LeaderFlavour{FlavourKind::LeaderFlavour, Tag::Alliance};
inline constexpr TomeFlavour GenericFlavour{FlavourKind::GenericFlavour, Tag::Alliance};

enum class RewardKind : std::uint8_t {
  Tome, Coins, ArcEnergy, TroopChoice, LeaderChoice, EpicCore, BigRedButton, TinkersGem,
  RareOMatic, StarTome
};

// What a node grants. Fields that a variant does not carry hold their
// defaults (Modest, GenericFlavour), so equality and order are by variant,
// then tier, then flavour.
struct RewardCategory {
  RewardKind kind = RewardKind::Coins;
  TomeTier tier = TomeTier::Modest;
  TomeFlavour flavour = GenericFlavour;
  auto operator<=>(const RewardCategory&) const = default;
};
constexpr RewardCategory Tome(TomeTier tier, TomeFlavour flavour) {
  return {RewardKind::Tome, tier, flavour};
}
constexpr RewardCategory TinkersGem(TomeTier tier) {
  return {RewardKind::TinkersGem, tier, GenericFlavour};
}
inline constexpr RewardCategory Coins{RewardKind::Coins};
inline constexpr RewardCategory ArcEnergy{RewardKind::ArcEnergy};
inline constexpr RewardCategory TroopChoice{RewardKind::TroopChoice};
inline constexpr RewardCategory LeaderChoice{RewardKind::LeaderChoice};
inline constexpr RewardCategory EpicCore{RewardKind::EpicCore};
inline constexpr RewardCategory BigRedButton{RewardKind::BigRedButton};
inline constexpr RewardCategory RareOMatic{RewardKind::RareOMatic};
inline constexpr RewardCategory StarTome{RewardKind::StarTome};

// An absent category weighs 0; entries are kept in RewardCategory order.
struct WeightMap {
  std::map<RewardCategory, Weight> unWeightMap;
  auto operator<=>(const WeightMap&) const = default;
};

Weight lookupWeight(const RewardCategory& category, const WeightMap& map);
WeightMap insertWeight(const RewardCategory& category, const Weight& weight, WeightMap map);

// ---- Printable forms -----------------------------------------------------

void showsPrec(int prec, NodeId v, std::string& out);
void showsPrec(int prec, Row v, std::string& out);
void showsPrec(int prec, Col v, std::string& out);
void showsPrec(int prec, TicketCost v, std::string& out);
void showsPrec(int prec, RewardQty v, std::string& out);
void showsPrec(int prec, Budget v, std::string& out);
void showsPrec(int prec, NodeMask v, std::string& out);
void showsPrec(int prec, const NodePosition& v, std::string& out);
void showsPrec(int prec, const ArmySlot& v, std::string& out);
void showsPrec(int prec, const Weight& v, std::string& out);
void showsPrec(int prec, const Score& v, std::string& out);
void showsPrec(int prec, const Efficiency& v, std::string& out);
void showsPrec(int prec, const TomeFlavour& v, std::string& out);
void showsPrec(int prec, const RewardCategory& v, std::string& out);
void showsPrec(int prec, const WeightMap& v, std::string& out);

}  // namespace Core
