/*
 * Checks how text styles are resolved in two steps. An AttrMap turns a name into an Attr by
 * filling the entry's unset settings from the map's default, and consoleLook reduces an Attr to
 * what a console with a given number of colours can show. Each test builds its own values, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "Terminal/AttrMap.h"
#include "Terminal/Look.h"

using namespace Terminal;

TEST(AttrMap, NamedEntryTakesItsUnsetSettingsFromTheDefault) {
  Attr base = Attr{}.withBold().withBackground(Color::Blue);
  AttrMap attrs(base, {{AttrName("tree.claimed"), Attr{}.withForeground(Color::BrightGreen)},
                       {AttrName("tree.selected"), Attr{}.withForeground(Color::Black).withBackground(Color::BrightWhite)}});
  // The entry sets only a foreground, so bold and the blue background come from base.
  EXPECT_EQ(attrs.lookup(AttrName("tree.claimed")),
            Attr{}.withBold().withForeground(Color::BrightGreen).withBackground(Color::Blue));
  // Its own background replaces the blue one, while bold is still inherited.
  EXPECT_EQ(attrs.lookup(AttrName("tree.selected")),
            Attr{}.withBold().withForeground(Color::Black).withBackground(Color::BrightWhite));
}

TEST(AttrMap, MissingNamesDrawInTheDefault) {
  AttrMap attrs(Attr{}, {{AttrName("tree.claimed"), Attr{}.withBold()}});
  for (const char* name : {"tree", "tree.claimed.x", "tree.other", ""}) {
    EXPECT_EQ(attrs.lookup(AttrName(name)), Attr{}) << name;  // names are flat keys
  }
  EXPECT_EQ(AttrMap().lookup(AttrName("tree.claimed")), Attr{});
}

TEST(AttrName, NamesMadeFromEqualTextsAreOneName) {
  AttrName made("frame.test.name");
  EXPECT_EQ(made, AttrName(std::string("frame.test.") + "name"));
  EXPECT_EQ(made.text(), "frame.test.name");
  EXPECT_NE(made, AttrName("frame.test.other"));
  EXPECT_FALSE(made.empty());
  EXPECT_EQ(AttrName(""), AttrName());  // the empty text is no name
  EXPECT_TRUE(AttrName("").empty());
  EXPECT_EQ(AttrName().text(), "");
}

TEST(AttrMap, TheLastEntryOfANameWinsAndNoNameIsTheDefault) {
  Attr base = Attr{}.withForeground(Color::Red);
  AttrMap attrs(base, {{AttrName("a"), Attr{}.withBold()},
                       {AttrName("a"), Attr{}.withBackground(Color::Blue)},
                       {AttrName(), Attr{}.withBold()}});
  // Entries of one name are not merged: the first one's bold is gone, and red comes from base.
  EXPECT_EQ(attrs.lookup(AttrName("a")), base.withBackground(Color::Blue));
  EXPECT_EQ(attrs.lookup(AttrName()), base);
}

TEST(ConsoleLook, BrightColoursFallBackToBoldBelowSixteenColours) {
  Attr selected = Attr{}.withForeground(Color::Black).withBackground(Color::BrightWhite);
  Attr locked = Attr{}.withForeground(Color::BrightBlack);
  struct Case {
    Attr attr;
    int colours;
    // Foreground, background and bold come first, with -1 for no colour; the last flag is set here
    // only for a coloured attribute at 0 colours.
    ConsoleLook look;
  } cases[] = {
      {locked, 256, {8, -1, false, false}},
      {locked, 16, {8, -1, false, false}},
      {locked, 8, {0, -1, true, false}},
      {selected, 16, {0, 15, false, false}},
      {selected, 8, {0, 7, false, false}},
      {Attr{}.withBold().withForeground(Color::Green), 8, {2, -1, true, false}},
      {Attr{}, 8, {-1, -1, false, false}},
      {selected, 0, {-1, -1, false, true}},
      {Attr{}.withBold(), 0, {-1, -1, true, false}},
  };
  // At 8 colours foreground 8 becomes 0 plus bold, but background 15 becomes 7 without bold.
  for (const Case& c : cases) {
    EXPECT_EQ(consoleLook(c.attr, c.colours), c.look) << c.colours;
  }
}
