#include <gtest/gtest.h>

#include "Core/ProgramError.h"
#include "Core/Rational.h"
#include "Core/Show.h"

using Core::Rational;

TEST(Rational, ReducesOnConstruction) {
  EXPECT_EQ(Core::show(Core::ratio(7692, 100)), "1923 % 25");
  EXPECT_EQ(Core::show(Core::ratio(6, -4)), "(-3) % 2");
  EXPECT_EQ(Core::show(Rational()), "0 % 1");
}

TEST(Rational, ZeroDenominatorIsAProgramError) {
  try {
    Core::ratio(1, 0);
    FAIL();
  } catch (const Core::ProgramError& e) {
    EXPECT_STREQ(e.what(), "Ratio has zero denominator");
  }
  EXPECT_THROW(Rational(1) / Rational(0), Core::ProgramError);
}

TEST(Rational, EnclosedFromPrecedenceEight) {
  std::string out;
  showsPrec(7, Core::ratio(-1, 5), out);
  EXPECT_EQ(out, "(-1) % 5");
  out.clear();
  showsPrec(8, Core::ratio(-1, 5), out);
  EXPECT_EQ(out, "((-1) % 5)");
}

TEST(ShowString, EscapesPerCharacter) {
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"abc", "\"abc\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"x\ny\tz", "\"x\\ny\\tz\""},
      {"\xC3\xA9" "1", "\"\\233\\&1\""},
      {"\xC3\xA9" "a", "\"\\233a\""},
      {"\x0EH", "\"\\SO\\&H\""},
      {"\x0E" "A", "\"\\SOA\""},
      {std::string("\0\x1F\x7F", 3), "\"\\NUL\\US\\DEL\""},
  };
  for (const auto& c : cases) {
    std::string out;
    Core::showString(c.text, out);
    EXPECT_EQ(out, c.quoted) << c.text;
  }
}
