// The key decoder on any bytes: the events are the same whether the bytes
// come in one read, split into two, or, for a short input, a byte a read;
// and every paste is valid UTF-8.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Utf8.h"
#include "Fuzz/FuzzCheck.h"
#include "Terminal/KeyDecoder.h"

namespace {

// What the console keeps between reads.
struct Console {
  std::string pending;
  bool insidePaste = false;
  std::size_t pasteSearched = 0;
  Terminal::LongSequence insideLongSequence = Terminal::LongSequence::None;
  std::vector<Terminal::Event> events;

  void read(std::string_view bytes, bool settled) {
    pending += bytes;
    Terminal::DecodedInput decoded =
        Terminal::decodeInput(pending, settled, insidePaste, pasteSearched, insideLongSequence);
    Fuzz::require(decoded.consumed <= pending.size(), "no more bytes consumed than given");
    insidePaste = decoded.insidePaste;
    pasteSearched = decoded.pasteSearched;
    insideLongSequence = decoded.insideLongSequence;
    pending.erase(0, decoded.consumed);
    events.insert(events.end(), decoded.events.begin(), decoded.events.end());
  }
};

// The reads arrive within the escape delay of each other; then input rests.
Console decoded(const std::vector<std::string_view>& reads) {
  Console console;
  for (std::string_view bytes : reads) console.read(bytes, false);
  console.read("", true);
  return console;
}

Console decodedByteByByte(std::string_view bytes) {
  std::vector<std::string_view> reads;
  for (std::size_t at = 0; at < bytes.size(); ++at) reads.push_back(bytes.substr(at, 1));
  return decoded(reads);
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    Core::Utf8Step step = Core::readUtf8(text, pos);
    if (step.status != Core::Utf8Step::Status::Complete) return false;
    pos += step.length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Console whole = decoded({bytes});
  for (const Terminal::Event& event : whole.events) {
    if (const auto* paste = std::get_if<Terminal::Paste>(&event)) {
      Fuzz::require(isValidUtf8(paste->text), "a paste is valid UTF-8");
    }
  }
  // Every split of a short input; in a long one an even spread of them, from
  // an offset the first byte picks, so that other inputs try the others.
  constexpr std::size_t kMostSplits = 16;
  std::size_t step = std::max<std::size_t>(1, size / kMostSplits);
  std::size_t first = size == 0 ? 1 : 1 + data[0] % step;
  for (std::size_t split = first; split < size; split += step) {
    Console parts = decoded({bytes.substr(0, split), bytes.substr(split)});
    Fuzz::require(parts.events == whole.events, "split reads give the events of one read");
    Fuzz::require(parts.pending == whole.pending && parts.insidePaste == whole.insidePaste,
                  "split reads leave what one read leaves");
  }
  constexpr std::size_t kMostBytesReadAlone = 512;
  if (size <= kMostBytesReadAlone) {
    Console bytewise = decodedByteByByte(bytes);
    Fuzz::require(bytewise.events == whole.events, "a byte a read gives the events of one read");
    Fuzz::require(bytewise.pending == whole.pending, "a byte a read leaves what one read leaves");
  }
  return 0;
}
