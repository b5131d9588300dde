#pragma once

#include "Terminal/Attr.h"

namespace Terminal {

// How an attribute is shown on a console with a given number of colours.
// A colour of -1 is the console's default.
struct ConsoleLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const ConsoleLook&, const ConsoleLook&) = default;
};

// With 16 colours or more every colour is used as it is. With fewer, a bright
// foreground becomes its base colour in bold and a bright background its base
// colour. Without 8 colours no colour is used and a set background shows as
// reverse video.
ConsoleLook consoleLook(const Attr& attr, int colourCount);

}  // namespace Terminal
