#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Terminal {

// A cell shows at most this many zero-width code points with its character;
// further ones are dropped.
constexpr std::size_t kMaxCellMarks = 4;

// The zero-width code points (combining marks, joiners, variation selectors)
// that a cell shows with its character, in order. Mark sequences are interned
// like attribute names: a 16-bit handle keeps the cell small and plain
// memory, and equal sequences have equal handles. Once 65,535 distinct
// sequences exist, a sequence that would be new is not made: the mark that
// would make it is dropped.
class CellMarks {
 public:
  CellMarks() = default;

  bool empty() const { return handle_ == 0; }
  std::u32string_view codePoints() const;
  // These marks with `mark` after them; unchanged when they are full.
  CellMarks with(char32_t mark) const;

  friend bool operator==(const CellMarks&, const CellMarks&) = default;

 private:
  std::uint16_t handle_ = 0;
};

}  // namespace Terminal
