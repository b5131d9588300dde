/*
 * Pins the look that the default attribute map gives to the tree's names, and the text held by the
 * name constants. Looks are compared as whole Attr values, so an extra colour or style fails as
 * surely as a missing one.
 */
#include <gtest/gtest.h>

#include "Interface/TUI/TreeAttrs.h"

using namespace Interface::TUI;
using Terminal::Attr;
using Terminal::AttrName;
using Terminal::Color;

TEST(TreeAttrs, EveryNameHasItsLookOverTheTerminalDefault) {
  // Serves both as the base of the expected looks and as the answer for names without an entry, as
  // the last three rows show.
  const Attr plain;
  struct Case {
    const char* name;
    Attr look;
  } cases[] = {
      {"tree.claimed", plain.withBold().withForeground(Color::BrightGreen)},
      {"tree.spine", plain.withBold().withForeground(Color::BrightYellow)},
      {"tree.path", plain.withBold().withForeground(Color::BrightCyan)},
      {"tree.avail", plain.withForeground(Color::BrightWhite)},
      {"tree.locked", plain.withForeground(Color::BrightBlack)},
      {"tree.status", plain.withForeground(Color::BrightBlack)},
      {"tree.selected", plain.withForeground(Color::Black).withBackground(Color::BrightWhite)},
      {"tree.normal", plain.withForeground(Color::BrightWhite)},
      {"tree", plain},          // a flat name: no parent entry exists
      {"tree.other", plain},    // an unknown name shows the default
      {"", plain},
  };
  // The name is streamed because a failure in any row reports this same line.
  for (const Case& c : cases) EXPECT_EQ(defaultAttrMap().lookup(AttrName(c.name)), c.look) << c.name;
  EXPECT_EQ(defaultAttrMap().defaultAttr(), plain);
}

TEST(TreeAttrs, ConstantsCarryTheirNames) {
  EXPECT_EQ(treeAttrClaimed.text(), "tree.claimed");
  EXPECT_EQ(treeAttrSpine.text(), "tree.spine");
  EXPECT_EQ(treeAttrPath.text(), "tree.path");
  EXPECT_EQ(treeAttrAvail.text(), "tree.avail");
  EXPECT_EQ(treeAttrLocked.text(), "tree.locked");
  EXPECT_EQ(treeAttrSelected.text(), "tree.selected");
  EXPECT_EQ(treeAttrNormal.text(), "tree.normal");
}
