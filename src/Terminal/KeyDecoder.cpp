#include "Terminal/KeyDecoder.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Terminal/Utf8.h"

namespace Terminal {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
constexpr std::string_view kStringEnds = "\x07\x1b";  // BEL, and ESC that may start ST
constexpr std::string_view kPasteStart = "200";
constexpr std::string_view kPasteEnd = "\x1b[201~";

// One decoded chunk of input: an event, or bytes dropped (no event), or a
// sequence that needs more bytes (length 0).
struct Chunk {
  std::optional<Event> event;
  std::size_t length = 0;
  bool pasteGoesOn = false;  // the chunk is the first part of a long paste
  std::size_t searched = 0;  // a paste waiting for its end: no end marker starts before this
  // The chunk is the first part of an overlong sequence or string, or, with
  // length 0, the rest of such a string waits for a byte that may end it.
  LongSequence goesOn = LongSequence::None;
};

Chunk needMore() { return Chunk{std::nullopt, 0}; }
Chunk dropped(std::size_t length) { return Chunk{std::nullopt, length}; }
Chunk key(Key k, std::size_t length, std::vector<Modifier> mods = {}) {
  return Chunk{Event{keyEvent(k, std::move(mods))}, length};
}

Chunk controlByte(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return key(Key::of(KeyKind::Enter), 1);
    case '\t':
      return key(Key::character(U'\t'), 1);
    case 0x08:
    case 0x7F:
      return key(Key::of(KeyKind::Backspace), 1);
    case 0x00:
      return key(Key::character(U' '), 1, {Modifier::Ctrl});
    default:
      break;
  }
  if (byte <= 0x1A) return key(Key::character(U'a' + byte - 1), 1, {Modifier::Ctrl});
  constexpr char32_t kSigns[] = {U'\\', U']', U'^', U'_'};
  return key(Key::character(kSigns[byte - 0x1C]), 1, {Modifier::Ctrl});
}

// xterm's modifier parameter: 1 plus bits for Shift 1, Alt 2, Ctrl 4, Meta 8.
std::vector<Modifier> modifiersOf(int parameter) {
  std::vector<Modifier> mods;
  int bits = parameter - 1;
  if (bits <= 0) return mods;
  if (bits & 1) mods.push_back(Modifier::Shift);
  if (bits & 2) mods.push_back(Modifier::Alt);
  if (bits & 4) mods.push_back(Modifier::Ctrl);
  if (bits & 8) mods.push_back(Modifier::Meta);
  return mods;
}

