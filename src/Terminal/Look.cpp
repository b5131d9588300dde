/*
 * Reduces an attribute to what a console can show, in three tiers of colour count: below 8, 8 to
 * 15, and 16 or more.
 */
#include "Terminal/Look.h"

namespace Terminal {

namespace {

constexpr int kBright = 8;

int number(Color c) { return static_cast<int>(c); }

}  // namespace

ConsoleLook consoleLook(const Attr& attr, int colourCount) {
  ConsoleLook look;
  look.bold = attr.bold.value_or(false);
  if (colourCount < 8) {
    look.reverse = attr.background.has_value();
    return look;
  }
  bool bright = colourCount >= 16;
  if (attr.foreground) {
    look.foreground = number(*attr.foreground);
    // With 8 colours, 9 becomes 1 and bold is set even if the attribute left it off.
    if (!bright && look.foreground >= kBright) {
      look.foreground -= kBright;
      look.bold = true;
    }
  }
  if (attr.background) {
    look.background = number(*attr.background);
    if (!bright && look.background >= kBright) look.background -= kBright;
  }
  return look;
}

}  // namespace Terminal
