/*
 * Drives a program inside a private tmux server and prepares the scratch home it runs in. Session
 * operations become runs of the tmux client through tmux(), aimed at the one session "t" over a
 * socket in the session's own temporary directory. Nothing about the pane is cached: answers are
 * what tmux reports at that moment, and the waits ask again every 50 ms. A failed tmux run throws,
 * so false from a wait means that its time ran out.
 */
#include "App/TerminalSession.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Platform/Subprocess.h"

namespace App {

namespace {

using namespace std::chrono_literals;

// The status line off, so the pane has the window's whole size; a pane whose
// program ended stays, so its last screen and exit status can be read.
constexpr const char* kTmuxConf =
    "set -g status off\n"
    "set -g remain-on-exit on\n"
    "set -g escape-time 0\n";

// Serves screen rows, which lose their padding, and the answers of display-message, which end in a
// newline: "1\n" becomes "1", and "\n" becomes the empty string that callers test for.
std::string trimRight(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
  return line;
}

}  // namespace

std::string programPath() { return QF_PROGRAM; }

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file inserts nothing and sets the fail bit of `text`, but str() still gives "", so an
  // empty file and an unreadable one look alike to the caller.
  text << in.rdbuf();
  return text.str();
}

void writeWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // A failed open leaves the stream failed too, so this one check also covers a missing directory.
  // Empty text still creates the file.
  if (!out) throw std::runtime_error("cannot write " + path);
}

TerminalSession::TerminalSession(const SessionOptions& options)
    : socket_(dir_.path() + "/tmux.sock"), environment_(options.environment) {
  // The configuration must exist before the first tmux run: that run starts the server, which
  // reads the file once and hands its own environment on to the pane.
  writeWholeFile(dir_.path() + "/tmux.conf", kTmuxConf);
  std::vector<std::string> start = {"-f", dir_.path() + "/tmux.conf", "new-session", "-d",
                                    "-s", "t", "-x", std::to_string(options.columns),
                                    "-y", std::to_string(options.rows)};
  if (!options.workingDirectory.empty()) {
    start.push_back("-c");
    start.push_back(options.workingDirectory);
  }
  // The command comes last because tmux takes everything after its own options as the program to
  // run and its arguments.
  start.insert(start.end(), options.command.begin(), options.command.end());
  tmux(start);
}

TerminalSession::~TerminalSession() {
  // An exception leaving a destructor would end the whole test run, so a server that is already
  // gone is ignored. The body runs before `dir_` is destroyed, while the socket is still in place.
  try {
    tmux({"kill-server"});
  } catch (...) {
  }
}

std::string TerminalSession::tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"/usr/bin/tmux", "-S", socket_});
  Platform::SubprocessResult r = Platform::Subprocess(arguments, environment_).run(20s);
  if (r.status != Platform::SubprocessStatus::Exited || r.exitCode != 0) {
    // Three words were put in front, so index 3 is the first word the caller passed, such as
    // "send-keys".
    throw std::runtime_error("tmux " + arguments[3] + " failed: " + r.err + r.startError);
  }
  return r.out;
}

void TerminalSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "t"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

// With -l tmux looks up no key names, so the text "Enter" arrives as five letters and not as the
// key.
void TerminalSession::typeText(const std::string& text) { tmux({"send-keys", "-t", "t", "-l", text}); }

void TerminalSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TerminalSession::screen() {
  std::istringstream in(tmux({"capture-pane", "-p", "-t", "t"}));
  std::vector<std::string> rows;
  // Blank rows stay in the list as empty strings, so an index remains the row's number on the
  // screen.
  for (std::string line; std::getline(in, line);) rows.push_back(trimRight(line));
  return rows;
}

std::string TerminalSession::screenText() {
  std::string text;
  for (const std::string& row : screen()) text += row + "\n";
  return text;
}

bool TerminalSession::waitUntil(const std::function<bool(const std::string&)>& ready,
                                std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The screen is read before the clock, so `ready` is tried at least once even with a limit of
    // zero.
    if (ready(screenText())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

bool TerminalSession::waitForText(const std::string& text, std::chrono::milliseconds limit) {
  // Rows are joined by newlines, so a text that wraps onto a second row is not found.
  return waitUntil([&](const std::string& s) { return s.find(text) != std::string::npos; }, limit);
}

std::string TerminalSession::paneFormat(const std::string& format) {
  return trimRight(tmux({"display-message", "-p", "-t", "t", format}));
}

// The program has ended once tmux knows its exit status or the signal that
// ended it. Its terminal closes first, and tmux 3.3 can miss the exit until
// another child of its server ends: one is run so that it looks again.
bool TerminalSession::ended() {
  if (paneFormat("#{pane_dead}") != "1") return false;
  const std::string outcome = "#{pane_dead_status}#{pane_dead_signal}";
  // An exit with status 0 gives "0", which is not empty, so success also counts as a known
  // outcome.
  if (!paneFormat(outcome).empty()) return true;
  tmux({"run-shell", "true"});
  return !paneFormat(outcome).empty();
}

std::optional<int> TerminalSession::exitStatus() {
  const std::string status = paneFormat("#{pane_dead_status}");
  if (status.empty()) return std::nullopt;  // still running, or ended by a signal
  return std::stoi(status);
}

std::optional<int> TerminalSession::endingSignal() {
  const std::string signal = paneFormat("#{pane_dead_signal}");
  if (signal.empty()) return std::nullopt;
  return std::stoi(signal);
}

bool TerminalSession::waitForEnd(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ended()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

pid_t TerminalSession::programPid() { return std::stoi(paneFormat("#{pane_pid}")); }

std::string TerminalSession::terminalPath() { return paneFormat("#{pane_tty}"); }

bool TerminalSession::alternateScreen() { return paneFormat("#{alternate_on}") == "1"; }

// The program's own directory below config is left out on purpose of a fresh start: it appears
// when placeConfig() or the program makes it.
ProgramHome::ProgramHome() {
  std::filesystem::create_directories(dir_.path() + "/home");
  std::filesystem::create_directories(dir_.path() + "/config");
  std::filesystem::create_directories(temporaryDirectory());
}

std::vector<std::string> ProgramHome::environment() const {
  // This is the complete list, with nothing taken over from the test's own environment, so a
  // user's settings cannot change a run.
  return {"HOME=" + dir_.path() + "/home", "XDG_CONFIG_HOME=" + dir_.path() + "/config",
          "TMPDIR=" + temporaryDirectory(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
}

std::string ProgramHome::configDirectory() const {
  return dir_.path() + "/config/quillfen-optimizer";
}

std::string ProgramHome::configFile() const { return configDirectory() + "/UserConfig.hs"; }

std::string ProgramHome::temporaryDirectory() const { return dir_.path() + "/tmp"; }

void ProgramHome::placeConfig(const std::string& text) const {
  std::filesystem::create_directories(configDirectory());
  writeWholeFile(configFile(), text);
}

}  // namespace App
