#include "Interface/Lanternfall/Compose.h"

#include <algorithm>
#include <memory>
#include <utility>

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
class BodyAboveKeptStatus final : public Terminal::Widget::Kind {
 public:
  BodyAboveKeptStatus(Terminal::Widget body, Terminal::Widget status)
      : body_(std::move(body)), status_(std::move(status)) {}

  Terminal::Size measure(const Terminal::Context& context) const override {
    Terminal::Size line = status_.measure(context);
    return stacked(body_.measure(above(context, line)), line);
  }

  Terminal::Size drawInto(Terminal::Canvas& canvas,
                          const Terminal::Context& context) const override {
    Terminal::Size line = status_.measure(context);
    Terminal::Size drawn = body_.drawInto(canvas, above(context, line));
    Terminal::Canvas below =
        canvas.window(drawn.height, 0, Terminal::Size{context.width, context.height});
    status_.drawInto(below, context);
    return stacked(drawn, line);
  }

 private:
  static Terminal::Context above(Terminal::Context context, Terminal::Size line) {
    context.height -= line.height;
    return context;
  }
  static Terminal::Size stacked(Terminal::Size body, Terminal::Size line) {
    return Terminal::Size{std::max(body.width, line.width), body.height + line.height};
  }

  Terminal::Widget body_;
  Terminal::Widget status_;
};

Terminal::Widget bodyAboveKeptStatus(const Terminal::Widget& body, const Terminal::Widget& status) {
  return Terminal::Widget(Terminal::Growth::Greedy, body.vertical(),
                          std::make_shared<const BodyAboveKeptStatus>(body, status));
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
