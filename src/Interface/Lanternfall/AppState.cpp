/*
 * Builds the start state of the interface and the empty lists it begins with, and maps list names
 * to their texts.
 */
#include "Interface/Lanternfall/AppState.h"

#include <array>

#include "Builder/Lanternfall/Manual.h"

namespace Interface::Lanternfall {

// The enumerator's number is the index, so the texts must stand in the order in which Name
// declares them; PathList is 1 and gives the second text.
std::string_view nameText(Name name) {
  static constexpr std::array<std::string_view, 4> texts = {"SpineList", "PathList", "WeightList",
                                                            "LogList"};
  return texts[static_cast<std::size_t>(name)];
}

void showsPrec(int, Name name, std::string& out) { out += nameText(name); }

SpineGroupList emptySpineList() { return SpineGroupList(Name::SpineList, {}, 1); }

ScoredPathList emptyPathList() { return ScoredPathList(Name::PathList, {}, 1); }

// Budget and configuration arrive separately and are stored unchecked, so the caller passes a
// budget equal to config.budgetTickets.
AppState initialAppState(const Config::UserConfig& config, Core::Budget budget) {
  AppState state;
  state.asScreen = Screen::InputScreen;
  state.asClaimed = Core::emptyMask;
  state.asBudget = budget;
  state.asTree = Builder::Lanternfall::lfTreeUnsafe();
  state.asConfig = config;
  state.asCluster = std::nullopt;
  state.asSpineList = emptySpineList();
  state.asPathList = emptyPathList();
  state.asFocusNode = 0;
  state.asWeightFocus = 0;
  state.asBudgetDraft = std::to_string(budget.unBudget);
  state.asConfigSnapshot = config;
  state.asLogBuffer = {};
  state.asStatus = std::string(treeScreenHelp);
  return state;
}

}  // namespace Interface::Lanternfall
