/*
 * Follows a budget entry from opening the screen through typing, erasing and clearing to
 * confirming or cancelling. Each step takes a state and returns the next one, and the budget
 * itself changes only on a confirmation that passes the range check. Confirming also writes the
 * configuration to a store kept in memory, which can be told to fail. A failed write costs the
 * saved copy but not the new budget.
 */
#include "Interface/Lanternfall/Budget.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ActionFixtures.h"

namespace Interface::Lanternfall {
namespace {

using testing::MemoryConfigStore;
using testing::startState;

// Confirming and cancelling return to the tree screen and append this help to their own message.
const std::string kHelp =
    "Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit";

TEST(BudgetEntry, OpeningStartsTheDraftWithTheCurrentBudget) {
  AppState state = enterBudgetScreen(startState(51251));
  EXPECT_EQ(state.asScreen, Screen::BudgetScreen);
  EXPECT_EQ(state.asBudgetDraft, "51251");
  EXPECT_EQ(state.asStatus, "Enter Shiny budget  |  digits: type  Enter: confirm  Esc: cancel");
}

TEST(BudgetEntry, DigitRuleNeverLeavesALeadingZero) {
  struct Case {
    std::string draft;
    char digit;
    std::string expected;
  };
  // A lone zero is replaced by the next digit, so "0" and 5 give "5", and a second zero changes
  // nothing. A zero after another digit is kept: "10" becomes "100".
  const Case cases[] = {
      {"", '0', "0"}, {"0", '0', "0"}, {"0", '5', "5"}, {"", '7', "7"},
      {"51251", '7', "512517"}, {"10", '0', "100"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(appendBudgetDigit(c.draft, c.digit), c.expected) << c.draft << " + " << c.digit;
  }
}

// A typed digit extends the draft where it lies, however long it has grown.
TEST(BudgetEntry, ADigitExtendsTheDraftInPlace) {
  std::string draft = "5125";
  // The reserve puts the text on the heap with room to spare. A string as short as this could
  // otherwise lie inside the object, and a move would then change its address even without a
  // needless copy.
  draft.reserve(64);
  const char* storage = draft.data();
  std::string longer = appendBudgetDigit(std::move(draft), '1');
  EXPECT_EQ(longer, "51251");
  EXPECT_EQ(longer.data(), storage);

  AppState open = enterBudgetScreen(startState(51251));
  open.asBudgetDraft = std::string(100000, '7');
  // There is room for exactly one more digit, so a changed address means that the draft was copied
  // somewhere on its way through the state.
  open.asBudgetDraft.reserve(100001);
  storage = open.asBudgetDraft.data();
  AppState typed = typeBudgetDigit(std::move(open), '3');
  EXPECT_EQ(typed.asBudgetDraft.size(), 100001u);
  EXPECT_EQ(typed.asBudgetDraft.back(), '3');
  EXPECT_EQ(typed.asBudgetDraft.data(), storage);
}

TEST(BudgetEntry, EditingChangesTheDraftAlone) {
  AppState open = enterBudgetScreen(startState(51251));
  open.asStatus = "earlier text";
  // The state is passed as a copy here, so open still holds 51251 for the later steps.
  AppState typed = typeBudgetDigit(open, '3');
  EXPECT_EQ(typed.asBudgetDraft, "512513");
  EXPECT_EQ(typed.asStatus, "earlier text");
  EXPECT_EQ(typed.asScreen, Screen::BudgetScreen);
  EXPECT_EQ(eraseBudgetDigit(typed).asBudgetDraft, "51251");
  EXPECT_EQ(clearBudgetDraft(typed).asBudgetDraft, "");
  EXPECT_EQ(clearBudgetDraft(typed).asStatus, "earlier text");

  AppState empty = clearBudgetDraft(open);
  // Erasing from an empty draft is allowed and leaves it empty.
  EXPECT_EQ(eraseBudgetDigit(empty).asBudgetDraft, "");
}

TEST(BudgetEntry, AcceptsExactlyTheWholeNumbersFromOneToTheTreeCost) {
  struct Case {
    std::string draft;
    std::optional<std::uint32_t> budget;
  };
  // 67251 is the highest budget accepted and 67252 the first refused. Leading zeros do not matter,
  // so "000120" is 120. The last two drafts exceed even 64 bits and must be refused, not wrapped
  // round to a number in range.
  const Case cases[] = {
      {"", std::nullopt},
      {"0", std::nullopt},
      {"1", 1},
      {"67251", 67251},
      {"67252", std::nullopt},
      {"512517", std::nullopt},
      {"000120", 120},
      {"123456789012345678901234567890", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(acceptedBudget(c.draft), c.budget) << c.draft;
}

TEST(BudgetEntry, RefusalKeepsTheDraftAndWritesNothing) {
  // Empty, zero, one above the limit and far above it all take the same path: the screen stays
  // open with the draft as typed, ready for correction.
  for (std::string draft : {"", "0", "67252", "512517"}) {
    MemoryConfigStore store;
    AppState open = enterBudgetScreen(startState(51251));
    open.asBudgetDraft = draft;
    AppState refused = confirmBudget(open, store);
    EXPECT_EQ(refused.asScreen, Screen::BudgetScreen) << draft;
    EXPECT_EQ(refused.asBudgetDraft, draft);
    EXPECT_EQ(refused.asBudget, Core::Budget{51251});
    EXPECT_EQ(refused.asStatus, "Invalid budget. Enter a whole number from 1 to 67251.");
    EXPECT_TRUE(store.saves.empty());
  }
}

TEST(BudgetEntry, ConfirmationSavesTheWholeConfigurationWithTheNewBudget) {
  MemoryConfigStore store;
  AppState open = enterBudgetScreen(startState(51251));
  // The edit makes the configuration differ from its snapshot. The save must carry it along with
  // the budget, while the snapshot stays as it was.
  open.asConfig.rewardConfig.rcBRBValue = Core::Rational(90);  // a confirmed weight edit
  open.asBudgetDraft = "1";
  AppState done = confirmBudget(open, store);

  Config::UserConfig expected = open.asConfig;
  expected.budgetTickets = 1;
  ASSERT_EQ(store.saves.size(), 1u);
  EXPECT_EQ(store.saves[0], expected);
  EXPECT_EQ(done.asConfig, expected);
  EXPECT_EQ(done.asBudget, Core::Budget{1});
  EXPECT_EQ(done.asBudgetDraft, "1");
  EXPECT_EQ(done.asScreen, Screen::InputScreen);
  EXPECT_EQ(done.asStatus, "Budget set to 1 shinies.  |  " + kHelp);
  EXPECT_EQ(done.asConfigSnapshot, open.asConfigSnapshot);
  EXPECT_EQ(enterBudgetScreen(done).asBudgetDraft, "1");
}

// Equality with the current budget is no reason to skip the save.
TEST(BudgetEntry, ConfirmingTheSameBudgetStillWrites) {
  MemoryConfigStore store;
  AppState open = enterBudgetScreen(startState(51251));
  confirmBudget(open, store);
  EXPECT_EQ(store.saves.size(), 1u);
}

TEST(BudgetEntry, FailedWriteKeepsTheBudgetForTheSessionAndSaysWhy) {
  MemoryConfigStore store;
  // The error has two lines and a final line break. The status takes the first line without its
  // closing colon; the log takes both lines whole, with no entry for the empty rest.
  store.saveError = "/c/UserConfig.hs: openFile: Is a directory:\n  more detail\n";
  AppState open = enterBudgetScreen(startState(51251));
  open.asLogBuffer = {testing::configError("earlier")};
  open.asBudgetDraft = "67251";
  AppState done = confirmBudget(open, store);
  EXPECT_EQ(done.asScreen, Screen::InputScreen);
  EXPECT_EQ(done.asBudget, Core::Budget{67251});
  EXPECT_EQ(done.asConfig.budgetTickets, 67251u);
  EXPECT_EQ(done.asBudgetDraft, "67251");
  EXPECT_EQ(done.asStatus,
            "Budget set to 67251 shinies for this session, but not saved: "
            "/c/UserConfig.hs: openFile: Is a directory  |  " + kHelp);
  using testing::configError;
  // The newest entry stands first, so the two error lines appear in reverse order before the
  // earlier entry.
  EXPECT_EQ(done.asLogBuffer,
            (std::vector<Log::LogMsg>{configError("  more detail"),
                                      configError("/c/UserConfig.hs: openFile: Is a directory:"),
                                      configError("earlier")}));
}

TEST(BudgetEntry, SuccessfulWriteLeavesTheLogAlone) {
  MemoryConfigStore store;
  AppState open = enterBudgetScreen(startState(51251));
  open.asLogBuffer = {testing::configError("earlier")};
  AppState done = confirmBudget(open, store);
  EXPECT_EQ(done.asStatus, "Budget set to 51251 shinies.  |  " + kHelp);
  EXPECT_EQ(done.asLogBuffer, open.asLogBuffer);
}

TEST(BudgetEntry, CancelDropsTheTypedDigits) {
  AppState open = enterBudgetScreen(startState(51251));
  // The draft is "9" when the cancel comes; it must go back to the current budget, not to the
  // typed text.
  AppState cancelled = cancelBudget(typeBudgetDigit(clearBudgetDraft(open), '9'));
  EXPECT_EQ(cancelled.asScreen, Screen::InputScreen);
  EXPECT_EQ(cancelled.asBudgetDraft, "51251");
  EXPECT_EQ(cancelled.asBudget, Core::Budget{51251});
  EXPECT_EQ(cancelled.asConfig, open.asConfig);
  EXPECT_EQ(cancelled.asStatus, "Budget unchanged.  |  " + kHelp);
}

}  // namespace
}  // namespace Interface::Lanternfall
