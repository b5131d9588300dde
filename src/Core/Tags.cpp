/*
 * Splits tags into factions and the rest with one comparison against Beast, so the order of the
 * Tag enumerators decides the answer. Slot tiers likewise serve as table positions.
 */
#include "Core/Tags.h"

#include <array>
#include <cstddef>

#include "Core/Show.h"

namespace Core {

bool isFactionTag(Tag tag) { return tag <= Tag::Beast; }

bool isCommonTag(Tag tag) { return !isFactionTag(tag); }

bool isRoleTag(Tag tag) { return isCommonTag(tag); }

std::set<Tag> factionTags(const std::set<Tag>& tags) {
  std::set<Tag> factions;
  for (Tag tag : tags) {
    // The set is walked in ascending order, so the end is the right insertion hint.
    if (isFactionTag(tag)) factions.insert(factions.end(), tag);
  }
  return factions;
}

std::uint8_t slotBonusLevels(SlotTier tier) {
  constexpr std::array<std::uint8_t, 4> levels = {1, 2, 3, 4};  // Bronze to Diamond
  return levels[static_cast<std::size_t>(fromEnum(tier))];
}

void showsPrec(int prec, const ArmySlot& v, std::string& out) {
  RecordShow(prec, "ArmySlot", out)
      .field("slotTier", v.slotTier)
      .field("slotGroup", v.slotGroup)
      .field("slotTag", v.slotTag)
      .done();
}

}  // namespace Core
