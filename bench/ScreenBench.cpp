// The screens at 120x40: a key's handler plus the drawing that follows it,
// each against a flat fill of a buffer of the same size run alongside it,
// the console's frame when nothing on the screen changed, and the budget
// screen with a short draft and with one of about 100,000 digits.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BenchServices.h"
#include "Interface/Lanternfall/Budget.h"
#include "Interface/Lanternfall/Compose.h"
#include "Interface/Lanternfall/Dispatch.h"
#include "Interface/Lanternfall/EngineRun.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/RunRequest.h"
#include "Interface/Lanternfall/StartUp.h"
#include "Interface/Lanternfall/WeightLogScreens.h"
#include "Interface/Lanternfall/Weights.h"
#include "Interface/TUI/TreeAttrs.h"
#include "Platform/Pipe.h"
#include "Terminal/CursesConsole.h"

namespace {

using namespace Interface::Lanternfall;
using Clock = std::chrono::steady_clock;

constexpr Terminal::Size kConsole{120, 40};

AppServices& services() { return Bench::benchServices(); }

const AppState& treeScreen() {
  static const AppState state = initialAppState(fallbackConfig(), Core::Budget{51251});
  return state;
}

// After a run on the start state: the spine-group screen.
const AppState& spineScreen() {
  static const AppState state = requestRun(treeScreen(), runEngine);
  return state;
}

AppState screenState(Screen screen) {
  switch (screen) {
    case Screen::InputScreen: return treeScreen();
    case Screen::SpineScreen: return spineScreen();
    case Screen::PathScreen:
      return showGroupPaths(spineScreen(), spineScreen().asSpineList.rows()[0]);
    case Screen::BudgetScreen: return enterBudgetScreen(treeScreen());
    case Screen::WeightScreen: return enterWeightScreen(spineScreen());
    case Screen::LogScreen: return openLogScreen(spineScreen());
  }
  return treeScreen();
}

// As the main loop draws: into the buffer of the drawing before.
const Terminal::Buffer& drawState(const AppState& state) {
  static Terminal::Buffer frame;
  Terminal::renderLayersInto(frame, drawApp(state), kConsole, Interface::TUI::defaultAttrMap());
  return frame;
}

// The yardstick: a flat buffer of one character per console cell, filled
// once; it stays the same whatever a cell of the toolkit holds.
void flatFill(std::vector<char32_t>& buffer, char32_t ch) {
  std::fill(buffer.begin(), buffer.end(), ch);
  benchmark::ClobberMemory();
}

// Times `work` and the flat fill one after the other in every iteration and
// reports both with their ratio.
void againstFlatFill(benchmark::State& state, const std::function<void()>& work) {
  std::vector<char32_t> filled(static_cast<std::size_t>(kConsole.width * kConsole.height));
  Clock::duration worked{};
  Clock::duration fills{};
  char32_t ch = U'a';
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    work();
    Clock::time_point between = Clock::now();
    flatFill(filled, ch);
    fills += Clock::now() - between;
    worked += between - start;
    ch = ch == U'z' ? U'a' : ch + 1;
  }
  auto iterations = static_cast<double>(state.iterations());
  double workUs = std::chrono::duration<double, std::micro>(worked).count() / iterations;
  double fillUs = std::chrono::duration<double, std::micro>(fills).count() / iterations;
  state.counters["work_us"] = workUs;
  state.counters["fill_us"] = fillUs;
  state.counters["x_fill"] = fillUs > 0 ? workUs / fillUs : 0;
}

// Drawing the tree screen alone.
void BM_TreeScreenDraw(benchmark::State& state) {
  const AppState& screen = treeScreen();
  againstFlatFill(state, [&screen] { benchmark::DoNotOptimize(drawState(screen)); });
}
BENCHMARK(BM_TreeScreenDraw)->Unit(benchmark::kMicrosecond);

