#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Terminal/KeyDecoder.h"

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
