/*
 * Checks how reward categories compare, classify and print. A helper builds the full expected
 * sequence, and one test compares it pairwise against plain index order, while another pins single
 * boundaries by hand. The remaining tests build values directly, some with fields their kind
 * ignores, and run them through the weight map, the predicates and showAt. No test shares state
 * with another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/ShowAt.h"
#include "Core/Types.h"

using namespace Core;

namespace {
// Every category in ascending order.
std::vector<RewardCategory> allCategoriesInOrder() {
  std::vector<RewardCategory> all;
  // Tier is the outer loop because it outranks flavour: each Modest tome precedes the first Major
  // one. enumFrom runs from its argument to the last value of the enum.
  for (TomeTier tier : enumFrom(TomeTier::Modest)) {
    for (Tag faction : enumFrom(Tag::Alliance)) all.push_back(Tome(tier, FactionFlavour(faction)));
    all.push_back(Tome(tier, LeaderFlavour));
    all.push_back(Tome(tier, GenericFlavour));
  }
  // The kinds without a payload fall between tomes and gems, and the order of this list is itself
  // the expected order.
  for (RewardCategory c : {Coins, ArcEnergy, TroopChoice, LeaderChoice, EpicCore, BigRedButton})
    all.push_back(c);
  for (TomeTier tier : enumFrom(TomeTier::Modest)) all.push_back(TinkersGem(tier));
  all.push_back(RareOMatic);
  all.push_back(StarTome);
  return all;
}
}  // namespace

TEST(RewardCategory, StrictOrderOfAllCategories) {
  std::vector<RewardCategory> all = allCategoriesInOrder();
  // Both directions and the diagonal are compared, so a repeated entry would fail too: it would
  // compare equal at two different indices. The first mismatch ends the test.
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = 0; j < all.size(); ++j) {
      ASSERT_EQ(all[i] <=> all[j], i <=> j) << show(all[i]) << " vs " << show(all[j]);
    }
  }
}

TEST(RewardCategory, OrderEdgeCases) {
  EXPECT_LT(Tome(TomeTier::Modest, FactionFlavour(Tag::Alliance)),
            Tome(TomeTier::Modest, FactionFlavour(Tag::Horde)));
  // The greatest flavour of one tier still sorts below the smallest of the next.
  EXPECT_LT(Tome(TomeTier::Modest, GenericFlavour),
            Tome(TomeTier::Major, FactionFlavour(Tag::Alliance)));
  EXPECT_LT(Tome(TomeTier::Mythic, GenericFlavour), Coins);
  EXPECT_LT(BigRedButton, TinkersGem(TomeTier::Modest));
  EXPECT_LT(TinkersGem(TomeTier::Mythic), RareOMatic);
  EXPECT_LT(FactionFlavour(Tag::SiegeDamage), LeaderFlavour);
  EXPECT_LT(LeaderFlavour, GenericFlavour);
  EXPECT_NE(TinkersGem(TomeTier::Modest), TinkersGem(TomeTier::Major));
}

TEST(RewardCategory, FieldsAVariantDoesNotCarryPlayNoPart) {
  // Filled field by field to give Coins a tier and a flavour, which comparison must ignore.
  RewardCategory coinsWithTier{RewardKind::Coins, TomeTier::Mega, FactionFlavour(Tag::Horde)};
  EXPECT_EQ(coinsWithTier, Coins);
  EXPECT_EQ(coinsWithTier <=> Coins, std::strong_ordering::equal);
  RewardCategory gemWithFlavour{RewardKind::TinkersGem, TomeTier::Major, LeaderFlavour};
  EXPECT_EQ(gemWithFlavour, TinkersGem(TomeTier::Major));
  EXPECT_NE(gemWithFlavour, TinkersGem(TomeTier::Mega));
  TomeFlavour leaderWithTag{FlavourKind::LeaderFlavour, Tag::Beast};
  EXPECT_EQ(leaderWithTag, LeaderFlavour);
  EXPECT_EQ(Tome(TomeTier::Major, leaderWithTag), Tome(TomeTier::Major, LeaderFlavour));
  WeightMap m = insertWeight(Coins, Weight{1}, emptyWeightMap);
  // Inserting under an equal key replaces the weight: the map keeps one entry and holds 2, not 1 +
  // 2 = 3.
  m = insertWeight(coinsWithTier, Weight{2}, m);
  EXPECT_EQ(m.unWeightMap.size(), 1u);
  EXPECT_EQ(lookupWeight(Coins, m), Weight{2});
}

TEST(RewardCategory, PredicatesAndProjections) {
  struct Case {
    RewardCategory category;
    bool tome, gem, lf;
  } cases[] = {
      {Tome(TomeTier::Mega, LeaderFlavour), true, false, false},
      {Tome(TomeTier::Modest, FactionFlavour(Tag::Beast)), true, false, false},
      {Coins, false, false, false},
      {ArcEnergy, false, false, false},
      {TroopChoice, false, false, false},
      {LeaderChoice, false, false, false},
      {EpicCore, false, false, false},
      {BigRedButton, false, false, true},
      {TinkersGem(TomeTier::Modest), false, true, true},
      {TinkersGem(TomeTier::Mega), false, true, true},
      {RareOMatic, false, false, true},
      {StarTome, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.category));
    EXPECT_EQ(isTome(c.category), c.tome);
    EXPECT_EQ(isTinkersGem(c.category), c.gem);
    EXPECT_EQ(isLFReward(c.category), c.lf);
    // A gem has a tier as well, but tomeTier stays empty for it; both projections hold a value for
    // tomes only.
    EXPECT_EQ(tomeTier(c.category).has_value(), c.tome);
    EXPECT_EQ(tomeFlavour(c.category).has_value(), c.tome);
  }
  EXPECT_EQ(tomeTier(Tome(TomeTier::Mega, LeaderFlavour)), TomeTier::Mega);
  EXPECT_EQ(tomeFlavour(Tome(TomeTier::Mega, FactionFlavour(Tag::Undead))),
            FactionFlavour(Tag::Undead));
}

TEST(RewardCategory, PrintableForms) {
  // Precedence 0 is the top level and 11 an argument position, where a form with arguments gains
  // parentheses and a bare name does not.
  struct Case {
    RewardCategory category;
    const char* at0;
    const char* at11;
  } cases[] = {
      {Coins, "Coins", "Coins"},
      {StarTome, "StarTome", "StarTome"},
      {TinkersGem(TomeTier::Mega), "TinkersGem Mega", "(TinkersGem Mega)"},
      {Tome(TomeTier::Mythic, FactionFlavour(Tag::Undead)), "Tome Mythic (FactionFlavour Undead)",
       "(Tome Mythic (FactionFlavour Undead))"},
      {Tome(TomeTier::Modest, LeaderFlavour), "Tome Modest LeaderFlavour",
       "(Tome Modest LeaderFlavour)"},
      {Tome(TomeTier::Mythic, GenericFlavour), "Tome Mythic GenericFlavour",
       "(Tome Mythic GenericFlavour)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showAt(0, c.category), c.at0);
    EXPECT_EQ(showAt(11, c.category), c.at11);
  }
  EXPECT_EQ(showAt(0, FactionFlavour(Tag::Beast)), "FactionFlavour Beast");
  EXPECT_EQ(showAt(11, FactionFlavour(Tag::Beast)), "(FactionFlavour Beast)");
  EXPECT_EQ(showAt(11, GenericFlavour), "GenericFlavour");
  EXPECT_EQ(showAt(11, LeaderFlavour), "LeaderFlavour");
  const char* names[] = {"ArcEnergy", "TroopChoice", "LeaderChoice", "EpicCore", "BigRedButton",
                         "RareOMatic"};
  RewardCategory plain[] = {ArcEnergy, TroopChoice, LeaderChoice, EpicCore, BigRedButton,
                            RareOMatic};
  // names and plain are matched by index, so their order and the count 6 must change together.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(showAt(11, plain[i]), names[i]);
}
