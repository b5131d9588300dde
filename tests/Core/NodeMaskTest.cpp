/*
 * Checks NodeMask, a set of node ids kept as the bits of a 32-bit number. The tests cover building
 * and querying masks, union and intersection, numeric order, repetition and the printed form. Ids
 * from 32 upwards have no bit, and the operations must treat them as absent rather than wrap them
 * round.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/ProgramErrorOf.h"
#include "Core/Types.h"

using namespace Core;

namespace {
// The value with its 32 bits set, so a membership test on it fails only for ids that have no bit.
constexpr NodeMask kFull{4294967295u};

void expectNonPositiveMultiplier(const std::optional<ProgramError>& error) {
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(std::string(error->what()), "stimes: positive multiplier expected");
  // Unlike the enumeration errors, this one carries no origin record.
  EXPECT_FALSE(error->origin().has_value());
}
}  // namespace

TEST(NodeMask, SingleNodes) {
  struct Case {
    std::uint8_t id;
    std::uint32_t bit;
  } cases[] = {{0, 1}, {3, 8}, {31, 2147483648u}, {32, 0}, {40, 0}, {63, 0}, {255, 0}};
  // For an id below 32 the bit is 1 shifted left by the id, so 3 gives 8. For the others it is 0,
  // which makes the singleton empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.id});
    NodeId id{c.id};
    EXPECT_EQ(singletonMask(id), NodeMask{c.bit});
    EXPECT_EQ(maskInsert(id, emptyMask), NodeMask{c.bit});
    EXPECT_EQ(maskMember(id, kFull), c.bit != 0);
    EXPECT_FALSE(maskMember(id, emptyMask));
    EXPECT_EQ(maskInsert(id, kFull), kFull);
  }
}

TEST(NodeMask, IdsFromThirtyTwoLeaveAMaskUnchanged) {
  NodeMask some{0b1011};
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int id = 32; id <= 255; ++id) {
    NodeId big{static_cast<std::uint8_t>(id)};
    ASSERT_EQ(maskInsert(big, some), some) << id;
    ASSERT_FALSE(maskMember(big, kFull)) << id;
  }
}

TEST(NodeMask, UnionIntersectionAndCount) {
  EXPECT_EQ(maskUnion(NodeMask{0b0011}, NodeMask{0b0110}), NodeMask{0b0111});
  EXPECT_EQ(maskIntersect(NodeMask{0b0011}, NodeMask{0b0110}), NodeMask{0b0010});
  EXPECT_EQ(maskUnion(NodeMask{5}, emptyMask), NodeMask{5});
  EXPECT_EQ(maskUnion(NodeMask{5}, NodeMask{5}), NodeMask{5});
  EXPECT_EQ(nodeCount(emptyMask), 0);
  EXPECT_EQ(nodeCount(kFull), 32);
  // 262143 is 2^18 - 1, so its lowest 18 bits are set.
  EXPECT_EQ(nodeCount(NodeMask{262143}), 18);
  EXPECT_TRUE(maskMember(NodeId{31}, kFull));
}

// NodeMask{4} ranks above NodeMask{3} although they share no node.
TEST(NodeMask, OrderedAsNumbersNotByInclusion) {
  EXPECT_GT(NodeMask{4}, NodeMask{3});
  EXPECT_GT(NodeMask{3}, NodeMask{2});
  EXPECT_LT(emptyMask, NodeMask{1});
}

TEST(NodeMask, UnionOfAList) {
  EXPECT_EQ(maskUnionList({}), emptyMask);
  EXPECT_EQ(maskUnionList({NodeMask{1}, NodeMask{2}, NodeMask{4}}), NodeMask{7});
  // The repeated 8 counts once: the union is 9, where a sum would be 17.
  std::vector<NodeMask> masks{NodeMask{8}, NodeMask{1}, NodeMask{8}};
  EXPECT_EQ(maskUnionList(masks), NodeMask{9});
  EXPECT_EQ(mconcat(masks), NodeMask{9});
  EXPECT_EQ(mconcat(std::vector<NodeMask>{}), emptyMask);
  EXPECT_EQ(mconcat({NodeMask{2147483648u}, NodeMask{1}}), NodeMask{2147483649u});
}

// A union of a mask with itself is that mask, so the count affects only whether the call is
// accepted. The largest 64-bit value must not turn into -1 on the way, and the mpz_class count
// exceeds machine integers altogether.
TEST(NodeMask, RepeatGivesTheMaskForEveryPositiveCount) {
  for (long count : {1L, 2L, 3L, 1000000L}) {
    EXPECT_EQ(maskRepeat(count, NodeMask{5}), NodeMask{5}) << count;
    EXPECT_EQ(stimes(count, emptyMask), emptyMask) << count;
  }
  EXPECT_EQ(stimes(std::uint8_t{255}, NodeMask{5}), NodeMask{5});
  EXPECT_EQ(stimes(std::uint64_t{18446744073709551615u}, NodeMask{5}), NodeMask{5});
  EXPECT_EQ(maskRepeat(short{1}, kFull), kFull);
  mpz_class huge("1000000000000000000000000000000000000000");
  EXPECT_EQ(stimes(huge, NodeMask{5}), NodeMask{5});
  EXPECT_EQ(maskRepeat(huge, NodeMask{5}), NodeMask{5});
}

// The count is checked even for the empty mask, whatever its integer type.
TEST(NodeMask, RepeatRejectsCountsOfZeroOrLess) {
  expectNonPositiveMultiplier(programErrorOf([] { maskRepeat(0, NodeMask{5}); }));
  expectNonPositiveMultiplier(programErrorOf([] { maskRepeat(-1, NodeMask{5}); }));
  expectNonPositiveMultiplier(programErrorOf([] { stimes(0u, emptyMask); }));
  expectNonPositiveMultiplier(programErrorOf([] { stimes(std::int8_t{-128}, emptyMask); }));
  expectNonPositiveMultiplier(programErrorOf([] { stimes(mpz_class(0), NodeMask{1}); }));
  expectNonPositiveMultiplier(
      programErrorOf([] { stimes(mpz_class("-100000000000000000000000"), NodeMask{1}); }));
}

TEST(NodeMask, PrintableForm) {
  EXPECT_EQ(show(NodeMask{262143}), "NodeMask {unNodeMask = 262143}");
  EXPECT_EQ(show(emptyMask), "NodeMask {unNodeMask = 0}");
  EXPECT_EQ(show(singletonMask(NodeId{31})), "NodeMask {unNodeMask = 2147483648}");
  EXPECT_EQ(show(kFull), "NodeMask {unNodeMask = 4294967295}");
  EXPECT_EQ(show(NodeMask{11}), "NodeMask {unNodeMask = 11}");
  std::string out;
  // At precedence 11 the record form is enclosed, as for an argument.
  showsPrec(11, NodeMask{11}, out);
  EXPECT_EQ(out, "(NodeMask {unNodeMask = 11})");
}
