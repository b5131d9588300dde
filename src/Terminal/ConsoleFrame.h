#pragma once

#include <optional>

#include "Terminal/Buffer.h"

namespace Terminal {

// The calls a console makes on its terminal library to show a frame.
class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  // Every cell blank in the default attribute.
  virtual void clear() = 0;
  // `cell` at (row, col); a double-width character takes the next column too.
  virtual void put(int row, int col, const Cell& cell) = 0;
  // Shows the cursor there, or hides it.
  virtual void moveCursor(std::optional<Location> cursor) = 0;
  // Hands what was put since the last refresh on; the console sends it to the
  // terminal when it sees fit.
  virtual void refresh() = 0;
};

// What the console shows: it hands its target only the cells that differ
// from the last frame, and every cell of the first frame, of the first one
// after the console's size changed, of the first one after forget() and of
// every changed frame on a console one column wide. A frame that changes
// nothing calls nothing.
class ConsoleFrame {
 public:
  // What the console shows is unknown, as after a resize that may have lost
  // part of it: the next frame clears it and hands over every cell.
  void forget() { drawn_ = false; }

  // `buffer` from the top left of a console of `screen`; what it does not
  // cover is blank, what lies beyond the console is dropped. False when the
  // frame changed nothing and the target was handed nothing.
  bool show(const Buffer& buffer, Size screen, std::optional<Location> cursor,
            FrameTarget& target);

 private:
  bool differs(const Buffer& buffer, Size screen) const;
  bool showsAll(const Buffer& buffer, Size screen, FrameTarget& target);

  Buffer shown_;  // as the console shows it, of the console's size
  bool drawn_ = false;
  std::optional<Location> cursor_;
};

}  // namespace Terminal
