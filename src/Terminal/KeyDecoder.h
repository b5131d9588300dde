#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Terminal/Event.h"

namespace Terminal {

// How long the console waits for the rest of an escape sequence before a lone
// ESC counts as the Esc key.
constexpr int kEscapeDelayMilliseconds = 25;

// Pasted text beyond this size without its end marker is passed on as one
// paste event; what follows until the end marker is pasted text as well.
constexpr std::size_t kMaxPasteBytes = 1 << 20;

// A control sequence or control string longer than this is dropped as an
// unknown key, with everything up to its end however long it runs; its bytes
// past this are dropped as they arrive.
constexpr std::size_t kMaxSequenceBytes = 256;

// What the input after a call's consumed bytes goes on with: nothing
// special, or the rest of a control sequence or of a control string (OSC,
// DCS, APC, PM or SOS) dropped for its length.
enum class LongSequence { None, ControlSequence, ControlString };

struct DecodedInput {
  std::vector<Event> events;
  std::size_t consumed = 0;  // bytes the events came from; the rest waits for more
  bool insidePaste = false;  // the input after `consumed` continues a paste
  // Of the bytes after `consumed`, how many a paste waiting for its end has
  // already searched for the end marker; given back with those bytes, they
  // are not searched again, so a long paste costs time in its length alone.
  std::size_t pasteSearched = 0;
  // The input after `consumed` continues a control sequence or string
  // dropped for its length; it ends when the input settles.
  LongSequence insideLongSequence = LongSequence::None;
};

// Turns console input bytes into key and paste events:
// - printable UTF-8 characters are character keys; Tab is the character '\t';
// - CR and LF are Enter, DEL (127) and BS (8) are Backspace;
// - other control bytes are Ctrl with the letter or sign (17 is Ctrl+q);
// - ESC before a key adds Alt; CSI and SS3 sequences are the cursor, editing and
//   function keys, with xterm's modifier parameter;
// - ESC [ 200 ~ ... ESC [ 201 ~ is one paste event;
// - a control string, ESC with ], P, _, ^ or X up to ST (ESC \) or BEL, is
//   dropped; an ESC in it that does not start ST ends it and is decoded afresh;
// - unknown sequences and invalid bytes are dropped.
// A sequence that may still be coming at the end of `bytes` is left unconsumed,
// unless `settled` says that no more bytes followed within the escape delay:
// then a lone ESC is Esc and ESC with one more byte is Alt with that key, and
// a control string ends with what has arrived.
// An unfinished paste waits for its end marker. `insidePaste` says that
// `bytes` continue a paste an earlier call passed on in part, and
// `pasteSearched` is what that call said of the bytes it left, which
// `bytes` start with. `insideLongSequence` says that `bytes` continue a
// sequence or string an earlier call dropped for its length. Each byte of a
// sequence or string beyond kMaxSequenceBytes is looked at once.
DecodedInput decodeInput(std::string_view bytes, bool settled, bool insidePaste = false,
                         std::size_t pasteSearched = 0,
                         LongSequence insideLongSequence = LongSequence::None);

}  // namespace Terminal
