/*
 * Covers the weight map and the rational number wrappers it stores. insertWeight returns a new map
 * and lookupWeight answers zero for a missing category, so the tests chain inserts starting from
 * emptyWeightMap and compare the results by value, by order and by printed text. Weight, Score and
 * Efficiency share the same arithmetic and print style.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/ShowAt.h"
#include "Core/Types.h"

using namespace Core;

namespace {
// With one argument the weight is a whole number, so w(5) is 5 % 1.
Weight w(long n, long d = 1) { return Weight{ratio(n, d)}; }
}  // namespace

TEST(WeightMap, AbsentCategoriesWeighZero) {
  EXPECT_EQ(lookupWeight(Coins, emptyWeightMap), Weight{});
  EXPECT_EQ(show(lookupWeight(StarTome, emptyWeightMap)), "Weight {unWeight = 0 % 1}");
  WeightMap gems = insertWeight(TinkersGem(TomeTier::Modest), w(5), emptyWeightMap);
  EXPECT_EQ(lookupWeight(TinkersGem(TomeTier::Modest), gems), w(5));
  // The tier is part of the key: a weight stored for one gem tier does not answer for another.
  EXPECT_EQ(lookupWeight(TinkersGem(TomeTier::Major), gems), w(0));
}

TEST(WeightMap, InsertReplacesAndLeavesTheOldMapAlone) {
  WeightMap one = insertWeight(Coins, w(1), emptyWeightMap);
  // The earlier map must stay as it was, since callers may go on using it, and the shared
  // emptyWeightMap must remain empty after all inserts.
  WeightMap two = insertWeight(Coins, w(2), one);
  EXPECT_EQ(two.unWeightMap.size(), 1u);
  EXPECT_EQ(lookupWeight(Coins, two), w(2));
  EXPECT_EQ(lookupWeight(Coins, one), w(1));
  EXPECT_EQ(insertWeight(Coins, w(2), two), two);
  EXPECT_TRUE(emptyWeightMap.unWeightMap.empty());
}

TEST(WeightMap, InsertionOrderDoesNotMatter) {
  WeightMap a = insertWeight(Coins, w(1), insertWeight(ArcEnergy, w(1, 5), emptyWeightMap));
  WeightMap b = insertWeight(ArcEnergy, w(1, 5), insertWeight(Coins, w(1), emptyWeightMap));
  EXPECT_EQ(a, b);
  EXPECT_EQ(show(a),
            "WeightMap {unWeightMap = fromList [(Coins,Weight {unWeight = 1 % 1}),"
            "(ArcEnergy,Weight {unWeight = 1 % 5})]}");
  EXPECT_EQ(show(b), show(a));
}

// Maps compare entry by entry in key order, and length decides only when one is a prefix of the
// other. So coins2 beats coins1ae although it is shorter, because 2 exceeds 1 at the first entry.
TEST(WeightMap, OrderedByEntriesThenLength) {
  WeightMap coins1 = insertWeight(Coins, w(1), emptyWeightMap);
  WeightMap coins1ae = insertWeight(ArcEnergy, w(1, 5), coins1);
  WeightMap coins2 = insertWeight(Coins, w(2), emptyWeightMap);
  EXPECT_LT(coins1, coins1ae);
  EXPECT_GT(coins2, coins1ae);
  EXPECT_GT(coins2, coins1);
  EXPECT_LT(emptyWeightMap, coins1);
}

TEST(WeightMap, PrintableForms) {
  EXPECT_EQ(show(emptyWeightMap), "WeightMap {unWeightMap = fromList []}");
  EXPECT_EQ(showAt(11, emptyWeightMap), "(WeightMap {unWeightMap = fromList []})");
  WeightMap m = insertWeight(Coins, w(1), emptyWeightMap);
  // Inserted second but printed first, as the map orders by category and Tome comes before Coins.
  m = insertWeight(Tome(TomeTier::Mega, FactionFlavour(Tag::Cenarion)), w(1, 2), m);
  EXPECT_EQ(show(m),
            "WeightMap {unWeightMap = fromList [(Tome Mega (FactionFlavour Cenarion),"
            "Weight {unWeight = 1 % 2}),(Coins,Weight {unWeight = 1 % 1})]}");
}

TEST(RationalWrappers, PrintableForms) {
  // Fractions print reduced, so 7692/100 becomes 1923 % 25. A negative numerator takes parentheses
  // because it is an operand of the % sign, and the whole record takes them from precedence 11.
  struct Case {
    std::string form, expected;
  } cases[] = {
      {show(w(1, 5)), "Weight {unWeight = 1 % 5}"},
      {show(w(-1, 5)), "Weight {unWeight = (-1) % 5}"},
      {show(w(0)), "Weight {unWeight = 0 % 1}"},
      {show(w(6, 4)), "Weight {unWeight = 3 % 2}"},
      {show(w(7692, 100)), "Weight {unWeight = 1923 % 25}"},
      {show(w(500)), "Weight {unWeight = 500 % 1}"},
      {showAt(11, w(-1, 2)), "(Weight {unWeight = (-1) % 2})"},
      {show(Score{2500}), "Score {unScore = 2500 % 1}"},
      {showAt(11, Score{2500}), "(Score {unScore = 2500 % 1})"},
      {show(Efficiency{ratio(3, 40)}), "Efficiency {unEfficiency = 3 % 40}"},
      {showAt(11, Efficiency{ratio(-3, 40)}), "(Efficiency {unEfficiency = (-3) % 40})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form, c.expected);
}

TEST(RationalWrappers, ArithmeticWithinOneType) {
  EXPECT_EQ(w(1, 6) + w(1, 3), w(1, 2));
  EXPECT_EQ(w(1, 6) - w(1, 3), w(-1, 6));
  EXPECT_EQ(w(2, 3) * w(3, 4), w(1, 2));
  EXPECT_EQ(-w(1, 5), w(-1, 5));
  EXPECT_EQ(abs(w(-7, 3)), w(7, 3));
  EXPECT_EQ(abs(w(7, 3)), w(7, 3));
  EXPECT_EQ(signum(w(-7, 3)), w(-1));
  EXPECT_EQ(signum(w(0)), w(0));
  // signum keeps the wrapper type and drops the size: any positive value, even 1/1000, becomes 1.
  EXPECT_EQ(signum(Score{ratio(1, 1000)}), Score{1});
  Score total{1};
  total += Score{ratio(1, 2)};
  EXPECT_EQ(total, Score{ratio(3, 2)});
  EXPECT_EQ(Efficiency{ratio(1, 2)} * Efficiency{4}, Efficiency{2});
  EXPECT_LT(w(1, 3), w(1, 2));
}
