/*
 * Brings an engine run's outcome into the state and keeps lists, status line and screen in step.
 * applyRunResult fills the spine list and clears the path list, showGroupPaths later fills the
 * path list from one group, and the move functions shift a selection. Each takes the state by
 * value, so a caller must go on with the returned one.
 */
#include "Interface/Lanternfall/ResultLists.h"

#include <utility>

#include "Interface/Lanternfall/DevLog.h"
#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/PathRow.h"
#include "Interface/Lanternfall/RunLog.h"
#include "Interface/Lanternfall/TextFit.h"

namespace Interface::Lanternfall {

namespace {

constexpr long kCountFieldWidth = 10;  // "n paths" of a spine-group row

}  // namespace

// The spine list shares the result's block of groups.
AppState applyRunResult(AppState state, const Engine::ClusteredResult& result,
                        const std::vector<Log::LogMsg>& entries) {
  state.asCluster = result;
  state.asSpineList = SpineGroupList(Name::SpineList, result.crGroups, kSpineListItemHeight);
  // Paths listed earlier belong to a group of the previous result, so the list stays empty until a
  // group is opened.
  state.asPathList = emptyPathList();
  state.asLogBuffer = prependLogEntries(entries, state.asLogBuffer);
  state.asStatus = resultSummary(result) + std::string(spineScreenHelp);
  return state;
}

AppState showGroupPaths(AppState state, const Engine::SpineGroup& group) {
  state.asStatus = decimalText(group.sgPaths.size()) + std::string(pathScreenHelp);
  state.asPathList = ScoredPathList(Name::PathList, group.sgPaths, kPathListItemHeight);
  state.asScreen = Screen::PathScreen;
  return state;
}

AppState moveSpineSelection(AppState state, long step) {
  // moveBy returns the moved list, so it has to be stored back.
  state.asSpineList = state.asSpineList.moveBy(step);
  state.asScreen = Screen::SpineScreen;
  return state;
}

AppState movePathSelection(AppState state, long step) {
  state.asPathList = state.asPathList.moveBy(step);
  state.asScreen = Screen::PathScreen;
  return state;
}

std::string spineRowText(const Engine::SpineGroup& group) {
  // The word is part of the fitted text: "1000 paths" fills the 10 characters exactly, while
  // "12345 paths" is cut to "12345 path".
  return padRight(decimalText(group.sgPaths.size()) + " paths", kCountFieldWidth) + "  " +
         roundedText(group.sgBest.spScore.unScore) + "g best";
}

Terminal::Widget drawSpineRow(std::size_t, bool selected, const Engine::SpineGroup& group) {
  return rowLine(selected, spineRowText(group));
}

}  // namespace Interface::Lanternfall
