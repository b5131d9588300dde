/*
 * Classifies reward categories by their kind alone and writes categories and tome flavours in
 * printable form. The two optional getters pass through isTome first, so a tier or flavour that
 * the kind doesn't carry is not handed out. Printing follows the same rule: arguments appear just
 * for the kinds that carry them.
 */
#include "Core/Rewards.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "Core/Show.h"

namespace Core {

bool isTome(const RewardCategory& category) { return category.kind == RewardKind::Tome; }

bool isTinkersGem(const RewardCategory& category) {
  return category.kind == RewardKind::TinkersGem;
}

bool isLFReward(const RewardCategory& category) {
  // Rests on declaration order: BigRedButton opens the last four enumerators, so a kind added
  // after it would count too.
  return category.kind >= RewardKind::BigRedButton;
}

std::optional<TomeTier> tomeTier(const RewardCategory& category) {
  // A TinkersGem carries a tier as well, yet gives none here.
  if (!isTome(category)) return std::nullopt;
  return category.tier;
}

std::optional<TomeFlavour> tomeFlavour(const RewardCategory& category) {
  if (!isTome(category)) return std::nullopt;
  return category.flavour;
}

void showsPrec(int prec, const TomeFlavour& v, std::string& out) {
  switch (v.kind) {
    case FlavourKind::FactionFlavour:
      VariantShow(prec, "FactionFlavour", out).arg(v.faction).done();
      return;
    case FlavourKind::LeaderFlavour:
      out += "LeaderFlavour";
      return;
    case FlavourKind::GenericFlavour:
      out += "GenericFlavour";
      return;
  }
}

void showsPrec(int prec, const RewardCategory& v, std::string& out) {
  static constexpr std::array<std::string_view, 10> names = {
      "Tome",     "Coins",        "ArcEnergy",  "TroopChoice", "LeaderChoice",
      "EpicCore", "BigRedButton", "TinkersGem", "RareOMatic",  "StarTome"};
  // The kind's value is the index, so names must keep RewardKind's order: TinkersGem is 7 and
  // names[7] is its name.
  std::string_view name = names[static_cast<std::size_t>(v.kind)];
  switch (v.kind) {
    case RewardKind::Tome:
      VariantShow(prec, name, out).arg(v.tier).arg(v.flavour).done();
      return;
    case RewardKind::TinkersGem:
      VariantShow(prec, name, out).arg(v.tier).done();
      return;
    default:
      out += name;
      return;
  }
}

}  // namespace Core
