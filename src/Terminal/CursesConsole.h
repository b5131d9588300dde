#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "Terminal/App.h"

namespace Terminal {

// The console on ncursesw: raw input decoded by decodeInput, bracketed paste,
// resize events, colours over the terminal's default colours. Only one console
// is open at a time. The terminal is restored by restore(), by the destructor,
// at exit, when the program terminates on an uncaught error, and on every
// ending signal (after which the signal ends the program as usual). An output
// to the terminal that fails ends the program as SIGPIPE does. A closed
// standard input has ended before the first event.
class CursesConsole : public Screen, public EventSource {
 public:
  // Throws Core::ProgramError when no terminal can be set up, or when the
  // terminal cannot place the cursor; the terminal is then left as it was.
  CursesConsole();
  ~CursesConsole() override;
  CursesConsole(const CursesConsole&) = delete;
  CursesConsole& operator=(const CursesConsole&) = delete;

  Size size() const override;
  void show(const Buffer& buffer, std::optional<Location> cursor) override;
  // Nothing once the input has ended or the console is restored.
  std::optional<Event> nextEvent() override;
  // No while decoded events wait and the terminal was shown a whole frame less
  // than 100 ms ago; a frame that changed nothing shows it as it stands.
  bool drawDue() const override;

  // Gives the terminal back as it was; later calls do nothing.
  void restore();

 private:
  struct State;
  class Target;
  void closeResizePipe();
  std::unique_ptr<State> state_;
};

// Runs the main loop on the console and restores the terminal however it ends.
template <class S>
S runOnConsole(const App<S>& app, S state) {
  CursesConsole console;
  try {
    return runApp(app, std::move(state), console, console);
  } catch (...) {
    console.restore();
    throw;
  }
}

}  // namespace Terminal
