#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Core/Utf8.h"

namespace Terminal {

using Core::readUtf8;
using Core::Utf8Step;

// Invalid bytes and a cut-off tail become U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);

// The same text as encodeUtf8(decodeUtf8(bytes)), without the detour.
std::string cleanUtf8(std::string_view bytes);

std::string encodeUtf8(std::u32string_view text);
void appendUtf8(char32_t codePoint, std::string& out);

// Columns a code point takes on the console: 2 or 0 where the C library says
// so, else 1. One of no columns belongs to the character before it.
int codePointWidth(char32_t codePoint);

}  // namespace Terminal
