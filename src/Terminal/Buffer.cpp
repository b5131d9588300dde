/*
 * Sizes the cell grid, fills parts of it and turns it into text. Canvas windows share one buffer
 * and carry only an offset and a clipped size.
 */
#include "Terminal/Buffer.h"

#include <algorithm>

#include "Terminal/Utf8.h"

namespace Terminal {

// The cell count uses the clamped `size_`, which is initialized first, so a negative size gives no
// cells.
Buffer::Buffer(Size size)
    : size_{std::max(0, size.width), std::max(0, size.height)},
      cells_(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height)) {}

Canvas Canvas::window(int row, int col, Size size) const {
  Canvas inner = *this;
  inner.top_ = top_ + row;
  inner.left_ = left_ + col;
  // In a window 10 wide, width 5 at column 8 leaves 2; column 12 gives -2, clamped to 0.
  inner.size_ = Size{std::clamp(std::min(size.width, size_.width - col), 0, size_.width),
                     std::clamp(std::min(size.height, size_.height - row), 0, size_.height)};
  return inner;
}

void Canvas::fill(Size size, char32_t ch, const AttrName& name) {
  // Starting from a fresh cell also drops old marks and the resolved attribute.
  Cell cell;
  cell.ch = ch;
  cell.attrName = name;
  int rows = std::min(size.height, size_.height);
  int cols = std::min(size.width, size_.width);
  // at() runs even for a count of 0, and its column may lie outside the buffer.
  if (cols <= 0) return;
  for (int r = 0; r < rows; ++r) std::fill_n(&buffer_->at(top_ + r, left_), cols, cell);
}

void Canvas::clear() {
  if (size_.width <= 0) return;
  for (int r = 0; r < size_.height; ++r) {
    std::fill_n(&buffer_->at(top_ + r, left_), size_.width, Cell());
  }
}

std::vector<std::string> bufferLines(const Buffer& buffer) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(buffer.height()));
  for (int r = 0; r < buffer.height(); ++r) {
    std::string line;
    for (int c = 0; c < buffer.width(); ++c) {
      const Cell& cell = buffer.at(r, c);
      // The wide character before it already covers this column.
      if (cell.ch == kWideTail) continue;
      appendUtf8(cell.ch, line);
      for (char32_t mark : cell.marks.codePoints()) appendUtf8(mark, line);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace Terminal
