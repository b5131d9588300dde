#pragma once

// Reading UTF-8 text one code point at a time.

#include <cstddef>
#include <string_view>

namespace Core {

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

}  // namespace Core
