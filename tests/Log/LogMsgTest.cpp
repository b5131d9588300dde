/*
 * Pins how log records and their enumerations are printed, compared and stepped through. The
 * printed form follows Haskell's Show conventions, including its string escapes and its
 * parentheses by precedence. Stepping past either end of an enumeration raises Core::ProgramError,
 * and the helpers turn that into its text so that a test can compare one string. The origin stored
 * in the error is checked separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Enum.h"
#include "Core/ProgramError.h"
#include "Core/Show.h"
#include "Log/LogMsg.h"

using namespace Log;

namespace {

std::string showAt(int prec, const LogMsg& msg) {
  std::string out;
  // showsPrec appends to the string it is given, so each call here starts from an empty one.
  showsPrec(prec, msg, out);
  return out;
}

// Takes succ or pred as a function pointer. A step that does not throw yields "no failure", which
// matches none of the expected messages, so a missing error still fails the test.
template <class E>
std::string failureOf(E (*step)(E), E value) {
  try {
    step(value);
  } catch (const Core::ProgramError& e) {
    return e.what();
  }
  return "no failure";
}

// Separate from failureOf because toEnum takes a number and has its enumeration named explicitly.
template <class E>
std::string toEnumFailure(std::int64_t n) {
  try {
    Core::toEnum<E>(n);
  } catch (const Core::ProgramError& e) {
    return e.what();
  }
  return "no failure";
}

}  // namespace

TEST(LogMsgShow, RecordFormWithFieldsInOrder) {
  LogMsg msg{Severity::Error, Audience::User, Component::Interface, "abc"};
  const std::string form =
      "LogMsg {lmSeverity = Error, lmAudience = User, lmComponent = Interface, lmMessage = \"abc\"}";
  EXPECT_EQ(Core::show(msg), form);
  EXPECT_EQ(showAt(10, msg), form);
  // Parentheses start at precedence 11, that of a function argument; 10 still prints the bare
  // record.
  EXPECT_EQ(showAt(11, msg), "(" + form + ")");
  EXPECT_EQ(Core::show(std::vector<LogMsg>{msg, msg}), "[" + form + "," + form + "]");
  EXPECT_EQ(Core::show(std::vector<LogMsg>{}), "[]");
}

// The bytes are decoded as UTF-8 first: C3 A9 is one character, 3 * 64 + 41 = 233. The empty
// escape \& keeps a following character out of the escape before it: without it \233 and 1 would
// read as \2331, and \SO and H as \SOH. Some literals are split in two because a C++ hex escape
// would otherwise swallow the next digit or the letter a.
TEST(LogMsgShow, MessageEscapedPerCharacter) {
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"say \"hi\"\n", "\"say \\\"hi\\\"\\n\""},
      {"a\\b\tc", "\"a\\\\b\\tc\""},
      {"\xC3\xA9" "1", "\"\\233\\&1\""},
      {"\xC3\xA9" "a", "\"\\233a\""},
      {"\xC3\x88" "1", "\"\\200\\&1\""},
      {"\x0EH", "\"\\SO\\&H\""},
      {"\x0E" "I", "\"\\SOI\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) {
    LogMsg msg{Severity::Info, Audience::Developer, Component::Engine, c.text};
    EXPECT_EQ(Core::show(msg),
              "LogMsg {lmSeverity = Info, lmAudience = Developer, lmComponent = Engine, lmMessage = " +
                  c.quoted + "}")
        << c.text;
  }
}

// Level 11 adds parentheses to a record but not to a bare member name. The three calls share one
// string, so the names run together.
TEST(LogMsgShow, MembersPrintBareAtEveryLevel) {
  for (int prec : {0, 11}) {
    std::string out;
    showsPrec(prec, Severity::Warning, out);
    showsPrec(prec, Component::Builder, out);
    showsPrec(prec, Audience::Developer, out);
    EXPECT_EQ(out, "WarningBuilderDeveloper");
  }
  EXPECT_EQ(Core::show(Core::enumFrom(Severity::Debug).toVector()), "[Debug,Info,Warning,Error]");
  EXPECT_EQ(Core::show(Core::enumFrom(Component::Config).toVector()),
            "[Config,Engine,Builder,Interface,General]");
}

// Every unequal record differs from base in a single field, so a comparison that ignored that
// field would be caught.
TEST(LogMsg, EqualWhenAllFourFieldsAre) {
  const LogMsg base{Severity::Info, Audience::User, Component::Config, "x"};
  EXPECT_EQ(base, (LogMsg{Severity::Info, Audience::User, Component::Config, "x"}));
  EXPECT_NE(base, (LogMsg{Severity::Warning, Audience::User, Component::Config, "x"}));
  EXPECT_NE(base, (LogMsg{Severity::Info, Audience::Developer, Component::Config, "x"}));
  EXPECT_NE(base, (LogMsg{Severity::Info, Audience::User, Component::Engine, "x"}));
  EXPECT_NE(base, (LogMsg{Severity::Info, Audience::User, Component::Config, "y"}));
}

TEST(LogEnums, StepsAndTheirFailures) {
  EXPECT_EQ(Core::succ(Severity::Warning), Severity::Error);
  EXPECT_EQ(Core::toEnum<Severity>(3), Severity::Error);
  EXPECT_EQ(failureOf(&Core::succ<Severity>, Severity::Error),
            "succ{Severity}: tried to take `succ' of last tag in enumeration");
  EXPECT_EQ(failureOf(&Core::pred<Severity>, Severity::Debug),
            "pred{Severity}: tried to take `pred' of first tag in enumeration");
  EXPECT_EQ(failureOf(&Core::pred<Component>, Component::Config),
            "pred{Component}: tried to take `pred' of first tag in enumeration");
  EXPECT_EQ(failureOf(&Core::succ<Audience>, Audience::Developer),
            "succ{Audience}: tried to take `succ' of last tag in enumeration");
  // The range in the message is that of the tags: two members give (0,1), five give (0,4). The
  // tests use the numbers just outside it.
  EXPECT_EQ(toEnumFailure<Audience>(-1),
            "toEnum{Audience}: tag (-1) is outside of enumeration's range (0,1)");
  EXPECT_EQ(toEnumFailure<Component>(5),
            "toEnum{Component}: tag (5) is outside of enumeration's range (0,4)");
  EXPECT_EQ(toEnumFailure<Severity>(4),
            "toEnum{Severity}: tag (4) is outside of enumeration's range (0,3)");
}

TEST(LogEnums, FailuresCarryTheLoggerOrigin) {
  // Returns the line stored in the error, or a negative number that tells the two failures apart:
  // -1 when nothing was thrown, -2 when the error has no origin.
  auto originLine = [](auto raise) {
    try {
      raise();
    } catch (const Core::ProgramError& e) {
      if (!e.origin()) return -2;
      EXPECT_EQ(e.origin()->file, "src\\Log\\Logger");
      EXPECT_EQ(e.origin()->column, 39);
      return e.origin()->line;
    }
    return -1;
  };
  // The line differs by enumeration, so one member of each is tried.
  EXPECT_EQ(originLine([] { Core::succ(Severity::Error); }), 85);
  EXPECT_EQ(originLine([] { Core::toEnum<Audience>(2); }), 104);
  EXPECT_EQ(originLine([] { Core::pred(Component::Config); }), 117);
}

TEST(LogEnums, OrderAndRuns) {
  EXPECT_LT(Severity::Debug, Severity::Info);
  EXPECT_LT(Severity::Info, Severity::Warning);
  EXPECT_LT(Severity::Warning, Severity::Error);
  using Core::show;
  // The first two members set the step and its direction: tags 0 and 2 would go on to 4, past the
  // last tag 3, while 3 and 2 run down to 0.
  EXPECT_EQ(show(Core::enumFromThen(Severity::Debug, Severity::Warning).toVector()), "[Debug,Warning]");
  EXPECT_EQ(show(Core::enumFromThen(Severity::Error, Severity::Warning).toVector()),
            "[Error,Warning,Info,Debug]");
  // Tags 0 and 2 are kept; the next, 4, lies beyond the limit Interface, which is 3.
  EXPECT_EQ(show(Core::enumFromThenTo(Component::Config, Component::Builder, Component::Interface)
                     .toVector()),
            "[Config,Builder]");
  // The step is upwards unless a second member says otherwise, so a start after the end gives an
  // empty run and no error.
  EXPECT_EQ(show(Core::enumFromTo(Severity::Warning, Severity::Info).toVector()), "[]");
}
