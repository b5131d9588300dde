#pragma once

// A 64-bit content hash (FNV-1a) that tells whether a file still holds the
// bytes it held when it was recorded. It guards against stale and damaged
// files, not against someone forging content on purpose: whoever can write
// the hashed files can write their sources too.

#include <cstdint>
#include <string>
#include <string_view>

namespace Config {

std::uint64_t contentHash(std::string_view bytes);

// Sixteen lower-case hexadecimal digits.
std::string hashText(std::uint64_t hash);

}  // namespace Config
