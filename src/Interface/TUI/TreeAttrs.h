#pragma once

// The display attributes of the screens: the names the tree cells, list rows,
// weight rows and status line are drawn under, and the application's only
// attribute map.

#include "Terminal/Attr.h"
#include "Terminal/AttrMap.h"

namespace Interface::TUI {

// Node cells.
inline const Terminal::AttrName treeAttrClaimed{"tree.claimed"};
inline const Terminal::AttrName treeAttrSpine{"tree.spine"};
inline const Terminal::AttrName treeAttrPath{"tree.path"};
inline const Terminal::AttrName treeAttrAvail{"tree.avail"};
inline const Terminal::AttrName treeAttrLocked{"tree.locked"};
// List rows, weight rows and the new-budget line.
inline const Terminal::AttrName treeAttrSelected{"tree.selected"};
inline const Terminal::AttrName treeAttrNormal{"tree.normal"};

// The terminal's default attribute with the eight "tree.*" entries, the
// status line's "tree.status" among them; built once.
const Terminal::AttrMap& defaultAttrMap();

}  // namespace Interface::TUI
