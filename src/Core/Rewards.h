#pragma once

// What a node grants: reward categories with their tiers and tome flavours.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "Core/Enumerations.h"

namespace Core {

enum class FlavourKind : std::uint8_t { FactionFlavour, LeaderFlavour, GenericFlavour };

// FactionFlavour with its Tag, LeaderFlavour or GenericFlavour. Equality and
// order are by variant, then by the tag of a faction flavour; the tag of the
// two field-less variants plays no part.
struct TomeFlavour {
  FlavourKind kind = FlavourKind::GenericFlavour;
  Tag faction = Tag::Alliance;  // carried by FactionFlavour only

  constexpr std::pair<FlavourKind, Tag> orderKey() const {
    return {kind, kind == FlavourKind::FactionFlavour ? faction : Tag::Alliance};
  }
  friend constexpr bool operator==(const TomeFlavour& a, const TomeFlavour& b) {
    return a.orderKey() == b.orderKey();
  }
  friend constexpr auto operator<=>(const TomeFlavour& a, const TomeFlavour& b) {
    return a.orderKey() <=> b.orderKey();
  }
};
constexpr TomeFlavour FactionFlavour(Tag tag) { return {FlavourKind::FactionFlavour, tag}; }
inline constexpr TomeFlavour LeaderFlavour{FlavourKind::LeaderFlavour, Tag::Alliance};
inline constexpr TomeFlavour GenericFlavour{FlavourKind::GenericFlavour, Tag::Alliance};

enum class RewardKind : std::uint8_t {
  Tome, Coins, ArcEnergy, TroopChoice, LeaderChoice, EpicCore, BigRedButton, TinkersGem,
  RareOMatic, StarTome
};

// What a node grants. Equality and order are by variant, then by the fields
// the variant carries: tier and flavour of a Tome, tier of a TinkersGem.
// The other fields play no part.
struct RewardCategory {
  RewardKind kind = RewardKind::Coins;
  TomeTier tier = TomeTier::Modest;     // carried by Tome and TinkersGem
  TomeFlavour flavour = GenericFlavour;  // carried by Tome

  constexpr std::tuple<RewardKind, TomeTier, TomeFlavour> orderKey() const {
    bool hasTier = kind == RewardKind::Tome || kind == RewardKind::TinkersGem;
    return {kind, hasTier ? tier : TomeTier::Modest,
            kind == RewardKind::Tome ? flavour : GenericFlavour};
  }
  friend constexpr bool operator==(const RewardCategory& a, const RewardCategory& b) {
    return a.orderKey() == b.orderKey();
  }
  friend constexpr auto operator<=>(const RewardCategory& a, const RewardCategory& b) {
    return a.orderKey() <=> b.orderKey();
  }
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

// The tome categories, of any tier and flavour.
bool isTome(const RewardCategory& category);
// The gem categories, of any tier.
bool isTinkersGem(const RewardCategory& category);
// The rewards of the event's own table: BigRedButton, TinkersGem, RareOMatic, StarTome.
bool isLFReward(const RewardCategory& category);
// The tier and the flavour of a tome; none for any other category.
std::optional<TomeTier> tomeTier(const RewardCategory& category);
std::optional<TomeFlavour> tomeFlavour(const RewardCategory& category);

void showsPrec(int prec, const TomeFlavour& v, std::string& out);
void showsPrec(int prec, const RewardCategory& v, std::string& out);

}  // namespace Core
