// The console on the curses library; ConsoleGuard gives the terminal back
// when the program ends without closing it.
#include "Terminal/CursesConsole.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <wchar.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <deque>
#include <map>
#include <string>

#include "Core/ProgramError.h"
#include "Platform/Pipe.h"
#include "Platform/ProgramEnd.h"
#include "Terminal/ConsoleFrame.h"
#include "Terminal/ConsoleGuard.h"
#include "Terminal/KeyDecoder.h"
#include "Terminal/Look.h"

namespace Terminal {

namespace {

constexpr char kPasteOn[] = "\x1b[?2004h";
constexpr char kPasteOff[] = "\x1b[?2004l";

void appendCapability(const char* name, std::string& out) {
  char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) out += value;
}

// What gives the terminal back in an emergency: paste mode off, plain
// attributes, the cursor shown and the normal screen.
std::string resetBytes() {
  std::string bytes = kPasteOff;
  appendCapability("sgr0", bytes);
  appendCapability("cnorm", bytes);
  appendCapability("rmcup", bytes);
  return bytes;
}

// The terminal's size as the system reports it; nothing when it cannot tell.
std::optional<Size> reportedSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return Size{size.ws_col, size.ws_row};
}

enum class Ready { Input, Resized, TimedOut, Interrupted, Failed };

// Waits for input or a resize; `timeout` in milliseconds, -1 for no limit.
Ready waitForInput(int resizeRead, int timeout) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {resizeRead, POLLIN, 0}};
  int count = ::poll(watched, 2, timeout);
  if (count < 0) return errno == EINTR ? Ready::Interrupted : Ready::Failed;
  if (count == 0) return Ready::TimedOut;
  if (watched[1].revents != 0) {
    char drained[64];
    while (::read(resizeRead, drained, sizeof drained) > 0) {
    }
    return Ready::Resized;
  }
  return Ready::Input;
}

// Control characters and what the locale cannot show are drawn as '?'.
wchar_t printable(char32_t ch) {
  auto wide = static_cast<wchar_t>(ch);
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ::wcwidth(wide) < 0) return L'?';
  return wide;
}

// The single-line border characters, drawn with the terminal's line set.
const cchar_t* lineCharacter(char32_t ch) {
  switch (ch) {
    case U'\u2500': return WACS_HLINE;
    case U'\u2502': return WACS_VLINE;
    case U'\u250C': return WACS_ULCORNER;
    case U'\u2510': return WACS_URCORNER;
    case U'\u2514': return WACS_LLCORNER;
    case U'\u2518': return WACS_LRCORNER;
    default: return nullptr;
  }
}

}  // namespace

struct CursesConsole::State {
  SCREEN* screen = nullptr;  // set while the console is open
  int resizePipe[2] = {-1, -1};
  Size lastSize;  // the size the last resize event reported, or the first size
  bool inputEnded = false;
  bool stalled = false;  // the pending bytes wait for more input however long it takes
  bool insidePaste = false;  // the pending bytes continue a long paste
  std::size_t pasteSearched = 0;  // of the pending bytes, searched for a paste's end
  int colourCount = 0;
  bool defaultColours = false;  // -1 stands for the terminal's own colours
  std::string pending;
  std::deque<Event> events;
  std::map<std::pair<int, int>, short> pairs;
  ConsoleFrame frame;

  short pairFor(int foreground, int background) {
    if (foreground < 0 && background < 0) return 0;
    if (!defaultColours) {
      if (foreground < 0) foreground = COLOR_WHITE;
      if (background < 0) background = COLOR_BLACK;
    }
    auto key = std::make_pair(foreground, background);
    auto found = pairs.find(key);
    if (found != pairs.end()) return found->second;
    int next = static_cast<int>(pairs.size()) + 1;
    if (next >= COLOR_PAIRS || next > SHRT_MAX) return 0;
    init_pair(static_cast<short>(next), static_cast<short>(foreground),
              static_cast<short>(background));
    pairs.emplace(key, static_cast<short>(next));
    return static_cast<short>(next);
  }

