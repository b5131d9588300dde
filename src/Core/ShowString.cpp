#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/Show.h"
#include "Core/Utf8.h"

namespace Core {

namespace {

constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",   "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Reads one character at `pos` and advances past it. A byte that does not
// start a well-formed sequence stands for the code point of its value, so
// the quoted form of any bytes is a valid literal.
char32_t nextCharacter(std::string_view text, std::size_t& pos) {
  Utf8Step step = readUtf8(text, pos);
  if (step.status == Utf8Step::Status::Complete) {
    pos += step.length;
    return step.codePoint;
  }
  return static_cast<unsigned char>(text[pos++]);
}

}  // namespace

void showString(std::string_view text, std::string& out) {
  out += '"';
  enum class Pending { None, Decimal, ShiftOut } pending = Pending::None;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = nextCharacter(text, pos);
    if (pending == Pending::Decimal && cp >= '0' && cp <= '9') out += "\\&";
    if (pending == Pending::ShiftOut && cp == 'H') out += "\\&";
    pending = Pending::None;
    if (cp == '"') {
      out += "\\\"";
    } else if (cp == '\\') {
      out += "\\\\";
    } else if (cp < 32) {
      out += '\\';
      out += kControlNames[cp];
      if (cp == 14) pending = Pending::ShiftOut;
    } else if (cp == 127) {
      out += "\\DEL";
    } else if (cp > 127) {
      out += '\\';
      out += std::to_string(static_cast<std::uint32_t>(cp));
      pending = Pending::Decimal;
    } else {
      out += static_cast<char>(cp);
    }
  }
  out += '"';
}

}  // namespace Core
