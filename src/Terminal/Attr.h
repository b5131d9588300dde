#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Terminal {

// The 16 standard terminal colours by their usual numbers.
enum class Color : std::uint8_t {
  Black, Red, Green, Yellow, Blue, Magenta, Cyan, White,
  BrightBlack, BrightRed, BrightGreen, BrightYellow,
  BrightBlue, BrightMagenta, BrightCyan, BrightWhite,
};

// A display attribute. Every setting left empty stays at the terminal's default
// (or, under a name of an attribute map, at the map's default attribute).
struct Attr {
  std::optional<bool> bold;
  std::optional<Color> foreground;
  std::optional<Color> background;

  Attr withBold() const { return Attr{true, foreground, background}; }
  Attr withForeground(Color c) const { return Attr{bold, c, background}; }
  Attr withBackground(Color c) const { return Attr{bold, foreground, c}; }

  friend bool operator==(const Attr&, const Attr&) = default;
};

// Settings of `attr` that are empty are taken from `fallback`.
inline Attr overAttr(const Attr& attr, const Attr& fallback) {
  return Attr{attr.bold ? attr.bold : fallback.bold,
              attr.foreground ? attr.foreground : fallback.foreground,
              attr.background ? attr.background : fallback.background};
}

// A flat attribute name such as "tree.claimed"; the empty name means none.
// Names are interned: a name is a small handle, equal names have equal
// handles, and copying or comparing one never touches its text.
class AttrName {
 public:
  AttrName() = default;
  explicit AttrName(std::string_view text);

  const std::string& text() const;
  bool empty() const { return handle_ == 0; }
  // Dense from 0 (the empty name) in the order names are first made.
  std::uint32_t handle() const { return handle_; }

  friend auto operator<=>(const AttrName&, const AttrName&) = default;
  friend bool operator==(const AttrName&, const AttrName&) = default;

 private:
  std::uint32_t handle_ = 0;
};

}  // namespace Terminal
