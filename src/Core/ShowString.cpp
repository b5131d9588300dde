#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/Show.h"

namespace Core {

namespace {

constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",   "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// True for a code point that its sequence length encodes in the shortest
// form and that is a character: no surrogate, nothing above 0x10FFFF.
bool wellFormed(char32_t cp, int length) {
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= kShortest[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Decodes one UTF-8 character at `pos` and advances past it. A byte that
// does not start a well-formed sequence stands for the code point of its value.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length <= 1 || pos + length > text.size()) {
    ++pos;
    return lead;
  }
  char32_t cp = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return lead;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  if (!wellFormed(cp, length)) {
    ++pos;
    return lead;
  }
  pos += length;
  return cp;
}

}  // namespace

void showString(std::string_view text, std::string& out) {
  out += '"';
  enum class Pending { None, Decimal, ShiftOut } pending = Pending::None;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = decodeUtf8(text, pos);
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
