/*
 * Answers questions about a terminal from its terminfo entry, read through the library's current
 * terminal.
 */
#include "Terminal/TerminalDescription.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace Terminal {

const char* stringCapability(const char* name) {
  const char* capability = tigetstr(name);
  // tigetstr gives -1 for a name that is no string capability and null for one the terminal lacks;
  // both end as nullptr.
  if (capability == reinterpret_cast<const char*>(-1)) return nullptr;
  return capability;
}

namespace {

bool present(const char* name) { return stringCapability(name) != nullptr; }

}  // namespace

std::optional<std::string> missingTerminalAbility() {
  int error = 0;
  // With `error` passed, setupterm returns on failure instead of printing a message and exiting.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return std::nullopt;
  const bool placesCursor = present("cup");
  // Frees what setupterm allocated, which the lookup above still needed.
  del_curterm(cur_term);
  if (placesCursor) return std::nullopt;
  const char* name = std::getenv("TERM");
  return "Cannot set up the terminal: terminal type " + std::string(name ? name : "") +
         " cannot place the cursor (no cup capability)";
}

bool writesLowerRightAtWidthOne() {
  return tigetflag("am") != 1 || (present("smam") && present("rmam"));
}

}  // namespace Terminal
