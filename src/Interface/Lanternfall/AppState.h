#pragma once

// The interface's whole state: the current screen, the pre-owned nodes, the
// budget and configuration in effect, the last engine result with its two
// lists, the focus of the tree and weight screens, the budget draft, the
// weight snapshot, the developer log and the status line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Config/UserConfig.h"
#include "Core/Tree.h"
#include "Core/Types.h"
#include "Engine/Cluster.h"
#include "Engine/Score.h"
#include "Log/LogMsg.h"
#include "Terminal/List.h"

namespace Interface::Lanternfall {

// The six screens; the tree screen (InputScreen) is the start screen.
enum class Screen : std::uint8_t {
  InputScreen,
  SpineScreen,
  PathScreen,
  BudgetScreen,
  WeightScreen,
  LogScreen,
};

// Resource names of list widgets, ordered by declaration.
enum class Name : std::uint8_t { SpineList, PathList, WeightList, LogList };

// "SpineList", "PathList", "WeightList", "LogList".
std::string_view nameText(Name name);
void showsPrec(int prec, Name name, std::string& out);

using SpineGroupList = Terminal::List<Name, Engine::SpineGroup>;
using ScoredPathList = Terminal::List<Name, Engine::ScoredPath>;

// Every action takes the state and gives it back with the fields it names
// replaced. The tree, the result and the lists' rows never change once made,
// and copies of the state share them.
struct AppState {
  Screen asScreen = Screen::InputScreen;
  Core::NodeMask asClaimed;        // pre-owned nodes, bit i for node i
  Core::Budget asBudget;           // always the budgetTickets of asConfig
  Core::EventTree asTree;          // never changes after start
  Config::UserConfig asConfig;     // the configuration in effect
  std::optional<Engine::ClusteredResult> asCluster;  // absent before the first run
  SpineGroupList asSpineList{Name::SpineList, {}, 1};
  ScoredPathList asPathList{Name::PathList, {}, 1};
  std::int64_t asFocusNode = 0;    // focused node among the tree's nodes, 0 to 17
  std::int64_t asWeightFocus = 0;  // focused weight row, 0 to 12
  std::string asBudgetDraft;       // decimal digits being edited
  Config::UserConfig asConfigSnapshot;  // asConfig when the weight screen was last opened
  std::vector<Log::LogMsg> asLogBuffer;  // developer-log entries, newest first
  std::string asStatus;            // the status and help line under the screen
};

// The tree screen's help line, also the tail of the budget screen's closing texts.
inline constexpr std::string_view treeScreenHelp =
    "Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit";

// Lists without rows or selection, item height 1.
SpineGroupList emptySpineList();
ScoredPathList emptyPathList();

// The start state on the built-in tree: tree screen, nothing pre-owned, no
// result, the draft holding the budget's decimal text.
AppState initialAppState(const Config::UserConfig& config, Core::Budget budget);

}  // namespace Interface::Lanternfall
