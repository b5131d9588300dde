/*
 * Builds the boxed panels of the weight screen and the developer log, and switches the state to
 * the log screen. The weight panel walks a constant table of row groups and looks up the label and
 * value of a row in weightRows, so the indices of both tables must agree. The log panel filters
 * the buffer afresh on each call.
 */
#include "Interface/Lanternfall/WeightLogScreens.h"

#include <ranges>

#include "Interface/Lanternfall/DevLog.h"
#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/Texts.h"
#include "Interface/Lanternfall/Weights.h"
#include "Interface/TUI/TreeAttrs.h"

namespace Interface::Lanternfall {

namespace {

// Rows drawn between separators: 0 | 1-6 | 7-8 | 9 to the last row.
const std::vector<std::vector<int>>& weightRowGroups() {
  static const std::vector<std::vector<int>> groups = {
      {0}, {1, 2, 3, 4, 5, 6}, {7, 8}, lastWeightRowIndices()};
  return groups;
}

}  // namespace

std::string weightRowText(const Config::RewardConfig& rewards, std::int64_t focus, int index) {
  // at() throws std::out_of_range for an index outside the table; a negative one becomes huge in
  // the cast and throws too.
  const WeightRow& row = weightRows().at(static_cast<std::size_t>(index));
  std::string marker = focus == index ? ">" : " ";
  return marker + " " + std::string(row.label) + "  " + valueField(row.read(rewards));
}

Terminal::Widget drawWeightRow(const Config::RewardConfig& rewards, std::int64_t focus,
                               int index) {
  const Terminal::AttrName& name = focus == index ? TUI::treeAttrSelected : TUI::treeAttrNormal;
  return Terminal::withAttr(name, Terminal::text(weightRowText(rewards, focus, index)));
}

Terminal::Widget drawWeightPanel(const Config::RewardConfig& rewards, std::int64_t focus) {
  std::vector<Terminal::Widget> lines;
  for (const std::vector<int>& group : weightRowGroups()) {
    // The separator goes in front of a group unless it is the first, so 13 rows in four groups
    // give 16 lines.
    if (!lines.empty()) lines.push_back(screenTexts().weightSeparator);
    for (int index : group) lines.push_back(drawWeightRow(rewards, focus, index));
  }
  return Terminal::borderWithLabel(screenTexts().weightsLabel, Terminal::vBox(lines));
}

Terminal::Widget drawLogPanel(const std::vector<Log::LogMsg>& buffer) {
  std::vector<Terminal::Widget> lines;
  for (const Log::LogMsg& entry : buffer | std::views::reverse) {
    if (isDeveloperEntry(entry)) lines.push_back(logEntryLine(entry));
  }
  // Tested after the filter, so a buffer without developer entries gets this line as well as an
  // empty buffer.
  if (lines.empty()) lines.push_back(Terminal::text(std::string(emptyLogLine)));
  return Terminal::borderWithLabel(screenTexts().devLogLabel, Terminal::vBox(lines));
}

AppState openLogScreen(AppState state) {
  state.asScreen = Screen::LogScreen;
  state.asStatus = std::string(logScreenStatus);
  return state;
}

}  // namespace Interface::Lanternfall
