/*
 * Checks the pieces of one drawn node: cost text, reward tag, id line, cost line and the attribute
 * chosen from the mark sets. The small formatters are tested on tables of boundary values first,
 * then joined on nodes of the built-in tree. The two lines of a cell have to agree on a width of
 * ten columns, or neighbouring cells would drift apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/Lanternfall/Manual.h"
#include "Interface/TUI/TreeAttrs.h"
#include "Interface/TUI/TreeCell.h"
#include "Interface/TUI/TreeWidget.h"
#include "Interface/TUI/SmallTree.h"

using namespace Interface::TUI;
using Core::NodeId;
using Core::Tag;
using Core::TomeTier;

// Thousands are cut, not rounded: 12999 gives 12k. 9999 is the last cost written in full, and
// 65535 is the largest the 16-bit field holds.
TEST(TreeCell, CostTextSwitchesToWholeThousandsAtTenThousand) {
  struct Case {
    std::uint16_t cost;
    const char* text;
  } cases[] = {{0, "0t"},       {1, "1t"},       {500, "500t"},   {9999, "9999t"},
               {10000, "10k"},  {10999, "10k"},  {12999, "12k"},  {15000, "15k"},
               {65535, "65k"}};
  for (const Case& c : cases) EXPECT_EQ(costText(Core::TicketCost{c.cost}), c.text) << c.cost;
}

// Gems and tomes join a two-letter tier to a two-letter suffix, so Major with Melee gives Ma + Fa.
// No tag is longer than four characters, which is what the cost line leaves for it.
TEST(TreeCell, RewardTagsOfEveryCategory) {
  struct Case {
    Core::RewardCategory category;
    const char* tag;
  } cases[] = {
      {Core::Coins, "Co"},
      {Core::ArcEnergy, "AE"},
      {Core::TroopChoice, "Trp"},
      {Core::LeaderChoice, "Ldr"},
      {Core::EpicCore, "EC"},
      {Core::BigRedButton, "BRB"},
      {Core::RareOMatic, "ROM"},
      {Core::StarTome, "STm"},
      {Core::TinkersGem(TomeTier::Modest), "MoGm"},
      {Core::TinkersGem(TomeTier::Major), "MaGm"},
      {Core::TinkersGem(TomeTier::Mega), "MgGm"},
      {Core::TinkersGem(TomeTier::Mythic), "MyGm"},
      {Core::Tome(TomeTier::Mega, Core::FactionFlavour(Tag::Undead)), "MgUn"},
      {Core::Tome(TomeTier::Mega, Core::FactionFlavour(Tag::Horde)), "MgHo"},
      {Core::Tome(TomeTier::Modest, Core::FactionFlavour(Tag::Alliance)), "MoAl"},
      {Core::Tome(TomeTier::Major, Core::FactionFlavour(Tag::Blackrock)), "MaBl"},
      {Core::Tome(TomeTier::Mythic, Core::FactionFlavour(Tag::Cenarion)), "MyCe"},
      {Core::Tome(TomeTier::Modest, Core::FactionFlavour(Tag::Beast)), "MoBe"},
      {Core::Tome(TomeTier::Major, Core::FactionFlavour(Tag::Melee)), "MaFa"},
      {Core::Tome(TomeTier::Modest, Core::LeaderFlavour), "MoLd"},
      {Core::Tome(TomeTier::Mythic, Core::LeaderFlavour), "MyLd"},
      {Core::Tome(TomeTier::Mythic, Core::GenericFlavour), "MyGn"},
      {Core::Tome(TomeTier::Modest, Core::GenericFlavour), "MoGn"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewardTag(c.category), c.tag) << c.tag;
}

// The padding shrinks as the id grows: [N99] takes five blanks and [N100] four, so the line stays
// ten wide up to 255, the largest 8-bit id.
TEST(TreeCell, IdLineHasTwoDigitsBelowTenAndFillsTenColumns) {
  struct Case {
    std::uint8_t id;
    const char* line;
  } cases[] = {{0, "[N00]     "}, {9, "[N09]     "}, {10, "[N10]     "},
               {99, "[N99]     "}, {100, "[N100]    "}, {255, "[N255]    "}};
  for (const Case& c : cases) EXPECT_EQ(idLine(NodeId{c.id}), c.line) << int{c.id};
}

TEST(TreeCell, CellsOfTheBuiltInTreeSideBySide) {
  const Core::EventTree& tree = Builder::Lanternfall::lfTreeUnsafe();
  std::string ids, costs;
  for (std::uint8_t id : {0, 5, 14, 17}) {
    ids += idLine(NodeId{id});
    costs += costLine(tree.nodeTable.at(NodeId{id}));
  }
  EXPECT_EQ(ids, "[N00]     [N05]     [N14]     [N17]     ");
  // Six columns of cost and four of tag make a cell, so a four-letter tag such as MgGm touches the
  // next cost without a blank.
  EXPECT_EQ(costs, "500t  BRB 1500t BRB 10k   MgGm1t    MgGm");
}

TEST(TreeCell, FirstMatchingSetDecidesTheAttribute) {
  using TreeTest::bits;
  // The sets are nested on purpose: id 1 is in all four and id 2 in the last three, so the result
  // shows which set is asked first.
  const TreeMarks all{bits({1}), bits({1, 2}), bits({1, 2, 3}), bits({1, 2, 3, 4})};
  struct Case {
    unsigned id;
    const Terminal::AttrName& name;
  } cases[] = {{1, treeAttrClaimed}, {2, treeAttrSpine}, {3, treeAttrPath},
               {4, treeAttrAvail},   {5, treeAttrLocked}, {40, treeAttrLocked}};
  for (const Case& c : cases) {
    EXPECT_EQ(nodeAttr(all, NodeId{static_cast<std::uint8_t>(c.id)}), c.name) << c.id;
  }
  // Id 32 would be bit 0 if the shift wrapped.
  EXPECT_EQ(nodeAttr(TreeMarks{bits({0}), {}, {}, {}}, NodeId{32}), treeAttrLocked);
}
