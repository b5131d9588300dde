#include "Interface/Lanternfall/TextFit.h"

#include "Terminal/Utf8.h"

namespace Interface::Lanternfall {
namespace {

// Byte offset of character `index`, or npos when s has no such character;
// with index equal to the length, the text's byte length.
std::size_t byteOffsetOf(std::string_view s, long index) {
  std::size_t pos = 0;
  for (long k = 0; k < index; ++k) {
    if (pos >= s.size()) return std::string_view::npos;
    pos += Terminal::readUtf8(s, pos).length;
  }
  return pos;
}

}  // namespace

std::string padRight(std::string_view s, long n) {
  std::string out;
  std::size_t pos = 0;
  long taken = 0;
  for (; taken < n && pos < s.size(); ++taken) pos += Terminal::readUtf8(s, pos).length;
  out.assign(s.substr(0, pos));
  if (taken < n) out.append(static_cast<std::size_t>(n - taken), ' ');
  return out;
}

std::string fitWidth(long n, std::string_view s) { return padRight(s, n); }

std::string setCharAt(char c, long i, std::string_view s) {
  if (i < 0) return std::string(s);
  std::size_t start = byteOffsetOf(s, i);
  if (start == std::string_view::npos || start >= s.size()) return std::string(s);
  std::size_t length = Terminal::readUtf8(s, start).length;
  std::string out(s.substr(0, start));
  out += c;
  out.append(s.substr(start + length));
  return out;
}

}  // namespace Interface::Lanternfall
