#pragma once

// The weight screen's panel of thirteen rows in four groups, and the
// developer log's panel of the developer entries, oldest first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Config/UserConfig.h"
#include "Interface/Lanternfall/AppState.h"
#include "Log/LogMsg.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

inline constexpr std::string_view logScreenStatus = "Developer log  |  Esc: back  q: quit";
inline constexpr std::string_view emptyLogLine =
    "  No developer log entries yet. Run engine first (Tab).";

// ">" or a blank, a blank, the row's label, two blanks and its value field:
// "> XP Coeff   20.0    ". A focus outside the rows marks none.
std::string weightRowText(const Config::RewardConfig& rewards, std::int64_t focus, int index);

// weightRowText in "tree.selected" for the focused row, else "tree.normal".
Terminal::Widget drawWeightRow(const Config::RewardConfig& rewards, std::int64_t focus, int index);

// Rows 0 | 1-6 | 7-8 | 9-12 between separator lines, in a labelled box.
Terminal::Widget drawWeightPanel(const Config::RewardConfig& rewards, std::int64_t focus);

// The developer entries one line each, oldest first, or the empty-log line,
// in a labelled box; no scrolling.
Terminal::Widget drawLogPanel(const std::vector<Log::LogMsg>& buffer);

// From the spine-group screen to the log screen with its help line.
AppState openLogScreen(AppState state);

}  // namespace Interface::Lanternfall
