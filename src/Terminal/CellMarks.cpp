/*
 * Interns mark sequences in one shared table: with() copies the current sequence, appends the mark
 * and looks up the handle of the result.
 */
#include "Terminal/CellMarks.h"

#include <limits>
#include <string>

#include "Terminal/InternTable.h"

namespace Terminal {

namespace {

InternTable<char32_t>& markTable() {
  static InternTable<char32_t> table;
  return table;
}

}  // namespace

std::u32string_view CellMarks::codePoints() const { return markTable().text(handle_); }

CellMarks CellMarks::with(char32_t mark) const {
  std::u32string longer(codePoints());
  if (longer.size() >= kMaxCellMarks) return *this;
  longer += mark;
  // 65,535 + 1 = 65,536 handles, counting 0, as many as the 16-bit handle can tell apart.
  constexpr std::size_t kHandles = std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;
  std::optional<std::uint32_t> handle = markTable().handleOf(longer, kHandles);
  if (!handle) return *this;
  CellMarks out;
  out.handle_ = static_cast<std::uint16_t>(*handle);
  return out;
}

}  // namespace Terminal
