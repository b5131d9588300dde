#pragma once

#include <string>
#include <variant>
#include <vector>

namespace Terminal {

enum class KeyKind {
  Esc, Char, Backspace, Enter, Left, Right, Up, Down, Delete,
  UpLeft, UpRight, DownLeft, DownRight, Centre, Function, BackTab,
  PrintScreen, Pause, Insert, Home, PageUp, End, PageDown, Begin, Menu,
};

// A key; a character key carries its character (Tab is the character '\t'),
// a function key its number from 1.
struct Key {
  KeyKind kind = KeyKind::Esc;
  char32_t ch = 0;
  int function = 0;

  static Key of(KeyKind kind) { return Key{kind, 0, 0}; }
  static Key character(char32_t c) { return Key{KeyKind::Char, c, 0}; }
  static Key functionKey(int n) { return Key{KeyKind::Function, 0, n}; }

  friend bool operator==(const Key&, const Key&) = default;
};

enum class Modifier { Shift, Ctrl, Meta, Alt };

// Modifiers are listed in the order Shift, Ctrl, Meta, Alt, each at most once.
struct KeyEvent {
  Key key;
  std::vector<Modifier> modifiers;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseButton { Left, Middle, Right, WheelUp, WheelDown };

struct MouseDown {
  int row = 0;
  int col = 0;
  MouseButton button = MouseButton::Left;
  std::vector<Modifier> modifiers;
  friend bool operator==(const MouseDown&, const MouseDown&) = default;
};

struct MouseUp {
  int row = 0;
  int col = 0;
  friend bool operator==(const MouseUp&, const MouseUp&) = default;
};

struct Resize {
  int width = 0;
  int height = 0;
  friend bool operator==(const Resize&, const Resize&) = default;
};

// Pasted text, UTF-8, as one event; its characters are not typed as keys.
struct Paste {
  std::string text;
  friend bool operator==(const Paste&, const Paste&) = default;
};

struct FocusLost {
  friend bool operator==(const FocusLost&, const FocusLost&) = default;
};

struct FocusGained {
  friend bool operator==(const FocusGained&, const FocusGained&) = default;
};

using Event = std::variant<KeyEvent, MouseDown, MouseUp, Resize, Paste, FocusLost, FocusGained>;

// A key event for `key` with the given modifiers, in canonical order.
KeyEvent keyEvent(Key key, std::vector<Modifier> modifiers = {});

// The key of a key event without modifiers, or nothing.
const Key* plainKey(const Event& event);

// True for a key event of exactly `key` with no modifier.
bool isPlainKey(const Event& event, const Key& key);

// A short readable form, for messages and test output.
std::string describe(const Event& event);

}  // namespace Terminal
