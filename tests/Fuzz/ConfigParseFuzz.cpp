// The printable-form reader on any bytes: it never fails but by refusing, and
// what it accepts prints back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Config/ConfigParse.h"
#include "Core/Show.h"
#include "Fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Config::ConfigResult result = Config::parseUserConfig(text);
  if (result.ok()) {
    Fuzz::require(Core::show(result.config()) == text, "what is accepted prints back the same");
  } else {
    Fuzz::require(!result.error().empty(), "a refusal tells why");
  }
  return 0;
}
