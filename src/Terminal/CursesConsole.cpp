// The console on the curses library; ConsoleGuard gives the terminal back
// when the program ends without closing it.
#include "Terminal/CursesConsole.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>
#include <wchar.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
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

// Input is read and decoded this much at a time.
constexpr std::size_t kReadBlock = 16384;

// A frame goes to the terminal once no input waits, and the main loop puts
// off drawing while events wait; while input keeps coming, a frame is drawn
// and sent whole at least this often.
constexpr auto kLongestUnsentFrame = std::chrono::milliseconds(100);

// Of the terminal the library has set up last: the string capability `name`,
// nothing when the terminal lacks it.
const char* stringCapability(const char* name) {
  const char* capability = tigetstr(name);
  if (capability == reinterpret_cast<const char*>(-1)) return nullptr;
  return capability;
}

bool hasCapability(const char* name) { return stringCapability(name) != nullptr; }

// Before the console opens: what the terminal that TERM names lacks for the
// console, as the text of a refusal; nothing when it has what the console
// needs, or when the type is unknown, which the library's set-up reports.
// Looks only at the description: the terminal itself is left as it is.
std::optional<std::string> missingTerminalAbility() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return std::nullopt;
  const bool placesCursor = hasCapability("cup");
  del_curterm(cur_term);
  if (placesCursor) return std::nullopt;
  const char* name = std::getenv("TERM");
  return "Cannot set up the terminal: terminal type " + std::string(name ? name : "") +
         " cannot place the cursor (no cup capability)";
}

// Of the terminal the library has set up last: whether the library can write
// the lower-right cell of a console one column wide. On a terminal whose
// automatic margin it cannot switch off, it writes that cell by way of the
// column before it, which such a console lacks.
bool writesLowerRightAtWidthOne() {
  return tigetflag("am") != 1 || (hasCapability("smam") && hasCapability("rmam"));
}

