/*
 * Pins how tags are split into factions and other tags, how army slots compare and what bonus each
 * tier gives, and the exact printed form of these values. The checks lean on declaration order,
 * because enumFrom walks it and fromEnum numbers it from zero.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Core/Types.h"

using namespace Core;

TEST(Tags, FactionsAreTheFirstSix) {
  for (Tag tag : enumFrom(Tag::Alliance)) {
    // Numbers 0 to 5 are the factions, so inserting a tag among them shifts this boundary. Common
    // and role tags are both the exact complement.
    bool faction = fromEnum(tag) <= 5;
    EXPECT_EQ(isFactionTag(tag), faction) << show(tag);
    EXPECT_EQ(isCommonTag(tag), !faction) << show(tag);
    EXPECT_EQ(isRoleTag(tag), !faction) << show(tag);
  }
  EXPECT_TRUE(isFactionTag(Tag::Beast));
  EXPECT_FALSE(isFactionTag(Tag::Melee));
}

TEST(Tags, FactionTagsKeepsOnlyFactions) {
  EXPECT_EQ(factionTags({}), std::set<Tag>{});
  EXPECT_EQ(factionTags({Tag::Melee, Tag::Horde, Tag::Flying, Tag::Alliance}),
            (std::set<Tag>{Tag::Alliance, Tag::Horde}));
  EXPECT_EQ(factionTags({Tag::Melee, Tag::SiegeDamage}), std::set<Tag>{});
}

TEST(ArmySlots, BonusLevelsByTier) {
  EXPECT_EQ(enumFrom(SlotTier::Bronze).toVector().size(), 4u);
  std::vector<int> levels;
  // Bronze is the first tier, so the walk covers all four and the bonus rises by one per tier.
  for (SlotTier tier : enumFrom(SlotTier::Bronze)) levels.push_back(slotBonusLevels(tier));
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ArmySlots, EqualWhenAllThreeFieldsAre) {
  ArmySlot a{SlotTier::Gold, SlotGroup::TopSlot, Tag::Alliance};
  EXPECT_EQ(a, (ArmySlot{SlotTier::Gold, SlotGroup::TopSlot, Tag::Alliance}));
  EXPECT_NE(a, (ArmySlot{SlotTier::Gold, SlotGroup::TopSlot, Tag::Horde}));
  EXPECT_NE(a, (ArmySlot{SlotTier::Silver, SlotGroup::TopSlot, Tag::Alliance}));
  EXPECT_NE(a, (ArmySlot{SlotTier::Gold, SlotGroup::BottomSlot, Tag::Alliance}));
}

TEST(ArmySlots, PrintableForm) {
  ArmySlot slot{SlotTier::Gold, SlotGroup::TopSlot, Tag::Melee};
  const std::string form = "ArmySlot {slotTier = Gold, slotGroup = TopSlot, slotTag = Melee}";
  EXPECT_EQ(show(slot), form);
  std::string at10, at11;
  // Precedence 10 leaves a record bare and 11, that of a constructor argument, adds parentheses. A
  // default ArmySlot holds the first value of each enum.
  showsPrec(10, slot, at10);
  showsPrec(11, ArmySlot{}, at11);
  EXPECT_EQ(at10, form);
  EXPECT_EQ(at11, "(ArmySlot {slotTier = Bronze, slotGroup = LeaderSlot, slotTag = Alliance})");
  EXPECT_EQ(show(std::vector<Tag>{Tag::Horde, Tag::Alliance}), "[Horde,Alliance]");
}

TEST(Abilities, ListsPrintTheNamesBare) {
  EXPECT_EQ(show(std::vector<Ability>{Ability::Hook, Ability::Fury}), "[Hook,Fury]");
  EXPECT_EQ(show(std::vector<Ability>{}), "[]");
  EXPECT_EQ(show(Ability::MakGora), "MakGora");
}
