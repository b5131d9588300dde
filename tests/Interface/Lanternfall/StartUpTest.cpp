/*
 * Checks how the program starts from its stored configuration: load, correct the budget, save if
 * the correction changed it, then build the first state. The store is held in memory, records each
 * save and can be told to fail on loading or saving. A failure never stops the start; it leaves
 * usable settings, puts its first line into the status and adds its lines to the log.
 * correctedBudget is tested alone first, and the later cases reuse its values.
 */
#include "Interface/Lanternfall/StartUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixtures.h"

namespace Interface::Lanternfall {
namespace {

using testing::configError;
using testing::configWithBudget;
using testing::MemoryConfigStore;

// The status after a start without trouble; after a failure it follows the message, behind a bar.
const std::string kHelp =
    "Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit";

// Only the exact value 33200 is replaced, so 33199 stays as it is. Values above 67251 are cut to
// it, up to the largest 32-bit number, and 0 is kept as a valid budget.
TEST(CorrectedBudget, ReplacesTheOldDefaultAndCapsAtTheTreeCost) {
  struct Case {
    std::uint32_t stored;
    std::uint32_t corrected;
  };
  const Case cases[] = {
      {33200, 51251}, {67252, 67251}, {67251, 67251}, {0, 0},
      {51251, 51251}, {4294967295u, 67251}, {33199, 33199},
  };
  for (const Case& c : cases) EXPECT_EQ(correctedBudget(c.stored), c.corrected) << c.stored;
}

TEST(StartUp, WritesBackOnlyWhenTheBudgetWasCorrected) {
  struct Case {
    std::uint32_t stored;
    std::uint32_t effective;
    bool written;
  };
  const Case cases[] = {
      {33200, 51251, true}, {67252, 67251, true}, {67251, 67251, false},
      {0, 0, false},        {51251, 51251, false},
  };
  for (const Case& c : cases) {
    MemoryConfigStore store;
    Config::UserConfig stored = configWithBudget(c.stored);
    // Settings apart from the budget get values of their own, so a write-back that lost or reset
    // them would fail the comparison.
    stored.topN = 7;
    stored.rewardConfig.rcBRBValue = Core::Rational(90);
    store.stored = stored;
    AppState state = startUp(store);

    Config::UserConfig expected = stored;
    expected.budgetTickets = c.effective;
    EXPECT_EQ(state.asConfig, expected) << c.stored;
    // The snapshot must hold the corrected budget too, otherwise restoring it later would bring
    // back the old one.
    EXPECT_EQ(state.asConfigSnapshot, expected) << c.stored;
    EXPECT_EQ(state.asBudget, Core::Budget{c.effective}) << c.stored;
    EXPECT_EQ(state.asBudgetDraft, std::to_string(c.effective)) << c.stored;
    // An assertion rather than an expectation, since the saved entry is read next.
    ASSERT_EQ(store.saves.size(), c.written ? 1u : 0u) << c.stored;
    if (c.written) {
      EXPECT_EQ(store.saves[0], expected) << c.stored;
    }
  }
}

// The second load has to return what the first start saved: 51251 needs no correction, so the
// count of saves stays at 1. Reading 33200 again would lead to a second save.
TEST(StartUp, SecondStartAfterTheCorrectionWritesNothing) {
  MemoryConfigStore store;
  store.stored = configWithBudget(33200);
  startUp(store);
  ASSERT_EQ(store.saves.size(), 1u);
  AppState again = startUp(store);
  EXPECT_EQ(store.saves.size(), 1u);
  EXPECT_EQ(again.asBudget, Core::Budget{51251});
}

TEST(StartUp, FailedLoadFallsBackWritesNothingAndSaysWhy) {
  MemoryConfigStore store;  // nothing stored: loading fails
  store.loadError = "Config file has errors:\n/c/UserConfig.hs:3:1: error:\n\n    parse error\n";
  AppState state = startUp(store);
  // Nothing may be saved after a failed load, or the built-in settings would overwrite the user's
  // own file.
  EXPECT_TRUE(store.saves.empty());
  EXPECT_EQ(state.asBudget, Core::Budget{51251});
  EXPECT_EQ(state.asConfig.topN, 20);
  EXPECT_EQ(state.asConfig.rewardConfig, Config::defaultConfig().rewardConfig);
  EXPECT_EQ(state.asConfig, fallbackConfig());
  EXPECT_EQ(state.asScreen, Screen::InputScreen);
  // The status takes the first line of the error without its closing colon. The log keeps each
  // line that is not blank, with its colon and leading spaces.
  EXPECT_EQ(state.asStatus,
            "Configuration not loaded, built-in settings in use: Config file has errors  |  " +
                kHelp);
  // Newest first, so that the log panel lists the lines in the text's order.
  EXPECT_EQ(state.asLogBuffer,
            (std::vector<Log::LogMsg>{configError("    parse error"),
                                      configError("/c/UserConfig.hs:3:1: error:"),
                                      configError("Config file has errors:")}));
}

TEST(StartUp, FailedWriteBackStartsWithTheCorrectedBudgetAndSaysWhy) {
  struct Case {
    std::uint32_t stored;
    std::uint32_t effective;
  } cases[] = {{33200, 51251}, {67252, 67251}};
  for (const Case& c : cases) {
    MemoryConfigStore store;
    store.stored = configWithBudget(c.stored);
    store.saveError = "/c/UserConfig.hs: openFile: permission denied\nsecond line";
    AppState state = startUp(store);
    // The attempt is recorded even though it fails, and it is made once, without a retry.
    EXPECT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(state.asBudget, Core::Budget{c.effective});
    EXPECT_EQ(state.asConfig, configWithBudget(c.effective));
    // Only the first line of the save error fits the one-line status; the second is found in the
    // log alone.
    EXPECT_EQ(state.asStatus, "Budget corrected to " + std::to_string(c.effective) +
                                  " shinies for this session, but not saved: "
                                  "/c/UserConfig.hs: openFile: permission denied  |  " +
                                  kHelp);
    EXPECT_EQ(state.asLogBuffer, (std::vector<Log::LogMsg>{
                                     configError("second line"),
                                     configError("/c/UserConfig.hs: openFile: permission denied")}));
  }
}

// 33200 is corrected and saved without a word to the user; the other two values need no save at
// all.
TEST(StartUp, SuccessfulLoadAndWriteKeepTheHelpAndAnEmptyLog) {
  for (std::uint32_t stored : {33200u, 51251u, 0u}) {
    MemoryConfigStore store;
    store.stored = configWithBudget(stored);
    AppState state = startUp(store);
    EXPECT_EQ(state.asStatus, kHelp) << stored;
    EXPECT_TRUE(state.asLogBuffer.empty()) << stored;
  }
}

}  // namespace
}  // namespace Interface::Lanternfall
