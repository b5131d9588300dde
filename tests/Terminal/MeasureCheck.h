#pragma once

// Checks that a widget draws exactly what it says it needs.

#include <gtest/gtest.h>

#include <string>

#include "Terminal/Widget.h"

namespace Terminal::testing {

// Draws `widget` into a blank buffer of `size`: it must give the size that
// measure gives and leave every cell outside that rectangle blank.
inline ::testing::AssertionResult drawsWhatItMeasures(const Widget& widget, Size size) {
  Context context{size.width, size.height, AttrName()};
  Buffer out(size);
  Canvas canvas(out);
  Size measured = widget.measure(context);
  Size drawn = widget.drawInto(canvas, context);
  std::string at = " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
  if (drawn != measured) {
    return ::testing::AssertionFailure()
           << "drew " << drawn.width << "x" << drawn.height << ", measured " << measured.width
           << "x" << measured.height << at;
  }
  for (int r = 0; r < out.height(); ++r) {
    for (int c = 0; c < out.width(); ++c) {
      if ((r >= drawn.height || c >= drawn.width) && !(out.at(r, c) == Cell())) {
        return ::testing::AssertionFailure()
               << "drew outside its rectangle at (" << r << ", " << c << ")" << at;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace Terminal::testing
