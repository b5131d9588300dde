#include "Interface/Lanternfall/ResultLists.h"

#include "Interface/Lanternfall/DevLog.h"
#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/PathRow.h"
#include "Interface/Lanternfall/RunLog.h"
#include "Interface/Lanternfall/TextFit.h"

namespace Interface::Lanternfall {

namespace {

constexpr long kCountFieldWidth = 10;  // "n paths" of a spine-group row

}  // namespace

AppState applyRunResult(const AppState& state, const Engine::ClusteredResult& result,
                        const std::vector<Log::LogMsg>& entries) {
  AppState next = state;
  next.asCluster = result;
  next.asSpineList = SpineGroupList(Name::SpineList, result.crGroups, kSpineListItemHeight);
  next.asPathList = emptyPathList();
  next.asLogBuffer = prependLogEntries(entries, state.asLogBuffer);
  next.asStatus = resultSummary(result) + std::string(spineScreenHelp);
  return next;
}

AppState showGroupPaths(const AppState& state, const Engine::SpineGroup& group) {
  AppState next = state;
  next.asPathList = ScoredPathList(Name::PathList, group.sgPaths, kPathListItemHeight);
  next.asStatus = decimalText(group.sgPaths.size()) + std::string(pathScreenHelp);
  next.asScreen = Screen::PathScreen;
  return next;
}

AppState openSelectedGroup(const AppState& state) {
  const Engine::SpineGroup* group = state.asSpineList.selectedElement();
  if (group != nullptr) return showGroupPaths(state, *group);
  AppState next = state;
  next.asStatus = std::string(noSpineSelectedStatus);
  return next;
}

AppState moveSpineSelection(const AppState& state, long step) {
  AppState next = state;
  next.asSpineList = state.asSpineList.moveBy(step);
  next.asScreen = Screen::SpineScreen;
  return next;
}

AppState movePathSelection(const AppState& state, long step) {
  AppState next = state;
  next.asPathList = state.asPathList.moveBy(step);
  next.asScreen = Screen::PathScreen;
  return next;
}

std::string spineRowText(const Engine::SpineGroup& group) {
  return padRight(decimalText(group.sgPaths.size()) + " paths", kCountFieldWidth) + "  " +
         roundedText(group.sgBest.spScore.unScore) + "g best";
}

Terminal::Widget drawSpineRow(std::size_t, bool selected, const Engine::SpineGroup& group) {
  return rowLine(selected, spineRowText(group));
}

}  // namespace Interface::Lanternfall
