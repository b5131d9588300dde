/*
 * Decodes one UTF-8 sequence per call. The lead byte gives the length, its payload bits and the
 * smallest code point that length may carry; each continuation byte then adds six bits. The caller
 * must pass a pos below bytes.size(), since the lead byte is read unchecked.
 */
#include "Core/Utf8.h"

namespace Core {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Lead {
  std::size_t length;
  char32_t bits;
  char32_t smallest;  // below this the form is overlong
};

bool leadOf(unsigned char byte, Lead& lead) {
  if (byte < 0x80) {
    lead = {1, byte, 0};
  } else if ((byte & 0xE0) == 0xC0) {
    lead = {2, static_cast<char32_t>(byte & 0x1F), 0x80};
  } else if ((byte & 0xF0) == 0xE0) {
    lead = {3, static_cast<char32_t>(byte & 0x0F), 0x800};
  } else if ((byte & 0xF8) == 0xF0) {
    lead = {4, static_cast<char32_t>(byte & 0x07), 0x10000};
  } else {
    return false;
  }
  return true;
}

}  // namespace

Utf8Step readUtf8(std::string_view bytes, std::size_t pos) {
  using Status = Utf8Step::Status;
  Lead lead{};
  if (!leadOf(static_cast<unsigned char>(bytes[pos]), lead)) return {Status::Invalid, 0, 1};
  char32_t code = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (pos + i >= bytes.size()) return {Status::Incomplete, 0, bytes.size() - pos};
    auto byte = static_cast<unsigned char>(bytes[pos + i]);
    if (!isContinuation(byte)) return {Status::Invalid, 0, 1};
    code = (code << 6) | (byte & 0x3F);
  }
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // C0 80 gathers to 0, below the two-byte minimum of 0x80, so it is Invalid; length 1 lets a
  // caller resume at the very next byte.
  if (code < lead.smallest || surrogate || code > 0x10FFFF) return {Status::Invalid, 0, 1};
  return {Status::Complete, code, lead.length};
}

}  // namespace Core
