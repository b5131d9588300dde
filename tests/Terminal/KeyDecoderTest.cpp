#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Terminal/KeyDecoder.h"
#include "Terminal/Utf8.h"

using namespace Terminal;

namespace Terminal {
void PrintTo(const Event& event, std::ostream* out) { *out << describe(event); }
}  // namespace Terminal

namespace {

Event press(Key key, std::vector<Modifier> mods = {}) { return keyEvent(key, std::move(mods)); }
Event ch(char32_t c, std::vector<Modifier> mods = {}) { return press(Key::character(c), std::move(mods)); }
Event k(KeyKind kind, std::vector<Modifier> mods = {}) { return press(Key::of(kind), std::move(mods)); }

std::vector<Event> settled(std::string_view bytes) {
  DecodedInput decoded = decodeInput(bytes, true);
  EXPECT_EQ(decoded.consumed, bytes.size()) << bytes;
  return decoded.events;
}

}  // namespace

TEST(KeyDecoder, SingleKeysFromTheirByteSequences) {
  using M = Modifier;
  struct Case {
    std::string bytes;
    Event event;
  } cases[] = {
      {"\x1b[A", k(KeyKind::Up)},
      {"\x1b[B", k(KeyKind::Down)},
      {"\x1b[C", k(KeyKind::Right)},
      {"\x1b[D", k(KeyKind::Left)},
      {"\x1bOA", k(KeyKind::Up)},  // application cursor mode
      {"\x1b[1;5A", k(KeyKind::Up, {M::Ctrl})},
      {"\x1b[1;2D", k(KeyKind::Left, {M::Shift})},
      {"\x1b[1;3B", k(KeyKind::Down, {M::Alt})},
      {"\x1b", k(KeyKind::Esc)},
      {"\x1bq", ch(U'q', {M::Alt})},
      {"\x1b\x1b", k(KeyKind::Esc, {M::Alt})},
      {"\x11", ch(U'q', {M::Ctrl})},
      {"\x01", ch(U'a', {M::Ctrl})},
      {"\x1b\x11", ch(U'q', {M::Ctrl, M::Alt})},
      {"q", ch(U'q')},
      {"Q", ch(U'Q')},
      {" ", ch(U' ')},
      {"\r", k(KeyKind::Enter)},
      {"\n", k(KeyKind::Enter)},
      {"\x1bOM", k(KeyKind::Enter)},
      {"\x7f", k(KeyKind::Backspace)},
      {"\x08", k(KeyKind::Backspace)},
      {"\t", ch(U'\t')},
      {"\x1b[Z", k(KeyKind::BackTab)},
      {"\x1b[3~", k(KeyKind::Delete)},
      {"\x1b[3;5~", k(KeyKind::Delete, {M::Ctrl})},
      {"\x1b[2~", k(KeyKind::Insert)},
      {"\x1b[5~", k(KeyKind::PageUp)},
      {"\x1b[6~", k(KeyKind::PageDown)},
      {"\x1b[H", k(KeyKind::Home)},
      {"\x1b[1~", k(KeyKind::Home)},
      {"\x1b[F", k(KeyKind::End)},
      {"\x1b[4~", k(KeyKind::End)},
      {"\x1bOP", press(Key::functionKey(1))},
      {"\x1b[15~", press(Key::functionKey(5))},
      {"\x1b[24~", press(Key::functionKey(12))},
      {"\x1b[[B", press(Key::functionKey(2))},
      {"\xc3\xa9", ch(U'\u00e9')},
      {"\xe2\x82\xac", ch(U'\u20ac')},
      {"\x1b[I", FocusGained{}},
      {"\x1b[O", FocusLost{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settled(c.bytes), std::vector<Event>{c.event}) << describe(c.event);
  }
}

TEST(KeyDecoder, SeveralKeysInOneRead) {
  EXPECT_EQ(settled("ab\x1b[Bq\r"),
            (std::vector<Event>{ch(U'a'), ch(U'b'), k(KeyKind::Down), ch(U'q'), k(KeyKind::Enter)}));
  EXPECT_EQ(settled("\x1b\x1b[A"), (std::vector<Event>{k(KeyKind::Up, {Modifier::Alt})}));
}

TEST(KeyDecoder, UnfinishedSequencesWaitUntilTheInputSettles) {
  struct Case {
    std::string bytes;
    std::size_t consumed;     // before the input settles
    std::vector<Event> late;  // once it has settled
  } cases[] = {
      {"\x1b", 0, {k(KeyKind::Esc)}},
      {"a\x1b", 1, {ch(U'a'), k(KeyKind::Esc)}},
      {"\x1b[", 0, {ch(U'[', {Modifier::Alt})}},
      {"\x1bO", 0, {ch(U'O', {Modifier::Alt})}},
      {"\x1b[1;5", 0, {}},  // an unknown remainder is dropped
      {"\xc3", 0, {}},
      {"x\xe2\x82", 1, {ch(U'x')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeInput(c.bytes, false).consumed, c.consumed) << c.bytes;
    EXPECT_EQ(settled(c.bytes), c.late) << c.bytes;
  }
  // The rest of the sequence arriving completes it.
  EXPECT_EQ(decodeInput("\x1b[1;5", false).events, std::vector<Event>{});
  EXPECT_EQ(decodeInput("\x1b[1;5A", false).events, std::vector<Event>{k(KeyKind::Up, {Modifier::Ctrl})});
}

TEST(KeyDecoder, AnEscTakesAtMostOneEscPrefix) {
  using M = Modifier;
  struct Case {
    std::string bytes;
    std::vector<Event> events;
  } cases[] = {
      {"\x1b\x1b\x1b", {k(KeyKind::Esc), k(KeyKind::Esc, {M::Alt})}},
      {"\x1b\x1bq", {k(KeyKind::Esc), ch(U'q', {M::Alt})}},
      {"\x1b\x1b\x1b[A", {k(KeyKind::Esc), k(KeyKind::Up, {M::Alt})}},
      {"\x1b\x1bOA", {k(KeyKind::Up, {M::Alt})}},
  };
  for (const Case& c : cases) EXPECT_EQ(settled(c.bytes), c.events) << describe(c.events.back());
  // A long run of ESC bytes decodes one by one, without going deeper per byte.
  std::string run(1 << 20, '\x1b');
  DecodedInput decoded = decodeInput(run, true);
  EXPECT_EQ(decoded.consumed, run.size());
  ASSERT_EQ(decoded.events.size(), run.size() - 1);
  EXPECT_EQ(decoded.events.front(), k(KeyKind::Esc));
  EXPECT_EQ(decoded.events.back(), k(KeyKind::Esc, {M::Alt}));
}

TEST(KeyDecoder, BracketedPasteIsOneEventAndTypesNoKeys) {
  EXPECT_EQ(settled("\x1b[200~q1\x1b[A\r\x1b[201~x"),
            (std::vector<Event>{Paste{"q1\x1b[A\r"}, ch(U'x')}));
  EXPECT_EQ(settled("\x1b[200~\x1b[201~"), std::vector<Event>{Paste{""}});
  // Invalid UTF-8 in a paste becomes the replacement character.
  EXPECT_EQ(settled("\x1b[200~a\xff\x1b[201~"), std::vector<Event>{Paste{"a\xef\xbf\xbd"}});
  // Without its end marker the paste waits, however long the input rests.
  DecodedInput open = decodeInput("z\x1b[200~abc", true);
  EXPECT_EQ(open.consumed, 1u);
  EXPECT_EQ(open.events, std::vector<Event>{ch(U'z')});
  // A stray end marker is dropped.
  EXPECT_EQ(settled("\x1b[201~a"), std::vector<Event>{ch(U'a')});
}

TEST(KeyDecoder, OversizedPasteIsPassedOnInPartsAndTypesNoKeys) {
  // The first part ends before what may be the start of the end marker or of a
  // character: here a euro sign and the first bytes of the end marker stay.
  std::string bytes = "\x1b[200~" + std::string(kMaxPasteBytes, 'p') + "\xe2\x82\xac\x1b[20";
  DecodedInput first = decodeInput(bytes, true);
  ASSERT_EQ(first.events.size(), 1u);
  EXPECT_EQ(std::get<Paste>(first.events[0]).text, std::string(kMaxPasteBytes, 'p'));
  EXPECT_TRUE(first.insidePaste);
  std::string rest = bytes.substr(first.consumed) + "1~x";
  EXPECT_EQ(rest, "\xe2\x82\xac\x1b[201~x");
  DecodedInput second = decodeInput(rest, true, first.insidePaste);
  EXPECT_EQ(second.events, (std::vector<Event>{Paste{"\xe2\x82\xac"}, ch(U'x')}));
  EXPECT_FALSE(second.insidePaste);
  EXPECT_EQ(second.consumed, rest.size());
  // What goes on after the first part is pasted text up to the end marker, q included.
  EXPECT_EQ(decodeInput("q\r\x1b[201~q", true, true).events,
            (std::vector<Event>{Paste{"q\r"}, ch(U'q')}));
  DecodedInput open = decodeInput("abc", true, true);
  EXPECT_EQ(open.consumed, 0u);
  EXPECT_TRUE(open.insidePaste);
}

TEST(KeyDecoder, OnlyTheExactStartSequenceStartsAPaste) {
  // Each of these is a sequence of its own, dropped; the keys after it are typed.
  const std::string lookalikes[] = {
      "\x1b[200$~", "\x1b[200 ~", "\x1b[0200~", "\x1b[200;5~", "\x1b[?200~", "\x1bO200~",
  };
  for (const std::string& start : lookalikes) {
    EXPECT_EQ(settled(start + "ab\x1b[201~"), (std::vector<Event>{ch(U'a'), ch(U'b')})) << start;
  }
}

namespace {

constexpr std::size_t kPasteStartSize = 6;  // ESC [ 200 ~
// A long paste keeps back at most what may begin its end marker (5 bytes) and
// a character cut short (3 bytes).
constexpr std::size_t kMostKeptBack = 8;

const std::string kReplacement = "\xef\xbf\xbd";

std::string repeated(const std::string& unit, std::size_t count) {
  std::string text;
  text.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

}  // namespace

TEST(KeyDecoder, LongPasteOfAnyBytesIsPassedOnWithinItsCap) {
  const unsigned char fillers[] = {'p', 0x00, 0x1B, 0x80, 0xBF, 0xC3, 0xF0, 0xFF};
  for (unsigned char filler : fillers) {
    SCOPED_TRACE(static_cast<int>(filler));
    std::string bytes = "\x1b[200~" + std::string(kMaxPasteBytes + 100, static_cast<char>(filler));
    DecodedInput first = decodeInput(bytes, true);
    EXPECT_TRUE(first.insidePaste);
    EXPECT_LE(bytes.size() - first.consumed, kMostKeptBack);
    ASSERT_EQ(first.events.size(), 1u);
    // Each byte is a character of its own or stands for nothing.
    std::string unit = filler < 0x80 ? std::string(1, static_cast<char>(filler)) : kReplacement;
    EXPECT_TRUE(std::get<Paste>(first.events[0]).text ==
                repeated(unit, first.consumed - kPasteStartSize));
  }
}

// What the console does: bytes arrive in reads and wait until they decode,
// with what the decoder said of them carried to the next read.
struct ReadingConsole {
  std::string pending;
  bool insidePaste = false;
  std::size_t pasteSearched = 0;
  LongSequence insideLongSequence = LongSequence::None;
  std::size_t mostPending = 0;
  std::string pasteText;
  int pastes = 0;
  std::vector<Event> events;

  DecodedInput read(std::string_view bytes, bool settled = true) {
    pending += bytes;
    DecodedInput decoded =
        decodeInput(pending, settled, insidePaste, pasteSearched, insideLongSequence);
    insidePaste = decoded.insidePaste;
    pasteSearched = decoded.pasteSearched;
    insideLongSequence = decoded.insideLongSequence;
    pending.erase(0, decoded.consumed);
    mostPending = std::max(mostPending, pending.size());
    events.insert(events.end(), decoded.events.begin(), decoded.events.end());
    for (const Event& e : decoded.events) {
      if (const auto* paste = std::get_if<Paste>(&e)) {
        pasteText += paste->text;
        ++pastes;
      }
    }
    return decoded;
  }
};

TEST(KeyDecoder, LongPasteReadInPiecesHoldsAtMostItsCapAtATime) {
  // No more than the cap ever waits, whatever the bytes.
  constexpr std::size_t kRead = 64 << 10;
  constexpr std::size_t kPasted = 4 * kMaxPasteBytes;
  ReadingConsole console;
  console.read("\x1b[200~");
  for (std::size_t fed = 0; fed < kPasted; fed += kRead) {
    console.read(std::string(kRead, '\x80'));  // continuation bytes with nothing to continue
  }
  console.read("\x1b[201~");
  EXPECT_LE(console.mostPending, kMaxPasteBytes + kPasteStartSize);
  EXPECT_TRUE(console.pending.empty());
  EXPECT_FALSE(console.insidePaste);
  EXPECT_TRUE(console.pasteText == repeated(kReplacement, kPasted));
}

TEST(KeyDecoder, APasteWaitingForItsEndSearchesEachByteOnce) {
  // After each read, all but the last five bytes (where the end marker may
  // be arriving) are known to hold no marker, and are not searched again;
  // the marker is found wherever the reads cut it.
  const std::string text = repeated("\x1b[20", 40) + "x";
  for (std::size_t readSize = 1; readSize <= 8; ++readSize) {
    SCOPED_TRACE(readSize);
    ReadingConsole console;
    const std::string input = "ab\x1b[200~" + text + "\x1b[201~c";
    bool waited = false;
    for (std::size_t at = 0; at < input.size(); at += readSize) {
      DecodedInput decoded = console.read(input.substr(at, readSize), false);
      if (console.pastes == 0 && console.pending.size() > kPasteStartSize + 5) {
        waited = true;
        EXPECT_EQ(decoded.pasteSearched, console.pending.size() - 5);
      }
    }
    EXPECT_TRUE(waited);
    EXPECT_EQ(console.pastes, 1);
    EXPECT_EQ(console.pasteText, text);
  }
  // The contract that makes it linear: bytes said to be searched are not
  // looked at again, not even for a marker that the caller wrongly left there.
  EXPECT_TRUE(decodeInput("\x1b[200~a\x1b[201~", false, false, 13).events.empty());
}

TEST(KeyDecoder, LongPasteSplitInPartsCleansAsTheWhole) {
  // The first part ends 5 bytes before the end of what has arrived, moved
  // back before a character that would be cut: `head` is the text before
  // those 5 bytes, `tail` the 5 bytes.
  struct Case {
    std::string head;
    std::string tail;
  } cases[] = {
      {"\xe2", "\x82\xac\x1b[2"},                  // a character across the cut
      {"\xe2\x82", "A\x1b[20"},                     // a character cut short before a letter
      {"\xe2\x82", "\xf0\x9f\x98\x80q"},           // ... and before another character
      {"\xf0\x9f\x98", "\x80\x1b[20"},              // the cut inside a four-byte character
      {"\x80\x80\x80\x80", "\x80\x80\x80\x80\x80"},  // nothing to continue
      {"\xc3\xa9", "\x1b\x1b\x1b[2"},               // a whole character before the cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head + c.tail);
    std::string text = std::string(kMaxPasteBytes, 'p') + c.head + c.tail;
    DecodedInput first = decodeInput("\x1b[200~" + text, true);
    ASSERT_TRUE(first.insidePaste);
    ASSERT_EQ(first.events.size(), 1u);
    std::string rest = text.substr(first.consumed - kPasteStartSize) + "\x1b[201~";
    DecodedInput second = decodeInput(rest, true, true);
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_TRUE(std::get<Paste>(first.events[0]).text + std::get<Paste>(second.events[0]).text ==
                std::string(kMaxPasteBytes, 'p') + encodeUtf8(decodeUtf8(c.head + c.tail)));
  }
}

// A control sequence longer than its cap is dropped whole, with the bytes
// that go on after the cap, however the reads cut it; one of the cap's length
// is still a key.
TEST(KeyDecoder, AnOverlongSequenceIsDroppedWholeWhateverTheReads) {
  const std::size_t over = kMaxSequenceBytes + 50;
  struct Case {
    std::string input;
    std::vector<Event> events;
  };
  const Case cases[] = {
      {"\x1b[" + std::string(over, '1') + "Ax", {ch(U'x')}},
      {"\x1b[" + std::string(over, ';') + "~x", {ch(U'x')}},
      {"\x1bO" + std::string(over, '2') + "Px", {ch(U'x')}},
      {"\x1b[" + std::string(over, ' ') + "Ax", {ch(U'x')}},
      {"\x1b\x1b[" + std::string(over, '1') + "Ax", {ch(U'x')}},
      {"\x1b[" + std::string(over, '1') + "\x1b[Bx", {k(KeyKind::Down), ch(U'x')}},
      {"\x1b[" + std::string(kMaxSequenceBytes - 4, '0') + "1Ax", {k(KeyKind::Up), ch(U'x')}},
      {"\x1b[" + std::string(kMaxSequenceBytes - 3, '0') + "1Ax", {ch(U'x')}},
  };
  for (const Case& c : cases) {
    for (std::size_t readSize : {std::size_t{1}, std::size_t{7}, kMaxSequenceBytes, c.input.size()}) {
      SCOPED_TRACE(::testing::Message() << c.input.substr(0, 8) << "... in reads of " << readSize);
      ReadingConsole console;
      for (std::size_t at = 0; at < c.input.size(); at += readSize) {
        console.read(c.input.substr(at, readSize), false);
      }
      console.read("");
      EXPECT_EQ(console.events, c.events);
      EXPECT_LE(console.mostPending, kMaxSequenceBytes);
    }
  }
  // Megabytes of parameters cost no more than their length.
  ReadingConsole console;
  console.read("\x1b[", false);
  for (int block = 0; block < 256; ++block) console.read(std::string(16384, '5'), false);
  console.read("Ax");
  EXPECT_EQ(console.events, std::vector<Event>{ch(U'x')});
  // Once the input settles, the dropped sequence is over.
  console.read("\x1b[" + std::string(over, '1'), false);
  console.read("");
  console.read("5");
  EXPECT_EQ(console.events, (std::vector<Event>{ch(U'x'), ch(U'5')}));
}

// The console reading `input` in two reads cut at `split` (none when it is
// 0), then resting.
std::vector<Event> readInTwo(const std::string& input, std::size_t split) {
  ReadingConsole console;
  if (split > 0) console.read(input.substr(0, split), false);
  console.read(input.substr(split), false);
  console.read("");
  EXPECT_LE(console.mostPending, kMaxSequenceBytes);
  return console.events;
}

// OSC, DCS, APC, PM and SOS strings, as terminals send them in replies, are
// dropped up to ST or BEL with all they hold, however the reads cut them; an
// ESC in one that starts no ST ends it and is a key of its own.
TEST(KeyDecoder, ControlStringsAreDroppedWholeWhateverTheReads) {
  using M = Modifier;
  const std::string over(kMaxSequenceBytes + 50, 'b');
  struct Case {
    std::string input;
    std::vector<Event> events;
  };
  const Case cases[] = {
      {"\x1bPb12\x1b\\x", {ch(U'x')}},
      {"\x1b]0;q\x07x", {ch(U'x')}},
      {"\x1b_b\x7f\x7f" "12\r\x1b\\x", {ch(U'x')}},
      {"\x1b^q\x07x", {ch(U'x')}},
      {"\x1bXq\r\x1b\\x", {ch(U'x')}},
      {"\x1b]\x07x", {ch(U'x')}},
      {"\x1b]\x1b\\x", {ch(U'x')}},
      {"\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[A", {k(KeyKind::Up)}},
      {"\x1b]0;\xc3\xa9\x9c\x07x", {ch(U'x')}},  // UTF-8 and C1 bytes are text in it
      {"\x1b]0;q\x1b[Ax", {k(KeyKind::Up), ch(U'x')}},
      {"\x1bPq\x1bqx", {ch(U'q', {M::Alt}), ch(U'x')}},
      {"\x1b\x1b]0;q\x07x", {k(KeyKind::Esc), ch(U'x')}},
      {"\x1b]" + over + "\x07x", {ch(U'x')}},
      {"\x1bP" + over + "\x1b\\x", {ch(U'x')}},
      {"\x1b_" + over + "\x1b[Bx", {k(KeyKind::Down), ch(U'x')}},
      {"\x1bX" + over + "\x1b", {k(KeyKind::Esc)}},
  };
  for (const Case& c : cases) {
    for (std::size_t split = 0; split < c.input.size(); ++split) {
      SCOPED_TRACE(::testing::Message() << c.input.substr(0, 12) << "... cut at " << split);
      EXPECT_EQ(readInTwo(c.input, split), c.events);
    }
    SCOPED_TRACE(c.input.substr(0, 12) + "... a byte a read");
    ReadingConsole console;
    for (char byte : c.input) console.read(std::string(1, byte), false);
    console.read("");
    EXPECT_EQ(console.events, c.events);
  }
}

// A person typing Alt with ], P, _, ^ or X sends what starts a control
// string: the input resting after it ends the string, and leaves the Alt key.
// A string cut by a rest ends there, however long it ran.
TEST(KeyDecoder, AControlStringEndsWhenTheInputRests) {
  for (char introducer : {']', 'P', '_', '^', 'X'}) {
    ReadingConsole console;
    console.read(std::string("\x1b") + introducer, false);
    EXPECT_TRUE(console.events.empty()) << introducer;
    console.read("");
    console.read("q", false);
    EXPECT_EQ(console.events,
              (std::vector<Event>{ch(static_cast<char32_t>(introducer), {Modifier::Alt}), ch(U'q')}))
        << introducer;
  }
  for (std::size_t length : {std::size_t{3}, kMaxSequenceBytes + 50}) {
    ReadingConsole console;
    console.read("\x1b]0;" + std::string(length, 't'), false);
    console.read("");
    console.read("q\x1b", false);
    console.read("");
    EXPECT_EQ(console.events, (std::vector<Event>{ch(U'q'), k(KeyKind::Esc)})) << length;
    EXPECT_EQ(console.insideLongSequence, LongSequence::None);
  }
  // Megabytes of a string are dropped as they arrive, not kept.
  ReadingConsole console;
  console.read("\x1bP", false);
  for (int block = 0; block < 256; ++block) console.read(std::string(16384, 'b'), false);
  console.read("\x1b\\q", false);
  EXPECT_EQ(console.events, std::vector<Event>{ch(U'q')});
  EXPECT_LE(console.mostPending, kMaxSequenceBytes);
}

TEST(KeyDecoder, UnknownSequencesAndInvalidBytesAreDropped) {
  EXPECT_EQ(settled("\x1b[99Xa"), std::vector<Event>{ch(U'a')});
  EXPECT_EQ(settled("\x1b[?25hb"), std::vector<Event>{ch(U'b')});
  EXPECT_EQ(settled("\x1bOzc"), std::vector<Event>{ch(U'c')});
  EXPECT_EQ(settled("\xff\xc0\xaf" "d"), std::vector<Event>{ch(U'd')});
  EXPECT_EQ(settled("\xed\xa0\x80" "e"), std::vector<Event>{ch(U'e')});  // a surrogate
  EXPECT_EQ(settled("\x1b[1\x01"), std::vector<Event>{ch(U'a', {Modifier::Ctrl})});
}

TEST(KeyEvents, PlainKeyMatchesOnlyWithoutModifiers) {
  EXPECT_TRUE(isPlainKey(ch(U'q'), Key::character(U'q')));
  EXPECT_FALSE(isPlainKey(ch(U'q', {Modifier::Ctrl}), Key::character(U'q')));
  EXPECT_FALSE(isPlainKey(ch(U'Q'), Key::character(U'q')));
  EXPECT_FALSE(isPlainKey(Event{Paste{"q"}}, Key::character(U'q')));
  EXPECT_EQ(keyEvent(Key::of(KeyKind::Up), {Modifier::Alt, Modifier::Shift, Modifier::Alt}).modifiers,
            (std::vector<Modifier>{Modifier::Shift, Modifier::Alt}));
}
