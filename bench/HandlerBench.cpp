// The event handler alone, one key after the other as the main loop hands
// them in, on the tree and spine-group screens: after a run at the default
// top 20 and after one that keeps every path. Each key reports its heap
// allocations and its time at both sizes, and the ratio of the second to the
// first, both timed in the same iterations. A digit on the budget screen
// is timed with a short draft and with one of about 100,000 digits.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "AllocationCount.h"
#include "BenchServices.h"
#include "Engine/Cluster.h"
#include "Interface/Lanternfall/Dispatch.h"
#include "Interface/Lanternfall/EngineRun.h"
#include "Interface/Lanternfall/RunRequest.h"
#include "Interface/Lanternfall/StartUp.h"

namespace {

using namespace Interface::Lanternfall;
using Clock = std::chrono::steady_clock;

constexpr int kKeysPerTiming = 64;

AppServices& services() { return Bench::benchServices(); }

AppState afterRun(std::int64_t topN) {
  Config::UserConfig config = fallbackConfig();
  config.topN = topN;
  return requestRun(initialAppState(config, Core::Budget{config.budgetTickets}), runEngine);
}

const AppState& topTwenty() {
  static const AppState state = afterRun(20);
  return state;
}

const AppState& everyPath() {
  static const AppState state = afterRun(std::numeric_limits<std::int64_t>::max());
  return state;
}

struct Measured {
  Clock::duration time{};
  std::uint64_t allocations = 0;
};

// Hands `event` to the handler kKeysPerTiming times, putting the screen back
// after each key so that the next one lands on the same screen.
void handleKeys(AppState& state, Screen screen, const Terminal::Event& event, Measured& into) {
  std::uint64_t before = Bench::allocationCount();
  Clock::time_point start = Clock::now();
  for (int k = 0; k < kKeysPerTiming; ++k) {
    state = handleAppEvent(event, std::move(state), services()).state;
    state.asScreen = screen;
  }
  into.time += Clock::now() - start;
  into.allocations += Bench::allocationCount() - before;
}

void keyOnScreen(benchmark::State& bench, Screen screen, Terminal::Key key) {
  AppState small = topTwenty();
  AppState large = everyPath();
  small.asScreen = screen;
  large.asScreen = screen;
  Terminal::Event event = Terminal::keyEvent(key);
  Measured atTwenty;
  Measured atLargest;
  for (auto _ : bench) {
    handleKeys(small, screen, event, atTwenty);
    handleKeys(large, screen, event, atLargest);
  }
  double keys = static_cast<double>(bench.iterations()) * kKeysPerTiming;
  auto nanoseconds = [keys](Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count() / keys;
  };
  double twentyNs = nanoseconds(atTwenty.time);
  double largestNs = nanoseconds(atLargest.time);
  bench.counters["top20_ns"] = twentyNs;
  bench.counters["largest_ns"] = largestNs;
  bench.counters["x_top20"] = twentyNs > 0 ? largestNs / twentyNs : 0;
  bench.counters["top20_allocs"] = static_cast<double>(atTwenty.allocations) / keys;
  bench.counters["largest_allocs"] = static_cast<double>(atLargest.allocations) / keys;
  bench.counters["largest_paths"] = static_cast<double>(Engine::totalPaths(*everyPath().asCluster));
}

// Digits typed into a draft of `digits` digits, the draft cut back to its
// length after each timing.
Clock::duration typeDigits(AppState& state, std::size_t digits) {
  const Terminal::Event digit = Terminal::keyEvent(Terminal::Key::character(U'7'));
  Clock::time_point start = Clock::now();
  for (int k = 0; k < kKeysPerTiming; ++k) {
    state = handleAppEvent(digit, std::move(state), services()).state;
  }
  Clock::duration took = Clock::now() - start;
  state.asBudgetDraft.resize(digits);
  return took;
}

void BM_BudgetDigit(benchmark::State& bench) {
  constexpr std::size_t kShort = 5;
  constexpr std::size_t kLong = 100000;
  AppState shortDraft = topTwenty();
  shortDraft.asScreen = Screen::BudgetScreen;
  shortDraft.asBudgetDraft = std::string(kShort, '7');
  AppState longDraft = shortDraft;
  longDraft.asBudgetDraft = std::string(kLong, '7');
  Clock::duration atShort{};
  Clock::duration atLong{};
  for (auto _ : bench) {
    atShort += typeDigits(shortDraft, kShort);
    atLong += typeDigits(longDraft, kLong);
  }
  double keys = static_cast<double>(bench.iterations()) * kKeysPerTiming;
  double shortNs = std::chrono::duration<double, std::nano>(atShort).count() / keys;
  double longNs = std::chrono::duration<double, std::nano>(atLong).count() / keys;
  bench.counters["short_draft_ns"] = shortNs;
  bench.counters["long_draft_ns"] = longNs;
  bench.counters["x_short"] = shortNs > 0 ? longNs / shortNs : 0;
}
BENCHMARK(BM_BudgetDigit);

struct ScreenKey {
  const char* name;
  Screen screen;
  Terminal::Key key;
};

const bool kHandlerRegistered = [] {
  using Terminal::Key;
  using Terminal::KeyKind;
  for (const ScreenKey& each : {
           ScreenKey{"Tree/Unbound", Screen::InputScreen, Key::character(U'x')},
           ScreenKey{"Tree/Down", Screen::InputScreen, Key::of(KeyKind::Down)},
           ScreenKey{"Tree/Space", Screen::InputScreen, Key::character(U' ')},
           ScreenKey{"Tree/Budget", Screen::InputScreen, Key::character(U'b')},
           ScreenKey{"SpineGroups/Unbound", Screen::SpineScreen, Key::character(U'x')},
           ScreenKey{"SpineGroups/Down", Screen::SpineScreen, Key::of(KeyKind::Down)},
           ScreenKey{"SpineGroups/Enter", Screen::SpineScreen, Key::of(KeyKind::Enter)},
           ScreenKey{"SpineGroups/Esc", Screen::SpineScreen, Key::of(KeyKind::Esc)},
           ScreenKey{"SpineGroups/Weights", Screen::SpineScreen, Key::character(U'w')},
           ScreenKey{"SpineGroups/Log", Screen::SpineScreen, Key::character(U'l')},
       }) {
    benchmark::RegisterBenchmark((std::string("BM_HandlerKey/") + each.name).c_str(),
                                 [each](benchmark::State& bench) {
                                   keyOnScreen(bench, each.screen, each.key);
                                 });
  }
  return true;
}();

}  // namespace
