#pragma once

// The whole console for each screen: the body that the current screen
// selects, and the status line directly below it.

#include <string>
#include <vector>

#include "Interface/Lanternfall/AppState.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

// Columns of the weight panel at most, border included.
inline constexpr int weightPanelMaxWidth = 52;

// One row in "tree.status": the text, then blanks to the right edge; never wrapped.
Terminal::Widget drawStatusLine(const std::string& status);

Terminal::Widget drawScreenBody(const AppState& state);

// The body above the status line. A console too short for both keeps the
// status line on its last row and cuts the body above it, on every screen
// but the log screen, whose panel comes first.
Terminal::Widget drawScreen(const AppState& state);

// The application's drawing: the one layer of drawScreen.
std::vector<Terminal::Widget> drawApp(const AppState& state);

}  // namespace Interface::Lanternfall