// A key on a screen and the drawing of the state it leads to; the key moves
// the focus or selection where the screen has one.
void keyAndDraw(benchmark::State& state, Screen screen, Terminal::Key key) {
  AppState before = screenState(screen);
  Terminal::Event event = Terminal::keyEvent(key);
  againstFlatFill(state, [&] {
    Terminal::Next<AppState> next = handleAppEvent(event, before, services());
    benchmark::DoNotOptimize(drawState(next.state));
  });
}

struct ScreenKey {
  const char* name;
  Screen screen;
  Terminal::KeyKind key;
};

const bool kKeyAndDrawRegistered = [] {
  using Terminal::KeyKind;
  for (ScreenKey each : {ScreenKey{"Tree", Screen::InputScreen, KeyKind::Down},
                         ScreenKey{"SpineGroups", Screen::SpineScreen, KeyKind::Down},
                         ScreenKey{"Paths", Screen::PathScreen, KeyKind::Down},
                         ScreenKey{"Budget", Screen::BudgetScreen, KeyKind::Backspace},
                         ScreenKey{"Weights", Screen::WeightScreen, KeyKind::Down},
                         ScreenKey{"Log", Screen::LogScreen, KeyKind::Down}}) {
    benchmark::RegisterBenchmark((std::string("BM_KeyAndDraw/") + each.name).c_str(),
                                 [each](benchmark::State& state) {
                                   keyAndDraw(state, each.screen, Terminal::Key::of(each.key));
                                 })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// The budget screen with a draft of `digits` digits, of which it shows a few.
void BM_BudgetScreenDraw(benchmark::State& state, std::size_t digits) {
  AppState screen = screenState(Screen::BudgetScreen);
  screen.asBudgetDraft = std::string(digits, '7');
  againstFlatFill(state, [&screen] { benchmark::DoNotOptimize(drawState(screen)); });
}
BENCHMARK_CAPTURE(BM_BudgetScreenDraw, short_draft, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BudgetScreenDraw, long_draft, 100000)->Unit(benchmark::kMicrosecond);

// The console's standard input and output moved onto a pseudo terminal of
// the console's size for as long as it lives; what the console writes is read
// and dropped.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{static_cast<unsigned short>(kConsole.height),
                 static_cast<unsigned short>(kConsole.width), 0, 0};
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    // Standard input may be closed: no descriptor kept here may take its number.
    master_ = Platform::moveAboveStandard(master_, true);
    slave_ = Platform::moveAboveStandard(slave_, true);
    std::fflush(stdout);
    savedIn_ = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    savedOut_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::dup2(slave_, STDIN_FILENO);
    ::dup2(slave_, STDOUT_FILENO);
    drain_ = std::thread([fd = master_] {
      char chunk[4096];
      while (::read(fd, chunk, sizeof chunk) > 0) {
      }
    });
  }
  ~PseudoTerminal() {
    if (master_ < 0) return;
    std::fflush(stdout);
    restore(savedIn_, STDIN_FILENO);
    restore(savedOut_, STDOUT_FILENO);
    ::close(slave_);
    drain_.join();  // the read fails once no descriptor of the slave is left
    ::close(master_);
  }
  bool open() const { return master_ >= 0; }

 private:
  static void restore(int saved, int fd) {
    if (saved < 0) {
      ::close(fd);
      return;
    }
    ::dup2(saved, fd);
    ::close(saved);
  }

  int master_ = -1;
  int slave_ = -1;
  int savedIn_ = -1;
  int savedOut_ = -1;
  std::thread drain_;
};

// The same drawing shown again and again: the console's work when a key
// changed nothing on the screen.
void BM_ConsoleUnchangedFrame(benchmark::State& state) {
  ::setenv("TERM", "xterm-256color", 1);
  Terminal::Buffer frame = drawState(treeScreen());  // a copy: the next drawing reuses the buffer
  PseudoTerminal terminal;
  if (!terminal.open()) {
    state.SkipWithError("no pseudo terminal");
    return;
  }
  try {
    Terminal::CursesConsole console;
    console.show(frame, std::nullopt);
    againstFlatFill(state, [&] { console.show(frame, std::nullopt); });
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_ConsoleUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
