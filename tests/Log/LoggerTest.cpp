/*
 * Tests loggers as functions that wrap other functions: a filter or component stamp takes the next
 * logger and returns a new one, and a record travels inwards until a filter drops it or the
 * innermost logger takes it. Sink stands at the end of such chains to show what arrived. The two
 * collecting loggers order their records differently: ioRefLogger puts the newest first,
 * runPureLog returns them in the order logged.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Log/Logger.h"

using namespace Log;

namespace {

LogMsg record(Severity severity, Audience audience, std::string text = "t") {
  return LogMsg{severity, audience, Component::General, std::move(text)};
}

// Every record that reaches the end of a logger chain, in arrival order.
struct Sink {
  std::vector<LogMsg> seen;
  Logger logger() {
    // The logger keeps a pointer to this Sink, so the Sink must outlive it and stay in place.
    return [this](const LogMsg& msg) { seen.push_back(msg); };
  }
};

constexpr Severity kSeverities[] = {Severity::Debug, Severity::Info, Severity::Warning,
                                    Severity::Error};
constexpr Audience kAudiences[] = {Audience::User, Audience::Developer};

}  // namespace

// Tries every minimum and audience against all eight kinds of record. For Warning and User, four
// records pass by severity, four by audience and two by both.
TEST(Filters, PassOnlyWhatTheirTestsAllow) {
  for (Severity minimum : kSeverities) {
    for (Audience wanted : kAudiences) {
      Sink bySeverity, byAudience, byBoth;
      Logger severityFilter = filterBySeverity(minimum, bySeverity.logger());
      Logger audienceFilter = filterByAudience(wanted, byAudience.logger());
      Logger bothFilter = filterBySeverityAndAudience(minimum, wanted, byBoth.logger());
      std::size_t severityPasses = 0, audiencePasses = 0, bothPasses = 0;
      for (Severity severity : kSeverities) {
        for (Audience audience : kAudiences) {
          LogMsg msg = record(severity, audience);
          severityFilter(msg);
          audienceFilter(msg);
          bothFilter(msg);
          // A comparison adds 1 or 0, which keeps the expected count independent of the filters
          // under test.
          severityPasses += severity >= minimum;
          audiencePasses += audience == wanted;
          bothPasses += severity >= minimum && audience == wanted;
        }
      }
      EXPECT_EQ(bySeverity.seen.size(), severityPasses);
      EXPECT_EQ(byAudience.seen.size(), audiencePasses);
      EXPECT_EQ(byBoth.seen.size(), bothPasses);
      // The count alone would not notice a wrong record let through in place of a right one.
      for (const auto& msg : byBoth.seen) {
        EXPECT_GE(msg.lmSeverity, minimum);
        EXPECT_EQ(msg.lmAudience, wanted);
      }
    }
  }
}

TEST(Filters, EdgeCases) {
  Sink sink;
  Logger atWarning = filterBySeverity(Severity::Warning, sink.logger());
  // The minimum itself passes, as the test is "at least" and not "above".
  atWarning(record(Severity::Warning, Audience::User, "equal"));
  atWarning(record(Severity::Info, Audience::User, "below"));
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0].lmMessage, "equal");

  Sink both;
  Logger infoUser = filterBySeverityAndAudience(Severity::Info, Audience::User, both.logger());
  // The first two records each satisfy one of the two tests, so a filter that joined them with
  // "or" would let them through.
  infoUser(record(Severity::Warning, Audience::Developer));
  infoUser(record(Severity::Debug, Audience::User));
  infoUser(record(Severity::Error, Audience::User, "passes"));
  ASSERT_EQ(both.seen.size(), 1u);
  EXPECT_EQ(both.seen[0].lmMessage, "passes");
}

TEST(Filters, NestAroundEachOther) {
  std::deque<LogMsg> cell;
  // The outer filter stops the Debug record and the inner one the User record; the third passes
  // both and reaches the deque.
  Logger chain = filterBySeverity(Severity::Info, filterByAudience(Audience::Developer, ioRefLogger(cell)));
  chain(record(Severity::Debug, Audience::Developer));
  chain(record(Severity::Info, Audience::User));
  chain(record(Severity::Error, Audience::Developer, "kept"));
  ASSERT_EQ(cell.size(), 1u);
  EXPECT_EQ(cell.front().lmMessage, "kept");
}

TEST(WithComponent, StampsTheComponentAndKeepsTheRest) {
  // General is also what record() uses, but here the component comes from withComponent alone,
  // since a ComponentLogger call passes none.
  for (Component component : {Component::Engine, Component::General}) {
    Sink sink;
    ComponentLogger stamped = withComponent(component, sink.logger());
    stamped(Severity::Warning, Audience::User, "line one\nline two");
    stamped(Severity::Debug, Audience::Developer, "");
    ASSERT_EQ(sink.seen.size(), 2u);
    EXPECT_EQ(sink.seen[0],
              (LogMsg{Severity::Warning, Audience::User, component, "line one\nline two"}));
    EXPECT_EQ(sink.seen[1], (LogMsg{Severity::Debug, Audience::Developer, component, ""}));
  }
}

TEST(NullLogger, ServesEveryMessageTypeAndEveryWrapper) {
  // The same nullLogger has to convert to both call shapes: one that takes a whole LogMsg and one
  // that takes severity, audience and text.
  Logger plain = nullLogger;
  ComponentLogger triples = nullLogger;
  plain(record(Severity::Error, Audience::User));
  triples(Severity::Error, Audience::User, "x");
  Logger filtered = filterBySeverity(Severity::Debug, nullLogger);
  filtered(record(Severity::Error, Audience::User));
  ComponentLogger stamped = withComponent(Component::Config, nullLogger);
  stamped(Severity::Info, Audience::User, "x");
  // A logger that drops its record inside the run leaves the collected list alone; what is sent to
  // log is still kept, and the callback's result comes back beside it.
  auto [result, records] = runPureLog([](const Logger& log) {
    Logger dropping = filterByAudience(Audience::Developer, nullLogger);
    dropping(record(Severity::Info, Audience::Developer));
    log(record(Severity::Info, Audience::User, "only"));
    return 7;
  });
  EXPECT_EQ(result, 7);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].lmMessage, "only");
}

TEST(IoRefLogger, KeepsTheNewestRecordFirst) {
  std::deque<LogMsg> cell;
  Logger logger = ioRefLogger(cell);
  LogMsg a = record(Severity::Info, Audience::User, "a");
  LogMsg b = record(Severity::Error, Audience::Developer, "b");
  logger(a);
  logger(b);
  EXPECT_EQ(cell, (std::deque<LogMsg>{b, a}));

  // Records already in the deque stay, behind the new one; the logger does not clear what it is
  // given.
  std::deque<LogMsg> existing{a};
  ioRefLogger(existing)(b);
  EXPECT_EQ(existing, (std::deque<LogMsg>{b, a}));
}

TEST(PureLogger, KeepsLoggingOrderAndStartsEmptyEachRun) {
  LogMsg a = record(Severity::Info, Audience::User, "a");
  LogMsg b = record(Severity::Debug, Audience::Developer, "b");
  auto [text, records] = runPureLog([&](const Logger& log) {
    log(a);
    log(b);
    return std::string("done");
  });
  EXPECT_EQ(text, "done");
  EXPECT_EQ(records, (std::vector<LogMsg>{a, b}));

  // A callback that returns nothing still yields a pair, so its first half is named and then
  // discarded.
  auto [nothing, none] = runPureLog([](const Logger&) {});
  (void)nothing;
  EXPECT_TRUE(none.empty());

  auto [count, stamped] = runPureLog([](const Logger& log) {
    // The component is stamped first and the filter sees the finished record, so the Debug call is
    // lost before it reaches log.
    ComponentLogger engine = withComponent(Component::Engine, filterBySeverity(Severity::Info, log));
    engine(Severity::Debug, Audience::Developer, "dropped");
    engine(Severity::Info, Audience::User, "kept");
    return 1;
  });
  EXPECT_EQ(count, 1);
  EXPECT_EQ(stamped, (std::vector<LogMsg>{{Severity::Info, Audience::User, Component::Engine, "kept"}}));
}
