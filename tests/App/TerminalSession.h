#pragma once

// The built program run in a real terminal: a tmux server of its own with one
// pane of a fixed size, keys typed into it and its screen read back as text.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/TempDir.h"

namespace App {

struct SessionOptions {
  int columns = 120;
  int rows = 40;
  std::vector<std::string> command;      // program first
  std::vector<std::string> environment;  // the pane's whole environment ("NAME=value")
  std::string workingDirectory;          // empty: the test's own
};

class TerminalSession {
 public:
  explicit TerminalSession(const SessionOptions& options);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Keys by tmux's names ("b", "Enter", "Tab", "Up", "Escape", "C-c").
  void sendKeys(const std::vector<std::string>& keys);
  // Text typed as it stands, character by character.
  void typeText(const std::string& text);
  // The window, and so the pane, resized as a user's terminal would be.
  void resize(int columns, int rows);

  // The pane's rows, trailing blanks cut.
  std::vector<std::string> screen();
  std::string screenText();  // the rows joined by '\n'

  // Polls the screen until `ready` holds; false when `limit` passed first.
  bool waitUntil(const std::function<bool(const std::string& screen)>& ready,
                 std::chrono::milliseconds limit = std::chrono::seconds(30));
  bool waitForText(const std::string& text,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));

  // Whether the program has ended; its exit status once it has, nothing when
  // a signal ended it.
  bool ended();
  std::optional<int> exitStatus();
  // The signal that ended the program; nothing while it runs or once it exited.
  std::optional<int> endingSignal();
  bool waitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(30));

  // The program's process id (the pane's first process).
  pid_t programPid();
  // The path of the pane's terminal, as the program sees it.
  std::string terminalPath();
  // Whether the pane shows its alternate screen.
  bool alternateScreen();

 private:
  std::string tmux(std::vector<std::string> arguments);
  std::string paneFormat(const std::string& format);

  Platform::TempDir dir_;
  std::string socket_;
  std::vector<std::string> environment_;
};

// A fresh home and configuration directory for runs of the program.
class ProgramHome {
 public:
  ProgramHome();
  // HOME, XDG_CONFIG_HOME, TMPDIR, PATH and a UTF-8 locale.
  std::vector<std::string> environment() const;
  // The program's own configuration directory and main file.
  std::string configDirectory() const;
  std::string configFile() const;
  // The program's TMPDIR, empty at the start.
  std::string temporaryDirectory() const;
  // Writes `text` as the main file, its directory made first.
  void placeConfig(const std::string& text) const;
  const std::string& root() const { return dir_.path(); }

 private:
  Platform::TempDir dir_;
};

// The built program, for SessionOptions::command.
std::string programPath();
// The file's whole content; empty when it cannot be read.
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& text);

}  // namespace App
