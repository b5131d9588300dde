/*
 * Assigns colours and boldness to the attribute names under which the tree and rows are drawn, in
 * a map built on the first call of defaultAttrMap and shared afterwards. Cells and rows carry just
 * a name, so their look is changed here and not in the drawing code.
 */
#include "Interface/TUI/TreeAttrs.h"

namespace Interface::TUI {

namespace {

using Terminal::Attr;
using Terminal::AttrName;
using Terminal::Color;

Terminal::AttrMap buildDefaultAttrMap() {
  // Being const, this base is the same for all entries, and no bold or colour carries over from
  // one to the next.
  const Attr plain;
  return Terminal::AttrMap(
      plain, {
                 {treeAttrClaimed, plain.withBold().withForeground(Color::BrightGreen)},
                 {treeAttrSpine, plain.withBold().withForeground(Color::BrightYellow)},
                 {treeAttrPath, plain.withBold().withForeground(Color::BrightCyan)},
                 {treeAttrAvail, plain.withForeground(Color::BrightWhite)},
                 {treeAttrLocked, plain.withForeground(Color::BrightBlack)},
                 {AttrName("tree.status"), plain.withForeground(Color::BrightBlack)},
                 {treeAttrSelected,
                  plain.withForeground(Color::Black).withBackground(Color::BrightWhite)},
                 {treeAttrNormal, plain.withForeground(Color::BrightWhite)},
             });
}

}  // namespace

const Terminal::AttrMap& defaultAttrMap() {
  static const Terminal::AttrMap attrs = buildDefaultAttrMap();
  return attrs;
}

}  // namespace Interface::TUI
