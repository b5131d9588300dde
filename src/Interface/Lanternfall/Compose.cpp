#include "Interface/Lanternfall/Compose.h"

#include <algorithm>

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

namespace {

// The body above the status line, which keeps its row: the body gets the
// rows the line leaves and is cut there, and the line stands right under
// what the body drew.
Terminal::Widget bodyAboveKeptStatus(const Terminal::Widget& body, const Terminal::Widget& status) {
  return Terminal::Widget::drawingInto(
      Terminal::Growth::Greedy, body.vertical(),
      [body, status](Terminal::Canvas& canvas, const Terminal::Context& context) {
        Terminal::Buffer line = status.draw(context);
        Terminal::Context above = context;
        above.height = context.height - line.height();
        Terminal::Size drawn = body.drawInto(canvas, above);
        canvas.place(line, drawn.height, 0);
        return Terminal::Size{std::max(drawn.width, line.width()), drawn.height + line.height()};
      });
}

}  // namespace

Terminal::Widget drawScreen(const AppState& state) {
  // The log panel comes first: a log longer than the console hides the line.
  if (state.asScreen == Screen::LogScreen) {
    return Terminal::vBox({drawScreenBody(state), drawStatusLine(state.asStatus)});
  }
  return bodyAboveKeptStatus(drawScreenBody(state), drawStatusLine(state.asStatus));
}

std::vector<Terminal::Widget> drawApp(const AppState& state) { return {drawScreen(state)}; }

}  // namespace Interface::Lanternfall
