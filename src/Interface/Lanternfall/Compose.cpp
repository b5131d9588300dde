#include "Interface/Lanternfall/Compose.h"

#include "Interface/Lanternfall/BudgetScreen.h"
#include "Interface/Lanternfall/Header.h"
#include "Interface/Lanternfall/ResultScreens.h"
#include "Interface/Lanternfall/WeightLogScreens.h"

namespace Interface::Lanternfall {

Terminal::Widget drawStatusLine(const std::string& status) {
  // Only the first line of a text that holds a line break shows.
  return Terminal::vLimit(1, Terminal::withAttr(Terminal::AttrName("tree.status"),
                                                Terminal::hBox({Terminal::text(status),
                                                                Terminal::fill()})));
}

Terminal::Widget drawScreenBody(const AppState& state) {
  switch (state.asScreen) {
    case Screen::InputScreen: return drawInputPanel(state);
    case Screen::SpineScreen: return drawSpineScreen(state);
    case Screen::PathScreen: return drawPathScreen(state);
    case Screen::BudgetScreen: return drawBudgetScreen(state);
    case Screen::WeightScreen:
      return Terminal::hLimit(weightPanelMaxWidth,
                              drawWeightPanel(state.asConfig.rewardConfig, state.asWeightFocus));
    case Screen::LogScreen: return drawLogPanel(state.asLogBuffer);
  }
  return Terminal::emptyWidget();
}

Terminal::Widget drawScreen(const AppState& state) {
  return Terminal::vBox({drawScreenBody(state), drawStatusLine(state.asStatus)});
}

std::vector<Terminal::Widget> drawApp(const AppState& state) { return {drawScreen(state)}; }

}  // namespace Interface::Lanternfall
