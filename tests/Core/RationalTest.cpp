/*
 * Checks exact fractions built on GMP, along with the printing of strings and big integers. Values
 * are expected in lowest terms with a positive denominator, so equal fractions print alike, and a
 * zero denominator raises ProgramError. The later tests turn to moved-from values: they must
 * behave as 0 and hold no memory, which GmpMemoryCount measures by replacing GMP's allocation
 * functions for a while.
 */
#include <gtest/gtest.h>

#include <gmp.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Core/ProgramError.h"
#include "Core/Rational.h"
#include "Core/Show.h"

using Core::Rational;

// 7692 and 100 share the factor 4, which leaves 1923 % 25. A negative denominator passes its sign
// to the numerator.
TEST(Rational, ReducesOnConstruction) {
  EXPECT_EQ(Core::show(Core::ratio(7692, 100)), "1923 % 25");
  EXPECT_EQ(Core::show(Core::ratio(6, -4)), "(-3) % 2");
  EXPECT_EQ(Core::show(Rational()), "0 % 1");
}

TEST(Rational, ZeroDenominatorIsAProgramError) {
  try {
    Core::ratio(1, 0);
    // Reached only if no error was raised.
    FAIL();
  } catch (const Core::ProgramError& e) {
    EXPECT_STREQ(e.what(), "Ratio has zero denominator");
  }
  EXPECT_THROW(Rational(1) / Rational(0), Core::ProgramError);
}

// The fraction as a whole is enclosed from precedence 8, while its negative numerator has
// parentheses at either level.
TEST(Rational, EnclosedFromPrecedenceEight) {
  std::string out;
  showsPrec(7, Core::ratio(-1, 5), out);
  EXPECT_EQ(out, "(-1) % 5");
  out.clear();
  showsPrec(8, Core::ratio(-1, 5), out);
  EXPECT_EQ(out, "((-1) % 5)");
}

// The bytes C3 A9 are one UTF-8 character, number 233, and come out as a single decimal escape. An
// empty escape follows it only before a digit, which would otherwise read as part of the number;
// likewise SO before H would read as SOH. The inputs are split into adjacent literals where a hex
// escape would swallow the next character.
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

