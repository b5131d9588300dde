#pragma once

#include <string>
#include <vector>

#include "Terminal/Attr.h"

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

// One console cell: a character, the attribute name it was drawn under and
// the attribute that name resolves to. A cell nothing was drawn on is a blank
// without a name.
struct Cell {
  char32_t ch = U' ';
  AttrName attrName;
  Attr attr;
  friend bool operator==(const Cell&, const Cell&) = default;
};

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

  // Copies `src` with its top left at (row, col); what falls outside is dropped.
  void place(const Buffer& src, int row, int col);

  // The top left part of at most `size`; a double-width character whose
  // second column is cut off becomes a blank.
  Buffer cropped(Size size) const;

 private:
  std::size_t index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(size_.width) +
           static_cast<std::size_t>(col);
  }

  Size size_;
  std::vector<Cell> cells_;
};

// The buffer as UTF-8 text, one line per row, every line as wide as the buffer.
std::vector<std::string> bufferLines(const Buffer& buffer);

}  // namespace Terminal
