/*
 * Checks the text and the drawing of one developer log entry. A line is a severity tag, a
 * component column of fixed width and then the message, so messages line up below each other. The
 * drawn widget has to show that same text.
 */
#include "Interface/Lanternfall/DevLog.h"

#include <gtest/gtest.h>

#include <string>

#include "Terminal/Widget.h"

namespace Interface::Lanternfall {
namespace {

using Log::Audience;
using Log::Component;
using Log::LogMsg;
using Log::Severity;

struct LineCase {
  Severity severity;
  Component component;
  std::string message;
  std::string line;
};

// The prefix is 12 characters long: a tag and a space (4), the component padded to 6, and 2
// spaces. "iface" is one letter shorter than "engine" and gets one more space. Builder and General
// leave the column blank, so they look alike.
TEST(FormatLogLine, TagColumnAndMessageWithTheMessageInColumnThirteen) {
  const LineCase cases[] = {
      {Severity::Debug, Component::Engine, "enumerate: 3 paths", "[D] engine  enumerate: 3 paths"},
      {Severity::Debug, Component::Engine, "cluster: 1 paths  groups=1",
       "[D] engine  cluster: 1 paths  groups=1"},
      {Severity::Info, Component::Interface, "2 paths in 1 spine groups",
       "[I] iface   2 paths in 1 spine groups"},
      {Severity::Warning, Component::Config, "w", "[W] config  w"},
      {Severity::Error, Component::Builder, "b", "[E]         b"},
      {Severity::Error, Component::General, "g", "[E]         g"},
      {Severity::Info, Component::Engine, "", "[I] engine  "},
      // Kept character for character: no trimming, cutting or escaping.
      {Severity::Debug, Component::General, "  a\t\"b\"  ", "[D]           a\t\"b\"  "},
  };
  for (const LineCase& c : cases) {
    const std::string line =
        formatLogLine(LogMsg{c.severity, Audience::Developer, c.component, c.message});
    EXPECT_EQ(line, c.line);
    // Must hold for empty messages and for ones with leading spaces too, since the prefix never
    // depends on the message.
    EXPECT_EQ(line.substr(12), c.message);
  }
}

TEST(FormatLogLine, TheAudienceDoesNotShow) {
  const LogMsg user{Severity::Info, Audience::User, Component::Interface, "x"};
  LogMsg developer = user;
  // The two entries differ in their audience alone, so equal lines show that the audience does not
  // reach the text.
  developer.lmAudience = Audience::Developer;
  EXPECT_EQ(formatLogLine(user), formatLogLine(developer));
  EXPECT_FALSE(isDeveloperEntry(user));
  EXPECT_TRUE(isDeveloperEntry(developer));
}

TEST(LogEntryLine, DrawsTheLineWithoutAnAttributeOfItsOwn) {
  const LogMsg entry{Severity::Debug, Audience::Developer, Component::Engine, "cluster: 0 paths"};
  const Terminal::Buffer buffer = Terminal::render(logEntryLine(entry), Terminal::Size{40, 2});
  // The 28 characters of the line are padded to the 40 columns of the buffer, and the second row
  // stays blank because an entry takes a single row.
  const auto lines = Terminal::bufferLines(buffer);
  EXPECT_EQ(lines[0], "[D] engine  cluster: 0 paths            ");
  EXPECT_EQ(lines[1], std::string(40, ' '));
  // An empty attribute name leaves the styling to whatever surrounds the line.
  EXPECT_TRUE(buffer.at(0, 0).attrName.empty());
}

}  // namespace
}  // namespace Interface::Lanternfall
