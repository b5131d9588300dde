/*
 * Builds key events in one canonical form, tests them for plain keys, and turns events into text.
 * The canonical form matters because KeyEvent equality compares the modifier lists element by
 * element. The text comes from a visitor that looks up key and modifier names by enum value.
 */
#include "Terminal/Event.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Terminal/Utf8.h"

namespace Terminal {

KeyEvent keyEvent(Key key, std::vector<Modifier> modifiers) {
  // Sorting brings duplicates together, as unique drops only adjacent ones: {Alt, Ctrl, Alt}
  // becomes {Ctrl, Alt}.
  std::sort(modifiers.begin(), modifiers.end());
  modifiers.erase(std::unique(modifiers.begin(), modifiers.end()), modifiers.end());
  return KeyEvent{key, std::move(modifiers)};
}

// The result points into `event`, so it must not outlive it.
const Key* plainKey(const Event& event) {
  const auto* key = std::get_if<KeyEvent>(&event);
  if (key == nullptr || !key->modifiers.empty()) return nullptr;
  return &key->key;
}

bool isPlainKey(const Event& event, const Key& key) {
  const Key* plain = plainKey(event);
  return plain != nullptr && *plain == key;
}

namespace {

// Indexed by KeyKind, so the order must match the enum's.
constexpr std::array kKeyNames{
    "Esc",    "Char",      "Backspace", "Enter",   "Left",     "Right",       "Up",
    "Down",   "Delete",    "UpLeft",    "UpRight", "DownLeft", "DownRight",   "Centre",
    "Function", "BackTab", "PrintScreen", "Pause", "Insert",   "Home",        "PageUp",
    "End",    "PageDown",  "Begin",     "Menu",
};

// Indexed by Modifier, in the enum's order.
constexpr std::array kModifierNames{"Shift", "Ctrl", "Meta", "Alt"};

std::string describeKey(const Key& key) {
  std::string out = kKeyNames[static_cast<std::size_t>(key.kind)];
  if (key.kind == KeyKind::Char) {
    char code[16];
    std::snprintf(code, sizeof code, " U+%04lX", static_cast<unsigned long>(key.ch));
    out += code;
    // Control characters show only their code: Tab gives "Char U+0009", while 'a' gives "Char
    // U+0061 'a'".
    if (key.ch >= 0x20 && key.ch != 0x7F) {
      out += " '";
      appendUtf8(key.ch, out);
      out += "'";
    }
  }
  if (key.kind == KeyKind::Function) out += " " + std::to_string(key.function);
  return out;
}

std::string describeModifiers(const std::vector<Modifier>& modifiers) {
  std::string out;
  for (Modifier m : modifiers) {
    out += "+";
    out += kModifierNames[static_cast<std::size_t>(m)];
  }
  return out;
}

// Needs an overload for each alternative of Event, or std::visit does not compile.
struct Describer {
  std::string operator()(const KeyEvent& e) const {
    return "Key " + describeKey(e.key) + describeModifiers(e.modifiers);
  }
  // Leaves out button and modifiers, so unequal events can read alike.
  std::string operator()(const MouseDown& e) const {
    return "MouseDown " + std::to_string(e.row) + "," + std::to_string(e.col);
  }
  std::string operator()(const MouseUp& e) const {
    return "MouseUp " + std::to_string(e.row) + "," + std::to_string(e.col);
  }
  std::string operator()(const Resize& e) const {
    return "Resize " + std::to_string(e.width) + "x" + std::to_string(e.height);
  }
  // The text goes in unescaped, line breaks and quotes included.
  std::string operator()(const Paste& e) const { return "Paste \"" + e.text + "\""; }
  std::string operator()(const FocusLost&) const { return "FocusLost"; }
  std::string operator()(const FocusGained&) const { return "FocusGained"; }
};

}  // namespace

std::string describe(const Event& event) { return std::visit(Describer{}, event); }

}  // namespace Terminal