// Negating LONG_MIN does not fit in a long, so LONG_MIN over -1 shows that the work is done in big
// integers. mpq_class(6, 4) is not reduced by its constructor, so fromMpq has to do it.
TEST(Rational, CanonicalFormOfEdgeCases) {
  struct Case {
    Rational value;
    const char* form;
  } cases[] = {
      {Core::ratio(0, -7), "0 % 1"},
      {Core::ratio(-6, -4), "3 % 2"},
      {Core::ratio(5, 1), "5 % 1"},
      {Core::ratio(LONG_MIN, -1), "9223372036854775808 % 1"},
      {Core::ratio(LONG_MIN, LONG_MIN), "1 % 1"},
      {Rational(mpz_class("100000000000000000000000"), mpz_class("-300000000000000000000000")),
       "(-1) % 3"},
      {Rational(std::uint64_t{18446744073709551615u}), "18446744073709551615 % 1"},
      {Rational(std::uint32_t{4294967295u}), "4294967295 % 1"},
      {Rational(std::int8_t{-128}), "(-128) % 1"},
      {Rational::fromMpq(mpq_class(6, 4)), "3 % 2"},
      {Rational::fromMpq(mpq_class(2, -4)), "(-1) % 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Core::show(c.value), c.form);
}

TEST(Rational, ArithmeticStaysExactAndReduced) {
  EXPECT_EQ(Core::ratio(1, 6) + Core::ratio(1, 3), Core::ratio(1, 2));
  EXPECT_EQ(Core::ratio(1, 2) - Core::ratio(1, 2), Rational(0));
  // Equality alone could hide an unreduced zero, so the printed form is checked as well.
  EXPECT_EQ(Core::show(Core::ratio(1, 2) - Core::ratio(1, 2)), "0 % 1");
  EXPECT_EQ(Core::ratio(2, 3) * Core::ratio(-3, 4), Core::ratio(-1, 2));
  EXPECT_EQ(Core::ratio(2, 3) / Core::ratio(-4, 9), Core::ratio(-3, 2));
  Rational big = Rational(mpz_class("18446744073709551616"));  // 2^64
  EXPECT_EQ(Core::show(big * big), "340282366920938463463374607431768211456 % 1");
  EXPECT_EQ(Core::show(Rational(1) / big), "1 % 18446744073709551616");
  EXPECT_EQ(Core::abs(Core::ratio(-3, 7)), Core::ratio(3, 7));
  EXPECT_EQ(Core::signum(Core::ratio(-3, 7)), Rational(-1));
  EXPECT_EQ(Core::signum(Rational()), Rational(0));
}

TEST(Rational, OrderIsExact) {
  EXPECT_LT(Core::ratio(1, 3), Core::ratio(1, 2));
  EXPECT_LT(Core::ratio(-1, 2), Core::ratio(-1, 3));
  EXPECT_EQ(Core::ratio(2, 4), Core::ratio(1, 2));
  // As a double this value would round to 1, so the comparison below holds only with exact
  // arithmetic.
  Rational nearOne(mpz_class("99999999999999999999"), mpz_class("100000000000000000000"));
  EXPECT_LT(nearOne, Rational(1));
  EXPECT_GT(nearOne, Core::ratio(9, 10));
}

TEST(Rational, EveryZeroDivisorIsAProgramError) {
  // A generic lambda, since each action has its own type. ADD_FAILURE records the problem and lets
  // the remaining actions run.
  auto expectZeroDenominator = [](auto action) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const Core::ProgramError& e) {
      EXPECT_STREQ(e.what(), "Ratio has zero denominator");
    }
  };
  expectZeroDenominator([] { Core::ratio(0, 0); });
  expectZeroDenominator([] { Rational(mpz_class(1), mpz_class(0)); });
  expectZeroDenominator([] { Rational(0) / Rational(0); });
  expectZeroDenominator([] {
    Rational r(5);
    // The divisor 0 over 3 is a valid fraction equal to 0; the error comes from the division.
    r /= Core::ratio(0, 3);
  });
  expectZeroDenominator([] {
    mpq_class broken;
    // The denominator is set directly, so fromMpq receives a value that GMP itself could not
    // reduce without dividing by zero.
    broken.get_den() = 0;
    Rational::fromMpq(broken);
  });
}

// A negative integer is enclosed from 7, a positive fraction only from 8.
TEST(Rational, NegativeSignedNumbersAtSevenAndMore) {
  std::string out;
  Core::showsPrec(6, mpz_class(-5), out);
  EXPECT_EQ(out, "-5");
  out.clear();
  Core::showsPrec(7, mpz_class(-5), out);
  EXPECT_EQ(out, "(-5)");
  out.clear();
  Core::showsPrec(11, Core::ratio(1, 5), out);
  EXPECT_EQ(out, "(1 % 5)");
  out.clear();
  Core::showsPrec(7, Core::ratio(1, 5), out);
  EXPECT_EQ(out, "1 % 5");
}

TEST(Rational, ConvertsFromEveryMachineIntegerButNoFloatingPoint) {
  static_assert(std::is_convertible_v<int, Rational>);
  static_assert(std::is_convertible_v<std::uint64_t, Rational>);
  static_assert(std::is_convertible_v<long long, Rational>);
  // Refusing floating point at compile time keeps rounded values from entering exact arithmetic
  // unnoticed.
  static_assert(!std::is_constructible_v<Rational, double>);
  static_assert(!std::is_constructible_v<Rational, float>);
  EXPECT_EQ(Rational(std::uint16_t{65535}), Core::ratio(65535, 1));
  EXPECT_EQ(Rational(-7LL), Core::ratio(-7, 1));
}

