/*
 * Sends terminal events through the application's event handler and checks the state that comes
 * back. The same key means different things on different screens, so the tests go screen by
 * screen, after two that hold for all the listed screens. States are passed and returned by value,
 * which lets a test branch several times from one saved state. Side effects show up in the fixture
 * instead: the store records saves and the engine records runs.
 */
#include "Interface/Lanternfall/Dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixtures.h"
#include "Interface/Lanternfall/Weights.h"

namespace Interface::Lanternfall {
namespace {

using Terminal::Event;
using Terminal::Key;
using Terminal::KeyKind;
using Terminal::Modifier;
using testing::MemoryConfigStore;
using testing::onScreen;
using testing::RecordingRun;
using testing::startState;

Event key(KeyKind kind, std::vector<Modifier> modifiers = {}) {
  return Terminal::keyEvent(Key::of(kind), std::move(modifiers));
}
// Tab is sent through this helper as the character '\t' and not as a key kind.
Event ch(char32_t c, std::vector<Modifier> modifiers = {}) {
  return Terminal::keyEvent(Key::character(c), std::move(modifiers));
}

// One spine group of two paths, so that the result screens have rows.
Engine::SpineGroup sampleGroup() {
  // The second path claims one more node than the first (mask 3 against 1) and doubles both cost
  // and score, so the efficiency is 1/10 for both.
  Engine::ScoredPath first{Engine::Path{Core::NodeMask{1}, Core::Budget{10}}, Core::Score{1},
                           Core::Efficiency{Core::ratio(1, 10)}};
  Engine::ScoredPath second{Engine::Path{Core::NodeMask{3}, Core::Budget{20}}, Core::Score{2},
                            Core::Efficiency{Core::ratio(1, 10)}};
  return Engine::SpineGroup{Core::NodeMask{1}, first, {first, second}};
}

class Dispatch : public ::testing::Test {
 protected:
  // The store and the engine must be declared before the services, which are built from them. They
  // collect calls over a whole test, so the expected counts add up.
  MemoryConfigStore store;
  RecordingRun engine;
  AppServices services{store, engine.run()};

