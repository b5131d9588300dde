#pragma once

// The result of an engine run as two lists: the spine groups of the run and
// the paths of the group the user opened; how a run's result enters the
// state, how the lists are opened and moved, and the text of a group's row.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Cluster.h"
#include "Interface/Lanternfall/AppState.h"
#include "Log/LogMsg.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

// Each spine-group row counts as three lines when the list scrolls.
inline constexpr int kSpineListItemHeight = 3;
inline constexpr int kPathListItemHeight = 1;

inline constexpr std::string_view spineScreenHelp =
    "  |  Arrows: navigate  Enter: select  w: weights  l: log  Esc: back  q: quit";
inline constexpr std::string_view pathScreenHelp = " paths  |  Arrows: navigate  Esc: back  q: quit";
inline constexpr std::string_view noSpineSelectedStatus = "No spine selected";

// Stores the result, lists its groups with the first selected, empties the
// path list, puts the run's entries (newest first) in front of the developer
// log, keeping 50, and reports the counts in the status line. The screen stays.
AppState applyRunResult(AppState state, const Engine::ClusteredResult& result,
                        const std::vector<Log::LogMsg>& entries);

// The path screen over the group's paths, the first selected; the path list
// shares the group's block of paths.
AppState showGroupPaths(AppState state, const Engine::SpineGroup& group);

// Moves the selection by the step, stopping at the first and last rows; the
// screen becomes the one the list is shown on.
AppState moveSpineSelection(AppState state, long step);
AppState movePathSelection(AppState state, long step);

// The path count as "n paths" cut or filled to 10 characters, two blanks, and
// the best path's rounded score followed by "g best".
std::string spineRowText(const Engine::SpineGroup& group);

// One line of spineRowText, in "tree.selected" for the selected row and
// "tree.normal" otherwise; the index is not used.
Terminal::Widget drawSpineRow(std::size_t index, bool selected, const Engine::SpineGroup& group);

}  // namespace Interface::Lanternfall
