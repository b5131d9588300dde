/*
 * Runs the engine on prepared application states and checks the state that comes back: the
 * cluster, the spine list, the status line and the log. A scripted clock supplies the processor
 * time, which makes the cpu figure in the enumerate entry predictable; the last two tests use the
 * system's clock instead. A run adds three log entries in a fixed order, so the tests pick them by
 * index: user message, cluster, enumerate. Several tests compare clusters by their printed text.
 */
#include "Interface/Lanternfall/EngineRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Core/NodeMask.h"
#include "Core/Show.h"
#include "Interface/Lanternfall/ScriptedClock.h"

namespace Interface::Lanternfall {
namespace {

using testing::ScriptedClock;

// The budget goes into both the configuration and the state's own budget, so the two agree until a
// test changes one of them. The limit topN is signed, which lets a test pass a negative one.
AppState stateWith(std::uint32_t budget, std::int64_t topN = 20) {
  Config::UserConfig config = Config::defaultConfig();
  config.budgetTickets = budget;
  config.topN = topN;
  return initialAppState(config, Core::Budget{budget});
}

std::vector<std::string> messages(const std::vector<Log::LogMsg>& entries) {
  std::vector<std::string> texts;
  for (const Log::LogMsg& entry : entries) texts.push_back(entry.lmMessage);
  return texts;
}

// The pattern must cover the whole message, double spaces included. A mismatch is recorded as a
// failure and gives -1, because std::stoll would throw on the empty text of a group that did not
// match. EXPECT is used since the ASSERT macros cannot return from a function with a result.
std::int64_t enumeratedCount(const std::string& message) {
  std::smatch match;
  EXPECT_TRUE(std::regex_match(message, match, std::regex(
      "enumerate: ([0-9]+) paths  pruned=[0-9]+  explored=[0-9]+  cpu=[0-9]+ms")))
      << message;
  return match.empty() ? -1 : std::stoll(match[1]);
}

TEST(RunEngine, WritesTheInterfaceClusterAndEnumerateEntriesNewestFirst) {
  // The readings are 2'600'000'000 picoseconds apart, which is 2.6 ms and is shown below as 3ms.
  ScriptedClock clock({mpz_class(1'000'000), mpz_class(2'601'000'000)});
  const AppState after = runEngineWith(clock, stateWith(6000, 5));
  // A run takes exactly two readings. The test that scripts four readings for two runs depends on
  // this.
  EXPECT_EQ(clock.reads(), 2u);

  // Stops the test here if the count is wrong, since the references below index the buffer.
  ASSERT_EQ(after.asLogBuffer.size(), 3u);
  const Log::LogMsg& user = after.asLogBuffer[0];
  const Log::LogMsg& cluster = after.asLogBuffer[1];
  const Log::LogMsg& enumerate = after.asLogBuffer[2];
  ASSERT_TRUE(after.asCluster.has_value());
  const std::int64_t kept = Engine::totalPaths(*after.asCluster);
  const std::int64_t groups = Engine::spineGroupCount(*after.asCluster);
  EXPECT_EQ(kept, 5);
  EXPECT_GT(groups, 0);

  const std::string counts = std::to_string(kept) + " paths in " + std::to_string(groups);
  EXPECT_EQ(user.lmMessage, counts + " spine groups");
  EXPECT_EQ(user.lmAudience, Log::Audience::User);
  EXPECT_EQ(cluster.lmMessage,
            "cluster: " + std::to_string(kept) + " paths  groups=" + std::to_string(groups));
  EXPECT_EQ(cluster.lmAudience, Log::Audience::Developer);
  EXPECT_EQ(enumerate.lmComponent, Log::Component::Engine);
  EXPECT_TRUE(enumerate.lmMessage.ends_with("  cpu=3ms")) << enumerate.lmMessage;
  // The enumeration's count is taken before scoring and trimming.
  EXPECT_GT(enumeratedCount(enumerate.lmMessage), kept);

  // The 15 characters after the counts are " spine groups  " with both trailing spaces; the help
  // text that follows is not compared.
  EXPECT_EQ(after.asStatus.substr(0, counts.size() + 15), counts + " spine groups  ");
  EXPECT_EQ(after.asSpineList.size(), static_cast<std::size_t>(groups));
  EXPECT_EQ(after.asSpineList.selected(), std::optional<std::size_t>(0));
}

TEST(RunEngine, LeavesTheScreenAndTheInputsAsTheyWere) {
  // The screen and the claimed nodes are given values of their own, so that a run which reset them
  // would be noticed.
  AppState before = stateWith(6000);
  before.asScreen = Screen::WeightScreen;
  before.asClaimed = Core::NodeMask{0b011};
  ScriptedClock clock({mpz_class(0)});
  const AppState after = runEngineWith(clock, before);
  EXPECT_EQ(after.asScreen, Screen::WeightScreen);
  EXPECT_EQ(after.asClaimed, before.asClaimed);
  EXPECT_EQ(after.asBudget, before.asBudget);
  EXPECT_EQ(after.asConfig, before.asConfig);
  EXPECT_EQ(after.asConfigSnapshot, before.asConfigSnapshot);
  EXPECT_EQ(after.asBudgetDraft, before.asBudgetDraft);
}

TEST(RunEngine, EveryPathOfTheResultHoldsThePreOwnedNodes) {
  AppState state = stateWith(8000);
  state.asClaimed = Core::NodeMask{0b011};  // nodes 0 and 1
  ScriptedClock clock({mpz_class(0)});
  const AppState after = runEngineWith(clock, state);
  ASSERT_TRUE(after.asCluster.has_value());
  // Without this check the loops below would pass on an empty result.
  ASSERT_FALSE(after.asCluster->crGroups.empty());
  for (const Engine::SpineGroup& group : after.asCluster->crGroups) {
    for (const Engine::ScoredPath& path : group.sgPaths) {
      // The intersection equals the claimed mask just when the path contains all of it: 0b1011
      // gives 0b011 and passes, 0b1001 gives 0b001 and fails.
      EXPECT_EQ(Core::maskIntersect(path.spPath.pathClaimed, state.asClaimed), state.asClaimed);
    }
  }
}

TEST(RunEngine, NoPathsKeptGivesNoGroupsAndZeroCounts) {
  struct Case {
    std::uint32_t budget;
    std::int64_t topN;
  };
  // Three ways to keep nothing: a limit of zero, a negative limit, which has to act like zero, and
  // no budget under the usual limit. The run must still deliver a cluster, though one without
  // groups.
  for (const Case c : {Case{6000, 0}, Case{6000, -4}, Case{0, 20}}) {
    ScriptedClock clock({mpz_class(0)});
    const AppState after = runEngineWith(clock, stateWith(c.budget, c.topN));
    ASSERT_TRUE(after.asCluster.has_value());
    EXPECT_TRUE(after.asCluster->crGroups.empty());
    EXPECT_EQ(after.asSpineList.size(), 0u);
    EXPECT_FALSE(after.asSpineList.selected().has_value());
    EXPECT_EQ(messages(after.asLogBuffer)[0], "0 paths in 0 spine groups");
    EXPECT_EQ(messages(after.asLogBuffer)[1], "cluster: 0 paths  groups=0");
    EXPECT_TRUE(after.asStatus.starts_with("0 paths in 0 spine groups  |  "));
  }
}

TEST(RunEngine, TakesTheBudgetOfTheStateNotOfTheConfiguration) {
  // In both states the configuration and the state disagree about the budget, in opposite
  // directions. The last line uses a run where both say 6000 as the reference.
  AppState zero = stateWith(6000);
  zero.asBudget = Core::Budget{0};
  AppState some = stateWith(0);
  some.asBudget = Core::Budget{6000};
  ScriptedClock clock({mpz_class(0)});
  EXPECT_TRUE(runEngineWith(clock, zero).asCluster->crGroups.empty());
  const AppState ran = runEngineWith(clock, some);
  EXPECT_EQ(Core::show(*ran.asCluster), Core::show(*runEngineWith(clock, stateWith(6000)).asCluster));
}

TEST(RunEngine, ChangedWeightsTakeEffectAtTheNextRun) {
  // With a limit of 1 the cluster holds at most the best path, so the comparison is about that
  // path alone.
  AppState state = stateWith(3000, 1);
  ScriptedClock clock({mpz_class(0)});
  const AppState plain = runEngineWith(clock, state);
  state.asConfig.rewardConfig.rcBRBValue = 0;
  state.asConfig.rewardConfig.rcAEValue = 1000000;  // leftover tickets outweigh every node
  const AppState changed = runEngineWith(clock, state);
  EXPECT_NE(Core::show(*plain.asCluster), Core::show(*changed.asCluster));
}

TEST(RunEngine, ASecondRunPutsItsEntriesBeforeTheFirstAndRepeatsTheResult) {
  // Two readings for each run: the first run measures 0 ms, the second 1.5 ms, shown as 2ms.
  ScriptedClock clock({mpz_class(0), mpz_class(0), mpz_class(0), mpz_class(1'500'000'000)});
  const AppState first = runEngineWith(clock, stateWith(6000));
  // Starts from the state the first run left, so its cluster, lists and log must not influence the
  // new result.
  const AppState second = runEngineWith(clock, first);
  ASSERT_EQ(second.asLogBuffer.size(), 6u);
  std::vector<std::string> texts = messages(second.asLogBuffer);
  const std::vector<std::string> firstTexts = messages(first.asLogBuffer);
  // Indexes 0 to 2 belong to the second run and 3 to 5 to the first, so the enumerate entries
  // stand at 2 and 5.
  EXPECT_TRUE(texts[2].ends_with("cpu=2ms"));
  EXPECT_TRUE(texts[5].ends_with("cpu=0ms"));
  texts[2] = firstTexts[2];  // equal apart from the processor time
  EXPECT_EQ(texts, (std::vector<std::string>{firstTexts[0], firstTexts[1], firstTexts[2],
                                             firstTexts[0], firstTexts[1], firstTexts[2]}));
  EXPECT_EQ(Core::show(*second.asCluster), Core::show(*first.asCluster));
}

TEST(RunEngine, EnumeratesWithTheIncumbentScaledByFourFifths) {
  // Factor 0 would prune nothing at 1000 tickets, factor 1 would prune at 3000.
  struct Case {
    // The whole message is compared, so the counts also depend on the default configuration and on
    // the tree of the initial state.
    std::uint32_t budget;
    const char* message;
  } cases[] = {
      {1000, "enumerate: 4 paths  pruned=1  explored=4  cpu=0ms"},
      {3000, "enumerate: 14 paths  pruned=0  explored=14  cpu=0ms"},
  };
  for (const Case& c : cases) {
    ScriptedClock clock({mpz_class(0)});
    EXPECT_EQ(runEngineWith(clock, stateWith(c.budget)).asLogBuffer[2].lmMessage, c.message);
  }
}

TEST(SystemProcessorClock, ReadingsArePicosecondsThatNeverGoBack) {
  SystemProcessorClock clock;
  const mpz_class first = clock.processorPicoseconds();
  // The volatile variable keeps the compiler from removing the loop, so some processor time is
  // really spent between the readings.
  volatile unsigned long spin = 0;
  for (unsigned long i = 0; i < 1000000; ++i) spin = spin + i;
  const mpz_class second = clock.processorPicoseconds();
  EXPECT_GT(first, 0);
  // Equal readings are allowed, as a coarse clock may not advance during the loop.
  EXPECT_GE(second, first);
  // The remainder is an unevaluated GMP expression; mpz_class turns it into a plain number for the
  // comparison.
  EXPECT_EQ(mpz_class(first % 1000), 0);  // the system counts in nanoseconds
}

TEST(RunEngine, TheSystemClockTimesARun) {
  const AppState after = runEngine(stateWith(6000));
  ASSERT_EQ(after.asLogBuffer.size(), 3u);
  // The real time cannot be predicted, so only the form of the message is checked, by the match
  // inside the helper; the returned count is not needed.
  enumeratedCount(after.asLogBuffer[2].lmMessage);
}

}  // namespace
}  // namespace Interface::Lanternfall
