#pragma once

#include <termios.h>

#include <cstddef>
#include <string>

// Used by the console backend only.
namespace Terminal::ConsoleGuard {

// Writes all of `bytes` to the terminal directly. An output that fails with
// EPIPE, whatever SIGPIPE's disposition, ends the program as SIGPIPE does,
// with the terminal given back.
void sendToTerminal(const char* bytes, std::size_t length);

// Remembers the modes of the standard descriptors that are terminals and
// makes the program's end (Platform::atProgramEnd) give the terminal back.
// Every SIGWINCH writes a byte to `resizeWrite`, so that a wait for input can
// watch for resizes. Nothing is given back until the guard is armed.
void install(int resizeWrite);

// From now on the program's end writes `resetBytes` and puts back the
// remembered modes of each descriptor whose modes have changed since install().
// Arming again replaces the bytes.
void arm(const std::string& resetBytes);

// True when the guard was armed; afterwards the end gives nothing back.
bool disarm();
bool armed();

// Whether two sets of terminal modes agree in everything tcsetattr() sets.
bool sameModes(const termios& a, const termios& b);

// Puts back the SIGWINCH handler that was in place before install().
void remove();

}  // namespace Terminal::ConsoleGuard
