#include "Terminal/ConsoleFrame.h"

namespace Terminal {

namespace {

// What shows of a cell: its name plays no part.
bool looksAlike(const Cell& a, const Cell& b) {
  return a.ch == b.ch && a.marks == b.marks && a.attr == b.attr;
}

const Cell& cellOf(const Buffer& buffer, int row, int col) {
  static const Cell blank;
  return row < buffer.height() && col < buffer.width() ? buffer.at(row, col) : blank;
}

}  // namespace

bool ConsoleFrame::differs(const Buffer& buffer, Size screen) const {
  for (int r = 0; r < screen.height; ++r) {
    for (int c = 0; c < screen.width; ++c) {
      if (!looksAlike(cellOf(buffer, r, c), shown_.at(r, c))) return true;
    }
  }
  return false;
}

bool ConsoleFrame::showsAll(const Buffer& buffer, Size screen, FrameTarget& target) {
  // On a console one column wide every cell lies at the margin, where
  // terminals differ on where the cursor goes next: each change is drawn whole.
  const bool sameConsole = drawn_ && shown_.size() == screen;
  if (sameConsole && !(screen.width == 1 && differs(buffer, screen))) return false;
  shown_ = Buffer(screen);
  drawn_ = true;
  target.clear();
  for (int r = 0; r < screen.height; ++r) {
    for (int c = 0; c < screen.width; ++c) {
      const Cell& cell = cellOf(buffer, r, c);
      shown_.at(r, c) = cell;
      if (cell.ch != kWideTail) target.put(r, c, cell);
    }
  }
  return true;
}

bool ConsoleFrame::show(const Buffer& buffer, Size screen, std::optional<Location> cursor,
                        FrameTarget& target) {
  bool changed = showsAll(buffer, screen, target);
  if (!changed) {
    for (int r = 0; r < screen.height; ++r) {
      for (int c = 0; c < screen.width; ++c) {
        const Cell& cell = cellOf(buffer, r, c);
        Cell& before = shown_.at(r, c);
        if (looksAlike(cell, before)) continue;
        before = cell;
        changed = true;
        if (cell.ch != kWideTail) target.put(r, c, cell);
      }
    }
  }
  if (!changed && cursor == cursor_) return false;
  // Putting cells moves the library's cursor, so it is placed again after them.
  target.moveCursor(cursor);
  cursor_ = cursor;
  target.refresh();
  return true;
}

}  // namespace Terminal
