/*
 * Looks up and replaces weights by reward category, and gives the core value types their printable
 * forms. The wrappers print as records that name their single field, and larger values are
 * composed from these through RecordShow and VariantShow. The precedence passed down decides where
 * parentheses appear, so each form must hand its own prec to the helper and end with done, which
 * writes the closing characters.
 */
#include "Core/Types.h"

namespace Core {

Weight lookupWeight(const RewardCategory& category, const WeightMap& map) {
  auto it = map.unWeightMap.find(category);
  // A category without an entry gets a default Weight, so callers can't tell it from one stored
  // with that same value.
  return it == map.unWeightMap.end() ? Weight{} : it->second;
}

// The map is taken by value: the caller's own map keeps its entries, and the changed copy is
// returned.
WeightMap insertWeight(const RewardCategory& category, const Weight& weight, WeightMap map) {
  // Overwrites an existing entry; a plain insert would keep the old weight.
  map.unWeightMap.insert_or_assign(category, weight);
  return map;
}

void showsPrec(int prec, NodeId v, std::string& out) {
  RecordShow(prec, "NodeId", out).field("unNodeId", v.unNodeId).done();
}
void showsPrec(int prec, Row v, std::string& out) {
  RecordShow(prec, "Row", out).field("unRow", v.unRow).done();
}
void showsPrec(int prec, Col v, std::string& out) {
  RecordShow(prec, "Col", out).field("unCol", v.unCol).done();
}
void showsPrec(int prec, TicketCost v, std::string& out) {
  RecordShow(prec, "TicketCost", out).field("unTicketCost", v.unTicketCost).done();
}
void showsPrec(int prec, RewardQty v, std::string& out) {
  RecordShow(prec, "RewardQty", out).field("unRewardQty", v.unRewardQty).done();
}
// At precedence 0 a budget of 40 gives "Budget {unBudget = 40}"; inside an optional it is printed
// at 11 and gains parentheses.
void showsPrec(int prec, Budget v, std::string& out) {
  RecordShow(prec, "Budget", out).field("unBudget", v.unBudget).done();
}
void showsPrec(int prec, NodeMask v, std::string& out) {
  RecordShow(prec, "NodeMask", out).field("unNodeMask", v.unNodeMask).done();
}
// Fields print at precedence 0, so the nested Row and Col records appear without parentheses.
void showsPrec(int prec, const NodePosition& v, std::string& out) {
  RecordShow(prec, "NodePosition", out).field("npRow", v.npRow).field("npCol", v.npCol).done();
}
void showsPrec(int prec, const ArmySlot& v, std::string& out) {
  RecordShow(prec, "ArmySlot", out)
      .field("slotTier", v.slotTier)
      .field("slotGroup", v.slotGroup)
      .field("slotTag", v.slotTag)
      .done();
}
// The value is printed at precedence 0, below the levels at which rationals and negative numbers
// are enclosed.
void showsPrec(int prec, const Weight& v, std::string& out) {
  RecordShow(prec, "Weight", out).field("unWeight", v.unWeight).done();
}
void showsPrec(int prec, const Score& v, std::string& out) {
  RecordShow(prec, "Score", out).field("unScore", v.unScore).done();
}
void showsPrec(int prec, const Efficiency& v, std::string& out) {
  RecordShow(prec, "Efficiency", out).field("unEfficiency", v.unEfficiency).done();
}

void showsPrec(int prec, const TomeFlavour& v, std::string& out) {
  switch (v.kind) {
    case FlavourKind::FactionFlavour:
      // As an argument of a Tome this is printed at 11 and so enclosed; the two variants without
      // fields ignore prec.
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
  // The names must stay in RewardKind's order, as the kind's value is used directly as the index,
  // without a range check.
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

void showsPrec(int prec, const WeightMap& v, std::string& out) {
  RecordShow(prec, "WeightMap", out).field("unWeightMap", v.unWeightMap).done();
}

}  // namespace Core
