/*
 * Checks how scored paths are grouped by the costly nodes they claim and how the groups are then
 * cut to a limit. Control follows one chain: buildSpineMask picks the spine nodes from an index
 * and a value function, clusterPaths gathers the paths that share the same claimed spine bits, and
 * trimCluster shortens the result. The trimming tests use ready-made groups instead, so they do
 * not depend on the clustering. The last test fixes the printed text of the records.
 */
#include "Engine/Cluster.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Core/ProgramError.h"
#include "Engine/Fixtures.h"

namespace {

using namespace EngineTest;
using Core::NodeMask;
using Core::Rational;
using Engine::ClusteredResult;
using Engine::NodeEntry;
using Engine::NodeIndex;
using Engine::ScoredPath;
using Engine::SpineGroup;

// The score is 100 times the efficiency, so both rank paths alike and tests built on this helper
// cannot tell which of the two decides an order. The spent amount affects neither, which lets it
// mark otherwise equal paths.
ScoredPath scored(std::uint32_t claimed, Rational eff, std::uint32_t spent = 0) {
  return ScoredPath{path(NodeMask{claimed}, spent), Core::Score{eff * q(100)},
                    Core::Efficiency{eff}};
}

// Roots only, with the given own costs.
NodeIndex rootsCosting(std::vector<std::uint32_t> costs) {
  NodeIndex index;
  for (std::size_t i = 0; i < costs.size(); ++i) {
    index.niEntries[nid(static_cast<int>(i))] = NodeEntry{costs[i], Core::emptyMask};
  }
  return index;
}

// A candidate enters the mask when its efficiency is strictly above the candidates' mean. With
// costs 10, 20, 30, 40 the candidates 2 and 3 reach 15/30 = 1/2 and (40/3)/40 = 1/3, mean 5/12, so
// just node 2 stays and the mask is 0b100. Equal efficiencies, or a lone candidate, cannot exceed
// their own mean and give 0.
TEST(BuildSpineMask, CostlyNodesAboveTheMeanEfficiency) {
  struct Case {
    const char* name;
    NodeIndex index;
    std::map<int, Rational> values;
    std::uint32_t expected;
  };
  std::vector<Case> cases{
      {"empty index", NodeIndex{}, {}, 0},
      {"equal costs", rootsCosting({5, 5, 5}), {{0, q(1)}, {1, q(9)}, {2, q(3)}}, 0},
      {"one candidate", rootsCosting({1, 2, 3}), {{2, q(9)}}, 0},
      {"higher efficiency wins", rootsCosting({100, 200, 300, 400}), {{2, q(300)}, {3, q(100)}},
       0b100},
      {"equal efficiencies", rootsCosting({100, 200, 300, 400}), {{2, q(3)}, {3, q(4)}}, 0},
      {"10 20 30 40", rootsCosting({10, 20, 30, 40}), {{2, q(15)}, {3, q(40, 3)}}, 0b100},
      {"four-node tree", Engine::buildIndex(makeTree(Core::UnlockMode::AllParents,
                                                     {{0, 10, 0}, {1, 20, 0}, {2, 5, 3}, {3, 7, 4}})),
       {{1, q(5)}}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::buildSpineMask(c.index, valuesOf(c.values), Core::emptyMask).unNodeMask,
              c.expected)
        << c.name;
  }
}

TEST(BuildSpineMask, NoValueAskedWithoutCandidates) {
  int calls = 0;
  Engine::buildSpineMask(rootsCosting({5, 5}), valuesOf({}, &calls), Core::emptyMask);
  EXPECT_EQ(calls, 0);
}

TEST(BuildSpineMask, OwnedAncestorsChangeEfficienciesNotCandidates) {
  // Node 2 (cost 30) needs node 0 (cost 10): alone worth 30/40, with 0 owned 30/30.
  NodeIndex index = rootsCosting({10, 20, 30, 40});
  index.niEntries[nid(2)].neChainMask = maskOf({0});
  Engine::ValueFunction v = valuesOf({{2, q(30)}, {3, q(36)}});
  // Node 3 stands at 36/40 = 0.9 throughout. Node 2 has 0.75 at first, below the mean of 0.825,
  // and 1 once node 0 is owned, above the mean of 0.95.
  EXPECT_EQ(Engine::buildSpineMask(index, v, Core::emptyMask).unNodeMask, 0b1000u);
  EXPECT_EQ(Engine::buildSpineMask(index, v, maskOf({0})).unNodeMask, 0b100u);
  // Owning node 2 itself changes nothing: it stays a candidate and its own cost still counts.
  EXPECT_EQ(Engine::buildSpineMask(index, v, maskOf({0, 2})).unNodeMask, 0b100u);
}

// The 18 costs add up to 67251, a mean of about 3736, and nodes 10 to 16 are the ones that cost
// more. Owning node 10 as well must not bring a cheaper node into the mask.
TEST(BuildSpineMask, EventShapedTreeKeepsToItsCostlyNodes) {
  Core::EventTree tree = eventShapedTree();
  NodeIndex index = Engine::buildIndex(tree);
  for (Core::NodeMask owned : {Core::emptyMask, maskOf({0, 1, 2, 10})}) {
    std::uint32_t spine = Engine::buildSpineMask(index, [](Core::NodeId id) {
                            return q(id.unNodeId * id.unNodeId % 11 + 1);
                          }, owned).unNodeMask;
    EXPECT_EQ(spine & ~0x1FC00u, 0u);  // nodes 10 to 16 only
  }
}

// Spine mask 6 from node costs: nodes 1 and 2 costly and equally efficient, 0 and 3 cheap.
NodeIndex spineSix() {
  // Node 4 costs 150 but is worth 1, so it pulls the mean efficiency down to about 0.67, and nodes
  // 1 and 2, at 1 each, rise above it. Without it those two would equal the mean and the mask
  // would be 0.
  NodeIndex index = rootsCosting({1, 100, 100, 1, 150});
  return index;
}
Engine::ValueFunction spineSixValues() { return valuesOf({{1, q(100)}, {2, q(100)}, {4, q(1)}}); }

TEST(ClusterPaths, GroupsByClaimedSpineNodes) {
  ASSERT_EQ(Engine::buildSpineMask(spineSix(), spineSixValues(), Core::emptyMask).unNodeMask, 6u);
  // The group key is the claimed mask ANDed with spine 6: 0b0011 and 0b1010 give 2, 0b0101 gives 4
  // and 0b0001 gives 0. Groups come in order of their best path, 2/5, 1/5, 1/10, and b precedes a
  // because 2/5 exceeds 3/10.
  ScoredPath a = scored(0b0011, q(3, 10)), b = scored(0b1010, q(2, 5)),
             c = scored(0b0101, q(1, 5)), d = scored(0b0001, q(1, 10));
  ClusteredResult result =
      Engine::clusterPaths(spineSix(), spineSixValues(), Core::emptyMask, {a, b, c, d});
  EXPECT_EQ(result.crSpineMask.unNodeMask, 6u);
  ASSERT_EQ(result.crGroups.size(), 3u);
  EXPECT_EQ(result.crGroups[0].sgSpine.unNodeMask, 2u);
  EXPECT_EQ(*result.crGroups[0].sgPaths, (std::vector<ScoredPath>{b, a}));
  EXPECT_EQ(result.crGroups[0].sgBest, b);
  EXPECT_EQ(result.crGroups[1].sgSpine.unNodeMask, 4u);
  EXPECT_EQ(result.crGroups[2].sgSpine.unNodeMask, 0u);
  EXPECT_EQ(Engine::totalPaths(result), 4);
  EXPECT_EQ(Engine::spineGroupCount(result), 3);
}

// With equal scores the groups fall back to ascending spine, so group 2 precedes group 6 although
// its path was given third. Inside a group the input order stays, and the repeated path is kept,
// not merged.
TEST(ClusterPaths, TiesKeepInputOrderAndAscendingSpine) {
  ScoredPath first = scored(0b0110, q(1, 5), 10), second = scored(0b0110, q(1, 5), 20),
             low = scored(0b0010, q(1, 5), 30);
  ClusteredResult result = Engine::clusterPaths(spineSix(), spineSixValues(), Core::emptyMask,
                                                {first, second, low, first});
  ASSERT_EQ(result.crGroups.size(), 2u);
  EXPECT_EQ(result.crGroups[0].sgSpine.unNodeMask, 2u);
  EXPECT_EQ(*result.crGroups[1].sgPaths, (std::vector<ScoredPath>{first, second, first}));
  EXPECT_EQ(result.crGroups[1].sgBest, first);
}

TEST(ClusterPaths, EmptyInputsAndZeroSpine) {
  // The spine comes from the index and the values alone, so it is reported even without paths to
  // group.
  ClusteredResult none = Engine::clusterPaths(spineSix(), spineSixValues(), Core::emptyMask, {});
  EXPECT_TRUE(none.crGroups.empty());
  EXPECT_EQ(none.crSpineMask.unNodeMask, 6u);
  EXPECT_EQ(Engine::totalPaths(none), 0);
  EXPECT_EQ(Engine::spineGroupCount(none), 0);

  ClusteredResult one = Engine::clusterPaths(NodeIndex{}, valuesOf({}), Core::emptyMask,
                                             {scored(1, q(1, 9)), scored(6, q(1, 3))});
  ASSERT_EQ(one.crGroups.size(), 1u);
  EXPECT_EQ(one.crGroups[0].sgBest, scored(6, q(1, 3)));
  EXPECT_EQ(Core::show(Engine::clusterPaths(NodeIndex{}, valuesOf({}), Core::emptyMask, {})),
            "ClusteredResult {crGroups = [], crSpineMask = NodeMask {unNodeMask = 0}}");
}

TEST(MkGroup, RefusesAnEmptyGroup) {
  try {
    Engine::mkGroup(Core::emptyMask, {});
    FAIL() << "no failure";
  } catch (const Core::ProgramError& e) {
    EXPECT_STREQ(e.what(), "mkGroup: empty group");
  }
}

// Groups of the given sizes, in order, with distinct spines.
ClusteredResult groupsOf(std::vector<int> sizes) {
  std::vector<SpineGroup> groups;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    std::vector<ScoredPath> paths;
    for (int i = 0; i < sizes[g]; ++i) {
      paths.push_back(scored(static_cast<std::uint32_t>(g), q(100 - i), static_cast<std::uint32_t>(i)));
    }
    // An empty group still needs some best path; this one equals no path made above.
    ScoredPath best = paths.empty() ? scored(99, q(7)) : paths.front();
    groups.push_back(SpineGroup{NodeMask{static_cast<std::uint32_t>(g)}, best, paths});
  }
  return ClusteredResult{std::move(groups), NodeMask{255}};
}

