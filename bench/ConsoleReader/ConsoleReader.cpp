// The console's input as the input benchmark measures it, in a process of its
// own so that its processor time and peak memory are its own.
// usage: quillfen-console-reader console|plain
// - console: a small app on the real console that shows what is pasted and
//   how many keys were typed, the key x left out: it changes nothing;
// - plain: the terminal in raw mode, standard input read in blocks and dropped.
// Both write 'R' to descriptor 3 once they read and 'k' for every k typed,
// and end at Ctrl+q, when they write 'P' and their peak memory in kB: the
// peak of this program alone, which the system's count for a child would mix
// with the process it was forked from.
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "Terminal/CursesConsole.h"

namespace {

constexpr int kReport = 3;
constexpr char kEnd = '\x11';  // Ctrl+q

void report(char c) { [[maybe_unused]] ssize_t ignored = ::write(kReport, &c, 1); }

void reportPeak() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::string text = "P" + std::to_string(std::stol(line.substr(6))) + "\n";
    [[maybe_unused]] ssize_t ignored = ::write(kReport, text.data(), text.size());
  }
}

struct Counts {
  std::size_t pasted = 0;
  std::size_t keys = 0;
};

Terminal::Next<Counts> handle(Counts counts, const Terminal::Event& event) {
  if (const auto* paste = std::get_if<Terminal::Paste>(&event)) {
    counts.pasted += paste->text.size();
  } else if (const auto* key = std::get_if<Terminal::KeyEvent>(&event)) {
    if (key->key == Terminal::Key::character(U'x')) return Terminal::continueWith(counts);
    ++counts.keys;
    if (key->key == Terminal::Key::character(U'q') && key->modifiers.size() == 1) {
      return Terminal::halt(counts);
    }
    if (key->key == Terminal::Key::character(U'k')) report('k');
  }
  return Terminal::continueWith(counts);
}

int onConsole() {
  Terminal::App<Counts> app;
  app.draw = [](const Counts& counts) {
    return std::vector<Terminal::Widget>{Terminal::text(
        "pasted " + std::to_string(counts.pasted) + ", keys " + std::to_string(counts.keys))};
  };
  app.handleEvent = handle;
  app.startEvent = [](Counts counts) {
    report('R');
    return counts;
  };
  Terminal::runOnConsole(app, Counts{});
  reportPeak();
  return 0;
}

int plainRead() {
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return 1;
  ::cfmakeraw(&modes);
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0) return 1;
  report('R');
  char block[16384];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
    if (got <= 0) return 1;
    const char* start = block;
    const char* end = block + got;
    for (std::ptrdiff_t n = std::count(start, end, 'k'); n > 0; --n) report('k');
    if (std::find(start, end, kEnd) != end) {
      reportPeak();
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "console") return onConsole();
  if (mode == "plain") return plainRead();
  return 2;
}
