#pragma once

// Tags of minis (the six factions first, then roles and traits) and the
// vocabulary of army slots.

#include <cstdint>
#include <set>
#include <string>

#include "Core/Enumerations.h"

namespace Core {

// The six factions, Alliance to Beast.
bool isFactionTag(Tag tag);
// Every tag that is not a faction.
bool isCommonTag(Tag tag);
// The same answer as isCommonTag for every tag.
bool isRoleTag(Tag tag);
// The members of the set that are factions.
std::set<Tag> factionTags(const std::set<Tag>& tags);

// Bronze 1, Silver 2, Gold 3, Diamond 4.
std::uint8_t slotBonusLevels(SlotTier tier);

// Equality only: army slots have no order.
struct ArmySlot {
  SlotTier slotTier = SlotTier::Bronze;
  SlotGroup slotGroup = SlotGroup::LeaderSlot;
  Tag slotTag = Tag::Alliance;
  bool operator==(const ArmySlot&) const = default;
};

void showsPrec(int prec, const ArmySlot& v, std::string& out);

}  // namespace Core