// Numeric parameters separated by ';'; nothing for private forms such as "?1".
std::optional<std::vector<int>> parameters(std::string_view text) {
  std::vector<int> values{0};
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = std::min(values.back() * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return values;
}

std::optional<Key> finalKey(char final) {
  switch (final) {
    case 'A': return Key::of(KeyKind::Up);
    case 'B': return Key::of(KeyKind::Down);
    case 'C': return Key::of(KeyKind::Right);
    case 'D': return Key::of(KeyKind::Left);
    case 'E': return Key::of(KeyKind::Begin);
    case 'H': return Key::of(KeyKind::Home);
    case 'F': return Key::of(KeyKind::End);
    case 'Z': return Key::of(KeyKind::BackTab);
    case 'P': return Key::functionKey(1);
    case 'Q': return Key::functionKey(2);
    case 'R': return Key::functionKey(3);
    case 'S': return Key::functionKey(4);
    default: return std::nullopt;
  }
}

std::optional<Key> tildeKey(int code) {
  switch (code) {
    case 1: case 7: return Key::of(KeyKind::Home);
    case 2: return Key::of(KeyKind::Insert);
    case 3: return Key::of(KeyKind::Delete);
    case 4: case 8: return Key::of(KeyKind::End);
    case 5: return Key::of(KeyKind::PageUp);
    case 6: return Key::of(KeyKind::PageDown);
    case 29: return Key::of(KeyKind::Menu);
    default: break;
  }
  // F1-F5 are 11-15, F6-F10 17-21, F11-F14 23-26.
  if (code >= 11 && code <= 15) return Key::functionKey(code - 10);
  if (code >= 17 && code <= 21) return Key::functionKey(code - 11);
  if (code >= 23 && code <= 26) return Key::functionKey(code - 12);
  return std::nullopt;
}

Event pasted(std::string_view bytes, std::size_t start, std::size_t end) {
  return Paste{cleanUtf8(bytes.substr(start, end - start))};
}

// Moves `cut` back before a character it would cut short (one that starts at
// most three bytes before it), so that both sides decode as the whole would.
std::size_t characterBoundary(std::string_view bytes, std::size_t from, std::size_t cut) {
  std::string_view before = bytes.substr(0, cut);
  for (std::size_t back = 1; back <= 3 && cut >= from + back; ++back) {
    if (readUtf8(before, cut - back).status == Utf8Step::Status::Incomplete) return cut - back;
  }
  return cut;
}

// Pasted text from `textStart` to its end marker, which is looked for from
// `searchFrom` on. A paste that has grown beyond kMaxPasteBytes without it is
// passed on up to where a marker or a character may still be arriving, and
// goes on after that.
Chunk pasteFrom(std::string_view bytes, std::size_t textStart, std::size_t pos,
                std::size_t searchFrom) {
  std::size_t end = bytes.find(kPasteEnd, std::max(textStart, searchFrom));
  if (end != std::string_view::npos) {
    return Chunk{pasted(bytes, textStart, end), end + kPasteEnd.size() - pos};
  }
  if (bytes.size() - textStart <= kMaxPasteBytes) {
    Chunk waiting = needMore();
    // A marker may yet start in the last bytes, which arrive only in part.
    const std::size_t tail = std::min(bytes.size(), kPasteEnd.size() - 1);
    waiting.searched = std::max(textStart, bytes.size() - tail);
    return waiting;
  }
  std::size_t cut = characterBoundary(bytes, textStart, bytes.size() - (kPasteEnd.size() - 1));
  return Chunk{pasted(bytes, textStart, cut), cut - pos, true};
}

bool parameterByte(char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool intermediateByte(char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool finalByte(char byte) { return byte >= 0x40 && byte <= 0x7E; }

// What is left of a sequence dropped for its length, from `pos`: its
// parameter and intermediate bytes and its final byte. The rest ends it
// without being part of it.
Chunk restOfLongSequence(std::string_view bytes, std::size_t pos) {
  std::size_t i = pos;
  while (i < bytes.size() && (parameterByte(bytes[i]) || intermediateByte(bytes[i]))) ++i;
  if (i == bytes.size()) {
    return Chunk{std::nullopt, i - pos, false, 0, LongSequence::ControlSequence};
  }
  return dropped(i - pos + (finalByte(bytes[i]) ? 1 : 0));
}

bool introducesControlString(char byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

// A control string from `pos` whose end has not arrived, held up to `kept`
// (an ESC there may start ST). It waits while it fits the cap, unless it is
// the rest of one that did not (`goesOn`); past the cap what arrived is
// dropped and the string goes on. When the input settles, it ends there.
Chunk unendedControlString(std::string_view bytes, std::size_t pos, std::size_t kept,
                           bool settled, bool goesOn) {
  if (settled) return dropped(kept - pos);
  if (!goesOn && bytes.size() - pos <= kMaxSequenceBytes) return needMore();
  return Chunk{std::nullopt, kept - pos, false, 0, LongSequence::ControlString};
}

// A control string dropped from `pos`, its body read from `bodyStart` on: up
// to and with ST or BEL, or up to an ESC that starts no ST, which is left to
// be decoded afresh. `goesOn`: the bytes go on with a string dropped before.
Chunk controlString(std::string_view bytes, std::size_t pos, std::size_t bodyStart, bool settled,
                    bool goesOn) {
  const std::size_t end = bytes.find_first_of(kStringEnds, bodyStart);
  if (end == std::string_view::npos) {
    return unendedControlString(bytes, pos, bytes.size(), settled, goesOn);
  }
  if (bytes[end] == kBel) return dropped(end + 1 - pos);
  if (end + 1 == bytes.size()) return unendedControlString(bytes, pos, end, settled, goesOn);
  return dropped(end - pos + (bytes[end + 1] == '\\' ? 2 : 0));
}

// A control sequence whose parameters start at `start`; `ss3` for ESC O.
Chunk controlSequence(std::string_view bytes, std::size_t pos, std::size_t start, bool ss3,
                      bool settled, std::size_t searchFrom) {
  const std::size_t limit = std::min(bytes.size(), pos + kMaxSequenceBytes);
  std::size_t i = start;
  while (i < limit && parameterByte(bytes[i])) ++i;
  std::size_t paramsEnd = i;
  while (i < limit && intermediateByte(bytes[i])) ++i;
  if (i == pos + kMaxSequenceBytes) {
    return Chunk{std::nullopt, i - pos, false, 0, LongSequence::ControlSequence};
  }
  if (i == bytes.size()) {
    if (!settled) return needMore();
    if (i == start) return key(Key::character(ss3 ? U'O' : U'['), 2, {Modifier::Alt});
    return dropped(i - pos);
  }
  char final = bytes[i];
  if (!finalByte(final)) return dropped(i - pos);
  std::size_t length = i + 1 - pos;
  std::string_view params = bytes.substr(start, paramsEnd - start);
  if (ss3 && final == 'M' && params.empty()) return key(Key::of(KeyKind::Enter), length);
  if (!ss3 && final == '[') {  // the Linux console's F1-F5: ESC [ [ A to E
    if (i + 1 == bytes.size()) return settled ? dropped(length) : needMore();
    char letter = bytes[i + 1];
    if (letter < 'A' || letter > 'E') return dropped(length + 1);
    return key(Key::functionKey(letter - 'A' + 1), length + 1);
  }
  bool intermediates = paramsEnd != i;
  if (!ss3 && final == '~' && params == kPasteStart && !intermediates) {
    return pasteFrom(bytes, i + 1, pos, searchFrom);
  }
  if (!ss3 && (final == 'I' || final == 'O') && params.empty()) {
    return Chunk{final == 'I' ? Event{FocusGained{}} : Event{FocusLost{}}, length};
  }
  auto values = parameters(params);
  if (!values) return dropped(length);
  int modifier = values->size() > 1 ? (*values)[1] : 1;
  std::optional<Key> k = final == '~' ? (ss3 ? std::nullopt : tildeKey(values->front()))
                                      : finalKey(final);
  if (!k) return dropped(length);
  return key(*k, length, modifiersOf(modifier));
}

// `searchFrom`: where a paste starting here looks for its end marker.
Chunk decodeAt(std::string_view bytes, std::size_t pos, bool settled, std::size_t searchFrom);

// Whether the ESC at `pos` starts a control sequence rather than prefixing a key.
bool startsControlSequence(std::string_view bytes, std::size_t pos) {
  return pos + 1 < bytes.size() && (bytes[pos + 1] == '[' || bytes[pos + 1] == 'O');
}

// ESC followed by one key: that key with Alt. An ESC that itself prefixes a key
// takes no second prefix: the first ESC is then the Esc key, so a run of ESC
// bytes decodes one at a time.
Chunk altPrefixed(std::string_view bytes, std::size_t pos, bool settled, std::size_t searchFrom) {
  std::size_t next = pos + 1;
  if (bytes[next] == kEsc && next + 1 < bytes.size() && !startsControlSequence(bytes, next)) {
    return key(Key::of(KeyKind::Esc), 1);
  }
  Chunk inner = decodeAt(bytes, next, settled, searchFrom);
  if (inner.length == 0) return inner;
  inner.length += 1;
  if (auto* k = inner.event ? std::get_if<KeyEvent>(&*inner.event) : nullptr) {
    std::vector<Modifier> mods = k->modifiers;
    mods.push_back(Modifier::Alt);
    inner.event = keyEvent(k->key, std::move(mods));
  }
  return inner;
}

Chunk escapeSequence(std::string_view bytes, std::size_t pos, bool settled,
                     std::size_t searchFrom) {
  if (pos + 1 == bytes.size()) return settled ? key(Key::of(KeyKind::Esc), 1) : needMore();
  char next = bytes[pos + 1];
  if (next == '[') return controlSequence(bytes, pos, pos + 2, false, settled, searchFrom);
  if (next == 'O') return controlSequence(bytes, pos, pos + 2, true, settled, searchFrom);
  if (introducesControlString(next)) {
    // Nothing after the introducer before the input settles: Alt and that key.
    if (pos + 2 == bytes.size() && settled) return key(Key::character(next), 2, {Modifier::Alt});
    return controlString(bytes, pos, pos + 2, settled, false);
  }
  return altPrefixed(bytes, pos, settled, searchFrom);
}

Chunk decodeAt(std::string_view bytes, std::size_t pos, bool settled, std::size_t searchFrom) {
  auto byte = static_cast<unsigned char>(bytes[pos]);
  if (byte == kEsc) return escapeSequence(bytes, pos, settled, searchFrom);
  if (byte < 0x20 || byte == 0x7F) return controlByte(byte);
  Utf8Step step = readUtf8(bytes, pos);
  switch (step.status) {
    case Utf8Step::Status::Complete:
      return key(Key::character(step.codePoint), step.length);
    case Utf8Step::Status::Incomplete:
      return settled ? dropped(step.length) : needMore();
    case Utf8Step::Status::Invalid:
      break;
  }
  return dropped(1);
}

// The next chunk from `pos` on, in the state the bytes before left.
Chunk chunkAt(std::string_view bytes, std::size_t pos, bool settled, const DecodedInput& before,
              std::size_t searchFrom) {
  if (before.insidePaste) return pasteFrom(bytes, pos, pos, searchFrom);
  // The rest of a long sequence or string; once it has ended, what follows is
  // decoded afresh.
  std::optional<Chunk> rest;
  switch (before.insideLongSequence) {
    case LongSequence::ControlSequence: rest = restOfLongSequence(bytes, pos); break;
    case LongSequence::ControlString: rest = controlString(bytes, pos, pos, settled, true); break;
    case LongSequence::None: break;
  }
  if (rest && (rest->length > 0 || rest->goesOn != LongSequence::None)) return *rest;
  return decodeAt(bytes, pos, settled, searchFrom);
}

}  // namespace

DecodedInput decodeInput(std::string_view bytes, bool settled, bool insidePaste,
                         std::size_t pasteSearched, LongSequence insideLongSequence) {
  DecodedInput out;
  out.insidePaste = insidePaste;
  out.insideLongSequence = insideLongSequence;
  while (out.consumed < bytes.size()) {
    // What an earlier call searched is known only for the bytes it left.
    const std::size_t searchFrom = out.consumed == 0 ? pasteSearched : 0;
    Chunk chunk = chunkAt(bytes, out.consumed, settled, out, searchFrom);
    if (chunk.length == 0) {
      out.pasteSearched = chunk.searched - std::min(chunk.searched, out.consumed);
      break;
    }
    out.consumed += chunk.length;
    out.insidePaste = chunk.pasteGoesOn;
    out.insideLongSequence = chunk.goesOn;
    if (chunk.event) out.events.push_back(std::move(*chunk.event));
  }
  if (settled) out.insideLongSequence = LongSequence::None;
  return out;
}

}  // namespace Terminal
