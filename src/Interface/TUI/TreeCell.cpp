/*
 * Turns one tree node into a cell of two text lines under a single attribute. Short codes for cost
 * and reward are joined and fitted to the cell width, and the marks decide the attribute
 * separately from the text. The tree drawing computes its columns from cellWidth, so both lines
 * must keep exactly that width.
 */
#include "Interface/TUI/TreeCell.h"

#include "Core/NodeMask.h"
#include "Interface/TUI/TextFit.h"
#include "Interface/TUI/TreeAttrs.h"

namespace Interface::TUI {

namespace {

using Core::FlavourKind;
using Core::RewardKind;
using Core::Tag;
using Core::TomeTier;

std::string tierPrefix(TomeTier tier) {
  switch (tier) {
    case TomeTier::Modest: return "Mo";
    case TomeTier::Major: return "Ma";
    case TomeTier::Mega: return "Mg";
    case TomeTier::Mythic: return "My";
  }
  // Reached only by a value that is none of the enumerators; without a default case, compilers can
  // warn when a new tier is not handled.
  return "";
}

std::string factionSuffix(Tag faction) {
  switch (faction) {
    case Tag::Alliance: return "Al";
    case Tag::Horde: return "Ho";
    case Tag::Blackrock: return "Bl";
    case Tag::Undead: return "Un";
    case Tag::Cenarion: return "Ce";
    case Tag::Beast: return "Be";
    // Tags without a case of their own share this suffix, so they can't be told apart in the
    // drawing.
    default: return "Fa";
  }
}

std::string flavourSuffix(const Core::TomeFlavour& flavour) {
  switch (flavour.kind) {
    case FlavourKind::FactionFlavour: return factionSuffix(flavour.faction);
    case FlavourKind::LeaderFlavour: return "Ld";
    case FlavourKind::GenericFlavour: return "Gn";
  }
  return "";
}

}  // namespace

std::string costText(Core::TicketCost cost) {
  unsigned c = cost.unTicketCost;
  // The division drops the remainder: 9999 gives "9999t", while 10000 and 10999 both give "10k".
  // This keeps costs below ten million within the five characters costLine allows.
  if (c >= 10000) return std::to_string(c / 1000) + "k";
  return std::to_string(c) + "t";
}

std::string rewardTag(const Core::RewardCategory& category) {
  switch (category.kind) {
    // A Mythic tome of leader flavour gives "My" + "Ld", so "MyLd".
    case RewardKind::Tome: return tierPrefix(category.tier) + flavourSuffix(category.flavour);
    case RewardKind::Coins: return "Co";
    case RewardKind::ArcEnergy: return "AE";
    case RewardKind::TroopChoice: return "Trp";
    case RewardKind::LeaderChoice: return "Ldr";
    case RewardKind::EpicCore: return "EC";
    case RewardKind::BigRedButton: return "BRB";
    case RewardKind::TinkersGem: return tierPrefix(category.tier) + "Gm";
    case RewardKind::RareOMatic: return "ROM";
    case RewardKind::StarTome: return "STm";
  }
  return "";
}

std::string nodeIdText(Core::NodeId id) {
  unsigned n = id.unNodeId;
  return std::string("[N") + (n < 10 ? "0" : "") + std::to_string(n) + "]";
}

Terminal::AttrName nodeAttr(const TreeMarks& marks, Core::NodeId id) {
  if (Core::maskMember(id, marks.claimed)) return treeAttrClaimed;
  if (Core::maskMember(id, marks.spine)) return treeAttrSpine;
  if (Core::maskMember(id, marks.path)) return treeAttrPath;
  if (Core::maskMember(id, marks.available)) return treeAttrAvail;
  return treeAttrLocked;
}

std::string idLine(Core::NodeId id) { return fitWidth(cellWidth, nodeIdText(id)); }

std::string costLine(const Core::NodeData& node) {
  // Five characters of cost, a blank and a tag of up to four make ten. A cost of 500 with "BRB"
  // gives "500t", two blanks, "BRB" and one blank; fitting the cost first keeps the tags in one
  // column.
  return fitWidth(cellWidth, fitWidth(5, costText(node.ndCost)) + " " + rewardTag(node.ndCategory));
}

Terminal::Widget nodeCell(const Core::EventTree& tree, const TreeMarks& marks, Core::NodeId id) {
  auto it = tree.nodeTable.find(id);
  // Blanks of full width keep the cells to the right in place.
  std::string second = it == tree.nodeTable.end() ? std::string(cellWidth, ' ')
                                                   : costLine(it->second);
  return Terminal::withAttr(nodeAttr(marks, id), Terminal::text(idLine(id) + "\n" + second));
}

}  // namespace Interface::TUI
