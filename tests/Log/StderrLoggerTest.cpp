/*
 * Checks the text a stream logger writes, which records it leaves out, and how it reports a
 * failing stream. Capture ties a logger to a stream over RecordingBuf, which keeps the text,
 * counts flushes and can refuse either operation. The last test goes through stderrLogger itself,
 * with standard error captured by GoogleTest.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "Log/StderrLogger.h"

using namespace Log;

namespace {

// A stream buffer that records what it receives and counts flushes; it can
// be told to refuse writes or flushes.
class RecordingBuf : public std::stringbuf {
 public:
  bool refuseWrites = false;
  bool refuseFlush = false;
  int flushes = 0;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // Reporting 0 characters taken makes the output stream mark itself as bad, which is how a
    // refused write becomes visible.
    return refuseWrites ? 0 : std::stringbuf::xsputn(s, n);
  }
  // Single characters can arrive here instead of through xsputn, so both must refuse.
  int overflow(int c) override { return refuseWrites ? traits_type::eof() : std::stringbuf::overflow(c); }
  int sync() override {
    // Counted before the answer, so a refused flush is counted too. Returning -1 marks the stream
    // as bad.
    ++flushes;
    return refuseFlush ? -1 : 0;
  }
};

// The order of the members matters: the stream is built on buf and the logger on the stream, and
// members are initialised as declared.
struct Capture {
  RecordingBuf buf;
  std::ostream stream{&buf};
  Logger logger = streamLogger(stream);
};

}  // namespace

TEST(StderrLine, TagBlankPrefixAndTheMessageUnchanged) {
  struct Case {
    Severity severity;
    Component component;
    std::string message, line;
  } cases[] = {
      {Severity::Error, Component::Interface, "abc", "[ERR] iface: abc"},
      {Severity::Warning, Component::Config, "", "[WRN] config: "},
      {Severity::Info, Component::Interface, "", "[INF] iface: "},
      {Severity::Info, Component::Engine, "two\nlines", "[INF] engine: two\nlines"},
      {Severity::Warning, Component::Builder, "\"q\" \xC3\xA9", "[WRN] builder: \"q\" \xC3\xA9"},
      {Severity::Error, Component::General, "x", "[ERR] general: x"},
  };
  for (const auto& c : cases) {
    Capture capture;
    capture.logger(LogMsg{c.severity, Audience::User, c.component, c.message});
    // The message is written as it is: its own line break stays, its quotes are not escaped, and
    // one newline ends the record.
    EXPECT_EQ(capture.buf.str(), c.line + "\n");
    EXPECT_EQ(capture.buf.flushes, 1) << c.line;
  }
}

// Debug is dropped for both audiences, and Developer at every severity. The tag for Debug exists
// all the same, though no line here shows it.
TEST(StderrLine, DebugAndDeveloperRecordsWriteAndFlushNothing) {
  Capture capture;
  for (Audience audience : {Audience::User, Audience::Developer}) {
    capture.logger(LogMsg{Severity::Debug, audience, Component::General, "debug"});
  }
  for (Severity severity : {Severity::Info, Severity::Warning, Severity::Error}) {
    capture.logger(LogMsg{severity, Audience::Developer, Component::General, "dev"});
  }
  EXPECT_EQ(capture.buf.str(), "");
  EXPECT_EQ(capture.buf.flushes, 0);
  EXPECT_EQ(severityTag(Severity::Debug), "[DBG]");
}

TEST(StderrLine, EachRecordIsFlushedAsItIsWritten) {
  Capture capture;
  capture.logger(LogMsg{Severity::Info, Audience::User, Component::Engine, "one"});
  EXPECT_EQ(capture.buf.str(), "[INF] engine: one\n");
  capture.logger(LogMsg{Severity::Error, Audience::User, Component::Engine, "two"});
  // The text is checked after each call, so a record held back until the next one would be
  // noticed.
  EXPECT_EQ(capture.buf.str(), "[INF] engine: one\n[ERR] engine: two\n");
  EXPECT_EQ(capture.buf.flushes, 2);
}

TEST(StderrLine, StreamFailuresReachTheCaller) {
  const LogMsg msg{Severity::Error, Audience::User, Component::Config, "lost"};
  Capture refusingWrites;
  refusingWrites.buf.refuseWrites = true;
  EXPECT_THROW(refusingWrites.logger(msg), std::ios_base::failure);
  // Once the write has failed, the buffer is not asked to flush.
  EXPECT_EQ(refusingWrites.buf.flushes, 0);

  Capture refusingFlush;
  refusingFlush.buf.refuseFlush = true;
  EXPECT_THROW(refusingFlush.logger(msg), std::ios_base::failure);
}

TEST(StderrLine, StderrLoggerWritesToStandardError) {
  testing::internal::CaptureStderr();
  stderrLogger()(LogMsg{Severity::Warning, Audience::User, Component::General, "to stderr"});
  stderrLogger()(LogMsg{Severity::Debug, Audience::User, Component::General, "dropped"});
  // Reading the captured text also ends the capture, so both calls must come before it.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[WRN] general: to stderr\n");
}
