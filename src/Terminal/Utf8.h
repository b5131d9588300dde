#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Terminal {

// One code point read from the front of a UTF-8 byte sequence.
struct Utf8Step {
  enum class Status { Complete, Incomplete, Invalid };
  Status status = Status::Invalid;
  char32_t codePoint = 0;
  std::size_t length = 1;  // bytes taken; 1 for an invalid byte
};

// Reads the code point that starts at `pos`. A sequence cut short by the end
// of `bytes` is Incomplete; overlong forms, surrogates and stray bytes are Invalid.
Utf8Step readUtf8(std::string_view bytes, std::size_t pos);

// Invalid bytes and a cut-off tail become U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);

std::string encodeUtf8(std::u32string_view text);
void appendUtf8(char32_t codePoint, std::string& out);

// Columns a code point takes on the console: 2 where the C library says so, else 1.
int codePointWidth(char32_t codePoint);

}  // namespace Terminal
