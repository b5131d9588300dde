/*
 * Pins the printable forms of numbers, containers, texts, records and variants to the exact
 * characters of Haskell's show. Values go through show, or through showAt when the precedence
 * matters: inside lists, pairs and fields they print at the outermost level, while constructor
 * arguments print at 11 and gain parentheses if needed. RecordShow, VariantShow and showString are
 * also driven directly, each writing into a string the test owns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/ShowAt.h"
#include "Core/Types.h"

using namespace Core;

TEST(Show, SignedNumbersEnclosedWhenNegativeFromSeven) {
  // Parentheses around a negative number start at 7, because minus binds at 6: the same -5 is bare
  // at 6 and enclosed at 7.
  struct Case {
    int prec;
    long value;
    const char* form;
  } cases[] = {
      {0, -5, "-5"}, {6, -5, "-5"}, {7, -5, "(-5)"}, {11, -5, "(-5)"}, {11, 5, "5"}, {0, 0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(showAt(c.prec, c.value), c.form) << c.prec;
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal.
  EXPECT_EQ(showAt(7, std::int64_t{-9223372036854775807 - 1}), "(-9223372036854775808)");
  EXPECT_EQ(showAt(7, mpz_class("-123456789012345678901234567890")),
            "(-123456789012345678901234567890)");
  EXPECT_EQ(showAt(6, mpz_class(-3)), "-3");
}

namespace {
template <class T>
concept Printable = requires(const T& value, std::string& out) { showsPrec(0, value, out); };
}  // namespace

TEST(Show, UnsignedNumbersArePlainDecimal) {
  static_assert(Printable<std::uint8_t> && Printable<bool>);
  static_assert(!Printable<char>, "a character must not print as True");

  EXPECT_EQ(showAt(11, std::uint8_t{255}), "255");
  EXPECT_EQ(showAt(11, std::uint8_t{0}), "0");
  EXPECT_EQ(showAt(11, std::uint32_t{4294967295u}), "4294967295");
  EXPECT_EQ(show(true), "True");
}

TEST(Show, ListsPairsAndMaps) {
  EXPECT_EQ(show(std::vector<Tag>{Tag::Alliance, Tag::Beast}), "[Alliance,Beast]");
  EXPECT_EQ(show(std::vector<Tag>{}), "[]");
  EXPECT_EQ(show(std::vector<Row>{Row{1}, Row{2}}), "[Row {unRow = 1},Row {unRow = 2}]");
  EXPECT_EQ(show(std::vector<long>{-1, 2}), "[-1,2]");
  // Pair members print at the outermost level, so -1 stays bare, but the numerator of a ratio is
  // an operand and gets its parentheses.
  EXPECT_EQ(show(std::pair<long, Rational>{-1, ratio(-1, 5)}), "(-1,(-1) % 5)");
  // Beast is listed first, yet Horde prints first since the map orders by tag.
  std::map<Tag, Rational> factions{{Tag::Beast, ratio(1, 2)}, {Tag::Horde, Rational(1)}};
  EXPECT_EQ(show(factions), "fromList [(Horde,1 % 1),(Beast,1 % 2)]");
  EXPECT_EQ(showAt(11, factions), "(fromList [(Horde,1 % 1),(Beast,1 % 2)])");
  EXPECT_EQ(show(std::map<Tag, Rational>{}), "fromList []");
}

TEST(Show, OrderedSets) {
  EXPECT_EQ(show(std::set<Tag>{Tag::Melee, Tag::Horde}), "fromList [Horde,Melee]");
  EXPECT_EQ(showAt(11, std::set<Ability>{}), "(fromList [])");
}

TEST(Show, OptionalValues) {
  EXPECT_EQ(show(std::optional<long>{}), "Nothing");
  EXPECT_EQ(show(std::optional<long>{-5}), "Just (-5)");
  // Two pairs of parentheses: the outer from precedence 11, the inner because 1 % 5 is the
  // argument of Just.
  EXPECT_EQ(showAt(11, std::optional<Rational>{ratio(1, 5)}), "(Just (1 % 5))");
  EXPECT_EQ(show(std::optional<MoveSpeed>{MoveSpeed::MSSlow}), "Just MSSlow");
  EXPECT_EQ(showAt(11, std::optional<Row>{}), "Nothing");
}

TEST(Show, ContainersNestInAnyOrder) {
  std::vector<std::vector<std::uint8_t>> nested{{1, 2}, {}};
  EXPECT_EQ(show(nested), "[[1,2],[]]");
  std::vector<std::pair<int, int>> pairs{{1, -2}};
  EXPECT_EQ(show(pairs), "[(1,-2)]");
  std::optional<std::vector<int>> maybeList{std::vector<int>{3}};
  EXPECT_EQ(show(maybeList), "Just [3]");
  std::vector<mpz_class> bigs{mpz_class(-1), mpz_class("100000000000000000000")};
  EXPECT_EQ(show(bigs), "[-1,100000000000000000000]");
  EXPECT_EQ(show(std::optional<mpz_class>{-1}), "Just (-1)");
  std::map<int, std::optional<int>> maybes{{1, std::nullopt}, {2, 7}};
  EXPECT_EQ(show(maybes), "fromList [(1,Nothing),(2,Just 7)]");
}

TEST(Show, TextsPrintQuoted) {
  EXPECT_EQ(show(std::string("Footmen")), "\"Footmen\"");
  EXPECT_EQ(showAt(11, std::string_view("a\"b")), "\"a\\\"b\"");
  // A literal is a character array, which decays to a pointer and could otherwise convert to bool.
  EXPECT_EQ(show("Gyth (Rend riding)"), "\"Gyth (Rend riding)\"");
  EXPECT_EQ(show(std::vector<std::string>{"Emerald Whelp", "Emerald Drake"}),
            "[\"Emerald Whelp\",\"Emerald Drake\"]");
}

TEST(Show, RecordsAndVariantsEncloseFromEleven) {
  std::string out;
  // done comes last and completes the form. Fields print bare, as in a = -1, whereas the variant's
  // arguments below need (-1).
  RecordShow(10, "R", out).field("a", -1L).field("b", ratio(-1, 5)).done();
  EXPECT_EQ(out, "R {a = -1, b = (-1) % 5}");
  out.clear();
  RecordShow(11, "R", out).field("a", Row{2}).done();
  EXPECT_EQ(out, "(R {a = Row {unRow = 2}})");
  out.clear();
  VariantShow(0, "V", out).arg(-1L).arg(ratio(1, 5)).arg(Row{2}).arg(Tag::Horde).done();
  EXPECT_EQ(out, "V (-1) (1 % 5) (Row {unRow = 2}) Horde");
  out.clear();
  VariantShow(11, "V", out).arg(std::uint8_t{3}).done();
  EXPECT_EQ(out, "(V 3)");
}

TEST(ShowString, MalformedUtf8BytesStandForThemselves) {
  // Valid sequences print as one decimal code point, as E2 82 AC gives 0x20AC = 8364; bytes that
  // form no valid sequence print one by one, C3 as 195. The \& keeps a following digit out of the
  // number: \128512\&7 would otherwise read as \1285127. The split literals do the same for C++,
  // whose hex escapes would swallow the 7 or the A.
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"\xE2\x82\xAC", "\"\\8364\""},  // a well-formed euro sign
      {"\xF0\x9F\x98\x80"
       "7",
       "\"\\128512\\&7\""},                              // four bytes, then a digit
      {"\xC0\x80", "\"\\192\\128\""},                    // overlong zero
      {"\xED\xA0\x80", "\"\\237\\160\\128\""},           // a surrogate
      {"\xF4\x90\x80\x80", "\"\\244\\144\\128\\128\""},  // above 0x10FFFF
      {"\xC3", "\"\\195\""},                             // cut short
      {"\xC3"
       "A",
       "\"\\195A\""},  // not followed by a continuation
      {"\x80"
       "5",
       "\"\\128\\&5\""},  // a stray continuation byte
  };
  for (const auto& c : cases) {
    std::string out;
    showString(c.text, out);
    EXPECT_EQ(out, c.quoted);
  }
}