// A moved-from value, like a default one, reads as 0 in every operation and
// takes any new value; the value it came from arrives whole.
TEST(Rational, AMovedFromValueIsZeroEverywhere) {
  const Rational five = Core::ratio(5, 2);
  // Produces a moved-from value and checks on the way that the target received -7/3 intact.
  auto empty = [] {
    Rational source = Core::ratio(-7, 3);
    Rational taken = std::move(source);
    EXPECT_EQ(taken, Core::ratio(-7, 3));
    return source;  // NOLINT: the moved-from value is the point
  };
  struct Case {
    const char* name;
    Rational got;
    Rational expected;
  };
  // Each row gets its own fresh moved-from value, as operand, copy source or assignment target.
  for (const Case& c : std::vector<Case>{
           {"itself", empty(), Rational(0)},
           {"default", Rational(), Rational(0)},
           {"copy", Rational(empty()), Rational(0)},
           {"sum", empty() + five, five},
           {"sum after", five + empty(), five},
           {"difference", empty() - five, Core::ratio(-5, 2)},
           {"product", empty() * five, Rational(0)},
           {"quotient", empty() / five, Rational(0)},
           {"negation", -empty(), Rational(0)},
           {"assigned", [&] { Rational r = empty(); r = five; return r; }(), five},
           {"moved into", [&] { Rational r = empty(); r = Rational(five); return r; }(), five},
           {"added to", [&] { Rational r = empty(); r += five; return r; }(), five},
       }) {
    EXPECT_EQ(c.got, c.expected) << c.name;
    EXPECT_EQ(Core::show(c.got), Core::show(c.expected)) << c.name;
  }
  Rational zero = empty();
  EXPECT_TRUE(zero.isZero());
  EXPECT_EQ(zero.denominator(), 1);
  EXPECT_LT(zero, five);
  EXPECT_GT(zero, -five);
  EXPECT_THROW(five / empty(), Core::ProgramError);
}

namespace {

// Counts GMP's allocations and frees while it lives.
class GmpMemoryCount {
 public:
  // The current functions are saved before the counting ones go in, because those forward to them.
  // Memory obtained earlier can thus be freed while counting. Only one counter may live at a time:
  // a second would save the counting functions as the originals, and they would call themselves.
  GmpMemoryCount() {
    mp_get_memory_functions(&allocate_, &reallocate_, &free_);
    allocations = 0;
    frees = 0;
    mp_set_memory_functions(countedAllocate, countedReallocate, countedFree);
  }
  ~GmpMemoryCount() { mp_set_memory_functions(allocate_, reallocate_, free_); }
  // A copy's destructor would restore GMP's functions while the first object is still counting.
  GmpMemoryCount(const GmpMemoryCount&) = delete;
  GmpMemoryCount& operator=(const GmpMemoryCount&) = delete;

  // Static, because GMP takes plain function pointers that carry no object. The totals stay
  // readable until the next counter resets them.
  static inline int allocations = 0;
  static inline int frees = 0;

 private:
  static void* countedAllocate(std::size_t size) {
    ++allocations;
    return allocate_(size);
  }
  static void* countedReallocate(void* block, std::size_t old, std::size_t size) {
    // A reallocation may need new memory, so it counts as an allocation.
    ++allocations;
    return reallocate_(block, old, size);
  }
  static void countedFree(void* block, std::size_t size) {
    ++frees;
    free_(block, size);
  }

  static inline void* (*allocate_)(std::size_t) = nullptr;
  static inline void* (*reallocate_)(void*, std::size_t, std::size_t) = nullptr;
  static inline void (*free_)(void*, std::size_t) = nullptr;
};

}  // namespace

// Moved away by an assignment, a value is 0 and holds no memory, as after a
// move construction; the move allocates nothing, and the target's old value
// goes.
TEST(Rational, AValueMovedAwayByAnAssignmentIsZeroAndHoldsNoMemory) {
  // An optional lets the test end the source's life at a chosen point, inside the second counting
  // block.
  std::optional<Rational> source = Core::ratio(5, 2);
  Rational target = Core::ratio(-7, 3);
  {
    GmpMemoryCount moving;
    target = std::move(*source);
    EXPECT_EQ(GmpMemoryCount::allocations, 0);
  }
  // The comparison waits until counting is over, since building the expected value uses GMP too.
  EXPECT_EQ(target, Core::ratio(5, 2));
  EXPECT_EQ(*source, Rational(0));  // NOLINT: the moved-from value is the point
  EXPECT_EQ(Core::show(*source), "0 % 1");
  {
    GmpMemoryCount ending;
    source.reset();
    // No frees when the source is destroyed proves that it held no GMP memory.
    EXPECT_EQ(GmpMemoryCount::frees, 0);
  }
  Rational self = Core::ratio(1, 3);
  // Source and target are the same object here, and the value must survive the move onto itself.
  Rational& alias = self;
  self = std::move(alias);
  EXPECT_EQ(self, Core::ratio(1, 3));
}
