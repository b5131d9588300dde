/*
 * Checks that readUtf8 decodes one code point at an offset and separates a sequence that merely
 * ends too early from one that can never become valid.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/Utf8.h"

using Core::readUtf8;
using Core::Utf8Step;

TEST(Utf8, ReadsOneCodePointAndTellsCutFromInvalid) {
  using S = Utf8Step::Status;
  // An incomplete step reports the bytes present, an invalid one length 1. The literal "\xc3" "a"
  // is split because a hex escape would swallow the a.
  struct Case {
    std::string bytes;
    S status;
    char32_t code;
    std::size_t length;
  } cases[] = {
      {"a", S::Complete, U'a', 1},
      {"\xc3\xa9", S::Complete, 0xE9, 2},
      {"\xf0\x9f\x98\x80", S::Complete, 0x1F600, 4},
      {"\xf0\x9f\x98", S::Incomplete, 0, 3},
      {"\xc0\xaf", S::Invalid, 0, 1},          // overlong '/'
      {"\xed\xa0\x80", S::Invalid, 0, 1},      // surrogate
      {"\xf4\x90\x80\x80", S::Invalid, 0, 1},  // above U+10FFFF
      {"\xc3" "a", S::Invalid, 0, 1},
      {"\x80", S::Invalid, 0, 1},
  };
  for (const Case& c : cases) {
    Utf8Step step = readUtf8(c.bytes, 0);
    EXPECT_EQ(step.status, c.status) << c.bytes;
    EXPECT_EQ(step.codePoint, c.code) << c.bytes;
    EXPECT_EQ(step.length, c.length) << c.bytes;
  }
}
