/*
 * Runs one set of enumeration checks over two enums that have two members each: bounds, conversion
 * to and from numbers, stepping, ordering, failure messages and ranges. Each test is written once
 * against TypeParam, and two helpers turn outcomes into plain values: failureOf gives the error
 * text and numbers gives the first members of a run. A last test ties the numbers to the member
 * names, which the generic tests cannot do.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "Core/Enum.h"
#include "Core/ProgramError.h"
#include "DomainKnowledge/RosterTypes.h"

namespace {

using DomainKnowledge::MiniType;
using DomainKnowledge::SplitBehaviour;

// An empty fixture, needed only to carry the type parameter. An enum added to the list must also
// have exactly two members, since the expected numbers are 0 and 1.
template <class E>
class RosterEnum : public testing::Test {};

using RosterEnums = testing::Types<MiniType, SplitBehaviour>;
TYPED_TEST_SUITE(RosterEnum, RosterEnums);

// Returns the message of a ProgramError, or a fixed text that matches no expected message, so an
// action that fails to throw shows up as a mismatch. Other exceptions pass through to the test
// framework.
std::string failureOf(auto&& action) {
  try {
    action();
  } catch (const Core::ProgramError& error) {
    return error.what();
  }
  return "no failure";
}

// The limit is what makes endless runs testable: take stops after five members, more than any
// finite run of these enums holds.
template <class E>
std::vector<int> numbers(const Core::EnumRun<E>& run, std::size_t limit = 5) {
  std::vector<int> out;
  for (E value : run.take(limit)) out.push_back(static_cast<int>(Core::fromEnum(value)));
  return out;
}

TYPED_TEST(RosterEnum, BoundsNumbersAndOrder) {
  using E = TypeParam;
  const E low = Core::minBound<E>();
  const E high = Core::maxBound<E>();
  EXPECT_EQ(Core::fromEnum(low), 0);
  EXPECT_EQ(Core::fromEnum(high), 1);
  EXPECT_EQ(Core::toEnum<E>(0), low);
  EXPECT_EQ(Core::toEnum<E>(1), high);
  EXPECT_EQ(Core::succ(low), high);
  EXPECT_EQ(Core::pred(high), low);
  EXPECT_LT(low, high);
  EXPECT_GE(high, high);
  EXPECT_EQ(high <=> low, std::strong_ordering::greater);
  EXPECT_EQ(low <=> low, std::strong_ordering::equal);
  // Both argument orders are tried, so that a comparison which merely favours one side would be
  // noticed.
  EXPECT_EQ(std::max(low, high), high);
  EXPECT_EQ(std::max(high, low), high);
  EXPECT_EQ(std::min(high, low), low);
}

TYPED_TEST(RosterEnum, FailuresNameTheOperationAndTheType) {
  using E = TypeParam;
  // The messages carry the type's name, so the expected text has to be chosen for each instance.
  const std::string type = std::is_same_v<E, MiniType> ? "MiniType" : "SplitBehaviour";
  EXPECT_EQ(failureOf([] { Core::succ(Core::maxBound<E>()); }),
            "succ{" + type + "}: tried to take `succ' of last tag in enumeration");
  EXPECT_EQ(failureOf([] { Core::pred(Core::minBound<E>()); }),
            "pred{" + type + "}: tried to take `pred' of first tag in enumeration");
  // The 64-bit extremes show that the number is neither narrowed before the range check nor cut in
  // the message. The values 2 and -1 sit just outside the range.
  const std::vector<std::pair<std::int64_t, std::string>> outside = {
      {2, "2"},
      {-1, "-1"},
      {1000, "1000"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& [n, digits] : outside) {
    EXPECT_EQ(failureOf([n = n] { Core::toEnum<E>(n); }),
              "toEnum{" + type + "}: tag (" + digits + ") is outside of enumeration's range (0,1)");
  }
}

// The step is the second member minus the first. A step of zero repeats the first member for ever,
// which shows here as five equal numbers.
TYPED_TEST(RosterEnum, Ranges) {
  using E = TypeParam;
  const E o = Core::minBound<E>();
  const E l = Core::maxBound<E>();
  using V = std::vector<int>;
  const V endlessLow = {0, 0, 0, 0, 0};
  const V endlessHigh = {1, 1, 1, 1, 1};
  EXPECT_EQ(numbers(Core::enumFrom(o)), (V{0, 1}));
  EXPECT_EQ(numbers(Core::enumFrom(l)), (V{1}));
  EXPECT_EQ(numbers(Core::enumFromTo(o, o)), (V{0}));
  EXPECT_EQ(numbers(Core::enumFromTo(o, l)), (V{0, 1}));
  EXPECT_EQ(numbers(Core::enumFromTo(l, o)), (V{}));
  EXPECT_EQ(numbers(Core::enumFromTo(l, l)), (V{1}));
  EXPECT_EQ(numbers(Core::enumFromThen(o, o)), endlessLow);
  EXPECT_EQ(numbers(Core::enumFromThen(o, l)), (V{0, 1}));
  EXPECT_EQ(numbers(Core::enumFromThen(l, o)), (V{1, 0}));
  EXPECT_EQ(numbers(Core::enumFromThen(l, l)), endlessHigh);
  EXPECT_EQ(numbers(Core::enumFromThenTo(o, o, o)), endlessLow);
  // Starting at 0 with step 0 never passes the limit 1, so the run is endless.
  EXPECT_EQ(numbers(Core::enumFromThenTo(o, o, l)), endlessLow);
  // The second member is not guaranteed to appear: with step +1 and limit 0, the run ends after 0.
  EXPECT_EQ(numbers(Core::enumFromThenTo(o, l, o)), (V{0}));
  EXPECT_EQ(numbers(Core::enumFromThenTo(o, l, l)), (V{0, 1}));
  EXPECT_EQ(numbers(Core::enumFromThenTo(l, o, o)), (V{1, 0}));
  EXPECT_EQ(numbers(Core::enumFromThenTo(l, o, l)), (V{1}));
  // A zero step counts as upward, and 1 is already above the limit 0, so the run is empty rather
  // than endless.
  EXPECT_EQ(numbers(Core::enumFromThenTo(l, l, o)), (V{}));
  EXPECT_EQ(numbers(Core::enumFromThenTo(l, l, l)), endlessHigh);
  // Endlessness can be asked directly, without walking the run.
  EXPECT_TRUE(Core::enumFromThen(o, o).endless());
  EXPECT_FALSE(Core::enumFromThen(o, l).endless());
}

TEST(RosterEnumNames, MembersInDeclarationOrder) {
  EXPECT_EQ(Core::toEnum<MiniType>(0), MiniType::Leader);
  EXPECT_EQ(Core::toEnum<SplitBehaviour>(1), SplitBehaviour::Alternating);
  EXPECT_EQ(Core::fromEnum(MiniType::Troop), 1);
  EXPECT_EQ(Core::fromEnum(SplitBehaviour::Simultaneous), 0);
}

}  // namespace
