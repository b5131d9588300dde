#include "Interface/Lanternfall/Dispatch.h"

#include <algorithm>

#include "Interface/Lanternfall/Budget.h"
#include "Interface/Lanternfall/PreOwned.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/WeightLogScreens.h"
#include "Interface/Lanternfall/Weights.h"

namespace Interface::Lanternfall {
namespace {

using Terminal::Key;
using Terminal::KeyKind;

constexpr std::int64_t kLastFocus = 17;

bool isChar(const Key& key, char32_t c) { return key.kind == KeyKind::Char && key.ch == c; }

AppState withScreen(const AppState& state, Screen screen) {
  AppState next = state;
  next.asScreen = screen;
  return next;
}

AppState withFocus(const AppState& state, std::int64_t focus) {
  AppState next = state;
  next.asFocusNode = std::clamp<std::int64_t>(focus, 0, kLastFocus);
  return next;
}

AppState treeScreenKey(const Key& key, const AppState& state, const AppServices& services) {
  switch (key.kind) {
    case KeyKind::Up: return withFocus(state, state.asFocusNode - 1);
    case KeyKind::Down: return withFocus(state, state.asFocusNode + 1);
    case KeyKind::Left: return withFocus(state, state.asFocusNode - 3);
    case KeyKind::Right: return withFocus(state, state.asFocusNode + 3);
    case KeyKind::Enter: return togglePreOwned(state);
    default: break;
  }
  if (isChar(key, U' ')) return togglePreOwned(state);
  if (isChar(key, U'b')) return enterBudgetScreen(state);
  if (isChar(key, U'\t')) return requestRun(state, services.runEngine);
  return state;
}

AppState budgetScreenKey(const Key& key, const AppState& state, const AppServices& services) {
  switch (key.kind) {
    case KeyKind::Backspace: return eraseBudgetDigit(state);
    case KeyKind::Delete: return clearBudgetDraft(state);
    case KeyKind::Enter: return confirmBudget(state, services.configStore);
    case KeyKind::Esc: return cancelBudget(state);
    default: break;
  }
  if (key.kind == KeyKind::Char && key.ch >= U'0' && key.ch <= U'9') {
    return typeBudgetDigit(state, static_cast<char>(key.ch));
  }
  return state;
}

AppState spineScreenKey(const Key& key, const AppState& state) {
  switch (key.kind) {
    case KeyKind::Up: return moveSpineSelection(state, -1);
    case KeyKind::Down: return moveSpineSelection(state, +1);
    case KeyKind::Enter: return openSelectedGroup(state);
    case KeyKind::Esc: return withScreen(state, Screen::InputScreen);
    default: break;
  }
  if (isChar(key, U'w')) return enterWeightScreen(state);
  if (isChar(key, U'l')) return openLogScreen(state);
  return state;
}

AppState pathScreenKey(const Key& key, const AppState& state) {
  switch (key.kind) {
    case KeyKind::Up: return movePathSelection(state, -1);
    case KeyKind::Down: return movePathSelection(state, +1);
    case KeyKind::Esc: return withScreen(state, Screen::SpineScreen);
    default: return state;
  }
}

AppState weightScreenKey(const Key& key, const AppState& state, const AppServices& services) {
  switch (key.kind) {
    case KeyKind::Up: return weightFocusUp(state);
    case KeyKind::Down: return weightFocusDown(state);
    case KeyKind::Enter: return confirmWeights(state, services.runEngine);
    case KeyKind::Esc: return cancelWeights(state);
    default: break;
  }
  if (isChar(key, U'+') || isChar(key, U'=')) {
    return adjustWeight(state, weightStep(state.asWeightFocus));
  }
  if (isChar(key, U'-')) return adjustWeight(state, -weightStep(state.asWeightFocus));
  return state;
}

AppState logScreenKey(const Key& key, const AppState& state) {
  if (key.kind == KeyKind::Esc) return withScreen(state, Screen::SpineScreen);
  return state;
}

AppState screenKey(const Key& key, const AppState& state, const AppServices& services) {
  switch (state.asScreen) {
    case Screen::InputScreen: return treeScreenKey(key, state, services);
    case Screen::BudgetScreen: return budgetScreenKey(key, state, services);
    case Screen::SpineScreen: return spineScreenKey(key, state);
    case Screen::PathScreen: return pathScreenKey(key, state);
    case Screen::WeightScreen: return weightScreenKey(key, state, services);
    case Screen::LogScreen: return logScreenKey(key, state);
  }
  return state;
}

}  // namespace

Terminal::Next<AppState> handleAppEvent(const Terminal::Event& event, const AppState& state,
                                        const AppServices& services) {
  const Key* key = Terminal::plainKey(event);
  if (key == nullptr) return Terminal::continueWith(state);
  if (isChar(*key, U'q')) return Terminal::halt(state);
  return Terminal::continueWith(screenKey(*key, state, services));
}

}  // namespace Interface::Lanternfall
