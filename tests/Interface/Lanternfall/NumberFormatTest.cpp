/*
 * Checks how exact rationals become text: rounded to whole numbers, to tenths, and to tenths in a
 * field of eight characters. Ties go to the even neighbour and are decided on the exact value,
 * never on a floating-point approximation.
 */
#include "Interface/Lanternfall/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Core/Show.h"

namespace Interface::Lanternfall {
namespace {

using Core::Rational;
using Core::ratio;

// 10^exponent as an exact rational.
Rational powerOfTen(unsigned long exponent) {
  // GMP computes the power as an integer, so that even 10^40 is exact.
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
  return Rational(power);
}

struct RoundCase {
  Rational value;
  std::string expected;
};

// For example 41/2 is 20.5 and goes to 20, while 7/2 is 3.5 and goes to 4. A negative value that
// rounds to zero shows no sign: -1/2 gives "0".
TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
  const RoundCase cases[] = {
      {ratio(5, 2), "2"},   {ratio(7, 2), "4"},    {ratio(-1, 2), "0"}, {ratio(-3, 2), "-2"},
      {ratio(41, 2), "20"}, {ratio(1, 2), "0"},    {ratio(3, 2), "2"},  {ratio(-5, 2), "-2"},
      {ratio(40917, 2), "20458"},
      {ratio(7, 3), "2"},   {ratio(8, 3), "3"},    {ratio(-7, 3), "-2"}, {ratio(-8, 3), "-3"},
      {0, "0"},             {-7, "-7"},            {123456789, "123456789"},
      // Just beside a half, decided on the exact value.
      {ratio(1, 2) + Rational(1) / powerOfTen(30), "1"},
      {ratio(5, 2) - Rational(1) / powerOfTen(30), "2"},
      {ratio(-5, 2) - Rational(1) / powerOfTen(30), "-3"},
  };
  for (const RoundCase& c : cases) {
    std::string shown = Core::show(c.value);
    EXPECT_EQ(roundedText(c.value), c.expected) << shown;
  }
}

TEST(RoundHalfEven, HandlesNumbersBeyondMachineIntegers) {
  const Rational huge = powerOfTen(40) + ratio(1, 2);  // even whole part: stays
  EXPECT_EQ(roundedText(huge), "1" + std::string(40, '0'));
  EXPECT_EQ(roundedText(-huge), "-1" + std::string(40, '0'));
}

// Covers the three argument types, with the largest 32-bit value and negative numbers; no padding
// or digit grouping may appear.
TEST(DecimalText, PlainDigitsWithoutFill) {
  EXPECT_EQ(decimalText(std::uint32_t{51251}), "51251");
  EXPECT_EQ(decimalText(std::uint32_t{0}), "0");
  EXPECT_EQ(decimalText(std::uint32_t{4294967295u}), "4294967295");
  EXPECT_EQ(decimalText(std::int64_t{-12}), "-12");
  EXPECT_EQ(decimalText(mpz_class(-305)), "-305");
}

// The same value in two forms: text is the full number, field is that text padded with spaces or
// cut to eight characters.
struct TenthsCase {
  Rational value;
  std::string text;
  std::string field;
};

TEST(FormatTenths, RoundsToTheNearestTenthWithTiesToEven) {
  const TenthsCase cases[] = {
      {ratio(1, 3), "0.3", "0.3     "},
      {ratio(2, 3), "0.7", "0.7     "},
      {ratio(-1, 20), "0.0", "0.0     "},
      {20, "20.0", "20.0    "},
      {ratio(67251, 100), "672.5", "672.5   "},
      {ratio(1, 5), "0.2", "0.2     "},
      {ratio(1, 20), "0.0", "0.0     "},
      {ratio(3, 20), "0.2", "0.2     "},
      {ratio(1, 4), "0.2", "0.2     "},
      {ratio(7, 20), "0.4", "0.4     "},
      {ratio(21, 20), "1.0", "1.0     "},
      {ratio(19, 20), "1.0", "1.0     "},
      {ratio(99, 100), "1.0", "1.0     "},
      {ratio(199, 20), "10.0", "10.0    "},
      {ratio(5769, 100), "57.7", "57.7    "},
      {ratio(-1, 4), "-0.2", "-0.2    "},
      {ratio(-3, 20), "-0.2", "-0.2    "},
      {ratio(-3, 2), "-1.5", "-1.5    "},
      {0, "0.0", "0.0     "},
      {25000, "25000.0", "25000.0 "},
      {ratio(9999999, 10), "999999.9", "999999.9"},
      {12345678, "12345678.0", "12345678"},
      {-1000000, "-1000000.0", "-1000000"},
  };
  for (const TenthsCase& c : cases) {
    std::string shown = Core::show(c.value);
    EXPECT_EQ(formatTenths(c.value), c.text) << shown;
    EXPECT_EQ(valueField(c.value), c.field) << shown;
  }
}

TEST(FormatTenths, DecidesValuesBesideATieExactly) {
  // An offset this small is lost when added to 0.05 in a double, so these cases fail if the value
  // passes through floating point. Just above 1/20 gives 0.1, where the tie itself gives 0.0.
  const Rational tiny = Rational(1) / powerOfTen(18);
  EXPECT_EQ(formatTenths(ratio(1, 20) + tiny), "0.1");
  EXPECT_EQ(formatTenths(ratio(3, 20) - tiny), "0.1");
  EXPECT_EQ(formatTenths(ratio(-1, 20) - tiny), "-0.1");
}

}  // namespace
}  // namespace Interface::Lanternfall
