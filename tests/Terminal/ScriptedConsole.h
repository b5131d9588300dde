#pragma once

// A console in memory for main-loop tests: events set in, one text frame and
// cursor choice recorded per drawing.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Terminal/App.h"

namespace Terminal::testing {

class ScriptedEvents : public EventSource {
 public:
  // A source that `putsOffDrawing` asks for no drawing while events wait.
  explicit ScriptedEvents(std::vector<Event> events, bool putsOffDrawing = false)
      : events_(events.begin(), events.end()), putsOffDrawing_(putsOffDrawing) {}
  std::optional<Event> nextEvent() override {
    if (events_.empty()) return std::nullopt;
    Event next = std::move(events_.front());
    events_.pop_front();
    return next;
  }
  bool drawDue() const override { return !putsOffDrawing_ || events_.empty(); }

 private:
  std::deque<Event> events_;
  bool putsOffDrawing_ = false;
};

class RecordingScreen : public Screen {
 public:
  explicit RecordingScreen(Size initial = {12, 2}) : current(initial) {}

  Size current;
  std::vector<std::vector<std::string>> shown;
  std::vector<std::optional<Location>> cursors;

  Size size() const override { return current; }
  void show(const Buffer& buffer, std::optional<Location> cursor) override {
    shown.push_back(bufferLines(buffer));
    cursors.push_back(cursor);
  }
};

}  // namespace Terminal::testing
