// The UTF-8 reader on any bytes: every step stays within the input, a complete
// character encodes back to exactly its bytes, and cleaning keeps valid text
// as it is and replaces what is not.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/Utf8.h"
#include "Fuzz/FuzzCheck.h"
#include "Terminal/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Status = Core::Utf8Step::Status;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  bool valid = true;
  for (std::size_t pos = 0; pos < size;) {
    Core::Utf8Step step = Core::readUtf8(bytes, pos);
    Fuzz::require(step.length >= 1 && step.length <= size - pos, "a step stays within the input");
    if (step.status == Status::Complete) {
      std::string encoded;
      Terminal::appendUtf8(step.codePoint, encoded);
      Fuzz::require(encoded == bytes.substr(pos, step.length),
                    "a complete character encodes back to its bytes");
    } else {
      valid = false;
      Fuzz::require(step.status == Status::Incomplete ? pos + step.length == size : step.length == 1,
                    "only the end is incomplete; an invalid byte is skipped alone");
    }
    pos += step.length;
  }
  std::string cleaned = Terminal::cleanUtf8(bytes);
  Fuzz::require((cleaned == bytes) == valid, "cleaning changes exactly what is not UTF-8");
  Fuzz::require(cleaned == Terminal::encodeUtf8(Terminal::decodeUtf8(bytes)),
                "cleaning is decoding and encoding again");
  return 0;
}
