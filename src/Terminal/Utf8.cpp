/*
 * Converts between UTF-8 and code points and gives their column widths. Both readers walk the
 * bytes with readUtf8, one step at a time, and put one U+FFFD for each step that is not complete.
 */
#include "Terminal/Utf8.h"

#include <wchar.h>

namespace Terminal {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xef\xbf\xbd";

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
  std::u32string text;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    Utf8Step step = readUtf8(bytes, pos);
    text += step.status == Utf8Step::Status::Complete ? step.codePoint : kReplacement;
    pos += step.length;
  }
  return text;
}

std::string cleanUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A run of ASCII bytes is copied whole, so readUtf8 is called only at a byte of 0x80 or above.
    std::size_t ascii = pos;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    if (ascii > pos) {
      text.append(bytes.substr(pos, ascii - pos));
      pos = ascii;
      continue;
    }
    Utf8Step step = readUtf8(bytes, pos);
    if (step.status == Utf8Step::Status::Complete) {
      text.append(bytes.substr(pos, step.length));
    } else {
      text.append(kReplacementUtf8);
    }
    pos += step.length;
  }
  return text;
}

void appendUtf8(char32_t c, std::string& out) {
  // Surrogates and values past 0x10FFFF have no UTF-8 form; U+FFFD takes their place and goes
  // through the three-byte branch.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC: its top 4 bits, then 6, then 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) appendUtf8(c, out);
  return out;
}

int codePointWidth(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  // wcwidth goes by the current locale and gives -1 for what it counts as unprintable, which
  // becomes 1 below.
  int columns = ::wcwidth(static_cast<wchar_t>(codePoint));
  return columns == 0 || columns == 2 ? columns : 1;
}

}  // namespace Terminal
