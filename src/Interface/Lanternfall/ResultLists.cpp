#include "Interface/Lanternfall/ResultLists.h"

#include <memory>
#include <utility>

#include "Interface/Lanternfall/DevLog.h"
#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/PathRow.h"
#include "Interface/Lanternfall/RunLog.h"
#include "Interface/Lanternfall/TextFit.h"

namespace Interface::Lanternfall {

namespace {

constexpr long kCountFieldWidth = 10;  // "n paths" of a spine-group row

using SharedPaths = std::shared_ptr<const std::vector<Engine::ScoredPath>>;

AppState showPaths(AppState state, SharedPaths paths) {
  state.asStatus = decimalText(paths->size()) + std::string(pathScreenHelp);
  state.asPathList = ScoredPathList::sharing(Name::PathList, std::move(paths), kPathListItemHeight);
  state.asScreen = Screen::PathScreen;
  return state;
}

}  // namespace

// The spine list shares the result's block of groups.
AppState applyRunResult(AppState state, const Engine::ClusteredResult& result,
                        const std::vector<Log::LogMsg>& entries) {
  state.asCluster = result;
  state.asSpineList =
      SpineGroupList::sharing(Name::SpineList, result.crGroups.block(), kSpineListItemHeight);
  state.asPathList = emptyPathList();
  state.asLogBuffer = prependLogEntries(entries, state.asLogBuffer);
  state.asStatus = resultSummary(result) + std::string(spineScreenHelp);
  return state;
}

AppState showGroupPaths(AppState state, const Engine::SpineGroup& group) {
  return showPaths(std::move(state),
                   std::make_shared<const std::vector<Engine::ScoredPath>>(group.sgPaths));
}

// The path list shares the group's paths where the spine list holds them.
AppState openSelectedGroup(AppState state) {
  const Engine::SpineGroup* group = state.asSpineList.selectedElement();
  if (group == nullptr) {
    state.asStatus = std::string(noSpineSelectedStatus);
    return state;
  }
  SharedPaths paths(state.asSpineList.sharedRows(), &group->sgPaths);
  return showPaths(std::move(state), std::move(paths));
}

AppState moveSpineSelection(AppState state, long step) {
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
  return padRight(decimalText(group.sgPaths.size()) + " paths", kCountFieldWidth) + "  " +
         roundedText(group.sgBest.spScore.unScore) + "g best";
}

Terminal::Widget drawSpineRow(std::size_t, bool selected, const Engine::SpineGroup& group) {
  return rowLine(selected, spineRowText(group));
}

}  // namespace Interface::Lanternfall