std::vector<std::pair<std::uint32_t, std::size_t>> shape(const ClusteredResult& r) {
  std::vector<std::pair<std::uint32_t, std::size_t>> kept;
  for (const SpineGroup& g : r.crGroups) kept.emplace_back(g.sgSpine.unNodeMask, g.sgPaths.size());
  return kept;
}

TEST(TrimCluster, OnePerGroupOrSharedQuotas) {
  using Shape = std::vector<std::pair<std::uint32_t, std::size_t>>;
  struct Case {
    std::int64_t n;
    std::vector<int> sizes;
    Shape expected;
  };
  // When n is at most the number of groups, the first n groups keep one path. Otherwise n is
  // divided among the groups, the first ones taking the remainder, and a quota beyond a group's
  // size is not passed on: 8 over sizes 5, 1, 4 gives quotas 3, 3, 2 and keeps 3, 1, 2. An empty
  // group uses up its quota and is dropped, as in 2 over 0, 3, 3. The INT64 rows need quota
  // arithmetic that does not overflow.
  for (const Case& c : std::vector<Case>{
           {0, {3, 3}, {}},
           {-3, {3, 3}, {}},
           {4, {}, {}},
           {2, {4, 4, 4, 4, 4}, {{0, 1}, {1, 1}}},
           {2, {4, 4, 4}, {{0, 1}, {1, 1}}},
           {3, {2, 2, 2}, {{0, 1}, {1, 1}, {2, 1}}},
           {5, {3, 3, 3, 3, 3}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
           {4, {3, 3, 3}, {{0, 2}, {1, 1}, {2, 1}}},
           {6, {3, 3, 3, 3, 3}, {{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
           {8, {5, 1, 4}, {{0, 3}, {1, 1}, {2, 2}}},
           {20, {10, 2, 30}, {{0, 7}, {1, 2}, {2, 6}}},
           {2, {0, 3, 3}, {{1, 1}}},
           {5, {3, 0, 3}, {{0, 2}, {2, 1}}},
           {INT64_MAX, {2, 3}, {{0, 2}, {1, 3}}},
           {INT64_MAX, {4}, {{0, 4}}},
           {INT64_MIN, {2, 3}, {}},
       }) {
    ClusteredResult trimmed = Engine::trimCluster(c.n, groupsOf(c.sizes));
    EXPECT_EQ(shape(trimmed), c.expected) << c.n;
    EXPECT_EQ(trimmed.crSpineMask.unNodeMask, 255u);
  }
  EXPECT_EQ(Engine::totalPaths(Engine::trimCluster(8, groupsOf({5, 1, 4}))), 6);
  EXPECT_EQ(Engine::totalPaths(Engine::trimCluster(2, groupsOf({4, 4, 4, 4, 4}))), 2);
}

// At one path per group sgBest survives even when it is not among the group's paths. With 4 shared
// by two groups the quota is 2, and the best is taken anew from the first kept path.
TEST(TrimCluster, BestPathOfAKeptGroup) {
  ClusteredResult result = groupsOf({3, 3});
  std::vector<SpineGroup> groups(result.crGroups.begin(), result.crGroups.end());
  groups[0].sgBest = scored(42, q(1));  // not its first path
  result.crGroups = std::move(groups);
  EXPECT_EQ(Engine::trimCluster(1, result).crGroups[0].sgBest, scored(42, q(1)));
  ClusteredResult shared = Engine::trimCluster(4, result);
  EXPECT_EQ(shared.crGroups[0].sgBest, result.crGroups[0].sgPaths[0]);
  EXPECT_EQ(shared.crGroups[0].sgPaths.size(), 2u);
}

TEST(SpineGroupRecords, PrintableForms) {
  ScoredPath p{path(NodeMask{3}, 500), Core::Score{q(11)}, Core::Efficiency{q(11, 600)}};
  SpineGroup group = Engine::mkGroup(NodeMask{3 & 2}, {p});
  std::string sp = Core::show(p);
  EXPECT_EQ(Core::show(group),
            concat({"SpineGroup {sgSpine = NodeMask {unNodeMask = 2}, sgBest = ", sp, ", sgPaths = [",
                    sp, "]}"}));
  std::string enclosed;
  Engine::showsPrec(11, group, enclosed);
  EXPECT_EQ(enclosed, concat({"(", Core::show(group), ")"}));
  // Built directly, because mkGroup would throw on an empty list.
  SpineGroup empty{NodeMask{0}, p, {}};
  EXPECT_EQ(Core::show(empty),
            concat({"SpineGroup {sgSpine = NodeMask {unNodeMask = 0}, sgBest = ", sp, ", sgPaths = []}"}));
  ClusteredResult result{{group, empty}, NodeMask{2}};
  EXPECT_EQ(Core::show(result), concat({"ClusteredResult {crGroups = [", Core::show(group), ",",
                                        Core::show(empty),
                                        "], crSpineMask = NodeMask {unNodeMask = 2}}"}));
  std::string r11;
  Engine::showsPrec(11, result, r11);
  EXPECT_EQ(r11, concat({"(", Core::show(result), ")"}));
  EXPECT_EQ(Core::show(std::vector<SpineGroup>{group}), concat({"[", Core::show(group), "]"}));
  // The comparisons above build their expected text with show itself; this one spells it out, so a
  // change in the nested records is noticed too.
  EXPECT_EQ(Core::show(group),
            "SpineGroup {sgSpine = NodeMask {unNodeMask = 2}, sgBest = ScoredPath {spPath = Path "
            "{pathClaimed = NodeMask {unNodeMask = 3}, pathSpent = Budget {unBudget = 500}}, "
            "spScore = Score {unScore = 11 % 1}, spEfficiency = Efficiency {unEfficiency = 11 % "
            "600}}, sgPaths = [ScoredPath {spPath = Path {pathClaimed = NodeMask {unNodeMask = "
            "3}, pathSpent = Budget {unBudget = 500}}, spScore = Score {unScore = 11 % 1}, "
            "spEfficiency = Efficiency {unEfficiency = 11 % 600}}]}");
}

}  // namespace