  cchar_t cellCharacter(const Cell& cell) {
    ConsoleLook look = consoleLook(cell.attr, colourCount);
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.reverse) attrs |= A_REVERSE;
    short pair = pairFor(look.foreground, look.background);
    wchar_t text[CCHARW_MAX + 1] = {printable(cell.ch), L'\0'};
    if (const cchar_t* line = lineCharacter(cell.ch)) {
      attr_t lineAttrs = A_NORMAL;
      short linePair = 0;
      getcchar(line, text, &lineAttrs, &linePair, nullptr);
      attrs |= lineAttrs;
    }
    cchar_t out;
    setcchar(&out, text, attrs, pair, nullptr);
    return out;
  }

  void decode(bool settled) {
    DecodedInput decoded = decodeInput(pending, settled, insidePaste, pasteSearched);
    insidePaste = decoded.insidePaste;
    pasteSearched = decoded.pasteSearched;
    for (Event& e : decoded.events) events.push_back(std::move(e));
    pending.erase(0, decoded.consumed);
    stalled = settled && !pending.empty();
  }

  Size currentSize() const {
    int height = 0;
    int width = 0;
    getmaxyx(stdscr, height, width);
    return Size{width, height};
  }

  // A resize event when the size differs from the one last reported; what was
  // typed before it comes first.
  void noteSize() {
    Size now = currentSize();
    if (now == lastSize) return;
    decode(true);
    lastSize = now;
    events.push_back(Resize{now.width, now.height});
  }

  void followResize() {
    std::optional<Size> size = reportedSize();
    if (size && *size != currentSize()) resizeterm(size->height, size->width);
    noteSize();
  }

  // Takes one value from wgetch; false when there was none.
  bool take(int c) {
    if (c == ERR) return false;
    if (c == KEY_RESIZE) {
      noteSize();
    } else if (c >= 0 && c <= 0xFF) {
      pending += static_cast<char>(c);
      stalled = false;
    }
    return true;
  }

  // Everything the library holds or can read without waiting; false when
  // there was nothing.
  bool takeAvailable() {
    wtimeout(stdscr, 0);
    bool any = false;
    while (take(wgetch(stdscr))) any = true;
    return any;
  }

  void readInput() {
    bool waitForEscape = !pending.empty() && !stalled;
    switch (waitForInput(resizePipe[0], waitForEscape ? kEscapeDelayMilliseconds : -1)) {
      case Ready::Resized:
        followResize();
        takeAvailable();
        return;
      case Ready::TimedOut:
        decode(true);
        return;
      case Ready::Interrupted:
        return;
      case Ready::Input:
        if (takeAvailable()) {
          decode(false);
          return;
        }
        break;  // ready without a byte: the input has ended
      case Ready::Failed:
        break;
    }
    decode(true);
    inputEnded = true;
  }
};

CursesConsole::CursesConsole() : state_(std::make_unique<State>()) {
  if (ConsoleGuard::armed()) throw Core::ProgramError("A console is already open");
  if (!Platform::openPipe(state_->resizePipe, O_NONBLOCK | O_CLOEXEC)) {
    throw Core::ProgramError("Cannot set up the terminal: no pipe for resize signals");
  }
  // A closed standard input is an input that has ended.
  state_->inputEnded = ::fcntl(STDIN_FILENO, F_GETFD) < 0;
  Platform::EndingSignalsHeld held;
  std::setlocale(LC_CTYPE, "");
  ConsoleGuard::install(state_->resizePipe[1]);
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr) {
    ConsoleGuard::remove();
    closeResizePipe();
    throw Core::ProgramError("Cannot set up the terminal: unknown or unusable terminal type");
  }
  ConsoleGuard::arm(resetBytes());
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  curs_set(0);
  if (has_colors() && start_color() == OK) {
    state_->defaultColours = use_default_colors() == OK;
    state_->colourCount = COLORS;
  }
  ConsoleGuard::writeToTerminal(kPasteOn, sizeof kPasteOn - 1);
  state_->lastSize = state_->currentSize();
}

void CursesConsole::closeResizePipe() {
  for (int& fd : state_->resizePipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

CursesConsole::~CursesConsole() { restore(); }

void CursesConsole::restore() {
  if (state_->screen == nullptr) return;
  Platform::EndingSignalsHeld held;
  if (ConsoleGuard::disarm()) {
    ConsoleGuard::writeToTerminal(kPasteOff, sizeof kPasteOff - 1);
    endwin();
  }
  delscreen(state_->screen);
  state_->screen = nullptr;
  ConsoleGuard::remove();
  closeResizePipe();
}

Size CursesConsole::size() const {
  if (state_->screen == nullptr) return Size{};
  return state_->currentSize();
}

// A frame's calls on the library's standard screen.
class CursesConsole::Target : public FrameTarget {
 public:
  explicit Target(State& state) : state_(state) {}

  void clear() override { werase(stdscr); }
  void put(int row, int col, const Cell& cell) override {
    cchar_t ch = state_.cellCharacter(cell);
    mvwadd_wch(stdscr, row, col, &ch);
  }
  void moveCursor(std::optional<Location> cursor) override {
    if (cursor) {
      curs_set(1);
      wmove(stdscr, cursor->row, cursor->col);
    } else {
      curs_set(0);
    }
  }
  void refresh() override { wrefresh(stdscr); }

 private:
  State& state_;
};

void CursesConsole::show(const Buffer& buffer, std::optional<Location> cursor) {
  if (state_->screen == nullptr) return;
  Target target(*state_);
  state_->frame.show(buffer, size(), cursor, target);
}

std::optional<Event> CursesConsole::nextEvent() {
  while (state_->events.empty()) {
    if (state_->screen == nullptr || state_->inputEnded) return std::nullopt;
    state_->readInput();
  }
  Event next = std::move(state_->events.front());
  state_->events.pop_front();
  return next;
}

}  // namespace Terminal
