#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Terminal/AttrMap.h"
#include "Terminal/Buffer.h"
#include "Terminal/Event.h"
#include "Terminal/Widget.h"

namespace Terminal {

// What an event handler gives back: the next state, and whether the main loop
// is to end after this event.
template <class S>
struct Next {
  S state;
  bool halt = false;
};

template <class S>
Next<S> continueWith(S state) {
  return Next<S>{std::move(state), false};
}

template <class S>
Next<S> halt(S state) {
  return Next<S>{std::move(state), true};
}

// The application record. `draw` and `handleEvent` are required; without a
// cursor choice the cursor is hidden, without a start event the state is left
// as it is and without an attribute map every cell has the default attribute.
template <class S>
struct App {
  // Layers, the first on top.
  std::function<std::vector<Widget>(const S&)> draw;
  // Where to show the cursor; nothing hides it.
  std::function<std::optional<Location>(const S&)> chooseCursor;
  // The next state from this one, which the main loop hands over and no longer holds.
  std::function<Next<S>(S, const Event&)> handleEvent;
  // Runs once before the first drawing.
  std::function<S(S)> startEvent;
  std::function<AttrMap(const S&)> attrMap;
};

template <class S>
std::optional<Location> neverShowCursor(const S&) {
  return std::nullopt;
}

// Where events come from; nothing means the input has ended.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual std::optional<Event> nextEvent() = 0;
};

// Where drawings go.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual Size size() const = 0;
  virtual void show(const Buffer& buffer, std::optional<Location> cursor) = 0;
};

// `frame` is the buffer of the drawing before, used again at the same size.
template <class S>
void drawApp(const App<S>& app, const S& state, Screen& screen, Buffer& frame) {
  AttrMap attrs = app.attrMap ? app.attrMap(state) : AttrMap();
  renderLayersInto(frame, app.draw(state), screen.size(), attrs);
  std::optional<Location> cursor = app.chooseCursor ? app.chooseCursor(state) : std::nullopt;
  screen.show(frame, cursor);
}

// The main loop over one state value: the start event, the first drawing, then
// one event at a time, each handled to completion and followed by a redrawing
// unless the handler asks to halt. The state is moved through the handler,
// never copied. Gives back the last state, also when the input ends.
template <class S>
S runApp(const App<S>& app, S state, EventSource& events, Screen& screen) {
  if (app.startEvent) state = app.startEvent(std::move(state));
  Buffer frame;
  drawApp(app, state, screen, frame);
  while (std::optional<Event> event = events.nextEvent()) {
    Next<S> next = app.handleEvent(std::move(state), *event);
    state = std::move(next.state);
    if (next.halt) break;
    drawApp(app, state, screen, frame);
  }
  return state;
}

}  // namespace Terminal
