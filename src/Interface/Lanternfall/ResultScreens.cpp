/*
 * Draws the two result screens, each a list box of fixed width beside the event tree. The marks in
 * the tree are worked out at each draw from the list selections: the spine screen marks the
 * selected group's spine, and the path screen adds the rest of the selected path. The path screen
 * therefore depends on both lists, and its spine marks follow the selection in the spine list.
 */
#include "Interface/Lanternfall/ResultScreens.h"

#include "Interface/Lanternfall/PathRow.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/Texts.h"
#include "Interface/TUI/TreeWidget.h"

namespace Interface::Lanternfall {

namespace {

// A list box as high as the body beside the tree in its own box.
Terminal::Widget listBesideTree(const Terminal::Widget& label, const Terminal::Widget& list,
                                const Terminal::Widget& tree) {
  return Terminal::hBox({
      Terminal::hLimit(resultListWidth, Terminal::borderWithLabel(label, list)),
      Terminal::borderWithLabel(screenTexts().treeLabel, tree),
  });
}

}  // namespace

Core::NodeMask selectedSpineMask(const SpineGroupList& spines) {
  const Engine::SpineGroup* group = spines.selectedElement();
  return group ? group->sgSpine : Core::emptyMask;
}

Core::NodeMask selectedPathMask(const SpineGroupList& spines, const ScoredPathList& paths) {
  const Engine::ScoredPath* path = paths.selectedElement();
  if (path == nullptr) return Core::emptyMask;
  // Spine nodes are taken out so that no node is in both masks: path bits 0111 with spine bits
  // 0011 leave 0100. Without a selected group the whole path remains.
  return Core::NodeMask{path->spPath.pathClaimed.unNodeMask &
                        ~selectedSpineMask(spines).unNodeMask};
}

Terminal::Widget drawSpineScreen(const AppState& state) {
  // The path and available masks stay empty, so this screen marks only the claimed nodes and the
  // spine.
  Terminal::Widget tree = TUI::drawTree(state.asTree, state.asClaimed,
                                        selectedSpineMask(state.asSpineList), Core::emptyMask,
                                        Core::emptyMask);
  return listBesideTree(screenTexts().spineGroupsLabel,
                        Terminal::renderList(state.asSpineList, drawSpineRow), tree);
}

Terminal::Widget drawPathScreen(const AppState& state) {
  Terminal::Widget tree =
      TUI::drawTree(state.asTree, state.asClaimed, selectedSpineMask(state.asSpineList),
                    selectedPathMask(state.asSpineList, state.asPathList), Core::emptyMask);
  return listBesideTree(screenTexts().pathsLabel,
                        Terminal::renderList(state.asPathList, drawPathRow), tree);
}

}  // namespace Interface::Lanternfall
