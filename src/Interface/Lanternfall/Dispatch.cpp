/*
 * Routes each event to the action for the current screen. handleAppEvent passes over what is not a
 * plain key, handles quitting, and lets screenKey pick a handler by asScreen; that handler maps
 * the key to an action and returns the new state. The state is moved from step to step, so values
 * needed from it are read before the move. The engine and the configuration store are reached
 * through AppServices, which goes on to the tree, budget and weight handlers alone.
 */
#include "Interface/Lanternfall/Dispatch.h"

#include <algorithm>
#include <utility>

#include "Interface/Lanternfall/Budget.h"
#include "Interface/Lanternfall/PreOwned.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/WeightLogScreens.h"
#include "Interface/Lanternfall/Weights.h"

namespace Interface::Lanternfall {
namespace {

using Terminal::Key;
using Terminal::KeyKind;

// Index of the last tree node; the focus runs from 0.
constexpr std::int64_t kLastFocus = 17;

bool isChar(const Key& key, char32_t c) { return key.kind == KeyKind::Char && key.ch == c; }

// Changes the screen alone: the lists, their selections and the status text stay as they were.
AppState withScreen(AppState state, Screen screen) {
  state.asScreen = screen;
  return state;
}

AppState withFocus(AppState state, std::int64_t focus) {
  // Stops at the ends without wrapping: Left from 1 asks for -2 and gets 0, Right from 16 asks for
  // 19 and gets 17.
  state.asFocusNode = std::clamp<std::int64_t>(focus, 0, kLastFocus);
  return state;
}

AppState treeScreenKey(const Key& key, AppState state, const AppServices& services) {
  // Copied before the state is moved into one of the calls below.
  const std::int64_t focus = state.asFocusNode;
  switch (key.kind) {
    case KeyKind::Up: return withFocus(std::move(state), focus - 1);
    case KeyKind::Down: return withFocus(std::move(state), focus + 1);
    case KeyKind::Left: return withFocus(std::move(state), focus - 3);
    case KeyKind::Right: return withFocus(std::move(state), focus + 3);
    case KeyKind::Enter: return togglePreOwned(std::move(state));
    default: break;
  }
  if (isChar(key, U' ')) return togglePreOwned(std::move(state));
  if (isChar(key, U'b')) return enterBudgetScreen(std::move(state));
  // Tab is matched as a character, not as a key kind of its own, so it is tested here and not in
  // the switch.
  if (isChar(key, U'\t')) return requestRun(std::move(state), services.runEngine);
  return state;
}

AppState budgetScreenKey(const Key& key, AppState state, const AppServices& services) {
  switch (key.kind) {
    case KeyKind::Backspace: return eraseBudgetDigit(std::move(state));
    case KeyKind::Delete: return clearBudgetDraft(std::move(state));
    // The one key of this screen that can change the configuration and write it.
    case KeyKind::Enter: return confirmBudget(std::move(state), services.configStore);
    case KeyKind::Esc: return cancelBudget(std::move(state));
    default: break;
  }
  // The range holds ASCII digits only, so the narrowing to char loses nothing.
  if (key.kind == KeyKind::Char && key.ch >= U'0' && key.ch <= U'9') {
    return typeBudgetDigit(std::move(state), static_cast<char>(key.ch));
  }
  return state;
}

// The paths of the selected group; without one, the status says so.
AppState openSelectedGroup(AppState state) {
  // Null when the list has no selection, as with the empty list before the first run.
  const Engine::SpineGroup* group = state.asSpineList.selectedElement();
  if (group == nullptr) {
    state.asStatus = std::string(noSpineSelectedStatus);
    return state;
  }
  return showGroupPaths(std::move(state), *group);
}

AppState spineScreenKey(const Key& key, AppState state) {
  switch (key.kind) {
    case KeyKind::Up: return moveSpineSelection(std::move(state), -1);
    case KeyKind::Down: return moveSpineSelection(std::move(state), +1);
    case KeyKind::Enter: return openSelectedGroup(std::move(state));
    case KeyKind::Esc: return withScreen(std::move(state), Screen::InputScreen);
    default: break;
  }
  if (isChar(key, U'w')) return enterWeightScreen(std::move(state));
  if (isChar(key, U'l')) return openLogScreen(std::move(state));
  return state;
}

AppState pathScreenKey(const Key& key, AppState state) {
  switch (key.kind) {
    case KeyKind::Up: return movePathSelection(std::move(state), -1);
    case KeyKind::Down: return movePathSelection(std::move(state), +1);
    // One level back, to the groups; a second Esc leads on to the tree screen.
    case KeyKind::Esc: return withScreen(std::move(state), Screen::SpineScreen);
    default: return state;
  }
}

AppState weightScreenKey(const Key& key, AppState state, const AppServices& services) {
  switch (key.kind) {
    case KeyKind::Up: return weightFocusUp(std::move(state));
    case KeyKind::Down: return weightFocusDown(std::move(state));
    case KeyKind::Enter: return confirmWeights(std::move(state), services.runEngine);
    case KeyKind::Esc: return cancelWeights(std::move(state));
    default: break;
  }
  // The step depends on the focused row and is negated for minus. On many keyboards "=" shares the
  // plus key, so raising a weight works without Shift.
  const Core::Rational step = weightStep(state.asWeightFocus);
  if (isChar(key, U'+') || isChar(key, U'=')) return adjustWeight(std::move(state), step);
  if (isChar(key, U'-')) return adjustWeight(std::move(state), -step);
  return state;
}

AppState logScreenKey(const Key& key, AppState state) {
  if (key.kind == KeyKind::Esc) return withScreen(std::move(state), Screen::SpineScreen);
  return state;
}

AppState screenKey(const Key& key, AppState state, const AppServices& services) {
  switch (state.asScreen) {
    case Screen::InputScreen: return treeScreenKey(key, std::move(state), services);
    case Screen::BudgetScreen: return budgetScreenKey(key, std::move(state), services);
    case Screen::SpineScreen: return spineScreenKey(key, std::move(state));
    case Screen::PathScreen: return pathScreenKey(key, std::move(state));
    case Screen::WeightScreen: return weightScreenKey(key, std::move(state), services);
    case Screen::LogScreen: return logScreenKey(key, std::move(state));
  }
  // Not reached for the six screens; a value outside the enumeration leaves the state unchanged.
  return state;
}

}  // namespace

Terminal::Next<AppState> handleAppEvent(const Terminal::Event& event, AppState state,
                                        const AppServices& services) {
  const Key* key = Terminal::plainKey(event);
  // An event that is not a plain key leaves the state as it is.
  if (key == nullptr) return Terminal::continueWith(std::move(state));
  // Tested before the screen's own keys, so q quits from every screen, even while a budget is
  // being typed; the draft is then not confirmed.
  if (isChar(*key, U'q')) return Terminal::halt(std::move(state));
  return Terminal::continueWith(screenKey(*key, std::move(state), services));
}

}  // namespace Interface::Lanternfall