void appendCapability(const char* name, std::string& out) {
  if (const char* value = stringCapability(name)) out += value;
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

enum class Ready { Input, Resized, TimedOut, Interrupted, Failed, OutputFailed };

// Waits for input or a resize; `timeout` in milliseconds, -1 for no limit.
// Standard output is watched too: a pipe whose reader ended fails it.
Ready waitForInput(int resizeRead, int timeout) {
  pollfd watched[3] = {
      {STDIN_FILENO, POLLIN, 0}, {resizeRead, POLLIN, 0}, {STDOUT_FILENO, 0, 0}};
  int count = ::poll(watched, 3, timeout);
  if (count < 0) return errno == EINTR ? Ready::Interrupted : Ready::Failed;
  if (count == 0) return Ready::TimedOut;
  if ((watched[2].revents & (POLLERR | POLLNVAL)) != 0) return Ready::OutputFailed;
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
  using Clock = std::chrono::steady_clock;

  SCREEN* screen = nullptr;  // set while the console is open
  int resizePipe[2] = {-1, -1};
  bool inputEnded = false;
  bool stalled = false;  // the pending bytes wait for more input however long it takes
  bool insidePaste = false;  // the pending bytes continue a long paste
  std::size_t pasteSearched = 0;  // of the pending bytes, searched for a paste's end
  // The input goes on with a sequence dropped for its length.
  LongSequence insideLongSequence = LongSequence::None;
  bool frameOwed = false;  // a frame handed to curses that has not gone out yet
  Clock::time_point lastWholeFrame;
  int colourCount = 0;
  bool defaultColours = false;  // -1 stands for the terminal's own colours
  std::string pending;
  std::deque<Event> events;
  std::map<std::pair<int, int>, short> pairs;
  ConsoleFrame frame;
  bool lowerRightAtWidthOne = true;  // whether curses can write that cell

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
    std::size_t length = 1;
    for (char32_t mark : cell.marks.codePoints()) {
      if (length >= CCHARW_MAX) break;
      text[length++] = static_cast<wchar_t>(mark);
    }
    text[length] = L'\0';
    const cchar_t* line = length == 1 ? lineCharacter(cell.ch) : nullptr;
    if (line != nullptr) {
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
    DecodedInput decoded =
        decodeInput(pending, settled, insidePaste, pasteSearched, insideLongSequence);
    insidePaste = decoded.insidePaste;
    pasteSearched = decoded.pasteSearched;
    insideLongSequence = decoded.insideLongSequence;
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

  // Every resize notification is an event, whether or not the size changed:
  // the terminal may have lost what it showed meanwhile, so the next frame
  // hands over every cell. What was typed before it comes first.
  void followResize() {
    std::optional<Size> size = reportedSize();
    if (size && *size != currentSize()) resizeterm(size->height, size->width);
    decode(true);
    frame.forget();
    Size now = currentSize();
    events.emplace_back(Resize{now.width, now.height});
  }

  // One block of what standard input holds; false when the input has ended.
  bool readBlock() {
    char block[kReadBlock];
    ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    if (got == 0) return false;
    pending.append(block, static_cast<std::size_t>(got));
    stalled = false;
    return true;
  }

  // Sends the frame curses holds, whole: curses never looks for input meanwhile.
  void sendWholeFrame() {
    doupdate();
    frameOwed = false;
    lastWholeFrame = Clock::now();
  }

  // After each drawing, `changed` when it handed curses a frame: a frame
  // that changed nothing is whole on the terminal as soon as the one before is.
  void frameDrawn(bool changed) {
    frameOwed = frameOwed || changed;
    if (!frameOwed) {
      lastWholeFrame = Clock::now();
    } else if (Clock::now() - lastWholeFrame >= kLongestUnsentFrame) {
      sendWholeFrame();
    }
  }

  // Waits for input; a frame still owed goes out first, unless input waits already.
  Ready awaitInput(int timeout) {
    if (frameOwed) {
      Ready ready = waitForInput(resizePipe[0], 0);
      if (ready != Ready::TimedOut) return ready;
      sendWholeFrame();
    }
    return waitForInput(resizePipe[0], timeout);
  }

  void readInput() {
    bool waitForEscape = (!pending.empty() || insideLongSequence != LongSequence::None) && !stalled;
    switch (awaitInput(waitForEscape ? kEscapeDelayMilliseconds : -1)) {
      case Ready::Resized:
        followResize();
        return;
      case Ready::TimedOut:
        decode(true);
        return;
      case Ready::Interrupted:
        return;
      case Ready::OutputFailed:
        Platform::endProgramAsBy(SIGPIPE);
      case Ready::Input:
        if (readBlock()) {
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
  if (std::optional<std::string> missing = missingTerminalAbility()) {
    throw Core::ProgramError(*missing);
  }
  if (!Platform::openPipe(state_->resizePipe, O_NONBLOCK | O_CLOEXEC)) {
    throw Core::ProgramError("Cannot set up the terminal: no pipe for resize signals");
  }
  // A closed standard input is an input that has ended.
  state_->inputEnded = ::fcntl(STDIN_FILENO, F_GETFD) < 0;
  std::setlocale(LC_CTYPE, "");
  // Armed before the library changes the terminal's modes, so that an ending
  // signal at any moment gives them back; no signal is held back across the
  // set-up, which writes to the terminal and can block there.
  ConsoleGuard::install(state_->resizePipe[1]);
  ConsoleGuard::arm(kPasteOff);
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr) {
    ConsoleGuard::disarm();
    ConsoleGuard::remove();
    closeResizePipe();
    throw Core::ProgramError("Cannot set up the terminal: unknown or unusable terminal type");
  }
  ConsoleGuard::arm(resetBytes());
  state_->lowerRightAtWidthOne = writesLowerRightAtWidthOne();
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  curs_set(0);
  typeahead(-1);
  if (has_colors() && start_color() == OK) {
    state_->defaultColours = use_default_colors() == OK;
    state_->colourCount = COLORS;
  }
  ConsoleGuard::sendToTerminal(kPasteOn, sizeof kPasteOn - 1);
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
  // Given back while the guard is still armed: an ending signal meanwhile
  // gives back what is left, and none is held back across the writes.
  if (ConsoleGuard::armed()) {
    // Every frame handed to curses reaches the terminal, the last one too.
    if (state_->frameOwed) state_->sendWholeFrame();
    ConsoleGuard::sendToTerminal(kPasteOff, sizeof kPasteOff - 1);
    endwin();
    ConsoleGuard::disarm();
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

  // What the terminal shows is unknown: the next refresh clears it first.
  void clear() override {
    werase(stdscr);
    clearok(stdscr, TRUE);
  }
  void put(int row, int col, const Cell& cell) override {
    // Left blank rather than written wrong.
    if (COLS == 1 && row == LINES - 1 && !state_.lowerRightAtWidthOne) return;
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
  void refresh() override { wnoutrefresh(stdscr); }

 private:
  State& state_;
};

void CursesConsole::show(const Buffer& buffer, std::optional<Location> cursor) {
  if (state_->screen == nullptr) return;
  Target target(*state_);
  state_->frameDrawn(state_->frame.show(buffer, size(), cursor, target));
}

bool CursesConsole::drawDue() const {
  return state_->events.empty() ||
         State::Clock::now() - state_->lastWholeFrame >= kLongestUnsentFrame;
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
