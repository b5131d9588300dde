#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "Terminal/Attr.h"
#include "Terminal/CellMarks.h"

namespace Terminal {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Row and column counted from 0 at the top left.
struct Location {
  int row = 0;
  int col = 0;
  friend bool operator==(const Location&, const Location&) = default;
};

// Stands in the column after a double-width character.
constexpr char32_t kWideTail = 0;

// One console cell: a character with the zero-width marks that follow it,
// the attribute name it was drawn under and the attribute that name resolves
// to. A cell nothing was drawn on is a blank without a name.
struct Cell {
  char32_t ch = U' ';
  AttrName attrName;
  Attr attr;
  CellMarks marks;
  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(std::is_trivially_copyable_v<Cell>, "cells are copied as plain memory");
static_assert(sizeof(Cell) <= 16, "a screen of cells stays small");

// A rectangle of cells, row by row.
class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(Size size);

  int width() const { return size_.width; }
  int height() const { return size_.height; }
  Size size() const { return size_; }

  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  Cell& at(int row, int col) { return cells_[index(row, col)]; }

 private:
  std::size_t index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(size_.width) +
           static_cast<std::size_t>(col);
  }

  Size size_;
  std::vector<Cell> cells_;
};

// A window onto a buffer that a widget draws into, with the widget's top left
// at its own (0, 0); whatever is written outside the window is dropped.
class Canvas {
 public:
  explicit Canvas(Buffer& buffer) : buffer_(&buffer), size_(buffer.size()) {}

  int width() const { return size_.width; }
  int height() const { return size_.height; }

  // The part of this window of at most `size` whose top left is (row, col),
  // neither of them negative.
  Canvas window(int row, int col, Size size) const;

  void put(int row, int col, char32_t ch, const AttrName& name) {
    if (row < 0 || col < 0 || row >= size_.height || col >= size_.width) return;
    Cell& cell = buffer_->at(top_ + row, left_ + col);
    cell.ch = ch;
    cell.attrName = name;
    cell.marks = CellMarks();
  }
  // A zero-width code point shown with the character at (row, col).
  void addMark(int row, int col, char32_t mark) {
    if (row < 0 || col < 0 || row >= size_.height || col >= size_.width) return;
    Cell& cell = buffer_->at(top_ + row, left_ + col);
    cell.marks = cell.marks.with(mark);
  }
  // The rectangle of `size` from the top left filled with `ch`.
  void fill(Size size, char32_t ch, const AttrName& name);
  // Every cell of the window blank without a name.
  void clear();

 private:
  Buffer* buffer_;
  int top_ = 0;
  int left_ = 0;
  Size size_;
};

// The buffer as UTF-8 text, one line per row, every line as wide as the buffer.
std::vector<std::string> bufferLines(const Buffer& buffer);

}  // namespace Terminal