  Terminal::Next<AppState> handle(const Event& event, const AppState& state) {
    return handleAppEvent(event, state, services);
  }
  AppState after(const Event& event, const AppState& state) { return handle(event, state).state; }
  // Each event acts on the state left by the one before. The halt flag is dropped, so quitting has
  // to be tested through handle().
  AppState after(std::vector<Event> events, AppState state) {
    for (const Event& event : events) state = after(event, state);
    return state;
  }
  // Uses the same group twice: two rows are enough to tell a moving selection from one held at the
  // end.
  AppState withResults(Screen screen) {
    AppState state = onScreen(startState(), screen);
    state.asSpineList = SpineGroupList(Name::SpineList, {sampleGroup(), sampleGroup()}, 1);
    return state;
  }
};

// The tests of quitting and of ignored events walk this list, so a new screen is covered by them
// only once it is added here.
const Screen kScreens[] = {Screen::InputScreen, Screen::SpineScreen, Screen::PathScreen,
                           Screen::BudgetScreen, Screen::WeightScreen, Screen::LogScreen};

TEST_F(Dispatch, PlainQHaltsOnEveryScreenAndChangesNothing) {
  for (Screen screen : kScreens) {
    AppState state = onScreen(startState(), screen);
    // A draft in progress shows that q is neither typed into the budget field nor treated as a
    // confirmation.
    state.asBudgetDraft = "123";
    Terminal::Next<AppState> next = handle(ch(U'q'), state);
    EXPECT_TRUE(next.halt);
    EXPECT_EQ(next.state.asScreen, screen);
    EXPECT_EQ(next.state.asBudgetDraft, "123");
    EXPECT_EQ(next.state.asStatus, state.asStatus);
  }
  EXPECT_TRUE(store.saves.empty());
}

TEST_F(Dispatch, ModifiedKeysUpperCaseQAndOtherEventsDoNothing) {
  // Near misses of real keys: a held modifier or an upper-case letter is enough to make a key mean
  // nothing. The pasted text contains a digit and a q, which must not be taken as typed keys.
  const Event ignored[] = {
      ch(U'q', {Modifier::Ctrl}), ch(U'Q'), ch(U'\t', {Modifier::Shift}), key(KeyKind::BackTab),
      ch(U' ', {Modifier::Ctrl}), key(KeyKind::Enter, {Modifier::Shift}),
      key(KeyKind::Esc, {Modifier::Alt}), ch(U'5', {Modifier::Ctrl}),
      key(KeyKind::Backspace, {Modifier::Alt}), ch(U'+', {Modifier::Alt}),
      ch(U'w', {Modifier::Ctrl}), ch(U'l', {Modifier::Alt}), ch(U'W'), ch(U'L'), ch(U'B'),
      Event{Terminal::Resize{80, 24}}, Event{Terminal::Paste{"5q"}},
      Event{Terminal::FocusLost{}}, Event{Terminal::FocusGained{}},
      Event{Terminal::MouseDown{3, 4, Terminal::MouseButton::Left, {}}},
      Event{Terminal::MouseUp{3, 4}},
  };
  for (Screen screen : kScreens) {
    AppState state = withResults(screen);
    // Values away from the start make a slip visible. Row 9 of the weight screen holds a value
    // that plus and minus change, so a wrongly accepted Alt and plus would show in the
    // configuration.
    state.asFocusNode = 4;
    state.asWeightFocus = 9;
    for (const Event& event : ignored) {
      Terminal::Next<AppState> next = handle(event, state);
      EXPECT_FALSE(next.halt) << Terminal::describe(event);
      EXPECT_EQ(next.state.asScreen, screen) << Terminal::describe(event);
      EXPECT_EQ(next.state.asFocusNode, 4) << Terminal::describe(event);
      EXPECT_EQ(next.state.asClaimed, state.asClaimed) << Terminal::describe(event);
      EXPECT_EQ(next.state.asBudgetDraft, state.asBudgetDraft) << Terminal::describe(event);
      EXPECT_EQ(next.state.asConfig, state.asConfig) << Terminal::describe(event);
      EXPECT_EQ(next.state.asSpineList.selected(), state.asSpineList.selected()) << Terminal::describe(event);
      EXPECT_EQ(next.state.asStatus, state.asStatus) << Terminal::describe(event);
    }
  }
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_TRUE(store.saves.empty());
}

// Up and Down move by one node, Left and Right by three, and the result is held within 0 to 17. So
// Left takes 5 to 2 but 2 to 0, and Right takes 14 and 16 both to 17.
TEST_F(Dispatch, TreeScreenArrowsHoldTheFocusBetweenFirstAndLastNode) {
  struct Case {
    KeyKind kind;
    std::int64_t from;
    std::int64_t to;
  };
  const Case cases[] = {
      {KeyKind::Up, 0, 0},     {KeyKind::Up, 5, 4},     {KeyKind::Down, 17, 17},
      {KeyKind::Down, 5, 6},   {KeyKind::Left, 2, 0},   {KeyKind::Left, 5, 2},
      {KeyKind::Right, 14, 17}, {KeyKind::Right, 16, 17}, {KeyKind::Right, 5, 8},
  };
  for (const Case& c : cases) {
    AppState state = startState();
    state.asFocusNode = c.from;
    // Any text will do; it shows that moving the focus leaves the status alone.
    state.asStatus = "kept";
    AppState next = after(key(c.kind), state);
    EXPECT_EQ(next.asFocusNode, c.to) << c.from;
    EXPECT_EQ(next.asStatus, "kept");
    EXPECT_EQ(next.asScreen, Screen::InputScreen);
  }
}

TEST_F(Dispatch, TreeScreenSpaceAndEnterToggleAndNeverRun) {
  AppState state = startState();
  state.asFocusNode = 2;
  // Node 2 is bit 2 of the mask. Space and Enter do the same, so pressing one after the other
  // claims the node and releases it again.
  EXPECT_EQ(after(ch(U' '), state).asClaimed, Core::NodeMask{1u << 2});
  EXPECT_EQ(after(key(KeyKind::Enter), state).asClaimed, Core::NodeMask{1u << 2});
  EXPECT_EQ(after({ch(U' '), key(KeyKind::Enter)}, state).asClaimed, Core::emptyMask);
  EXPECT_TRUE(engine.calls.empty());
}

TEST_F(Dispatch, TreeScreenTabChecksThenRunsAndShowsSpineGroups) {
  AppState onlyThree = startState();
  // Node 3 is claimed without its parents, so the check fails and the engine must not be called.
  onlyThree.asClaimed = Core::NodeMask{1u << 3};
  AppState rejected = after(ch(U'\t'), onlyThree);
  EXPECT_EQ(rejected.asScreen, Screen::InputScreen);
  EXPECT_EQ(rejected.asStatus,
            "Invalid selection: N3 -- all parents must be claimed (AND-unlock)");
  EXPECT_TRUE(engine.calls.empty());

  AppState ran = after(ch(U'\t'), startState());
  EXPECT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(ran.asScreen, Screen::SpineScreen);
  // The resulting state is not needed, only the recorded call: the same input as before still
  // leads to a second run.
  after(ch(U'\t'), startState());
  EXPECT_EQ(engine.calls.size(), 2u);  // every passing Tab runs anew
}

TEST_F(Dispatch, BudgetScreenRoundTrip) {
  AppState open = after(ch(U'b'), startState(51251));
  EXPECT_EQ(open.asScreen, Screen::BudgetScreen);
  EXPECT_EQ(open.asBudgetDraft, "51251");

  // Only the digit reaches the draft, at its end: 51251 becomes 512517. Tab does not start a run
  // from here.
  AppState typed = after({ch(U'7'), ch(U'x'), ch(U' '), ch(U'\t'), key(KeyKind::Left)}, open);
  EXPECT_EQ(typed.asBudgetDraft, "512517");
  // 512517 is above the upper limit of 67251. A refusal keeps the screen and the draft, so the
  // user can correct the number.
  AppState refused = after(key(KeyKind::Enter), typed);
  EXPECT_EQ(refused.asScreen, Screen::BudgetScreen);
  EXPECT_EQ(refused.asBudgetDraft, "512517");
  EXPECT_EQ(refused.asStatus, "Invalid budget. Enter a whole number from 1 to 67251.");
  EXPECT_TRUE(store.saves.empty());

  // Six presses empty the six-digit draft. The refusal stays in the status, since editing does not
  // clear it.
  AppState erased = after(std::vector<Event>(6, key(KeyKind::Backspace)), refused);
  EXPECT_EQ(erased.asBudgetDraft, "");
  EXPECT_EQ(erased.asStatus, refused.asStatus);
  // A leading zero is accepted: "042" is read and saved as 42.
  AppState done = after({ch(U'0'), ch(U'4'), ch(U'2'), key(KeyKind::Enter)}, erased);
  EXPECT_EQ(done.asScreen, Screen::InputScreen);
  EXPECT_EQ(done.asBudget, Core::Budget{42});
  ASSERT_EQ(store.saves.size(), 1u);
  EXPECT_EQ(store.saves[0].budgetTickets, 42u);

  // Esc puts the draft back to the budget in force, 42, and saves nothing, so the typed 9 is gone.
  AppState cancelled = after({ch(U'b'), key(KeyKind::Delete), ch(U'9'), key(KeyKind::Esc)}, done);
  EXPECT_EQ(cancelled.asScreen, Screen::InputScreen);
  EXPECT_EQ(cancelled.asBudgetDraft, "42");
  EXPECT_EQ(store.saves.size(), 1u);
}

TEST_F(Dispatch, SpineScreenKeys) {
  AppState state = withResults(Screen::SpineScreen);
  state.asStatus = "counts";
  AppState down = after(key(KeyKind::Down), state);
  // The second of two rows is the last, so another Down stays there, just as Up stays on the
  // first.
  EXPECT_EQ(down.asSpineList.selected(), std::optional<std::size_t>(1));
  EXPECT_EQ(after(key(KeyKind::Down), down).asSpineList.selected(), std::optional<std::size_t>(1));
  EXPECT_EQ(after(key(KeyKind::Up), state).asSpineList.selected(), std::optional<std::size_t>(0));
  EXPECT_EQ(down.asStatus, "counts");

  // The path list is filled from the selected group, here with its two paths, and starts at the
  // first.
  AppState paths = after(key(KeyKind::Enter), down);
  EXPECT_EQ(paths.asScreen, Screen::PathScreen);
  EXPECT_EQ(paths.asPathList.size(), 2u);
  EXPECT_EQ(paths.asPathList.selected(), std::optional<std::size_t>(0));

  AppState back = after(key(KeyKind::Esc), state);
  EXPECT_EQ(back.asScreen, Screen::InputScreen);
  EXPECT_EQ(back.asStatus, "counts");

  AppState weights = after(ch(U'w'), state);
  EXPECT_EQ(weights.asScreen, Screen::WeightScreen);
  EXPECT_EQ(weights.asWeightFocus, 0);

  // Unlike moving the selection, opening the log replaces the status with its own text.
  AppState log = after(ch(U'l'), state);
  EXPECT_EQ(log.asScreen, Screen::LogScreen);
  EXPECT_EQ(log.asStatus, "Developer log  |  Esc: back  q: quit");
  // Up and PageDown on the log must not move the list behind it. Esc returns to the spine groups
  // but does not restore the earlier status.
  AppState fromLog = after({key(KeyKind::Up), key(KeyKind::PageDown), key(KeyKind::Esc)}, log);
  EXPECT_EQ(fromLog.asScreen, Screen::SpineScreen);
  EXPECT_EQ(fromLog.asSpineList.selected(), log.asSpineList.selected());
  EXPECT_EQ(fromLog.asStatus, "Developer log  |  Esc: back  q: quit");
}

// Down on an empty list does nothing, and Enter finds no selection, so the screen stays and the
// status gives the reason.
TEST_F(Dispatch, SpineScreenEnterWithoutGroupsSaysSo) {
  AppState state = onScreen(startState(), Screen::SpineScreen);
  AppState next = after({key(KeyKind::Down), key(KeyKind::Enter)}, state);
  EXPECT_EQ(next.asScreen, Screen::SpineScreen);
  EXPECT_EQ(next.asStatus, "No spine selected");
}

TEST_F(Dispatch, PathScreenKeys) {
  AppState paths = after(key(KeyKind::Enter), withResults(Screen::SpineScreen));
  // With two paths the second Down has nowhere to go and the selection stays at index 1.
  AppState down = after({key(KeyKind::Down), key(KeyKind::Down)}, paths);
  EXPECT_EQ(down.asPathList.selected(), std::optional<std::size_t>(1));
  AppState ignored = after({key(KeyKind::Enter), key(KeyKind::Left), key(KeyKind::Right)}, down);
  EXPECT_EQ(ignored.asScreen, Screen::PathScreen);
  EXPECT_EQ(ignored.asPathList, down.asPathList);
  AppState back = after(key(KeyKind::Esc), down);
  EXPECT_EQ(back.asScreen, Screen::SpineScreen);
  EXPECT_EQ(back.asStatus, down.asStatus);
  // Opening the group again starts at its first path.
  EXPECT_EQ(after(key(KeyKind::Enter), back).asPathList.selected(),
            std::optional<std::size_t>(0));
}

TEST_F(Dispatch, WeightScreenKeys) {
  AppState open = after(ch(U'w'), withResults(Screen::SpineScreen));
  // The focus starts at row 0, so nine steps reach row 9, whose value the rest of the test
  // changes.
  AppState brb = after(std::vector<Event>(9, key(KeyKind::Down)), open);
  EXPECT_EQ(brb.asWeightFocus, 9);
  Core::Rational start = open.asConfig.rewardConfig.rcBRBValue;
  // One press changes the value by 10, and '=' counts as plus. Each check starts from the same
  // state, so the steps do not add up.
  EXPECT_EQ(after(ch(U'+'), brb).asConfig.rewardConfig.rcBRBValue, start + 10);
  EXPECT_EQ(after(ch(U'='), brb).asConfig.rewardConfig.rcBRBValue, start + 10);
  EXPECT_EQ(after(ch(U'-'), brb).asConfig.rewardConfig.rcBRBValue, start - 10);
  // This screen takes no typed numbers: digits, the point and Backspace leave the value as it is.
  AppState ignored = after({ch(U'.'), key(KeyKind::Backspace), key(KeyKind::Left), ch(U'5')}, brb);
  EXPECT_EQ(ignored.asConfig, brb.asConfig);
  EXPECT_EQ(ignored.asScreen, Screen::WeightScreen);

  // Esc goes back to the configuration from before the screen was opened, however many steps were
  // made, and does not run the engine.
  AppState cancelled = after({ch(U'+'), ch(U'+'), key(KeyKind::Esc)}, brb);
  EXPECT_EQ(cancelled.asConfig, open.asConfig);
  EXPECT_EQ(cancelled.asScreen, Screen::SpineScreen);
  EXPECT_TRUE(engine.calls.empty());

  // Enter runs the engine once with the changed value and shows the spine groups. Nothing is
  // written to the store: unlike a confirmed budget, changed weights are not saved.
  AppState confirmed = after({ch(U'+'), key(KeyKind::Enter)}, brb);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].asConfig.rewardConfig.rcBRBValue, start + 10);
  EXPECT_EQ(confirmed.asScreen, Screen::SpineScreen);
  EXPECT_TRUE(store.saves.empty());
}

}  // namespace
}  // namespace Interface::Lanternfall
