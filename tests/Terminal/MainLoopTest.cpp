/*
 * Runs the main loop on scripted events and a screen that records what it is shown, so no terminal
 * is needed. A run draws the starting state, then handles one event at a time and draws again,
 * until the handler halts or the script runs out, and hands back the last state. The tests compare
 * that state, the recorded frames, the attributes in a drawn buffer and the number of times the
 * state was copied.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Terminal/App.h"
#include "Terminal/ScriptedConsole.h"

using namespace Terminal;
using Terminal::testing::RecordingScreen;
using Terminal::testing::ScriptedEvents;

namespace {

// Counts '+' keys; q halts; a resize changes the screen's size.
struct Counter {
  int count = 0;
  std::string log;
};

// The handler keeps a reference to the screen, so the screen must outlive the app.
App<Counter> counterApp(RecordingScreen& screen) {
  App<Counter> app;
  app.draw = [](const Counter& s) {
    return std::vector<Widget>{withAttr(AttrName("n"), text("n=" + std::to_string(s.count)))};
  };
  app.chooseCursor = neverShowCursor<Counter>;
  app.handleEvent = [&screen](const Counter& s, const Event& e) {
    Counter next = s;
    // Logged before the halt check, so the halting key appears in the log too.
    next.log += describe(e) + ";";
    if (isPlainKey(e, Key::character(U'q'))) return halt(next);
    if (isPlainKey(e, Key::character(U'+'))) ++next.count;
    // Set before the loop draws again, so the frame that follows a resize already has the new
    // size.
    if (const auto* r = std::get_if<Resize>(&e)) screen.current = Size{r->width, r->height};
    return continueWith(next);
  };
  app.startEvent = [](Counter s) {
    s.log += "start;";
    return s;
  };
  app.attrMap = [](const Counter&) { return AttrMap(); };
  return app;
}

Event key(char32_t c) { return keyEvent(Key::character(c)); }

}  // namespace

TEST(MainLoop, RedrawsAfterEveryEventAndHandsBackTheHaltingState) {
  RecordingScreen screen;
  ScriptedEvents events({key(U'+'), Resize{5, 1}, key(U'+'), key(U'q'), key(U'+')});
  Counter last = runApp(counterApp(screen), Counter{}, events, screen);

  EXPECT_EQ(last.count, 2);
  EXPECT_EQ(last.log, "start;Key Char U+002B '+';Resize 5x1;Key Char U+002B '+';Key Char U+0071 'q';");
  // The first drawing and one after each event before the halt.
  ASSERT_EQ(screen.shown.size(), 4u);
  EXPECT_EQ(screen.shown[0], (std::vector<std::string>{"n=0         ", "            "}));
  EXPECT_EQ(screen.shown[1][0], "n=1         ");
  EXPECT_EQ(screen.shown[2], std::vector<std::string>{"n=1  "});  // drawn at the new size
  EXPECT_EQ(screen.shown[3], std::vector<std::string>{"n=2  "});
  EXPECT_EQ(screen.cursors[0], std::nullopt);
  // The unread '+' stays unread.
  EXPECT_EQ(events.nextEvent(), std::optional<Event>(key(U'+')));
}

TEST(MainLoop, EndOfInputEndsTheLoopWithTheLastState) {
  RecordingScreen screen;
  // 'Q' is not the plain key 'q', so it doesn't halt and gets a frame of its own: one first
  // drawing and two events make three.
  ScriptedEvents events({key(U'+'), key(U'Q')});
  Counter last = runApp(counterApp(screen), Counter{}, events, screen);
  EXPECT_EQ(last.count, 1);
  EXPECT_EQ(screen.shown.size(), 3u);
}

TEST(MainLoop, DrawsUnderTheApplicationsAttributeMap) {
  RecordingScreen screen;
  Buffer seen;
  // Keeps the whole buffer, because the recorded lines hold text without attributes. It stores
  // through a pointer to a buffer declared earlier, which outlives it.
  struct KeepingScreen : RecordingScreen {
    Buffer* keep;
    void show(const Buffer& buffer, std::optional<Location>) override { *keep = buffer; }
  } keeping;
  keeping.keep = &seen;
  App<Counter> app = counterApp(screen);
  app.attrMap = [](const Counter&) {
    return AttrMap(Attr{}, {{AttrName("n"), Attr{}.withForeground(Color::Red)}});
  };
  app.startEvent = nullptr;  // no start event: the state stays as given
  ScriptedEvents none({});
  Counter last = runApp(app, Counter{7, ""}, none, keeping);
  EXPECT_EQ(last.log, "");
  EXPECT_EQ(bufferLines(seen)[0], "n=7         ");
  EXPECT_EQ(seen.at(0, 0).attr, Attr{}.withForeground(Color::Red));
  // "n=7" fills columns 0 to 2, so column 5 is outside the named text and keeps the default
  // attribute.
  EXPECT_EQ(seen.at(0, 5).attr, Attr{});
}

namespace {

// Counts the copies made of it, and of every copy, in one shared count.
struct CopyCounted {
  // Each copy points to the same int, so copies of temporaries still count after they are gone.
  // That int must outlive them all.
  int* copies;
  int keys = 0;

  explicit CopyCounted(int* count) : copies(count) {}
  CopyCounted(const CopyCounted& other) : copies(other.copies), keys(other.keys) { ++*copies; }
  // Declaring a copy constructor suppresses the implicit moves; without this default, and the one
  // for assignment, a move would fall back to a counted copy.
  CopyCounted(CopyCounted&&) = default;
  CopyCounted& operator=(const CopyCounted& other) {
    copies = other.copies;
    keys = other.keys;
    ++*copies;
    return *this;
  }
  CopyCounted& operator=(CopyCounted&&) = default;
};

}  // namespace

TEST(MainLoop, MovesTheStateThroughTheHandlerWithoutCopyingIt) {
  RecordingScreen screen;
  App<CopyCounted> app;
  app.draw = [](const CopyCounted& s) {
    return std::vector<Widget>{text(std::to_string(s.keys))};
  };
  // Takes the state by value, so the loop can move it in and the handler can move it on; a const
  // reference would force a copy to change it.
  app.handleEvent = [](CopyCounted s, const Event& e) {
    if (isPlainKey(e, Key::character(U'q'))) return halt(std::move(s));
    ++s.keys;
    return continueWith(std::move(s));
  };
  // Returning a by-value parameter moves it, so no std::move is needed.
  app.startEvent = [](CopyCounted s) { return s; };
  int copies = 0;
  ScriptedEvents events({key(U'+'), key(U'x'), Resize{4, 1}, key(U'q')});
  CopyCounted last = runApp(app, CopyCounted(&copies), events, screen);
  // The handler counts whatever doesn't halt, so '+', 'x' and the resize make 3.
  EXPECT_EQ(last.keys, 3);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(screen.shown.size(), 4u);
}
